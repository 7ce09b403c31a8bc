// Saved objects as JSON trees tagged with a data version ("VERSION_DATA") and an object type
// ("OBJTYPE"). CDataSnapshot holds keyed records; the item handlers read and write one node of a
// tree. Misuse and bad data raise CVexaException (which does not unwind) and the operation goes
// on with its default. Member look-up ignores letter case; members keep insertion order.
#pragma once

#include "system/core/VexaDelegate.h"

#include <cjson/cJSON.h>

#include <map>
#include <string>
#include <utility>

class IStorableObject;

class CDataSnapshot
{
public:
    class CObjectItemHandler;
    class CArrayItemHandler;

    // Points into a JSON tree. Only a handler with the owned flag deletes its node; copies
    // never own (moving passes the ownership on).
    class CDataItemHandler
    {
    public:
        CDataItemHandler() = default;
        // Inline, as is the destructor: loaders make a handler for every inner node they read.
        CDataItemHandler(const char* key, cJSON* node, CDataSnapshot* snapshot, bool owned)
            : m_hasKey(key != nullptr), m_node(node), m_snapshot(snapshot), m_owned(owned)
        {
            // Inner nodes have no key to copy.
            if (key != nullptr)
                m_key = key;
        }
        CDataItemHandler(const CDataItemHandler& other);
        CDataItemHandler(CDataItemHandler&& other) noexcept;
        CDataItemHandler& operator=(const CDataItemHandler& other);
        CDataItemHandler& operator=(CDataItemHandler&& other) noexcept;
        virtual ~CDataItemHandler()
        {
            if (m_owned)
                _Release();
        }

        cJSON* GetNode() const { return m_node; }
        CDataSnapshot* GetSnapshot() const { return m_snapshot; }
        bool IsOwned() const { return m_owned; }
        bool IsEmpty() const { return m_node == nullptr; }

        CObjectItemHandler GetValueObject() const;
        CArrayItemHandler GetValueArray() const;
        // The record key, or the node's member name for inner nodes (null when neither).
        const char* GetDataKey() const;
        // Replaces the tree with the parsed text; false when it does not parse.
        bool DecodeData(const std::string& text, bool owned);
        // The named member (empty handler when absent), no key, not owning.
        CDataItemHandler operator[](const char* name) const;

    protected:
        // Raises type 0 and answers false when the handler has no node.
        bool _CheckNode(const char* where) const { return m_node != nullptr || _RaiseNoNode(where); }
        void _Release();
        static bool _RaiseNoNode(const char* where);

        std::string m_key;
        bool m_hasKey = false;
        cJSON* m_node = nullptr;
        CDataSnapshot* m_snapshot = nullptr;
        bool m_owned = false;
        // The array element last found by index, so that reading an array in order takes one
        // step per element (cJSON arrays are linked lists). Cleared whenever the node changes.
        mutable cJSON* m_cursor = nullptr;
        mutable int m_cursorIndex = 0;
    };

    class CObjectItemHandler : public CDataItemHandler
    {
    public:
        CObjectItemHandler() = default;
        CObjectItemHandler(const CDataItemHandler& other) : CDataItemHandler(other) {}
        CObjectItemHandler(CDataItemHandler&& other) noexcept : CDataItemHandler(std::move(other)) {}
        CObjectItemHandler(const char* key, cJSON* node, CDataSnapshot* snapshot, bool owned)
            : CDataItemHandler(key, node, snapshot, owned)
        {
        }
        // A new owned object into which the object's members are saved.
        explicit CObjectItemHandler(const IStorableObject& object);

        bool SaveProperty(const char* name, bool value);
        bool SaveProperty(const char* name, int value);
        bool SaveProperty(const char* name, unsigned int value);
        bool SaveProperty(const char* name, float value);
        bool SaveProperty(const char* name, double value);
        bool SaveProperty(const char* name, const char* value);
        bool SaveProperty(const char* name, const std::string& value);
        bool SaveProperty(const char* name, const IStorableObject& object);
        bool SaveProperty(const char* name, const IStorableObject* object);

        CObjectItemHandler SaveInnerObject(const char* name, cJSON* tree, int objType);
        CArrayItemHandler SaveInnerArray(const char* name, cJSON* tree);

        bool LoadProperty(const char* name, bool& out, bool def) const;
        bool LoadProperty(const char* name, int& out, int def) const;
        bool LoadProperty(const char* name, unsigned int& out, unsigned int def) const;
        bool LoadProperty(const char* name, float& out, float def) const;
        bool LoadProperty(const char* name, double& out, double def) const;
        bool LoadProperty(const char* name, std::string& out, const std::string& def) const;
        bool LoadProperty(const char* name, IStorableObject& object) const;
        bool LoadProperty(const char* name, IStorableObject* object) const;
        CDataItemHandler LoadProperty(const char* name) const;

        CObjectItemHandler LoadInnerObject(const char* name) const;
        CArrayItemHandler LoadInnerArray(const char* name) const;
        // A new object made by the factory from the member's "OBJTYPE", loaded from it.
        IStorableObject* InstanceInnerObject(const char* name) const;

        bool EditProperty(const char* name, bool value);
        bool EditProperty(const char* name, int value);
        bool EditProperty(const char* name, unsigned int value);
        bool EditProperty(const char* name, float value);
        bool EditProperty(const char* name, const char* value);
        bool EditProperty(const char* name, const std::string& value);
        // Each member the object writes replaces the member of that name; others are appended.
        bool EditProperty(const char* name, const IStorableObject& object);
        bool EditProperty(const char* name, const IStorableObject* object);

        CObjectItemHandler EditInnerObject(const char* name, int objType);
        CArrayItemHandler EditInnerArray(const char* name);

        int GetDataVersion() const;
        int GetObjType() const;

    private:
        cJSON* _Member(const char* name) const;
        bool _Append(const char* where, const char* name, cJSON* item);
        bool _EditNumber(const char* name, double value);
    };

    class CArrayItemHandler : public CDataItemHandler
    {
    public:
        CArrayItemHandler() = default;
        CArrayItemHandler(const CDataItemHandler& other) : CDataItemHandler(other) {}
        CArrayItemHandler(CDataItemHandler&& other) noexcept : CDataItemHandler(std::move(other)) {}
        CArrayItemHandler(const char* key, cJSON* node, CDataSnapshot* snapshot, bool owned)
            : CDataItemHandler(key, node, snapshot, owned)
        {
        }

        int Length() const;

        bool SaveElement(bool value);
        bool SaveElement(int value);
        bool SaveElement(unsigned int value);
        bool SaveElement(float value);
        bool SaveElement(const char* value);
        bool SaveElement(const std::string& value);
        bool SaveElement(const IStorableObject& object);
        bool SaveElement(const IStorableObject* object);

        CObjectItemHandler SaveInnerObject(cJSON* tree, int objType);
        CArrayItemHandler SaveInnerArray(cJSON* tree);

        // True when the element was there and of an accepted kind.
        bool LoadElement(int index, bool& out, bool def) const;
        bool LoadElement(int index, int& out, int def) const;
        bool LoadElement(int index, unsigned int& out, unsigned int def) const;
        bool LoadElement(int index, float& out, float def) const;
        bool LoadElement(int index, std::string& out, const std::string& def) const;
        bool LoadElement(int index, IStorableObject& object) const;
        bool LoadElement(int index, IStorableObject* object) const;

        CObjectItemHandler LoadInnerObject(int index) const;
        CArrayItemHandler LoadInnerArray(int index) const;
        IStorableObject* InstanceInnerObject(int index) const;

    private:
        cJSON* _Element(int index) const;
        bool _Append(const char* where, cJSON* item);
    };

    // One stored record; it always owns its tree.
    struct SDataRecord : public CDataItemHandler
    {
        SDataRecord(const std::string& key, cJSON* tree, CDataSnapshot* snapshot)
            : CDataItemHandler(key.c_str(), tree, snapshot, true)
        {
        }
        SDataRecord(const SDataRecord&) = delete;
        SDataRecord& operator=(const SDataRecord&) = delete;

        // Deletes the tree and takes the new one.
        void ReplaceTree(cJSON* tree)
        {
            _Release();
            m_node = tree;
            m_owned = true;
        }

        int m_dataVersion = -1;
        int m_objType = -1;
    };

    using TObjFactory = TVexaDelegate<IStorableObject*(int)>;
    using TDataFix = TVexaDelegate<bool(int, CObjectItemHandler&)>;

    CDataSnapshot() = default;
    CDataSnapshot(const CDataSnapshot&) = delete;
    CDataSnapshot& operator=(const CDataSnapshot&) = delete;
    virtual ~CDataSnapshot();

    // The record takes the tree; data version and object type stay -1. On failure (null key)
    // the tree stays the caller's.
    bool SetStorageItem(const char* key, cJSON* tree);
    // Parses the text; the record takes "VERSION_DATA" (current when absent) and "OBJTYPE".
    bool SetStorageItem(const char* key, const std::string& text);
    SDataRecord* GetStorageItem(const char* key) const;

    bool SaveKeyData(const char* key, bool value);
    bool SaveKeyData(const char* key, int value);
    bool SaveKeyData(const char* key, float value);
    bool SaveKeyData(const char* key, const char* value);
    bool SaveKeyData(const char* key, const std::string& value);
    bool LoadKeyData(const char* key, bool& out, bool def) const;
    bool LoadKeyData(const char* key, int& out, int def) const;
    bool LoadKeyData(const char* key, float& out, float def) const;
    bool LoadKeyData(const char* key, std::string& out, const std::string& def) const;

    bool SaveKeyObject(const IStorableObject& object);
    bool SaveKeyObject(const IStorableObject* object);
    // A new record with "VERSION_DATA" and "OBJTYPE" (unless -1); the caller adds members.
    CObjectItemHandler SaveKeyObject(const char* key, int objType);

    bool LoadKeyObject(IStorableObject& object, const std::string& owner);
    bool LoadKeyObject(IStorableObject* object, const std::string& owner);
    CObjectItemHandler LoadKeyObject(const char* key);
    // A new object for the record, made by the factory (the caller owns it), or null.
    IStorableObject* InstanceKeyObject(const char* key);

    void Clear();
    const std::map<std::string, SDataRecord*>& GetRecords() const { return m_records; }

    // An unbound delegate removes the factory.
    static void RegisterObjFactory(const TObjFactory& factory);
    static void RegisterDataFix(int objType, const TDataFix& fix);
    static void UnRegisterAllDataFixes();
    static bool FixObjectData(int objType, int dataVersion, CObjectItemHandler& handler);

private:
    // The factory's object for the type, or null (also when no factory is registered).
    static IStorableObject* _CreateObject(int objType);
    // Runs the fix on a copy of the record's tree and takes the copy only when the fix succeeds,
    // so a failed fix leaves tree and version as they were.
    static bool _FixRecord(SDataRecord& record, int objType);

    std::map<std::string, SDataRecord*> m_records;

    static TObjFactory ms_objFactory;
    static std::map<int, TDataFix> ms_dataFixMap;
};

// Every object the game saves. SaveToSnapshot and LoadFromSnapshot must be given.
class IStorableObject
{
public:
    virtual ~IStorableObject() = default;
    // The type written as "OBJTYPE"; -1 writes none.
    virtual int GetStorableObjType() const { return -1; }
    // The record key under which the object is stored in a snapshot.
    virtual const char* GetStorageKey() const { return nullptr; }
    virtual bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const = 0;
    virtual bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) = 0;
    // owner: the user id, or "TRANSIENT" for other users' objects.
    virtual bool LoadFromOwner(const std::string& owner, const CDataSnapshot::CObjectItemHandler& handler)
    {
        (void)owner;
        return LoadFromSnapshot(handler);
    }
    virtual void UpdateVersionNumber(int version) { (void)version; }
    // Puts the object back as it was before a load of outside data that failed part way;
    // before holds what SaveToSnapshot wrote right before that load. The default loads it again.
    virtual void RestoreAfterFailedLoad(const std::string& owner,
                                        const CDataSnapshot::CObjectItemHandler& before)
    {
        LoadFromOwner(owner, before);
    }
};

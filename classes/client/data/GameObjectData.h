// Base of every persistent game object: an owner (a user id, or "TRANSIENT" for objects kept
// only in memory), a data id unique among the owner's objects, and an optional design
// definition. While initialised the object is entered in the data manager's registry under
// (owner, data id).
#pragma once

#include "server/DataSnapshot.h"

#include <string>

class CGameObjectDef;
class CGameDataMgr;

class CGameObjectData : public IStorableObject
{
public:
    struct TInitInfo
    {
        TInitInfo() = default;
        TInitInfo(int def, bool isTransient) : defID(def), transient(isTransient) {}
        virtual ~TInitInfo() = default;

        int defID = -1;
        bool transient = false;
    };

    static const char* const kTransientOwner; // "TRANSIENT"

    CGameObjectData() = default;
    ~CGameObjectData() override;
    CGameObjectData(const CGameObjectData&) = delete;
    CGameObjectData& operator=(const CGameObjectData&) = delete;

    // Writes "dataID", and "defID" unless it is -1; false without an object in the handler.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Ends, then takes the manager's current load owner and registers under the loaded id.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // An empty owner stands for the logged-in user; it becomes the current load owner.
    bool LoadFromOwner(const std::string& owner, const CDataSnapshot::CObjectItemHandler& handler) override;
    // Loads the members back; an object that was never registered ("dataID" -1) only leaves the
    // registry again and is not initialised.
    void RestoreAfterFailedLoad(const std::string& owner,
                                const CDataSnapshot::CObjectItemHandler& before) override;
    // True for the records every player may write (the multiplayer blackboard): their "dataID"
    // never moves the player's id counter nor takes an id of the player's own objects, and a
    // "defID" that names no definition is dropped instead of failing the load.
    virtual bool IsWritableByOthers() const { return false; }

    // Ends, then registers under a fresh id.
    virtual bool Init(const TInitInfo& info);
    // Unregisters; safe to call twice.
    virtual void End();

    // Looked up on first use and kept; null when there is none.
    const CGameObjectDef* GetDef() const;
    void SetDefID(int defID);

    int GetDefID() const { return m_defID; }
    int GetDataID() const { return m_dataID; }
    const std::string& GetOwner() const { return m_owner; }
    bool IsInitialised() const { return m_initialised; }
    bool IsSharedCopy() const { return m_sharedCopy; }

protected:
    virtual const CGameObjectDef* _FindDefinition() const { return nullptr; }

    // Set by the constructors of the shared records: such an object may be replaced in the
    // registry by another of the same owner and id without error.
    bool m_sharedCopy = false;
    std::string m_owner;
    bool m_initialised = false;
    int m_dataID = -1;
    int m_defID = -1;
    mutable const CGameObjectDef* m_def = nullptr;

private:
    bool m_registered = false; // set and cleared by the registry
    friend class CGameDataMgr;
};

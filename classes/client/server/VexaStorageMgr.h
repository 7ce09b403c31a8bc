// The typed face of the server client for storable objects: it turns an IStorableObject into
// the JSON text of a server entity and back, forwards the entity operations to the server
// client and hands out latent results that carry objects, texts or counts.
//
// Each result belongs to the manager and is deleted right after its delegates have run: read
// it only inside them. Ending the manager, or a lost session, fails every pending result (-1).
#pragma once

#include "server/VexaServer.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <string>
#include <vector>

class IStorableObject;

class CVexaStorageMgr
{
public:
    // The data version of every snapshot written now; 0 until Init.
    static int ms_nDataVersion;
    static const int kCurrentDataVersion = 21;
    // The code of a load whose entity came but does not read as the object.
    static constexpr int kErrUnreadable = 2;

    struct TInitInfoBase
    {
        int m_nDataVersion = kCurrentDataVersion;
    };

    typedef VexaServer::CVexaServer::SEntityPermissions SEntityPermissions;

    struct SLoadObjInfo
    {
        std::string m_strStorageKey;
        std::string m_strOwner;
        IStorableObject* m_pObject = nullptr;
        TVexaLatentResult<IStorableObject*>* m_pResult = nullptr;
        CVexaLatentResult* m_pServerResult = nullptr;
    };
    struct SSaveObjInfo
    {
        IStorableObject* m_pObject = nullptr;
        TVexaLatentResult<std::string>* m_pResult = nullptr;
        CVexaLatentResult* m_pServerResult = nullptr;
    };
    struct SCreateObjInfo
    {
        TVexaLatentResult<std::string>* m_pResult = nullptr;
        CVexaLatentResult* m_pServerResult = nullptr;
    };
    struct SQueryObjsInfo
    {
        TVexaLatentResult<std::string>* m_pResult = nullptr;
        CVexaLatentResult* m_pServerResult = nullptr;
    };
    struct SCountObjsInfo
    {
        TVexaLatentResult<int>* m_pResult = nullptr;
        CVexaLatentResult* m_pServerResult = nullptr;
    };
    struct SSetPermissionInfo
    {
        IStorableObject* m_pObject = nullptr;
        CVexaLatentResult* m_pResult = nullptr;
        CVexaLatentResult* m_pServerResult = nullptr;
    };

    CVexaStorageMgr();
    virtual ~CVexaStorageMgr();
    CVexaStorageMgr(const CVexaStorageMgr&) = delete;
    CVexaStorageMgr& operator=(const CVexaStorageMgr&) = delete;

    virtual bool Init(TInitInfoBase& info);
    // Fails every pending result with -1 and drops it.
    virtual void End();
    bool IsInitialised() const { return m_bInitialised; }

    // The server client the manager talks to; null (the default) means CVexaServer::GetInstance().
    void SetServer(VexaServer::CVexaServer* server) { m_pServer = server; }

    // The new entity's id. The body is the object's record without "version".
    TVexaLatentResult<std::string>* CreateEntity(const std::string& type, const IStorableObject& object,
                                                 const SEntityPermissions* permissions);
    // The reply text. The body is the given text, or the object's record. A "version" in the
    // reply reaches the object's UpdateVersionNumber before the result fires.
    TVexaLatentResult<std::string>* SaveEntity(const std::string& type, const std::string& id,
                                               IStorableObject* object, const std::string* text);
    // The object itself, loaded (data fixes included) with the owner id. Error 2 when the reply
    // does not load into the object (bad text, another object type, a failed fix, members of the
    // wrong shape); the object is then as it was before. ifAny: the caller makes the record when
    // it is missing (the server client's GetEntityIfAny).
    TVexaLatentResult<IStorableObject*>* LoadEntity(const std::string& type, const std::string& owner,
                                                    const std::string& id, IStorableObject* object,
                                                    bool ifAny = false);
    // The reply text; the caller parses the entities.
    TVexaLatentResult<std::string>* FindEntities(const std::string& type, const std::string& query,
                                                 int pageIndex, int pageSize, const std::string& orderField,
                                                 const std::string& order);
    TVexaLatentResult<int>* CountEntities(const std::string& type, const std::string& query);
    CVexaLatentResult* SetEntityPermissions(const std::string& type, const std::string& id,
                                            IStorableObject* object, const SEntityPermissions* permissions,
                                            const std::string& version);
    // optional: the server client's GetOptionalFile (a file the game starts without).
    TVexaLatentResult<std::string>* GetFile(const std::string& path, bool optional = false);
    // A document the game goes on without (the server client's GetFileIfAny).
    TVexaLatentResult<std::string>* GetFileIfAny(const std::string& path);
    // The server client's own results.
    CVexaLatentResult* DeleteEntity(const std::string& type, const std::string& id,
                                    const std::string& version);
    CVexaLatentResult* DeleteEntities(const std::string& type, const std::vector<std::string>& ids);

    // Loads a record's text into the object as LoadEntity does, for text from outside (another
    // player, the backend, a file on the device): nothing raised while it loads reaches the fatal
    // exception event. False when it does not load, with the object put back as it was (its
    // RestoreAfterFailedLoad with what it saved right before).
    static bool LoadObjectFromText(IStorableObject& object, const std::string& owner,
                                   const std::string& text);

    // Pending loads into the object fail (-1) when they answer and never touch it: for an owner
    // that deletes the object before its load answered.
    void ForgetObject(const IStorableObject* object);

    // Fails and drops every pending operation, then tells the server client the session is invalid.
    void OnSessionInvalidated();

    size_t GetNumPending() const;

private:
    using TFileRequest = TVexaLatentResult<std::string>* (VexaServer::CVexaServer::*)(const std::string&);

    VexaServer::CVexaServer* _Server() const;
    TVexaLatentResult<std::string>* _GetFile(const std::string& path, TFileRequest request);
    // The object's record as unformatted JSON; false when it cannot be saved.
    static bool _Serialise(const IStorableObject& object, bool keepVersion, std::string& out);
    static void _ApplyReplyVersion(IStorableObject* object, const std::string& reply);
    void _FailAll();

    void OnCreateReadyCB(CVexaLatentObject* result);
    void OnSaveReadyCB(CVexaLatentObject* result);
    void OnLoadReadyCB(CVexaLatentObject* result);
    void OnQueryReadyCB(CVexaLatentObject* result);
    void OnCountReadyCB(CVexaLatentObject* result);
    void OnPermissionsReadyCB(CVexaLatentObject* result);

    bool m_bInitialised = false;
    VexaServer::CVexaServer* m_pServer = nullptr;
    std::map<int, SLoadObjInfo> m_loads;
    std::map<int, SSaveObjInfo> m_saves;
    std::map<int, SCreateObjInfo> m_creates;
    std::map<int, SQueryObjsInfo> m_queries;
    std::map<int, SCountObjsInfo> m_counts;
    std::map<int, SSetPermissionInfo> m_permissions;
    int m_nNextLoadId = 0;
    int m_nNextSaveId = 0;
    int m_nNextCreateId = 0;
    int m_nNextQueryId = 0;
    int m_nNextCountId = 0;
    int m_nNextPermissionsId = 0;
};

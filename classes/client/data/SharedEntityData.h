// Base of the data objects that live as entities on the backend and are shared between
// players: the entity id, the version the backend uses to refuse stale writes, the expiry, and
// create, load, save and delete through the storage manager, each answered by a latent result
// whose value is the object itself.
//
// A save refused with 409 (someone else saved first) loads the server's copy into the object,
// fires the conflict event and fails with 409. SaveEntityApplying re-applies a change to the
// fresh copy and saves again, at most kMaxConflictRetries times, then fails with 409.
#pragma once

#include "data/GameObjectData.h"
#include "server/VexaServer.h"
#include "system/core/VexaDelegate.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <string>

class CSharedEntityData : public CGameObjectData
{
public:
    struct TEntityInitInfo : public CGameObjectData::TInitInfo
    {
        std::string id;
    };

    typedef VexaServer::CVexaServer::SEntityPermissions SEntityPermissions;
    // Applies the caller's change to the object; false gives up (the save fails with -1).
    typedef TVexaDelegate<bool(CSharedEntityData*)> TApplyChange;

    // Saves after the first one that a writer re-applying its change after a 409 may make.
    static const int kMaxConflictRetries = 5;

    CSharedEntityData();
    ~CSharedEntityData() override;

    const char* GetStorageKey() const override { return GetEntityType(); }
    void UpdateVersionNumber(int version) override { m_version = version; }
    // Base keys, then "version", "id" (when not empty) and "expireAt" (when above 0).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // "version" (0), "id" or else "_id" (empty), "expireAt" (0); wrong kinds read as the default.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // Expects a TEntityInitInfo (a plain init info gives an empty id).
    bool Init(const TInitInfo& info) override;
    void End() override;
    // The backend's entity type; the base has none.
    virtual const char* GetEntityType() const { return ""; }

    // expireAt = the current server time in milliseconds + ms.
    void SetExpirateDuration(double ms);

    // Each answers the shared failed result (-1) while an operation of its kind is pending.
    CVexaLatentObject* DoCreateEntity(const TEntityInitInfo& info, const SEntityPermissions* permissions);
    CVexaLatentObject* DoLoadEntity(const char* owner, const char* id);
    CVexaLatentObject* SaveEntity();
    CVexaLatentObject* DeleteEntity();
    // Applies the change and saves; after each 409 applies it again to the server's copy and
    // saves again, at most kMaxConflictRetries times. Resolves once.
    CVexaLatentObject* SaveEntityApplying(const TApplyChange& apply);

    const std::string& GetId() const { return m_id; }
    int GetVersion() const { return m_version; }
    double GetExpireAt() const { return m_expireAt; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    int GetConflictRetries() const { return m_retries; }

    // Fired with the object after a refused save loaded the server's copy. An object must stay
    // alive until a load it started has answered (the storage manager keeps it); creates,
    // saves and deletes may be left behind.
    TVexaEvent<CGameObjectData> m_conflictEvent;

protected:
    std::string m_id;
    int m_version = 0;
    double m_expireAt = 0;
    bool m_changed = false;

private:
    void _StartSave();
    bool _SnapshotText(std::string& out) const;
    void _ApplyReplyVersion(const std::string& reply);
    // Loads the text of the server's copy into the object under its own owner.
    bool _LoadServerCopy(const std::string& text);
    void _Detach(CVexaLatentObject*& pending);

    void OnCreateCB(CVexaLatentObject* result);
    void OnLoadCB(CVexaLatentObject* result);
    void OnSaveEntityCB(CVexaLatentObject* result);
    void OnDeleteCB(CVexaLatentObject* result);
    void OnDeleteReloadCB(CVexaLatentObject* result);

    TVexaLatentResult<CSharedEntityData*> m_entityResult;
    TVexaLatentResult<CSharedEntityData*> m_deleteResult;
    // The storage or server results waited on, so that a destroyed object leaves them.
    CVexaLatentObject* m_pEntityPending = nullptr;
    CVexaLatentObject* m_pDeletePending = nullptr;
    TApplyChange m_apply;
    int m_retries = 0;
};

// The start-up's content load: the content updates, then every table into this manager.
#include "content/ContentMgrTables.h"
#include "content/ContentUpdates.h"
#include "content/GameContentMgr.h"

#include "data/GameDataMgr.h"
#include "server/GameService.h"
#include "system/core/VexaLogger.h"

CVexaLatentResult* CGameContentMgr::LoadDynamicContent()
{
    // Refusing here keeps Init from being called again while a load is still pending.
    if (m_pUpdates != nullptr && m_pUpdates->GetLoadResult().IsPending())
        return CVexaLatentResult::FailedResult(-1);
    const CGameService* service = CGameService::GetInstance();
    CGameDataMgr* data = service != nullptr ? service->GetDataMgr() : nullptr;
    CContentUpdates::TInitInfo info;
    info.store = service != nullptr ? service->GetKeyValueStore() : nullptr;
    info.storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    // Checked before anything is created, so a call without a store or storage leaves the
    // manager's members as they were.
    if (info.store == nullptr || info.storage == nullptr)
    {
        VexaLogger("ERROR", "CGameContentMgr::LoadDynamicContent: no game service to download through");
        return CVexaLatentResult::FailedResult(-1);
    }
    // The target and the updater are created on the first call that gets this far and reused
    // afterwards. The updater is handed only a raw pointer, so the target must stay alive as long
    // as the updater uses it.
    if (m_pUpdateTarget == nullptr)
        m_pUpdateTarget.reset(new CContentMgrTables(*this));
    if (m_pUpdates == nullptr)
        m_pUpdates.reset(new CContentUpdates());
    info.target = m_pUpdateTarget.get();
    m_pUpdates->Init(info);
    return m_pUpdates->LoadDynamicContent();
}

// Until LoadDynamicContent has created the updater, the manager's own stored version is reported.
int CGameContentMgr::GetCurrentContentVersion() const
{
    return m_pUpdates != nullptr ? m_pUpdates->GetCurrentContentVersion() : m_currentContentVersion;
}

/*
 * Builds the universe filters for data queries and loads shared profiles in batches.
 * LoadSharedProfiles resets the state and starts the first batch; the commit callback of each
 * batch then either starts the next one or resolves the single shared result. The id list, the
 * cursor m_nextProfile and the count of pending loads carry the state from one callback to the
 * next.
 */
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"

#include <algorithm>

using VexaServer::TQueryBuilder;

namespace
{
std::string PlayerUniverse()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    return mgr ? mgr->GetUniverse() : std::string();
}
} // namespace

TQueryBuilder CGameDataMgr::TDataQuery::UniverseQuery()
{
    const std::string universe = PlayerUniverse();
    TQueryBuilder query;
    // A player of the test universe keeps the exact match even with fussion on.
    if (CDataServices::IsUniverseFussion() && universe != CMainData::kTestUniverse)
        query.Field("universe", TQueryBuilder::TSelector()._Add("$ne:", CMainData::kTestUniverse));
    else
        query._Add("universe", TQueryBuilder::TValue(universe));
    return query;
}

TQueryBuilder CGameDataMgr::TDataQuery::UniverseQuery(const std::string& universe)
{
    TQueryBuilder query;
    query._Add("universe", TQueryBuilder::TValue(universe));
    return query;
}

TQueryBuilder CGameDataMgr::TDataQuery::OffersQuery()
{
    TQueryBuilder query;
    // Uses the overload that takes a universe, so fussion never widens the player's side of this
    // query.
    query.OR(UniverseQuery(PlayerUniverse()), UniverseQuery(std::string()));
    return query;
}

CVexaLatentObject* CGameDataMgr::LoadEntity(const char* entityType, const char* owner, const char* id,
                                            CGameObjectData* obj)
{
    if (m_pStorageMgr == nullptr || entityType == nullptr || owner == nullptr || id == nullptr ||
        obj == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    m_loadOwner = owner;
    return m_pStorageMgr->LoadEntity(entityType, owner, id, obj);
}

void CGameDataMgr::_DeleteProfiles()
{
    // The manager owns these objects, so pointers handed out with an earlier result die here. Each
    // destructor also takes its object out of the registry.
    for (CSharedProfileData* profile : m_profiles)
        delete profile;
    m_profiles.clear();
}

CGameDataMgr::TProfilesResult* CGameDataMgr::LoadSharedProfiles(std::vector<std::string> ids)
{
    // Loads of a failed batch that are still out keep the call busy too: their objects live.
    if (m_profilesResult.IsPending() || m_profileLoadsPending > 0)
        return TProfilesResult::FailedResult(-1);
    // Must come before _LoadNextProfiles, which resolves the result at once when there is no
    // server or storage.
    m_profilesResult.Init();
    m_profileIds = std::move(ids);
    _DeleteProfiles();
    m_nextProfile = 0;
    _LoadNextProfiles();
    return &m_profilesResult;
}

void CGameDataMgr::_LoadNextProfiles()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (server == nullptr || m_pStorageMgr == nullptr)
    {
        m_profilesResult.ResolveWithResult(false, m_profiles, -1);
        return;
    }
    // At least 1, or a limit of 0 would start empty batches without end. With 25 ids and a limit
    // of 10, the batches hold 10, 10 and 5 loads.
    const int batch = std::max(1, server->GetBatchMaxOperations());
    server->BeginEntityBatch();
    const int count = static_cast<int>(m_profileIds.size());
    for (int n = 0; n < batch && m_nextProfile < count; ++n, ++m_nextProfile)
    {
        CSharedProfileData* profile = new CSharedProfileData();
        m_profiles.push_back(profile);
        CVexaLatentObject* load = LoadEntity("sharedProfile", CGameObjectData::kTransientOwner,
                                             m_profileIds[m_nextProfile].c_str(), profile);
        ++m_profileLoadsPending;
        load->AddOnReadyDelegate(this, &CGameDataMgr::OnProfileLoadedCB);
    }
    // An empty id list still commits a batch, so its callback resolves the result.
    CVexaLatentObject* commit = server->CommitEntityBatch();
    m_pProfileCommit = commit;
    commit->AddOnReadyDelegate(this, &CGameDataMgr::OnProfilesBatchCB);
}

void CGameDataMgr::OnProfileLoadedCB(CVexaLatentObject*)
{
    // The load's own outcome is not looked at; the commit decides success.
    --m_profileLoadsPending;
}

void CGameDataMgr::OnProfilesBatchCB(CVexaLatentObject* result)
{
    // Cleared first, because _LoadNextProfiles below stores the next commit here.
    m_pProfileCommit = nullptr;
    if (!result->IsSucceeded())
    {
        m_profilesResult.ResolveWithResult(false, m_profiles, -1);
        return;
    }
    if (m_nextProfile < static_cast<int>(m_profileIds.size()))
    {
        _LoadNextProfiles();
        return;
    }
    m_nextProfile = 0;
    m_profilesResult.ResolveWithResult(true, m_profiles, -1);
}

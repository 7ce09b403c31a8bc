/*
 * Sets up and tears down the manager that owns the player's data objects. The constructor and
 * destructor tie it to the snapshot's factory and data fix, while Init and End bound one session
 * and may be repeated on the same manager.
 */
#include "data/GameDataMgr.h"
#include "data/ChatData.h"

#include "data/DataServices.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/OffersMgr.h"
#include "server/VexaStorageMgr.h"

CGameDataMgr* CGameDataMgr::ms_pInstance = nullptr;

CGameDataMgr::CGameDataMgr()
{
    ms_pInstance = this;
    // Keyed by the version each step upgrades from. A record of version 19 runs steps 19 and 20
    // and reaches 21, which is kDataVersion; raising that constant needs a new step here.
    m_fixSteps[16] = &CGameDataMgr::FixMainData_16;
    m_fixSteps[17] = &CGameDataMgr::FixMainData_17;
    m_fixSteps[18] = &CGameDataMgr::FixMainData_18;
    m_fixSteps[19] = &CGameDataMgr::FixMainData_19;
    m_fixSteps[20] = &CGameDataMgr::FixMainData_20;
    CDataSnapshot::RegisterDataFix(100, CDataSnapshot::TDataFix(this, &CGameDataMgr::FixMainDataVersion));
    CDataSnapshot::RegisterObjFactory(CDataSnapshot::TObjFactory(this, &CGameDataMgr::InstanceStorableObj));
}

CGameDataMgr::~CGameDataMgr()
{
    // Both are bound to this object, so they go before it does.
    CDataSnapshot::UnRegisterAllDataFixes();
    CDataSnapshot::RegisterObjFactory(CDataSnapshot::TObjFactory());
    End();
    // A manager constructed later may have taken the pointer over; it must keep it.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CGameDataMgr::Init(const TInitInfo& info)
{
    End();
    // Set before anything can fail, because End returns at once on an uninitialised manager and
    // would leave the new storage manager behind.
    m_initialised = true;
    m_pStorageMgr = new CVexaStorageMgr();
    m_pStorageMgr->SetServer(CDataServices::GetServerOverride());
    CVexaStorageMgr::TInitInfoBase storageInfo;
    storageInfo.m_nDataVersion = kDataVersion;
    if (!m_pStorageMgr->Init(storageInfo))
    {
        End();
        return false;
    }
    m_pStore = info.store;
    _ResetHolds();
    m_mainDataID.clear();
    m_hasMainDataID = false;
    m_transientCounter = 0;
    m_saveServer = false;
    m_savePending = false;
    for (bool& pending : m_pending)
        pending = false;
    m_lastServerSave = 0.0f;
    m_loadOwner = CDataServices::GetLoggedUserId();
    return true;
}

void CGameDataMgr::End()
{
    if (!m_initialised)
        return;
    // Makes _Alive() false for the whole teardown.
    m_ending = true;
    m_registry.clear();
    // The operation belongs to the server client, so it is unhooked but not deleted.
    if (m_pServerOp != nullptr)
        m_pServerOp->RemoveOnReadyDelegatesOf(this);
    m_pServerOp = nullptr;
    // The storage manager goes first: its pending loads fail before their objects are deleted.
    delete m_pStorageMgr;
    m_pStorageMgr = nullptr;
    delete m_pChatData;
    m_pChatData = nullptr;
    delete m_pMainData;
    m_pMainData = nullptr;
    delete m_pSharedProfile;
    m_pSharedProfile = nullptr;
    delete m_pSharedTeam;
    m_pSharedTeam = nullptr;
    delete m_pMPBlackBoard;
    m_pMPBlackBoard = nullptr;
    delete m_pRankingEntity;
    m_pRankingEntity = nullptr;
    delete m_pOffersMgr;
    m_pOffersMgr = nullptr;
    _ResetHolds();
    m_dataResult.End();
    m_universeResult.End();
    m_pStore = nullptr;
    if (m_pProfileCommit)
        m_pProfileCommit->RemoveOnReadyDelegatesOf(this);
    m_pProfileCommit = nullptr;
    m_profilesResult.End();
    _DeleteProfiles();
    m_profileIds.clear();
    m_nextProfile = 0;
    m_registry.clear(); // what the deleted objects left behind
    m_ending = false;
    m_initialised = false;
}

void CGameDataMgr::SetMainData(CMainData* mainData)
{
    // Setting the current object again must not delete it.
    if (mainData == m_pMainData)
        return;
    CMainData* old = m_pMainData;
    // The new object is in place before the old one is destroyed, so m_pMainData never points to a
    // deleted object.
    m_pMainData = mainData;
    delete old;
}

CGameWorldData* CGameDataMgr::GetGameWorldData()
{
    return m_pMainData ? m_pMainData->GetWorldData() : nullptr;
}

const CGameWorldData* CGameDataMgr::GetGameWorldData() const
{
    return m_pMainData ? m_pMainData->GetWorldData() : nullptr;
}

std::string CGameDataMgr::GetUniverse() const
{
    return m_pMainData ? m_pMainData->GetUniverse() : std::string();
}

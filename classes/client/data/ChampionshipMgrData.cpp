#include "data/ChampionshipMgrData.h"

#include "data/ChallengeData.h"
#include "data/DataReader.h"
#include "data/DuelMgrData.h"
#include "data/GameDataMgr.h"
#include "data/LeagueData.h"
#include "data/MatchMgrData.h"
#include "logic/GameRandomizer.h"

#include <cjson/cJSON.h>

namespace
{
const int kStreakLength = 5;

// A nested record with an id of its own is loaded; anything else leaves it for a fresh life.
void LoadNested(const CDataSnapshot::CObjectItemHandler& handler, const char* key, CGameObjectData& record)
{
    const cJSON* member = cJSON_GetObjectItem(handler.GetNode(), key);
    if (cJSON_IsObject(member) && cJSON_IsNumber(cJSON_GetObjectItem(member, "dataID")))
        record.LoadFromSnapshot(DataReader::HandlerOf(member));
    if (!record.IsInitialised())
        record.Init(CGameObjectData::TInitInfo(-1, false));
}

// The held league is written by every member: it is read as the server's copies of it are read,
// as a transient record, so the id the text holds (another member's, or a transient one) is never
// taken for one of the player's own.
bool LoadTransient(CGameObjectData& record, const CDataSnapshot::CObjectItemHandler& handler)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance(&record);
    const std::string owner = data != nullptr ? data->GetLoadOwner() : std::string();
    const bool loaded = record.LoadFromOwner(CGameObjectData::kTransientOwner, handler);
    if (data != nullptr)
        data->SetLoadOwner(owner);
    return loaded;
}
} // namespace

CChampionshipMgrData::CChampionshipMgrData()
    : m_matchMgrData(new CMatchMgrData()), m_challengeMgrData(new CChallengeMgrData()), m_leagueData(new CLeagueData()),
      m_duelMgrData(new CDuelMgrData())
{
}

CChampionshipMgrData::~CChampionshipMgrData()
{
    CChampionshipMgrData::End();
    delete m_duelMgrData;
    delete m_leagueData;
    delete m_challengeMgrData;
    delete m_matchMgrData;
}

bool CChampionshipMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    m_matchMgrData->Init(CGameObjectData::TInitInfo(-1, info.transient));
    m_challengeMgrData->Init(CGameObjectData::TInitInfo(-1, info.transient));
    m_duelMgrData->Init(CGameObjectData::TInitInfo(-1, info.transient));
    m_streak.clear();
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    for (int i = 0; i < kStreakLength; ++i)
        m_streak.push_back(randomizer != nullptr ? randomizer->RandomInteger(0, 2) : 0);
    return IsInitialised();
}

void CChampionshipMgrData::End()
{
    m_duelMgrData->End();
    m_leagueData->End();
    m_challengeMgrData->End();
    m_matchMgrData->End();
    m_streak.clear();
    CGameObjectData::End();
}

bool CChampionshipMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_matchMgrData->IsInitialised())
        handler.SaveProperty("matchMgr", m_matchMgrData);
    if (m_challengeMgrData->IsInitialised())
        handler.SaveProperty("challengeMgr", m_challengeMgrData);
    if (m_leagueData->IsInitialised())
        handler.SaveProperty("league", m_leagueData);
    if (m_duelMgrData->IsInitialised())
        handler.SaveProperty("duelMgr", m_duelMgrData);
    CDataSnapshot::CArrayItemHandler streak = handler.SaveInnerArray("streak", nullptr);
    for (int value : m_streak)
        streak.SaveElement(value);
    return true;
}

bool CChampionshipMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    m_duelMgrData->End();
    m_leagueData->End();
    m_challengeMgrData->End();
    m_matchMgrData->End();
    m_streak.clear();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    LoadNested(handler, "matchMgr", *m_matchMgrData);
    LoadNested(handler, "challengeMgr", *m_challengeMgrData);
    LoadNested(handler, "duelMgr", *m_duelMgrData);
    // A league record that does not load is no league: the load step asks the server again.
    const cJSON* league = cJSON_GetObjectItem(handler.GetNode(), "league");
    if (cJSON_IsObject(league) && !LoadTransient(*m_leagueData, DataReader::HandlerOf(league)))
        m_leagueData->End();
    const cJSON* streak = cJSON_GetObjectItem(handler.GetNode(), "streak");
    DataReader::ForEachInt(streak, [this](int value) { m_streak.push_back(value); });
    return loaded;
}

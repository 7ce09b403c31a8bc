#include "data/ChampionshipMgrData.h"

#include "data/DataReader.h"
#include "data/MatchMgrData.h"

#include <cjson/cJSON.h>

CChampionshipMgrData::CChampionshipMgrData() : m_matchMgrData(new CMatchMgrData())
{
}

CChampionshipMgrData::~CChampionshipMgrData()
{
    CChampionshipMgrData::End();
    delete m_matchMgrData;
}

bool CChampionshipMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    m_matchMgrData->Init(CGameObjectData::TInitInfo(-1, info.transient));
    return IsInitialised();
}

void CChampionshipMgrData::End()
{
    m_matchMgrData->End();
    CGameObjectData::End();
}

bool CChampionshipMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_matchMgrData->IsInitialised())
        handler.SaveProperty("matchMgr", m_matchMgrData);
    return true;
}

bool CChampionshipMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    m_matchMgrData->End();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    const cJSON* member = cJSON_GetObjectItem(handler.GetNode(), "matchMgr");
    if (cJSON_IsObject(member) && cJSON_IsNumber(cJSON_GetObjectItem(member, "dataID")))
        m_matchMgrData->LoadFromSnapshot(DataReader::HandlerOf(member));
    if (!m_matchMgrData->IsInitialised())
        m_matchMgrData->Init(CGameObjectData::TInitInfo(-1, false));
    return loaded;
}

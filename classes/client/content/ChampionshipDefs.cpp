#include "content/ChampionshipDefs.h"

bool CChallengeDef::LoadFromJSON(cJSON* element)
{
    if (!CChampionshipDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("pId", m_pId, 0);
    row.LoadProperty("epId", m_epId, 0);
    row.LoadProperty("rivId", m_rivId, 0);
    return true;
}

cJSON* CChallengeDef::SaveToJSON() const
{
    cJSON* object = CChampionshipDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "pId", m_pId);
    cJSON_AddNumberToObject(object, "epId", m_epId);
    cJSON_AddNumberToObject(object, "rivId", m_rivId);
    return object;
}

bool CChallengeEpisodeDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    RowOf(element).LoadProperty("ord", m_ord, 0);
    return true;
}

cJSON* CChallengeEpisodeDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (m_ord != 0)
        cJSON_AddNumberToObject(object, "ord", m_ord);
    return object;
}

bool CEventDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("duration", m_duration, 0);
    row.LoadProperty("type", m_type, -1);
    return true;
}

cJSON* CEventDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "duration", m_duration);
    cJSON_AddNumberToObject(object, "type", m_type);
    return object;
}

bool CAssocTransferDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("minQuality", m_minQuality, -1);
    row.LoadProperty("cost", m_cost, -1);
    row.LoadProperty("premiumCost", m_premiumCost, -1);
    return true;
}

cJSON* CAssocTransferDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "minQuality", m_minQuality);
    cJSON_AddNumberToObject(object, "cost", m_cost);
    cJSON_AddNumberToObject(object, "premiumCost", m_premiumCost);
    return object;
}

#include "content/LeagueDefs.h"

bool CLeagueDef::LoadFromJSON(cJSON* element)
{
    if (!CChampionshipDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("leaguePoints", m_leaguePoints, 0);
    row.LoadProperty("leagueType", m_leagueType, 0);
    return true;
}

cJSON* CLeagueDef::SaveToJSON() const
{
    cJSON* object = CChampionshipDef::SaveToJSON();
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddNumberToObject(object, "leaguePoints", m_leaguePoints);
    cJSON_AddNumberToObject(object, "leagueType", m_leagueType);
    return object;
}

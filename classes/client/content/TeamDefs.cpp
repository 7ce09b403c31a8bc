#include "content/TeamDefs.h"

bool CFormationDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("numDFs", m_numDFs, 0);
    row.LoadProperty("numMFs", m_numMFs, 0);
    row.LoadProperty("numFWs", m_numFWs, 0);
    return true;
}

cJSON* CFormationDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddNumberToObject(object, "numDFs", m_numDFs);
    cJSON_AddNumberToObject(object, "numMFs", m_numMFs);
    cJSON_AddNumberToObject(object, "numFWs", m_numFWs);
    return object;
}

bool CStrategyDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("name", m_name, std::string());
    return true;
}

cJSON* CStrategyDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    return object;
}

bool CTeamDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("category", m_category, 0);
    return true;
}

cJSON* CTeamDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddNumberToObject(object, "category", m_category);
    return object;
}

#include "content/LevelDefs.h"

bool CLevelDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("lvl", m_lvl, 0);
    row.LoadProperty("exp", m_exp, 0);
    row.LoadProperty("reward", m_reward, 0);
    row.LoadProperty("bSlots", m_bSlots, 0);
    return true;
}

cJSON* CLevelDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "lvl", m_lvl);
    cJSON_AddNumberToObject(object, "exp", m_exp);
    cJSON_AddNumberToObject(object, "reward", m_reward);
    cJSON_AddNumberToObject(object, "bSlots", m_bSlots);
    return object;
}

bool CPrestigeDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("wtQuality", m_wtQuality, 0);
    row.LoadProperty("max", m_max, 0);
    return true;
}

cJSON* CPrestigeDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "wtQuality", m_wtQuality);
    cJSON_AddNumberToObject(object, "max", m_max);
    return object;
}

bool CPrestigeStepDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    RowOf(element).LoadProperty("qualityDiff", m_qualityDiff, 0);
    return true;
}

cJSON* CPrestigeStepDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "qualityDiff", m_qualityDiff);
    return object;
}

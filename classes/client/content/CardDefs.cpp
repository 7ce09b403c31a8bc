#include "content/CardDefs.h"

bool CCardDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, eTypeNone);
    row.LoadProperty("category", m_category, eCategoryNone);
    row.LoadProperty("number", m_number, -1);
    row.LoadProperty("rarity", m_rarity, 1);
    row.LoadProperty("premium", m_premium, 0);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("surname", m_surname, std::string());
    row.LoadProperty("country", m_country, std::string("ESP"));
    row.LoadProperty("skill_1", m_skills[0], 0);
    row.LoadProperty("skill_2", m_skills[1], 0);
    row.LoadProperty("skill_3", m_skills[2], 0);
    row.LoadProperty("maxSkill_1", m_maxSkills[0], 0);
    row.LoadProperty("maxSkill_2", m_maxSkills[1], 0);
    row.LoadProperty("maxSkill_3", m_maxSkills[2], 0);
    return true;
}

cJSON* CCardDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "category", m_category);
    cJSON_AddNumberToObject(object, "number", m_number);
    cJSON_AddNumberToObject(object, "rarity", m_rarity);
    cJSON_AddNumberToObject(object, "premium", m_premium);
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddStringToObject(object, "surname", m_surname.c_str());
    cJSON_AddStringToObject(object, "country", m_country.c_str());
    cJSON_AddNumberToObject(object, "skill_1", m_skills[0]);
    cJSON_AddNumberToObject(object, "skill_2", m_skills[1]);
    cJSON_AddNumberToObject(object, "skill_3", m_skills[2]);
    cJSON_AddNumberToObject(object, "maxSkill_1", m_maxSkills[0]);
    cJSON_AddNumberToObject(object, "maxSkill_2", m_maxSkills[1]);
    cJSON_AddNumberToObject(object, "maxSkill_3", m_maxSkills[2]);
    return object;
}

bool CCardUpgradeCostDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    RowOf(element).LoadProperty("curLvl", m_curLvl, 0);
    return true;
}

cJSON* CCardUpgradeCostDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "curLvl", m_curLvl);
    return object;
}

#include "content/BoxDefs.h"

bool CMisteryBoxDef::LoadFromJSON(cJSON* element)
{
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("rare", m_rare, -1);
    row.LoadProperty("tier", m_tier, -1);
    return loaded;
}

cJSON* CMisteryBoxDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "rare", m_rare);
    if (m_tier > 0)
        cJSON_AddNumberToObject(object, "tier", m_tier);
    return object;
}

bool CDailyBonusDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("day", m_day, -1);
    row.LoadProperty("gift", m_gift, -1);
    row.LoadProperty("amount", m_amount, -1);
    return true;
}

cJSON* CDailyBonusDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "day", m_day);
    cJSON_AddNumberToObject(object, "gift", m_gift);
    cJSON_AddNumberToObject(object, "amount", m_amount);
    return object;
}

#include "content/CityDefs.h"

bool CCitySlotDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("X", m_x, 0.0f);
    row.LoadProperty("Y", m_y, 0.0f);
    return true;
}

cJSON* CCitySlotDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "X", m_x);
    cJSON_AddNumberToObject(object, "Y", m_y);
    return object;
}

bool CBuildingDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("unique", m_unique, false);
    return true;
}

cJSON* CBuildingDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddBoolToObject(object, "unique", m_unique);
    return object;
}

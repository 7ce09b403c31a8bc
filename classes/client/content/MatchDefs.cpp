#include "content/MatchDefs.h"

bool CPenaltyDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    RowOf(element).LoadProperty("type", m_type, 0);
    return true;
}

cJSON* CPenaltyDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    return object;
}

bool CMembersLostDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    RowOf(element).LoadProperty("type", m_type, -1);
    return true;
}

cJSON* CMembersLostDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    return object;
}

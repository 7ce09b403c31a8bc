#include "content/MatchEventDefs.h"

bool CMatchEventDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("cat", m_cat, -1);
    row.LoadProperty("kind", m_kind, 0);
    return true;
}

cJSON* CMatchEventDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "cat", m_cat);
    cJSON_AddNumberToObject(object, "kind", m_kind);
    return object;
}

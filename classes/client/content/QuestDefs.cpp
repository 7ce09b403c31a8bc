#include "content/QuestDefs.h"

bool CQuestDef::LoadFromJSON(cJSON* element)
{
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("parentID", m_parentID, 0);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("fType", m_fType, -1);
    return loaded;
}

cJSON* CQuestDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "parentID", m_parentID);
    if (m_type > 0)
        cJSON_AddNumberToObject(object, "type", m_type);
    if (m_fType != -1)
        cJSON_AddNumberToObject(object, "fType", m_fType);
    return object;
}

bool CDailyQuestDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("tier", m_tier, 1);
    m_ids.clear();
    CDataSnapshot::CArrayItemHandler ids = row.LoadInnerArray("ids");
    if (!ids.IsEmpty())
    {
        for (int i = 0, n = ids.Length(); i < n; ++i)
        {
            int id = 0;
            ids.LoadElement(i, id, 0);
            m_ids.push_back(id);
        }
    }
    return true;
}

cJSON* CDailyQuestDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (m_tier > 1)
        cJSON_AddNumberToObject(object, "tier", m_tier);
    if (!m_ids.empty())
        cJSON_AddItemToObject(object, "ids",
                              cJSON_CreateIntArray(m_ids.data(), static_cast<int>(m_ids.size())));
    return object;
}

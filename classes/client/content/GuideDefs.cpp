#include "content/GuideDefs.h"

bool CAchievementDef::LoadFromJSON(cJSON* element)
{
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("cat", m_cat, -1);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("qId", m_qId, -1);
    return loaded;
}

cJSON* CAchievementDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (m_cat != -1)
        cJSON_AddNumberToObject(object, "cat", m_cat);
    if (m_type != -1)
        cJSON_AddNumberToObject(object, "type", m_type);
    if (m_qId != -1)
        cJSON_AddNumberToObject(object, "qId", m_qId);
    return object;
}

bool CHintDef::LoadFromJSON(cJSON* element)
{
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("time", m_time, 0);
    return loaded;
}

cJSON* CHintDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (m_type != 0)
        cJSON_AddNumberToObject(object, "type", m_type);
    if (m_time != 0)
        cJSON_AddNumberToObject(object, "time", m_time);
    return object;
}

bool CQuestTutorialActionDef::LoadFromJSON(cJSON* element)
{
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("nextId", m_nextId, -1);
    return loaded;
}

cJSON* CQuestTutorialActionDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (m_type != -1)
        cJSON_AddNumberToObject(object, "type", m_type);
    if (m_nextId != -1)
        cJSON_AddNumberToObject(object, "nextId", m_nextId);
    return object;
}

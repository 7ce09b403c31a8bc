#include "content/TaskDefs.h"

bool CTaskDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("buildingID", m_buildingID, 0);
    row.LoadProperty("techID", m_techID, -1);
    row.LoadProperty("CardCat", m_cardCat, 0);
    return true;
}

cJSON* CTaskDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "buildingID", m_buildingID);
    cJSON_AddNumberToObject(object, "CardCat", m_cardCat);
    if (m_techID > 0)
        cJSON_AddNumberToObject(object, "techID", m_techID);
    return object;
}

bool CTrainingStepDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("step", m_step, -1);
    row.LoadProperty("time", m_time, -1);
    return true;
}

cJSON* CTrainingStepDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "step", m_step);
    cJSON_AddNumberToObject(object, "time", m_time);
    return object;
}

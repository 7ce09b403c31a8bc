/*
 * Reads and writes the two keys shared by design rows; the definitions derived from it call this
 * load and save first, then handle their own keys on the same row or object.
 */
#include "content/GameObjectDef.h"

bool CGameObjectDef::LoadFromJSON(cJSON* element)
{
    // A row that is not a JSON object cannot be read at all.
    if (!cJSON_IsObject(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("ID", m_id, -1);
    row.LoadProperty("label", m_label, std::string());
    return true;
}

cJSON* CGameObjectDef::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "ID", m_id);
    // An absent label loads as empty text.
    if (!m_label.empty())
        cJSON_AddStringToObject(object, "label", m_label.c_str());
    return object;
}

bool CGameObjectDef::Validate(std::string& /*errors*/) const
{
    return true;
}

bool CGameObjectDef::FullValidate(std::string& errors) const
{
    return Validate(errors);
}

#include "content/ItemDefs.h"

#include <cstdlib>
#include <sstream>

bool CItemDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("pPrice", m_pPrice, 0.0f);
    row.LoadProperty("category", m_category, -1);
    return true;
}

cJSON* CItemDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (!m_name.empty())
        cJSON_AddStringToObject(object, "name", m_name.c_str());
    if (m_pPrice > 0.0f)
        cJSON_AddNumberToObject(object, "pPrice", m_pPrice);
    if (m_category != -1)
        cJSON_AddNumberToObject(object, "category", m_category);
    return object;
}

bool CShopPackDef::LoadFromJSON(cJSON* element)
{
    if (!CItemDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("objectId", m_objectId, 0);
    row.LoadProperty("quantity", m_quantity, 0);
    return true;
}

cJSON* CShopPackDef::SaveToJSON() const
{
    cJSON* object = CItemDef::SaveToJSON();
    if (m_objectId > 0)
        cJSON_AddNumberToObject(object, "objectId", m_objectId);
    if (m_quantity > 0)
        cJSON_AddNumberToObject(object, "quantity", m_quantity);
    return object;
}

bool CPowerupDef::LoadFromJSON(cJSON* element)
{
    if (!CItemDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("modifier", m_modifier, -1);
    row.LoadProperty("duration", m_duration, 0);
    return true;
}

cJSON* CPowerupDef::SaveToJSON() const
{
    cJSON* object = CItemDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "modifier", m_modifier);
    cJSON_AddNumberToObject(object, "duration", m_duration);
    return object;
}

bool CModifierDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("prop", m_prop, 0);
    row.LoadProperty("val", m_val, 0);
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("ambit", m_ambit, 0);
    std::string buildings;
    row.LoadProperty("buildings", buildings, std::string());
    m_buildings.clear();
    std::stringstream pieces(buildings);
    std::string piece;
    while (std::getline(pieces, piece, ','))
    {
        if (!piece.empty())
            m_buildings.push_back(std::atoi(piece.c_str()));
    }
    return true;
}

cJSON* CModifierDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "prop", m_prop);
    cJSON_AddNumberToObject(object, "val", m_val);
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "ambit", m_ambit);
    std::string buildings;
    for (size_t i = 0; i < m_buildings.size(); ++i)
        buildings += (i ? "," : "") + std::to_string(m_buildings[i]);
    cJSON_AddStringToObject(object, "buildings", buildings.c_str());
    return object;
}

bool CProfileItemDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("category", m_category, 0);
    row.LoadProperty("subcategory", m_subcategory, 0);
    row.LoadProperty("graphic", m_graphic, std::string());
    return true;
}

cJSON* CProfileItemDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (m_category != 0)
        cJSON_AddNumberToObject(object, "category", m_category);
    if (m_subcategory != 0)
        cJSON_AddNumberToObject(object, "subcategory", m_subcategory);
    if (!m_graphic.empty())
        cJSON_AddStringToObject(object, "graphic", m_graphic.c_str());
    return object;
}

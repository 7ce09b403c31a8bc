#include "content/PackDefs.h"

#include <cstdlib>
#include <sstream>

namespace
{
// Decimal ids separated by the separator; empty pieces are skipped.
std::vector<int> ParseIds(const std::string& text, char separator)
{
    std::vector<int> ids;
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, separator))
    {
        if (piece.find_first_not_of(" \t") != std::string::npos)
            ids.push_back(std::atoi(piece.c_str()));
    }
    return ids;
}
} // namespace

bool CCardPackDef::LoadFromJSON(cJSON* element)
{
    if (!CItemDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("shopGrafic", m_shopGraphic, std::string());
    row.LoadProperty("openGrafic", m_openGraphic, std::string());
    return true;
}

cJSON* CCardPackDef::SaveToJSON() const
{
    cJSON* object = CItemDef::SaveToJSON();
    cJSON_AddStringToObject(object, "shopGrafic", m_shopGraphic.c_str());
    cJSON_AddStringToObject(object, "openGrafic", m_openGraphic.c_str());
    return object;
}

bool CDeckDef::LoadFromJSON(cJSON* element)
{
    if (!CCardPackDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    std::string text;
    row.LoadProperty("fixedCards", text, std::string());
    SetFixedCards(text);
    row.LoadProperty("varCardGroups", text, std::string());
    SetVarCardGroups(text);
    return true;
}

cJSON* CDeckDef::SaveToJSON() const
{
    cJSON* object = CCardPackDef::SaveToJSON();
    cJSON_AddStringToObject(object, "fixedCards", m_fixedCards.c_str());
    cJSON_AddStringToObject(object, "varCardGroups", m_varCardGroups.c_str());
    return object;
}

int CDeckDef::GetNumCards() const
{
    int count = static_cast<int>(m_fixedIds.size());
    for (const TCardGroup& group : m_groups)
        count += group.count;
    return count;
}

void CDeckDef::SetFixedCards(const std::string& text)
{
    m_fixedCards = text;
    ParseFixedCards();
}

void CDeckDef::SetVarCardGroups(const std::string& text)
{
    m_varCardGroups = text;
    ParseVarCardGroups();
}

void CDeckDef::ParseFixedCards()
{
    m_fixedIds = ParseIds(m_fixedCards, ',');
}

void CDeckDef::ParseVarCardGroups()
{
    m_groups.clear();
    std::stringstream groups(m_varCardGroups);
    std::string text;
    while (std::getline(groups, text, '-'))
    {
        if (text.empty())
            continue;
        size_t colon = text.find(':');
        TCardGroup group;
        group.cardIds = ParseIds(text.substr(0, colon), ',');
        group.count = colon == std::string::npos ? 0 : std::atoi(text.c_str() + colon + 1);
        m_groups.push_back(group);
    }
}

bool CEnvelopeDef::LoadFromJSON(cJSON* element)
{
    if (!CCardPackDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("maxc", m_maxc, 0);
    row.LoadProperty("minc", m_minc, 0);
    row.LoadProperty("cat", m_cat, 0);
    return true;
}

cJSON* CEnvelopeDef::SaveToJSON() const
{
    cJSON* object = CCardPackDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "maxc", m_maxc);
    cJSON_AddNumberToObject(object, "minc", m_minc);
    cJSON_AddNumberToObject(object, "cat", m_cat);
    return object;
}

bool CAlbumPrizeDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("condition", m_condition, 0);
    row.LoadProperty("graphicId", m_graphicId, 0);
    row.LoadProperty("quantity", m_quantity, 0);
    return true;
}

cJSON* CAlbumPrizeDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "condition", m_condition);
    cJSON_AddNumberToObject(object, "graphicId", m_graphicId);
    cJSON_AddNumberToObject(object, "quantity", m_quantity);
    return object;
}

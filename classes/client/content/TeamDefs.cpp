/*
 * Loads formations, strategies and teams from JSON and saves them under the same keys, and works
 * out line-up and match values from them. Each load runs the base class first and stops if that
 * fails; each save extends the object the base class built. A formation's three counts divide the
 * slot numbers into defenders, midfielders and forwards, and slot types, colours and formation
 * changes all follow from that division. A strategy holds a factor for each pair of line and card
 * type, which turns a team's four potentials into three line qualities.
 */
#include "content/TeamDefs.h"

#include "content/GameContentMgr.h"

namespace
{
// Factor keys in reading order: lines defence, control, attack; types goalkeeper to forward.
const char* const kFactorKeys[3][4] = {
    {"LDGK", "LDDF", "LDMD", "LDAT"},
    {"LMGK", "LMDF", "LMMD", "LMAT"},
    {"LAGK", "LADF", "LAMD", "LAAT"},
};

// Row a against column b.
const int kStrategyTable[5][5] = {
    {0, 1, -1, 1, -1}, {-1, 0, 1, -1, 1}, {1, -1, 0, -1, 1}, {-1, 1, 1, 0, -1}, {1, -1, -1, 1, 0},
};

// Replaces the content of out instead of appending, so loading a definition a second time does not
// double its lists.
void LoadIntArray(const CDataSnapshot::CObjectItemHandler& row, const char* name, std::vector<int>& out)
{
    out.clear();
    CDataSnapshot::CArrayItemHandler array = row.LoadInnerArray(name);
    const int length = array.Length();
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
    {
        int value = 0;
        array.LoadElement(i, value, 0);
        out.push_back(value);
    }
}

// The caller receives a detached array and has to attach it to a parent or delete it, since cJSON
// frees children only through their parent.
cJSON* SaveIntArray(const std::vector<int>& values)
{
    cJSON* array = cJSON_CreateArray();
    for (int value : values)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(value));
    return array;
}
} // namespace

bool CFormationDef::LoadFromJSON(cJSON* element)
{
    // A failure in the base class returns before any field of this class is touched.
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("numDFs", m_numDFs, 0);
    row.LoadProperty("numMFs", m_numMFs, 0);
    row.LoadProperty("numFWs", m_numFWs, 0);
    row.LoadProperty("formation", m_formation, 0);
    // Positions are appended below, so the old ones must go first. They are cleared even when the
    // row has no positions, which leaves the list empty.
    m_positions.clear();
    CDataSnapshot::CArrayItemHandler positions = row.LoadInnerArray("positions");
    if (!positions.IsEmpty())
    {
        const int length = positions.Length();
        for (int i = 0; i < length; ++i)
        {
            CDataSnapshot::CObjectItemHandler point = positions.LoadInnerObject(i);
            kengine::Point position;
            point.LoadProperty("x", position.x, 0.0f);
            point.LoadProperty("y", position.y, 0.0f);
            m_positions.push_back(position);
        }
    }
    return true;
}

cJSON* CFormationDef::SaveToJSON() const
{
    // The base class creates the object and this method only adds to it. The finished tree passes
    // to the caller, who must free it.
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddNumberToObject(object, "numDFs", m_numDFs);
    cJSON_AddNumberToObject(object, "numMFs", m_numMFs);
    cJSON_AddNumberToObject(object, "numFWs", m_numFWs);
    cJSON_AddNumberToObject(object, "formation", m_formation);
    cJSON* positions = cJSON_CreateArray();
    for (const kengine::Point& position : m_positions)
    {
        cJSON* point = cJSON_CreateObject();
        cJSON_AddNumberToObject(point, "x", position.x);
        cJSON_AddNumberToObject(point, "y", position.y);
        cJSON_AddItemToArray(positions, point);
    }
    cJSON_AddItemToObject(object, "positions", positions);
    return object;
}

// Also null when there is no content manager. If several formations share the same counts, the
// order of the content list decides which one is returned.
const CFormationDef* CFormationDef::SelectAutoFormation(int numDFs, int numMFs, int numFWs)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return nullptr;
    for (const CFormationDef* formation : content->GetFormationDefs())
    {
        if (formation->m_numDFs == numDFs && formation->m_numMFs == numMFs && formation->m_numFWs == numFWs)
            return formation;
    }
    return nullptr;
}

// Moves one player between the counts and searches again, with the card type used as index into
// counts. A 4-4-2 that loses a defender and gains a forward becomes {0, 3, 4, 3}, so 3-4-3 is
// looked up; null means no loaded formation has that shape. With equal types the counts stay as
// they are, yet the result is the first formation with those counts, which need not be this
// object.
const CFormationDef* CFormationDef::CheckAutoFormation(CCardDef::EType leaving,
                                                       CCardDef::EType entering) const
{
    int counts[4] = {0, m_numDFs, m_numMFs, m_numFWs};
    // Types outside defender to forward change no count. A goalkeeper on one side only therefore
    // alters the outfield total: a goalkeeper leaving for a defender turns 4-4-2 into a search for
    // 5-4-2.
    if (leaving >= CCardDef::eTypeDefender && leaving <= CCardDef::eTypeForward)
        --counts[leaving];
    if (entering >= CCardDef::eTypeDefender && entering <= CCardDef::eTypeForward)
        ++counts[entering];
    return SelectAutoFormation(counts[1], counts[2], counts[3]);
}

// Compares the slot with running totals, so the tests must stay in ascending order. In a 4-4-2,
// slots 1 to 4 are defenders, 5 to 8 midfielders and 9 onwards forwards. There is no upper limit:
// a slot past the last forward still counts as forward, while the negative bench and none slots
// give eTypeNone.
CCardDef::EType CFormationDef::GetSlotType(CTeamDef::ETeamSlot slot) const
{
    if (slot < 0)
        return CCardDef::eTypeNone;
    if (slot == CTeamDef::eSlotGoalkeeper)
        return CCardDef::eTypeGoalkeeper;
    if (slot <= m_numDFs)
        return CCardDef::eTypeDefender;
    if (slot <= m_numDFs + m_numMFs)
        return CCardDef::eTypeMidfielder;
    return CCardDef::eTypeForward;
}

// Walks down from the last outfield slot, so the first match is the highest. A 4-4-2 gives 4 for
// defenders, 8 for midfielders and 10 for forwards. Slot 0 is not visited, so asking for the
// goalkeeper yields -1.
int CFormationDef::GetLastSlotOfType(CCardDef::EType type) const
{
    for (int slot = m_numDFs + m_numMFs + m_numFWs; slot >= 1; --slot)
        if (GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot)) == type)
            return slot;
    return -1;
}

kengine::Point CFormationDef::GetPositionForSlot(CTeamDef::ETeamSlot slot) const
{
    // The bound is the number of positions loaded, not the sum of the three counts, because the
    // two come from separate JSON fields and nothing here makes them agree.
    if (slot < 0 || slot >= static_cast<int>(m_positions.size()))
        return kengine::Point();
    return m_positions[slot];
}

RgbColor CFormationDef::GetColorForPosition(CTeamDef::ETeamSlot slot) const
{
    switch (GetSlotType(slot))
    {
    case CCardDef::eTypeGoalkeeper:
        return Utils::GetWhiteLightColor();
    case CCardDef::eTypeDefender:
        return Utils::GetGreenLightColor();
    case CCardDef::eTypeMidfielder:
        return Utils::GetYellowLightColor();
    case CCardDef::eTypeForward:
        return Utils::GetRedLightColor();
    // Reached by negative slots, such as the bench, whose type is eTypeNone.
    default:
        return Utils::GetGrayLightColor();
    }
}

bool CStrategyDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("name", m_name, std::string());
    // Sets all twelve factors, with 0 as the fallback, so a reload leaves no factor from the
    // earlier data behind.
    for (int line = 0; line < 3; ++line)
    {
        for (int type = 0; type < 4; ++type)
        {
            float value = 0.0f;
            row.LoadProperty(kFactorKeys[line][type], value, 0.0f);
            SetLineModifier(static_cast<ELineType>(line), static_cast<CCardDef::EType>(type), value);
        }
    }
    return true;
}

cJSON* CStrategyDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    for (int line = 0; line < 3; ++line)
    {
        for (int type = 0; type < 4; ++type)
        {
            cJSON_AddNumberToObject(
                object, kFactorKeys[line][type],
                GetLineModifier(static_cast<ELineType>(line), static_cast<CCardDef::EType>(type)));
        }
    }
    return object;
}

// The sign reads from b's side: defensive against offensive is row 0, column 2, which is -1, so
// the defensive side prevails. The table is antisymmetric with a zero diagonal, so swapping the
// arguments flips the sign; a change to one cell needs the opposite change in its mirror cell.
int CStrategyDef::Compare(EStrategyType a, EStrategyType b)
{
    if (a < 0 || a > 4 || b < 0 || b > 4)
        return 0;
    return kStrategyTable[a][b];
}

std::string CStrategyDef::GetStrategyLabel(EStrategyType type)
{
    switch (type)
    {
    case eStrategyDefensive:
        return "DEFENSIVO";
    case eStrategyControl:
        return "CONTROL";
    case eStrategyOffensive:
        return "OFENSIVO";
    case eStrategyBalanced:
        return "EQUILIBRADO";
    case eStrategyCounterAttack:
        return "CONTRAATAQUE";
    }
    // Reached only by a value outside the five enumerators, for example one cast from a loaded
    // number.
    return std::string();
}

float CStrategyDef::GetLineModifier(ELineType line, CCardDef::EType type) const
{
    // Uses find instead of the index operator, which would insert missing entries and cannot be
    // called on a const map.
    auto row = m_lineModifiers.find(line);
    if (row == m_lineModifiers.end())
        return 0.0f;
    auto found = row->second.find(type);
    return found == row->second.end() ? 0.0f : found->second;
}

void CStrategyDef::SetLineModifier(ELineType line, CCardDef::EType type, float value)
{
    m_lineModifiers[line][type] = value;
}

// Writes the three line values and leaves a null quality alone. With potentials 10, 20, 30, 40 and
// line factors 0.1, 0.5, 0.2, 0, the line gets 1 + 10 + 6 + 0 = 17.
void CStrategyDef::ApplyToTeamPotential(const CTeamDef::TPotential& potential,
                                        CTeamDef::TQuality* quality) const
{
    if (quality == nullptr)
        return;
    for (int line = eLineDefense; line <= eLineAttack; ++line)
    {
        float sum = 0.0f;
        for (int type = CCardDef::eTypeGoalkeeper; type <= CCardDef::eTypeForward; ++type)
            sum += potential.values[type] *
                   GetLineModifier(static_cast<ELineType>(line), static_cast<CCardDef::EType>(type));
        // Rounding comes before the cast, which would otherwise cut off the fraction. Each line is
        // rounded separately, so the total of a quality is a sum of rounded values.
        quality->values[line] = static_cast<int>(Utils::Round(sum));
    }
}

bool CTeamDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("formId", m_formId, 0);
    row.LoadProperty("category", m_category, 0);
    row.LoadProperty("ccode", m_ccode, std::string());
    row.LoadProperty("shieldId", m_shieldId, std::string());
    row.LoadProperty("shirtId", m_shirtId, std::string());
    std::vector<int> players;
    LoadIntArray(row, "players", players);
    m_players.clear();
    // The array index becomes the slot number: [501, 502] puts card 501 in goal and 502 in slot 1.
    // The map is emptied first so that a shorter line-up does not keep old slots.
    for (std::size_t slot = 0; slot < players.size(); ++slot)
        m_players[static_cast<int>(slot)] = players[slot];
    LoadIntArray(row, "bench", m_bench);
    LoadIntArray(row, "straIds", m_straIds);
    return true;
}

cJSON* CTeamDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddNumberToObject(object, "formId", m_formId);
    cJSON_AddItemToObject(object, "straIds", SaveIntArray(m_straIds));
    cJSON_AddStringToObject(object, "ccode", m_ccode.c_str());
    cJSON_AddStringToObject(object, "shieldId", m_shieldId.c_str());
    cJSON_AddStringToObject(object, "shirtId", m_shirtId.c_str());
    cJSON_AddNumberToObject(object, "category", m_category);
    // The card of slot 0, 1, ... up to the number of line-up entries.
    std::vector<int> players;
    const int numPlayers = static_cast<int>(m_players.size());
    for (int slot = 0; slot < numPlayers; ++slot)
    {
        auto found = m_players.find(slot);
        players.push_back(found == m_players.end() ? -1 : found->second);
    }
    cJSON_AddItemToObject(object, "players", SaveIntArray(players));
    cJSON_AddItemToObject(object, "bench", SaveIntArray(m_bench));
    return object;
}

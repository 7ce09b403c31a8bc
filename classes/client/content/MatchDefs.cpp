/*
 * Holds the tuning numbers of the match simulation, the penalties for playing a card in a given
 * slot, and the members-lost rows. CMatchDef keeps its tables as maps from an integer key to
 * weights or counts; the JSON form is an array of pairs, because object keys could not be numbers.
 * Two shared helpers read and write the weight tables, using a word list to translate between JSON
 * names and enum values. The getters then look values up without changing the tables, and a
 * missing entry gives 0 or an empty list.
 */
#include "content/MatchDefs.h"

#include <algorithm>

namespace
{
// The position of a word is the index stored in the table, and GetEventCatProbByTime looks it up
// with the enum value. The order must therefore follow Match::EEventCategory; swapping two words
// would silently swap their weights.
const char* const kCategoryKeys[] = {"play", "comment", "change", "card", "injury"};
// Follows the values of CCardDef::EType in the same way, since GetCardTypeProbByFieldZone uses the
// type as the index.
const char* const kCardTypeKeys[] = {"goalkeeper", "defense", "midfielder", "attacker"};

// Reads an array of pairs [key, {word: weight}] into key -> (index of word -> weight).
template <std::size_t N>
void LoadWeightTable(const CDataSnapshot::CObjectItemHandler& row, const char* name,
                     const char* const (&words)[N], std::map<int, std::map<int, float>>& out)
{
    out.clear();
    CDataSnapshot::CArrayItemHandler table = row.LoadInnerArray(name);
    const int length = table.Length();
    for (int i = 0; i < length; ++i)
    {
        CDataSnapshot::CArrayItemHandler pair = table.LoadInnerArray(i);
        int key = 0;
        pair.LoadElement(0, key, 0);
        CDataSnapshot::CObjectItemHandler weights = pair.LoadInnerObject(1);
        // A pair such as [5, {"play": 60, "card": 10}] is stored under 5 as 0 -> 60 and 3 -> 10,
        // with 0 as the default for the other words. If a key comes twice, the clear below makes
        // the last pair replace the first.
        std::map<int, float>& entry = out[key];
        entry.clear();
        for (std::size_t w = 0; w < N; ++w)
            weights.LoadProperty(words[w], entry[static_cast<int>(w)], 0.0f);
    }
}

// The reverse of LoadWeightTable, so it must be given the same word list. Rows come out in
// ascending key order, whatever their order in the loaded file. The caller owns the returned array
// until it is attached to an object.
template <std::size_t N>
cJSON* SaveWeightTable(const std::map<int, std::map<int, float>>& table, const char* const (&words)[N])
{
    cJSON* array = cJSON_CreateArray();
    for (const auto& entry : table)
    {
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateNumber(entry.first));
        cJSON* weights = cJSON_CreateObject();
        for (std::size_t w = 0; w < N; ++w)
        {
            // A weight the row lacks is written as 0, so a saved row has all N words.
            auto found = entry.second.find(static_cast<int>(w));
            cJSON_AddNumberToObject(weights, words[w], found == entry.second.end() ? 0.0 : found->second);
        }
        cJSON_AddItemToArray(pair, weights);
        cJSON_AddItemToArray(array, pair);
    }
    return array;
}

// Uses find rather than the index operator, which would insert empty rows and cannot be used on a
// const map.
float WeightIn(const std::map<int, std::map<int, float>>& table, int key, int index)
{
    auto row = table.find(key);
    if (row == table.end())
        return 0.0f;
    auto found = row->second.find(index);
    return found == row->second.end() ? 0.0f : found->second;
}
} // namespace

bool CMatchDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    // The last argument is the default for a missing value, so these calls also record the
    // standard tuning.
    row.LoadProperty("pasiveFatigueRate", pasiveFatigueRate, 0.2f);
    row.LoadProperty("normalEventFatigue", normalEventFatigue, 1.0f);
    row.LoadProperty("cardEventFatigue", cardEventFatigue, 5.0f);
    row.LoadProperty("cardTiredThreshold", cardTiredThreshold, 5.0f);
    row.LoadProperty("cardTiredPenalty", cardTiredPenalty, 0.25f);
    row.LoadProperty("yellowCardPenalty", yellowCardPenalty, 1.0f);
    row.LoadProperty("injuredPenalty", injuredPenalty, 0.1f);
    row.LoadProperty("effortMaxBonus", effortMaxBonus, 0.3f);
    row.LoadProperty("effortMaxFatigue", effortMaxFatigue, 0.3f);
    row.LoadProperty("effortRelieveSteps", effortRelieveSteps, 10);
    row.LoadProperty("specialWinFactor", specialWinFactor, 1.75f);
    row.LoadProperty("noShowQualityFactor", noShowQualityFactor, 0.7f);
    row.LoadProperty("powerMoveShotProbMin", powerMoveShotProbMin, 0.0f);
    row.LoadProperty("powerMoveShotProbMax", powerMoveShotProbMax, 50.0f);
    row.LoadProperty("autoPowerMoveLevel", autoPowerMoveLevel, 1);

    LoadWeightTable(row, "mapCatProbByTime", kCategoryKeys, m_mapCatProbByTime);
    LoadWeightTable(row, "mapCardTypeByZone", kCardTypeKeys, m_mapCardTypeByZone);

    // Needed when a definition is loaded again: the loop below appends to the lists, so old counts
    // would otherwise stay in front of the new ones.
    m_mapFormationDiffCards.clear();
    CDataSnapshot::CArrayItemHandler diffs = row.LoadInnerArray("mapFormationDiffCards");
    const int length = diffs.Length();
    for (int i = 0; i < length; ++i)
    {
        CDataSnapshot::CArrayItemHandler pair = diffs.LoadInnerArray(i);
        int difference = 0;
        pair.LoadElement(0, difference, 0);
        // The list is extended, not replaced: the pairs [2, [1]] and [2, [3]] together give 1, 3
        // for difference 2.
        std::vector<int>& list = m_mapFormationDiffCards[difference];
        CDataSnapshot::CArrayItemHandler counts = pair.LoadInnerArray(1);
        const int numCounts = counts.Length();
        for (int c = 0; c < numCounts; ++c)
        {
            int count = 0;
            counts.LoadElement(c, count, 0);
            list.push_back(count);
        }
    }
    return true;
}

cJSON* CMatchDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    // The names here must match those in LoadFromJSON. Floats are widened to double, so 0.2f is
    // written as roughly 0.200000003; narrowing that gives the same float again.
    cJSON_AddNumberToObject(object, "pasiveFatigueRate", pasiveFatigueRate);
    cJSON_AddNumberToObject(object, "normalEventFatigue", normalEventFatigue);
    cJSON_AddNumberToObject(object, "cardEventFatigue", cardEventFatigue);
    cJSON_AddNumberToObject(object, "cardTiredThreshold", cardTiredThreshold);
    cJSON_AddNumberToObject(object, "cardTiredPenalty", cardTiredPenalty);
    cJSON_AddNumberToObject(object, "yellowCardPenalty", yellowCardPenalty);
    cJSON_AddNumberToObject(object, "injuredPenalty", injuredPenalty);
    cJSON_AddNumberToObject(object, "effortMaxBonus", effortMaxBonus);
    cJSON_AddNumberToObject(object, "effortMaxFatigue", effortMaxFatigue);
    cJSON_AddNumberToObject(object, "effortRelieveSteps", effortRelieveSteps);
    cJSON_AddNumberToObject(object, "specialWinFactor", specialWinFactor);
    cJSON_AddNumberToObject(object, "noShowQualityFactor", noShowQualityFactor);
    cJSON_AddNumberToObject(object, "powerMoveShotProbMin", powerMoveShotProbMin);
    cJSON_AddNumberToObject(object, "powerMoveShotProbMax", powerMoveShotProbMax);
    cJSON_AddNumberToObject(object, "autoPowerMoveLevel", autoPowerMoveLevel);
    cJSON_AddItemToObject(object, "mapCatProbByTime", SaveWeightTable(m_mapCatProbByTime, kCategoryKeys));
    cJSON_AddItemToObject(object, "mapCardTypeByZone", SaveWeightTable(m_mapCardTypeByZone, kCardTypeKeys));
    cJSON* diffs = cJSON_CreateArray();
    for (const auto& entry : m_mapFormationDiffCards)
    {
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateNumber(entry.first));
        cJSON* counts = cJSON_CreateArray();
        for (int count : entry.second)
            cJSON_AddItemToArray(counts, cJSON_CreateNumber(count));
        // Adding an item hands it over to its parent, so deleting the finished object frees the
        // nested arrays too.
        cJSON_AddItemToArray(pair, counts);
        cJSON_AddItemToArray(diffs, pair);
    }
    cJSON_AddItemToObject(object, "mapFormationDiffCards", diffs);
    return object;
}

float CMatchDef::GetEventCatProbByTime(Match::ETimeSection section, Match::EEventCategory category) const
{
    return WeightIn(m_mapCatProbByTime, section, category);
}

float CMatchDef::GetCardTypeProbByFieldZone(Match::EFieldZone zone, CCardDef::EType type) const
{
    return WeightIn(m_mapCardTypeByZone, zone, type);
}

std::vector<int> CMatchDef::GetFormationDiffCards(int difference) const
{
    // Differences beyond three use the outermost row: 5 reads the row for 3 and -7 the row for -3.
    // Rows stored under keys outside -3 to 3 are therefore not reached from here. The result is a
    // copy the caller may change.
    auto found = m_mapFormationDiffCards.find(std::min(3, std::max(-3, difference)));
    return found == m_mapFormationDiffCards.end() ? std::vector<int>() : found->second;
}

std::string CMatchDef::GetPlayModeLabel(EPlayMode mode)
{
    switch (mode)
    {
    case ePlayModeSimulate:
        return "SIMULATE";
    case ePlayModeHalfSimulate:
        return "HALF SIMULATE";
    case ePlayModePlay:
        return "PLAY";
    }
    // Reached by a value outside the listed modes, such as a number cast to the enum. The switch
    // has no default, which lets a compiler warn when a new mode has no label.
    return "UNKNOWN";
}

bool CPenaltyDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("asGK", m_asGK, 0.0f);
    row.LoadProperty("asDF", m_asDF, 0.0f);
    row.LoadProperty("asMF", m_asMF, 0.0f);
    row.LoadProperty("asFW", m_asFW, 0.0f);
    return true;
}

cJSON* CPenaltyDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "asGK", m_asGK);
    cJSON_AddNumberToObject(object, "asDF", m_asDF);
    cJSON_AddNumberToObject(object, "asMF", m_asMF);
    cJSON_AddNumberToObject(object, "asFW", m_asFW);
    return object;
}

bool CPenaltyDef::FullValidate(std::string& errors) const
{
    bool ok = Validate(errors);
    const std::string prefix = "Penalizacion " + std::to_string(m_id);
    struct SRule
    {
        bool broken;
        const char* text;
    };
    // The conditions are worked out once, when the array is built; the loop then reports each
    // broken one, so a single call can add several lines. A penalty of 0 is allowed, and no upper
    // limit is checked.
    const SRule rules[] = {
        {m_type == -1, ": El tipo de carta es invalido\n"},
        {m_asGK < 0.0f, ": La penalizacion del portero no puede ser menor que 0\n"},
        {m_asDF < 0.0f, ": La penalizacion del defensa no puede ser menor que 0\n"},
        {m_asMF < 0.0f, ": La penalizacion del medio no puede ser menor que 0\n"},
        {m_asFW < 0.0f, ": La penalizacion del delantero no puede ser menor que 0\n"},
    };
    for (const SRule& rule : rules)
    {
        if (rule.broken)
        {
            errors += prefix + rule.text;
            ok = false;
        }
    }
    return ok;
}

// One definition covers a single card type, and the slot where the card is played selects the
// value. A slot type outside the four gets 1.0, not the 0 that a missing value loads as.
float CPenaltyDef::GetPenaltyForSlot(CCardDef::EType slotType) const
{
    switch (slotType)
    {
    case CCardDef::eTypeGoalkeeper:
        return m_asGK;
    case CCardDef::eTypeDefender:
        return m_asDF;
    case CCardDef::eTypeMidfielder:
        return m_asMF;
    case CCardDef::eTypeForward:
        return m_asFW;
    default:
        return 1.0f;
    }
}

bool CMembersLostDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    // The default is -1 rather than 0, so a value missing from the row can be told apart from a
    // real 0. SaveToJSON writes the -1 out, which keeps that difference after another load.
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("size", m_size, -1);
    row.LoadProperty("base", m_base, -1);
    row.LoadProperty("max", m_max, -1);
    row.LoadProperty("step", m_step, -1);
    return true;
}

cJSON* CMembersLostDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "size", m_size);
    cJSON_AddNumberToObject(object, "base", m_base);
    cJSON_AddNumberToObject(object, "max", m_max);
    cJSON_AddNumberToObject(object, "step", m_step);
    return object;
}

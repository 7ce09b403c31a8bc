/*
 * Reads, writes and checks league definitions, and keeps a club's record of league results.
 * LoadFromJSON fills the fields through the base class and a row handler, then turns the three
 * prize texts into weight and amount maps; SaveToJSON writes the texts back, not the maps.
 * FullValidate looks up the leagues and items a definition names in the content manager, so those
 * must be loaded by then. The fixture helpers use no object state: GetFixtureTableText picks a
 * text and ParseFixtureTable turns it into one row per club.
 */
#include "content/LeagueDefs.h"

#include "content/GameContentMgr.h"
#include "system/Utils.h"

#include <cstdlib>

// Rows are laid end to end, clubs - 1 numbers each: 1,2,3 for club 0, then 0,3,2 for club 1. A
// pairing must appear from both sides: on day 0 club 0 has 1 and club 1 has 0.
const char* const CLeagueDef::PLAYERS_DAYS_4 = "1,2,3,0,3,2,3,0,1,2,1,0";
const char* const CLeagueDef::PLAYERS_DAYS_6 = "1,2,3,4,5,0,5,4,2,3,3,0,5,1,4,2,4,0,5,1,5,3,1,0,2,4,1,2,3,0";
// The two literals join into one text, so the comma ending the first is needed: without it 1 and 6
// would read as 16, leaving 55 entries instead of 8 * 7 = 56.
const char* const CLeagueDef::PLAYERS_DAYS_8 =
    "1,2,3,4,5,6,7,0,3,5,2,4,7,6,3,0,6,1,7,5,4,2,1,0,7,6,4,5,5,6,7,0,1,3,2,4,7,1,6,0,2,3,7,4,2,5,3,0,1,"
    "6,5,4,3,2,1,0";

void CLeagueDef::TLeagueStrike::Init()
{
    won = 0;
    drawn = 0;
    lost = 0;
    lastResults.assign(5, -1);
}

void CLeagueDef::TLeagueStrike::LoadFromJSON(cJSON* object)
{
    // The run lives in the player's save: a record that is not an object, or one without its
    // results, starts a fresh run rather than raising the fatal error.
    if (!cJSON_IsObject(object))
    {
        Init();
        return;
    }
    CDataSnapshot::CObjectItemHandler record(nullptr, object, nullptr, false);
    record.LoadProperty("matchsWon", won, 0);
    record.LoadProperty("matchsDraw", drawn, 0);
    record.LoadProperty("matchsLost", lost, 0);
    const cJSON* results = cJSON_GetObjectItem(object, "lastStrike");
    if (!cJSON_IsArray(results))
    {
        // The counts read above are kept; only the results fall back to five empty places.
        lastResults.assign(5, -1);
        return;
    }
    lastResults.clear();
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, results)
    {
        // Keeps the first five saved results and drops the rest. A shorter array is not padded:
        // two saved results give a list of two.
        if (lastResults.size() >= 5)
            break;
        lastResults.push_back(cJSON_IsNumber(element) ? element->valueint : -1);
    }
}

// Builds a new object that belongs to the caller, who must attach it to a parent or delete it.
cJSON* CLeagueDef::TLeagueStrike::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "matchsWon", won);
    cJSON_AddNumberToObject(object, "matchsDraw", drawn);
    cJSON_AddNumberToObject(object, "matchsLost", lost);
    cJSON* results = cJSON_CreateArray();
    for (int result : lastResults)
        cJSON_AddItemToArray(results, cJSON_CreateNumber(result));
    cJSON_AddItemToObject(object, "lastStrike", results);
    return object;
}

const char* CLeagueDef::GetFixtureTableText(int numClubs)
{
    if (numClubs == 6)
        return PLAYERS_DAYS_6;
    if (numClubs == 8)
        return PLAYERS_DAYS_8;
    // ParseFixtureTable accepts this 12-entry text only for 4 clubs; 5 clubs, for example, would
    // need 5 * 4 = 20 entries.
    return PLAYERS_DAYS_4;
}

bool CLeagueDef::ParseFixtureTable(const char* text, int numClubs, std::vector<std::vector<int>>& out)
{
    // Cleared before the checks, so a false return leaves out empty rather than holding an earlier
    // table.
    out.clear();
    if (text == nullptr || numClubs < 2)
        return false;
    const std::vector<std::string> parts = Utils::SplitString(text, ',');
    const int numDays = numClubs - 1;
    if (static_cast<int>(parts.size()) != numClubs * numDays)
        return false;
    out.assign(numClubs, std::vector<int>(numDays, 0));
    for (int club = 0; club < numClubs; ++club)
    {
        // With 4 clubs, club 2 on day 1 reads entry 2 * 3 + 1 = 7, which is 0. A piece that is not
        // a number also becomes 0.
        for (int day = 0; day < numDays; ++day)
            out[club][day] = std::atoi(parts[club * numDays + day].c_str());
    }
    return true;
}

void CLeagueDef::ParseRewardPool(const std::string& text, TRewardPool& pool)
{
    pool.weights.clear();
    pool.amounts.clear();
    // The minus sign separates entries, so an entry cannot carry a negative number: it would be
    // cut in two.
    for (const std::string& entry : Utils::SplitString(text, '-'))
    {
        if (entry.size() < 2)
            continue;
        const std::vector<std::string> numbers = Utils::SplitString(entry.substr(1, entry.size() - 2), ',');
        if (numbers.size() < 3)
            continue;
        const int item = std::atoi(numbers[0].c_str());
        const int amount = std::atoi(numbers[1].c_str());
        const int rareness = std::atoi(numbers[2].c_str());
        if (rareness == 0)
            continue;
        // A larger N means a smaller weight: 50 gives 2.0 and 400 gives 0.25, which integer
        // division would turn into 0. An item listed twice keeps its last entry in both maps.
        pool.weights[item] = 100.0f / static_cast<float>(rareness);
        pool.amounts[item] = amount;
    }
}

bool CLeagueDef::LoadFromJSON(cJSON* element)
{
    if (!CChampionshipDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("desc", m_desc, std::string());
    row.LoadProperty("ticketsCost", m_ticketsCost, 0);
    row.LoadProperty("leaguePoints", m_leaguePoints, 0);
    row.LoadProperty("MTValue", m_MTValue, 0.0f);
    row.LoadProperty("relegationPoints", m_relegationPoints, 0);
    row.LoadProperty("prevLeage", m_prevLeage, 0);
    row.LoadProperty("nextLeague", m_nextLeague, 0);
    row.LoadProperty("numItemsChangeTS", m_numItemsChangeTS, 0);
    row.LoadProperty("winPoints", m_winPoints, 0);
    row.LoadProperty("drawPoints", m_drawPoints, 0);
    row.LoadProperty("losePoints", m_losePoints, 0);
    row.LoadProperty("numPlayers", m_numPlayers, 0);
    // The default, the largest int, passes the minimum of 1 in FullValidate; the 0 defaults of the
    // ticket cost, win and draw points and reveal costs do not.
    row.LoadProperty("qualityDiff", m_qualityDiff, 2147483647);
    row.LoadProperty("revealStratLeagueCost", m_revealStratLeagueCost, 0);
    row.LoadProperty("revealStratDuelCost", m_revealStratDuelCost, 0);
    row.LoadProperty("leagueType", m_leagueType, 0);

    CDataSnapshot::CArrayItemHandler texts = row.LoadInnerArray("rewardsStrings");
    texts.Length();
    // Three places whatever the number of players, to match the three pools in m_pools.
    m_rewardsStrings.assign(3, std::string());
    for (int place = 0; place < 3; ++place)
    {
        texts.LoadElement(place, m_rewardsStrings[place], std::string());
        ParseRewardPool(m_rewardsStrings[place], m_pools[place]);
    }

    // Needs numPlayers from above. A negative count is taken as 0, because as an unsigned size it
    // would ask for a huge vector.
    m_rewardPoints.assign(m_numPlayers > 0 ? m_numPlayers : 0, 0);
    if (m_numPlayers > 0)
    {
        CDataSnapshot::CArrayItemHandler points = row.LoadInnerArray("rewardPoints");
        points.Length();
        for (int i = 0; i < m_numPlayers; ++i)
            points.LoadElement(i, m_rewardPoints[i], 0);
    }
    return true;
}

cJSON* CLeagueDef::SaveToJSON() const
{
    cJSON* object = CChampionshipDef::SaveToJSON();
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddStringToObject(object, "desc", m_desc.c_str());
    cJSON_AddNumberToObject(object, "ticketsCost", m_ticketsCost);
    cJSON_AddNumberToObject(object, "leaguePoints", m_leaguePoints);
    cJSON_AddNumberToObject(object, "leagueType", m_leagueType);
    cJSON_AddNumberToObject(object, "MTValue", m_MTValue);
    cJSON_AddNumberToObject(object, "relegationPoints", m_relegationPoints);
    cJSON_AddNumberToObject(object, "prevLeage", m_prevLeage);
    cJSON_AddNumberToObject(object, "nextLeague", m_nextLeague);
    cJSON_AddNumberToObject(object, "numItemsChangeTS", m_numItemsChangeTS);
    cJSON_AddNumberToObject(object, "winPoints", m_winPoints);
    cJSON_AddNumberToObject(object, "drawPoints", m_drawPoints);
    cJSON_AddNumberToObject(object, "losePoints", m_losePoints);
    cJSON_AddNumberToObject(object, "numPlayers", m_numPlayers);
    cJSON_AddNumberToObject(object, "revealStratLeagueCost", m_revealStratLeagueCost);
    cJSON_AddNumberToObject(object, "revealStratDuelCost", m_revealStratDuelCost);
    cJSON_AddNumberToObject(object, "qualityDiff", m_qualityDiff);
    cJSON* texts = cJSON_CreateArray();
    for (const std::string& text : m_rewardsStrings)
        cJSON_AddItemToArray(texts, cJSON_CreateString(text.c_str()));
    cJSON_AddItemToObject(object, "rewardsStrings", texts);
    cJSON* points = cJSON_CreateArray();
    for (int i = 0; i < m_numPlayers; ++i)
        cJSON_AddItemToArray(
            points, cJSON_CreateNumber(i < static_cast<int>(m_rewardPoints.size()) ? m_rewardPoints[i] : 0));
    cJSON_AddItemToObject(object, "rewardPoints", points);
    return object;
}

// A failed check does not stop the later ones, so errors collects all the problems found, and the
// result is false if the base check or one of these failed.
bool CLeagueDef::FullValidate(std::string& errors) const
{
    bool ok = Validate(errors);
    const std::string prefix = "Liga " + std::to_string(m_id);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // Without a content manager both lookups fail, so each id that is looked up is reported as
    // wrong.
    auto league = [content](int id)
    { return content != nullptr && content->GetLeagueDefById(id) != nullptr; };
    auto item = [content](int id)
    { return content != nullptr && content->FindDefinition<CItemDef>(id) != nullptr; };
    auto add = [&](const std::string& line)
    {
        errors += prefix + line;
        ok = false;
    };
    // -1 means there is no such league and is not looked up. A row without the key loads 0, which
    // is looked up like other ids.
    if (m_prevLeage != -1 && !league(m_prevLeage))
        add(": Id de liga previa incorrecta\n");
    if (m_nextLeague != -1 && !league(m_nextLeague))
        add(": Id de siguiente liga incorrecta\n");
    if (m_leagueType == -1)
        add(": El tipo es incorrecto\n");
    if (m_ticketsCost < 1)
        add(": El coste en tickets no puede ser 0\n");
    if (m_winPoints < 1)
        add(": Los puntos por victoria no pueden ser 0 o negativos\n");
    if (m_drawPoints < 1)
        add(": Los puntos por empate no pueden ser 0 o negativos\n");
    if (m_losePoints > 0)
        add(": Los puntos por derrota no pueden ser positivos\n");
    if (m_revealStratLeagueCost < 1)
        add(": El coste por revelar estrategia no pueden ser 0 o negativo\n");
    if (m_revealStratDuelCost < 1)
        add(": El coste por revelar estrategia no pueden ser 0 o negativo\n");
    if (m_qualityDiff < 1)
        add(": La diferencia de calidad no pueden ser 0 o negativo\n");
    for (const TRewardPool& pool : m_pools)
    {
        for (const auto& weight : pool.weights)
        {
            if (!item(weight.first))
                add(": La id de item " + std::to_string(weight.first) + " es incorrecta\n");
            if (weight.second < 0.0f)
                add(": la rareza del item " + std::to_string(weight.first) + " es incorrecta\n");
        }
        for (const auto& amount : pool.amounts)
        {
            if (!item(amount.first))
                add(": La id de item " + std::to_string(amount.first) + " es incorrecta\n");
            if (amount.second < 1)
                add(": la cantidad del item " + std::to_string(amount.first) + " no puede ser 0\n");
        }
    }
    return ok;
}

int CLeagueDef::GetPointsReward(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_rewardPoints.size()))
        return 0;
    return m_rewardPoints[position];
}

// A negative n is stored as given but sized as 0. Positions added to the points list pay 0,
// lowering the count discards the points of the last positions, and the parsed pools stay
// unchanged.
void CLeagueDef::SetNumPlayers(int n)
{
    m_numPlayers = n;
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    m_rewardsStrings.resize(size);
    m_rewardPoints.resize(size, 0);
}

/*
 * Reads, writes and checks challenge, challenge-episode, event and association-transfer
 * definitions, and turns type and condition words into values and display text. Each definition
 * follows one pattern: loading runs the base class first and then reads its own row with a default
 * per field, saving extends the object the base class made, and validation keeps going after a
 * failure so that one run gathers the problems into a single string. The id checks look
 * definitions up in the global content manager, so they only pass once the tables they point to
 * are loaded there. One condition table, indexed by condition value, serves both the parsing of
 * words and the making of labels.
 */
#include "content/ChampionshipDefs.h"

#include "content/GameContentMgr.h"
#include "system/LocalizationMgr.h"

namespace
{
// One row per condition. The row's position is the condition value, so inserting or reordering
// rows changes what stored numbers mean.
struct SConditionWord
{
    // Compared as a whole string by GetConFromLabel.
    const char* word;
    // Localization key that GetConditionLabel passes on together with the condition's argument.
    const char* textId;
};

// By condition value 0 to 7.
const SConditionWord kConditions[] = {
    {"ganar_partidos_goles", "##IDS_COND_SCOREDIF##"},
    {"marcar_goles_partidos", "##IDS_COND_SCORE##"},
    {"marcar_goles", "##IDS_COND_CHAMP_SCORE##"},
    {"recibir_goles_partidos", "##IDS_COND_NEG_SCORE##"},
    {"ganar_partidos_racha", "##IDS_COND_STREAK##"},
    {"ganar_partidos_sincambios", "##IDS_COND_NO_CHANGES##"},
    {"ganar_partidos_formacion", "##IDS_COND_FORMATION##"},
    {"ganar_partidos_tactica", "##IDS_COND_STRATEGY##"},
};
// Must equal the number of rows above: both the word search and the range check in
// GetConditionLabel rely on it to stay inside the table.
const int kNumConditions = 8;

// Tells whether id belongs to a definition of type T. It is also false while no content manager
// exists, so every id check in the validators fails then.
template <typename T> bool Names(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr && content->FindDefinition<T>(id) != nullptr;
}

// Replaces the contents of out with the array's numbers, in order. Callers test IsEmpty first,
// because Length raises for an array that is missing.
void LoadIntArray(const CDataSnapshot::CArrayItemHandler& array, std::vector<int>& out)
{
    out.clear();
    const int length = array.Length();
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
    {
        // An element that is missing reads 0 and still takes its place, so later values keep their
        // index.
        int value = 0;
        array.LoadElement(i, value, 0);
        out.push_back(value);
    }
}

// The new array has no parent yet: the caller must attach it to another node, which then frees it,
// or delete it.
cJSON* SaveIntArray(const std::vector<int>& values)
{
    cJSON* array = cJSON_CreateArray();
    for (int value : values)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(value));
    return array;
}
} // namespace

// The match is exact and case-sensitive; a word outside the three below gives -1, which callers
// must test before using the result as a type.
int CChampionshipDef::GetTypeByName(std::string word)
{
    if (word == "desafio")
        return eTypeChallenge;
    if (word == "liga")
        return eTypeLeague;
    if (word == "duelo")
        return eTypeDuel;
    return -1;
}

std::string CChampionshipDef::GetTypeLabel(EType type)
{
    switch (type)
    {
    case eTypeChallenge:
        return "desafio";
    case eTypeLeague:
        return "liga";
    case eTypeDuel:
        return "duelo";
    case eTypeLimitedChallenge:
        return "desafio limitado";
    }
    // Reached for a value that was cast from a number outside the enum.
    return "UNKNOWN";
}

// Linear search in which the matching index is itself the result: "marcar_goles" stands at index 2
// and gives condition 2. An unknown word gives eCondNone.
CChampionshipDef::ECondition CChampionshipDef::GetConFromLabel(std::string word)
{
    for (int condition = 0; condition < kNumConditions; ++condition)
    {
        // Whole-string comparison matters here, since "marcar_goles" is also the start of
        // "marcar_goles_partidos", which comes earlier in the table.
        if (word == kConditions[condition].word)
            return static_cast<ECondition>(condition);
    }
    return eCondNone;
}

// Builds the localized sentence for a condition. For formation and strategy, value is a definition
// id and the argument becomes that definition's localized name; for the others the argument is the
// number itself, so 3 becomes "3".
std::string CChampionshipDef::GetConditionLabel(ECondition condition, int value)
{
    // Keeps the table index below in range; eCondNone or a stray number from the data gives an
    // empty label.
    if (condition < 0 || condition >= kNumConditions)
        return std::string();
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    std::string argument;
    if (condition == eCondFormation || condition == eCondStrategy)
    {
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        const CGameObjectDef* def = content != nullptr ? content->FindDefinition(value) : nullptr;
        std::string name;
        // The braces around this branch are needed: without them the else would attach to the
        // inner cast test, and strategy names would not be looked up.
        if (condition == eCondFormation)
        {
            if (const CFormationDef* formation = dynamic_cast<const CFormationDef*>(def))
                name = formation->GetName();
        }
        else if (const CStrategyDef* strategy = dynamic_cast<const CStrategyDef*>(def))
            name = strategy->GetName();
        // The name stays empty if the id is unknown or belongs to another kind of definition. The
        // sentence is then localized with an empty argument.
        if (!name.empty())
            argument = texts->Localize(name);
    }
    else
        argument = std::to_string(value);
    return texts->Localize(kConditions[condition].textId, argument);
}

// Fills the plain fields, then the three stars. A row lacking one of "star1" to "star3" raises
// partway, when the plain fields have already been overwritten.
bool CChallengeDef::LoadFromJSON(cJSON* element)
{
    if (!CChampionshipDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("pId", m_pId, 0);
    row.LoadProperty("epId", m_epId, 0);
    row.LoadProperty("rivId", m_rivId, 0);
    row.LoadProperty("rivTrainLvl", m_rivTrainLvl, 0);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("tickets", m_tickets, 0);
    row.LoadProperty("isLast", m_isLast, false);
    row.LoadProperty("orderId", m_orderId, std::string());
    row.LoadProperty("cond", m_cond, 0);
    row.LoadProperty("condVal", m_condVal, 0);
    // Makes room before the loop writes by index. SaveToJSON also counts on these three entries
    // being there.
    m_stars.resize(3);
    for (int n = 1; n <= 3; ++n)
    {
        // Keys count from 1 and the vector from 0, so "star1" fills m_stars[0] and "star3" fills
        // m_stars[2].
        const std::string key = "star" + std::to_string(n);
        CDataSnapshot::CArrayItemHandler star = row.LoadInnerArray(key.c_str());
        // A missing star raises through the length check; missing elements read 0.
        star.Length();
        for (int field = 0; field < 5; ++field)
            star.LoadElement(field, m_stars[n - 1].values[field], 0);
    }
    return true;
}

// Returns a tree the caller owns. It reads three stars by index, so m_stars must already hold
// them, as it does after a load.
cJSON* CChallengeDef::SaveToJSON() const
{
    cJSON* object = CChampionshipDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "pId", m_pId);
    cJSON_AddNumberToObject(object, "epId", m_epId);
    cJSON_AddNumberToObject(object, "rivId", m_rivId);
    cJSON_AddNumberToObject(object, "rivTrainLvl", m_rivTrainLvl);
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddNumberToObject(object, "tickets", m_tickets);
    cJSON_AddStringToObject(object, "orderId", m_orderId.c_str());
    // Left out when false, because loading takes a missing "isLast" as false; the round trip gives
    // the same value.
    if (m_isLast)
        cJSON_AddBoolToObject(object, "isLast", 1);
    cJSON_AddNumberToObject(object, "cond", m_cond);
    cJSON_AddNumberToObject(object, "condVal", m_condVal);
    for (int n = 1; n <= 3; ++n)
    {
        const TStarInfo& star = m_stars[n - 1];
        // The range star.values to star.values + 5 covers the same five fields that loading reads.
        // cJSON copies the key, so the temporary string may die after the call.
        cJSON_AddItemToObject(object, ("star" + std::to_string(n)).c_str(),
                              SaveIntArray(std::vector<int>(star.values, star.values + 5)));
    }
    return object;
}

std::string CChallengeDef::GetStarCondLbl(int n) const
{
    return GetConditionLabel(static_cast<ECondition>(GetStarCond(n)), GetStarCondValue(n));
}

// Checks one condition against its value and appends at most one message. What value means depends
// on the condition: a count that must be at least 1, or the id of a formation or strategy that
// must exist.
bool CChallengeDef::CheckCond(ECondition condition, int value, std::string& errors) const
{
    const char* problem = nullptr;
    switch (condition)
    {
    // Having no condition counts as an error, so the challenge itself and each of its three stars
    // need one.
    case eCondNone:
        problem = ": condicion invalida\n";
        break;
    case eCondScoreDiff:
        if (value < 1)
            problem = ": los partidos a ganar no pueden ser 0\n";
        break;
    case eCondScore:
        if (value < 1)
            problem = ": los goles de diferencia no pueden ser 0\n";
        break;
    case eCondChampScore:
        if (value < 1)
            problem = ": el score necesario no pueden ser 0\n";
        break;
    case eCondStreak:
        if (value < 1)
            problem = ": la racha necesaria no pueden ser 0\n";
        break;
    case eCondFormation:
        if (!Names<CFormationDef>(value))
            problem = ": la id de formacion es incorrecta\n";
        break;
    case eCondStrategy:
        if (!Names<CStrategyDef>(value))
            problem = ": la id de strategia es incorrecta\n";
        break;
    // Conditions without a case above accept any value, 0 included.
    default:
        break;
    }
    // Messages carry their own colon and newline, so the line reads, for id 12, "Challenge 12: la
    // racha...".
    if (problem == nullptr)
        return true;
    errors += "Challenge " + std::to_string(m_id) + problem;
    return false;
}

// Runs every check even after one fails, adding a message for each. Parent, episode and rival ids
// are looked up in the content manager, so those tables must be loaded first.
bool CChallengeDef::FullValidate(std::string& errors) const
{
    bool ok = Validate(errors);
    const std::string prefix = "Challenge " + std::to_string(m_id);
    // A parent id of 0 means the challenge has no parent and is skipped; any other id must name a
    // challenge.
    if (m_pId != 0 && !Names<CChallengeDef>(m_pId))
    {
        errors += prefix + ": La id del padre es incorrecta\n";
        ok = false;
    }
    if (!Names<CChallengeEpisodeDef>(m_epId))
    {
        errors += prefix + ": La id del episodio es incorrecta\n";
        ok = false;
    }
    if (!Names<CTeamDef>(m_rivId))
    {
        errors += prefix + ": La id del rival es incorrecta\n";
        ok = false;
    }
    if (m_tickets < 1)
    {
        errors += prefix + ": El coste del desafio debe ser mayor a 0\n";
        ok = false;
    }
    // CheckCond stands on the left of && on purpose: with ok first, an earlier failure would
    // short-circuit the call and its message would be lost. The star loop below does the same.
    ok = CheckCond(static_cast<ECondition>(m_cond), m_condVal, errors) && ok;
    for (int n = 1; n <= 3; ++n)
        ok = CheckCond(static_cast<ECondition>(GetStarCond(n)), GetStarCondValue(n), errors) && ok;
    if (m_orderId.empty())
    {
        errors += "Order Id not defined";
        ok = false;
    }
    return ok;
}

// Scalar fields fall back to 0 or an empty string; the prize list is optional.
bool CChallengeEpisodeDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("ord", m_ord, 0);
    row.LoadProperty("stars", m_stars, 0);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("desc", m_desc, std::string());
    row.LoadProperty("graphic", m_graphic, std::string());
    row.LoadProperty("orderId", m_orderId, std::string());
    // Cleared here as well as in LoadIntArray, which is not called when the row has no prizes.
    // Otherwise a reload would keep the old ids.
    m_prizeIDs.clear();
    CDataSnapshot::CArrayItemHandler prizes = row.LoadInnerArray("prizeIDs");
    if (!prizes.IsEmpty())
        LoadIntArray(prizes, m_prizeIDs);
    return true;
}

cJSON* CChallengeEpisodeDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    // A zero is left out, here and for "stars", since loading gives 0 for a missing key.
    if (m_ord != 0)
        cJSON_AddNumberToObject(object, "ord", m_ord);
    if (m_stars != 0)
        cJSON_AddNumberToObject(object, "stars", m_stars);
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddStringToObject(object, "desc", m_desc.c_str());
    cJSON_AddStringToObject(object, "graphic", m_graphic.c_str());
    cJSON_AddStringToObject(object, "orderId", m_orderId.c_str());
    cJSON_AddItemToObject(object, "prizeIDs", SaveIntArray(m_prizeIDs));
    return object;
}

// Needs the sprite frames as well as the card table to be available, because it checks the
// episode's graphic and looks up each prize id.
bool CChallengeEpisodeDef::FullValidate(std::string& errors) const
{
    bool ok = Validate(errors);
    const std::string prefix = "Challenge episode " + std::to_string(m_id);
    if (!CGameContentMgr::HasSpriteFrame(m_graphic))
    {
        errors += prefix + ": El grafico " + m_graphic + " no existe\n";
        ok = false;
    }
    // Prizes are card ids. Each bad one gets its own message, and an empty list passes.
    for (int prize : m_prizeIDs)
    {
        if (!Names<CCardDef>(prize))
        {
            errors += prefix + ": La id de carta " + std::to_string(prize) + " es incorrecta\n";
            ok = false;
        }
    }
    if (m_orderId.empty())
    {
        errors += "Order Id not defined\n";
        ok = false;
    }
    return ok;
}

// Reads the flat fields first, then three nested lists that may each be absent. Every container is
// emptied before its list is read, so loading the same object again leaves nothing from the
// previous row.
bool CEventDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("title", m_title, std::string());
    row.LoadProperty("desc", m_desc, std::string());
    row.LoadProperty("descSlot", m_descSlot, std::string());
    row.LoadProperty("reqText", m_reqText, std::string());
    row.LoadProperty("reqTooltip", m_reqTooltip, std::string());
    row.LoadProperty("icon", m_icon, std::string());
    row.LoadProperty("reqIcon", m_reqIcon, std::string());
    row.LoadProperty("duration", m_duration, 0);
    row.LoadProperty("reqTooltipValue", m_reqTooltipValue, std::string());
    row.LoadProperty("flagIcon", m_flagIcon, std::string());
    row.LoadProperty("itemDef", m_itemDef, 0);
    row.LoadProperty("ranked", m_ranked, false);
    row.LoadProperty("association", m_association, false);
    row.LoadProperty("rankingMaxEntities", m_rankingMaxEntities, 0);
    row.LoadProperty("rankingUpdateTime", m_rankingUpdateTime, 1200);
    row.LoadProperty("rankingUpdatePositionTime", m_rankingUpdatePositionTime, 1200);
    // The -1 marks a type that was not given, which FullValidate reports.
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("limit", m_limit, -1);
    row.LoadProperty("bonus", m_bonus, -1);
    row.LoadProperty("minQuantity", m_minQuantity, 0);

    m_rewardSteps.clear();
    // Recomputed from the steps on each load and not saved. Starting at 0, it stays 0 when there
    // are no steps or none is above 0.
    m_maxThreshold = 0;
    // Each step is a pair of a threshold and a list of item-amount pairs. For example [[50, [[7,
    // 1]]], [100, [[7, 2], [9, 1]]]] gives two steps, the second with rewards 7→2 and 9→1, and a
    // highest threshold of 100.
    CDataSnapshot::CArrayItemHandler steps = row.LoadInnerArray("rewardsStep");
    const int numSteps = steps.IsEmpty() ? 0 : steps.Length();
    for (int i = 0; i < numSteps; ++i)
    {
        CDataSnapshot::CArrayItemHandler pair = steps.LoadInnerArray(i);
        TRewardStep step;
        pair.LoadElement(0, step.threshold, 0);
        CDataSnapshot::CArrayItemHandler rewards = pair.LoadInnerArray(1);
        const int numRewards = rewards.IsEmpty() ? 0 : rewards.Length();
        for (int r = 0; r < numRewards; ++r)
        {
            CDataSnapshot::CArrayItemHandler reward = rewards.LoadInnerArray(r);
            int item = 0;
            int amount = 0;
            reward.LoadElement(0, item, 0);
            reward.LoadElement(1, amount, 0);
            // Keyed by item id, so if a step lists the same item twice the later amount replaces
            // the earlier one; they are not added up.
            step.rewards[item] = amount;
        }
        // Compares every step, so the steps need not be sorted by threshold; they are stored in
        // file order.
        if (step.threshold > m_maxThreshold)
            m_maxThreshold = step.threshold;
        m_rewardSteps.push_back(step);
    }

    m_limitValues.clear();
    CDataSnapshot::CArrayItemHandler limits = row.LoadInnerArray("limitValues");
    if (!limits.IsEmpty())
    {
        // LoadIntArray fills a vector, so the values pass through this one before they are
        // inserted into the member container.
        std::vector<int> values;
        LoadIntArray(limits, values);
        m_limitValues.insert(values.begin(), values.end());
    }

    m_rivalTeams.clear();
    CDataSnapshot::CArrayItemHandler rivals = row.LoadInnerArray("rivalTeams");
    const int numRivals = rivals.IsEmpty() ? 0 : rivals.Length();
    for (int i = 0; i < numRivals; ++i)
    {
        CDataSnapshot::CObjectItemHandler object = rivals.LoadInnerObject(i);
        TLimitedChallenge rival;
        // A missing team, condition or win value becomes -1, while a missing training factor
        // becomes 0.
        object.LoadProperty("idTeam", rival.teamId, -1);
        object.LoadProperty("winCondition", rival.winCondition, -1);
        object.LoadProperty("trainingFactor", rival.trainingFactor, 0);
        object.LoadProperty("winValue", rival.winValue, -1);
        CDataSnapshot::CArrayItemHandler stars = object.LoadInnerArray("stars");
        const int numStars = stars.IsEmpty() ? 0 : stars.Length();
        for (int s = 0; s < numStars; ++s)
        {
            CDataSnapshot::CArrayItemHandler star = stars.LoadInnerArray(s);
            // A star row holds its number followed by five values: [2, 10, 0, 3, 0, 1] stores {10,
            // 0, 3, 0, 1} under star 2. A repeated number replaces the earlier entry.
            int number = 0;
            star.LoadElement(0, number, 0);
            std::vector<int> values(5, 0);
            // The +1 skips the star number in element 0. Short rows are padded with 0, so the
            // stored vector has five entries.
            for (int field = 0; field < 5; ++field)
                star.LoadElement(field + 1, values[field], 0);
            rival.stars[number] = values;
        }
        m_rivalTeams.push_back(rival);
    }
    return true;
}

// Rebuilds the nested shapes that LoadFromJSON reads, so a change to either layout must be made in
// both. Every array and object created here is attached to a parent, so deleting the returned root
// frees the whole tree.
cJSON* CEventDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "title", m_title.c_str());
    cJSON_AddStringToObject(object, "desc", m_desc.c_str());
    cJSON_AddStringToObject(object, "descSlot", m_descSlot.c_str());
    cJSON_AddStringToObject(object, "reqText", m_reqText.c_str());
    cJSON_AddStringToObject(object, "reqTooltip", m_reqTooltip.c_str());
    cJSON_AddStringToObject(object, "icon", m_icon.c_str());
    cJSON_AddStringToObject(object, "reqIcon", m_reqIcon.c_str());
    cJSON_AddNumberToObject(object, "duration", m_duration);
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "limit", m_limit);
    cJSON_AddNumberToObject(object, "bonus", m_bonus);
    cJSON_AddStringToObject(object, "reqTooltipValue", m_reqTooltipValue.c_str());
    cJSON_AddStringToObject(object, "flagIcon", m_flagIcon.c_str());
    cJSON_AddNumberToObject(object, "itemDef", m_itemDef);
    cJSON_AddBoolToObject(object, "ranked", m_ranked ? 1 : 0);
    cJSON_AddBoolToObject(object, "association", m_association ? 1 : 0);
    cJSON_AddNumberToObject(object, "rankingMaxEntities", m_rankingMaxEntities);
    cJSON_AddNumberToObject(object, "rankingUpdateTime", m_rankingUpdateTime);
    cJSON_AddNumberToObject(object, "rankingUpdatePositionTime", m_rankingUpdatePositionTime);
    cJSON_AddNumberToObject(object, "minQuantity", m_minQuantity);
    cJSON* steps = cJSON_CreateArray();
    for (const TRewardStep& step : m_rewardSteps)
    {
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateNumber(step.threshold));
        cJSON* rewards = cJSON_CreateArray();
        // Writes each map entry back as an [item, amount] pair.
        for (const auto& reward : step.rewards)
            cJSON_AddItemToArray(rewards, SaveIntArray({reward.first, reward.second}));
        cJSON_AddItemToArray(pair, rewards);
        cJSON_AddItemToArray(steps, pair);
    }
    cJSON_AddItemToObject(object, "rewardsStep", steps);
    cJSON_AddItemToObject(object, "limitValues",
                          SaveIntArray(std::vector<int>(m_limitValues.begin(), m_limitValues.end())));
    cJSON* rivals = cJSON_CreateArray();
    for (const TLimitedChallenge& rival : m_rivalTeams)
    {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddNumberToObject(item, "idTeam", rival.teamId);
        cJSON_AddNumberToObject(item, "winCondition", rival.winCondition);
        cJSON_AddNumberToObject(item, "winValue", rival.winValue);
        cJSON_AddNumberToObject(item, "trainingFactor", rival.trainingFactor);
        cJSON* stars = cJSON_CreateArray();
        for (const auto& star : rival.stars)
        {
            // The parentheses matter: they make one element holding the star number, while braces
            // would make two, 1 and the number. The five values are appended after it, giving the
            // six-element row that loading expects.
            std::vector<int> values(1, star.first);
            values.insert(values.end(), star.second.begin(), star.second.end());
            cJSON_AddItemToArray(stars, SaveIntArray(values));
        }
        cJSON_AddItemToObject(item, "stars", stars);
        cJSON_AddItemToArray(rivals, item);
    }
    cJSON_AddItemToObject(object, "rivalTeams", rivals);
    return object;
}

// Checks type, duration, rivals and reward items independently and reports all that fail. Item ids
// are looked up in the content manager, so the item table must be loaded.
bool CEventDef::FullValidate(std::string& errors) const
{
    bool ok = Validate(errors);
    const std::string prefix = "Evento " + std::to_string(m_id);
    if (m_type == -1)
    {
        errors += prefix + ": Error en tipo de evento\n";
        ok = false;
    }
    if (m_duration < 1)
    {
        errors += prefix + ": La duracion del evento tiene que ser mayor que 0\n";
        ok = false;
    }
    // Only a challenge event has a team of its own to play its rivals.
    if (m_type != kChallengeEventType && !m_rivalTeams.empty())
    {
        errors += prefix + ": Solo un evento de tipo " + std::to_string(kChallengeEventType) +
                  " tiene equipos rivales\n";
        ok = false;
    }
    // An event without reward steps passes. An item used in several steps is checked, and reported
    // if unknown, once per step.
    for (const TRewardStep& step : m_rewardSteps)
    {
        for (const auto& reward : step.rewards)
        {
            if (!Names<CItemDef>(reward.first))
            {
                errors += prefix + ": La id " + std::to_string(reward.first) +
                          " del item de recompensa a todos no es valida\n";
                ok = false;
            }
        }
    }
    return ok;
}

// Missing fields become -1, a value that FullValidate rejects for all three, so an incomplete row
// loads but does not validate.
bool CAssocTransferDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("minQuality", m_minQuality, -1);
    row.LoadProperty("cost", m_cost, -1);
    row.LoadProperty("premiumCost", m_premiumCost, -1);
    return true;
}

cJSON* CAssocTransferDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "minQuality", m_minQuality);
    cJSON_AddNumberToObject(object, "cost", m_cost);
    cJSON_AddNumberToObject(object, "premiumCost", m_premiumCost);
    return object;
}

// A minimum quality of 0 is allowed, but both costs must be at least 1.
bool CAssocTransferDef::FullValidate(std::string& errors) const
{
    bool ok = Validate(errors);
    if (m_minQuality < 0)
    {
        errors += "Coste Cesion: La calidad no puede ser menor que 0\n";
        ok = false;
    }
    if (m_cost < 1)
    {
        errors += "Coste Cesion: El coste no puede ser menor o igual que 0\n";
        ok = false;
    }
    if (m_premiumCost < 1)
    {
        errors += "Coste Cesion: El coste premium no puede ser menor o igual que 0\n";
        ok = false;
    }
    return ok;
}

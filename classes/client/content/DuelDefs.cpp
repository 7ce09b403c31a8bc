/*
 * Loads, saves and evaluates the duel design row. Loading fills the difficulty configurations
 * first, because each prize is then filed under the difficulties whose prizeGroup equals its
 * group. Two team qualities pick a difficulty and one quality picks a range index; these two keys
 * lead to the prize lists from which SelectPrizes draws by weight. The stake and merit formulas
 * are static, each with one overload that fetches its parameters from the game's content or
 * settings and one that takes them as arguments.
 */
#include "content/DuelDefs.h"

#include "content/GameContentMgr.h"
#include "logic/GameRandomizer.h"
#include "system/GlobalConfig.h"

#include <algorithm>
#include <cmath>

namespace
{
// The caller owns the returned array until it is added to a parent, which then frees it.
cJSON* IntArray(const int* values, int count)
{
    cJSON* array = cJSON_CreateArray();
    for (int i = 0; i < count; ++i)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(values[i]));
    return array;
}
} // namespace

void CDuelDef::SDuelConfig::LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object)
{
    object.LoadProperty("label", label, std::string());
    CDataSnapshot::CArrayItemHandler colour = object.LoadInnerArray("labelColor");
    // The length is dropped; the call matters only for its effect on a missing array. The optional
    // arrays in CDuelDef::LoadFromJSON are tested with IsEmpty instead.
    colour.Length();
    for (int i = 0; i < 3; ++i)
    {
        int value = 0;
        colour.LoadElement(i, value, 0);
        // Only the low eight bits are kept, so components must lie in 0 to 255; 256 would become
        // 0.
        labelColor[i] = static_cast<unsigned char>(value);
    }
    object.LoadProperty("minQuality", minQuality, 0);
    object.LoadProperty("maxQuality", maxQuality, 0);
    CDataSnapshot::CArrayItemHandler probs = object.LoadInnerArray("rarenessProb");
    probs.Length();
    for (int i = 0; i < 3; ++i)
        probs.LoadElement(i, rarenessProb[i], 0);
    object.LoadProperty("prizeGroup", prizeGroup, 0);
    // A row without this key costs 0 tickets; the member's initial 1 stays only in a configuration
    // that is never loaded.
    object.LoadProperty("ticketCost", ticketCost, 0);
    object.LoadProperty("winPrestige", winPrestige, 0.0f);
    object.LoadProperty("drawPrestige", drawPrestige, 0.0f);
    object.LoadProperty("losePrestige", losePrestige, 0.0f);
    object.LoadProperty("winHappiness", winHappiness, 0);
    object.LoadProperty("drawHappiness", drawHappiness, 0);
    object.LoadProperty("loseHappiness", loseHappiness, 0);
    object.LoadProperty("minJackpot", minJackpot, 0.0f);
    object.LoadProperty("revengeBonus", revengeBonus, 0.0f);
}

cJSON* CDuelDef::SDuelConfig::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "label", label.c_str());
    const int colour[3] = {labelColor[0], labelColor[1], labelColor[2]};
    cJSON_AddItemToObject(object, "labelColor", IntArray(colour, 3));
    cJSON_AddNumberToObject(object, "minQuality", minQuality);
    cJSON_AddNumberToObject(object, "maxQuality", maxQuality);
    cJSON_AddItemToObject(object, "rarenessProb", IntArray(rarenessProb, 3));
    cJSON_AddNumberToObject(object, "prizeGroup", prizeGroup);
    cJSON_AddNumberToObject(object, "ticketCost", ticketCost);
    cJSON_AddNumberToObject(object, "winPrestige", winPrestige);
    cJSON_AddNumberToObject(object, "drawPrestige", drawPrestige);
    cJSON_AddNumberToObject(object, "losePrestige", losePrestige);
    cJSON_AddNumberToObject(object, "winHappiness", winHappiness);
    cJSON_AddNumberToObject(object, "drawHappiness", drawHappiness);
    cJSON_AddNumberToObject(object, "loseHappiness", loseHappiness);
    cJSON_AddNumberToObject(object, "minJackpot", minJackpot);
    cJSON_AddNumberToObject(object, "revengeBonus", revengeBonus);
    return object;
}

// The percentages are signed offsets. Multiplying before dividing matters, since 10 / 100 alone
// would be 0, and the division truncates toward zero: quality 155 with -10 and 10 gives offsets
// -15 and 15, so 140 and 170. Either pointer may be null.
void CDuelDef::SDuelConfig::GetQualityRange(int quality, int* low, int* high) const
{
    if (low != nullptr)
        *low = quality + quality * minQuality / 100;
    if (high != nullptr)
        *high = quality + quality * maxQuality / 100;
}

void CDuelDef::SPrizeInfo::LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object)
{
    object.LoadProperty("itemID", itemID, 0);
    object.LoadProperty("quantity", quantity, 0);
    object.LoadProperty("range", range, 0);
    object.LoadProperty("group", group, 0);
    object.LoadProperty("weight", weight, 0);
    object.LoadProperty("rareness", rareness, 0);
}

cJSON* CDuelDef::SPrizeInfo::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "itemID", itemID);
    cJSON_AddNumberToObject(object, "quantity", quantity);
    cJSON_AddNumberToObject(object, "range", range);
    cJSON_AddNumberToObject(object, "group", group);
    cJSON_AddNumberToObject(object, "weight", weight);
    cJSON_AddNumberToObject(object, "rareness", rareness);
    return object;
}

bool CDuelDef::LoadFromJSON(cJSON* element)
{
    // The base part loads first; when it fails, the duel members are left as they were.
    if (!CChampionshipDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    CDataSnapshot::CArrayItemHandler configs = row.LoadInnerArray("configs");
    if (!configs.IsEmpty())
    {
        // Elements past the five difficulties are ignored.
        const int length = std::min(configs.Length(), static_cast<int>(eNumDifficulties));
        for (int i = 0; i < length; ++i)
            m_configs[i].LoadFromJSON(configs.LoadInnerObject(i));
    }
    // AddPrizeInfo only appends, so a second load without this clear would add to the old prizes.
    // The configurations must be filled by now, since filing compares their prizeGroup.
    m_prizes.clear();
    CDataSnapshot::CArrayItemHandler prizes = row.LoadInnerArray("prizes");
    if (!prizes.IsEmpty())
    {
        const int length = prizes.Length();
        for (int i = 0; i < length; ++i)
        {
            SPrizeInfo prize;
            prize.LoadFromJSON(prizes.LoadInnerObject(i));
            AddPrizeInfo(prize);
        }
    }
    m_ranges.clear();
    CDataSnapshot::CArrayItemHandler ranges = row.LoadInnerArray("ranges");
    if (!ranges.IsEmpty())
    {
        const int length = ranges.Length();
        for (int i = 0; i < length; ++i)
        {
            CDataSnapshot::CObjectItemHandler object = ranges.LoadInnerObject(i);
            SQualityRange range;
            object.LoadProperty("min", range.min, 0);
            object.LoadProperty("max", range.max, 0);
            m_ranges.push_back(range);
        }
    }
    return true;
}

cJSON* CDuelDef::SaveToJSON() const
{
    // The base object is extended in place, and the caller receives ownership of the whole tree.
    cJSON* object = CChampionshipDef::SaveToJSON();
    cJSON* configs = cJSON_CreateArray();
    for (const SDuelConfig& config : m_configs)
        cJSON_AddItemToArray(configs, config.SaveToJSON());
    cJSON_AddItemToObject(object, "configs", configs);
    cJSON* prizes = cJSON_CreateArray();
    for (const auto& range : m_prizes)
    {
        for (const auto& difficulty : range.second)
        {
            for (const auto& rareness : difficulty.second)
            {
                for (const SPrizeInfo& prize : rareness.second)
                    cJSON_AddItemToArray(prizes, prize.SaveToJSON());
            }
        }
    }
    cJSON_AddItemToObject(object, "prizes", prizes);
    cJSON* ranges = cJSON_CreateArray();
    for (const SQualityRange& range : m_ranges)
    {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddNumberToObject(item, "min", range.min);
        cJSON_AddNumberToObject(item, "max", range.max);
        cJSON_AddItemToArray(ranges, item);
    }
    cJSON_AddItemToObject(object, "ranges", ranges);
    return object;
}

// The lowest index wins where ranges overlap. The low edge is included and the high edge excluded:
// for player quality 200 with offsets of -10 and 10 percent, rivals 180 to 219 match. Only the
// rival is raised to the minimum; the player's quality is used as it is.
CDuelDef::EDifficulty CDuelDef::CalcDifficulty(int playerQuality, int rivalQuality) const
{
    const int rival = std::max(rivalQuality, static_cast<int>(MIN_DUEL_TEAM_QUALITY));
    for (int i = 0; i < eNumDifficulties; ++i)
    {
        int low = 0;
        int high = 0;
        m_configs[i].GetQualityRange(playerQuality, &low, &high);
        if (low <= rival && rival < high)
            return static_cast<EDifficulty>(i);
    }
    return eDifficultyFirst;
}

int CDuelDef::CalcDuelJackpot(int prestige, int members)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    // maxDuelReportsPerDay is the divisor of the stake, so zero is answered here.
    if (player == nullptr || player->duelParams.maxDuelReportsPerDay == 0)
        return 0;
    return CalcDuelJackpot(prestige, members, static_cast<float>(player->prestigePerSupporter),
                           player->duelParams.prestigeJackpotFactor,
                           static_cast<float>(player->duelParams.maxDuelReportsPerDay));
}

// Prestige 1005 with 20 members at 50 each, factor 0.5 and 10 reports gives 2005 x 0.5 / 10 =
// 100.25, rounded up to 101.
int CDuelDef::CalcDuelJackpot(int prestige, int members, float prestigePerSupporter, float jackpotFactor,
                              float maxReportsPerDay)
{
    const float stake =
        std::ceil((static_cast<float>(prestige) + static_cast<float>(members) * prestigePerSupporter) *
                  jackpotFactor / maxReportsPerDay);
    // The negated comparison also sends NaN to the cap, and no value at or above the cap reaches
    // the int cast.
    if (!(stake < static_cast<float>(MAX_DUEL_JACKPOT)))
        return MAX_DUEL_JACKPOT;
    return static_cast<int>(stake);
}

float CDuelDef::CalcDuelMeritFactor(int a, int b)
{
    return CalcDuelMeritFactor(a, b, CGlobalConfig::GetInstance()->GetGameSettings().m_duelMeritScaleFactor);
}

// Adding 1 keeps a count of zero from becoming a zero divisor. Equal inputs take the second branch
// with x = -1, so a = b = 99 with scale 10 gives 1 + 0.5 x tanh(0.1), about 1.05. With a positive
// scale, a larger a pulls the factor below 1 and a larger b lifts it above 1.
float CDuelDef::CalcDuelMeritFactor(int a, int b, int scale)
{
    const float x = a > b ? (static_cast<float>(a) + 1.0f) / (static_cast<float>(b) + 1.0f)
                          : -(static_cast<float>(b) + 1.0f) / (static_cast<float>(a) + 1.0f);
    return 1.0f + 0.5f * std::tanh(-x / static_cast<float>(scale));
}

// A prize whose group no difficulty uses is dropped. A configuration that was never loaded has
// prizeGroup 0 and so collects the prizes of group 0.
void CDuelDef::AddPrizeInfo(const SPrizeInfo& prize)
{
    for (int i = 0; i < eNumDifficulties; ++i)
    {
        if (m_configs[i].prizeGroup == prize.group)
            m_prizes[prize.range][i][prize.rareness].push_back(prize);
    }
}

// The low edge is excluded and the high edge included, the reverse of CalcDifficulty. With ranges
// 0 to 200 and 200 to 400, quality 200 gives index 0 and 201 gives 1.
int CDuelDef::GetRangeIndex(int quality) const
{
    for (std::size_t i = 0; i < m_ranges.size(); ++i)
    {
        if (m_ranges[i].min < quality && quality <= m_ranges[i].max)
            return static_cast<int>(i);
    }
    return 0;
}

void CDuelDef::SelectPrizes(EDifficulty difficulty, int quality, std::vector<SPrizeInfo>& out) const
{
    out.clear();
    // Shared by the draws of this call, so an item drawn from one list also weighs less in the
    // later lists.
    std::set<int> chosen;
    auto range = m_prizes.find(GetRangeIndex(quality));
    if (range == m_prizes.end())
        return;
    auto lists = range->second.find(difficulty);
    if (lists == range->second.end())
        return;
    // Common is listed twice to get two draws. The rarenesses are fixed here; rarenessProb is not
    // consulted.
    const int rarenesses[4] = {eRarenessCommon, eRarenessCommon, eRarenessRare, eRarenessEpic};
    for (int rareness : rarenesses)
    {
        auto list = lists->second.find(rareness);
        if (list == lists->second.end() || list->second.empty())
            continue;
        out.push_back(_SelectPrize(list->second, chosen));
    }
}

CDuelDef::SPrizeInfo CDuelDef::_SelectPrize(const std::vector<SPrizeInfo>& list, std::set<int>& chosen) const
{
    if (list.empty())
        return SPrizeInfo();
    std::map<int, float> weights;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        float weight = static_cast<float>(list[i].weight);
        // Repeats are made unlikely, not forbidden, so a list with a single item can still serve
        // both common draws. A weight of 50 drops to 0.2.
        if (chosen.count(list[i].itemID) != 0)
            weight *= 0.004f;
        weights[static_cast<int>(i)] = weight;
    }
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    int index = randomizer != nullptr ? randomizer->RandomSelect(weights) : 0;
    // The first entry is a valid fallback because an empty list has already returned above.
    if (index < 0 || index >= static_cast<int>(list.size()))
        index = 0;
    chosen.insert(list[index].itemID);
    return list[index];
}

// Lookups of the content manager over the indexes built at load.
#include "content/GameContentMgr.h"

#include "logic/GameRandomizer.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// One shared empty list per element type. The list lookups return references, so a missing key
// needs something that outlives the call; a local vector would dangle.
template <typename T> const std::vector<const T*>& Empty()
{
    static const std::vector<const T*> empty;
    return empty;
}

// Gives null for a missing key and, unlike operator[], adds no entry, which is what lets const
// lookups use it.
template <typename K, typename V> const V* FindIn(const std::map<K, const V*>& map, const K& key)
{
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// A missing key gives the shared empty list, so callers can loop without a null test. The
// reference points into the index itself and holds only until that index is cleared or refilled.
template <typename K, typename V>
const std::vector<const V*>& ListIn(const std::map<K, std::vector<const V*>>& map, const K& key)
{
    auto found = map.find(key);
    return found == map.end() ? Empty<V>() : found->second;
}
} // namespace

// Covers what _RegisterDefinition or SetTeamDefs entered. Rows of tables loaded without
// registration, such as the training steps, have no entry here.
const CGameObjectDef* CGameContentMgr::FindDefinition(int id) const
{
    auto found = m_definitions.find(id);
    return found == m_definitions.end() ? nullptr : found->second;
}

const CLevelDef* CGameContentMgr::GetLevelDefByLvl(int level) const
{
    return FindIn(m_levels, level);
}

// The map is ordered by level number, so its last entry is the highest level whatever the order of
// the table rows.
const CLevelDef* CGameContentMgr::GetLastLevelDef() const
{
    return m_levels.empty() ? nullptr : m_levels.rbegin()->second;
}

const CModifierDef* CGameContentMgr::GetModifierByID(int id) const
{
    return FindIn(m_modifiers, id);
}

const CTaskDef* CGameContentMgr::GetTaskDefByTechId(int techId) const
{
    return FindIn(m_taskByTechId, techId);
}

const CPenaltyDef* CGameContentMgr::GetPenaltyForType(int cardType) const
{
    return FindIn(m_penalties, cardType);
}

const CStrategyDef* CGameContentMgr::GetStrategyDefByType(int type) const
{
    return FindIn(m_strategyByType, type);
}

const CChallengeEpisodeDef* CGameContentMgr::GetChallengeEpByOrder(int order) const
{
    return FindIn(m_episodeByOrder, order);
}

const CCardUpgradeCostDef* CGameContentMgr::GetCardUpgradeCostDefByLvl(int level) const
{
    return FindIn(m_upgradeCosts, level);
}

const CMatchEventDef* CGameContentMgr::GetMatchEventByType(int type) const
{
    for (const CMatchEventDef* def : m_matchEvents)
    {
        if (def->GetType() == type)
            return def;
    }
    return nullptr;
}

const CMembersLostDef* CGameContentMgr::GetMembersLostDef(int type) const
{
    for (const CMembersLostDef* def : m_membersLost)
    {
        if (def->GetType() == type)
            return def;
    }
    return nullptr;
}

const CLeagueDef* CGameContentMgr::GetLeagueDefById(int id) const
{
    for (const CLeagueDef* def : m_leagues)
    {
        if (def->GetID() == id)
            return def;
    }
    return nullptr;
}

// Searches m_shopPacks alone. Safety boxes are filed only in the category index, so
// GetShopPacksByCategory returns them but this does not.
const CShopPackDef* CGameContentMgr::GetShopPackByItemId(int itemId) const
{
    for (const CShopPackDef* def : m_shopPacks)
    {
        if (def->GetObjectId() == itemId)
            return def;
    }
    return nullptr;
}

const CShopPackDef* CGameContentMgr::GetShopPackByItem(const CItemDef* item) const
{
    return item == nullptr ? nullptr : GetShopPackByItemId(item->GetID());
}

// Picks the highest threshold that the points reach, whatever the order of the rows. With
// thresholds 0, 300 and 100, 250 points skip 300 and end at 100. Null means that no threshold is
// reached.
const CLeagueDef* CGameContentMgr::GetLeagueDefByPoints(int points) const
{
    const CLeagueDef* best = nullptr;
    for (const CLeagueDef* def : m_leagues)
    {
        // Strictly higher only, so the first of equal thresholds stays.
        if (def->GetLeaguePoints() <= points &&
            (best == nullptr || def->GetLeaguePoints() > best->GetLeaguePoints()))
            best = def;
    }
    return best;
}

// Walks from the back, so the last row the quality reaches wins and the table's row order matters.
// With minimums 1, 50 and 80, quality 60 gives the 50 row; quality 0 reaches none and falls back
// to the first row.
const CAssocTransferDef* CGameContentMgr::GetAssocTransferByQuality(int quality) const
{
    if (m_assocTransfers.empty())
        return nullptr;
    for (auto it = m_assocTransfers.rbegin(); it != m_assocTransfers.rend(); ++it)
    {
        if ((*it)->GetMinQuality() <= quality)
            return *it;
    }
    return m_assocTransfers.front();
}

// Relies on the ascending order made by _SortLists, since the loop stops at the first step above
// diff. With steps 0, 5 and 10, a diff of 7 gives 5; a diff below the first step still gives the
// first.
const CPrestigeStepDef* CGameContentMgr::GetPrestigeStepByQualityDiff(int diff) const
{
    if (m_prestigeSteps.empty())
        return nullptr;
    const CPrestigeStepDef* result = m_prestigeSteps.front();
    for (const CPrestigeStepDef* step : m_prestigeSteps)
    {
        if (step->GetQualityDiff() > diff)
            break;
        result = step;
    }
    return result;
}

// Halving search over m_prestige, which _SortLists must have left ascending. An exact match
// returns at once; otherwise the first probe that is no nearer ends the search and the row before
// it is returned. With 10, 20, 30, 40 and quality 22 the probes are 30, 20 and 20 again, so 20 is
// returned.
const CPrestigeDef* CGameContentMgr::GetPrestigeByWorstQuality(int quality) const
{
    const int count = static_cast<int>(m_prestige.size());
    if (count == 0)
        return nullptr;
    int lo = 0;
    int hi = count;
    const CPrestigeDef* candidate = m_prestige[static_cast<int>(count * 0.5f)];
    // The extra 1 lets the first round pass: it probes this same middle row, whose equal distance
    // would otherwise end the search. The wide type keeps the subtraction from overflowing.
    long long distance = std::llabs(static_cast<long long>(candidate->GetWorstTeamQuality()) - quality) + 1;
    // Each round either returns or strictly lowers the distance, so the loop ends.
    for (;;)
    {
        int mid = lo + static_cast<int>((hi - lo) * 0.5f);
        const CPrestigeDef* probe = m_prestige[mid];
        const int value = probe->GetWorstTeamQuality();
        if (value == quality)
            return probe;
        if (value < quality)
            lo = mid;
        else
            hi = mid;
        long long probeDistance = std::llabs(static_cast<long long>(value) - quality);
        if (probeDistance >= distance)
            return candidate;
        candidate = probe;
        distance = probeDistance;
    }
}

// day counts from 0, so day 0 gives the bonus of day 1. Past the end the tail repeats: with 28
// rows and 2 buckets the cycle is 10 and start is 18, so day 30 gives index 18 + 12 % 10 = 20. A
// gap left by _LoadDailyBonus comes back as null.
const CDailyBonusDef* CGameContentMgr::GetDailyBonusDefByDay(int day) const
{
    const int count = static_cast<int>(m_dailyBonus.size());
    if (count == 0 || day < 0)
        return nullptr;
    if (day < count)
        return m_dailyBonus[day];
    const int buckets = m_playerDef ? m_playerDef->dailyBonusBuckets : CPlayerDef().dailyBonusBuckets;
    // Clamped so that the index stays inside the list and a zero bucket never divides.
    long long cycle = static_cast<long long>(buckets) * 5;
    if (cycle < 1)
        cycle = 1;
    if (cycle > count)
        cycle = count;
    const long long start = count - cycle;
    return m_dailyBonus[static_cast<size_t>(start + (day - start) % cycle)];
}

// index is a position from 0, not the step number. Positions past the end stay on the last step.
const CTrainingStepDef* CGameContentMgr::GetTrainingStep(int index) const
{
    if (m_trainingSteps.empty() || index < 0)
        return nullptr;
    if (index < static_cast<int>(m_trainingSteps.size()))
        return m_trainingSteps[index];
    return m_trainingSteps.back();
}

// Returns -1 when no team can be picked. The empty test must precede the draw, whose upper bound
// would otherwise be -1.
int CGameContentMgr::GetRandomTeamDefIDByCat(int category) const
{
    const std::vector<const CTeamDef*>& teams = GetTeamDefsByCategory(category);
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    if (teams.empty() || randomizer == nullptr)
        return -1;
    int index = randomizer->RandomInteger(0, static_cast<int>(teams.size()) - 1);
    return teams[index]->GetID();
}

// -1 selects the whole card list, in table order.
const std::vector<const CCardDef*>& CGameContentMgr::GetCardDefsByCategory(int category) const
{
    return category == -1 ? m_cards : ListIn(m_cardsByCategory, category);
}

// Only the type selects. The goalkeeper to forward lists are in the quality order that
// LoadDefinitions gives them.
const std::vector<const CCardDef*>& CGameContentMgr::GetCardDefsByCategoryAndType(int type) const
{
    return ListIn(m_cardsByType, type);
}

const std::vector<const CMatchEventDef*>& CGameContentMgr::GetMatchEventsByCategory(int category) const
{
    return ListIn(m_matchEventsByCategory, category);
}

const std::vector<const CShopPackDef*>& CGameContentMgr::GetShopPacksByCategory(int category) const
{
    return ListIn(m_shopPacksByCategory, category);
}

// The key is the pointer, not the modifier's id, so pass the object that this manager holds.
const std::vector<const CPowerupDef*>&
CGameContentMgr::GetPowerupDefsByModifier(const CModifierDef* modifier) const
{
    return ListIn(m_powerupsByModifier, modifier);
}

const std::vector<const CTeamDef*>& CGameContentMgr::GetTeamDefsByCategory(int category) const
{
    return ListIn(m_teamsByCategory, category);
}

const std::vector<const CTaskDef*>& CGameContentMgr::GetTaskDefsByType(int type) const
{
    return ListIn(m_tasksByType, type);
}

const std::vector<const CTaskDef*>& CGameContentMgr::GetTaskDefsByBuilding(int buildingId) const
{
    return ListIn(m_tasksByBuilding, buildingId);
}

std::vector<const CTaskDef*> CGameContentMgr::GetPromoteTaskDefByCardCat(int category) const
{
    return ListIn(m_promoteTasksByCardCat, category);
}

// An out of range type is logged and the filter still runs. Matches keep their table order.
std::vector<const CTaskDef*> CGameContentMgr::GetTaskDefsByBuildingAndType(int buildingId, int type) const
{
    if (type < CTaskDef::eTaskConstruction || type > CTaskDef::eTaskTravel)
        VexaLogger("ERROR", "ERROR: a_TaskType %d is invalid", type);
    std::vector<const CTaskDef*> result;
    for (const CTaskDef* task : GetTaskDefsByBuilding(buildingId))
    {
        if (task->GetType() == type)
            result.push_back(task);
    }
    return result;
}

std::vector<const CChallengeDef*> CGameContentMgr::GetChallengesByParentId(int parentId) const
{
    return ListIn(m_challengesByParent, parentId);
}

std::vector<const CChallengeDef*> CGameContentMgr::GetChallengesByEpisodeId(int episodeId) const
{
    return ListIn(m_challengesByEpisode, episodeId);
}

std::vector<const CMisteryBoxDef*> CGameContentMgr::GetBoxesByType(int type) const
{
    return ListIn(m_boxesByType, type);
}

std::vector<const CMisteryBoxDef*> CGameContentMgr::GetBoxesByTier(int tier) const
{
    return ListIn(m_boxesByTier, tier);
}

std::vector<const CDailyQuestDef*> CGameContentMgr::GetDailyQuestByTier(int tier) const
{
    return ListIn(m_dailyQuestsByTier, tier);
}

std::vector<const CAchievementDef*> CGameContentMgr::GetAchievementsByCategory(int category) const
{
    return ListIn(m_achievementsByCategory, category);
}

std::vector<const CHintDef*> CGameContentMgr::GetHintsByType(int type) const
{
    return ListIn(m_hintsByType, type);
}

std::vector<const CQuestDef*> CGameContentMgr::GetQuestsByParentId(int parentId) const
{
    return ListIn(m_questsByParent, parentId);
}

// Lists are joined in the order of the given ambits; an ambit given twice adds its modifiers
// twice.
std::vector<const CModifierDef*>
CGameContentMgr::GetModifierDefsByAmbits(const std::vector<int>& ambits) const
{
    std::vector<const CModifierDef*> result;
    for (int ambit : ambits)
    {
        const std::vector<const CModifierDef*>& modifiers = ListIn(m_modifiersByAmbit, ambit);
        result.insert(result.end(), modifiers.begin(), modifiers.end());
    }
    return result;
}

// Modifiers name their buildings and not the reverse, so each ambit's modifiers are scanned for
// the id. The result is in ascending order.
std::vector<int> CGameContentMgr::GetAmbitsByBuildingDefID(int buildingId) const
{
    std::vector<int> result;
    for (int ambit = 0; ambit < CModifierDef::kNumAmbits; ++ambit)
    {
        for (const CModifierDef* modifier : ListIn(m_modifiersByAmbit, ambit))
        {
            const std::vector<int>& buildings = modifier->GetBuildings();
            if (std::find(buildings.begin(), buildings.end(), buildingId) != buildings.end())
            {
                result.push_back(ambit);
                // One matching modifier is enough; going on would list the same ambit again.
                break;
            }
        }
    }
    return result;
}

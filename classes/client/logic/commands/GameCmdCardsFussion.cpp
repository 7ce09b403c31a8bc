/*
 * Spends card copies and coins, either to raise one card or to draw a new one. Init resolves the
 * ids into card pointers and fixes the averages and the price, CanExecute checks copies and coins
 * against them, and DoExecute charges the price before it changes any card. The upgrade test
 * (fewer than two cards, or one definition id throughout) is repeated in pricing, checking and
 * executing, so the three must change together. DoExecute reads the first card and the player
 * unchecked and so relies on CanExecute having passed.
 */
#include "logic/commands/GameCmdCardsFussion.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/GameRandomizer.h"
#include "logic/commands/GameCmdConventions.h"
#include "system/MetricsGameEvents.h"

#include <algorithm>

namespace
{
const CPlayerDef* PlayerDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}
} // namespace

int CGameCmdCardsFussion::CalcFussionPrice(int quality)
{
    const CPlayerDef* def = PlayerDef();
    if (def == nullptr)
        return 0;
    // Walked from the back, so the list has to be in ascending threshold order: with thresholds 0,
    // 50 and 80, quality 65 skips 80 and takes the price at 50.
    for (auto it = def->fussionPrices.rbegin(); it != def->fussionPrices.rend(); ++it)
    {
        if (it->threshold <= quality)
            return it->price;
    }
    return 0;
}

int CGameCmdCardsFussion::CalcUpgradePrice(const CCardData* card)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    const CCardUpgradeCostDef* cost = content != nullptr && card != nullptr ? content->GetCardUpgradeCostDefByLvl(card->GetLevel()) : nullptr;
    return cost != nullptr && def != nullptr ? cost->GetCost(def->GetCategory()) : 0;
}

std::pair<int, int> CGameCmdCardsFussion::GetRange(float draw)
{
    const CPlayerDef* def = PlayerDef();
    if (def == nullptr || def->fussionRanges.empty())
        return std::make_pair(0, 0);
    // The percents are summed as the loop goes: with 50, 30 and 20, a draw of 65 passes 50 and
    // stops at 80, the second range. A draw equal to a sum still belongs to that range.
    float sum = 0.0f;
    for (const CPlayerDef::SFussionRange& range : def->fussionRanges)
    {
        sum += range.probability;
        if (draw <= sum)
            return std::make_pair(range.minimum, range.maximum);
    }
    // Reached when the percents add up to less than the draw, which float rounding alone can cause
    // near 100.
    const CPlayerDef::SFussionRange& last = def->fussionRanges.back();
    return std::make_pair(last.minimum, last.maximum);
}

bool CGameCmdCardsFussion::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const SGCCFInitInfo*>(&info);
    m_ids = own != nullptr ? own->cardDataIds : std::vector<int>();
    ProcessCardDatas();
    return IsInitialised();
}

// Rebuilds everything derived from m_ids. An id without a card or definition is left out of the
// sums but sets m_unresolved, which makes CanExecute refuse the whole list. m_cards and m_defIds
// grow together, one entry per resolved id, repeats included.
void CGameCmdCardsFussion::ProcessCardDatas()
{
    m_cards.clear();
    m_defIds.clear();
    m_unresolved = false;
    long long qualities = 0;
    long long categories = 0;
    for (int id : m_ids)
    {
        CCardData* card = GameCmd::FindOwnData<CCardData>(id);
        const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
        if (def == nullptr)
        {
            m_unresolved = true;
            continue;
        }
        qualities += card->GetQuality();
        categories += def->GetCategory();
        m_defIds.push_back(card->GetDefID());
        m_cards.push_back(card);
    }
    const long long count = static_cast<long long>(m_cards.size());
    // Integer division drops the fraction: qualities 70 and 75 average to 72. With no card
    // resolved, -1 also keeps the division by zero away.
    m_averageQuality = count > 0 ? static_cast<int>(qualities / count) : -1;
    m_averageCategory = count > 0 ? static_cast<int>(categories / count) : -1;
    // The upgrade is charged what the upgrade panel shows: one rule, the card upgrade cost table.
    const bool upgrade = !m_cards.empty() && (m_cards.size() < 2 || IsTheSameCard());
    m_price = upgrade ? CalcUpgradePrice(m_cards.front()) : CalcFussionPrice(m_averageQuality);
}

// Compares definition ids, not card records. An empty list gives true, because the loop that reads
// front() never runs.
bool CGameCmdCardsFussion::IsTheSameCard() const
{
    for (int id : m_defIds)
    {
        if (id != m_defIds.front())
            return false;
    }
    return true;
}

bool CGameCmdCardsFussion::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    if (player == nullptr || m_cards.empty() || m_unresolved)
        return false;
    // Each card must hold more copies than it spends (two for an upgrade, one per entry for a
    // fusion): its last copy is never spent, whatever the screen offered.
    std::map<const CCardData*, int> spent;
    if (m_cards.size() < 2 || IsTheSameCard())
        spent[m_cards.front()] = 2;
    else
        for (const CCardData* card : m_cards)
            ++spent[card];
    for (const auto& entry : spent)
    {
        // Equality is refused too: an upgrade spends 2, so a card with 2 copies fails and one with
        // 3 passes and keeps 1. A card listed twice in a fusion likewise needs 3.
        if (entry.first->GetCopyCounter() <= entry.second)
            return false;
    }
    return player->GetCoins() >= m_price;
}

void CGameCmdCardsFussion::DoExecute()
{
    const bool same = m_cards.size() < 2 || IsTheSameCard();
    // Charged first, with the price Init worked out from the card's level before the upgrade adds
    // experience.
    GameCmd::Player()->AddCoins(-m_price, CMetricsMgr::eItemGameplay, same ? "ENHANCE" : "FUSION");
    if (same)
        DoUpgrade();
    else
        DoFussion();
    ChangeState(eStateExecuted, -1);
}

void CGameCmdCardsFussion::DoUpgrade()
{
    CCardData* card = m_cards.front();
    card->SetCopyCounter(card->GetCopyCounter() - 2);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CCardLevelsDef* levels = content != nullptr ? content->GetCardLevelsDef() : nullptr;
    // The gain is looked up with the experience held before AddXP, while the metric record below
    // reads the level after it.
    const SCardLevelInfo* level = levels != nullptr ? levels->FindCardLevel(card->GetExperience()) : nullptr;
    if (level != nullptr)
        card->AddXP(level->fussXp);
    m_result.card = card;
    const CCardDef* def = card->GetCardDef();
    SGameMetricDataEnhance record(def != nullptr ? def->GetCategory() : 0, card->GetLevel());
    GameCmd::Signal(record);
}

// One above the highest listed category, the ceiling for a draw: cards of categories 1 and 3 allow
// up to 4. The definitions are read unchecked, since ProcessCardDatas keeps only cards that have
// one.
int CGameCmdCardsFussion::GetMaxCat() const
{
    int highest = -1;
    for (const CCardData* card : m_cards)
        highest = std::max(highest, card->GetCardDef()->GetCategory());
    return highest + 1;
}

std::vector<const CCardDef*> CGameCmdCardsFussion::GetCandidates(int low, int high) const
{
    std::vector<const CCardDef*> candidates;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return candidates;
    const int maxCategory = GetMaxCat();
    for (const CCardDef* def : content->GetCardDefs())
    {
        const int quality = def->GetQuality();
        if (quality < low || quality > high || def->GetCategory() > maxCategory)
            continue;
        // A fusion does not draw a card that was put into it, as long as the window yields another
        // candidate.
        if (std::find(m_defIds.begin(), m_defIds.end(), def->GetID()) != m_defIds.end())
            continue;
        candidates.push_back(def);
    }
    // Fallback when the window is empty: the whole average category, with neither the window, the
    // category ceiling nor the exclusion applied.
    if (candidates.empty())
        candidates = content->GetCardDefsByCategory(m_averageCategory);
    return candidates;
}

void CGameCmdCardsFussion::DoFussion()
{
    // One copy per entry, so a card listed twice loses two, as CanExecute counted.
    for (CCardData* card : m_cards)
        card->SetCopyCounter(card->GetCopyCounter() - 1);
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    const float draw = random != nullptr ? random->RandomFloat(0.0f, 100.0f) : 0.0f;
    const std::pair<int, int> range = GetRange(draw);
    const std::vector<const CCardDef*> candidates =
        GetCandidates(m_averageQuality + range.first, m_averageQuality + range.second);
    if (candidates.empty())
        return;
    std::map<int, float> weights;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        // Rarity 1 weighs 100, rarity 2 weighs 25 and rarity 5 weighs 4. The floor of 1 prevents a
        // division by zero.
        const float rarity = static_cast<float>(std::max(1, candidates[i]->GetRarity()));
        weights[static_cast<int>(i)] = 100.0f / (rarity * rarity);
    }
    const int chosen = random != nullptr ? random->RandomSelect(weights) : 0;
    // The keys of weights are indexes into candidates. A selection outside them falls back to the
    // first candidate, which exists because the empty list returned above.
    const size_t index = chosen >= 0 && static_cast<size_t>(chosen) < candidates.size() ? static_cast<size_t>(chosen) : 0;
    m_result.card = GameCmd::Player()->AddCard(candidates[index]->GetID(), true);
}

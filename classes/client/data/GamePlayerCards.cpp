// The player's cards and selected team, the scouting offers, card packs and card energy.
#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/EventMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "data/TeamData.h"
#include "system/MetricsMgr.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

// Keeps one record per card definition in m_cards, where further copies only raise a counter on
// that record, and manages the team, offers and packs built from such records. CreateCard makes
// records, and the AddCard overloads put them in the map and announce the gain. The class works
// with raw pointers it owns, so a replaced team or a dropped offer is deleted at the moment it is
// replaced. PreOpenCardPack shows a pack through transient cards, and OpenCardPack then grants the
// definitions behind that same preview. Energy accrues from elapsed time whenever
// UpdateEnergyLevels runs.
CCardData* CGamePlayerData::GetCard(int cardDefId) const
{
    auto it = m_cards.find(cardDefId);
    return it != m_cards.end() ? it->second : nullptr;
}

CCardData* CGamePlayerData::CreateCard(int cardDefId, bool reduceSkills, bool transient)
{
    CCardData* card = new CCardData();
    if (!card->Init(CCardData::TCDInitInfo(cardDefId, transient, reduceSkills)))
    {
        delete card;
        return nullptr;
    }
    return card;
}

CCardData* CGamePlayerData::AddCard(int cardDefId, bool reduceSkills)
{
    CCardData* owned = GetCard(cardDefId);
    if (owned == nullptr)
    {
        CCardData* card = CreateCard(cardDefId, reduceSkills, false);
        if (card == nullptr)
            return nullptr;
        // Stored before the calls below, because the number published to the shared profile is
        // taken from the map's size.
        m_cards[cardDefId] = card;
        m_profileMgr.UpdateUnlockedPrices();
        CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
        if (CSharedProfileData* profile = mgr != nullptr ? mgr->GetSharedProfile() : nullptr)
            profile->UpdateNumCards(static_cast<int>(m_cards.size()));
        ms_PlayerEvent.cardAdded(card);
        return card;
    }
    owned->SetCopyCounter(owned->GetCopyCounter() + 1);
    CCardDef::SSkills skills = owned->GetSkills();
    if (const CCardDef* def = owned->GetCardDef())
    {
        // A copy never lowers a skill: each of the three takes the higher of the card's value and
        // the definition's, so 40, 55, 60 against 50, 50, 50 becomes 50, 55, 60.
        for (int i = 0; i < 3; ++i)
            skills.current[i] = std::max(skills.current[i], def->GetSkill(i));
    }
    owned->SetSkills(skills);
    ms_PlayerEvent.cardAdded(owned);
    return owned;
}

// The map takes the record only when its definition was not owned yet. The caller tells the cases
// apart by the returned pointer: if it differs from the one passed in, the card was merged into
// the owned record and is still the caller's to delete.
CCardData* CGamePlayerData::AddCard(CCardData* card)
{
    if (card == nullptr)
        return nullptr;
    CCardData* owned = GetCard(card->GetDefID());
    if (owned == nullptr)
    {
        m_cards[card->GetDefID()] = card;
        ms_PlayerEvent.cardAdded(card);
        return card;
    }
    // Handing in the stored record itself must not count as another copy.
    if (owned == card)
        return owned;
    owned->SetCopyCounter(owned->GetCopyCounter() + 1);
    CCardDef::SSkills skills = owned->GetSkills();
    for (int i = 0; i < 3; ++i)
        skills.current[i] = std::max(skills.current[i], card->GetSkill(i));
    owned->SetSkills(skills);
    ms_PlayerEvent.cardAdded(owned);
    return owned;
}

// With a copy counter of 4, at most 3 copies can go; at a category prize of 500 they bring 1500
// coins and leave the counter at 1.
void CGamePlayerData::SellCard(int cardDefId, int copies)
{
    CCardData* card = GetCard(cardDefId);
    // The last copy is never sold.
    if (card == nullptr || copies < 1 || copies > card->GetCopyCounter() - 1)
        return;
    const CCardDef* def = card->GetCardDef();
    const CPlayerDef* player = GetPlayerDef();
    const int price = def != nullptr && player != nullptr ? player->GetCardPrize(def->GetCategory()) : 0;
    card->SetCopyCounter(card->GetCopyCounter() - copies);
    // The product is formed in 64 bits and capped, because an int overflow could turn the payment
    // into a negative amount.
    AddCoins(static_cast<int>(std::min<long long>(INT32_MAX, static_cast<long long>(copies) * price)),
             CMetricsMgr::eItemMisc, "CARD SELL");
}

void CGamePlayerData::SellAllCards()
{
    // A single-copy card asks for 0 copies, which SellCard refuses. SellCard itself erases no
    // entry, so the map can be walked while selling.
    for (const auto& entry : m_cards)
        SellCard(entry.first, entry.second->GetCopyCounter() - 1);
}

CEventMgrData* CGamePlayerData::_Events() const
{
    CCityData* city = _City();
    return city != nullptr ? city->GetEventMgrData() : nullptr;
}

bool CGamePlayerData::IsCardLinedUp(const CCardData* card, bool withBench, bool includeEventTeams) const
{
    if (m_selectedTeam != nullptr && m_selectedTeam->IsLinedUp(card, withBench))
        return true;
    const CEventMgrData* events = includeEventTeams ? _Events() : nullptr;
    return events != nullptr && events->IsCardInEventTeams(card, withBench);
}

void CGamePlayerData::ClearCardLineUps(const CCardData* card)
{
    if (m_selectedTeam != nullptr)
        m_selectedTeam->ClearCardLineUp(card);
    if (CEventMgrData* events = _Events())
        events->ClearCardFromEventTeams(card);
}

void CGamePlayerData::SetSelectedTeam(CTeamData* team)
{
    // Selecting the current team again must not destroy it; both events below still fire in that
    // case.
    if (team != m_selectedTeam)
        delete m_selectedTeam;
    m_selectedTeam = team;
    ms_PlayerEvent.teamSelected(team);
    ms_PlayerEvent.playerChanged(this);
}

void CGamePlayerData::SetPlayerBaseCards(const std::vector<CCardData*>& offers, CCardData* offerCard)
{
    for (CCardData* card : m_marketCards)
    {
        // An offer present in both lists survives the swap. The check has to run before
        // m_marketCards is overwritten, since the old pointers are lost afterwards.
        if (std::find(offers.begin(), offers.end(), card) == offers.end())
            delete card;
    }
    m_marketCards = offers;
    if (m_offerCard != offerCard)
        delete m_offerCard;
    m_offerCard = offerCard;
}

// The kept card leaves both holders without being deleted, so from here on the caller is
// responsible for it. With null, the current offers are all destroyed.
void CGamePlayerData::FinishPlayerBasePromo(CCardData* keep)
{
    for (CCardData* card : m_marketCards)
    {
        if (card != keep)
            delete card;
    }
    m_marketCards.clear();
    if (m_offerCard != keep)
        delete m_offerCard;
    m_offerCard = nullptr;
    if (keep != nullptr)
        keep->SetPromotionTask(nullptr);
    ms_PlayerEvent.offersClosed(nullptr);
}

bool CGamePlayerData::PreOpenCardPack(const CShopPackDef* pack, std::vector<CCardData*>& out)
{
    if (pack == nullptr)
        return false;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CCardPackDef* cards = content != nullptr ? content->FindDefinition<CCardPackDef>(pack->GetObjectId()) : nullptr;
    if (cards == nullptr)
        return false;
    const int id = pack->GetID();
    // Indexing creates an empty list for a pack not previewed yet, and emptiness is what triggers
    // building the cards. Later previews get the same objects back.
    std::vector<CCardData*>& objects = m_preopenObjects[id];
    if (objects.empty())
    {
        // The outcome is drawn once, at the first preview, and saved with the player. A saved
        // outcome none of whose cards exist any more (an empty list, or cards the design tables
        // dropped) is drawn again, so that the pack never opens into nothing.
        auto drawn = m_preopenCards.find(id);
        if (drawn != m_preopenCards.end())
            _CreatePreviewCards(drawn->second, objects);
        if (objects.empty())
        {
            std::vector<int> ids;
            cards->PreOpenPack(ids);
            m_preopenCards[id] = ids;
            _CreatePreviewCards(ids, objects);
        }
    }
    // Only pointers are copied: the records stay listed in m_preopenObjects, so the caller must
    // not delete them.
    out = objects;
    return true;
}

void CGamePlayerData::_CreatePreviewCards(const std::vector<int>& cardDefIds, std::vector<CCardData*>& out)
{
    for (int cardDefId : cardDefIds)
    {
        CCardData* card = CreateCard(cardDefId, false, true);
        if (card == nullptr)
            continue;
        if (const CCardData* owned = GetCard(cardDefId))
            card->SetupDuplicate(*owned);
        out.push_back(card);
    }
}

void CGamePlayerData::OpenCardPack(const CShopPackDef* pack)
{
    if (pack == nullptr)
        return;
    const int id = pack->GetID();
    // Opening without a preview first draws one, so that a pack is never taken without its cards.
    if (m_preopenObjects[id].empty())
    {
        std::vector<CCardData*> previewed;
        if (!PreOpenCardPack(pack, previewed))
        {
            // Drops the empty entry that the index in the test above created.
            m_preopenObjects.erase(id);
            return;
        }
    }
    // Key -1 gathers the preview objects of opened packs, so they outlive the pack's own entry,
    // which is erased below. The reference stays valid because std::map does not move its
    // elements.
    std::vector<CCardData*>& holding = m_preopenObjects[-1];
    for (CCardData* card : m_preopenObjects[id])
    {
        // The gain goes by definition id; the transient preview object never enters m_cards.
        AddCard(card->GetDefID(), false);
        holding.push_back(card);
    }
    RemovePack(pack);
    m_preopenObjects.erase(id);
    m_preopenCards.erase(id);
}

// Converts the hourly base rate to energy per second and adds the percentage bonus; the bonus's
// absolute part is not used. A base of 36 with 50 percent gives 0.01 + 0.005 = 0.015 per second.
float CGamePlayerData::GetEnergyRecoveryRate() const
{
    const CPlayerDef* def = GetPlayerDef();
    const float base = def != nullptr ? def->baseRecoveryRate : 0.0f;
    const TBonus bonus = CalcPlayerRecoveryBonus();
    return base / 3600.0f + base / 3600.0f * static_cast<float>(bonus.percent) / 100.0f;
}

void CGamePlayerData::UpdateEnergyLevels()
{
    const int now = CDataServices::Now();
    const float rate = GetEnergyRecoveryRate();
    // A zero stamp means there is no earlier update to measure from, and a clock that went back
    // gives no gain; both cases only set the stamp anew. At 0.015 per second, 600 elapsed seconds
    // give 9 energy.
    if (m_lastEnergyTS > 0 && now > m_lastEnergyTS)
    {
        const float gain = static_cast<float>(now - m_lastEnergyTS) * rate;
        for (const auto& entry : m_cards)
        {
            // Injured cards miss this interval for good, because the stamp moves on for the whole
            // collection.
            if (!entry.second->IsInjured())
                entry.second->AddEnergyLevel(gain);
        }
    }
    m_lastEnergyTS = now;
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    if (CSharedTeamData* team = mgr != nullptr ? mgr->GetSharedTeam() : nullptr)
        team->UpdateEnergyInfo(m_lastEnergyTS, rate);
}

void CGamePlayerData::AddCardsXpDebug(int xp)
{
    if (m_selectedTeam != nullptr)
        m_selectedTeam->ApplyXPDebug(xp);
}

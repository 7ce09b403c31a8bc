// CGamePlayerData: the player's own state, the object "playerData" of the world data. It keeps
// the counters (coins 100, premium 101, tickets 102, fans 103, members 104, experience 105,
// prestige 106, travel points 129, league points 131, level 135), the locker of items and packs,
// the owned cards and the selected team, scouting offers and previewed packs, modifiers and
// improvements, league progress, the daily reward, the statistics, the club profile and the
// sponsor record. Every counter and item changes through AddItems (or its thin wrappers) and is
// read through GetItemAmount; every change is announced through the static ms_PlayerEvent.
//
// The implementation is split by concern: GamePlayerItems.cpp (counters, locker, packs, level,
// tickets, spender rank), GamePlayerRecord.cpp (new player, save, load, profile, favourite
// team), GamePlayerCards.cpp (cards, team, scouting offers, card packs, energy),
// GamePlayerModifiers.cpp (task requisites, modifiers, bonuses), GamePlayerLeague.cpp (league
// points, members' anger, daily reward).
#pragma once

#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/GameObjectData.h"
#include "data/PlayerStats.h"
#include "data/ProfileInfo.h"
#include "data/SponsorHandler.h"
#include "logic/ProfileMgr.h"
#include "system/core/VexaEvent.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CCardData;
class CTeamData;
class CShopPackDef;
class CPowerupDef;
class CModifierDef;
class CTaskDef;
class CTaskData;
class CBuildingData;
class CFavoriteTeamData;
class CCityData;
class CEventMgrData;
class CVexaLatentObject;
struct STaskCosts;

class CGamePlayerData : public CGameObjectData
{
public:
    // Item ids with a fixed role beside the counters of CItemDef::EFixedItem.
    enum EItems
    {
        eItemLevel = 135,
        eItemDailyReward = 127,
        eItemTeamNameChange = 137
    };

    struct TItemEventData
    {
        const CItemDef* itemDef = nullptr;
        // Always positive: for a removal the amount removed.
        int amount = 0;
    };

    struct TPackEventData
    {
        const CShopPackDef* packDef = nullptr;
        int amount = 0;
    };

    struct TEvents
    {
        TVexaEvent<const CGamePlayerData> playerChanged;
        TVexaEvent<const CGamePlayerData> levelUp;
        TVexaEvent<TPackEventData> packRemoved;
        TVexaEvent<TPackEventData> packAdded;
        TVexaEvent<TItemEventData> itemsRemoved;
        TVexaEvent<TItemEventData> itemsAdded;
        TVexaEvent<const CCardData> cardAdded;
        TVexaEvent<const CTeamData> teamSelected;
        // Always fired with null.
        TVexaEvent<const CCardData> offersClosed;
        TVexaEvent<const CCardData> cardChanged;
        TVexaEvent<const CCardData> cardInjured;
        TVexaEvent<const CCardData> cardHealed;
        TVexaEvent<const CCardData> cardRenamed;
        // A power-up applied to a team of the player's squad (the team data passes itself).
        TVexaEvent<const CGameObjectData> teamModifiersChanged;

        void Clear();
    };

    // An improvement: a permanent bonus of one modifier property.
    struct TBonus
    {
        int absolute = 0;
        int percent = 0;
        bool operator==(const TBonus& o) const { return absolute == o.absolute && percent == o.percent; }
    };

    // Category → item id → amount; entries never hold 0 or less.
    typedef std::map<int, std::map<int, int>> TLocker;
    typedef std::vector<CModifierDef::TActiveModifier> TModifiers;

    // The one event record of the game; End of a player's data clears every link.
    static TEvents ms_PlayerEvent;

    CGamePlayerData();
    ~CGamePlayerData() override;

    // The player data of the data manager's world data, or null.
    static CGamePlayerData* GetLocalPlayerData();

    // --- Record, new game and persistence (GamePlayerRecord.cpp) ---
    // A new player of the player definition.
    bool Init(const TInitInfo& info) override;
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    void InitProfileInfo();
    void ChangeProfile(const Profile::TProfileInfo& profile);
    // Loads the favourite team's record; the shared failed result (-1) without a favourite team
    // or while a load runs.
    CVexaLatentObject* LoadPlayerFavTeam();
    // Takes ownership.
    void SetFavTeam(CFavoriteTeamData* team);
    void SetCurrentLeagueId(const std::string& id) { m_leagueID = id; }

    // --- Counters and items (GamePlayerItems.cpp) ---
    void AddItems(int itemId, int amount, int analyticsItemType, const char* analyticsLabel);
    void RemoveItems(int itemId, int amount) { AddItems(itemId, -amount, -1, ""); }
    void AddCoins(int amount, int analyticsItemType, const char* label)
    {
        AddItems(CItemDef::eItemCoins, amount, analyticsItemType, label);
    }
    void AddPremiumCoins(int amount, int analyticsItemType, const char* label)
    {
        AddItems(CItemDef::eItemPremium, amount, analyticsItemType, label);
    }
    // Gives back premium currency a failed purchase took: it undoes the spend, it is not
    // premium gained (the spender rank counts only what was received).
    void RefundPremiumCoins(int amount);
    void AddFans(int amount) { AddItems(CItemDef::eItemFans, amount, -1, ""); }
    void AddMembers(int amount) { AddItems(CItemDef::eItemMembers, amount, -1, ""); }
    void AddTravelPoints(int amount) { AddItems(CItemDef::eItemTravelPoints, amount, -1, ""); }
    void AddTickets(int amount);
    void AddXp(int amount);
    void AddPrestige(int amount);
    int GetItemAmount(const CItemDef* def) const;
    int GetItemAmount(int itemId) const;
    bool HasEnoughItems(int itemId, int amount) const;
    int GetCategoryItemAmount(int category) const;
    // Null when the category has no map.
    const std::map<int, int>* GetLockerItemsByCategory(int category) const;
    const std::map<int, int>* GetLockerPacksByCategory(int category) const;
    void AddPack(const CShopPackDef* pack, int amount);
    void RemovePack(const CShopPackDef* pack);
    // How many of the pack the locker holds.
    int GetLockerPackAmount(const CShopPackDef* pack) const;
    // Opens one pack, then removes it; what it gave is added into the maps given.
    void UsePack(const CShopPackDef* pack, std::map<int, int>* fixedOut, std::map<int, int>* extraOut);
    void GiveInitialItems() { AddItems(eItemTeamNameChange, 3, -1, ""); }
    void RemoveAllItems();
    float GetXpPercentage() const;
    void _FixLevelXP();
    // -1 at or above the maximum.
    int GetTicketGenTimeLeft() const;
    void GenerateTickets();
    void SetMaxTickets(int maximum);
    void UpdatePremiumRank();

    // --- Cards, team, scouting offers and packs (GamePlayerCards.cpp) ---
    // A new card record the caller owns; null when the id is not a card definition.
    CCardData* CreateCard(int cardDefId, bool reduceSkills, bool transient);
    // The record now held; null when the id is not a card definition.
    CCardData* AddCard(int cardDefId, bool reduceSkills);
    // Takes the card (or, for an owned definition, counts a copy and destroys nothing: the
    // caller keeps a record that is not stored).
    CCardData* AddCard(CCardData* card);
    // 1 <= copies <= copy counter - 1; anything else sells nothing.
    void SellCard(int cardDefId, int copies);
    void SellAllCards();
    // In the squad (or also on its bench), and, when asked, in the team of a timed event.
    bool IsCardLinedUp(const CCardData* card, bool withBench, bool includeEventTeams) const;
    // Out of the squad and out of every event team (a card lent out plays for nobody here).
    void ClearCardLineUps(const CCardData* card);
    // Takes ownership; the previous team is destroyed.
    void SetSelectedTeam(CTeamData* team);
    void SetPlayerBaseCards(const std::vector<CCardData*>& offers, CCardData* offerCard);
    void FinishPlayerBasePromo(CCardData* keep);
    bool PreOpenCardPack(const CShopPackDef* pack, std::vector<CCardData*>& out);
    void OpenCardPack(const CShopPackDef* pack);
    void UpdateEnergyLevels();
    float GetEnergyRecoveryRate() const;
    void AddCardsXpDebug(int xp);

    // --- Task requisites, modifiers and bonuses (GamePlayerModifiers.cpp) ---
    bool CheckTaskRequisites(const CTaskDef* def, int level, bool payWithPremium, const STaskCosts* costs) const;
    bool CanConstruction(const CTaskDef* def, int level, bool payWithPremium) const
    {
        return CheckTaskRequisites(def, level, payWithPremium, nullptr);
    }
    bool CanBuyTask(const CTaskDef* def, int level, bool payWithPremium) const
    {
        return def != nullptr && CheckTaskRequisites(def, level, payWithPremium, nullptr);
    }
    bool CanBuyTask(const CTaskData* task, bool payWithPremium, const STaskCosts* costs) const;
    bool HaveLevelForTask(const CTaskDef* def, const CBuildingData* building) const;
    void BuyTask(const CTaskData* task, bool payWithPremium);
    const CModifierDef::TActiveModifier* GetActiveModifier(const CModifierDef* modifier) const;
    void PurgeExpiredModifiers();
    int FindActiveModifiers(int ambit, TModifiers& out) const;
    int FindActiveModifiersWithProperty(int prop, TModifiers& out) const;
    int FindGlobalActiveModifiers(TModifiers& out) const;
    int ApplyShopBonusModifiers(int value) const;
    float ApplyShopBonusModifiers(float value) const;
    TBonus CalcInstantPropertyBonus(int prop) const;
    TBonus CalcMoneyProdBonus() const { return CalcInstantPropertyBonus(24); }
    TBonus CalcPlayerRecoveryBonus() const { return CalcInstantPropertyBonus(25); }
    TBonus CalcPrestigeGainBonus() const { return CalcInstantPropertyBonus(26); }
    TBonus CalcCardXPGainModifier() const { return CalcInstantPropertyBonus(34); }
    TBonus CalcRecruitTimeImprovement() const { return GetImprovement(27); }
    TBonus CalcTrainingTimeImprovement() const { return GetImprovement(28); }
    TBonus CalcMarketingTimeImprovement() const { return GetImprovement(29); }
    TBonus CalcCommunicationTimeImprovement() const { return GetImprovement(30); }
    TBonus CalcConstructionTimeImprovement() const { return GetImprovement(31); }
    TBonus CalcInvestigationTimeImprovement() const { return GetImprovement(32); }
    // {0, 0} when the property has none.
    TBonus GetImprovement(int prop) const;
    void ApplyImprovement(const CModifierDef* modifier);
    void ApplyPowerup(const CPowerupDef* powerup);

    // --- League progress, members and daily reward (GamePlayerLeague.cpp) ---
    void AddLeaguePoints(int points);
    void _AddLeaguePoints(int points);
    void CheckLPAdjustment();
    void SetCurrentLeagueGoals(int goals);
    void AddCurrentLeagueGoals(int goals);
    float GetStrikePrestigeMod() const;
    int AddMembersAnger(int prestigeChange, int quality);
    int CalcMembersAnger(int prestigeChange, int quality) const;
    int CheckMembersLost(int anger) const;
    int CheckMembersLost(int prestigeChange, int quality) const
    {
        return CheckMembersLost(CalcMembersAnger(prestigeChange, quality));
    }
    int GetMaxMembersAnger() const;
    int CalcMembersAngerLevel(int anger) const;
    int GetSupportFee() const;
    int GetTier() const { return CPlayerDef::GetTierForLvl(m_level); }
    void CheckDailyReward();
    void GiveDailyReward();
    bool CanBuyDailyBoosterPack() const;

    // --- Reading ---
    const CPlayerDef* GetPlayerDef() const { return dynamic_cast<const CPlayerDef*>(GetDef()); }
    int GetCoins() const { return m_coins; }
    int GetPremium() const { return m_premium; }
    int GetTickets() const { return m_tickets; }
    int GetMaxTickets() const { return m_maxTickets; }
    int GetNextTicketTS() const { return m_nextTicketTS; }
    int GetFans() const { return m_fans; }
    int GetMembers() const { return m_members; }
    int GetXP() const { return m_xp; }
    int GetPrestige() const { return m_prestige; }
    int GetTravelPoints() const { return m_travelPoints; }
    int GetLevel() const { return m_level; }
    int GetPreviousLevel() const { return m_previousLevel; }
    int GetPremiumRank() const { return m_premiumRank; }
    const TLocker& GetLockerItems() const { return m_lockerItems; }
    const TLocker& GetLockerPacks() const { return m_lockerPacks; }
    const std::map<int, int>& GetAccumItems() const { return m_accumItems; }
    const std::map<int, int>& GetAccumPacks() const { return m_accumPacks; }
    const std::map<int, CCardData*>& GetCards() const { return m_cards; }
    CCardData* GetCard(int cardDefId) const;
    CTeamData* GetSelectedTeam() const { return m_selectedTeam; }
    const std::vector<CCardData*>& GetPlayerBaseCards() const { return m_marketCards; }
    CCardData* GetOfferCard() const { return m_offerCard; }
    bool HasOfferNotice() const { return m_offerNotice; }
    void SetOfferNotice(bool notice) { m_offerNotice = notice; }
    const std::map<int, std::vector<int>>& GetPreopenCards() const { return m_preopenCards; }
    int GetLastEnergyTS() const { return m_lastEnergyTS; }
    const TModifiers& GetActiveModifiers() const { return m_activeModifiers; }
    const std::map<int, TBonus>& GetImprovements() const { return m_improvements; }
    SPlayerStats& GetStats() { return m_stats; }
    const SPlayerStats& GetStats() const { return m_stats; }
    CSponsorHandler& GetSponsor() { return m_sponsor; }
    const CSponsorHandler& GetSponsor() const { return m_sponsor; }
    const Profile::TProfileInfo& GetProfile() const { return m_profile; }
    CProfileMgr& GetProfileMgr() { return m_profileMgr; }
    const CProfileMgr& GetProfileMgr() const { return m_profileMgr; }
    int GetEventOffset() const { return m_eventOffset; }
    void SetEventOffset(int seconds) { m_eventOffset = seconds; }
    const std::string& GetFavTeamName() const { return m_favTeamName; }
    const std::string& GetFavTeamId() const { return m_favTeamId; }
    const CFavoriteTeamData* GetFavTeam() const { return m_favTeam; }
    int GetWinRun() const { return m_matchesWon; }
    void SetWinRun(int run) { m_matchesWon = run; }
    int GetMembersAnger() const { return m_membersAnger; }
    int GetStepAnger() const { return m_stepAnger; }
    int GetLeagueDefID() const { return m_leagueDefID; }
    const CLeagueDef* GetLeagueDef() const;
    const std::string& GetLeagueID() const { return m_leagueID; }
    int GetLeagueState() const { return m_leagueState; }
    void SetLeagueState(int state) { m_leagueState = state; }
    int GetLeaguePoints() const { return m_leaguePoints; }
    int GetNextLeagueDay() const { return m_nextLeagueDay; }
    void SetNextLeagueDay(int day) { m_nextLeagueDay = day; }
    int GetLeagueAdjust() const { return m_leagueAdjust; }
    int GetLeaguePlayed() const { return m_leaguePlayed; }
    void SetLeaguePlayed(int time) { m_leaguePlayed = time; }
    int GetCurrentLeagueGoals() const { return m_currentLeagueGoals; }
    CLeagueDef::TLeagueStrike& GetStrike() { return m_strike; }
    const CLeagueDef::TLeagueStrike& GetStrike() const { return m_strike; }
    int GetLastBDBDay() const { return m_lastBDBDay; }
    void SetLastBDBDay(int day) { m_lastBDBDay = day; }
    int GetRewardTs() const { return m_rewardTs; }
    int GetConsecutiveDays() const { return m_consecutiveDays; }
    // The resource change command's daily-reward edits: the stamp moved, the streak grown.
    void MoveRewardTs(int seconds) { m_rewardTs += seconds; }
    void AddConsecutiveDays(int days) { m_consecutiveDays += days; }
    int GetLastDayRewardGiven() const { return m_lastDayRewardGiven; }
    bool IsRewardReady() const { return m_rewardReady; }

private:
    // The change a counter takes from max(0, counter + amount).
    static int _AddClamped(int& counter, int amount);
    int* _Counter(int itemId);
    const int* _Counter(int itemId) const;
    // Changes a counter by its rule; the amount actually changed (signed).
    int _ApplyCounter(int itemId, int amount, int analyticsItemType, const char* label);
    // Changes a locker entry; the amount actually changed (signed).
    static int _ChangeLocker(TLocker& locker, int category, int id, int amount);
    void _FireItemEvents(const CItemDef* def, int itemId, int applied);
    void _OnLevelsGained();
    void _UpdatePublicMembers();
    void _MarkAssociationPopularity();
    void _CheckRootQuests();
    void _UpdateActiveQuests(int kind);
    CCityData* _City() const;
    // The city's timed-event records, whose teams hold cards too; null without a city.
    CEventMgrData* _Events() const;
    // Transient card objects of the given definitions (shown as copies of owned cards); ids
    // without a card definition are left out.
    void _CreatePreviewCards(const std::vector<int>& cardDefIds, std::vector<CCardData*>& out);
    void _DestroyOwned();
    void _ClearRecord();
    void OnFavTeamLoadedCB(CVexaLatentObject* result);

    Profile::TProfileInfo m_profile;
    CProfileMgr m_profileMgr;
    int m_eventOffset = 0;
    int m_premium = 0;
    int m_premiumRank = CPlayerDef::ePlancton;
    int m_coins = 0;
    int m_tickets = 0;
    int m_prestige = 0;
    int m_members = 0;
    int m_xp = 0;
    int m_travelPoints = 0;
    int m_fans = 0;
    int m_level = 1;
    int m_previousLevel = 1;
    int m_matchesWon = 0;
    int m_membersAnger = 0;
    int m_stepAnger = 0;
    std::map<int, CCardData*> m_cards;
    int m_maxTickets = 0;
    int m_nextTicketTS = 0;
    int m_lastEnergyTS = 0;
    CTeamData* m_selectedTeam = nullptr;
    TLocker m_lockerPacks;
    TLocker m_lockerItems;
    std::map<int, int> m_accumItems;
    std::map<int, int> m_accumPacks;
    int m_lastBDBDay = 0;
    int m_rewardTs = 0;
    int m_consecutiveDays = 0;
    bool m_rewardReady = false;
    int m_lastDayRewardGiven = 0;
    int m_leagueState = 0;
    CLeagueDef::TLeagueStrike m_strike;
    int m_leagueDefID = -1;
    std::string m_leagueID;
    int m_leaguePoints = 0;
    int m_nextLeagueDay = 0;
    int m_leagueAdjust = 0;
    int m_leaguePlayed = 0;
    int m_currentLeagueGoals = 0;
    std::string m_favTeamName;
    std::string m_favTeamId;
    CFavoriteTeamData* m_favTeam = nullptr;
    // The favourite team's record while its load runs (owned), and that load.
    CFavoriteTeamData* m_favTeamLoading = nullptr;
    CVexaLatentObject* m_pFavTeamLoad = nullptr;
    std::vector<CCardData*> m_marketCards;
    CCardData* m_offerCard = nullptr;
    bool m_offerNotice = false;
    std::map<int, std::vector<CCardData*>> m_preopenObjects;
    std::map<int, std::vector<int>> m_preopenCards;
    TModifiers m_activeModifiers;
    std::map<int, TBonus> m_improvements;
    SPlayerStats m_stats;
    CSponsorHandler m_sponsor;
};

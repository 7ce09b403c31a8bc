// CGamePlayer: the local player at run time, held by the game world over the player's data. It
// keeps a run-time card per owned card and a team over the selected team, counts the badges of
// new cards, new locker items and new power-ups, drives the player's periodic work from its
// tick (card energy at most every 60 game seconds and never during a match, tickets when due,
// expired modifiers every 60 ticks) and runs the player's commands for screens.
#pragma once

#include "data/GamePlayerData.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CCard;
class CCardData;
class CFavoriteTeamData;
class CTeam;
class CTeamData;
class CVexaKeyValueStore;
class CVexaLatentObject;

class CGamePlayer : public CGameObject
{
public:
    struct TEvents
    {
        TVexaEvent<CGameObject> notifsChanged;
        TVexaEvent<CGameObject> levelUp;
        TVexaEvent<CGameObject> teamChanged;
    };

    // Card definition ids shown as new, kept across sessions under "pendingNewCards".
    struct TPendingCardNotifs
    {
        std::set<int> ids;
        // Ascending, joined by ",".
        std::string ToString() const;
        // Each part that is a whole number in range is added; anything else is skipped.
        void FromString(const std::string& text);
    };

    static constexpr int kPurgeTicks = 60;
    static constexpr float kEnergyInterval = 60.0f;
    static constexpr const char* kPendingCardsKey = "pendingNewCards";

    // The game world's player; null when no game world exists.
    static CGamePlayer* GetInstance();

    CGamePlayer();
    ~CGamePlayer() override;

    // Cards, pending new cards, pack badges, the team, the player's events, then one energy
    // update and ticket generation. False without player data.
    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Tick() override;

    // The player's data; null before Init.
    CGamePlayerData* GetPlayerData() const;
    // The event team when one is set, else the selected team.
    CTeam* GetSelectedTeam() const { return m_eventTeam != nullptr ? m_eventTeam : m_team; }
    void SetEventTeam(CTeam* team) { m_eventTeam = team; }
    // The data of the team in use: the run-time selected team's (an event team while one plays),
    // else the local player data's own selection; null without either.
    static CTeamData* SelectedTeamData();
    bool IsInLeague() const;
    bool IsCardLinedUp(const CCard* card) const;
    CCard* FindCardByDefID(int cardDefId) const;
    int GetCardCounter(int cardDefId) const;
    // Cards holding more than two copies.
    int GetCardUpgradeNotifier() const;
    const std::map<int, CCard*>& GetCards() const { return m_cards; }

    // --- Badges ---
    int GetLockerTotalNotifs() const;
    int GetUnseenTotal() const { return m_unseenTotal; }
    int GetLockerCategoryNotifs(int category) const;
    int GetLockerItemNotifs(int itemId) const;
    void ClearLockerTotalNotifs();
    void ClearLockerCategoryNotifs(int category);
    // -1 clears every item badge.
    void ClearLockerItemNotifs(int itemId);
    // Units of a power-up item added since the screens last looked (0 when none).
    int GetPowerupNewAmount(int itemId) const;
    void AddPowerupNewAmount(int itemId, int amount) { m_powerupNewAmounts[itemId] += amount; }
    // The player has seen them (opened the power-up's row or used one).
    void ResetPowerupNewAmount(int itemId) { m_powerupNewAmounts.erase(itemId); }
    int GetNewCardsNotifs() const { return m_newCards; }
    void ClearNewCardsNotifs();
    void AddPendingNewCardNotif(int cardDefId);
    void ClearPendingNewCardNotifs();
    const TPendingCardNotifs& GetPendingNewCards() const { return m_pending; }

    // --- Command helpers ---
    // The club's name of the player's profile (empty until the player names the club).
    std::string GetTeamName() const;
    // Null without a unit of item 137; otherwise the profile change paying one.
    CVexaLatentObject* ChangeTeamName(const std::string& name);
    // A rename has been started in this run.
    bool HasChangedTeamName() const { return m_teamNameChanged; }
    CVexaLatentObject* ChangeFavTeam(CFavoriteTeamData* team, int tokens);
    bool CanUseItemPack(int packId) const;
    bool UseItemPack(int packId);
    // The pack preview; the shared failed result while one is pending. Succeeds with a non-empty
    // card list.
    TVexaLatentResult<std::vector<CCardData*>>* PreOpenCardPack(int packId);
    CVexaLatentObject* OpenCardPack(int packId);
    bool UseAccelerator(int itemId, int taskDataId, bool payWithPremium);
    bool UsePowerup(int powerupId, bool buyWithPremium);

    TEvents& GetEvents() { return m_events; }
    // The key-value store of the pending new cards: the data manager's.
    static CVexaKeyValueStore* Store();

protected:
    // The match manager's current match is being played.
    virtual bool _IsMatchRunning() const;

private:
    void _UpdateEnergyLevels();
    void _GenerateTickets();
    void _BuildTeam(CTeamData* team);
    void _AddCard(const CCardData* card, bool isNew);
    void _AddBadge(int category, int id, int amount);
    void _RemoveBadge(int category, int id, int amount);
    void _DestroyCards();
    void _SavePending();

    void OnPackAddedCB(CGamePlayerData::TPackEventData* data);
    void OnItemsAddedCB(CGamePlayerData::TItemEventData* data);
    void OnPackRemovedCB(CGamePlayerData::TPackEventData* data);
    void OnItemsRemovedCB(CGamePlayerData::TItemEventData* data);
    void OnNewCardAddedCB(const CCardData* card);
    void OnLevelUp(const CGamePlayerData*);
    void OnChangeTeam(const CTeamData* team);
    void OnPreOpenedCB(CVexaLatentObject* latent);

    CGamePlayerData* m_player = nullptr;
    std::map<int, CCard*> m_cards;
    std::map<int, int> m_powerupNewAmounts;
    CTeam* m_team = nullptr;
    CTeam* m_eventTeam = nullptr;
    int m_purgeCountdown = kPurgeTicks;
    bool m_teamNameChanged = false;
    std::map<int, int> m_itemBadges;
    std::map<int, int> m_categoryBadges;
    int m_unseenTotal = 0;
    int m_newCards = 0;
    bool m_levelUpPending = false;
    float m_lastEnergyUpdate = 0.0f;
    TPendingCardNotifs m_pending;
    TVexaLatentResult<std::vector<CCardData*>> m_preOpenResult;
    CVexaLatentObject* m_pPreOpen = nullptr;
    TEvents m_events;
    TVexaEvent<CGamePlayerData::TPackEventData>::TLink m_packAddedLink;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_itemsAddedLink;
    TVexaEvent<CGamePlayerData::TPackEventData>::TLink m_packRemovedLink;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_itemsRemovedLink;
    TVexaEvent<const CCardData>::TLink m_cardAddedLink;
    TVexaEvent<const CGamePlayerData>::TLink m_levelUpLink;
    TVexaEvent<const CTeamData>::TLink m_teamLink;
};

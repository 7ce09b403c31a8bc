// The pre-match statistics screen ("statistics") and its two league widgets: the head-to-head
// table ("historicChart") and the streak row ("streak"). The screen compares the player's team
// with the rival (names, shields, formations, strategies, quality bars), shows what is at stake
// for the kind of competition, sells the reveal of the rival's strategy, offers tickets when the
// player cannot pay, charges the ticket and opens the kick-off screen ("previous") on top of it.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace kengine
{
class Sprite;
} // namespace kengine
class CBarGraph;
class CCard;
class CCardData;
class CChampionship;
class CDuel;
class CDuelRewards;
class CGameObjectData;
class CCustomButton;
class CHeaderCompBack;
class CPowerupSpark;
class CShadowLabel;
class CShopPackDef;
class CTeam;
class CTeamData;
class CVexaLatentObject;

// The head-to-head table of a league match: won, drawn and lost of the player and the rival.
class CHistoricChart : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "historicChart";
    static constexpr const char* kCCBFile = "common/resources/layout/components/partidoComps/partidoTablaHistorico.ccbi";

    class THCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Won, drawn, lost; not owned. A missing or short list shows 0.
        const std::vector<int>* player = nullptr;
        const std::vector<int>* rival = nullptr;
    };

    ~CHistoricChart() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // 0 won, 1 drawn, 2 lost.
    CShadowLabel* GetPlayerLabel(int column) const { return column >= 0 && column < 3 ? m_player[column] : nullptr; }
    CShadowLabel* GetRivalLabel(int column) const { return column >= 0 && column < 3 ? m_rival[column] : nullptr; }

private:
    CShadowLabel* m_historico = nullptr;
    CShadowLabel* m_captions[3] = {nullptr, nullptr, nullptr};
    CShadowLabel* m_tu = nullptr;
    CShadowLabel* m_rivalCaption = nullptr;
    CShadowLabel* m_player[3] = {nullptr, nullptr, nullptr};
    CShadowLabel* m_rival[3] = {nullptr, nullptr, nullptr};
};

// The last five league results of the player and the rival, with today's match as "?".
class CStreakIndicator : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "streak";
    static constexpr const char* kCCBFile = "common/resources/layout/components/partidoComps/partidoRachaComp.ccbi";
    static constexpr int kResults = 5;

    class TSIInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Most recent first; -1 is no result. Not owned; entries past five are not shown.
        const std::deque<int>* player = nullptr;
        const std::deque<int>* rival = nullptr;
    };

    ~CStreakIndicator() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // 0 lost, 1 drawn, 2 won, -1 none (empty text, dark sprite); any other value changes nothing.
    static void Applyresult(int result, CShadowLabel* label, kengine::Sprite* sprite);

    // Keys 0 to 4.
    CShadowLabel* GetPlayerLabel(int key) const;
    kengine::Sprite* GetPlayerSprite(int key) const;
    CShadowLabel* GetRivalLabel(int key) const;
    kengine::Sprite* GetRivalSprite(int key) const;
    CShadowLabel* GetTodayLabel(bool player) const { return player ? m_tDay0 : m_rDay0; }

private:
    static void _ApplyQueue(const std::deque<int>* queue, const std::map<int, CShadowLabel*>& labels,
                            const std::map<int, kengine::Sprite*>& sprites);

    CShadowLabel* m_equipo01 = nullptr;
    CShadowLabel* m_equipo02 = nullptr;
    CShadowLabel* m_today = nullptr;
    CShadowLabel* m_tDay0 = nullptr;
    CShadowLabel* m_rDay0 = nullptr;
    std::map<int, CShadowLabel*> m_tDays;
    std::map<int, kengine::Sprite*> m_tSprites;
    std::map<int, CShadowLabel*> m_rDays;
    std::map<int, kengine::Sprite*> m_rSprites;
};

class CMatchStatistics : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "statistics";
    static constexpr const char* kCCBFile = "common/resources/layout/game/previous/statistics.ccbi";

    static constexpr int kTicketsItem = 102;
    static constexpr int kPrestigeItem = 106;
    static constexpr int kProtectedIcon = 315;
    // The shop's category and sub-category of tickets, and the opportunity's ad zone.
    static constexpr int kTicketShopCategory = 1;
    static constexpr int kTicketSubcategory = 1;
    static constexpr int kTicketAdZone = 2;
    static constexpr int kDuelTutorial = 56184;
    static constexpr int kStrategyTutorial = 56167;
    static constexpr int kWarningTutorial = 56145;
    static constexpr float kRevealFade = 0.5f;

    class TMSInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TMSInitInfo() { touch = true; }
        explicit TMSInitInfo(CChampionship* championship) : championship(championship) { touch = true; }
        // The coming match's competition; not owned.
        CChampionship* championship = nullptr;
    };

    // The opportunity offer the screen would make: the pack, the price and the tickets missing.
    struct STicketOffer
    {
        const CShopPackDef* pack = nullptr;
        int price = 0;
        int quantity = 0;
    };

    // Opens the screen on the hub with the championship (the callers' road).
    static CMatchStatistics* Open(CChampionship* championship);

    ~CMatchStatistics() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Buttons.
    void OnEdit(kengine::Object* sender, unsigned int event);
    void OnPremium(kengine::Object* sender, unsigned int event);
    void OnPlay(kengine::Object* sender, unsigned int event);
    // Latent answers.
    void OnPlayerModified(CVexaLatentObject* result);
    void OnDuelStarted(CVexaLatentObject* result);
    void OnRevealStats(CVexaLatentObject* result);
    void OnDuelStrategySeen(CVexaLatentObject* result);
    void OnWarning(CVexaLatentObject* result);
    void OnPrestigeWarning(CVexaLatentObject* result);
    void OnBuyItemCB(CVexaLatentObject* result);
    void OnOpportunityCB(CVexaLatentObject* result);
    // Events.
    void OnTeamUpdated(CTeam* team);
    void OnCardUpdated(const CCardData* card);
    void OnDuelUpdatedCB(const CGameObjectData* duel);

    // The match's kind: 0 challenge, 1 league, 2 duel, 3 event challenge, -1 none.
    int GetChampionshipType() const;
    int GetTicketCost() const;
    int GetRevealStrategyCost() const;
    // The checks before the match; the first that fails tells the player and answers false.
    bool CanPlay();
    void PremiumPaid();
    void OfferTickets(int cost);
    // The opportunity pack for the tickets missing to pay the cost; no pack when none fits.
    STicketOffer FindTicketOffer(int cost) const;
    void RefreshStrategies();
    void RefreshBars();

    CChampionship* GetChampionship() const { return m_championship; }
    CTeam* GetLocalTeam() const { return m_localTeam; }
    CTeam* GetRivalTeam() const { return m_rivalTeam; }
    bool IsStrategyRevealed() const { return m_strategyRevealed; }
    bool IsLeavingForMatch() const { return m_leavingForMatch; }
    bool CanWarnLineUp() const { return m_warnLineUp; }
    bool CanWarnPrestige() const { return m_warnPrestige; }
    bool CanOfferTickets() const { return m_offerTickets; }
    CPowerupSpark* GetLocalSpark() const { return m_localSpark; }
    CPowerupSpark* GetRivalSpark() const { return m_rivalSpark; }
    // Named members of the layout, for the host's scripts and the tests.
    CShadowLabel* GetLabel(const std::string& name) const;
    kengine::Node* GetStar(bool rival) const { return rival ? m_rivalStar : m_localStar; }
    CBarGraph* GetBarGraph(bool rival) const { return rival ? m_rivalBarGraph : m_barGraph; }
    CCustomButton* GetPlayButton() const { return m_playButton; }
    CCustomButton* GetEditButton() const { return m_editBtn; }
    CCustomButton* GetRevealButton() const { return m_revealBtn; }
    CHeaderCompBack* GetHeaderBack() const { return m_headerBack; }
    CStreakIndicator* GetStreak() const { return m_rachas; }
    CHistoricChart* GetHistoric() const { return m_historico; }

private:
    void _InitFromChampionship();
    // The duel's own checks (bully, the day's duels, prestige); the first that fails tells.
    bool _CanPlayDuel(const CDuel* duel);
    void _InitDuelRewards(const CDuel* duel);
    void _InitPlayer();
    void _InitRival();
    void _InitStreak(const std::deque<int>& player, const std::deque<int>& rival);
    void _InitHistoricStadistics(const std::vector<int>& player, const std::vector<int>& rival);
    void _RefreshTicketsHeld();
    void _RefreshLocalLabels();
    void _ShowRivalTactics();
    void _SetLocalSpark(bool wanted);
    void _ReleaseSparks();
    void _ReleaseLocalTeam();
    void _OpenKickOff();
    void _CloseWaitPopup();
    void _ShowWaitPopup();

    CChampionship* m_championship = nullptr;
    CTeam* m_localTeam = nullptr;
    // The team this screen made for an event challenge; destroyed with the screen.
    CTeam* m_ownedLocalTeam = nullptr;
    CTeam* m_rivalTeam = nullptr;
    // The kind of match, read once: onExit may come after the championship is gone.
    int m_type = -1;
    bool m_strategyRevealed = false;
    bool m_warnLineUp = true;
    bool m_warnPrestige = true;
    bool m_offerTickets = true;
    bool m_leavingForMatch = false;
    bool m_cardChanged = false;
    bool m_waitShown = false;
    // Entered the stage initialised; the pop ends the screen before it leaves the stage.
    bool m_onStage = false;
    bool m_initialised = false;
    int m_ticketCostShown = 0;
    CPowerupSpark* m_localSpark = nullptr;
    CPowerupSpark* m_rivalSpark = nullptr;
    static constexpr int kTeamLink = 1;
    static constexpr int kCardLink = 2;
    static constexpr int kDuelLink = 3;
    // The duel rewards panel under "duelosPremiosLista", initialised for a duel.
    CDuelRewards* m_duelRewards = nullptr;

    CShadowLabel* m_strategy = nullptr;
    CShadowLabel* m_rivalStrategy = nullptr;
    CShadowLabel* m_formationName = nullptr;
    CShadowLabel* m_rivalFormationName = nullptr;
    kengine::Node* m_localStar = nullptr;
    kengine::Node* m_rivalStar = nullptr;
    CBarGraph* m_barGraph = nullptr;
    CBarGraph* m_rivalBarGraph = nullptr;
    kengine::Node* m_premiumNode = nullptr;
    CCustomButton* m_revealBtn = nullptr;
    CCustomButton* m_playButton = nullptr;
    CCustomButton* m_editBtn = nullptr;
    CHeaderCompBack* m_headerBack = nullptr;
    CStreakIndicator* m_rachas = nullptr;
    CHistoricChart* m_historico = nullptr;
};

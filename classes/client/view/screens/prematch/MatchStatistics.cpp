/*
 * Shows a championship's two teams side by side before a match, charges the tickets and hands over
 * to the kick-off screen. Init reads the competition type first, as it decides the visible blocks,
 * the ticket cost and whether the rival's tactics start revealed; the player's and rival's sides
 * are then built from that. Play runs the checks in CanPlay, then a chain of asynchronous commands
 * whose callbacks either open the kick-off or return the screen to its idle state. The reveal is a
 * second such chain and ends in PremiumPaid. Team, card and duel events refresh the labels and
 * bars while the screen is open.
 */
#include "view/screens/prematch/MatchStatistics.h"

#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/duels/DuelRewards.h"
#include "view/screens/finish/ShieldNode.h"
#include "view/screens/prematch/MatchStatisticsRoutes.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "content/TeamDefs.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/TeamData.h"
#include "logic/Challenge.h"
#include "logic/DuelMgr.h"
#include "logic/Championship.h"
#include "logic/EventChallenge.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/GameRandomizer.h"
#include "logic/LeagueMgr.h"
#include "logic/Team.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdDuel.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "data/TutorialMgrData.h"
#include "system/AdsMgr.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"

#include "kengine/IntervalActions.h"

#include <algorithm>
#include <cmath>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// Results run from oldest to newest, so surplus ones are dropped at the front and the padding goes
// in there too. If kResults were 5, {1, 0} would become {-1, -1, -1, 1, 0}, which keeps the latest
// match in the last place.
std::deque<int> LastResults(const CLeagueDef::TLeagueStrike& strike)
{
    // The newest results, as many as the indicator shows; missing ones are no result.
    std::deque<int> results(strike.lastResults.begin(), strike.lastResults.end());
    while (results.size() > static_cast<std::size_t>(CStreakIndicator::kResults))
        results.pop_front();
    while (results.size() < static_cast<std::size_t>(CStreakIndicator::kResults))
        results.push_front(-1);
    return results;
}
} // namespace

namespace
{
const RgbColor kRevealedColour{255, 255, 255};
// Used with the question-mark placeholders while the rival's tactics are hidden. _ShowRivalTactics
// sets the other colour back together with the real text.
const RgbColor kHiddenColour{166, 166, 166};

// Members the screen keeps by name (labels and holders); the typed ones are bound apart.
const char* const kNamedMembers[] = {
    "teamName", "rivalName", "escudo1", "escudo2", "vs_lbl", "lbl_win", "lbl_draw", "lbl_lose", "winValue_lbl",
    "drawValue_lbl", "loseValue_lbl", "statsDescriptor", "rivalStatsDescriptor", "lbl_premiumBtn", "lbl_precio",
    "tacticaNoVisibleNode", "iconNode", "tacticaNoVisibleLbl", "condicionesNode", "lbl_condTitle", "lbl_precond",
    "lbl_star1", "lbl_star2", "lbl_star3", "enfrentamientosNode", "duelosPremiosLista", "nodebtnjugartickets",
    "lbl_play", "lbl_ticketCost", "cantidad_v2"};

// Null when there is no player; callers test the result before they use it.
CGamePlayerData* PlayerData()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetPlayerData() : nullptr;
}

// Read from the player's items on each call, so a purchase or payment shows up without a cached
// count to update. Without a player it is 0, which makes any positive cost count as not covered.
int TicketsHeld()
{
    const CGamePlayerData* player = PlayerData();
    return player != nullptr ? player->GetItemAmount(CMatchStatistics::kTicketsItem) : 0;
}

const CPlayerDef* PlayerDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}

bool IsTutorialDone(int id)
{
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    const CTutorialMgrData* data = tutorials != nullptr ? tutorials->GetTutorialMgrData() : nullptr;
    // Without a tutorial record there is nothing to lead the player through.
    return data == nullptr || data->IsTutoDone(id);
}

void StartTutorial(int id)
{
    if (CTutorialMgr* tutorials = CTutorialMgr::GetInstance())
        tutorials->InitTutorial(id, true);
}

bool AnyTutorialRunning()
{
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    return tutorials != nullptr && tutorials->IsAnyTutorialRunning();
}

void PlayMusic(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(name, true, false);
}

std::string FormationLabel(const CFormationDef* formation)
{
    return formation != nullptr ? popupopener::Localized(formation->GetName().c_str()) : std::string();
}

std::string StrategyLabel(const CStrategyDef* strategy)
{
    return strategy != nullptr ? popupopener::Localized(strategy->GetName().c_str()) : std::string();
}

// A missing team or strategy gives -1, which Compare passes on like any other type.
int StrategyType(const CTeam* team)
{
    const CStrategyDef* strategy = team != nullptr ? team->GetStrategy() : nullptr;
    return strategy != nullptr ? strategy->GetType() : -1;
}

// The sign decides the star in RefreshStrategies: below 0 it goes to the local side, above 0 to
// the rival, and 0 shows none. CanPlay also tests for exactly 1 to start the strategy tutorial.
int Compare(const CTeam* local, const CTeam* rival)
{
    return CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(StrategyType(local)),
                                 static_cast<CStrategyDef::EStrategyType>(StrategyType(rival)));
}

bool HasTacticShield(const CTeam* team)
{
    const CTeamData* data = team != nullptr ? team->GetTeamData() : nullptr;
    return data != nullptr && data->HasTacticShield();
}

TVexaLatentResult<bool>* BasicPopup(const char* title, const char* text)
{
    CBasicPopup::TBPInitInfo info;
    info.title = popupopener::Localized(title);
    info.text = popupopener::Localized(text);
    return CBasicPopup::AddPopUp(info);
}

// Accept is labelled "back" and cancel "continue", so the answers read the other way round from a
// usual confirmation: true means the player stays to change something, false means go on to the
// match. OnWarning and OnPrestigeWarning depend on this order.
TVexaLatentResult<bool>* WarningPopup(const char* title, const char* text)
{
    CConfirmationPopup::TBPInitInfo info;
    info.title = popupopener::Localized(title);
    info.text = popupopener::Localized(text);
    // The buttons localise their own titles.
    info.acceptText = "##IDS_BT_BACK##";
    info.cancelText = "##IDS_BT_CONTINUE##";
    return CConfirmationPopup::AddPopUp(info);
}

void ErrorPopup()
{
    CErrorPopup::TBPInitInfo info;
    info.text = popupopener::Localized("##IDS_ERROR_GARRAFAL##");
    CErrorPopup::CreateAndAddPopUp(info);
}

CVexaLatentResult* OpenTicketShop()
{
    return CListPopUp::OpenShopItemList(popupopener::Localized("##IDS_RES_TICKET##"),
                                        CMatchStatistics::kTicketShopCategory, CMatchStatistics::kTicketSubcategory, 2);
}

// A succeeded confirmation: its answer (true accept), else -1.
int Answer(CVexaLatentObject* result)
{
    // The cast also covers a null result or one of another type. The third value, -1, keeps a
    // popup that failed or never gave an answer apart from a deliberate "continue", which is 0.
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    if (answer == nullptr || answer->GetStatus() != eLatentSucceeded)
        return -1;
    return answer->GetResult() ? 1 : 0;
}
} // namespace

// ---------------------------------------------------------------- opening and life cycle

CMatchStatistics* CMatchStatistics::Open(CChampionship* championship)
{
    // Scene and championship are tested before a layer is taken, so no screen is fetched when
    // there is nowhere to push it or nothing to show.
    CGameScene* hub = OpeningScene();
    if (hub == nullptr || championship == nullptr)
        return nullptr;
    auto* screen = popupopener::TakeLayer<CMatchStatistics>();
    if (screen == nullptr || !screen->Init(TMSInitInfo(championship)))
    {
        VexaLogger("ERROR", "CMatchStatistics: the statistics screen cannot be opened");
        return nullptr;
    }
    hub->PushLayer(screen, false);
    return screen;
}

// End may already have run by now. It nulls the team pointers after deleting them, so a second
// pass does not delete a team twice.
CMatchStatistics::~CMatchStatistics()
{
    End();
}

bool CMatchStatistics::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Each Init arms both warnings and the ticket offer again. They are switched off one by one in
    // OnWarning, OnPrestigeWarning and OfferTickets, so a choice lasts for one opening of the
    // screen.
    m_warnLineUp = true;
    m_warnPrestige = true;
    m_offerTickets = true;
    // _SetLocalSpark creates a spark only when this pointer is null, so it has to be cleared
    // before _InitPlayer runs.
    m_localSpark = nullptr;
    m_rivalSpark = nullptr;

    const std::pair<const char*, const char*> statics[] = {
        {"vs_lbl", "##IDS_GEN_VS##"},
        {"lbl_win", "##IDS_DUELS_CLASH_WIN##"},
        {"lbl_draw", "##IDS_DUELS_CLASH_DRAW##"},
        {"lbl_lose", "##IDS_DUELS_CLASH_LOSE##"},
        {"statsDescriptor", "##IDS_PREVIOPARTIDO_EQUIPO##"},
        {"rivalStatsDescriptor", "##IDS_PREVIOPARTIDO_EQUIPO##"},
        {"lbl_premiumBtn", "##IDS_PREVIOPARTIDO_VERTACTICA##"}};
    for (const auto& entry : statics)
        if (CShadowLabel* label = GetLabel(entry.first))
            label->setString(popupopener::Localized(entry.second));

    if (m_editBtn != nullptr)
        m_editBtn->Init(CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_CAMBIAR_EQUIPO##",
                                                             kengine::cccontrol_selector(&CMatchStatistics::OnEdit)));
    if (m_revealBtn != nullptr)
        m_revealBtn->Init(
            CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CMatchStatistics::OnPremium)));
    if (m_playButton != nullptr)
        m_playButton->Init(
            CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CMatchStatistics::OnPlay)));
    if (m_headerBack != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        back.popOnBack = true;
        m_headerBack->Init(back);
    }

    // Cleared before updates are scheduled, so a card change left over from an earlier use does
    // not trigger a refresh of the bars.
    m_cardChanged = false;
    m_leavingForMatch = false;
    scheduleUpdate();
    // Init receives the base record, so the championship is reached by a cast. A record of another
    // type leaves it null, the type becomes -1 and the default branches apply, with a ticket cost
    // of 0.
    const auto* record = dynamic_cast<const TMSInitInfo*>(&info);
    m_championship = record != nullptr ? record->championship : nullptr;
    const CChampionshipDef* def = m_championship != nullptr ? m_championship->GetChampionshipDef() : nullptr;
    // The type is kept apart from the championship. End clears m_championship but leaves m_type,
    // so onExit can still choose the right music afterwards.
    m_type = def != nullptr ? def->GetType() : -1;
    if (m_championship == nullptr)
        VexaLogger("ERROR", "CMatchStatistics: opened without a championship");

    // The order matters: _InitFromChampionship sets m_strategyRevealed, which _InitRival reads to
    // choose between real tactics and placeholders. Both teams must exist before the bars are
    // scaled and the strategies compared below.
    _InitFromChampionship();
    _InitPlayer();
    _InitRival();
    // Both graphs need the same scale or equal bars would stand for different values. With tops of
    // 70 and 85, both are set to 85. While the rival is hidden this is skipped, and PremiumPaid
    // does it at the reveal.
    if (m_strategyRevealed && m_barGraph != nullptr && m_rivalBarGraph != nullptr)
    {
        const int maximum = std::max(CBarGraph::GetMaxValue(m_localTeam), CBarGraph::GetMaxValue(m_rivalTeam));
        m_barGraph->SetMaxValue(maximum, false);
        m_rivalBarGraph->SetMaxValue(maximum, false);
    }
    RefreshStrategies();
    // Set after everything above is built, because the button handlers, onEnter and the duel and
    // payment callbacks use it as their guard.
    m_initialised = true;
    return IsInitialised();
}

// Undoes Init. The rival team was created by _InitRival and is deleted here, while the local team
// may belong to the player, so _ReleaseLocalTeam decides about that one. The base class ends last,
// after the layout members used here are finished with.
void CMatchStatistics::End()
{
    // The panel is a child of the layout, found by _InitDuelRewards and not owned here, so the
    // pointer is dropped without a delete.
    m_duelRewards = nullptr;
    ReleaseOwned();
    _CloseWaitPopup();
    _ReleaseSparks();
    for (const char* holder : {"escudo1", "escudo2"})
        shieldnode::Clear(GetMember(holder));
    delete m_rivalTeam;
    m_rivalTeam = nullptr;
    _ReleaseLocalTeam();
    unscheduleUpdate();
    m_championship = nullptr;
    m_initialised = false;
    CBaseCCBLayer::End();
}

void CMatchStatistics::_ReleaseLocalTeam()
{
    // The team made for an event challenge is this screen's; the player's own team is not.
    if (m_ownedLocalTeam != nullptr)
    {
        CGamePlayer* player = CGamePlayer::GetInstance();
        // The player must let go of the event team before it is deleted; otherwise GetSelectedTeam
        // would go on returning a destroyed object.
        if (player != nullptr && player->GetSelectedTeam() == m_ownedLocalTeam)
            player->SetEventTeam(nullptr);
        delete m_ownedLocalTeam;
        m_ownedLocalTeam = nullptr;
    }
    m_localTeam = nullptr;
}

// The pointers are nulled after the release, so a later call skips them and _SetLocalSpark can
// create a new one.
void CMatchStatistics::_ReleaseSparks()
{
    if (m_localSpark != nullptr)
        m_localSpark->ReleaseCCBLayer();
    if (m_rivalSpark != nullptr)
        m_rivalSpark->ReleaseCCBLayer();
    m_localSpark = nullptr;
    m_rivalSpark = nullptr;
}

CSceneLayer::TDisplayConfig CMatchStatistics::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMatchStatistics::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo info = CHeaderCompMain::THeaderDisplayInfo::Context(
        "##IDS_GEN_LAB_STATISTICS##", m_championship != nullptr ? Localized(m_championship->GetMatchLabel()) : std::string());
    info.showEventNode = GetChampionshipType() == CChampionshipDef::eTypeLimitedChallenge;
    return info;
}

// Besides the music, this starts the duel tutorial and may offer tickets. The strategies are
// compared again because the team can have changed while another screen was in front.
void CMatchStatistics::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!m_initialised)
        return;
    // Set after the initialised test, so onExit changes the music back only for an entry that
    // really got this far.
    m_onStage = true;
    RefreshStrategies();
    PlayMusic(CSoundMgr::MUS_03);
    if (GetChampionshipType() == CChampionshipDef::eTypeDuel && !IsTutorialDone(kDuelTutorial))
        StartTutorial(kDuelTutorial);
    // The duel tutorial is started just above, so if it is now running no offer appears on top of
    // it. The offer is also limited to players who hold fewer tickets than the match costs.
    const int cost = GetTicketCost();
    if (!AnyTutorialRunning() && TicketsHeld() < cost)
        OfferTickets(cost);
}

void CMatchStatistics::onExit()
{
    CBaseCCBLayer::onExit();
    // The flag is read and cleared before the early return, so each entry is answered by one exit
    // even when the music is left alone. On the way to a match, m_leavingForMatch leaves the
    // choice of music to the next screen.
    const bool entered = m_onStage;
    m_onStage = false;
    if (!entered || m_leavingForMatch)
        return;
    PlayMusic(GetChampionshipType() == CChampionshipDef::eTypeLeague ? CSoundMgr::MUS_02 : CSoundMgr::MUS_01);
}

// Gathers card events: OnCardUpdated merely sets the flag, so ten changed cards in one frame cost
// one refresh of the bars instead of ten.
void CMatchStatistics::update(float)
{
    if (!m_cardChanged)
        return;
    RefreshBars();
    m_cardChanged = false;
}

// ---------------------------------------------------------------- the competition's block

int CMatchStatistics::GetChampionshipType() const
{
    return m_type;
}

// Sets the two values that the rest of the screen relies on, m_strategyRevealed and
// m_ticketCostShown, and shows the blocks that belong to the type. Both kinds of challenge start
// revealed, a league starts hidden on every Init, and a duel takes the state from its own data.
void CMatchStatistics::_InitFromChampionship()
{
    const int type = GetChampionshipType();
    Show(m_rachas, type == CChampionshipDef::eTypeLeague);
    Show(m_historico, type == CChampionshipDef::eTypeLeague);
    Show(GetMember("condicionesNode"),
         type == CChampionshipDef::eTypeChallenge || type == CChampionshipDef::eTypeLimitedChallenge);
    Show(GetMember("duelosPremiosLista"), type == CChampionshipDef::eTypeDuel);
    Show(GetMember("enfrentamientosNode"), false);
    Show(GetMember("nodebtnjugartickets"), true);
    if (m_playButton != nullptr)
        m_playButton->setEnabled(true);

    // Reset first because the league and default branches do not assign m_strategyRevealed; a
    // value from an earlier match would otherwise stay.
    m_strategyRevealed = false;
    m_ticketCostShown = 0;
    // RefreshStrategies returns early while the tactics are hidden, so the stars have to be hidden
    // here or a previous comparison would remain visible.
    Show(m_localStar, false);
    Show(m_rivalStar, false);
    const CChampionshipDef* def = m_championship != nullptr ? m_championship->GetChampionshipDef() : nullptr;
    switch (type)
    {
    case CChampionshipDef::eTypeChallenge:
    {
        const auto* challenge = dynamic_cast<const CChallengeDef*>(def);
        if (CShadowLabel* title = GetLabel("lbl_condTitle"))
            title->setString(popupopener::Localized("##IDS_CHAMP_COND_LBL##"));
        // When the definition is not a challenge the labels keep their current text and the cost
        // falls to 0.
        if (challenge != nullptr)
        {
            if (CShadowLabel* precond = GetLabel("lbl_precond"))
                precond->setString(CChampionshipDef::GetConditionLabel(
                    static_cast<CChampionshipDef::ECondition>(challenge->GetCond()), challenge->GetCondVal()));
            for (int star = 1; star <= 3; ++star)
                if (CShadowLabel* label = GetLabel("lbl_star" + std::to_string(star)))
                    label->setString(challenge->GetStarCondLbl(star));
        }
        m_strategyRevealed = true;
        m_ticketCostShown = challenge != nullptr ? challenge->GetTickets() : 0;
        break;
    }
    case CChampionshipDef::eTypeLimitedChallenge:
    {
        if (CShadowLabel* title = GetLabel("lbl_condTitle"))
            title->setString(popupopener::Localized("##IDS_CHAMP_COND_LBL##"));
        if (const auto* eventChallenge = dynamic_cast<const CEventChallenge*>(m_championship))
        {
            if (CShadowLabel* precond = GetLabel("lbl_precond"))
                precond->setString(eventChallenge->GetCondLbl());
            for (int star = 1; star <= 3; ++star)
                if (CShadowLabel* label = GetLabel("lbl_star" + std::to_string(star)))
                    label->setString(eventChallenge->GetStarCondLbl(star));
        }
        m_strategyRevealed = true;
        // The same fixed cost that GetTicketCost returns for this type; the two must change
        // together, or the label would differ from the charge.
        m_ticketCostShown = 1;
        break;
    }
    case CChampionshipDef::eTypeLeague:
    {
        // The streaks and the head-to-head of the player and the day's rival, from the league
        // record; a club the record lacks shows no result.
        const CLeagueMgr* leagues = CLeagueMgr::GetInstance();
        const CLeagueData* record = leagues != nullptr ? leagues->GetLeagueData() : nullptr;
        // An index of -1 stands for a missing record or player. It is tested before every use of
        // the record below, so the record is not dereferenced when it is null.
        const int me = record != nullptr ? record->GetLocalPlayerIdx() : -1;
        const int rival = me >= 0 ? record->GetOpponnent(record->GetDay(), me) : -1;
        // Stands in for a club without an index. It has to be a named local because the references
        // below may bind to it and are used until the end of this branch.
        const CLeagueDef::TLeagueStrike none;
        const CLeagueDef::TLeagueStrike& mine = me >= 0 ? record->GetStrike(me) : none;
        const CLeagueDef::TLeagueStrike& theirs = rival >= 0 ? record->GetStrike(rival) : none;
        // LastResults brings both sides to the same length, so the indicator gets matching columns
        // even when one club has played fewer matches.
        _InitStreak(LastResults(mine), LastResults(theirs));
        // The order is won, drawn, lost for both sides.
        _InitHistoricStadistics({mine.won, mine.drawn, mine.lost}, {theirs.won, theirs.drawn, theirs.lost});
        const auto* league = dynamic_cast<const CLeagueDef*>(def);
        m_ticketCostShown = league != nullptr ? league->GetTicketsCost() : 0;
        break;
    }
    case CChampionshipDef::eTypeDuel:
    {
        const auto* duel = dynamic_cast<const CDuel*>(m_championship);
        const CDuelData* data = duel != nullptr ? duel->GetDuelData() : nullptr;
        // A duel remembers that its strategy was seen, so a reveal that was paid for does not have
        // to be bought again when the screen reopens.
        m_strategyRevealed = data != nullptr && data->IsStrategySeen();
        m_ticketCostShown = GetTicketCost();
        // The cost and rewards can change while the screen is open; OnDuelUpdatedCB then redraws
        // them.
        Relisten(CDuelMgrData::ms_events.eOnDuelUpdated, this, &CMatchStatistics::OnDuelUpdatedCB, kDuelLink);
        _InitDuelRewards(duel);
        break;
    }
    default:
        m_ticketCostShown = 0;
        break;
    }
    if (CShadowLabel* cost = GetLabel("lbl_ticketCost"))
        cost->setString(Utils::ToString(m_ticketCostShown));
    _RefreshTicketsHeld();
    if (CShadowLabel* play = GetLabel("lbl_play"))
        play->setString(popupopener::Localized("##IDS_BT_PLAY##"));
}

// The info carries the addresses of deques that the caller built as temporaries. They are gone
// once this call returns, so the indicator must take what it needs during Init and keep no pointer
// to them.
void CMatchStatistics::_InitStreak(const std::deque<int>& player, const std::deque<int>& rival)
{
    if (m_rachas == nullptr)
        return;
    CStreakIndicator::TSIInitInfo info;
    info.player = &player;
    info.rival = &rival;
    m_rachas->Init(info);
}

// The same lifetime rule holds here: the vectors come from brace lists at the call and end with
// it.
void CMatchStatistics::_InitHistoricStadistics(const std::vector<int>& player, const std::vector<int>& rival)
{
    if (m_historico == nullptr)
        return;
    CHistoricChart::THCInitInfo info;
    info.player = &player;
    info.rival = &rival;
    m_historico->Init(info);
}

// Called at Init and again after a payment or purchase; the number is read afresh instead of being
// adjusted by the amount spent.
void CMatchStatistics::_RefreshTicketsHeld()
{
    if (CShadowLabel* held = GetLabel("cantidad_v2"))
        held->setString(popupopener::Localized("##IDS_REQ_HAVE##") + ": " + Utils::ToString(TicketsHeld()));
}

// ---------------------------------------------------------------- the two sides

void CMatchStatistics::_InitPlayer()
{
    // Chooses the local team, fills its labels, shield and bars, then subscribes to its events.
    // The listeners come last, so the first event finds the labels and graph already set up.
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (GetChampionshipType() == CChampionshipDef::eTypeLimitedChallenge)
    {
        // The event's own team: the championship's local side.
        CTeamData* eventTeam = m_championship != nullptr ? m_championship->GetLocalTeam() : nullptr;
        // For an event challenge a team object is made from the championship's data, and
        // m_ownedLocalTeam marks it for deletion. In the other case m_localTeam is borrowed from
        // the player and m_ownedLocalTeam is left alone.
        m_ownedLocalTeam = eventTeam != nullptr ? CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(eventTeam)) : nullptr;
        m_localTeam = m_ownedLocalTeam;
    }
    else
        m_localTeam = player != nullptr ? player->GetSelectedTeam() : nullptr;

    if (CShadowLabel* name = GetLabel("teamName"))
        name->setString(player != nullptr ? player->GetTeamName() : std::string());
    if (const CGamePlayerData* data = PlayerData())
        shieldnode::Replace(GetMember("escudo1"), data->GetProfile());
    else
        shieldnode::Clear(GetMember("escudo1"));
    for (const char* value : {"winValue_lbl", "drawValue_lbl", "loseValue_lbl"})
        if (CShadowLabel* label = GetLabel(value))
            label->setString("0");
    _RefreshLocalLabels();
    _SetLocalSpark(HasTacticShield(m_localTeam));

    if (m_barGraph != nullptr)
    {
        m_barGraph->Init(CBarGraph::BGInitInfo(0, true, 1, 1, 1, 2));
        m_barGraph->SetBars(m_localTeam, false);
    }
    // The team's event source can be missing, so it is tested first. The card event is static and
    // not tied to this team; any card change marks the bars for a refresh.
    if (m_localTeam != nullptr && m_localTeam->GetEvents() != nullptr)
        Relisten(m_localTeam->GetEvents()->teamUpdated, this, &CMatchStatistics::OnTeamUpdated, kTeamLink);
    Relisten(CGamePlayerData::ms_PlayerEvent.cardChanged, this, &CMatchStatistics::OnCardUpdated, kCardLink);
}

void CMatchStatistics::_RefreshLocalLabels()
{
    if (m_formationName != nullptr)
        m_formationName->setString(FormationLabel(m_localTeam != nullptr ? m_localTeam->GetFormation() : nullptr));
    if (m_strategy != nullptr)
        m_strategy->setString(StrategyLabel(m_localTeam != nullptr ? m_localTeam->GetStrategy() : nullptr));
}

// Can be called repeatedly with the same value: a spark is created when none exists and released
// when one does, and nothing happens otherwise. OnTeamUpdated relies on this, since it calls it
// for every team change.
void CMatchStatistics::_SetLocalSpark(bool wanted)
{
    if (wanted && m_localSpark == nullptr && m_strategy != nullptr)
        m_localSpark = CBaseCCBLayer::CreateAndInit<CPowerupSpark>(m_strategy->getParent(),
                                                                   CPowerupSpark::TPSInfo(m_strategy));
    else if (!wanted && m_localSpark != nullptr)
    {
        m_localSpark->ReleaseCCBLayer();
        m_localSpark = nullptr;
    }
}

// Builds the rival from the championship's visitor data and, depending on m_strategyRevealed,
// shows its tactics, a button to buy them, or a notice that they are protected. The team object
// belongs to this screen and is deleted in End.
void CMatchStatistics::_InitRival()
{
    CTeamData* rivalData = m_championship != nullptr ? m_championship->GetVisitorTeam() : nullptr;
    m_rivalTeam = rivalData != nullptr ? CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(rivalData)) : nullptr;
    if (CShadowLabel* name = GetLabel("rivalName"))
        name->setString(m_championship != nullptr ? m_championship->GetVisitorProfile().teamName : std::string());
    if (m_championship != nullptr)
        shieldnode::Replace(GetMember("escudo2"), m_championship->GetVisitorProfile());
    else
        shieldnode::Clear(GetMember("escudo2"));

    if (m_strategyRevealed)
    {
        _ShowRivalTactics();
        Show(m_premiumNode, false);
        Show(GetMember("tacticaNoVisibleNode"), false);
    }
    else
    {
        if (m_rivalFormationName != nullptr)
        {
            m_rivalFormationName->setString("?-?-?");
            m_rivalFormationName->setColor(kHiddenColour);
        }
        if (m_rivalStrategy != nullptr)
        {
            m_rivalStrategy->setString("?????");
            m_rivalStrategy->setColor(kHiddenColour);
        }
        if (CShadowLabel* price = GetLabel("lbl_precio"))
            price->setString(Utils::ToString(GetRevealStrategyCost()));
        // A rival with a tactic shield cannot be revealed by paying, so the button and the notice
        // exclude each other.
        const bool protectedTactic = HasTacticShield(m_rivalTeam);
        Show(m_premiumNode, !protectedTactic);
        Show(GetMember("tacticaNoVisibleNode"), protectedTactic);
        if (protectedTactic)
        {
            if (m_rivalStrategy != nullptr)
                m_rivalSpark = CBaseCCBLayer::CreateAndInit<CPowerupSpark>(m_rivalStrategy->getParent(),
                                                                           CPowerupSpark::TPSInfo(m_rivalStrategy));
            kengine::Node* iconNode = GetMember("iconNode");
            const CGameContentMgr* content = CGameContentMgr::GetInstance();
            const CModifierDef* modifier = content != nullptr ? content->GetModifierByID(kProtectedIcon) : nullptr;
            if (iconNode != nullptr)
            {
                // The holder is emptied first, or each opening of the screen would stack another
                // icon on the last. It stays empty when the modifier is not found.
                iconNode->removeAllChildren();
                if (kengine::Node* icon = modifier != nullptr ? modifier->CreateModifierIcon() : nullptr)
                    iconNode->addChild(icon);
            }
            if (CShadowLabel* notice = GetLabel("tacticaNoVisibleLbl"))
            {
                notice->setString(popupopener::Localized("##IDS_STRATEGY_PROTECTED##"));
                notice->setColor(Utils::GetWhiteLightColor());
            }
        }
    }

    if (m_rivalBarGraph != nullptr)
    {
        m_rivalBarGraph->Init(CBarGraph::BGInitInfo(1, true, 1, 1, 1, 2));
        // The bars are filled even while hidden, so PremiumPaid has nothing to load and can read
        // the graph's maximum straight away.
        m_rivalBarGraph->SetBars(m_rivalTeam, false);
        m_rivalBarGraph->setVisible(m_strategyRevealed);
    }
}

// Shared by Init and the reveal. The colour is set along with the text because the labels may
// still have the grey of the placeholders.
void CMatchStatistics::_ShowRivalTactics()
{
    if (m_rivalFormationName != nullptr)
    {
        m_rivalFormationName->setString(FormationLabel(m_rivalTeam != nullptr ? m_rivalTeam->GetFormation() : nullptr));
        m_rivalFormationName->setColor(kRevealedColour);
    }
    if (m_rivalStrategy != nullptr)
    {
        m_rivalStrategy->setString(StrategyLabel(m_rivalTeam != nullptr ? m_rivalTeam->GetStrategy() : nullptr));
        m_rivalStrategy->setColor(kRevealedColour);
    }
}

// Compares the strategies and places the star beside the better side's label. It must run after
// the strategy texts are set, as the star's position depends on the width of the label.
void CMatchStatistics::RefreshStrategies()
{
    if (!m_strategyRevealed)
        return;
    const int compare = Compare(m_localTeam, m_rivalTeam);
    if (m_localStar != nullptr && m_strategy != nullptr)
    {
        // The star sits half of both scaled widths from the label's position, which makes the two
        // touch when both are anchored at their centres. With a label of 100 at x = 200 and a star
        // of 20, the offset is 60: the local star goes to 260 and, for the same numbers, the
        // rival's to 140 on the other side.
        const float width = m_strategy->getContentSize().width * m_strategy->getScaleX();
        const float star = m_localStar->getContentSize().width * m_localStar->getScaleX();
        m_localStar->setPositionX(m_strategy->getPositionX() + (width + star) * 0.5f);
    }
    if (m_rivalStar != nullptr && m_rivalStrategy != nullptr)
    {
        const float width = m_rivalStrategy->getContentSize().width * m_rivalStrategy->getScaleX();
        const float star = m_rivalStar->getContentSize().width * m_rivalStar->getScaleX();
        m_rivalStar->setPositionX(m_rivalStrategy->getPositionX() - (width + star) * 0.5f);
    }
    Show(m_localStar, compare < 0);
    Show(m_rivalStar, compare > 0);
}

// Reloads the local bars and brings the two graphs back to one scale by raising the lower. With a
// local top of 60 and a rival scale of 80 the local graph goes to 80; with 90 against 80 the
// rival's goes to 90; equal values change nothing.
void CMatchStatistics::RefreshBars()
{
    if (m_barGraph == nullptr)
        return;
    const int local = m_barGraph->SetBars(m_localTeam, true);
    // While the rival is hidden the local graph keeps its own scale.
    if (!m_strategyRevealed || m_rivalBarGraph == nullptr)
        return;
    const int rival = m_rivalBarGraph->GetMaxValue();
    if (local < rival)
        m_barGraph->SetMaxValue(rival, true);
    else if (rival < local)
        m_rivalBarGraph->SetMaxValue(local, true);
}

// ---------------------------------------------------------------- costs and checks

int CMatchStatistics::GetTicketCost() const
{
    // The cost that is really charged. OnPlay and the callbacks call this again instead of using
    // m_ticketCostShown, which serves the label, so a duel updated in the meantime is charged at
    // its current price.
    const CChampionshipDef* def = m_championship != nullptr ? m_championship->GetChampionshipDef() : nullptr;
    switch (GetChampionshipType())
    {
    case CChampionshipDef::eTypeChallenge:
    {
        const auto* challenge = dynamic_cast<const CChallengeDef*>(def);
        return challenge != nullptr ? challenge->GetTickets() : 0;
    }
    case CChampionshipDef::eTypeLeague:
    {
        const auto* league = dynamic_cast<const CLeagueDef*>(def);
        return league != nullptr ? league->GetTicketsCost() : 0;
    }
    case CChampionshipDef::eTypeDuel:
    {
        const auto* duel = dynamic_cast<const CDuel*>(m_championship);
        // A duel without a definition costs 0; the definition is tested before the cost is asked
        // for.
        return duel != nullptr && duel->GetDuelDef() != nullptr ? duel->GetTicketsCost() : 0;
    }
    case CChampionshipDef::eTypeLimitedChallenge:
        return 1;
    default:
        return 0;
    }
}

// The price depends on the player's league tier, not on the rival. Leagues have their own price
// and every other type uses the duel price. Without a player, content or tier it is 0.
int CMatchStatistics::GetRevealStrategyCost() const
{
    const CGamePlayerData* player = PlayerData();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CLeagueDef* tier =
        player != nullptr && content != nullptr ? content->GetLeagueDefById(player->GetLeagueDefID()) : nullptr;
    if (tier == nullptr)
        return 0;
    return GetChampionshipType() == CChampionshipDef::eTypeLeague ? tier->GetRevealStratLeagueCost()
                                                                  : tier->GetRevealStratDuelCost();
}

// Runs the checks from hard to soft: duel rules, the strategy tutorial, a complete line-up, then
// warnings the player may pass. False does not always mean refused; after a warning the answer
// arrives later and calls OnPlay again, which repeats all checks.
bool CMatchStatistics::CanPlay()
{
    const int type = GetChampionshipType();
    const auto* duel = dynamic_cast<const CDuel*>(m_championship);
    if (type == CChampionshipDef::eTypeDuel && !_CanPlayDuel(duel))
        return false;
    // In a challenge, a comparison of 1 starts the tutorial instead of the match until that
    // tutorial counts as done.
    if (type == CChampionshipDef::eTypeChallenge && !IsTutorialDone(kStrategyTutorial) &&
        Compare(m_localTeam, m_rivalTeam) == 1)
    {
        StartTutorial(kStrategyTutorial);
        return false;
    }
    // The line-up is checked on the championship's team data, while injuries and fatigue below are
    // read from the player's selected team. An incomplete line-up cannot be passed with
    // "continue".
    const CTeamData* own = m_championship != nullptr ? m_championship->GetLocalTeam() : nullptr;
    if (own == nullptr || !own->IsFullAligned())
    {
        BasicPopup("##IDS_WTT_INFO##", "##IDS_POPUP_TEAM_NO##");
        return false;
    }
    if (!m_warnLineUp)
        return true;

    // The first match in this order wins, so a team with both injured and tired players sees the
    // injury warning alone. One flag covers the whole group: after "continue", m_warnLineUp is off
    // and none of the others is shown either.
    const char* warning = nullptr;
    const auto* challenge = dynamic_cast<const CChallenge*>(m_championship);
    CGamePlayer* player = CGamePlayer::GetInstance();
    const CTeam* selected = player != nullptr ? player->GetSelectedTeam() : nullptr;
    const auto* eventChallenge = dynamic_cast<const CEventChallenge*>(m_championship);
    if ((challenge != nullptr && !challenge->CheckPreCond()) ||
        (eventChallenge != nullptr && !eventChallenge->CheckPreCond()))
        warning = "##IDS_WARNING_CHALLENGE##";
    else if (selected != nullptr && selected->HasInjuredPlayers())
        warning = "##IDS_WARNING_INJURY##";
    else if (selected != nullptr && selected->HasFatigatedPlayers())
        warning = "##IDS_WARNING_FATIGUE##";
    else if (duel != nullptr && duel->HasBenchPenalty())
        warning = "##IDS_DUEL_WARNING_BENCH_CHEATING##";
    if (warning == nullptr)
        return true;
    if (TVexaLatentResult<bool>* answer = WarningPopup("##IDS_WARNING_HEADER##", warning))
        Await(answer, this, &CMatchStatistics::OnWarning);
    // The press ends here while the popup is open.
    return false;
}

// Separates a duel that cannot start from one that can be started at a risk. The first four tests
// stop it with a message; the last is a warning, and its "continue" returns through
// OnPrestigeWarning.
bool CMatchStatistics::_CanPlayDuel(const CDuel* duel)
{
    const CDuelData* data = duel != nullptr ? duel->GetDuelData() : nullptr;
    if (data == nullptr)
    {
        ErrorPopup();
        return false;
    }
    const CDuelMgr* duels = CDuelMgr::GetInstance();
    const CDuelMgrData* state = duels != nullptr ? duels->GetDuelMgrData() : nullptr;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    // Without a player definition the limit comes from the default value in SDuelParams, so the
    // daily limit does not disappear.
    const int maxPerDay = def != nullptr ? def->duelParams.maxLocalDuelsPerDay : CPlayerDef::SDuelParams().maxLocalDuelsPerDay;
    if (data->GetDifficulty() == 0)
    {
        BasicPopup("##IDS_DUEL_WARNING_BULLY_TITLE##", "##IDS_DUEL_WARNING_BULLY_BODY##");
        return false;
    }
    // The limit itself is refused: with a maximum of 10, the tenth duel may start and the eleventh
    // may not. The test is skipped when there is no duel record.
    if (state != nullptr && state->GetNumDuelsPlayedToday() >= maxPerDay)
    {
        BasicPopup("##IDS_DUEL_WARNING_BULLY_TITLE##", "##IDS_DUEL_NO_MORE_DUELS_TODAY##");
        return false;
    }
    if (!data->CanStartDuel())
    {
        BasicPopup("##IDS_DUEL_WARNING_NOPRESTIGE_TITLE##", "##IDS_DUEL_WARNING_NOPRESTIGE_BODY##");
        return false;
    }
    const CGamePlayerData* player = PlayerData();
    const long long prestige = player != nullptr ? player->GetItemAmount(kPrestigeItem) : 0;
    // The possible loss may be stored as a negative number, so its size is compared. With a bet of
    // -30, holding 20 warns and holding 30 does not. Widening to long long before taking the
    // absolute value avoids an overflow for the smallest int.
    if (m_warnPrestige && prestige < std::llabs(static_cast<long long>(data->GetPrestigeBetLose())))
    {
        if (TVexaLatentResult<bool>* answer =
                WarningPopup("##IDS_DUEL_WARNING_ALMOST_NOPRESTIGE_TITLE##", "##IDS_DUEL_WARNING_ALMOST_NOPRESTIGE_BODY##"))
            Await(answer, this, &CMatchStatistics::OnPrestigeWarning);
        return false;
    }
    return true;
}

void CMatchStatistics::_InitDuelRewards(const CDuel* duel)
{
    kengine::Node* holder = GetMember("duelosPremiosLista");
    // The panel is expected as the first child of the holder; an empty holder or another kind of
    // node leaves the rewards out.
    auto* panel = holder != nullptr && !holder->getChildren().empty()
                      ? dynamic_cast<CDuelRewards*>(holder->getChildren().front())
                      : nullptr;
    if (panel == nullptr)
        return;
    CDuelRewards::CRewardsInitInfo info;
    // The pointer is kept only after a successful Init, so OnDuelUpdatedCB never refreshes a panel
    // that was not set up.
    info.duel = duel;
    if (InitComponent(panel, info))
        m_duelRewards = panel;
}

void CMatchStatistics::OnDuelUpdatedCB(const CGameObjectData* record)
{
    const auto* duel = dynamic_cast<const CDuel*>(m_championship);
    // The event is static and can report other duels, so the record is compared by address with
    // the one on this screen.
    if (!m_initialised || duel == nullptr || record != duel->GetDuelData())
        return;
    m_ticketCostShown = GetTicketCost();
    if (CShadowLabel* cost = GetLabel("lbl_ticketCost"))
        cost->setString(Utils::ToString(m_ticketCostShown));
    if (m_duelRewards != nullptr)
        m_duelRewards->RefreshRewards();
}

void CMatchStatistics::OnWarning(CVexaLatentObject* result)
{
    // 1 is the "back" button and leads to the warning tutorial, 0 is "continue", and -1, for a
    // popup without an answer, does nothing.
    const int answer = Answer(result);
    if (answer == 1)
        StartTutorial(kWarningTutorial);
    else if (answer == 0)
    {
        // Must be cleared before OnPlay, or CanPlay would open the same warning again and the
        // match could not be reached. OnPlay ignores its arguments, so empty ones will do.
        m_warnLineUp = false;
        OnPlay(nullptr, 0);
    }
}

void CMatchStatistics::OnPrestigeWarning(CVexaLatentObject* result)
{
    if (Answer(result) != 0)
        return;
    // Clears the prestige warning alone. The line-up checks still follow, so a player can meet two
    // popups in a row before the duel starts.
    m_warnPrestige = false;
    OnPlay(nullptr, 0);
}

// ---------------------------------------------------------------- play

void CMatchStatistics::OnPlay(kengine::Object*, unsigned int)
{
    // Play is a chain. A duel goes from OnDuelStarted to OnPlayerModified to _OpenKickOff; the
    // other types skip the first step. A step that fails clears m_leavingForMatch, which makes
    // Play usable again with the usual music on exit.
    if (!m_initialised || !CanPlay())
        return;
    const int cost = GetTicketCost();
    if (TicketsHeld() < cost)
    {
        // Buying tickets does not resume the match: OnBuyItemCB updates the count and the player
        // presses Play again.
        if (CVexaLatentResult* shop = OpenTicketShop())
            Await(shop, this, &CMatchStatistics::OnBuyItemCB);
        return;
    }
    // Set before any command runs, so that onExit, when the kick-off screen takes over, leaves the
    // music alone.
    m_leavingForMatch = true;
    // A duel is started before the tickets are paid, so a start that is refused costs nothing.
    if (GetChampionshipType() == CChampionshipDef::eTypeDuel)
    {
        const auto* duel = dynamic_cast<const CDuel*>(m_championship);
        TDuelIdInfo start;
        start.saveMode = CGameCommand::eSaveNowForceServer;
        start.lockInput = true;
        // CanPlay has already turned away a duel without data, which is why the pointers are used
        // here without a test.
        start.duelDataId = duel->GetDuelData()->GetDataID();
        _ShowWaitPopup();
        CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
        // A missing command manager is turned into a failed result, so the callback gets the same
        // kind of object in both cases and its failure branch deals with it.
        CGameCommand::TResult* started = commands != nullptr ? commands->RunCommand<CGameCmdStartDuelMatch>(start)
                                                             : CGameCommand::TResult::FailedResult(-1);
        Await(started, this, &CMatchStatistics::OnDuelStarted);
        return;
    }
    CGameCmdModifyPlayer::TInitInfo pay;
    pay.lockInput = true;
    // The command takes a change and not a new total: a cost of 3 is sent as -3. A free match
    // sends 0 and follows the same path.
    pay.tickets = -cost;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* paid =
        commands != nullptr ? commands->RunCommand<CGameCmdModifyPlayer>(pay) : CGameCommand::TResult::FailedResult(-1);
    Await(paid, this, &CMatchStatistics::OnPlayerModified);
}

void CMatchStatistics::OnDuelStarted(CVexaLatentObject* result)
{
    // Closed before the result is looked at, so the popup is gone on success and on failure alike.
    _CloseWaitPopup();
    if (result == nullptr || result->GetStatus() != eLatentSucceeded)
    {
        m_leavingForMatch = false;
        ErrorPopup();
        return;
    }
    CGameCmdModifyPlayer::TInitInfo pay;
    pay.lockInput = true;
    pay.tickets = -GetTicketCost();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* paid =
        commands != nullptr ? commands->RunCommand<CGameCmdModifyPlayer>(pay) : CGameCommand::TResult::FailedResult(-1);
    Await(paid, this, &CMatchStatistics::OnPlayerModified);
}

void CMatchStatistics::OnPlayerModified(CVexaLatentObject* result)
{
    // The result can arrive after End has run; by then there is no championship to open the
    // kick-off with.
    if (!m_initialised)
        return;
    _RefreshTicketsHeld();
    if (result != nullptr && result->GetStatus() == eLatentSucceeded)
    {
        _OpenKickOff();
        return;
    }
    // The ticket was not paid: the match does not start.
    m_leavingForMatch = false;
    // Tells two failures apart: if the tickets no longer cover the cost the shop opens, otherwise
    // the payment failed for another reason and the error popup appears.
    if (TicketsHeld() < GetTicketCost())
    {
        if (CVexaLatentResult* shop = OpenTicketShop())
            Await(shop, this, &CMatchStatistics::OnBuyItemCB);
    }
    else
        ErrorPopup();
}

void CMatchStatistics::_OpenKickOff()
{
    // The reveal state is handed on, so the kick-off screen knows whether the rival's strategy may
    // be shown.
    if (!prematchroutes::OpenKickOff(m_championship, m_strategyRevealed))
    {
        m_leavingForMatch = false;
        VexaLogger("ERROR", "CMatchStatistics: the kick-off screen cannot be opened");
    }
}

void CMatchStatistics::OnBuyItemCB(CVexaLatentObject*)
{
    // The result is not examined, as reading the count again is right whether or not anything was
    // bought.
    _RefreshTicketsHeld();
}

void CMatchStatistics::OnOpportunityCB(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<int>*>(result);
    // An answer of 0 means there is nothing to refresh; a failed or differently typed result is
    // ignored too.
    if (answer != nullptr && answer->GetStatus() == eLatentSucceeded && answer->GetResult() != 0)
        _RefreshTicketsHeld();
}

// ---------------------------------------------------------------- the reveal

void CMatchStatistics::OnPremium(kengine::Object*, unsigned int)
{
    // Does nothing once the tactics are shown, so a second press cannot charge the player again.
    if (!m_initialised || m_strategyRevealed)
        return;
    CGameCmdModifyPlayer::TInitInfo pay;
    pay.lockInput = true;
    pay.premium = -GetRevealStrategyCost();
    pay.metricItemType = 8;
    pay.label = "REVEAL STATS";
    // A trial command is set up with the same payment and asked whether it could run, without
    // running it. If the player cannot afford the price the shop opens, and the reveal has to be
    // pressed again afterwards.
    CGameCmdModifyPlayer trial;
    trial.Init(pay);
    if (!trial.CanExecute())
    {
        prematchroutes::OpenPremiumShop();
        return;
    }
    // Stays open over the whole chain; PremiumPaid closes it on success, and the failure branches
    // of OnRevealStats and OnDuelStrategySeen close it otherwise.
    _ShowWaitPopup();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* paid =
        commands != nullptr ? commands->RunCommand<CGameCmdModifyPlayer>(pay) : CGameCommand::TResult::FailedResult(-1);
    Await(paid, this, &CMatchStatistics::OnRevealStats);
}

void CMatchStatistics::OnRevealStats(CVexaLatentObject* result)
{
    if (result == nullptr || result->GetStatus() != eLatentSucceeded)
    {
        _CloseWaitPopup();
        return;
    }
    const auto* duel = dynamic_cast<const CDuel*>(m_championship);
    // Other types are finished once the payment succeeds. A duel needs one more command on its
    // record, since that is where _InitFromChampionship looks for the seen state.
    if (duel == nullptr || duel->GetDuelData() == nullptr)
    {
        PremiumPaid();
        return;
    }
    TDuelIdInfo seen;
    seen.duelDataId = duel->GetDuelData()->GetDataID();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* marked = commands != nullptr ? commands->RunCommand<CGameCmdSetStrategySeen>(seen)
                                                        : CGameCommand::TResult::FailedResult(-1);
    Await(marked, this, &CMatchStatistics::OnDuelStrategySeen);
}

void CMatchStatistics::OnDuelStrategySeen(CVexaLatentObject* result)
{
    if (result != nullptr && result->GetStatus() == eLatentSucceeded)
        PremiumPaid();
    else
        _CloseWaitPopup();
}

// Last step of the reveal. The payment is done by now, so this only switches the display over and
// cannot be refused.
void CMatchStatistics::PremiumPaid()
{
    _CloseWaitPopup();
    if (m_barGraph != nullptr && m_rivalBarGraph != nullptr)
    {
        // The rival's bars were loaded while hidden, so the common scale can be set just before
        // they appear. With 70 and 85, both graphs move to 85.
        const int maximum = std::max(m_barGraph->GetMaxValue(), m_rivalBarGraph->GetMaxValue());
        m_barGraph->SetMaxValue(maximum, true);
        m_rivalBarGraph->SetMaxValue(maximum, true);
    }
    // Must be set before RefreshStrategies below, which would otherwise return early and leave
    // both stars hidden.
    m_strategyRevealed = true;
    if (m_premiumNode != nullptr)
    {
        m_premiumNode->setVisible(false);
        m_premiumNode->runAction(kengine::FadeOut::create(kRevealFade));
    }
    if (m_rivalBarGraph != nullptr)
    {
        m_rivalBarGraph->setVisible(true);
        m_rivalBarGraph->runAction(kengine::FadeIn::create(kRevealFade));
    }
    _ShowRivalTactics();
    RefreshStrategies();
}

void CMatchStatistics::_ShowWaitPopup()
{
    CWaitPopup::TPopupInitInfo info;
    info.text = popupopener::Localized("##IDS_DUELS_LOADING_RIVAL##");
    // Records whether the popup really opened, so _CloseWaitPopup does not close one that this
    // screen did not show.
    m_waitShown = CWaitPopup::ShowPopUp(info) != nullptr;
}

void CMatchStatistics::_CloseWaitPopup()
{
    if (!m_waitShown)
        return;
    m_waitShown = false;
    CWaitPopup::ClosePopUp();
}

// ---------------------------------------------------------------- the ticket opportunity

CMatchStatistics::STicketOffer CMatchStatistics::FindTicketOffer(int cost) const
{
    // Takes the first pack in the category that allows ads and whose item is a ticket, and works
    // out how many tickets are lacking. A pack left at null tells the caller that there is nothing
    // to offer.
    STicketOffer offer;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return offer;
    for (const CShopPackDef* pack : content->GetShopPacksByCategory(kTicketShopCategory))
    {
        if (pack == nullptr || !pack->IsAdAllowed())
            continue;
        const auto* item = content->FindDefinition<CItemDef>(pack->GetObjectId());
        if (item == nullptr || item->GetSubcategory() != kTicketSubcategory)
            continue;
        offer.pack = pack;
        // The shortage is held at 0 or more, so a player with enough tickets does not produce a
        // negative quantity or price.
        offer.quantity = std::max(0, cost - TicketsHeld());
        // The cast drops the fraction: with a cost of 5 and 2 tickets held, 3 are lacking, and at
        // 1.5 each the 4.5 becomes 4.
        offer.price = static_cast<int>(static_cast<float>(offer.quantity) * pack->GetPrice());
        break;
    }
    return offer;
}

// Passes through several gates: the cost limit, a random draw, an available ad and a matching
// pack. A stop at any of them leaves m_offerTickets set, so the next onEnter can try again.
void CMatchStatistics::OfferTickets(int cost)
{
    const CPlayerDef* def = PlayerDef();
    // Without a player definition offers are limited to costs of up to 3, and a probability of 100
    // lets every roll up to 100 through.
    const int maxTickets = def != nullptr ? def->OppMaxTickets : 3;
    const int probability = def != nullptr ? def->probOppTickets : 100;
    if (!m_offerTickets || cost > maxTickets)
        return;
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    if (random == nullptr || random->RandomInteger(0, 100) > probability)
        return;
    AdsMgr* ads = AdsMgr::GetInstance();
    if (ads == nullptr)
        return;
    const auto zone = static_cast<AdType::EAdZone>(kTicketAdZone);
    // The hit is counted before availability is asked, so it is recorded even when no ad can be
    // shown.
    ads->AddHit(zone);
    if (!ads->IsAdAvailable(zone))
        return;
    const STicketOffer offer = FindTicketOffer(cost);
    if (offer.pack == nullptr)
        return;
    // Used up only now that a pack has been found, which limits the offer to one per Init.
    m_offerTickets = false;
    if (CVexaLatentResult* answer = prematchroutes::OpenTicketOpportunity(offer.pack, offer.price, offer.quantity,
                                                                          kTicketAdZone))
        Await(answer, this, &CMatchStatistics::OnOpportunityCB);
}

// ---------------------------------------------------------------- edit and events

void CMatchStatistics::OnEdit(kengine::Object*, unsigned int)
{
    if (!m_initialised)
        return;
    prematchroutes::OpenTeamScreen(CEventChallenge::EventOf(m_championship));
}

// Takes everything from the player's selected team and ignores the argument. The labels are set
// before RefreshStrategies, because the star is placed by the width of the new strategy text.
void CMatchStatistics::OnTeamUpdated(CTeam*)
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    const CTeam* selected = player != nullptr ? player->GetSelectedTeam() : nullptr;
    if (m_formationName != nullptr)
        m_formationName->setString(FormationLabel(selected != nullptr ? selected->GetFormation() : nullptr));
    if (m_strategy != nullptr)
        m_strategy->setString(StrategyLabel(selected != nullptr ? selected->GetStrategy() : nullptr));
    _SetLocalSpark(HasTacticShield(selected));
    RefreshBars();
    RefreshStrategies();
}

// Only marks the change; update reloads the bars on its next call.
void CMatchStatistics::OnCardUpdated(const CCardData*)
{
    m_cardChanged = true;
}

// ---------------------------------------------------------------- layout members

CShadowLabel* CMatchStatistics::GetLabel(const std::string& name) const
{
    // These four are bound to typed fields in GetMemberTable, so they are answered from there.
    // Other names are looked up among the named members, and the cast gives null for a node that
    // is not a shadow label, which is why callers test the result.
    if (name == "strategy")
        return m_strategy;
    if (name == "rivalStrategy")
        return m_rivalStrategy;
    if (name == "formationName")
        return m_formationName;
    if (name == "rivalFormationName")
        return m_rivalFormationName;
    return dynamic_cast<CShadowLabel*>(GetMember(name));
}

const CBaseCCBLayer::TMemberTable* CMatchStatistics::GetMemberTable() const
{
    // Built on the first call and then shared by all screens of this class. That works because the
    // entries hold pointers to members and not to one object, and the static storage keeps the
    // returned address valid.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("strategy", &CMatchStatistics::m_strategy),
            Member("rivalStrategy", &CMatchStatistics::m_rivalStrategy),
            Member("formationName", &CMatchStatistics::m_formationName),
            Member("rivalFormationName", &CMatchStatistics::m_rivalFormationName),
            Member("localStar", &CMatchStatistics::m_localStar),
            Member("rivalStar", &CMatchStatistics::m_rivalStar),
            Member("barGraph", &CMatchStatistics::m_barGraph, eSub),
            Member("rivalBarGraph", &CMatchStatistics::m_rivalBarGraph, eSub),
            Member("premiumNode", &CMatchStatistics::m_premiumNode),
            Member("btn_mejoraInmediata", &CMatchStatistics::m_revealBtn),
            Member("playButton", &CMatchStatistics::m_playButton),
            Member("editBtn", &CMatchStatistics::m_editBtn),
            Member("headerBack", &CMatchStatistics::m_headerBack, eSub),
            Member("rachas", &CMatchStatistics::m_rachas, eSub),
            Member("historico", &CMatchStatistics::m_historico, eSub),
        };
        // A label or holder fetched by name elsewhere in the class needs its entry in
        // kNamedMembers, since that list is what gets registered here.
        for (const char* member : kNamedMembers)
            members.push_back(Named(member));
        return members;
    }();
    return &kMembers;
}

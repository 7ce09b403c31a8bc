/*
 * Runs the live match screen, from the line-up intro through kick-off to the final whistle and the
 * finish screen. Match events and one-shot timers drive it, and m_phase records which step is
 * under way. An event that needs a card clash or a power move arrives unresolved; the screen plays
 * it, resolves it and passes it through OnMatchEventCB again to add its result row. Once
 * m_skipping is set, the same steps run with no delay. Init must come before onEnter starts the
 * intro, and End unlinks the match before it wakes anything that was paused.
 */
#include "view/screens/match/MatchMainLayer.h"

#include "view/gui/BarGraph.h"
#include "view/gui/CustomButton.h"
#include "view/gui/ExpandableSlot.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/Field.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/finish/MatchFinish.h"
#include "view/screens/finish/ShieldNode.h"
#include "view/screens/match/CardClash.h"
#include "view/screens/match/MatchEffortSlider.h"
#include "view/screens/match/MatchEventSlots.h"
#include "view/screens/match/MatchFieldComp.h"
#include "view/screens/match/MatchPausePopup.h"
#include "view/screens/match/MatchTeamLayer.h"
#include "view/screens/match/PowerMoveWidgets.h"

#include "content/ChampionshipDefs.h"
#include "content/TeamDefs.h"
#include "data/TeamData.h"
#include "data/TutorialMgrData.h"
#include "logic/LeagueMgr.h"
#include "logic/Championship.h"
#include "logic/MatchMgr.h"
#include "logic/TutorialMgr.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchPowerMove.h"
#include "server/GameService.h"
#include "system/LocalizationMgr.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"

#include "kengine/ActionManager.h"
#include "kengine/Director.h"
#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/ProgressTimer.h"
#include "kengine/Sprite.h"

#include <algorithm>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

// Indexed by tutorial step, 1 to 7; slot 0 only fills the gap, and OnTutorialStep turns away other
// steps before reading the table. Step 5 gives 56106, the same id as kChangeTutorial.
const int CMatchMainLayer::kTutorialIds[8] = {-1, 56100, 56101, 56113, 56118, 56106, 56189, 56191};
// Static, so all instances of this screen share one list. Each node in it carries a retain that
// _ResumePausedTargets gives back.
std::vector<kengine::Node*> CMatchMainLayer::ms_pausedTargets;

namespace
{
const kengine::Color3B kWhite(255, 255, 255);
const kengine::Color3B kFormationAhead(180, 220, 255);
const kengine::Color3B kFormationBehind(166, 166, 166);
const kengine::Color3B kFormationEven(220, 220, 220);
// The tutorial whose end lets the substitution button be used after a clash or a power move.
const int kChangeTutorial = 56106;
// The id of step 4. Until it is done, a match that is not being skipped starts with that step
// pending and the panels held back.
const int kSkipTutorial = 56118;
// The id of step 6. Once both this and kSkipTutorial are done, an ordinary match queues no
// tutorial steps.
const int kLastTutorial = 56189;

bool IsTutorialDone(int id)
{
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    const CTutorialMgrData* data = tutorials != nullptr ? tutorials->GetTutorialMgrData() : nullptr;
    // Without a tutorial record (a match outside the game) every step counts as done.
    return data == nullptr || data->IsTutoDone(id);
}

// A team without a strategy gives an empty string, so its label goes blank instead of keeping an
// old name.
std::string StrategyName(const CTeam& team)
{
    const CStrategyDef* strategy = team.GetStrategy();
    return strategy != nullptr ? CSceneLayer::Localized(strategy->GetName()) : std::string();
}

bool HasTacticShield(const CTeam& team)
{
    const CTeamData* data = team.GetTeamData();
    return data != nullptr && data->HasTacticShield();
}
} // namespace

// The minute counts within its half, so half 2, minute 30 gives 75', while minute 47 of either
// half gives +2'. Added time is tested before the half. Otherwise a half of 0 or less gives an
// empty text. When the caller passes a flag it is written on every call, so it needs no initial
// value.
std::string CMatchMainLayer::ClockText(const SMatchTime& time, bool* added)
{
    const bool overtime = time.minute >= 46;
    if (added != nullptr)
        *added = overtime;
    if (overtime)
        return "+" + std::to_string(time.minute - 45) + "'";
    if (time.half <= 0)
        return std::string();
    return std::to_string((time.half - 1) * 45 + std::min(time.minute, 45)) + "'";
}

CMatchMainLayer::CMatchMainLayer() = default;

// End returns at once if the screen has already ended, so this is safe to reach on either path.
// The clock sprite's retain outlives End and is given back only here.
CMatchMainLayer::~CMatchMainLayer()
{
    End();
    if (m_circleClock != nullptr)
    {
        m_circleClock->release();
        m_circleClock = nullptr;
    }
}

// ---------------------------------------------------------------- layout

const CBaseCCBLayer::TMemberTable* CMatchMainLayer::GetMemberTable() const
{
    // The table holds pointers to members and not to objects, so one static copy, built on first
    // use, serves every instance.
    static const TMemberTable kMembers = {
        Member("escudo1", &CMatchMainLayer::m_escudo1),
        Member("escudo2", &CMatchMainLayer::m_escudo2),
        Member("changeBtnNode", &CMatchMainLayer::m_changeBtnNode),
        Member("bottomPanel", &CMatchMainLayer::m_bottomPanel),
        Member("nodo1", &CMatchMainLayer::m_nodo1),
        Member("nodo2", &CMatchMainLayer::m_nodo2),
        Member("localStar", &CMatchMainLayer::m_localStar),
        Member("rivalStar", &CMatchMainLayer::m_rivalStar),
        Member("controlEsfuerzoNode", &CMatchMainLayer::m_effortSliderNode),
        Member("gameWarning", &CMatchMainLayer::m_gameWarning),
        Member("nodeField", &CMatchMainLayer::m_nodeField),
        Member("matchTime", &CMatchMainLayer::m_matchTime),
        Member("time_lbl", &CMatchMainLayer::m_timeLbl),
        Member("localScore", &CMatchMainLayer::m_localScore),
        Member("visitorScore", &CMatchMainLayer::m_visitorScore),
        Member("localStrategy", &CMatchMainLayer::m_localStrategy),
        Member("visitorStrategy", &CMatchMainLayer::m_visitorStrategy),
        Member("localFormation", &CMatchMainLayer::m_localFormation),
        Member("rivalFormation", &CMatchMainLayer::m_rivalFormation),
        Member("vs_lbl", &CMatchMainLayer::m_vsLbl),
        Member("changeCounter", &CMatchMainLayer::m_changeCounter),
        Member("teamName", &CMatchMainLayer::m_teamName),
        Member("rivalName", &CMatchMainLayer::m_rivalName),
        Member("you", &CMatchMainLayer::m_you),
        Member("rival", &CMatchMainLayer::m_rivalCaption),
        Member("localTeamBars", &CMatchMainLayer::m_localBars, eSub),
        Member("visitorTeamBars", &CMatchMainLayer::m_visitorBars, eSub),
        Member("eventList", &CMatchMainLayer::m_eventList),
        Member("changeBtn", &CMatchMainLayer::m_changeBtn),
        Member("btn_continue", &CMatchMainLayer::m_continueBtn),
        Member("skipBtn", &CMatchMainLayer::m_skipBtn),
        Member("fieldMini_comp", &CMatchMainLayer::m_fieldMini, eSub),
        // Kept across uses: each Init puts the radial clock in its place.
        Bound<CMatchMainLayer>("circleClock",
                               [](CMatchMainLayer* layer, kengine::Node* node)
                               {
                                   // The retain is taken only after a successful Bind, and the
                                   // destructor's release is its counterpart. End leaves it alone,
                                   // so the sprite stays valid between uses of the screen.
                                   if (!Bind(layer->m_circleClock, node))
                                       return false;
                                   layer->m_circleClock->retain();
                                   return true;
                               }),
        Member("controlEsfuerzo", &CMatchMainLayer::m_effortSlider, eSub),
        Member("superJugadaCCB", &CMatchMainLayer::m_powerMoveButton, eSub),
    };
    return &kMembers;
}

// The names are those the layout gives its control callbacks. Init also hands the same three
// methods to the buttons directly.
kengine::SEL_ControlHandler CMatchMainLayer::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onChangePlayer"))
        return static_cast<kengine::SEL_ControlHandler>(&CMatchMainLayer::OnBenchButton);
    if (Is(name, "onSkip"))
        return static_cast<kengine::SEL_ControlHandler>(&CMatchMainLayer::OnPause);
    if (Is(name, "onContinue"))
        return static_cast<kengine::SEL_ControlHandler>(&CMatchMainLayer::OnContinue);
    return nullptr;
}

// The list is built afresh on each call, so it reflects the current pointers. A null answer can
// mean an unknown name or a member that is not bound. For circleClock the radial timer is
// preferred once Init has made it, since it stands in the sprite's place.
kengine::Node* CMatchMainLayer::GetMember(const std::string& name) const
{
    const std::pair<const char*, kengine::Node*> members[] = {
        {"escudo1", m_escudo1},
        {"escudo2", m_escudo2},
        {"teamName", m_teamName},
        {"rivalName", m_rivalName},
        {"you", m_you},
        {"rival", m_rivalCaption},
        {"localTeamBars", m_localBars},
        {"visitorTeamBars", m_visitorBars},
        {"matchTime", m_matchTime},
        {"time_lbl", m_timeLbl},
        {"localScore", m_localScore},
        {"visitorScore", m_visitorScore},
        {"localStrategy", m_localStrategy},
        {"visitorStrategy", m_visitorStrategy},
        {"localFormation", m_localFormation},
        {"rivalFormation", m_rivalFormation},
        {"vs_lbl", m_vsLbl},
        {"eventList", m_eventList},
        {"changeBtnNode", m_changeBtnNode},
        {"changeBtn", m_changeBtn},
        {"changeCounter", m_changeCounter},
        {"btn_continue", m_continueBtn},
        {"skipBtn", m_skipBtn},
        {"fieldMini_comp", m_fieldMini},
        {"circleClock",
         m_radialClock != nullptr ? static_cast<kengine::Node*>(m_radialClock) : m_circleClock},
        {"bottomPanel", m_bottomPanel},
        {"nodo1", m_nodo1},
        {"nodo2", m_nodo2},
        {"localStar", m_localStar},
        {"rivalStar", m_rivalStar},
        {"controlEsfuerzo", m_effortSlider},
        {"controlEsfuerzoNode", m_effortSliderNode},
        {"superJugadaCCB", m_powerMoveButton},
        {"gameWarning", m_gameWarning},
        {"nodeField", m_nodeField},
    };
    for (const auto& member : members)
        if (name == member.first)
            return member.second;
    return nullptr;
}

CSceneLayer::TDisplayConfig CMatchMainLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMatchMainLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Hidden();
}

// ---------------------------------------------------------------- life cycle

bool CMatchMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    // The wrong kind of record is refused before the base class is initialised, so a failed call
    // leaves m_initialised as it was.
    const auto* record = dynamic_cast<const TMatchInitInfo*>(&info);
    if (record == nullptr)
    {
        VexaLogger("ERROR", "CMatchMainLayer::Init: the init record is not a TMatchInitInfo");
        return false;
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    // An instance can be initialised again after End, so everything a former match may have left
    // behind is reset before the new match is read.
    m_timeOutPending = false;
    _ReleaseSparks();
    m_bottomPanelAllowed = true;
    m_skipAllowed = true;
    m_tutorialStage = kTutorialStageNone;
    m_pendingTutorialStep = kTutorialStageNone;
    m_tutorialId = -1;
    m_updating = false;
    m_finished = false;

    // The championship may be missing; names and shields then come from default-constructed
    // profiles.
    m_championship = record->championship;
    const Profile::TProfileInfo local =
        m_championship != nullptr ? m_championship->GetLocalProfile() : Profile::TProfileInfo();
    const Profile::TProfileInfo rival =
        m_championship != nullptr ? m_championship->GetVisitorProfile() : Profile::TProfileInfo();
    SetText(m_teamName, local.teamName);
    SetText(m_rivalName, rival.teamName);
    shieldnode::Replace(m_escudo1, local);
    shieldnode::Replace(m_escudo2, rival);

    m_bottomPanelShown = true;
    // The resting height is read while the panel stands where the layout put it. _ShowBottomPanel
    // measures its slide from this value, and End restores it so that the next Init reads the same
    // height again.
    m_bottomPanelY = m_bottomPanel != nullptr ? m_bottomPanel->getPositionY() : 0.0f;
    m_skipShown = true;
    m_skipY = m_skipBtn != nullptr ? m_skipBtn->getPositionY() : 0.0f;

    // The pitch is initialised before it is handed the match: its Init forgets any match.
    InitComponent(m_fieldMini, CMatchFieldComp::TCompInitInfo());
    m_skipping = false;
    m_currentSlot = nullptr;
    m_clashComp = nullptr;
    m_powerMove = nullptr;
    m_goalEvent = nullptr;
    m_lastMinute = -1;
    m_replayIndex = -1;
    // Sets m_match, which the power move button's record below reads, so it has to run first.
    InitFromMatch();
    InitComponent(m_eventList, CGenericScrollList::TGLInitInfo());
    InitComponent(m_powerMoveButton,
                  CPowerMoveButton::TButtonInitInfo(m_match != nullptr ? &m_match->GetHomeTeam() : nullptr));

    // The radial clock takes the clock sprite's place, at depth 2 of its parent.
    if (m_radialClock == nullptr && m_circleClock != nullptr && m_circleClock->getParent() != nullptr)
    {
        kengine::Node* parent = m_circleClock->getParent();
        m_radialClock = CPowerMoveButton::CreateRadialProgressTimer(m_circleClock, parent);
        m_radialClock->setMidpoint(kengine::Point(0.5f, 0.5f));
        parent->reorderChild(m_radialClock, 2);
    }
    // The timer is made once and reused, so each Init clears its progress. A span of -1 means no
    // sweep is running, and the opacity is restored because the final whistle fades the clock to
    // 0.
    if (m_radialClock != nullptr)
    {
        m_radialClock->stopAllActions();
        m_clockSpan = -1.0f;
        m_radialClock->setPercentage(0.0f);
        m_radialClock->setOpacity(255);
    }

    SetText(m_localScore, "0");
    SetText(m_visitorScore, "0");
    SetText(m_matchTime, "");
    SetText(m_you, Localized("##IDS_MATCH_YOU##"));
    SetText(m_rivalCaption, Localized("##IDS_MATCH_RIVAL##"));
    if (m_changeBtn != nullptr)
        m_changeBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, "", static_cast<kengine::SEL_ControlHandler>(&CMatchMainLayer::OnBenchButton)));
    if (m_continueBtn != nullptr)
        m_continueBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_CONTINUE##",
            static_cast<kengine::SEL_ControlHandler>(&CMatchMainLayer::OnContinue)));
    if (m_skipBtn != nullptr)
        m_skipBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, "", static_cast<kengine::SEL_ControlHandler>(&CMatchMainLayer::OnPause)));
    SetText(m_vsLbl, Localized("##IDS_GEN_VS##"));
    if (m_timeLbl != nullptr)
        m_timeLbl->setVisible(true);

    if (CMatchMgr* matches = CMatchMgr::GetInstance())
        Listen(matches->m_eOnMatchTimedOut, this, &CMatchMainLayer::_OnTimeOut);
    // Set last: until this point End does nothing and onEnter does not start the intro.
    m_initialised = true;
    return true;
}

// Takes the match manager's current match and prepares everything that depends on it. The pitch is
// told even when there is no match. In that case no kick-off is scheduled, yet Init still succeeds
// and the screen opens idle.
void CMatchMainLayer::InitFromMatch()
{
    CMatchMgr* matches = CMatchMgr::GetInstance();
    m_match = matches != nullptr ? matches->GetCurrentMatch() : nullptr;
    if (m_fieldMini != nullptr)
        m_fieldMini->OnPrepareMatch(m_match);
    if (m_match == nullptr)
    {
        VexaLogger("ERROR", "CMatchMainLayer: the match manager holds no prepared match");
        m_phase = ePhaseIntro;
        return;
    }
    _LinkMatch();

    CMatchTeam& home = m_match->GetHomeTeam();
    CMatchTeam& rival = m_match->GetRivalTeam();
    // Both graphs must share one scale to be comparable, so the larger maximum wins: 70 for one
    // team and 85 for the other puts both on 85. Starting from 1 keeps the scale above zero.
    m_barMaximum = 1;
    if (InitComponent(m_localBars, CBarGraph::BGInitInfo(0, true, 1, 1, 1, 2)))
        m_barMaximum = std::max(m_barMaximum, m_localBars->SetBars(&home, false));
    if (InitComponent(m_visitorBars, CBarGraph::BGInitInfo(1, true, 1, 1, 1, 2)))
        m_barMaximum = std::max(m_barMaximum, m_visitorBars->SetBars(&rival, false));
    // A second pass is needed because the first graph is filled before the second team's maximum
    // is known.
    for (CBarGraph* graph : {m_localBars, m_visitorBars})
        if (graph != nullptr)
            graph->SetMaxValue(m_barMaximum, false);

    _SetupStrategies();
    _SetupStrategyStar();
    _RefreshFormations();
    SetText(m_changeCounter, std::to_string(home.GetChangesLeft()));

    // A league match in progress: the league manager does not report its day as gone by.
    const CChampionshipDef* kind = m_championship != nullptr ? m_championship->GetChampionshipDef() : nullptr;
    if (kind != nullptr && kind->GetType() == CChampionshipDef::eTypeLeague)
        if (CLeagueMgr* leagues = CLeagueMgr::GetInstance())
            leagues->m_matchInProgress = true;
    _UpdateFormationAdvantage();
    // This timer is independent of the intro's own chain of timers, so kick-off can come while
    // that chain still has calls pending.
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnStartMatch), kStartDelay);
    m_phase = ePhaseIntro;
}

// Dropping the whole group first keeps a repeated call from delivering each event twice. One
// quality callback serves both teams and tells them apart by pointer, while confirmed changes are
// followed for the home team only, as the counter shows its changes alone.
void CMatchMainLayer::_LinkMatch()
{
    StopListening(kMatchLinks);
    CMatch::TEvents& events = m_match->GetEvents();
    Listen(events.eOnMatchEvent, this, &CMatchMainLayer::OnMatchEventCB, kMatchLinks);
    Listen(events.eOnHalfTime, this, &CMatchMainLayer::OnMatchHalfTimeEventCB, kMatchLinks);
    Listen(events.eOnMatchFinished, this, &CMatchMainLayer::OnMatchFinishedEventCB, kMatchLinks);
    Listen(events.eOnPossessionChange, this, &CMatchMainLayer::OnPossessionChangeCB, kMatchLinks);
    Listen(events.eOnMatchSkipped, this, &CMatchMainLayer::OnSkip, kMatchLinks);
    CMatchTeam& home = m_match->GetHomeTeam();
    CMatchTeam& rival = m_match->GetRivalTeam();
    if (CTeam::TEvents* teamEvents = home.GetEvents())
        Listen(teamEvents->qualityUpdated, this, &CMatchMainLayer::OnTeamQualityUpdatedCB, kMatchLinks);
    if (CTeam::TEvents* teamEvents = rival.GetEvents())
        Listen(teamEvents->qualityUpdated, this, &CMatchMainLayer::OnTeamQualityUpdatedCB, kMatchLinks);
    if (CMatchTeam::TMEvents* matchEvents = home.GetMatchEvents())
        Listen(matchEvents->changeConfirmed, this, &CMatchMainLayer::OnChangeConfirmedCB, kMatchLinks);
}

// Clearing m_initialised at the start makes a second call, such as the one from the destructor,
// return immediately.
void CMatchMainLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // Unlinked, and its parts ended, before the paused targets resume: a resumed match must not
    // reach this screen.
    ReleaseOwned();
    unscheduleAllSelectors();
    unscheduleUpdate();
    m_updating = false;
    // Connection popups stay off only while a clash or a power move is open on screen.
    if (m_connectionPopupsOff)
        _SetConnectionPopups(true);
    _ResumePausedTargets();
    _ReleaseSparks();
    _ReleaseField();
    for (kengine::Node* holder : {m_escudo1, m_escudo2})
        shieldnode::Clear(holder);
    // Slides are stopped before the resting heights are written back below; a move still running
    // would overwrite them.
    for (kengine::Node* node : {m_bottomPanel, static_cast<kengine::Node*>(m_skipBtn), m_nodo1, m_nodo2})
        if (node != nullptr)
            node->stopAllActions();
    if (m_bottomPanel != nullptr)
        m_bottomPanel->setPositionY(m_bottomPanelY);
    if (m_skipBtn != nullptr)
        m_skipBtn->setPositionY(m_skipY);
    m_currentSlot = nullptr;
    m_clashComp = nullptr;
    m_powerMove = nullptr;
    m_goalEvent = nullptr;
    m_match = nullptr;
    m_championship = nullptr;
    m_phase = ePhaseIntro;
    CBaseCCBLayer::End();
}

// Entering can happen more than once in a use, so the intro starts only if the phase is still the
// intro, its first timer is not pending and no line-up pitch is up. The tutorial is set up before
// the entry animation because it works out m_skipping and which panels kick-off may show.
void CMatchMainLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!m_initialised || m_phase != ePhaseIntro ||
        isScheduled(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnMusicPreloaded)) ||
        m_field != nullptr)
        return;
    _SetupTutorial();
    _SetupEffortSlider();
    _SetupEntryAnim();
}

void CMatchMainLayer::_SetupStrategies()
{
    const CMatchTeam& home = m_match->GetHomeTeam();
    const CMatchTeam& rival = m_match->GetRivalTeam();
    // Zero dimensions let each label take the size of its text, which _SetupStrategyStar then
    // measures to place the star.
    for (kengine::LabelTTF* label : {m_localStrategy, m_visitorStrategy})
        if (label != nullptr)
            label->setDimensions(kengine::Size(0.0f, 0.0f));
    SetText(m_localStrategy, StrategyName(home));
    if (HasTacticShield(home) && m_localStrategy != nullptr)
        m_localSpark = CBaseCCBLayer::CreateAndInit<CPowerupSpark>(m_localStrategy,
                                                                   CPowerupSpark::TPSInfo(m_localStrategy));
    // The rival's strategy is withheld only when its team has a tactic shield and the match has
    // not revealed it. The spark then goes with the placeholder, whereas the home team's spark
    // depends on its shield alone.
    if (!HasTacticShield(rival) || m_match->IsStrategyRevealed())
    {
        SetText(m_visitorStrategy, StrategyName(rival));
    }
    else
    {
        SetText(m_visitorStrategy, kHiddenStrategy);
        if (m_visitorStrategy != nullptr)
            m_rivalSpark = CBaseCCBLayer::CreateAndInit<CPowerupSpark>(
                m_visitorStrategy, CPowerupSpark::TPSInfo(m_visitorStrategy));
    }
}

// A balance of 0 puts the star beside the home strategy and 2 beside the rival's; any other value
// leaves it untouched. It must run after _SetupStrategies, which sets the texts whose width is
// used here.
void CMatchMainLayer::_SetupStrategyStar()
{
    if (m_localStar == nullptr)
        return;
    const int balance = m_match->GetStrategyBalance();
    kengine::LabelTTF* label = balance == 0 ? m_localStrategy : balance == 2 ? m_visitorStrategy : nullptr;
    if (label == nullptr)
        return;
    // The position set below is in the coordinates of the label's parent, so the star has to
    // become that parent's child first.
    Utils::moveNode(m_localStar, label->getParent(), m_localStar->getZOrder(), false);
    // Half of each width makes the two edges meet when both are anchored at the centre: a label
    // 100 wide and a star 20 wide give 60. The star goes right of the home label and left of the
    // rival's.
    const float offset = (label->getContentSize().width + m_localStar->getContentSize().width) / 2.0f;
    m_localStar->setPosition(
        kengine::Point(balance == 0 ? label->getPositionX() + offset : label->getPositionX() - offset,
                       label->getPositionY()));
    m_localStar->setVisible(true);
}

// OnMatchEventCB calls this after each event it handles, so a change in either effective formation
// reaches the labels with the next event.
void CMatchMainLayer::_RefreshFormations()
{
    if (m_match == nullptr)
        return;
    for (kengine::LabelTTF* label : {m_localFormation, m_rivalFormation})
        if (label != nullptr)
            label->setDimensions(kengine::Size(0.0f, 0.0f));
    SetText(m_localFormation, m_match->GetHomeTeam().GetEffectiveFormation().ToString());
    SetText(m_rivalFormation, m_match->GetRivalTeam().GetEffectiveFormation().ToString());
}

// Only the sign of the balance matters, and positive favours the home team. It runs every frame
// from update, so the colours follow the match without an event of their own.
void CMatchMainLayer::_UpdateFormationAdvantage()
{
    if (m_match == nullptr)
        return;
    const int balance = m_match->GetFormationBalance();
    if (balance > 0)
    {
        SetColour(m_localFormation, kFormationAhead);
        SetColour(m_rivalFormation, kFormationBehind);
    }
    else if (balance < 0)
    {
        SetColour(m_localFormation, kFormationBehind);
        SetColour(m_rivalFormation, kFormationAhead);
    }
    else
    {
        SetColour(m_localFormation, kFormationEven);
        SetColour(m_rivalFormation, kFormationEven);
    }
}

void CMatchMainLayer::_SetupEffortSlider()
{
    InitComponent(m_effortSlider, CMatchEffortSlider::CSliderInitInfo(m_match));
}

// The intro timeline is started first so that the pause below catches it too. It then stands still
// until OnMusicPreloaded resumes it one second later.
void CMatchMainLayer::_SetupEntryAnim()
{
    RunAnimation("intro");
    // Wakes whatever an earlier intro left paused; overwriting the list would lose those nodes
    // along with their retains.
    _ResumePausedTargets();
    if (kengine::ActionManager* actions = kengine::Director::getInstance()->getActionManager())
    {
        // The retain keeps each paused node alive until it is resumed, even if its parent drops it
        // in the meantime.
        ms_pausedTargets = actions->pauseAllRunningActions();
        for (kengine::Node* target : ms_pausedTargets)
            target->retain();
    }
    _ShowBottomPanel(false, false);
    _ShowSkipButton(false, false);

    _ReleaseField();
    m_field = popupopener::TakeLayer<CField>();
    if (m_field != nullptr)
    {
        CField::TFieldInitInfo field;
        field.match = m_match;
        field.keepFormation = true;
        if (m_field->Init(field))
        {
            m_field->setAnchorPoint(kengine::Point(0.0f, 0.0f));
            m_field->setPosition(kengine::Point(0.0f, 0.0f));
            if (m_nodeField != nullptr)
                m_nodeField->addChild(m_field);
        }
        // No parent means that Init failed or that there is no node to hold the pitch. The layer
        // is then handed back here, because no parent will ever release it.
        if (m_field->getParent() == nullptr)
        {
            m_field->ReleaseCCBLayer();
            m_field = nullptr;
        }
    }
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PreloadBackground(CSoundMgr::MUS_04);
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnMusicPreloaded), 1.0f);
}

// Does nothing when the list is empty, so the intro, its end and End can all call it without
// keeping track of who was first.
void CMatchMainLayer::_ResumePausedTargets()
{
    if (ms_pausedTargets.empty())
        return;
    std::vector<kengine::Node*> targets;
    // The shared list is emptied before anything is resumed, so a nested call finds nothing to
    // resume or release twice. The releases come last, once the action manager has finished with
    // the nodes.
    targets.swap(ms_pausedTargets);
    if (kengine::ActionManager* actions = kengine::Director::getInstance()->getActionManager())
        actions->resumeTargets(targets);
    for (kengine::Node* target : targets)
        target->release();
}

// Looping over the addresses of the two members lets the same code remove a spark and clear its
// pointer, so Init and End can both call this.
void CMatchMainLayer::_ReleaseSparks()
{
    for (CPowerupSpark** spark : {&m_localSpark, &m_rivalSpark})
    {
        if (*spark == nullptr)
            continue;
        (*spark)->removeFromParentAndCleanup(true);
        *spark = nullptr;
    }
}

void CMatchMainLayer::_ReleaseField()
{
    if (m_field == nullptr)
        return;
    m_field->removeFromParentAndCleanup(true);
    m_field = nullptr;
}

// Starts the line-up sequence. Counted from onEnter, the home team appears at about 1.0 s, starts
// to leave at 4.2 s and gives way to the rival at 4.5 s.
void CMatchMainLayer::OnMusicPreloaded(float)
{
    _ResumePausedTargets();
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::MUS_04, false, false);
    if (m_field != nullptr && m_match != nullptr)
        m_field->SetTeam(&m_match->GetHomeTeam(), true, false);
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnHideLocalTeam), 3.2f);
}

void CMatchMainLayer::OnHideLocalTeam(float)
{
    // Kick-off releases the line-up pitch without cancelling these timers, so each of them has to
    // cope with a null m_field.
    if (m_field != nullptr)
        m_field->HideTeam(0.3f);
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnShowVisitorTeam), 0.3f);
}

void CMatchMainLayer::OnShowVisitorTeam(float)
{
    if (m_field != nullptr && m_match != nullptr)
        m_field->SetTeam(&m_match->GetRivalTeam(), true, true);
}

// ---------------------------------------------------------------- start and clock

void CMatchMainLayer::OnStartMatch(float)
{
    // Without a match manager nothing starts and the phase stays at the intro.
    CMatchMgr* matches = CMatchMgr::GetInstance();
    if (matches == nullptr)
        return;
    // The intro's line-up pitch lies over the bottom panel and the skip button: it goes at
    // kick-off, or its slots would take their taps (and open a bench picker on a running match).
    _ReleaseField();
    const Match::EMatchType type = _ShowsTutorial() ? Match::eMatchWatched : Match::eMatchSimulated;
    CVexaLatentObject* started = matches->StartMatch(type);
    // Leaves the intro phase before the answer to the start request arrives, so a later onEnter
    // cannot play the intro over a match that is starting.
    m_phase = ePhasePlaying;
    // The allowed flags, and not a plain true, are passed so that a panel the tutorial is still
    // holding back stays hidden at kick-off.
    _ShowBottomPanel(m_bottomPanelAllowed, true);
    _ShowSkipButton(m_skipAllowed, true);
    Await(started, this, &CMatchMainLayer::OnMatchStartedCB);
}

// Frame updates begin only here, after a successful start. On a failure the score and clock stay
// as Init left them, and the log shows -1 when there is no result object at all.
void CMatchMainLayer::OnMatchStartedCB(CVexaLatentObject* result)
{
    if (result == nullptr || !result->IsSucceeded())
    {
        VexaLogger("WARN", "CMatchMainLayer: the match did not start (%d)",
                   result != nullptr ? result->GetErrorCode() : -1);
        return;
    }
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::FX_MATCH_AMBIENTLOOP, true, true);
    if (m_fieldMini != nullptr)
        m_fieldMini->OnMatchStarted();
    VexaLogger("INFO", "CMatchMainLayer: kick-off");
    scheduleUpdate();
    m_updating = true;
}

void CMatchMainLayer::update(float dt)
{
    if (m_match == nullptr)
        return;
    // A time limit that could not be shown earlier is tried again each frame until _OnTimeOut
    // clears the flag.
    if (m_timeOutPending)
        _OnTimeOut(m_match);
    const CMatch::SMatchSummary& summary = m_match->GetSummary();
    SetText(m_localScore, std::to_string(summary.homeGoals));
    SetText(m_visitorScore, std::to_string(summary.rivalGoals));
    const SMatchTime& time = m_match->GetMatchTime();
    // Text, colour and circle change only with the minute. Init sets m_lastMinute to -1, so the
    // first frame always counts as a change, even at minute 0.
    if (time.minute != m_lastMinute)
    {
        m_lastMinute = time.minute;
        bool added = false;
        SetText(m_matchTime, ClockText(time, &added));
        SetColour(m_matchTime, added ? Utils::GetWrongColor() : kWhite);
        if (m_radialClock != nullptr)
        {
            // The full circle stands for 60 minutes, so minute 30 gives 50 percent and minute 45
            // gives 75.
            const float percent = static_cast<float>(time.minute) / 60.0f * 100.0f;
            // The previous progress is replaced, so the circle reaches the new minute within 1 s
            // (at once for the first), moved from the next frame on as an action would be, but
            // with no action made each minute.
            m_radialClock->stopAllActions();
            m_clockSpan = -1.0f;
            if (m_skipping)
            {
                m_radialClock->setPercentage(percent);
            }
            else
            {
                m_clockFrom = m_radialClock->getPercentage();
                m_clockTo = percent;
                // A negative elapsed time marks a sweep that has not had its first frame; that
                // frame sets the time to its own dt instead of adding to the -1.
                m_clockElapsed = -1.0f;
                m_clockSpan = time.minute == 0 ? 0.0f : 1.0f;
            }
        }
    }
    else if (m_radialClock != nullptr && m_clockSpan >= 0.0f)
    {
        m_clockElapsed = m_clockElapsed < 0.0f ? dt : m_clockElapsed + dt;
        // Progress runs in a straight line and is capped at 1. Going from minute 30 to 31, a
        // quarter of a second in, the circle stands at about 50.42 percent on its way from 50 to
        // 51.67. Minute 0 has a span of 0, which is taken as finished at once and so never
        // divides.
        const float t = m_clockSpan > 0.0f ? std::min(1.0f, m_clockElapsed / m_clockSpan) : 1.0f;
        m_radialClock->setPercentage(m_clockFrom + (m_clockTo - m_clockFrom) * t);
        if (t >= 1.0f)
            m_clockSpan = -1.0f;
    }
    _UpdateTutorial();
    _UpdateFormationAdvantage();
}

// ---------------------------------------------------------------- match events

CExpandableSlot* CMatchMainLayer::_AddSlot(const CBaseCCBSlot::TSlotInitInfoBase& info)
{
    // The new row becomes m_currentSlot, the one that opening, tagging and closing act on. The
    // cast leaves it null if the row is not an expandable slot, which is why users of
    // m_currentSlot check it.
    if (m_eventList == nullptr)
        return nullptr;
    m_currentSlot = dynamic_cast<CExpandableSlot*>(m_eventList->AddElement(info, !m_skipping));
    return m_currentSlot;
}

// Closes the row but keeps m_currentSlot pointing at it. Both groups of clash links go, so the
// component that was open can no longer report to this screen.
void CMatchMainLayer::_CloseCurrentSlot()
{
    if (m_currentSlot != nullptr && m_currentSlot->GetState() != CExpandableSlot::eStateClosed)
        m_currentSlot->Close(true);
    m_clashComp = nullptr;
    StopListening(kClashFinishedLink);
    StopListening(kClashLinks);
}

// The single entry for events, whether they come from the match or are passed in again after a
// clash or a power move has been resolved. The pitch hears of each one, while only relevant events
// and card clashes get a row.
void CMatchMainLayer::OnMatchEventCB(CMatchEvent* event)
{
    if (event == nullptr || m_match == nullptr)
        return;
    if (m_fieldMini != nullptr)
        m_fieldMini->OnMatchEvent(event);
    if (m_matchTime != nullptr && m_matchTime->getOpacity() != 255)
    {
        if (m_skipping)
            m_matchTime->setOpacity(255);
        else
            m_matchTime->runAction(kengine::FadeIn::create(kFadeTime));
    }
    if (event->IsRelevant() || event->IsCardClash())
    {
        // Tested before the clash and power move cases, so an event that comes back resolved gets
        // its result row instead of opening again.
        if (event->IsResolved())
        {
            if (event->GetResult().type == Match::eResGoal)
            {
                // The goal is the match's latest event.
                m_goalEvent = event;
                // A goal gets two rows in turn: this one stays for kGoalRowTime, then OnResumeGoal
                // closes it and adds the normal row for the same event, which m_goalEvent keeps
                // until then.
                _AddSlot(CGoalEventSlot::TSlotInitInfo(m_goalEvent, true));
                scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnResumeGoal),
                             m_skipping ? 0.0f : kGoalRowTime);
                m_phase = ePhaseGoalShown;
            }
            else
            {
                _AddSlot(CMatchEventSlot::TSlotInitInfo(CMatchEventSlot::eModeNormal, event));
            }
            // Must follow _AddSlot, because a triggered step may tag the row just added so that
            // the tutorial can point at it.
            _TriggerTutorial(event);
            if (m_match->GetNumTiredNotices() > 0 && m_gameWarning != nullptr && !m_gameWarning->isVisible())
                m_gameWarning->setVisible(true);
        }
        else if (event->IsPowerMoveStep())
        {
            OnPowerMoveStep(event);
        }
        else if (event->IsCardClash())
        {
            _CloseCurrentSlot();
            _AddSlot(CMatchEventSlot::TSlotInitInfo(CMatchEventSlot::eModeCardClash, event));
            // In the tutorial no timer opens the clash. Step 2 is shown first, and _UpdateTutorial
            // calls OnPrepareCardClash when that tutorial is over.
            if (m_pendingTutorialStep == 2)
            {
                _SetConnectionPopups(false);
                if (m_currentSlot != nullptr)
                    m_currentSlot->setTag(kTagClashSlot);
                scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnTutorialStep),
                             kTutorialStepDelay);
            }
            else if (m_skipping)
            {
                // A zero delay instead of a direct call lets the match's own event callback return
                // before the event is resolved.
                scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnResolveCardClash), 0.0f);
                m_phase = ePhaseClashOpen;
            }
            else
            {
                // Popups, substitutions and both panels are shut off while the cards are on show.
                // OnCardClashFinishCB brings the panels back, and OnResolveCardClash turns the
                // popups on again.
                _SetConnectionPopups(false);
                _EnableChangeButton(false);
                _ShowBottomPanel(false, true);
                _ShowSkipButton(false, true);
                scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnPrepareCardClash),
                             kClashPrepareTime);
                m_phase = ePhaseClashPreparing;
            }
        }
    }
    // Checked outside the row logic, so the final whistle ends substitutions even if the event has
    // no row.
    const CMatchEventDef* def = event->GetEventDef();
    if (def != nullptr && def->GetType() == Match::eEventFinalWhistle)
        _EnableChangeButton(false);
    _RefreshFormations();
}

// The clock text fades out for the break. Nothing here brings it back: the next event does, when
// OnMatchEventCB finds its opacity below 255.
void CMatchMainLayer::OnMatchHalfTimeEventCB(CMatch*)
{
    if (m_fieldMini != nullptr)
        m_fieldMini->OnMatchHalftime();
    if (m_matchTime == nullptr)
        return;
    if (m_skipping)
        m_matchTime->setOpacity(0);
    else
        m_matchTime->runAction(kengine::FadeOut::create(kFadeTime));
}

// The sign of the possession value picks the timeline, with 0 returning to the default one. A
// match being skipped leaves the timeline alone.
void CMatchMainLayer::OnPossessionChangeCB(CMatch* match)
{
    if (match == nullptr || match->IsSkipping())
        return;
    const float possession = match->GetPossession();
    RunAnimation(possession > 0.0f   ? "posesionYou"
                 : possession < 0.0f ? "posesionRival"
                                     : "Default Timeline");
}

// Serves both teams: a team that is not the match's home team is taken as the rival.
void CMatchMainLayer::OnTeamQualityUpdatedCB(CTeam* team)
{
    if (team == nullptr || m_match == nullptr)
        return;
    CBarGraph* graph = team == &m_match->GetHomeTeam() ? m_localBars : m_visitorBars;
    if (graph == nullptr)
        return;
    const int maximum = graph->SetBars(team, true);
    // The scale only grows during a match. With 85 in use, a new maximum of 80 changes nothing,
    // while 90 moves both graphs to 90 so that they stay comparable.
    if (maximum <= m_barMaximum)
        return;
    m_barMaximum = maximum;
    for (CBarGraph* bars : {m_localBars, m_visitorBars})
        if (bars != nullptr)
            bars->SetMaxValue(m_barMaximum, true);
}

// The request itself is not read; the number of changes left is taken again from the team.
void CMatchMainLayer::OnChangeConfirmedCB(CMatchTeam::SChangeRequest*)
{
    if (m_match != nullptr)
        SetText(m_changeCounter, std::to_string(m_match->GetHomeTeam().GetChangesLeft()));
}

// ---------------------------------------------------------------- goal

void CMatchMainLayer::OnResumeGoal(float)
{
    // Second stage of a goal, reached by timer or straight from OnSkip. It swaps the goal row for
    // the normal one and leaves the match held until OnResumeMatch.
    _CloseCurrentSlot();
    _AddSlot(CMatchEventSlot::TSlotInitInfo(CMatchEventSlot::eModeNormal, m_goalEvent));
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnResumeMatch),
                 m_skipping ? 0.0f : kGoalResumeTime);
    m_phase = ePhaseGoalResume;
}

void CMatchMainLayer::OnResumeMatch(float)
{
    // The match is released before the pitch is told, and m_goalEvent is dropped last, now that
    // both goal rows have used it.
    if (m_match != nullptr)
        m_match->ResumeFromGoal();
    if (m_fieldMini != nullptr)
        m_fieldMini->OnMatchResumed();
    m_goalEvent = nullptr;
    m_phase = ePhasePlaying;
}

// ---------------------------------------------------------------- card clash

void CMatchMainLayer::OnPrepareCardClash(float)
{
    // The event is read from the match again because time has passed since the row was added.
    // Without an event or a row the clash is not opened.
    CMatchEvent* event = m_match != nullptr ? m_match->GetCurrentEvent() : nullptr;
    if (event == nullptr || m_currentSlot == nullptr)
        return;
    event->SetupCardClashCandidates(nullptr, nullptr);
    CCardClashComp::TCompInitInfo info;
    info.localProfile = m_championship != nullptr ? &m_championship->GetLocalProfile() : nullptr;
    info.rivalProfile = m_championship != nullptr ? &m_championship->GetVisitorProfile() : nullptr;
    info.event = event;
    info.tutorial = m_tutorialStage == 2;
    // The answer is null when what the row opened is not a card clash. The links below are then
    // skipped, so nothing is called through a missing component.
    m_clashComp = dynamic_cast<CCardClashComp*>(m_currentSlot->RequestOpen(info));
    if (m_clashComp != nullptr)
    {
        CCardClashComp::TEvents& events = m_clashComp->GetClashEvents();
        StopListening(kClashFinishedLink);
        StopListening(kClashLinks);
        // The finished link has a group of its own because BeginPowerMoveStep renews just that one
        // for each step.
        Listen(events.eOnFinished, this, &CMatchMainLayer::OnCardClashFinishCB, kClashFinishedLink);
        Listen(events.eOnLocalCardEntered, this, &CMatchMainLayer::OnCardClashLocalEnterCB, kClashLinks);
        Listen(events.eOnVisitorCardEntered, this, &CMatchMainLayer::OnCardClashVisitorEnterCB, kClashLinks);
        Listen(events.eOnCardsReady, this, &CMatchMainLayer::OnCardClashReadyCB, kClashLinks);
    }
    m_phase = ePhaseClashOpen;
}

// The row shows each side's player as that side's card comes in. The cast is needed because
// m_currentSlot is held as the more general expandable slot.
void CMatchMainLayer::OnCardClashLocalEnterCB(CCardClashComp*)
{
    if (auto* slot = dynamic_cast<CMatchEventSlot*>(m_currentSlot))
        slot->ShowLocalPlayer(true);
}

void CMatchMainLayer::OnCardClashVisitorEnterCB(CCardClashComp*)
{
    if (auto* slot = dynamic_cast<CMatchEventSlot*>(m_currentSlot))
        slot->ShowVisitorPlayer(true);
}

// Undoes the lock taken for a clash or a power move. Substitutions return only outside a tutorial
// stage or after the change tutorial, and the panels return only as far as the tutorial allows.
void CMatchMainLayer::_AllowChangeAfterSequence()
{
    if (m_tutorialStage == kTutorialStageNone || IsTutorialDone(kChangeTutorial))
        _EnableChangeButton(true);
    _ShowBottomPanel(m_bottomPanelAllowed, true);
    _ShowSkipButton(m_skipAllowed, true);
}

// The panels come back while the result is still pending; the event itself is resolved after
// kClashResolveTime.
void CMatchMainLayer::OnCardClashFinishCB(CCardClashComp*)
{
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnResolveCardClash), kClashResolveTime);
    _AllowChangeAfterSequence();
    m_phase = ePhaseClashResolving;
}

// Resolves the event and sends it through OnMatchEventCB a second time. Resolving comes first,
// otherwise that call would open the same clash again.
void CMatchMainLayer::OnResolveCardClash(float)
{
    CMatchEvent* event = m_match != nullptr ? m_match->GetCurrentEvent() : nullptr;
    if (event != nullptr)
        event->Resolve();
    _CloseCurrentSlot();
    // Set before the event is passed on, because a goal moves the phase on to ePhaseGoalShown and
    // that must not be overwritten here.
    m_phase = ePhasePlaying;
    _SetConnectionPopups(true);
    if (event != nullptr)
        OnMatchEventCB(event);
}

// ---------------------------------------------------------------- power move

void CMatchMainLayer::OnPowerMoveStep(CMatchEvent* event)
{
    // A null m_powerMove means that this is the first step of a new move. It opens the row and,
    // unless the match is being skipped, the clash view; later steps reuse both.
    if (m_powerMove == nullptr)
    {
        m_powerMove = m_match->GetCurrentPowerMove();
        const CMatchTeam* team = m_powerMove != nullptr ? m_powerMove->GetTeam() : nullptr;
        VexaLogger("INFO", "CMatchMainLayer: power move of the %s team, %d steps",
                   team == nullptr || team->IsLocal() ? "local" : "rival",
                   m_powerMove != nullptr ? m_powerMove->GetNumSteps() : 0);
        _AddSlot(CMatchEventSlot::TSlotInitInfo(CMatchEventSlot::eModePowerMove, event, m_powerMove));
        if (m_skipping)
        {
            m_phase = ePhasePowerMoveStep;
            OnResolvePowerMoveStep(0.0f);
            return;
        }
        _SetConnectionPopups(false);
        _EnableChangeButton(false);
        _ShowBottomPanel(false, true);
        _ShowSkipButton(false, true);
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnPreparePowerMove),
                     kPowerMovePrepareTime);
        m_phase = ePhasePowerMovePreparing;
        return;
    }
    // The skip may begin in the middle of a move, so later steps check it as well and are resolved
    // without any cards.
    if (m_skipping)
    {
        m_phase = ePhasePowerMoveStep;
        OnResolvePowerMoveStep(0.0f);
        return;
    }
    BeginPowerMoveStep(event);
}

// Opens the clash view without an event, since the first step's event is supplied only when
// OnPowerMovePrepared runs.
void CMatchMainLayer::OnPreparePowerMove(float)
{
    if (m_currentSlot == nullptr)
        return;
    CCardClashComp::TCompInitInfo info;
    info.localProfile = m_championship != nullptr ? &m_championship->GetLocalProfile() : nullptr;
    info.rivalProfile = m_championship != nullptr ? &m_championship->GetVisitorProfile() : nullptr;
    m_clashComp = dynamic_cast<CCardClashComp*>(m_currentSlot->RequestOpen(info));
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnPowerMovePrepared),
                 kPowerMovePreparedTime);
}

// Asks the move for its current step instead of keeping the event from the call that began the
// move.
void CMatchMainLayer::OnPowerMovePrepared(float)
{
    const CMatchPowerMove::TComboStep* step =
        m_powerMove != nullptr ? m_powerMove->GetCurrentStep() : nullptr;
    BeginPowerMoveStep(step != nullptr ? step->event : nullptr);
}

// The same clash view serves the steps in turn: it is initialised again with the new event, and
// the finished link is replaced so that one step reports once.
void CMatchMainLayer::BeginPowerMoveStep(CMatchEvent* event)
{
    if (m_clashComp != nullptr)
    {
        CCardClashComp::TCompInitInfo info;
        info.localProfile = m_championship != nullptr ? &m_championship->GetLocalProfile() : nullptr;
        info.rivalProfile = m_championship != nullptr ? &m_championship->GetVisitorProfile() : nullptr;
        info.event = event;
        info.tutorial = m_tutorialStage == 6;
        m_clashComp->Init(info);
        StopListening(kClashFinishedLink);
        Listen(m_clashComp->GetClashEvents().eOnFinished, this, &CMatchMainLayer::OnPowerMoveStepFinishCB,
               kClashFinishedLink);
    }
    m_phase = ePhasePowerMoveStep;
}

void CMatchMainLayer::OnPowerMoveStepFinishCB(CCardClashComp*)
{
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnResolvePowerMoveStep),
                 kClashResolveTime);
}

// Settles one step. While the move goes on, the row stays open for the next step; when it is over,
// the replay starts from the step it ended on.
void CMatchMainLayer::OnResolvePowerMoveStep(float)
{
    if (m_powerMove == nullptr)
        return;
    m_powerMove->ResolveComboStep();
    if (m_powerMove->GetState() == CMatchPowerMove::eStateOver)
    {
        _AllowChangeAfterSequence();
        m_replayIndex = m_powerMove->GetCurrentStepIndex();
        ClosePowerMoveStep(0.0f);
    }
    _SetConnectionPopups(true);
}

// Adds one result row per call and schedules itself until the steps run out. With four steps,
// events in all of them and a start at index 1, the calls show steps 1, 2 and 3, and the last one
// finds the index at 4 and stops the timer.
void CMatchMainLayer::ClosePowerMoveStep(float)
{
    _CloseCurrentSlot();
    const std::vector<CMatchPowerMove::TComboStep>* steps =
        m_powerMove != nullptr ? &m_powerMove->GetSteps() : nullptr;
    const int count = steps != nullptr ? static_cast<int>(steps->size()) : 0;
    CMatchEvent* event = m_replayIndex >= 0 && m_replayIndex < count
                             ? (*steps)[static_cast<size_t>(m_replayIndex)].event
                             : nullptr;
    ++m_replayIndex;
    const auto replay = static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::ClosePowerMoveStep);
    const bool more = m_replayIndex < count && (*steps)[static_cast<size_t>(m_replayIndex)].event != nullptr;
    if (more)
    {
        // The timer repeats by itself, so it is started once; the check avoids scheduling it again
        // on each pass.
        if (!isScheduled(replay))
            schedule(replay, kPowerMoveReplayTime);
    }
    else
    {
        unschedule(replay);
    }
    if (event != nullptr)
        OnMatchEventCB(event);
    if (more)
        return;
    m_powerMove = nullptr;
    // Replaying a step may have shown a goal and moved the phase on, so the phase goes back to
    // playing only if it still belongs to the power move.
    if (m_phase == ePhasePowerMoveStep || m_phase == ePhasePowerMovePreparing)
        m_phase = ePhasePlaying;
    // Step 5 waits for an event that results in an injury, so the match's next event is forced
    // here instead of being left to the simulation.
    if (m_pendingTutorialStep == 5 && m_match != nullptr)
        m_match->ForceNextEvent(kEventAfterTutorialPowerMove, nullptr, nullptr);
}

// ---------------------------------------------------------------- screens above

void CMatchMainLayer::OnBenchButton(kengine::Object*, unsigned int)
{
    // The shown flag turns false as soon as the panel starts to hide, so a tap during the slide is
    // ignored.
    if (!m_bottomPanelShown || m_match == nullptr)
        return;
    CGameScene* scene = _Scene();
    auto* screen = scene != nullptr ? popupopener::TakeLayer<CMatchTeamLayer>() : nullptr;
    if (screen == nullptr)
        return;
    // The substitution screen gives this pause back when it leaves.
    m_match->PauseMatch();
    if (m_gameWarning != nullptr)
        m_gameWarning->setVisible(false);
    // The pause is already taken by now, so a failed Init must give it back, or the match would
    // stay held with no screen above it.
    if (!screen->Init(CMatchTeamLayer::TLayerInitInfo(m_match, m_barMaximum, m_tutorialStage == 5)))
    {
        // Left to the pool that handed it out (a cached one goes back to its cache).
        m_match->ResumeMatch();
        return;
    }
    scene->PushLayer(screen, false);
}

// The tap counts only while the button is shown and the match is running, so it cannot interrupt a
// match that is already held.
void CMatchMainLayer::OnPause(kengine::Object*, unsigned int)
{
    if (!m_skipShown || m_match == nullptr || !m_match->IsRunning())
        return;
    _OpenPauseScreen(true);
}

CGameScene* CMatchMainLayer::_Scene()
{
    return OpeningScene();
}

// The flag tells the popup why it opens: true for the player's own pause, false for the time
// limit. No popup is taken from the pool without a scene to push it on.
void CMatchMainLayer::_OpenPauseScreen(bool paused)
{
    CGameScene* scene = _Scene();
    auto* popup = scene != nullptr ? popupopener::TakeLayer<CMatchPausePopup>() : nullptr;
    if (popup == nullptr)
        return;
    if (popup->Init(CMatchPausePopup::TMPInitInfo(m_match, paused)))
        scene->PushLayer(popup, false);
}

void CMatchMainLayer::_OnTimeOut(CGameObject*)
{
    // A match that is gone or being skipped needs no notice, and clearing the flag stops update
    // from trying again.
    if (m_match == nullptr || m_skipping)
    {
        m_timeOutPending = false;
        return;
    }
    // A limit that passes while the skip button is hidden or the match is held waits: the next
    // frames try again until the match runs with the button shown.
    if (!m_skipShown || m_match->GetPauseCounter() > 0)
    {
        m_timeOutPending = true;
        return;
    }
    m_timeOutPending = false;
    _OpenPauseScreen(false);
}

void CMatchMainLayer::OnSkip(CMatch*)
{
    // Set before the calls below, which read it to choose their delays.
    m_skipping = true;
    if (m_fieldMini != nullptr)
        m_fieldMini->OnMatchSkipped();
    // Finishes a goal still on show in one call. OnResumeGoal moves the phase to ePhaseGoalResume,
    // so the second test then holds as well and the match is released at once. Each timer is
    // cancelled first, so its step does not run twice.
    if (m_phase == ePhaseGoalShown)
    {
        unschedule(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnResumeGoal));
        OnResumeGoal(0.0f);
    }
    if (m_phase == ePhaseGoalResume)
    {
        unschedule(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnResumeMatch));
        OnResumeMatch(0.0f);
    }
}

// ---------------------------------------------------------------- finish

void CMatchMainLayer::OnMatchFinishedEventCB(CMatch*)
{
    // A skipped match can end while another layer lies above this one; that layer is popped so the
    // result can be seen.
    if (m_skipping)
    {
        CGameScene* scene = _Scene();
        if (scene != nullptr && scene->GetCurrentLayer() != this)
            scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
    }
    m_finished = true;
    VexaLogger("INFO", "CMatchMainLayer: final whistle, %d-%d%s", m_match != nullptr ? m_match->GetScore(true) : 0,
               m_match != nullptr ? m_match->GetScore(false) : 0, m_skipping ? " (skipped)" : "");
    _ShowSkipButton(false, true);
    // Shown whatever the tutorial allowed during the match.
    _ShowBottomPanel(true, true);
    unscheduleUpdate();
    m_updating = false;
    m_timeOutPending = false;
    SetText(m_timeLbl, "FINAL");
    SetText(m_matchTime, "");
    if (m_radialClock != nullptr)
    {
        m_radialClock->stopAllActions();
        m_radialClock->runAction(kengine::FadeTo::create(kFadeTime, 0));
    }
    if (m_eventList != nullptr && m_eventList->GetScrollList() != nullptr)
        m_eventList->GetScrollList()->SetSlotTouchMode(1);
    if (m_fieldMini != nullptr)
        m_fieldMini->OnMatchFinished();
    // Both nodes travel by the first node's width so that they move together. Without that node
    // the width is 0, and OnContinueShowed is called directly instead of after the slide.
    const float width = m_nodo1 != nullptr ? m_nodo1->getContentSize().width : 0.0f;
    if (m_nodo1 != nullptr)
        m_nodo1->runAction(kengine::Sequence::create(
            kengine::EaseExponentialInOut::create(
                kengine::MoveBy::create(1.0f, kengine::Point(-width, 0.0f))),
            kengine::CallFunc::create(this,
                                      static_cast<kengine::SEL_CallFunc>(&CMatchMainLayer::OnContinueShowed)),
            nullptr));
    else
        OnContinueShowed();
    if (m_nodo2 != nullptr)
        m_nodo2->runAction(kengine::EaseExponentialInOut::create(
            kengine::MoveBy::create(1.0f, kengine::Point(-width, 0.0f))));
}

void CMatchMainLayer::OnContinueShowed()
{
    // The slide takes a second, during which End may have cleared the match, so the match and its
    // state are checked before the tutorial event is sent.
    if (m_match != nullptr && m_match->GetMatchState() == CMatch::eStateFinished)
        m_events[TTutoEvents::eMatchContinueShown](this);
}

void CMatchMainLayer::OnContinue(kengine::Object*, unsigned int)
{
    // Only after the final whistle, and once.
    if (!m_finished)
        return;
    // Cleared before anything else, so a second tap cannot open the finish screen twice.
    m_finished = false;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->FadeOutAllEffects(0.5f);
    CGameScene* scene = _Scene();
    if (scene == nullptr)
        return;
    // Copied before the pop because End sets m_championship to null, and the finish screen needs
    // it afterwards.
    CChampionship* championship = m_championship;
    scene->PopLayer(this);
    auto* finish = popupopener::TakeLayer<CMatchFinish>();
    if (finish == nullptr)
        return;
    CMatchFinish::TMFInitInfo info;
    info.championship = championship;
    if (finish->Init(info))
        scene->PushLayer(finish, false);
}

// ---------------------------------------------------------------- panels

void CMatchMainLayer::_ShowBottomPanel(bool show, bool animated)
{
    if (m_bottomPanel == nullptr)
    {
        m_bottomPanelShown = show;
        return;
    }
    // Hidden means one panel height below the resting place: at rest on 0 with a height of 120, it
    // goes to -120.
    const float hiddenY = m_bottomPanelY - m_bottomPanel->getContentSize().height;
    const float targetY = show ? m_bottomPanelY : hiddenY;
    if (show == m_bottomPanelShown)
    {
        // The state is already right. The position is corrected only when no slide is running, so
        // a slide on its way is not cut short.
        if (m_bottomPanel->numberOfRunningActions() == 0)
            m_bottomPanel->setPositionY(targetY);
        return;
    }
    m_bottomPanelShown = show;
    // A slide the other way may still be running, and two moves at once would fight over the
    // position.
    m_bottomPanel->stopAllActions();
    if (animated)
        m_bottomPanel->runAction(kengine::EaseBackIn::create(
            kengine::MoveTo::create(kPanelTime, kengine::Point(m_bottomPanel->getPositionX(), targetY))));
    else
        m_bottomPanel->setPositionY(targetY);
}

// Works like the bottom panel but hides upwards: a button resting at 300 with a height of 40 goes
// to 340. The flag is kept even without a button, as OnPause and _OnTimeOut rely on it.
void CMatchMainLayer::_ShowSkipButton(bool show, bool animated)
{
    if (show == m_skipShown)
        return;
    m_skipShown = show;
    if (m_skipBtn == nullptr)
        return;
    m_skipBtn->setEnabled(show);
    const float targetY = show ? m_skipY : m_skipY + m_skipBtn->getContentSize().height;
    m_skipBtn->stopAllActions();
    if (animated)
        m_skipBtn->runAction(kengine::EaseBackIn::create(
            kengine::MoveTo::create(kPanelTime, kengine::Point(m_skipBtn->getPositionX(), targetY))));
    else
        m_skipBtn->setPositionY(targetY);
}

void CMatchMainLayer::_EnableChangeButton(bool enabled)
{
    if (m_changeBtn != nullptr)
        m_changeBtn->setEnabled(enabled);
}

// The flag remembers that the popups are off so that End can turn them on again if the screen
// closes in the middle of a clash.
void CMatchMainLayer::_SetConnectionPopups(bool enabled)
{
    m_connectionPopupsOff = !enabled;
    if (CGameService* service = CGameService::GetInstance())
        service->ConnectionPopupsEnable(enabled);
}

// ---------------------------------------------------------------- tutorial

void CMatchMainLayer::_SetupTutorial()
{
    // Picks the first pending step, and the order of the tests matters: the match tutorial starts
    // at step 2, an unfinished skip tutorial at step 4, and otherwise step 6 waits unless it is
    // done or the match is being skipped. Stage 0 means that a tutorial is on but no step is
    // showing yet.
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    m_skipping = m_match != nullptr && m_match->IsSkipping();
    if (tutorials != nullptr && tutorials->IsMatchTutorialActive())
    {
        m_tutorialStage = 0;
        m_pendingTutorialStep = 2;
        if (m_bottomPanel != nullptr)
            m_bottomPanel->setTag(kTagBottomPanel);
        if (m_changeBtnNode != nullptr)
            m_changeBtnNode->setTag(kTagChangeButton);
        if (m_skipBtn != nullptr)
            m_skipBtn->setTag(kTagSkipButton);
        _ShowBottomPanel(false, false);
        _ShowSkipButton(false, false);
        // Hiding the panels covers only this moment. These flags keep kick-off and the end of a
        // clash from bringing them back until a step allows it.
        m_bottomPanelAllowed = false;
        m_skipAllowed = false;
    }
    else if (!IsTutorialDone(kSkipTutorial) && !m_skipping)
    {
        m_tutorialStage = 0;
        m_pendingTutorialStep = 4;
        _ShowBottomPanel(false, false);
        _ShowSkipButton(false, false);
        m_bottomPanelAllowed = false;
        m_skipAllowed = false;
        _EnableChangeButton(false);
    }
    else if (IsTutorialDone(kLastTutorial) || m_skipping)
    {
        m_tutorialStage = kTutorialStageNone;
        m_pendingTutorialStep = kTutorialStageNone;
        m_bottomPanelAllowed = true;
        m_skipAllowed = true;
    }
    else
    {
        m_tutorialStage = 0;
        m_pendingTutorialStep = 6;
        _ShowSkipButton(false, false);
        m_bottomPanelAllowed = true;
        m_skipAllowed = false;
    }
}

// Decides whether a resolved event starts the pending step. Step 3, for example, waits for the
// first such event after minute 15 of a half. Steps 2 and 7 do not appear here: OnMatchEventCB
// starts the one and _UpdateTutorial the other.
void CMatchMainLayer::_TriggerTutorial(CMatchEvent* event)
{
    if (m_match == nullptr || event == nullptr)
        return;
    bool trigger = false;
    switch (m_pendingTutorialStep)
    {
    case 1:
        trigger = event->GetCategory() == 0;
        if (trigger && m_currentSlot != nullptr)
            m_currentSlot->setTag(kTagFirstEventSlot);
        break;
    case 5:
        trigger = event->GetResult().type == Match::eResInjury;
        if (trigger && m_currentSlot != nullptr)
            m_currentSlot->setTag(kTagInjurySlot);
        break;
    case 3:
        trigger = m_match->GetMatchTime().minute > 15;
        break;
    case 4:
        trigger = event->GetCategory() == 5;
        break;
    case 6:
        trigger = true;
        break;
    default:
        break;
    }
    if (!trigger)
        return;
    // Holds the match while the tutorial is shown; _ResumeTutorialStep gives this pause back.
    m_match->PauseMatch();
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnTutorialStep), kTutorialStepDelay);
}

// The range check protects the read from kTutorialIds and also ends a call that finds no step
// pending.
void CMatchMainLayer::OnTutorialStep(float)
{
    const int step = m_pendingTutorialStep;
    if (step < 1 || step > 7)
        return;
    m_tutorialStage = step;
    // Cleared so that events arriving while this step is shown cannot trigger it again.
    m_pendingTutorialStep = -1;
    switch (step)
    {
    case 3:
        _ShowSkipButton(true, true);
        m_skipAllowed = true;
        break;
    case 4:
        _ShowBottomPanel(true, true);
        m_bottomPanelAllowed = true;
        break;
    case 5:
        _EnableChangeButton(true);
        break;
    default:
        break;
    }
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    // Without a tutorial manager the id is -1, which _UpdateTutorial treats as already over, so
    // the match is not held for ever.
    m_tutorialId = tutorials != nullptr ? tutorials->InitTutorial(kTutorialIds[step], false) : -1;
}

// Gives back the one pause taken when the step was triggered, so it must be used only for steps
// that took one.
void CMatchMainLayer::_ResumeTutorialStep(int nextPending)
{
    if (m_match != nullptr)
        m_match->ResumeMatch();
    m_tutorialStage = kTutorialStageNone;
    m_pendingTutorialStep = nextPending;
}

void CMatchMainLayer::_UpdateTutorial()
{
    if (m_match == nullptr)
        return;
    // Step 7 starts when the home team can use its power move and nobody holds the match. The
    // pause taken here raises the counter, so later frames fail the test and the step is scheduled
    // once.
    if (m_pendingTutorialStep == 7 && m_match->GetPauseCounter() == 0 &&
        m_match->GetHomeTeam().CanUsePowerMove())
    {
        m_match->PauseMatch();
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CMatchMainLayer::OnTutorialStep),
                     kTutorialStepDelay);
    }
    if (m_tutorialStage < 1 || m_tutorialStage > 7)
        return;
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    if (tutorials != nullptr && m_tutorialId != -1 && tutorials->IsTutorialRunning(m_tutorialId))
        return;
    // Each finished step names its successor: 1 leads to 2 and 2 to 3, while the other path runs
    // 4, 6, 7 and then 5 if there is a bench.
    switch (m_tutorialStage)
    {
    case 1:
        _ResumeTutorialStep(2);
        break;
    case 2:
        // OnMatchEventCB schedules this step without pausing the match, so no pause is given back
        // here and the waiting clash is opened instead.
        m_tutorialStage = kTutorialStageNone;
        m_pendingTutorialStep = 3;
        OnPrepareCardClash(0.0f);
        break;
    case 3:
        _ResumeTutorialStep(kTutorialStageNone);
        break;
    case 4:
        _ResumeTutorialStep(6);
        break;
    case 5:
        _ResumeTutorialStep(kTutorialStageNone);
        _ShowSkipButton(true, true);
        m_skipAllowed = true;
        break;
    case 6:
        _ResumeTutorialStep(7);
        break;
    case 7:
    {
        // Step 5 concerns substitutions and is left out when the bench is empty. The skip button,
        // which that step would bring back at its end, is then shown here.
        const bool bench = !m_match->GetHomeTeam().GetBench().empty();
        _ResumeTutorialStep(bench ? 5 : kTutorialStageNone);
        if (!bench)
        {
            _ShowSkipButton(true, true);
            m_skipAllowed = true;
        }
        break;
    }
    default:
        break;
    }
}

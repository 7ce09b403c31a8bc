/*
 * Lets the player choose one card during a match and hands it to the match. OpenForSelection
 * initialises a popup, arms the shared ms_cardClashLResult and pushes the layer; onEnter then sets
 * up the timers, and StartNextEventPickup starts the countdown and fills the carousel. A pull on a
 * card, the end of the time or a lack of picks leads to _Choose, which acts once, resolves the
 * result and pops the layer. m_picks holds the open step with its timer at the back, and
 * m_answered tells End whether a failure must still be reported.
 */
#include "view/screens/match/PlayerCardsPopup.h"

#include "content/CardDefs.h"
#include "system/core/VexaLogger.h"
#include "content/MatchEventDefs.h"
#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchPowerMove.h"
#include "logic/match/MatchTeam.h"
#include "server/GameService.h"
#include "system/LocalizationMgr.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/LayoutNodes.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/SceneDirector.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/match/CardClash.h"
#include "view/screens/match/MatchEventTimers.h"

#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"

#include <algorithm>
#include <map>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

// One result serves all popups of this class, so one selection can be open at a time; it is
// pending from OpenForSelection until _Choose or End resolves it.
TVexaLatentResult<CCard*> CPlayerCardsPopup::ms_cardClashLResult;

namespace
{
CGameScene* RunningScene()
{
    return popupopener::CurrentScene();
}
} // namespace

CVexaLatentResult* CPlayerCardsPopup::OpenForSelection(const TPopupInitInfo& info)
{
    // A second request while a choice is pending is refused, because arming the result again would
    // cut off whoever waits for the first.
    if (ms_cardClashLResult.IsPending())
        return TVexaLatentResult<CCard*>::FailedResult(-1);
    CGameScene* scene = RunningScene();
    CPlayerCardsPopup* popup = scene != nullptr ? popupopener::TakeLayer<CPlayerCardsPopup>() : nullptr;
    if (popup == nullptr)
        return TVexaLatentResult<CCard*>::FailedResult(-1);
    // Init ends a previous use first, which would fail a result already armed.
    if (!popup->Init(info))
        return TVexaLatentResult<CCard*>::FailedResult(-1);
    ms_cardClashLResult.Init();
    scene->PushLayer(popup, false);
    return &ms_cardClashLResult;
}

CPlayerCardsPopup::~CPlayerCardsPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPlayerCardsPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cardFlow", &CPlayerCardsPopup::m_cardFlow),
        Member("hintLabel", &CPlayerCardsPopup::m_hintLabel),
        Member("titleLabel", &CPlayerCardsPopup::m_titleLabel),
        Member("container1", &CPlayerCardsPopup::m_containers, 0),
        Member("container2", &CPlayerCardsPopup::m_containers, 1),
        Member("container3", &CPlayerCardsPopup::m_containers, 2),
        Member("pickupHint", &CPlayerCardsPopup::m_pickupHint, eSub),
        Member("relojCampoCCB", &CPlayerCardsPopup::m_timers, eSub),
        Member("nodeBORRAR", &CPlayerCardsPopup::m_nodeBorrar),
    };
    return &kMembers;
}

// Stores the carousel's resting height once. Init and StartNextEventPickup lower the carousel by
// kCarouselDrop, so reading it again later could take the lowered place for the resting one: 300
// would become -100, and the next drop would start from there.
void CPlayerCardsPopup::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    if (m_cardFlow == nullptr || m_restSaved)
        return;
    m_restHeight = m_cardFlow->getPositionY();
    m_restSaved = true;
    m_cardFlow->setTag(kCardFlowTag);
    if (kengine::Node* parent = m_cardFlow->getParent())
    {
        parent->reorderChild(m_cardFlow, 1);
        parent->sortAllChildren();
    }
}

CSceneLayer::TDisplayConfig CPlayerCardsPopup::GetDisplayConfig() const
{
    return TDisplayConfig::CoveringPopup(false);
}

kengine::Node* CPlayerCardsPopup::GetSkillContainer(int index) const
{
    return index >= 0 && index < 3 ? m_containers[index] : nullptr;
}

// The step being decided sits at the back of m_picks. Once it is picked the list is empty and this
// gives null, so callers check before use.
CMatchEventTimer* CPlayerCardsPopup::GetCurrentTimer() const
{
    return m_picks.empty() ? nullptr : m_picks.back().first;
}

const CMatchEventDef* CPlayerCardsPopup::GetCurrentDef() const
{
    return m_picks.empty() ? nullptr : m_picks.back().second;
}

bool CPlayerCardsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    m_event = record != nullptr ? record->event : nullptr;
    m_powerMove = record != nullptr ? record->powerMove : nullptr;
    m_tutorial = record != nullptr && record->tutorial;
    // -1 means that no tutorial run is being followed; update() relies on it to do nothing until
    // OnInitTutorial has set an id.
    m_tutorialId = -1;
    m_perkShown = false;
    m_answered = false;
    m_picks.clear();
    if (m_cardFlow != nullptr)
    {
        Listen(m_cardFlow->GetEvents().cardPickedUp, this, &CPlayerCardsPopup::OnCardPickup);
        Listen(m_cardFlow->GetEvents().selectionChanged, this, &CPlayerCardsPopup::OnChangeSelection);
        // Starts 400 below its resting height and deaf to touches until the entry animation or the
        // end of the tutorial switches it on.
        m_cardFlow->setPositionY(m_restHeight - kCarouselDrop);
        m_cardFlow->SetEnabled(false);
    }
    if (CGameService* service = CGameService::GetInstance())
    {
        Listen(service->m_events.eOnCriticalPopupOpened, this, &CPlayerCardsPopup::OnEnterCriticalPopup);
        Listen(service->m_events.eOnCriticalPopupClosed, this, &CPlayerCardsPopup::OnExitCriticalPopup);
    }
    if (m_hintLabel != nullptr)
    {
        m_hintLabel->setString(popupopener::Localized("##IDS_PICK_CARD_GAME##").c_str());
        m_hintLabel->setVisible(false);
        m_hintLabel->setOpacity(0);
    }
    if (m_pickupHint != nullptr && !m_tutorial)
    {
        m_pickupHint->setVisible(true);
        if (m_pickupHint->GetCCBAnimationMgr() != nullptr)
            m_pickupHint->RunAnimation("animDelay");
    }
    if (m_nodeBorrar != nullptr)
        m_nodeBorrar->setVisible(false);
    scheduleUpdate();
    return true;
}

void CPlayerCardsPopup::_ClearContainers()
{
    for (kengine::Node* container : m_containers)
        if (container != nullptr)
            container->removeAllChildrenWithCleanup(true);
}

void CPlayerCardsPopup::End()
{
    // Unlinked before the clash hears that nothing was chosen.
    ReleaseOwned();
    // Scheduled calls and the carousel's actions lead back into this object, so they stop before
    // the state below is dropped. A delayed OnForceCardSelection could otherwise make a choice on
    // an ended popup.
    unscheduleUpdate();
    unscheduleAllSelectors();
    if (m_cardFlow != nullptr)
        m_cardFlow->stopAllActions();
    _ClearContainers();
    if (m_cardFlow != nullptr)
        m_cardFlow->End();
    if (m_timers != nullptr)
        m_timers->End();
    // A popup that leaves without a choice (a scene change) tells the clash nothing was chosen.
    if (!m_answered && ms_cardClashLResult.IsPending())
        ms_cardClashLResult.Resolve(false, -1);
    m_picks.clear();
    m_event = nullptr;
    m_powerMove = nullptr;
    CBaseCCBLayer::End();
}

void CPlayerCardsPopup::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("Default Timeline");
    if (m_picks.empty())
        SetupMatchEvents();
}

void CPlayerCardsPopup::SetupMatchEvents()
{
    if (m_timers == nullptr)
        return;
    m_timers->Init(CBaseCCBLayer::TCCBInitInfo());
    m_picks.clear();
    std::vector<CMatchEventTimer*> timers;
    const int steps = m_powerMove != nullptr ? m_powerMove->GetNumSteps() : 0;
    if (steps >= 1 && steps <= CMatchEventTimers::kNumTimers)
    {
        // One timer per step; the rival's row is mirrored.
        const bool local = m_powerMove->GetTeam() == nullptr || m_powerMove->GetTeam()->IsLocal();
        // Rival modes follow the local ones by three: two steps give mode 2 for the local side and
        // mode 5 for the rival.
        m_timers->SetupTimers(static_cast<CMatchEventTimers::ETimersMode>(local ? steps : steps + 3), timers);
        const auto& combo = m_powerMove->GetSteps();
        const std::size_t count = std::min(timers.size(), combo.size());
        for (std::size_t i = 0; i < count; ++i)
            timers[i]->Init(CMatchEventTimer::TTimerInitInfo(combo[i].eventDef, i > 0));
        // Steps are decided in order. With three steps and the first one chosen, timer 0 shows its
        // result, timer 1 becomes the pick and the loop stops, so timer 2 is initialised but not
        // offered yet.
        for (std::size_t i = 0; i < count; ++i)
        {
            if (combo[i].chosen == nullptr)
            {
                m_picks.emplace_back(timers[i], combo[i].eventDef);
                break;
            }
            timers[i]->ShowSolvedEvent(local);
        }
    }
    else
    {
        m_timers->SetupTimers(CMatchEventTimers::eModeSingle, timers);
        const CMatchEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
        if (!timers.empty())
        {
            timers.front()->Init(CMatchEventTimer::TTimerInitInfo(def, false));
            m_picks.emplace_back(timers.front(), def);
        }
    }
    // Happens when each step shown already has its player, or when no timer came back. Going
    // through an action puts off _Choose, which pops this layer, until onEnter has returned.
    if (m_picks.empty())
    {
        // Nothing left to choose: the clash hears so at once instead of waiting for ever.
        runAction(kengine::CallFunc::create([this]() { _Choose(nullptr); }));
        return;
    }
    StartNextEventPickup();
}

void CPlayerCardsPopup::StartNextEventPickup()
{
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("skills");
    float seconds = kDecisionTime;
    if (m_tutorial)
    {
        seconds = kTutorialDecisionTime;
        // The entry animation takes 0.3 + 0.4 = 0.7 seconds, so at 1.5 the carousel has come to
        // rest before the tutorial starts.
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CPlayerCardsPopup::OnInitTutorial), 1.5f);
    }
    if (CMatchEventTimer* timer = GetCurrentTimer())
    {
        timer->StartTimer(seconds);
        // The old link goes first, so a repeated start does not leave two handlers on the time
        // out.
        StopListening(kTimeOutLink);
        Listen(timer->GetTimeOutEvent(), this, &CPlayerCardsPopup::OnTimerFinished, kTimeOutLink);
    }
    std::vector<CTeamPlayer*> candidates;
    if (m_event != nullptr)
        candidates = m_event->GetCardClashCandidates();
    if (m_titleLabel != nullptr)
        m_titleLabel->setString(m_event != nullptr ? m_event->GetIntroText() : std::string());
    _ClearContainers();
    const CMatchEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
    // Rules A belong to the attackers and rules B to the defenders; an event without an attacking
    // team counts as the local side defending.
    const bool localAttacks = m_event != nullptr && m_event->GetAttackingTeam() != nullptr &&
                              m_event->GetAttackingTeam()->IsLocal();
    const std::vector<Match::ESkillType> noSkills;
    const std::vector<Match::ESkillType>& skills =
        def != nullptr ? (localAttacks ? def->GetRulesA() : def->GetRulesB()).skills : noSkills;
    // Missing skills are filled with eSkillAny, and the third icon is eSkillAny regardless: a rule
    // with one skill shows that skill and two of these.
    const int shown[3] = {skills.size() > 0 ? static_cast<int>(skills[0]) : Match::eSkillAny,
                          skills.size() > 1 ? static_cast<int>(skills[1]) : Match::eSkillAny, Match::eSkillAny};
    for (int i = 0; i < 3; ++i)
        if (m_containers[i] != nullptr)
        {
            CCardSkillIcon* icon =
                CBaseCCBLayer::CreateAndInit<CCardSkillIcon>(m_containers[i], CCardSkillIcon::TIconInitInfo(shown[i]));
            if (icon != nullptr && icon->getParent() == nullptr)
                m_containers[i]->addChild(icon);
        }
    if (m_cardFlow == nullptr)
        return;
    CCardFlow::TCardFlowInitInfo flow;
    // Of two candidates of one definition the later one stays.
    for (CTeamPlayer* player : candidates)
        if (player != nullptr && player->GetCardDef() != nullptr)
            flow.cards[player->GetCardDef()->GetID()] = player;
    flow.pickupEnabled = true;
    flow.pickupHeight = getContentSize().height;
    flow.showStatus = true;
    flow.statusRecovery = false;
    flow.showTooltips = false;
    flow.sort = false;
    flow.effectiveValues = true;
    flow.hideMaxValues = true;
    flow.hideDuplicatesMark = true;
    flow.hideNewMark = true;
    flow.scale = 0.95f;
    flow.highlightedPerk = def != nullptr ? def->GetType() : -1;
    m_cardFlow->Init(flow);
    m_cardFlow->SetEnabled(false);
    m_cardFlow->SelectCurrentCard(0.0f);
    m_cardFlow->setPositionY(m_restHeight - kCarouselDrop);
    _SetupEntryAnimation();
}

// The rise is relative, so it ends at rest only when it starts exactly kCarouselDrop below: from
// -100, up 400, to 300. A rise still under way is stopped first, or the two would add up.
void CPlayerCardsPopup::_SetupEntryAnimation()
{
    if (m_cardFlow == nullptr)
        return;
    m_cardFlow->stopAllActions();
    m_cardFlow->runAction(kengine::Sequence::create(
        kengine::DelayTime::create(0.3f),
        kengine::EaseExponentialOut::create(kengine::MoveBy::create(0.4f, kengine::Point(0, kCarouselDrop))),
        kengine::CallFunc::create([this]() { OnEntryAnimFinished(); }), nullptr));
}

void CPlayerCardsPopup::OnEntryAnimFinished()
{
    if (!m_tutorial && m_cardFlow != nullptr)
        m_cardFlow->SetEnabled(true);
    if (m_hintLabel != nullptr && m_hintLabel->isVisible())
        m_hintLabel->runAction(kengine::RepeatForever::create(kengine::Sequence::create(
            kengine::FadeTo::create(0.25f, 255), kengine::FadeTo::create(0.6f, 90), nullptr)));
}

void CPlayerCardsPopup::OnInitTutorial(float)
{
    if (CTutorialMgr* tutorials = CTutorialMgr::GetInstance())
    {
        m_tutorialId = tutorials->InitTutorial(kTutorialId, true);
        // Started already: the choice waits for that run.
        if (m_tutorialId == -1 && tutorials->IsTutorialRunning(kTutorialId))
            m_tutorialId = kTutorialId;
    }
    if (m_tutorialId == -1)
    {
        // A tutorial that cannot start (done, or not in the tables) holds nothing: the carousel
        // would stay off and the timer paused for ever.
        VexaLogger("INFO", "CPlayerCardsPopup: tutorial %d did not start; the choice is free", kTutorialId);
        _EndTutorialHold();
        return;
    }
    // The countdown began 1.5 seconds earlier, so about 28.5 of the 30 seconds are left when it
    // resumes.
    if (CMatchEventTimer* timer = GetCurrentTimer())
        timer->PauseTimer();
}

// Watches the tutorial from frame to frame and lifts the hold once it no longer runs. A missing
// manager counts as ended, so the choice cannot hang on it.
void CPlayerCardsPopup::update(float)
{
    if (!m_tutorial || m_tutorialId == -1)
        return;
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    if (tutorials != nullptr && tutorials->IsTutorialRunning(m_tutorialId))
        return;
    _EndTutorialHold();
}

void CPlayerCardsPopup::_EndTutorialHold()
{
    // Cleared first, so update() returns early from now on and the hold ends once.
    m_tutorial = false;
    if (CMatchEventTimer* timer = GetCurrentTimer())
        timer->ResumeTimer();
    if (m_cardFlow != nullptr)
        m_cardFlow->SetEnabled(true);
    if (m_pickupHint != nullptr)
    {
        m_pickupHint->setVisible(true);
        if (m_pickupHint->GetCCBAnimationMgr() != nullptr)
            m_pickupHint->RunAnimation("anim");
    }
}

void CPlayerCardsPopup::OnEnterCriticalPopup(void*)
{
    if (CMatchEventTimer* timer = GetCurrentTimer())
        timer->PauseTimer();
    // Without this, update() could see the tutorial end and resume the timer beneath the critical
    // popup.
    unscheduleUpdate();
}

void CPlayerCardsPopup::OnExitCriticalPopup(void*)
{
    if (CMatchEventTimer* timer = GetCurrentTimer())
        timer->ResumeTimer();
    scheduleUpdate();
}

// Compares the selected card's perk with the type of the event being decided. m_perkShown
// remembers the last state, so animations start only on a change: moving from one matching card to
// another leaves the timer's sign as it is, and a null view or missing data switches it off.
void CPlayerCardsPopup::OnChangeSelection(CCardFlowCard* view)
{
    const CMatchEventDef* def = GetCurrentDef();
    const CCard* card = view != nullptr ? view->GetCard() : nullptr;
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    CMatchEventTimer* timer = GetCurrentTimer();
    if (data != nullptr && def != nullptr && data->GetPerkType() == def->GetType())
    {
        if (m_perkShown)
            return;
        if (timer != nullptr)
            timer->ShowPerkAnim(true);
        if (view->GetCCBAnimationMgr() != nullptr)
            view->RunAnimation("perksAnim");
        m_perkShown = true;
    }
    else if (m_perkShown)
    {
        if (timer != nullptr)
            timer->ShowPerkAnim(false);
        m_perkShown = false;
    }
}

void CPlayerCardsPopup::OnCardPickup(CCardFlowCard* view)
{
    if (CMatchEventTimer* timer = GetCurrentTimer())
        timer->StopTimer();
    StopListening(kTimeOutLink);
    if (!m_picks.empty())
        m_picks.pop_back();
    _Choose(view);
}

void CPlayerCardsPopup::_Choose(CCardFlowCard* view)
{
    if (m_answered)
        return;
    // Set before anything else: resolving and popping can lead back here or into End, which must
    // then find the choice made and not report a failure.
    m_answered = true;
    unscheduleAllSelectors();
    // A null view, a view without a card or a card that is not a CTeamPlayer gives a null player,
    // and all three are handled as no choice.
    CTeamPlayer* player = view != nullptr ? dynamic_cast<CTeamPlayer*>(view->GetCard()) : nullptr;
    const CCardDef* picked = player != nullptr ? player->GetCardDef() : nullptr;
    if (player == nullptr)
        VexaLogger("INFO", "CPlayerCardsPopup: no card picked, the match chooses");
    else
        VexaLogger("INFO", "CPlayerCardsPopup: card %d picked for the %s", picked != nullptr ? picked->GetID() : -1,
                   m_powerMove != nullptr ? "power move" : "clash");
    if (player == nullptr)
    {
        // Nothing to take: the clash lets the match choose.
        if (ms_cardClashLResult.IsPending())
            ms_cardClashLResult.Resolve(false, -1);
    }
    else
    {
        // The match is told of the player before the result resolves, so whoever waits on the
        // result finds the choice in place. A power move takes precedence over the event.
        if (m_powerMove != nullptr)
            m_powerMove->SelectStepCandidate(player);
        else if (ms_cardClashLResult.IsPending() && m_event != nullptr)
            m_event->SelectCardClashPlayer(player);
        if (ms_cardClashLResult.IsPending())
            ms_cardClashLResult.ResolveWithResult(true, player);
    }
    // The pop comes last, as the scene may let go of the popup there and its members are not read
    // afterwards.
    if (CGameScene* scene = RunningScene())
        scene->PopLayer(this);
}

void CPlayerCardsPopup::OnTimerFinished(CMatchEventTimer*)
{
    if (m_cardFlow == nullptr)
    {
        _Choose(nullptr);
        return;
    }
    m_cardFlow->SetEnabled(false);
    CVexaLatentResult* flight = m_cardFlow->Pickup(false);
    // Without a card to fly off the pick is made now.
    if (flight == nullptr || flight->IsFailed())
    {
        OnForceCardSelection(0.0f);
        return;
    }
    // A fallback in case the flight brings no pick-up event within a second; if OnCardPickup came
    // first, _Choose has already cancelled this call.
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CPlayerCardsPopup::OnForceCardSelection), 1.0f);
}

// The selected card is read when this runs, not when the time ended. Without a carousel, a list or
// a selected card, _Choose gets null and the match decides.
void CPlayerCardsPopup::OnForceCardSelection(float)
{
    CCardFlowList* list = m_cardFlow != nullptr ? m_cardFlow->GetList() : nullptr;
    _Choose(list != nullptr ? list->GetSelectedCard() : nullptr);
}

// Power moves: the combo's steps drawn when it starts (the last one may be cut when the meter
// was not full), each step a card clash between cards the combo has not used yet.
#include "logic/match/MatchPowerMove.h"

#include "content/GameContentMgr.h"
#include "content/MatchDefs.h"
#include "content/MatchEventDefs.h"
#include "logic/GameRandomizer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchTeam.h"
#include "system/LocalizationMgr.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

// Plays a combo as a chain of card clashes and keeps its progress in m_state and m_currentStep.
// Init draws an event definition for each step; the clash events themselves are made one at a time
// as the steps begin. The caller alternates BeginComboStep and ResolveComboStep, with
// SelectStepCandidate between them when the player picks a card. A won step allows the next one,
// while a lost or last step goes through _Finish, which sets winner and loser. Listeners are
// called in the middle of these methods, so state is set before the events that depend on it.
CMatchPowerMove* CMatchPowerMove::CreateAndInit(const TInitInfo& info)
{
    return CGameObject::CreateAndInit<CMatchPowerMove>(info);
}

CMatchPowerMove::~CMatchPowerMove()
{
    // The qualified name calls this class's End, which also empties the lists and nulls the
    // pointers, so an earlier End does no harm.
    CMatchPowerMove::End();
}

bool CMatchPowerMove::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    // Another info type gives null here; the cast is tested together with the other needs before
    // anything is read through it.
    const auto* moveInfo = dynamic_cast<const TInitInfo*>(&info);
    m_def = dynamic_cast<const CMatchPowerMoveDef*>(GetDefinition());
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (moveInfo == nullptr || m_def == nullptr || moveInfo->match == nullptr || moveInfo->team == nullptr ||
        moveInfo->opponent == nullptr || content == nullptr)
    {
        VexaLogger("ERROR",
                   "CMatchPowerMove::Init: a power move needs its definition, the match and both teams");
        End();
        return false;
    }
    m_match = moveInfo->match;
    m_team = moveInfo->team;
    m_opponent = moveInfo->opponent;
    m_half = moveInfo->half;
    m_minute = moveInfo->minute;

    const std::vector<std::vector<int>>& defSteps = m_def->GetSteps();
    int n = static_cast<int>(defSteps.size());
    CGameRandomizer& random = m_match->GetRandomizer();
    const int meter = m_team->GetPowerMoveMeter();
    if (meter < CMatchTeam::kPowerMoveFull)
    {
        // In floating point: the chance grows with every point above the ready mark.
        const CMatchDef* matchDef = m_match->GetMatchDef();
        // The chance runs from powerMoveShotProbMin at the ready mark to powerMoveShotProbMax at
        // twice that mark. With marks of 50, 20 and 60 for ready, minimum and maximum, a meter of
        // 75 gives 20 + 25 / 50 * 40 = 40.
        const float ready = static_cast<float>(CMatchTeam::kPowerMoveReady);
        const float p = matchDef->powerMoveShotProbMin +
                        (static_cast<float>(meter) - ready) / ready *
                            (matchDef->powerMoveShotProbMax - matchDef->powerMoveShotProbMin);
        const int minimum = m_def->IsCounter() ? kMinCounterSteps : kMinSteps;
        // A successful draw keeps the last step. The draw stands first in the test, so it uses up
        // a random number even when firstOfMatch or a short combo already rules out the cut. An
        // ordinary move of three steps can drop to two, but one of two steps stays whole.
        if (!random.RandomBool(static_cast<int>(p)) && !moveInfo->firstOfMatch && n > minimum)
            --n;
    }
    for (int i = 0; i < n; ++i)
    {
        const std::vector<int>& types = defSteps[static_cast<size_t>(i)];
        const CMatchEventDef* eventDef = nullptr;
        // An empty list would make the upper bound of the draw -1, so it is left with no event and
        // fails below.
        if (!types.empty())
        {
            const int pick = random.RandomInteger(0, static_cast<int>(types.size()) - 1);
            eventDef = content->GetMatchEventByType(types[static_cast<size_t>(pick)]);
        }
        if (eventDef == nullptr)
        {
            VexaLogger("ERROR", "CMatchPowerMove::Init: power move %d has no event for step %d",
                       m_def->GetID(), i);
            // Steps already drawn are dropped too, so a failed Init leaves no half-built combo.
            End();
            return false;
        }
        TComboStep step;
        step.eventDef = eventDef;
        m_steps.push_back(step);
    }
    if (m_steps.empty())
    {
        VexaLogger("ERROR", "CMatchPowerMove::Init: power move %d has no steps", m_def->GetID());
        End();
        return false;
    }
    m_state = eStateStarting;
    // BeginComboStep moves the index forward before using it, so -1 makes the first step number 0.
    m_currentStep = -1;
    return true;
}

void CMatchPowerMove::End()
{
    // The step events die here, while the match also lists them in its summary, so those pointers
    // must not be used once the power move has ended.
    for (TComboStep& step : m_steps)
        delete step.event;
    m_steps.clear();
    m_teamUsed.clear();
    m_opponentUsed.clear();
    m_def = nullptr;
    m_match = nullptr;
    m_team = m_opponent = m_winner = m_loser = nullptr;
    m_currentStep = -1;
    m_state = eStateStarting;
    CGameObject::End();
}

const CMatchPowerMove::TComboStep* CMatchPowerMove::GetCurrentStep() const
{
    // After the combo is over this still gives the last step begun; null comes back before the
    // first step and after End.
    if (m_currentStep < 0 || m_currentStep >= static_cast<int>(m_steps.size()))
        return nullptr;
    return &m_steps[static_cast<size_t>(m_currentStep)];
}

std::vector<CTeamPlayer*>& CMatchPowerMove::_UsedBy(bool home)
{
    // The lists are kept by role in the combo, not by side. When the rival plays the combo, home
    // is true and IsHome(m_team) is false, so the home cards are found in m_opponentUsed.
    return home == m_match->IsHome(m_team) ? m_teamUsed : m_opponentUsed;
}

CMatchEvent* CMatchPowerMove::BeginComboStep()
{
    if (m_match == nullptr || (m_state != eStateStarting && m_state != eStateStepDone))
        return nullptr;
    if (m_currentStep + 1 >= static_cast<int>(m_steps.size()))
    {
        _Finish(m_team);
        return nullptr;
    }
    ++m_currentStep;
    TComboStep& step = m_steps[static_cast<size_t>(m_currentStep)];
    CMatchEvent::TInitInfo info;
    info.definition = step.eventDef;
    info.match = m_match;
    info.attacker = m_team;
    info.defender = m_opponent;
    // The time is read now instead of from m_minute, because minutes pass between the steps of a
    // combo.
    info.half = m_match->GetMatchTime().half;
    info.minute = m_match->GetMatchTime().minute;
    info.cardClash = true;
    info.powerMoveStep = true;
    step.event = CMatchEvent::InstanceEvent(info);
    if (step.event == nullptr)
    {
        VexaLogger("ERROR", "CMatchPowerMove::BeginComboStep: step %d of power move %d could not begin",
                   m_currentStep, m_def->GetID());
        // A step that cannot begin loses the combo for its team, so the caller finds eStateOver
        // and does not wait for a clash.
        _Finish(m_opponent);
        return nullptr;
    }
    // Set before the listeners run, since SelectStepCandidate accepts a card only in this state.
    m_state = eStateStepShown;
    // The player picks among home cards whichever team plays the combo; the rival's card is
    // picked by itself. Each side's cards are offered once per combo.
    const std::vector<CTeamPlayer*>& candidates =
        step.event->SetupCardClashCandidates(&_UsedBy(true), &_UsedBy(false));
    if (CTeamPlayer* rivalCard = step.event->GetClashPlayer(false))
        _UsedBy(false).push_back(rivalCard);
    CMatchEvent* event = step.event;
    m_events.eOnStepBegin(this);
    // A listener of eOnStepBegin may have chosen already, hence the second look at the state. With
    // no candidates at all the step stays shown until ResolveComboStep is called.
    if (m_state == eStateStepShown && candidates.size() == 1)
        SelectStepCandidate(candidates.front());
    return event;
}

void CMatchPowerMove::SelectStepCandidate(CTeamPlayer* player)
{
    if (m_state != eStateStepShown || player == nullptr)
        return;
    TComboStep& step = m_steps[static_cast<size_t>(m_currentStep)];
    step.chosen = player;
    // The chosen card is always a home card, so it goes to the home side's list even when the
    // rival plays the combo.
    _UsedBy(true).push_back(player);
    step.event->SelectCardClashPlayer(player);
    m_state = eStateStepResolving;
    m_events.eOnCandidateSelected(this);
}

bool CMatchPowerMove::ResolveComboStep()
{
    if (m_state != eStateStepShown && m_state != eStateStepResolving)
        return false;
    TComboStep& step = m_steps[static_cast<size_t>(m_currentStep)];
    CMatchEvent* event = step.event;
    if (m_state == eStateStepShown)
    {
        // Nobody chose (a fast skip): the home card is picked as the rival's is, among the cards
        // the combo has not used.
        event->AutoCardClashPlayer(&m_match->GetHomeTeam(), &_UsedBy(true));
        step.chosen = event->GetClashPlayer(true);
        if (step.chosen != nullptr)
            _UsedBy(true).push_back(step.chosen);
        m_state = eStateStepResolving;
    }
    event->Resolve();
    // Qualities below eQualityDefence count as the attacker's success; that value and those above
    // it go to the defender.
    const bool attackerPrevailed = event->GetResult().quality < Match::eQualityDefence;
    CMatchTeam* prevailing = attackerPrevailed ? event->GetAttackingTeam() : event->GetDefendingTeam();
    // Comparing teams keeps the answer tied to m_team, whichever side of the event it is on.
    step.won = prevailing == m_team;
    m_events.eOnStepResolved(this);
    const bool last = m_currentStep + 1 >= static_cast<int>(m_steps.size());
    // In a combo of three, winning steps 0 and 1 gives eStateStepDone each time and winning step 2
    // ends it for m_team. Losing step 1 ends it for the opponent, and step 2 gets no event.
    if (!step.won || last)
        _Finish(prevailing);
    else
        m_state = eStateStepDone;
    return step.won;
}

void CMatchPowerMove::_Finish(CMatchTeam* winner)
{
    // Winner, loser and state are all in place before the listeners hear of the end.
    m_winner = winner;
    m_loser = winner == m_team ? m_opponent : m_team;
    m_state = eStateOver;
    m_events.eOnPowerMoveFinished(this);
}

std::string CMatchPowerMove::GetDescription() const
{
    const bool home = m_match != nullptr && m_match->IsHome(m_team);
    // With no match set the rival's text is used; with no localization manager the bare id is
    // returned.
    const char* id = home ? kOwnDescription : kRivalDescription;
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    return texts != nullptr ? texts->Localize(id) : std::string(id);
}

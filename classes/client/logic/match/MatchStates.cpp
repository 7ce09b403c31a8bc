// The twelve states of the match: when game minutes pass, when an event is drawn and shown, when
// play stops for set pieces, goals and the break, and when the match ends.
#include "logic/match/Match.h"

#include "logic/GameRandomizer.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchPowerMove.h"

#include <algorithm>

// Runs the match as a state machine whose states share their data through the owning CMatch and
// keep only timers and counters of their own. The playing state advances the clock and puts a
// forced or drawn event in m_currentEvent; an event state then shows it, and _LeaveEvent chooses
// where play goes from its result and the match section. A power move takes over with its own pair
// of states until the combo ends. Listeners and clock steps can change the state in mid-method,
// which is why IsCurrent is tested after many of these calls.
class CMatch::TStateIdle : public CMatch::TStateBase
{
};

class CMatch::TStateStart : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        m.m_running = true;
        m.m_section = Match::eSectionBeforeKickOff;
        m.ResetBallPosition(0.0f);
        // Each half gets its own added time of 1 to 4 minutes, drawn once here and read when the
        // playing state looks for the end of the half.
        m.m_addedFirst = m.m_randomizer->RandomInteger(1, 4);
        m.m_addedSecond = m.m_randomizer->RandomInteger(1, 4);
        m.m_events.eOnMatchStarted(&m);
        if (!IsCurrent())
            return;
        m.m_currentEvent = m.InstanceNewEvent(Match::eEventKickOff, nullptr, nullptr, false);
        // The opening event is shown at once, while this one waits in the forced slot for the
        // playing state, with the home team as attacker.
        m.ForceNextEvent(Match::eEventKickOffAfterGoal, &m.m_home, &m.m_rival);
        m.m_possession = 0.0f;
        GotoState(eStateMatchEvent);
    }
};

class CMatch::TStatePlaying : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        m_sinceLastEvent = 0;
        // The longer of the two waits applies, not their sum. The extra wait is then cleared so
        // that it counts for one entry only.
        m_wait = std::max(m.m_extraWait, m.m_config.minimumWait);
        m.m_extraWait = 0;
        m_timer = m.m_config.minuteLength;
    }

    void Update(float dt) override
    {
        CMatch& m = *GetOwner();
        // A power move that has been set starts before another minute is counted, but not while
        // the match is paused.
        if (m.m_powerMove != nullptr && m.m_pauseCounter == 0)
        {
            GotoState(eStatePowerMoveStep);
            return;
        }
        m.UpdateBallPosition(dt);
        // A pause stops the clock only; the ball has already been moved above.
        if (m.m_pauseCounter == 0)
            m_timer -= dt;
        if (m_timer > 0.0f)
            return;
        m.StepMatchTime();
        if (!IsCurrent())
            return;
        // The timer restarts at full length and any overshoot is dropped, so one update passes at
        // most one minute, however large dt is.
        m_timer = m.m_config.minuteLength;
        // The flag is taken before the count goes down: a wait of 2 holds back events for two
        // minutes and the third is free.
        bool waiting = m_wait > 0;
        --m_wait;
        // Restores the normal wander once the wait is over, for example after a power move step,
        // which leaves it at 1.5.
        if (!waiting)
            m.m_wanderIntensity = 1.0f;

        // A forced event still pending is kept, so nothing from the list of reasons can replace it
        // while it waits.
        if (m.m_forcedType == Match::eEventNone)
            waiting = _ChooseForcedEvent(m, waiting);

        // With eventDue at 3, three minutes without an event raise the counter to 3 and the fourth
        // minute is due. Minutes spent waiting count as well.
        const bool due = m.m_forcedType != Match::eEventNone || m_sinceLastEvent >= m.m_config.eventDue;
        const bool chance = m.m_randomizer->RandomBool(m.m_config.eventChance);
        // The power move is tested again because it may have been set while the clock was stepped;
        // no ordinary event may then get in front of it.
        if (!waiting && (due || chance) && m.m_powerMove == nullptr)
        {
            m_sinceLastEvent = 0;
            if (m.m_forcedType == Match::eEventNone)
            {
                // A requested kind fixes only the sort of event, and the exact type is still
                // selected here. The request is used up by this one event.
                if (m.m_requestedKind != Match::eKindNeutral)
                {
                    const int type = m.SelectEventTypeByKind(m.m_requestedKind, m.m_forcedAttacker, false);
                    m.m_currentEvent = m.InstanceNewEvent(type, m.m_forcedAttacker, m.m_forcedDefender, false);
                    m.m_requestedKind = Match::eKindNeutral;
                }
                else
                {
                    m.m_currentEvent = m.GenerateNextEvent(-1);
                }
            }
            else
            {
                m.m_currentEvent = m.InstanceNewEvent(m.m_forcedType, m.m_forcedAttacker, m.m_forcedDefender, false);
                // Cleared only after the event was made from these values, and before leaving, so
                // that the same event is not forced again on return.
                m.m_forcedType = Match::eEventNone;
                m.m_requestedKind = Match::eKindNeutral;
                m.m_forcedAttacker = m.m_forcedDefender = nullptr;
            }
            // A type the tables lack gives no event: play goes on, unless it ended a half.
            if (m.m_currentEvent == nullptr && m.m_section != Match::eSectionHalfTime &&
                m.m_section != Match::eSectionFinished)
                return;
            // A missing event at the end of a half still goes to the match event state, which
            // shows nothing and lets _LeaveEvent follow the section to the break or the finish.
            GotoState(m.m_currentEvent != nullptr && m.m_currentEvent->IsCardClash() ? eStateCardClashEvent
                                                                                     : eStateMatchEvent);
        }
        else
        {
            ++m_sinceLastEvent;
        }
    }

private:
    // The first forced event that applies; returns the new waiting flag.
    static bool _ChooseForcedEvent(CMatch& m, bool waiting)
    {
        // The branches are in order of priority and at most one is taken per call. Reasons further
        // down keep their flags and conditions and are looked at again in a later minute.
        CMatchTeam* home = &m.m_home;
        CMatchTeam* rival = &m.m_rival;
        if (m.m_queuedType != Match::eEventNone)
        {
            m.ForceNextEvent(m.m_queuedType, home, rival);
            m.m_queuedType = Match::eEventNone;
        }
        else if (m.m_tacticFocusRequest)
        {
            switch (m.m_home.GetTacticFocus())
            {
            case Match::eSkillControl:
                m.ForceNextEvent(Match::eEventFocusControl, home, rival);
                break;
            case Match::eSkillAttack:
                m.ForceNextEvent(Match::eEventFocusAttack, home, rival);
                break;
            case Match::eSkillDefense:
                m.ForceNextEvent(Match::eEventFocusDefence, home, rival);
                break;
            default:
                break;
            }
            // The request is dropped even when the focus matches no case, so it cannot block the
            // branches below in later minutes.
            m.m_tacticFocusRequest = false;
        }
        else if (!m.m_tiredNotices.empty())
        {
            m.ForceNextEvent(Match::eEventPlayerTired, home, rival);
        }
        else if (m.m_section == Match::eSectionFirstHalfAdded && m.m_summary.time.minute > 44 + m.m_addedFirst)
        {
            // The section changes before the whistle event is shown, because _LeaveEvent reads it
            // afterwards to choose the break. Clearing the waiting flag keeps the whistle from
            // being held back.
            m.m_section = Match::eSectionHalfTime;
            m.ForceNextEvent(Match::eEventFirstHalfEnd, home, rival);
            waiting = false;
        }
        else if (m.m_section == Match::eSectionSecondHalfAdded && m.m_summary.time.minute > 44 + m.m_addedSecond)
        {
            m.m_section = Match::eSectionFinished;
            m.ForceNextEvent(Match::eEventFinalWhistle, home, rival);
            waiting = false;
        }
        else if (m.m_home.GetNextPlayerChange() != nullptr && m.m_possession >= 0.0f)
        {
            m.ForceNextEvent(Match::eEventSubstitution, home, rival);
        }
        else if (m.m_rival.GetNextPlayerChange() != nullptr && m.m_possession <= 0.0f)
        {
            m.ForceNextEvent(Match::eEventSubstitution, rival, home);
        }
        else if (m.m_teamFatigueNotice && m.m_home.IsTeamFatigued())
        {
            m.ForceNextEvent(Match::eEventTeamFatigued, home, rival);
            // Cleared so that one notice gives one event, however long the team stays fatigued.
            m.m_teamFatigueNotice = false;
        }
        return waiting;
    }

    float m_timer;
    // Minutes left in which no event may start; it runs on below zero, and only values above zero
    // hold events back.
    int m_wait;
    int m_sinceLastEvent;
};

// An event that needs no input: it is resolved and its results applied on entry, and the next
// update leaves the state, even during a pause.
class CMatch::TStateMatchEvent : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        CMatchEvent* event = m.m_currentEvent;
        if (event == nullptr)
            return;
        m.m_summary.events.push_back(event);
        event->Resolve();
        if (event->IsRelevant())
            m.m_relevanceMark = m.GetNumShownEvents();
        m.ApplyEventResults(event);
        // Applying the results may already have moved the match to another state, and then the
        // event is not announced from here.
        if (IsCurrent())
            m.m_events.eOnMatchEvent(event);
    }

    void Update(float dt) override
    {
        CMatch& m = *GetOwner();
        m.UpdateBallPosition(dt);
        const int type = m.m_currentEvent != nullptr ? m.m_currentEvent->GetResult().type : Match::eResNone;
        // The result type is read before the change of state, since OnExit clears m_currentEvent.
        m._LeaveEvent(type, false);
    }

    void OnExit() override { GetOwner()->m_currentEvent = nullptr; }
};

// Unlike a plain event, a clash is announced unresolved and the state waits until it is resolved.
// Its results are applied on exit instead of on entry.
class CMatch::TStateCardClashEvent : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        CMatchEvent* event = m.m_currentEvent;
        m.m_summary.events.push_back(event);
        m.m_clashesMark = m.m_relevanceMark = m.GetNumShownEvents();
        const int type = event->GetEventType();
        // The ball stays still for penalties and corners and wanders more than usual in other
        // clashes.
        m.m_wanderIntensity =
            type == Match::eEventPenaltyKick || type == Match::eEventCornerKick ? 0.0f : 1.5f;
        m.m_events.eOnMatchEvent(event);
    }

    void Update(float dt) override
    {
        CMatch& m = *GetOwner();
        CMatchEvent* event = m.m_currentEvent;
        m.UpdateBallPosition(dt);
        // In a fast skip nobody is waited for; otherwise the event has to be resolved from outside
        // this state.
        if (m.m_fastSkip && !event->IsResolved())
            event->Resolve();
        if (!IsCurrent() || !event->IsResolved())
            return;
        m._LeaveEvent(event->GetResult().type, true);
    }

    void OnExit() override
    {
        CMatch& m = *GetOwner();
        m.m_wanderIntensity = 1.0f;
        // The results must be applied while m_currentEvent is still set. This follows the choice
        // made by _LeaveEvent, so the next state is already known.
        m.ApplyEventResults(m.m_currentEvent);
        m.m_currentEvent = nullptr;
    }
};

// Has no timer: outside a fast skip the state lasts until something else moves the match on. The
// ball returns to the centre value on exit, ready for the restart.
class CMatch::TStateGoalEvent : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        m.m_possession = 0.0f;
        m.m_events.eOnPossessionChange(&m);
    }

    void Update(float dt) override
    {
        CMatch& m = *GetOwner();
        m.UpdateBallPosition(dt);
        if (m.m_fastSkip)
            m.ResumeFromGoal();
    }

    void OnExit() override
    {
        CMatch& m = *GetOwner();
        m.m_currentEvent = nullptr;
        m.ResetBallPosition(0.0f);
    }
};

class CMatch::TStateBallOut : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        m.m_events.eOnBallOut(&m);
        m_timer = m.m_config.minuteLength;
        m_minutesLeft = 1;
    }

    void Update(float dt) override
    {
        CMatch& m = *GetOwner();
        m.UpdateBallPosition(dt);
        if (m.m_pauseCounter == 0)
            m_timer -= dt;
        if (m_timer > 0.0f)
            return;
        m.StepMatchTime();
        if (!IsCurrent())
            return;
        if (m_minutesLeft > 0)
        {
            --m_minutesLeft;
            return;
        }
        // The ball is placed before play resumes, so the playing state starts moving it from the
        // restart position.
        m.ResetBallPosition(m.m_restartPos);
        GotoState(eStatePlaying);
    }

    // Fired on any way out, so each eOnBallOut of this state is paired with an eOnBallIn, also
    // when the match leaves it early.
    void OnExit() override
    {
        CMatch& m = *GetOwner();
        m.m_events.eOnBallIn(&m);
    }

private:
    float m_timer;
    int m_minutesLeft;
};

// The break lasts a set time without stepping the match clock. It announces ball out and ball in
// itself, because the half's last event comes here without passing through the ball out state.
class CMatch::TStateHalfTime : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        m.m_events.eOnBallOut(&m);
        if (!IsCurrent())
            return;
        m.m_events.eOnHalfTime(&m);
        if (!IsCurrent())
            return;
        // With a minute length of 0.5 the break lasts 1.5, not counting pauses.
        m_timer = 3.0f * m.m_config.minuteLength;
        m.m_possession = 0.0f;
        m.m_events.eOnPossessionChange(&m);
    }

    void Update(float dt) override
    {
        CMatch& m = *GetOwner();
        if (m.m_pauseCounter == 0)
            m_timer -= dt;
        if (m_timer > 0.0f)
            return;
        // The rival takes this kick-off because TStateStart gave the first one to the home team.
        m.ForceNextEvent(Match::eEventKickOffAfterGoal, &m.m_rival, &m.m_home);
        // Set before the change of state, since the playing state reads it on entry. The first
        // minute of the new half then passes without an event.
        m.m_extraWait = 1;
        GotoState(eStatePlaying);
    }

    void OnExit() override
    {
        CMatch& m = *GetOwner();
        m.ResetBallPosition(0.0f);
        m.m_events.eOnBallIn(&m);
    }

private:
    float m_timer;
};

// The gap between two steps of a combo: one game minute passes and no ordinary event is drawn. The
// next step therefore carries a later match time.
class CMatch::TStatePowerMove : public CMatch::TStateBase
{
public:
    void OnEnter() override { m_timer = GetOwner()->m_config.minuteLength; }

    void Update(float dt) override
    {
        CMatch& m = *GetOwner();
        m.UpdateBallPosition(dt);
        if (m.m_pauseCounter == 0)
            m_timer -= dt;
        if (m_timer > 0.0f)
            return;
        m.StepMatchTime();
        // Stepping the clock may have ended this state, and then the combo must not pull the match
        // back.
        if (IsCurrent())
            GotoState(eStatePowerMoveStep);
    }

private:
    float m_timer;
};

// Shows one clash of the combo. It is entered from the playing state for the first step and from
// the power move state for each later one, so every entry begins a new step.
class CMatch::TStatePowerMoveStep : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        // This call runs the power move's listeners, so the state is checked before the returned
        // event is made current.
        CMatchEvent* step = m.m_powerMove != nullptr ? m.m_powerMove->BeginComboStep() : nullptr;
        // The step's event belongs to its power move, shown or not.
        if (!IsCurrent())
            return;
        m.m_currentEvent = step;
        if (m.m_currentEvent != nullptr)
        {
            m.m_summary.events.push_back(m.m_currentEvent);
            m.m_clashesMark = m.m_relevanceMark = m.GetNumShownEvents();
            m.m_events.eOnMatchEvent(m.m_currentEvent);
        }
        m.m_wanderIntensity = 1.5f;
    }

    void Update(float dt) override
    {
        CMatch& m = *GetOwner();
        m.UpdateBallPosition(dt);
        // If the combo has been taken away from the match, there is nothing to wait for and play
        // goes on.
        if (m.m_powerMove == nullptr)
        {
            GotoState(eStatePlaying);
            return;
        }
        if (m.m_fastSkip)
            m.m_powerMove->ResolveComboStep();
        // Resolving calls listeners, which may change the state or remove the power move, so both
        // are tested before it is used again.
        if (!IsCurrent() || m.m_powerMove == nullptr)
            return;
        const int state = m.m_powerMove->GetState();
        if (state == CMatchPowerMove::eStateStepDone)
        {
            // A step won in mid-combo leads to the gap whatever its result type; only the step
            // that ends the combo lets its result choose the next state.
            GotoState(eStatePowerMove);
        }
        else if (state == CMatchPowerMove::eStateOver)
        {
            // Cleared before leaving, or the playing state would come straight back here. Only the
            // pointer is dropped: the step's event belongs to the move and is still read below and
            // in OnExit, so the move must stay alive until then.
            m.m_powerMove = nullptr;
            const int type = m.m_currentEvent != nullptr ? m.m_currentEvent->GetResult().type : Match::eResNone;
            m._LeaveEvent(type, true);
        }
    }

    void OnExit() override
    {
        CMatch& m = *GetOwner();
        m.ApplyEventResults(m.m_currentEvent);
        m.m_currentEvent = nullptr;
    }
};

class CMatch::TStateFinished : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        // Stopped before the results are applied, because that can call the end-of-match listeners
        // at once.
        m.m_running = false;
        m.ApplyMatchResults();
    }
};

// A cancelled match goes through ApplyMatchResults as well, so its record is applied like that of
// a finished one; only the event sent at the end differs.
class CMatch::TStateCanceled : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = *GetOwner();
        m.m_running = false;
        m.m_possession = 0.0f;
        m.m_events.eOnPossessionChange(&m);
        m.ApplyMatchResults();
    }
};

// The result is looked at before the section, so a goal or a ball out comes ahead of the break or
// the finish. A penalty from a plain event leads to the ball out state, while one from a clash in
// open play leads to the playing state.
void CMatch::_LeaveEvent(int resultType, bool clash)
{
    // A plain event's penalty goes through the ball out; after a clash play restarts at once.
    if (resultType == Match::eResGoal)
        _GotoState(eStateGoalEvent);
    else if (resultType == Match::eResShotOff || resultType == Match::eResShotCorner ||
             resultType == Match::eResThrowIn || (!clash && resultType == Match::eResPenalty))
        _GotoState(eStateBallOut);
    else if (m_section == Match::eSectionHalfTime)
        _GotoState(eStateHalfTime);
    else if (m_section == Match::eSectionFinished)
        _GotoState(eStateFinished);
    else
        _GotoState(eStatePlaying);
}

// Ties each state id to the class that runs it. A new state needs its line here before any code
// may go to its id.
void CMatch::_RegisterStates()
{
    m_fsm.RegisterState<TStateIdle>(eStateIdle);
    m_fsm.RegisterState<TStateStart>(eStateStart);
    m_fsm.RegisterState<TStatePlaying>(eStatePlaying);
    m_fsm.RegisterState<TStateBallOut>(eStateBallOut);
    m_fsm.RegisterState<TStateHalfTime>(eStateHalfTime);
    m_fsm.RegisterState<TStateMatchEvent>(eStateMatchEvent);
    m_fsm.RegisterState<TStateCardClashEvent>(eStateCardClashEvent);
    m_fsm.RegisterState<TStateGoalEvent>(eStateGoalEvent);
    m_fsm.RegisterState<TStateFinished>(eStateFinished);
    m_fsm.RegisterState<TStatePowerMove>(eStatePowerMove);
    m_fsm.RegisterState<TStatePowerMoveStep>(eStatePowerMoveStep);
    m_fsm.RegisterState<TStateCanceled>(eStateCanceled);
}

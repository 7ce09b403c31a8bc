/*
 * Moves a time value along a list of engine actions and, on each move, compares the old and new
 * time to see which actions were entered, left or are running, raises the matching events and
 * drives the actions directly. Init takes the list, Start, Complete and Revert choose the state,
 * and either Update, on the game clock, or Step moves the time through _UpdateActions. Event
 * handlers run in the middle of that work and may end or redirect the controller, so the state is
 * read again after them.
 */
#include "view/gui/ActionController.h"

#include "system/core/GameTimeMgr.h"

#include "kengine/Action.h"
#include "kengine/Node.h"

#include <algorithm>

namespace
{
// Where the timeline's time lies in an action's span: 0 at its start, 1 at its end. An action
// of no length is a step at its start time: 0 there, beyond its end just after it.
float SpanProgress(float time, float start, float duration)
{
    // The result is not clamped: _UpdateActions needs values below 0 and above 1 to see a border
    // crossed. A start at 1 with a length of 2 gives -0.25 at time 0.5 and 1.25 at time 3.5.
    if (duration > 0.0f)
        return (time - start) / duration;
    if (time > start)
        return 2.0f;
    return time < start ? -1.0f : 0.0f;
}

kengine::Node* TargetOf(const kengine::FiniteTimeAction* action)
{
    return action->getOriginalTarget() != nullptr ? action->getOriginalTarget() : action->getTarget();
}
} // namespace

CActionController::~CActionController()
{
    End();
    m_events.eOnActionStarted.Clear();
    m_events.eOnActionFinished.Clear();
    m_events.eOnDone.Clear();
}

bool CActionController::Init(const TInitInfo& actions)
{
    End();
    m_state = eStateReady;
    m_actions = actions;
    m_length = 0.0f;
    m_time = 0.0f;
    for (const TActionInfo& info : m_actions)
    {
        if (info.action == nullptr)
            continue;
        // One reference is taken per entry, so an action listed twice is retained twice and End
        // releases it twice.
        info.action->retain();
        m_length = std::max(m_length, info.startTime + info.action->getDuration());
    }
    return true;
}

void CActionController::End()
{
    if (m_state == eStateNone)
        return;
    for (const TActionInfo& info : m_actions)
        if (info.action != nullptr)
            info.action->release();
    m_actions.clear();
    m_state = eStateNone;
    Unregister();
}

void CActionController::Register()
{
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        clock->AddUpdatableObj(this);
        m_registered = true;
    }
}

void CActionController::Unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
        clock->RemoveUpdatableObj(this);
}

void CActionController::Start(bool playToEnd)
{
    m_state = eStateStarted;
    m_time = 0.0f;
    if (playToEnd)
        Complete(1.0f);
}

void CActionController::Complete(float speed)
{
    m_state = eStatePlaying;
    m_speed = speed;
    Register();
}

void CActionController::Revert(float speed)
{
    m_state = eStateReverting;
    m_speed = speed;
    Register();
}

void CActionController::Update(float dt)
{
    if (m_state == eStatePlaying)
    {
        _UpdateActions(dt * m_speed);
        // An event handler in _UpdateActions may have called End or Revert, so the state is
        // checked again before the run is declared done.
        if (m_state == eStatePlaying && m_time >= m_length)
        {
            m_state = eStateCompleted;
            // Unregistering comes before eOnDone: a handler that calls Revert registers anew, and
            // a later Unregister would undo that.
            Unregister();
            m_events.eOnDone(this);
        }
    }
    else if (m_state == eStateReverting)
    {
        _UpdateActions(-m_speed * dt);
        if (m_state == eStateReverting && m_time <= 0.0f)
        {
            m_state = eStateReverted;
            Unregister();
            m_events.eOnDone(this);
        }
    }
}

void CActionController::Step(float fraction)
{
    _UpdateActions(fraction * m_length);
}

float CActionController::GetProgress() const
{
    return m_length > 0.0f ? m_time / m_length : 1.0f;
}

bool CActionController::IsFinished() const
{
    return m_state == eStateNone || m_state == eStateCompleted || m_state == eStateReverted;
}

void CActionController::_UpdateActions(float dt)
{
    const float old = m_time;
    m_time += dt;
    // A handler may end the controller: work on a copy, with the actions held.
    const std::vector<TActionInfo> actions = m_actions;
    // End in a handler gives up the controller's references, and the copied list alone would not
    // keep the actions alive.
    for (const TActionInfo& info : actions)
        if (info.action != nullptr)
            info.action->retain();
    for (const TActionInfo& info : actions)
    {
        kengine::FiniteTimeAction* action = info.action;
        kengine::Node* target = action != nullptr ? TargetOf(action) : nullptr;
        // An action without a node to drive cannot be played.
        if (target == nullptr)
            continue;
        const float d = action->getDuration();
        const float e = SpanProgress(m_time, info.startTime, d);
        const float c = SpanProgress(old, info.startTime, d);
        const float v = std::clamp(e, 0.0f, 1.0f);
        TActionInfo entry = info;
        bool restart = false;
        // c may be exactly 0 here, so an action that starts at time 0 still gets its start on the
        // first move away from 0.
        if (c <= 0.0f && e > 0.0f)
        {
            m_events.eOnActionStarted(&entry);
            restart = true;
        }
        else if ((c < 1.0f && e >= 1.0f) || (c > 1.0f && e <= 1.0f))
            m_events.eOnActionFinished(&entry);
        else if (c >= 0.0f && e < 0.0f)
            m_events.eOnActionStarted(&entry); // rewound past its start
        else if (e < 0.0f || e > 1.0f)
            continue;
        // An action reached without crossing its start (scrubbed onto it) starts here too.
        if (restart || action->getTarget() == nullptr)
            action->startWithTarget(target);
        action->update(v);
    }
    for (const TActionInfo& info : actions)
        if (info.action != nullptr)
            info.action->release();
}

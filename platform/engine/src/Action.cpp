/*
 * Turns elapsed time into the progress value that update receives: intervals pass a fraction of
 * their duration, instant actions pass 1 at once.
 */
#include "kengine/Action.h"

#include "kengine/Node.h"

#include <algorithm>

namespace kengine
{
void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_originalTarget = target;
}

void Action::stop()
{
    m_target = nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration)
{
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

bool ActionInterval::isDone() const
{
    return m_elapsed + kActionTimeEpsilon >= m_duration;
}

void ActionInterval::step(float dt)
{
    m_elapsed += dt;
    double t = 1.0;
    // A step to 0.5 of a duration of 2 passes 0.25; a zero duration skips the division and passes
    // 1 on the first step.
    if (m_elapsed + kActionTimeEpsilon < m_duration)
        t = std::clamp(m_elapsed / m_duration, 0.0, 1.0);
    update(static_cast<float>(t));
}

void ActionInstant::step(float)
{
    update(1.0f);
}
} // namespace kengine

/*
 * Pairs a percentage with a sprite and supplies two timed actions that animate it. Both fix their
 * start value in startWithTarget() and interpolate from it in update(); a target that is not a
 * ProgressTimer is left unchanged.
 */
#include "kengine/ProgressTimer.h"

#include <algorithm>

namespace kengine
{
ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    ProgressTimer* timer = new ProgressTimer();
    timer->m_anchorPoint = Point(0.5f, 0.5f);
    timer->setSprite(sprite);
    return createAutoreleased(timer);
}

ProgressTimer::~ProgressTimer()
{
    if (m_sprite != nullptr)
        m_sprite->release();
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    setRetained(m_sprite, sprite);
    // The size is taken once, here; later changes to the sprite's size are not followed.
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size());
}

ProgressTo* ProgressTo::create(float duration, float percent)
{
    ProgressTo* action = new ProgressTo();
    action->initWithDuration(duration);
    action->m_to = percent;
    return createAutoreleased(action);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read when the action starts, not when it is created, so it continues from whatever the timer
    // shows by then.
    m_from = timer != nullptr ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t)
{
    auto* timer = dynamic_cast<ProgressTimer*>(m_target);
    // From 20 to 80, t = 0.5 gives 50. At t = 1 the goal is assigned directly, so rounding cannot
    // leave it slightly off.
    if (timer != nullptr)
        timer->setPercentage(t == 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

Action* ProgressTo::clone() const
{
    return create(m_duration, m_to);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    ProgressFromTo* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->m_fixedFrom = fromPercent;
    action->m_to = toPercent;
    return createAutoreleased(action);
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ProgressTo::startWithTarget(target);
    // Must follow the base call, which sets m_from to the timer's current percentage.
    m_from = m_fixedFrom;
}

Action* ProgressFromTo::clone() const
{
    return create(m_duration, m_fixedFrom, m_to);
}
} // namespace kengine

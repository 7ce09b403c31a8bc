/*
 * Wraps an interval action and bends its time, leaving its length as it is. ActionEase owns the
 * inner action, passes start and stop on to it, and sends each progress value through the
 * subclass's ease before updating it. The macros generate create and clone for every curve, so the
 * classes differ only in their ease formula. The formulas expect t between 0 and 1, and update
 * fixes both ends itself.
 */
#include "kengine/EaseActions.h"

#include <cmath>

namespace kengine
{
namespace
{
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
} // namespace

ActionEase::~ActionEase()
{
    if (m_inner != nullptr)
        m_inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action)
{
    // create still returns the ease when this fails, without an inner action, which is why the
    // other methods test m_inner.
    if (action == nullptr)
        return false;
    action->retain();
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (m_inner != nullptr)
        m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // An inner action without a target is not running, so it is not stopped again.
    if (m_inner != nullptr && m_inner->getTarget() != nullptr)
        m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (m_inner == nullptr)
        return;
    // The curve's own ends are exact, whatever rounding the formula has.
    float eased = t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : ease(t));
    // The back curves pass values below 0 or above 1, so an inner action wrapped in them has to
    // cope with both.
    m_inner->update(eased);
}

// EaseOut divides by the rate, so it must not be 0 there.
bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    m_rate = rate;
    return ActionEase::initWithAction(action);
}

// The clone gets its own copy of the inner action, so the two can run on different targets without
// sharing progress. The cast relies on an interval action cloning to an interval action.
#define KENGINE_EASE_RATE_IMPL(Name)                                                                         \
    Name* Name::create(ActionInterval* action, float rate)                                                   \
    {                                                                                                        \
        Name* ease = new Name();                                                                             \
        ease->initWithAction(action, rate);                                                                  \
        return createAutoreleased(ease);                                                                     \
    }                                                                                                        \
    Action* Name::clone() const                                                                              \
    {                                                                                                        \
        return create(m_inner != nullptr ? static_cast<ActionInterval*>(m_inner->clone()) : nullptr,         \
                      m_rate);                                                                               \
    }

// The same pair for curves that take no rate.
#define KENGINE_EASE_IMPL(Name)                                                                              \
    Name* Name::create(ActionInterval* action)                                                               \
    {                                                                                                        \
        Name* ease = new Name();                                                                             \
        ease->initWithAction(action);                                                                        \
        return createAutoreleased(ease);                                                                     \
    }                                                                                                        \
    Action* Name::clone() const                                                                              \
    {                                                                                                        \
        return create(m_inner != nullptr ? static_cast<ActionInterval*>(m_inner->clone()) : nullptr);        \
    }

// A new curve needs a line here as well as its ease formula below.
KENGINE_EASE_RATE_IMPL(EaseIn)
KENGINE_EASE_RATE_IMPL(EaseOut)
KENGINE_EASE_RATE_IMPL(EaseInOut)
KENGINE_EASE_IMPL(EaseSineIn)
KENGINE_EASE_IMPL(EaseSineOut)
KENGINE_EASE_IMPL(EaseSineInOut)
KENGINE_EASE_IMPL(EaseExponentialIn)
KENGINE_EASE_IMPL(EaseExponentialOut)
KENGINE_EASE_IMPL(EaseExponentialInOut)
KENGINE_EASE_IMPL(EaseBackIn)
KENGINE_EASE_IMPL(EaseBackOut)
KENGINE_EASE_IMPL(EaseBackInOut)

float EaseIn::ease(float t) const
{
    // Starts slowly for rates above 1: with rate 2, t = 0.5 gives 0.25.
    return std::pow(t, m_rate);
}

float EaseOut::ease(float t) const
{
    // The inverse of EaseIn, quick at first: with rate 2, t = 0.25 already gives 0.5.
    return std::pow(t, 1.0f / m_rate);
}

float EaseInOut::ease(float t) const
{
    // Doubling t lets each half use the plain power curve, and both halves meet at 0.5. With rate
    // 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 0.875.
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * std::pow(t, m_rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, m_rate);
}

float EaseSineIn::ease(float t) const
{
    // A quarter of a cosine wave, slow at the start: t = 0.5 gives about 0.293.
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float EaseSineOut::ease(float t) const
{
    // A quarter of a sine wave, slow at the end: t = 0.5 gives about 0.707.
    return std::sin(t * kPi / 2.0f);
}

float EaseSineInOut::ease(float t) const
{
    // Half a cosine wave, slow at both ends and exactly halfway at t = 0.5.
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float EaseExponentialIn::ease(float t) const
{
    // Halfway through it has reached only 2^-5, about 0.031. At t = 0 the formula would give
    // 2^-10, not 0, so the start depends on the fixed ends in update.
    return std::pow(2.0f, 10.0f * (t - 1.0f));
}

float EaseExponentialOut::ease(float t) const
{
    // Mirror image of EaseExponentialIn: t = 0.5 gives about 0.969, and the formula stops just
    // short of 1, where update closes the gap.
    return 1.0f - std::pow(2.0f, -10.0f * t);
}

float EaseExponentialInOut::ease(float t) const
{
    // Both halves give 0.5 at the middle, so the curve has no jump where the formula changes.
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float EaseBackIn::ease(float t) const
{
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

float EaseBackOut::ease(float t) const
{
    // Shifting t to the range -1 to 0 turns the back-in cubic round, so it rises to about 1.1
    // before settling at 1.
    t -= 1.0f;
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}

float EaseBackInOut::ease(float t) const
{
    // Each half is scaled down by 2, so the overshoot is enlarged first; the swing then comes out
    // at about 0.1 at each end, as in the one-sided curves.
    const float s = kBackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f)
        return (t * t * ((s + 1.0f) * t - s)) / 2.0f;
    t -= 2.0f;
    return (t * t * ((s + 1.0f) * t + s)) / 2.0f + 1.0f;
}
} // namespace kengine

// Easing wrappers: they run an inner timed action on a reshaped time curve.
#pragma once

#include "kengine/Action.h"

namespace kengine
{
// Runs an inner timed action on a reshaped time curve. The base class holds that action and
// overrides the start, stop and update hooks, while a concrete class supplies its curve through
// ease(). Curves with an adjustable exponent go through EaseRateAction; the fixed ones derive
// straight from ActionEase. Two macros declare the concrete classes and are undefined at the end,
// so they don't reach including code.
class ActionEase : public ActionInterval
{
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Null until an action has been set; the caller gets the bare pointer, with no reference added
    // for it.
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    bool initWithAction(ActionInterval* action);
    // Maps linear progress to eased progress. Results may leave 0 to 1, as the back curves
    // overshoot, so an inner action has to cope with such values.
    virtual float ease(float t) const = 0;
    ActionInterval* m_inner = nullptr;
};

class EaseRateAction : public ActionEase
{
public:
    float getRate() const { return m_rate; }

protected:
    // Hides the one-argument overload of the base, so a rate class can't be initialised without
    // giving a rate by accident.
    bool initWithAction(ActionInterval* action, float rate);
    // The exponent of the curve: at t = 0.5 a rate of 2 gives 0.25 for t^rate and about 0.71 for
    // t^(1/rate); 1 leaves time linear.
    float m_rate = 1.0f;
};

// The expansion ends with its own semicolon, so uses take none. Each class named needs its own
// create, clone and ease definitions.
#define KENGINE_EASE_RATE_CLASS(Name)                                                                        \
    class Name : public EaseRateAction                                                                       \
    {                                                                                                        \
    public:                                                                                                  \
        static Name* create(ActionInterval* action, float rate);                                             \
        Action* clone() const override;                                                                      \
                                                                                                             \
    protected:                                                                                               \
        float ease(float t) const override;                                                                  \
    };

#define KENGINE_EASE_CLASS(Name)                                                                             \
    class Name : public ActionEase                                                                           \
    {                                                                                                        \
    public:                                                                                                  \
        static Name* create(ActionInterval* action);                                                         \
        Action* clone() const override;                                                                      \
                                                                                                             \
    protected:                                                                                               \
        float ease(float t) const override;                                                                  \
    };

// t^rate, t^(1/rate), and the two halves joined.
KENGINE_EASE_RATE_CLASS(EaseIn)
KENGINE_EASE_RATE_CLASS(EaseOut)
KENGINE_EASE_RATE_CLASS(EaseInOut)
KENGINE_EASE_CLASS(EaseSineIn)
KENGINE_EASE_CLASS(EaseSineOut)
KENGINE_EASE_CLASS(EaseSineInOut)
KENGINE_EASE_CLASS(EaseExponentialIn)
KENGINE_EASE_CLASS(EaseExponentialOut)
KENGINE_EASE_CLASS(EaseExponentialInOut)
// Overshoots backwards at the start (in) or past the end (out) by the usual 1.70158 factor.
KENGINE_EASE_CLASS(EaseBackIn)
KENGINE_EASE_CLASS(EaseBackOut)
KENGINE_EASE_CLASS(EaseBackInOut)

#undef KENGINE_EASE_RATE_CLASS
#undef KENGINE_EASE_CLASS
} // namespace kengine

// Progress timers: a sprite shown from 0 to 100 percent, radially or as a bar.
#pragma once

#include "kengine/IntervalActions.h"
#include "kengine/Sprite.h"

namespace kengine
{
// A node that wraps a sprite and holds how much of it is shown, with actions that change that
// amount over time. The timer stores the percentage next to the settings that shape the display:
// type, midpoint, bar change rate and direction. ProgressTo and ProgressFromTo run on such a timer
// as interval actions and differ in where they start.
enum ProgressTimerType
{
    kProgressTimerTypeRadial = 0,
    kProgressTimerTypeBar = 1,
};

class ProgressTimer : public NodeRGBA
{
public:
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Stores the value and nothing else, as do the midpoint, change rate and direction setters, so
    // the percentage is untouched.
    void setType(ProgressTimerType type) { m_type = type; }
    ProgressTimerType getType() const { return m_type; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setMidpoint(const Point& midpoint) { m_midpoint = midpoint; }
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate) { m_barChangeRate = rate; }
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

private:
    Sprite* m_sprite = nullptr;
    ProgressTimerType m_type = kProgressTimerTypeRadial;
    float m_percentage = 0.0f;
    Point m_midpoint = Point(0.5f, 0.5f);
    Point m_barChangeRate = Point(1, 1);
    bool m_reverse = false;
};

// From the timer's current percentage to the given one.
class ProgressTo : public ActionInterval
{
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    float m_from = 0.0f;
    float m_to = 0.0f;
};

// Inherits update from ProgressTo, so both move between m_from and m_to; only the start and the
// cloning differ.
class ProgressFromTo : public ProgressTo
{
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    // Held apart from m_from, which belongs to the running action.
    float m_fixedFrom = 0.0f;
};
} // namespace kengine

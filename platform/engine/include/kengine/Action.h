// Actions change a node over time; the action manager steps them once per frame.
#pragma once

#include "kengine/Object.h"

namespace kengine
{
class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Object
{
public:
    // Binds the action to a node and takes the node's current state as its start.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the action forgets its target.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t (0 start, 1 end).
    virtual void update(float t);
    // A new autoreleased action with the same settings, not started.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    // The node last started on; kept after stop so that an action can be restarted on it.
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setOriginalTarget(Node* target) { m_originalTarget = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kActionTagInvalid;
};

class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration = 0.0f;
};

// An action with a duration. Time is kept in double so that a whole number of frame steps
// reaches the duration exactly: a 1 s action at 1/60 s per frame ends on the 60th step.
class ActionInterval : public FiniteTimeAction
{
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return m_elapsed; }

protected:
    double m_elapsed = 0.0;
};

// An action that happens at once (duration 0), applied by its first step.
class ActionInstant : public FiniteTimeAction
{
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
};

// Tolerance of the end test of timed actions, in seconds.
constexpr double kActionTimeEpsilon = 1e-5;
} // namespace kengine

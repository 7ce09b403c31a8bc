// Timed actions: moves, scales, rotations, fades, tints, delays and their compositions.
#pragma once

#include "kengine/Action.h"
#include "kengine/Geometry.h"

#include <vector>

namespace kengine
{
class RGBAProtocol;

// The byte between from and to at progress t, rounded; exactly to at t == 1.
GLubyte LerpByte(GLubyte from, GLubyte to, float t);

class MoveBy : public ActionInterval
{
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    Point m_delta;
    Point m_start;
};

class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    Point m_end;
};

class ScaleTo : public ActionInterval
{
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    float m_endX = 1.0f, m_endY = 1.0f;
    float m_startX = 1.0f, m_startY = 1.0f;
};

class ScaleBy : public ScaleTo
{
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    float m_factorX = 1.0f, m_factorY = 1.0f;
};

// Turns straight to the given angle (no shortest-way wrap), ending on it exactly.
class RotateTo : public ActionInterval
{
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    float m_end = 0.0f;
    float m_start = 0.0f;
};

class RotateBy : public RotateTo
{
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    float m_delta = 0.0f;
};

// Opacity changes work on nodes with opacity (RGBAProtocol); on other nodes they only take time.
class FadeTo : public ActionInterval
{
public:
    static FadeTo* create(float duration, GLubyte opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    RGBAProtocol* m_rgba = nullptr;
    GLubyte m_from = 255;
    GLubyte m_to = 255;
};

// From 0 to full opacity.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    Action* clone() const override;
};

// From full opacity to 0.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    Action* clone() const override;
};

class TintTo : public ActionInterval
{
public:
    static TintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    RGBAProtocol* m_rgba = nullptr;
    Color3B m_from;
    Color3B m_to;
};

class DelayTime : public ActionInterval
{
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    Action* clone() const override;
};

// Runs its actions one after the other; instant ones happen when the time reaches them.
class Sequence : public ActionInterval
{
public:
    // A null-terminated list of actions.
    static Sequence* create(FiniteTimeAction* first, ...);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

private:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;
    std::size_t m_index = 0;
    bool m_indexStarted = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval
{
public:
    static Spawn* create(FiniteTimeAction* first, ...);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

private:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

// Runs an action a number of times, restarting it on its target each time.
class Repeat : public ActionInterval
{
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    Action* clone() const override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }

private:
    FiniteTimeAction* m_inner = nullptr;
    unsigned int m_times = 1;
    unsigned int m_done = 0;
};

// Runs a timed action again and again, carrying the time left over into the next round.
class RepeatForever : public ActionInterval
{
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    Action* clone() const override;
    ActionInterval* getInnerAction() const { return m_inner; }

private:
    ActionInterval* m_inner = nullptr;
};
} // namespace kengine

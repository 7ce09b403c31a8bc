/*
 * Changes a node over time and combines such actions into sequences, parallel groups and repeats.
 * Starting an action records the target's state, and update then works out the value for a
 * progress t, where 1 is the end. Containers retain their children, start and stop them, and turn
 * their own progress into that of each child. A callback inside a child may stop the whole
 * container, so the loops look at m_target again after child calls. Clones are built from the
 * settings and not from the running state.
 */
#include "kengine/IntervalActions.h"

#include "kengine/Node.h"
#include "kengine/RGBAProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

namespace kengine
{
namespace
{
// The callers fill in their fields after this; the autoreleased object is still alive then.
template <class T> T* Make(T* action, float duration)
{
    action->initWithDuration(duration);
    return createAutoreleased(action);
}

// The end is exact; eased progress may pass 1 on the way (overshoot), which is not the end.
float Lerp(float from, float to, float t)
{
    // The sum can round away from the end: from 1e8 to 1 in float, the difference becomes -1e8 and
    // the sum 0 instead of 1.
    return t == 1.0f ? to : from + (to - from) * t;
}

std::vector<FiniteTimeAction*> CollectList(FiniteTimeAction* first, va_list args)
{
    // The list stops at the first null, so variadic callers must end with a null pointer; without
    // it va_arg would read past the arguments.
    std::vector<FiniteTimeAction*> actions;
    for (FiniteTimeAction* action = first; action != nullptr; action = va_arg(args, FiniteTimeAction*))
        actions.push_back(action);
    return actions;
}

std::vector<FiniteTimeAction*> CloneAll(const std::vector<FiniteTimeAction*>& actions)
{
    // Relies on a clone being a FiniteTimeAction like its source. The copies are not retained
    // here; the container's init does that.
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions)
        copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
    return copies;
}
} // namespace

GLubyte LerpByte(GLubyte from, GLubyte to, float t)
{
    if (t == 1.0f)
        return to;
    // From 200 to 100 at t = 0.25 gives 175. Overshoot can leave the byte range: 0 to 255 at t =
    // 1.1 is about 280, which is clamped to 255 and not wrapped by the cast.
    float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<GLubyte>(std::clamp(std::lround(v), 0L, 255L));
}

MoveBy* MoveBy::create(float duration, const Point& delta)
{
    MoveBy* action = Make(new MoveBy(), duration);
    action->m_delta = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so the move begins wherever the node is by then. The
    // target must not be null.
    m_start = target->getPosition();
}

void MoveBy::update(float t)
{
    // Works from the recorded start, not from the last position, so changes made by others in
    // between are overwritten.
    if (m_target != nullptr)
        m_target->setPosition(t == 1.0f ? m_start + m_delta : m_start + m_delta * t);
}

Action* MoveBy::clone() const
{
    return create(m_duration, m_delta);
}

MoveTo* MoveTo::create(float duration, const Point& position)
{
    MoveTo* action = Make(new MoveTo(), duration);
    action->m_end = position;
    return action;
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // Needs m_start, which the base call has just set. Each new start works out the distance
    // afresh.
    m_delta = m_end - m_start;
}

void MoveTo::update(float t)
{
    // Uses m_end itself at the end, since m_start + m_delta may differ from it by rounding.
    if (m_target != nullptr)
        m_target->setPosition(t == 1.0f ? m_end : m_start + m_delta * t);
}

Action* MoveTo::clone() const
{
    return create(m_duration, m_end);
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    ScaleTo* action = Make(new ScaleTo(), duration);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both axes are recorded, because they may start from different scales.
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (m_target == nullptr)
        return;
    m_target->setScaleX(Lerp(m_startX, m_endX, t));
    m_target->setScaleY(Lerp(m_startY, m_endY, t));
}

Action* ScaleTo::clone() const
{
    return create(m_duration, m_endX, m_endY);
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    ScaleBy* action = Make(new ScaleBy(), duration);
    action->m_factorX = scaleX;
    action->m_factorY = scaleY;
    return action;
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The factors apply to the scale found at the start: from 2 with a factor of 1.5 the end is 3,
    // and a second run goes on to 4.5. ScaleTo::update does the rest.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

Action* ScaleBy::clone() const
{
    // Passes the factors, as m_endX and m_endY belong to the last start.
    return create(m_duration, m_factorX, m_factorY);
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    RotateTo* action = Make(new RotateTo(), duration);
    action->m_end = degrees;
    return action;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateTo::update(float t)
{
    // Goes straight from number to number and does not look for the shorter way round: 350 to 10
    // turns back through 340 degrees.
    if (m_target != nullptr)
        m_target->setRotation(Lerp(m_start, m_end, t));
}

Action* RotateTo::clone() const
{
    return create(m_duration, m_end);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees)
{
    RotateBy* action = Make(new RotateBy(), duration);
    action->m_delta = deltaDegrees;
    return action;
}

void RotateBy::startWithTarget(Node* target)
{
    RotateTo::startWithTarget(target);
    // Set again at each start, so repeated runs keep turning by m_delta.
    m_end = m_start + m_delta;
}

Action* RotateBy::clone() const
{
    return create(m_duration, m_delta);
}

FadeTo* FadeTo::create(float duration, GLubyte opacity)
{
    FadeTo* action = Make(new FadeTo(), duration);
    action->m_to = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A target without RGBAProtocol gives null; the action then runs its time without changing
    // anything.
    m_rgba = dynamic_cast<RGBAProtocol*>(target);
    if (m_rgba != nullptr)
        m_from = m_rgba->getOpacity();
}

void FadeTo::update(float t)
{
    // m_rgba points at the target itself and is not cleared with it, so m_target decides whether
    // it may still be used.
    if (m_target != nullptr && m_rgba != nullptr)
        m_rgba->setOpacity(LerpByte(m_from, m_to, t));
}

Action* FadeTo::clone() const
{
    return create(m_duration, m_to);
}

FadeIn* FadeIn::create(float duration)
{
    FadeIn* action = Make(new FadeIn(), duration);
    action->m_to = 255;
    return action;
}

void FadeIn::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    // Replaces the opacity the base call has just read: the fade starts from 0 whatever the node
    // showed before.
    m_from = 0;
    m_to = 255;
}

Action* FadeIn::clone() const
{
    return create(m_duration);
}

FadeOut* FadeOut::create(float duration)
{
    FadeOut* action = Make(new FadeOut(), duration);
    action->m_to = 0;
    return action;
}

void FadeOut::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    // As in FadeIn, the current opacity is set aside; a half transparent node jumps to 255 at the
    // first update.
    m_from = 255;
    m_to = 0;
}

Action* FadeOut::clone() const
{
    return create(m_duration);
}

TintTo* TintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    TintTo* action = Make(new TintTo(), duration);
    action->m_to = Color3B(red, green, blue);
    return action;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_rgba = dynamic_cast<RGBAProtocol*>(target);
    if (m_rgba != nullptr)
        m_from = m_rgba->getColor();
}

void TintTo::update(float t)
{
    if (m_target == nullptr || m_rgba == nullptr)
        return;
    // The channels are rounded and clamped one by one, so overshoot in one does not affect the
    // others.
    m_rgba->setColor(
        Color3B(LerpByte(m_from.r, m_to.r, t), LerpByte(m_from.g, m_to.g, t), LerpByte(m_from.b, m_to.b, t)));
}

Action* TintTo::clone() const
{
    return create(m_duration, m_to.r, m_to.g, m_to.b);
}

DelayTime* DelayTime::create(float duration)
{
    // Carries nothing but a duration, which in a Sequence puts off the children after it.
    return Make(new DelayTime(), duration);
}

Action* DelayTime::clone() const
{
    return create(m_duration);
}

Sequence* Sequence::create(FiniteTimeAction* first, ...)
{
    va_list args;
    va_start(args, first);
    // The arguments must end with a null pointer, where CollectList stops.
    std::vector<FiniteTimeAction*> actions = CollectList(first, args);
    va_end(args);
    return create(actions);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    Sequence* sequence = new Sequence();
    sequence->init(actions);
    return createAutoreleased(sequence);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    // A null action is skipped by init, so either argument may be missing.
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions)
    {
        if (action == nullptr)
            continue;
        // Balanced by the release in the destructor. An action listed twice is retained and
        // released twice.
        action->retain();
        m_actions.push_back(action);
        duration += action->getDuration();
    }
    // The length is the sum of the children's: 1 and 0.5 seconds give 1.5. An empty list gives 0.
    return initWithDuration(duration);
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : m_actions)
        action->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The first child is not started here but in update, when its turn comes. Each child thus
    // reads the state its predecessor left on the node.
    m_index = 0;
    m_indexStarted = false;
}

void Sequence::stop()
{
    // Children before m_index were stopped as they finished, and later ones have not been started.
    if (m_indexStarted && m_index < m_actions.size())
        m_actions[m_index]->stop();
    // Also tells an update still running further up the call stack that the sequence was stopped.
    m_indexStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    // Progress becomes seconds. With children of 1 and 3 seconds, t = 0.5 is 2 seconds: the first
    // child is finished and the second gets (2 - 1) / 3, about 0.33.
    double time = static_cast<double>(t) * m_duration;
    double start = 0.0;
    // m_index moves forward only, so when eased progress falls back, finished children are not run
    // again.
    for (std::size_t i = 0; i < m_index; ++i)
        start += m_actions[i]->getDuration();
    while (m_index < m_actions.size() && m_target != nullptr)
    {
        FiniteTimeAction* action = m_actions[m_index];
        if (!m_indexStarted)
        {
            action->startWithTarget(m_target);
            m_indexStarted = true;
        }
        double duration = action->getDuration();
        // At the end all remaining children are finished, whatever rounding says about their
        // times. Before that, the epsilon lets a child end when the time falls short by a rounding
        // error.
        if (t >= 1.0f || time + kActionTimeEpsilon >= start + duration)
        {
            // A long step may pass several children; each still gets its final state before the
            // next one starts.
            action->update(1.0f);
            if (!m_indexStarted)
                return; // stopped from inside the call
            action->stop();
            m_indexStarted = false;
            ++m_index;
            start += duration;
            continue;
        }
        double local = duration > 0.0 ? (time - start) / duration : 1.0;
        // Clamped, since time may lie before the child's start when progress runs backwards.
        action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        break;
    }
}

Action* Sequence::clone() const
{
    return create(CloneAll(m_actions));
}

Spawn* Spawn::create(FiniteTimeAction* first, ...)
{
    va_list args;
    va_start(args, first);
    std::vector<FiniteTimeAction*> actions = CollectList(first, args);
    va_end(args);
    return create(actions);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    Spawn* spawn = new Spawn();
    spawn->init(actions);
    return createAutoreleased(spawn);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions)
    {
        if (action == nullptr)
            continue;
        action->retain();
        m_actions.push_back(action);
        // The group lasts as long as its longest child: 1 and 2 seconds give 2.
        duration = std::max(duration, action->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(duration);
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* action : m_actions)
        action->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    // The children are all started before the first update, so they record the same state of the
    // node.
    for (FiniteTimeAction* action : m_actions)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i])
            m_actions[i]->stop();
    // Marks the children as stopped, so an update still running further up the call stack does not
    // stop them a second time.
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    double time = static_cast<double>(t) * m_duration;
    for (std::size_t i = 0; i < m_actions.size() && m_target != nullptr; ++i)
    {
        if (m_finished[i])
            continue;
        FiniteTimeAction* action = m_actions[i];
        double duration = action->getDuration();
        // A child that has reached its end, or has no length, gets 1. With children of 1 and 2
        // seconds, t = 0.25 is 0.5 seconds, and they get 0.5 and 0.25.
        double local = 1.0;
        if (t < 1.0f && duration > 0.0 && time + kActionTimeEpsilon < duration)
            local = time / duration;
        action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        // The child's update may have stopped the group, which has then stopped this child as
        // well.
        if (local >= 1.0 && m_target != nullptr && !m_finished[i])
        {
            // Set before the stop call, so a nested Spawn::stop passes over this child.
            m_finished[i] = true;
            action->stop();
        }
    }
}

Action* Spawn::clone() const
{
    return create(CloneAll(m_actions));
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    Repeat* repeat = new Repeat();
    if (action != nullptr)
    {
        action->retain();
        repeat->m_inner = action;
    }
    repeat->m_times = times;
    // Four rounds of 0.5 seconds make 2. Without an inner action the length is 0.
    repeat->initWithDuration(action != nullptr ? action->getDuration() * static_cast<float>(times) : 0.0f);
    return createAutoreleased(repeat);
}

Repeat::~Repeat()
{
    if (m_inner != nullptr)
        m_inner->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_done = 0;
    // With zero rounds the inner action is not started, and isDone is true at once.
    if (m_inner != nullptr && m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    // The inner action is stopped only in the middle of a round; after the last one, update has
    // done it.
    if (m_inner != nullptr && m_done < m_times && m_inner->getTarget() != nullptr)
        m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (m_inner == nullptr)
    {
        // Nothing to repeat: counting the rounds as done makes isDone true.
        m_done = m_times;
        return;
    }
    double time = static_cast<double>(t) * m_duration;
    double duration = m_inner->getDuration();
    while (m_done < m_times && m_target != nullptr)
    {
        // Time at which the current round ends. With 4 rounds of 0.5 seconds, t = 0.6 is 1.2
        // seconds: two rounds are finished, and the third gets (1.2 - 1.0) / 0.5 = 0.4.
        double end = (m_done + 1) * duration;
        if (t >= 1.0f || time + kActionTimeEpsilon >= end)
        {
            m_inner->update(1.0f);
            // The last update stopped this action, and stop has dealt with the inner one already.
            if (m_target == nullptr)
                return;
            m_inner->stop();
            ++m_done;
            // Starting again makes the inner action read the node afresh, so relative moves add up
            // from round to round. After the last round it stays stopped.
            if (m_done < m_times)
                m_inner->startWithTarget(m_target);
            continue;
        }
        double local = duration > 0.0 ? (time - m_done * duration) / duration : 1.0;
        m_inner->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        break;
    }
}

bool Repeat::isDone() const
{
    // The count matters because the rounds may be finished, or be zero, before the time is up.
    return m_done >= m_times || ActionInterval::isDone();
}

Action* Repeat::clone() const
{
    // The copy gets an inner action of its own, as running state cannot be shared between two
    // repeats.
    return create(m_inner != nullptr ? static_cast<FiniteTimeAction*>(m_inner->clone()) : nullptr, m_times);
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    RepeatForever* repeat = new RepeatForever();
    if (action != nullptr)
    {
        // Balanced by the release in the destructor. No duration is set here, since the inner
        // action's clock drives the rounds.
        action->retain();
        repeat->m_inner = action;
    }
    return createAutoreleased(repeat);
}

RepeatForever::~RepeatForever()
{
    if (m_inner != nullptr)
        m_inner->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (m_inner != nullptr)
        m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    // An inner action without a target is not running and needs no stop.
    if (m_inner != nullptr && m_inner->getTarget() != nullptr)
        m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    // Overrides step and not update, because progress from 0 to 1 has no meaning without an end.
    if (m_inner == nullptr || m_target == nullptr)
        return;
    m_inner->step(dt);
    // Rounds that end within this step restart at once, with the time they ran over.
    while (m_target != nullptr && m_inner->isDone() && m_inner->getDuration() > 0.0f)
    {
        // Read before the restart, which begins a new round. With a 1 second action at 0.9, a step
        // of 0.3 leaves 0.2 for the next round.
        double over = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A remainder this small is rounding and is dropped.
        if (over <= kActionTimeEpsilon)
            break;
        m_inner->step(static_cast<float>(over));
    }
    // An action of no length is done at once and would keep the loop above running forever, so it
    // gets one round per step.
    if (m_target != nullptr && m_inner->getDuration() <= 0.0f)
    {
        m_inner->stop();
        m_inner->startWithTarget(m_target);
    }
}

Action* RepeatForever::clone() const
{
    return create(m_inner != nullptr ? static_cast<ActionInterval*>(m_inner->clone()) : nullptr);
}
} // namespace kengine

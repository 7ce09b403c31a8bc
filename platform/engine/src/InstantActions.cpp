/*
 * Provides actions that do their whole work in update: calling back, showing, hiding, placing or
 * removing the target. The progress argument is ignored, so a second update repeats the effect.
 * The create functions return autoreleased objects, and clone goes through create again with the
 * stored settings. A callback object given with a selector stays retained until its action is
 * destroyed.
 */
#include "kengine/InstantActions.h"

#include "kengine/Node.h"

namespace kengine
{
CallFunc* CallFunc::create(Object* target, SEL_CallFunc selector)
{
    CallFunc* action = new CallFunc();
    // Keeps the callback object alive until the action runs; the destructor releases it.
    if (target != nullptr)
        target->retain();
    action->m_selectorTarget = target;
    action->m_selector = selector;
    return createAutoreleased(action);
}

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    CallFunc* action = new CallFunc();
    // Objects captured by the function are not retained here, so the caller must keep them alive.
    action->m_function = function;
    return createAutoreleased(action);
}

CallFunc::~CallFunc()
{
    if (m_selectorTarget != nullptr)
        m_selectorTarget->release();
}

void CallFunc::update(float)
{
    // The selector needs both an object and a method. With neither form set, update does nothing.
    if (m_selectorTarget != nullptr && m_selector != nullptr)
        (m_selectorTarget->*m_selector)();
    else if (m_function)
        m_function();
}

Action* CallFunc::clone() const
{
    // The copy takes its own reference to the target through create, so both destructors release
    // once.
    return m_function ? create(m_function) : create(m_selectorTarget, m_selector);
}

CallFuncN* CallFuncN::create(Object* target, SEL_CallFuncN selector)
{
    CallFuncN* action = new CallFuncN();
    // Balanced by the release in the destructor; the node passed to the callback is m_target, not
    // this object.
    if (target != nullptr)
        target->retain();
    action->m_selectorTarget = target;
    action->m_selector = selector;
    return createAutoreleased(action);
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function)
{
    CallFuncN* action = new CallFuncN();
    action->m_function = function;
    return createAutoreleased(action);
}

CallFuncN::~CallFuncN()
{
    if (m_selectorTarget != nullptr)
        m_selectorTarget->release();
}

void CallFuncN::update(float)
{
    // m_target is passed on unchecked, so a callback run without a target receives null.
    if (m_selectorTarget != nullptr && m_selector != nullptr)
        (m_selectorTarget->*m_selector)(m_target);
    else if (m_function)
        m_function(m_target);
}

Action* CallFuncN::clone() const
{
    // The node is not copied; the clone gets its own when it is started.
    return m_function ? create(m_function) : create(m_selectorTarget, m_selector);
}

Show* Show::create()
{
    return createAutoreleased(new Show());
}

void Show::update(float)
{
    // Without a target the action passes with no effect.
    if (m_target != nullptr)
        m_target->setVisible(true);
}

Action* Show::clone() const
{
    return create();
}

Hide* Hide::create()
{
    return createAutoreleased(new Hide());
}

void Hide::update(float)
{
    if (m_target != nullptr)
        m_target->setVisible(false);
}

Action* Hide::clone() const
{
    return create();
}

Place* Place::create(const Point& position)
{
    Place* action = new Place();
    action->m_position = position;
    return createAutoreleased(action);
}

void Place::update(float)
{
    // An absolute position, so repeating the action leaves the node where it is.
    if (m_target != nullptr)
        m_target->setPosition(m_position);
}

Action* Place::clone() const
{
    return create(m_position);
}

RemoveSelf* RemoveSelf::create()
{
    return createAutoreleased(new RemoveSelf());
}

void RemoveSelf::update(float)
{
    // Removal may release the node, so nothing after this call touches it.
    if (m_target != nullptr)
        m_target->removeFromParentAndCleanup(true);
}

Action* RemoveSelf::clone() const
{
    return create();
}
} // namespace kengine

// Actions that happen at once: calls, showing, hiding, placing and removing.
#pragma once

#include "kengine/Action.h"
#include "kengine/Geometry.h"
#include "kengine/Selectors.h"

#include <functional>

namespace kengine
{
// Calls a member function of a target (held while the action lives) or a function.
class CallFunc : public ActionInstant
{
public:
    static CallFunc* create(Object* target, SEL_CallFunc selector);
    static CallFunc* create(const std::function<void()>& function);
    ~CallFunc() override;
    void update(float t) override;
    Action* clone() const override;

protected:
    Object* m_selectorTarget = nullptr;
    SEL_CallFunc m_selector = nullptr;
    std::function<void()> m_function;
};

// The same, passing the node the action runs on.
class CallFuncN : public ActionInstant
{
public:
    static CallFuncN* create(Object* target, SEL_CallFuncN selector);
    static CallFuncN* create(const std::function<void(Node*)>& function);
    ~CallFuncN() override;
    void update(float t) override;
    Action* clone() const override;

private:
    Object* m_selectorTarget = nullptr;
    SEL_CallFuncN m_selector = nullptr;
    std::function<void(Node*)> m_function;
};

class Show : public ActionInstant
{
public:
    static Show* create();
    void update(float t) override;
    Action* clone() const override;
};

class Hide : public ActionInstant
{
public:
    static Hide* create();
    void update(float t) override;
    Action* clone() const override;
};

class Place : public ActionInstant
{
public:
    static Place* create(const Point& position);
    void update(float t) override;
    Action* clone() const override;

private:
    Point m_position;
};

// Removes the node from its parent, with clean-up.
class RemoveSelf : public ActionInstant
{
public:
    static RemoveSelf* create();
    void update(float t) override;
    Action* clone() const override;
};
} // namespace kengine

/*
 * Gives touchable nodes a shared state and a way to call handlers. Setting the enabled, selected
 * or highlighted flag ends in needsLayout, where a control such as ControlButton reads getState
 * and redraws itself. Targets register a method with a mask of event bits, and
 * sendActionsForControlEvents calls those whose mask matches. Subclasses use isTouchInside and
 * hasVisibleParents to decide whether a touch is theirs.
 */
#include "kengine/Control.h"

#include <algorithm>

namespace kengine
{
Control::Control()
{
    m_touchEnabled = true;
}

bool Control::init()
{
    Layer::init();
    setContentSize(Size());
    m_anchorPoint = Point(0.5f, 0.5f);
    m_ignoreAnchorPointForPosition = false;
    setAnchorPoint(m_anchorPoint);
    return true;
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected)
{
    m_selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    needsLayout();
}

// The order of the tests is the ranking: a control that is disabled, highlighted and selected at
// once reports disabled, and highlighted hides selected.
ControlState Control::getState() const
{
    if (!m_enabled)
        return kControlStateDisabled;
    if (m_highlighted)
        return kControlStateHighlighted;
    if (m_selected)
        return kControlStateSelected;
    return kControlStateNormal;
}

void Control::setDefaultTouchPriority(int priority)
{
    m_defaultTouchPriority = priority;
    TouchDispatcher::getInstance()->setPriority(priority, this);
}

void Control::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, m_defaultTouchPriority, true);
}

void Control::addTargetWithActionForControlEvents(Object* target, SEL_ControlHandler action,
                                                  unsigned int events)
{
    // A null action is refused here because the send loop calls the action without testing it.
    // Equal pairs are not merged, so adding one twice calls it twice.
    if (action == nullptr)
        return;
    m_invocations.push_back(Invocation{target, action, events});
}

void Control::removeTargetWithActionForControlEvents(Object* target, SEL_ControlHandler action,
                                                     unsigned int events)
{
    // A null action matches every action of the target. Only the given bits go: a mask of 5 less
    // event 1 leaves 4, and the entry is dropped once its mask is 0.
    for (Invocation& invocation : m_invocations)
        if (invocation.target == target && (action == nullptr || invocation.action == action))
            invocation.events &= ~events;
    m_invocations.erase(std::remove_if(m_invocations.begin(), m_invocations.end(),
                                       [](const Invocation& i) { return i.events == 0; }),
                        m_invocations.end());
}

void Control::sendActionsForControlEvents(unsigned int events)
{
    // A handler may drop the last outside reference to this control, and the loop still needs its
    // members.
    retain();
    // Each set bit is sent separately, lowest first, so a handler registered for two of the sent
    // events runs twice and gets one bit each time. The test for 0 ends the loop should the shift
    // run out of the integer.
    for (unsigned int bit = 1; bit != 0 && bit <= kControlEventValueChanged; bit <<= 1)
    {
        if ((events & bit) == 0)
            continue;
        // Handlers may add or remove targets, which would invalidate iterators into the member
        // list. The copy is taken anew for each bit, so such changes count from the next bit on.
        std::vector<Invocation> invocations = m_invocations;
        for (const Invocation& invocation : invocations)
            if ((invocation.events & bit) != 0 && invocation.target != nullptr)
                (invocation.target->*invocation.action)(this, bit);
    }
    release();
}

bool Control::isTouchInside(const Touch* touch) const
{
    Point local = convertTouchToNodeSpace(touch);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

bool Control::hasVisibleParents() const
{
    // Starts at the control itself, so its own visibility counts as well as that of its ancestors.
    for (const Node* n = this; n != nullptr; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}
} // namespace kengine

// Controls: layers with a state (enabled, selected, highlighted), their own touch priority and
// handlers per control event.
#pragma once

#include "kengine/RGBAProtocol.h"

#include <vector>

namespace kengine
{
class Control;

enum ControlState
{
    kControlStateNormal = 1 << 0,
    kControlStateHighlighted = 1 << 1,
    kControlStateDisabled = 1 << 2,
    kControlStateSelected = 1 << 3,
};

enum ControlEvent
{
    kControlEventTouchDown = 1 << 0,
    kControlEventTouchDragInside = 1 << 1,
    kControlEventTouchDragOutside = 1 << 2,
    kControlEventTouchDragEnter = 1 << 3,
    kControlEventTouchDragExit = 1 << 4,
    kControlEventTouchUpInside = 1 << 5,
    kControlEventTouchUpOutside = 1 << 6,
    kControlEventTouchCancel = 1 << 7,
    kControlEventValueChanged = 1 << 8,
};

using SEL_ControlHandler = void (Object::*)(Object* sender, unsigned int controlEvent);

template <class T> SEL_ControlHandler cccontrol_selector(void (T::*selector)(Object*, unsigned int))
{
    return static_cast<SEL_ControlHandler>(selector);
}

class Control : public LayerRGBA
{
public:
    Control();
    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // Disabled wins over highlighted, which wins over selected.
    ControlState getState() const;

    // The priority at which the control registers with the touch dispatcher.
    void setDefaultTouchPriority(int priority);
    int getDefaultTouchPriority() const { return m_defaultTouchPriority; }
    void registerWithTouchDispatcher() override;

    // Targets are not held (they are usually the owning layer).
    void addTargetWithActionForControlEvents(Object* target, SEL_ControlHandler action, unsigned int events);
    void removeTargetWithActionForControlEvents(Object* target, SEL_ControlHandler action,
                                                unsigned int events);
    void sendActionsForControlEvents(unsigned int events);
    // The touch on the control's own rectangle.
    bool isTouchInside(const Touch* touch) const;
    // Visible itself and through all its ancestors.
    bool hasVisibleParents() const;
    virtual void needsLayout() {}

protected:
    struct Invocation
    {
        Object* target;
        SEL_ControlHandler action;
        unsigned int events;
    };
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    int m_defaultTouchPriority = 1;
    std::vector<Invocation> m_invocations;
};
} // namespace kengine

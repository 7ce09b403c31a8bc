// Layers take touches (targeted, at their touch priority) and the keypad; scenes are the roots
// the director runs.
#pragma once

#include "kengine/Node.h"
#include "kengine/Touch.h"

namespace kengine
{
enum TouchMode
{
    kTouchesAllAtOnce = 0,
    kTouchesOneByOne = 1,
};

class Layer : public Node, public TouchDelegate, public KeypadDelegate
{
public:
    Layer();
    ~Layer() override;
    static Layer* create();
    // The window's size, anchor (0.5, 0.5), positioned by its origin.
    bool init() override;

    // Registers with the touch dispatcher while the layer is running.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Every mode registers a targeted delegate; the mode is kept for callers that read it.
    void setTouchMode(TouchMode mode) { m_touchMode = mode; }
    TouchMode getTouchMode() const { return m_touchMode; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    virtual void registerWithTouchDispatcher();
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(Touch* touch, Event* event) override;

protected:
    bool m_touchEnabled = false;
    TouchMode m_touchMode = kTouchesOneByOne;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

class Scene : public Node
{
public:
    Scene();
    static Scene* create();
    bool init() override;
};
} // namespace kengine

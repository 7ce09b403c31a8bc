/*
 * Provides the window-sized nodes that hold a screen's content, and connects a layer's touch and
 * key settings to the dispatchers. The settings are mere flags while a layer is not running;
 * onEnter turns them into registrations and onExit withdraws them.
 */
#include "kengine/Layer.h"

#include "kengine/Director.h"

namespace kengine
{
Layer::Layer()
{
    m_anchorPoint = Point(0.5f, 0.5f);
    m_ignoreAnchorPointForPosition = true;
}

Layer::~Layer()
{
    // Done whatever the flags say, so neither dispatcher is left with a destroyed layer.
    TouchDispatcher::getInstance()->removeDelegate(this);
    KeypadDispatcher::getInstance()->removeDelegate(this);
}

Layer* Layer::create()
{
    Layer* layer = new Layer();
    layer->init();
    return createAutoreleased(layer);
}

bool Layer::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    // Outside the running state the flag is enough, because onEnter reads it.
    if (!m_running)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        TouchDispatcher::getInstance()->removeDelegate(this);
}

void Layer::setTouchPriority(int priority)
{
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    // Claimed touches stay with the layer.
    TouchDispatcher::getInstance()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows)
{
    m_swallowsTouches = swallows;
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    // Adding the delegate again passes the new swallow setting on. The priority is taken from the
    // dispatcher, so the current one is kept.
    if (dispatcher->isRegistered(this))
        dispatcher->addTargetedDelegate(this, dispatcher->getPriority(this), swallows);
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!m_running)
        return;
    if (enabled)
        KeypadDispatcher::getInstance()->addDelegate(this);
    else
        KeypadDispatcher::getInstance()->removeDelegate(this);
}

void Layer::onEnter()
{
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        KeypadDispatcher::getInstance()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    if (m_touchEnabled)
        TouchDispatcher::getInstance()->removeDelegate(this);
    if (m_keypadEnabled)
        KeypadDispatcher::getInstance()->removeDelegate(this);
    Node::onExit();
}

bool Layer::ccTouchBegan(Touch*, Event*)
{
    // Claims no touch by default; a subclass overrides it to take part.
    return false;
}

Scene::Scene()
{
    m_anchorPoint = Point(0.5f, 0.5f);
    m_ignoreAnchorPointForPosition = true;
}

Scene* Scene::create()
{
    Scene* scene = new Scene();
    scene->init();
    return createAutoreleased(scene);
}

bool Scene::init()
{
    // The size is read once, at creation.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}
} // namespace kengine

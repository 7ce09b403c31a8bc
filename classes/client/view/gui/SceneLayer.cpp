#include "view/gui/SceneLayer.h"

#include "system/Utils.h"
#include "view/gui/GameScene.h"
#include "view/gui/SceneDirector.h"

#include "kengine/ScrollView.h"
#include "kengine/Touch.h"

CSceneLayer::TTutoEvents CSceneLayer::m_events;

TVexaEvent<kengine::Node>* CSceneLayer::TTutoEvents::Get(int position)
{
    if (position < 0 || position >= eCount)
        return nullptr;
    return &events[position];
}

CSceneLayer::CSceneLayer() = default;

CSceneLayer::~CSceneLayer()
{
    End();
}

bool CSceneLayer::Init(const TInitInfo& info)
{
    End();
    m_initialised = info.initEngineLayer ? kengine::Layer::init() : true;
    if (m_initialised)
        setTouchEnabled(info.touch);
    return m_initialised;
}

void CSceneLayer::End()
{
    if (!m_initialised)
        return;
    stopAllActions();
    m_initialised = false;
}

CSceneLayer::TDisplayConfig CSceneLayer::GetDisplayConfig() const
{
    return TDisplayConfig();
}

CSceneLayer::TDisplayConfig CSceneLayer::TDisplayConfig::Overlay(int touchGroup)
{
    TDisplayConfig config;
    config.hideBelow = false;
    config.touchGroup = touchGroup;
    return config;
}

CSceneLayer::TDisplayConfig CSceneLayer::TDisplayConfig::Screen()
{
    TDisplayConfig config;
    config.entryAnim = eEntryAnimRight;
    config.slideBelow = true;
    return config;
}

bool CSceneLayer::HitTest(kengine::Touch* touch)
{
    return HitTest(this, touch);
}

bool CSceneLayer::HitTest(kengine::Node* node, kengine::Touch* touch)
{
    if (node == nullptr || touch == nullptr || !node->isVisible())
        return false;
    const kengine::Point local = node->convertTouchToNodeSpace(touch);
    // A scroll view's content size is what it scrolls; what it shows is its view.
    const auto* scroll = dynamic_cast<const kengine::ScrollView*>(node);
    const kengine::Size size = scroll != nullptr ? scroll->getViewSize() : node->getContentSize();
    return kengine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool CSceneLayer::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    return HitTest(touch);
}

void CSceneLayer::registerWithTouchDispatcher()
{
    if (m_touchPriority == -1)
        return;
    kengine::TouchDispatcher::getInstance()->addTargetedDelegate(this, m_touchPriority, true);
}

void CSceneLayer::addChild(kengine::Node* child, int zOrder, int tag)
{
    if (child != nullptr && child->getParent() == nullptr)
        Utils::ChangeTouchPriority(child, m_touchPriority, m_touchPriority - 1);
    kengine::Layer::addChild(child, zOrder, tag);
}

void CSceneLayer::OnBeingPushed()
{
    const std::vector<kengine::Node*> children = getChildren();
    for (kengine::Node* child : children)
        if (auto* layer = dynamic_cast<CSceneLayer*>(child))
            layer->OnBeingPushed();
}

void CSceneLayer::OnBeingPopped()
{
    const std::vector<kengine::Node*> children = getChildren();
    for (kengine::Node* child : children)
        if (auto* layer = dynamic_cast<CSceneLayer*>(child))
            layer->OnBeingPopped();
}

void CSceneLayer::onEnter()
{
    kengine::Layer::onEnter();
}

void CSceneLayer::onExit()
{
    kengine::Layer::onExit();
    if (CSceneDirector* director = CSceneDirector::GetCurrent())
        if (CGameScene* scene = director->GetCurrentScene())
            scene->CheckInLimbo(this);
}

/*
 * Gives layers a reusable life between Init and End, and ties to it whatever a layer borrows for
 * one use. Components, event links and awaited results are collected while the layer runs, and
 * ReleaseOwned lets them go in a fixed order: handlers, links, then components. Awaited results
 * are tracked by entries that disappear when the result answers, is destroyed or is dropped. The
 * rest serves the scene and the screens: display presets, touch claiming and priorities, push and
 * pop hooks passed on to child layers, and label helpers that accept null nodes.
 */
#include "view/gui/SceneLayer.h"

#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/SceneDirector.h"

#include "kengine/LabelProtocol.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/ScrollView.h"
#include "kengine/Touch.h"

#include <algorithm>

CSceneLayer::TTutoEvents CSceneLayer::m_events;

// The range check makes this the form to use with a position that comes from data; operator[] does
// no check.
TVexaEvent<kengine::Node>* CSceneLayer::TTutoEvents::Get(int position)
{
    if (position < 0 || position >= eCount)
        return nullptr;
    return &events[position];
}

CSceneLayer::CSceneLayer() = default;

// During destruction this runs CSceneLayer's own End, never a derived override, so a derived class
// with more to end must do so in its own destructor.
CSceneLayer::~CSceneLayer()
{
    End();
}

bool CSceneLayer::Init(const TInitInfo& info)
{
    // End is virtual, so a reused layer goes through its most derived End here, before the new use
    // sets anything.
    End();
    // Without the engine's initialisation the layer still counts as initialised; only a failing
    // engine init makes this false.
    m_initialised = info.initEngineLayer ? kengine::Layer::init() : true;
    if (m_initialised)
        setTouchEnabled(info.touch);
    return m_initialised;
}

void CSceneLayer::End()
{
    // Done before the flag is tested, so that things collected by a layer whose Init did not
    // succeed are let go too.
    ReleaseOwned();
    if (!m_initialised)
        return;
    stopAllActions();
    m_initialised = false;
}

void CSceneLayer::ReleaseOwned()
{
    // Handlers first: ending a component may resolve a result the layer awaits.
    std::vector<TAwaited> awaited;
    // The list is moved to a local first, so a nested call finds it empty and cannot handle an
    // entry twice. The components below are treated the same way.
    awaited.swap(m_awaited);
    for (const TAwaited& entry : awaited)
        _Forget(entry);
    // Links go before the components end, so an event fired while a component ends no longer
    // reaches this layer.
    UnlinkAll();
    std::vector<TComponent> components;
    components.swap(m_components);
    for (auto it = components.rbegin(); it != components.rend(); ++it)
    {
        // The reference taken in InitComponent keeps the component alive through its End and its
        // removal from the parent, so the release must come last.
        it->layer->End();
        if (it->removeFromParent)
            it->layer->removeFromParentAndCleanup(true);
        it->layer->release();
    }
}

bool CSceneLayer::InitComponent(CSceneLayer* component, const TInitInfo& info, bool removeFromParentAtEnd)
{
    if (component == nullptr || component == this)
        return false;
    // A component initialised again in the same use is kept once.
    auto kept = std::find_if(m_components.begin(), m_components.end(),
                             [component](const TComponent& entry) { return entry.layer == component; });
    // Init runs before anything is stored, so a new component that fails leaves neither a
    // reference nor an entry behind.
    if (!component->Init(info))
        return false;
    if (kept != m_components.end())
    {
        // The removal flag only ever turns on: a component kept once with true and later with
        // false is still taken off its parent at End. No second reference is taken, which matches
        // the single release.
        kept->removeFromParent = kept->removeFromParent || removeFromParentAtEnd;
        return true;
    }
    component->retain();
    m_components.push_back(TComponent{component, removeFromParentAtEnd});
    return true;
}

void CSceneLayer::_Await(CVexaLatentObject* result, const CVexaLatentObject::TOnReadyDelegate& handler)
{
    if (result == nullptr)
        return;
    // A finished result needs no entry, because nothing remains to be cancelled at End.
    if (!result->IsPending())
    {
        result->AddOnReadyDelegate(handler);
        return;
    }
    // Three delegates belong to each entry: our ready hook, the caller's handler and our destroyed
    // hook. _Forget has to remove the same three.
    m_awaited.push_back(TAwaited{result, handler});
    // Ours runs first, so the handler may await the same result again.
    result->AddOnReadyDelegate(this, &CSceneLayer::_OnAwaitedReady);
    result->AddOnReadyDelegate(handler);
    result->AddOnDestroyedDelegate(CVexaLatentObject::TOnReadyDelegate(this, &CSceneLayer::_OnAwaitedDestroyed));
}

void CSceneLayer::_OnAwaitedReady(CVexaLatentObject* result)
{
    // One entry goes per call, the first that matches. It is gone before the caller's handler
    // runs, so IsAwaiting no longer counts it there.
    auto it = std::find_if(m_awaited.begin(), m_awaited.end(),
                           [result](const TAwaited& entry) { return entry.result == result; });
    if (it != m_awaited.end())
        m_awaited.erase(it);
    result->RemoveOnDestroyedDelegate(CVexaLatentObject::TOnReadyDelegate(this, &CSceneLayer::_OnAwaitedDestroyed));
}

bool CSceneLayer::StopAwaiting(CVexaLatentObject* result)
{
    bool found = false;
    // The same result may be awaited by several handlers; the loop drops them all and continues
    // from the iterator that erase returns.
    for (auto it = m_awaited.begin(); it != m_awaited.end();)
    {
        if (it->result != result)
        {
            ++it;
            continue;
        }
        _Forget(*it);
        it = m_awaited.erase(it);
        found = true;
    }
    return found;
}

void CSceneLayer::_Forget(const TAwaited& entry)
{
    entry.result->RemoveOnReadyDelegate(entry.handler);
    entry.result->RemoveOnReadyDelegate(CVexaLatentObject::TOnReadyDelegate(this, &CSceneLayer::_OnAwaitedReady));
    entry.result->RemoveOnDestroyedDelegate(
        CVexaLatentObject::TOnReadyDelegate(this, &CSceneLayer::_OnAwaitedDestroyed));
}

// The dying result is only compared by address here, and all entries for it go at once.
void CSceneLayer::_OnAwaitedDestroyed(CVexaLatentObject* result)
{
    // Its delegates went with it; only our entry is left.
    m_awaited.erase(std::remove_if(m_awaited.begin(), m_awaited.end(),
                                   [result](const TAwaited& entry) { return entry.result == result; }),
                    m_awaited.end());
}

bool CSceneLayer::IsAwaiting(const CVexaLatentObject* result) const
{
    return result != nullptr && std::any_of(m_awaited.begin(), m_awaited.end(),
                                            [result](const TAwaited& entry) { return entry.result == result; });
}

void CSceneLayer::SetText(kengine::Node* label, const std::string& text)
{
    // A dynamic_cast of a null pointer gives null, so a null label falls through all three
    // branches without a separate test.
    if (auto* plain = dynamic_cast<kengine::LabelProtocol*>(label))
        plain->setString(text);
    else if (auto* shadow = dynamic_cast<CShadowLabel*>(label))
        shadow->setString(text);
    else if (auto* bitmap = dynamic_cast<CCustomBMFontLabel*>(label))
        bitmap->setString(text);
}

std::string CSceneLayer::GetText(const kengine::Node* label)
{
    // The engine's getString may give a null pointer, from which a std::string must not be built.
    if (const auto* plain = dynamic_cast<const kengine::LabelProtocol*>(label))
        return plain->getString() != nullptr ? plain->getString() : std::string();
    if (const auto* shadow = dynamic_cast<const CShadowLabel*>(label))
        return shadow->getString();
    if (const auto* bitmap = dynamic_cast<const CCustomBMFontLabel*>(label))
        return bitmap->getString();
    return std::string();
}

void CSceneLayer::SetLocalizedText(kengine::Node* label, const std::string& id, const std::vector<std::string>& args)
{
    if (label != nullptr)
        SetText(label, Localized(id, args));
}

void CSceneLayer::Show(kengine::Node* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

void CSceneLayer::SetColour(kengine::Node* node, const kengine::Color3B& colour)
{
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node))
        rgba->setColor(colour);
}

std::string CSceneLayer::Localized(const std::string& id, const std::vector<std::string>& args)
{
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    if (localization == nullptr)
        return id;
    return args.empty() ? localization->Localize(id) : localization->Localize(id.c_str(), args);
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

CSceneLayer::TDisplayConfig CSceneLayer::TDisplayConfig::Popup()
{
    return Overlay(1);
}

CSceneLayer::TDisplayConfig CSceneLayer::TDisplayConfig::CoveringPopup(bool slide)
{
    TDisplayConfig config;
    config.touchGroup = 1;
    // Both settings follow the same flag: the layer comes in from the right exactly when the one
    // below slides away. hideBelow keeps its default of true.
    config.entryAnim = slide ? eEntryAnimRight : eEntryAnimNone;
    config.slideBelow = slide;
    return config;
}

CSceneLayer::TDisplayConfig CSceneLayer::TDisplayConfig::Screen()
{
    TDisplayConfig config;
    config.entryAnim = eEntryAnimRight;
    config.slideBelow = true;
    return config;
}

CSceneLayer::TDisplayConfig CSceneLayer::TDisplayConfig::StillScreen()
{
    return TDisplayConfig();
}

bool CSceneLayer::HitTest(kengine::Touch* touch)
{
    return HitTest(this, touch);
}

bool CSceneLayer::HitTest(kengine::Node* node, kengine::Touch* touch)
{
    // Only the node's own visibility is looked at; a hidden parent does not make this fail.
    if (node == nullptr || touch == nullptr || !node->isVisible())
        return false;
    // The touch is brought into the node's own space, where its rectangle starts at 0, 0. For a
    // node of 200 x 100, a local point of 150, 40 hits and 210, 40 misses.
    const kengine::Point local = node->convertTouchToNodeSpace(touch);
    // A scroll view's content size is what it scrolls; what it shows is its view.
    const auto* scroll = dynamic_cast<const kengine::ScrollView*>(node);
    const kengine::Size size = scroll != nullptr ? scroll->getViewSize() : node->getContentSize();
    return kengine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool CSceneLayer::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    // Goes through the virtual HitTest, so a derived layer changes which touches it claims by
    // overriding that alone.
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
    // Only a child without a parent is given priorities, so this must come before the engine's
    // addChild, which sets the parent. With a layer priority of -10 the child gets -10 and its
    // subtree -11.
    if (child != nullptr && child->getParent() == nullptr)
        Utils::ChangeTouchPriority(child, m_touchPriority, m_touchPriority - 1);
    kengine::Layer::addChild(child, zOrder, tag);
}

void CSceneLayer::OnBeingPushed()
{
    // The loop runs over a copy of the child list, so a hook that adds or removes children does
    // not invalidate it. OnBeingPopped does the same.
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
    // Without a current director or a game scene, as during teardown, the layer simply leaves
    // without entering a limbo.
    if (CSceneDirector* director = CSceneDirector::GetCurrent())
        if (CGameScene* scene = director->GetCurrentScene())
            scene->CheckInLimbo(this);
}

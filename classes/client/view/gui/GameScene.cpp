/*
 * Keeps a scene's layers as a stack and changes it through a queue of pushes and pops that run one
 * at a time. A request only adds an entry and takes an input lock; update starts the front entry,
 * and its end handler removes the entry, returns the lock and starts the next. A pushed layer is
 * held by its queue entry until the push finishes, and by the game layer container from the moment
 * it is added. Entering the scene chooses between the loading and running states and makes the
 * root layer, and End takes everything apart again.
 */
#include "view/gui/GameScene.h"

#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/LoadingLayer.h"
#include "view/gui/SceneDirector.h"

#include "kengine/Director.h"
#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Sprite.h"

#include <algorithm>

namespace
{
// The end handler runs 0.3 + 0.1 = 0.4 after the start, when the slides of both layers are over.
constexpr float kSlideDuration = 0.3f;
constexpr float kSlideEaseRate = 1.8f;
constexpr float kSlideEndDelay = 0.1f;
} // namespace

// ---------------------------------------------------------------------------------------------
// Block layer

CBlockLayer* CBlockLayer::create()
{
    CBlockLayer* layer = new CBlockLayer();
    layer->init();
    layer->setTouchMode(kengine::kTouchesOneByOne);
    layer->setTouchEnabled(true);
    return kengine::createAutoreleased(layer);
}

bool CBlockLayer::ccTouchBegan(kengine::Touch*, kengine::Event*)
{
    // Claiming the touch is all that an input lock needs; nothing is done with it afterwards.
    return true;
}

// ---------------------------------------------------------------------------------------------
// States

void CGameScene::TSceneStateLoad::OnEnter()
{
    CGameScene* scene = GetOwner();
    if (scene == nullptr)
        return;
    CSceneLayer* layer = scene->InstanceLoadingLayer();
    kengine::setRetained(m_loadingLayer, layer);
}

void CGameScene::TSceneStateLoad::OnExit()
{
    // End of the scene calls this too, so the loading layer's reference is given back even when
    // the scene ends while loading.
    kengine::setRetained(m_loadingLayer, static_cast<CSceneLayer*>(nullptr));
}

// ---------------------------------------------------------------------------------------------
// Life

CGameScene::CGameScene() = default;

CGameScene::~CGameScene()
{
    End();
}

bool CGameScene::Init(const TInitInfo&)
{
    // A second Init first takes the earlier use apart, so the containers made below do not replace
    // ones still held.
    End();
    kengine::Scene::init();
    m_initialised = true;
    m_nextTransitionId = 0;
    m_pendingPops = 0;
    m_blocked = false;

    m_gameLayers = kengine::Layer::create();
    m_gameLayers->retain();
    m_overlay = kengine::Layer::create();
    m_overlay->retain();
    m_firstTopNode = kengine::Node::create();
    m_firstTopNode->retain();
    m_secondTopNode = kengine::Node::create();
    m_secondTopNode->retain();
    // Child order puts the overlay in front of the game layers, so the block layer covers them
    // once it is moved there.
    addChild(m_gameLayers);
    addChild(m_overlay);
    addChild(m_firstTopNode);
    addChild(m_secondTopNode);

    m_transitionRunning = false;
    m_touchBaseScreens = kTouchBaseScreens;
    m_touchBasePopups = kTouchBasePopups;
    m_touchBaseTutorial = kTouchBaseTutorial;
    m_inputLocks = 0;
    m_blockLayer = nullptr;

    if (m_resources.Init())
    {
        m_fsm.SetOwner(this);
        m_fsm.SetInTransition(false);
        m_fsm.RegisterState<TSceneStateInit>(eStateInit);
        m_fsm.RegisterState<TSceneStateLoad>(eStateLoad);
        m_fsm.RegisterState<TSceneStateRun>(eStateRun);
        m_fsm.GotoState(eStateInit);
        scheduleUpdate();
    }
    else
    {
        // End clears m_initialised, so the return value below reports the failure.
        End();
    }
    return m_initialised;
}

void CGameScene::End()
{
    UnlinkAll();
    if (!m_initialised)
        return;
    unscheduleUpdate();
    if (FSM<CGameScene>::TState* state = m_fsm.GetCurrentState())
        state->OnExit();
    m_fsm.End();

    // Queued pushes give their holds back; nothing is left to run. A root whose push is still
    // queued was never added, and that hold was its only one.
    bool rootQueued = false;
    // A push under way stays at the front of the queue until OnPushFinished removes it, so its
    // hold is given back here too.
    for (STransitionInfo& info : m_transitionQueue)
        if (info.type == eTransitPush && info.layer != nullptr)
        {
            rootQueued = rootQueued || info.layer == m_rootLayer;
            info.layer->release();
        }
    m_transitionQueue.clear();
    m_currentTransition = STransitionInfo();
    m_transitionRunning = false;

    if (m_rootLayer != nullptr)
    {
        CSceneLayer* root = m_rootLayer;
        m_rootLayer = nullptr;
        if (!rootQueued)
        {
            m_layerStack.remove(root);
            RemoveGameLayer(root);
        }
    }
    // The stack holds no references; layers left in it belong to m_gameLayers and go with its
    // children below.
    m_layerStack.clear();
    while (!m_dimSnapshots.empty())
        RemoveDimSnapshot();

    if (m_blockLayer != nullptr)
    {
        m_blockLayer->removeFromParentAndCleanup(true);
        m_blockLayer->release();
        m_blockLayer = nullptr;
    }
    m_overlay->removeFromParentAndCleanup(true);
    m_firstTopNode->removeFromParentAndCleanup(true);
    m_secondTopNode->removeFromParentAndCleanup(true);
    m_gameLayers->removeAllChildrenWithCleanup(true);
    m_gameLayers->removeFromParentAndCleanup(true);
    kengine::setRetained(m_overlay, static_cast<kengine::Layer*>(nullptr));
    kengine::setRetained(m_firstTopNode, static_cast<kengine::Node*>(nullptr));
    kengine::setRetained(m_secondTopNode, static_cast<kengine::Node*>(nullptr));
    kengine::setRetained(m_gameLayers, static_cast<kengine::Layer*>(nullptr));

    // Layers that left while the scene was taken apart are ended here, not at a next frame.
    FlushLimbo(true);
    m_inputLocks = 0;
    m_blocked = false;
    m_pendingPops = 0;
    // Cleared last, because CheckInLimbo takes layers only while the scene counts as initialised,
    // and layers may still leave during the steps above.
    m_initialised = false;
}

void CGameScene::onEnter()
{
    kengine::Scene::onEnter();
    if (!m_initialised)
        return;
    SetResourcesToLoad();
    m_fsm.GotoState(m_resources.IsLoaded() ? eStateRun : eStateLoad);
    if (m_blockLayer == nullptr)
    {
        m_blockLayer = CBlockLayer::create();
        m_blockLayer->retain();
        // Locks taken before the scene first ran already count.
        Utils::moveNode(m_blockLayer, m_inputLocks > 0 ? m_overlay : BackStage(), m_blockLayer->getZOrder(),
                        false);
    }
    // Made on the first entry and kept on later ones. The queue's hold keeps the autoreleased
    // layer alive until an update adds it.
    if (m_rootLayer == nullptr)
    {
        m_rootLayer = InstanceRootLayer();
        PushLayer(m_rootLayer, false);
    }
}

void CGameScene::onEnterTransitionDidFinish()
{
    kengine::Scene::onEnterTransitionDidFinish();
}

void CGameScene::onExit()
{
    kengine::Scene::onExit();
}

void CGameScene::onExitTransitionDidStart()
{
    kengine::Scene::onExitTransitionDidStart();
}

void CGameScene::update(float dt)
{
    // Counts the pops requested since the last update, so that several PopLayer calls in one frame
    // name successive layers: the first takes LayerAt(0), the second LayerAt(1), although the
    // stack has not changed yet.
    m_pendingPops = 0;
    if (FSM<CGameScene>::TState* state = m_fsm.GetCurrentState())
        state->Update(dt);
    TransitLayers();
    FlushLimbo(false);
}

int CGameScene::GetStateId() const
{
    FSM<CGameScene>::TState* state = m_fsm.GetCurrentState();
    return state != nullptr ? state->GetID() : -1;
}

CGameScene* CGameScene::GetRunningScene()
{
    return dynamic_cast<CGameScene*>(kengine::Director::getInstance()->getRunningScene());
}

kengine::Node* CGameScene::BackStage()
{
    CSceneDirector* director = CSceneDirector::GetCurrent();
    return director != nullptr ? director->GetBackStage() : nullptr;
}

CSceneLayer* CGameScene::InstanceRootLayer()
{
    CSceneLayer* layer = new CSceneLayer();
    layer->Init(CSceneLayer::TInitInfo(true, false));
    return kengine::createAutoreleased(layer);
}

CSceneLayer* CGameScene::InstanceLoadingLayer()
{
    CLoadingLayer* layer = new CLoadingLayer();
    CLoadingLayer::TLoadingInitInfo info;
    info.initEngineLayer = true;
    info.touch = false;
    layer->Init(info);
    return kengine::createAutoreleased(layer);
}

// ---------------------------------------------------------------------------------------------
// Input locks, game layers, limbo

void CGameScene::LockInput()
{
    // Locks are counted: with two taken, the block layer moves to the overlay on the first and
    // returns to the back stage only when both are given back. Before the first onEnter there is
    // no block layer, and the count alone is kept.
    ++m_inputLocks;
    if (m_inputLocks == 1 && m_blockLayer != nullptr && m_overlay != nullptr)
        Utils::moveNode(m_blockLayer, m_overlay, m_blockLayer->getZOrder(), false);
}

void CGameScene::UnlockInput()
{
    --m_inputLocks;
    if (m_inputLocks == 0 && m_blockLayer != nullptr)
        Utils::moveNode(m_blockLayer, BackStage(), m_blockLayer->getZOrder(), false);
}

void CGameScene::AddGameLayer(CSceneLayer* layer)
{
    if (layer != nullptr && m_gameLayers != nullptr)
        m_gameLayers->addChild(layer);
}

void CGameScene::RemoveGameLayer(CSceneLayer* layer)
{
    if (layer == nullptr)
        return;
    // Leaving the parent may drop the last reference, so the layer is held until all steps are
    // done. It is ended while still attached.
    layer->retain();
    layer->End();
    Utils::UnscheduleAllHierarchySelectors(layer);
    layer->removeFromParentAndCleanup(true);
    layer->release();
}

void CGameScene::CheckInLimbo(CSceneLayer* layer)
{
    // A scene already taken apart would never run the pass that gives the hold back.
    if (layer == nullptr || !m_initialised)
        return;
    layer->retain();
    m_limbo.push_back(layer);
}

void CGameScene::FlushLimbo(bool untilEmpty)
{
    do
    {
        // Layers that leave during a pass wait for the next one.
        std::vector<CSceneLayer*> limbo;
        limbo.swap(m_limbo);
        // A layer that has found a parent again is in use and is only released, not ended.
        // Releasing waits for a second loop, so that one layer's End can still reach another of
        // the same batch.
        for (CSceneLayer* layer : limbo)
            if (layer->getParent() == nullptr)
                layer->End();
        for (CSceneLayer* layer : limbo)
            layer->release();
    } while (untilEmpty && !m_limbo.empty());
}

// ---------------------------------------------------------------------------------------------
// Requests

void CGameScene::Enqueue(const STransitionInfo& info, bool atHead)
{
    STransitionInfo entry = info;
    // Entries are found again by this id, since an insertion at the head shifts their positions.
    entry.id = m_nextTransitionId++;
    if (atHead)
        m_transitionQueue.insert(m_transitionQueue.begin(), entry);
    else
        m_transitionQueue.push_back(entry);
    // One lock per entry: Dequeue returns it when it removes the entry and does nothing for an
    // unknown id, so input stays blocked until the queue is empty.
    LockInput();
}

void CGameScene::Dequeue(int id)
{
    auto it = std::find_if(m_transitionQueue.begin(), m_transitionQueue.end(),
                           [id](const STransitionInfo& info) { return info.id == id; });
    if (it == m_transitionQueue.end())
        return;
    m_transitionQueue.erase(it);
    UnlockInput();
}

void CGameScene::PushLayer(CSceneLayer* layer, bool replace)
{
    if (layer == nullptr || !m_initialised)
        return;
    // This hold must be given back once: by OnPushFinished, or, if the push never completes, by
    // whichever of DoPopLayer, DropPendingTransitions or End discards the entry.
    layer->retain();
    STransitionInfo info;
    info.type = eTransitPush;
    info.replace = replace;
    info.layer = layer;
    info.display = layer->GetDisplayConfig();
    Enqueue(info, false);
}

void CGameScene::ReplaceLayer(CSceneLayer* layer)
{
    PushLayer(layer, true);
}

bool CGameScene::HasPendingTransitions() const
{
    return !m_transitionQueue.empty();
}

CSceneLayer* CGameScene::GetCurrentLayer() const
{
    return m_layerStack.empty() ? nullptr : m_layerStack.front();
}

CSceneLayer* CGameScene::LayerAt(int position) const
{
    if (position < 0)
        return nullptr;
    for (CSceneLayer* layer : m_layerStack)
        if (position-- == 0)
            return layer;
    return nullptr;
}

void CGameScene::PopLayer(CSceneLayer::ELayerEntryAnim anim)
{
    DoPopLayer(LayerAt(m_pendingPops), anim);
}

bool CGameScene::PopLayer(kengine::Layer* layer)
{
    // A named layer is popped only if it will be on top once the queue has run; null skips this
    // check.
    if (layer != nullptr && ExpectedTopLayer() != layer)
        return false;
    DoPopLayer(LayerAt(m_pendingPops), CSceneLayer::eEntryAnimOwn);
    return true;
}

CSceneLayer* CGameScene::ExpectedTopLayer() const
{
    // The newest push decides; without one, the queued pops take the top down in their order.
    for (auto it = m_transitionQueue.rbegin(); it != m_transitionQueue.rend(); ++it)
        if (it->type == eTransitPush)
            return it->layer;
    // With layers A, B and C from the top and pops queued for A and B, the candidate moves from A
    // to B to C.
    int position = 0;
    CSceneLayer* candidate = LayerAt(position);
    for (const STransitionInfo& info : m_transitionQueue)
        if (info.type == eTransitPop && info.otherLayer != nullptr && info.otherLayer == candidate)
            candidate = LayerAt(++position);
    return candidate;
}

void CGameScene::DoPopLayer(CSceneLayer* layer, int anim)
{
    // The running entry stays at index 0 and must be neither cancelled nor counted.
    const std::size_t firstWaiting = m_transitionRunning ? 1 : 0;
    // While a blocking layer is on top, waiting pushes are kept and the pop goes to the head of
    // the queue, so it closes that layer before they run. Otherwise the newest waiting push is
    // withdrawn, and that is the whole pop.
    if (!m_blocked)
    {
        // A push that has not started is cancelled instead of popping anything.
        for (std::size_t i = m_transitionQueue.size(); i > firstWaiting; --i)
        {
            STransitionInfo& info = m_transitionQueue[i - 1];
            if (info.type != eTransitPush)
                continue;
            CSceneLayer* cancelled = info.layer;
            Dequeue(info.id);
            if (cancelled != nullptr)
                cancelled->release();
            return;
        }
    }

    // The root layer is never popped: the pops still waiting must leave a layer below them,
    // counting the layers that waiting pushes will add (the ones already started are stacked).
    int waitingPops = 0;
    int waitingPushes = 0;
    for (std::size_t i = firstWaiting; i < m_transitionQueue.size(); ++i)
        ++(m_transitionQueue[i].type == eTransitPop ? waitingPops : waitingPushes);
    // With two layers stacked and nothing waiting, 0 >= 1 fails and the pop is accepted; a second
    // one meets 1 >= 1 and is refused, which leaves the root.
    if (waitingPops >= static_cast<int>(m_layerStack.size()) + waitingPushes - 1)
    {
        VexaLogger("ERROR", "CGameScene::PopLayer - too much pops");
        return;
    }

    // Done at the request, not when the pop runs, so the layer gets no ticks while it waits in the
    // queue.
    if (auto* tickable = dynamic_cast<IVexaTickable*>(layer))
        if (CGameTimeMgr* timeMgr = CGameTimeMgr::GetInstance())
            timeMgr->RemoveTickableObj(tickable);

    STransitionInfo info;
    info.type = eTransitPop;
    info.otherLayer = layer;
    if (layer != nullptr)
        info.display = layer->GetDisplayConfig();
    // The caller's choice replaces the layer's own animation; for eEntryAnimOwn, TransitPop goes
    // back to the layer's config.
    info.display.entryAnim = static_cast<CSceneLayer::ELayerEntryAnim>(anim);
    Enqueue(info, m_blocked);
    m_blocked = false;
    ++m_pendingPops;
}

void CGameScene::DropPendingTransitions()
{
    const std::size_t firstWaiting = m_transitionRunning ? 1 : 0;
    while (m_transitionQueue.size() > firstWaiting)
    {
        // Copied, because Dequeue erases the entry and the layer must still be released after it.
        STransitionInfo info = m_transitionQueue.back();
        Dequeue(info.id);
        if (info.type == eTransitPush && info.layer != nullptr)
            info.layer->release();
    }
}

void CGameScene::PopToLayer(kengine::Layer* layer)
{
    DropPendingTransitions();
    const std::list<CSceneLayer*> stack = m_layerStack;
    // Queues one pop per layer above the target, without animation. For a target that is not in
    // the stack the loop runs to its end, and DoPopLayer refuses the pop that would remove the
    // last layer.
    for (CSceneLayer* above : stack)
    {
        if (above == layer)
            break;
        DoPopLayer(above, CSceneLayer::eEntryAnimNone);
    }
}

void CGameScene::PopToRootLayer()
{
    PopToLayer(m_rootLayer);
}

// ---------------------------------------------------------------------------------------------
// Running the queue

void CGameScene::TransitLayers()
{
    // The front entry is copied but not removed, so it keeps its input lock while it runs. A
    // blocked queue waits until DoPopLayer clears m_blocked.
    if (m_transitionQueue.empty() || m_transitionRunning || m_blocked)
        return;
    m_currentTransition = m_transitionQueue.front();
    if (m_currentTransition.type == eTransitPush)
        TransitPush();
    else
        TransitPop();
}

void CGameScene::ProcessNextTransitInfo()
{
    // The next entry starts within this call rather than at the next update, so transitions
    // without animation run through in one go.
    m_transitionRunning = false;
    TransitLayers();
}

void CGameScene::TakeTouchBase(CSceneLayer* layer, int touchGroup)
{
    // Newer layers get lower values. From a popup base P, two popups receive P - 2 and P - 4; a
    // screen on base B receives B - 1 and B - 3 and leaves B - 3 as the next base. Other groups
    // change nothing.
    switch (touchGroup)
    {
    case 0:
        m_touchBaseTutorial -= 2;
        Utils::ChangeTouchPriority(layer, m_touchBaseTutorial);
        break;
    case 1:
    case 2:
        m_touchBasePopups -= 2;
        Utils::ChangeTouchPriority(layer, m_touchBasePopups);
        break;
    case 3:
    {
        const int base = m_touchBaseScreens;
        m_touchBaseScreens = base - 3;
        Utils::ChangeTouchPriority(layer, base - 1, base - 3);
        break;
    }
    default:
        break;
    }
}

void CGameScene::GiveBackTouchBase(int touchGroup)
{
    // The amounts must mirror TakeTouchBase, or the bases drift with every push and pop.
    switch (touchGroup)
    {
    case 0:
        m_touchBaseTutorial += 2;
        break;
    case 1:
    case 2:
        m_touchBasePopups += 2;
        break;
    case 3:
        m_touchBaseScreens += 3;
        break;
    default:
        break;
    }
}

int CGameScene::GetTouchBase(int touchGroup) const
{
    switch (touchGroup)
    {
    case 0:
        return m_touchBaseTutorial;
    case 1:
    case 2:
        return m_touchBasePopups;
    case 3:
        return m_touchBaseScreens;
    default:
        return 0;
    }
}

void CGameScene::TransitPush()
{
    CSceneLayer* layer = m_currentTransition.layer;
    // Read before the new layer goes on the stack, as it would otherwise name itself. The dim
    // snapshot is likewise taken before the layer is added, so it neither shows nor covers it.
    m_currentTransition.otherLayer = GetCurrentLayer();
    if (m_currentTransition.otherLayer != nullptr && m_currentTransition.display.dimBehind)
        ShowGradient();
    TakeTouchBase(layer, m_currentTransition.display.touchGroup);
    layer->setTouchEnabled(true);
    m_layerStack.push_front(layer);
    AddGameLayer(layer);
    OnPushBegin();
    TransitLayer(eTransitPush, m_currentTransition.display, &CGameScene::OnPushFinished);
}

void CGameScene::OnPushBegin()
{
    m_currentTransition.layer->OnPushBegin();
    if (m_currentTransition.otherLayer != nullptr)
        m_currentTransition.otherLayer->OnBeingPushed();
}

void CGameScene::OnPushFinished()
{
    // A copy, so that the values hold even if a callback changes the current transition.
    const STransitionInfo info = m_currentTransition;
    if (info.otherLayer != nullptr)
    {
        info.otherLayer->setVisible(!info.display.hideBelow);
        if (info.replace)
        {
            m_layerStack.remove(info.otherLayer);
            // When the root itself is replaced, the new layer takes its role, so PopToRootLayer
            // and End do not use a removed layer.
            if (info.otherLayer == m_rootLayer)
                m_rootLayer = info.layer;
            RemoveGameLayer(info.otherLayer);
        }
    }
    info.layer->OnPushFinished();
    // Read before the hold goes: it may be the last reference.
    const bool blocks = info.layer->GetDisplayConfig().touchGroup == 2;
    info.layer->release();
    // Set before the next entry is tried, so that TransitLayers stops there and later pushes wait
    // behind this layer.
    if (blocks)
        m_blocked = true;
    Dequeue(info.id);
    ProcessNextTransitInfo();
}

void CGameScene::TransitPop()
{
    if (m_layerStack.size() < 2)
        return;
    STransitionInfo& info = m_currentTransition;
    GiveBackTouchBase(info.display.touchGroup);
    const int anim = info.display.entryAnim;
    // The layer that leaves is the one on top now, and its config replaces the requested one; only
    // an animation asked for explicitly, saved in anim, is put back below.
    info.otherLayer = m_layerStack.front();
    info.display = info.otherLayer->GetDisplayConfig();
    m_layerStack.pop_front();
    info.layer = m_layerStack.front();
    if (anim != CSceneLayer::eEntryAnimOwn)
        info.display.entryAnim = static_cast<CSceneLayer::ELayerEntryAnim>(anim);
    OnPopBegin();
    TransitLayer(eTransitPop, info.display, &CGameScene::OnPopFinished);
}

void CGameScene::OnPopBegin()
{
    // The running pop is still in the queue, so a size of 1 means it is the last entry. In a chain
    // of pops the layers uncovered in between are not told.
    if (m_currentTransition.layer != nullptr && m_transitionQueue.size() == 1)
        m_currentTransition.layer->OnBeingPopped();
    m_currentTransition.otherLayer->OnPopBegin();
    RemoveDimSnapshot();
}

void CGameScene::OnPopFinished()
{
    const STransitionInfo info = m_currentTransition;
    // A push with slideBelow left this layer one screen width to the side, and a pop without
    // animation runs no action that would bring it back.
    if (info.layer != nullptr)
        info.layer->setPositionX(0.0f);
    info.otherLayer->OnPopFinished();
    RemoveGameLayer(info.otherLayer);
    Dequeue(info.id);
    ProcessNextTransitInfo();
}

void CGameScene::TransitLayer(ETransitType type, const CSceneLayer::TDisplayConfig& display, TEndHandler end)
{
    m_transitionRunning = true;
    CSceneLayer* layer = m_currentTransition.layer;
    CSceneLayer* other = m_currentTransition.otherLayer;
    // The layer may have been hidden when another one was pushed over it.
    layer->setVisible(true);
    const int anim = display.entryAnim;
    // Without animation the end handler runs inside this call, so the transition is already over
    // when it returns.
    if (anim == CSceneLayer::eEntryAnimNone)
    {
        (this->*end)();
        return;
    }

    const float w = kengine::Director::getInstance()->getWinSize().width;
    // With a width of 800, a push from the right starts the new layer at 800 and, with slideBelow,
    // sends the one below to -800. The pop reverses this: the lower layer comes from -800 and the
    // leaving one goes to 800. An animation that is neither left nor right keeps zeros.
    float layerStart = 0.0f;
    float otherTarget = 0.0f;
    if (type == eTransitPush)
    {
        if (anim == CSceneLayer::eEntryAnimRight)
        {
            layerStart = w;
            otherTarget = display.slideBelow ? -w : 0.0f;
        }
        else if (anim == CSceneLayer::eEntryAnimLeft)
        {
            layerStart = -w;
            otherTarget = display.slideBelow ? w : 0.0f;
        }
    }
    else
    {
        if (anim == CSceneLayer::eEntryAnimRight)
        {
            layerStart = display.slideBelow ? -w : 0.0f;
            otherTarget = w;
        }
        else if (anim == CSceneLayer::eEntryAnimLeft)
        {
            layerStart = display.slideBelow ? w : 0.0f;
            otherTarget = -w;
        }
    }

    layer->setPositionX(layerStart);
    // Only the layer that stays on top carries the end handler. The other just moves alongside,
    // and the delay lets it arrive before the handler may remove it.
    layer->runAction(kengine::Sequence::create(
        kengine::EaseIn::create(kengine::MoveTo::create(kSlideDuration, kengine::Point(0, 0)),
                                kSlideEaseRate),
        kengine::DelayTime::create(kSlideEndDelay),
        kengine::CallFunc::create([this, end]() { (this->*end)(); }), nullptr));
    if (other != nullptr)
        other->runAction(kengine::EaseIn::create(
            kengine::MoveTo::create(kSlideDuration, kengine::Point(otherTarget, 0)), kSlideEaseRate));
}

// ---------------------------------------------------------------------------------------------
// Dim snapshot

void CGameScene::ShowGradient()
{
    kengine::Sprite* snapshot = Utils::ConvertLayerToSprite(this);
    // Tints the picture to 100 of 255, about 39 percent brightness. It stands in for the layer
    // below, which is hidden at the end of this method.
    snapshot->setColor(kengine::Color3B{100, 100, 100});
    m_gameLayers->addChild(snapshot);
    snapshot->retain();
    m_dimSnapshots.push_back(snapshot);
    if (m_currentTransition.otherLayer != nullptr)
        m_currentTransition.otherLayer->setVisible(false);
}

kengine::Sprite* CGameScene::GetDimSnapshot() const
{
    return m_dimSnapshots.empty() ? nullptr : m_dimSnapshots.back();
}

void CGameScene::RemoveDimSnapshot()
{
    if (m_dimSnapshots.empty())
        return;
    // Snapshots come off newest first, in the reverse order of the pushes that made them; both the
    // parent's reference and the one taken in ShowGradient are given back.
    kengine::Sprite* snapshot = m_dimSnapshots.back();
    m_dimSnapshots.pop_back();
    snapshot->removeFromParentAndCleanup(true);
    snapshot->release();
}

// The game's scene: a stack of scene layers (the bottom one is the root layer) that is never
// changed directly. Every push, replace and pop is queued as a transition and the queue runs one
// at a time from the scene's update; each queued transition holds one input lock, so no touch
// reaches the screens while the stack moves. The scene also hands out touch priorities per touch
// group, keeps the input-block layer, a dimmed snapshot behind popups, a small load/run state
// machine and a limbo list in which layers that left the scene are ended once they have no
// parent.
#pragma once

#include "logic/match/FSM.h"
#include "system/ResourceMgr.h"
#include "view/gui/OwnedLinks.h"
#include "view/gui/SceneLayer.h"

#include "kengine/Layer.h"

#include <list>
#include <vector>

namespace kengine
{
class Sprite;
}

// Claims every touch it receives. It keeps the engine's default touch priority, ahead of every
// priority the stack hands out.
class CBlockLayer : public kengine::Layer
{
public:
    static CBlockLayer* create();
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
};

class CGameScene : public kengine::Scene, public COwnedLinks
{
public:
    enum ETransitType
    {
        eTransitPop = 0,
        eTransitPush = 1,
    };

    struct STransitionInfo
    {
        // From the scene's next transition id; entries are found in the queue by it.
        int id = -1;
        ETransitType type = eTransitPush;
        // A push that removes the layer below when it finishes.
        bool replace = false;
        // Push: the entering layer. Pop: the layer revealed below (set when the pop starts).
        CSceneLayer* layer = nullptr;
        // Push: the top when the push started. Pop: the layer asked to leave, then the actual top.
        CSceneLayer* otherLayer = nullptr;
        CSceneLayer::TDisplayConfig display;
    };

    // A scene's init record; derived scenes define their own.
    class TInitInfo
    {
    public:
        virtual ~TInitInfo() = default;
    };

    class TSceneStateInit : public FSM<CGameScene>::TState
    {
    };
    // Holds the loading layer while the scene waits for its resources.
    class TSceneStateLoad : public FSM<CGameScene>::TState
    {
    public:
        void OnEnter() override;
        void OnExit() override;

    private:
        CSceneLayer* m_loadingLayer = nullptr;
    };
    class TSceneStateRun : public FSM<CGameScene>::TState
    {
    };

    enum EState
    {
        eStateInit = 0,
        eStateLoad = 1,
        eStateRun = 2,
    };

    static constexpr int kTouchBaseScreens = 10000;
    static constexpr int kTouchBasePopups = 100;
    static constexpr int kTouchBaseTutorial = 50;

    CGameScene();
    ~CGameScene() override;

    // A new scene, initialised and handed to the engine's deferred release.
    template <class T> static T* CreateAndInit(const TInitInfo& info)
    {
        T* scene = new T();
        scene->Init(info);
        scene->autorelease();
        return scene;
    }

    // Pending pops back to 0, the state's update, the transition queue, the limbo.
    void update(float dt) override;
    // Chooses the state, parks a new input-block layer on the back stage and queues the root
    // layer's push (the first time the scene runs).
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

    virtual bool Init(const TInitInfo& info);
    virtual void End();
    // Takes one reference on the layer (the transition's hold) and queues its push.
    virtual void PushLayer(CSceneLayer* layer, bool replace = false);
    virtual void ReplaceLayer(CSceneLayer* layer);
    virtual bool HasPendingTransitions() const;
    // Pops the layer next to leave with the given animation (-1: the layer's own).
    void PopLayer(CSceneLayer::ELayerEntryAnim anim);
    // Null pops the layer next to leave. Otherwise pops only when the layer will be on top once
    // the queued transitions have run, and tells whether it did.
    virtual bool PopLayer(kengine::Layer* layer);
    // Drops the transitions not started and pops, without animation, every layer above the given one.
    virtual void PopToLayer(kengine::Layer* layer);
    virtual void PopToRootLayer();
    virtual void SetResourcesToLoad() {}
    // The hub that screens of the game proper go on (the city scene).
    virtual bool IsHub() const { return false; }

    CSceneLayer* GetCurrentLayer() const;
    CSceneLayer* GetRootLayer() const { return m_rootLayer; }
    // The engine's running scene when it is a game scene, else null.
    static CGameScene* GetRunningScene();

    // Balanced pairs: the first lock moves the block layer into the overlay, the unlock that
    // brings the count back to 0 parks it on the back stage.
    void LockInput();
    void UnlockInput();
    int GetInputLocks() const { return m_inputLocks; }

    void AddGameLayer(CSceneLayer* layer);
    // Ends the layer, stops every timer in its tree and removes it from its parent with cleanup.
    void RemoveGameLayer(CSceneLayer* layer);
    // Holds the layer until the next update, which ends it when it has no parent by then.
    void CheckInLimbo(CSceneLayer* layer);

    // Read-only views for screens and tests.
    bool IsInitialised() const { return m_initialised; }
    bool IsBlocked() const { return m_blocked; }
    bool IsTransitionRunning() const { return m_transitionRunning; }
    int GetPendingPops() const { return m_pendingPops; }
    int GetTouchBase(int touchGroup) const;
    const std::list<CSceneLayer*>& GetLayerStack() const { return m_layerStack; }
    const std::vector<STransitionInfo>& GetTransitionQueue() const { return m_transitionQueue; }
    // The transition running now (its layers, for the push and pop hooks).
    const STransitionInfo& GetCurrentTransition() const { return m_currentTransition; }
    std::size_t GetLimboSize() const { return m_limbo.size(); }
    int GetStateId() const;
    kengine::Layer* GetGameLayerContainer() const { return m_gameLayers; }
    kengine::Layer* GetOverlayLayer() const { return m_overlay; }
    kengine::Node* GetFirstTopNode() const { return m_firstTopNode; }
    kengine::Node* GetSecondTopNode() const { return m_secondTopNode; }
    CBlockLayer* GetBlockLayer() const { return m_blockLayer; }
    kengine::Sprite* GetDimSnapshot() const;

protected:
    virtual void OnPushBegin();
    virtual void OnPushFinished();
    virtual void OnPopBegin();
    virtual void OnPopFinished();
    virtual void OnLoadStarted() {}
    virtual void OnLoadFinished() {}
    virtual void ProcessNextTransitInfo();
    virtual CSceneLayer* InstanceRootLayer();
    virtual CSceneLayer* InstanceLoadingLayer();
    // Renders the scene into a tinted sprite above the stacked layers and hides the layer below.
    virtual void ShowGradient();

    CResourcesList m_resources;

private:
    using TEndHandler = void (CGameScene::*)();

    void TransitLayers();
    void TransitPush();
    void TransitPop();
    void TransitLayer(ETransitType type, const CSceneLayer::TDisplayConfig& display, TEndHandler end);
    void DoPopLayer(CSceneLayer* layer, int anim);
    void Enqueue(const STransitionInfo& info, bool atHead);
    // Takes the entry with the id out of the queue and gives back its input lock.
    void Dequeue(int id);
    // Drops every transition that has not started.
    void DropPendingTransitions();
    CSceneLayer* LayerAt(int position) const;
    CSceneLayer* ExpectedTopLayer() const;
    void TakeTouchBase(CSceneLayer* layer, int touchGroup);
    void GiveBackTouchBase(int touchGroup);
    void RemoveDimSnapshot();
    // Ends the limbo layers without a parent and gives back every hold.
    void FlushLimbo(bool untilEmpty);
    static kengine::Node* BackStage();

    FSM<CGameScene> m_fsm;
    std::list<CSceneLayer*> m_layerStack;
    int m_touchBaseScreens = kTouchBaseScreens;
    int m_touchBasePopups = kTouchBasePopups;
    int m_touchBaseTutorial = kTouchBaseTutorial;
    kengine::Layer* m_gameLayers = nullptr;
    kengine::Layer* m_overlay = nullptr;
    kengine::Node* m_firstTopNode = nullptr;
    kengine::Node* m_secondTopNode = nullptr;
    int m_pendingPops = 0;
    int m_inputLocks = 0;
    int m_nextTransitionId = 0;
    bool m_initialised = false;
    bool m_blocked = false;
    bool m_transitionRunning = false;
    CSceneLayer* m_rootLayer = nullptr;
    STransitionInfo m_currentTransition;
    std::vector<STransitionInfo> m_transitionQueue;
    std::vector<CSceneLayer*> m_limbo;
    CBlockLayer* m_blockLayer = nullptr;
    // Newest last: a second dimmed popup dims over the first one's snapshot.
    std::vector<kengine::Sprite*> m_dimSnapshots;
};

// The base of every tutorial step layer: it keeps its tutorial and action, sits above everything
// (touch group 0, the screen below stays visible), finds its target by a path of node tags from
// the city scene, shows the tooltip bubble next to it, waits for the conditions of cond 2 and 5
// and moves its tutorial on once.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <string>
#include <vector>

class CQuestTutorialActionDef;
class CTaskData;

namespace kengine
{
class Layer;
}

class ITutorialLayer : public CBaseCCBLayer
{
public:
    class STLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        STLInitInfo() { touch = true; }
        int tutorialId = -1;
        const CQuestTutorialActionDef* action = nullptr; // not owned
    };

    enum EState
    {
        eStateSetUp = 0,
        eStateCaptured = 1,
        eStateReplaying = 2,
        eStateDone = 3,
        eStateMovedOn = 4,
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;

    // cond 5 waits for a construction task to end, cond 2 for the header's home event.
    virtual void InitLinks();
    // Moves the tutorial on to the action's "nextId".
    virtual void GoToNextAction();
    // Once per layer, and only while its tutorial runs: the tutorial manager goes to that action.
    void GoToAction(int actionId);
    // A task of the awaited type ended (not while a tap is replayed): back to the root, then "ext".
    void OnTaskEnded(const CTaskData* task);
    virtual void OnConditionFulfilled(kengine::Node* node);
    // A tooltip bubble for the action's text next to the target, added to this layer; nothing
    // for an empty text or no target.
    void ShowTooltip(const CQuestTutorialActionDef* def, kengine::Node* target);

    // The node of the tag path from root; after a scroll list the next tag is an element index
    // (negative from the end). A path that fails shows the design error, cancels the tutorial
    // and answers null.
    kengine::Node* GetTaggedNode(kengine::Node* root, const std::vector<int>& tags);
    // The same, where the node must be a layer.
    kengine::Layer* GetTaggedLayer(kengine::Node* root, const std::vector<int>& tags);
    // Where tag paths start: the city scene, else the current scene.
    static kengine::Node* TagRoot();
    // "10:20:-1".
    static std::string JoinTags(const std::vector<int>& tags);
    // Every step still waiting off the stack gives its extra reference back (the manager ends).
    static void LetGoAllKept();

    int GetTutorialId() const { return m_info.tutorialId; }
    const CQuestTutorialActionDef* GetAction() const { return m_info.action; }
    int GetState() const { return m_state; }

protected:
    // Takes the init record; false when it is not a step's own.
    bool _TakeInfo(const CSceneLayer::TInitInfo& info);
    // Whether the tutorial manager still shows this layer's action.
    bool _IsCurrentStep() const;
    // The current scene pops this layer.
    void _PopSelf();
    // The one extra reference of a step that waits off the stack; it is given back once, by
    // _LetGo or when the tutorial ends or is cancelled meanwhile.
    void _KeepAlive();
    void _LetGo();
    // A kept step is not ended by the scene that popped it: it still waits.
    bool _IsKeptAlive() const { return m_keptAlive; }
    void _OnTutorialFinished(int* tutorialId);
    void _DesignError(const std::string& message);

    STLInitInfo m_info;
    int m_state = eStateSetUp;
    // Kept from the action at Init: the action may be the tutorial manager's own scratch step,
    // gone with the manager while the layer is still on the scene.
    int m_actionId = -1;
    int m_nextId = -1;
    int m_awaitedTaskType = 0;
    bool m_keptAlive = false;
};

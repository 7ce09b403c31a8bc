// The base of every tutorial step layer: it keeps its tutorial and action, sits above everything
// (touch group 0, the screen below stays visible) and moves its tutorial on once.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CQuestTutorialActionDef;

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

    virtual void InitLinks() {}
    // Moves the tutorial on to the action's "nextId".
    virtual void GoToNextAction();
    // Once per layer: the tutorial manager goes to that action.
    void GoToAction(int actionId);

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

    STLInitInfo m_info;
    int m_state = eStateSetUp;
    // Kept from the action at Init: the action may be the tutorial manager's own scratch step,
    // gone with the manager while the layer is still on the scene.
    int m_actionId = -1;
    int m_nextId = -1;
};

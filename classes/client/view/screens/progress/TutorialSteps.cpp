#include "view/screens/progress/TutorialSteps.h"

#include "kengine/Director.h"

namespace
{
// The step's record with the engine layer's own set-up and touches on; false for a record that
// is not a step's.
bool WindowSized(const CSceneLayer::TInitInfo& info, ITutorialLayer::STLInitInfo& sized)
{
    const auto* record = dynamic_cast<const ITutorialLayer::STLInitInfo*>(&info);
    if (record == nullptr)
        return false;
    sized = *record;
    sized.initEngineLayer = true;
    sized.touch = true;
    return true;
}
} // namespace

bool CTutorialTapStep::Init(const CSceneLayer::TInitInfo& info)
{
    ITutorialLayer::STLInitInfo sized;
    if (!WindowSized(info, sized) || !ITutorialLayer::Init(sized))
        return false;
    setContentSize(kengine::Director::getInstance()->getWinSize());
    setName(_StepName());
    return IsInitialised();
}

bool CTutorialTapStep::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!ITutorialLayer::ccTouchBegan(touch, event) || m_state == eStateMovedOn)
        return false;
    retain();
    _PopSelf();
    GoToNextAction();
    release();
    return true;
}

bool CTutorialWait::Init(const CSceneLayer::TInitInfo& info)
{
    ITutorialLayer::STLInitInfo sized;
    if (!WindowSized(info, sized) || !ITutorialLayer::Init(sized))
        return false;
    setContentSize(kengine::Director::getInstance()->getWinSize());
    setName("tutorialWait");
    m_state = eStateDone;
    return IsInitialised();
}

// The tutorial steps built in code, each covering the window: the tooltip and the three tap
// steps move the tutorial on at the next tap; the wait step blocks the screen until the scene
// pops it and the tutorial is moved on from elsewhere.
//
// The tooltip bubbles, the highlight of the tagged target and the replay of the tap on it come
// with the tutorial screens; so far every tap step takes the tap itself.
#pragma once

#include "view/screens/progress/TutorialLayer.h"

// Moves on at a tap: the scene pops it, then the tutorial goes to the action's "nextId". Each
// step is named for its kind, so a host script can tap it.
class CTutorialTapStep : public ITutorialLayer
{
public:
    bool Init(const CSceneLayer::TInitInfo& info) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;

protected:
    virtual const char* _StepName() const = 0;
};

class CTutorialTooltip : public CTutorialTapStep
{
protected:
    const char* _StepName() const override { return "tutorialTooltip"; }
};

class CTutorialInput : public CTutorialTapStep
{
protected:
    const char* _StepName() const override { return "tutorialInput"; }
};

class CTutorialCityInput : public CTutorialInput
{
protected:
    const char* _StepName() const override { return "tutorialCityInput"; }
};

class CTutorialConditionalInput : public CTutorialInput
{
protected:
    const char* _StepName() const override { return "tutorialConditionalInput"; }
};

class CTutorialWait : public ITutorialLayer
{
public:
    bool Init(const CSceneLayer::TInitInfo& info) override;
};

// The tutorial steps built in code, each covering the window: the tooltip and the three tap
// steps move the tutorial on at the next tap; the wait step blocks the screen until the scene
// pops it and the tutorial is moved on from elsewhere.
//
// The tooltip bubbles, the highlight of the tagged target and the replay of the tap on it come
// with the tutorial screens; so far every tap step takes the tap itself.
#pragma once

#include "view/screens/progress/TutorialLayer.h"

// Moves on at a tap: the scene pops it, then the tutorial goes to the action's "nextId".
class CTutorialTapStep : public ITutorialLayer
{
public:
    bool Init(const CSceneLayer::TInitInfo& info) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
};

class CTutorialTooltip : public CTutorialTapStep
{
};

class CTutorialInput : public CTutorialTapStep
{
};

class CTutorialCityInput : public CTutorialInput
{
};

class CTutorialConditionalInput : public CTutorialInput
{
};

class CTutorialWait : public ITutorialLayer
{
public:
    bool Init(const CSceneLayer::TInitInfo& info) override;
};

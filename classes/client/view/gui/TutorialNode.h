// "tutorialNode": a passive node that layouts and screens place as an anchor for the tutorial's
// steps. It binds nothing and takes no touches.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CTutorialNode : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "tutorialNode";
    static constexpr const char* kCCBFile = "";

    ~CTutorialNode() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    // A node that entered without an Init initialises itself with an empty record.
    void onEnter() override;
    bool ccTouchBegan(kengine::Touch*, kengine::Event*) override { return false; }
    void ccTouchMoved(kengine::Touch*, kengine::Event*) override {}
    void ccTouchEnded(kengine::Touch*, kengine::Event*) override {}
    const TMemberTable* GetMemberTable() const override;
};

// The maker's logo splash: plays its "anim" timeline once when it enters, then replaces the
// running scene with a new start-up scene.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CSplashScreenVexa : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "VexaSplash";
    static constexpr const char* kCCBFile = "common/resources/layout/splashScreen.ccbi";
    static constexpr const char* kTimeline = "anim";

    ~CSplashScreenVexa() override;

    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnAnimationEnds();
};

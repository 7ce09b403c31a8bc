// The news popup. Only what the game service needs so far: the instance shown, so that a
// connection notice can take it off the screen first.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CNewsPopup : public CBaseCCBLayer
{
public:
    // Non-null from Init to End: the popup on screen.
    static CNewsPopup* ms_pInstance;

    ~CNewsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
};

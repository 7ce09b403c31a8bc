/*
 * Chains the logo splash to the start-up scene: entering starts the timeline with OnAnimationEnds
 * as its callback, which has the view director replace the running scene, or logs an error and
 * leaves the splash up when there is no director.
 */
#include "view/screens/SplashScreenVexa.h"

#include "view/gui/GameViewDirector.h"
#include "view/screens/StartupScene.h"

#include "system/core/VexaLogger.h"

CSplashScreenVexa::~CSplashScreenVexa() = default;

void CSplashScreenVexa::onEnter()
{
    CBaseCCBLayer::onEnter();
    RunAnimation(kTimeline, this, kengine::callfunc_selector(&CSplashScreenVexa::OnAnimationEnds));
}

void CSplashScreenVexa::OnAnimationEnds()
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
    {
        VexaLogger("ERROR", "CSplashScreenVexa: no view director to open the start-up scene");
        return;
    }
    VexaLogger("INFO", "CSplashScreenVexa: splash finished, opening the start-up scene");
    director->ReplaceScene(CGameScene::CreateAndInit<CStartupScene>(CGameScene::TInitInfo()));
}

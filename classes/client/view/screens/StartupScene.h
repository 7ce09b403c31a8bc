// The scene that takes the game from launch to the city. This version only marks its entry:
// it starts the system manager's session and logs that the start-up scene is running.
#pragma once

#include "view/gui/GameScene.h"

class CStartupScene : public CGameScene
{
public:
    CStartupScene();
    ~CStartupScene() override;

    bool Init(const CGameScene::TInitInfo& info) override;
    void onEnter() override;

    // Times the scene has been entered since Init.
    int GetEnterCount() const { return m_enterCount; }

private:
    int m_enterCount = 0;
};

// A 320 x 480 screen over the sample assets with the game's view director and its resource and
// sound managers, as the screen, popup and end-to-end tests use it.
#pragma once

#include "system/ResourceMgr.h"
#include "system/SoundMgr.h"
#include "view/gui/GameViewDirector.h"

class CGameScene;

namespace testsupport
{
class CTestScreen
{
public:
    // The frame size, the engine's director and the resource root.
    void PrepareView();
    // The managers and the view director; false when one failed.
    bool InitManagers();
    bool Start() { return PrepareView(), InitManagers(); }
    // Runs a new main scene as the director's first scene.
    CGameScene* StartMainScene();
    // Ends what Start made and resets the engine; safe to call twice.
    void Stop();

    CGameViewDirector* Director() const { return m_director; }

private:
    CResourceMgr m_resources;
    CSoundMgr m_sound;
    CGameViewDirector* m_director = nullptr;
};
} // namespace testsupport

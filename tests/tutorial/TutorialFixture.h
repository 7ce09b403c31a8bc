// What the tutorial and hint tests share: a new game's data over the player fixture with the
// tutorial fixture's tables (tests/fixtures/tutorial), the command manager, a test screen with a
// running main scene, and the commands run, in order, as "name mode".
#pragma once

#include "PlayerTestSupport.h"

#include "data/CityData.h"
#include "data/HintsMgrData.h"
#include "data/TutorialMgrData.h"
#include "logic/GameCmdMgr.h"
#include "support/TestScreen.h"
#include "view/gui/GameScene.h"

#include "kengine/TestDriver.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace tutorialtest
{
class TutorialTest : public datatest::PlayerDataTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables(
            "tutorial", {"TutorialActions.json", "Hints.json", "BuildingDefs.json", "Profanity.json"});
    }

    void SetUp() override
    {
        PlayerDataTest::SetUp();
        NewPlayer();
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
        m_started.Link(CGameCmdMgr::m_events.started, this, &TutorialTest::OnStarted);
    }
    void TearDown() override
    {
        m_started.Unlink();
        if (m_screenUp)
            m_screen.Stop();
        m_commands.End();
        PlayerDataTest::TearDown();
    }

    // The screen and its main scene, for the tests that show layers.
    CGameScene* StartScreen()
    {
        m_screenUp = m_screen.Start();
        m_scene = m_screenUp ? m_screen.StartMainScene() : nullptr;
        Step(2);
        return m_scene;
    }
    // Frames of the engine, the command manager answering on each.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            kengine::TestDriver::step(1, kengine::TestDriver::kFrameStep);
            m_commands.Update();
        }
    }

    CCityData* City() { return m_mgr->GetGameWorldData()->GetCityData(); }
    CTutorialMgrData* TutorialData() { return City()->GetTutorialMgrData(); }
    CHintsMgrData* HintsData() { return City()->GetHintsMgrData(); }

    // "CGameCmdSetTutoDone 1" for a tutorial-done command with save mode 1.
    std::vector<std::string> m_run;
    CGameCmdMgr m_commands;
    testsupport::CTestScreen m_screen;
    CGameScene* m_scene = nullptr;

private:
    void OnStarted(CGameCommand* command)
    {
        std::string name = typeid(*command).name();
        const std::size_t at = name.find("CGameCmd");
        m_run.push_back((at != std::string::npos ? name.substr(at) : name) + " " + std::to_string(command->GetSaveMode()));
    }

    TVexaEvent<CGameCommand>::TLink m_started;
    bool m_screenUp = false;
};
} // namespace tutorialtest

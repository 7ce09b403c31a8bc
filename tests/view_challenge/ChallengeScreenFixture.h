// The challenge screens on a new game: the data suite's challenge tables and new city, the game
// world over it (player facade, championship manager), the command manager, and the layout
// screen with English texts and one running main scene. The test fails if an engine object
// outlives it.
#pragma once

#include "ChallengeTestSupport.h"

#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "support/TestScreen.h"
#include "system/LocalizationMgr.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameMainScene.h"
#include "view/gui/GameScene.h"

#include "kengine/AudioEngine.h"
#include "kengine/Director.h"
#include "kengine/LayoutReader.h"
#include "kengine/TestDriver.h"

#include <memory>
#include <string>
#include <vector>

class ChallengeScreenTest : public datatest::ChallengeTest
{
protected:
    static constexpr float kFrame = kengine::TestDriver::kFrameStep;
    static constexpr int kPier = 7801;
    static constexpr int kRidge = 7802;
    static constexpr int kDelta = 7803;

    void SetUp() override
    {
        datatest::ChallengeTest::SetUp();
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_screen.PrepareView();
        m_baseline = kengine::Object::liveObjectCount();
        ASSERT_TRUE(m_screen.InitManagers());
        m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish);
        CLocalizationMgr::SetInstance(&m_localization);
        kengine::AudioEngine::getInstance()->clearEvents();
        m_scene = m_screen.StartMainScene();
        Step(2);
    }
    void TearDown() override
    {
        m_screen.Stop();
        EXPECT_EQ(kengine::Object::liveObjectCount(), m_baseline) << "an engine object outlived the test";
        CLocalizationMgr::SetInstance(nullptr);
        m_world.reset();
        m_commands.End();
        datatest::ChallengeTest::TearDown();
    }

    // Frames of the scene, each followed by the command manager's update.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            kengine::TestDriver::step(1, kFrame);
            m_commands.Update();
        }
    }
    // Frames until the scene has no transition left (at most two seconds).
    void Settle() { Step(120); }
    template <class T> T* Top() const { return dynamic_cast<T*>(m_scene->GetCurrentLayer()); }
    static bool Press(CCustomButton* button)
    {
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }
    std::string Localized(const char* id) const { return m_localization.Localize(id); }
    // The names a layout file refuses to bind; "unreadable" when it does not read.
    std::vector<std::string> RefusedMembers(const char* file) const
    {
        auto* reader = new kengine::LayoutReader(m_screen.Director()->GetNodeLoaderLibrary());
        kengine::Node* root = reader->readNodeGraphFromFile(
            kengine::FileUtils::getInstance()->fullPathForFilename(file), nullptr, kengine::Size(320, 480));
        std::vector<std::string> refused = reader->getRefusedMembers();
        reader->release();
        if (root == nullptr)
            refused.push_back("unreadable");
        return refused;
    }
    // Effects played since the set-up, by sound name ("FX_IN" for ".../sound/FX_IN.wav").
    static std::vector<std::string> PlayedSounds()
    {
        std::vector<std::string> names;
        for (const kengine::AudioEvent& event : kengine::AudioEngine::getInstance()->events())
        {
            if (event.kind != kengine::AudioEvent::PlayEffect)
                continue;
            std::string name = event.path.substr(event.path.find_last_of('/') + 1);
            names.push_back(name.substr(0, name.find_last_of('.')));
        }
        return names;
    }

    CGameCmdMgr m_commands;
    std::unique_ptr<CGameWorld> m_world;
    testsupport::CTestScreen m_screen;
    CLocalizationMgr m_localization;
    CGameScene* m_scene = nullptr;
    std::size_t m_baseline = 0;
};

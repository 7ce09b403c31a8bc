// A 320 x 480 screen with the game's view director, resource and sound managers over the sample
// assets, and one running main scene. The test fails if an engine object outlives it.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/GameMainScene.h"
#include "view/gui/GameViewDirector.h"

#include "system/core/VexaLatentResult.h"

#include "kengine/AudioEngine.h"
#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/TestDriver.h"

#include "support/TestScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LayoutTest : public ::testing::Test
{
protected:
    static constexpr float kFrame = kengine::TestDriver::kFrameStep;

    void SetUp() override
    {
        m_screen.PrepareView();
        m_baseline = kengine::Object::liveObjectCount();
        ASSERT_TRUE(m_screen.InitManagers());
        m_director = m_screen.Director();
        kengine::AudioEngine::getInstance()->clearEvents();
    }

    void TearDown() override
    {
        m_screen.Stop();
        m_director = nullptr;
        EXPECT_EQ(kengine::Object::liveObjectCount(), m_baseline) << "an engine object outlived the test";
    }

    CGameScene* StartScene()
    {
        m_scene = m_screen.StartMainScene();
        Step(2);
        return m_scene;
    }

    static void Step(int frames = 1, float dt = kFrame) { kengine::TestDriver::step(frames, dt); }

    kengine::Node* Find(const std::string& name) const
    {
        return kengine::TestDriver::findByName(kengine::Director::getInstance()->getRunningScene(), name);
    }

    // Effects played since the set-up, by file path.
    static std::vector<std::string> PlayedEffects()
    {
        std::vector<std::string> played;
        for (const kengine::AudioEvent& event : kengine::AudioEngine::getInstance()->events())
            if (event.kind == kengine::AudioEvent::PlayEffect)
                played.push_back(event.path);
        return played;
    }

    // The same by sound name: "FX_IN" for ".../sound/FX_IN.wav".
    static std::vector<std::string> PlayedSounds()
    {
        std::vector<std::string> names;
        for (const std::string& path : PlayedEffects())
        {
            const std::size_t slash = path.find_last_of('/');
            std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            const std::size_t dot = name.find_last_of('.');
            names.push_back(dot == std::string::npos ? name : name.substr(0, dot));
        }
        return names;
    }

    // Reads a layout file: it binds every member it names, its root is a layer of the class,
    // the members are found under it, and the view director loads it by that class too.
    void ExpectLayoutBindsMembers(const char* className, const char* file, const std::vector<std::string>& members)
    {
        StartScene();
        auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
        kengine::Node* root = reader->readNodeGraphFromFile(
            kengine::FileUtils::getInstance()->fullPathForFilename(file), nullptr, kengine::Size(320, 480));
        const std::vector<std::string> refused = reader->getRefusedMembers();
        reader->release();
        ASSERT_NE(root, nullptr) << file;
        EXPECT_TRUE(refused.empty()) << refused.front();
        auto* layer = dynamic_cast<CBaseCCBLayer*>(root);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetCCBClassName(), className);
        for (const std::string& member : members)
            EXPECT_NE(kengine::TestDriver::findByName(root, member), nullptr) << member;
        EXPECT_NE(m_director->_LoadCCBByClass(className, nullptr), nullptr);
    }

    std::size_t m_baseline = 0;
    testsupport::CTestScreen m_screen;
    CGameViewDirector* m_director = nullptr;
    CGameScene* m_scene = nullptr;
};

// Counts the calls of a latent result's ready delegate.
struct ReadyCounter
{
    void OnReady(CVexaLatentObject* result)
    {
        ++calls;
        status = result->GetStatus();
        code = result->GetErrorCode();
    }
    int calls = 0;
    int status = -1;
    int code = 0;
};

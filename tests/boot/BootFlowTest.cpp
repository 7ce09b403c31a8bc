#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/Scheduler.h"
#include "kengine/TestDriver.h"
#include "support/JvmSupport.h"
#include "support/LogCapture.h"
#include "system/AppDelegate.h"
#include "system/SystemMgr.h"
#include "system/core/VexaException.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/screens/SplashScreenVexa.h"
#include "view/screens/StartupScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Frames of the splash's "anim" timeline in the sample assets (2 s), and a few to spare for the
// scene replacement.
constexpr int kSplashFrames = 120;
constexpr int kSpareFrames = 3;

class BootFlowTest : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        JvmTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        testsupport::JavaPreferences::Clear();
        kengine::FileUtils* files = kengine::FileUtils::getInstance();
        m_oldRoot = files->getResourceRoot();
        m_oldWritable = files->getWritablePath();
        m_dataDir = testsupport::Jvm::DataDir() + "/boot-flow/";
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        files->setResourceRoot(KESTROVA_ASSETS_DIR);
        files->setWritablePath(m_dataDir);
        kengine::EGLView::getInstance()->setFrameSize(640.0f, 960.0f);
    }
    void TearDown() override
    {
        m_delegate.reset();
        CSystemMgr::Shutdown();
        kengine::Director::getInstance()->reset();
        kengine::FileUtils* files = kengine::FileUtils::getInstance();
        files->setResourceRoot(m_oldRoot);
        files->setWritablePath(m_oldWritable);
        testsupport::JavaPreferences::Clear();
        JvmTest::TearDown();
    }

    // What the engine does once the application runs.
    CAppDelegate* Launch()
    {
        m_delegate = std::make_unique<CAppDelegate>();
        EXPECT_TRUE(m_delegate->applicationDidFinishLaunching());
        return m_delegate.get();
    }

    static kengine::Scene* Running() { return kengine::Director::getInstance()->getRunningScene(); }

    std::unique_ptr<CAppDelegate> m_delegate;
    std::string m_oldRoot;
    std::string m_oldWritable;
    std::string m_dataDir;
};

CSplashScreenVexa* FindSplash(kengine::Node* root)
{
    return dynamic_cast<CSplashScreenVexa*>(kengine::TestDriver::findByName(root, "logo") != nullptr
                                                ? kengine::TestDriver::findByName(root, "logo")->getParent()
                                                : nullptr);
}
} // namespace

TEST_F(BootFlowTest, TheSplashPlaysItsTimelineThenTheStartupSceneRuns)
{
    testsupport::LogCapture log;
    Launch();
    kengine::TestDriver::step(1);
    CSplashScreenVexa* splash = FindSplash(Running());
    ASSERT_NE(splash, nullptr) << "the root scene shows the splash";
    EXPECT_EQ(splash->GetCurrentAnimation(), CSplashScreenVexa::kTimeline);
    EXPECT_EQ(splash->GetCCBClassName(), CSplashScreenVexa::kCCBClassName);

    // Not before the timeline has run its duration.
    kengine::TestDriver::step(kSplashFrames - 10);
    EXPECT_EQ(dynamic_cast<CStartupScene*>(Running()), nullptr);
    EXPECT_FALSE(log.Contains("start-up scene entered"));

    kengine::TestDriver::step(10 + kSpareFrames);
    auto* startup = dynamic_cast<CStartupScene*>(Running());
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(CGameViewDirector::GetInstance()->GetCurrentScene(), startup);
    EXPECT_EQ(startup->GetEnterCount(), 1);
    EXPECT_EQ(FindSplash(Running()), nullptr);
    EXPECT_EQ(log.Count("splash finished, opening the start-up scene"), 1);
    EXPECT_EQ(log.Count("CStartupScene: start-up scene entered"), 1);

    // The start-up scene is entered once, however long the game runs.
    kengine::TestDriver::step(60);
    EXPECT_EQ(log.Count("CStartupScene: start-up scene entered"), 1);
}

TEST_F(BootFlowTest, ACachedSplashIsTakenInsteadOfANewOne)
{
    // The system manager and its view director exist before launching; the cache holds one splash.
    ASSERT_TRUE(CSystemMgr::Startup());
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    ASSERT_NE(director, nullptr);
    director->_SetupCCBLayerCache(CSplashScreenVexa::kCCBClassName, 1);
    CBaseCCBLayer* cached =
        director->_LoadCCBByFile(CSplashScreenVexa::kCCBFile, CSplashScreenVexa::kCCBClassName, nullptr);
    ASSERT_NE(cached, nullptr);
    ASSERT_TRUE(director->_PushCCBLayerByClass(cached, CSplashScreenVexa::kCCBClassName));

    CGameScene* root = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    EXPECT_EQ(CAppDelegate::AddSplash(root), cached);
    EXPECT_EQ(cached->getParent(), root);
    EXPECT_TRUE(director->GetCaches().at(CSplashScreenVexa::kCCBClassName).layers.empty());
}

TEST_F(BootFlowTest, CallbacksBeforeLaunchingDoNothing)
{
    // Before launching there is no system manager: the callbacks do nothing.
    CAppDelegate early;
    early.applicationDidReceiveMemoryWarning();
    early.applicationDidEnterBackground();
    early.applicationWillEnterForeground();
    EXPECT_EQ(CSystemMgr::GetInstance(), nullptr);
}

TEST_F(BootFlowTest, AMemoryWarningEmptiesTheViewDirectorsLayerCaches)
{
    CAppDelegate* delegate = Launch();
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    ASSERT_NE(director, nullptr);
    director->_SetupCCBLayerCache(CSplashScreenVexa::kCCBClassName, 2);
    for (int i = 0; i < 2; ++i)
    {
        CBaseCCBLayer* layer =
            director->_LoadCCBByFile(CSplashScreenVexa::kCCBFile, CSplashScreenVexa::kCCBClassName, nullptr);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(director->_PushCCBLayerByClass(layer, CSplashScreenVexa::kCCBClassName));
    }
    ASSERT_EQ(director->GetCaches().at(CSplashScreenVexa::kCCBClassName).layers.size(), 2u);

    delegate->applicationDidReceiveMemoryWarning();
    EXPECT_TRUE(director->GetCaches().at(CSplashScreenVexa::kCCBClassName).layers.empty());
    kengine::TestDriver::step(2);

    CSystemMgr::Shutdown();
    delegate->applicationDidReceiveMemoryWarning();
    delegate->applicationDidEnterBackground();
    delegate->applicationWillEnterForeground();
    EXPECT_EQ(CSystemMgr::GetInstance(), nullptr);
}

TEST_F(BootFlowTest, AnErrorPopupTakenDownWithoutItsButtonDoesNotEndTheProcess)
{
    Launch();
    kengine::TestDriver::step(2);
    CVexaException::ThrowException("tabla rota", 7);
    kengine::TestDriver::step(1);
    kengine::Node* button = kengine::TestDriver::findByName(Running(), "reintentarBtn");
    ASSERT_NE(button, nullptr);
    auto* popup = dynamic_cast<CErrorPopup*>(button->getParent());
    ASSERT_NE(popup, nullptr);
    // Its scene ends it: the result fails, which is no press.
    popup->End();
    EXPECT_TRUE(popup->GetResult().IsFailed());
}

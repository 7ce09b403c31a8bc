#include "BootTestSupport.h"
#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/Scheduler.h"
#include "kengine/TestDriver.h"
#include "server/GameService.h"
#include "logic/ChatMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "system/Terms.h"
#include "server/VexaServer.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "system/core/GameTimeMgr.h"
#include "support/JvmSupport.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/ResultSpies.h"
#include "system/AppDelegate.h"
#include "system/SystemMgr.h"
#include "system/core/VexaException.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "content/GameContentMgr.h"
#include "system/BackendSetting.h"
#include "system/BootFailure.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/screens/SplashScreenVexa.h"
#include "view/screens/SplashScreen.h"
#include "view/screens/StartupScene.h"
#include "system/DevTools.h"
#include "view/screens/startup/DebugLoginPopup.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/NewsPopup.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "system/GlobalConfig.h"
#include "system/ServersConfig.h"
#include "logic/GameCmdMgr.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdResources.h"
#include "system/LocalizationMgr.h"
#include "system/Terms.h"
#include "view/screens/startup/PasswordPopups.h"
#include "view/screens/startup/RegisterPopups.h"
#include "view/screens/startup/SettingsPopup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Frames of the splash's "anim" timeline in the sample assets (2 s), and a few to spare for the
// scene replacement.
constexpr int kSplashFrames = 120;
constexpr int kSpareFrames = 3;

class BootFlowTest : public BootTest
{
protected:
    BootFlowTest() : BootTest("boot-flow") {}

    void SetUp() override
    {
        BootTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        kengine::EGLView::getInstance()->setFrameSize(640.0f, 960.0f);
    }
    void TearDown() override
    {
        if (!m_oldWorkDir.empty())
            std::filesystem::current_path(m_oldWorkDir);
        // As in the app, the delegate outlives the system manager: popups that wait on it (the
        // fatal error's) go with the system manager first.
        CSystemMgr::Shutdown();
        kengine::Director::getInstance()->reset();
        m_delegate.reset();
        BootTest::TearDown();
    }

    // What the engine does once the application runs.
    CAppDelegate* Launch()
    {
        m_delegate = std::make_unique<CAppDelegate>();
        EXPECT_TRUE(m_delegate->applicationDidFinishLaunching());
        return m_delegate.get();
    }

    // The working directory where the local emulated backend looks for server/appconfig.json.
    void WorkIn(const std::string& dir)
    {
        if (m_oldWorkDir.empty())
            m_oldWorkDir = std::filesystem::current_path().string();
        std::filesystem::current_path(dir);
    }

    static kengine::Scene* Running() { return kengine::Director::getInstance()->getRunningScene(); }

    // Launches the app and plays its splash: the start-up scene then runs (null if not).
    CStartupScene* LaunchPastTheSplash()
    {
        Launch();
        kengine::TestDriver::step(kSplashFrames + kSpareFrames);
        return dynamic_cast<CStartupScene*>(Running());
    }

    // The next start on the same device, past its splash.
    CStartupScene* Relaunch()
    {
        CSystemMgr::Shutdown();
        kengine::Director::getInstance()->reset();
        m_delegate.reset();
        CBootFailure::Clear();
        kengine::EGLView::getInstance()->setFrameSize(640.0f, 960.0f);
        return LaunchPastTheSplash();
    }

    // The logged user's record as the device's backend keeps it for the next start.
    static void KeepUser(const VexaServer::CUserInfo& user)
    {
        // The server client deletes its result once answered: a spy keeps the answer.
        testsupport::SSpy saved;
        CVexaLatentObject* change = VexaServer::CVexaServer::GetInstance()->ChangeUser(user);
        change->AddOnReadyDelegate(&saved, &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 120 && !saved.Fired(); ++i)
            kengine::TestDriver::step(1);
        if (!saved.Fired())
            change->RemoveOnReadyDelegate(&saved, &testsupport::SSpy::OnReadyCB);
        ASSERT_TRUE(saved.Succeeded());
    }

    std::unique_ptr<CAppDelegate> m_delegate;
    std::string m_oldWorkDir;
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

namespace
{
// The loading screen preloads a resource or a layer cache every 0.3 s before it connects: ample
// frames for the whole road.
constexpr int kRoadFrames = 3600;

// Steps where the road waits for the player or stops.
bool IsStop(CStartupScene::EStep step)
{
    switch (step)
    {
    case CStartupScene::eStepFailed:
    case CStartupScene::eStepWaitingForRetry:
    case CStartupScene::eStepMaintenance:
    case CStartupScene::eStepUpdateOffered:
    case CStartupScene::eStepUpdateRequired:
    case CStartupScene::eStepEnvironmentMismatch:
    case CStartupScene::eStepTerms:
    case CStartupScene::eStepUniverse:
    case CStartupScene::eStepCityOpened:
    case CStartupScene::eStepErrorPopup:
        return true;
    default:
        return false;
    }
}

// One more frame of the road: after its frames, a frame waits a millisecond, for an answer of a
// hosted backend (a real socket) comes in its own time; false once that wait passes 20 s.
bool RoadFrame(int frame, std::chrono::steady_clock::time_point start)
{
    if (frame >= kRoadFrames)
    {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kengine::TestDriver::step(1);
    return true;
}

// Draws frames until the scene waits for the player or stops.
CStartupScene::EStep RunToStop(CStartupScene* startup)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; !IsStop(startup->GetStep()) && RoadFrame(i, start); ++i)
    {
    }
    // The popup the step opened shows after the push's frames.
    kengine::TestDriver::step(30);
    return startup->GetStep();
}

// Draws frames until the city scene runs (the start-up scene is gone then); null when it never does.
CCityScene* RunToCity()
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0;; ++i)
    {
        if (auto* city = dynamic_cast<CCityScene*>(kengine::Director::getInstance()->getRunningScene()))
        {
            kengine::TestDriver::step(5);
            return city;
        }
        if (!RoadFrame(i, start))
            return nullptr;
    }
}

bool TapNode(const char* path)
{
    kengine::Node* node = kengine::TestDriver::findByPath(kengine::Director::getInstance()->getRunningScene(), path);
    if (node == nullptr)
        return false;
    if (auto* button = dynamic_cast<CCustomButton*>(node))
        return kengine::TestDriver::tap(button->GetInnerButton());
    return kengine::TestDriver::tap(node);
}

// A new player's road from the launched start-up scene to the city: the terms accepted, the
// proposed universe played. Null when a step of it does not come.
CCityScene* NewPlayerToTheCity(CStartupScene* startup)
{
    if (startup == nullptr || RunToStop(startup) != CStartupScene::eStepTerms || !TapNode("infoCheck") ||
        !TapNode("continuarBtn") || RunToStop(startup) != CStartupScene::eStepUniverse || !TapNode("playButton"))
        return nullptr;
    return RunToCity();
}

struct StartupCase
{
    const char* name;
    // The working directory, with or without the backend's server/appconfig.json.
    const char* workDir;
    CStartupScene::EStep step;
    int failureCode;
    const char* logLine;
};

class StartupRoad : public BootFlowTest, public ::testing::WithParamInterface<StartupCase>
{
};
} // namespace

TEST_P(StartupRoad, TheStartupSceneGoesAsFarAsTheBackendLetsIt)
{
    const StartupCase& c = GetParam();
    WorkIn(c.workDir);
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(RunToStop(startup), c.step);
    EXPECT_EQ(startup->GetFailureCode(), c.failureCode);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    EXPECT_TRUE(log.Contains("CStartupScene: resources preloaded"));
    CGameService* service = CGameService::GetInstance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->IsGameStarted(), c.step == CStartupScene::eStepTerms);
    if (c.step == CStartupScene::eStepTerms)
    {
        EXPECT_EQ(service->GetUniverse(), "limbo");
        EXPECT_TRUE(log.Contains("logging in with a new device account"));
        EXPECT_TRUE(log.Contains("no game yet (code 1004), creating one in \"limbo\""));
        // The design tables are loaded before the game is loaded or created.
        ASSERT_NE(service->GetContentMgr(), nullptr);
        EXPECT_NE(service->GetContentMgr()->GetPlayerDef(), nullptr);
        const auto& lines = log.Lines();
        auto at = [&](const char* piece)
        {
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].text.find(piece) != std::string::npos)
                    return i;
            return lines.size();
        };
        EXPECT_LT(at("CStartupScene: design tables loaded"), at("CStartupScene: loading the game"));
        EXPECT_LT(at("CStartupScene: saving the user record"), at("CStartupScene: loading the design tables"))
            << "a record without \"underAge\" is saved first";
        EXPECT_FALSE(CBootFailure::IsFailed()) << CBootFailure::Get();
        EXPECT_NEAR(startup->GetLoadingLayer()->GetProgress(), CStartupScene::kProgressLoadGame, 1e-6);
        // A new game always asks for the new player's terms.
        EXPECT_NE(kengine::TestDriver::findByName(Running(), "condicionesLbl"), nullptr);
    }
    else
    {
        EXPECT_FALSE(log.Contains("logging in")) << "the road goes no further";
    }
}

const StartupCase kStartupCases[] = {
    {"SampleConfigurationAsksANewPlayerForTheTerms", KESTROVA_ASSETS_DIR "/common", CStartupScene::eStepTerms, 0,
     "CStartupScene: player at level 1 with 5000 coins, 50 premium and team \"Atletico Brisamar\" (11 cards lined up)"},
    {"OptionalUpdateOffersTheStore", KESTROVA_FIXTURES_DIR "/boot/update", CStartupScene::eStepUpdateOffered, 0,
     "client version has an update available"},
    // The backend answered without a usable configuration: the connection-lost popup offers a retry.
    {"NoAppConfiguration", KESTROVA_FIXTURES_DIR "/boot/no-config", CStartupScene::eStepWaitingForRetry, 0,
     "CStartupScene: the backend's answer to the connection is not usable (code 0)"},
    {"UpdateRequired", KESTROVA_FIXTURES_DIR "/boot/required", CStartupScene::eStepUpdateRequired,
     CGameService::kErrVersionRejected, "too old, an update is required"},
    {"BlockedVersion", KESTROVA_FIXTURES_DIR "/boot/blocked", CStartupScene::eStepErrorPopup,
     CGameService::kErrVersionRejected, "this client version is blocked"},
};

INSTANTIATE_TEST_SUITE_P(Backends, StartupRoad, ::testing::ValuesIn(kStartupCases),
                         [](const ::testing::TestParamInfo<StartupCase>& info)
                         { return std::string(info.param.name); });

TEST_F(BootFlowTest, ANewPlayerAcceptsTheTermsPicksTheUniverseAndEntersTheCity)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(RunToStop(startup), CStartupScene::eStepTerms);

    // Continue follows the box: without the tick it does nothing.
    ASSERT_TRUE(TapNode("continuarBtn"));
    kengine::TestDriver::step(5);
    EXPECT_EQ(startup->GetStep(), CStartupScene::eStepTerms);
    ASSERT_TRUE(TapNode("infoCheck"));
    ASSERT_TRUE(TapNode("continuarBtn"));
    EXPECT_EQ(RunToStop(startup), CStartupScene::eStepUniverse);
    EXPECT_TRUE(log.Contains("CStartupScene: terms accepted"));
    const CMainData* main = CGameService::GetInstance()->GetDataMgr()->GetMainData();
    EXPECT_EQ(main->GetPropInt("lastTCAccepted"), CGlobalConfig::GetInstance()->GetGameSettings().m_currentTCVersion);

    // The sample's English universes: "english00" has the best priority.
    ASSERT_TRUE(TapNode("playButton"));
    CCityScene* city = RunToCity();
    ASSERT_NE(city, nullptr) << "the city replaced the start-up scene";
    EXPECT_TRUE(log.Contains("CStartupScene: universe \"english00\" chosen"));
    EXPECT_EQ(CGameService::GetInstance()->GetUniverse(), "english00");
    // The eight loads ran one after the other whatever their outcomes, then the city opened.
    EXPECT_FALSE(log.Contains("the server events not loaded"));
    EXPECT_EQ(log.Count("not loaded: the player belongs to no association"), 2);
    EXPECT_LT(log.IndexOf("CStartupScene: loading the player's data"), log.IndexOf("CStartupScene: opening the city"));
    EXPECT_NE(city->m_pHeader, nullptr);
    EXPECT_NE(city->m_pSaveNotify, nullptr);
    EXPECT_NE(dynamic_cast<CCityLayer*>(city->GetRootLayer()), nullptr);
    EXPECT_EQ(city->m_pHeader->GetMode(), CHeaderCompMain::eModeProfile);
    // The city layer's entering chain starts the new player's first tutorial over the city.
    EXPECT_TRUE(log.Contains("CCityLayer: ShowTutorial"));
    EXPECT_FALSE(CCityScene::IsCityLayerVisible()) << "the tutorial's popup is on the city layer";
    EXPECT_FALSE(CBootFailure::IsFailed()) << CBootFailure::Get();
}

// The universe's news shows once: the city records the id it showed through the command that
// saves it, so the next entry to the city does not show it again.
TEST_F(BootFlowTest, TheUniversesNewsShowsOnceAndItsIdIsRecordedByItsCommand)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    CCityScene* city = NewPlayerToTheCity(LaunchPastTheSplash());
    ASSERT_NE(city, nullptr);
    auto* layer = dynamic_cast<CCityLayer*>(city->GetRootLayer());
    ASSERT_NE(layer, nullptr);
    const CMainData* main = CGameService::GetInstance()->GetDataMgr()->GetMainData();
    CServersConfig::SServer* server = CServersConfig::GetInstance()->FindServer("english00");
    ASSERT_NE(server, nullptr);
    server->m_newId = main->GetLastNewShown() + 3;
    server->m_newURL = "https://news.example.org/kestrova/3";

    testsupport::LogCapture log;
    struct SRecorder
    {
        void OnStarted(CGameCommand* command)
        {
            if (dynamic_cast<CGameCmdChangeLastNewShown*>(command) != nullptr)
                ++recorded;
        }
        int recorded = 0;
    } recorder;
    TVexaEvent<CGameCommand>::TLink started;
    started.Link(CGameCmdMgr::m_events.started, &recorder, &SRecorder::OnStarted);
    ASSERT_TRUE(layer->ShowNews());
    kengine::TestDriver::step(10);
    EXPECT_EQ(recorder.recorded, 1) << "recorded through its command, not a direct write";
    EXPECT_EQ(main->GetLastNewShown(), server->m_newId);
    EXPECT_FALSE(layer->ShowNews()) << "shown once";
    // A later news id shows again; one that is not https is never opened.
    server->m_newId += 1;
    server->m_newURL = "http://news.example.org/kestrova/4";
    EXPECT_FALSE(layer->ShowNews());
    EXPECT_TRUE(log.Contains("the universe's news is not an https address"));
}

namespace
{
// The loading bar's target and status text after every frame of the road, each change once.
std::vector<std::pair<float, std::string>> ProgressSteps(CStartupScene* startup)
{
    std::vector<std::pair<float, std::string>> steps;
    for (int i = 0; i < kRoadFrames && !IsStop(startup->GetStep()); ++i)
    {
        kengine::TestDriver::step(1);
        const std::pair<float, std::string> now(startup->GetLoadingLayer()->GetProgress(),
                                                startup->GetLoadingLayer()->GetStatusLabel()->getString());
        if (steps.empty() || steps.back() != now)
            steps.push_back(now);
    }
    return steps;
}
} // namespace

TEST_F(BootFlowTest, TheLoadingBarFollowsTheRoadStepByStep)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    const std::vector<std::pair<float, std::string>> steps = ProgressSteps(startup);
    ASSERT_EQ(startup->GetStep(), CStartupScene::eStepTerms);
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    ASSERT_NE(localization, nullptr);
    auto text = [&](const char* id) { return localization->Localize(id); };
    ASSERT_FALSE(steps.empty());
    // Entering sets "connect" (0.01) and the preload's "prepare" (0.2) in the same frame.
    EXPECT_EQ(steps.front(), std::make_pair(0.2f, text("##IDS_PROGRESS_PREPARE##")));
    int ticks = 0;
    for (size_t i = 1; i < steps.size(); ++i)
    {
        EXPECT_GE(steps[i].first, steps[i - 1].first) << "the bar never goes back on the way";
        // Every preload tick moves the bar by its share of 0.3 between "prepare" and "login".
        if (steps[i].first > 0.2f && steps[i].first <= 0.5f && steps[i].second == steps.front().second)
        {
            ++ticks;
            const float percent = (steps[i].first - 0.2f) / 0.3f * 100.0f;
            EXPECT_NEAR(percent, std::round(percent), 1e-3) << steps[i].first;
        }
    }
    EXPECT_GT(ticks, 1) << "one preload step per tick";
    auto position = [&](float value, const char* id)
    {
        return std::find(steps.begin(), steps.end(), std::make_pair(value, text(id))) - steps.begin();
    };
    const auto login = position(0.5f, "##IDS_PROGRESS_LOGIN##");
    const auto download = position(0.6f, "##IDS_PROGRESS_DOWNLOAD##");
    const auto loadGame = position(0.9f, "##IDS_PROGRESS_LOADGAME##");
    const auto end = static_cast<std::ptrdiff_t>(steps.size());
    EXPECT_LT(login, loadGame);
    EXPECT_LT(loadGame, end);
    // The content step passes within one frame when no update is waiting (always on this backend).
    if (download < end)
    {
        EXPECT_LT(login, download);
        EXPECT_LT(download, loadGame);
    }
}

TEST_F(BootFlowTest, TheTermsLinksOpenTheConfiguredHttpsPagesAndNothingElse)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(RunToStop(startup), CStartupScene::eStepTerms);
    CGlobalConfig::SGameSettings& settings = CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings;
    const std::string terms = settings.m_terms_link;
    const std::string privacy = settings.m_privacity_link;
    ASSERT_EQ(terms.rfind("https://", 0), 0u) << terms;
    testsupport::JavaRecorder::Clear();
    ASSERT_TRUE(TapNode("terminosLbl"));
    ASSERT_TRUE(TapNode("condicionesLbl"));
    kengine::TestDriver::step(5);
    EXPECT_EQ(testsupport::JavaRecorder::Calls("VexaFrameworkNative.OpenURL"),
              (std::vector<std::vector<std::string>>{{terms}, {privacy}}));
    EXPECT_EQ(startup->GetStep(), CStartupScene::eStepTerms) << "the popup stays open";
    EXPECT_NE(kengine::TestDriver::findByName(Running(), "continuarBtn"), nullptr);

    // A configured page that is not https opens nothing.
    settings.m_terms_link = "http://legal.kestrova.example/terms";
    settings.m_privacity_link = "javascript:alert(1)";
    testsupport::JavaRecorder::Clear();
    ASSERT_TRUE(TapNode("terminosLbl"));
    ASSERT_TRUE(TapNode("condicionesLbl"));
    kengine::TestDriver::step(5);
    EXPECT_EQ(testsupport::JavaRecorder::Count("VexaFrameworkNative.OpenURL"), 0);
    settings.m_terms_link = terms;
    settings.m_privacity_link = privacy;
}

// The legal links of the settings and of the account creation over the running game, and the
// e-mail label by the terms bridge's under-age flag.
TEST_F(BootFlowTest, LegalLinksOpenTheirPagesAndAnUnderAgePlayerIsAskedForAParentsEmail)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    CCityScene* city = NewPlayerToTheCity(LaunchPastTheSplash());
    ASSERT_NE(city, nullptr);
    const CGlobalConfig::SGameSettings& settings = CGlobalConfig::GetInstance()->GetGameSettings();
    CSettingsPopup::TPopupInitInfo view;
    view.view = CSettingsPopup::eViewInfo;
    CSettingsPopup::ShowPopUp(view);
    kengine::TestDriver::step(40);
    kengine::Node* info = kengine::TestDriver::findByName(Running(), "terminosbtn");
    ASSERT_NE(info, nullptr);
    auto* eula = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(info->getParent(), "eulabtn"));
    ASSERT_NE(eula, nullptr);
    EXPECT_FALSE(eula->isVisible());
    EXPECT_FALSE(eula->GetInnerButton()->isEnabled());
    testsupport::JavaRecorder::Clear();
    // Pressed as a finger would: the first tutorial's layer may lie over the city.
    for (const char* name : {"privacybtn", "terminosbtn"})
    {
        auto* button = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(info->getParent(), name));
        ASSERT_NE(button, nullptr) << name;
        button->GetInnerButton()->sendActionsForControlEvents(kengine::kControlEventTouchUpInside);
    }
    kengine::TestDriver::step(5);
    EXPECT_EQ(testsupport::JavaRecorder::Calls("VexaFrameworkNative.OpenURL"),
              (std::vector<std::vector<std::string>>{{settings.m_privacity_link}, {settings.m_terms_link}}));

    CTerms* terms = CSystemMgr::GetInstance()->GetTerms();
    ASSERT_NE(terms, nullptr);
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    for (bool underAge : {false, true})
    {
        terms->SetUnderAge(underAge);
        const std::string label = texts->Localize(underAge ? "##IDS_PARENT_EMAIL_LABEL##" : "##IDS_EMAIL_LABEL##");
        CVexaLatentObject* created = CAccountCreatePopup::ShowPopUp(CAccountCreatePopup::TPopupInitInfo());
        CForgotPasswordPopup::ShowPopUp(CForgotPasswordPopup::TPopupInitInfo());
        kengine::TestDriver::step(40);
        auto* forgot = dynamic_cast<CForgotPasswordPopup*>(city->GetCurrentLayer());
        ASSERT_NE(forgot, nullptr);
        EXPECT_NE(kengine::TestDriver::findByLabelText(forgot, label), nullptr) << underAge;
        forgot->OnBack(nullptr, 0);
        kengine::TestDriver::step(40);
        auto* create = dynamic_cast<CAccountCreatePopup*>(city->GetCurrentLayer());
        ASSERT_NE(create, nullptr);
        ASSERT_NE(create->GetEmailLabel(), nullptr);
        EXPECT_EQ(create->GetEmailLabel()->getString(), label + "(*)") << underAge;
        // Its notice is a link to the terms page.
        testsupport::JavaRecorder::Clear();
        ASSERT_TRUE(kengine::TestDriver::tap(create->GetMember("messageLbl")));
        kengine::TestDriver::step(5);
        EXPECT_EQ(testsupport::JavaRecorder::Calls("VexaFrameworkNative.OpenURL"),
                  (std::vector<std::vector<std::string>>{{settings.m_terms_link}}));
        create->OnClose(nullptr, 0);
        kengine::TestDriver::step(40);
        EXPECT_TRUE(created->IsFailed());
    }
    terms->SetUnderAge(false);
}

TEST_F(BootFlowTest, AReturningPlayerWithTheCurrentTermsGoesStraightToTheCity)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    {
        ASSERT_NE(NewPlayerToTheCity(LaunchPastTheSplash()), nullptr);
    }
    // The next start on the same device: the game loads, no popup asks anything.
    testsupport::LogCapture log;
    ASSERT_NE(Relaunch(), nullptr);
    ASSERT_NE(RunToCity(), nullptr);
    EXPECT_FALSE(log.Contains("asking for the")) << "no terms popup";
    EXPECT_FALSE(log.Contains("asking for a universe"));
    EXPECT_FALSE(log.Contains("no game yet"));
    EXPECT_TRUE(log.Contains("game started in universe \"english00\""));
    EXPECT_NE(dynamic_cast<CCityScene*>(Running()), nullptr);
}

// A returning player whose account record says under age and who has an e-mail login: the
// creation gems come once, before the city opens, and the global chat is never started.
TEST_F(BootFlowTest, AnUnderAgeEmailPlayerGetsTheCreationGemsOnceAndNoChat)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    ASSERT_NE(NewPlayerToTheCity(LaunchPastTheSplash()), nullptr);
    CGameService* service = CGameService::GetInstance();
    ASSERT_TRUE(service->GetChatMgr()->IsStarted()) << "a player of age enters the chat";
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    VexaServer::CUserInfo user = server->GetLoggedUserInfo();
    user.m_customProperties["underAge"] = "true";
    user.m_authentications[VexaServer::CUserInfo::kAuthEmail].m_strId.clear();
    KeepUser(user);
    service->GetKeyValueStore()->SetValueForKey("email", "ana@kestrova.example");
    service->GetKeyValueStore()->SaveToFile();
    const int premium = service->GetDataMgr()->GetGameWorldData()->GetPlayerData()->GetPremium();
    for (int start = 0; start < 2; ++start)
    {
        testsupport::LogCapture log;
        ASSERT_NE(Relaunch(), nullptr);
        ASSERT_NE(RunToCity(), nullptr) << "start " << start;
        service = CGameService::GetInstance();
        EXPECT_TRUE(CSystemMgr::GetInstance()->GetTerms()->IsUnderAge());
        EXPECT_FALSE(service->GetChatMgr()->IsStarted()) << "start " << start;
        EXPECT_EQ(log.Count("giving the e-mail account its creation gems"), start == 0 ? 1 : 0);
        const VexaServer::SUserAuthentication* email =
            VexaServer::CVexaServer::GetInstance()->GetLoggedUserInfo().FindAuthentication(
                VexaServer::CUserInfo::kAuthEmail);
        ASSERT_NE(email, nullptr);
        EXPECT_EQ(email->m_strId, "ana@kestrova.example") << "the login's address is the one kept";
        const CGameDataMgr* data = service->GetDataMgr();
        EXPECT_EQ(data->GetMainData()->GetInitialGems(), 1);
        EXPECT_EQ(data->GetGameWorldData()->GetPlayerData()->GetPremium(),
                  premium + CGlobalConfig::GetInstance()->GetGameSettings().m_accountCreationGems)
            << "start " << start;
    }
}

// An account record whose credentials were approved goes to the design tables without being
// saved again.
TEST_F(BootFlowTest, ApprovedCredentialsSkipTheSaveOfTheAccountRecord)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    {
        testsupport::LogCapture log;
        ASSERT_NE(NewPlayerToTheCity(LaunchPastTheSplash()), nullptr);
        ASSERT_EQ(log.Count("CStartupScene: saving the user record"), 1) << "a record without \"underAge\"";
    }
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    VexaServer::CUserInfo user = server->GetLoggedUserInfo();
    user.m_customProperties["credentialsApproved"] = "false";
    KeepUser(user);
    testsupport::LogCapture log;
    ASSERT_NE(Relaunch(), nullptr);
    ASSERT_NE(RunToCity(), nullptr);
    EXPECT_FALSE(log.Contains("CStartupScene: saving the user record")) << "whatever the property's value";
    EXPECT_TRUE(log.Contains("CStartupScene: loading the design tables"));
}

// The developer's always-show-login setting: the developer login popup comes with the stored
// credentials in the fields of their type (the device's second token, after the first login),
// and its answer is the login of the road. A build without the developer tools' entry points
// logs in silently.
TEST_F(BootFlowTest, TheDeveloperLoginPopupOffersTheStoredAccount)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    ASSERT_NE(NewPlayerToTheCity(LaunchPastTheSplash()), nullptr);
    CGameService* service = CGameService::GetInstance();
    const VexaServer::CVexaServer::SLoginCredentials stored = service->GetLoginCredentials();
    ASSERT_EQ(stored.m_strAuthType, "internal2");
    ASSERT_FALSE(stored.m_strAuthId.empty());
    service->SetAlwaysLoginPopup(true);
    service->StoreServiceConfig();

    testsupport::LogCapture log;
    CStartupScene* startup = Relaunch();
    ASSERT_NE(startup, nullptr);
    CDebugLoginPopup* popup = nullptr;
    // Without the entry points the road goes on to the city, which deletes the start-up scene.
    for (int i = 0; i < kRoadFrames && popup == nullptr && Running() == startup && !IsStop(startup->GetStep()); ++i)
    {
        kengine::TestDriver::step(1);
        if (Running() == startup)
            popup = dynamic_cast<CDebugLoginPopup*>(startup->GetCurrentLayer());
    }
    if (!DevTools::Enabled())
    {
        EXPECT_EQ(popup, nullptr);
        EXPECT_NE(RunToCity(), nullptr) << "logged in silently";
        return;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("CStartupScene: the developer login popup"));
    const CDebugLoginPopup::SFields fields = popup->ReadFields();
    EXPECT_EQ(fields.secondToken, stored.m_strAuthId);
    EXPECT_EQ(fields.id, "") << "the device fields are for a device login";
    EXPECT_EQ(fields.email, "");
    kengine::TestDriver::step(30);
    popup->OnLoginInternal2Button(nullptr, 0);
    ASSERT_NE(RunToCity(), nullptr);
    EXPECT_EQ(CGameService::GetInstance()->GetLoginCredentials().m_strAuthId, stored.m_strAuthId);
    EXPECT_TRUE(log.Contains("game started in universe \"english00\"")) << "the same account's game";
}

TEST_F(BootFlowTest, TheOptionalUpdatesBackButtonGoesOnToTheLogin)
{
    WorkIn(KESTROVA_FIXTURES_DIR "/boot/update");
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(RunToStop(startup), CStartupScene::eStepUpdateOffered);
    ASSERT_TRUE(TapNode("cancelBtn"));
    EXPECT_EQ(RunToStop(startup), CStartupScene::eStepTerms);
    EXPECT_TRUE(log.Contains("the update is put off"));
    EXPECT_TRUE(log.Contains("logged in"));
}

TEST_F(BootFlowTest, ClosingTheErrorPopupStartsAgainAtTheMaintenanceDocument)
{
    WorkIn(KESTROVA_FIXTURES_DIR "/boot/blocked");
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(RunToStop(startup), CStartupScene::eStepErrorPopup);
    EXPECT_TRUE(startup->IsErrorPopupShown());
    EXPECT_EQ(startup->GetErrorText(), "##IDS_STARTUP_CLIENT_BLOQUED##");
    EXPECT_EQ(CBootFailure::GetOpenPopup(), "start-up error") << "a host run ending here fails";
    EXPECT_EQ(log.Count("CStartupScene: resources preloaded"), 1);

    ASSERT_TRUE(TapNode("reintentarBtn"));
    kengine::TestDriver::step(1);
    EXPECT_TRUE(log.Contains("CStartupScene: starting again after the error"));
    EXPECT_NEAR(startup->GetLoadingLayer()->GetProgress(), CStartupScene::kProgressConnect, 1e-6);
    // Blocked again: the popup is back, and the resources were not preloaded twice.
    EXPECT_EQ(RunToStop(startup), CStartupScene::eStepErrorPopup);
    EXPECT_EQ(log.Count("this client version is blocked"), 2);
    EXPECT_EQ(log.Count("CStartupScene: resources preloaded"), 1);
}

// Only its button starts the road again: a popup taken down without it (its scene torn down)
// stops the start-up instead of restarting it over and over.
TEST_F(BootFlowTest, AnErrorPopupTakenDownWithoutItsButtonStopsTheStartUp)
{
    WorkIn(KESTROVA_FIXTURES_DIR "/boot/blocked");
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(RunToStop(startup), CStartupScene::eStepErrorPopup);
    kengine::Node* button = kengine::TestDriver::findByName(Running(), "reintentarBtn");
    ASSERT_NE(button, nullptr);
    auto* popup = dynamic_cast<CErrorPopup*>(button->getParent());
    ASSERT_NE(popup, nullptr);
    popup->End();
    kengine::TestDriver::step(60);
    EXPECT_EQ(startup->GetStep(), CStartupScene::eStepFailed);
    EXPECT_FALSE(log.Contains("CStartupScene: starting again after the error"));
    EXPECT_EQ(log.Count("this client version is blocked"), 1);
}

// The developer demo mode: the error popup's class event (no player gesture raises it in this
// build) offers it; confirmed, the stored keys go, the error popup goes, and 0.3 s later the
// whole road runs again on the local emulated backend, to the city.
TEST_F(BootFlowTest, TheDemoModeStartsTheRoadAgainOnTheLocalBackend)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    // A hosted backend that refuses the maintenance document.
    testsupport::LocalHttpServer hosted;
    hosted.Server().Get(".*", [](const httplib::Request&, httplib::Response& response) { response.status = 403; });
    ASSERT_TRUE(hosted.Start());
    ASSERT_TRUE(CBackendSetting::Apply(hosted.Url("")));
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(RunToStop(startup), CStartupScene::eStepErrorPopup);
    EXPECT_EQ(startup->GetServerType(), CBackendSetting::kRestServerType);
    // The error popup shown, found by its button.
    auto shownErrorPopup = []() -> CErrorPopup*
    {
        kengine::Node* node = kengine::TestDriver::findByName(Running(), "reintentarBtn");
        while (node != nullptr && dynamic_cast<CErrorPopup*>(node) == nullptr)
            node = node->getParent();
        return dynamic_cast<CErrorPopup*>(node);
    };
    CErrorPopup* popup = shownErrorPopup();
    ASSERT_NE(popup, nullptr);
    CVexaKeyValueStore* store = CGameService::GetInstance()->GetKeyValueStore();
    ASSERT_NE(store, nullptr);
    store->SetValueForKey("demoProbe", "kept until the demo mode");

    // The question takes the error popup's place; no: the error popup is back, nothing changed.
    CErrorPopup::ms_events.eOnHiddenMove(popup);
    kengine::TestDriver::step(30);
    ASSERT_NE(kengine::TestDriver::findByLabelText(Running(), "Demo mode"), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(Running(), "Start a demo session of the game?"), nullptr);
    EXPECT_EQ(kengine::TestDriver::findByName(Running(), "reintentarBtn"), nullptr);
    ASSERT_TRUE(TapNode("cancelBtn"));
    kengine::TestDriver::step(30);
    EXPECT_TRUE(startup->IsErrorPopupShown());
    EXPECT_EQ(startup->GetErrorText(), "##IDS_CONNECTION_ERROR##");
    popup = shownErrorPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(startup->GetServerType(), CBackendSetting::kRestServerType);
    EXPECT_TRUE(store->CheckKeyValue("demoProbe"));

    // Yes.
    CErrorPopup::ms_events.eOnHiddenMove(popup);
    kengine::TestDriver::step(30);
    ASSERT_TRUE(TapNode("aceptarBtn"));
    kengine::TestDriver::step(1);
    EXPECT_FALSE(store->CheckKeyValue("demoProbe"));
    EXPECT_EQ(startup->GetServerType(), CStartupScene::kDemoServerType);
    EXPECT_FALSE(startup->IsErrorPopupShown());
    EXPECT_EQ(CBootFailure::GetOpenPopup(), "") << "the error popup is gone";
    EXPECT_EQ(kengine::TestDriver::findByName(Running(), "reintentarBtn"), nullptr);
    EXPECT_NEAR(startup->GetLoadingLayer()->GetProgress(), CStartupScene::kProgressConnect, 1e-6);
    kengine::TestDriver::step(12);
    EXPECT_FALSE(log.Contains("connecting to the local emulated backend")) << "it waits 0.3 s";
    kengine::TestDriver::step(10);
    EXPECT_EQ(log.Count("connecting to the local emulated backend"), 1);
    ASSERT_NE(NewPlayerToTheCity(startup), nullptr);
    EXPECT_FALSE(log.Contains("starting again after the error")) << "the error popup did not restart the road";
}

// A maintenance document that says so: its page shows in the news popup without a button, and
// the start-up asks the backend for nothing more.
TEST_F(BootFlowTest, AMaintenanceDocumentShowsItsPageAndGoesNoFurther)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    testsupport::LocalHttpServer hosted;
    std::mutex lock;
    std::vector<std::string> asked;
    hosted.Server().Get(".*",
                        [&](const httplib::Request& request, httplib::Response& response)
                        {
                            {
                                std::lock_guard<std::mutex> hold(lock);
                                asked.push_back(request.path);
                            }
                            if (request.path != std::string("/files") + CStartupScene::kMaintenancePath)
                            {
                                response.status = 404;
                                return;
                            }
                            response.set_content(R"({"maintenance": true,
                                "maintenanceURL": "https://news.kestrova.example/parada"})",
                                                 "application/json");
                        });
    ASSERT_TRUE(hosted.Start());
    ASSERT_TRUE(CBackendSetting::Apply(hosted.Url("")));
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    for (int i = 0; i < kRoadFrames && startup->GetStep() != CStartupScene::eStepMaintenance; ++i)
        kengine::TestDriver::step(1);
    ASSERT_EQ(startup->GetStep(), CStartupScene::eStepMaintenance);
    std::size_t before = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        before = asked.size();
    }
    kengine::TestDriver::step(120);
    CNewsPopup* page = CNewsPopup::GetShown();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageURL().rfind("https://news.kestrova.example/parada?lang=", 0), 0u) << page->GetPageURL();
    ASSERT_NE(page->GetAcceptButton(), nullptr);
    EXPECT_FALSE(page->GetAcceptButton()->isVisible()) << "the player can only leave the app";
    EXPECT_EQ(startup->GetStep(), CStartupScene::eStepMaintenance);
    EXPECT_FALSE(log.Contains("logging in"));
    EXPECT_FALSE(log.Contains("CStartupScene: connected"));
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(asked.size(), before) << "nothing more is asked of the backend";
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::string("/files") + CStartupScene::kMaintenancePath),
              asked.end());
}

TEST_F(BootFlowTest, AnUnusableConnectionAnswerOffersARetryThatConnectsAgain)
{
    WorkIn(KESTROVA_FIXTURES_DIR "/boot/no-config");
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(RunToStop(startup), CStartupScene::eStepWaitingForRetry);
    CGameService* service = CGameService::GetInstance();
    EXPECT_EQ(service->GetPopupScope(), CGameService::ePopupScopeConnectionLost);
    EXPECT_FALSE(CBootFailure::IsFailed()) << "the player can still go on";

    // The backend has its configuration now; the retry connects again and the road goes on.
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    kengine::Node* retry = kengine::TestDriver::findByName(Running(), "reintentarBtn");
    ASSERT_NE(retry, nullptr);
    auto* button = dynamic_cast<CCustomButton*>(retry);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
    EXPECT_EQ(RunToStop(startup), CStartupScene::eStepTerms);
    EXPECT_EQ(log.Count("CStartupScene: connecting again"), 1);
    EXPECT_EQ(service->GetPopupScope(), CGameService::ePopupScopeNone);
}

TEST_F(BootFlowTest, ARefusedBackendChoiceConnectsToNoBackend)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    testsupport::LogCapture log;
    EXPECT_FALSE(CBackendSetting::Apply("http://127.0.0.1:99999"));
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(RunToStop(startup), CStartupScene::eStepFailed);
    EXPECT_TRUE(log.Contains("connecting (the backend choice was refused) failed"));
    EXPECT_FALSE(log.Contains("connecting to the local emulated backend")) << "no silent fall back";
    EXPECT_NE(CBootFailure::Get().find("http://127.0.0.1:99999"), std::string::npos) << CBootFailure::Get();
}

TEST_F(BootFlowTest, AShippedTableThatCannotBeReadStopsTheBootWithItsName)
{
    // A resource root whose card table is cut short and whose player table is gone.
    const std::string root = m_dataDir + "broken-root";
    std::filesystem::copy(KESTROVA_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
    const std::string design = root + "/common/content/design/";
    std::filesystem::remove(design + "PlayerDefs.json");
    std::filesystem::resize_file(design + "CardDefs.json", 300);
    kengine::FileUtils::getInstance()->setResourceRoot(root);
    WorkIn(root + "/common");
    testsupport::LogCapture log;
    CStartupScene* startup = LaunchPastTheSplash();
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(RunToStop(startup), CStartupScene::eStepFailed);
    EXPECT_TRUE(log.Contains("common/content/design/CardDefs.json is not a JSON array"));
    EXPECT_TRUE(log.Contains("cannot read common/content/design/PlayerDefs.json"));
    EXPECT_NE(CBootFailure::Get().find("CardDefs.json"), std::string::npos) << CBootFailure::Get();
    EXPECT_FALSE(log.Contains("loading the game")) << "no game is loaded or created with broken tables";
    EXPECT_FALSE(CGameService::GetInstance()->IsGameStarted());
    // The fatal error popup is up.
    EXPECT_NE(kengine::TestDriver::findByName(Running(), "reintentarBtn"), nullptr);
}

TEST_F(BootFlowTest, AStartupSceneReplacedWhileItWaitsIsNotCalledBack)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    testsupport::LogCapture log;
    Launch();
    CStartupScene* startup = nullptr;
    for (int i = 0; i < kSplashFrames + kSpareFrames && startup == nullptr; ++i)
    {
        kengine::TestDriver::step(1);
        startup = dynamic_cast<CStartupScene*>(Running());
    }
    ASSERT_NE(startup, nullptr);
    for (int i = 0; i < kRoadFrames && startup->GetStep() != CStartupScene::eStepMaintenanceDocument &&
                    startup->GetStep() != CStartupScene::eStepConnecting;
         ++i)
        kengine::TestDriver::step(1);
    ASSERT_TRUE(startup->GetStep() == CStartupScene::eStepMaintenanceDocument ||
                startup->GetStep() == CStartupScene::eStepConnecting);

    // Another scene takes over before the backend answers; the old scene goes away.
    CGameViewDirector::GetInstance()->ReplaceScene(
        CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo()));
    kengine::TestDriver::step(120);
    EXPECT_EQ(dynamic_cast<CStartupScene*>(Running()), nullptr);
    EXPECT_FALSE(log.Contains("logging in"));
}

// A phone call in the city: the game reaches the server inside the background call (before the
// app may be killed), although the last server save is far less than 300 s old; back in the
// foreground the clock is synchronised on the next frame and the session starts again once.
TEST_F(BootFlowTest, TheBackgroundSavesTheGameToTheServerAtOnceAndTheForegroundRestartsTheSessionOnce)
{
    WorkIn(KESTROVA_ASSETS_DIR "/common");
    ASSERT_NE(NewPlayerToTheCity(LaunchPastTheSplash()), nullptr);
    CGameService* service = CGameService::GetInstance();
    ASSERT_TRUE(service->IsGameStarted());
    CGameDataMgr* data = service->GetDataMgr();
    // Nothing saves during the first tutorial: the player leaves it.
    ASSERT_NE(CTutorialMgr::GetInstance(), nullptr);
    CTutorialMgr::GetInstance()->CancelAllTutorials();
    kengine::TestDriver::step(120);
    ASSERT_TRUE(CTutorialMgr::IsGameSaveAllowed());
    const float lastServerSave = data->GetLastServerSave();
    const float now = CGameTimeMgr::GetInstance()->GetTotalElapsedTime();
    ASSERT_GT(now, lastServerSave);
    ASSERT_LT(now - lastServerSave, CGameDataMgr::kServerSaveInterval) << "only a forced save goes to the server";

    m_delegate->applicationDidEnterBackground();
    EXPECT_TRUE(service->IsActivityPaused());
    EXPECT_GT(data->GetLastServerSave(), lastServerSave) << "saved to the server inside the call";
    EXPECT_FALSE(VexaServer::CVexaServer::GetInstance()->HasPendingOperations()) << "flushed before sleeping";

    const unsigned int sessions = service->GetSessionStartCount();
    m_delegate->applicationWillEnterForeground();
    EXPECT_TRUE(CSystemMgr::GetInstance()->IsTimeResyncPending());
    kengine::TestDriver::step(1);
    EXPECT_FALSE(CSystemMgr::GetInstance()->IsTimeResyncPending());
    kengine::TestDriver::step(60);
    EXPECT_FALSE(service->IsActivityPaused());
    EXPECT_EQ(service->GetSessionStartCount(), sessions + 1)
        << "the time re-sync and the session check both restart it, once";
}

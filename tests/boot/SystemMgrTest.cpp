#include "system/SystemMgr.h"
#include "BootTestSupport.h"
#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kengine/MessageBox.h"
#include "server/GameService.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "server/VexaUserDefaults.h"
#include "support/JvmSupport.h"
#include "system/AdsMgr.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/MetricsMgr.h"
#include "system/ResourceMgr.h"
#include "system/ServersConfig.h"
#include "system/ShaderMgr.h"
#include "system/SoundMgr.h"
#include "system/SpriteMgr.h"
#include "system/Terms.h"
#include "system/core/SWFLoader.h"

#include <gtest/gtest.h>

#include <climits>

#include <limits>

#include <filesystem>
#include <string>

namespace
{
class SystemMgrTest : public BootTest
{
protected:
    SystemMgrTest() : BootTest("boot") {}

    static void Frame(float dt) { kengine::Director::getInstance()->mainLoop(dt); }
};

struct TEventCounter
{
    int background = 0;
    int foreground = 0;
    void OnBackground(CSystemMgr*) { ++background; }
    void OnForeground(CSystemMgr*) { ++foreground; }
};

bool EveryManagerIsGone()
{
    return CSystemMgr::GetInstance() == nullptr && CGameService::GetInstance() == nullptr &&
           CSpriteMgr::GetInstance() == nullptr && CResourceMgr::GetInstance() == nullptr &&
           CSoundMgr::GetInstance() == nullptr && CShaderMgr::GetInstance() == nullptr &&
           AdsMgr::GetInstance() == nullptr && CMetricsMgr::GetInstance() == nullptr;
}
} // namespace

TEST_F(SystemMgrTest, StartupOnTheSampleAssetsCreatesEveryManagerAndShutdownRemovesThem)
{
    ASSERT_TRUE(CSystemMgr::Startup());
    CSystemMgr* system = CSystemMgr::GetInstance();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsInitialised());
    EXPECT_EQ(CGameService::GetInstance(), system->GetGameService());
    EXPECT_EQ(CGlobalConfig::GetInstance(), system->GetGlobalConfig());
    EXPECT_NE(CSpriteMgr::GetInstance(), nullptr);
    EXPECT_NE(CResourceMgr::GetInstance(), nullptr);
    EXPECT_NE(CSoundMgr::GetInstance(), nullptr);
    EXPECT_NE(CShaderMgr::GetInstance(), nullptr);
    EXPECT_NE(CServersConfig::GetInstance(), nullptr);
    EXPECT_EQ(AdsMgr::GetInstance(), system->GetAdsMgr());
    // The global configuration reads its device settings from the game service's store.
    EXPECT_EQ(system->GetGlobalConfig()->GetKeyValueStore(), system->GetGameService()->GetKeyValueStore());

    // An animation export still loaded when the system ends goes with it.
    ASSERT_NE(SWFManager::Load("birds.json"), nullptr);
    CGlobalConfig* config = system->GetGlobalConfig();
    CSystemMgr::Shutdown();
    EXPECT_TRUE(EveryManagerIsGone());
    EXPECT_EQ(SWFManager::GetLoader("birds.json"), nullptr);
    EXPECT_NE(CGlobalConfig::GetInstance(), config);
    Frame(0.016f); // nothing left scheduled
}

TEST_F(SystemMgrTest, AFailingManagerEndsTheWholeSystemManager)
{
    // No local configuration: the global configuration fails after the earlier managers started.
    const std::string empty = m_dataDir + "no-assets";
    std::filesystem::create_directories(empty);
    kengine::FileUtils::getInstance()->setResourceRoot(empty);

    EXPECT_FALSE(CSystemMgr::Startup());
    ASSERT_NE(CSystemMgr::GetInstance(), nullptr);
    EXPECT_FALSE(CSystemMgr::GetInstance()->IsInitialised());
    EXPECT_EQ(CSystemMgr::GetInstance()->GetGameService(), nullptr);
    EXPECT_EQ(CGameService::GetInstance(), nullptr);
    EXPECT_EQ(CSpriteMgr::GetInstance(), nullptr);
    EXPECT_EQ(AdsMgr::GetInstance(), nullptr);
    EXPECT_EQ(CSystemMgr::GetInstance()->GetInitFailure(), "GlobalConfig") << "the first manager that failed";
    Frame(0.016f); // the ended manager is no longer scheduled
    CSystemMgr::Shutdown();
    EXPECT_TRUE(EveryManagerIsGone());
}

TEST_F(SystemMgrTest, TheShippedResourceRootPassesTheStandAloneDeveloperCheck)
{
    // The developer check builds a system manager of its own, loads the city's atlases and
    // validates every design table: the sample set must hold every frame its tables name.
    kengine::ClearRecordedMessageBoxes();
    EXPECT_TRUE(CSystemMgr::ValidateDefinitions());
    std::string shown;
    for (const kengine::MessageBoxRecord& box : kengine::RecordedMessageBoxes())
        shown += box.title + ": " + box.message + "\n";
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(EveryManagerIsGone()) << "the check's own system manager went again";
}

TEST_F(SystemMgrTest, TheDeveloperCheckReportsADesignErrorUnderItsTitle)
{
    // A resource root without the atlases: every frame the tables name is missing.
    const std::string root = m_dataDir + "no-atlases";
    std::filesystem::create_directories(root);
    std::filesystem::copy(std::string(KESTROVA_ASSETS_DIR) + "/common", root + "/common",
                          std::filesystem::copy_options::recursive);
    kengine::FileUtils::getInstance()->setResourceRoot(root);
    kengine::ClearRecordedMessageBoxes();

    EXPECT_FALSE(CSystemMgr::ValidateDefinitions());
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].title, "Design error!!");
    EXPECT_NE(kengine::RecordedMessageBoxes()[0].message.find("El grafico"), std::string::npos);
    kengine::ClearRecordedMessageBoxes();
}

TEST_F(SystemMgrTest, TheFrameLoopClampsTheStep)
{
    struct TCase
    {
        const char* name;
        float step;
        float reached;
    };
    const TCase cases[] = {
        {"short frame", 0.016f, 0.016f},
        {"exactly the limit", 0.05f, 0.05f},
        {"long frame", 0.2f, 0.05f},
        {"a second", 1.0f, 0.05f},
        {"negative", -1.0f, 0.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"after the bad ones", 0.016f, 0.016f},
    };
    ASSERT_TRUE(CSystemMgr::Startup());
    AdsMgr* ads = CSystemMgr::GetInstance()->GetAdsMgr();
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        float before = ads->GetGlobalTimer();
        Frame(c.step);
        EXPECT_NEAR(ads->GetGlobalTimer() - before, c.reached, 1e-6f);
    }
}

TEST_F(SystemMgrTest, BackgroundPausesAndForegroundResumesWithOneTimeResync)
{
    ASSERT_TRUE(CSystemMgr::Startup());
    CSystemMgr* system = CSystemMgr::GetInstance();
    kengine::Director* director = kengine::Director::getInstance();
    TEventCounter counter;
    TVexaEvent<CSystemMgr>::TLink bg;
    TVexaEvent<CSystemMgr>::TLink fg;
    bg.Link(system->m_events.eOnBackground, &counter, &TEventCounter::OnBackground);
    fg.Link(system->m_events.eOnForeground, &counter, &TEventCounter::OnForeground);

    system->OnAppEnterBackground();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(system->GetGameService()->IsActivityPaused());
    EXPECT_EQ(counter.background, 1);
    EXPECT_EQ(counter.foreground, 0);
    EXPECT_FALSE(system->IsTimeResyncPending());

    system->OnAppEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(system->GetGameService()->IsActivityPaused());
    EXPECT_EQ(counter.foreground, 1);
    EXPECT_TRUE(system->IsTimeResyncPending());

    // No game started: the next frame clears the flag and asks for nothing.
    Frame(0.016f);
    Frame(0.016f); // the first scene's root layer is in place before the scenes go
    EXPECT_FALSE(system->IsTimeResyncPending());
    EXPECT_EQ(system->GetGameService()->GetSessionStartCount(), 0u);
}

TEST_F(SystemMgrTest, TheTermsPauseCallbackPausesAndUnpausesTheInstance)
{
    ASSERT_TRUE(CSystemMgr::Startup());
    kengine::Director* director = kengine::Director::getInstance();
    CSystemMgr::OnPause(true);
    EXPECT_TRUE(director->isPaused());
    CSystemMgr::OnPause(false);
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(CSystemMgr::GetInstance()->IsTimeResyncPending());
    CSystemMgr::Shutdown();
    CSystemMgr::OnPause(true); // no instance: nothing happens
    EXPECT_FALSE(director->isPaused());
}

TEST_F(SystemMgrTest, RefusedNotificationsSwitchTheDeviceSettingsOffAndStoreThem)
{
    ASSERT_TRUE(CSystemMgr::Startup());
    CSystemMgr* system = CSystemMgr::GetInstance();
    system->RegisterForNotifications(false);
    const CGlobalConfig::SDeviceSettings& settings = system->GetGlobalConfig()->GetDeviceSettings();
    EXPECT_FALSE(settings.m_notifsCity);
    EXPECT_FALSE(settings.m_notifsTeam);
    EXPECT_FALSE(settings.m_notifsManage);
    EXPECT_TRUE(system->UserWasAskedForNotifications());
    EXPECT_FALSE(system->UserWasAskedForNotificationsByiOS());
    EXPECT_FALSE(
        system->GetGameService()->GetKeyValueStore()->GetStringForKey("device_settings", "").empty());

    // A restart reads them back from the store file.
    CSystemMgr::Shutdown();
    ASSERT_TRUE(CSystemMgr::Startup());
    EXPECT_FALSE(CSystemMgr::GetInstance()->GetGlobalConfig()->GetDeviceSettings().m_notifsCity);
    EXPECT_TRUE(CSystemMgr::GetInstance()->UserWasAskedForNotifications());
}

TEST_F(SystemMgrTest, AnEmptyAdTableConfiguresEveryZoneWithOnes)
{
    ASSERT_TRUE(CSystemMgr::Startup());
    CSystemMgr* system = CSystemMgr::GetInstance();
    system->GetGlobalConfig()->GetAppConfig().m_adsVars.clear();
    system->OnGameConfigurationReceived();
    AdsMgr* ads = system->GetAdsMgr();
    for (int zone : {0, 1, 2, 3, 4, 5, 6})
    {
        SCOPED_TRACE(zone);
        AdInfo* info = ads->find(AdsMgr::getIdAdZone(zone));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->minSession, 1);
        EXPECT_EQ(info->minLevel, 1);
        EXPECT_EQ(info->hits.GetValue(), 1);
        EXPECT_FLOAT_EQ(info->secondsBetweenAds, 1.0f);
        EXPECT_TRUE(info->active);
        EXPECT_EQ(info->type, zone == 0 ? AdType::eInterstitial : AdType::eRewarded);
    }
    EXPECT_FLOAT_EQ(ads->GetGlobalTimeInterval(), 1.0f);
}

// The ad variables are the server's texts: each reaches its zone as a number in range, and a
// text that is no number counts as absent.
TEST_F(SystemMgrTest, AdVariablesAreReadAsNumbersInRange)
{
    ASSERT_TRUE(CSystemMgr::Startup());
    CSystemMgr* system = CSystemMgr::GetInstance();
    const struct
    {
        const char* text;
        int count;
        float seconds;
    } cases[] = {
        {"3", 3, 3.0f},
        {"2.75", 2, 2.75f},
        {"1e300", INT_MAX, std::numeric_limits<float>::infinity()},
        {"-1e300", INT_MIN, -std::numeric_limits<float>::infinity()},
        {"nan", 1, 1.0f},
        {"muchos", 1, 1.0f},
        {"", 1, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        CGlobalConfig::SAppConfig::SAdsVars& vars = system->GetGlobalConfig()->GetAppConfig().m_adsVars;
        vars.clear();
        vars["Ad_Tickets_No_Ads_Before_Session"] = c.text;
        vars["Ad_Tickets_Seconds_Between_Ads"] = c.text;
        vars["Ad_Global_Seconds_Between_Ads"] = c.text;
        system->OnGameConfigurationReceived();
        AdInfo* info = system->GetAdsMgr()->find(AdsMgr::getIdAdZone(AdType::eZoneTickets));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->minSession, c.count);
        EXPECT_FLOAT_EQ(info->secondsBetweenAds, c.seconds);
        EXPECT_FLOAT_EQ(system->GetAdsMgr()->GetGlobalTimeInterval(), c.seconds);
    }
}

// Push registration asks the Java side for a token, and a token handed back is saved on the
// backend, except for an under-age player: nothing is asked for or saved then.
TEST_F(SystemMgrTest, AnUnderAgePlayerIsNeitherRegisteredForPushNorHasATokenSaved)
{
    ASSERT_TRUE(CSystemMgr::Startup());
    CSystemMgr* system = CSystemMgr::GetInstance();
    ASSERT_EQ(VexaServer::CVexaServer::GetInstance(), nullptr);
    VexaServer::SServerConfig config;
    config.m_nType = 3;
    ASSERT_TRUE(VexaServer::CVexaServer::Startup(config));
    // The server client goes with the test, whatever it asserts.
    struct SServerGuard
    {
        ~SServerGuard() { VexaServer::CVexaServer::Shutdown(); }
    } guard;
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    for (bool underAge : {true, false})
    {
        SCOPED_TRACE(underAge ? "under age" : "of age");
        testsupport::JavaRecorder::Clear();
        system->GetTerms()->SetUnderAge(underAge);
        system->RegisterForRemoteNotifications();
        EXPECT_EQ(testsupport::JavaRecorder::Count("RegistrationIntentService.SendTokenToServer"), underAge ? 0 : 1);

        CSystemMgr::OnRemoteNotifTokenReceived("tok-0123456789");
        // A token save in flight refuses the next one: a refusal here shows the first was made.
        CVexaLatentResult* next = server->SaveNotificationToken("tok-next", "apns");
        EXPECT_EQ(next->GetStatus(), underAge ? eLatentPending : eLatentFailed);
        // Answered, so the next round starts with no save in flight.
        CVexaLatentResult* inFlight = underAge ? next : nullptr;
        for (int i = 0; i < 5 && inFlight != nullptr && inFlight->IsPending(); ++i)
            server->Update();
        if (inFlight != nullptr)
        {
            ASSERT_FALSE(inFlight->IsPending());
        }
    }
}

// A full-screen ad that closes resumes the game, once the session has linked the system manager
// to the ads manager's closing event.
TEST_F(SystemMgrTest, AnAdClosingResumesTheGameOnceTheSessionIsInitialised)
{
    ASSERT_TRUE(CSystemMgr::Startup());
    CSystemMgr* system = CSystemMgr::GetInstance();
    kengine::Director* director = kengine::Director::getInstance();
    system->Pause();
    AdsMgr::OnAdWillClose();
    EXPECT_TRUE(director->isPaused()) << "nothing listens before the session";

    system->InitSession();
    system->InitSession(); // the start-up scene entered again links once
    AdsMgr::OnAdWillClose();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_TRUE(system->IsTimeResyncPending());
    EXPECT_EQ(system->GetAdsMgr()->m_events.eOnAdWillClose.GetNumLinks(), 1u);
}

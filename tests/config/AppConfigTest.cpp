/*
 * Loads the application config through a fake backend and checks what ends up in CGlobalConfig. A
 * test stores JSON text under one entity key, starts the load, attaches a delegate and then pumps
 * the backend, which delivers the outcome to a Spy. The cases cover merging of sections, failed
 * loads that must change nothing, a second load during a pending one, and the sample file in the
 * assets.
 */
#include "FakeBackend.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const char* const kKey = "appConfig/singleton";

struct Spy
{
    // Copies status and error while the callback runs, so the tests need not keep the result
    // object.
    void OnReadyCB(CVexaLatentObject* result)
    {
        ++fired;
        status = result->GetStatus();
        error = result->GetErrorCode();
    }
    int fired = 0;
    int status = 0;
    int error = 0;
};

class AppConfigLoad : public FakeServerFixture
{
protected:
    void SetUp() override
    {
        FakeServerFixture::SetUp();
        m_backend.RegisterEntityType("appConfig", false, true);
        m_config.SetStorageMgr(&m_storage);
        // Selects the entry of content_versions to read: with 42, the merge test gets versionID 5
        // from "42" and not 3 from "41".
        m_config.GetAppConfig().m_contentVersions.m_localBuildVersion = 42;
    }

    // A null argument removes the entity, so the load finds nothing. The delegate holds the
    // address of the local spy, so Pump has to complete the load before this returns.
    Spy Load(const std::string* stored)
    {
        if (stored != nullptr)
            m_backend.m_entities[kKey] = *stored;
        else
            m_backend.m_entities.erase(kKey);
        Spy spy;
        m_config.LoadAppConfig()->AddOnReadyDelegate(&spy, &Spy::OnReadyCB);
        m_backend.Pump();
        return spy;
    }

    CGlobalConfig m_config;
};

// The "default" section applies first and "googleplay" goes over it: app_link turns from "a" into
// "b" and chat_maxUsers from 80 into 120, while min_build_version stays 40. The "ios" section is
// ignored.
TEST_F(AppConfigLoad, MergesTheTaggedSectionsOfEveryGroup)
{
    const std::string stored =
        R"({"id":"singleton",)"
        R"("client_versions":{"default":{"min_build_version":40,"app_link":"a"},"googleplay":{"app_link":"b"}},)"
        R"("content_versions":{"41":{"versionID":3},"42":{"versionID":5}},)"
        R"("game_settings":{"default":{"chat_maxUsers":80},"googleplay":{"chat_maxUsers":120},"ios":{"chat_maxUsers":1}},)"
        R"("adsVariables":[["Ad_Global_Seconds_Between_Ads","90"]]})";
    Spy spy = Load(&stored);
    EXPECT_EQ(spy.status, eLatentSucceeded);
    EXPECT_TRUE(m_config.IsAppConfigLoaded());
    const CGlobalConfig::SAppConfig& app = m_config.GetAppConfig();
    EXPECT_EQ(app.m_clientVersions.m_minBuildVersion, 40);
    EXPECT_EQ(app.m_clientVersions.m_appLink, "b");
    EXPECT_EQ(app.m_contentVersions.m_versionID, 5);
    EXPECT_EQ(app.m_gameSettings.m_chat_maxUsers, 120);
    EXPECT_EQ(app.m_adsVars.GetInt("Ad_Global_Seconds_Between_Ads", 1), 90);
}

TEST_F(AppConfigLoad, AFailedLoadFailsWithMinusOneAndKeepsEveryValue)
{
    const std::string good =
        R"({"game_settings":{"default":{"chat_maxUsers":80}},"adsVariables":[["x","1"]]})";
    ASSERT_EQ(Load(&good).status, eLatentSucceeded);
    const std::string broken = R"({"game_settings":{"default":{"chat_maxUsers":)";
    // Valid JSON whose ads pair lacks its value. Since chat_maxUsers must stay 80 and not become
    // 5, a fault in a late section has to undo or hold back the earlier ones too.
    const std::string badAds = R"({"game_settings":{"default":{"chat_maxUsers":5}},"adsVariables":[["x"]]})";
    // The cast gives the list a single element type; a bare nullptr beside string pointers would
    // not let the compiler deduce one.
    for (const std::string* stored : {static_cast<const std::string*>(nullptr), &broken, &badAds})
    {
        Spy spy = Load(stored);
        EXPECT_EQ(spy.status, eLatentFailed);
        EXPECT_EQ(spy.error, -1);
        EXPECT_EQ(m_config.GetGameSettings().m_chat_maxUsers, 80);
        EXPECT_EQ(m_config.GetAppConfig().m_adsVars.GetInt("x", 0), 1);
    }
}

TEST_F(AppConfigLoad, ASecondLoadWhilePendingGetsTheSharedFailedResult)
{
    m_backend.m_entities[kKey] = R"({"game_settings":{"default":{"chat_maxUsers":80}}})";
    Spy first;
    CVexaLatentResult* pending = m_config.LoadAppConfig();
    pending->AddOnReadyDelegate(&first, &Spy::OnReadyCB);
    // The refusal comes as a separate result that has already failed, so the first caller's
    // pending result is left to succeed.
    CVexaLatentResult* refused = m_config.LoadAppConfig();
    EXPECT_NE(refused, pending);
    EXPECT_EQ(refused->GetStatus(), eLatentFailed);
    EXPECT_EQ(refused->GetErrorCode(), -1);
    EXPECT_TRUE(pending->IsPending());
    m_backend.Pump();
    EXPECT_EQ(first.status, eLatentSucceeded);
    EXPECT_EQ(m_config.GetGameSettings().m_chat_maxUsers, 80);
}

TEST_F(AppConfigLoad, TheLocalBackendsSampleLoads)
{
    std::string stored;
    ASSERT_TRUE(Utils::ReadFileContents(KESTROVA_SOURCE_DIR "/assets/common/server/appconfig.json", stored));
    m_config.GetAppConfig().m_contentVersions.m_localBuildVersion = 142;
    EXPECT_EQ(Load(&stored).status, eLatentSucceeded);
    EXPECT_EQ(m_config.GetAppConfig().m_contentVersions.m_versionID, 1);
    EXPECT_EQ(m_config.GetGameSettings().GetContentAddressBase(), "https://content.kestrova.example/pro/");
}
} // namespace

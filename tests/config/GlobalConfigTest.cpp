/*
 * Exercises CGlobalConfig from its local files through to the app configuration entity. The Init
 * tests point the resource root at a directory and run Init on a new config, handing it a
 * key-value store beforehand where stored device settings matter. Init layers a valid stored value
 * over the device settings from the file, and a stored value it cannot load is removed from the
 * store. The later tests feed JSON straight into a config without Init, and check that the shipped
 * sample files agree with each other.
 */
#include "system/GlobalConfig.h"
#include "ConfigTestSupport.h"
#include "support/LogCapture.h"
#include "support/MemoryStore.h"
#include "support/ScopedResourceRoot.h"
#include "system/Utils.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Ends in a slash because the tests append a bare directory name such as "full" to it.
const std::string kLocal = KESTROVA_FIXTURES_DIR "/config/local/";

TEST(GlobalConfigLocal, ReadsConfigEnvironmentAndDeviceDefaults)
{
    ScopedResourceRoot root(kLocal + "full");
    // Declared before the config so that it is destroyed after it, as the config is given a
    // pointer to it.
    MemoryStore store;
    CGlobalConfig config;
    // Has to come before Init, which is where stored device settings are read.
    config.SetKeyValueStore(&store);
    ASSERT_TRUE(config.Init());

    const CGlobalConfig::SLocalConfig& local = config.GetLocalConfig();
    EXPECT_EQ(local.m_clientVersion.ToString(), "2.7.13");
    EXPECT_EQ(local.m_buildVersion, 42);
    EXPECT_EQ(local.m_contentVersion, 9);
    EXPECT_EQ(local.m_environment, "PRO"); // whatever the file says
    // "default" then "googleplay"; the "ios" section is not read.
    EXPECT_EQ(local.m_deviceSettings.m_language, 1);
    EXPECT_FALSE(local.m_deviceSettings.m_audioMusic);
    EXPECT_FALSE(local.m_deviceSettings.m_audioFx);
    EXPECT_FALSE(local.m_deviceSettings.m_notifsTeam);
    EXPECT_TRUE(local.m_deviceSettings.m_notifsCity);

    EXPECT_EQ(config.GetEnvironment().m_appName, "Kestrova Test");
    EXPECT_EQ(config.GetEnvironment().m_appID, "app-test-01");
    EXPECT_EQ(config.GetEnvironment().m_serverURL, "http://127.0.0.1:9/api");
    EXPECT_EQ(config.GetEnvironment().m_serverMaxBatchSize, 20);
    EXPECT_FALSE(config.IsAppConfigLoaded());
    // Init puts the local build version into the app configuration too, although no app
    // configuration has been loaded yet.
    EXPECT_EQ(config.GetAppConfig().m_contentVersions.m_localBuildVersion, 42);
    EXPECT_EQ(config.GetGameSettings().m_chat_maxUsers, 100); // defaults until the server's arrive
    // With nothing stored, Init only reads; the defaults are not written back.
    EXPECT_EQ(store.Saves(), 0);
}

TEST(GlobalConfigLocal, AbsentKeysTakeTheirDefaults)
{
    ScopedResourceRoot root(kLocal + "bare");
    // No key-value store is set here, and Init must succeed without one.
    CGlobalConfig config;
    ASSERT_TRUE(config.Init());
    const CGlobalConfig::SLocalConfig& local = config.GetLocalConfig();
    EXPECT_EQ(local.m_clientVersion.ToString(), "0.0.0");
    EXPECT_EQ(local.m_buildVersion, 7);
    EXPECT_EQ(local.m_contentVersion, 0);
    // -1 means that no language was chosen, and localization then follows the device's language.
    EXPECT_EQ(local.m_deviceSettings.m_language, -1);
    EXPECT_TRUE(local.m_deviceSettings.m_audioMusic);
    EXPECT_EQ(config.GetEnvironment().m_appName, "");
    EXPECT_EQ(config.GetEnvironment().m_serverMaxBatchSize, 50);
}

TEST(GlobalConfigLocal, UnreadableFilesFailInit)
{
    const struct
    {
        const char* root;
        // Message boxes expected for this case alone. The counts go 1, 0, 2, so the recorded boxes
        // must be empty again when each case starts.
        size_t boxes;
        // Null when the case does not check the log.
        const char* log;
    } cases[] = {
        {"noenv", 1, nullptr},                                 // environment file missing
        {"broken", 0, "common/config.json is not valid JSON"}, // cut configuration file
        {"none", 2, nullptr},                                  // neither file
    };
    for (const auto& c : cases)
    {
        ScopedResourceRoot root(kLocal + c.root);
        testsupport::LogCapture log;
        CGlobalConfig config;
        EXPECT_FALSE(config.Init()) << c.root;
        EXPECT_FALSE(config.IsInitialised());
        EXPECT_EQ(kengine::RecordedMessageBoxes().size(), c.boxes) << c.root;
        if (c.log != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.log)) << c.root;
        }
    }
}

// The stored device settings over the file's defaults. A stored value that does not load is
// dropped and the defaults used: it must not stop every start.
struct RestoreCase
{
    const char* name;
    // Tells an absent key from a stored empty text; when false, the text is not used.
    bool stored;
    const char* text;
    // True when Init must remove the key from the store and log that it did.
    bool dropped;
    int language;
    bool music;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of raw bytes, so it must stay in the namespace of the type.
void PrintTo(const RestoreCase& c, std::ostream* os)
{
    *os << c.name;
}

// The "full" files give language 1 and music off, so a row expecting 1 and false shows the file's
// values. StoredLacksKeysGivesDefaults stores only language 2 and expects music on: a missing key
// takes the built-in default, true, and not the file's false. An empty text counts as nothing to
// load, so it is neither dropped nor logged.
const RestoreCase kRestoreCases[] = {
    {"NothingStored", false, "", false, 1, false},
    {"EmptyText", true, "", false, 1, false},
    {"StoredWins", true, R"({"default":{"language":3,"audio_music":true}})", false, 3, true},
    {"StoredLacksKeysGivesDefaults", true, R"({"default":{"language":2}})", false, 2, true},
    {"CutTextIsDropped", true, R"({"default":{"language":)", true, 1, false},
    {"NotJsonIsDropped", true, "{oops", true, 1, false},
    {"EmptyArrayIsDropped", true, "[]", true, 1, false},
    {"ArrayIsDropped", true, R"([1,2])", true, 1, false},
    {"NumberIsDropped", true, "5", true, 1, false},
};

class DeviceSettingsRestore : public ::testing::TestWithParam<RestoreCase>
{
};

TEST_P(DeviceSettingsRestore, OverTheFileDefaults)
{
    const RestoreCase& c = GetParam();
    ScopedResourceRoot root(kLocal + "full");
    MemoryStore store;
    if (c.stored)
        store.SetValueForKey("device_settings", c.text);
    CGlobalConfig config;
    config.SetKeyValueStore(&store);
    // Opened before Init, since the message about dropped settings is logged during it.
    testsupport::LogCapture log;
    EXPECT_TRUE(config.Init());
    EXPECT_EQ(config.GetLocalConfig().m_deviceSettings.m_language, c.language);
    EXPECT_EQ(config.GetLocalConfig().m_deviceSettings.m_audioMusic, c.music);
    // The key survives only if it was there and loaded: EmptyText keeps it, NotJsonIsDropped loses
    // it.
    EXPECT_EQ(store.CheckKeyValue("device_settings"), c.stored && !c.dropped);
    EXPECT_EQ(log.Contains("stored device settings do not load; dropped"), c.dropped);
}

// Row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(GlobalConfig, DeviceSettingsRestore, ::testing::ValuesIn(kRestoreCases),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) { return info.param.name; });

TEST(GlobalConfigLocal, StoredDeviceSettingsAreSavedAtOnceAndSurviveARestart)
{
    ScopedResourceRoot root(kLocal + "bare");
    MemoryStore store;
    {
        // The block destroys this config before the second one is built, which stands for the
        // restart.
        CGlobalConfig config;
        config.SetKeyValueStore(&store);
        ASSERT_TRUE(config.Init());
        // A copy: the changes below reach the config only through StoreDeviceSettings.
        CGlobalConfig::SDeviceSettings settings = config.GetDeviceSettings();
        settings.m_language = 3;
        settings.m_notifsCity = false;
        config.StoreDeviceSettings(settings);
        EXPECT_EQ(store.Saves(), 1);
        // All six settings are written, including the four left at their defaults, so a later load
        // finds no key missing.
        EXPECT_EQ(store.GetStringForKey("device_settings", ""),
                  R"({"default":{"language":3,"audio_music":true,"audio_fx":true,"notifs_city":false,)"
                  R"("notifs_team":true,"notifs_manage":true}})");
    }
    // Built from what the first store saved, so the values below have gone through a save.
    MemoryStore reopened(store.File());
    CGlobalConfig config;
    config.SetKeyValueStore(&reopened);
    ASSERT_TRUE(config.Init());
    // The "bare" files give -1, so a 3 can only come from the store.
    EXPECT_EQ(config.GetLocalConfig().m_deviceSettings.m_language, 3);
    EXPECT_FALSE(config.GetLocalConfig().m_deviceSettings.m_notifsCity);
}

TEST(GlobalConfig, CustomValuesAndContentVersionsByName)
{
    CGlobalConfig config;
    // Each list holds name and value pairs. ["bad",3] is skipped because its value is not a string
    // and [5,5] because its name is not one, yet the load as a whole succeeds.
    JsonPtr object = ParseJson(
        R"({"custom2":[["motd","hola"],["bad",3]],"contentVersions":[["CardDefs.json",4],["Hints.json",2],[5,5]]})");
    EXPECT_TRUE(config.LoadFromJson(object.get()));
    EXPECT_EQ(config.GetCustomValues().size(), 1u);
    EXPECT_EQ(config.GetCustomValues().at("motd"), "hola");
    EXPECT_EQ(config.GetContentVersionsByName().size(), 2u);
    EXPECT_EQ(config.GetContentVersionsByName().at("CardDefs.json"), 4);
}

TEST(ShippedConfig, SampleFilesLoad)
{
    ScopedResourceRoot root(KESTROVA_SOURCE_DIR "/assets");
    CGlobalConfig config;
    ASSERT_TRUE(config.Init());
    EXPECT_EQ(config.GetLocalConfig().m_deviceSettings.m_language, -1);
    EXPECT_FALSE(config.GetEnvironment().m_appID.empty());

    std::string text;
    ASSERT_TRUE(Utils::ReadFileContents("common/server/appconfig.json", text));
    // As the storage manager loads the entity: a record under the object's key.
    CDataSnapshot snapshot;
    ASSERT_TRUE(snapshot.SetStorageItem("app_config", text));
    CGlobalConfig::SAppConfig appConfig;
    // Done by hand here; Init does the same for the config's own app configuration.
    appConfig.m_contentVersions.m_localBuildVersion = config.GetLocalConfig().m_buildVersion;
    ASSERT_TRUE(snapshot.LoadKeyObject(appConfig, ""));
    // Ties the shipped files together: changing the content or build version in one of them
    // requires the same change in the other.
    EXPECT_EQ(appConfig.m_contentVersions.m_versionID, config.GetLocalConfig().m_contentVersion);
    EXPECT_EQ(appConfig.m_clientVersions.m_curBuildVersion, config.GetLocalConfig().m_buildVersion);
    EXPECT_FALSE(appConfig.m_adsVars.empty());
}
} // namespace

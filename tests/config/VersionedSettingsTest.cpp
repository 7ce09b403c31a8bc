/*
 * Runs the settings classes nested in CGlobalConfig against small JSON texts and checks the fields
 * they end up with. A record holds sections keyed by tag; most tests parse one with ParseJson,
 * hand it to LoadFromSections and read the members back. Which tags count differs by class, and so
 * does the fate of a field that no section gives: game settings fall back to their defaults, while
 * client versions keep the earlier value. Table-driven suites cover the merge, the build tags and
 * the game settings key by key; single tests look at nested merges, saving, version texts, ad
 * variables and device settings.
 */
#include "ConfigTestSupport.h"
#include "support/LogCapture.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace
{
using Settings = CGlobalConfig::SGameSettings;

// Merging tagged sections, read through "chat_maxUsers" (int), "sponsorReward" (text) and
// "universeFussion" (bool).
struct MergeCase
{
    const char* name;
    const char* sections;
    // False does not mean untouched: sections merged before the bad one still count, so
    // SectionNotAnObjectFails ends at 80 and not at the default 100.
    bool loads;
    int maxUsers;
    const char* reward;
    bool fusion;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of MergeCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

// 100, "5010:1" and false are the defaults, so a row expecting them says that no section supplied
// that setting. Sections apply in the order of the text: default 80 then googleplay 120 gives 120,
// and the two swapped give 80. A value of the wrong type still overwrites: "many" read as a number
// gives 0, not 100.
const MergeCase kMergeCases[] = {
    {"NoSections", "{}", true, 100, "5010:1", false},
    {"DefaultOnly", R"({"default":{"chat_maxUsers":80}})", true, 80, "5010:1", false},
    {"LaterGoogleplayWins", R"({"default":{"chat_maxUsers":80},"googleplay":{"chat_maxUsers":120}})", true,
     120, "5010:1", false},
    {"OrderOfTheObjectCounts", R"({"googleplay":{"chat_maxUsers":120},"default":{"chat_maxUsers":80}})", true,
     80, "5010:1", false},
    {"OtherTagsIgnored",
     R"({"default":{"chat_maxUsers":80},"ios":{"chat_maxUsers":5},"42":{"chat_maxUsers":6}})", true, 80,
     "5010:1", false},
    {"KeysMergeOneByOne",
     R"({"default":{"chat_maxUsers":80,"sponsorReward":"1:2"},"googleplay":{"universeFussion":true}})", true,
     80, "1:2", true},
    {"NullIsSkipped", R"({"default":{"chat_maxUsers":80},"googleplay":{"chat_maxUsers":null}})", true, 80,
     "5010:1", false},
    {"ScalarReplacesOtherKind", R"({"default":{"sponsorReward":7},"googleplay":{"sponsorReward":"9:9"}})",
     true, 100, "9:9", false},
    {"MistypedValueReadsAsZero", R"({"default":{"chat_maxUsers":"many"}})", true, 0, "5010:1", false},
    {"TrueReadsAsOne", R"({"default":{"chat_maxUsers":true}})", true, 1, "5010:1", false},
    {"SectionNotAnObjectFails", R"({"default":{"chat_maxUsers":80},"googleplay":[1,2]})", false, 80, "5010:1",
     false},
    {"RecordNotAnObjectFails", R"([{"chat_maxUsers":80}])", false, 100, "5010:1", false},
};

class SectionMerge : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(SectionMerge, MergesValidSectionsInOrder)
{
    const MergeCase& c = GetParam();
    JsonPtr sections = ParseJson(c.sections);
    Settings settings;
    // EXPECT instead of ASSERT lets the rows that fail to load go on to the field checks, which
    // pin down what a failed load leaves behind.
    EXPECT_EQ(settings.LoadFromSections(sections.get()), c.loads);
    EXPECT_EQ(settings.m_chat_maxUsers, c.maxUsers);
    EXPECT_EQ(settings.m_sponsorReward, c.reward);
    EXPECT_EQ(settings.m_universeFussion, c.fusion);
}

// The row name becomes part of the test name, so it must be unique within its table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GlobalConfig, SectionMerge, ::testing::ValuesIn(kMergeCases),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// The merge of nested objects and arrays, seen on the working object itself.
class MergeProbe : public CGlobalConfig::SGameSettings
{
public:
    // LoadFromSections passes the finished merge to this virtual method. Overriding it records the
    // merged object as text instead of reading settings from it.
    bool LoadSettings(const cJSON* merged) override
    {
        // cJSON allocates the printed text, so it is copied into m_seen and then released with
        // cJSON_free.
        char* text = cJSON_PrintUnformatted(merged);
        m_seen = text;
        cJSON_free(text);
        return true;
    }
    std::string m_seen;
};

TEST(GlobalConfig, NestedObjectsMergeAndTheFirstArrayStays)
{
    // Each key tests one rule: "box" holds a nested object on both sides and a null, "list" an
    // array on both sides, and "n" a number that meets an object.
    JsonPtr sections = ParseJson(R"({
        "default": {"box": {"a": 1, "b": {"x": 1}}, "list": [1], "n": 1},
        "googleplay": {"box": {"b": {"y": 2}, "c": null}, "list": [2, 3], "n": {"deep": true}}
    })");
    MergeProbe probe;
    ASSERT_TRUE(probe.LoadFromSections(sections.get()));
    // Inside "box", "b" gains y beside x and the null "c" is dropped. "n" is replaced in its
    // place. The second array neither replaces nor extends the first: it is appended under the
    // same name, and since cJSON lookups return the first match, [1] is the one a reader gets.
    EXPECT_EQ(probe.m_seen, R"({"box":{"a":1,"b":{"x":1,"y":2}},"list":[1],"n":{"deep":true},"list":[2,3]})");
}

TEST(GlobalConfig, LargeNumbersKeepEveryDigit)
{
    // Single precision would round these to 1767225600 and 5184000000, and the second is also
    // beyond a 32-bit int. The odd last digits make any such narrowing on the way from text to
    // member visible.
    JsonPtr sections = ParseJson(R"({"default":{"deadlineTCTS":1767225601,"chatLogExpiration":5184000123}})");
    Settings settings;
    ASSERT_TRUE(settings.LoadFromSections(sections.get()));
    EXPECT_EQ(settings.m_deadlineTCTS, 1767225601);
    EXPECT_EQ(settings.m_chatLogExpiration, 5184000123.0);
}

// Content versions accept only the section of the local build.
struct ContentCase
{
    const char* name;
    // The local build number; a section counts only when its tag is this number written in
    // decimal, so 42 selects "42".
    int build;
    const char* sections;
    // -2 is the expected result when no section matches.
    int versionID;
};

void PrintTo(const ContentCase& c, std::ostream* os)
{
    *os << c.name;
}

// In OwnBuildOnly the "default" section comes last with 9 and still loses to 5, so the tag decides
// here and not the order.
const ContentCase kContentCases[] = {
    {"OwnBuildOnly", 42, R"({"41":{"versionID":3},"42":{"versionID":5},"default":{"versionID":9}})", 5},
    {"OtherBuild", 41, R"({"41":{"versionID":3},"42":{"versionID":5}})", 3},
    {"NoMatchingSection", 43, R"({"41":{"versionID":3},"42":{"versionID":5}})", -2},
    {"GoogleplayIsNotABuild", 42, R"({"googleplay":{"versionID":7}})", -2},
};

class ContentVersionTags : public ::testing::TestWithParam<ContentCase>
{
};

TEST_P(ContentVersionTags, ReadOnlyTheLocalBuildSection)
{
    const ContentCase& c = GetParam();
    JsonPtr sections = ParseJson(c.sections);
    CGlobalConfig::SContentVersions versions;
    // 77 appears in no row, so an expected -2 must have been written by the load and cannot be a
    // leftover.
    versions.m_versionID = 77;
    versions.m_localBuildVersion = c.build;
    // The load succeeds even when no section matches; a caller learns of that from m_versionID,
    // not from the return value. The build version has to be set before this call because it
    // selects the section.
    ASSERT_TRUE(versions.LoadFromSections(sections.get()));
    EXPECT_EQ(versions.m_versionID, c.versionID);
}

INSTANTIATE_TEST_SUITE_P(GlobalConfig, ContentVersionTags, ::testing::ValuesIn(kContentCases),
                         [](const ::testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

TEST(GlobalConfig, ClientVersionsKeepWhatASectionLacks)
{
    CGlobalConfig::SClientVersions versions;
    JsonPtr first = ParseJson(
        R"({"default":{"min_build_version":10,"cur_build_version":12,"cur_game_version":"1.2.3","app_link":"a"}})");
    ASSERT_TRUE(versions.LoadFromSections(first.get()));
    // The second record names only one field. The other three must survive from the first load,
    // unlike game settings, which return to their defaults on each load.
    JsonPtr second = ParseJson(R"({"googleplay":{"cur_build_version":14}})");
    ASSERT_TRUE(versions.LoadFromSections(second.get()));
    EXPECT_EQ(versions.m_minBuildVersion, 10);
    EXPECT_EQ(versions.m_curBuildVersion, 14);
    EXPECT_EQ(versions.m_curGameVersion.ToString(), "1.2.3");
    EXPECT_EQ(versions.m_appLink, "a");
}

// Every game setting: its default when absent, and the value its own key gives.
struct SettingCase
{
    const char* key;
    // Raw JSON, pasted into the record as it stands, so text values carry their own escaped
    // quotes.
    const char* json; // a non-default value
    // A plain function pointer is enough because the lambdas in SETTING capture nothing.
    std::string (*get)(const Settings&);
    const char* defaultText;
    const char* setText;
};

void PrintTo(const SettingCase& c, std::ostream* os)
{
    *os << c.key;
}

// The Show overloads turn a member into text according to its type, which lets one table hold
// numbers, flags and strings.
std::string Show(int v)
{
    return std::to_string(v);
}
// Without this overload a bool would be promoted to int and shown as 1 or 0.
std::string Show(bool v)
{
    return v ? "true" : "false";
}
std::string Show(double v)
{
    // The default precision of 6 would show 5184000000 as 5.184e+09; 17 digits print it in full
    // and still give 33.5 as "33.5".
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}
std::string Show(const std::string& v)
{
    return v;
}

// Builds the JSON key and the member name from one token: SETTING(sponsorLvl, ...) yields the key
// "sponsorLvl" and a getter for m_sponsorLvl. The two names therefore cannot drift apart, and a
// renamed member stops the table from compiling.
#define SETTING(key, json, def, set)                                                                         \
    SettingCase                                                                                              \
    {                                                                                                        \
#key, json, [](const Settings& s) { return Show(s.m_##key); }, def, set                              \
    }

// The set value has to differ from the default in each row; if they were equal, the row would pass
// even when the key was never read.
const SettingCase kSettingCases[] = {
    SETTING(sponsorLvl, "11", "10", "11"),
    SETTING(sponsorInvitations, "12", "10", "12"),
    SETTING(sponsorRewardPDef, "13", "5147", "13"),
    SETTING(sponsorReward, "\"1:1,2:2\"", "5010:1", "1:1,2:2"),
    SETTING(chat_maxUsers, "14", "100", "14"),
    SETTING(chat_ticksToUpdateInside, "15", "5", "15"),
    SETTING(chat_ticksToUpdateOutside, "16", "20", "16"),
    SETTING(chat_ticksToRefresh, "17", "60", "17"),
    SETTING(chat_maxLifeTime, "18", "86400", "18"),
    SETTING(chat_maxChatLines, "19", "200", "19"),
    SETTING(league_oldPLayers, "false", "true", "false"),
    SETTING(league_resultsTime, "20", "0", "20"),
    SETTING(league_playTime, "21", "1800", "21"),
    SETTING(accountCreationGems, "22", "50", "22"),
    SETTING(ranking_maxUsers, "23", "200", "23"),
    SETTING(ranking_updateTime, "24", "86400", "24"),
    SETTING(rankingAssoc_maxUsers, "25", "50", "25"),
    SETTING(rankingAssoc_updateTime, "26", "3600", "26"),
    SETTING(socialNotifications_UpdateTicks, "27", "1800", "27"),
    SETTING(socialNotifications_ExpirationSeconds, "28", "43200", "28"),
    SETTING(duelsMaxLifeTime, "29", "259200", "29"),
    SETTING(duelMaxUsersToFind, "30", "16", "30"),
    SETTING(duelMaxReports, "31", "20", "31"),
    SETTING(duelMeritScaleFactor, "32", "4", "32"),
    SETTING(associationRequestLifetime, "33.5", "1209600000", "33.5"),
    SETTING(blackBoardExpiration, "34", "1209600000", "34"),
    SETTING(chatLogExpiration, "35", "5184000000", "35"),
    SETTING(leagueExpiration, "36", "1209600000", "36"),
    SETTING(eventsMaxLifetime, "37", "1209600", "37"),
    SETTING(ZRPrivacyURL, "\"z\"", "https://www.vexamobile.example/privacy", "z"),
    SETTING(registerNewMailTemplate, "\"t1\"", "welcome", "t1"),
    SETTING(registerNewMailUnderageTemplate, "\"t2\"", "welcome_underage", "t2"),
    SETTING(changePasswordMailTemplate, "\"t3\"", "reset_password", "t3"),
    SETTING(changePasswordMailUnderageTemplate, "\"t4\"", "reset_password_underage", "t4"),
    SETTING(maxSimultaneousOffers, "38", "40", "38"),
    SETTING(app_pro, "\"pro/\"", "", "pro/"),
    SETTING(content_link, "\"https://c.example/\"", "", "https://c.example/"),
    SETTING(domain_link, "\"d\"", "https://www.kestrova.example", "d"),
    SETTING(support_link, "\"s\"", "https://www.kestrova.example/support", "s"),
    SETTING(terms_link, "\"t\"", "https://www.kestrova.example/legal/terms", "t"),
    SETTING(privacity_link, "\"p\"", "https://www.kestrova.example/legal/privacy", "p"),
    SETTING(recalculateActiveUsersSeconds, "39", "86400", "39"),
    SETTING(activeUserTimeInSeconds, "40", "1296000", "40"),
    SETTING(occupancyMedium, "41", "10000", "41"),
    SETTING(occupancyHigh, "42", "30000", "42"),
    SETTING(occupancyFull, "43", "35000", "43"),
    SETTING(currentTCVersion, "44", "0", "44"),
    SETTING(deadlineTCTS, "45", "0", "45"),
    SETTING(mailDefaultExpireSeconds, "46", "2592000", "46"),
    SETTING(mailExpireAdditionalSeconds, "47", "86400", "47"),
    SETTING(numSessionsForNonBuyerOfferPopup, "54", "4", "54"),
    SETTING(numSessionsForStarterPackOffer, "48", "2", "48"),
    SETTING(numSessionsForStarterPackOfferReminder, "49", "3", "49"),
    SETTING(starterPackOfferExpireSeconds, "50", "129600", "50"),
    SETTING(starterPackId, "51", "5450", "51"),
    SETTING(starterPackOffer, "52", "90", "52"),
    SETTING(universeFussion, "true", "false", "true"),
    SETTING(maxServerTimeDiscrepancy, "53", "300", "53"),
};

class GameSetting : public ::testing::TestWithParam<SettingCase>
{
};

TEST_P(GameSetting, DefaultWhenAbsentAndReadFromItsKey)
{
    // The same object goes through all three stages, since the last one needs a value other than
    // the default to be reset.
    const SettingCase& c = GetParam();
    Settings settings;
    EXPECT_EQ(c.get(settings), c.defaultText);

    // For sponsorLvl this gives {"default":{"sponsorLvl":11}}.
    JsonPtr set = ParseJson(std::string("{\"default\":{\"") + c.key + "\":" + c.json + "}}");
    ASSERT_TRUE(settings.LoadFromSections(set.get()));
    EXPECT_EQ(c.get(settings), c.setText);

    // A later load without the key goes back to the default.
    JsonPtr empty = ParseJson(R"({"default":{}})");
    ASSERT_TRUE(settings.LoadFromSections(empty.get()));
    EXPECT_EQ(c.get(settings), c.defaultText);
}

INSTANTIATE_TEST_SUITE_P(GlobalConfig, GameSetting, ::testing::ValuesIn(kSettingCases),
                         [](const ::testing::TestParamInfo<SettingCase>& info) { return info.param.key; });

TEST(GlobalConfig, GameSettingsAndEnvironmentAreNotSaveable)
{
    // Has to exist before the calls below for their messages to be counted.
    testsupport::LogCapture log;
    JsonPtr object(cJSON_CreateObject());
    EXPECT_FALSE(Settings().SaveSettings(object.get()));
    EXPECT_FALSE(CGlobalConfig::SAppEnvironment().SaveToJson(object.get()));
    // A cJSON object without a child has no members, so the refused saves wrote nothing at all.
    EXPECT_EQ(object->child, nullptr);
    EXPECT_EQ(log.Count("Not saveable"), 2);
    EXPECT_EQ(Settings().GetContentAddressBase(), "");
}

// Version texts.
TEST(GlobalConfig, VersionInfoFromString)
{
    // Each text is read over a version preset to 7.8.9. Parts it lacks keep the preset, so "4.5"
    // gives 4.5.9; a fourth part is ignored; a part that is no number reads as 0, so "x.2" gives
    // 0.2.9.
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {{"1.2.3", "1.2.3"}, {"4.5", "4.5.9"},     {"7", "7.8.9"},
                 {"", "7.8.9"},      {"1.2.3.4", "1.2.3"}, {"x.2", "0.2.9"}};
    for (const auto& c : cases)
    {
        // Created anew for each text, because FromString leaves missing parts alone and an earlier
        // case would otherwise show through.
        CGlobalConfig::SVersionInfo version;
        version.m_major = 7;
        version.m_minor = 8;
        version.m_patch = 9;
        version.FromString(c.text);
        EXPECT_EQ(version.ToString(), c.shown) << c.text;
    }
}

TEST(GlobalConfig, AdsVariablesReplacedOnlyByAnArray)
{
    CGlobalConfig::SAppConfig app;
    // "bad" has no value element. It makes the load return false, yet the two good pairs are kept
    // and usable.
    JsonPtr first = ParseJson(R"({"adsVariables":[["Ad_Level","4"],["Ad_Rate","1.5"],["bad"]]})");
    EXPECT_FALSE(app.LoadFromJson(first.get())); // the malformed pair
    EXPECT_EQ(app.m_adsVars.GetInt("Ad_Level", 1), 4);
    EXPECT_FLOAT_EQ(app.m_adsVars.GetFloat("Ad_Rate", 1.0f), 1.5f);
    EXPECT_EQ(app.m_adsVars.GetInt("Ad_Missing", 1), 1);
    EXPECT_FLOAT_EQ(app.m_adsVars.GetFloat("Ad_Missing", 2.5f), 2.5f);

    // An object in place of the array is skipped without an error, so the level stays 4 and not 9.
    JsonPtr notArray = ParseJson(R"({"adsVariables":{"Ad_Level":"9"}})");
    EXPECT_TRUE(app.LoadFromJson(notArray.get()));
    EXPECT_EQ(app.m_adsVars.GetInt("Ad_Level", 1), 4);

    // A valid array replaces the whole set instead of merging into it: Ad_Level is gone and GetInt
    // returns the fallback 1.
    JsonPtr replaced = ParseJson(R"({"adsVariables":[["Ad_Other","2"]]})");
    EXPECT_TRUE(app.LoadFromJson(replaced.get()));
    EXPECT_EQ(app.m_adsVars.size(), 1u);
    EXPECT_EQ(app.m_adsVars.GetInt("Ad_Level", 1), 1);
}

TEST(GlobalConfig, DeviceSettingsStoredAsOneDefaultSection)
{
    CGlobalConfig::SDeviceSettings settings;
    settings.m_language = 3;
    settings.m_audioFx = false;
    // The text is compared whole, so the order of the keys is part of the expectation.
    EXPECT_EQ(CGlobalConfig::DeviceSettingsToText(settings),
              R"({"default":{"language":3,"audio_music":true,"audio_fx":false,"notifs_city":true,)"
              R"("notifs_team":true,"notifs_manage":true}})");
    CGlobalConfig::SDeviceSettings back;
    JsonPtr stored = ParseJson(CGlobalConfig::DeviceSettingsToText(settings));
    ASSERT_TRUE(back.LoadFromSections(stored.get()));
    EXPECT_EQ(back.m_language, 3);
    EXPECT_FALSE(back.m_audioFx);
    EXPECT_TRUE(back.m_notifsManage);
}
} // namespace

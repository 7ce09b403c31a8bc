// CVexaUserDefaults over the framework bridge: typed values as texts, defaults for absent or
// empty texts, the C library's number rules, and deletions that survive a restart.
#include "support/JvmSupport.h"
#include "support/LogCapture.h"

#include "server/VexaUserDefaults.h"
#include "server/VexaUserDefaults_android.h"

#include <kva_android/JavaVM.h>

#include <memory>
#include <string>

namespace
{
using testsupport::JavaPreferences;
using testsupport::LogCapture;

// Writes and reads values through the user defaults object, and looks at the Java preferences
// directly where the stored text itself matters. Each test starts from cleared preferences and a
// new object. Restart replaces that object after Java has read its file again, so a value found
// afterwards came from disk and not from memory. The deletion tests depend on this, because the
// keys DeleteAllKeys can reach differ between those set in the current run and those left by an
// earlier one.
class UserDefaultsTest : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        JavaPreferences::Clear();
        defaults.reset(CVexaUserDefaults::CreateAndInit(CVexaUserDefaults::TInitInfo()));
    }

    // The app is closed and started again: Java reads its file anew and the game makes a
    // fresh user defaults object.
    void Restart()
    {
        // The old object goes first: in a lone reset with a new pointer, the new object would be
        // created before the old one was destroyed, and the two would overlap. No test needs a
        // flush before this, since Restart keeps pending changes.
        defaults.reset();
        JavaPreferences::Restart();
        defaults.reset(CVexaUserDefaults::CreateAndInit(CVexaUserDefaults::TInitInfo()));
    }

    std::unique_ptr<CVexaUserDefaults> defaults;
};

TEST_F(UserDefaultsTest, CreateAndInitGivesTheAndroidVariantInitialised)
{
    // The cast also gives null for a null pointer, so a failed creation is caught here too.
    EXPECT_NE(dynamic_cast<CVexaUserDefaults_android*>(defaults.get()), nullptr);
    EXPECT_TRUE(defaults->IsInitialized());
    defaults->End();
    EXPECT_FALSE(defaults->IsInitialized());
}

TEST_F(UserDefaultsTest, TypedValuesAreStoredAsTexts)
{
    defaults->SetValueForKey("recommendedMissionOpen", true);
    defaults->SetValueForKey("nextEntityID", -17);
    // 4000000000 is above the int maximum of 2147483647; passed through a signed int it would be
    // stored as -294967296.
    defaults->SetValueForKey("timeShownAdtickets", 4000000000u);
    defaults->SetValueForKey("lastUserID", "user-0042");
    EXPECT_EQ(JavaPreferences::Get("recommendedMissionOpen"), "true");
    EXPECT_EQ(JavaPreferences::Get("nextEntityID"), "-17");
    EXPECT_EQ(JavaPreferences::Get("timeShownAdtickets"), "4000000000");
    EXPECT_EQ(JavaPreferences::Get("lastUserID"), "user-0042");

    // The default is the opposite of the stored value, here and in the last check, so a getter
    // that merely returned its default would fail.
    EXPECT_TRUE(defaults->GetBoolForKey("recommendedMissionOpen", false));
    EXPECT_EQ(defaults->GetIntegerForKey("nextEntityID", 0), -17);
    EXPECT_EQ(defaults->GetUnsignedForKey("timeShownAdtickets", 0), 4000000000u);
    EXPECT_EQ(defaults->GetStringForKey("lastUserID", ""), "user-0042");
    defaults->SetValueForKey("recommendedMissionOpen", false);
    EXPECT_FALSE(defaults->GetBoolForKey("recommendedMissionOpen", true));
}

// What a stored text reads as, through each typed getter.
struct ReadCase
{
    const char* label;
    const char* stored; // nullptr: never set
    bool boolDefault;
    bool asBool;
    int intDefault;
    int asInt;
    unsigned int unsignedDefault;
    unsigned int asUnsigned;
};

// Defaults stand in for missing or empty text, not for text that fails to parse: "abc" with
// default 5 reads as 0. As a bool, "1" and "true" count as true, but "7x" and "TRUE" do not.
// Numbers out of range saturate: 99999999999 gives 2147483647 as int and 4294967295 as unsigned,
// where keeping the low 32 bits would give 1215752191. "-1" wraps to 4294967295 as unsigned.
const ReadCase kReads[] = {
    {"NeverSet", nullptr, true, true, 5, 5, 9u, 9u},
    {"EmptyIsDefault", "", true, true, -3, -3, 12u, 12u},
    {"LeadingNumber", "7x", false, false, 0, 7, 0u, 7u},
    {"NotANumber", "abc", true, false, 5, 0, 5u, 0u},
    {"One", "1", false, true, 0, 1, 0u, 1u},
    {"TrueWord", "true", false, true, 4, 0, 4u, 0u},
    {"UpperTrueIsFalse", "TRUE", true, false, 0, 0, 0u, 0u},
    {"Spaces", "  42 ", false, false, 0, 42, 0u, 42u},
    {"MinusOne", "-1", false, false, 0, -1, 0u, 4294967295u},
    {"IntBeyondRange", "99999999999", false, false, 0, 2147483647, 0u, 4294967295u},
    {"IntBelowRange", "-99999999999", false, false, 0, -2147483647 - 1, 0u, 4294967295u},
};

void PrintTo(const ReadCase& read, std::ostream* os)
{
    *os << read.label;
}

class StoredTextReads : public UserDefaultsTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(StoredTextReads, AsEachType)
{
    const ReadCase& read = GetParam();
    // Skipping the store leaves the key absent, because SetUp has cleared the preferences.
    if (read.stored != nullptr)
        defaults->SetValueForKey("lastMailUser", read.stored);
    EXPECT_EQ(defaults->GetBoolForKey("lastMailUser", read.boolDefault), read.asBool);
    EXPECT_EQ(defaults->GetIntegerForKey("lastMailUser", read.intDefault), read.asInt);
    EXPECT_EQ(defaults->GetUnsignedForKey("lastMailUser", read.unsignedDefault), read.asUnsigned);
    // Presence depends on the text being non-empty, not on its meaning: "abc" is returned as a
    // string and counts as stored, although its number is 0.
    const bool hasText = read.stored != nullptr && read.stored[0] != '\0';
    EXPECT_EQ(defaults->GetStringForKey("lastMailUser", "fallback"), hasText ? read.stored : "fallback");
    EXPECT_EQ(defaults->CheckKeyValue("lastMailUser"), hasText);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredTextReads, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<ReadCase>& info)
                         { return std::string(info.param.label); });

TEST_F(UserDefaultsTest, NullKeyDoesNothing)
{
    LogCapture log;
    defaults->SetValueForKey(nullptr, "x");
    defaults->SetValueForKey(nullptr, 3);
    EXPECT_EQ(defaults->GetStringForKey(nullptr, "fallback"), "fallback");
    EXPECT_FALSE(defaults->CheckKeyValue(nullptr));
    // The deletions have no result to compare; they pass by returning normally.
    defaults->DeleteKey(nullptr);
    defaults->DeleteKeys(nullptr);
    EXPECT_FALSE(log.Contains("Calling SetStringForKey"));
}

TEST_F(UserDefaultsTest, BridgeCallsAreLoggedAtDebugLevel)
{
    LogCapture log;
    defaults->SetValueForKey("authType", "device");
    defaults->GetStringForKey("authType", "");
    // These assertions keep the loop below from passing on an empty log.
    ASSERT_TRUE(log.Contains("Calling SetStringForKey"));
    ASSERT_TRUE(log.Contains("Calling GetStringForKey"));
    for (const testsupport::LogLine& line : log.Lines())
        EXPECT_EQ(line.priority, 3) << line.text; // ANDROID_LOG_DEBUG
}

TEST_F(UserDefaultsTest, WithoutTheBridgeSettersDoNothingAndGettersGiveDefaults)
{
    defaults->SetValueForKey("authType", "device");
    // The bridge loses its JVM until it is set again below. The checks in between are EXPECTs,
    // which do not leave the test early, so the JVM is put back for TearDown and later tests.
    kva_android::SetJavaVM(nullptr);
    defaults->SetValueForKey("authType", "email");
    EXPECT_EQ(defaults->GetStringForKey("authType", "none"), "none");
    EXPECT_EQ(defaults->GetIntegerForKey("nextEntityID", 8), 8);
    EXPECT_FALSE(defaults->CheckKeyValue("authType"));
    kva_android::SetJavaVM(testsupport::Jvm::Start());
    // "device" shows that the "email" write was dropped and not held back for later.
    EXPECT_EQ(defaults->GetStringForKey("authType", "none"), "device");
}

TEST_F(UserDefaultsTest, ValuesSurviveARestart)
{
    // The four bytes F0 9F 8F 86 are a character outside the basic plane, a surrogate pair in
    // Java, which JNI's modified UTF-8 encodes differently from standard UTF-8. The \\n is a
    // backslash and an n, so the preferences file must keep the backslash as well.
    const std::string users =
        "{\"user-0042\":{\"nick\":\"Brannoch \xE2\x9A\xBD\xF0\x9F\x8F\x86\",\"line\":\"a\\nb\"}}";
    defaults->SetValueForKey("USERS", users.c_str());
    defaults->SetValueForKey("nextEntityID", 31);
    Restart();
    EXPECT_EQ(defaults->GetStringForKey("USERS", ""), users);
    EXPECT_EQ(defaults->GetIntegerForKey("nextEntityID", 0), 31);
}

TEST_F(UserDefaultsTest, CheckKeyValueAnswersWhetherAValueIsStored)
{
    EXPECT_FALSE(defaults->CheckKeyValue("sessionToken"));
    defaults->SetValueForKey("sessionToken", "t-91");
    EXPECT_TRUE(defaults->CheckKeyValue("sessionToken"));
    // Storing an empty text amounts to removing the key.
    defaults->SetValueForKey("sessionToken", "");
    EXPECT_FALSE(defaults->CheckKeyValue("sessionToken"));
}

TEST_F(UserDefaultsTest, DeleteKeyStaysDeletedAfterARestart)
{
    defaults->SetValueForKey("ENTITIESDB", "{\"e1\":{}}");
    defaults->SetValueForKey("USERS", "{}");
    defaults->DeleteKey("ENTITIESDB");
    // Checked before and after the restart, since a deletion could take effect in memory and still
    // leave the entry in the file.
    EXPECT_FALSE(defaults->CheckKeyValue("ENTITIESDB"));
    Restart();
    EXPECT_FALSE(defaults->CheckKeyValue("ENTITIESDB"));
    EXPECT_EQ(defaults->GetStringForKey("ENTITIESDB", "none"), "none");
    EXPECT_EQ(defaults->GetStringForKey("USERS", ""), "{}");
}

TEST_F(UserDefaultsTest, DeleteKeysRemovesTheKeysThatBeginWithTheText)
{
    defaults->SetValueForKey("timeShownAdpuTeam", 100);
    defaults->SetValueForKey("timeShownAdkeys", 200);
    defaults->SetValueForKey("USERS", "{}");
    defaults->DeleteKeys("timeShownAd");
    Restart();
    // The stored values were 100 and 200, so 0 can only be the default of a missing key.
    EXPECT_EQ(defaults->GetIntegerForKey("timeShownAdpuTeam", 0), 0);
    EXPECT_EQ(defaults->GetIntegerForKey("timeShownAdkeys", 0), 0);
    EXPECT_TRUE(defaults->CheckKeyValue("USERS"));
}

// The game service carries an older installation's login data over and then deletes all
// keys: after a restart none of it may come back.
TEST_F(UserDefaultsTest, DeleteAllKeysReachesKeysOfAnEarlierRun)
{
    // DeleteAllKeys must reach these names without having seen them set in the current run.
    const char* const earlier[] = {"authType",        "authID",     "hashedPassword", "mainData",
                                   "sessionToken",    "USERS",      "ENTITIESDB",     "nextEntityID",
                                   "timeShownAdheal", "timeShownAd"};
    for (const char* key : earlier)
        defaults->SetValueForKey(key, "old");
    defaults->SetValueForKey("USER_8001", "{}");
    Restart(); // this run has not touched any of them yet

    defaults->DeleteAllKeys();
    defaults->Synchronize();
    Restart();
    for (const char* key : earlier)
        EXPECT_FALSE(defaults->CheckKeyValue(key)) << key;
    // This pins a limit: USER_8001 was set before the restart, so the new object does not know it.
    EXPECT_TRUE(defaults->CheckKeyValue("USER_8001")) << "a per-user key of an earlier run is out of reach";
}

TEST_F(UserDefaultsTest, DeleteAllKeysReachesKeysOfThisRun)
{
    defaults->SetValueForKey("timeShownAdheal", 55);
    defaults->SetValueForKey("USER_u7", "{}");
    // USER_u7 goes because this same object set it, with no restart in between. Synchronize is not
    // called here, yet the deletion must still last.
    defaults->DeleteAllKeys();
    Restart();
    EXPECT_FALSE(defaults->CheckKeyValue("timeShownAdheal"));
    EXPECT_FALSE(defaults->CheckKeyValue("USER_u7"));
}
} // namespace

// The Java side as a device would behave, headless: preferences in a file of the data
// directory that a bad or half-written file cannot destroy, recorded platform calls, no ads.
#include "support/JvmSupport.h"

#include "system/VexaJNI.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using testsupport::JavaPreferences;
using testsupport::JavaRecorder;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class JavaSideTest : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        JavaPreferences::Clear();
        fs::remove(Corrupt());
        fs::remove(Temporary());
    }
    void TearDown() override
    {
        JavaPreferences::Clear();
        testsupport::JvmTest::TearDown();
    }
    static fs::path File() { return fs::path(testsupport::Jvm::DataDir()) / "preferences.properties"; }
    static fs::path Corrupt()
    {
        return fs::path(testsupport::Jvm::DataDir()) / "preferences.properties.corrupt";
    }
    static fs::path Temporary()
    {
        return fs::path(testsupport::Jvm::DataDir()) / "preferences.properties.tmp";
    }
    static fs::path Fixture(const char* name) { return fs::path(KESTROVA_FIXTURES_DIR) / "android" / name; }

    // Calls a static void Java method with text arguments.
    void CallStatic(const char* classPath, const char* name, const char* signature,
                    const std::vector<std::string>& texts)
    {
        CVexaJNI::TMethodInfo info;
        ASSERT_TRUE(CVexaJNI::GetInstance()->GetStaticMethodInfo(info, name, signature, classPath));
        std::vector<jvalue> args;
        for (const std::string& text : texts)
        {
            jvalue value;
            value.l = CVexaJNI::NewJavaString(info.env, text);
            args.push_back(value);
        }
        info.env->CallStaticVoidMethodA(info.classID, info.methodID, args.data());
        EXPECT_FALSE(CVexaJNI::CheckException(info.env, name));
        for (jvalue& value : args)
            info.env->DeleteLocalRef(value.l);
        info.env->DeleteLocalRef(info.classID);
    }

    void SetString(const std::string& key, const std::string& value)
    {
        CallStatic("com/vexamobile/vexaframework/jni/VexaFrameworkNative", "SetStringForKey",
                   "(Ljava/lang/String;Ljava/lang/String;)V", {key, value});
    }
};

// A change is seen at once and reaches the file with the frame's flush, in one rewrite however
// many changes the frame made; a kill before that flush loses only that frame's changes.
TEST_F(JavaSideTest, PreferencesReachTheDataDirectoryAtTheFlush)
{
    EXPECT_EQ(fs::path(JavaPreferences::FilePath()), File());
    SetString("lastUserID", "user-0042");
    JavaPreferences::Flush();
    ASSERT_TRUE(fs::exists(File()));

    for (int i = 1; i <= 50; ++i)
        SetString("nextEntityID", std::to_string(8000 + i));
    EXPECT_EQ(JavaPreferences::Get("nextEntityID"), "8050") << "read back before any flush";
    EXPECT_EQ(ReadFile(File()).find("nextEntityID"), std::string::npos) << "no write per change";
    JavaPreferences::Flush();
    EXPECT_NE(ReadFile(File()).find("nextEntityID=8050"), std::string::npos);
    EXPECT_FALSE(fs::exists(Temporary()));

    SetString("sessionToken", "t-unflushed");
    JavaPreferences::Kill();
    EXPECT_EQ(JavaPreferences::Get("sessionToken"), "");
    EXPECT_EQ(JavaPreferences::Get("nextEntityID"), "8050");
    EXPECT_EQ(JavaPreferences::Get("lastUserID"), "user-0042");
}

// A flush with nothing changed leaves the file alone.
TEST_F(JavaSideTest, AFlushWithoutChangesDoesNotRewriteTheFile)
{
    SetString("lastUserID", "user-0042");
    JavaPreferences::Flush();
    fs::remove(File());
    SetString("lastUserID", "user-0042"); // the same text is no change
    JavaPreferences::Flush();
    EXPECT_FALSE(fs::exists(File()));
}

// A flush that could not write the file is reported to the end of the run, even once a later
// flush wrote it: what the run held in between was never on disk.
TEST_F(JavaSideTest, AFailedFlushStaysReportedAfterALaterOneWritesTheFile)
{
    SetString("lastUserID", "user-0042");
    JavaPreferences::Flush();
    EXPECT_EQ(JavaPreferences::UnsavedFile(), "");
    fs::create_directories(Temporary()); // where the temporary file goes
    SetString("lastUserID", "user-0043");
    JavaPreferences::Flush();
    EXPECT_EQ(JavaPreferences::UnsavedFile(), File().string());
    fs::remove(Temporary());
    SetString("lastUserID", "user-0044");
    JavaPreferences::Flush();
    EXPECT_NE(ReadFile(File()).find("user-0044"), std::string::npos);
    EXPECT_EQ(JavaPreferences::UnsavedFile(), File().string());
    JavaPreferences::Restart();
    EXPECT_EQ(JavaPreferences::UnsavedFile(), "") << "a new run starts clean";
}

// The file is written without Properties.store: every text that needs an escape reads back
// whole after a restart, keys with spaces and separators too.
TEST_F(JavaSideTest, TextsThatNeedEscapesReadBackAfterARestart)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "user-0042"},
        {"separators", "a=b:c#d!e"},
        {"backslashes", "C:\\saves\\slot\\"},
        {"breaks", "line one\nline two\r\n\ttabbed\fform"},
        {"spaces", "  leading and inner  "},
        {"key with = and : and spaces", "v"},
        {"#comment-like key", "!bang"},
        {"json", R"([{"entityType":"mainData","id":"8002","nick":"Se\u00f1or"}])"},
        {"utf8", "Se\xc3\xb1or \xe2\x9a\xbd"},
    };
    for (const auto& entry : cases)
        SetString(entry.first, entry.second);
    JavaPreferences::Restart();
    for (const auto& entry : cases)
        EXPECT_EQ(JavaPreferences::Get(entry.first), entry.second) << entry.first;
}

TEST_F(JavaSideTest, EmptyTextRemovesTheKeyFromTheFile)
{
    SetString("sessionToken", "t-1");
    SetString("sessionToken", "");
    JavaPreferences::Flush();
    EXPECT_EQ(ReadFile(File()).find("sessionToken"), std::string::npos);
    JavaPreferences::Restart();
    EXPECT_EQ(JavaPreferences::Get("sessionToken"), "");
}

// A line that does not parse (a bad \u escape) loses only that line; the file as it was is kept
// beside it, and the other keys read as before.
TEST_F(JavaSideTest, ALineThatDoesNotParseLosesOnlyThatLine)
{
    fs::copy_file(Fixture("preferences_bad_escape.properties"), File());
    JavaPreferences::Restart();
    EXPECT_EQ(JavaPreferences::Get("lastUserID"), "user-0042");
    EXPECT_EQ(JavaPreferences::Get("USERS"), "{\"user-0042\":{\"nick\":\"Brannoch\"}}");
    EXPECT_EQ(JavaPreferences::Get("sessionToken"), "");
    ASSERT_TRUE(fs::exists(Corrupt()));
    EXPECT_EQ(ReadFile(Corrupt()), ReadFile(Fixture("preferences_bad_escape.properties")));

    CallStatic("com/vexamobile/vexaframework/jni/VexaFrameworkNative", "SetStringForKey",
               "(Ljava/lang/String;Ljava/lang/String;)V", {"sessionToken", "tok-2"});
    JavaPreferences::Restart();
    EXPECT_EQ(JavaPreferences::Get("lastUserID"), "user-0042");
    EXPECT_EQ(JavaPreferences::Get("sessionToken"), "tok-2");
    EXPECT_EQ(ReadFile(Corrupt()), ReadFile(Fixture("preferences_bad_escape.properties")));
}

// Continued lines are one entry; a bad line between good ones drops only itself.
TEST_F(JavaSideTest, ContinuedLinesAndCommentsReadAsPropertiesDoes)
{
    {
        std::ofstream out(File(), std::ios::binary);
        out << "# a comment ending in a backslash \\\n"
               "first=one\\\n    two\r\n"
               "bad=\\uZZZZ\n"
               "last=three\\\\\n";
    }
    JavaPreferences::Restart();
    EXPECT_EQ(JavaPreferences::Get("first"), "onetwo");
    EXPECT_EQ(JavaPreferences::Get("bad"), "");
    EXPECT_EQ(JavaPreferences::Get("last"), "three\\");
}

// A file that is not text at all is set aside whole and the app starts with empty preferences.
TEST_F(JavaSideTest, AFileThatIsNotUtf8IsKeptAsideWhole)
{
    {
        std::ofstream out(File(), std::ios::binary);
        out << "lastUserID=user-0042\n\xFF\xFE"
               "broken\n";
    }
    JavaPreferences::Restart();
    EXPECT_EQ(JavaPreferences::Get("lastUserID"), "");
    EXPECT_FALSE(fs::exists(File()));
    ASSERT_TRUE(fs::exists(Corrupt()));
    CallStatic("com/vexamobile/vexaframework/jni/VexaFrameworkNative", "SetStringForKey",
               "(Ljava/lang/String;Ljava/lang/String;)V", {"lastUserID", "user-0099"});
    JavaPreferences::Restart();
    EXPECT_EQ(JavaPreferences::Get("lastUserID"), "user-0099");
}

// A write cut short leaves only the temporary file half-written; the real file is whole.
TEST_F(JavaSideTest, HalfWrittenTemporaryFileDoesNotReplaceTheFile)
{
    fs::copy_file(Fixture("preferences_good.properties"), File());
    fs::copy_file(Fixture("preferences_interrupted.tmp"), Temporary());
    JavaPreferences::Restart();
    EXPECT_EQ(JavaPreferences::Get("USERS"), "{\"user-0042\":{\"nick\":\"Brannoch\"}}");
    EXPECT_EQ(JavaPreferences::Get("lastUserID"), "user-0042");
}

struct RecordedCase
{
    const char* label;
    const char* classPath;
    const char* method;
    const char* signature;
    std::vector<std::string> texts;
    const char* recordedAs;
};

const RecordedCase kRecorded[] = {
    {"Share",
     "com/vexamobile/vexaframework/jni/VexaFrameworkNative",
     "Share",
     "(Ljava/lang/String;)V",
     {"Join Vintner FC!"},
     "VexaFrameworkNative.Share"},
    {"CheckAdAvailable",
     "com/vexamobile/kestrova/Kestrova",
     "CheckAdAvailable",
     "(Ljava/lang/String;)V",
     {"rewardedVideoZone"},
     "Kestrova.CheckAdAvailable"},
    {"ShowAd",
     "com/vexamobile/kestrova/Kestrova",
     "ShowAd",
     "(Ljava/lang/String;)V",
     {"defaultZone"},
     "Kestrova.ShowAd"},
    {"SetupBuildVersion",
     "com/vexamobile/kestrova/GameAnaliticsHelper",
     "setupBuildVersion",
     "(Ljava/lang/String;)V",
     {"1.4.2"},
     "GameAnaliticsHelper.setupBuildVersion"},
    {"SetupAvailableResources",
     "com/vexamobile/kestrova/GameAnaliticsHelper",
     "setupAvailableResources",
     "(Ljava/lang/String;Ljava/lang/String;)V",
     {"coins;gems", "pack;task"},
     "GameAnaliticsHelper.setupAvailableResources"},
};

void PrintTo(const RecordedCase& recorded, std::ostream* os)
{
    *os << recorded.label;
}

class RecordedCall : public JavaSideTest, public ::testing::WithParamInterface<RecordedCase>
{
};

TEST_P(RecordedCall, IsReadBackWithItsArguments)
{
    const RecordedCase& recorded = GetParam();
    CallStatic(recorded.classPath, recorded.method, recorded.signature, recorded.texts);
    const auto calls = JavaRecorder::Calls(recorded.recordedAs);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], recorded.texts);
}

INSTANTIATE_TEST_SUITE_P(Java, RecordedCall, ::testing::ValuesIn(kRecorded),
                         [](const ::testing::TestParamInfo<RecordedCase>& info)
                         { return std::string(info.param.label); });

TEST_F(JavaSideTest, NumbersAreRecordedAsJavaPrintsThem)
{
    CVexaJNI::TMethodInfo info;
    ASSERT_TRUE(CVexaJNI::GetInstance()->GetStaticMethodInfo(
        info, "SignalEventWithFlowType", "(ILjava/lang/String;FLjava/lang/String;Ljava/lang/String;)V",
        "com/vexamobile/kestrova/GameAnaliticsHelper"));
    jstring currency = CVexaJNI::NewJavaString(info.env, "coins");
    jstring type = CVexaJNI::NewJavaString(info.env, "FUSION");
    jstring item = CVexaJNI::NewJavaString(info.env, "card-17");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, 2, currency, 150.5f, type, item);
    EXPECT_FALSE(CVexaJNI::CheckException(info.env, "SignalEventWithFlowType"));
    info.env->DeleteLocalRef(item);
    info.env->DeleteLocalRef(type);
    info.env->DeleteLocalRef(currency);
    info.env->DeleteLocalRef(info.classID);
    const auto calls = JavaRecorder::Calls("GameAnaliticsHelper.SignalEventWithFlowType");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"2", "coins", "150.5", "FUSION", "card-17"}));
}

TEST_F(JavaSideTest, RecorderKeepsTheOrderOfCalls)
{
    CallStatic("com/vexamobile/vexaframework/jni/VexaFrameworkNative", "CancelAllNotifications", "()V", {});
    CallStatic("com/vexamobile/kestrova/Kestrova", "SendRateUsEvent", "()V", {});
    CallStatic("com/vexamobile/vexaframework/jni/VexaFrameworkNative", "OpenURL", "(Ljava/lang/String;)V",
               {"https://kestrova.example"});
    EXPECT_EQ(JavaRecorder::Names(),
              (std::vector<std::string>{"VexaFrameworkNative.CancelAllNotifications",
                                        "Kestrova.SendRateUsEvent", "VexaFrameworkNative.OpenURL"}));
    EXPECT_EQ(JavaRecorder::Calls("Kestrova.SendRateUsEvent"), std::vector<std::vector<std::string>>{{}});
}
} // namespace

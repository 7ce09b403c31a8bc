// CVexaJNI: the calling thread's environment, lookups with their error lines, field readers,
// texts across the boundary, and no local reference or pending exception left behind.
#include "support/JvmSupport.h"
#include "support/LogCapture.h"

#include "system/VexaJNI.h"

#include <kva_android/JavaVM.h>

#include <string>
#include <thread>

namespace
{
using testsupport::LogCapture;

class VexaJNITest : public testsupport::JvmTest
{
protected:
    CVexaJNI* jni = CVexaJNI::GetInstance();
};

// How many live Java threads carry the name GetJNIEnv attaches with.
int AttachedNativeThreads(JNIEnv* env)
{
    jclass sample = env->FindClass("com/kestrova/fixtures/JniSample");
    jmethodID count = env->GetStaticMethodID(sample, "countThreadsNamed", "(Ljava/lang/String;)I");
    jstring name = CVexaJNI::NewJavaString(env, "VexaNative");
    int threads = env->CallStaticIntMethod(sample, count, name);
    CVexaJNI::CheckException(env, "countThreadsNamed");
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(sample);
    return threads;
}

TEST_F(VexaJNITest, GameThreadGetsItsOwnEnvironment)
{
    EXPECT_EQ(jni->GetJNIEnv(), Env());
}

TEST_F(VexaJNITest, OtherThreadIsAttachedOnFirstCallAndDetachedWhenItEnds)
{
    JNIEnv* first = nullptr;
    JNIEnv* second = nullptr;
    int attachedWhileRunning = 0;
    std::thread worker(
        [&]()
        {
            first = jni->GetJNIEnv();
            second = jni->GetJNIEnv();
            if (first != nullptr)
                attachedWhileRunning = AttachedNativeThreads(first);
        });
    worker.join();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "the thread stays attached between calls";
    EXPECT_NE(first, Env());
    EXPECT_EQ(attachedWhileRunning, 1);
    EXPECT_EQ(AttachedNativeThreads(Env()), 0) << "a finished thread must not stay attached";
}

TEST_F(VexaJNITest, WithoutJavaVMThereIsNoEnvironment)
{
    LogCapture log;
    kva_android::SetJavaVM(nullptr);
    CVexaJNI::TMethodInfo info;
    EXPECT_EQ(jni->GetJNIEnv(), nullptr);
    EXPECT_FALSE(jni->GetStaticMethodInfo(info, "OpenURL", "(Ljava/lang/String;)V",
                                          "com/vexamobile/vexaframework/jni/VexaFrameworkNative"));
    EXPECT_EQ(jni->GetClassID("com/vexamobile/kestrova/Kestrova"), nullptr);
    EXPECT_TRUE(log.Contains("the Java VM is not set"));
}

struct LookupCase
{
    const char* label;
    const char* classPath;
    const char* method;
    const char* signature;
    const char* logLine;
};

const LookupCase kFailedLookups[] = {
    {"MissingClass", "com/vexamobile/kestrova/NoSuchActivity", "ShowAd", "(Ljava/lang/String;)V",
     "Failed to find class of com/vexamobile/kestrova/NoSuchActivity"},
    {"MissingMethod", "com/vexamobile/kestrova/Kestrova", "ShowInterstitial", "()V",
     "Failed to find static method id of ShowInterstitial"},
    {"WrongSignature", "com/vexamobile/kestrova/Kestrova", "ShowAd", "()V",
     "Failed to find static method id of ShowAd"},
    {"InstanceMethodAsStatic", "com/vexamobile/kestrova/KBWebView", "removeWebView", "()V",
     "Failed to find static method id of removeWebView"},
};

void PrintTo(const LookupCase& lookup, std::ostream* os)
{
    *os << lookup.label;
}

class FailedLookup : public VexaJNITest, public ::testing::WithParamInterface<LookupCase>
{
};

// The failure is logged, nothing is filled in, and no Java exception stays pending (the next
// JNI call would otherwise be illegal; -Xcheck:jni reports it).
TEST_P(FailedLookup, LogsAndLeavesNoPendingException)
{
    const LookupCase& lookup = GetParam();
    LogCapture log;
    CVexaJNI::TMethodInfo info;
    EXPECT_FALSE(jni->GetStaticMethodInfo(info, lookup.method, lookup.signature, lookup.classPath));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
    EXPECT_TRUE(log.Contains(lookup.logLine)) << lookup.logLine;
    EXPECT_FALSE(Env()->ExceptionCheck());
}

INSTANTIATE_TEST_SUITE_P(Lookups, FailedLookup, ::testing::ValuesIn(kFailedLookups),
                         [](const ::testing::TestParamInfo<LookupCase>& info)
                         { return std::string(info.param.label); });

TEST_F(VexaJNITest, FoundStaticMethodFillsTheRecord)
{
    CVexaJNI::TMethodInfo info;
    ASSERT_TRUE(jni->GetStaticMethodInfo(info, "IsAdAvailable", "()Z", "com/vexamobile/kestrova/Kestrova"));
    EXPECT_EQ(info.env, Env());
    ASSERT_NE(info.classID, nullptr);
    ASSERT_NE(info.methodID, nullptr);
    EXPECT_FALSE(info.env->CallStaticBooleanMethod(info.classID, info.methodID)) << "no ad is ever available";
    EXPECT_FALSE(CVexaJNI::CheckException(info.env, "IsAdAvailable"));
    jni->DeleteClassRef(info.classID);
}

class FieldReaders : public VexaJNITest
{
protected:
    void SetUp() override
    {
        VexaJNITest::SetUp();
        CVexaJNI::TMethodInfo info;
        ASSERT_TRUE(jni->GetStaticMethodInfo(info, "make", "()Lcom/kestrova/fixtures/JniSample;",
                                             "com/kestrova/fixtures/JniSample"));
        sampleClass = info.classID;
        sample = Env()->CallStaticObjectMethod(info.classID, info.methodID);
        ASSERT_FALSE(CVexaJNI::CheckException(Env(), "make"));
        ASSERT_NE(sample, nullptr);
    }
    void TearDown() override
    {
        Env()->DeleteLocalRef(sample);
        jni->DeleteClassRef(sampleClass);
        VexaJNITest::TearDown();
    }
    jclass sampleClass = nullptr;
    jobject sample = nullptr;
};

TEST_F(FieldReaders, ReadEachTypeOfField)
{
    EXPECT_EQ(jni->GetJNIIntField(sampleClass, sample, "count"), 42);
    EXPECT_EQ(jni->GetJNILongField(sampleClass, sample, "big"), 1LL << 40);
    EXPECT_FLOAT_EQ(jni->GetJNIFloatField(sampleClass, sample, "ratio"), 0.25f);
    EXPECT_EQ(jni->GetJNIStringField(sampleClass, sample, "name"), "Orla Vintner");
}

TEST_F(FieldReaders, NullStringFieldReadsEmpty)
{
    EXPECT_EQ(jni->GetJNIStringField(sampleClass, sample, "nothing"), "");
}

TEST_F(FieldReaders, MissingOrMistypedFieldReadsZeroWithoutPendingException)
{
    LogCapture log;
    EXPECT_EQ(jni->GetJNIIntField(sampleClass, sample, "absent"), 0);
    EXPECT_EQ(jni->GetJNIIntField(sampleClass, sample, "big"), 0) << "a long field is not an int field";
    EXPECT_EQ(jni->GetJNIStringField(sampleClass, sample, "count"), "");
    EXPECT_FALSE(Env()->ExceptionCheck());
    EXPECT_EQ(log.Count("Failed to find field"), 3);
}

// Under -Xcheck:jni the JVM warns when a frame holds more local references than it planned
// for: 40 reads each leaking one reference would exceed the frame asked for here.
TEST_F(FieldReaders, LeaveNoLocalReferenceBehind)
{
    ASSERT_EQ(Env()->PushLocalFrame(1), JNI_OK);
    for (int i = 0; i < 40; ++i)
    {
        jni->GetJNIStringField(sampleClass, sample, "name");
        jni->GetJNIIntField(sampleClass, sample, "count");
    }
    Env()->PopLocalFrame(nullptr);
    EXPECT_TRUE(testsupport::Jvm::JniWarnings().empty());
}

struct TextCase
{
    const char* label;
    const char* text;
    int javaLength; // UTF-16 units
};

const TextCase kTexts[] = {
    {"Ascii", "Vintner FC", 10},
    {"Empty", "", 0},
    {"Accents", "Peñarroja Añil", 14},
    {"OutsideBasicPlane", "gol \xF0\x9F\x8E\x89", 6}, // a surrogate pair in Java
    {"EmbeddedJson", "{\"nick\":\"Zorv\\u00e9\",\"tag\":\"\xE2\x9A\xBD\"}", 31},
};

void PrintTo(const TextCase& text, std::ostream* os)
{
    *os << text.label;
}

class TextRoundTrip : public VexaJNITest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(TextRoundTrip, KeepsEveryCharacter)
{
    const TextCase& text = GetParam();
    CVexaJNI::TMethodInfo echo;
    CVexaJNI::TMethodInfo length;
    ASSERT_TRUE(jni->GetStaticMethodInfo(echo, "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                                         "com/kestrova/fixtures/JniSample"));
    ASSERT_TRUE(jni->GetStaticMethodInfo(length, "length", "(Ljava/lang/String;)I",
                                         "com/kestrova/fixtures/JniSample"));
    jstring value = CVexaJNI::NewJavaString(Env(), text.text);
    EXPECT_EQ(Env()->CallStaticIntMethod(length.classID, length.methodID, value), text.javaLength);
    ASSERT_FALSE(CVexaJNI::CheckException(Env(), "length"));
    jstring back = static_cast<jstring>(Env()->CallStaticObjectMethod(echo.classID, echo.methodID, value));
    ASSERT_FALSE(CVexaJNI::CheckException(Env(), "echo"));
    EXPECT_EQ(CVexaJNI::GetString(Env(), back), text.text);
    Env()->DeleteLocalRef(back);
    Env()->DeleteLocalRef(value);
    jni->DeleteClassRef(echo.classID);
    jni->DeleteClassRef(length.classID);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTrip, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase>& info)
                         { return std::string(info.param.label); });

TEST_F(VexaJNITest, InvalidUtf8BecomesReplacementCharacter)
{
    jstring value = CVexaJNI::NewJavaString(Env(), "club \xC3");
    EXPECT_EQ(CVexaJNI::GetString(Env(), value), "club \xEF\xBF\xBD");
    Env()->DeleteLocalRef(value);
    EXPECT_EQ(CVexaJNI::NewJavaString(Env(), static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(CVexaJNI::GetString(Env(), nullptr), "");
}

TEST_F(VexaJNITest, ThrownJavaExceptionIsLoggedAndCleared)
{
    LogCapture log;
    CVexaJNI::TMethodInfo info;
    ASSERT_TRUE(jni->GetStaticMethodInfo(info, "fail", "()V", "com/kestrova/fixtures/JniSample"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    EXPECT_TRUE(CVexaJNI::CheckException(info.env, "fail"));
    EXPECT_FALSE(info.env->ExceptionCheck());
    EXPECT_FALSE(CVexaJNI::CheckException(info.env, "fail")) << "nothing left pending";
    EXPECT_TRUE(log.Contains("Java exception in fail: java.lang.IllegalStateException: sample failure"));
    jni->DeleteClassRef(info.classID);
}

TEST_F(VexaJNITest, InitAndEndToggleTheFlag)
{
    EXPECT_TRUE(jni->Init());
    EXPECT_TRUE(jni->IsInitialized());
    jni->End();
    EXPECT_FALSE(jni->IsInitialized());
    EXPECT_EQ(CVexaJNI::GetInstance(), jni);
}
} // namespace

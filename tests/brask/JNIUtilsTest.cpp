// JNIUtils over a stand-in Java VM whose function tables answer from a small class registry.
#include "BraskCoreLib/JNIUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using BraskCoreLib::JniMethodInfo;
using BraskCoreLib::JNIUtils;

namespace
{
// The stand-in knows one class with one static method.
const char* const kClass = "com/vexamobile/vexaframework/jni/VexaFrameworkNative";
const char* const kMethod = "OpenURL";
const char* const kSignature = "(Ljava/lang/String;)V";

// Only the addresses of these two tags are used, as opaque class and method handles that the tests
// compare by identity.
int s_fakeClassTag = 0;
int s_fakeMethodTag = 0;
// Attachment is kept per thread, as in a real VM. A new std::thread begins with false, while SetUp
// marks the thread that runs the test as attached.
thread_local bool t_attached = false;
// Raised by a failed lookup in the fakes below and lowered only by FakeExceptionClear and SetUp,
// so a test can tell whether the failure was cleaned up.
bool s_exceptionPending = false;
int s_deletedRefs = 0;
int s_attaches = 0;
int s_detaches = 0;

JNINativeInterface_ s_envFunctions;
JNIEnv s_env;
JNIInvokeInterface_ s_vmFunctions;
JavaVM s_vm;

jclass JNICALL FakeFindClass(JNIEnv*, const char* name)
{
    if (strcmp(name, kClass) == 0)
    {
        return reinterpret_cast<jclass>(&s_fakeClassTag);
    }
    s_exceptionPending = true;
    return nullptr;
}

// Name and signature must both match, so "OpenURL" with "()V" fails just like an unknown name:
// null is returned and an exception is left pending. The class argument is not looked at.
jmethodID JNICALL FakeGetStaticMethodID(JNIEnv*, jclass, const char* name, const char* sig)
{
    if (strcmp(name, kMethod) == 0 && strcmp(sig, kSignature) == 0)
    {
        return reinterpret_cast<jmethodID>(&s_fakeMethodTag);
    }
    s_exceptionPending = true;
    return nullptr;
}

jboolean JNICALL FakeExceptionCheck(JNIEnv*)
{
    return s_exceptionPending ? JNI_TRUE : JNI_FALSE;
}
void JNICALL FakeExceptionClear(JNIEnv*)
{
    s_exceptionPending = false;
}
void JNICALL FakeDeleteLocalRef(JNIEnv*, jobject)
{
    ++s_deletedRefs;
}

// Answers for the calling thread. A detached thread gets JNI_EDETACHED and a null environment,
// which is the caller's cue to attach.
jint JNICALL FakeGetEnv(JavaVM*, void** env, jint)
{
    if (!t_attached)
    {
        *env = nullptr;
        return JNI_EDETACHED;
    }
    *env = &s_env;
    return JNI_OK;
}

jint JNICALL FakeAttach(JavaVM*, void** env, void*)
{
    t_attached = true;
    ++s_attaches;
    *env = &s_env;
    return JNI_OK;
}

jint JNICALL FakeDetach(JavaVM*)
{
    t_attached = false;
    ++s_detaches;
    return JNI_OK;
}

class JNIUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Zeroing leaves a null pointer in each table entry not assigned below. If JNIUtils comes
        // to call another JNI function, a fake for it has to be added here first.
        memset(&s_envFunctions, 0, sizeof(s_envFunctions));
        s_envFunctions.FindClass = &FakeFindClass;
        s_envFunctions.GetStaticMethodID = &FakeGetStaticMethodID;
        s_envFunctions.ExceptionCheck = &FakeExceptionCheck;
        s_envFunctions.ExceptionClear = &FakeExceptionClear;
        s_envFunctions.DeleteLocalRef = &FakeDeleteLocalRef;
        s_env.functions = &s_envFunctions;
        memset(&s_vmFunctions, 0, sizeof(s_vmFunctions));
        s_vmFunctions.GetEnv = &FakeGetEnv;
        s_vmFunctions.AttachCurrentThread = &FakeAttach;
        s_vmFunctions.DetachCurrentThread = &FakeDetach;
        s_vm.functions = &s_vmFunctions;
        s_exceptionPending = false;
        s_deletedRefs = s_attaches = s_detaches = 0;
        t_attached = true;
    }
    // JNIUtils is reached through getInstance and keeps its VM between tests, so the pointer to
    // s_vm is taken back after each one.
    void TearDown() override { JNIUtils::getInstance()->setJavaVM(nullptr); }
};

TEST_F(JNIUtilsTest, WithoutAVmThereIsNoEnvironmentAndNoLookup)
{
    JNIUtils::getInstance()->setJavaVM(nullptr);
    JniMethodInfo info;
    EXPECT_EQ(JNIUtils::getInstance()->getEnv(), nullptr);
    EXPECT_FALSE(JNIUtils::getInstance()->getStaticMethodInfo(info, kMethod, kSignature, kClass));
    EXPECT_EQ(info.env, nullptr);
}

TEST_F(JNIUtilsTest, FindsAStaticMethodAndFillsTheRecord)
{
    JNIUtils::getInstance()->setJavaVM(&s_vm);
    JniMethodInfo info;
    ASSERT_TRUE(JNIUtils::getInstance()->getStaticMethodInfo(info, kMethod, kSignature, kClass));
    EXPECT_EQ(info.env, &s_env);
    EXPECT_EQ(info.classID, reinterpret_cast<jclass>(&s_fakeClassTag));
    EXPECT_EQ(info.methodID, reinterpret_cast<jmethodID>(&s_fakeMethodTag));
    EXPECT_EQ(s_deletedRefs, 0) << "the class reference belongs to the caller";
}

struct LookupFailure
{
    const char* name;
    const char* method;
    const char* signature;
    const char* classPath;
    // How many DeleteLocalRef calls the failure must cause: 0 when FindClass returned nothing to
    // release, 1 when the class was found but the method was not.
    int deletedRefs;
};

class JNIUtilsFailureTest : public JNIUtilsTest, public ::testing::WithParamInterface<LookupFailure>
{
};

TEST_P(JNIUtilsFailureTest, FailsClearsThePendingExceptionAndReleasesTheClass)
{
    const LookupFailure& c = GetParam();
    JNIUtils::getInstance()->setJavaVM(&s_vm);
    JniMethodInfo info;
    EXPECT_FALSE(JNIUtils::getInstance()->getStaticMethodInfo(info, c.method, c.signature, c.classPath));
    // The fake lookup raised this flag on its way to failing, so finding it false proves that
    // ExceptionClear was called. With a real VM, a pending exception would make most later JNI
    // calls on the thread invalid.
    EXPECT_FALSE(s_exceptionPending);
    EXPECT_EQ(s_deletedRefs, c.deletedRefs);
    EXPECT_EQ(info.methodID, nullptr);
}

const LookupFailure kFailures[] = {
    {"UnknownClass", kMethod, kSignature, "com/example/Missing", 0},
    {"UnknownMethod", "Missing", kSignature, kClass, 1},
    {"WrongSignature", kMethod, "()V", kClass, 1},
};

// GoogleTest builds the test names from this field, so each row needs a unique name made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Lookups, JNIUtilsFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<LookupFailure>& info)
                         { return std::string(info.param.name); });

// The worker starts detached, so its first getEnv has to attach it. The second finds the thread
// attached, which keeps the attach count at 1.
TEST_F(JNIUtilsTest, AnotherThreadIsAttachedOnceAndDetachedWhenItEnds)
{
    JNIUtils::getInstance()->setJavaVM(&s_vm);
    JNIEnv* first = nullptr;
    JNIEnv* second = nullptr;
    std::thread worker(
        [&]
        {
            first = JNIUtils::getInstance()->getEnv();
            second = JNIUtils::getInstance()->getEnv();
        });
    // The counters and both pointers are plain variables written by the worker. Joining first
    // makes those writes visible here and lets the detach at thread end be counted.
    worker.join();
    EXPECT_EQ(first, &s_env);
    EXPECT_EQ(second, &s_env);
    EXPECT_EQ(s_attaches, 1);
    EXPECT_EQ(s_detaches, 1);
}
} // namespace

// Every Java method the library calls and every native method Java declares must exist on the
// Java side with exactly the signature the native code uses.
#include "support/JvmSupport.h"

#include <jni.h>

#include <string>

extern "C" JNIEXPORT void JNICALL
Java_com_vexamobile_kestrova_RegistrationIntentService_sendRegistrationToServer(JNIEnv*, jclass, jstring);
extern "C" JNIEXPORT void JNICALL Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback(JNIEnv*,
                                                                                              jclass);

namespace
{
struct JavaMethod
{
    const char* label;
    const char* classPath;
    const char* name;
    const char* signature;
    bool isStatic;
};

const char* const kActivity = "com/vexamobile/kestrova/Kestrova";
const char* const kAnalytics = "com/vexamobile/kestrova/GameAnaliticsHelper";
const char* const kFramework = "com/vexamobile/vexaframework/jni/VexaFrameworkNative";
const char* const kWebView = "com/vexamobile/kestrova/KBWebView";

const JavaMethod kBridgeTable[] = {
    {"nativeCrashed", kActivity, "nativeCrashed", "()V", true},
    {"IsAdAvailable", kActivity, "IsAdAvailable", "()Z", true},
    {"CheckAdAvailable", kActivity, "CheckAdAvailable", "(Ljava/lang/String;)V", true},
    {"ShowAd", kActivity, "ShowAd", "(Ljava/lang/String;)V", true},
    {"SendRateUsEvent", kActivity, "SendRateUsEvent", "()V", true},
    {"SendTokenToServer", "com/vexamobile/kestrova/RegistrationIntentService", "SendTokenToServer", "()V",
     true},
    {"initializeWithGameKey", kAnalytics, "initializeWithGameKey", "(Ljava/lang/String;Ljava/lang/String;)V",
     true},
    {"setupLog", kAnalytics, "setupLog", "(II)V", true},
    {"setupBuildVersion", kAnalytics, "setupBuildVersion", "(Ljava/lang/String;)V", true},
    {"setupAvailableResources", kAnalytics, "setupAvailableResources",
     "(Ljava/lang/String;Ljava/lang/String;)V", true},
    {"setupCustomDimension", kAnalytics, "setupCustomDimension", "(ILjava/lang/String;)V", true},
    {"setCustomDimension", kAnalytics, "setCustomDimension", "(ILjava/lang/String;)V", true},
    {"SignalEventWithFlowType", kAnalytics, "SignalEventWithFlowType",
     "(ILjava/lang/String;FLjava/lang/String;Ljava/lang/String;)V", true},
    {"SignalErrorEvent", kAnalytics, "SignalErrorEvent", "(ILjava/lang/String;)V", true},
    {"SignalDesignEvent", kAnalytics, "SignalDesignEvent", "(Ljava/lang/String;I)V", true},
    {"SignalProgressionEvent", kAnalytics, "SignalProgressionEventWithProgresionStatus",
     "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", true},
    {"SetStringForKey", kFramework, "SetStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V", true},
    {"GetStringForKey", kFramework, "GetStringForKey", "(Ljava/lang/String;)Ljava/lang/String;", true},
    {"OpenURL", kFramework, "OpenURL", "(Ljava/lang/String;)V", true},
    {"ScheduleNotification", kFramework, "ScheduleNotification", "(Ljava/lang/String;I)V", true},
    {"CancelAllNotifications", kFramework, "CancelAllNotifications", "()V", true},
    {"Share", kFramework, "Share", "(Ljava/lang/String;)V", true},
    {"loadingIndicator", "com/vexastudios/vexabrask/jni/VexaBraskNative", "loadingIndicator", "(ZIIZ)V",
     true},
    {"getKBWebView", kWebView, "getKBWebView", "()Ljava/lang/Object;", true},
    {"displayWebView", kWebView, "displayWebView", "(IIII)V", false},
    {"updateURL", kWebView, "updateURL", "(Ljava/lang/String;)V", false},
    {"removeWebView", kWebView, "removeWebView", "()V", false},
};

// Near misses that must not be found, so the lookups above really compare signatures.
const JavaMethod kWrongSignatures[] = {
    {"OpenURLReturningInt", kFramework, "OpenURL", "(Ljava/lang/String;)I", true},
    {"ScheduleNotificationLongTime", kFramework, "ScheduleNotification", "(Ljava/lang/String;J)V", true},
    {"loadingIndicatorAllInts", "com/vexastudios/vexabrask/jni/VexaBraskNative", "loadingIndicator",
     "(IIII)V", true},
    {"SignalDesignEventFloat", kAnalytics, "SignalDesignEvent", "(Ljava/lang/String;F)V", true},
    {"displayWebViewStatic", kWebView, "displayWebView", "(IIII)V", true},
    {"GetStringForKeyWrongCase", kFramework, "getStringForKey", "(Ljava/lang/String;)Ljava/lang/String;",
     true},
};

void PrintTo(const JavaMethod& method, std::ostream* os)
{
    *os << method.label;
}

bool MethodExists(JNIEnv* env, const JavaMethod& method)
{
    jclass owner = env->FindClass(method.classPath);
    if (owner == nullptr)
    {
        env->ExceptionClear();
        return false;
    }
    jmethodID id = method.isStatic ? env->GetStaticMethodID(owner, method.name, method.signature)
                                   : env->GetMethodID(owner, method.name, method.signature);
    if (id == nullptr)
        env->ExceptionClear();
    env->DeleteLocalRef(owner);
    return id != nullptr;
}

class BridgeTable : public testsupport::JvmTest, public ::testing::WithParamInterface<JavaMethod>
{
};

TEST_P(BridgeTable, JavaDeclaresTheMethodTheLibraryCalls)
{
    const JavaMethod& method = GetParam();
    EXPECT_TRUE(MethodExists(Env(), method)) << method.classPath << "." << method.name << method.signature;
}

INSTANTIATE_TEST_SUITE_P(Java, BridgeTable, ::testing::ValuesIn(kBridgeTable),
                         [](const ::testing::TestParamInfo<JavaMethod>& info)
                         { return std::string(info.param.label); });

class WrongSignature : public testsupport::JvmTest, public ::testing::WithParamInterface<JavaMethod>
{
};

TEST_P(WrongSignature, IsNotFound)
{
    const JavaMethod& method = GetParam();
    EXPECT_FALSE(MethodExists(Env(), method)) << method.classPath << "." << method.name << method.signature;
}

INSTANTIATE_TEST_SUITE_P(Java, WrongSignature, ::testing::ValuesIn(kWrongSignatures),
                         [](const ::testing::TestParamInfo<JavaMethod>& info)
                         { return std::string(info.param.label); });

// RegisterNatives fails unless Java declares a native method of that name and signature, so
// these bind the library's exported functions exactly as the JVM would resolve them.
struct NativeMethod
{
    const char* label;
    const char* classPath;
    const char* name;
    const char* signature;
    void* function;
};

const NativeMethod kNatives[] = {
    {"sendRegistrationToServer", "com/vexamobile/kestrova/RegistrationIntentService",
     "sendRegistrationToServer", "(Ljava/lang/String;)V",
     reinterpret_cast<void*>(
         &Java_com_vexamobile_kestrova_RegistrationIntentService_sendRegistrationToServer)},
    {"onAddRewardedCallback", kActivity, "onAddRewardedCallback", "()V",
     reinterpret_cast<void*>(&Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback)},
};

void PrintTo(const NativeMethod& native, std::ostream* os)
{
    *os << native.label;
}

class NativeTable : public testsupport::JvmTest, public ::testing::WithParamInterface<NativeMethod>
{
};

TEST_P(NativeTable, JavaDeclaresTheNativeTheLibraryExports)
{
    const NativeMethod& native = GetParam();
    JNIEnv* env = Env();
    jclass owner = env->FindClass(native.classPath);
    ASSERT_NE(owner, nullptr);
    JNINativeMethod binding{const_cast<char*>(native.name), const_cast<char*>(native.signature),
                            native.function};
    EXPECT_EQ(env->RegisterNatives(owner, &binding, 1), JNI_OK) << native.name << native.signature;
    if (env->ExceptionCheck())
        env->ExceptionClear();
    env->DeleteLocalRef(owner);
}

INSTANTIATE_TEST_SUITE_P(Java, NativeTable, ::testing::ValuesIn(kNatives),
                         [](const ::testing::TestParamInfo<NativeMethod>& info)
                         { return std::string(info.param.label); });
} // namespace

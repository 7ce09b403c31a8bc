// Local notifications and the remote-notification bridge against the Java side.
#include "support/JvmSupport.h"
#include "support/LogCapture.h"

#include "MediaTestSupport.h"

#include "server/VexaServer.h"
#include "system/Notifications.h"
#include "system/VexaJavaCallbacks.h"
#include "system/VexaMainThreadQueue.h"
#include "system/VexaNotificationsMgr.h"

#include <android/log.h>
#include <kva_android/JavaVM.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::JavaRecorder;
using testsupport::LogCapture;
using Args = std::vector<std::string>;

// The manager is built by the member initialiser, so it exists before SetUp runs, and it is
// destroyed with the fixture object, after TearDown. Each test therefore starts with a manager
// that nothing has been called on.
class LocalNotifications : public testsupport::JvmTest
{
protected:
    std::unique_ptr<CVexaNotificationsMgr> mgr{CVexaNotificationsMgr::CreateAndInit()};
};

TEST_F(LocalNotifications, ScheduleCancelAndShareReachTheFrameworkBridge)
{
    LogCapture log;
    ASSERT_TRUE(mgr->IsInitialized());
    // The three escaped bytes form one UTF-8 character outside ASCII, so the comparison below also
    // checks that such text survives the way into a Java string and back.
    mgr->ScheduleNotification("Your stadium is ready \xE2\x9A\xBD", 1767225600);
    mgr->RemoveAllNotifications();
    mgr->Share("Join my club Zorvelk United");

    // The recorder keeps arguments as text, which is why the time is compared as a string.
    // Comparing the whole list also proves that there was exactly one call.
    EXPECT_EQ(JavaRecorder::Calls("VexaFrameworkNative.ScheduleNotification"),
              (std::vector<Args>{{"Your stadium is ready \xE2\x9A\xBD", "1767225600"}}));
    EXPECT_EQ(JavaRecorder::Count("VexaFrameworkNative.CancelAllNotifications"), 1);
    EXPECT_EQ(JavaRecorder::Calls("VexaFrameworkNative.Share"),
              (std::vector<Args>{{"Join my club Zorvelk United"}}));
    EXPECT_TRUE(log.Contains("CVexaNotificationsMgr_android::ScheduleNotification. Message: Your stadium"));
    EXPECT_TRUE(log.Contains("CVexaNotificationsMgr_android::CancelAllNotifications"));
}

// Without the framework bridge each call logs which method it could not reach and is skipped.
TEST_F(LocalNotifications, AnUnreachableBridgeMethodIsNamedInTheLogAndSkipped)
{
    kva_android::SetJavaVM(nullptr); // no JNI environment: no method is found
    LogCapture log;
    mgr->ScheduleNotification("Your stadium is ready", 1767225600);
    mgr->RemoveAllNotifications();
    mgr->Share("Join my club Zorvelk United");
    // The Java names are used here: RemoveAllNotifications on the manager looks for
    // CancelAllNotifications on the Java side.
    for (const char* method : {"ScheduleNotification", "CancelAllNotifications", "Share"})
    {
        const std::string line = std::string("CVexaNotificationsMgr_android::Could not get StaticMethod "
                                             "com/vexamobile/vexaframework/jni/VexaFrameworkNative/") +
                                 method;
        // An index equal to the number of lines or above means the text was not found, so the
        // assertion has to come before Lines() is indexed. The equality after it demands the whole
        // line, with nothing behind the method name.
        const std::size_t at = log.IndexOf(line);
        ASSERT_LT(at, log.Lines().size()) << method;
        EXPECT_EQ(log.Lines()[at].text, line);
        EXPECT_EQ(log.Lines()[at].priority, ANDROID_LOG_INFO) << method;
    }
    // The VM is put back before the recorder is read and before TearDown runs.
    kva_android::SetJavaVM(testsupport::Jvm::Start());
    EXPECT_TRUE(JavaRecorder::Names().empty()) << "nothing reached Java";
}

TEST_F(LocalNotifications, PushNotificationDoesNothingAndEndClearsTheFlag)
{
    mgr->PushNotification("hello", {"u1", "u2"});
    EXPECT_TRUE(JavaRecorder::Names().empty());
    mgr->End();
    EXPECT_FALSE(mgr->IsInitialized());
    // The second End covers a repeated call: the flag must simply stay false.
    mgr->End();
    EXPECT_FALSE(mgr->IsInitialized());
}

class RemoteNotifications : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        bridge->Init();
    }
    // Takes things down in the reverse order of their use: the bridge stops taking tokens before
    // the server client goes, and the JVM support is last. Shutdown also runs after tests that
    // never started the server.
    void TearDown() override
    {
        bridge->End();
        VexaServer::CVexaServer::Shutdown();
        testsupport::JvmTest::TearDown();
    }
    std::unique_ptr<Notifications> bridge{Notifications::CreateAndInit()};
};

TEST_F(RemoteNotifications, NeutralAnswersOnThisPlatform)
{
    EXPECT_TRUE(bridge->IsOk());
    EXPECT_FALSE(bridge->NeedsUserApproval());
    EXPECT_TRUE(bridge->AreUserApproved());
    // These three calls are made for what they must not do; the empty recorder afterwards is the
    // check.
    bridge->ShowAskForPermissionPopup();
    bridge->ShowRemindUserPopup();
    bridge->Register();
    EXPECT_TRUE(JavaRecorder::Names().empty()) << "no permission popup, no registration";
}

TEST_F(RemoteNotifications, RateUsEventGoesToTheActivity)
{
    LogCapture log;
    bridge->SendRateUsEvent();
    EXPECT_EQ(JavaRecorder::Count("Kestrova.SendRateUsEvent"), 1);
    EXPECT_TRUE(log.Contains("Calling SendRateUsEvent ()V of com/vexamobile/kestrova/Kestrova"));
}

// The whole road of a token: registration asked of Java, the token back on Java's thread, the
// next frame saves it on the backend; the callback set by the game is never called.
TEST_F(RemoteNotifications, TokenFromJavaIsSavedOnTheServerNotThroughTheCallback)
{
    VexaServer::SServerConfig config;
    config.m_nType = 3;
    // The server client has to exist before the token arrives, because a token saved without one
    // is dropped.
    ASSERT_TRUE(VexaServer::CVexaServer::Startup(config));
    bool callbackCalled = false;
    bridge->SetRemoteNotificationsTokenReceivedCB([&](const std::string&) { callbackCalled = true; });

    // The native methods must be bound before registration starts, as Java calls one of them to
    // hand the token over.
    testsupport::BindGameNatives(Env());
    LogCapture log;
    bridge->RegisterRemoteNotifications();
    EXPECT_EQ(JavaRecorder::Count("RegistrationIntentService.SendTokenToServer"), 1);
    jclass service = Env()->FindClass("com/vexamobile/kestrova/RegistrationIntentService");
    jmethodID await = Env()->GetStaticMethodID(service, "awaitDelivery", "()V");
    // Waiting here makes sure the token has been delivered, and its job queued, before Drain
    // counts the jobs. Without it the count could be 0 or 1 depending on the threads.
    Env()->CallStaticVoidMethod(service, await);
    Env()->DeleteLocalRef(service);
    EXPECT_EQ(CVexaMainThreadQueue::GetInstance()->Drain(), 1);

    EXPECT_FALSE(callbackCalled);
    // A save is now in flight: the server refuses a second one until it is answered.
    CVexaLatentResult* second = VexaServer::CVexaServer::GetInstance()->SaveNotificationToken("other", "gcm");
    // The immediate failure is also the proof that the drained job really started a save with the
    // token from Java.
    EXPECT_EQ(second->GetStatus(), eLatentFailed);
    EXPECT_FALSE(log.Contains("headless-push-token")) << "the token is not logged in full";
    EXPECT_TRUE(log.Contains("sendRegistrationToServer: headle..."));
}

TEST_F(RemoteNotifications, TokenWithoutServerClientIsDroppedWithAMaskedLine)
{
    LogCapture log;
    // The token has 20 characters, of which the log may show the first six, "tok-01", and the
    // length.
    Notifications_android::SaveToken("tok-0123456789abcdef", "gcm");
    EXPECT_TRUE(log.Contains("push token tok-01... (20 chars) dropped"));
    EXPECT_FALSE(log.Contains("0123456789abcdef"));
}

TEST_F(RemoteNotifications, EndStopsTakingTokens)
{
    bridge->End();
    // No receiver is registered after End, so the token stays in the pending slot; the Init below
    // collects it and leaves the slot empty.
    VexaJavaCallbacks::DeliverPushToken("late-token");
    EXPECT_EQ(VexaJavaCallbacks::GetPendingPushToken(), "late-token") << "kept for the next receiver";
    bridge->Init();
    EXPECT_EQ(VexaJavaCallbacks::GetPendingPushToken(), "");
}

struct MaskCase
{
    const char* label;
    const char* token;
    const char* logged;
};

// The limit is six characters. Seven characters give the first six, dots and the length; six or
// fewer give one asterisk per character, since showing the first six would show the whole token.
const MaskCase kMasks[] = {
    {"Long", "fcm:Qx7-token-abcdef", "fcm:Qx... (20 chars)"},
    {"JustOverTheKeptPart", "1234567", "123456... (7 chars)"},
    {"ShortIsHiddenWhole", "123456", "******"},
    {"Empty", "", ""},
};

class TokenMask : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(TokenMask, KeepsOnlyTheFirstCharacters)
{
    EXPECT_EQ(Notifications::LoggableToken(GetParam().token), GetParam().logged);
}

// The label becomes the end of the test name, so GoogleTest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tokens, TokenMask, ::testing::ValuesIn(kMasks),
                         [](const ::testing::TestParamInfo<MaskCase>& info)
                         { return std::string(info.param.label); });
} // namespace

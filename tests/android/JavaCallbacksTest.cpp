// The two calls Java makes on its own threads (push token, rewarded video) reach the game only
// on its own thread, when the frame drains the queue.
#include "support/JvmSupport.h"
#include "support/LogCapture.h"

#include "system/VexaJNI.h"
#include "system/VexaJavaCallbacks.h"
#include "system/VexaMainThreadQueue.h"

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

extern "C" JNIEXPORT void JNICALL
Java_com_vexamobile_kestrova_RegistrationIntentService_sendRegistrationToServer(JNIEnv*, jclass, jstring);
extern "C" JNIEXPORT void JNICALL Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback(JNIEnv*,
                                                                                              jclass);

namespace
{
using testsupport::LogCapture;

class JavaCallbacksTest : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        queue->Drain();
        ClearReceivers();
    }
    void TearDown() override
    {
        queue->Drain();
        ClearReceivers();
        testsupport::JvmTest::TearDown();
    }
    static void ClearReceivers()
    {
        VexaJavaCallbacks::SetPushTokenReceiver(
            [](const std::string&, const char*) {}); // takes a pending token
        VexaJavaCallbacks::SetPushTokenReceiver(nullptr);
        VexaJavaCallbacks::SetAdRewardedReceiver(nullptr);
    }
    // Runs the exported function on a thread of its own, as Java's service does.
    static void SendTokenFromJavaThread(const std::string& token)
    {
        std::thread service(
            [token]()
            {
                JNIEnv* env = CVexaJNI::GetInstance()->GetJNIEnv();
                jstring jtoken = CVexaJNI::NewJavaString(env, token);
                Java_com_vexamobile_kestrova_RegistrationIntentService_sendRegistrationToServer(env, nullptr,
                                                                                                jtoken);
                env->DeleteLocalRef(jtoken);
            });
        service.join();
    }

    CVexaMainThreadQueue* queue = CVexaMainThreadQueue::GetInstance();
    std::vector<std::string> tokens;
    std::vector<std::thread::id> deliveredOn;
};

TEST_F(JavaCallbacksTest, PushTokenReachesTheReceiverOnlyWhenTheGameThreadDrains)
{
    LogCapture log;
    VexaJavaCallbacks::SetPushTokenReceiver(
        [this](const std::string& token, const char* service)
        {
            tokens.push_back(token + "@" + service);
            deliveredOn.push_back(std::this_thread::get_id());
        });
    SendTokenFromJavaThread("fcm:Qx7-token");
    EXPECT_TRUE(tokens.empty()) << "nothing runs on the Java thread";
    EXPECT_TRUE(log.Contains("sendRegistrationToServer: fcm:Qx..."));
    EXPECT_FALSE(log.Contains("fcm:Qx7-token")) << "the token is not logged in full";
    EXPECT_EQ(queue->Drain(), 1);
    ASSERT_EQ(tokens, std::vector<std::string>{"fcm:Qx7-token@gcm"});
    EXPECT_EQ(deliveredOn[0], std::this_thread::get_id());
}

TEST_F(JavaCallbacksTest, TokenBeforeAnyReceiverIsKeptAndHandedOverLater)
{
    SendTokenFromJavaThread("early-token");
    queue->Drain();
    EXPECT_EQ(VexaJavaCallbacks::GetPendingPushToken(), "early-token");
    VexaJavaCallbacks::SetPushTokenReceiver([this](const std::string& token, const char*)
                                            { tokens.push_back(token); });
    EXPECT_EQ(tokens, std::vector<std::string>{"early-token"});
    EXPECT_EQ(VexaJavaCallbacks::GetPendingPushToken(), "");
}

// The whole road: the game asks Java to register, Java's service thread calls back through
// the native method bound the way the JVM binds it, and the next frame delivers the token.
TEST_F(JavaCallbacksTest, RegistrationServiceDeliversItsTokenThroughTheQueue)
{
    JNIEnv* env = Env();
    jclass service = env->FindClass("com/vexamobile/kestrova/RegistrationIntentService");
    ASSERT_NE(service, nullptr);
    JNINativeMethod binding{
        const_cast<char*>("sendRegistrationToServer"), const_cast<char*>("(Ljava/lang/String;)V"),
        reinterpret_cast<void*>(
            &Java_com_vexamobile_kestrova_RegistrationIntentService_sendRegistrationToServer)};
    ASSERT_EQ(env->RegisterNatives(service, &binding, 1), JNI_OK);
    VexaJavaCallbacks::SetPushTokenReceiver([this](const std::string& token, const char*)
                                            { tokens.push_back(token); });

    env->CallStaticVoidMethod(service, env->GetStaticMethodID(service, "SendTokenToServer", "()V"));
    ASSERT_FALSE(CVexaJNI::CheckException(env, "SendTokenToServer"));
    env->CallStaticVoidMethod(service, env->GetStaticMethodID(service, "awaitDelivery", "()V"));
    ASSERT_FALSE(CVexaJNI::CheckException(env, "awaitDelivery"));
    env->DeleteLocalRef(service);

    EXPECT_TRUE(tokens.empty());
    queue->Drain();
    EXPECT_EQ(tokens, std::vector<std::string>{"headless-push-token"});
    EXPECT_EQ(testsupport::JavaRecorder::Count("RegistrationIntentService.SendTokenToServer"), 1);
}

TEST_F(JavaCallbacksTest, RewardedResultFromAnotherThreadRunsOnTheGameThread)
{
    int rewards = 0;
    std::thread::id rewardedOn;
    VexaJavaCallbacks::SetAdRewardedReceiver(
        [&]()
        {
            ++rewards;
            rewardedOn = std::this_thread::get_id();
        });
    std::thread activity(
        []()
        {
            JNIEnv* env = CVexaJNI::GetInstance()->GetJNIEnv();
            Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback(env, nullptr);
            Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback(env, nullptr);
        });
    activity.join();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(queue->Drain(), 2);
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(rewardedOn, std::this_thread::get_id());
}

TEST_F(JavaCallbacksTest, RewardedResultWithoutReceiverIsDropped)
{
    Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback(Env(), nullptr);
    EXPECT_EQ(queue->Drain(), 1);
    int rewards = 0;
    VexaJavaCallbacks::SetAdRewardedReceiver([&]() { ++rewards; });
    EXPECT_EQ(queue->Drain(), 0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(JavaCallbacksTest, QueueKeepsEachThreadsOrderAndLosesNothing)
{
    constexpr int kThreads = 4;
    constexpr int kTasks = 250;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
    {
        posters.emplace_back(
            [&, t]()
            {
                for (int i = 0; i < kTasks; ++i)
                    queue->Post([&seen, t, i]() { seen[t].push_back(i); });
            });
    }
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_EQ(queue->Drain(), kThreads * kTasks);
    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i)
            EXPECT_EQ(seen[t][i], i);
    }
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(JavaCallbacksTest, TaskPostedWhileDrainingWaitsForTheNextFrame)
{
    int ran = 0;
    queue->Post(
        [&]()
        {
            ++ran;
            queue->Post([&]() { ++ran; });
        });
    EXPECT_EQ(queue->Drain(), 1);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(queue->IsEmpty());
    EXPECT_EQ(queue->Drain(), 1);
    EXPECT_EQ(ran, 2);
}
} // namespace

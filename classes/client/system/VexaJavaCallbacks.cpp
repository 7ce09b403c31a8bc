/*
 * Carries two Java events to the game thread: each exported function posts a task, and the task
 * calls a Deliver function that hands the event to its receiver. A push token without a receiver
 * is parked in g_pendingToken until one is set. The globals have no lock, so they must be touched
 * from the game thread alone.
 */
#include "system/VexaJavaCallbacks.h"

#include "system/Notifications.h"
#include "system/VexaJNI.h"
#include "system/VexaMainThreadQueue.h"
#include "system/core/VexaLogger.h"

#include <jni.h>

#include <utility>

namespace
{
// The backend's name of the push service that issues the tokens.
const char* const kPushService = "gcm";

VexaJavaCallbacks::TPushTokenReceiver g_tokenReceiver;
VexaJavaCallbacks::TAdRewardedReceiver g_rewardedReceiver;
std::string g_pendingToken;
} // namespace

namespace VexaJavaCallbacks
{
void SetPushTokenReceiver(TPushTokenReceiver receiver)
{
    g_tokenReceiver = std::move(receiver);
    if (g_tokenReceiver && !g_pendingToken.empty())
    {
        std::string token;
        // The parked token is taken out before the call, so it is delivered once.
        token.swap(g_pendingToken);
        g_tokenReceiver(token, kPushService);
    }
}

void SetAdRewardedReceiver(TAdRewardedReceiver receiver)
{
    g_rewardedReceiver = std::move(receiver);
}

std::string GetPendingPushToken()
{
    return g_pendingToken;
}

void DeliverPushToken(const std::string& token)
{
    if (g_tokenReceiver)
        g_tokenReceiver(token, kPushService);
    else
        g_pendingToken = token;
}

void DeliverAdRewarded()
{
    if (g_rewardedReceiver)
        g_rewardedReceiver();
}
} // namespace VexaJavaCallbacks

// Java's push-registration service, on a thread of its own.
extern "C" JNIEXPORT void JNICALL
Java_com_vexamobile_kestrova_RegistrationIntentService_sendRegistrationToServer(JNIEnv* env, jclass,
                                                                                jstring token)
{
    // The text is copied out here because the local reference and env belong to this thread and
    // call, while the task runs later on another thread.
    std::string text = CVexaJNI::GetString(env, token);
    VexaLogger("INFO", "sendRegistrationToServer: %s", Notifications::LoggableToken(text).c_str());
    CVexaMainThreadQueue::GetInstance()->Post([text]() { VexaJavaCallbacks::DeliverPushToken(text); });
}

// The activity, when a rewarded video has been watched; any thread.
extern "C" JNIEXPORT void JNICALL Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback(JNIEnv*, jclass)
{
    CVexaMainThreadQueue::GetInstance()->Post([]() { VexaJavaCallbacks::DeliverAdRewarded(); });
}

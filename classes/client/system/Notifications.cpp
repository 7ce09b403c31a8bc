/*
 * Takes push tokens from Java to the game's server. Init registers SaveToken as the receiver,
 * RegisterRemoteNotifications asks the Java service to deliver the token, and End removes the
 * receiver, so Init has to run before a token can be saved.
 */
#include "system/Notifications.h"

#include "server/VexaServer.h"
#include "system/VexaJavaCallbacks.h"
#include "system/core/VexaLogger.h"

namespace
{
const char* const kActivityClass = "com/vexamobile/kestrova/Kestrova";
const char* const kRegistrationClass = "com/vexamobile/kestrova/RegistrationIntentService";
// A token lets anyone push to the device: only this much of it goes to a log.
const std::size_t kLoggedTokenChars = 6;
} // namespace

Notifications* Notifications::CreateAndInit()
{
    // The caller owns the object.
    return new Notifications_android();
}

std::string Notifications::LoggableToken(const std::string& token)
{
    // A token this short would be shown whole by its prefix, so it is masked: "abcd" becomes
    // "****". A longer one of 152 characters shows six and "... (152 chars)".
    if (token.size() <= kLoggedTokenChars)
        return std::string(token.size(), '*');
    return token.substr(0, kLoggedTokenChars) + "... (" + std::to_string(token.size()) + " chars)";
}

Notifications_android::~Notifications_android()
{
    Notifications_android::End();
}

bool Notifications_android::Init()
{
    VexaJavaCallbacks::SetPushTokenReceiver(&Notifications_android::SaveToken);
    m_bReceiving = true;
    return IsOk();
}

bool Notifications_android::End()
{
    // The flag makes a second End harmless and keeps an object that was never initialised from
    // removing another's receiver.
    if (m_bReceiving)
    {
        VexaJavaCallbacks::SetPushTokenReceiver(nullptr);
        m_bReceiving = false;
    }
    return IsOk();
}

void Notifications_android::SendRateUsEvent()
{
    if (!m_call.Begin("SendRateUsEvent", "()V", kActivityClass))
        return;
    m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method());
    m_call.Finish();
}

void Notifications_android::RegisterRemoteNotifications()
{
    if (!m_call.Begin("SendTokenToServer", "()V", kRegistrationClass))
        return;
    m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method());
    m_call.Finish();
}

void Notifications_android::SaveToken(const std::string& token, const char* service)
{
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
    {
        VexaLogger("WARN", "Notifications: no server client, push token %s dropped",
                   LoggableToken(token).c_str());
        return;
    }
    server->SaveNotificationToken(token, service);
}

// Remote notifications: push-token registration on the Java side and the rate-us event. The
// base is neutral (nothing to ask, nothing to register); CreateAndInit makes the platform
// variant. The token comes back through the Java callbacks (VexaJavaCallbacks) and is saved
// on the backend under the service name "gcm".
#pragma once

#include "system/VexaJavaCall.h"

#include <functional>
#include <string>

class Notifications
{
public:
    using TTokenReceivedCB = std::function<void(const std::string&)>;

    // The platform variant, not initialised yet: the caller calls Init.
    static Notifications* CreateAndInit();

    // The push token as it may appear in a log: its first characters only.
    static std::string LoggableToken(const std::string& token);

    Notifications() = default;
    virtual ~Notifications() = default;

    virtual bool Init() { return IsOk(); }
    virtual bool End() { return IsOk(); }
    virtual bool IsOk() { return true; }
    virtual void ShowAskForPermissionPopup() = 0;
    virtual void ShowRemindUserPopup() = 0;
    virtual void SendRateUsEvent() {}
    virtual bool NeedsUserApproval() = 0;
    virtual bool AreUserApproved() = 0;
    virtual void Register() {}
    virtual void RegisterRemoteNotifications() {}
    virtual void SetRemoteNotificationsTokenReceivedCB(TTokenReceivedCB) {}
};

class Notifications_android : public Notifications
{
public:
    ~Notifications_android() override;

    // Also takes the push tokens that Java delivers and saves them on the backend.
    bool Init() override;
    bool End() override;
    void ShowAskForPermissionPopup() override {}
    void ShowRemindUserPopup() override {}
    void SendRateUsEvent() override;
    bool NeedsUserApproval() override { return false; }
    bool AreUserApproved() override { return true; }
    void Register() override {}
    void RegisterRemoteNotifications() override;
    // The token does not come through a callback on this platform.
    void SetRemoteNotificationsTokenReceivedCB(TTokenReceivedCB) override {}

    // Saves a token on the backend (service "gcm"); logs and drops it without a server client.
    static void SaveToken(const std::string& token, const char* service);

private:
    CVexaJavaCall m_call;
    bool m_bReceiving = false;
};

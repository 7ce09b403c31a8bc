// Local notifications: texts scheduled to show while the game is not running, cancelled all at
// once, and the platform's share sheet. Callers see only this base; CreateAndInit makes the
// platform variant.
#pragma once

#include <string>
#include <vector>

class CVexaNotificationsMgr
{
public:
    // The platform variant, initialised; the caller owns it.
    static CVexaNotificationsMgr* CreateAndInit();

    CVexaNotificationsMgr() = default;
    virtual ~CVexaNotificationsMgr() = default;

    virtual bool Init();
    virtual void End();
    // time: when to show it, in seconds of the device clock.
    virtual void ScheduleNotification(const std::string& message, int time) = 0;
    virtual void RemoveAllNotifications() = 0;
    virtual void PushNotification(const std::string& text, const std::vector<std::string>& userIds);
    virtual void Share(const std::string& text) = 0;

    bool IsInitialized() const { return m_bInitialized; }

protected:
    bool m_bInitialized = false;
};

class CVexaNotificationsMgr_android : public CVexaNotificationsMgr
{
public:
    ~CVexaNotificationsMgr_android() override;

    void End() override;
    void ScheduleNotification(const std::string& message, int time) override;
    void RemoveAllNotifications() override;
    void Share(const std::string& text) override;
};

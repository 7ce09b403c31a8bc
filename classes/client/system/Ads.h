// The ads bridge: asks the game activity's Java side to prepare and show ads and reports the
// rewarded result. The base is neutral (no ad is ever available); CreateAndInit makes the
// platform variant.
#pragma once

#include "system/VexaJavaCall.h"

#include <string>

class Ads
{
public:
    typedef void (*TCallback)();
    typedef void (*TLoginErrorCallback)(int, int);

    // The platform variant, initialised; the caller owns it.
    static Ads* CreateAndInit();

    Ads() = default;
    virtual ~Ads() = default;

    virtual bool Init() { return true; }
    virtual void End() {}
    virtual bool IsOk() { return true; }
    virtual void Update(float) {}
    virtual void CheckAdAvailable(const std::string&) {}
    virtual bool IsAdAvailable() { return false; }
    virtual void ShowAd(const std::string& id) = 0;
    virtual void SetSessionStartedCallback(TCallback) {}
    virtual void SetSessionLoginErrorCallback(TLoginErrorCallback) {}
    virtual void SetAdAvailableCallback(TCallback) {}
    virtual void SetAdWillCloseCallback(TCallback) {}
    virtual void SetAdRewardedCallback(TCallback) {}
    virtual void Login() {}
};

class Ads_Android : public Ads
{
public:
    ~Ads_Android() override;

    // Clears the callbacks and takes the rewarded results that Java delivers.
    bool Init() override;
    void End() override;
    void CheckAdAvailable(const std::string& id) override;
    bool IsAdAvailable() override;
    void ShowAd(const std::string& id) override;
    void SetSessionStartedCallback(TCallback cb) override { m_sessionStarted = cb; }
    void SetSessionLoginErrorCallback(TLoginErrorCallback cb) override { m_loginError = cb; }
    void SetAdAvailableCallback(TCallback cb) override { m_adAvailable = cb; }
    void SetAdWillCloseCallback(TCallback cb) override { m_adWillClose = cb; }
    void SetAdRewardedCallback(TCallback cb) override { m_adRewarded = cb; }

    // A rewarded video was watched (on the game thread).
    void OnAdRewardedCallback();

private:
    void _CallWithZone(const char* method, const std::string& id);

    TCallback m_sessionStarted = nullptr;
    TLoginErrorCallback m_loginError = nullptr;
    TCallback m_adAvailable = nullptr;
    TCallback m_adWillClose = nullptr;
    TCallback m_adRewarded = nullptr;
    CVexaJavaCall m_call;
    bool m_bReceiving = false;
};

/*
 * Passes ad requests to static methods of the Java activity and brings the rewarded result back to
 * a plain function callback. Init registers this object as the receiver with VexaJavaCallbacks and
 * End withdraws it. Requests share m_call, used in the order Begin, the JNI call, Finish.
 */
#include "system/Ads.h"

#include "system/VexaJavaCallbacks.h"

#include <kengine/Log.h>

namespace
{
const char* const kActivityClass = "com/vexamobile/kestrova/Kestrova";
}

Ads* Ads::CreateAndInit()
{
    Ads* ads = new Ads_Android();
    ads->Init();
    return ads;
}

Ads_Android::~Ads_Android()
{
    Ads_Android::End();
}

bool Ads_Android::Init()
{
    // Init wipes the callbacks, so set them after CreateAndInit or any later Init.
    m_sessionStarted = nullptr;
    m_loginError = nullptr;
    m_adAvailable = nullptr;
    m_adWillClose = nullptr;
    m_adRewarded = nullptr;
    VexaJavaCallbacks::SetAdRewardedReceiver([this]() { OnAdRewardedCallback(); });
    m_bReceiving = true;
    return true;
}

void Ads_Android::End()
{
    if (m_bReceiving)
    {
        // The receiver captures this, so it must be gone before the object is.
        VexaJavaCallbacks::SetAdRewardedReceiver(nullptr);
        m_bReceiving = false;
    }
}

void Ads_Android::_CallWithZone(const char* method, const std::string& id)
{
    if (!m_call.Begin(method, "(Ljava/lang/String;)V", kActivityClass))
        return;
    m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), m_call.String(id));
    m_call.Finish();
}

void Ads_Android::CheckAdAvailable(const std::string& id)
{
    _CallWithZone("CheckAdAvailable", id);
}

void Ads_Android::ShowAd(const std::string& id)
{
    _CallWithZone("ShowAd", id);
}

bool Ads_Android::IsAdAvailable()
{
    if (!m_call.Begin("IsAdAvailable", "()Z", kActivityClass))
        return false;
    const jboolean available = m_call.Env()->CallStaticBooleanMethod(m_call.Class(), m_call.Method());
    // After an exception the returned value means nothing, so a throw counts as no ad.
    const bool threw = CVexaJNI::CheckException(m_call.Env(), "IsAdAvailable");
    m_call.Finish();
    return !threw && available == JNI_TRUE;
}

void Ads_Android::OnAdRewardedCallback()
{
    kengine::Log("Ads_Android::OnAdRewardedCallback");
    if (m_adRewarded != nullptr)
        m_adRewarded();
}

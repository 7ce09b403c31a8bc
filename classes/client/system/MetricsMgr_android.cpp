/*
 * Hands analytics setup and events to static methods of one Java helper class over JNI. The calls
 * share one pattern: m_call.Begin finds the method by name and signature, the Java call goes
 * through the environment, class and method that m_call then holds, and Finish closes it. When
 * Begin fails, the call is dropped and Finish is not reached. GA_Signal picks the Java method from
 * the event's type and first fits the event's fields to that method's parameters.
 */
#include "system/MetricsMgr.h"
#include "system/Utils.h"

#include <kengine/Log.h>

#include <algorithm>
#include <cmath>

namespace
{
const char* const kHelperClass = "com/vexamobile/kestrova/GameAnaliticsHelper";
// Going over this limit only logs a warning. The progression limit below is also the number of id
// strings the Java method takes.
const size_t kMaxDesignParts = 5;
const size_t kMaxProgressionParts = 3;

// A list crosses to Java as one String with ';' between the values, which keeps arrays out of the
// JNI signatures.
std::string Joined(const std::vector<std::string>& values)
{
    return Utils::JoinStrings(values, ';');
}

// The ":"-separated parts of an event id; an empty id has none.
std::vector<std::string> IdParts(const std::string& id)
{
    // Empty parts are kept: "a::b" gives "a", "" and "b", and "a:" gives "a" and "".
    std::vector<std::string> parts;
    if (id.empty())
        return parts;
    size_t start = 0;
    for (;;)
    {
        const size_t colon = id.find(':', start);
        parts.push_back(id.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return parts;
}
// A float value sent as the SDK's whole number: truncated, NaN as 0, out of range clamped.
jint Truncated(float value)
{
    // This test has to come first: a NaN fails both comparisons below and would reach the cast,
    // where converting it is undefined.
    if (std::isnan(value))
        return 0;
    // As a float this literal rounds up to 2147483648, so the test catches everything from 2^31
    // on. The largest float below that, 2147483520, still fits a jint.
    if (value >= 2147483647.0f)
        return 2147483647;
    // The lowest jint is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<jint>(value);
}
} // namespace

bool CMetricsMgr_android::Init()
{
    CMetricsMgr::Init();
    return IsOk();
}

bool CMetricsMgr_android::GA_Initialize(const std::string& gameKey, const std::string& secretKey)
{
    // The result is true whether or not the Java method was found, so it does not tell the caller
    // that the SDK started.
    if (m_call.Begin("initializeWithGameKey", "(Ljava/lang/String;Ljava/lang/String;)V", kHelperClass))
    {
        m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), m_call.String(gameKey),
                                           m_call.String(secretKey));
        m_call.Finish();
    }
    return true;
}

void CMetricsMgr_android::GA_SetupLog(bool info, bool verbose)
{
    if (!m_call.Begin("setupLog", "(II)V", kHelperClass))
        return;
    // The Java method takes ints, not booleans, so each flag is sent as 1 or 0 to match "(II)V".
    m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), static_cast<jint>(info ? 1 : 0),
                                       static_cast<jint>(verbose ? 1 : 0));
    m_call.Finish();
}

void CMetricsMgr_android::GA_SetupBuildVersion(const std::string& build)
{
    if (!m_call.Begin("setupBuildVersion", "(Ljava/lang/String;)V", kHelperClass))
        return;
    m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), m_call.String(build));
    m_call.Finish();
}

bool CMetricsMgr_android::GA_SetupAvailableResources(const std::vector<std::string>& currencies,
                                                     const std::vector<std::string>& itemTypes)
{
    // Both lists are checked before the Java call, so one list that is too long or empty keeps the
    // other from being sent too.
    if (currencies.size() > kMaxDimensionValues || itemTypes.size() > kMaxDimensionValues)
    {
        kengine::Log("GameAnalytics only supports 20 values for a resource dimensions!");
        return false;
    }
    if (currencies.empty() || itemTypes.empty())
        return false;
    if (m_call.Begin("setupAvailableResources", "(Ljava/lang/String;Ljava/lang/String;)V", kHelperClass))
    {
        m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), m_call.String(Joined(currencies)),
                                           m_call.String(Joined(itemTypes)));
        m_call.Finish();
    }
    return true;
}

bool CMetricsMgr_android::GA_SetupCustomDimension(int dimension, const std::vector<std::string>& values)
{
    if (values.size() > kMaxDimensionValues)
    {
        kengine::Log("GameAnalytics only supports 20 values for a custom dimension!");
        return false;
    }
    if (values.empty())
        return false;
    _CallIntText("setupCustomDimension", dimension, Joined(values));
    return true;
}

void CMetricsMgr_android::GA_SetCustomDimension(int dimension, const std::string& value)
{
    _CallIntText("setCustomDimension", dimension, value);
}

void CMetricsMgr_android::_CallIntText(const char* method, int number, const std::string& text)
{
    // The signature is fixed here, so a method name passed in must belong to a static Java method
    // taking an int and a String and returning nothing.
    if (!m_call.Begin(method, "(ILjava/lang/String;)V", kHelperClass))
        return;
    m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), static_cast<jint>(number),
                                       m_call.String(text));
    m_call.Finish();
}

void CMetricsMgr_android::GA_Signal(GA::Event* event)
{
    if (event == nullptr)
        return;
    switch (event->GetType())
    {
    case GA::Event::eResource:
    {
        // The casts in this switch rely on GetType alone, so an event class must report the type
        // that matches it. The event is only read and stays the caller's.
        const GA::ResourceEvent& e = static_cast<const GA::ResourceEvent&>(*event);
        if (!m_call.Begin("SignalEventWithFlowType",
                          "(ILjava/lang/String;FLjava/lang/String;Ljava/lang/String;)V", kHelperClass))
            return;
        // The SDK numbers the flows the other way round.
        const jint flow = e.flow == GA::ResourceEvent::eSink ? 2 : 1;
        // The amount goes without its sign and the flow alone carries the direction: a sink of -5
        // is sent as flow 2 and 5.0.
        m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), flow, m_call.String(e.currency),
                                           static_cast<jfloat>(std::fabs(e.amount)),
                                           m_call.String(e.itemType), m_call.String(e.itemId));
        m_call.Finish();
        break;
    }
    case GA::Event::eProgression:
    {
        const GA::ProgressionEvent& e = static_cast<const GA::ProgressionEvent&>(*event);
        std::vector<std::string> parts = IdParts(e.progressionId);
        if (parts.size() > kMaxProgressionParts)
            kengine::Log(
                "GameAnalytics only support progression levelIds with up to 3 parts separated by ':'");
        // Pads with empty strings so that parts[0] to parts[2] exist: "world" is sent as "world",
        // "", "". A longer id keeps its size here, but only its first three parts are sent.
        parts.resize(std::max(parts.size(), kMaxProgressionParts));
        if (!m_call.Begin("SignalProgressionEventWithProgresionStatus",
                          "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", kHelperClass))
            return;
        m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), static_cast<jint>(e.status),
                                           m_call.String(parts[0]), m_call.String(parts[1]),
                                           m_call.String(parts[2]), static_cast<jint>(e.score));
        m_call.Finish();
        break;
    }
    case GA::Event::eDesign:
    {
        const GA::DesignEvent& e = static_cast<const GA::DesignEvent&>(*event);
        // The id is split only to count its parts; the Java side gets it whole, even after the
        // warning.
        if (IdParts(e.eventId).size() > kMaxDesignParts)
            kengine::Log("GameAnalytics only support eventIds with up to 5 parts separated by ':'");
        if (!m_call.Begin("SignalDesignEvent", "(Ljava/lang/String;I)V", kHelperClass))
            return;
        m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), m_call.String(e.eventId),
                                           Truncated(e.value));
        m_call.Finish();
        break;
    }
    case GA::Event::eError:
    {
        const GA::ErrorEvent& e = static_cast<const GA::ErrorEvent&>(*event);
        _CallIntText("SignalErrorEvent", e.severity, e.message);
        break;
    }
    default:
        break;
    }
}

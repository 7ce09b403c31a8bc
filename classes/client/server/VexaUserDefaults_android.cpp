/*
 * Stores each preference as text through static Java methods of the framework bridge. The typed
 * setters format their value and the typed getters parse it back, and both meet in _setValueForKey
 * and _getValueForKey, where the JNI calls are made. Typed defaults take the same road: they
 * become text first and are parsed like a stored value. Those two methods also record the keys
 * they meet in m_touchedKeys, which DeleteKeys joins with ms_knownKeys to find what to overwrite.
 */
#include "server/VexaUserDefaults_android.h"

#include "system/VexaJNI.h"
#include "system/core/VexaLogger.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
const char* const kFrameworkClass = "com/vexamobile/vexaframework/jni/VexaFrameworkNative";

// The C library's leading-number rule of a 32-bit long: out-of-range values saturate.
int ToInt(const std::string& text)
{
    errno = 0;
    // Parsed in 64 bits so the range test sees the true value: "3000000000" gives 2147483647, and
    // text without a leading number gives 0.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// strtoul of a 32-bit unsigned long: a negative text wraps ("-1" is 4294967295), a text
// beyond the range saturates.
unsigned int ToUnsigned(const std::string& text)
{
    // strtoull sets errno only on failure, so an old ERANGE would otherwise look like an overflow
    // here.
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return UINT_MAX;
    // strtoull skips this white space itself; the sign test has to skip the same to find a minus.
    const char* first = text.c_str();
    while (*first == ' ' || (*first >= '\t' && *first <= '\r'))
        ++first;
    if (*first == '-')
    {
        // strtoull negates in 64 bits, so negating again recovers the size: "-1" has magnitude 1
        // and its low 32 bits are 4294967295, while "-5000000000" exceeds the range and saturates.
        unsigned long long magnitude = 0 - value;
        return magnitude > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(value);
    }
    return value > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(value);
}
} // namespace

// DeleteKeys walks this list up to the nullptr, so new keys go before it.
const char* const CVexaUserDefaults_android::ms_knownKeys[] = {
    "USERS",
    "ENTITIESDB",
    "nextEntityID",
    "recommendedMissionOpen",
    "authType",
    "alwaysLoginPopup",
    "authID",
    "authIDSuccess",
    "authTypeSuccess",
    "hashedPassword",
    "hashedPasswordSuccess",
    "inbox",
    "lastMailUser",
    "lastUserID",
    "mainData",
    "rankingJson",
    "readEmails",
    "serverAppID",
    "sessionToken",
    // "timeShownAd" + the id of each ad zone.
    "timeShownAdmatch",
    "timeShownAdpuTeam",
    "timeShownAdtickets",
    "timeShownAdaccelerator",
    "timeShownAd",
    "timeShownAdkeys",
    "timeShownAdheal",
    nullptr,
};

CVexaUserDefaults_android::~CVexaUserDefaults_android()
{
    CVexaUserDefaults_android::End();
}

void CVexaUserDefaults_android::End()
{
    if (m_bInitialized)
        Synchronize();
    // From here on deletes reach only ms_knownKeys, until other keys are used again.
    m_touchedKeys.clear();
    CVexaUserDefaults::End();
}

// The bridge keeps every value at once and writes the file when the frame or pause returns.
void CVexaUserDefaults_android::Synchronize() {}

void CVexaUserDefaults_android::SetValueForKey(const char* key, const char* value)
{
    if (key == nullptr)
        return;
    _setValueForKey(key, value != nullptr ? value : "");
}

void CVexaUserDefaults_android::SetValueForKey(const char* key, bool value)
{
    SetValueForKey(key, value ? "true" : "false");
}

void CVexaUserDefaults_android::SetValueForKey(const char* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    SetValueForKey(key, static_cast<const char*>(text));
}

void CVexaUserDefaults_android::SetValueForKey(const char* key, unsigned int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", value);
    SetValueForKey(key, static_cast<const char*>(text));
}

std::string CVexaUserDefaults_android::GetStringForKey(const char* key, const char* defaultValue)
{
    std::string value;
    if (key != nullptr && _getValueForKey(key, value))
        return value;
    return defaultValue != nullptr ? defaultValue : "";
}

bool CVexaUserDefaults_android::GetBoolForKey(const char* key, bool defaultValue)
{
    std::string text = GetStringForKey(key, defaultValue ? "true" : "false");
    // Any other stored text, "TRUE" for example, reads as false and not as the default.
    return text == "true" || text == "1";
}

int CVexaUserDefaults_android::GetIntegerForKey(const char* key, int defaultValue)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", defaultValue);
    return ToInt(GetStringForKey(key, text));
}

unsigned int CVexaUserDefaults_android::GetUnsignedForKey(const char* key, unsigned int defaultValue)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", defaultValue);
    return ToUnsigned(GetStringForKey(key, text));
}

bool CVexaUserDefaults_android::CheckKeyValue(const char* key)
{
    std::string value;
    return key != nullptr && _getValueForKey(key, value);
}

void CVexaUserDefaults_android::DeleteKey(const char* key)
{
    if (key == nullptr)
        return;
    _setValueForKey(key, "");
}

void CVexaUserDefaults_android::DeleteKeys(const char* key)
{
    if (key == nullptr)
        return;
    // _setValueForKey inserts into m_touchedKeys during the loop, so a merged copy is walked; as a
    // set it holds a key from both sources once.
    std::set<std::string> keys = m_touchedKeys;
    for (const char* const* known = ms_knownKeys; *known != nullptr; ++known)
        keys.insert(*known);
    const size_t length = std::strlen(key);
    for (const std::string& candidate : keys)
    {
        // Prefix test: "authID" also clears "authIDSuccess" but leaves "authType"; a candidate
        // shorter than the prefix never matches.
        if (candidate.compare(0, length, key) == 0)
            _setValueForKey(candidate.c_str(), "");
    }
}

void CVexaUserDefaults_android::DeleteAllKeys()
{
    DeleteKeys("");
}

void CVexaUserDefaults_android::_setValueForKey(const char* key, const char* value)
{
    VexaLogger("DEBUG", "Calling SetStringForKey");
    CVexaJNI::TMethodInfo info;
    if (!CVexaJNI::GetInstance()->GetStaticMethodInfo(
            info, "SetStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V", kFrameworkClass))
        return;
    jstring jkey = CVexaJNI::NewJavaString(info.env, key);
    jstring jvalue = CVexaJNI::NewJavaString(info.env, value);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jkey, jvalue);
    CVexaJNI::CheckException(info.env, "SetStringForKey");
    // Local references otherwise last until control returns to Java, and a DeleteKeys loop would
    // pile them up.
    info.env->DeleteLocalRef(jvalue);
    info.env->DeleteLocalRef(jkey);
    info.env->DeleteLocalRef(info.classID);
    m_touchedKeys.insert(key);
}

bool CVexaUserDefaults_android::_getValueForKey(const char* key, std::string& out)
{
    out.clear();
    VexaLogger("DEBUG", "Calling GetStringForKey");
    CVexaJNI::TMethodInfo info;
    if (!CVexaJNI::GetInstance()->GetStaticMethodInfo(
            info, "GetStringForKey", "(Ljava/lang/String;)Ljava/lang/String;", kFrameworkClass))
        return false;
    jstring jkey = CVexaJNI::NewJavaString(info.env, key);
    jstring jvalue =
        static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, jkey));
    // A call that threw leaves no usable result, so the reference is dropped before it is read.
    if (CVexaJNI::CheckException(info.env, "GetStringForKey"))
        jvalue = nullptr;
    out = CVexaJNI::GetString(info.env, jvalue);
    info.env->DeleteLocalRef(jvalue);
    info.env->DeleteLocalRef(jkey);
    info.env->DeleteLocalRef(info.classID);
    // Recording a found key lets DeleteKeys reach values stored in an earlier run under keys
    // outside ms_knownKeys.
    if (!out.empty())
        m_touchedKeys.insert(key);
    return !out.empty();
}

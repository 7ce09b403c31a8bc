/*
 * Schedules, cancels and shares through static methods of one Java class. Each request goes the
 * same way: FindMethod fills a TMethodInfo, texts become Java strings, the call is made, a pending
 * exception is cleared and the local references are deleted. A failed lookup ends the request with
 * a log line, and callers get no result to test. CreateAndInit hands out the Android subclass
 * behind the base pointer.
 */
#include "system/VexaNotificationsMgr.h"

#include "system/VexaJNI.h"
#include "system/core/VexaLogger.h"

namespace
{
const char* const kFrameworkClass = "com/vexamobile/vexaframework/jni/VexaFrameworkNative";

// After true the caller owns info.classID and must delete it once the call is made.
bool FindMethod(CVexaJNI::TMethodInfo& info, const char* method, const char* signature)
{
    if (CVexaJNI::GetInstance()->GetStaticMethodInfo(info, method, signature, kFrameworkClass))
        return true;
    VexaLogger("INFO", "CVexaNotificationsMgr_android::Could not get StaticMethod %s/%s", kFrameworkClass,
               method);
    return false;
}
} // namespace

CVexaNotificationsMgr* CVexaNotificationsMgr::CreateAndInit()
{
    CVexaNotificationsMgr* manager = new CVexaNotificationsMgr_android();
    manager->Init();
    return manager;
}

bool CVexaNotificationsMgr::Init()
{
    m_bInitialized = true;
    return true;
}

void CVexaNotificationsMgr::End()
{
    m_bInitialized = false;
}

void CVexaNotificationsMgr::PushNotification(const std::string&, const std::vector<std::string>&) {}

CVexaNotificationsMgr_android::~CVexaNotificationsMgr_android()
{
    // Virtual dispatch in a destructor stops at this class, and the qualified name says so: an
    // override in a further subclass would not run.
    CVexaNotificationsMgr_android::End();
}

void CVexaNotificationsMgr_android::End()
{
    // The flag makes a second End, such as the destructor's after an explicit one, do nothing.
    if (m_bInitialized)
        CVexaNotificationsMgr::End();
}

void CVexaNotificationsMgr_android::ScheduleNotification(const std::string& message, int time)
{
    VexaLogger("INFO", "CVexaNotificationsMgr_android::ScheduleNotification. Message: %s", message.c_str());
    CVexaJNI::TMethodInfo info;
    if (!FindMethod(info, "ScheduleNotification", "(Ljava/lang/String;I)V"))
        return;
    jstring jmessage = CVexaJNI::NewJavaString(info.env, message);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jmessage, static_cast<jint>(time));
    CVexaJNI::CheckException(info.env, "ScheduleNotification");
    info.env->DeleteLocalRef(jmessage);
    info.env->DeleteLocalRef(info.classID);
}

void CVexaNotificationsMgr_android::RemoveAllNotifications()
{
    // The log line and the Java method both say CancelAllNotifications, so search the log for that
    // name.
    VexaLogger("INFO", "CVexaNotificationsMgr_android::CancelAllNotifications");
    CVexaJNI::TMethodInfo info;
    if (!FindMethod(info, "CancelAllNotifications", "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    CVexaJNI::CheckException(info.env, "CancelAllNotifications");
    info.env->DeleteLocalRef(info.classID);
}

void CVexaNotificationsMgr_android::Share(const std::string& text)
{
    CVexaJNI::TMethodInfo info;
    if (!FindMethod(info, "Share", "(Ljava/lang/String;)V"))
        return;
    jstring jtext = CVexaJNI::NewJavaString(info.env, text);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jtext);
    CVexaJNI::CheckException(info.env, "Share");
    info.env->DeleteLocalRef(jtext);
    info.env->DeleteLocalRef(info.classID);
}

/*
 * Forwards two requests, opening a URL and showing the loading indicator, to static Java methods;
 * the text-field and HTML calls only log that they are unimplemented. Both bridges keep one order:
 * look the method up, make the arguments, call, clear a pending exception, then delete the local
 * references. Init and End maintain the initialised flag, but the bridge calls do not consult it.
 */
#include "system/VexaNativeUIMgr.h"

#include "system/VexaJNI.h"
#include "system/core/VexaLogger.h"

namespace
{
const char* const kFrameworkClass = "com/vexamobile/vexaframework/jni/VexaFrameworkNative";
const char* const kBraskClass = "com/vexastudios/vexabrask/jni/VexaBraskNative";

void Unimplemented()
{
    VexaLogger("FATAL", "Unimplemented method");
}
} // namespace

CVexaNativeUIMgr* CVexaNativeUIMgr::CreateAndInit()
{
    CVexaNativeUIMgr* manager = new CVexaNativeUIMgr();
    manager->Init();
    return manager;
}

CVexaNativeUIMgr::~CVexaNativeUIMgr()
{
    End();
}

bool CVexaNativeUIMgr::Init()
{
    End();
    m_bInitialized = true;
    return true;
}

void CVexaNativeUIMgr::End()
{
    m_bInitialized = false;
}

void CVexaNativeUIMgr::OpenUrl(const char* url)
{
    VexaLogger("ERROR", "Calling OpenUrl");
    CVexaJNI* jni = CVexaJNI::GetInstance();
    CVexaJNI::TMethodInfo info;
    if (!jni->GetStaticMethodInfo(info, "OpenURL", "(Ljava/lang/String;)V", kFrameworkClass))
        return;
    // A null URL is sent as empty text, because NewJavaString would answer null for it and Java
    // would receive null.
    jstring jurl = CVexaJNI::NewJavaString(info.env, url != nullptr ? url : "");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jurl);
    // A Java exception does not unwind C++ code: it stays pending until cleared, and most JNI
    // calls are illegal meanwhile.
    CVexaJNI::CheckException(info.env, "OpenURL");
    if (jurl != nullptr)
        info.env->DeleteLocalRef(jurl);
    info.env->DeleteLocalRef(info.classID);
}

void CVexaNativeUIMgr::LoadingIndicator(bool show, int first, int second, bool flag)
{
    VexaLogger("ERROR", "Calling LoadingIndicator");
    CVexaJNI::TMethodInfo info;
    if (!CVexaJNI::GetInstance()->GetStaticMethodInfo(info, "loadingIndicator", "(ZIIZ)V", kBraskClass))
        return;
    // The casts follow the signature (ZIIZ)V one for one, because a variadic call has no parameter
    // types to convert to.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jboolean>(show),
                                   static_cast<jint>(first), static_cast<jint>(second),
                                   static_cast<jboolean>(flag));
    CVexaJNI::CheckException(info.env, "loadingIndicator");
    info.env->DeleteLocalRef(info.classID);
}

void CVexaNativeUIMgr::ShowTextfield(float, float, float, float, const char*, int)
{
    Unimplemented();
}
void CVexaNativeUIMgr::RemoveTextfield()
{
    Unimplemented();
}
void CVexaNativeUIMgr::CustomizeTextfield(int, float, float, float)
{
    Unimplemented();
}
void CVexaNativeUIMgr::SetTextfieldText(const char*)
{
    Unimplemented();
}

std::string CVexaNativeUIMgr::GetTextfieldText()
{
    Unimplemented();
    return std::string();
}

void CVexaNativeUIMgr::OpenKeyboardOnTextfield()
{
    Unimplemented();
}
void CVexaNativeUIMgr::HideKeyboardOnTextfield()
{
    Unimplemented();
}
void CVexaNativeUIMgr::SetTextfieldMaxCharacters(int)
{
    Unimplemented();
}
void CVexaNativeUIMgr::ShowHtmlContent(float, float, float, float, const char*)
{
    Unimplemented();
}
// Does nothing and, unlike the other unsupported calls, logs nothing.
void CVexaNativeUIMgr::ShowRatePopup(const char*, const char*, const char*, const char*, const char*) {}

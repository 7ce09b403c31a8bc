/*
 * Runs one static Java call at a time: Begin looks the method up, String makes arguments and
 * Finish releases what both left, with a non-null environment marking an open call.
 */
#include "system/VexaJavaCall.h"

#include <kengine/Log.h>

bool CVexaJavaCall::Begin(const char* method, const char* signature, const char* classPath)
{
    // Closes a call still open from an earlier Begin, whose references would be lost when m_info
    // is overwritten.
    Finish();
    kengine::Log("Calling %s %s of %s", method, signature, classPath);
    m_method = method;
    CVexaJNI::TMethodInfo info;
    if (!CVexaJNI::GetInstance()->GetStaticMethodInfo(info, method, signature, classPath))
        return false;
    m_info = info;
    return true;
}

jstring CVexaJavaCall::String(const std::string& text)
{
    jstring value = CVexaJNI::NewJavaString(m_info.env, text);
    if (value != nullptr)
        m_strings.push_back(value);
    return value;
}

void CVexaJavaCall::Finish()
{
    if (m_info.env == nullptr)
        return;
    CVexaJNI::CheckException(m_info.env, m_method.c_str());
    for (jstring value : m_strings)
        m_info.env->DeleteLocalRef(value);
    m_strings.clear();
    if (m_info.classID != nullptr)
        m_info.env->DeleteLocalRef(m_info.classID);
    m_info = CVexaJNI::TMethodInfo();
}

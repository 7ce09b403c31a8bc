// The call pattern of the bridges that call static Java methods (ads, analytics, remote
// notifications): a trace line to the engine's log, the method lookup, the Java strings of
// the call remembered, and every local reference deleted when the call is done.
//
//   if (m_call.Begin("ShowAd", "(Ljava/lang/String;)V", kActivityClass))
//   {
//       m_call.Env()->CallStaticVoidMethod(m_call.Class(), m_call.Method(), m_call.String(id));
//       m_call.Finish();
//   }
#pragma once

#include "system/VexaJNI.h"

#include <string>
#include <vector>

class CVexaJavaCall
{
public:
    // Room for a method name and a few strings from the start: a bridge's periodic calls then
    // allocate nothing on the frames they run in.
    CVexaJavaCall()
    {
        m_strings.reserve(4);
        m_method.reserve(48);
    }
    ~CVexaJavaCall() { Finish(); }
    CVexaJavaCall(const CVexaJavaCall&) = delete;
    CVexaJavaCall& operator=(const CVexaJavaCall&) = delete;

    // Logs "Calling <method> <signature> of <class>" and finds the method; false (the lookup
    // has logged why) when it cannot be called.
    bool Begin(const char* method, const char* signature, const char* classPath);
    // A Java string for an argument of the current call, deleted by Finish.
    jstring String(const std::string& text);
    // Clears a pending Java exception, deletes the strings and the class reference.
    void Finish();

    JNIEnv* Env() const { return m_info.env; }
    jclass Class() const { return m_info.classID; }
    jmethodID Method() const { return m_info.methodID; }

private:
    CVexaJNI::TMethodInfo m_info;
    std::vector<jstring> m_strings;
    std::string m_method;
};

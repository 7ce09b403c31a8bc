// The one helper through which the game talks to its Java side: the calling thread's JNI
// environment, class and static-method lookup, field readers and text conversion.
#pragma once

#include <jni.h>

#include <string>

class CVexaJNI
{
public:
    // What GetStaticMethodInfo finds. The class is a local reference: the caller deletes it
    // (DeleteClassRef) after the call.
    struct TMethodInfo
    {
        JNIEnv* env = nullptr;
        jclass classID = nullptr;
        jmethodID methodID = nullptr;
    };

    static CVexaJNI* GetInstance();

    virtual ~CVexaJNI() = default;

    bool Init();
    void End();
    bool IsInitialized() const { return m_bInitialized; }

    // The environment of the calling thread, attaching the thread when it is not attached
    // yet (it is detached again when it ends). Null, with an error line, when it cannot be had.
    JNIEnv* GetJNIEnv();
    // A local reference to the class, or null after logging "Failed to find class of ...".
    jclass GetClassID(const char* classPath);
    bool GetStaticMethodInfo(TMethodInfo& info, const char* methodName, const char* signature,
                             const char* classPath);

    // Instance fields of a Java object; 0 or the empty text when the field does not exist.
    int GetJNIIntField(jclass classID, jobject object, const char* fieldName);
    long long GetJNILongField(jclass classID, jobject object, const char* fieldName);
    float GetJNIFloatField(jclass classID, jobject object, const char* fieldName);
    std::string GetJNIStringField(jclass classID, jobject object, const char* fieldName);

    void DeleteClassRef(jobject object);

    // Texts cross as UTF-16 so that characters outside the basic plane (which modified UTF-8
    // would mangle) survive; invalid UTF-8 becomes U+FFFD. NewJavaString answers a local
    // reference (null for a null text).
    static jstring NewJavaString(JNIEnv* env, const char* text);
    static jstring NewJavaString(JNIEnv* env, const std::string& text);
    // The UTF-8 text of a Java string; the empty text for null.
    static std::string GetString(JNIEnv* env, jstring value);
    // When Java left an exception pending, logs it with what was being done and clears it, so
    // that the next JNI call is legal. Answers whether there was one.
    static bool CheckException(JNIEnv* env, const char* what);

private:
    CVexaJNI() = default;
    jfieldID _getFieldID(JNIEnv* env, jclass classID, const char* fieldName, const char* signature);

    bool m_bInitialized = false;
};

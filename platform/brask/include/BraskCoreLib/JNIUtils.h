// The library's JNI helper: the calling thread's environment and static-method look-up.
// The Java VM is handed in by whoever receives it (JNI_OnLoad); the library never creates one.
#pragma once

#include <jni.h>

namespace BraskCoreLib
{
struct JniMethodInfo
{
    JNIEnv* env = nullptr;
    // A local reference; the caller deletes it after the call.
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JNIUtils
{
public:
    static JNIUtils* getInstance();

    void setJavaVM(JavaVM* vm);
    JavaVM* getJavaVM() const { return m_vm; }

    // The environment of the calling thread, attaching the thread when needed (it is detached
    // when the thread ends); null without a VM or when attaching fails.
    JNIEnv* getEnv();

    // The class for a path such as "java/lang/String", or null (a pending Java exception is
    // cleared and the failure logged).
    jclass getClassID(const char* classPath);

    // Fills info with the environment, class and static method; false (logged) when any of
    // them cannot be found. Same argument order as the game's own JNI helper.
    bool getStaticMethodInfo(JniMethodInfo& info, const char* methodName, const char* signature,
                             const char* classPath);

private:
    JNIUtils() = default;
    JavaVM* m_vm = nullptr;
};
} // namespace BraskCoreLib

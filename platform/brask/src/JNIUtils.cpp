/*
 * Hands out the JNIEnv of the calling thread and looks up classes and static methods through it.
 * setJavaVM must come first, since getEnv answers null without a VM and the lookups then fail too.
 * A thread the VM does not know is attached on first use and detached when it ends.
 */
#include "BraskCoreLib/JNIUtils.h"

#include "BraskLog.h"

#include <pthread.h>

namespace BraskCoreLib
{
namespace
{
pthread_key_t s_attachKey;
pthread_once_t s_attachOnce = PTHREAD_ONCE_INIT;

// Runs when a thread that getEnv attached ends.
void detachThread(void* vm)
{
    if (vm != nullptr)
    {
        static_cast<JavaVM*>(vm)->DetachCurrentThread();
    }
}

void makeAttachKey()
{
    pthread_key_create(&s_attachKey, &detachThread);
}
} // namespace

JNIUtils* JNIUtils::getInstance()
{
    static JNIUtils instance;
    return &instance;
}

void JNIUtils::setJavaVM(JavaVM* vm)
{
    m_vm = vm;
}

JNIEnv* JNIUtils::getEnv()
{
    if (m_vm == nullptr)
    {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint rc = m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK)
    {
        return env;
    }
    if (rc != JNI_EDETACHED)
    {
        braskLog("JNI environment not available (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
    {
        braskLog("Failed to attach the thread to the Java VM");
        return nullptr;
    }
    pthread_once(&s_attachOnce, &makeAttachKey);
    // A non-null value under the key is what makes pthreads run detachThread when this thread
    // ends. Threads that were already attached return earlier, so they are not detached here.
    pthread_setspecific(s_attachKey, m_vm);
    return env;
}

jclass JNIUtils::getClassID(const char* classPath)
{
    JNIEnv* env = getEnv();
    if (env == nullptr || classPath == nullptr)
    {
        return nullptr;
    }
    jclass cls = env->FindClass(classPath);
    if (cls == nullptr)
    {
        // A failed FindClass leaves an exception pending, and most JNI calls are illegal until it
        // is cleared.
        if (env->ExceptionCheck())
        {
            env->ExceptionClear();
        }
        braskLog("Failed to find class of %s", classPath);
    }
    return cls;
}

bool JNIUtils::getStaticMethodInfo(JniMethodInfo& info, const char* methodName, const char* signature,
                                   const char* classPath)
{
    JNIEnv* env = getEnv();
    if (env == nullptr || methodName == nullptr || signature == nullptr)
    {
        return false;
    }
    jclass cls = getClassID(classPath);
    if (cls == nullptr)
    {
        braskLog("Failed to find static method id of %s", methodName);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (method == nullptr)
    {
        if (env->ExceptionCheck())
        {
            env->ExceptionClear();
        }
        // info stays untouched on failure, so nobody else could release this local reference.
        env->DeleteLocalRef(cls);
        braskLog("Failed to find static method id of %s", methodName);
        return false;
    }
    info.env = env;
    // The caller takes over this local class reference; like env, it is valid only on the current
    // thread.
    info.classID = cls;
    info.methodID = method;
    return true;
}
} // namespace BraskCoreLib

/*
 * Connects the engine's Java renderer with the native engine. The load hook stores the VM, and the
 * first nativeInit applies the host's settings and the device's language before it runs the
 * application. A later nativeInit that finds a GL view restores the graphics state instead. Each
 * nativeRender call runs one pass of the director's main loop, and pause and resume go on to the
 * application. Initialisation also keeps global references for the crash handler, which reports to
 * the activity, flushes the log and ends the process.
 */
#include "system/NativeEntry.h"

#include "system/DevTools.h"

#include "kengine/Application.h"
#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/GLState.h"
#include "kengine/Log.h"
#include "kengine/NotificationCenter.h"
#include "kengine/ShaderCache.h"
#include "kengine/Texture.h"
#include "kva_android/JavaVM.h"
#include "system/AppDelegate.h"
#include "system/BackendSetting.h"
#include "system/VexaJNI.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"

#include <android/log.h>

#include <csignal>
#include <exception>
#include <unistd.h>

// The header declares the same size, so a change in the number of signals has to be made in both
// places.
const int NativeEntry::kCrashSignals[7] = {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSTKFLT, SIGPIPE};

namespace
{
const char* const kLogTag = "main";
const char* const kActivityClass = "com/vexamobile/kestrova/Kestrova";

// Kept for the crash handler, which may run on any thread: global references and the VM, never
// a thread's environment.
JavaVM* g_crashVM = nullptr;
jobject g_crashObject = nullptr;
jclass g_activityClass = nullptr;
// A method id is valid only while its class stays loaded, which the global reference in
// g_activityClass ensures.
jmethodID g_nativeCrashed = nullptr;

unsigned int g_contextRecreations = 0;

void KeepCrashTarget(JNIEnv* env, jobject thiz)
{
    env->GetJavaVM(&g_crashVM);
    // This runs at each renderer initialisation, so the earlier reference is deleted first;
    // otherwise each new GL context would leak one.
    if (g_crashObject != nullptr)
        env->DeleteGlobalRef(g_crashObject);
    // The reference Java passes in ends when the native call returns; only a global one can be
    // kept.
    g_crashObject = thiz != nullptr ? env->NewGlobalRef(thiz) : nullptr;
    if (g_activityClass == nullptr)
    {
        // The class is looked up here, on a thread that came from Java. On a thread attached from
        // native code, FindClass uses the system class loader, which does not know the
        // application's classes.
        jclass local = env->FindClass(kActivityClass);
        if (local != nullptr)
        {
            g_activityClass = static_cast<jclass>(env->NewGlobalRef(local));
            env->DeleteLocalRef(local);
            g_nativeCrashed = env->GetStaticMethodID(g_activityClass, "nativeCrashed", "()V");
        }
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared. The handler tests for the null class or method id that remains.
        if (env->ExceptionCheck())
            env->ExceptionClear();
    }
}

void InstallCrashHandler()
{
    struct sigaction action = {};
    action.sa_handler = &nativeException;
    sigemptyset(&action.sa_mask);
    // Without SA_SIGINFO the handler receives just the signal number, which is why sa_handler is
    // set and not sa_sigaction.
    action.sa_flags = 0;
    for (int signal : NativeEntry::kCrashSignals)
        sigaction(signal, &action, nullptr);
}

// The host passes its resource root, data directory and backend as system properties; a device
// has none of them and keeps the platform's paths and the default backend.
std::string SystemProperty(JNIEnv* env, const char* name)
{
    // An unset property, a failed lookup and a Java exception all give the empty string, which the
    // callers take as "not set".
    std::string value;
    jclass system = env->FindClass("java/lang/System");
    if (system == nullptr)
    {
        env->ExceptionClear();
        return value;
    }
    jmethodID getProperty =
        env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    if (getProperty != nullptr)
    {
        jstring key = env->NewStringUTF(name);
        jstring result = static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, key));
        if (!CVexaJNI::CheckException(env, "System.getProperty") && result != nullptr)
        {
            value = CVexaJNI::GetString(env, result);
            env->DeleteLocalRef(result);
        }
        // The start-up reads several properties within one native call, so local references are
        // freed here and do not pile up until it returns.
        env->DeleteLocalRef(key);
    }
    else
    {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(system);
    return value;
}

// The host's terminal shows the Android log once, as a device's log viewer would: INFO and above,
// or every line when the host runs verbose. A device sets no such property.
void ApplyHostLog(JNIEnv* env)
{
    const std::string level = SystemProperty(env, "kestrova.log");
    if (level.empty())
        return;
    VexaLoggerSetStandardOutput(false);
    // ANDROID_LOG_UNKNOWN is the lowest priority value, so as a threshold it lets every line
    // through.
    kva_android::SetLogEchoPriority(level == "verbose" ? ANDROID_LOG_UNKNOWN : ANDROID_LOG_INFO);
}

void ApplyHostPaths(JNIEnv* env)
{
    // The log is set up first so that the steps below already log under the host's settings.
    ApplyHostLog(env);
    kengine::FileUtils* files = kengine::FileUtils::getInstance();
    std::string resources = SystemProperty(env, "kestrova.resources");
    if (!resources.empty())
        files->setResourceRoot(resources);
    std::string data = SystemProperty(env, "kestrova.dataDir");
    if (!data.empty())
    {
        // The writable path is handed over with its closing slash: "/tmp/game" becomes
        // "/tmp/game/".
        if (data.back() != '/')
            data += '/';
        files->setWritablePath(data);
    }
    // The host's working directory for the game (where the local emulated backend reads its
    // app configuration); a device keeps its own.
    const std::string workDir = SystemProperty(env, "kestrova.workDir");
    if (!workDir.empty() && chdir(workDir.c_str()) != 0)
        __android_log_print(ANDROID_LOG_WARN, kLogTag, "cannot work in %s", workDir.c_str());
    // Read once, before the game exists; the start-up scene builds its server configuration from it.
    CBackendSetting::Apply(SystemProperty(env, "kestrova.backend"));
    // The host's --debug-login; a build without the developer tools' entry points ignores it.
    DevTools::RequestDebugLogin(SystemProperty(env, "kestrova.debugLogin") == "true");
}

// The device's language, asked of the renderer's Java class as the engine does on a device;
// the localisation manager reads it when no language was chosen in the settings.
void ApplyDeviceLanguage(JNIEnv* env)
{
    // If the class, the method or the call fails, or the code is empty, the engine's language
    // stays as it was.
    jclass renderer = env->FindClass("org/kengine/lib/KEngineRenderer");
    if (renderer == nullptr)
    {
        env->ExceptionClear();
        return;
    }
    jmethodID method = env->GetStaticMethodID(renderer, "getCurrentLanguage", "()Ljava/lang/String;");
    if (method == nullptr)
        env->ExceptionClear();
    else
    {
        jstring result = static_cast<jstring>(env->CallStaticObjectMethod(renderer, method));
        if (!CVexaJNI::CheckException(env, "getCurrentLanguage") && result != nullptr)
        {
            const std::string code = CVexaJNI::GetString(env, result);
            if (!code.empty())
                kengine::Application::setCurrentLanguageCode(code);
            env->DeleteLocalRef(result);
        }
    }
    env->DeleteLocalRef(renderer);
}

void RendererInit(JNIEnv* env, jobject thiz, jint width, jint height)
{
    KeepCrashTarget(env, thiz);
    InstallCrashHandler();

    // An existing GL view tells a re-created context from the first start. The width and height
    // are used only at the first start.
    kengine::Director* director = kengine::Director::getInstance();
    if (director->getOpenGLView() != nullptr)
    {
        ++g_contextRecreations;
        // The old context took its GL objects with it. The cached state is dropped before shaders
        // and textures are loaded again, since it describes the lost context, and listeners are
        // told only after the reload. The return keeps the application from being run a second
        // time.
        kengine::GLState::initDrawPrimitives();
        kengine::GLState::invalidateStateCache();
        kengine::ShaderCache::getInstance()->reloadDefaultShaders();
        kengine::TextureCache::getInstance()->reloadAllTextures();
        kengine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
        director->setGLDefaultValues();
        return;
    }

    // Paths, backend and language must be in place before run() below, because the game starts
    // from there and reads them.
    ApplyHostPaths(env);
    ApplyDeviceLanguage(env);
    kengine::EGLView::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The one delegate of the process becomes the engine's application when it is made.
    if (kengine::Application::getInstance() == nullptr)
        new CAppDelegate();
    __android_log_print(ANDROID_LOG_DEBUG, kLogTag, "%s", "Java_org_kengine_lib_KEngineRenderer_nativeInit");
    kengine::Application::getInstance()->run();
}
} // namespace

unsigned int NativeEntry::GetContextRecreations()
{
    return g_contextRecreations;
}

void nativeException(int signal)
{
    JavaVM* vm = g_crashVM;
    // A signal that arrives before the class and method were found skips the Java call and goes
    // straight to the flush and the exit.
    if (vm != nullptr && g_activityClass != nullptr && g_nativeCrashed != nullptr)
    {
        JNIEnv* env = nullptr;
        // GetEnv fails on a thread the VM does not know, so that thread is attached first. If this
        // fails as well, env stays null and Java is not told.
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK)
            vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        if (env != nullptr)
        {
            env->CallStaticVoidMethod(g_activityClass, g_nativeCrashed);
            if (env->ExceptionCheck())
                env->ExceptionClear();
        }
    }
    // The flush has to come before _exit, which runs no exit handlers or static destructors.
    // SIGSEGV, signal 11, ends the process with status 139.
    VexaLoggerFlushFromCrash();
    _exit(128 + signal);
}

void throwJavaException(JNIEnv* env, const char* text)
{
    __android_log_print(ANDROID_LOG_DEBUG, kLogTag, "%s", text);
    jclass runtime = env->FindClass("java/lang/RuntimeException");
    if (runtime == nullptr)
    {
        // The failed lookup has its own exception pending, which must be cleared before the next
        // FindClass.
        env->ExceptionClear();
        runtime = env->FindClass("java/lang/NullPointerException");
    }
    if (runtime != nullptr)
    {
        // ThrowNew only marks the exception as pending. Native code runs on, and Java sees the
        // exception once the native method returns.
        env->ThrowNew(runtime, text);
        env->DeleteLocalRef(runtime);
    }
}

jobject getKBWebView()
{
    CVexaJNI::TMethodInfo info;
    if (!CVexaJNI::GetInstance()->GetStaticMethodInfo(info, "getKBWebView", "()Ljava/lang/Object;",
                                                      "com/vexamobile/kestrova/KBWebView"))
        return nullptr;
    kengine::Log("jni:getKBWebView have.");
    // The view is a local reference: it is valid on this thread until control returns to Java, and
    // a caller that keeps it longer needs a global one.
    jobject view = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    CVexaJNI::CheckException(info.env, "getKBWebView");
    info.env->DeleteLocalRef(info.classID);
    return view;
}

extern "C"
{
    JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
    {
        kva_android::SetJavaVM(vm);
        // Names the JNI version the library needs; the crash handler asks GetEnv for the same one.
        return JNI_VERSION_1_4;
    }

    JNIEXPORT void JNICALL Java_org_kengine_lib_KEngineRenderer_nativeInit(JNIEnv* env, jobject thiz,
                                                                           jint width, jint height)
    {
        // A C++ exception must not leave a native method and unwind into the VM, so whatever is
        // thrown here is turned into a Java exception. The flush at the end runs in either case.
        try
        {
            RendererInit(env, thiz, width, height);
        }
        catch (const CVexaException& exception)
        {
            __android_log_print(ANDROID_LOG_DEBUG, kLogTag, "%s", exception.what());
            throwJavaException(env, exception.what());
        }
        catch (...)
        {
            __android_log_print(ANDROID_LOG_DEBUG, kLogTag, "%s", "Exception");
            throwJavaException(env, "Exception");
        }
        VexaLoggerFlush();
    }

    JNIEXPORT void JNICALL Java_org_kengine_lib_KEngineRenderer_nativeRender(JNIEnv*, jclass)
    {
        kengine::Director* director = kengine::Director::getInstance();
        // The loop is given the director's own animation interval, not a time measured between
        // frames.
        director->mainLoop(static_cast<float>(director->getAnimationInterval()));
        // The frame's log lines, in one write.
        VexaLoggerFlush();
    }

    JNIEXPORT void JNICALL Java_org_kengine_lib_KEngineRenderer_nativeOnPause(JNIEnv*, jclass)
    {
        kengine::Application::enterBackground();
        // Android may kill a paused process without further notice, so the log is written out now.
        VexaLoggerFlush();
    }

    JNIEXPORT void JNICALL Java_org_kengine_lib_KEngineRenderer_nativeOnResume(JNIEnv*, jclass)
    {
        kengine::Application::enterForeground();
        VexaLoggerFlush();
    }
}

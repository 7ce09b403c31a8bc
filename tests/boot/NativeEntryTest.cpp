/*
 * Drives the library's exported JNI functions from a Java renderer object, so that boot, frames,
 * pause and resume take the same way in as on a device. The first surface creates the application
 * delegate and the system manager; a later surface finds the delegate there and only rebuilds GL
 * state. The preference and locale cases check what passes between Java and the native side along
 * that path. Cases that end the process run as death tests, where a child process boots the game,
 * crashes it and is judged by its exit code and its error output. Nearly everything touched is a
 * process-wide singleton, so the fixture checks for a clean start and takes it all down again.
 */
#include "system/NativeEntry.h"
#include "kengine/Application.h"
#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/GLState.h"
#include "kengine/NotificationCenter.h"
#include "kengine/ShaderCache.h"
#include "kengine/Texture.h"
#include "kengine/Scheduler.h"
#include "kengine/TestDriver.h"
#include "kva_android/JavaVM.h"
#include "BootTestSupport.h"
#include "support/JvmSupport.h"
#include "support/LogCapture.h"
#include "system/AppDelegate.h"
#include "system/LocalizationMgr.h"
#include "system/SystemMgr.h"
#include "system/core/VexaException.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"
#include "view/gui/SceneDirector.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char* const kRenderer = "org/kengine/lib/KEngineRenderer";

// Binds the renderer's natives to the library's exported functions, as loading the library does.
void BindRendererNatives(JNIEnv* env)
{
    // The JDK's JNINativeMethod declares name and signature as plain char*, hence the casts. Each
    // signature must match the Java declaration, or RegisterNatives fails.
    JNINativeMethod methods[] = {
        {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(&Java_org_kengine_lib_KEngineRenderer_nativeInit)},
        {const_cast<char*>("nativeRender"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_org_kengine_lib_KEngineRenderer_nativeRender)},
        {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_org_kengine_lib_KEngineRenderer_nativeOnPause)},
        {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_org_kengine_lib_KEngineRenderer_nativeOnResume)},
    };
    jclass renderer = env->FindClass(kRenderer);
    // The ASSERT macros return from the enclosing function without a value, which is why this
    // helper returns void.
    ASSERT_NE(renderer, nullptr);
    // The count must equal the number of entries in the table above.
    ASSERT_EQ(env->RegisterNatives(renderer, methods, 4), JNI_OK);
    env->DeleteLocalRef(renderer);
}

// A Java renderer object (a local reference) driven as the activity drives it.
class JavaRenderer
{
public:
    explicit JavaRenderer(JNIEnv* env) : m_env(env)
    {
        m_class = env->FindClass(kRenderer);
        m_object = env->NewObject(m_class, env->GetMethodID(m_class, "<init>", "()V"));
    }
    // Code that was not called from Java has no native frame whose return would free its local
    // references, so they are deleted by hand.
    ~JavaRenderer()
    {
        m_env->DeleteLocalRef(m_object);
        m_env->DeleteLocalRef(m_class);
    }
    // Looks the method up by name on each call and fits only methods that take nothing and return
    // nothing.
    void Call(const char* name)
    {
        m_env->CallVoidMethod(m_object, m_env->GetMethodID(m_class, name, "()V"));
        Check(name);
    }
    void SurfaceCreated(int width, int height)
    {
        m_env->CallVoidMethod(m_object, m_env->GetMethodID(m_class, "onSurfaceCreated", "(II)V"), width,
                              height);
        Check("onSurfaceCreated");
    }

private:
    // A pending Java exception makes most further JNI calls illegal. It is printed, cleared and
    // turned into a test failure here, so the calls that follow still work.
    void Check(const char* name)
    {
        if (m_env->ExceptionCheck())
        {
            m_env->ExceptionDescribe();
            m_env->ExceptionClear();
            ADD_FAILURE() << name << " threw";
        }
    }

    // A JNIEnv belongs to one thread, so the object must be used on the thread that created it.
    JNIEnv* m_env;
    jclass m_class = nullptr;
    jobject m_object = nullptr;
};

// Each case starts as a process that has drawn no surface yet: no GL view, no application
// delegate, no system manager, a fresh data dir and the JVM's own locale; and leaves it so.
class NativeEntryTest : public BootTest
{
protected:
    NativeEntryTest() : BootTest("native-entry") {}

    void SetUp() override
    {
        BootTest::SetUp();
        // The threadsafe style starts the test binary afresh for each death test and runs the case
        // from its beginning. The child thus gets a JVM of its own; a plain fork would copy only
        // the calling thread and leave the JVM's other threads behind.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // A view or delegate left by an earlier case would send the first surface down the
        // lost-context path instead of the boot path.
        ASSERT_EQ(kengine::Director::getInstance()->getOpenGLView(), nullptr);
        ASSERT_EQ(kengine::Application::getInstance(), nullptr);
        // Neither the native language code nor the JVM's default locale is put back by BootTest,
        // so both are kept here for TearDown.
        m_deviceLanguage = CLocalizationMgr::GetDeviceLanguageCode();
        m_javaLocale = JavaLocale();
        BindRendererNatives(testsupport::Jvm::Env());
    }
    void TearDown() override
    {
        // As in the app, the delegate outlives the system manager.
        CSystemMgr::Shutdown();
        // BootTest::TearDown repeats the shutdown and the reset. They come early here because the
        // delegate may only be deleted once the system manager is gone.
        kengine::Director::getInstance()->reset();
        // Deleting null does nothing, so a case that never booted ends cleanly too.
        delete kengine::Application::getInstance();
        SetJavaLocale(m_javaLocale);
        CLocalizationMgr::SetDeviceLanguageCode(m_deviceLanguage);
        BootTest::TearDown();
    }

    // The JVM's default locale as a language tag ("es", "en-US").
    static std::string JavaLocale()
    {
        JNIEnv* env = testsupport::Jvm::Env();
        jclass locale = env->FindClass("java/util/Locale");
        jobject value =
            env->CallStaticObjectMethod(locale, env->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;"));
        EXPECT_FALSE(env->ExceptionCheck());
        auto tag = static_cast<jstring>(
            env->CallObjectMethod(value, env->GetMethodID(locale, "toLanguageTag", "()Ljava/lang/String;")));
        EXPECT_FALSE(env->ExceptionCheck());
        const char* chars = env->GetStringUTFChars(tag, nullptr);
        // The text is copied before the characters are released, since the pointer is invalid from
        // then on.
        std::string text(chars);
        env->ReleaseStringUTFChars(tag, chars);
        env->DeleteLocalRef(tag);
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(locale);
        return text;
    }

    // The device's locale, as the settings of a phone set it.
    static void SetJavaLocale(const std::string& languageTag)
    {
        JNIEnv* env = testsupport::Jvm::Env();
        jclass locale = env->FindClass("java/util/Locale");
        jstring text = env->NewStringUTF(languageTag.c_str());
        jobject value = env->CallStaticObjectMethod(
            locale, env->GetStaticMethodID(locale, "forLanguageTag", "(Ljava/lang/String;)Ljava/util/Locale;"), text);
        EXPECT_FALSE(env->ExceptionCheck());
        env->CallStaticVoidMethod(locale, env->GetStaticMethodID(locale, "setDefault", "(Ljava/util/Locale;)V"),
                                  value);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(locale);
    }

    std::string m_deviceLanguage;
    std::string m_javaLocale;
};

// Starts the application through the Java renderer, as the activity's first surface does.
void BootThroughJava()
{
    // The renderer object dies on return but the game stays up: its state lives in the native
    // singletons, not in the Java object.
    JavaRenderer renderer(testsupport::Jvm::Env());
    renderer.SurfaceCreated(640, 960);
    renderer.Call("onDrawFrame");
}
} // namespace

TEST_F(NativeEntryTest, TheLoadHookHandsOverTheVmAndAnswersJni14)
{
    JavaVM* vm = testsupport::Jvm::Start();
    // Clearing the stored pointer first makes sure the last check sees what JNI_OnLoad set, not a
    // value from an earlier start.
    kva_android::SetJavaVM(nullptr);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(kva_android::GetJavaVM(), vm);
}

TEST_F(NativeEntryTest, FirstSurfaceStartsTheGameAndALostContextOnlyReloads)
{
    JNIEnv* env = testsupport::Jvm::Env();
    testsupport::LogCapture log;
    JavaRenderer renderer(env);
    renderer.SurfaceCreated(640, 960);

    kengine::Application* delegate = kengine::Application::getInstance();
    ASSERT_NE(dynamic_cast<CAppDelegate*>(delegate), nullptr);
    EXPECT_TRUE(delegate->hasLaunched());
    EXPECT_TRUE(static_cast<CAppDelegate*>(delegate)->IsExceptionLinked());
    ASSERT_NE(CSystemMgr::GetInstance(), nullptr);
    EXPECT_TRUE(CSystemMgr::GetInstance()->IsInitialised());
    EXPECT_FLOAT_EQ(kengine::EGLView::getInstance()->getFrameSize().width, 640.0f);
    EXPECT_FLOAT_EQ(kengine::EGLView::getInstance()->getFrameSize().height, 960.0f);
    EXPECT_EQ(log.Count("Java_org_kengine_lib_KEngineRenderer_nativeInit"), 1);
    // The counters are process-wide and may already be above zero, so the checks below compare
    // differences with a value read beforehand.
    const unsigned int recreations = NativeEntry::GetContextRecreations();
    ASSERT_NE(CSystemMgr::GetInstance()->GetSceneDirector(), nullptr);
    EXPECT_NE(CSystemMgr::GetInstance()->GetSceneDirector()->GetCurrentScene(), nullptr);

    unsigned int frames = kengine::Director::getInstance()->getTotalFrames();
    renderer.Call("onDrawFrame");
    renderer.Call("onDrawFrame");
    EXPECT_EQ(kengine::Director::getInstance()->getTotalFrames(), frames + 2);

    // The GL context comes back: the same delegate, the GL state is rebuilt.
    unsigned int defaults = kengine::Director::getInstance()->getGLDefaultValuesCount();
    unsigned int invalidations = kengine::GLState::invalidationCount();
    unsigned int primitives = kengine::GLState::primitiveInitCount();
    unsigned int shaders = kengine::ShaderCache::getInstance()->getReloadCount();
    unsigned int textures = kengine::TextureCache::getInstance()->getReloadCount();
    // Drops the names posted during boot, so the comparison below demands exactly one notification
    // from the second surface.
    kengine::NotificationCenter::getInstance()->clearPostedNames();
    renderer.SurfaceCreated(640, 960);
    EXPECT_EQ(kengine::Application::getInstance(), delegate);
    EXPECT_EQ(NativeEntry::GetContextRecreations(), recreations + 1);
    EXPECT_EQ(kengine::Director::getInstance()->getGLDefaultValuesCount(), defaults + 1);
    EXPECT_EQ(kengine::GLState::invalidationCount(), invalidations + 1);
    EXPECT_EQ(kengine::GLState::primitiveInitCount(), primitives + 1);
    EXPECT_EQ(kengine::ShaderCache::getInstance()->getReloadCount(), shaders + 1);
    EXPECT_EQ(kengine::TextureCache::getInstance()->getReloadCount(), textures + 1);
    EXPECT_EQ(kengine::NotificationCenter::getInstance()->postedNames(),
              std::vector<std::string>{"event_come_to_foreground"});
    // Still one line after two surfaces: it is logged on the first start only, not on a context
    // rebuild.
    EXPECT_EQ(log.Count("Java_org_kengine_lib_KEngineRenderer_nativeInit"), 1);

    // Pause and resume from Java reach the system manager.
    renderer.Call("onPause");
    EXPECT_TRUE(kengine::Director::getInstance()->isPaused());
    renderer.Call("onResume");
    EXPECT_FALSE(kengine::Director::getInstance()->isPaused());
    // No frame is drawn after the resume, because the next frame would clear this flag.
    EXPECT_TRUE(CSystemMgr::GetInstance()->IsTimeResyncPending());
}

// The preferences are batched in memory: what a frame, a pause or a resume changed is in the
// file when that call returns (a kill between calls loses nothing), and not before.
TEST_F(NativeEntryTest, PreferencesReachTheFileWhenAFramePauseOrResumeReturns)
{
    JNIEnv* env = testsupport::Jvm::Env();
    testsupport::JavaPreferences::Clear();
    JavaRenderer renderer(env);
    renderer.SurfaceCreated(640, 960);
    jclass bridge = env->FindClass("com/vexamobile/vexaframework/jni/VexaFrameworkNative");
    ASSERT_NE(bridge, nullptr);
    jmethodID set = env->GetStaticMethodID(bridge, "SetStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V");
    // Writes through the static Java bridge, outside any renderer call, so nothing has flushed the
    // value when the lambda returns.
    auto write = [&](const char* value)
    {
        jstring key = env->NewStringUTF("lastMailUser");
        jstring text = env->NewStringUTF(value);
        env->CallStaticVoidMethod(bridge, set, key, text);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(key);
        env->DeleteLocalRef(text);
    };
    // Kill comes before Get, so the value read is the one that survived in the file and not the
    // one batched in memory.
    auto stored = []
    {
        testsupport::JavaPreferences::Kill();
        return testsupport::JavaPreferences::Get("lastMailUser");
    };

    const struct
    {
        const char* value;
        const char* call;
    } steps[] = {{"after-frame", "onDrawFrame"}, {"after-pause", "onPause"}, {"after-resume", "onResume"}};
    // Each step writes a different value, so a leftover from the step before cannot pass:
    // "after-pause" is found only if onPause itself flushed it.
    for (const auto& step : steps)
    {
        write(step.value);
        renderer.Call(step.call);
        EXPECT_EQ(stored(), step.value) << step.call;
    }
    write("never-flushed");
    EXPECT_EQ(stored(), "after-resume") << "a change reaches the file only with a flush";
    env->DeleteLocalRef(bridge);
    testsupport::JavaPreferences::Clear();
}

// The device's locale reaches the texts: with no language chosen in the settings, a Spanish
// device starts in Spanish.
TEST_F(NativeEntryTest, TheDeviceLocaleChoosesTheLanguageOfTheTexts)
{
    // Set before the boot, because the start-up reads the device language. The fresh data dir
    // holds no chosen language that could override it.
    SetJavaLocale("es");
    BootThroughJava();
    EXPECT_EQ(CLocalizationMgr::GetDeviceLanguageCode(), "es");
    ASSERT_NE(CLocalizationMgr::GetInstance(), nullptr);
    EXPECT_EQ(CLocalizationMgr::GetInstance()->GetCurrentLanguage(), 1);
}

TEST_F(NativeEntryTest, ThrowingIntoJavaLeavesARuntimeException)
{
    JNIEnv* env = testsupport::Jvm::Env();
    throwJavaException(env, "native fault");
    ASSERT_TRUE(env->ExceptionCheck());
    // The reference is taken before the exception is cleared, and FindClass comes after that, as
    // it must not be called while an exception is pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    jclass runtime = env->FindClass("java/lang/RuntimeException");
    EXPECT_TRUE(env->IsInstanceOf(thrown, runtime));
    env->DeleteLocalRef(runtime);
    env->DeleteLocalRef(thrown);
}

// One way to crash. With otherThread set, the signal is raised on a new native thread that has
// never been attached to the JVM, so the handler must reach Java from there as well.
struct CrashCase
{
    const char* name;
    int signal;
    bool otherThread;
};

class CrashSignalTest : public NativeEntryTest, public ::testing::WithParamInterface<CrashCase>
{
};

TEST_P(CrashSignalTest, TheCrashHandlerTellsTheActivityAndEndsTheProcess)
{
    const CrashCase& c = GetParam();
    // The statement runs in the child only. ExitedWithCode accepts a regular exit and not a death
    // by signal, so the handler must catch the signal, report it and exit with 128 plus its
    // number: SIGABRT is 6, which gives 134. The text is searched for in the child's error output.
    EXPECT_EXIT(
        {
            BootThroughJava();
            if (c.otherThread)
                std::thread([&c] { raise(c.signal); }).join();
            else
                raise(c.signal);
        },
        ::testing::ExitedWithCode(128 + c.signal), "nativeCrashed");
}

const CrashCase kCrashCases[] = {
    {"AbortOnTheGlThread", SIGABRT, false},
    {"AbortOnAnotherThread", SIGABRT, true},
    {"BrokenPipe", SIGPIPE, false},
    {"IllegalInstruction", SIGILL, true},
};

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Signals, CrashSignalTest, ::testing::ValuesIn(kCrashCases),
                         [](const ::testing::TestParamInfo<CrashCase>& info)
                         { return std::string(info.param.name); });

TEST_F(NativeEntryTest, AFatalExceptionStopsTheFrameLoopAndItsCloseEndsTheProcess)
{
    // ThrowException returns to its caller, which is why the state after it can be checked. A
    // wrong state leaves with code 3, which differs from the expected 134 and so fails the test.
    // OnClose stands for the popup being closed and must not return normally.
    EXPECT_EXIT(
        {
            BootThroughJava();
            CSystemMgr* system = CSystemMgr::GetInstance();
            CSceneDirector* scenes = system->GetSceneDirector();
            const size_t before = scenes->GetScenes().size();
            CVexaException::ThrowException("tabla rota", 7);
            auto* delegate = static_cast<CAppDelegate*>(kengine::Application::getInstance());
            // The loop is stopped and a fresh scene is on top before anything ends.
            if (!kengine::Director::getInstance()->getScheduler()->isTargetPaused(system) ||
                scenes->GetScenes().size() != before + 1 || delegate->GetLastException().GetType() != 7)
                _exit(3);
            delegate->OnClose(nullptr);
        },
        ::testing::ExitedWithCode(128 + SIGABRT), "nativeCrashed");
}

namespace
{
// The error popups of the game's scenes.
int CountErrorPopups()
{
    // Each error popup has one button of this name, so counting buttons over all scenes counts
    // popups, including those in scenes that are not running.
    int count = 0;
    for (CGameScene* scene : CGameViewDirector::GetInstance()->GetScenes())
        count += static_cast<int>(kengine::TestDriver::findAllByName(scene, "reintentarBtn").size());
    return count;
}
} // namespace

TEST_F(NativeEntryTest, TwoFatalExceptionsShowTwoErrorScenesAndTheFirstButtonPressEndsTheProcess)
{
    // The exit codes tell which step failed: 3 the loop still runs, 4 wrong scenes or popups, 5 no
    // popup or labels behind the button, 6 a missing or unresolved text or a hidden report label,
    // 7 the tap was refused. Code 0 fails as well, as it means the press came back. The scene
    // count is taken after ten frames, so scenes opened while starting up are not mistaken for
    // error scenes.
    EXPECT_EXIT(
        {
            JavaRenderer renderer(testsupport::Jvm::Env());
            renderer.SurfaceCreated(640, 960);
            for (int i = 0; i < 10; ++i)
                renderer.Call("onDrawFrame");
            CSystemMgr* system = CSystemMgr::GetInstance();
            CGameViewDirector* director = CGameViewDirector::GetInstance();
            const size_t before = director->GetScenes().size();

            CVexaException::ThrowException("tabla rota", 7);
            CVexaException::ThrowException("tabla rota otra vez", 8);
            renderer.Call("onDrawFrame");
            renderer.Call("onDrawFrame");
            // The loop stopped; two fresh scenes with a popup each; the newest one runs.
            kengine::Scene* running = kengine::Director::getInstance()->getRunningScene();
            if (!kengine::Director::getInstance()->getScheduler()->isTargetPaused(system))
                _exit(3);
            if (director->GetScenes().size() != before + 2 || CountErrorPopups() != 2 ||
                running != director->GetCurrentScene())
                _exit(4);
            kengine::Node* button = kengine::TestDriver::findByName(running, "reintentarBtn");
            auto* popup = dynamic_cast<CErrorPopup*>(button != nullptr ? button->getParent() : nullptr);
            if (popup == nullptr || popup->GetTextLabel() == nullptr || popup->GetReportLabel() == nullptr)
                _exit(5);
            const std::string text = popup->GetTextLabel()->getString();
            if (text.empty() || text == "##IDS_ERROR_GARRAFAL##" || !popup->GetReportLabel()->isVisible())
                _exit(6);

            // The player presses the popup's button, as a finger would.
            if (!kengine::TestDriver::tap(button))
                _exit(7);
            _exit(0); // the press never comes back
        },
        ::testing::ExitedWithCode(128 + SIGABRT), "nativeCrashed");
}

/*
 * Creates one JVM for the test process and gives tests plain C++ calls into two Java helper
 * classes. Start collects the class path, makes a temporary data directory and hooks the JVM's
 * printing, so its messages land in a buffer as well as on their stream. The fixture clears that
 * buffer before a test and turns the JNI warnings found in it afterwards into test failures. The
 * recorder and preferences calls go through two shared helpers, which report a missing class, a
 * missing method or a Java exception as a test failure. They need a started JVM and a calling
 * thread attached to it.
 */
#include "support/JvmSupport.h"

#include "system/VexaJNI.h"

#include <kva_android/JavaVM.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#ifndef KESTROVA_JAVA_JAR
#error "KESTROVA_JAVA_JAR must name the jar of the app's Java side"
#endif
#ifndef KESTROVA_JVM_ASAN_OPTIONS
#define KESTROVA_JVM_ASAN_OPTIONS ""
#endif
#ifndef KESTROVA_JVM_LSAN_SUPPRESSIONS
#error "KESTROVA_JVM_LSAN_SUPPRESSIONS must name the JVM's leak suppressions"
#endif

// The same options CTest sets, so that running a JVM suite by hand works under ASan too.
extern "C" const char* __asan_default_options()
{
    return KESTROVA_JVM_ASAN_OPTIONS;
}

// Leaks are checked: only the JVM's own allocations are suppressed (the file says why the
// patterns name functions, not libraries). LSAN_OPTIONS of the environment still has the last
// word.
extern "C" const char* __lsan_default_options()
{
    // The path macro is pasted between two literals, so it has to be a string literal itself.
    return "suppressions=" KESTROVA_JVM_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

namespace testsupport
{
namespace
{
// Null until Start succeeds; Start and Env both use it to tell whether there is a JVM.
JavaVM* g_vm = nullptr;
std::vector<std::string> g_classPath = {KESTROVA_JAVA_JAR};
std::string g_dataDir;
// Guards g_output: the JVM can print from threads of its own while a test reads or clears the
// text.
std::mutex g_outputMutex;
std::string g_output;

// Installed as the JVM's vfprintf hook. The arguments are walked twice, once into the buffer and
// once to the real stream, and a va_list can't be reused after vsnprintf, hence the copy.
jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list args)
{
    char buffer[4096];
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    if (length > 0)
    {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        // vsnprintf returns the full length even when it cut the text: a 5000-character message
        // returns 5000, but only 4095 characters and the terminator are in the buffer, so 4095 are
        // appended.
        g_output.append(buffer, std::min<size_t>(static_cast<size_t>(length), sizeof(buffer) - 1));
    }
    return std::vfprintf(stream, format, args);
}

void RemoveDataDir()
{
    // The error_code overload keeps a failed removal from throwing while the process exits.
    std::error_code ignored;
    if (!g_dataDir.empty())
        std::filesystem::remove_all(g_dataDir, ignored);
}

std::string MakeDataDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-jvm-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so afterwards the pattern holds the real
    // directory name.
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

// Calls a static Java method of the recorder or the preferences; aborts the test on failure.
jclass FindClassOrFail(JNIEnv* env, const char* path)
{
    jclass found = env->FindClass(path);
    if (found == nullptr)
    {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared. The caller gets null and has to stop there.
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "Java class " << path << " is missing";
    }
    return found;
}

// Keeps empty parts: "a,,b" split at a comma gives "a", "" and "b", and an empty text gives one
// empty part, not none.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true)
    {
        std::string::size_type end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::vector<std::string> StringArray(JNIEnv* env, jobjectArray array)
{
    std::vector<std::string> texts;
    if (array == nullptr)
        return texts;
    jsize length = env->GetArrayLength(array);
    for (jsize i = 0; i < length; ++i)
    {
        jstring item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        texts.push_back(CVexaJNI::GetString(env, item));
        // Released on each pass, so a long array doesn't pile up local references until the native
        // call returns.
        env->DeleteLocalRef(item);
    }
    return texts;
}

// A null argument selects the call without parameters, so the signature must match that choice.
// The result is a local reference the caller deletes; it is null when the class or method is
// missing.
jobject CallStaticObject(const char* classPath, const char* name, const char* signature,
                         const std::string* argument)
{
    JNIEnv* env = Jvm::Env();
    jclass owner = FindClassOrFail(env, classPath);
    if (owner == nullptr)
        return nullptr;
    jmethodID method = env->GetStaticMethodID(owner, name, signature);
    jobject result = nullptr;
    if (method == nullptr)
    {
        env->ExceptionClear();
        ADD_FAILURE() << "Java method " << classPath << "." << name << signature << " is missing";
    }
    else
    {
        jstring jargument = argument != nullptr ? CVexaJNI::NewJavaString(env, *argument) : nullptr;
        result = argument != nullptr ? env->CallStaticObjectMethod(owner, method, jargument)
                                     : env->CallStaticObjectMethod(owner, method);
        if (env->ExceptionCheck())
        {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << "Java method " << classPath << "." << name << " threw";
        }
        if (jargument != nullptr)
            env->DeleteLocalRef(jargument);
    }
    env->DeleteLocalRef(owner);
    return result;
}

void CallStaticVoid(const char* classPath, const char* name)
{
    JNIEnv* env = Jvm::Env();
    jclass owner = FindClassOrFail(env, classPath);
    if (owner == nullptr)
        return;
    jmethodID method = env->GetStaticMethodID(owner, name, "()V");
    if (method == nullptr)
    {
        env->ExceptionClear();
        ADD_FAILURE() << "Java method " << classPath << "." << name << " is missing";
    }
    else
    {
        env->CallStaticVoidMethod(owner, method);
        if (env->ExceptionCheck())
        {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << "Java method " << classPath << "." << name << " threw";
        }
    }
    env->DeleteLocalRef(owner);
}

const char* const kRecorder = "com/kestrova/headless/Recorder";
const char* const kPreferences = "com/kestrova/headless/Preferences";

class JvmEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { Jvm::Start(); }
};
} // namespace

// Only works before the first Start, which reads the list once when it builds the JVM's options.
void Jvm::AddClassPath(const std::string& path)
{
    g_classPath.push_back(path);
}

JavaVM* Jvm::Start()
{
    if (g_vm != nullptr)
        return g_vm;
    g_dataDir = MakeDataDir();
    std::atexit(RemoveDataDir);

    std::string classPath = "-Djava.class.path=";
    // Entries are joined with colons, none before the first: two jars give
    // "-Djava.class.path=a.jar:b.jar".
    for (size_t i = 0; i < g_classPath.size(); ++i)
        classPath += (i > 0 ? ":" : "") + g_classPath[i];
    std::string dataDir = "-Dkestrova.dataDir=" + g_dataDir;
    std::vector<std::string> texts = {
        classPath,          dataDir,
        "-Xcheck:jni",      "-Xmx128m",
        "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
        "-XX:-UsePerfData", "-Djava.awt.headless=true",
    };
    std::vector<JavaVMOption> options;
    // The options point into the strings of texts. The loop must go by reference, and texts must
    // stay unchanged until the JVM is created, or the pointers dangle.
    for (std::string& text : texts)
        options.push_back({text.data(), nullptr});
    options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // A misspelt or unsupported option makes creation fail, and so aborts the run, instead of
    // being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    jint result = JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK)
    {
        std::fprintf(stderr, "JNI_CreateJavaVM failed with %d\n", result);
        std::abort();
    }
    kva_android::SetJavaVM(g_vm);
    return g_vm;
}

JNIEnv* Jvm::Env()
{
    JNIEnv* env = nullptr;
    // GetEnv doesn't attach a thread: one the JVM doesn't know gets null here.
    if (g_vm == nullptr || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK)
        return nullptr;
    return env;
}

const std::string& Jvm::DataDir()
{
    return g_dataDir;
}

std::string Jvm::Output()
{
    std::lock_guard<std::mutex> lock(g_outputMutex);
    return g_output;
}

void Jvm::ClearOutput()
{
    std::lock_guard<std::mutex> lock(g_outputMutex);
    g_output.clear();
}

std::vector<std::string> Jvm::JniWarnings()
{
    std::vector<std::string> warnings;
    std::istringstream lines(Output());
    std::string line;
    while (std::getline(lines, line))
    {
        // Both words must be on the same line: "WARNING in native method: JNI call made without
        // checking exceptions" counts, a warning without "JNI" doesn't.
        if (line.find("WARNING") != std::string::npos && line.find("JNI") != std::string::npos)
            warnings.push_back(line);
    }
    return warnings;
}

void JvmTest::SetUp()
{
    ASSERT_NE(Jvm::Start(), nullptr);
    kva_android::SetJavaVM(Jvm::Start());
    JavaRecorder::Clear();
    // Comes last, so that anything printed while starting the JVM or clearing the recorder isn't
    // blamed on this test.
    Jvm::ClearOutput();
}

void JvmTest::TearDown()
{
    // Put back before the next test, in case this one set another JVM or none.
    kva_android::SetJavaVM(Jvm::Start());
    for (const std::string& warning : Jvm::JniWarnings())
        ADD_FAILURE() << "The JVM warned about JNI use: " << warning;
}

std::vector<std::vector<std::string>> JavaRecorder::Calls(const std::string& call)
{
    JNIEnv* env = Jvm::Env();
    jobject array = CallStaticObject(kRecorder, "calls", "(Ljava/lang/String;)[Ljava/lang/String;", &call);
    std::vector<std::vector<std::string>> calls;
    // Each recorded call arrives as one text with its arguments joined by the character 0x1f. An
    // empty text means no arguments; without the check Split would return one empty argument.
    for (const std::string& joined : StringArray(env, static_cast<jobjectArray>(array)))
        calls.push_back(joined.empty() ? std::vector<std::string>() : Split(joined, '\x1f'));
    if (array != nullptr)
        env->DeleteLocalRef(array);
    return calls;
}

int JavaRecorder::Count(const std::string& call)
{
    return static_cast<int>(Calls(call).size());
}

std::vector<std::string> JavaRecorder::Names()
{
    JNIEnv* env = Jvm::Env();
    jobject array = CallStaticObject(kRecorder, "names", "()[Ljava/lang/String;", nullptr);
    std::vector<std::string> names = StringArray(env, static_cast<jobjectArray>(array));
    if (array != nullptr)
        env->DeleteLocalRef(array);
    return names;
}

void JavaRecorder::Clear()
{
    CallStaticVoid(kRecorder, "clear");
}

void JavaPreferences::Restart()
{
    // Must come before Kill, which drops changes that are not written yet.
    Flush();
    Kill();
}

void JavaPreferences::Kill()
{
    CallStaticVoid(kPreferences, "reload");
}

void JavaPreferences::Flush()
{
    CallStaticVoid(kPreferences, "flush");
}

void JavaPreferences::Clear()
{
    CallStaticVoid(kPreferences, "clear");
}

std::string JavaPreferences::FilePath()
{
    JNIEnv* env = Jvm::Env();
    jobject path = CallStaticObject(kPreferences, "path", "()Ljava/lang/String;", nullptr);
    std::string text = CVexaJNI::GetString(env, static_cast<jstring>(path));
    if (path != nullptr)
        env->DeleteLocalRef(path);
    return text;
}

std::string JavaPreferences::UnsavedFile()
{
    JNIEnv* env = Jvm::Env();
    jobject file = CallStaticObject(kPreferences, "unsavedFile", "()Ljava/lang/String;", nullptr);
    std::string text = file != nullptr ? CVexaJNI::GetString(env, static_cast<jstring>(file)) : std::string();
    if (file != nullptr)
        env->DeleteLocalRef(file);
    return text;
}

std::string JavaPreferences::Get(const std::string& key)
{
    JNIEnv* env = Jvm::Env();
    jobject value = CallStaticObject(kPreferences, "get", "(Ljava/lang/String;)Ljava/lang/String;", &key);
    std::string text = CVexaJNI::GetString(env, static_cast<jstring>(value));
    if (value != nullptr)
        env->DeleteLocalRef(value);
    return text;
}

int RunJvmTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment());
    // The environment registered above starts the JVM in here, before the first test, and
    // GoogleTest owns and deletes it.
    return RUN_ALL_TESTS();
}
} // namespace testsupport

// One idle frame of the running system manager (every manager started on the sample assets, no
// game connected) against the engine's frame with nothing scheduled.
#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kva_android/JavaVM.h"
#include "system/SystemMgr.h"

#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
constexpr float kStep = 1.0f / 60.0f;

// The JVM's data folder, removed when the benchmark ends.
struct SDataDir
{
    // The process id in the name keeps two runs at the same time from sharing one folder and
    // deleting each other's data.
    std::string path =
        (std::filesystem::temp_directory_path() / ("kestrova-frame-bench-" + std::to_string(getpid()))).string();
    // Runs at static destruction on a normal exit; std::abort skips it. The error_code overload
    // reports failures without throwing, as an exception leaving a destructor would end the
    // program.
    ~SDataDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
} g_dataDir;

// Creates the process's one JVM on the first call and returns at once on later ones, so each
// benchmark can call it and can also be run alone through a filter.
void StartJvm()
{
    static JavaVM* vm = nullptr;
    if (vm != nullptr)
        return;
    static std::string classPath = std::string("-Djava.class.path=") + KESTROVA_JAVA_JAR;
    const std::string& dataDir = g_dataDir.path;
    std::filesystem::create_directories(dataDir);
    static std::string dataOption = "-Dkestrova.dataDir=" + dataDir;
    JavaVMOption options[2] = {{const_cast<char*>(classPath.c_str()), nullptr},
                               {const_cast<char*>(dataOption.c_str()), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
    {
        std::fprintf(stderr, "no JVM\n");
        std::abort();
    }
    kva_android::SetJavaVM(vm);
    kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_ASSETS_DIR);
    kengine::FileUtils::getInstance()->setWritablePath(dataDir + "/");
}

void BM_EngineFrameBaseline(benchmark::State& state)
{
    StartJvm();
    kengine::Director* director = kengine::Director::getInstance();
    for (auto _ : state)
        director->mainLoop(kStep);
    // The director is one shared instance, so it is reset before another benchmark can use it.
    director->reset();
}

void BM_IdleSystemFrame(benchmark::State& state)
{
    StartJvm();
    if (!CSystemMgr::Startup())
    {
        // The return comes before the timed loop, so no frame is measured; main counts the run as
        // a failure.
        state.SkipWithError("the system manager did not start");
        return;
    }
    kengine::Director* director = kengine::Director::getInstance();
    // Three untimed frames, so that work done once by the first frames after the start stays out
    // of the figure.
    for (int i = 0; i < 3; ++i)
        director->mainLoop(kStep);
    for (auto _ : state)
        director->mainLoop(kStep);
    CSystemMgr::Shutdown();
    director->reset();
}
} // namespace

BENCHMARK(BM_EngineFrameBaseline);
BENCHMARK(BM_IdleSystemFrame);

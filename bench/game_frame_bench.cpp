// The started game, booted in process as the host boots it (the app delegate, the splash, the
// start-up scene against the local emulated backend, a new game in "limbo"):
// - an idle frame of the started game, of the city hub and a live match frame between events,
//   each with the heap allocations it makes counted (none outside the notification polls, the
//   game's own timed commands with their saves, and the match's events), against the engine's
//   frame with nothing scheduled;
// - the first frame of the start-up scene (connection, login, tables and the new game come in
//   the frames after it), against the budget of one frame at 60 per second;
// - the data manager's local save of a main data of a few hundred kilobytes, against building
//   and printing the same tree with cJSON and writing it as the store must (atomically, fsynced).
#include "support/GameNatives.h"
#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/TestDriver.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "logic/GameRandomizer.h"
#include "logic/MatchMgr.h"
#include "logic/match/Match.h"
#include "kva_android/JavaVM.h"
#include "server/GameService.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaKeyValueStore.h"
#include "system/AppDelegate.h"
#include "system/BackendSetting.h"
#include "system/HostDriver.h"
#include "system/SystemMgr.h"
#include "view/screens/StartupScene.h"
#include "view/screens/city/CityScene.h"

#include <android/log.h>
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <fcntl.h>
#include <jni.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <unistd.h>

// Every heap allocation of the process is counted, so that a frame that allocates shows it.
namespace
{
std::atomic<long> g_allocations{0};
}

namespace
{
// Out of line, so that the compiler never sees a new matched with a free.
__attribute__((noinline)) void* TakeBlock(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void GiveBlock(void* p) noexcept
{
    std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
    return TakeBlock(size);
}
void* operator new[](std::size_t size)
{
    return TakeBlock(size);
}
void operator delete(void* p) noexcept
{
    GiveBlock(p);
}
void operator delete[](void* p) noexcept
{
    GiveBlock(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    GiveBlock(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    GiveBlock(p);
}

namespace
{
constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxBootFrames = 600;
// Frames a notification poll's request and answer take at most.
constexpr long kPollFrames = 4;
// The sample splash's timeline: 2 s.
constexpr int kSplashFrames = 120;

const std::string& JvmDataDir()
{
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("kestrova-game-frame-bench-" + std::to_string(getpid())))
            .string();
    return dir;
}

// The whole temporary folder goes when the benchmark ends.
struct SCleanUp
{
    std::string path = JvmDataDir();
    ~SCleanUp()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
} g_cleanUp;

JavaVM* StartJvm()
{
    static JavaVM* vm = nullptr;
    if (vm != nullptr)
        return vm;
    static std::string classPath = std::string("-Djava.class.path=") + KESTROVA_JAVA_JAR;
    std::filesystem::create_directories(JvmDataDir());
    static std::string dataOption = "-Dkestrova.dataDir=" + JvmDataDir();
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
    // The game's natives, as loading the library binds them (the push token comes back to one).
    testsupport::BindGameNatives(env);
    // The Java side's info lines stay out of the report as the game's own do (its errors show).
    jclass log = env->FindClass("com/kestrova/headless/Log");
    jmethodID quiet = log != nullptr ? env->GetStaticMethodID(log, "setInfoQuiet", "(Z)V") : nullptr;
    if (quiet == nullptr)
    {
        std::fprintf(stderr, "no Java log\n");
        std::abort();
    }
    env->CallStaticVoidMethod(log, quiet, JNI_TRUE);
    env->DeleteLocalRef(log);
    return vm;
}

// A fresh installation: no Java preferences, an empty writable folder.
void FreshInstall(int run)
{
    JavaVM* vm = StartJvm();
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    jclass preferences = env->FindClass("com/kestrova/headless/Preferences");
    jmethodID clear = preferences != nullptr ? env->GetStaticMethodID(preferences, "clear", "()V") : nullptr;
    if (clear == nullptr)
    {
        std::fprintf(stderr, "no Java preferences\n");
        std::abort();
    }
    env->CallStaticVoidMethod(preferences, clear);
    env->DeleteLocalRef(preferences);

    const std::string data = JvmDataDir() + "/run-" + std::to_string(run) + "/";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    kengine::FileUtils* files = kengine::FileUtils::getInstance();
    files->setResourceRoot(KESTROVA_ASSETS_DIR);
    files->setWritablePath(data);
    // The local emulated backend reads server/appconfig.json from the working directory.
    std::filesystem::current_path(std::string(KESTROVA_ASSETS_DIR) + "/common");
    CBackendSetting::SChoice local;
    local.serverType = CBackendSetting::kLocalServerType;
    CBackendSetting::Set(local);
    kengine::EGLView::getInstance()->setFrameSize(640.0f, 960.0f);
}

CStartupScene* RunningStartupScene()
{
    return dynamic_cast<CStartupScene*>(kengine::Director::getInstance()->getRunningScene());
}

class CBootedGame
{
public:
    explicit CBootedGame(int run)
    {
        FreshInstall(run);
        m_delegate = std::make_unique<CAppDelegate>();
        m_launched = m_delegate->applicationDidFinishLaunching();
    }
    ~CBootedGame()
    {
        // As in the app, the delegate outlives the system manager.
        CSystemMgr::Shutdown();
        kengine::Director::getInstance()->reset();
        m_delegate.reset();
        CBackendSetting::Reset();
    }

    // Frames until the start-up scene runs; false when it never does.
    bool StepToStartupScene()
    {
        for (int i = 0; m_launched && i < kMaxBootFrames; ++i)
        {
            if (RunningStartupScene() != nullptr)
                return true;
            kengine::Director::getInstance()->mainLoop(kStep);
        }
        return false;
    }

    bool StepToStartedGame()
    {
        if (!StepToStartupScene())
            return false;
        for (int i = 0; i < kMaxBootFrames; ++i)
        {
            const CStartupScene* startup = RunningStartupScene();
            if (startup == nullptr || startup->GetStep() == CStartupScene::eStepFailed)
                return false;
            // A new player's terms are asked in the call that starts the game, so the scene's
            // step is past "game started" by the next frame: the game service tells.
            const CGameService* service = CGameService::GetInstance();
            if (startup->GetStep() == CStartupScene::eStepGameStarted || (service != nullptr && service->IsGameStarted()))
                return true;
            kengine::Director::getInstance()->mainLoop(kStep);
        }
        return false;
    }

private:
    std::unique_ptr<CAppDelegate> m_delegate;
    bool m_launched = false;
};

int g_run = 0;

// What the renderer does when a frame returns: the preferences the frame changed reach their file.
void FlushPreferences()
{
    JNIEnv* env = nullptr;
    StartJvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    static jclass preferences = static_cast<jclass>(env->NewGlobalRef(env->FindClass("com/kestrova/headless/Preferences")));
    static jmethodID flush = env->GetStaticMethodID(preferences, "flush", "()V");
    env->CallStaticVoidMethod(preferences, flush);
}

// Out of line, so that an instruction count can be taken of this frame alone
// (valgrind --tool=callgrind --toggle-collect='*FirstStartupFrame*'). The frame as the renderer
// runs it: the engine's frame, then the preferences' flush.
__attribute__((noinline)) void FirstStartupFrame()
{
    kengine::Director::getInstance()->mainLoop(kStep);
    FlushPreferences();
}

// The frame in which the splash's 2 s timeline ends and the start-up scene is entered: it
// connects to the backend and starts the session. Its budget is one frame at 60 frames
// per second: 16.7 ms. Once and first: what makes it slow may be
// done once per process (the first use of a library or of the Java side), as on a device after
// a start; run the benchmark again for another sample.
void BM_FirstStartupSceneFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto game = std::make_unique<CBootedGame>(++g_run);
        for (int i = 0; i < kSplashFrames; ++i)
        {
            kengine::Director::getInstance()->mainLoop(kStep);
            FlushPreferences();
        }
        const bool splashStill = RunningStartupScene() == nullptr;
        state.ResumeTiming();
        FirstStartupFrame();
        state.PauseTiming();
        const bool entered = RunningStartupScene() != nullptr;
        game.reset();
        state.ResumeTiming();
        if (!splashStill || !entered)
        {
            state.SkipWithError("the start-up scene was not entered when the splash ended");
            break;
        }
    }
}
BENCHMARK(BM_FirstStartupSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EngineIdleFrameBaseline(benchmark::State& state)
{
    StartJvm();
    kengine::Director* director = kengine::Director::getInstance();
    const long before = g_allocations.load();
    for (auto _ : state)
        director->mainLoop(kStep);
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    director->reset();
}
BENCHMARK(BM_EngineIdleFrameBaseline);

// Frames of the running game, each counted: allocs/frame over all of them, and
// allocs_outside_polls over those away from the social notifications' poll (a query to the
// backend every 30 s, which allocates in the few frames of its request and answer) and in which
// quiet() held before and after the frame.
void MeasureFrames(benchmark::State& state, const std::function<bool()>& quiet)
{
    kengine::Director* director = kengine::Director::getInstance();
    const CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance();
    const long before = g_allocations.load();
    long strayAllocations = 0;
    long quietFrames = 0;
    long sincePoll = kPollFrames;
    for (auto _ : state)
    {
        const bool quietBefore = quiet();
        const long frameStart = g_allocations.load(std::memory_order_relaxed);
        director->mainLoop(kStep);
        const long made = g_allocations.load(std::memory_order_relaxed) - frameStart;
        if (notifications != nullptr && notifications->GetCountdown() == notifications->GetPollInterval())
            sincePoll = 0;
        else if (sincePoll < kPollFrames)
            ++sincePoll;
        if (sincePoll >= kPollFrames && quietBefore && quiet())
        {
            strayAllocations += made;
            ++quietFrames;
        }
    }
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_outside_polls"] = static_cast<double>(strayAllocations);
    state.counters["frames_outside_polls"] = static_cast<double>(quietFrames);
}

void Settle()
{
    // Five seconds for what the steps before leave for the frames after them (the first saves).
    for (int i = 0; i < 300; ++i)
    {
        kengine::Director::getInstance()->mainLoop(kStep);
        FlushPreferences();
    }
}

// The game's own timed work is something happening: the energy and modifier commands of its
// tick each minute, the autosave after commands and what the save's answer writes a few frames
// later. A frame in which a command starts, the unsaved count moves or a save is out, and the
// few frames after one, may allocate.
struct SCommandWatch
{
    SCommandWatch() { link.Link(CGameCmdMgr::m_events.started, this, &SCommandWatch::OnStarted); }
    void OnStarted(CGameCommand*) { ++started; }
    // Asked before and after each frame.
    bool Quiet()
    {
        const CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
        const int unsaved = commands != nullptr ? commands->GetUnsavedCount() : 0;
        const bool saving = commands != nullptr && commands->IsAutosaveInFlight();
        if (started != seenStarted || unsaved != seenUnsaved || saving)
            calmCalls = 0;
        else
            ++calmCalls;
        seenStarted = started;
        seenUnsaved = unsaved;
        return calmCalls > 2 * kPollFrames;
    }
    long started = 0;
    long seenStarted = 0;
    int seenUnsaved = 0;
    long calmCalls = 0;
    TVexaEvent<CGameCommand>::TLink link;
};

void BM_StartedGameIdleFrame(benchmark::State& state)
{
    CBootedGame game(++g_run);
    if (!game.StepToStartedGame())
    {
        state.SkipWithError("the game did not start");
        return;
    }
    Settle();
    SCommandWatch commands;
    MeasureFrames(state, [&commands] { return commands.Quiet(); });
}
BENCHMARK(BM_StartedGameIdleFrame);

// The steps of a script (host/scripts/, docs/host-scripts.md) played in process, as the host
// plays them, after the line `from` (from the top when it is empty) up to the line `stop` (the
// end when it is empty); false, with the reason, when a step cannot act. A new player's game
// meets no popup over a host script's node once in the city, so `close-popups` waits for its
// node, settled, as the host's does, and fails on a popup the way `wait-for` does.
bool PlayScript(const std::string& dir, const char* name, const std::string& from, const std::string& stop,
                std::string& failure)
{
    std::ifstream in(dir + "/" + name);
    if (!in)
    {
        failure = std::string("no host script ") + name;
        return false;
    }
    auto frames = [](double seconds)
    {
        for (int f = 0, n = static_cast<int>(seconds * 60.0 + 0.5); f < n; ++f)
        {
            kengine::Director::getInstance()->mainLoop(kStep);
            FlushPreferences();
        }
    };
    std::string line;
    int number = 1;
    if (!from.empty())
    {
        for (; std::getline(in, line) && line != from; ++number)
        {
        }
        if (line != from)
            return failure = std::string(name) + " has no line \"" + from + "\"", false;
        ++number;
    }
    for (; std::getline(in, line); ++number)
    {
        if (!stop.empty() && line == stop)
            return true;
        std::istringstream words(line);
        std::string step, text;
        words >> step;
        if (step.empty() || step[0] == '#' || step == "log")
            continue;
        const std::string at = std::string(name) + ":" + std::to_string(number) + ": " + line;
        if (step == "wait")
        {
            double seconds = 0;
            words >> seconds;
            frames(seconds);
        }
        else if (step == "wait-for")
        {
            double seconds = 0;
            words >> text >> seconds;
            int waited = 0;
            for (; !HostDriver::IsShown(text) && waited < seconds * 60.0; ++waited)
                frames(1.0 / 60.0);
            if (!HostDriver::IsShown(text))
                return failure = at, false;
        }
        else if (step == "close-popups")
        {
            // Reached once a finger could use the node with the game settled for half a second.
            double seconds = 0;
            words >> text >> seconds;
            int settled = 0;
            for (int waited = 0; settled < 30; ++waited)
            {
                if (waited >= seconds * 60.0)
                {
                    const std::string why = HostDriver::WhyNotUsable(text);
                    return failure = at + ": " + (why.empty() ? HostDriver::Busy() : why), false;
                }
                settled = HostDriver::IsShown(text) && HostDriver::Busy().empty() ? settled + 1 : 0;
                frames(1.0 / 60.0);
            }
        }
        else if (step == "tap" || step == "tap-if")
        {
            // A tap that does not reach the node's own handler stops the script, as in the host;
            // tap-if skips a node that is not shown.
            words >> text;
            if (step == "tap-if" && !HostDriver::IsShown(text))
                continue;
            if (HostDriver::Tap(text) != HostDriver::eTapClaimed)
                return failure = at, false;
        }
        else if (step == "drag")
        {
            float dx = 0, dy = 0;
            words >> text >> dx >> dy;
            if (HostDriver::Drag(text, dx, dy) != HostDriver::eTapClaimed)
                return failure = at, false;
        }
        else if (step == "list-nodes")
        {
            continue;
        }
        else if (step == "seed")
        {
            unsigned seed = 0;
            words >> seed;
            if (!HostDriver::Seed(seed))
                return failure = at, false;
        }
        else if (step == "give-cards")
        {
            int id = 0, copies = 0;
            words >> id >> copies;
            if (!HostDriver::GiveCards(id, copies))
                return failure = at, false;
        }
        else
        {
            return failure = at + " (a step this player does not know)", false;
        }
        if (!HostDriver::Failure().empty())
            return failure = at + ": " + HostDriver::Failure(), false;
    }
    if (!stop.empty())
        return failure = std::string(name) + " has no line \"" + stop + "\"", false;
    return true;
}

// A new player's road to the city, its first tutorial played; the match script's steps from there.
const char* const kToTheCity = "new-player-to-the-city.txt";
const char* const kMatchScript = "play-a-match.txt";
const char* const kInTheCity = "log in the city";

bool PlayToTheCity(std::string& failure)
{
    return PlayScript(KESTROVA_BENCH_DIR, kToTheCity, "", "", failure);
}

void BM_CityHubIdleFrame(benchmark::State& state)
{
    CBootedGame game(++g_run);
    std::string failure;
    if (!game.StepToStartedGame() || !PlayToTheCity(failure))
    {
        state.SkipWithError(("the city was not reached: " + failure).c_str());
        return;
    }
    Settle();
    if (dynamic_cast<CCityScene*>(kengine::Director::getInstance()->getRunningScene()) == nullptr)
    {
        state.SkipWithError("the city scene is not running");
        return;
    }
    SCommandWatch commands;
    MeasureFrames(state, [&commands] { return commands.Quiet(); });
}
BENCHMARK(BM_CityHubIdleFrame);

// From the city to a challenge match's kick-off and the live screen, then ten seconds of its
// frames: the quiet ones are those of open play before and after (no event begins or shows).
void BM_LiveMatchFrame(benchmark::State& state)
{
    CBootedGame game(++g_run);
    std::string failure;
    if (!game.StepToStartedGame() || !PlayToTheCity(failure) ||
        !PlayScript(KESTROVA_HOST_SCRIPTS, kMatchScript, kInTheCity, "wait-for cardFlow 300", failure))
    {
        state.SkipWithError(("the live match was not reached: " + failure).c_str());
        return;
    }
    const CMatchMgr* matches = CMatchMgr::GetInstance();
    // The live screen starts the match after its intro.
    auto playing = [matches]
    {
        const CMatch* match = matches != nullptr ? matches->GetCurrentMatch() : nullptr;
        return match != nullptr && match->GetMatchState() != CMatch::eStateIdle;
    };
    for (int i = 0; i < 1200 && !playing(); ++i)
        kengine::Director::getInstance()->mainLoop(kStep);
    CMatch* match = matches != nullptr ? matches->GetCurrentMatch() : nullptr;
    if (!playing())
    {
        state.SkipWithError("the match did not start");
        return;
    }
    // Every signal the match gives is something happening in it; a frame with one may allocate,
    // as may one in which an event is made, resolved (it draws from the game's generator and
    // sends the ball somewhere) or shown, or in which the play is not open.
    struct SHappenings
    {
        long count = 0;
        void OnEvent(CMatchEvent*) { ++count; }
        void OnMatch(CMatch*) { ++count; }
    } happenings;
    CMatch::TEvents& signals = match->GetEvents();
    TVexaEvent<CMatchEvent>::TLink eventLink;
    eventLink.Link(signals.eOnMatchEvent, &happenings, &SHappenings::OnEvent);
    TVexaEvent<CMatch>::TLink matchLinks[6];
    TVexaEvent<CMatch>* matchSignals[6] = {&signals.eOnHalfTime, &signals.eOnBallOut, &signals.eOnBallIn,
                                           &signals.eOnPossessionChange, &signals.eOnMatchFinished,
                                           &signals.eOnMatchSkipped};
    for (int i = 0; i < 6; ++i)
        matchLinks[i].Link(*matchSignals[i], &happenings, &SHappenings::OnMatch);
    long seen = happenings.count;
    int shown = match->GetNumShownEvents();
    const CMatchEvent* event = match->GetCurrentEvent();
    float target = match->GetBallTarget();
    auto draws = [] { return CGameRandomizer::GetInstance() != nullptr ? CGameRandomizer::GetInstance()->GetGenerator().GetState() : 0u; };
    uint32_t drawn = draws();
    MeasureFrames(state,
                  [&]
                  {
                      const bool quiet = matches->GetCurrentMatch() == match &&
                                         match->GetMatchState() == CMatch::eStatePlaying && happenings.count == seen &&
                                         match->GetNumShownEvents() == shown && match->GetCurrentEvent() == event &&
                                         match->GetBallTarget() == target && draws() == drawn;
                      seen = happenings.count;
                      target = match->GetBallTarget();
                      drawn = draws();
                      shown = match->GetNumShownEvents();
                      event = match->GetCurrentEvent();
                      return quiet;
                  });
}
BENCHMARK(BM_LiveMatchFrame)->Iterations(600);


// The main data grown with blocked players and named numbers to a few hundred kilobytes.
CMainData* GrowMainData()
{
    CGameDataMgr* data = CGameService::GetInstance() != nullptr ? CGameService::GetInstance()->GetDataMgr() : nullptr;
    CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    if (main == nullptr)
        return nullptr;
    char id[32];
    char nick[48];
    for (int i = 0; i < 2500; ++i)
    {
        std::snprintf(id, sizeof id, "u-%06d", 100000 + i);
        std::snprintf(nick, sizeof nick, "Jugador de prueba %d", i);
        main->BlockUser(id, nick);
        std::snprintf(id, sizeof id, "counter_%05d", i);
        main->SetPropInt(id, i * 37);
    }
    return main;
}

// Frames until the data manager has finished; false after ten seconds of frames.
bool SaveLocally(CGameDataMgr* data)
{
    CVexaLatentResult* result = data->SaveGameData(false);
    for (int i = 0; i < 600 && result->IsPending(); ++i)
    {
        kengine::Director::getInstance()->mainLoop(kStep);
        FlushPreferences();
    }
    return result->IsSucceeded();
}

void BM_DataMgrLocalSave(benchmark::State& state)
{
    CBootedGame game(++g_run);
    if (!game.StepToStartedGame() || GrowMainData() == nullptr)
    {
        state.SkipWithError("the game did not start");
        return;
    }
    CGameDataMgr* data = CGameService::GetInstance()->GetDataMgr();
    for (auto _ : state)
    {
        if (!SaveLocally(data))
        {
            state.SkipWithError("the local save failed");
            break;
        }
    }
    const std::string saved = CGameService::GetInstance()->GetKeyValueStore()->GetStringForKey("mainData", "");
    state.counters["main_data_bytes"] = static_cast<double>(saved.size());
}
BENCHMARK(BM_DataMgrLocalSave)->Unit(benchmark::kMillisecond);

bool WriteAtomically(const std::string& folder, const std::string& name, const char* text, std::size_t size)
{
    const std::string path = folder + name;
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text, size) == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return ok;
}

// The main data's tree, as the save makes it, built node by node (a copy), printed and written
// to a file of the same folder.
void BM_MainDataPrintAndFsyncedWriteBaseline(benchmark::State& state)
{
    CBootedGame game(++g_run);
    if (!game.StepToStartedGame() || GrowMainData() == nullptr ||
        !SaveLocally(CGameService::GetInstance()->GetDataMgr()))
    {
        state.SkipWithError("the game did not start");
        return;
    }
    const std::string saved = CGameService::GetInstance()->GetKeyValueStore()->GetStringForKey("mainData", "");
    cJSON* tree = cJSON_Parse(saved.c_str());
    const std::string folder = kengine::FileUtils::getInstance()->getWritablePath();
    for (auto _ : state)
    {
        cJSON* built = cJSON_Duplicate(tree, 1);
        char* printed = cJSON_PrintUnformatted(built);
        cJSON_Delete(built);
        const bool ok = WriteAtomically(folder, "Baseline.dat", printed, std::strlen(printed));
        cJSON_free(printed);
        if (!ok)
        {
            state.SkipWithError("cannot write");
            break;
        }
    }
    cJSON_Delete(tree);
    state.counters["main_data_bytes"] = static_cast<double>(saved.size());
}
BENCHMARK(BM_MainDataPrintAndFsyncedWriteBaseline)->Unit(benchmark::kMillisecond);
} // namespace

#include <android/log.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace
{
std::mutex g_mutex;
kva_android::LogRecorder g_recorder = nullptr;
void* g_recorderUser = nullptr;
std::atomic<bool> g_echo{true};
std::atomic<int> g_echoPriority{ANDROID_LOG_UNKNOWN};

// The echo's own buffered stream on standard error: lines are written a buffer at a time, not
// with a system call each. Errors and worse go out at once; FlushLog writes the rest (the game
// calls it at the end of every frame), and so does the process's exit.
FILE* EchoStream()
{
    static FILE* const stream = []
    {
        FILE* own = fdopen(STDERR_FILENO, "w");
        if (own == nullptr)
            return stderr;
        setvbuf(own, nullptr, _IOFBF, 16 * 1024);
        return own;
    }();
    return stream;
}

char PriorityLetter(int prio)
{
    static const char letters[] = "??VDIWEFS";
    return (prio >= 0 && prio <= ANDROID_LOG_SILENT) ? letters[prio] : '?';
}
} // namespace

namespace kva_android
{
void SetLogRecorder(LogRecorder recorder, void* user)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recorder = recorder;
    g_recorderUser = user;
}

void SetLogEcho(bool echo) { g_echo = echo; }

void SetLogEchoPriority(int minimum) { g_echoPriority = minimum; }

void FlushLog()
{
    std::fflush(EchoStream());
}

void FlushLogFromCrash()
{
    // The crashed thread may hold the stream's lock; another thread's hold is not waited for.
    FILE* stream = EchoStream();
    if (ftrylockfile(stream) != 0)
        return;
    fflush_unlocked(stream);
    funlockfile(stream);
}
} // namespace kva_android

extern "C" int __android_log_write(int prio, const char* tag, const char* text)
{
    if (tag == nullptr)
        tag = "";
    if (text == nullptr)
        text = "";
    if (g_echo && prio >= g_echoPriority)
    {
        // One line per message: a text that ends its own line gets no second line break.
        std::size_t length = std::strlen(text);
        while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
            --length;
        FILE* stream = EchoStream();
        std::fprintf(stream, "%c/%s: %.*s\n", PriorityLetter(prio), tag, static_cast<int>(length), text);
        if (prio >= ANDROID_LOG_ERROR)
            std::fflush(stream);
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_recorder != nullptr)
        g_recorder(prio, tag, text, g_recorderUser);
    return 1;
}

extern "C" int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap)
{
    char buffer[4096];
    std::vsnprintf(buffer, sizeof(buffer), fmt != nullptr ? fmt : "", ap);
    return __android_log_write(prio, tag, buffer);
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int result = __android_log_vprint(prio, tag, fmt, ap);
    va_end(ap);
    return result;
}

#include <android/log.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace
{
std::mutex g_mutex;
kva_android::LogRecorder g_recorder = nullptr;
void* g_recorderUser = nullptr;
std::atomic<bool> g_echo{true};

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
} // namespace kva_android

extern "C" int __android_log_write(int prio, const char* tag, const char* text)
{
    if (tag == nullptr)
        tag = "";
    if (text == nullptr)
        text = "";
    if (g_echo)
        std::fprintf(stderr, "%c/%s: %s\n", PriorityLetter(prio), tag, text);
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

#include <android/log.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace
{
std::mutex g_mutex;
kva_android::LogRecorder g_recorder = nullptr;
void* g_recorderUser = nullptr;
std::atomic<bool> g_echo{true};
std::atomic<int> g_echoPriority{ANDROID_LOG_UNKNOWN};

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
        std::fprintf(stderr, "%c/%s: %.*s\n", PriorityLetter(prio), tag, static_cast<int>(length), text);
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

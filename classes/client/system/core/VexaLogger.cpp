#include "system/core/VexaLogger.h"

#include <android/log.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

VexaLoggerFn VexaLogger = _logger;

namespace
{
bool g_standardOutput = true;
}

void VexaLoggerSetStandardOutput(bool on)
{
    g_standardOutput = on;
}

void VexaLoggerFlush()
{
    std::fflush(stdout);
    kva_android::FlushLog();
}

void VexaLoggerFlushFromCrash()
{
    if (ftrylockfile(stdout) == 0)
    {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    kva_android::FlushLogFromCrash();
}

int VexaLogPriority(const char* level)
{
    struct Entry
    {
        const char* name;
        int priority;
    };
    static const Entry kLevels[] = {
        {"FATAL", ANDROID_LOG_FATAL}, {"ERROR", ANDROID_LOG_ERROR}, {"WARN", ANDROID_LOG_WARN},
        {"INFO", ANDROID_LOG_INFO},   {"DEBUG", ANDROID_LOG_DEBUG},
        // Some callers spell the warning level out; it must not fall out of the device log.
        {"WARNING", ANDROID_LOG_WARN},
    };
    if (level == nullptr)
        return 0;
    for (const Entry& entry : kLevels)
    {
        if (std::strcmp(level, entry.name) == 0)
            return entry.priority;
    }
    return 0;
}

void _logger(const char* level, const char* format, ...)
{
    char buffer[4096];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buffer, sizeof(buffer), format != nullptr ? format : "", ap);
    va_end(ap);

    // One line per message on standard output, so the log reads line by line. The stream's own
    // buffer collects the lines; errors go out at once, the rest at the frame's end (VexaLoggerFlush).
    int priority = VexaLogPriority(level);
    if (g_standardOutput)
    {
        std::fputs(buffer, stdout);
        std::size_t length = std::strlen(buffer);
        if (length == 0 || buffer[length - 1] != '\n')
            std::fputc('\n', stdout);
        if (priority >= ANDROID_LOG_ERROR)
            std::fflush(stdout);
    }

    if (priority != 0)
        __android_log_print(priority, "KVA", "%s", buffer);
}

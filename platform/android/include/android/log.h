// The Android log, as the game sees it on a device. Here every line goes to standard error,
// and a test can install a recorder that sees each line with its priority and tag.
#pragma once

#include <cstdarg>

enum android_LogPriority
{
    ANDROID_LOG_UNKNOWN = 0,
    ANDROID_LOG_DEFAULT,
    ANDROID_LOG_VERBOSE,
    ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO,
    ANDROID_LOG_WARN,
    ANDROID_LOG_ERROR,
    ANDROID_LOG_FATAL,
    ANDROID_LOG_SILENT,
};

extern "C" {
int __android_log_write(int prio, const char* tag, const char* text);
int __android_log_print(int prio, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap);
}

namespace kva_android
{
// Receives every line written to the log. Passing nullptr removes the recorder.
using LogRecorder = void (*)(int prio, const char* tag, const char* text, void* user);
void SetLogRecorder(LogRecorder recorder, void* user);
// When false, lines are only recorded, not written to standard error (quiet tests).
void SetLogEcho(bool echo);
// Lines below this priority are not written to standard error (they are still recorded).
// ANDROID_LOG_UNKNOWN, the default, writes every line.
void SetLogEchoPriority(int minimum);
// Standard error's lines are buffered, errors and worse aside: this writes what is waiting.
void FlushLog();
// The same from a crash handler: never waits for another thread's hold on the stream.
void FlushLogFromCrash();
} // namespace kva_android

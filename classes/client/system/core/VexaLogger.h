// The game's one logging entry: VexaLogger("INFO", "format %d", n).
#pragma once

using VexaLoggerFn = void (*)(const char* level, const char* format, ...);

// Points at _logger from load time on; the game never changes it.
extern VexaLoggerFn VexaLogger;

// Formats into a 4 KiB buffer (longer messages are cut), writes the text to standard output
// and, for the levels "FATAL", "ERROR", "WARN" (or "WARNING"), "INFO" and "DEBUG", to the
// Android log under "KVA".
void _logger(const char* level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The Android log priority of a level name, or 0 when the name is none of the above.
int VexaLogPriority(const char* level);

// The host shows the Android log, as a device's log viewer would, and turns the standard-output
// copy off so that no line shows twice (a device's standard output goes nowhere).
void VexaLoggerSetStandardOutput(bool on);

// Lines are buffered (errors and worse are written at once): the native frame, a pause and the
// process's exit write the rest. The crash form never waits for another thread's hold on a stream.
void VexaLoggerFlush();
void VexaLoggerFlushFromCrash();

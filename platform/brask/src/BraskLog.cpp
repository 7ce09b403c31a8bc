/*
 * Cuts a formatted message at 1023 characters, then prints it to standard error behind a fixed
 * prefix.
 */
#include "BraskLog.h"

#include <cstdarg>
#include <cstdio>

namespace BraskCoreLib
{
void braskLog(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    fprintf(stderr, "[BraskCore] %s\n", line);
}
} // namespace BraskCoreLib

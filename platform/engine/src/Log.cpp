#include "kengine/Log.h"

#include <android/log.h>

#include <cstdarg>

namespace kengine
{
void Log(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    __android_log_vprint(ANDROID_LOG_DEBUG, "kengine", format, ap);
    va_end(ap);
}
} // namespace kengine

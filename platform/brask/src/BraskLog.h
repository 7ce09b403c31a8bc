// The library's own diagnostics: one line on standard error. Never given bodies or headers.
#pragma once

namespace BraskCoreLib
{
void braskLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
}

// The engine's own log, kept apart from the game's logger: Android log tag "kengine".
#pragma once

namespace kengine
{
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
}

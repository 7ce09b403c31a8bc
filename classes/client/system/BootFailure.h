// The first failure that keeps the game from reaching play: the system manager not starting, a
// fatal exception, a refused backend choice, a start-up step that stopped. Each is logged where it
// happens; this keeps the first one so that the host can end its run with a failure status (a
// device has no such status: the player sees the error popup or the stopped loading screen).
#pragma once

#include <string>

class CBootFailure
{
public:
    // Keeps the reason unless an earlier one is kept.
    static void Report(const std::string& reason);
    // The reason kept, or empty.
    static const std::string& Get();
    static bool IsFailed() { return !Get().empty(); }
    // Forgets it and the open popup (a new start-up, tests).
    static void Clear();
    // A popup the start-up waits on (its error popup), named for the end of a host run; empty
    // once it has closed.
    static void SetOpenPopup(const std::string& name);
    static const std::string& GetOpenPopup();
};

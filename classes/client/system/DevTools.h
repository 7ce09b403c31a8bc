// The developer tools' entry points: whether this build shows them (the KESTROVA_DEV_TOOLS build
// option), and the host's request for the developer login popup. The tools themselves are in
// every build; only the ways to reach them are switched off.
#pragma once

namespace DevTools
{
// True in a build made with KESTROVA_DEV_TOOLS.
bool Enabled();

// The host's --debug-login: the game service sets its always-login-popup flag at the next
// restore of its configuration. Ignored when the entry points are off.
void RequestDebugLogin(bool on);
bool DebugLoginRequested();

// Tests of both ways round in one build; a device never calls it.
void OverrideEnabledForTests(int enabled);
} // namespace DevTools

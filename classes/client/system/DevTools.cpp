/*
 * Decides whether the developer entry points are on, from the build option unless g_override
 * replaces it, and holds the debug login request.
 */
#include "system/DevTools.h"

namespace
{
#ifdef KESTROVA_DEV_TOOLS
constexpr bool kBuiltWithDevTools = true;
#else
constexpr bool kBuiltWithDevTools = false;
#endif
// -1 follows the build.
int g_override = -1;
bool g_debugLogin = false;
} // namespace

bool DevTools::Enabled()
{
    return g_override < 0 ? kBuiltWithDevTools : g_override != 0;
}

void DevTools::RequestDebugLogin(bool on)
{
    g_debugLogin = on;
}

bool DevTools::DebugLoginRequested()
{
    // The request is kept even while the tools are off, so it takes effect if they are enabled
    // later.
    return Enabled() && g_debugLogin;
}

void DevTools::OverrideEnabledForTests(int enabled)
{
    g_override = enabled < 0 ? -1 : (enabled != 0 ? 1 : 0);
}

#include "system/BootFailure.h"

namespace
{
std::string g_reason;
}

void CBootFailure::Report(const std::string& reason)
{
    if (g_reason.empty())
        g_reason = reason.empty() ? std::string("unknown failure") : reason;
}

const std::string& CBootFailure::Get()
{
    return g_reason;
}

void CBootFailure::Clear()
{
    g_reason.clear();
}

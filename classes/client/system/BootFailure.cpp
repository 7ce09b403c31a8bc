/*
 * Keeps the first reported start-up failure and an open popup's name in two strings that the
 * static methods share.
 */
#include "system/BootFailure.h"

namespace
{
std::string g_reason;
std::string g_openPopup;
}

void CBootFailure::Report(const std::string& reason)
{
    // The kept reason is never stored empty, since IsFailed takes empty text to mean no failure.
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
    g_openPopup.clear();
}

void CBootFailure::SetOpenPopup(const std::string& name)
{
    g_openPopup = name;
}

const std::string& CBootFailure::GetOpenPopup()
{
    return g_openPopup;
}

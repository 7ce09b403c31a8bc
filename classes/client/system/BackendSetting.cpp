/*
 * Turns the start-up text into a backend choice and later into connection settings. Apply parses
 * the text and keeps the outcome in g_choice, which the whole process shares; MakeServerConfig and
 * GetConnectURL read it when a connection is made. Apply therefore has to run before the first
 * connection is configured, as until then the choice is the hosted REST backend.
 */
#include "system/BackendSetting.h"

#include "server/VexaServer.h"
#include "system/BootFailure.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

#include <cstdlib>

namespace
{
CBackendSetting::SChoice g_choice;

const char* const kLoopbackPrefix = "http://127.0.0.1:";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool CBackendSetting::Parse(const std::string& text, SChoice& out, std::string& error)
{
    if (text.empty())
    {
        out = SChoice();
        return true;
    }
    if (text == "local")
    {
        out = SChoice();
        out.serverType = kLocalServerType;
        return true;
    }
    const std::string prefix(kLoopbackPrefix);
    if (text.compare(0, prefix.size(), prefix) != 0)
    {
        error = "not \"local\" nor a loopback URL (http://127.0.0.1:<port>)";
        return false;
    }
    std::size_t i = prefix.size();
    const std::size_t portStart = i;
    // Six digits are enough to see that a port is too large, and they keep the number within a
    // long: "1234567" is read as 123456 and refused by the range check.
    while (i < text.size() && IsDigit(text[i]) && i - portStart < 6)
        ++i;
    // No digits after the colon gives 0, which the range check refuses.
    const long port =
        i > portStart ? std::strtol(text.substr(portStart, i - portStart).c_str(), nullptr, 10) : 0;
    if (port < 1 || port > 65535)
    {
        error = "no port between 1 and 65535";
        return false;
    }
    if (i < text.size() && text[i] != '/')
    {
        error = "the port is followed by something other than a path";
        return false;
    }
    for (; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Refuses spaces, control characters and bytes outside ASCII, and also "?" and "#", which
        // would start a query or fragment in the middle of the address once a path is appended.
        if (c <= ' ' || c >= 0x7f || c == '?' || c == '#' || c == '\\')
        {
            error = "the path holds characters a base URL cannot have";
            return false;
        }
    }
    std::string url = text;
    while (url.size() > prefix.size() && url.back() == '/')
        url.pop_back();
    out.serverType = kRestServerType;
    out.url = url;
    return true;
}

bool CBackendSetting::Apply(const std::string& text)
{
    SChoice choice;
    std::string error;
    if (!Parse(text, choice, error))
    {
        VexaLogger("ERROR", "CBackendSetting: backend \"%s\" refused (%s); the game connects to no backend",
                   text.c_str(), error.c_str());
        choice = SChoice();
        // Must be set explicitly: a default SChoice means the hosted REST backend, which the game
        // would otherwise connect to after a refusal.
        choice.serverType = kNoServerType;
        Set(choice);
        CBootFailure::Report("backend \"" + text + "\" refused: " + error);
        return false;
    }
    Set(choice);
    if (choice.serverType == kLocalServerType)
        VexaLogger("INFO", "CBackendSetting: local emulated backend");
    else if (choice.url.empty())
        VexaLogger("INFO", "CBackendSetting: hosted REST backend (the environment's server URL)");
    else
        VexaLogger("INFO", "CBackendSetting: REST backend at %s", choice.url.c_str());
    return true;
}

const CBackendSetting::SChoice& CBackendSetting::Get()
{
    return g_choice;
}

void CBackendSetting::Set(const SChoice& choice)
{
    g_choice = choice;
}

void CBackendSetting::Reset()
{
    g_choice = SChoice();
}

VexaServer::SServerConfig CBackendSetting::MakeServerConfig()
{
    VexaServer::SServerConfig config;
    config.m_nType = g_choice.serverType;
    if (const CGlobalConfig* global = CGlobalConfig::GetInstance())
    {
        const CGlobalConfig::SAppEnvironment& environment = global->GetEnvironment();
        config.m_strAppId = environment.m_appID;
        // A batch size of zero or less in the environment leaves the configuration's own default
        // in place.
        if (environment.m_serverMaxBatchSize > 0)
            config.m_nMaxBatchOps = environment.m_serverMaxBatchSize;
    }
    if (g_choice.serverType == kRestServerType)
        config.m_strURL = GetConnectURL();
    return config;
}

// Falls back to the environment's URL for any choice without a REST address of its own, and to an
// empty string when there is no global configuration.
std::string CBackendSetting::GetConnectURL()
{
    if (g_choice.serverType == kRestServerType && !g_choice.url.empty())
        return g_choice.url;
    const CGlobalConfig* global = CGlobalConfig::GetInstance();
    return global != nullptr ? global->GetEnvironment().m_serverURL : std::string();
}

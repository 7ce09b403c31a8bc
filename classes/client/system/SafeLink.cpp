/*
 * Decides whether a configured address may be used, and opens accepted pages in the device
 * browser. IsAccepted first refuses unwanted characters, then judges the scheme and the authority
 * cut out of the address. LoopbackAllowed gives an answer that suits its second argument, while
 * OpenConfigured passes false and so opens https pages only.
 */
#include "system/SafeLink.h"

#include "system/BackendSetting.h"
#include "system/SystemMgr.h"
#include "system/VexaNativeUIMgr.h"
#include "system/core/VexaLogger.h"

namespace
{
bool StartsWith(const std::string& text, const char* prefix)
{
    // compare clamps the range to the text's length, so a text shorter than the prefix is merely
    // unequal.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The authority: up to the first '/', '?' or '#'.
std::string Authority(const std::string& url, size_t from)
{
    const size_t end = url.find_first_of("/?#", from);
    return url.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

bool IsLoopbackAuthority(const std::string& authority)
{
    for (const char* host : {"127.0.0.1", "localhost"})
    {
        const std::string name(host);
        if (authority == name)
            return true;
        if (StartsWith(authority, (name + ":").c_str()))
        {
            const std::string port = authority.substr(name.size() + 1);
            // The five-digit cap keeps std::stoi in range (99999 at most) before the final check:
            // "localhost:8080" passes, "localhost:" and "localhost:70000" do not.
            if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
                return false;
            const int value = std::stoi(port);
            return value >= 1 && value <= 65535;
        }
    }
    return false;
}
} // namespace

namespace safelink
{
bool IsAccepted(const std::string& url, bool allowLoopback)
{
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\')
            return false;
    if (StartsWith(url, "https://"))
    {
        const std::string authority = Authority(url, 8);
        return !authority.empty() && authority.find('@') == std::string::npos && authority[0] != ':';
    }
    if (allowLoopback && StartsWith(url, "http://"))
        return IsLoopbackAuthority(Authority(url, 7));
    return false;
}

bool LoopbackAllowed()
{
    const CBackendSetting::SChoice& choice = CBackendSetting::Get();
    return choice.serverType == CBackendSetting::kLocalServerType ||
           (choice.serverType == CBackendSetting::kRestServerType && !choice.url.empty());
}

void OpenConfigured(const std::string& url, const char* who, const char* what)
{
    if (!IsAccepted(url, false))
    {
        VexaLogger("WARN", "%s: the %s address is not an https address; nothing opens", who, what);
        return;
    }
    CSystemMgr* system = CSystemMgr::GetInstance();
    if (CVexaNativeUIMgr* native = system != nullptr ? system->GetNativeUIMgr() : nullptr)
        native->OpenUrl(url.c_str());
}
} // namespace safelink

/*
 * Turns a nick into the text by which two nicks are compared. CanonicalNick refuses what no nick
 * may show and then takes its result from NickKey, so a new nick and a stored one go through the
 * same mapping and spacing and stay comparable. NickKey itself refuses nothing and gives a text it
 * cannot map back unchanged.
 */
#include "Nicks.h"

#include <utf8proc.h>

#include <cstdlib>

namespace backend
{
namespace
{
// NFKC_Casefold with lumping; control characters and unassigned code points are dropped (a
// checked nick holds none).
const utf8proc_option_t kCanonical =
    static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD |
                                   UTF8PROC_IGNORE | UTF8PROC_LUMP | UTF8PROC_STRIPCC | UTF8PROC_STRIPNA);

// Whether every code point is one a nick may show.
bool Shows(const std::string& text)
{
    const utf8proc_uint8_t* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0)
    {
        utf8proc_int32_t point = 0;
        const utf8proc_ssize_t read = utf8proc_iterate(at, left, &point);
        // A negative result means bytes that are not UTF-8; stopping at zero too keeps the loop
        // from standing still.
        if (read <= 0)
            return false;
        switch (utf8proc_category(point))
        {
        case UTF8PROC_CATEGORY_CN:
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return false;
        default:
            break;
        }
        at += read;
        left -= read;
    }
    return true;
}

std::optional<std::string> Map(const std::string& text)
{
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t size = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                               static_cast<utf8proc_ssize_t>(text.size()), &mapped, kCanonical);
    if (size < 0)
        return std::nullopt;
    std::string out(reinterpret_cast<const char*>(mapped), static_cast<size_t>(size));
    // utf8proc_map allocates the buffer, so it is freed here once the text is copied.
    std::free(mapped);
    return out;
}

// Every space (the mapping leaves only the ASCII one) trimmed at both ends and made one within.
std::string OneSpaced(const std::string& text)
{
    std::string out;
    bool gap = false;
    for (const char c : text)
    {
        if (c == ' ')
        {
            // Leading spaces set no gap and a trailing gap is never written: "  Bob  Lee " becomes
            // "Bob Lee".
            gap = !out.empty();
            continue;
        }
        if (gap)
            out += ' ';
        gap = false;
        out += c;
    }
    return out;
}
} // namespace

std::optional<std::string> CanonicalNick(const std::string& text)
{
    // Tested on the raw text, since the mapping drops such code points: "Bo", a zero-width space
    // and "b" would otherwise pass as "bob".
    if (!Shows(text))
        return std::nullopt;
    std::string canonical = NickKey(text);
    if (canonical.empty())
        return std::nullopt;
    return canonical;
}

std::string NickKey(const std::string& text)
{
    const std::optional<std::string> mapped = Map(text);
    return mapped ? OneSpaced(*mapped) : text;
}
} // namespace backend

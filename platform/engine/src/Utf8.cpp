#include "kengine/Utf8.h"

namespace kengine
{
namespace
{
// The length and value of the valid sequence at i, or 0 when the byte there starts none.
std::size_t DecodeAt(const std::string& text, std::size_t i, char32_t& out)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        out = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k)
    {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    out = value;
    return length;
}
} // namespace

std::vector<Utf8Char> SplitUtf8(const std::string& text)
{
    std::vector<Utf8Char> chars;
    std::size_t i = 0;
    while (i < text.size())
    {
        char32_t cp = 0;
        const std::size_t length = DecodeAt(text, i, cp);
        if (length == 0)
        {
            ++i;
            continue;
        }
        chars.push_back(Utf8Char{text.substr(i, length), cp});
        i += length;
    }
    return chars;
}

std::size_t Utf8Length(const std::string& text)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        char32_t cp = 0;
        const std::size_t length = DecodeAt(text, i, cp);
        i += length == 0 ? 1 : length;
        count += length == 0 ? 0 : 1;
    }
    return count;
}

std::string CleanUtf8(const std::string& text)
{
    std::string out;
    for (const Utf8Char& c : SplitUtf8(text))
        out += c.bytes;
    return out;
}

bool PopLastUtf8(std::string& text)
{
    std::size_t lastStart = std::string::npos;
    std::size_t i = 0;
    while (i < text.size())
    {
        char32_t cp = 0;
        const std::size_t length = DecodeAt(text, i, cp);
        if (length != 0)
            lastStart = i;
        i += length == 0 ? 1 : length;
    }
    if (lastStart == std::string::npos)
    {
        const bool had = !text.empty();
        text.clear();
        return had;
    }
    text.erase(lastStart);
    return true;
}

std::string Utf8Prefix(const std::string& text, std::size_t count)
{
    std::string out;
    for (const Utf8Char& c : SplitUtf8(text))
    {
        if (count == 0)
            break;
        out += c.bytes;
        --count;
    }
    return out;
}

std::string EncodeUtf8(char32_t cp)
{
    std::string out;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return out;
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}
} // namespace kengine

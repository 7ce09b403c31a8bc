// Text counted in code points: words, lower case and prefixes of UTF-8 text that may come from a
// player or another device, so a byte that is not valid UTF-8 never throws or gets lost.
#include "system/Utils.h"

#include <utf8.h>

#include <iterator>

namespace
{
struct SUnit
{
    std::string::const_iterator end;
    uint32_t codePoint = 0;
    bool valid = false;
};

// The next code point, or the next byte alone when it does not start a valid one.
SUnit Next(std::string::const_iterator at, std::string::const_iterator end)
{
    SUnit unit;
    std::string::const_iterator it = at;
    try
    {
        unit.codePoint = utf8::next(it, end);
        unit.end = it;
        unit.valid = true;
    }
    catch (const utf8::exception&)
    {
        unit.end = at + 1;
        unit.valid = false;
    }
    return unit;
}

bool InRange(uint32_t c, uint32_t first, uint32_t last)
{
    return c >= first && c <= last;
}
} // namespace

bool Utils::IsLetter(uint32_t c)
{
    if (c < 0x80)
        return InRange(c, 'a', 'z') || InRange(c, 'A', 'Z');
    if (c < 0x100)
        return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    // Latin Extended, IPA, modifier letters and combining marks (a decomposed accent stays in
    // its word), Greek and Cyrillic without their few signs.
    if (c < 0x530)
        return c != 0x375 && c != 0x37E && c != 0x384 && c != 0x385 && c != 0x387 && c != 0x3F6 &&
               !InRange(c, 0x482, 0x489);
    // Above: every script, but not punctuation, symbols, private use or surrogates.
    return !InRange(c, 0x2000, 0x2BFF) && !InRange(c, 0x3000, 0x303F) && !InRange(c, 0xD800, 0xF8FF) &&
           !InRange(c, 0xFE10, 0xFE6F) && !InRange(c, 0xFF00, 0xFF20) && !InRange(c, 0xFF3B, 0xFF40) &&
           !InRange(c, 0xFF5B, 0xFF65) && !InRange(c, 0xFFF0, 0xFFFF) && !InRange(c, 0x1F000, 0x1FAFF);
}

std::vector<std::string> Utils::SplitWords(const std::string& text)
{
    std::vector<std::string> pieces;
    std::string::const_iterator wordStart = text.end();
    for (auto it = text.begin(); it != text.end();)
    {
        const SUnit unit = Next(it, text.end());
        const bool letter = unit.valid && IsLetter(unit.codePoint);
        if (letter)
        {
            if (wordStart == text.end())
                wordStart = it;
        }
        else
        {
            if (wordStart != text.end())
                pieces.emplace_back(wordStart, it);
            wordStart = text.end();
            pieces.emplace_back(it, unit.end);
        }
        it = unit.end;
    }
    if (wordStart != text.end())
        pieces.emplace_back(wordStart, text.end());
    return pieces;
}

std::string Utils::ToLowerCodePoints(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (auto it = text.begin(); it != text.end();)
    {
        const SUnit unit = Next(it, text.end());
        if (!unit.valid)
        {
            out.append(it, unit.end);
            it = unit.end;
            continue;
        }
        uint32_t c = unit.codePoint;
        if (InRange(c, 'A', 'Z') || (InRange(c, 0xC0, 0xDE) && c != 0xD7) || InRange(c, 0x391, 0x3AB) ||
            InRange(c, 0x410, 0x42F))
            c += 0x20;
        else if (InRange(c, 0x400, 0x40F))
            c += 0x50;
        utf8::append(c, std::back_inserter(out));
        it = unit.end;
    }
    return out;
}

unsigned Utils::CountCodePoints(const std::string& text)
{
    unsigned count = 0;
    for (auto it = text.begin(); it != text.end(); ++count)
        it = Next(it, text.end()).end;
    return count;
}

std::string Utils::FirstCodePoints(const std::string& text, unsigned count)
{
    auto it = text.begin();
    for (unsigned n = 0; n < count && it != text.end(); ++n)
        it = Next(it, text.end()).end;
    return std::string(text.begin(), it);
}

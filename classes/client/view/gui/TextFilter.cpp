/*
 * Decides by code point whether a character belongs to a class, and applies that to whole UTF-8
 * strings. Filter and the string form of IsValidChar split the text into characters first, then
 * both rely on the code point form.
 */
#include "view/gui/TextFilter.h"

#include "kengine/Utf8.h"

#include <algorithm>
#include <iterator>

namespace textfilter
{
namespace
{
// The upper-case accented letters; each one's lower case is 32 above it.
const char32_t kAccented[] = {192, 193, 196, 199, 200, 201, 203, 204, 205, 207,
                              209, 210, 211, 214, 217, 218, 220};
} // namespace

bool IsLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsExtendedLetter(char32_t c)
{
    if (c == ' ' || c == '-' || c == '.')
        return true;
    // Lower case is folded onto the upper-case table: 233 becomes 201 and is found, while 247
    // becomes 215, which is not in it.
    const char32_t upper = c >= 224 ? c - 32 : c;
    return std::find(std::begin(kAccented), std::end(kAccented), upper) != std::end(kAccented);
}

bool IsNumber(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool IsValidChar(char32_t c, int charClass)
{
    switch (charClass)
    {
    case eLetters:
        return IsLetter(c);
    case eLettersExtended:
        return IsLetter(c) || IsExtendedLetter(c);
    case eDigits:
        return IsNumber(c);
    // This class also takes the accented letters, space, hyphen and full stop.
    case eDigitsAndLetters:
        return IsNumber(c) || IsLetter(c) || IsExtendedLetter(c);
    case eEverything:
        return true;
    default:
        return false;
    }
}

bool IsValidChar(const std::string& text, int charClass)
{
    const std::vector<kengine::Utf8Char> chars = kengine::SplitUtf8(text);
    // Later characters are not looked at: "a1" passes as letters.
    return !chars.empty() && IsValidChar(chars.front().codePoint, charClass);
}

std::string Filter(const std::string& text, int charClass)
{
    std::string out;
    for (const kengine::Utf8Char& c : kengine::SplitUtf8(text))
        if (IsValidChar(c.codePoint, charClass))
            out += c.bytes;
    return out;
}

void EraseSpaces(std::string& text)
{
    // Text made up of spaces alone becomes empty; spaces further in or at the end stay.
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
}
} // namespace textfilter

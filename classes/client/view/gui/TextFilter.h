// The character classes of the game's text boxes: which characters a box of each class accepts.
#pragma once

#include <string>

namespace textfilter
{
enum ECharClass
{
    eLetters = 0,
    eLettersExtended = 1,
    eDigits = 2,
    eDigitsAndLetters = 3,
    eEverything = 4,
};

bool IsLetter(char32_t codePoint);
// Space, hyphen, full stop and the accented letters À Á Ä Ç È É Ë Ì Í Ï Ñ Ò Ó Ö Ù Ú Ü in both cases.
bool IsExtendedLetter(char32_t codePoint);
bool IsNumber(char32_t codePoint);
// Any other class accepts nothing.
bool IsValidChar(char32_t codePoint, int charClass);
// The first character of the UTF-8 text (false for none or an invalid one).
bool IsValidChar(const std::string& text, int charClass);
// The text with every character outside the class dropped (invalid bytes too).
std::string Filter(const std::string& text, int charClass);
// Drops the spaces at the start.
void EraseSpaces(std::string& text);
} // namespace textfilter

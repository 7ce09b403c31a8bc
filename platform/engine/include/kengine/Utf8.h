// Walking UTF-8 text by whole sequences, safely: a walk never reads past the end of the text, and
// bytes that do not form a valid sequence (a stray continuation byte, a cut or overlong sequence,
// a surrogate, a value above U+10FFFF) are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kengine
{
struct Utf8Char
{
    // The bytes of one valid sequence.
    std::string bytes;
    char32_t codePoint = 0;
};

// The valid sequences of the text, in order.
std::vector<Utf8Char> SplitUtf8(const std::string& text);
// The number of valid sequences.
std::size_t Utf8Length(const std::string& text);
// The text with its invalid bytes dropped.
std::string CleanUtf8(const std::string& text);
// Removes the last whole sequence (with any invalid bytes after it); false when nothing was left.
bool PopLastUtf8(std::string& text);
// The first `count` sequences of the text.
std::string Utf8Prefix(const std::string& text, std::size_t count);
// The encoding of one code point (nothing for an invalid one).
std::string EncodeUtf8(char32_t codePoint);
} // namespace kengine

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#pragma once

#include <string>

#include <cstddef>

std::string base64_encode(const unsigned char* data, unsigned length);
// The same into out, which has room for base64_size(length) characters.
void base64_encode_into(const unsigned char* data, std::size_t length, char* out);
constexpr std::size_t base64_size(std::size_t length)
{
    return (length + 2) / 3 * 4;
}

// Reads until the first "=", the first byte outside the alphabet, or the end of the text.
// A final group of two characters gives one byte, three give two, a lone character none.
std::string base64_decode(const std::string& text);
// The same of the two parts read as one text (tail may be null when tailLength is 0).
std::string base64_decode(const char* head, std::size_t headLength, const char* tail, std::size_t tailLength);

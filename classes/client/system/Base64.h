// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#pragma once

#include <string>

std::string base64_encode(const unsigned char* data, unsigned length);

// Reads until the first "=", the first byte outside the alphabet, or the end of the text.
// A final group of two characters gives one byte, three give two, a lone character none.
std::string base64_decode(const std::string& text);

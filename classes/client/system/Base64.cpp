#include "system/Base64.h"

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of every byte: its place in the alphabet, or -1.
struct SextetTable
{
    signed char value[256];
    SextetTable()
    {
        for (signed char& v : value)
            v = -1;
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    }
};

const SextetTable kSextets;
} // namespace

std::string base64_encode(const unsigned char* data, unsigned length)
{
    if (data == nullptr || length == 0)
        return std::string();
    std::string out(base64_size(length), '=');
    base64_encode_into(data, length, &out[0]);
    return out;
}

void base64_encode_into(const unsigned char* data, std::size_t length, char* o)
{
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3)
    {
        unsigned group = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | unsigned(data[i + 2]);
        *o++ = kAlphabet[(group >> 18) & 0x3F];
        *o++ = kAlphabet[(group >> 12) & 0x3F];
        *o++ = kAlphabet[(group >> 6) & 0x3F];
        *o++ = kAlphabet[group & 0x3F];
    }
    const std::size_t rest = length - i;
    if (rest > 0)
    {
        unsigned group = unsigned(data[i]) << 16;
        if (rest == 2)
            group |= unsigned(data[i + 1]) << 8;
        *o++ = kAlphabet[(group >> 18) & 0x3F];
        *o++ = kAlphabet[(group >> 12) & 0x3F];
        *o++ = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        *o = '=';
    }
}

std::string base64_decode(const std::string& text)
{
    std::string out(text.size() / 4 * 3 + 2, '\0');
    char* o = &out[0];
    unsigned group = 0;
    int count = 0;
    for (char ch : text)
    {
        int value = kSextets.value[static_cast<unsigned char>(ch)];
        if (value < 0)
            break;
        group = (group << 6) | unsigned(value);
        if (++count == 4)
        {
            *o++ = static_cast<char>((group >> 16) & 0xFF);
            *o++ = static_cast<char>((group >> 8) & 0xFF);
            *o++ = static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    if (count == 2)
    {
        *o++ = static_cast<char>((group >> 4) & 0xFF);
    }
    else if (count == 3)
    {
        *o++ = static_cast<char>((group >> 10) & 0xFF);
        *o++ = static_cast<char>((group >> 2) & 0xFF);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

/*
 * Converts bytes to base64 text and back. Encoding works on groups of three bytes, written as four
 * characters, and pads the last group. Decoding looks each character up in a table built once from
 * the same alphabet, and its two-part form carries an unfinished group from the first part into
 * the second, so the parts need not be joined beforehand.
 */
#include "system/Base64.h"

#include <utility>

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of every byte: its place in the alphabet, or -1.
struct SextetTable
{
    // Signed, because -1 marks a byte outside the alphabet and the decoder tests for a negative
    // value.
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
    // Sized in advance because the encoder writes through a bare pointer: 4 bytes need (4 + 2) / 3
    // * 4 = 8 characters.
    std::string out(base64_size(length), '=');
    base64_encode_into(data, length, &out[0]);
    return out;
}

// Writes exactly base64_size(length) characters and no terminating zero; a length of 0 writes
// nothing.
void base64_encode_into(const unsigned char* data, std::size_t length, char* o)
{
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3)
    {
        // Three bytes form 24 bits, cut into four sextets: "Man" is 0x4D616E, giving 19, 22, 5 and
        // 46, or "TWFu".
        unsigned group = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | unsigned(data[i + 2]);
        *o++ = kAlphabet[(group >> 18) & 0x3F];
        *o++ = kAlphabet[(group >> 12) & 0x3F];
        *o++ = kAlphabet[(group >> 6) & 0x3F];
        *o++ = kAlphabet[group & 0x3F];
    }
    const std::size_t rest = length - i;
    if (rest > 0)
    {
        // The missing bytes count as zero bits: a lone "M" gives the sextets 19 and 16 and is
        // written "TQ==".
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
    return base64_decode(text.data(), text.size(), nullptr, 0);
}

std::string base64_decode(const char* head, std::size_t headLength, const char* tail, std::size_t tailLength)
{
    // Room for the whole groups plus the two bytes an open group can add: 7 characters give 7 / 4
    // * 3 + 2 = 5.
    std::string out((headLength + tailLength) / 4 * 3 + 2, '\0');
    char* o = &out[0];
    unsigned group = 0;
    int count = 0;
    bool stopped = false;
    // One character into the group; false at the first that is not of the alphabet.
    auto take = [&](unsigned char ch)
    {
        const int value = kSextets.value[ch];
        if (value < 0)
            return false;
        group = (group << 6) | unsigned(value);
        if (++count == 4)
        {
            *o++ = static_cast<char>((group >> 16) & 0xFF);
            *o++ = static_cast<char>((group >> 8) & 0xFF);
            *o++ = static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
        return true;
    };
    for (const auto& part : {std::make_pair(head, headLength), std::make_pair(tail, tailLength)})
    {
        const unsigned char* in = reinterpret_cast<const unsigned char*>(part.first);
        std::size_t i = 0;
        // A group the part before left open, then whole groups four characters at a time.
        while (!stopped && count != 0 && i < part.second)
            stopped = !take(in[i++]);
        // Here count is 0 whenever characters remain and nothing has stopped the reading, so whole
        // groups can bypass take.
        for (; !stopped && i + 4 <= part.second; i += 4)
        {
            const int a = kSextets.value[in[i]], b = kSextets.value[in[i + 1]];
            const int c = kSextets.value[in[i + 2]], d = kSextets.value[in[i + 3]];
            // -1 has all bits set, so one bad character makes the combined value negative. The
            // loop below then takes the group singly, keeping the characters before the bad one.
            if ((a | b | c | d) < 0)
                break;
            const unsigned whole = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
            *o++ = static_cast<char>((whole >> 16) & 0xFF);
            *o++ = static_cast<char>((whole >> 8) & 0xFF);
            *o++ = static_cast<char>(whole & 0xFF);
        }
        while (!stopped && i < part.second)
            stopped = !take(in[i++]);
    }
    // Two characters hold 12 bits, of which the upper 8 are a byte: "TQ" is 1232, and 1232 >> 4 is
    // 77, "M". Three hold 18 bits and give two bytes; the bits left over are ignored.
    if (count == 2)
    {
        *o++ = static_cast<char>((group >> 4) & 0xFF);
    }
    else if (count == 3)
    {
        *o++ = static_cast<char>((group >> 10) & 0xFF);
        *o++ = static_cast<char>((group >> 2) & 0xFF);
    }
    // Cuts the string to the bytes really written, since the size above is an upper limit.
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

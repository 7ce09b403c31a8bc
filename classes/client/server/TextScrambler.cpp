#include "server/TextScrambler.h"

#include "system/Base64.h"
#include "system/core/Random.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace
{
// Our own order of the 62 symbols, and the seven steps of the marker chain (modulo 61).
// Changing either makes every existing save and design file unreadable.
const char kAlphabet[] = "VrA1kWMcs9yhITUKtDn8a0XBR3Zi25eSLmClxOYdzPJfFg6GQHoEvNb47ujqwp";
const int kAlphabetSize = 62;
const int kChainModulo = 61;
const uint16_t kMarkerSteps[7] = {0x4B1D, 0x0E37, 0x9A2C, 0x31F5, 0xC6A3, 0x5D08, 0x27E9};
const int kMarkerLength = 8;
const int kKeyLength = 16;

struct IndexTable
{
    signed char index[256];
    // The seven symbols that follow a marker's first byte, by that byte: a marker is fixed by
    // where its chain starts, and a byte outside the alphabet starts it at 0.
    char follow[256][kMarkerLength - 1];
    bool inAlphabet[256];
    // Bytes x, y that can stand one after the other in a marker, at any of its seven steps: bit
    // y of pairs[x].
    uint64_t pairs[256][4];
    IndexTable()
    {
        for (signed char& i : index)
            i = 0;
        for (bool& in : inAlphabet)
            in = false;
        for (int i = 0; i < kAlphabetSize; ++i)
            inAlphabet[static_cast<unsigned char>(kAlphabet[i])] = true;
        for (int i = 0; i < kAlphabetSize; ++i)
            index[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        for (int c = 0; c < 256; ++c)
        {
            int chain = index[c];
            for (int k = 0; k < kMarkerLength - 1; ++k)
            {
                chain = (chain + kMarkerSteps[k]) % kChainModulo;
                follow[c][k] = kAlphabet[chain];
            }
        }
        for (auto& row : pairs)
            for (uint64_t& bits : row)
                bits = 0;
        // The byte after one at step k is the one step k's chain gives from it, whatever the
        // chain that led there (the first byte of a marker may be any byte).
        for (int c = 0; c < 256; ++c)
            for (int k = 0; k < kMarkerLength - 1; ++k)
            {
                const auto next =
                    static_cast<unsigned char>(kAlphabet[(index[c] + kMarkerSteps[k]) % kChainModulo]);
                pairs[c][next >> 6] |= uint64_t(1) << (next & 63);
            }
    }
    bool CanFollow(unsigned char x, unsigned char y) const { return (pairs[x][y >> 6] >> (y & 63)) & 1; }
};

const IndexTable kIndexes;

int NextInChain(int index, int step)
{
    return (index + kMarkerSteps[step]) % kChainModulo;
}

} // namespace

char GetCharFromIndex(int index)
{
    int i = index % kAlphabetSize;
    if (i < 0)
        i += kAlphabetSize;
    return kAlphabet[i];
}

int GetIndexFromChar(unsigned char c)
{
    return kIndexes.index[c];
}

char GetRandomDigit(CRandom* random)
{
    return GetCharFromIndex(random->getRand() % kAlphabetSize);
}

namespace
{
int FindMarkerIn(const unsigned char* bytes, std::size_t size)
{
    if (size < static_cast<std::size_t>(kMarkerLength))
        return -1;
    // One pass. A marker starting at any of the seven positions from i holds the two bytes at
    // i + 6 and i + 7 one after the other, which few pairs of a plain text can be: any other
    // pair rules out all seven. The seven bytes after a marker's first are all in the
    // alphabet, so a byte outside it rules out the seven positions before it; elsewhere the
    // byte after each position must be the one its chain asks for before the other six are
    // compared.
    const std::size_t last = size - kMarkerLength;
    std::size_t i = 0;
    while (i <= last)
    {
        if (!kIndexes.CanFollow(bytes[i + kMarkerLength - 2], bytes[i + kMarkerLength - 1]) ||
            !kIndexes.inAlphabet[bytes[i + kMarkerLength - 1]])
        {
            i += kMarkerLength - 1;
            continue;
        }
        const char* follow = kIndexes.follow[bytes[i]];
        if (static_cast<char>(bytes[i + 1]) == follow[0] &&
            std::memcmp(bytes + i + 2, follow + 1, kMarkerLength - 2) == 0)
            return static_cast<int>(i);
        ++i;
    }
    return -1;
}
} // namespace

int FindMarkerIndex(const std::string& text)
{
    return FindMarkerIn(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

namespace
{
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// base64 of the text XORed with the key, as base64_encode would write it, in one pass: 48
// bytes are three turns of the key and sixteen groups of the encoding.
void XorBase64Into(const unsigned char* data, std::size_t length, const unsigned char* key, char* o)
{
    unsigned char turns[48];
    for (int i = 0; i < 48; ++i)
        turns[i] = key[i % kKeyLength];
    std::size_t i = 0;
    for (; i + 48 <= length; i += 48)
    {
        for (int j = 0; j < 48; j += 3)
        {
            const unsigned group = (unsigned(data[i + j] ^ turns[j]) << 16) |
                                   (unsigned(data[i + j + 1] ^ turns[j + 1]) << 8) |
                                   unsigned(data[i + j + 2] ^ turns[j + 2]);
            *o++ = kBase64[(group >> 18) & 0x3F];
            *o++ = kBase64[(group >> 12) & 0x3F];
            *o++ = kBase64[(group >> 6) & 0x3F];
            *o++ = kBase64[group & 0x3F];
        }
    }
    // The rest, under 48 bytes, through the plain encoder.
    unsigned char rest[48];
    const std::size_t left = length - i;
    for (std::size_t j = 0; j < left; ++j)
        rest[j] = data[i + j] ^ turns[j];
    base64_encode_into(rest, left, o);
}

// The scrambled form of a text that holds no marker, in one pass over it: the body is written in
// place and the marker and key are put in at the split. False when the result would not read
// back: the body ahead of the split holds a marker by chance, which the reader would take.
bool Scramble(const std::string& plain, std::string& out, uint32_t seed)
{
    CRandom random(seed);
    char header[kMarkerLength + kKeyLength];
    int index = random.getRand() % kAlphabetSize;
    header[0] = GetCharFromIndex(index);
    for (int k = 0; k < kMarkerLength - 1; ++k)
    {
        index = NextInChain(index, k);
        header[1 + k] = GetCharFromIndex(index);
    }
    const char* key = header + kMarkerLength;
    for (int k = 0; k < kKeyLength; ++k)
        header[kMarkerLength + k] = GetRandomDigit(&random);

    const std::size_t bodySize = base64_size(plain.size());
    // An empty text has an empty body: the marker and key alone.
    std::size_t split = 0;
    if (bodySize > 2)
        split = static_cast<std::size_t>(random.getRand()) % (bodySize - 2);
    else
        random.getRand();

    out.resize(bodySize + sizeof header);
    char* o = &out[0];
    XorBase64Into(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                  reinterpret_cast<const unsigned char*>(key), o);
    std::memmove(o + split + sizeof header, o + split, bodySize - split);
    std::memcpy(o + split, header, sizeof header);

    // Only the body ahead of the split (and a marker reaching into ours) can hold another one.
    const std::size_t head = std::min(out.size(), split + kMarkerLength + kMarkerLength - 1);
    return FindMarkerIn(reinterpret_cast<const unsigned char*>(out.data()), head) == static_cast<int>(split);
}
} // namespace

void EncryptString(const std::string& plain, std::string& out, uint32_t seed)
{
    if (FindMarkerIndex(plain) != -1)
    {
        VexaLogger(
            "FATAL",
            "Coincidencia de marcadores al encriptar. ERROR ALTAMENTE IMPROBABLE, PERO QUE HA SUCEDIDO.");
        out = plain;
        return;
    }
    Scramble(plain, out, seed);
}

void EncryptString(const std::string& plain, std::string& out)
{
    EncryptString(plain, out, static_cast<uint32_t>(std::time(nullptr)));
}

bool EncryptUnmarkedString(const std::string& plain, std::string& out)
{
    return Scramble(plain, out, static_cast<uint32_t>(std::time(nullptr)));
}

bool EncryptUnmarkedString(const std::string& plain, std::string& out, uint32_t seed)
{
    return Scramble(plain, out, seed);
}

namespace
{
// Whether a marker at `marker` leaves room for the key after it.
bool HasKeyAfter(const std::string& scrambled, int marker)
{
    return marker >= 0 && scrambled.size() - static_cast<std::size_t>(marker) - kMarkerLength >=
                              static_cast<std::size_t>(kKeyLength);
}

void DecryptAt(const std::string& scrambled, int marker, std::string& out)
{
    const std::size_t keyStart = static_cast<std::size_t>(marker) + kMarkerLength;
    const char* key = scrambled.data() + keyStart;
    // The body on both sides of the header, decoded as one text without joining it first.
    const std::size_t tail = keyStart + kKeyLength;
    out = base64_decode(scrambled.data(), static_cast<std::size_t>(marker), scrambled.data() + tail,
                        scrambled.size() - tail);
    char* bytes = &out[0];
    const std::size_t size = out.size();
    std::size_t i = 0;
    for (; i + kKeyLength <= size; i += kKeyLength)
        for (int k = 0; k < kKeyLength; ++k)
            bytes[i + k] = static_cast<char>(static_cast<unsigned char>(bytes[i + k]) ^ static_cast<unsigned char>(key[k]));
    for (int k = 0; i < size; ++i, ++k)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ static_cast<unsigned char>(key[k]));
}
} // namespace

void DecryptString(const std::string& scrambled, std::string& out)
{
    const int marker = FindMarkerIndex(scrambled);
    if (!HasKeyAfter(scrambled, marker))
    {
        out = scrambled;
        return;
    }
    DecryptAt(scrambled, marker, out);
}

void DecryptInPlace(std::string& text)
{
    const int marker = FindMarkerIndex(text);
    if (!HasKeyAfter(text, marker))
        return;
    std::string plain;
    DecryptAt(text, marker, plain);
    text.swap(plain);
}

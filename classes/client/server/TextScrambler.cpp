#include "server/TextScrambler.h"

#include "system/Base64.h"
#include "system/core/Random.h"
#include "system/core/VexaLogger.h"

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
    }
};

const IndexTable kIndexes;

int NextInChain(int index, int step)
{
    return (index + kMarkerSteps[step]) % kChainModulo;
}

std::string XorWithKey(const std::string& data, const std::string& key)
{
    std::string out(data);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^
                                   static_cast<unsigned char>(key[i % kKeyLength]));
    return out;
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

int FindMarkerIndex(const std::string& text)
{
    if (text.size() < static_cast<std::size_t>(kMarkerLength))
        return -1;
    // One pass. The seven bytes after a marker's first are all in the alphabet, so a byte outside
    // it rules out the seven positions before it; elsewhere the byte after each position must
    // be the one its chain asks for, which almost no byte of a plain text is, before the other
    // six are compared.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t last = text.size() - kMarkerLength;
    std::size_t i = 0;
    while (i <= last)
    {
        if (!kIndexes.inAlphabet[bytes[i + kMarkerLength - 1]])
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

void EncryptString(const std::string& plain, std::string& out)
{
    EncryptString(plain, out, static_cast<uint32_t>(std::time(nullptr)));
}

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
    CRandom random(seed);

    std::string marker;
    int index = random.getRand() % kAlphabetSize;
    marker += GetCharFromIndex(index);
    for (int k = 0; k < kMarkerLength - 1; ++k)
    {
        index = NextInChain(index, k);
        marker += GetCharFromIndex(index);
    }

    std::string key;
    for (int k = 0; k < kKeyLength; ++k)
        key += GetRandomDigit(&random);

    const std::string mixed = XorWithKey(plain, key);
    const std::string body = base64_encode(reinterpret_cast<const unsigned char*>(mixed.data()),
                                           static_cast<unsigned>(mixed.size()));

    // An empty text has an empty body: the marker and key alone.
    std::size_t split = 0;
    if (body.size() > 2)
        split = static_cast<std::size_t>(random.getRand()) % (body.size() - 2);
    else
        random.getRand();

    out.clear();
    out.reserve(body.size() + kMarkerLength + kKeyLength);
    out.append(body, 0, split);
    out += marker;
    out += key;
    out.append(body, split, std::string::npos);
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
    const std::string key = scrambled.substr(keyStart, kKeyLength);
    std::string body = scrambled.substr(0, static_cast<std::size_t>(marker));
    body.append(scrambled, keyStart + kKeyLength, std::string::npos);
    out = XorWithKey(base64_decode(body), key);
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

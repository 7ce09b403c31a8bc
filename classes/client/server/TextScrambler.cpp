#include "server/TextScrambler.h"

#include "system/Base64.h"
#include "system/core/Random.h"
#include "system/core/VexaLogger.h"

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
    IndexTable()
    {
        for (signed char& i : index)
            i = 0;
        for (int i = 0; i < kAlphabetSize; ++i)
            index[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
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
    const std::size_t last = text.size() - kMarkerLength;
    for (std::size_t i = 0; i <= last; ++i)
    {
        int index = GetIndexFromChar(static_cast<unsigned char>(text[i]));
        int k = 0;
        for (; k < kMarkerLength - 1; ++k)
        {
            index = NextInChain(index, k);
            if (text[i + 1 + k] != kAlphabet[index])
                break;
        }
        if (k == kMarkerLength - 1)
            return static_cast<int>(i);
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

void DecryptString(const std::string& scrambled, std::string& out)
{
    const int marker = FindMarkerIndex(scrambled);
    if (marker < 0 || scrambled.size() - static_cast<std::size_t>(marker) - kMarkerLength <
                          static_cast<std::size_t>(kKeyLength))
    {
        out = scrambled;
        return;
    }
    const std::size_t keyStart = static_cast<std::size_t>(marker) + kMarkerLength;
    const std::string key = scrambled.substr(keyStart, kKeyLength);
    std::string body = scrambled.substr(0, static_cast<std::size_t>(marker));
    body.append(scrambled, keyStart + kKeyLength, std::string::npos);
    out = XorWithKey(base64_decode(body), key);
}

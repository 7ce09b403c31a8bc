#include "server/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sys/random.h>
#include <vector>

namespace VexaServer
{
namespace PasswordHash
{
namespace
{
const unsigned kIterations = 10000;
const char* const kScheme = "pbkdf2-sha256";

typedef std::array<uint8_t, 32> TDigest;

bool Pbkdf2(const std::string& password, const std::vector<uint8_t>& salt, unsigned iterations, TDigest& out)
{
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                             static_cast<int>(out.size()), out.data()) == 1;
}

bool FromHex(const std::string& text, std::vector<uint8_t>& out)
{
    if (text.size() % 2 != 0)
        return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2)
    {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j)
        {
            const char c = text[j];
            const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        out.push_back(static_cast<uint8_t>(value));
    }
    return true;
}
} // namespace

// Straight from the kernel: OpenSSL's generator costs milliseconds to set up on its first use,
// which fell on the frame of the first login.
bool RandomBytes(uint8_t* buffer, size_t size)
{
    size_t done = 0;
    int interrupted = 0;
    while (done < size)
    {
        const ssize_t got = getrandom(buffer + done, size - done, 0);
        if (got > 0)
            done += static_cast<size_t>(got);
        else if (got < 0 && errno == EINTR && ++interrupted < 100)
            continue;
        else
            return false;
    }
    return true;
}

std::string ToHex(const uint8_t* data, size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i)
    {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

std::string Sha256Hex(const std::string& data)
{
    TDigest d;
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), d.data());
    return ToHex(d.data(), d.size());
}

std::string Make(const std::string& password)
{
    std::vector<uint8_t> salt(16);
    TDigest hash;
    if (!RandomBytes(salt.data(), salt.size()) ||
        !Pbkdf2(password, salt, kIterations, hash))
        return std::string(); // verifies nothing: a record without a usable hash refuses every password
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + ToHex(salt.data(), salt.size()) +
           "$" + ToHex(hash.data(), hash.size());
}

bool Verify(const std::string& password, const std::string& stored)
{
    const size_t p1 = stored.find('$');
    const size_t p2 = p1 == std::string::npos ? p1 : stored.find('$', p1 + 1);
    const size_t p3 = p2 == std::string::npos ? p2 : stored.find('$', p2 + 1);
    if (p3 == std::string::npos || stored.compare(0, p1, kScheme) != 0)
        return false;
    const std::string iterText = stored.substr(p1 + 1, p2 - p1 - 1);
    char* end = nullptr;
    const unsigned long iterations = std::strtoul(iterText.c_str(), &end, 10);
    if (iterText.empty() || *end != '\0' || iterations == 0 || iterations > 1000000)
        return false;
    std::vector<uint8_t> salt, expected;
    if (!FromHex(stored.substr(p2 + 1, p3 - p2 - 1), salt) || !FromHex(stored.substr(p3 + 1), expected) ||
        expected.size() != 32)
        return false;
    TDigest hash;
    if (!Pbkdf2(password, salt, static_cast<unsigned>(iterations), hash))
        return false;
    return CRYPTO_memcmp(hash.data(), expected.data(), hash.size()) == 0;
}
} // namespace PasswordHash
} // namespace VexaServer

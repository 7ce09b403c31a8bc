/*
 * Makes random text, digests and salted hashes with OpenSSL, returned as printable text. Sha256Hex
 * and LookupDigest give the same result for the same input, so a row can be found by it;
 * HashSecret differs on each call, so its result has to be checked with VerifySecret. A failing
 * random source, PBKDF2 or HMAC call throws std::runtime_error.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace backend
{
namespace
{
// The stored text records neither this count nor the hash length, so changing either makes
// VerifySecret refuse the hashes stored before.
const int kIterations = 2048;
const size_t kHashBytes = 32;

std::string ToHex(const unsigned char* data, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i)
    {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xf];
    }
    return out;
}

// The salt goes in as its hex characters, not as decoded bytes, when hashing and verifying alike.
std::string Derive(const std::string& secret, const std::string& salt)
{
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kIterations, EVP_sha256(), sizeof(out), out) != 1)
    {
        throw std::runtime_error("PBKDF2 failed");
    }
    return ToHex(out, sizeof(out));
}
} // namespace

std::string RandomHex(size_t bytes)
{
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
    {
        throw std::runtime_error("no random bytes");
    }
    return ToHex(buffer.data(), buffer.size());
}

std::string RandomDigits(size_t digits)
{
    std::string out;
    while (out.size() < digits)
    {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1)
        {
            throw std::runtime_error("no random bytes");
        }
        // The values 0 to 249 hold each digit 25 times: 137 gives '7', while 252 is dropped and
        // another byte is drawn.
        if (byte < 250) // no bias towards low digits
        {
            out += static_cast<char>('0' + byte % 10);
        }
    }
    return out;
}

std::string Sha256Hex(const std::string& text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return ToHex(digest, sizeof(digest));
}

std::string HashSecret(const std::string& secret)
{
    // 16 bytes make 32 hex characters, so the result is 32 + 1 + 64 = 97 long. Hex holds no '$',
    // which lets VerifySecret split at the first one.
    const std::string salt = RandomHex(16);
    return salt + "$" + Derive(secret, salt);
}

namespace
{
std::atomic<long long> g_verifications(0);
} // namespace

std::string LookupDigest(const std::string& key, const std::string& secret)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest, &length) == nullptr)
    {
        throw std::runtime_error("HMAC failed");
    }
    return ToHex(digest, length);
}

long long SecretVerifications()
{
    return g_verifications.load();
}

bool VerifySecret(const std::string& secret, const std::string& stored)
{
    ++g_verifications;
    const size_t dollar = stored.find('$');
    if (dollar == std::string::npos)
    {
        return false;
    }
    const std::string expected = stored.substr(dollar + 1);
    const std::string actual = Derive(secret, stored.substr(0, dollar));
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths have to match
    // first.
    return expected.size() == actual.size() &&
           CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}
} // namespace backend

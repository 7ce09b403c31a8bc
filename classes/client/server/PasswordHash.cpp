#include "server/PasswordHash.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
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

class CSha256
{
public:
    CSha256() { Reset(); }

    void Reset()
    {
        static const uint32_t kInit[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
        std::memcpy(m_state, kInit, sizeof(m_state));
        m_length = 0;
        m_used = 0;
    }

    void Add(const uint8_t* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
        {
            m_block[m_used++] = data[i];
            if (m_used == 64)
            {
                Compress();
                m_used = 0;
            }
        }
        m_length += size;
    }

    TDigest Finish()
    {
        const uint64_t bits = m_length * 8;
        const uint8_t one = 0x80;
        Add(&one, 1);
        const uint8_t zero = 0;
        while (m_used != 56)
            Add(&zero, 1);
        uint8_t lengthBytes[8];
        for (int i = 0; i < 8; ++i)
            lengthBytes[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
        Add(lengthBytes, 8);
        TDigest out;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j)
                out[4 * i + j] = static_cast<uint8_t>(m_state[i] >> (24 - 8 * j));
        return out;
    }

private:
    static uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    void Compress()
    {
        static const uint32_t k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = (uint32_t(m_block[4 * i]) << 24) | (uint32_t(m_block[4 * i + 1]) << 16) |
                   (uint32_t(m_block[4 * i + 2]) << 8) | uint32_t(m_block[4 * i + 3]);
        for (int i = 16; i < 64; ++i)
        {
            const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
        uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
        for (int i = 0; i < 64; ++i)
        {
            const uint32_t t1 =
                h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
        m_state[4] += e;
        m_state[5] += f;
        m_state[6] += g;
        m_state[7] += h;
    }

    uint32_t m_state[8];
    uint8_t m_block[64];
    uint64_t m_length;
    size_t m_used;
};

TDigest HmacSha256(const std::vector<uint8_t>& key, const uint8_t* data, size_t size)
{
    uint8_t block[64] = {};
    if (key.size() > 64)
    {
        CSha256 h;
        h.Add(key.data(), key.size());
        const TDigest d = h.Finish();
        std::memcpy(block, d.data(), d.size());
    }
    else if (!key.empty())
    {
        std::memcpy(block, key.data(), key.size());
    }
    uint8_t inner[64], outer[64];
    for (int i = 0; i < 64; ++i)
    {
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5c;
    }
    CSha256 hi;
    hi.Add(inner, 64);
    hi.Add(data, size);
    const TDigest innerDigest = hi.Finish();
    CSha256 ho;
    ho.Add(outer, 64);
    ho.Add(innerDigest.data(), innerDigest.size());
    return ho.Finish();
}

// One 32-byte block of PBKDF2-HMAC-SHA-256.
TDigest Pbkdf2(const std::string& password, const std::vector<uint8_t>& salt, unsigned iterations)
{
    const std::vector<uint8_t> key(password.begin(), password.end());
    std::vector<uint8_t> first(salt);
    first.insert(first.end(), {0, 0, 0, 1});
    TDigest u = HmacSha256(key, first.data(), first.size());
    TDigest out = u;
    for (unsigned i = 1; i < iterations; ++i)
    {
        u = HmacSha256(key, u.data(), u.size());
        for (size_t j = 0; j < out.size(); ++j)
            out[j] ^= u[j];
    }
    return out;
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

std::string Sha256Hex(const std::string& data)
{
    CSha256 h;
    h.Add(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    const TDigest d = h.Finish();
    return ToHex(d.data(), d.size());
}

std::string Make(const std::string& password)
{
    std::random_device device;
    std::vector<uint8_t> salt(16);
    for (uint8_t& b : salt)
        b = static_cast<uint8_t>(device());
    const TDigest hash = Pbkdf2(password, salt, kIterations);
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
    const TDigest hash = Pbkdf2(password, salt, static_cast<unsigned>(iterations));
    uint8_t diff = 0;
    for (size_t i = 0; i < hash.size(); ++i)
        diff |= hash[i] ^ expected[i];
    return diff == 0;
}
} // namespace PasswordHash
} // namespace VexaServer

// Salted password hashes for the local emulated backend (PBKDF2 with HMAC-SHA-256) and the random
// bytes of device secrets, from libcrypto.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VexaServer
{
namespace PasswordHash
{
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt.
std::string Make(const std::string& password);
// True when the password gives the stored hash; false for anything malformed.
bool Verify(const std::string& password, const std::string& stored);

// Fresh random bytes from the operating system's generator; false when none could be had.
bool RandomBytes(uint8_t* buffer, size_t size);
// The bytes as lower-case hexadecimal digits, two a byte.
std::string ToHex(const uint8_t* data, size_t size);

// SHA-256 of the data as 64 lower-case hex digits (exposed for tests).
std::string Sha256Hex(const std::string& data);
} // namespace PasswordHash
} // namespace VexaServer

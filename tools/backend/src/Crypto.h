// Secrets of the backend: random tokens, digests for look-up, salted hashes for verification.
#pragma once

#include <string>

namespace backend
{
// Hex text of n random bytes (OpenSSL's RAND_bytes).
std::string RandomHex(size_t bytes);
// n random decimal digits.
std::string RandomDigits(size_t digits);
// SHA-256 of the text as hex: how random server-issued tokens are found again.
std::string Sha256Hex(const std::string& text);
// "salt$hash": PBKDF2-HMAC-SHA256 of the secret with a fresh random salt.
std::string HashSecret(const std::string& secret);
// Compares in constant time.
bool VerifySecret(const std::string& secret, const std::string& stored);
} // namespace backend

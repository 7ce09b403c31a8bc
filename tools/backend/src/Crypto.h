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
// HMAC-SHA256 of the secret under the key, as hex: finds a device token's one row without
// trying every hash.
std::string LookupDigest(const std::string& key, const std::string& secret);
// "salt$hash": PBKDF2-HMAC-SHA256 of the secret with a fresh random salt.
std::string HashSecret(const std::string& secret);
// Compares in constant time.
bool VerifySecret(const std::string& secret, const std::string& stored);
// How many times VerifySecret derived a hash in this process (tests count the work).
long long SecretVerifications();
} // namespace backend

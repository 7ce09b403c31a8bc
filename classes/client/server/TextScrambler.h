// The program's own text scrambler, used for the local save and the design files:
//   body head | marker (8 symbols) | key (16 symbols) | body tail
// where the body is base64 of the text XORed with the key. A text without a marker passes
// through DecryptString unchanged, so plain files are read as well.
#pragma once

#include <cstdint>
#include <string>

class CRandom;

// Seeds the generator with the current time in whole seconds.
void EncryptString(const std::string& plain, std::string& out);
// The same with a given generator state (texts scrambled with one seed share marker and key).
void EncryptString(const std::string& plain, std::string& out, uint32_t seed);
// For a text the caller has already searched and found without a marker: the same scrambling
// with no second search. False when the result would not read back as the text (the body holds a
// marker by chance ahead of the real one); the caller then keeps the text plain.
bool EncryptUnmarkedString(const std::string& plain, std::string& out);
bool EncryptUnmarkedString(const std::string& plain, std::string& out, uint32_t seed);
void DecryptString(const std::string& scrambled, std::string& out);
// The same in place: a text without a marker is left as it is, with no copy made.
void DecryptInPlace(std::string& text);

// Position of the first marker, or -1.
int FindMarkerIndex(const std::string& text);
// The 62-symbol alphabet both ways; an index outside 0..61 is taken modulo 62, a character
// outside the alphabet decodes as 0.
char GetCharFromIndex(int index);
int GetIndexFromChar(unsigned char c);
char GetRandomDigit(CRandom* random);

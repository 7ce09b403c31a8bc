// The plain text of the key-value store's file: one JSON object with a string member per entry,
// printed without spaces. Its own reader and printer, because cJSON ends every string at its
// first NUL byte: here keys and values keep every byte ("abc\0def" travels as "abc\u0000def").
// Files written by earlier builds (cJSON's printing) read the same.
#pragma once

#include <map>
#include <string>

namespace KeyValueText
{
// Members in map order; quotes, backslashes and control bytes escaped as JSON requires, other
// bytes as they are. With breakRuns, no more than six letters and digits stand in a row: a
// longer run is broken by writing one of them as a unicode escape, so the text cannot hold a
// scrambler marker (it needs eight alphabet symbols in a row); JSON readers see the same text.
std::string Print(const std::map<std::string, std::string>& values, bool breakRuns);
// The same into out, whose room is reused.
void Print(const std::map<std::string, std::string>& values, bool breakRuns, std::string& out);

// False when the whole text is not one JSON value (a cut or garbled file). isObject tells
// whether that value is an object; only then are its string members set into out (a later
// duplicate overwrites an earlier one; members of other kinds are skipped).
bool Parse(const std::string& text, std::map<std::string, std::string>& out, bool& isObject);
} // namespace KeyValueText

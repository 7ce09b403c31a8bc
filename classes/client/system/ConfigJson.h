// Member reads of the configuration records, with the game's rules for absent and mistyped
// values (names match in any letter case, as cJSON looks them up).
#pragma once

#include <map>
#include <string>

struct cJSON;

namespace ConfigJson
{
// Absent: the default. Present: a number's integer value, 1 for true, 0 for anything else.
int ReadInt(const cJSON* object, const char* name, int defaultValue);
// Absent: the default. Present: true only for JSON true.
bool ReadBool(const cJSON* object, const char* name, bool defaultValue);
// Absent: the default. Present: the number, 0 when it is not one.
double ReadDouble(const cJSON* object, const char* name, double defaultValue);
// The string, or the default when absent or not a string.
std::string ReadString(const cJSON* object, const char* name, const std::string& defaultValue);
// Reads an array of [text, text] pairs into out; false when a pair is malformed (skipped).
bool ReadTextPairs(const cJSON* array, std::map<std::string, std::string>& out);
// Unformatted text of a tree; empty for null.
std::string PrintCompact(const cJSON* node);
} // namespace ConfigJson

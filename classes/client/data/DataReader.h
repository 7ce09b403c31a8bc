// Strict reads of one member of a saved object: a member that is missing or of another JSON
// kind gives the default, without raising anything. Used for every record that may come from
// another player (shared entities, profiles) and for the base keys of every data object.
#pragma once

#include "server/DataSnapshot.h"

#include <string>

namespace DataReader
{
// A number (saturated to the int range), else the default.
int ReadInt(const CDataSnapshot::CObjectItemHandler& handler, const char* key, int def);
// A finite number, else the default.
double ReadDouble(const CDataSnapshot::CObjectItemHandler& handler, const char* key, double def);
// true or false, else the default.
bool ReadBool(const CDataSnapshot::CObjectItemHandler& handler, const char* key, bool def);
// A string, else the default.
std::string ReadString(const CDataSnapshot::CObjectItemHandler& handler, const char* key,
                       const std::string& def);
} // namespace DataReader

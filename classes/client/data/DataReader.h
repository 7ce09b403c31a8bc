// Strict reads of one member of a saved object: a member that is missing or of another JSON
// kind gives the default, without raising anything. Used for every record that may come from
// another player (shared entities, profiles) and for the base keys of every data object.
#pragma once

#include "data/GameObjectData.h"
#include "server/DataSnapshot.h"

#include <cjson/cJSON.h>

#include <string>

namespace DataReader
{
// A handler on a node that it does not own (an object read with the functions below).
CDataSnapshot::CObjectItemHandler HandlerOf(const cJSON* node);
// A number (saturated to the int range), else the default.
int ReadInt(const CDataSnapshot::CObjectItemHandler& handler, const char* key, int def);
// A finite number, else the default.
double ReadDouble(const CDataSnapshot::CObjectItemHandler& handler, const char* key, double def);
// A number within the float range, else the default.
float ReadFloat(const CDataSnapshot::CObjectItemHandler& handler, const char* key, float def);
// true or false, else the default.
bool ReadBool(const CDataSnapshot::CObjectItemHandler& handler, const char* key, bool def);
// A string, else the default.
std::string ReadString(const CDataSnapshot::CObjectItemHandler& handler, const char* key,
                       const std::string& def);
// Element index of an array when it is a number (saturated to the int range); false, and out
// untouched, otherwise.
bool ReadIntAt(const cJSON* array, int index, int& out);
// The node when it is an array, else null (for cJSON_ArrayForEach over a member of any kind).
inline const cJSON* AsArray(const cJSON* node)
{
    return cJSON_IsArray(node) ? node : nullptr;
}
// An array element (or any node) when it is a number (saturated to the int range); false, and
// out untouched, otherwise.
bool ReadIntValue(const cJSON* item, int& out);
// fn(value) for every element of an array that is a number (saturated to the int range), in
// order; nothing when the node is not an array.
template <typename TFn> void ForEachInt(const cJSON* array, TFn fn)
{
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, AsArray(array))
    {
        int value = 0;
        if (ReadIntValue(element, value))
            fn(value);
    }
}
// The first count elements of an array, each a number saturated to the int range; false (and
// out untouched) when the node is not an array or one of them is missing or not a number.
bool ReadInts(const cJSON* array, int count, int* out);
// Loads the record from the member when it reads as one (an object with an id of its own);
// otherwise (absent, of another kind, or without an id, as the oldest saves wrote them: loading
// it would take id 0 and collide with the next such record) the record gets a fresh life.
void LoadOrInit(const CDataSnapshot::CObjectItemHandler& handler, const char* key, CGameObjectData& record,
                const CGameObjectData::TInitInfo& fresh);
} // namespace DataReader

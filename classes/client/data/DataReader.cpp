/*
 * Reads JSON values strictly: a read finds its cJSON item, checks the item's kind and, when that
 * does not fit, hands back the caller's default or false. Reads through a handler get their item
 * from Member, while the array reads take a bare node and share ToInt. The kind tests of cJSON
 * answer false for null, so a missing member needs no test of its own. Nothing here keeps state
 * between calls.
 */
#include "data/DataReader.h"

#include "system/core/JsonNumbers.h"

#include <cjson/cJSON.h>

namespace
{
const cJSON* Member(const CDataSnapshot::CObjectItemHandler& handler, const char* key)
{
    const cJSON* node = handler.GetNode();
    // cJSON_GetObjectItem ignores the case of the key and returns the first match.
    return (cJSON_IsObject(node) && key != nullptr) ? cJSON_GetObjectItem(node, key) : nullptr;
}

// A number saturated to the int range, as ReadInt reads members.
bool ToInt(const cJSON* item, int& out)
{
    if (!cJSON_IsNumber(item))
        return false;
    out = JsonNumbers::SaturateInt(item->valuedouble);
    return true;
}
} // namespace

namespace DataReader
{
CDataSnapshot::CObjectItemHandler HandlerOf(const cJSON* node)
{
    // The cast only lets a const node be wrapped; writing through this handler would change the
    // caller's const tree.
    return CDataSnapshot::CObjectItemHandler(nullptr, const_cast<cJSON*>(node), nullptr, false);
}

int ReadInt(const CDataSnapshot::CObjectItemHandler& handler, const char* key, int def)
{
    const cJSON* item = Member(handler, key);
    return cJSON_IsNumber(item) ? JsonNumbers::SaturateInt(item->valuedouble) : def;
}

bool ReadIntAt(const cJSON* array, int index, int& out)
{
    if (!cJSON_IsArray(array) || index < 0)
        return false;
    return ReadIntValue(cJSON_GetArrayItem(array, index), out);
}

bool ReadIntValue(const cJSON* item, int& out)
{
    int value = 0;
    if (!ToInt(item, value))
        return false;
    out = value;
    return true;
}

bool ReadInts(const cJSON* array, int count, int* out)
{
    const int kMaxCount = 8;
    // Once the array is known to hold count elements, the walk below cannot run into a null
    // element; a count above kMaxCount would overrun values.
    if (!cJSON_IsArray(array) || count < 0 || count > kMaxCount || cJSON_GetArraySize(array) < count)
        return false;
    int values[kMaxCount];
    const cJSON* element = array->child;
    for (int i = 0; i < count; ++i, element = element->next)
    {
        if (!ToInt(element, values[i]))
            return false;
    }
    // Copied only after every element has passed: [1, "x"] with count 2 returns false and leaves
    // out as it was.
    for (int i = 0; i < count; ++i)
        out[i] = values[i];
    return true;
}

double ReadDouble(const CDataSnapshot::CObjectItemHandler& handler, const char* key, double def)
{
    double value = def;
    return JsonNumbers::ReadDouble(Member(handler, key), value) ? value : def;
}

float ReadFloat(const CDataSnapshot::CObjectItemHandler& handler, const char* key, float def)
{
    const cJSON* item = Member(handler, key);
    float value = def;
    return cJSON_IsNumber(item) && JsonNumbers::ToFloat(item->valuedouble, value) ? value : def;
}

bool ReadBool(const CDataSnapshot::CObjectItemHandler& handler, const char* key, bool def)
{
    const cJSON* item = Member(handler, key);
    return cJSON_IsBool(item) ? cJSON_IsTrue(item) != 0 : def;
}

std::string ReadString(const CDataSnapshot::CObjectItemHandler& handler, const char* key,
                       const std::string& def)
{
    const cJSON* item = Member(handler, key);
    return (cJSON_IsString(item) && item->valuestring != nullptr) ? std::string(item->valuestring) : def;
}
void LoadOrInit(const CDataSnapshot::CObjectItemHandler& handler, const char* key, CGameObjectData& record,
                const CGameObjectData::TInitInfo& fresh)
{
    const cJSON* member = Member(handler, key);
    if (cJSON_IsObject(member) && cJSON_IsNumber(cJSON_GetObjectItem(member, "dataID")))
        record.LoadFromSnapshot(HandlerOf(member));
    else
        record.Init(fresh);
}
} // namespace DataReader

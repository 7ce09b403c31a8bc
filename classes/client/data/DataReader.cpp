#include "data/DataReader.h"

#include "system/core/JsonNumbers.h"

#include <cjson/cJSON.h>

namespace
{
const cJSON* Member(const CDataSnapshot::CObjectItemHandler& handler, const char* key)
{
    const cJSON* node = handler.GetNode();
    return (cJSON_IsObject(node) && key != nullptr) ? cJSON_GetObjectItem(node, key) : nullptr;
}
} // namespace

namespace DataReader
{
int ReadInt(const CDataSnapshot::CObjectItemHandler& handler, const char* key, int def)
{
    const cJSON* item = Member(handler, key);
    return cJSON_IsNumber(item) ? JsonNumbers::SaturateInt(item->valuedouble) : def;
}

double ReadDouble(const CDataSnapshot::CObjectItemHandler& handler, const char* key, double def)
{
    double value = def;
    return JsonNumbers::ReadDouble(Member(handler, key), value) ? value : def;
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
} // namespace DataReader

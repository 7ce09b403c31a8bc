#include "data/DataReader.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>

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
    if (!cJSON_IsNumber(item) || std::isnan(item->valuedouble))
        return def;
    const double d = item->valuedouble;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}

double ReadDouble(const CDataSnapshot::CObjectItemHandler& handler, const char* key, double def)
{
    const cJSON* item = Member(handler, key);
    return cJSON_IsNumber(item) ? item->valuedouble : def;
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

/*
 * Reads single members of a cJSON object and turns small trees into standard strings and maps. The
 * number and flag readers use the default only for an absent member, while a mistyped one becomes
 * zero or false; ReadString falls back to the default in both cases.
 */
#include "system/ConfigJson.h"

#include "system/core/JsonNumbers.h"

#include <cjson/cJSON.h>

#include <cstdlib>

namespace ConfigJson
{
int ReadInt(const cJSON* object, const char* name, int defaultValue)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    if (item == nullptr)
        return defaultValue;
    if (cJSON_IsNumber(item))
        return JsonNumbers::SaturateInt(item->valuedouble);
    // Text is not parsed: "5" in quotes reads as 0, as does an explicit null.
    return cJSON_IsTrue(item) ? 1 : 0;
}

bool ReadBool(const cJSON* object, const char* name, bool defaultValue)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    if (item == nullptr)
        return defaultValue;
    return cJSON_IsTrue(item);
}

double ReadDouble(const cJSON* object, const char* name, double defaultValue)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    if (item == nullptr)
        return defaultValue;
    return cJSON_IsNumber(item) ? item->valuedouble : 0.0;
}

std::string ReadString(const cJSON* object, const char* name, const std::string& defaultValue)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    // cJSON_IsString is false for null, so this covers the absent member too.
    if (!cJSON_IsString(item) || item->valuestring == nullptr)
        return defaultValue;
    return item->valuestring;
}

// Adds to out without clearing it, and a repeated key takes the last value. A null or empty array
// is no error.
bool ReadTextPairs(const cJSON* array, std::map<std::string, std::string>& out)
{
    bool ok = true;
    const cJSON* pair = nullptr;
    cJSON_ArrayForEach(pair, array)
    {
        const cJSON* key = cJSON_GetArrayItem(pair, 0);
        const cJSON* value = cJSON_GetArrayItem(pair, 1);
        if (!cJSON_IsString(key) || !cJSON_IsString(value))
        {
            ok = false;
            continue;
        }
        out[key->valuestring] = value->valuestring;
    }
    return ok;
}

std::string PrintCompact(const cJSON* node)
{
    if (node == nullptr)
        return std::string();
    char* text = cJSON_PrintUnformatted(node);
    if (text == nullptr)
        return std::string();
    std::string out = text;
    // The text was allocated by cJSON, so it is copied first and then released with cJSON's own
    // function.
    cJSON_free(text);
    return out;
}
} // namespace ConfigJson

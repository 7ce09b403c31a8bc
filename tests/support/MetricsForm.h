// Reading an analytics record's backend form: one member of the "custom" object's
// "standard_data" or "custom_data", as text.
#pragma once

#include <cjson/cJSON.h>

#include <string>

namespace testsupport
{
// "<missing>" when the member is absent or not a text.
inline std::string MetricsFormField(const std::string& form, const char* object, const char* key)
{
    cJSON* root = cJSON_Parse(form.c_str());
    cJSON* item = cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(root, "custom"), object), key);
    const std::string out = cJSON_IsString(item) ? item->valuestring : "<missing>";
    cJSON_Delete(root);
    return out;
}
} // namespace testsupport

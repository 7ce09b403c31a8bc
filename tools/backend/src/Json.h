// cJSON helpers of the backend: owning pointer, printing, typed look-ups.
#pragma once

#include <cjson/cJSON.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace backend
{
struct JsonDeleter
{
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

inline JsonPtr ParseJson(const std::string& text)
{
    return JsonPtr(cJSON_Parse(text.c_str()));
}

inline std::string PrintJson(const cJSON* json)
{
    if (json == nullptr)
    {
        return std::string();
    }
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

// A member read the way the game reads it: its name in any case, the first such member.
inline const cJSON* Member(const cJSON* object, const char* name)
{
    return cJSON_IsObject(object) ? cJSON_GetObjectItem(object, name) : nullptr;
}

// Removes every member whose name is the given one in any case.
inline void RemoveMember(cJSON* object, const char* name)
{
    while (cJSON_IsObject(object) && cJSON_GetObjectItem(object, name) != nullptr)
        cJSON_DeleteItemFromObject(object, name);
}

// Whether two member names are one under ASCII case folding, as the game compares them.
bool SameMemberName(const char* a, const char* b);

// The first object (at any depth) holding two members whose names are one under ASCII case
// folding: false and the path and name of the second one ("players[2].pId") when there is one.
// At the top, the members named exactly as one of ownTop are left out (the backend's own,
// which it takes or ignores and never stores).
bool MemberNamesDistinct(const cJSON* json, std::string& where, const std::vector<std::string>& ownTop = {});

inline std::string StringMember(const cJSON* object, const char* name)
{
    const cJSON* item = Member(object, name);
    return cJSON_IsString(item) && item->valuestring != nullptr ? item->valuestring : "";
}

// True and the value when the item is a number holding a whole value, or a text of one.
inline bool IntegerValue(const cJSON* item, int64_t& out)
{
    if (cJSON_IsNumber(item))
    {
        const double v = item->valuedouble;
        // The range check comes first: converting a larger double is undefined.
        if (v > -9.0e15 && v < 9.0e15 && v == static_cast<double>(static_cast<int64_t>(v)))
        {
            out = static_cast<int64_t>(v);
            return true;
        }
        return false;
    }
    if (cJSON_IsString(item) && item->valuestring != nullptr && item->valuestring[0] != '\0')
    {
        char* end = nullptr;
        errno = 0;
        const long long v = strtoll(item->valuestring, &end, 10);
        if (end != nullptr && *end == '\0' && errno == 0)
        {
            out = v;
            return true;
        }
    }
    return false;
}

// True and the value when the member is a number holding a whole value, or a text of one.
inline bool IntegerMember(const cJSON* object, const char* name, int64_t& out)
{
    return IntegerValue(Member(object, name), out);
}

// {"code": code, "message": message}
inline std::string ErrorBody(int code, const std::string& message)
{
    JsonPtr body(cJSON_CreateObject());
    cJSON_AddNumberToObject(body.get(), "code", code);
    cJSON_AddStringToObject(body.get(), "message", message.c_str());
    return PrintJson(body.get());
}
} // namespace backend

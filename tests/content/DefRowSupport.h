// Reading one design row from JSON text and looking at what a definition writes back.
#pragma once

#include "content/GameObjectDef.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>

namespace contenttest
{
struct JsonDeleter
{
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
typedef std::unique_ptr<cJSON, JsonDeleter> TJson;

inline TJson ParseJson(const std::string& text)
{
    return TJson(cJSON_Parse(text.c_str()));
}

// A definition filled from one row; the JSON is freed at once.
template <typename T> std::unique_ptr<T> LoadRow(const std::string& text, bool* accepted = nullptr)
{
    std::unique_ptr<T> def(new T());
    TJson row = ParseJson(text);
    const bool ok = def->LoadFromJSON(row.get());
    if (accepted != nullptr)
        *accepted = ok;
    return def;
}

inline TJson Saved(const CGameObjectDef& def)
{
    return TJson(def.SaveToJSON());
}

inline std::string SavedText(const CGameObjectDef& def)
{
    TJson saved = Saved(def);
    char* text = cJSON_PrintUnformatted(saved.get());
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

// True when the saved object equals the JSON text (numbers compared as numbers).
inline bool SavesAs(const CGameObjectDef& def, const std::string& expected)
{
    TJson saved = Saved(def);
    TJson wanted = ParseJson(expected);
    return wanted != nullptr && cJSON_Compare(saved.get(), wanted.get(), 1);
}

inline std::string StringKey(const cJSON* object, const char* key)
{
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) ? item->valuestring : "<absent>";
}

inline bool HasKey(const cJSON* object, const char* key)
{
    return cJSON_GetObjectItemCaseSensitive(object, key) != nullptr;
}

// Member names of an object in their order, joined by ",".
inline std::string KeyOrder(const cJSON* object)
{
    std::string keys;
    for (const cJSON* item = object != nullptr ? object->child : nullptr; item != nullptr; item = item->next)
        keys += (keys.empty() ? "" : ",") + std::string(item->string);
    return keys;
}
} // namespace contenttest

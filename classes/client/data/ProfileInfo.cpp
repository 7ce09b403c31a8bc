/*
 * Turns a club profile and its tinted items into cJSON objects and back. The shirt is stored flat
 * in the profile as an id and two colours, while a shield layer is a nested object, written by the
 * item's own SaveToJSON under a numbered key with the count beside it. Loading bounds the list
 * lengths and the colour parts and gives missing keys a default.
 */
#include "data/ProfileInfo.h"

#include "data/DataReader.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdio>

namespace Profile
{
namespace
{
cJSON* ColorToJSON(const kengine::Color3B& color)
{
    const int values[3] = {color.r, color.g, color.b};
    return cJSON_CreateIntArray(values, 3);
}

// [r, g, b] with each part clamped to a byte; anything else leaves the colour as it is.
void ColorFromJSON(const cJSON* node, kengine::Color3B& color)
{
    int values[3] = {0, 0, 0};
    if (!DataReader::ReadInts(node, 3, values))
        return;
    // 300 becomes 255 and -5 becomes 0; a bare cast would wrap them to 44 and 251.
    auto byte = [](int v) { return static_cast<unsigned char>(std::min(255, std::max(0, v))); };
    color = kengine::Color3B(byte(values[0]), byte(values[1]), byte(values[2]));
}
} // namespace

cJSON* TProfileItem::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "pII", itemId);
    cJSON_AddNumberToObject(object, "scl", scale);
    // The loader skips the colours under the same test, so an unset item keeps the colours it had.
    if (itemId != kNoItem)
    {
        cJSON_AddItemToObject(object, "BC", ColorToJSON(firstColor));
        cJSON_AddItemToObject(object, "DC", ColorToJSON(secondColor));
    }
    return object;
}

void TProfileItem::LoadFromJSON(const cJSON* object)
{
    const CDataSnapshot::CObjectItemHandler handler = DataReader::HandlerOf(object);
    // A missing id reads as 0, which is not kNoItem, so such an item counts as set and its colours
    // are looked up.
    itemId = DataReader::ReadInt(handler, "pII", 0);
    scale = DataReader::ReadFloat(handler, "scl", 1.0f);
    if (itemId != kNoItem)
    {
        ColorFromJSON(cJSON_GetObjectItem(object, "BC"), firstColor);
        ColorFromJSON(cJSON_GetObjectItem(object, "DC"), secondColor);
    }
}

cJSON* TProfileInfo::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "teamName", teamName.c_str());
    // An empty list is left out: a list that is there reads as at least three places.
    if (!trophyIds.empty())
    {
        cJSON* trophies = cJSON_AddArrayToObject(object, "trophyIds");
        for (int id : trophyIds)
            cJSON_AddItemToArray(trophies, cJSON_CreateNumber(id));
    }
    // The shirt's scale is not written; a load starts from a fresh item, which puts it back to 1.
    cJSON_AddNumberToObject(object, "shirtDID", shirt.itemId);
    cJSON_AddItemToObject(object, "shirtBC", ColorToJSON(shirt.firstColor));
    cJSON_AddItemToObject(object, "shirtDC", ColorToJSON(shirt.secondColor));
    cJSON_AddNumberToObject(object, "numShieldElements", static_cast<double>(shieldItems.size()));
    for (size_t i = 0; i < shieldItems.size(); ++i)
    {
        char key[32];
        std::snprintf(key, sizeof(key), "shieldItem%d", static_cast<int>(i));
        // The parent takes ownership of the nested object, so deleting the root frees the layers
        // too.
        cJSON_AddItemToObject(object, key, shieldItems[i].SaveToJSON());
    }
    return object;
}

void TProfileInfo::LoadFromJSON(const cJSON* object)
{
    // Tested before any field is reset, so an array or a number also leaves the profile untouched.
    if (!cJSON_IsObject(object))
        return;
    const CDataSnapshot::CObjectItemHandler handler = DataReader::HandlerOf(object);
    teamName = DataReader::ReadString(handler, "teamName", "");
    trophyIds.clear();
    const cJSON* trophies = cJSON_GetObjectItem(object, "trophyIds");
    if (cJSON_IsArray(trophies))
    {
        int left = kMaxTrophies;
        for (const cJSON* trophy = trophies->child; trophy != nullptr && left > 0; trophy = trophy->next, --left)
        {
            int id = -1;
            DataReader::ReadIntValue(trophy, id);
            trophyIds.push_back(id);
        }
        // [7] loads as [7, -1, -1], while an absent list stays empty.
        while (trophyIds.size() < 3)
            trophyIds.push_back(-1);
    }
    shirt = TProfileItem();
    shirt.itemId = DataReader::ReadInt(handler, "shirtDID", 0);
    ColorFromJSON(cJSON_GetObjectItem(object, "shirtBC"), shirt.firstColor);
    ColorFromJSON(cJSON_GetObjectItem(object, "shirtDC"), shirt.secondColor);
    // A saved count of 9 reads as 4 and -1 as 0, which keeps the size for assign in range.
    const int count = std::min(kMaxShieldItems, std::max(0, DataReader::ReadInt(handler, "numShieldElements", 0)));
    // A layer whose object is missing stays an unset item, so the layers after it keep their
    // index.
    shieldItems.assign(static_cast<size_t>(count), TProfileItem());
    for (int i = 0; i < count; ++i)
    {
        char key[32];
        std::snprintf(key, sizeof(key), "shieldItem%d", i);
        const cJSON* item = cJSON_GetObjectItem(object, key);
        if (cJSON_IsObject(item))
            shieldItems[static_cast<size_t>(i)].LoadFromJSON(item);
    }
}
} // namespace Profile

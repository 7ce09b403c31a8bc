// A club's look: a shirt and a shield of up to four layers, each a profile item tinted with
// colours, with the club's name and trophies. Stored in the player's data ("profile") and in the
// records other players read.
#pragma once

#include <kengine/Geometry.h>

#include <string>
#include <vector>

struct cJSON;

namespace Profile
{
struct TProfileItem
{
    static constexpr int kNoItem = -2;

    // "pII" and "scl"; for an item that is set also "BC" and "DC" as [r, g, b]. The third colour
    // is not stored. The caller owns the object.
    cJSON* SaveToJSON() const;
    // "pII" (0), "scl" (1), and the two colours only for an item that is set.
    void LoadFromJSON(const cJSON* object);

    kengine::Color3B firstColor = kengine::Color3B::white();
    kengine::Color3B secondColor = kengine::Color3B::white();
    kengine::Color3B thirdColor = kengine::Color3B::white();
    int itemId = kNoItem;
    float scale = 1.0f;
};

struct TProfileInfo
{
    // The most shield layers a profile holds; a saved count above it reads as this.
    static constexpr int kMaxShieldItems = 4;
    // The most trophies read from a saved profile.
    static constexpr int kMaxTrophies = 32;

    TProfileInfo() : shieldItems(kMaxShieldItems) {}

    cJSON* SaveToJSON() const;
    // A null object leaves the profile as it is.
    void LoadFromJSON(const cJSON* object);

    std::string teamName;
    TProfileItem shirt;
    std::vector<TProfileItem> shieldItems;
    std::vector<int> trophyIds;
};
} // namespace Profile

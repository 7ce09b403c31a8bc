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
    // "id:ci1-ci2:scale;": the colours as indexes into the colour list (-1 when absent), the
    // scale with two decimals.
    std::string ToString(const std::vector<kengine::Color3B>& colors) const;
    // An empty text changes nothing; a text that is not "id:ci1-ci2[:scale]" (checked part by
    // part, numbers range-checked) answers false and changes nothing. A colour index out of
    // the list reads as black; no scale reads as 1.
    bool FromString(const std::string& text, const std::vector<kengine::Color3B>& colors);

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

// The compact texts' pieces: an int in range, a text split at a separator, and colour indexes
// (the first equal colour, -1 when absent; black for an index out of the list).
bool ParseInt(const std::string& text, int& out);
std::vector<std::string> Split(const std::string& text, char separator);
int ColorIndex(const std::vector<kengine::Color3B>& colors, const kengine::Color3B& color);
kengine::Color3B ColorFromIndex(const std::vector<kengine::Color3B>& colors, int index);
// "id:ci1-ci2" with an optional ":scale" when withScale; false (item untouched) when malformed.
bool ParseItemText(const std::string& text, bool withScale, const std::vector<kengine::Color3B>& colors,
                   TProfileItem& item);
} // namespace Profile

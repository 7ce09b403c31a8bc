// Free helpers of the whole game: formatting, splitting, validation, files, colours, maths.
// Screens and design loaders depend on the exact output of each.
#pragma once

#include "kengine/Geometry.h"
#include "kengine/Selectors.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kengine
{
class Node;
class Sprite;
class MenuItem;
class ControlButton;
} // namespace kengine

// The engine's RGB colour (red, green, blue bytes).
using RgbColor = kengine::Color3B;

struct HsvColor
{
    unsigned char h;
    unsigned char s;
    unsigned char v;
};

inline bool operator==(const HsvColor& a, const HsvColor& b)
{
    return a.h == b.h && a.s == b.s && a.v == b.v;
}

class Utils
{
public:
    Utils() = delete;

    // Text conversion.
    static std::string ToString(int value);
    // "%6.<decimals>f": right-aligned in at least six characters.
    static std::string ToString(float value, int decimals);
    // True for exactly "true" or "1".
    static bool StringToBool(const char* text);
    static std::string ToUpper(const std::string& text);
    static std::string ToLower(const std::string& text);
    static unsigned GetUnicodeValue(char c);
    // A byte below 128 is its own value; otherwise the low six bits of every byte, most
    // significant first (exact for one two-byte character).
    static unsigned GetUnicodeValue(const char* text);
    // Bytes following a lead byte: 2 for 0xE_, 3 for 0xF_, otherwise 1.
    static int GetUTF8CharLength(char lead);

    // Numbers and times.
    static std::string FormatNumber(float value);
    static std::string FormatNumber(int value, bool compact);
    // smallestUnit: 0 seconds, 1 minutes, 2 hours, 3 days.
    static std::string FormatTime(int seconds, bool skipZeroUnits, int maxParts, int smallestUnit);
    // Countdowns: "1d 0h 5m 0s", "1m 0s", "59s"; leading zero units dropped, inner ones kept, the
    // unit letters not localised.
    static std::string TimeToString(int seconds);
    static std::string TimeToDateString(int unixTime);
    static std::string TimeToHourString(int seconds);
    static int GetZeroUTCHour(int unixTime);

    // Splitting, joining and trimming.
    static int StrSplit(const std::string& separator, const std::string& text, std::vector<std::string>& out);
    static int StrSplitWithTokens(const std::vector<std::string>& tokens, const std::string& text,
                                  std::vector<std::string>& out);
    static std::vector<std::string> SplitString(const std::string& text, char separator);
    // The whole text as a decimal int (sign allowed); false for anything else or out of range.
    static bool ParseInt(const std::string& text, int& out);
    static std::string JoinStrings(const std::vector<std::string>& parts, char separator);
    static void ReplaceSubstring(std::string& text, const std::string& from, const std::string& to);
    // At most maxLength code points: a longer text keeps its first maxLength - 3 whole characters
    // followed by "..." (below 3, "..." alone). The result is always valid UTF-8.
    static std::string TrimText(const std::string& text, unsigned maxLength);
    // At most maxChars characters, a multi-byte UTF-8 character counting as one.
    static std::string CompactString(const std::string& text, unsigned maxChars);

    // Code points (UtilsCodePoints.cpp). Words are runs of letters; every other code point, and
    // every byte that is not valid UTF-8, is a piece of its own. Joining the pieces gives the
    // text back.
    static std::vector<std::string> SplitWords(const std::string& text);
    // Letters of the Latin, Greek and Cyrillic scripts (accented ones and combining marks
    // included) and of the scripts above them; not digits, blanks, punctuation or symbols.
    static bool IsLetter(uint32_t codePoint);
    // Lower case for ASCII and the Latin-1, Greek and Cyrillic capitals; other code points and
    // bytes stay as they are.
    static std::string ToLowerCodePoints(const std::string& text);
    // How many code points; a byte that is not valid UTF-8 counts as one.
    static unsigned CountCodePoints(const std::string& text);
    // The first count code points (the whole text when shorter); a byte that is not valid
    // UTF-8 counts as one.
    static std::string FirstCodePoints(const std::string& text, unsigned count);

    // Account fields.
    static bool PasswordValid(const std::string& text);
    static bool LoginValid(const std::string& text);
    static bool EmailValid(const std::string& text);

    // The whole file through the engine's file utilities; on failure a message box and false.
    static bool ReadFileContents(const std::string& path, std::string& out);

    // Fixed UI colours.
    static RgbColor GetOkColor() { return {90, 240, 0}; }
    static RgbColor GetWrongColor() { return {240, 60, 0}; }
    static RgbColor GetRedLightColor() { return {196, 48, 1}; }
    static RgbColor GetYellowLightColor() { return {235, 146, 19}; }
    static RgbColor GetGreenLightColor() { return {103, 193, 37}; }
    static RgbColor GetWhiteLightColor() { return {217, 221, 221}; }
    static RgbColor GetGrayLightColor() { return {87, 89, 89}; }
    static RgbColor GetBlueLightColor() { return {66, 148, 219}; }
    static RgbColor GetTacticShieldColor() { return {175, 215, 255}; }

    // Maths.
    static float Round(float value);
    static int Pow2(int value);
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static int LinearIntepolate(int a, int b, float t);
    static RgbColor InterpolateColors(const RgbColor& colour1, const RgbColor& colour2, float t);
    static RgbColor HsvToRgb(const HsvColor& hsv);
    static HsvColor RgbToHsv(const RgbColor& rgb);
    static float GetMemoryUsage() { return 27.54f; }
    static float GetFreeMemory() { return 100.0f; }

    // Engine node trees. "Children" are a node's children in order.
    // Re-parents a node, keeping it alive across the move; nothing when newParent is already its parent.
    static void moveNode(kengine::Node* node, kengine::Node* newParent, int z, bool cleanup);
    // A snapshot of the node (window size times its scale) as a new sprite at its position.
    static kengine::Sprite* ConvertLayerToSprite(kengine::Node* node);
    static void UnscheduleAllHierarchySelectors(kengine::Node* node);
    // Searches the whole tree below the node; bitmap-font labels are not searched inside and
    // menus only among their direct children.
    static kengine::Node* GetChildTagInAllChildrens(kengine::Node* node, int tag);
    // The node or a visible descendant with the tag, depth first through visible children.
    static kengine::Node* GetChildByTag(kengine::Node* node, int tag);
    // Colour and opacity of every sprite below the node (the node itself untouched); with a
    // duration above 0 they are reached through tint and fade actions.
    static void ApplyNodeColor(kengine::Node* node, const RgbColor& colour, float duration);
    static void ApplyNodeOpacity(kengine::Node* node, int opacity, float duration);
    static void ApplyNodeColorAndOpacity(kengine::Node* node, const RgbColor& colour, int opacity,
                                         float duration);
    // Fades every direct child that has an opacity.
    static void RecursiveFade(kengine::Node* node, float duration, bool fadeIn);
    static void ChangeTouchPriority(kengine::Node* node, int priority, int childPriority);
    // The node gets priority + 1, every descendant priority.
    static void ChangeTouchPriority(kengine::Node* node, int priority);
    static void EnableAllSubmenus(bool enabled, kengine::Node* node);
    static void SetTitleToButton(kengine::ControlButton* button, const char* title);
    static kengine::MenuItem* CreateDebugButton(const char* text, float width, float height,
                                                kengine::Object* target, kengine::SEL_MenuHandler selector);
    // The point through the transform's linear part (no translation), y mirrored when flipY.
    static kengine::Point ApplyNodeTransformation(const kengine::Point& point,
                                                  const kengine::AffineTransform& transform, bool flipY);
};

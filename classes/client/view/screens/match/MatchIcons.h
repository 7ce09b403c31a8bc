// Pieces shared by the match widgets: the side colours, the three-sprite event icon and a
// sprite that stands in, empty and named for its frame, when the atlas lacks the frame.
#pragma once

#include "kengine/Geometry.h"

#include <string>

namespace kengine
{
class Node;
class Sprite;
} // namespace kengine

namespace matchicons
{
constexpr kengine::Color3B kGreen{125, 201, 46};
constexpr kengine::Color3B kRed{229, 55, 2};
constexpr kengine::Color3B kBlue{32, 125, 252};
constexpr kengine::Color3B kWhite{255, 255, 255};
constexpr kengine::Color3B kBlack{0, 0, 0};

constexpr const char* kIconMask = "grpEsp_iconGameMaskColorDefault01@2x.png";
constexpr const char* kIconFrame = "grpEsp_iconGameCircleFrame@2x.png";

// The frame's sprite, or an empty one named for the frame (a table may name no icon, or one the
// atlas lacks: the rest of the icon still shows). Autoreleased.
kengine::Sprite* SpriteOrHolder(const std::string& frame);

struct TEventIcon
{
    std::string icon;
    kengine::Color3B maskColor = kBlack;
    kengine::GLubyte maskOpacity = 50;
    bool mirrored = false;
};

// Adds to the node, centred and in this order: the tinted mask, the icon and the circle frame.
// Answers the icon sprite.
kengine::Sprite* AddEventIcon(kengine::Node* node, const TEventIcon& icon);

// "(half - 1) * 45 + min(minute, 45)" followed by "'"; empty before kick-off or at 0.
std::string MinuteText(int half, int minute);
// "+n" for the minutes after 45, empty up to 45.
std::string AddedTimeText(int minute);
} // namespace matchicons

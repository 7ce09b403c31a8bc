/*
 * Builds the layered event icon and the minute captions that match widgets share; AddEventIcon
 * takes its three sprites from SpriteOrHolder, whose fallback to an empty sprite lets it place and
 * add them without checking each one.
 */
#include "view/screens/match/MatchIcons.h"

#include "kengine/Sprite.h"

#include <algorithm>

namespace matchicons
{
kengine::Sprite* SpriteOrHolder(const std::string& frame)
{
    kengine::Sprite* sprite = frame.empty() ? nullptr : kengine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr)
        sprite = kengine::Sprite::create();
    sprite->setName(frame);
    return sprite;
}

kengine::Sprite* AddEventIcon(kengine::Node* node, const TEventIcon& icon)
{
    if (node == nullptr)
        return nullptr;
    const kengine::Point centre(node->getContentSize().width / 2, node->getContentSize().height / 2);
    kengine::Sprite* mask = SpriteOrHolder(kIconMask);
    mask->setColor(icon.maskColor);
    mask->setOpacity(icon.maskOpacity);
    kengine::Sprite* picture = SpriteOrHolder(icon.icon);
    picture->setFlipX(icon.mirrored);
    kengine::Sprite* frame = SpriteOrHolder(kIconFrame);
    for (kengine::Sprite* sprite : {mask, picture, frame})
    {
        sprite->setAnchorPoint(kengine::Point(0.5f, 0.5f));
        sprite->setPosition(centre);
        node->addChild(sprite);
    }
    return picture;
}

std::string MinuteText(int half, int minute)
{
    // The minute counts within its half and is held at 45: half 2, minute 48 gives 45 + 45, shown
    // as 90', and AddedTimeText supplies the +3.
    const int shown = (half - 1) * 45 + std::min(minute, 45);
    if (half <= 0 || shown <= 0)
        return std::string();
    return std::to_string(shown) + "'";
}

std::string AddedTimeText(int minute)
{
    return minute > 45 ? "+" + std::to_string(minute - 45) : std::string();
}
} // namespace matchicons

// What a test reads off a shown node: a label's text, a colour compared channel by channel and
// the frames a drawing is made of.
#pragma once

#include "view/gui/Labels.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport
{
// The text of a plain or shadowed label; "<not a label>" for any other node.
inline std::string LabelText(kengine::Node* node)
{
    if (auto* label = dynamic_cast<kengine::LabelTTF*>(node))
        return label->getString();
    if (auto* shadow = dynamic_cast<CShadowLabel*>(node))
        return shadow->getString();
    return "<not a label>";
}

inline bool SameColour(const kengine::Color3B& a, const kengine::Color3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Frames of those names in the sprite cache, each a blank 30 x 36 rectangle without a texture:
// enough for a shield or kit drawing to be made of them.
inline void AddBlankFrames(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        kengine::SpriteFrameCache::getInstance()->addSpriteFrame(
            kengine::SpriteFrame::create(nullptr, kengine::Rect(0, 0, 30, 36)), name);
}

// The sprites below a node, depth first in drawing order (a sprite's own children are not
// searched): what a shield or kit drawing is made of. Empty for a stand-in node.
inline void SpritesBelow(kengine::Node* node, std::vector<kengine::Sprite*>& out)
{
    if (node == nullptr)
        return;
    for (kengine::Node* child : node->getChildren())
    {
        if (auto* sprite = dynamic_cast<kengine::Sprite*>(child))
            out.push_back(sprite);
        else
            SpritesBelow(child, out);
    }
}

inline std::vector<kengine::Sprite*> SpritesBelow(kengine::Node* node)
{
    std::vector<kengine::Sprite*> sprites;
    SpritesBelow(node, sprites);
    return sprites;
}

// The frame names those sprites show ("<no frame>" for one made otherwise).
inline std::vector<std::string> FramesBelow(kengine::Node* node)
{
    std::vector<std::string> names;
    for (kengine::Sprite* sprite : SpritesBelow(node))
        names.push_back(sprite->displayFrame() != nullptr ? sprite->displayFrame()->getName()
                                                          : std::string("<no frame>"));
    return names;
}
} // namespace testsupport

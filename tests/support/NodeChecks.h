// What a test reads off a shown node: a label's text and a colour compared channel by channel.
#pragma once

#include "view/gui/Labels.h"

#include "kengine/Label.h"

#include <string>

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
} // namespace testsupport

// A club's shield under a holder node of a screen: the profile manager's drawing of the shield
// layers, kept under one tag so that a reused holder shows one shield.
#pragma once

#include "data/ProfileInfo.h"

namespace kengine
{
class Node;
} // namespace kengine

namespace shieldnode
{
// A new (autoreleased) node drawing the profile's shield layers.
kengine::Node* Create(const Profile::TProfileInfo& profile);
// The holder shows only this profile's shield; a null holder is left alone.
void Replace(kengine::Node* holder, const Profile::TProfileInfo& profile);
// Removes the holder's shield.
void Clear(kengine::Node* holder);
} // namespace shieldnode

// A club's shield under a holder node of a screen. The shield drawing belongs to the profile
// screens; until it exists a shield is an empty node named "shield:" and its layers' item ids,
// as the card screens name theirs.
#pragma once

#include "data/ProfileInfo.h"

namespace kengine
{
class Node;
} // namespace kengine

namespace shieldnode
{
// A new (autoreleased) shield node of the profile's shield layers.
kengine::Node* Create(const Profile::TProfileInfo& profile);
// The holder shows only this profile's shield; a null holder is left alone.
void Replace(kengine::Node* holder, const Profile::TProfileInfo& profile);
// Removes the holder's shield.
void Clear(kengine::Node* holder);
} // namespace shieldnode

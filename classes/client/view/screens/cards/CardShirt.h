// The shirt a card wears, as the card views and the match's player icons draw it: a field player
// in his owner's team wears the owner's shirt item; a goalkeeper, and any card out of a team,
// the kit of his definition ("shirtId"). A drawing is named for the shirt it stands for:
// "shirt:profile:<item>" for an owner's, "shirt:<kit text>" for a definition's.
#pragma once

#include "data/ProfileInfo.h"

namespace kengine
{
class Node;
} // namespace kengine
class CCardDef;

namespace cardshirt
{
// True when the card plays in his owner's shirt.
bool WearsOwnersShirt(const CCardDef& def, bool inOwnersTeam);
// A new (autoreleased) drawing of the shirt the card wears. A definition's kit is read with the
// local player's colours; without a player it is an empty node of that name.
kengine::Node* Create(const CCardDef& def, const Profile::TProfileInfo& owner, bool inOwnersTeam);
// A new (autoreleased) drawing of the owner's shirt item.
kengine::Node* CreateOwners(const Profile::TProfileInfo& owner);
} // namespace cardshirt

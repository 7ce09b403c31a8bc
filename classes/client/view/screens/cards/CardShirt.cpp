/*
 * Picks between the owner's shirt item and the kit of the card's definition, and returns the
 * drawing as a named node. Create asks WearsOwnersShirt first and hands the owner's case to
 * CreateOwners.
 */
#include "view/screens/cards/CardShirt.h"

#include "content/CardDefs.h"
#include "logic/ProfileMgr.h"

#include "kengine/Node.h"

#include <string>

bool cardshirt::WearsOwnersShirt(const CCardDef& def, bool inOwnersTeam)
{
    return inOwnersTeam && def.GetType() != CCardDef::eTypeGoalkeeper;
}

kengine::Node* cardshirt::CreateOwners(const Profile::TProfileInfo& owner)
{
    kengine::Node* shirt = CProfileMgr::CreateNode(owner.shirt);
    // Item 12, for example, gives "shirt:profile:12".
    shirt->setName("shirt:profile:" + std::to_string(owner.shirt.itemId));
    return shirt;
}

kengine::Node* cardshirt::Create(const CCardDef& def, const Profile::TProfileInfo& owner, bool inOwnersTeam)
{
    if (WearsOwnersShirt(def, inOwnersTeam))
        return CreateOwners(owner);
    // The kit text's colours are indexes into the player's colour list.
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    // Without a profile manager an empty node stands in, and it still gets the kit's name below.
    kengine::Node* shirt = profiles != nullptr ? profiles->CreateNode(def.GetShirtId()) : kengine::Node::create();
    shirt->setName("shirt:" + def.GetShirtId());
    return shirt;
}

#include "view/screens/finish/ShieldNode.h"

#include "kengine/Node.h"

#include <string>

namespace
{
// The shield's place under its holder, so that a reused holder keeps one shield.
constexpr int kShieldTag = -101;
} // namespace

kengine::Node* shieldnode::Create(const Profile::TProfileInfo& profile)
{
    std::string name = "shield:";
    for (const Profile::TProfileItem& item : profile.shieldItems)
        name += std::to_string(item.itemId) + ",";
    kengine::Node* shield = kengine::Node::create();
    shield->setName(name);
    return shield;
}

void shieldnode::Replace(kengine::Node* holder, const Profile::TProfileInfo& profile)
{
    if (holder == nullptr)
        return;
    Clear(holder);
    holder->addChild(Create(profile), 0, kShieldTag);
}

void shieldnode::Clear(kengine::Node* holder)
{
    if (holder != nullptr)
        holder->removeChildByTag(kShieldTag, true);
}

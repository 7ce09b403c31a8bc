#include "view/screens/finish/ShieldNode.h"

#include "logic/ProfileMgr.h"

#include "kengine/Node.h"

namespace
{
// The shield's place under its holder, so that a reused holder keeps one shield.
constexpr int kShieldTag = -101;
} // namespace

kengine::Node* shieldnode::Create(const Profile::TProfileInfo& profile)
{
    return CProfileMgr::CreateNode(profile.shieldItems);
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

// What a club or association badge, or a linked label, opens when tapped.
#pragma once

#include "view/screens/profile/ProfileNode.h"

#include "kengine/TestDriver.h"

#include <string>
#include <vector>

namespace testsupport
{
// The profile node a layout places under that member: the member itself, or the root of the
// sub-layout its holder carries.
inline CProfileNode* ProfileNodeOf(kengine::Node* member)
{
    auto* node = dynamic_cast<CProfileNode*>(member);
    if (node == nullptr && member != nullptr && !member->getChildren().empty())
        node = dynamic_cast<CProfileNode*>(member->getChildren().front());
    return node;
}

// What a tap on the node asks the profile screens to open (nothing is opened).
inline std::vector<CProfileNode::SOpenRequest> OpenedByTap(kengine::Node* node)
{
    std::vector<CProfileNode::SOpenRequest> opened;
    const CProfileNode::TProfileOpener previous = CProfileNode::SetProfileOpener(
        [&opened](const CProfileNode::SOpenRequest& request) { return opened.push_back(request), true; });
    if (node != nullptr)
        kengine::TestDriver::tap(node);
    CProfileNode::SetProfileOpener(previous);
    return opened;
}
} // namespace testsupport

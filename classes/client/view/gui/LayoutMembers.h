// Binding of a layout's named nodes to typed members (onAssignCCBMemberVariable).
#pragma once

#include "kengine/Node.h"

#include <cstring>

namespace layoutmembers
{
// Takes the node when it is of the member's kind; false refuses it.
template <class T> bool Bind(T*& slot, kengine::Node* node)
{
    slot = dynamic_cast<T*>(node);
    return slot != nullptr;
}

// A node of the member's kind, or a sub-layout node ("CCBFile") whose first child is one.
template <class T> bool BindSub(T*& slot, kengine::Node* node)
{
    slot = dynamic_cast<T*>(node);
    if (slot == nullptr && node != nullptr && !node->getChildren().empty())
        slot = dynamic_cast<T*>(node->getChildren().front());
    return slot != nullptr;
}

inline bool Is(const char* name, const char* expected)
{
    return name != nullptr && std::strcmp(name, expected) == 0;
}
} // namespace layoutmembers

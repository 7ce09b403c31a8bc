// CAssocChatData: the association chat's record ("assocChat"), stored under the association's
// id. Only the entity itself lives here: it is created with the association, its rights are
// reset when the members change and it is deleted with the association. Its messages come with
// the chat's own logic.
#pragma once

#include "data/SharedEntityData.h"

class CAssocChatData : public CSharedEntityData
{
public:
    static constexpr const char* kEntityType = "assocChat";

    CAssocChatData() = default;
    ~CAssocChatData() override { End(); }

    const char* GetEntityType() const override { return kEntityType; }
};

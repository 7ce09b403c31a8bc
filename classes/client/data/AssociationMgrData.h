// CAssociationMgrData: the player's association state; only the base record so far, and the mark
// the player's data sets when the members or prestige change, so that the association's next
// popularity update recomputes it.
#pragma once

#include "data/GameObjectData.h"

#include <string>

class CAssociationMgrData : public CGameObjectData
{
public:
    CAssociationMgrData() = default;
    ~CAssociationMgrData() override { End(); }

    void MarkPopularityChanged() { m_popularityChanged = true; }
    bool IsPopularityChanged() const { return m_popularityChanged; }
    void ClearPopularityChanged() { m_popularityChanged = false; }
    // The player's association, empty for none (set from the blackboard at load).
    const std::string& GetAssociationID() const { return m_associationID; }
    void SetAssociationID(const std::string& id) { m_associationID = id; }

private:
    bool m_popularityChanged = false;
    std::string m_associationID;
};

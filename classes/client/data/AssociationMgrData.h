// CAssociationMgrData: the player's association state; only the base record so far, and the mark
// the player's data sets when the members or prestige change, so that the association's next
// popularity update recomputes it.
#pragma once

#include "data/GameObjectData.h"

class CAssociationMgrData : public CGameObjectData
{
public:
    CAssociationMgrData() = default;
    ~CAssociationMgrData() override { End(); }

    void MarkPopularityChanged() { m_popularityChanged = true; }
    bool IsPopularityChanged() const { return m_popularityChanged; }
    void ClearPopularityChanged() { m_popularityChanged = false; }

private:
    bool m_popularityChanged = false;
};

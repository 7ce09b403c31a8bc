// CTutorialMgrData: the player's progress through the scripted tutorials, kept by the city data
// under "tutoMgr": the tutorials done, and the tutorial actions whose items were handed out since
// the last load. A tutorial is named by the id of its first action.
#pragma once

#include "data/GameObjectData.h"

#include <set>

class CTutorialMgrData : public CGameObjectData
{
public:
    CTutorialMgrData() = default;
    ~CTutorialMgrData() override;

    bool Init(const TInitInfo& info) override;
    void End() override;
    // The base keys, then "done" and "given", both in ascending order.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Every number of "done" and of "given" counts as done; "given" starts empty.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // True for an id that is no tutorial action: nothing can start it.
    bool IsTutoDone(int id) const;
    void AddTutoDone(int id);
    // Adds the action's items to the player (source 13, label "TUTORIAL") and notes the action;
    // each call gives them again.
    void GiveTutoItems(int actionId);

    const std::set<int>& GetDone() const { return m_done; }
    const std::set<int>& GetGiven() const { return m_given; }

private:
    std::set<int> m_done;
    std::set<int> m_given;
};

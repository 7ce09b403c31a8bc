// CChampionshipMgrData: the saved state of the championships (leagues, challenges, matches,
// duels). So far its base keys and the match register ("matchMgr"); the league, challenge and
// duel records come with the competitions.
#pragma once

#include "data/GameObjectData.h"

class CMatchMgrData;

class CChampionshipMgrData : public CGameObjectData
{
public:
    CChampionshipMgrData();
    ~CChampionshipMgrData() override;

    // The match register starts empty.
    bool Init(const TInitInfo& info) override;
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A missing or unreadable "matchMgr" gives an empty register.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Never null.
    CMatchMgrData* GetMatchMgrData() const { return m_matchMgrData; }

private:
    CMatchMgrData* m_matchMgrData = nullptr;
};

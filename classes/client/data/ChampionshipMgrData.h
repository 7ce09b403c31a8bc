// CChampionshipMgrData: the saved state of the championships, kept by the city under
// "champMgr": the match register ("matchMgr"), the challenge progress ("challengeMgr") and the
// player's streak ("streak"), and the player's current league ("league"; the load step replaces
// it with the server's copy) and the duel state ("duelMgr").
#pragma once

#include "data/GameObjectData.h"

#include <vector>

class CChallengeMgrData;
class CDuelMgrData;
class CLeagueData;
class CMatchMgrData;

class CChampionshipMgrData : public CGameObjectData
{
public:
    CChampionshipMgrData();
    ~CChampionshipMgrData() override;

    // An empty match register, a new challenge progress and a streak of five random values
    // from 0 to 2.
    bool Init(const TInitInfo& info) override;
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A missing or unreadable "matchMgr" gives an empty register, a missing or unreadable
    // "challengeMgr" a new progress.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Never null.
    CMatchMgrData* GetMatchMgrData() const { return m_matchMgrData; }
    CChallengeMgrData* GetChallengeMgrData() const { return m_challengeMgrData; }
    // Never null; initialised while the player has a league.
    CLeagueData* GetLeagueData() const { return m_leagueData; }
    // Never null; initialised with the championship data.
    CDuelMgrData* GetDuelMgrData() const { return m_duelMgrData; }
    const std::vector<int>& GetPlayerStreak() const { return m_streak; }

private:
    CMatchMgrData* m_matchMgrData = nullptr;
    CChallengeMgrData* m_challengeMgrData = nullptr;
    CLeagueData* m_leagueData = nullptr;
    CDuelMgrData* m_duelMgrData = nullptr;
    std::vector<int> m_streak;
};

// CMatchData: the record a match is played from: the home and the rival team's data (not owned;
// they belong to the player's data or to whoever built the rival).
#pragma once

#include "data/GameObjectData.h"

class CTeamData;

class CMatchData : public CGameObjectData
{
public:
    CMatchData() = default;
    CMatchData(CTeamData* home, CTeamData* rival) : m_home(home), m_rival(rival) {}

    CTeamData* GetHomeTeamData() const { return m_home; }
    CTeamData* GetRivalTeamData() const { return m_rival; }
    void SetTeams(CTeamData* home, CTeamData* rival)
    {
        m_home = home;
        m_rival = rival;
    }

private:
    CTeamData* m_home = nullptr;
    CTeamData* m_rival = nullptr;
};

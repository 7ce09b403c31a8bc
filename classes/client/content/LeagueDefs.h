// League classes ("LigueDefs.json").
#pragma once

#include "content/ChampionshipDefs.h"

class CLeagueDef : public CChampionshipDef
{
public:
    // League classes, basic to diamond.
    enum ELeagueType
    {
        eLeagueBasic = 0,
        eLeagueDiamond = 4
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    int GetType() const override { return eTypeLeague; }

    // Threshold: a player belongs to the league with the highest one not above his points.
    int GetLeaguePoints() const { return m_leaguePoints; }
    int GetLeagueType() const { return m_leagueType; }
    const std::string& GetName() const { return m_name; }

protected:
    int m_leaguePoints = 0;
    std::string m_name;
    int m_leagueType = 0;
};

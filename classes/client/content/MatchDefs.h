// The match tuning ("MatchDefs.json", one row), position penalties ("PenaltyDefs.json") and
// members lost after bad results ("MembersLost.json").
#pragma once

#include "content/GameObjectDef.h"

class CMatchDef : public CGameObjectDef
{
public:
    // Match results.
    enum EMatchResult
    {
        eResultLoss = 0,
        eResultDraw = 1,
        eResultWin = 2
    };
};

class CPenaltyDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // The card type the row applies to.
    int GetType() const { return m_type; }

protected:
    int m_type = 0;
};

class CMembersLostDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // The league class ("leagueType") of the row.
    int GetType() const { return m_type; }

protected:
    int m_type = -1;
};

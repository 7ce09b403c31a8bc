// CDuelData: a duel's record as far as a match's attendance reads it: the duel's type. The rest
// of the duel record comes with the duels.
#pragma once

#include "data/ChampionshipData.h"

class CDuelData : public CChampionshipData
{
public:
    struct TDuelInitInfo : public CGameObjectData::TInitInfo
    {
        int duelType = 0;
    };

    ~CDuelData() override { CDuelData::End(); }

    bool Init(const TInitInfo& info) override;
    // Type 1 0.2, 2 0.5, 3 0.8, 4 1.0, any other 0.
    float GetAssistanceMod() const override { return AssistanceModOfType(m_type); }
    static float AssistanceModOfType(int duelType);

    int GetDuelType() const { return m_type; }

private:
    int m_type = 0;
};

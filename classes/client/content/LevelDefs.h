// Player levels ("LevelDefs.json"), prestige ("Prestigue.json") and prestige steps
// ("PrestigueSteps.json").
#pragma once

#include "content/GameObjectDef.h"

class CLevelDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetLvl() const { return m_lvl; }
    int GetExp() const { return m_exp; }
    int GetReward() const { return m_reward; }
    int GetBenchSlots() const { return m_bSlots; }

protected:
    int m_lvl = 0;
    int m_exp = 0;
    int m_reward = 0;
    int m_bSlots = 0;
};

class CPrestigeDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetWorstTeamQuality() const { return m_wtQuality; }
    int GetMax() const { return m_max; }

protected:
    int m_wtQuality = 0;
    int m_max = 0;
};

class CPrestigeStepDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetQualityDiff() const { return m_qualityDiff; }

protected:
    int m_qualityDiff = 0;
};

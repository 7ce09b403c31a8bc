// Player levels ("LevelDefs.json"), prestige ("Prestigue.json") and prestige steps
// ("PrestigueSteps.json").
#pragma once

#include "content/GameObjectDef.h"

#include <map>
#include <string>

class CLevelDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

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

    // The quality gap between two teams in percent of the weaker one; a weaker team of
    // quality 0 or less gives the largest gap.
    static int GetQualityGap(int q1, int q2);
    // Prestige won (or, for a loss, lost) by the team of quality q1 against q2 with the match
    // result (0 loss, 1 draw, 2 win), from the content manager's tables; 0 without them.
    static int GetMatchPrestige(int q1, int q2, int result);

protected:
    int m_wtQuality = 0;
    int m_max = 0;
};

class CPrestigeStepDef : public CGameObjectDef
{
public:
    // Percentages of the prestige at stake for one match result.
    struct TRewardProp
    {
        int stronger = 0;
        int weaker = 0;
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetQualityDiff() const { return m_qualityDiff; }
    // The record of a match result; zeros for a result the step lacks.
    TRewardProp GetRewardProp(int result) const;

    // The prestige change for a team given the two definitions (see GetMatchPrestige).
    static int CalcPrestige(const CPrestigeDef& prestige, const CPrestigeStepDef& step, int q1, int q2,
                            int result);

protected:
    int m_qualityDiff = 0;
    std::map<int, TRewardProp> m_rewards;
};

// Duels ("Duels.json", one row): five difficulty configurations, prizes filed by quality
// range, difficulty and rareness, the quality ranges, and the stake and merit maths.
#pragma once

#include "content/ChampionshipDefs.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CDuelDef : public CChampionshipDef
{
public:
    enum EDifficulty
    {
        eDifficultyFirst = 0,
        eDifficultyLast = 4,
        eNumDifficulties = 5
    };
    enum ERareness
    {
        eRarenessCommon = 0,
        eRarenessRare = 1,
        eRarenessEpic = 2
    };

    static const int MAX_DUEL_JACKPOT = 25000;
    static const int MIN_DUEL_TEAM_QUALITY = 150;

    // One difficulty.
    struct SDuelConfig
    {
        void LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object);
        cJSON* SaveToJSON() const;
        // Range around a quality, the edges in percent of it (integer arithmetic).
        void GetQualityRange(int quality, int* low, int* high) const;

        std::string label;
        unsigned char labelColor[3] = {0, 0, 0};
        int minQuality = 0;
        int maxQuality = 0;
        int rarenessProb[3] = {0, 0, 0};
        int prizeGroup = 0;
        int ticketCost = 1;
        float winPrestige = 0.0f;
        float drawPrestige = 0.0f;
        float losePrestige = 0.0f;
        int winHappiness = 0;
        int drawHappiness = 0;
        int loseHappiness = 0;
        float minJackpot = 0.0f;
        float revengeBonus = 0.0f;
    };

    struct SPrizeInfo
    {
        void LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object);
        cJSON* SaveToJSON() const;

        int itemID = 0;
        int quantity = 0;
        int range = 0;
        int group = 0;
        int weight = 0;
        int rareness = 0;
    };

    // A quality q lies in the range when min < q <= max.
    struct SQualityRange
    {
        int min = 0;
        int max = 0;
    };

    // Range index -> difficulty -> rareness -> prizes.
    typedef std::map<int, std::map<int, std::map<int, std::vector<SPrizeInfo>>>> TPrizeMap;

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    int GetType() const override { return eTypeDuel; }

    const SDuelConfig& GetConfig(EDifficulty difficulty) const
    {
        return m_configs[difficulty >= 0 && difficulty < eNumDifficulties ? difficulty : 0];
    }
    const std::vector<SQualityRange>& GetRanges() const { return m_ranges; }
    const TPrizeMap& GetPrizes() const { return m_prizes; }

    // The first difficulty whose range around the player holds the rival (raised to the
    // least team quality); 0 when none does.
    EDifficulty CalcDifficulty(int playerQuality, int rivalQuality) const;
    // The stake with the player definition's duel values; 0 without a player definition.
    static int CalcDuelJackpot(int prestige, int members);
    // ceil((prestige + members x perSupporter) x jackpotFactor / reportsPerDay), capped.
    static int CalcDuelJackpot(int prestige, int members, float prestigePerSupporter, float jackpotFactor,
                               float maxReportsPerDay);
    // With the game setting "duelMeritScaleFactor".
    static float CalcDuelMeritFactor(int a, int b);
    // 1 + 0.5 tanh(-x / scale), x = (a+1)/(b+1) when a > b, else -(b+1)/(a+1).
    static float CalcDuelMeritFactor(int a, int b, int scale);

    // Files the prize under every difficulty of its group.
    void AddPrizeInfo(const SPrizeInfo& prize);
    // Up to four prizes: two of rareness 0, one of 1, one of 2 (an empty list gives none).
    void SelectPrizes(EDifficulty difficulty, int quality, std::vector<SPrizeInfo>& out) const;
    // One draw by weight; items already chosen weigh 0.004 times as much.
    SPrizeInfo _SelectPrize(const std::vector<SPrizeInfo>& list, std::set<int>& chosen) const;
    // The index of the first range holding the quality, 0 when none does.
    int GetRangeIndex(int quality) const;

protected:
    SDuelConfig m_configs[eNumDifficulties];
    TPrizeMap m_prizes;
    std::vector<SQualityRange> m_ranges;
};

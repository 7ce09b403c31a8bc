// League classes ("LigueDefs.json") and the fixture tables of league rounds.
#pragma once

#include "content/ChampionshipDefs.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class CLeagueDef : public CChampionshipDef
{
public:
    // League classes, basic to diamond.
    enum ELeagueType
    {
        eLeagueBasic = 0,
        eLeagueDiamond = 4
    };

    // Row p, column d: the club that club p meets on day d (clubs - 1 days).
    static const char* const PLAYERS_DAYS_4;
    static const char* const PLAYERS_DAYS_6;
    static const char* const PLAYERS_DAYS_8;

    // A club's streak in leagues.
    struct TLeagueStrike
    {
        void Init();
        // Without an object, Init; otherwise the counts and "lastStrike" (required).
        void LoadFromJSON(cJSON* object);
        cJSON* SaveToJSON() const;

        int won = 0;
        int drawn = 0;
        int lost = 0;
        // Most recent results in order; -1 is no result.
        std::deque<int> lastResults;
    };

    // One prize pool: item id -> weight (100 / N) and item id -> amount.
    struct TRewardPool
    {
        std::map<int, float> weights;
        std::map<int, int> amounts;
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;
    int GetType() const override { return eTypeLeague; }

    // The fixture text for a number of clubs: 6 and 8 their own, anything else the 4-club one.
    static const char* GetFixtureTableText(int numClubs);
    // Reads a fixture text into clubs rows of clubs - 1 days; false when the text does not fit.
    static bool ParseFixtureTable(const char* text, int numClubs, std::vector<std::vector<int>>& out);
    // Entries "(item,amount,N)" joined by "-"; unreadable entries and N 0 are skipped.
    static void ParseRewardPool(const std::string& text, TRewardPool& pool);

    // Points of a final position (0 first); 0 past the list.
    int GetPointsReward(int position) const;
    void SetNumPlayers(int n);

    // Threshold: a player belongs to the league with the highest one not above his points.
    int GetLeaguePoints() const { return m_leaguePoints; }
    int GetLeagueType() const { return m_leagueType; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDesc() const { return m_desc; }
    int GetTicketsCost() const { return m_ticketsCost; }
    int GetPrevLeague() const { return m_prevLeage; }
    int GetNextLeague() const { return m_nextLeague; }
    int GetRelegationPoints() const { return m_relegationPoints; }
    int GetNumItemsChangeTS() const { return m_numItemsChangeTS; }
    int GetWinPoints() const { return m_winPoints; }
    int GetDrawPoints() const { return m_drawPoints; }
    int GetLosePoints() const { return m_losePoints; }
    int GetNumPlayers() const { return m_numPlayers; }
    int GetRevealStratLeagueCost() const { return m_revealStratLeagueCost; }
    int GetRevealStratDuelCost() const { return m_revealStratDuelCost; }
    int GetQualityDiff() const { return m_qualityDiff; }
    float GetMTValue() const { return m_MTValue; }
    const std::vector<std::string>& GetRewardTexts() const { return m_rewardsStrings; }
    // Pools of the first, second and third place.
    const TRewardPool& GetRewardPool(int place) const { return m_pools[place >= 0 && place < 3 ? place : 0]; }
    const std::vector<int>& GetRewardPoints() const { return m_rewardPoints; }

protected:
    int m_ticketsCost = 0;
    int m_leaguePoints = 0;
    int m_prevLeage = 0;
    int m_nextLeague = 0;
    int m_relegationPoints = 0;
    int m_numItemsChangeTS = 0;
    int m_winPoints = 0;
    int m_drawPoints = 0;
    int m_losePoints = 0;
    int m_numPlayers = 0;
    int m_revealStratLeagueCost = 0;
    int m_revealStratDuelCost = 0;
    int m_qualityDiff = 2147483647;
    float m_MTValue = 0.0f;
    std::vector<std::string> m_rewardsStrings = std::vector<std::string>(3);
    std::vector<int> m_rewardPoints;
    TRewardPool m_pools[3];
    std::string m_name;
    std::string m_desc;
    int m_leagueType = 0;
};

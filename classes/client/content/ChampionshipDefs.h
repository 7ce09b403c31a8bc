// Competitions: the championship base of challenges, leagues and duels; challenges
// ("Challenges.json"), their episodes ("ChallengesEp.json"), timed events ("Events.json") and
// association transfers ("AssocTransfers.json").
#pragma once

#include "content/GameObjectDef.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CChampionshipDef : public CGameObjectDef
{
public:
    // 0 challenge, 1 league, 2 duel, 3 limited challenge (no class of its own).
    enum EType
    {
        eTypeChallenge = 0,
        eTypeLeague = 1,
        eTypeDuel = 2,
        eTypeLimitedChallenge = 3
    };
    // Win conditions; for 6 and 7 the value is a formation or strategy definition id.
    enum ECondition
    {
        eCondNone = -1,
        eCondScoreDiff = 0,
        eCondScore = 1,
        eCondChampScore = 2,
        eCondNegScore = 3,
        eCondStreak = 4,
        eCondNoChanges = 5,
        eCondFormation = 6,
        eCondStrategy = 7
    };

    virtual int GetType() const = 0;

    // "desafio" 0, "liga" 1, "duelo" 2, anything else -1.
    static int GetTypeByName(std::string word);
    // "desafio", "liga", "duelo", "desafio limitado" or "UNKNOWN".
    static std::string GetTypeLabel(EType type);
    // The condition of a word of the condition table, -1 for any other word.
    static ECondition GetConFromLabel(std::string word);
    // The condition's text localised with its value (or the formation's or strategy's name).
    static std::string GetConditionLabel(ECondition condition, int value);
};

class CChallengeDef : public CChampionshipDef
{
public:
    // One star: condition, value, reward item id, reward amount, reward experience.
    struct TStarInfo
    {
        int values[5] = {-1, 0, 0, 0, 0};
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;
    int GetType() const override { return eTypeChallenge; }

    // Parent challenge (0 none) and episode.
    int GetParentId() const { return m_pId; }
    int GetEpisodeId() const { return m_epId; }
    int GetRivalId() const { return m_rivId; }
    int GetRivalTrainLvl() const { return m_rivTrainLvl; }
    const std::string& GetName() const { return m_name; }
    int GetTickets() const { return m_tickets; }
    bool IsLast() const { return m_isLast; }
    const std::string& GetOrderId() const { return m_orderId; }
    int GetCond() const { return m_cond; }
    int GetCondVal() const { return m_condVal; }

    // Star n counted from 1; 0 (condition -1) outside 1..3.
    int GetStarCond(int n) const { return _Star(n, 0, -1); }
    int GetStarCondValue(int n) const { return _Star(n, 1, 0); }
    int GetStarCondRewId(int n) const { return _Star(n, 2, 0); }
    int GetStarCondRewVal(int n) const { return _Star(n, 3, 0); }
    int GetStarCondRewXP(int n) const { return _Star(n, 4, 0); }
    std::string GetStarCondLbl(int n) const;
    // Appends one line per broken condition rule; false when any.
    bool CheckCond(ECondition condition, int value, std::string& errors) const;

protected:
    int _Star(int n, int field, int def) const
    {
        return n >= 1 && n <= static_cast<int>(m_stars.size()) ? m_stars[n - 1].values[field] : def;
    }

    int m_pId = 0;
    int m_epId = 0;
    int m_rivId = 0;
    int m_rivTrainLvl = 0;
    std::string m_name;
    int m_tickets = 0;
    bool m_isLast = false;
    std::string m_orderId;
    int m_cond = 0;
    int m_condVal = 0;
    std::vector<TStarInfo> m_stars = std::vector<TStarInfo>(3);
};

// The competition kind of a challenge of a timed event (type 3); it reads no table row: each
// event challenge carries its own.
class CEventChallengeDef : public CChampionshipDef
{
public:
    int GetType() const override { return eTypeLimitedChallenge; }
};

class CChallengeEpisodeDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    int GetOrder() const { return m_ord; }
    int GetStars() const { return m_stars; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDesc() const { return m_desc; }
    const std::string& GetGraphic() const { return m_graphic; }
    const std::string& GetOrderId() const { return m_orderId; }
    const std::vector<int>& GetPrizeIds() const { return m_prizeIDs; }

protected:
    int m_ord = 0;
    int m_stars = 0;
    std::string m_name;
    std::string m_desc;
    std::string m_graphic;
    std::string m_orderId;
    std::vector<int> m_prizeIDs;
};

class CEventDef : public CGameObjectDef
{
public:
    // A threshold and the rewards (item id -> amount) of reaching it.
    struct TRewardStep
    {
        int threshold = 0;
        std::map<int, int> rewards;
    };
    // A rival of the event.
    struct TLimitedChallenge
    {
        int winCondition = -1;
        int winValue = -1;
        int teamId = -1;
        int trainingFactor = 0;
        // Star number -> condition, value and three more values.
        std::map<int, std::vector<int>> stars;
    };

    // The type of the events with a team of their own and rival challenges.
    static constexpr int kChallengeEventType = 0;

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    int GetType() const { return m_type; }
    int GetDuration() const { return m_duration; }
    int GetLimit() const { return m_limit; }
    int GetBonus() const { return m_bonus; }
    const std::vector<TRewardStep>& GetRewardSteps() const { return m_rewardSteps; }
    const std::vector<TLimitedChallenge>& GetRivalTeams() const { return m_rivalTeams; }
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetDesc() const { return m_desc; }
    const std::string& GetDescSlot() const { return m_descSlot; }
    const std::string& GetReqText() const { return m_reqText; }
    const std::string& GetReqTooltip() const { return m_reqTooltip; }
    const std::string& GetIcon() const { return m_icon; }
    const std::string& GetReqIcon() const { return m_reqIcon; }
    const std::string& GetReqTooltipValue() const { return m_reqTooltipValue; }
    const std::string& GetFlagIcon() const { return m_flagIcon; }
    int GetItemDef() const { return m_itemDef; }
    bool IsRanked() const { return m_ranked; }
    bool IsAssociation() const { return m_association; }
    int GetRankingMaxEntities() const { return m_rankingMaxEntities; }
    int GetRankingUpdateTime() const { return m_rankingUpdateTime; }
    int GetRankingUpdatePositionTime() const { return m_rankingUpdatePositionTime; }
    const std::set<int>& GetLimitValues() const { return m_limitValues; }
    // The highest threshold of the reward steps (0 without steps).
    int GetMaxThreshold() const { return m_maxThreshold; }
    int GetMinQuantity() const { return m_minQuantity; }

protected:
    int m_duration = 0;
    int m_type = -1;
    int m_limit = -1;
    std::vector<TRewardStep> m_rewardSteps;
    std::vector<TLimitedChallenge> m_rivalTeams;
    int m_bonus = -1;
    std::string m_title;
    std::string m_desc;
    std::string m_descSlot;
    std::string m_reqText;
    std::string m_reqTooltip;
    std::string m_icon;
    std::string m_reqIcon;
    std::string m_reqTooltipValue;
    std::string m_flagIcon;
    int m_itemDef = 0;
    bool m_ranked = false;
    bool m_association = false;
    int m_rankingMaxEntities = 0;
    int m_rankingUpdateTime = 1200;
    int m_rankingUpdatePositionTime = 1200;
    std::set<int> m_limitValues;
    int m_maxThreshold = 0;
    int m_minQuantity = 0;
};

class CAssocTransferDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    int GetMinQuality() const { return m_minQuality; }
    int GetCost() const { return m_cost; }
    int GetPremiumCost() const { return m_premiumCost; }

protected:
    int m_minQuality = -1;
    int m_cost = -1;
    int m_premiumCost = -1;
};

// The player-wide tuning, the one row of "PlayerDefs.json". Its values are plain public members.
#pragma once

#include "content/GameObjectDef.h"

#include <map>
#include <string>
#include <vector>

class CPlayerDef : public CGameObjectDef
{
public:
    // "unsigned" keys read this when missing.
    static constexpr unsigned kMissing = 4294967295u;

    enum EPremiumRank
    {
        ePlancton = 0,
        eMinnow = 1,
        eDolphin = 2,
        eWhale = 3,
        eKraken = 4,
        eDevelopez = 5
    };

    struct SInjuryRange
    {
        int minDays = 0;
        int maxDays = 0;
        float probability = 0.0f;
    };

    struct SFussionRange
    {
        float probability = 0.0f;
        int minimum = 0;
        int maximum = 0;
    };

    struct SFussionPrice
    {
        int threshold = 0;
        int price = 0;
    };

    // Attendance reward ("aforoReward").
    struct SAforoReward
    {
        struct SQDiffFactor
        {
            int leagueTypeA = 0;
            int leagueTypeB = 0;
            int minPercent = 0;
            int maxPercent = 0;
        };
        bool LoadFromJSON(cJSON* object);
        cJSON* SaveToJSON() const;

        float coinsMultiplier = 1.0f;
        int rachaWinFactor = 100;
        int rachaDrawFactor = 100;
        int rachaLoseFactor = 100;
        std::vector<SQDiffFactor> qualityDiffFactors;
    };

    struct SDuelParams
    {
        bool LoadFromJSON(cJSON* object);
        cJSON* SaveToJSON() const;

        int maxLocalDuelsPerDay = 20;
        int maxDuelReportsPerDay = 20;
        int maxSameDuelPerDay = 2;
        int localDuelShield = 300;
        int visitorDuelShield = 3600;
        float prestigeJackpotFactor = 0.2f;
        float maxMembersBetFactor = 0.8f;
    };

    struct SCardsXpParams
    {
        bool LoadFromJSON(cJSON* object);
        cJSON* SaveToJSON() const;

        int victoryReward = 10;
        int tieReward = 3;
        int defeatReward = 1;
        int actionReward = 3;
        int clashActionReward = 9;
        int actionLeagueMultiplier = 5;
        int actionDuelMultiplier = 1;
        int actionLoanMultiplier = 3;
    };

    struct SAssocParams
    {
        bool LoadFromJSON(cJSON* object);
        cJSON* SaveToJSON() const;

        int createCost = 100;
        int maxMembers = 100;
        int maxAdmins = 4;
        int nameCharLimit = 20;
        int mottoCharLimit = 200;
        std::vector<int> transferSlots;
        std::vector<int> transferCategoryUnlock;
        int transferMaxCandidates = 20;
        int transferReserveTime = 1800;
        int matchTransfers = 5;
        int popularityMembersMult = 5;
        int popularityUpdateTime = 600;
    };

    struct SHealParams
    {
        SHealParams();
        bool LoadFromJSON(cJSON* object);
        cJSON* SaveToJSON() const;

        // Unit heal cost and ad chance by card category 0..4.
        std::map<int, int> healCosts;
        float offer = 1.0f;
        int dayRestAdProb = 10;
        std::map<int, int> adProbs;
    };

    // Fixed spender-rank thresholds; not part of the table.
    struct SPRankParams
    {
        int planctonMaxGems = 200;
        int minnowMaxGems = 1000;
        int dolphinMaxGems = 5000;
        int whaleMaxGems = 50000;
    };

    CPlayerDef();

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    // Start values and the club name are present.
    bool Validate(std::string& errors) const override;
    bool FullValidate(std::string& errors) const override;

    // 1 for levels up to 15, 2 for 16 to 39, 3 for 40 to 50, 4 above.
    static int GetTierForLvl(int level);
    static bool IsValidTier(int tier) { return tier >= 1 && tier <= 4; }
    static const char* GetPremiumRankLabel(int rank);
    // Rank 0..4 for a total of premium currency received.
    int GetPremiumRank(int totalPremium) const;

    // The attendance modifier of a challenge match; 0 when no row matches the pair.
    float GetChallengeAsistMod(int playerLeagueType, int rivalLeagueType) const;
    // A drawn bot team name; empty when there is none.
    std::string GetRandBotTeamName() const;
    // Injury days for a card of the category; 0 when no injury level applies.
    int SelectInjuryDays(int category) const;
    // The fusion row of a draw; null when there are no rows.
    const SFussionRange* SelectFussionRange() const;
    // The row a draw in [0, 100] falls on; null when there are no rows.
    const SFussionRange* GetFussionRangeFor(float draw) const;
    // Price of fusing for a value: the last row whose threshold is at most the value.
    int GetFussionPrice(int value) const;
    // Coins for selling one card of the category.
    int GetCardPrize(int category) const;
    int GetHealCost(int category) const;

    std::string initTeamName = "__ERROR__";
    unsigned initPremium = kMissing;
    unsigned initCoins = kMissing;
    unsigned initTickets = kMissing;
    unsigned initPrestige = kMissing;
    unsigned initTeamID = 0;
    float supportFeeRate = 0.0f;
    int optimalSupporters = 0;
    int prestigePerSupporter = 0;
    unsigned cardOfferDiscount = 0;
    int cardOfferProb = 0;
    int shopRewardMaxDays = 0;
    int minDailyLvl = 0;
    int minDuelsLvl = 0;
    int eventExpTime = 0;
    SAforoReward aforoReward;
    double rankingDuration = 0.0;
    // Five-day groups at the end of the daily-bonus series that repeat once it is exhausted.
    int dailyBonusBuckets = 10;
    int nerf_minStatDrop = 5;
    int nerf_maxStatDrop = 15;
    int nerf_maxTotalDrop = 25;
    int demolitionBaseTime = 0;
    float baseRecoveryRate = 0.0f;
    int recoveryCost = 1;
    int rivalTacticCost = 1;
    // Sale price by card category 0..4.
    std::vector<int> cardPrizes;
    int matchWinReward = 0;
    int matchDrawReward = 0;
    int matchLoseReward = 0;
    float tutorialTooltipDelay = 1.0f;
    float improveStadiumDelay = 1000.0f;
    float improveShopsDelay = 1000.0f;
    int nickChangeCost = 5;
    unsigned ticketGenTime = 3600;
    // By injury level, ascending.
    std::map<int, SInjuryRange> injuryRanges;
    std::vector<SFussionRange> fussionRanges;
    std::vector<SFussionPrice> fussionPrices;
    std::vector<std::string> botTeamNames;
    int probOppMatchPowerUp = 100;
    int probOppAccelerator = 100;
    int probOppKey = 100;
    int probOppHeal = 100;
    int probOppTickets = 100;
    int OppMaxTickets = 3;
    float intervalMembersReward = 0.6f;
    SDuelParams duelParams;
    SCardsXpParams cardsXpParams;
    SAssocParams assocParams;
    SHealParams healParams;
    SPRankParams rankParams;
};

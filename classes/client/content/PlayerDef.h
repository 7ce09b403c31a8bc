// The player-wide tuning, the one row of "PlayerDefs.json". Its values are plain public members.
#pragma once

#include "content/GameObjectDef.h"

class CPlayerDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // 1 for levels up to 15, 2 for 16 to 39, 3 for 40 to 50, 4 above.
    static int GetTierForLvl(int level);
    static bool IsValidTier(int tier) { return tier >= 1 && tier <= 4; }

    std::string initTeamName = "__ERROR__";
    unsigned cardOfferDiscount = 0;
    // Five-day groups at the end of the daily-bonus series that repeat once it is exhausted.
    int dailyBonusBuckets = 10;
};

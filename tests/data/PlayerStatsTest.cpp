// The statistics of the player's play: saved without its zero counters, read with defaults.
#include "data/PlayerStats.h"

#include <cjson/cJSON.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Gives the saved record as text, so that a test compares key names, key order and omissions in
// one string.
std::string Saved(const SPlayerStats& stats)
{
    cJSON* json = stats.SaveToJSON();
    char* text = cJSON_PrintUnformatted(json);
    // The printed buffer is copied before it is freed, and the tree that SaveToJSON returned is
    // deleted here because the caller owns it.
    std::string out = text;
    cJSON_free(text);
    cJSON_Delete(json);
    return out;
}

TEST(PlayerStats, ZeroCountersAreNotWritten)
{
    SPlayerStats stats;
    EXPECT_EQ(Saved(stats), "{}");
    stats.MLPlayed = 4;
    stats.gemsSpent = -3; // below 1: not written either
    stats.SetPlayerLoans(CCardDef::eCategoryGold, 2);
    EXPECT_EQ(Saved(stats), "{\"MLPlayed\":4,\"playerLoansG\":2}");
}

TEST(PlayerStats, LoadTakesDefaultsAndLeavesTheRecordWithoutAnObject)
{
    SPlayerStats stats;
    // A non-zero start value tells the two loads apart: a null object leaves the 9, while an
    // object without the key resets it to 0.
    stats.formChng = 9;
    stats.LoadFromJSON(nullptr);
    EXPECT_EQ(stats.formChng, 9);
    cJSON* json = cJSON_Parse("{\"pTrain\":3,\"playerHiresD\":1,\"cGoals\":\"many\"}");
    EXPECT_TRUE(stats.LoadFromJSON(json));
    cJSON_Delete(json);
    EXPECT_EQ(stats.formChng, 0) << "absent: 0";
    EXPECT_EQ(stats.pTrain, 3);
    EXPECT_EQ(stats.cGoals, 0) << "not a number: 0";
    EXPECT_EQ(stats.GetPlayerHires(CCardDef::eCategoryDiamond), 1);
}

TEST(PlayerStats, LoansOfEveryCategorySumForMinusOne)
{
    SPlayerStats stats;
    stats.SetPlayerLoans(CCardDef::eCategoryBasic, 1);
    stats.SetPlayerLoans(CCardDef::eCategoryGold, 2);
    stats.SetPLayerHires(7, 5); // no such category: nothing
    EXPECT_EQ(stats.GetPlayerLoans(CCardDef::eCategoryNone), 3);
    EXPECT_EQ(stats.GetPlayerLoans(CCardDef::eCategoryGold), 2);
    // Loans were stored but hires were not, so a total of 0 shows both that the two counters are
    // separate and that the call with category 7 stored nothing.
    EXPECT_EQ(stats.GetPlayerHires(CCardDef::eCategoryNone), 0);
    EXPECT_EQ(stats.GetPlayerLoans(9), 0);
}
} // namespace

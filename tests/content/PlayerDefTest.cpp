// The player definition: keys and defaults, its tables, its draws and a save that loads back.
#include "DefsTestSupport.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace
{
// The text has no outer braces and no comma at its end, because PlayerWith sets it last inside a
// row. aforoReward and assocParams are not left bare: each carries the empty array it must hold.
const char kRequired[] =
    R"("aforoReward": {"qualityDiffFactors": []}, "injuryRanges": [], "fussionRanges": [],)"
    R"( "fussionPrices": [], "duelParams": {}, "cardsXpParams": {},)"
    R"( "assocParams": {"transferSlots": []}, "healParams": {})";

// The keys are the inside of a JSON object, without braces or a closing comma. The separator is
// added only when there are keys: "" gives just the required part, while "ID": 3 gives {"ID": 3,
// "aforoReward": ... }. A key that kRequired already holds would stand twice in the row, so
// assocParams cannot be varied through this helper.
std::unique_ptr<CPlayerDef> PlayerWith(const std::string& keys)
{
    return LoadDef<CPlayerDef>("{" + keys + (keys.empty() ? "" : ", ") + kRequired + "}");
}

// The members are built in the order they are declared, and that order matters: content refers
// into tables, and player refers into content. The numbers the tests expect come from the
// fixture's own PlayerDefs.json, so a change to that table has to be followed here.
class PlayerContent : public ::testing::Test
{
protected:
    SeededRandomizer randomizer;
    TablesContent tables{FixtureTables("player", {"PlayerDefs.json", "teams.json"})};
    CGameContentMgr& content = tables.Get();
    // Bound once, without a null check, so the load above must have produced a player row.
    const CPlayerDef& player = *content.GetPlayerDef();
};

TEST(PlayerDef, AnEmptyRowTakesEveryDefault)
{
    auto player = PlayerWith("");
    EXPECT_EQ(player->initTeamName, "__ERROR__");
    EXPECT_EQ(player->initPremium, CPlayerDef::kMissing);
    // The largest 32-bit unsigned value, so an absent prestige cannot be taken for a prestige of
    // 0.
    EXPECT_EQ(player->initPrestige, 4294967295u);
    EXPECT_EQ(player->dailyBonusBuckets, 10);
    EXPECT_EQ(player->nerf_maxTotalDrop, 25);
    EXPECT_EQ(player->nickChangeCost, 5);
    EXPECT_EQ(player->ticketGenTime, 3600u);
    EXPECT_FLOAT_EQ(player->intervalMembersReward, 0.6f);
    EXPECT_FLOAT_EQ(player->improveShopsDelay, 1000.0f);
    EXPECT_EQ(player->probOppTickets, 100);
    EXPECT_EQ(player->OppMaxTickets, 3);
    EXPECT_EQ(player->duelParams.visitorDuelShield, 3600);
    EXPECT_FLOAT_EQ(player->duelParams.maxMembersBetFactor, 0.8f);
    EXPECT_EQ(player->cardsXpParams.clashActionReward, 9);
    EXPECT_EQ(player->assocParams.transferReserveTime, 1800);
    EXPECT_EQ(player->assocParams.popularityMembersMult, 5);
    EXPECT_EQ(player->healParams.healCosts.at(4), 1);
    EXPECT_EQ(player->healParams.adProbs.at(0), 150);
    EXPECT_EQ(player->healParams.dayRestAdProb, 10);
    EXPECT_EQ(player->GetCardPrize(2), 0);
    // Validate reports through its result alone here: it answers false and adds no text, so a
    // caller that looks only at the text would miss the failure.
    std::string text;
    EXPECT_FALSE(player->Validate(text)) << "name and start values are missing";
    EXPECT_EQ(text, "");
    // A value equal to its default is left out of the save, so the writer and the reader must
    // agree on that default. Changing the 5 on one side only would alter the price of a definition
    // that is saved and loaded back.
    const std::string saved = Print(player->SaveToJSON());
    EXPECT_EQ(saved.find("nickChangeCost"), std::string::npos) << "written only when not 5";
}

TEST(PlayerDef, EveryRequiredObjectAndArrayEndsTheLoadWhenMissing)
{
    // The recorder has to exist before the load, or it would not see what the load raises.
    ExceptionRecorder exceptions;
    auto player = LoadDef<CPlayerDef>(R"({"ID": 1, "initTeamName": "Club Lumbre"})");
    EXPECT_FALSE(exceptions.Texts().empty());
    EXPECT_EQ(player->initTeamName, "Club Lumbre") << "the scalar keys are still read";
    // A second recorder keeps the texts of the failed load out of the check on the next one.
    ExceptionRecorder none;
    PlayerWith(R"("botTeamNames": "Club Lumbre")");
    EXPECT_TRUE(none.Texts().empty()) << "bot names and category unlocks may be left out";
}

TEST(PlayerDef, BotNamesThatAreNotAnArrayLeaveTheListEmpty)
{
    SeededRandomizer randomizer;
    // Capturing starts before the load, so the message is found whether loading or drawing writes
    // it.
    testsupport::LogCapture log;
    auto player = PlayerWith(R"("botTeamNames": "Club Lumbre")");
    EXPECT_TRUE(player->botTeamNames.empty());
    EXPECT_EQ(player->GetRandBotTeamName(), "");
    EXPECT_TRUE(log.Contains("no bot team names"));
}

TEST_F(PlayerContent, OnlyTheFirstRowIsRead)
{
    EXPECT_EQ(player.GetID(), 1);
    EXPECT_EQ(content.FindDefinition(2), nullptr);
}

TEST_F(PlayerContent, ASaveLoadsBackToTheSameDefinition)
{
    // Comparing the two texts finds a key that changes or gets lost on the way back in. A key the
    // writer forgets would be missing from both texts, which is why single values are checked as
    // well.
    const std::string saved = Print(player.SaveToJSON());
    auto again = LoadDef<CPlayerDef>(saved);
    EXPECT_EQ(Print(again->SaveToJSON()), saved);
    EXPECT_EQ(again->demolitionBaseTime, 120) << "the demolition time is written";
    EXPECT_EQ(again->assocParams.popularityMembersMult, 8);
    EXPECT_EQ(again->assocParams.transferCategoryUnlock, (std::vector<int>{0, 2}));
    // A price of 0 differs from the default of 5, so it must be written; had it been dropped, 5
    // would come back.
    EXPECT_EQ(again->nickChangeCost, 0);
    EXPECT_DOUBLE_EQ(again->rankingDuration, 604800000.0);
    EXPECT_FLOAT_EQ(again->supportFeeRate, 0.25f);
    EXPECT_EQ(again->healParams.healCosts.at(3), 9);
    EXPECT_EQ(again->healParams.adProbs.at(4), 40);
    EXPECT_EQ(saved.find("populariryMembersMult"), std::string::npos);
}

struct PopularityCase
{
    const char* name;
    // Spliced into assocParams behind a comma, so it must hold at least one key; the Neither row
    // names maxAdmins for that reason.
    const char* assoc;
    int multiplier;
};

const PopularityCase kPopularityCases[] = {
    {"OldSpelling", R"("populariryMembersMult": 7)", 7},
    {"WrittenSpelling", R"("popularityMembersMult": 6)", 6},
    {"OldSpellingWinsOverTheWrittenOne", R"("popularityMembersMult": 6, "populariryMembersMult": 7)", 7},
    {"Neither", R"("maxAdmins": 2)", 5},
};

class PopularityKey : public ::testing::TestWithParam<PopularityCase>
{
};

TEST_P(PopularityKey, BothSpellingsAreRead)
{
    const std::string row = std::string(R"({"assocParams": {"transferSlots": [], )") + GetParam().assoc +
                            R"(}, "aforoReward": {"qualityDiffFactors": []}, "injuryRanges": [],)"
                            R"( "fussionRanges": [], "fussionPrices": [], "duelParams": {},)"
                            R"( "cardsXpParams": {}, "healParams": {}})";
    EXPECT_EQ(LoadDef<CPlayerDef>(row)->assocParams.popularityMembersMult, GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Spellings, PopularityKey, ::testing::ValuesIn(kPopularityCases),
                         [](const ::testing::TestParamInfo<PopularityCase>& info)
                         { return info.param.name; });

TEST_F(PlayerContent, InjuryRowsAreKeptByLevelAndARepeatedLevelReplacesTheEarlier)
{
    ASSERT_EQ(player.injuryRanges.size(), 3u);
    EXPECT_EQ(player.injuryRanges.at(2).minDays, 6);
    // The rows come out sorted by level. The second number of a row is minDays, so the surviving
    // row for level 2 begins at 6 days.
    EXPECT_NE(Print(player.SaveToJSON()).find(R"("injuryRanges":[[1,1,2,60],[2,6,7,30],[3,9,9,10]])"),
              std::string::npos);
}

TEST_F(PlayerContent, InjuryDaysComeFromTheFirstCategoryPlusOneLevels)
{
    // Category 0 draws from level 1 alone, giving 1 or 2 days. Category 1 adds level 2, so 6 and 7
    // become possible but never 3 to 5. Category 4 asks for five levels and gets the three there
    // are. Setting the seed in each round makes a failing draw repeatable.
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        randomizer.Seed(seed);
        const int basic = player.SelectInjuryDays(0);
        EXPECT_TRUE(basic >= 1 && basic <= 2) << basic;
        const int bronze = player.SelectInjuryDays(1);
        EXPECT_TRUE(bronze == 1 || bronze == 2 || bronze == 6 || bronze == 7) << bronze;
        const int diamond = player.SelectInjuryDays(4);
        EXPECT_TRUE(diamond <= 9 && diamond >= 1) << "more categories than levels is fine";
    }
    testsupport::LogCapture log;
    // Category -1 plus one makes zero levels, so there is nothing to draw from and the answer is 0
    // days.
    EXPECT_EQ(player.SelectInjuryDays(-1), 0);
    EXPECT_EQ(PlayerWith("")->SelectInjuryDays(2), 0) << "no injury table";
    EXPECT_TRUE(log.Contains("no injury level"));
}

struct FusionCase
{
    const char* name;
    float draw;
    int minimum;
};

// A row's upper end belongs to it: 50 still picks the first row and 50.5 the second. A draw of 101
// lies past the whole sum and falls back to the last row instead of finding none.
const FusionCase kFusionCases[] = {
    {"Zero", 0.0f, 0},        {"EndOfTheFirstRow", 50.0f, 0}, {"JustPastTheFirstRow", 50.5f, 10},
    {"SecondRow", 85.0f, 10}, {"LastRow", 99.0f, 25},         {"PastEverySumTakesTheLast", 101.0f, 25},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one from PlayerContent.
class FusionRange : public PlayerContent, public ::testing::WithParamInterface<FusionCase>
{
};

TEST_P(FusionRange, TheRunningSumOfChancesPicksTheRow)
{
    const CPlayerDef::SFussionRange* range = player.GetFussionRangeFor(GetParam().draw);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->minimum, GetParam().minimum);
}

INSTANTIATE_TEST_SUITE_P(Draws, FusionRange, ::testing::ValuesIn(kFusionCases),
                         [](const ::testing::TestParamInfo<FusionCase>& info) { return info.param.name; });

TEST_F(PlayerContent, FusionPricesAndDraws)
{
    // A price holds from its threshold up to the next one: 0 and 99 both cost 500, and 100 is the
    // first to cost 1500. Below the first threshold the answer is 0.
    EXPECT_EQ(player.GetFussionPrice(-1), 0);
    EXPECT_EQ(player.GetFussionPrice(0), 500);
    EXPECT_EQ(player.GetFussionPrice(99), 500);
    EXPECT_EQ(player.GetFussionPrice(100), 1500);
    EXPECT_EQ(player.GetFussionPrice(250), 4000);
    EXPECT_NE(player.SelectFussionRange(), nullptr);
    testsupport::LogCapture log;
    // The fallback to the last row needs a row to fall back to; with an empty table the result is
    // null.
    EXPECT_EQ(PlayerWith("")->SelectFussionRange(), nullptr);
}

TEST_F(PlayerContent, ChallengeAttendanceModifier)
{
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        randomizer.Seed(seed);
        const float mod = player.GetChallengeAsistMod(1, 2);
        // The small margin allows for float rounding at both ends of the range.
        EXPECT_TRUE(mod >= 0.9f - 1e-6f && mod <= 1.1f + 1e-6f) << mod;
    }
    EXPECT_EQ(player.GetChallengeAsistMod(2, 1), 0.0f) << "the pair is ordered";
    EXPECT_FLOAT_EQ(player.GetChallengeAsistMod(2, 2), 1.0f);
}

TEST_F(PlayerContent, ChecksNameTheCheapPricesAndTheStartingTeam)
{
    std::string errors;
    // Validate passes on a row that FullValidate still has two complaints about, so one does not
    // stand in for the other.
    EXPECT_TRUE(player.Validate(errors));
    player.FullValidate(errors);
    EXPECT_EQ(errors, "PlayerDef 1: El precio premium de ver tactica no puede ser 0\n"
                      "PlayerDef 1: El precio de cambio de nick no puede ser 0\n");
    // The row leaves the nick price at its default of 5, so only the unknown team is reported.
    auto lost = PlayerWith(R"("ID": 3, "initTeamID": 77)");
    errors.clear();
    lost->FullValidate(errors);
    EXPECT_EQ(errors, "PlayerDef 3: La id del equipo inicial es invalida\n");
}

struct TierCase
{
    int level;
    int tier;
};

TEST(PlayerDef, TiersRanksAndLabels)
{
    // The cases sit on both sides of each border: 15 and 16, 39 and 40, 50 and 51.
    const TierCase cases[] = {{1, 1}, {15, 1}, {16, 2}, {39, 2}, {40, 3}, {50, 3}, {51, 4}};
    for (const TierCase& c : cases)
        EXPECT_EQ(CPlayerDef::GetTierForLvl(c.level), c.tier) << "level " << c.level;
    EXPECT_FALSE(CPlayerDef::IsValidTier(0));
    EXPECT_TRUE(CPlayerDef::IsValidTier(4));
    EXPECT_STREQ(CPlayerDef::GetPremiumRankLabel(4), "KRAKEN");
    EXPECT_STREQ(CPlayerDef::GetPremiumRankLabel(6), "");
    // Nothing is loaded into this object, so the rank limits do not depend on a table row.
    CPlayerDef player;
    EXPECT_EQ(player.GetPremiumRank(199), 0);
    EXPECT_EQ(player.GetPremiumRank(200), 1);
    EXPECT_EQ(player.GetPremiumRank(49999), 3);
    EXPECT_EQ(player.GetPremiumRank(50000), 4);
}
} // namespace

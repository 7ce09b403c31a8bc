// Levels and prestige: the checks of a level and the prestige a match wins or loses.
#include "DefsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace contenttest;

namespace
{
TEST(LevelDef, ChecksEachBound)
{
    TablesContent tables(FixtureTables("levels", {"LevelDefs.json"}));
    std::string errors;
    // The same string is used for both definitions. The first one must leave it empty, or its
    // messages could mix with those expected for the second.
    tables.Get().FindDefinition(21)->FullValidate(errors);
    EXPECT_EQ(errors, "") << "experience 0 is allowed";
    tables.Get().FindDefinition(22)->FullValidate(errors);
    // Definition 22 breaks all four bounds at once, which shows that validation goes on after the
    // first error and fixes the order of the messages.
    EXPECT_EQ(errors, "XP 22: El nivel no puede ser menor a 1\n"
                      "XP 22: La experiencia no puede ser menor a 0\n"
                      "XP 22: La recompensa no puede ser menor a 0\n"
                      "XP 22: Los huecos del banquillo no puede ser menor a 1\n");
}

struct GapCase
{
    const char* name;
    int q1;
    int q2;
    int gap;
};

// The gap is the difference as a whole percentage of the lower quality: 900 against 1000 gives 100
// * 100 / 900 = 11.1, cut to 11, in either order. A quality of 0 or below cannot serve as the
// divisor and gives INT_MAX, even when both teams are at 0.
const GapCase kGapCases[] = {
    {"Equal", 900, 900, 0},
    {"WeakerFirst", 900, 1000, 11},
    {"StrongerFirst", 1000, 900, 11},
    {"Double", 100, 200, 100},
    {"ZeroQualityIsTheLargestGap", 0, 900, INT_MAX},
    {"BothZero", 0, 0, INT_MAX},
    {"NegativeQuality", -4, 900, INT_MAX},
};

class QualityGap : public ::testing::TestWithParam<GapCase>
{
};

TEST_P(QualityGap, IsInPercentOfTheWeakerTeam)
{
    EXPECT_EQ(CPrestigeDef::GetQualityGap(GetParam().q1, GetParam().q2), GetParam().gap);
}

INSTANTIATE_TEST_SUITE_P(Teams, QualityGap, ::testing::ValuesIn(kGapCases),
                         [](const ::testing::TestParamInfo<GapCase>& info) { return info.param.name; });

// `result` is seen from the first team: 0 is a loss, 1 a draw and 2 a win. `prestige` is what that
// team gains, negative after a loss.
struct PrestigeCase
{
    const char* name;
    int q1;
    int q2;
    int result;
    int prestige;
};

const PrestigeCase kPrestigeCases[] = {
    {"WeakerWinsItsShare", 900, 1000, 2, 60},
    {"StrongerWinsItsShare", 1000, 900, 2, 40},
    {"StrongerLoses", 1000, 900, 0, -50},
    {"WeakerLoses", 900, 1000, 0, -20},
    {"EqualTeamsUseTheStrongerSideOfTheFirstStep", 900, 900, 1, 10},
    {"AZeroQualityTeamUsesTheLastStep", 0, 900, 2, 30},
    {"TwoZeroQualityTeamsDraw", 0, 0, 1, 15},
};

class MatchPrestige : public ::testing::TestWithParam<PrestigeCase>
{
};

TEST_P(MatchPrestige, FromTheNearestDefinitionAndTheStepOfTheGap)
{
    // Looks unused but must stay alive during the call: GetMatchPrestige() is static and takes no
    // manager, and without loaded tables it returns 0, as the last test here shows.
    TablesContent tables(FixtureTables("levels", {"Prestigue.json", "PrestigueSteps.json"}));
    const PrestigeCase& c = GetParam();
    EXPECT_EQ(CPrestigeDef::GetMatchPrestige(c.q1, c.q2, c.result), c.prestige);
}

INSTANTIATE_TEST_SUITE_P(Matches, MatchPrestige, ::testing::ValuesIn(kPrestigeCases),
                         [](const ::testing::TestParamInfo<PrestigeCase>& info) { return info.param.name; });

TEST(PrestigeStepDef, SharesOfALossRoundAndKeepTheirText)
{
    // The maximum of 30 is the base for the shares below. Each numbered key of the step is a
    // result and holds the weaker side's percentage first, then the stronger side's.
    auto prestige = LoadDef<CPrestigeDef>(R"({"ID": 1, "wtQuality": 100, "max": 30})");
    auto step =
        LoadDef<CPrestigeStepDef>(R"({"ID": 2, "qualityDiff": 5, "0": "20,50", "1": "10,30", "2": "7,3"})");
    // 200 against 100 makes the first team the stronger one, so a loss costs 50 percent of 30,
    // which is 15. With the qualities swapped it takes the weaker share of 20 percent and loses 6.
    // Equal teams use the stronger share: 30 percent of 30 is 9.
    EXPECT_EQ(CPrestigeStepDef::CalcPrestige(*prestige, *step, 200, 100, 0), -15);
    EXPECT_EQ(CPrestigeStepDef::CalcPrestige(*prestige, *step, 100, 200, 0), -6);
    EXPECT_EQ(CPrestigeStepDef::CalcPrestige(*prestige, *step, 100, 200, 2), 2) << "2.1 rounds to 2";
    EXPECT_EQ(CPrestigeStepDef::CalcPrestige(*prestige, *step, 100, 100, 1), 9);
    EXPECT_EQ(step->GetRewardProp(1).weaker, 10);
    EXPECT_EQ(step->GetRewardProp(1).stronger, 30);
    EXPECT_EQ(Print(step->SaveToJSON()), R"({"ID":2,"qualityDiff":5,"0":"20,50","1":"10,30","2":"7,3"})");
    // Neither a text with a single number nor a missing key is an error; what is not given counts
    // as a share of 0.
    auto partial = LoadDef<CPrestigeStepDef>(R"({"ID": 3, "0": "20"})");
    EXPECT_EQ(partial->GetRewardProp(0).stronger, 0) << "a missing number reads 0";
    EXPECT_EQ(partial->GetRewardProp(2).weaker, 0);
    EXPECT_EQ(CPrestigeDef::GetMatchPrestige(100, 200, 2), 0) << "no tables, no prestige";
}
} // namespace

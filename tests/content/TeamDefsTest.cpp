// Formations, strategies and teams: slot types, automatic formation changes, the strategy
// table, the potential-to-quality rule and the team lists.
#include "ContentTestSupport.h"
#include "DefRowSupport.h"

#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"

#include <gtest/gtest.h>

using contenttest::ExceptionRecorder;
using contenttest::FixtureRoot;
using contenttest::LoadRow;
using contenttest::SavesAs;
using contenttest::ScopedResourceRoot;

namespace
{
// Loads formations, strategies and teams from JSON rows and checks the rules built on them: which
// line a slot belongs to, which formation follows a substitution, how strategies compare and how
// potential becomes quality. Most tests need only one row, but choosing a formation automatically
// searches loaded content, so its fixture fills a content manager first. Saving is checked next to
// loading, which shows how missing or irregular input is written back. The row below is a 4-4-2
// with only two positions, the second without a y.
const char* const k442 =
    R"({"ID": 6401, "name": "##IDS_FORMATION_442##", "numDFs": 4, "numMFs": 4, "numFWs": 2,
    "formation": 442, "positions": [{"x": 160, "y": 40}, {"x": 64.5}]})";

// Slot 0 is the goalkeeper and the lines follow by their counts: with 4-4-2, slots 1 to 4 are type
// 1, 5 to 8 type 2, and from 9 on type 3. There is no upper limit, so slot 14 is still type 3,
// while negative slots give -1.
TEST(FormationDef, SlotTypesFollowTheLineCounts)
{
    auto def = LoadRow<CFormationDef>(k442);
    const struct
    {
        int slot;
        int type;
    } cases[] = {{-2, -1}, {-1, -1}, {0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {10, 3}, {14, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(def->GetSlotType(static_cast<CTeamDef::ETeamSlot>(c.slot)), c.type) << "slot " << c.slot;
    EXPECT_EQ(def->GetColorForPosition(CTeamDef::eSlotGoalkeeper), Utils::GetWhiteLightColor());
    EXPECT_EQ(def->GetColorForPosition(static_cast<CTeamDef::ETeamSlot>(2)), Utils::GetGreenLightColor());
    EXPECT_EQ(def->GetColorForPosition(static_cast<CTeamDef::ETeamSlot>(6)), Utils::GetYellowLightColor());
    EXPECT_EQ(def->GetColorForPosition(static_cast<CTeamDef::ETeamSlot>(10)), Utils::GetRedLightColor());
    EXPECT_EQ(def->GetColorForPosition(CTeamDef::eSlotNoneBench), Utils::GetGrayLightColor());
}

// A missing coordinate reads as 0 and is then written out when saving. A slot with no entry gives
// a default point, and a positions value that is not an array gives an empty list.
TEST(FormationDef, PositionsReadOnlyFromAnArray)
{
    auto def = LoadRow<CFormationDef>(k442);
    EXPECT_EQ(def->GetPositionForSlot(CTeamDef::eSlotGoalkeeper), kengine::Point(160, 40));
    EXPECT_EQ(def->GetPositionForSlot(static_cast<CTeamDef::ETeamSlot>(1)), kengine::Point(64.5f, 0));
    EXPECT_EQ(def->GetPositionForSlot(static_cast<CTeamDef::ETeamSlot>(7)), kengine::Point()) << "no entry";
    EXPECT_TRUE(SavesAs(*def, R"({"ID": 6401, "name": "##IDS_FORMATION_442##", "numDFs": 4, "numMFs": 4,
        "numFWs": 2, "formation": 442, "positions": [{"x": 160, "y": 40}, {"x": 64.5, "y": 0}]})"));
    auto noArray = LoadRow<CFormationDef>(R"({"ID": 6402, "positions": {"x": 1}})");
    EXPECT_TRUE(noArray->GetPositions().empty());
}

class AutoFormation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table must be set before LoadDefinitions reads it. Formations 11 and 13 have the
        // same counts on purpose, to show which one a search returns.
        content.SetDownloadedTable("FormationDefs.json", R"([
            {"ID": 11, "numDFs": 4, "numMFs": 4, "numFWs": 2, "positions": []},
            {"ID": 12, "numDFs": 3, "numMFs": 4, "numFWs": 3, "positions": []},
            {"ID": 13, "numDFs": 4, "numMFs": 4, "numFWs": 2, "positions": []},
            {"ID": 14, "numDFs": 5, "numMFs": 3, "numFWs": 2, "positions": []}])");
        content.LoadDefinitions();
        f442 = content.FindDefinition<CFormationDef>(11);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use f442
        // without checking it.
        ASSERT_NE(f442, nullptr);
    }
    // Turns a missing formation into 0, an id no row here uses, so the expected results can be
    // plain numbers.
    static int IdOf(const CFormationDef* def) { return def != nullptr ? def->GetID() : 0; }

    // Members are built in the order they are declared, so the empty resource root is already in
    // place when the content manager is created.
    ScopedResourceRoot root{FixtureRoot("empty")};
    CGameContentMgr content;
    const CFormationDef* f442 = nullptr;
};

// The line of the leaving type loses one player and the line of the entering type gains one, then
// a formation with those counts is looked up. From 4-4-2, a defender leaving for a forward gives
// 3-4-3, which is 12. If no loaded formation fits, the result is null, not the current formation.
TEST_F(AutoFormation, ChangesTheLinesOfTheLeavingAndEnteringTypes)
{
    const struct
    {
        int leaving;
        int entering;
        int expected;
    } cases[] = {
        {1, 3, 12},  // 3-4-3
        {0, 0, 11},  // the first formation with the same counts
        {1, 1, 11},  // same line
        {2, 1, 14},  // 5-3-2
        {3, 2, 0},   // 4-5-1 is not loaded
        {0, 3, 0},   // a goalkeeper leaving changes no line: 4-4-3
        {-1, -1, 11} // no position changes nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(IdOf(f442->CheckAutoFormation(static_cast<CCardDef::EType>(c.leaving),
                                                static_cast<CCardDef::EType>(c.entering))),
                  c.expected)
            << c.leaving << " -> " << c.entering;
    // The static search gets only the three counts, so it depends on the definitions the fixture
    // has loaded.
    EXPECT_EQ(IdOf(CFormationDef::SelectAutoFormation(3, 4, 3)), 12);
    EXPECT_EQ(IdOf(CFormationDef::SelectAutoFormation(2, 2, 2)), 0);
}

// The relation is not a ranking: each strategy gets 1 against two others and -1 against the other
// two. Swapping the arguments must flip the sign, so a change to one cell of the table needs the
// opposite change in its mirror cell.
TEST(StrategyDef, CompareFollowsTheTableAndIsAntisymmetric)
{
    const int table[5][5] = {
        {0, 1, -1, 1, -1}, {-1, 0, 1, -1, 1}, {1, -1, 0, -1, 1}, {-1, 1, 1, 0, -1}, {1, -1, -1, 1, 0},
    };
    for (int a = 0; a < 5; ++a)
    {
        for (int b = 0; b < 5; ++b)
        {
            const auto sa = static_cast<CStrategyDef::EStrategyType>(a);
            const auto sb = static_cast<CStrategyDef::EStrategyType>(b);
            EXPECT_EQ(CStrategyDef::Compare(sa, sb), table[a][b]) << a << " vs " << b;
            EXPECT_EQ(CStrategyDef::Compare(sa, sb), -CStrategyDef::Compare(sb, sa)) << a << " vs " << b;
        }
    }
    // One argument outside 0 to 4 is enough to make the result 0, on either side.
    const int outside[][2] = {{0, 7}, {7, 0}, {-1, 2}, {5, 5}};
    for (const auto& c : outside)
        EXPECT_EQ(CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(c[0]),
                                        static_cast<CStrategyDef::EStrategyType>(c[1])),
                  0);
}

// These labels are fixed Spanish words, not text ids to be looked up.
TEST(StrategyDef, Labels)
{
    const char* const labels[] = {"DEFENSIVO", "CONTROL", "OFENSIVO", "EQUILIBRADO", "CONTRAATAQUE", ""};
    for (int type = 0; type < 6; ++type)
        EXPECT_EQ(CStrategyDef::GetStrategyLabel(static_cast<CStrategyDef::EStrategyType>(type)),
                  labels[type]);
}

// The factors are a piece of JSON put into a strategy row. The potential lists goalkeeper,
// defenders, midfielders and attackers in that order, and expected holds the defence, midfield and
// attack quality.
struct QualityCase
{
    const char* name;
    const char* factors;
    CTeamDef::TPotential potential;
    int expected[3];
};

class PotentialToQuality : public ::testing::TestWithParam<QualityCase>
{
};

TEST_P(PotentialToQuality, EachLineIsTheRoundedWeightedSum)
{
    const QualityCase& c = GetParam();
    // A comma stands before the factors, so they cannot be left empty; the case without factors
    // passes a name instead.
    auto def = LoadRow<CStrategyDef>(std::string(R"({"ID": 6301, "type": 3, )") + c.factors + "}");
    CTeamDef::TQuality quality;
    def->ApplyToTeamPotential(c.potential, &quality);
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(quality.values[line], c.expected[line]) << "line " << line;
}

// Each line sums potential times factor over the four positions and rounds once at the end. For
// AllFactorsOfALine that is 25 + 100 + 75 + 50 = 250. In HalfRoundsUp, 5 x 0.5 = 2.5 becomes 3,
// while 5 x 0.25 = 1.25 becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Strategy, PotentialToQuality,
    ::testing::Values(
        QualityCase{
            "OwnPositionPerLine", R"("LDDF": 1, "LMMD": 1, "LAAT": 1)", {{10, 20, 30, 40}}, {20, 30, 40}},
        QualityCase{"HalfRoundsUp", R"("LDGK": 0.5, "LMGK": 0.5, "LAGK": 0.25)", {{5, 0, 0, 0}}, {3, 3, 1}},
        QualityCase{"AllFactorsOfALine",
                    R"("LDGK": 0.25, "LDDF": 0.5, "LDMD": 0.25, "LDAT": 0.125)",
                    {{100, 200, 300, 400}},
                    {250, 0, 0}},
        QualityCase{"AbsentFactorsAreZero", "\"name\": \"x\"", {{99, 99, 99, 99}}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<QualityCase>& info) { return std::string(info.param.name); });

// Factors absent from the row read as 0, and so does a line number out of range.
TEST(StrategyDef, FactorsReadAndWrittenInTheirOrder)
{
    auto def = LoadRow<CStrategyDef>(R"({"ID": 6302, "type": 1, "name": "##IDS_STRATEGY_CONTROL##",
        "LDGK": 0.25, "LMMD": 1.5, "LAAT": 0.75})");
    EXPECT_FLOAT_EQ(def->GetLineModifier(CStrategyDef::eLineControl, CCardDef::eTypeMidfielder), 1.5f);
    EXPECT_FLOAT_EQ(def->GetLineModifier(CStrategyDef::eLineAttack, CCardDef::eTypeDefender), 0.0f);
    EXPECT_FLOAT_EQ(def->GetLineModifier(static_cast<CStrategyDef::ELineType>(5), CCardDef::eTypeGoalkeeper),
                    0.0f);
    // All twelve factors are written even though the row gave three, grouped by line and with the
    // positions in the same order within each line.
    EXPECT_EQ(contenttest::KeyOrder(contenttest::Saved(*def).get()),
              "ID,type,name,LDGK,LDDF,LDMD,LDAT,LMGK,LMDF,LMMD,LMAT,LAGK,LADF,LAMD,LAAT");
    def->SetLineModifier(CStrategyDef::eLineAttack, CCardDef::eTypeDefender, 2.0f);
    EXPECT_FLOAT_EQ(def->GetLineModifier(CStrategyDef::eLineAttack, CCardDef::eTypeDefender), 2.0f);
}

// A player's index in the list becomes the slot, so SetPlayer(0) replaces 3001 and SetPlayer(3)
// adds a fourth entry. Saving writes the players in slot order without the slot numbers. Bench
// players are simply added at the end.
TEST(TeamDef, LineUpBenchAndStrategiesReadAndWrittenBack)
{
    auto def = LoadRow<CTeamDef>(
        R"({"ID": 7901, "name": "Atletico Brisamar", "formId": 6401, "straIds": [6301, 6303],
        "category": 2, "ccode": "ESP", "shieldId": "shield_1", "shirtId": "shirt_1",
        "players": [3001, 3003, 3004], "bench": [3002]})");
    EXPECT_EQ(def->GetPlayers(), (std::map<int, int>{{0, 3001}, {1, 3003}, {2, 3004}}));
    EXPECT_EQ(def->GetBench(), std::vector<int>{3002});
    EXPECT_EQ(def->GetStrategyIds(), (std::vector<int>{6301, 6303}));
    def->SetPlayer(3, 3010);
    def->SetPlayer(0, 3005);
    def->AddBenchPlayer(3011);
    EXPECT_TRUE(
        SavesAs(*def, R"({"ID": 7901, "name": "Atletico Brisamar", "formId": 6401, "straIds": [6301, 6303],
        "ccode": "ESP", "shieldId": "shield_1", "shirtId": "shirt_1", "category": 2,
        "players": [3005, 3003, 3004, 3010], "bench": [3002, 3011]})"))
        << contenttest::SavedText(*def);
    // The two defaults differ: a new object starts at -1, but loading a row without formId sets 0.
    // Code that looks for a team with no formation has to expect both.
    EXPECT_EQ(CTeamDef().GetFormationId(), -1) << "a team built in code";
    EXPECT_EQ(LoadRow<CTeamDef>(R"({"ID": 1, "straIds": [], "players": [], "bench": []})")->GetFormationId(),
              0);
}

// Each round renames one key inside the text, so the row stays valid JSON and lacks just that
// list. The recorder is created anew every time, so an exception from one round cannot satisfy the
// next.
TEST(TeamDef, EachListIsRequired)
{
    for (const char* missing : {"straIds", "players", "bench"})
    {
        std::string row = R"({"ID": 1, "straIds": [], "players": [], "bench": []})";
        const std::string key = std::string("\"") + missing + "\"";
        row.replace(row.find(key), key.size(), "\"other\"");
        ExceptionRecorder exceptions;
        LoadRow<CTeamDef>(row);
        EXPECT_FALSE(exceptions.Texts().empty()) << missing;
    }
}
} // namespace

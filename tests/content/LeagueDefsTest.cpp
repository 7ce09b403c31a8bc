// Leagues: the fixture tables are round robins, prize pools and points per position, the
// streak record and the league checks.
#include "ContentTestSupport.h"
#include "DefRowSupport.h"

#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

using contenttest::ExceptionRecorder;
using contenttest::FixtureRoot;
using contenttest::LoadRow;
using contenttest::SavesAs;
using contenttest::ScopedResourceRoot;

namespace
{
// The parameter is the number of clubs. A table has one row per club and one column per day, and
// each cell holds the rival's index, counted from 0.
class FixtureTable : public ::testing::TestWithParam<int>
{
};

TEST_P(FixtureTable, IsARoundRobin)
{
    const int clubs = GetParam();
    std::vector<std::vector<int>> table;
    // An ASSERT, because the loops below index the table and would read out of range if parsing
    // had failed.
    ASSERT_TRUE(CLeagueDef::ParseFixtureTable(CLeagueDef::GetFixtureTableText(clubs), clubs, table));
    ASSERT_EQ(static_cast<int>(table.size()), clubs);
    std::set<std::pair<int, int>> pairs;
    // With an even number of clubs each one needs clubs - 1 days to meet all the others once, for
    // example 3 days for 4 clubs.
    for (int day = 0; day < clubs - 1; ++day)
    {
        std::set<int> playing;
        for (int club = 0; club < clubs; ++club)
        {
            const int rival = table[club][day];
            // Both bounds are asserted before `rival` is used as a row index a few lines down. An
            // EXPECT would carry on and read outside the table.
            ASSERT_GE(rival, 0);
            ASSERT_LT(rival, clubs);
            EXPECT_NE(rival, club) << "day " << day;
            // If club 0 meets club 1 on a day, row 1 must name club 0 on that same day; otherwise
            // the two sides would disagree about who plays.
            EXPECT_EQ(table[rival][day], club)
                << "club " << club << " day " << day << ": pairing not symmetric";
            // insert() reports false in `second` when the rival was already drawn that day, which
            // would put one club in two matches.
            EXPECT_TRUE(playing.insert(rival).second) << "club " << rival << " plays twice on day " << day;
            // Each match is seen twice, once from either side. Counting it only from the lower
            // index keeps a correct second sighting from looking like a repeated pairing.
            if (club < rival)
            {
                EXPECT_TRUE(pairs.insert({club, rival}).second) << club << "-" << rival << " meet twice";
            }
        }
    }
    // For 4 clubs this is 4 * 3 / 2 = 6 pairs, which are 3 days of 2 matches; for 8 clubs it is
    // 28. Together with the check for repeats it proves that no pair is left out.
    EXPECT_EQ(static_cast<int>(pairs.size()), clubs * (clubs - 1) / 2) << "every pair meets once per half";
}

INSTANTIATE_TEST_SUITE_P(Leagues, FixtureTable, ::testing::Values(4, 6, 8),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::to_string(info.param) + "Clubs"; });

TEST(FixtureTableText, FourClubsPairAsPublished)
{
    std::vector<std::vector<int>> table;
    ASSERT_TRUE(CLeagueDef::ParseFixtureTable(CLeagueDef::PLAYERS_DAYS_4, 4, table));
    // Row 0 says that club 0 meets 1, 2 and 3 in turn. The first column reads 1, 0, 3, 2, so the
    // first day is 0 against 1 and 2 against 3.
    EXPECT_EQ(table, (std::vector<std::vector<int>>{{1, 2, 3}, {0, 3, 2}, {3, 0, 1}, {2, 1, 0}}));
    // Five clubs have no table of their own and get the one for four, so a text being returned
    // does not mean that it suits the number asked for.
    EXPECT_STREQ(CLeagueDef::GetFixtureTableText(5), CLeagueDef::PLAYERS_DAYS_4);
    EXPECT_STREQ(CLeagueDef::GetFixtureTableText(6), CLeagueDef::PLAYERS_DAYS_6);
    EXPECT_STREQ(CLeagueDef::GetFixtureTableText(8), CLeagueDef::PLAYERS_DAYS_8);
    // Parsing fails when the count does not match the text, so callers must check the result
    // before they use the table.
    EXPECT_FALSE(CLeagueDef::ParseFixtureTable(CLeagueDef::PLAYERS_DAYS_4, 6, table))
        << "a text of another size";
}

struct PoolCase
{
    const char* name;
    const char* text;
    std::map<int, float> weights;
    std::map<int, int> amounts;
};

class RewardPool : public ::testing::TestWithParam<PoolCase>
{
};

TEST_P(RewardPool, EntriesGiveWeightAndAmount)
{
    CLeagueDef::TRewardPool pool;
    // An item that no case uses, so a pool that was only added to would fail the comparison of the
    // maps.
    pool.weights[999] = 1.0f; // emptied first
    CLeagueDef::ParseRewardPool(GetParam().text, pool);
    EXPECT_EQ(pool.weights, GetParam().weights);
    EXPECT_EQ(pool.amounts, GetParam().amounts);
}

// An entry reads (item, amount, n) and weighs 100 / n: (501,1,2) gives 50 and (502,3,4) gives 25.
// A repeated item is replaced, not summed, so 501 ends with weight 100 and amount 7. Entries with
// too few numbers, or with 0 as the divisor, are skipped while the readable ones after them are
// still taken.
INSTANTIATE_TEST_SUITE_P(
    Leagues, RewardPool,
    ::testing::Values(
        PoolCase{"TwoEntries", "(501,1,2)-(502,3,4)", {{501, 50.0f}, {502, 25.0f}}, {{501, 1}, {502, 3}}},
        PoolCase{"LastEntryOfAnItemWins", "(501,1,2)-(501,7,1)", {{501, 100.0f}}, {{501, 7}}},
        PoolCase{"UnreadableEntriesSkipped", "x-(5,1)-(6,1,0)-(7,2,5)", {{7, 20.0f}}, {{7, 2}}},
        PoolCase{"Empty", "", {}, {}}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.name); });

// The raw strings need the delimiter j because the prize texts contain a closing parenthesis
// followed by a quote, which would end a plain raw string. The key "prevLeage" is spelled the way
// it is read and written, so it must not be changed here alone.
const char* const kLeague = R"j({"ID": 6501, "label": "league_basic", "name": "##IDS_LEAGUE_BASIC##",
    "desc": "##IDS_LEAGUE_DESC##", "ticketsCost": 1, "leaguePoints": 150, "MTValue": 1.25, "relegationPoints": 20,
    "prevLeage": -1, "nextLeague": 6502, "numItemsChangeTS": 1, "winPoints": 3, "drawPoints": 1, "losePoints": 0,
    "numPlayers": 6, "qualityDiff": 200, "revealStratLeagueCost": 2, "revealStratDuelCost": 3, "leagueType": 1,
    "rewardsStrings": ["(100,2000,1)-(101,5,4)", "(100,1000,1)"], "rewardPoints": [30, 20, 10]})j";

TEST(LeagueDef, PointsPerPositionFillUpToTheNumberOfClubs)
{
    auto def = LoadRow<CLeagueDef>(kLeague);
    // Three points for six clubs are padded with zeros to one entry per club. Positions outside
    // the list, such as 7 or -1, give 0 and are not an error.
    EXPECT_EQ(def->GetRewardPoints(), (std::vector<int>{30, 20, 10, 0, 0, 0}));
    EXPECT_EQ(def->GetPointsReward(0), 30);
    EXPECT_EQ(def->GetPointsReward(5), 0);
    EXPECT_EQ(def->GetPointsReward(7), 0);
    EXPECT_EQ(def->GetPointsReward(-1), 0);
    // The entry (101,5,4) weighs 100 / 4 = 25.
    EXPECT_FLOAT_EQ(def->GetRewardPool(0).weights.at(101), 25.0f);
    EXPECT_TRUE(def->GetRewardPool(2).weights.empty()) << "a missing third text is empty";
    EXPECT_EQ(def->GetType(), CChampionshipDef::eTypeLeague);
    // The saved row shows the lists after filling: a third, empty prize text and three zeros after
    // the points. Saving a loaded league can therefore change its row.
    EXPECT_TRUE(SavesAs(*def, R"j({"ID": 6501, "label": "league_basic", "name": "##IDS_LEAGUE_BASIC##",
        "desc": "##IDS_LEAGUE_DESC##", "ticketsCost": 1, "leaguePoints": 150, "leagueType": 1, "MTValue": 1.25,
        "relegationPoints": 20, "prevLeage": -1, "nextLeague": 6502, "numItemsChangeTS": 1, "winPoints": 3,
        "drawPoints": 1, "losePoints": 0, "numPlayers": 6, "revealStratLeagueCost": 2, "revealStratDuelCost": 3,
        "qualityDiff": 200, "rewardsStrings": ["(100,2000,1)-(101,5,4)", "(100,1000,1)", ""],
        "rewardPoints": [30, 20, 10, 0, 0, 0]})j"))
        << contenttest::SavedText(*def);
    // Changing the number of clubs resizes the points at once. Going from six to four drops the
    // last two entries and keeps the leading ones.
    def->SetNumPlayers(4);
    EXPECT_EQ(def->GetRewardPoints(), (std::vector<int>{30, 20, 10, 0}));
}

TEST(LeagueDef, DefaultsAndRequiredLists)
{
    // The prize list has to be present even though it is empty. Without "numPlayers" there are no
    // clubs, so leaving out "rewardPoints" is accepted here.
    auto def = LoadRow<CLeagueDef>(R"j({"ID": 1, "rewardsStrings": []})j");
    EXPECT_EQ(def->GetPrevLeague(), 0);
    EXPECT_EQ(def->GetQualityDiff(), INT_MAX) << "any gap of league points";
    EXPECT_TRUE(def->GetRewardPoints().empty()) << "no clubs, rewardPoints not read";
    // The first row lacks the prize texts. The second has clubs but no points list, which becomes
    // required as soon as there are clubs.
    for (const char* row :
         {R"j({"ID": 1, "rewardPoints": []})j", R"j({"ID": 1, "numPlayers": 2, "rewardsStrings": []})j"})
    {
        // Created before the load and anew for each row, so that an exception from the first row
        // cannot make the second one pass.
        ExceptionRecorder exceptions;
        LoadRow<CLeagueDef>(row);
        EXPECT_FALSE(exceptions.Texts().empty()) << row;
    }
}

TEST(LeagueStrike, FreshRecordHasFiveEmptyResults)
{
    CLeagueDef::TLeagueStrike strike;
    // Loading from null is allowed and gives the fresh state: zero counts and five results of -1.
    strike.LoadFromJSON(nullptr);
    EXPECT_EQ(strike.won + strike.drawn + strike.lost, 0);
    contenttest::TJson saved(strike.SaveToJSON());
    contenttest::TJson expected = contenttest::ParseJson(
        R"j({"matchsWon": 0, "matchsDraw": 0, "matchsLost": 0, "lastStrike": [-1, -1, -1, -1, -1]})j");
    // cJSON_Compare ignores the order of keys in an object, so this pins the values but not the
    // layout. The last argument makes key names case-sensitive.
    EXPECT_TRUE(cJSON_Compare(saved.get(), expected.get(), 1));

    contenttest::TJson stored =
        contenttest::ParseJson(R"j({"matchsWon": 4, "matchsLost": 1, "lastStrike": [2, 0]})j");
    // Starts as a copy holding five results of -1, to show that loading replaces them. The stored
    // list of two stays at two and is not padded, and the missing "matchsDraw" reads as 0.
    CLeagueDef::TLeagueStrike loaded = strike;
    loaded.LoadFromJSON(stored.get());
    EXPECT_EQ(loaded.won, 4);
    EXPECT_EQ(loaded.drawn, 0);
    EXPECT_EQ(loaded.lastResults, (std::deque<int>{2, 0}));
    CLeagueDef::TLeagueStrike copy(loaded);
    EXPECT_EQ(copy.lastResults, loaded.lastResults);
}

TEST(LeagueStrike, ASavedRunWithoutItsResultsStartsFreshInsteadOfRaising)
{
    // Lives for the whole test, so the final check covers each of the loads below.
    contenttest::ExceptionRecorder exceptions;
    CLeagueDef::TLeagueStrike strike;
    strike.Init();
    strike.Init();
    EXPECT_EQ(strike.lastResults.size(), 5u) << "a second Init does not add five more";
    // "lastStrike" holds a text instead of an array. The count beside it is still read, and only
    // the results fall back to five times -1.
    contenttest::TJson stored = contenttest::ParseJson(R"j({"matchsWon": 2, "lastStrike": "none"})j");
    strike.LoadFromJSON(stored.get());
    EXPECT_EQ(strike.won, 2);
    EXPECT_EQ(strike.lastResults, (std::deque<int>{-1, -1, -1, -1, -1}));
    // Seven stored results, two more than a record keeps, so loading has to shorten the list.
    contenttest::TJson longer = contenttest::ParseJson(R"j({"lastStrike": [2, 2, 1, 0, 2, 2, 1]})j");
    strike.LoadFromJSON(longer.get());
    EXPECT_EQ(strike.lastResults.size(), 5u) << "the last five results only";
    // The root is an array, so there are no named values to read. The record must cope with that
    // quietly, since the last line expects no exception.
    contenttest::TJson notAnObject = contenttest::ParseJson("[1, 2]");
    strike.LoadFromJSON(notAnObject.get());
    EXPECT_EQ(strike.won, 0);
    EXPECT_TRUE(exceptions.Texts().empty());
}

// Gets joined to the string literal written before it, so that literal must end with a comma and a
// space. It holds the costs and points that a league needs to pass the rules; values it leaves
// out, such as qualityDiff, pass with their defaults.
#define LEAGUE_VALID_COSTS                                                                                   \
    R"j("ticketsCost": 1, "winPoints": 3, "drawPoints": 1, "revealStratLeagueCost": 1, "revealStratDuelCost": 1)j"

// `keys` is a fragment of JSON placed inside the row of league 62, and `expected` is the complete
// error text, empty for a valid league.
struct LeagueRuleCase
{
    const char* name;
    const char* keys;
    const char* expected;
};

class LeagueRules : public ::testing::TestWithParam<LeagueRuleCase>
{
protected:
    void SetUp() override
    {
        // The tables must be set before LoadDefinitions() reads them. Items 100 and 101 exist for
        // the prize checks, and league 61 exists only to be a valid neighbour of league 62, the
        // one under test.
        content.SetDownloadedTable("ItemDefs.json", R"j([{"ID": 100}, {"ID": 101}])j");
        content.SetDownloadedTable("LigueDefs.json", std::string(R"j([{"ID": 61, "rewardsStrings": []},
            {"ID": 62, "rewardPoints": [], )j") + GetParam().keys +
                                                         "}]");
        content.LoadDefinitions();
    }
    // Declared before the manager, so the resource root is in place when the manager is built and
    // is released only after the manager is gone.
    ScopedResourceRoot root{FixtureRoot("empty")};
    CGameContentMgr content;
};

TEST_P(LeagueRules, OneLinePerBrokenRule)
{
    const CLeagueDef* def = content.GetLeagueDefById(62);
    ASSERT_NE(def, nullptr);
    std::string errors;
    def->FullValidate(errors);
    EXPECT_EQ(errors, GetParam().expected);
}

// "Neighbours" omits prevLeage, which then loads as 0; no league has that ID, so it is reported,
// whereas -1 means no neighbour and passes. In "Scalars" the repeated cost line comes from two
// separate keys, the league and the duel cost. In "Pools" an amount of 0 survives parsing and is
// caught only by this check.
INSTANTIATE_TEST_SUITE_P(
    Leagues, LeagueRules,
    ::testing::Values(
        LeagueRuleCase{
            "Clean",
            R"j("prevLeage": -1, "nextLeague": 61, "rewardsStrings": ["(100,1,1)"], )j" LEAGUE_VALID_COSTS,
            ""},
        LeagueRuleCase{"Neighbours", R"j("nextLeague": 77, "rewardsStrings": [], )j" LEAGUE_VALID_COSTS,
                       "Liga 62: Id de liga previa incorrecta\nLiga 62: Id de siguiente liga incorrecta\n"},
        LeagueRuleCase{
            "Scalars",
            R"j("prevLeage": -1, "nextLeague": -1, "rewardsStrings": [], "leagueType": -1, "ticketsCost": 0,
                          "winPoints": 0, "drawPoints": 0, "losePoints": 1, "revealStratLeagueCost": 0,
                          "revealStratDuelCost": -1, "qualityDiff": 0)j",
            "Liga 62: El tipo es incorrecto\n"
            "Liga 62: El coste en tickets no puede ser 0\n"
            "Liga 62: Los puntos por victoria no pueden ser 0 o negativos\n"
            "Liga 62: Los puntos por empate no pueden ser 0 o negativos\n"
            "Liga 62: Los puntos por derrota no pueden ser positivos\n"
            "Liga 62: El coste por revelar estrategia no pueden ser 0 o negativo\n"
            "Liga 62: El coste por revelar estrategia no pueden ser 0 o negativo\n"
            "Liga 62: La diferencia de calidad no pueden ser 0 o negativo\n"},
        LeagueRuleCase{"Pools", R"j("prevLeage": -1, "nextLeague": -1,
                          "rewardsStrings": ["(100,1,1)-(555,0,2)", "", "(101,0,4)"], )j" LEAGUE_VALID_COSTS,
                       "Liga 62: La id de item 555 es incorrecta\n"
                       "Liga 62: La id de item 555 es incorrecta\n"
                       "Liga 62: la cantidad del item 555 no puede ser 0\n"
                       "Liga 62: la cantidad del item 101 no puede ser 0\n"}),
    [](const ::testing::TestParamInfo<LeagueRuleCase>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
TEST(SampleLeagues, FiveChainedTiersWithFixturesAndBots)
{
    // Points at the assets of the source tree instead of a fixture, so this test fails when the
    // sample data itself becomes inconsistent.
    ScopedResourceRoot root{std::string(KESTROVA_SOURCE_DIR) + "/assets"};
    CGameContentMgr content;
    content.Init(CGameContentMgr::TInitInfo());
    content.LoadDefinitions();
    const std::vector<const CLeagueDef*>& leagues = content.GetLeagueDefs();
    ASSERT_EQ(leagues.size(), 5u);
    // The walk starts at the league for 0 points and then follows the links between leagues, so it
    // tests the chain and not the order of the list.
    const CLeagueDef* tier = content.GetLeagueDefByPoints(0);
    // Relies on the league types being consecutive values. Each step must find the next type; a
    // chain that ends early stops at the ASSERT, and one that skips a tier fails the type
    // comparison.
    for (int type = CLeagueDef::eLeagueBasic; type <= CLeagueDef::eLeagueDiamond; ++type)
    {
        ASSERT_NE(tier, nullptr) << "tier " << type;
        EXPECT_EQ(tier->GetLeagueType(), type);
        std::vector<std::vector<int>> table;
        EXPECT_TRUE(CLeagueDef::ParseFixtureTable(CLeagueDef::GetFixtureTableText(tier->GetNumPlayers()),
                                                  tier->GetNumPlayers(), table))
            << tier->GetID() << " has a fixture table for its clubs";
        // Teams and members lost are looked up with the league type, not the league ID, so each
        // type needs entries in those tables as well.
        EXPECT_FALSE(content.GetTeamDefsByCategory(type).empty()) << "bots of tier " << type;
        EXPECT_NE(content.GetMembersLostDef(type), nullptr) << "members lost of tier " << type;
        for (int place = 0; place < 3; ++place)
            EXPECT_FALSE(tier->GetRewardPool(place).weights.empty()) << tier->GetID() << " place " << place;
        std::string errors;
        tier->FullValidate(errors);
        EXPECT_EQ(errors, "");
        // -1 marks the end of the chain and is turned into null here, so it is never looked up as
        // an ID. After the last tier the pointer must be null, which also rules out a chain that
        // leads back to an earlier league.
        tier = tier->GetNextLeague() == -1 ? nullptr : content.GetLeagueDefById(tier->GetNextLeague());
    }
    EXPECT_EQ(tier, nullptr) << "the diamond league is the last";
}
} // namespace

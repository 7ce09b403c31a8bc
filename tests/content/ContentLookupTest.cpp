// Lookups by id and by key, with their thresholds, ties, cycles and nulls.
#include "ContentTestSupport.h"

#include "logic/GameRandomizer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>

using contenttest::FixtureRoot;
using contenttest::ScopedResourceRoot;

namespace
{
// Pairs of table file name and JSON text, handed to the manager in the order written.
typedef std::vector<std::pair<const char*, std::string>> TTables;

// Loads the empty fixture with the given tables in place of the shipped ones.
class LookupContent : public ::testing::Test
{
protected:
    // The tables are set first and loaded afterwards, since a download given after LoadDefinitions
    // would come too late for the indexes that the lookups use.
    void Load(const TTables& tables)
    {
        for (const auto& table : tables)
            content.SetDownloadedTable(table.first, table.second);
        content.LoadDefinitions();
    }
    // Turns a null result into 0, so that one integer can express both a found row and none. This
    // works because the rows in these tests have ids other than 0.
    static int IdOf(const CGameObjectDef* def) { return def ? def->GetID() : 0; }
    template <typename T> static std::vector<int> Ids(const std::vector<const T*>& defs)
    {
        std::vector<int> ids;
        for (const T* def : defs)
            ids.push_back(IdOf(def));
        return ids;
    }

    // Declared before the manager so that the resource root is already redirected when the manager
    // is built and still is when it is destroyed.
    ScopedResourceRoot root{FixtureRoot("empty")};
    CGameContentMgr content;
};

// Rows 42 and 43 share the threshold 100 to test the tie, and the wide gap up to 300 leaves room
// for a key between thresholds.
const char* const kLeagues = R"([
    {"ID": 41, "leaguePoints": 10, "rewardsStrings": [], "rewardPoints": []},
    {"ID": 42, "leaguePoints": 100, "rewardsStrings": [], "rewardPoints": []},
    {"ID": 43, "leaguePoints": 100, "rewardsStrings": [], "rewardPoints": []},
    {"ID": 44, "leaguePoints": 300, "rewardsStrings": [], "rewardPoints": []}])";

// One key and the row it should find, shared by the three threshold lookups below.
struct KeyCase
{
    const char* name;
    int key;
    int expected; // id, 0 for null
};

class LeagueByPoints : public LookupContent, public ::testing::WithParamInterface<KeyCase>
{
};

// Finds the highest threshold that the points reach. With 99 points only the 10 of row 41
// qualifies; with 299 the threshold 100 wins, and of its two rows the earlier one, 42. Below 10
// points there is no league and the result is null, unlike the two lookups that follow.
TEST_P(LeagueByPoints, TakesTheHighestThresholdNotAbove)
{
    Load({{"LigueDefs.json", kLeagues}});
    EXPECT_EQ(IdOf(content.GetLeagueDefByPoints(GetParam().key)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Points, LeagueByPoints,
                         ::testing::Values(KeyCase{"BelowEveryThreshold", 9, 0},
                                           KeyCase{"OnTheFirst", 10, 41}, KeyCase{"BetweenTwo", 99, 41},
                                           KeyCase{"TieGivesTheEarlier", 100, 42},
                                           KeyCase{"AboveTheTie", 299, 42}, KeyCase{"TheTop", 5000, 44}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

class AssocTransferByQuality : public LookupContent, public ::testing::WithParamInterface<KeyCase>
{
};

// The first row from the end whose minimum is reached wins: for 250, row 3 needs 400 and is passed
// over, and row 2 needs 200 and is taken. If none qualifies, the first row is the fallback, so 50
// gives row 1 although that row asks for 100.
TEST_P(AssocTransferByQuality, ScansFromTheEnd)
{
    Load({{"AssocTransfers.json", R"([{"ID": 1, "minQuality": 100}, {"ID": 2, "minQuality": 200},
                                      {"ID": 3, "minQuality": 400}])"}});
    EXPECT_EQ(IdOf(content.GetAssocTransferByQuality(GetParam().key)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Quality, AssocTransferByQuality,
                         ::testing::Values(KeyCase{"BelowEveryRowGivesTheFirst", 50, 1},
                                           KeyCase{"OnTheFirst", 100, 1}, KeyCase{"Between", 250, 2},
                                           KeyCase{"AboveAll", 999, 3}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

class PrestigeStepByDiff : public LookupContent, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(PrestigeStepByDiff, TakesTheLastStepNotAbove)
{
    // The rows are out of order on purpose. A difference of 0 must give row 5, the smallest step,
    // although row 20 stands first in the file, so the lookup has to work on sorted steps.
    Load({{"PrestigueSteps.json", R"([{"ID": 20, "qualityDiff": 20}, {"ID": 5, "qualityDiff": 5},
                                      {"ID": 10, "qualityDiff": 10}])"}});
    EXPECT_EQ(IdOf(content.GetPrestigeStepByQualityDiff(GetParam().key)), GetParam().expected);
}

// A difference of 15 passes the steps 5 and 10 but not 20, so it gives 10. A value beyond the last
// step stays on the last one.
INSTANTIATE_TEST_SUITE_P(Diff, PrestigeStepByDiff,
                         ::testing::Values(KeyCase{"BelowTheFirstGivesTheFirst", 0, 5},
                                           KeyCase{"OnAStep", 10, 10}, KeyCase{"Between", 15, 10},
                                           KeyCase{"Huge", 1000000, 20}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

struct PrestigeCase
{
    const char* name;
    const char* table;
    int quality;
    // Id of the row expected, or 0 for null.
    int expected;
};

class PrestigeByWorstQuality : public LookupContent, public ::testing::WithParamInterface<PrestigeCase>
{
};

// The search halves the sorted rows and keeps the nearest one it has probed so far. A later probe
// replaces it only when it is strictly nearer, so the order of the probes decides ties.
TEST_P(PrestigeByWorstQuality, HalvesTowardsTheNearestRow)
{
    Load({{"Prestigue.json", GetParam().table}});
    EXPECT_EQ(IdOf(content.GetPrestigeByWorstQuality(GetParam().quality)), GetParam().expected);
}

// Shuffled in the file, so the cases that use it depend on the sort at load as well as on the
// search.
const char* const kFourPrestige = R"([{"ID": 40, "wtQuality": 40}, {"ID": 10, "wtQuality": 10},
                                      {"ID": 30, "wtQuality": 30}, {"ID": 20, "wtQuality": 20}])";
const char* const kFivePrestige = R"([{"ID": 10, "wtQuality": 10}, {"ID": 20, "wtQuality": 20},
    {"ID": 30, "wtQuality": 30}, {"ID": 40, "wtQuality": 40}, {"ID": 50, "wtQuality": 50}])";

// With rows 10, 20, 30 and 40 the first probe is 30. Quality 24 is 6 away from it and 4 from 20,
// so 20 wins. Quality 26 is 4 away from 30 and 6 from 20, so the first probe stands. Quality 35 is
// 5 away from both 30 and 40, and the earlier probe, 30, is kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrestigeByWorstQuality,
    ::testing::Values(PrestigeCase{"ExactValue", kFourPrestige, 30, 30},
                      PrestigeCase{"NearerToTheLower", kFourPrestige, 24, 20},
                      PrestigeCase{"NearerToTheUpperStopsAtTheFirstProbe", kFourPrestige, 26, 30},
                      PrestigeCase{"EqualDistanceKeepsTheEarlierProbe", kFourPrestige, 35, 30},
                      PrestigeCase{"BelowAll", kFourPrestige, 5, 10},
                      PrestigeCase{"AboveAll", kFourPrestige, 100, 40},
                      PrestigeCase{"FiveRowsWalkDown", kFivePrestige, 12, 10},
                      PrestigeCase{"OneRow", R"([{"ID": 7, "wtQuality": 70}])", 1, 7},
                      PrestigeCase{"NoRows", "[]", 1, 0}),
    [](const ::testing::TestParamInfo<PrestigeCase>& info) { return info.param.name; });

// Builds rows for day 1 to the given day with ids 1001 upwards, so the id tells the position in
// the list: index i has id 1001 + i. Zero days give an empty array.
std::string DailyBonusTable(int days)
{
    std::string table = "[";
    // The second operand is made a std::string because the separator before it is a plain
    // character pointer, and two such pointers cannot be added.
    for (int day = 1; day <= days; ++day)
        table += (day > 1 ? "," : "") + std::string("{\"ID\":") + std::to_string(1000 + day) +
                 ",\"day\":" + std::to_string(day) + "}";
    return table + "]";
}

struct DailyBonusCase
{
    const char* name;
    int buckets;
    int day;
    // Position in the list counted from 0, whereas the day in the table counts from 1.
    int expectedIndex; // -1 for null
};

class DailyBonusByDay : public LookupContent, public ::testing::WithParamInterface<DailyBonusCase>
{
};

// Days within the list are used directly. Later days repeat a stretch at its end: with 30 rows and
// one bucket the last five days, index 25 to 29, come round again and again.
TEST_P(DailyBonusByDay, CyclesThroughTheLastBuckets)
{
    const DailyBonusCase& c = GetParam();
    // The bucket count is read from the player definition, so the player table has to be loaded
    // along with the bonuses.
    Load({{"PlayerDefs.json", "[{\"ID\": 1, \"dailyBonusBuckets\": " + std::to_string(c.buckets) + "}]"},
          {"DailyBonus.json", DailyBonusTable(30)}});
    const CDailyBonusDef* def = content.GetDailyBonusDefByDay(c.day);
    // Translates the expected index into the id that DailyBonusTable gave that row, for instance
    // index 25 into 1026, and the -1 for null into the 0 that IdOf returns.
    EXPECT_EQ(IdOf(def), c.expectedIndex < 0 ? 0 : 1001 + c.expectedIndex);
}

// Day 1000 lies 970 days past the 30 rows; 970 divides evenly by five, so it falls on the start of
// the cycle, index 25. A cycle longer than the list is cut to the whole list: day 45 is 15 past
// the end and gives index 15. Zero or negative buckets leave a cycle of one day, the last.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyBonusByDay,
    ::testing::Values(DailyBonusCase{"FirstDay", 1, 0, 0}, DailyBonusCase{"LastDay", 1, 29, 29},
                      DailyBonusCase{"FirstPastTheEnd", 1, 30, 25},
                      DailyBonusCase{"EndOfTheCycle", 1, 34, 29}, DailyBonusCase{"CycleAgain", 1, 35, 25},
                      DailyBonusCase{"FarAhead", 1, 1000, 25},
                      DailyBonusCase{"ZeroBucketsRepeatTheLastDay", 0, 31, 29},
                      DailyBonusCase{"NegativeBucketsRepeatTheLastDay", -3, 40, 29},
                      DailyBonusCase{"BucketsLongerThanTheListCycleAll", 100, 45, 15},
                      DailyBonusCase{"NegativeDay", 1, -1, -1}),
    [](const ::testing::TestParamInfo<DailyBonusCase>& info) { return info.param.name; });

TEST_F(LookupContent, DailyBonusWithoutRowsIsNull)
{
    Load({});
    EXPECT_EQ(content.GetDailyBonusDefByDay(0), nullptr);
    // Day 40 would enter the repeating part, but with no rows there is no cycle to take a
    // remainder from, so the empty list has to be caught beforehand.
    EXPECT_EQ(content.GetDailyBonusDefByDay(40), nullptr);
}

TEST_F(LookupContent, TypedIdLookupRefusesAnotherClass)
{
    Load({{"CardDefs.json", R"([{"ID": 1, "category": 0, "type": 1}, {"ID": 2, "category": 3, "type": 1}])"},
          {"ItemDefs.json", R"([{"ID": 100, "category": 1}])"}});
    // Id 100 exists, but as an item. The typed lookup checks the class and returns null instead of
    // a wrongly cast pointer.
    EXPECT_EQ(content.FindDefinition<CCardDef>(100), nullptr);
    EXPECT_NE(content.FindDefinition<CItemDef>(100), nullptr);
    EXPECT_EQ(content.FindDefinition(555), nullptr);
    // A category of -1 means no filter and gives the cards of all categories, while an unknown
    // category such as 7 gives an empty list.
    EXPECT_EQ(Ids(content.GetCardDefsByCategory(-1)), (std::vector<int>{1, 2}));
    EXPECT_TRUE(content.GetCardDefsByCategory(7).empty());
}

TEST_F(LookupContent, TrainingStepPastTheEndIsTheLast)
{
    Load(
        {{"TrainingStepDefs.json", R"([{"ID": 1, "step": 1}, {"ID": 2, "step": 2}, {"ID": 3, "step": 3}])"}});
    // The argument is an index from 0, although the steps in the table count from 1: index 0 is
    // step 1 and index 2 is step 3. Any index from 3 on is held at the last step.
    EXPECT_EQ(IdOf(content.GetTrainingStep(0)), 1);
    EXPECT_EQ(IdOf(content.GetTrainingStep(2)), 3);
    EXPECT_EQ(IdOf(content.GetTrainingStep(3)), 3);
    EXPECT_EQ(IdOf(content.GetTrainingStep(99)), 3);
}

TEST_F(LookupContent, TasksOfABuildingByTypeLogAnInvalidType)
{
    Load({{"TaskDefs.json", R"([{"ID": 1, "type": 4, "buildingID": 9}, {"ID": 2, "type": 5, "buildingID": 9},
                                {"ID": 3, "type": 4, "buildingID": 9}, {"ID": 4, "type": 4, "buildingID": 8}])"}});
    // Created after the load so that only messages from the lookups are captured; the counts below
    // depend on that.
    testsupport::LogCapture log;
    // Both conditions have to hold: row 2 has the right building but another type, and row 4 the
    // right type but another building.
    EXPECT_EQ(Ids(content.GetTaskDefsByBuildingAndType(9, 4)), (std::vector<int>{1, 3}));
    EXPECT_FALSE(log.Contains("is invalid"));
    // A type outside the known ones gives an empty list and one log line, whereas an unknown
    // building, checked below, simply gives an empty list.
    EXPECT_TRUE(content.GetTaskDefsByBuildingAndType(9, 12).empty());
    EXPECT_EQ(log.Count("ERROR: a_TaskType 12 is invalid"), 1);
    EXPECT_TRUE(content.GetTaskDefsByBuilding(7).empty());
}

TEST_F(LookupContent, ModifiersByAmbitAndBuilding)
{
    Load({{"ModifierDefs.json", R"([{"ID": 61, "ambit": 3, "buildings": "50,51"}, {"ID": 62, "ambit": 1,
          "buildings": "51"}, {"ID": 63, "ambit": 3, "buildings": "52"}, {"ID": 64, "ambit": 10}])"},
          {"PowerupDefs.json", R"([{"ID": 71, "modifier": 61}, {"ID": 72, "modifier": 999}, {"ID": 73,
          "modifier": 61}])"}});
    // Modifier 61 with ambit 3 comes before 62 with ambit 1 in the file, yet the result is {1, 3}:
    // the ambits are returned in ascending order.
    EXPECT_EQ(content.GetAmbitsByBuildingDefID(51), (std::vector<int>{1, 3}));
    EXPECT_EQ(content.GetAmbitsByBuildingDefID(52), (std::vector<int>{3}));
    EXPECT_TRUE(content.GetAmbitsByBuildingDefID(99).empty());
    // The result follows the order of the request and does not remove repeats: 3 gives 61 and 63,
    // 1 gives 62, and the second 3 gives 61 and 63 again. A caller that needs each modifier once
    // must pass each ambit once.
    EXPECT_EQ(Ids(content.GetModifierDefsByAmbits({3, 1, 3})), (std::vector<int>{61, 63, 62, 61, 63}));
    EXPECT_EQ(IdOf(content.GetModifierByID(62)), 62);
    EXPECT_EQ(Ids(content.GetPowerupDefsByModifier(content.GetModifierByID(61))), (std::vector<int>{71, 73}));
    EXPECT_EQ(Ids(content.GetPowerupDefsByModifier(nullptr)), (std::vector<int>{72}))
        << "a power-up naming no modifier is filed under null";
}

TEST_F(LookupContent, ExactKeyMapsKeepTheLastRowAndListsTheFileOrder)
{
    // Several tables hold two rows with the same key, to pin down which one each lookup returns.
    // The rule is not the same everywhere, so changing a container may silently change the winner.
    Load({{"LevelDefs.json",
           R"([{"ID": 1, "lvl": 1}, {"ID": 3, "lvl": 3}, {"ID": 2, "lvl": 2}, {"ID": 4, "lvl": 2}])"},
          {"StrategyDefs.json", R"([{"ID": 11, "type": 0}, {"ID": 12, "type": 0}])"},
          {"PenaltyDefs.json", R"([{"ID": 21}, {"ID": 22, "type": 3}])"},
          {"ChallengesEp.json", R"([{"ID": 31, "ord": 1}, {"ID": 32, "ord": 2}])"},
          {"CardUpCostDefs.json",
           R"([{"ID": 41, "curLvl": 1, "costs": []}, {"ID": 42, "curLvl": 2, "costs": []}])"},
          {"MatchEventDefs.json", R"([{"ID": 51, "type": 5, "cat": 0}, {"ID": 52, "type": 5, "cat": 1},
                                      {"ID": 53, "type": 6, "cat": 0}])"},
          {"MembersLost.json", R"([{"ID": 61, "type": 2}, {"ID": 62, "type": 2}])"}});
    // Rows 2 and 4 both describe level 2, and the later row replaces the earlier one.
    EXPECT_EQ(IdOf(content.GetLevelDefByLvl(2)), 4);
    // The last level is the highest one, level 3, and not the last row of the file, which is row 4
    // with level 2.
    EXPECT_EQ(IdOf(content.GetLastLevelDef()), 3);
    EXPECT_EQ(IdOf(content.GetLevelDefByLvl(9)), 0);
    EXPECT_EQ(IdOf(content.GetStrategyDefByType(0)), 12);
    EXPECT_EQ(IdOf(content.GetPenaltyForType(0)), 21) << "a penalty without type applies to goalkeepers";
    EXPECT_EQ(IdOf(content.GetChallengeEpByOrder(2)), 32);
    EXPECT_EQ(IdOf(content.GetCardUpgradeCostDefByLvl(2)), 42);
    // Here the first matching row wins: 51 and 52 both have type 5. The members-lost lookup below
    // behaves the same way, in contrast to levels and strategies.
    EXPECT_EQ(IdOf(content.GetMatchEventByType(5)), 51);
    EXPECT_EQ(Ids(content.GetMatchEventsByCategory(0)), (std::vector<int>{51, 53}));
    EXPECT_EQ(IdOf(content.GetMembersLostDef(2)), 61);
    EXPECT_EQ(IdOf(content.GetMembersLostDef(3)), 0);
}

TEST_F(LookupContent, ShopPacksAndSafetyBoxesShareTheCategoryIndex)
{
    Load({{"ItemDefs.json", R"([{"ID": 100, "category": 1}])"},
          {"ShopPackDefs.json", R"([{"ID": 201, "category": 1, "objectId": 100}, {"ID": 202, "category": 3,
          "objectId": 100}])"},
          {"SafetyBoxes.json", R"([{"ID": 301, "category": 10}, {"ID": 302, "category": 1}])"}});
    // Packs 201 and 202 both sell item 100, but the lookup returns a single pack, 201.
    EXPECT_EQ(IdOf(content.GetShopPackByItemId(100)), 201);
    EXPECT_EQ(IdOf(content.GetShopPackByItem(content.FindDefinition<CItemDef>(100))), 201);
    // A null item is accepted and finds no pack, so callers may pass on the result of a failed
    // item lookup.
    EXPECT_EQ(IdOf(content.GetShopPackByItem(nullptr)), 0);
    // The result mixes two tables: 201 is a shop pack and 302 a safety box of the same category.
    // Code that goes through a category must expect both kinds.
    EXPECT_EQ(Ids(content.GetShopPacksByCategory(1)), (std::vector<int>{201, 302}));
    EXPECT_EQ(Ids(content.GetShopPacksByCategory(10)), (std::vector<int>{301}));
    EXPECT_EQ(Ids(content.GetShopPackDefs()), (std::vector<int>{201, 202}))
        << "safety boxes are not shop-pack rows";
}

TEST_F(LookupContent, ListsByKeyAreCopiesInFileOrder)
{
    Load({{"Challenges.json", R"([{"ID": 1, "pId": 0, "epId": 5, "star1": [], "star2": [], "star3": []},
                                  {"ID": 2, "pId": 1, "epId": 5, "star1": [], "star2": [], "star3": []}])"},
          {"mBoxes.json", R"([{"ID": 11, "type": 2, "tier": 1, "rare": 1, "eIq": 9, "hItems": [], "mItems": [],
                               "eItems": [1, 2, 3, 4, 5, 6, 7, 8, 9]},
                              {"ID": 12, "type": 2, "tier": 3, "rare": 1, "eIq": 9, "hItems": [], "mItems": [],
                               "eItems": [1, 2, 3, 4, 5, 6, 7, 8, 9]}])"},
          {"DailyQuests.json", R"([{"ID": 21, "tier": 2}, {"ID": 22}])"},
          {"Achiev.json", R"([{"ID": 31, "type": 0}, {"ID": 32, "cat": 22}])"},
          {"Hints.json", R"([{"ID": 41, "type": 3}, {"ID": 42, "type": 3}, {"ID": 43}])"},
          {"LigueDefs.json", kLeagues}});
    // The same row can be reached through several keys: challenge 2 is found by its parent here
    // and again by its episode on the next line.
    EXPECT_EQ(Ids(content.GetChallengesByParentId(1)), (std::vector<int>{2}));
    EXPECT_EQ(Ids(content.GetChallengesByEpisodeId(5)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(content.GetBoxesByType(2)), (std::vector<int>{11, 12}));
    EXPECT_EQ(Ids(content.GetBoxesByTier(3)), (std::vector<int>{12}));
    EXPECT_EQ(Ids(content.GetDailyQuestByTier(1)), (std::vector<int>{22})) << "the tier defaults to 1";
    // Row 31 has a type but no category and is filed under -1; the hint without a type, row 43, is
    // filed under 0. The value that stands for a missing key differs from table to table.
    EXPECT_EQ(Ids(content.GetAchievementsByCategory(-1)), (std::vector<int>{31}));
    EXPECT_EQ(Ids(content.GetHintsByType(3)), (std::vector<int>{41, 42}));
    EXPECT_EQ(Ids(content.GetHintsByType(0)), (std::vector<int>{43}));
    // The search by points passes over row 43 because row 42 has the same threshold, but by id it
    // can still be found.
    EXPECT_EQ(IdOf(content.GetLeagueDefById(43)), 43);
    EXPECT_EQ(IdOf(content.GetLeagueDefById(7)), 0);
}

TEST_F(LookupContent, RandomTeamComesFromTheCategory)
{
    Load({{"teams.json", R"([{"ID": 1, "category": 2, "players": [], "bench": [], "straIds": []},
                             {"ID": 2, "category": 2, "players": [], "bench": [], "straIds": []},
                             {"ID": 3, "category": 1, "players": [], "bench": [], "straIds": []}])"}});
    // Has to come before the randomizer below is constructed. Without one the lookup returns -1
    // even though category 2 has teams.
    EXPECT_EQ(content.GetRandomTeamDefIDByCat(2), -1) << "no randomizer is alive";
    CGameRandomizer randomizer;
    // A fixed state makes the 40 draws the same in every run, so the checks that both teams turn
    // up cannot fail by chance.
    randomizer.GetGenerator().SetState(12345);
    // Counts the draws by team id, with index 0 unused. Access goes through at(), so a returned -1
    // would throw instead of writing outside the vector.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 40; ++i)
        ++seen.at(content.GetRandomTeamDefIDByCat(2));
    EXPECT_EQ(seen[3], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    // Category 1 has one team, so the result is certain; category 4 has none and gives -1 even
    // with a randomizer alive.
    EXPECT_EQ(content.GetRandomTeamDefIDByCat(1), 3);
    EXPECT_EQ(content.GetRandomTeamDefIDByCat(4), -1);
}

TEST_F(LookupContent, TeamEditorReplacesTheTeamIndex)
{
    Load({{"teams.json", R"([{"ID": 1, "category": 2, "players": [], "bench": [], "straIds": []}])"}});
    CTeamDef edited;
    cJSON* row = cJSON_Parse(R"({"ID": 1, "label": "edited", "category": 3})");
    edited.LoadFromJSON(row);
    // cJSON_Parse leaves the tree to its caller, and it may be freed only after LoadFromJSON has
    // read it.
    cJSON_Delete(row);
    content.SetTeamDefs({{1, &edited}});
    // The old filing must disappear along with the old team: category 2 is now empty, category 3
    // holds the edited team, and id 1 resolves to the new object in the registry.
    EXPECT_TRUE(content.GetTeamDefsByCategory(2).empty());
    EXPECT_EQ(Ids(content.GetTeamDefsByCategory(3)), (std::vector<int>{1}));
    EXPECT_EQ(content.FindDefinition(1), &edited);
    // The edited team is a local and is gone before the fixture destroys the manager, so the
    // manager has to let go of its definitions while the team still exists.
    content.End();
}
} // namespace

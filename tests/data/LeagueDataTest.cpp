// The league record: the schedules of 4, 6 and 8 clubs and their match hours, creation (start,
// expiry, prizes, the creator's day-0 hour), joining, results counted once, standings, league days,
// and the snapshot another member's client reads: round trips, the counters rebuilt from the
// results, the old forms of its members, and records that must not load.
#include "LeagueTestSupport.h"

#include "support/LogCapture.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace datatest
{
namespace
{
// Seconds in a day: league times here are in seconds, while the expiry is in milliseconds.
const int kDay = 86400;

// The text with one member replaced (or added) by a JSON value.
std::string With(const std::string& text, const char* key, const char* json)
{
    // The caller must pass valid JSON in both arguments, as neither parse is checked. Once
    // attached, the value belongs to root, so deleting root at the end frees both.
    cJSON* root = cJSON_Parse(text.c_str());
    cJSON* value = cJSON_Parse(json);
    // A replaced member keeps its place in the object and an added one goes to the end, which
    // matters to tests that compare whole texts.
    if (cJSON_GetObjectItem(root, key) != nullptr)
        cJSON_ReplaceItemInObject(root, key, value);
    else
        cJSON_AddItemToObject(root, key, value);
    char* out = cJSON_PrintUnformatted(root);
    // Copied into a string first, because the buffer cJSON printed must be given back with
    // cJSON_free.
    std::string result = out;
    cJSON_free(out);
    cJSON_Delete(root);
    return result;
}

// --- Schedules ---

struct SScheduleCase
{
    const char* name;
    int defId;
    // Has to equal the size the definition gives: the test joins up to this number and then
    // expects the league to run.
    int clubs;
};

// LeagueTest already brings the gtest fixture, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class LeagueSchedule : public LeagueTest, public ::testing::WithParamInterface<SScheduleCase>
{
};

TEST_P(LeagueSchedule, EveryPairMeetsOnOneDayAndBothLegsAreOnThatDayOnTheHalfHour)
{
    const SScheduleCase& c = GetParam();
    CLeagueData& league = Create(c.defId);
    // The creator is club 0 from the start, so joining begins at 1 and the last join fills the
    // league.
    for (int i = 1; i < c.clubs; ++i)
        Join(league, i);
    ASSERT_EQ(league.GetCount(), c.clubs);
    EXPECT_EQ(league.GetState(), 1) << "full and even: running";
    // Pairs are stored with the lower index first, so a second meeting of the same two clubs fails
    // to insert, whichever day it falls on.
    std::set<std::pair<int, int>> met;
    for (int day = 0; day < c.clubs - 1; ++day)
    {
        for (int a = 0; a < c.clubs; ++a)
        {
            const int o = league.GetOpponnent(day, a);
            ASSERT_GE(o, 0);
            ASSERT_NE(o, a);
            // The pairing must hold from both sides: if day 1 gives club 0 the opponent 2, it must
            // give club 2 the opponent 0.
            EXPECT_EQ(league.GetOpponnent(day, o), a) << "day " << day << " club " << a;
            if (a < o)
            {
                EXPECT_TRUE(met.insert({a, o}).second) << a << "-" << o << " meet twice";
            }
            // The first argument is the home club. As the loop reaches both a and its opponent,
            // both legs are checked against midnight of the same day, in seconds: 39600 (11:00) to
            // 75600 (21:00), in steps of 1800.
            const int offset = league.GetMatchHour(a, o) - (league.GetStart() + day * kDay);
            EXPECT_GE(offset, 11 * 3600) << "home " << a << " day " << day;
            EXPECT_LE(offset, 21 * 3600) << "home " << a << " day " << day;
            EXPECT_EQ(offset % 1800, 0);
        }
    }
    // Four clubs make 4 * 3 / 2 = 6 pairs, which is 3 days of 2 pairings; eight clubs make 28
    // pairs over 7 days.
    EXPECT_EQ(static_cast<int>(met.size()), c.clubs * (c.clubs - 1) / 2);
    EXPECT_EQ(league.GetOpponnent(c.clubs - 1, 0), -1) << "no day past the last";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LeagueSchedule,
                         ::testing::Values(SScheduleCase{"Four", LeagueTest::kBasic, 4},
                                           SScheduleCase{"Six", LeagueTest::kSilver, 6},
                                           SScheduleCase{"Eight", LeagueTest::kDiamond, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Creation ---

struct SStartCase
{
    const char* name;
    int creation;
    // Offset of local time from UTC in whole hours; creation and start are both UTC seconds.
    int utc;
    int start;
};

// StartOf is static and works from its two arguments, so no league fixture is needed.
class LeagueStart : public ::testing::TestWithParam<SStartCase>
{
};

TEST_P(LeagueStart, IsTheFirstLocalMidnightAfterTheCreation)
{
    const SStartCase& c = GetParam();
    EXPECT_EQ(CLeagueData::StartOf(c.creation, c.utc), c.start);
}

// An exact multiple of a day, hence a UTC midnight, so the cases can be read as clock times added
// to it.
const int kDay100 = 100 * kDay;
// At offset 2 local midnight is 22:00 UTC. A creation at 20:00 UTC therefore starts the league two
// hours later, still on day 100, while one at 23:00 has just missed it and waits until 22:00 on
// day 101.
INSTANTIATE_TEST_SUITE_P(
    Offsets, LeagueStart,
    ::testing::Values(SStartCase{"NoonAtOffsetZero", kDay100 + 12 * 3600, 0, kDay100 + kDay},
                      SStartCase{"MidnightItselfIsNotAfter", kDay100, 0, kDay100 + kDay},
                      // The UTC day's midnight less 23 hours lies before noon: a day later.
                      SStartCase{"OffsetTwentyThreeAtNoon", kDay100 + 12 * 3600, 23, kDay100 + kDay + 3600},
                      SStartCase{"OffsetTwoLateEvening", kDay100 + 23 * 3600, 2, kDay100 + 2 * kDay - 7200},
                      SStartCase{"OffsetTwoEarlyEvening", kDay100 + 20 * 3600, 2, kDay100 + kDay - 7200}),
    [](const auto& info) { return std::string(info.param.name); });

struct SHourCase
{
    const char* name;
    // Hours between the creation and the league's start, that is, the local midnight that opens
    // day 0.
    int hoursBeforeStart;
    int earliest; // local hour of day 0
    // Both bounds are inclusive, in whole hours.
    int latest;
};

class LeagueCreationHours : public LeagueTest, public ::testing::WithParamInterface<SHourCase>
{
};

TEST_P(LeagueCreationHours, TheCreatorsDayZeroMatchFallsInTheWindowOfTheTimeLeft)
{
    const SHourCase& c = GetParam();
    // The hour is drawn at random, so a single seed could land in the window by luck; twelve seeds
    // make a wrong window likely to show.
    for (int seed = 1; seed <= 12; ++seed)
    {
        m_randomizer.GetGenerator().SetState(seed);
        const VexaServer::CVexaServer* server = CDataServices::GetServer();
        // One day past the next midnight, so that setting the clock a few hours before it still
        // moves time forward. The league created then has exactly this midnight as its start,
        // which the assertion below confirms.
        const int next = CLeagueData::StartOf(Now(), server->GetHourOffset()) + kDay;
        SetNow(next - c.hoursBeforeStart * 3600);
        CLeagueData& league = Create(kBasic);
        ASSERT_EQ(league.GetStart(), next);
        // Held in seconds after the start, not in hours, which is why the bounds are multiplied by
        // 3600. It is the creator's home leg on day 0.
        const int hour = league.GetMatchHour(0, league.GetOpponnent(0, 0)) - league.GetStart();
        EXPECT_GE(hour, c.earliest * 3600) << "seed " << seed;
        EXPECT_LE(hour, c.latest * 3600) << "seed " << seed;
        // With the creator alone in the league, his own day-0 home match is the earliest there is.
        EXPECT_EQ(league.GetEarliestHour(), league.GetMatchHour(0, league.GetOpponnent(0, 0)));
    }
}

// The two cases lie on either side of the point where the window changes: little time left pushes
// the match to 16:00-21:00, more time allows 11:00-16:00.
INSTANTIATE_TEST_SUITE_P(TimeLeft, LeagueCreationHours,
                         ::testing::Values(SHourCase{"SevenHours", 7, 16, 21}, SHourCase{"NineHours", 9, 11, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeagueTest, ANewLeagueExpiresTwoWeeksAfterItsStartAndDrawsEachPlaceFromItsPool)
{
    CLeagueData& league = Create(kBasic);
    EXPECT_GT(league.GetStart(), league.GetCreation());
    // Start is in seconds and expiry in milliseconds: 14 * 86400 * 1000 = 1209600000.
    EXPECT_DOUBLE_EQ(league.GetExpireAt(), league.GetStart() * 1000.0 + 1209600000.0);
    const std::pair<int, int> first = league.GetReward(0);
    // The first place can draw either of two prizes, so both are accepted; the other two places
    // have a single possible outcome. Each pair is item and amount.
    EXPECT_TRUE(first == std::make_pair(100, 500) || first == std::make_pair(101, 5)) << first.first;
    EXPECT_EQ(league.GetReward(1), std::make_pair(100, 200));
    EXPECT_EQ(league.GetReward(2), std::make_pair(102, 3));
    EXPECT_EQ(league.GetCreator(), m_user);
    EXPECT_EQ(league.GetPlayerIdx(kMe), 0);
    EXPECT_FALSE(league.GetPermissions());
    // State 0 is a league still filling; it turns to 1 once the last place is taken.
    EXPECT_EQ(league.GetState(), 0);
}

// --- Joining ---

TEST_F(LeagueTest, ClubsJoinOnlyWhileFillingAndOnceAndTheFourthStartsAFourClubLeague)
{
    // Counts the entry events. It is declared before the link, so it is destroyed after it and
    // outlives the connection.
    struct SEntered
    {
        int count = 0;
        void On(const CLeagueData*) { ++count; }
    } entered;
    TVexaEvent<const CLeagueData>::TLink link;
    // Linked before Create, because the creator's own entry is announced during the creation.
    link.Link(CLeagueData::m_sEvents.eOnEntered, &entered, &SEntered::On);
    CLeagueData& league = Create(kBasic);
    EXPECT_EQ(entered.count, 1) << "the logged user's club entered";
    Join(league, 1);
    // The same club again: the count must stay at 2.
    Join(league, 1);
    EXPECT_EQ(league.GetCount(), 2) << "one record per data id";
    Join(league, 2);
    EXPECT_EQ(league.GetCount(), 3);
    EXPECT_EQ(league.GetState(), 0) << "three clubs: still filling";
    // A bot takes a place like any club, so this fourth entry is the one that sets the league
    // running.
    AddBot(league, 7911);
    EXPECT_EQ(league.GetState(), 1);
    Join(league, 5);
    EXPECT_EQ(league.GetCount(), 4) << "a running league takes nobody";
    EXPECT_EQ(entered.count, 1) << "only the logged user's entry is announced";
    // Indices follow the order of joining, so the bot that came fourth is club 3.
    EXPECT_TRUE(league.IsBot(3));
    EXPECT_TRUE(league.GetExited()[3]) << "a bot counts as gone for the deletion";
    EXPECT_GE(league.GetPlayers()[3].level, 10);
    EXPECT_LE(league.GetPlayers()[3].level, 20);
    EXPECT_EQ(league.GetNumBots(), 1);
    EXPECT_EQ(league.GetPlayerIdxByUserID("user-2"), 2);
}

TEST_F(LeagueTest, AJoinersDayZeroMatchIsNeverBeforeTheLeaguesEarliest)
{
    for (int seed = 1; seed <= 20; ++seed)
    {
        m_randomizer.GetGenerator().SetState(seed);
        CLeagueData& league = Create(kBasic);
        // Read before anyone joins, so the joiners are measured against the hour the creator's
        // match set.
        const int earliest = league.GetEarliestHour();
        for (int i = 1; i < 4; ++i)
            Join(league, i);
        // Each joiner's home leg on day 0 is checked; the leg played at club 0 is the one that set
        // the earliest hour.
        for (int club = 1; club < 4; ++club)
            EXPECT_GE(league.GetMatchHour(club, league.GetOpponnent(0, club)), earliest) << "seed " << seed;
    }
}

TEST_F(LeagueTest, TheBlackboardNotesOnlyALeagueStillTakingPlayers)
{
    CLeagueData& league = Create(kBasic);
    league.SetId("league-open");
    CMPBlackBoardData board;
    board.SetLeague(&league);
    EXPECT_EQ(board.GetLeagueId(), "league-open");
    EXPECT_EQ(board.GetLeagueDate(), league.GetStart());
    for (int i = 1; i < 4; ++i)
        Join(league, i);
    // The id is changed so the last check can tell the two calls apart: had the board taken the
    // running league, it would now hold this id.
    league.SetId("league-running");
    board.SetLeague(&league);
    EXPECT_EQ(board.GetLeagueId(), "league-open");
}

// --- Results and standings ---

struct SMatch
{
    int home;
    int away;
    int homeGoals;
    int awayGoals;
};

struct SStandingsCase
{
    const char* name;
    std::vector<SMatch> matches;
    // Club indices from first place to last.
    std::vector<int> order;
    // Indexed by club, not by place in the table.
    std::vector<int> points;
};

class LeagueStandings : public LeagueTest, public ::testing::WithParamInterface<SStandingsCase>
{
};

// Played through SetResult, with the last two TResult flags meaning played and simulated.
TEST_P(LeagueStandings, OrderByPointsGoalDifferenceGoalsForThenTheLowerIndex)
{
    const SStandingsCase& c = GetParam();
    CLeagueData& league = Create(kBasic);
    for (int i = 1; i < 4; ++i)
        Join(league, i);
    for (const SMatch& m : c.matches)
        league.SetResult(m.home, m.away, CLeagueData::TResult(m.homeGoals, m.awayGoals, true, false));
    EXPECT_EQ(league.GetOrder(), c.order);
    for (int club = 0; club < 4; ++club)
        EXPECT_EQ(league.GetPlayers()[club].points, c.points[club]) << "club " << club;
}

// In the first table clubs 0 (2-0) and 2 (3-1) both have 3 points and a difference of +2, so 2
// leads with three goals to two. The losers are both at -2, and club 3 with one goal passes club 1
// with none. In the last table clubs 0 and 1 have 3 points each, split by +2 against -1, then 3
// and 2 have one each, split by 0 against -1.
INSTANTIATE_TEST_SUITE_P(
    Tables, LeagueStandings,
    ::testing::Values(
        SStandingsCase{"GoalsForBreaksAnEqualGoalDifference", {{0, 1, 2, 0}, {2, 3, 3, 1}}, {2, 0, 3, 1}, {3, 0, 3, 0}},
        SStandingsCase{"AFullTieKeepsTheLowerIndexFirst", {{0, 1, 1, 1}, {2, 3, 1, 1}}, {0, 1, 2, 3}, {1, 1, 1, 1}},
        // The definition says 2 for a win and 0 for a draw: the table counts 3 and 1.
        SStandingsCase{"AWinIsThreeAndADrawOneWhateverTheDefinition",
                       {{1, 0, 0, 2}, {3, 2, 2, 2}, {1, 2, 1, 0}},
                       {0, 1, 3, 2},
                       {3, 3, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeagueTest, APlayedResultIsNeverCountedTwice)
{
    CLeagueData& league = Create(kBasic);
    for (int i = 1; i < 4; ++i)
        Join(league, i);
    league.SetResult(0, 1, CLeagueData::TResult(2, 0, true, false));
    // The whole record as text, so a second count shows up in whichever member it touches.
    const std::string before = Text(league);
    // A repeated report, one after the client simulated it, a re-apply after a 409.
    league.SetResult(0, 1, CLeagueData::TResult(2, 0, true, false));
    // A different score with an away win and the simulated flag: the result already held must win,
    // not the latest one.
    league.SetResult(0, 1, CLeagueData::TResult(0, 4, true, true));
    EXPECT_EQ(Text(league), before);
    EXPECT_EQ(league.GetPlayers()[0].points, 3);
    EXPECT_EQ(league.GetPlayers()[0].played, 1);
    EXPECT_EQ(league.GetStrike(0).won, 1);
    EXPECT_EQ(league.GetStrike(1).lost, 1);
    EXPECT_EQ(league.GetStrike(0).lastResults.back(), 2);
    // A started match is no result: the report that follows counts.
    CLeagueData::TResult started;
    // Only the started flag is set, so the match stays unplayed and its result can still come in.
    started.started = true;
    league.SetResult(1, 0, started);
    EXPECT_EQ(league.GetPlayers()[1].played, 1);
    // The return leg, with club 1 at home, is a match of its own, so it counts beside 0-1. Club 1
    // then has a defeat and a draw: two played, one point.
    league.SetResult(1, 0, CLeagueData::TResult(1, 1, true, false));
    EXPECT_EQ(league.GetPlayers()[1].played, 2);
    EXPECT_EQ(league.GetPlayers()[1].points, 1);
}

TEST_F(LeagueTest, ThePositionAtADayCountsOnlyTheDaysUpToIt)
{
    CLeagueData& league = Create(kBasic);
    for (int i = 1; i < 4; ++i)
        Join(league, i);
    // Day 0 pairs 0-1 and 2-3; club 1 wins day 0, club 0 wins both legs of day 1 heavily.
    league.SetResult(1, 0, CLeagueData::TResult(1, 0, true, false));
    // Looked up rather than written as a number, so the test does not depend on how day 1 is
    // paired.
    const int day1Opponent = league.GetOpponnent(1, 0);
    league.SetResult(0, day1Opponent, CLeagueData::TResult(5, 0, true, false));
    league.SetResult(day1Opponent, 0, CLeagueData::TResult(0, 5, true, false));
    // The arguments are club, then day; positions start at 0. Over both days club 0 has 6 points
    // against 3, so club 1 can lead here only if day 1 is left out.
    EXPECT_EQ(league.GetPlayerPositionAtDay(1, 0), 0) << "after day 0 club 1 leads";
    EXPECT_EQ(league.GetPlayerPositionAtDay(0, 1), 0) << "after day 1 club 0 leads";
    EXPECT_EQ(league.GetPlayerAtPositionAtDay(0, 0).dataId, "md-1");
    EXPECT_EQ(league.GetPlayerAtPositionAtDay(0, 0).points, 3);
}

// --- League days ---

TEST_F(LeagueTest, TheRealDayStopsAtTheLastAndDueMatchesWaitForThePlayTime)
{
    CLeagueData& league = Create(kBasic);
    for (int i = 1; i < 4; ++i)
        Join(league, i);
    const int firstMatch = league.GetEarliestHour();
    // Exactly 1800 seconds after the kick-off the match is still open; one second later it is due,
    // so the limit is exclusive.
    SetNow(firstMatch + 1800);
    EXPECT_FALSE(league.HasToSimulate()) << "the play time is not over yet";
    SetNow(firstMatch + 1801);
    EXPECT_TRUE(league.HasToSimulate());
    // Far beyond the end: four clubs have three days, so the day must stay at index 2 and its
    // finish at start plus three days.
    SetNow(league.GetStart() + 30 * kDay);
    EXPECT_EQ(league.GetRealLeagueDay(), 2);
    EXPECT_EQ(league.GetCurDayFinishTS(), league.GetStart() + 3 * kDay);
    EXPECT_EQ(league.GetCurDayPlayTimeLeft(), 0);
    EXPECT_FALSE(league.HasFinishedLeague()) << "a league never stored has not finished";
    league.SetId("league-1");
    EXPECT_TRUE(league.HasFinishedLeague());
}

// --- Snapshot ---

TEST_F(LeagueTest, ASavedLeagueLoadsBackTheSameWithItsCountersFromTheResults)
{
    CLeagueData& league = Create(kBasic);
    for (int i = 1; i < 3; ++i)
        Join(league, i);
    AddBot(league, 7911);
    league.SetId("league-1");
    league.SetResult(0, 1, CLeagueData::TResult(3, 1, true, false));
    // Played and simulated: the flag must survive the round trip, and the draw must still give
    // each club its point.
    league.SetResult(3, 2, CLeagueData::TResult(0, 0, true, true));
    const std::string text = Text(league);
    CLeagueData copy;
    // The id is put in explicitly, so the copy gets it from the loaded text. The copy starts
    // empty, so whatever it reports came from the record or was worked out from it.
    ASSERT_TRUE(Load(copy, With(text, "id", "\"league-1\"")));
    EXPECT_EQ(Text(copy), text);
    EXPECT_EQ(copy.GetId(), "league-1");
    EXPECT_EQ(copy.GetPlayers()[0].points, 3);
    EXPECT_EQ(copy.GetPlayers()[0].goalsFor, 3);
    EXPECT_EQ(copy.GetPlayers()[2].points, 1);
    EXPECT_EQ(copy.GetOrder(), league.GetOrder());
    EXPECT_TRUE(copy.GetResult(3, 2).simulated);
    EXPECT_EQ(copy.GetOpponnent(0, 0), league.GetOpponnent(0, 0)) << "days rebuilt";
    EXPECT_EQ(copy.GetEarliestHour(), league.GetEarliestHour());
    EXPECT_TRUE(copy.IsReady());
}

// The held league of a saved game is read as every copy of it is read, as a transient record:
// the id its text holds (a transient one of an earlier run, 0 first, or another member's) is no
// id of the player's, and a game saved and loaded again on every start never warns about it.
TEST_F(LeagueTest, TheHeldLeagueOfASavedGameIsReadAsATransientRecordOnEveryStart)
{
    CLeagueData& league = Create(kBasic);
    Join(league, 1);
    league.SetId("league-1");
    ASSERT_TRUE(Load(league, Text(league))) << "reloaded from the server as the game does";
    CChampionshipMgrData& champs = *City().GetChampionshipMgrData();
    const int ownId = City().GetDataID();
    // Runs with the ids 0, then the city's own, then 0 again. Each pass saves what the one before
    // loaded, so an effect that builds up over several starts would show.
    for (int start = 0; start < 3; ++start)
    {
        SCOPED_TRACE(start);
        CDataSnapshot::CObjectItemHandler saved(champs);
        cJSON* held = cJSON_GetObjectItem(saved.GetNode(), "league");
        ASSERT_NE(held, nullptr);
        // Every start: a transient id of the last run, then an id the player's city holds.
        cJSON_ReplaceItemInObject(held, "dataID", cJSON_CreateNumber(start == 1 ? ownId : 0));
        // Printed and parsed again to get a tree separate from the saving handler's, as a game
        // read from disk would be; the test deletes it after the load.
        char* text = cJSON_PrintUnformatted(saved.GetNode());
        cJSON* node = cJSON_Parse(text);
        cJSON_free(text);
        // Started before the load, so a registration warning raised while reading is caught.
        testsupport::LogCapture log;
        // The manager is told that the records belong to the player. Reading the league has to
        // switch to the transient owner and back, which the GetLoadOwner check below verifies.
        m_mgr->SetLoadOwner(m_user);
        ASSERT_TRUE(champs.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, node, nullptr, false)));
        cJSON_Delete(node);
        EXPECT_FALSE(log.Contains("RegisterObjData"));
        ASSERT_TRUE(champs.GetLeagueData()->IsInitialised());
        EXPECT_EQ(champs.GetLeagueData()->GetOwner(), CGameObjectData::kTransientOwner);
        EXPECT_EQ(champs.GetLeagueData()->GetId(), "league-1");
        EXPECT_EQ(m_mgr->GetLoadOwner(), m_user) << "the player's own records load as his again";
        EXPECT_EQ(City().GetDataID(), ownId);
    }
}

TEST_F(LeagueTest, OldFormsOfTheRecordLoad)
{
    CLeagueData& league = Create(kBasic);
    Join(league, 1);
    const std::string text = Text(league);
    CLeagueData copy;
    // Three old forms in one record: a bare item number among the prizes, an expiry of 0 that is
    // worked out again from the start, and results with the words true and false as flags.
    ASSERT_TRUE(Load(copy, With(With(With(text, "rewards", "[5010,[100,7]]"), "expireAt", "0"), "results",
                                "[[{\"r\":\"0,0,false,false\"},{\"r\":\"2,1,true,false\"}]]")));
    EXPECT_EQ(copy.GetReward(0), std::make_pair(5010, 1)) << "a plain number is the item, amount 1";
    EXPECT_EQ(copy.GetReward(1), std::make_pair(100, 7));
    EXPECT_DOUBLE_EQ(copy.GetExpireAt(), copy.GetStart() * 1000.0 + 1209600000.0);
    EXPECT_TRUE(copy.GetResult(0, 1).played) << "\"true\" reads as set";
    EXPECT_EQ(copy.GetPlayers()[0].points, 3);
    // No "permissions": taken as granted.
    cJSON* root = cJSON_Parse(text.c_str());
    // The member is removed altogether, since a missing value and a false one must read
    // differently: a new league saves false.
    cJSON_DeleteItemFromObject(root, "permissions");
    char* without = cJSON_PrintUnformatted(root);
    CLeagueData old;
    EXPECT_TRUE(Load(old, without));
    EXPECT_TRUE(old.GetPermissions());
    cJSON_free(without);
    cJSON_Delete(root);
}

struct SUniverseCase
{
    const char* name;
    bool fussion;
    // Bare text; the test adds the quotes that make it a JSON string.
    const char* universe;
    const char* loaded;
};

class LeagueUniverse : public LeagueTest, public ::testing::WithParamInterface<SUniverseCase>
{
};

TEST_P(LeagueUniverse, FusionMergesEveryUniverseButTheTestOne)
{
    const SUniverseCase& c = GetParam();
    const std::string text = With(Text(Create(kBasic)), "universe", (std::string("\"") + c.universe + "\"").c_str());
    // Set before the load, since the universe is converted while the record is read.
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_universeFussion = c.fussion;
    CLeagueData copy;
    ASSERT_TRUE(Load(copy, text));
    EXPECT_EQ(copy.GetUniverse(), c.loaded);
}

// With fusion on, international05 becomes international00, while qa00 is kept; with fusion off the
// name is loaded as it stands.
INSTANTIATE_TEST_SUITE_P(Fusion, LeagueUniverse,
                         ::testing::Values(SUniverseCase{"OnKeepsTest", true, "qa00", "qa00"},
                                           SUniverseCase{"OnMergesOthers", true, "international05", "international00"},
                                           SUniverseCase{"OffKeepsOthers", false, "international05", "international05"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another member's record that does not fit its definition is refused and loses nothing.
struct SBadCase
{
    const char* name;
    const char* key;
    // JSON text for the member, so strings inside it carry their own quotes.
    const char* value;
};

class LeagueBadRecord : public LeagueTest, public ::testing::WithParamInterface<SBadCase>
{
};

TEST_P(LeagueBadRecord, IsRefusedAndTheHeldRecordStaysAsItWas)
{
    const SBadCase& c = GetParam();
    CLeagueData& league = Create(kBasic);
    Join(league, 1);
    // Gives the held record a result and points, so a load that cleared or half filled it before
    // failing would change the text.
    league.SetResult(0, 1, CLeagueData::TResult(1, 0, true, false));
    const std::string before = Text(league);
    // Loaded into the league already in use, not a fresh one, because the point is that a refusal
    // leaves its contents alone.
    EXPECT_FALSE(Load(league, With(before, c.key, c.value)));
    EXPECT_EQ(Text(league), before);
    EXPECT_TRUE(league.IsInitialised());
}

// Each case spoils one member of a record that otherwise loads. In the bad score cases the first
// cell is valid and the second is not, so the reader has to check beyond the first;
// ResultWithoutText has a number where the text belongs.
INSTANTIATE_TEST_SUITE_P(
    Records, LeagueBadRecord,
    ::testing::Values(SBadCase{"MoreClubsThanTheDefinition", "numPlayers", "9"},
                      SBadCase{"NegativeClubs", "numPlayers", "-1"},
                      SBadCase{"UnknownState", "state", "7"},
                      SBadCase{"NoLeagueDefinition", "defID", "4242"},
                      SBadCase{"ResultNotNumbers", "results", "[[{\"r\":\"0,0,0,0\"},{\"r\":\"1,x,1,0\"}]]"},
                      SBadCase{"NegativeGoals", "results", "[[{\"r\":\"0,0,0,0\"},{\"r\":\"-1,0,1,0\"}]]"},
                      SBadCase{"TooManyGoals", "results", "[[{\"r\":\"0,0,0,0\"},{\"r\":\"100,0,1,0\"}]]"},
                      SBadCase{"ResultWithoutText", "results", "[[{\"r\":3}]]"},
                      SBadCase{"HoursNotNumbers", "hours", "[[\"noon\"]]"},
                      SBadCase{"ClubsNotObjects", "players", "[1,2]"}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace datatest

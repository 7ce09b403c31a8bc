// The match core: the clock's sections, the start, fast skip, pause, the tactic cooldown, the
// ball and its zones, and the two balances.
#include "support/LogCapture.h"
#include "support/MatchSetup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testsupport::MatchSetup;

namespace
{
// Gives a test its own setup and a match that is created but not yet started, so listeners, skip
// mode or ball position can be set first.
class MatchCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        match = setup.NewMatch();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use the pointer without checking it again.
        ASSERT_NE(match, nullptr);
    }
    // Runs single state updates (a skip without fast skip) until the state is reached.
    bool RunUntilState(int state, int maxUpdates = 5000)
    {
        // Update(0.0f) passes no time, so waits run out only if the match is being skipped;
        // callers use SkipMatch(false) first. The limit turns a match that hangs into a false
        // result.
        for (int i = 0; i < maxUpdates; ++i)
        {
            if (match->GetMatchState() == state)
                return true;
            MatchSetup::ActForScreens(*match);
            match->Update(0.0f);
        }
        // The loop looks at the state before an update, so a state reached by the very last update
        // is caught only here.
        return match->GetMatchState() == state;
    }
    MatchSetup setup;
    CMatch* match = nullptr;
};

// The section the clock shows once it reaches a minute of the first half.
struct SectionCase
{
    const char* name;
    int minute;
    int section;
};

class ClockSections : public MatchCore, public ::testing::WithParamInterface<SectionCase>
{
};

// The minute steps move the clock without starting or updating the match. It begins in half 1 at
// minute 0, so the number of steps is the minute. A bound belongs to the later section: minute 9
// is still section 2, minute 10 is section 3.
TEST_P(ClockSections, TheFirstHalfWalksThroughItsSections)
{
    for (int i = 0; i < GetParam().minute; ++i)
        match->StepMatchTime();
    EXPECT_EQ(match->GetMatchTime().half, 1);
    EXPECT_EQ(match->GetMatchTime().minute, GetParam().minute);
    EXPECT_EQ(match->GetTimeSection(), GetParam().section);
}

// The cases sit on both sides of the bounds at 10, 30 and 45. Minute 49 is still section 8,
// because the clock alone does not end the half.
INSTANTIATE_TEST_SUITE_P(Minutes, ClockSections,
                         ::testing::Values(SectionCase{"KickOff", 1, 2}, SectionCase{"Minute9", 9, 2},
                                           SectionCase{"Minute10", 10, 3}, SectionCase{"Minute29", 29, 3},
                                           SectionCase{"Minute30", 30, 4}, SectionCase{"Minute44", 44, 4},
                                           SectionCase{"Minute45", 45, 8}, SectionCase{"Minute49", 49, 8}),
                         [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

TEST_F(MatchCore, TheBreakRestartsTheMinuteAtZeroAndTheSecondHalfCountsItsOwnSections)
{
    match->StartMatch(Match::eMatchSimulated);
    match->SkipMatch(false);
    ASSERT_TRUE(RunUntilState(CMatch::eStateHalfTime));
    EXPECT_EQ(match->GetTimeSection(), Match::eSectionHalfTime);
    // This step turns the half over and sets the minute to 0 rather than adding one, so the loop
    // below starts at 1.
    match->StepMatchTime();
    EXPECT_EQ(match->GetMatchTime().half, 2);
    EXPECT_EQ(match->GetMatchTime().minute, 0);
    EXPECT_EQ(match->GetTimeSection(), Match::eSectionSecondHalfStart);
    // Holds only the minutes next to a bound; the others are stepped through without a check. The
    // bounds are those of the first half, but the sections are 5, 6, 7 and 9 instead of 2, 3, 4
    // and 8.
    const std::map<int, int> expected = {{9, 5}, {10, 6}, {29, 6}, {30, 7}, {44, 7}, {45, 9}};
    for (int minute = 1; minute <= 45; ++minute)
    {
        match->StepMatchTime();
        auto it = expected.find(minute);
        if (it != expected.end())
        {
            EXPECT_EQ(match->GetTimeSection(), it->second) << "minute " << minute;
        }
    }
}

TEST_F(MatchCore, TheBreakTellsTheBallOutThenHalfTimeThenPossessionAndTheBallInAsItEnds)
{
    std::vector<std::string> told;
    // The four listeners append to one shared list, which makes the order between different events
    // visible.
    struct Journal
    {
        std::vector<std::string>* told;
        const char* name;
        void On(CMatch*) { told->push_back(name); }
    };
    Journal out{&told, "ball out"}, half{&told, "half time"}, possession{&told, "possession"}, in{&told, "ball in"};
    TVexaEvent<CMatch>::TLink links[4];
    CMatch::TEvents& events = match->GetEvents();
    links[0].Link(events.eOnBallOut, &out, &Journal::On);
    links[1].Link(events.eOnHalfTime, &half, &Journal::On);
    links[2].Link(events.eOnPossessionChange, &possession, &Journal::On);
    links[3].Link(events.eOnBallIn, &in, &Journal::On);
    match->StartMatch(Match::eMatchWatched);
    match->SkipMatch(false);
    // The first half's whistle is shown.
    for (int i = 0; i < 20000 && !(match->GetMatchState() == CMatch::eStateMatchEvent &&
                                   match->GetTimeSection() == Match::eSectionHalfTime);
         ++i)
    {
        MatchSetup::ActForScreens(*match);
        match->Update(0.0f);
    }
    ASSERT_EQ(match->GetMatchState(), CMatch::eStateMatchEvent);
    // Drops what the first half has told, so the single update below has to account for the three
    // entries by itself.
    told.clear();
    match->Update(0.0f);
    ASSERT_EQ(match->GetMatchState(), CMatch::eStateHalfTime);
    EXPECT_EQ(told, (std::vector<std::string>{"ball out", "half time", "possession"}));
    // Leaving the break for play adds only "ball in"; the earlier three must not be told again.
    ASSERT_TRUE(RunUntilState(CMatch::eStatePlaying));
    EXPECT_EQ(told, (std::vector<std::string>{"ball out", "half time", "possession", "ball in"}));
}

TEST_F(MatchCore, EveryMinuteTiresBothLineUps)
{
    // One minute step is enough to tire the players, and the match need not be started for it.
    match->StepMatchTime();
    for (const CMatchTeam* team : {&match->GetHomeTeam(), &match->GetRivalTeam()})
        for (const auto& entry : team->GetLineUp())
            EXPECT_FLOAT_EQ(entry.second->GetMatchFatigue(), 0.2f) << "pasiveFatigueRate with no effort";
}

// All of this is in place when StartMatch returns, without an update: the kick-off is recorded and
// resolved, yet the match is still in the state that shows it. The home side's kick-off waits as a
// forced event for a later minute step.
TEST_F(MatchCore, StartingDrawsTheAddedMinutesAndPlaysTheKickOffThenForcesTheHomeKickOff)
{
    int started = 0;
    struct Counter
    {
        int* count;
        void On(CMatch*) { ++*count; }
    } counter{&started};
    TVexaEvent<CMatch>::TLink link;
    link.Link(match->GetEvents().eOnMatchStarted, &counter, &Counter::On);

    match->StartMatch(Match::eMatchWatched);
    EXPECT_EQ(started, 1);
    // These values depend on the order of draws, so another draw made before them would change
    // both.
    EXPECT_EQ(match->GetAddedMinutes(1), 2) << "the randomizer's first draw from 0x12345678";
    EXPECT_EQ(match->GetAddedMinutes(2), 4);
    ASSERT_EQ(match->GetSummary().events.size(), 1u);
    EXPECT_EQ(match->GetSummary().events[0]->GetEventType(), Match::eEventKickOff);
    EXPECT_TRUE(match->GetSummary().events[0]->IsResolved());
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateMatchEvent);
    EXPECT_EQ(match->GetForcedEventType(), Match::eEventKickOffAfterGoal);
    EXPECT_EQ(match->GetForcedAttacker(), &match->GetHomeTeam());
    EXPECT_TRUE(match->IsRunning());
}

// The first update in play only moves the clock to minute 1. The second brings it to minute 2 and
// draws the forced event, which becomes entry 1 after the opening kick-off at entry 0.
TEST_F(MatchCore, TheKickOffAfterTheWhistleComesAtTheSecondMinuteStep)
{
    match->StartMatch(Match::eMatchSimulated);
    match->SkipMatch(false);
    ASSERT_TRUE(RunUntilState(CMatch::eStatePlaying));
    match->Update(0.0f);
    EXPECT_EQ(match->GetMatchState(), CMatch::eStatePlaying) << "the wait counter starts at 1";
    match->Update(0.0f);
    ASSERT_EQ(match->GetSummary().events.size(), 2u);
    EXPECT_EQ(match->GetSummary().events[1]->GetEventType(), Match::eEventKickOffAfterGoal);
    EXPECT_EQ(match->GetMatchTime().minute, 2);
}

// At the end of a half's added time the whistle is forced at the next minute step; a queued,
// tactic-focus or tired-player event pending then is shown first, and the whistle only after it.
struct HalfEndCase
{
    const char* name;
    int half;
    int pending; // the forced type a case leaves pending, eEventNone for none
};

class HalfEnd : public MatchCore, public ::testing::WithParamInterface<HalfEndCase>
{
};

// Plays up to the last minute of the half with nothing forced, plants the pending event, then
// collects the event types that follow until the whistle.
TEST_P(HalfEnd, TheWhistleWaitsOnlyForAQueuedFocusOrTiredEvent)
{
    const HalfEndCase& c = GetParam();
    const int section = c.half == 1 ? Match::eSectionFirstHalfAdded : Match::eSectionSecondHalfAdded;
    const int whistle = c.half == 1 ? Match::eEventFirstHalfEnd : Match::eEventFinalWhistle;
    // A watched match starts no power move on its own; skipped, every update is one state update.
    match->StartMatch(Match::eMatchWatched);
    match->SkipMatch(false);
    // Added time begins at minute 45, so with 2 added minutes the last one is 46, and the whistle
    // is due at the step to 47.
    const int last = 44 + match->GetAddedMinutes(c.half);
    // Playing from the half's last minute on, nothing forced: the next minute step is past it.
    auto atLastMinute = [&] {
        // The section has to match as well as the minute, because the minute restarts in the
        // second half and the first half's added time could otherwise be taken for it. A forced
        // event already waiting would upset the count of what comes next.
        return match->GetMatchState() == CMatch::eStatePlaying && match->GetTimeSection() == section &&
               match->GetMatchTime().minute >= last && match->GetForcedEventType() == Match::eEventNone;
    };
    for (int i = 0; i < 20000 && !atLastMinute(); ++i)
    {
        MatchSetup::ActForScreens(*match);
        match->Update(0.0f);
    }
    ASSERT_TRUE(atLastMinute());
    const int minute = match->GetMatchTime().minute;
    // Index of the first event that belongs to the part under test; earlier ones are left out of
    // the list of types.
    const size_t shown = match->GetSummary().events.size();
    // Planted only now, since the condition above asks for no forced event. The three kinds enter
    // the match by different routes: the queue, a change of tactic focus, and the callback for a
    // tired player.
    if (c.pending == Match::eEventPlayRestart)
        match->QueueEventType(Match::eEventPlayRestart);
    else if (c.pending == Match::eEventFocusControl)
        match->ChangeTacticFocus(Match::eSkillControl);
    else if (c.pending == Match::eEventPlayerTired)
        match->OnLocalPlayerTiredCB(match->GetHomeTeam().GetTeamPlayer(9));
    std::vector<int> types;
    for (int i = 0; i < 2000 && (types.empty() || types.back() != whistle); ++i)
    {
        MatchSetup::ActForScreens(*match);
        match->Update(0.0f);
        // One update may add more than one event. Starting at shown plus the number already
        // collected copies each new event once and in order.
        for (size_t n = shown + types.size(); n < match->GetSummary().events.size(); ++n)
            types.push_back(match->GetSummary().events[n]->GetEventType());
    }
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.back(), whistle);
    if (c.pending == Match::eEventNone)
    {
        // With nothing pending, the whistle has to be the only new event, one minute after the
        // last.
        EXPECT_EQ(types, std::vector<int>{whistle}) << "the first event past the last minute";
        EXPECT_EQ(match->GetSummary().events.back()->GetTime().minute, minute + 1);
    }
    else
    {
        // Only the first and the last type are fixed here; other events may lie between them.
        EXPECT_EQ(types.front(), c.pending) << "shown before the whistle";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pending, HalfEnd,
    ::testing::Values(HalfEndCase{"FirstHalf", 1, Match::eEventNone},
                      HalfEndCase{"FirstHalfQueued", 1, Match::eEventPlayRestart},
                      HalfEndCase{"FirstHalfFocus", 1, Match::eEventFocusControl},
                      HalfEndCase{"FirstHalfTired", 1, Match::eEventPlayerTired},
                      HalfEndCase{"SecondHalf", 2, Match::eEventNone},
                      HalfEndCase{"SecondHalfQueued", 2, Match::eEventPlayRestart}),
    [](const ::testing::TestParamInfo<HalfEndCase>& info) { return info.param.name; });

// Fast skip runs the state machine 1 + 4 times a frame, 1 + 20 for a test simulation.
struct FastSkipCase
{
    const char* name;
    Match::EMatchType type;
    bool fast;
    int updates;
};

class FastSkip : public ::testing::TestWithParam<FastSkipCase>
{
};

TEST_P(FastSkip, AFrameRunsOnePlusTheExtraStateUpdates)
{
    MatchSetup setup;
    CMatch* match = setup.NewMatch();
    match->StartMatch(GetParam().type);
    match->SkipMatch(GetParam().fast);
    // Taken after the start and the skip, so state updates they may have made do not count. The
    // test type gives 21 with fast skip but just 1 without it, so the type alone adds nothing.
    const int before = match->GetNumStateUpdates();
    match->Update(1.0f / 60.0f);
    EXPECT_EQ(match->GetNumStateUpdates() - before, GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(Types, FastSkip,
                         ::testing::Values(FastSkipCase{"Simulated", Match::eMatchSimulated, true, 5},
                                           FastSkipCase{"Watched", Match::eMatchWatched, true, 5},
                                           FastSkipCase{"Test", Match::eMatchTest, true, 21},
                                           FastSkipCase{"SkippedSlowly", Match::eMatchTest, false, 1}),
                         [](const ::testing::TestParamInfo<FastSkipCase>& info) { return info.param.name; });

TEST_F(MatchCore, FastSkipStopsUpdatingOnceTheMatchIsOver)
{
    match->StartMatch(Match::eMatchTest);
    match->SkipMatch(true);
    int last = 0;
    while (match->IsRunning())
    {
        const int before = match->GetNumStateUpdates();
        match->Update(1.0f / 60.0f);
        // The last frame may end the match partway through its extra updates, so only an upper
        // limit of 21 holds for it.
        last = match->GetNumStateUpdates() - before;
    }
    EXPECT_LE(last, 21);
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateFinished);
    const int after = match->GetNumStateUpdates();
    // Fast skip is still switched on here, yet the frame runs a single update because the extra
    // ones need a running match.
    match->Update(1.0f / 60.0f);
    EXPECT_EQ(match->GetNumStateUpdates() - after, 1) << "a finished match runs only its final state";
}

TEST_F(MatchCore, APausedMatchHoldsItsClockWhileTheBallGlides)
{
    match->StartMatch(Match::eMatchWatched);
    for (int i = 0; i < 200 && match->GetMatchState() != CMatch::eStatePlaying; ++i)
        MatchSetup::Frame(*match, 1.0f / 60.0f);
    ASSERT_EQ(match->GetMatchState(), CMatch::eStatePlaying);
    // Gives the ball somewhere to go; without a new target it could stand still and the check for
    // its movement would say nothing.
    match->MoveBallPosition(0.5f, 0.8f, 1.5f, 0.7f);
    const SMatchTime before = match->GetMatchTime();
    const float ball = match->GetBallPosition();
    match->PauseMatch();
    // Five seconds of frames while paused. After the resume one second is enough to move the
    // minute, so a clock that ran on during the pause would be noticed.
    for (int i = 0; i < 300; ++i)
        MatchSetup::Step(*match, 1.0f / 60.0f);
    EXPECT_EQ(match->GetMatchTime().minute, before.minute);
    EXPECT_EQ(match->GetMatchState(), CMatch::eStatePlaying) << "no event is drawn while paused";
    EXPECT_NE(match->GetBallPosition(), ball);
    match->ResumeMatch();
    for (int i = 0; i < 60; ++i)
        MatchSetup::Step(*match, 1.0f / 60.0f);
    EXPECT_GT(match->GetMatchTime().minute, before.minute);
}

// The cooldown is a fraction that falls from 1 to 0: five of twenty-five seconds take off 0.2 and
// leave 0.8. Paused time does not count, and a step of 100 seconds stops at 0 instead of going
// negative.
TEST_F(MatchCore, TheTacticCooldownRunsDownOverTwentyFiveSecondsExceptWhilePaused)
{
    match->StartMatch(Match::eMatchWatched);
    match->ChangeTacticFocus(Match::eSkillAttack);
    EXPECT_FLOAT_EQ(match->GetTacticCooldown(), 1.0f);
    EXPECT_EQ(match->GetHomeTeam().GetTacticFocus(), Match::eSkillAttack);
    match->PauseMatch();
    match->Update(5.0f);
    EXPECT_FLOAT_EQ(match->GetTacticCooldown(), 1.0f);
    match->ResumeMatch();
    match->Update(5.0f);
    EXPECT_NEAR(match->GetTacticCooldown(), 0.8f, 1e-5);
    match->Update(100.0f);
    EXPECT_FLOAT_EQ(match->GetTacticCooldown(), 0.0f) << "never below 0";
}

TEST_F(MatchCore, ResumingFromAGoalOutsideTheGoalPauseChangesNothing)
{
    match->StartMatch(Match::eMatchWatched);
    const int state = match->GetMatchState();
    match->ResumeFromGoal();
    EXPECT_EQ(match->GetMatchState(), state);
}

// The same call in a watched match is held at 0.7. Skipping also sets the length of a minute to 0,
// which is why other tests can advance a skipped match with updates of zero time.
TEST_F(MatchCore, SkippingPutsTheBallOnItsUnclampedTargetAtOnce)
{
    match->SkipMatch(false);
    match->MoveBallPosition(2.0f, 0.8f, 1.5f, 0.7f);
    EXPECT_FLOAT_EQ(match->GetBallPosition(), 2.0f);
    EXPECT_FLOAT_EQ(match->GetBallTarget(), 2.0f);
    EXPECT_EQ(match->GetConfig().minuteLength, 0.0f);
    EXPECT_EQ(match->GetPlayMode(), 1);
}

// One step of 0.1 leaves the ball strictly between start and target. The hundred steps after it
// are more than the way needs, so they show that it stops on the target.
TEST_F(MatchCore, AWatchedBallGlidesToItsClampedTarget)
{
    match->MoveBallPosition(2.0f, 0.8f, 1.5f, 0.7f);
    EXPECT_FLOAT_EQ(match->GetBallTarget(), 0.7f);
    EXPECT_FLOAT_EQ(match->GetBallPosition(), 0.0f);
    match->UpdateBallPosition(0.1f);
    EXPECT_GT(match->GetBallPosition(), 0.0f);
    EXPECT_LT(match->GetBallPosition(), 0.7f);
    for (int i = 0; i < 100; ++i)
        match->UpdateBallPosition(0.1f);
    EXPECT_FLOAT_EQ(match->GetBallPosition(), 0.7f) << "never past the target";
}

// A ball position on the field's axis, from -1 at the home goal to 1 at the rival goal, with the
// zone each side reads from it.
struct ZoneCase
{
    const char* name;
    float x;
    int homeZone;
    int rivalZone;
};

class BallZones : public MatchCore, public ::testing::WithParamInterface<ZoneCase>
{
};

// The rival reads the position with its sign turned. At -0.6 the home zone is 1 and the rival,
// reading 0.6, gets 5. Away from a threshold the two add up to 6; on one, both sides take the
// upper zone and they add up to 7, as 1 and 6 at -0.7.
TEST_P(BallZones, AreReadFromEachTeamsOwnGoal)
{
    match->ResetBallPosition(GetParam().x);
    EXPECT_EQ(match->GetBallFieldZone(&match->GetHomeTeam()), GetParam().homeZone);
    EXPECT_EQ(match->GetBallFieldZone(nullptr), GetParam().homeZone) << "no team reads as home";
    EXPECT_EQ(match->GetBallFieldZone(&match->GetRivalTeam()), GetParam().rivalZone);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, BallZones,
                         // Each threshold belongs to the zone above it, from either side.
                         ::testing::Values(ZoneCase{"HomeGoal", -1.0f, 0, 6}, ZoneCase{"AtMinus07", -0.7f, 1, 6},
                                           ZoneCase{"AtMinus05", -0.5f, 2, 5}, ZoneCase{"AtMinus03", -0.3f, 3, 4},
                                           ZoneCase{"Zone1", -0.6f, 1, 5}, ZoneCase{"Centre", 0.0f, 3, 3},
                                           ZoneCase{"At03", 0.3f, 4, 3}, ZoneCase{"At05", 0.5f, 5, 2},
                                           ZoneCase{"At07", 0.7f, 6, 1}, ZoneCase{"RivalGoal", 1.0f, 6, 0}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) { return info.param.name; });

// 4-3-3 at home against 4-4-2: the home side counts the line its zone names, the rival the
// opposite one, and the attacking side starts at 2.
struct BalanceCase
{
    const char* name;
    float x;
    int balance;
};

class FormationBalance : public ::testing::TestWithParam<BalanceCase>
{
};

// In the home third, 4 defenders face 2 forwards plus the attacker's 2, giving 0. In midfield 3
// against 4 gives -1 with no bonus. In the rival third 2 plus 3 forwards against 4 defenders gives
// 1.
TEST_P(FormationBalance, CountsThePlayersOfTheLinesInTheBallsZone)
{
    MatchSetup setup;
    CTeamData* home = setup.Team(7903);
    // Changed on the team data before NewMatch, so the match is built with this formation.
    home->ChangeTacticConfig(setup.Content().FindDefinition<CFormationDef>(6402), home->GetStrategy());
    CMatch* match = setup.NewMatch(home, setup.Team(7902));
    ASSERT_NE(match, nullptr);
    // UpdateFormationBalance reads the ball's current zone, so the position has to be set first.
    match->ResetBallPosition(GetParam().x);
    match->UpdateFormationBalance();
    EXPECT_EQ(match->GetFormationBalance(), GetParam().balance);
}

INSTANTIATE_TEST_SUITE_P(Zones, FormationBalance,
                         ::testing::Values(BalanceCase{"OwnThird", -0.9f, 4 - (2 + 2)},
                                           BalanceCase{"Midfield", 0.0f, 3 - 4},
                                           BalanceCase{"RivalThird", 0.9f, (2 + 3) - 4}),
                         [](const ::testing::TestParamInfo<BalanceCase>& info) { return info.param.name; });

TEST_F(MatchCore, ASentOffPlayerLeavesTheFormationBalance)
{
    // At the centre the home side counts its midfielders, so the player sent off below has to come
    // from that line to change the number.
    match->ResetBallPosition(0.0f);
    match->UpdateFormationBalance();
    const int before = match->GetFormationBalance();
    CTeamPlayer* midfielder = nullptr;
    // Keeps the last midfielder found; which one it is makes no difference to the count.
    for (const auto& entry : match->GetHomeTeam().GetLineUp())
        if (entry.second->GetSlotType() == CCardDef::eTypeMidfielder)
            midfielder = entry.second;
    ASSERT_NE(midfielder, nullptr);
    midfielder->AddSanction(2);
    match->UpdateFormationBalance();
    EXPECT_EQ(match->GetFormationBalance(), before - 1);
}

// Strategy balance from the home strategy's advantage: Compare -1 → 0, 0 → 1, +1 → 2.
TEST(StrategyBalance, FollowsTheStrategyTableFromTheHomeSide)
{
    const struct
    {
        int home;
        int rival;
        int balance;
    } cases[] = {{6301, 6301, 1}, {6301, 6303, 0}, {6301, 6302, 2}};
    for (const auto& c : cases)
    {
        MatchSetup setup;
        CMatch* match = setup.NewMatch(setup.Team(7901, c.home), setup.Team(7902, c.rival));
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->GetStrategyBalance(), c.balance) << c.home << " against " << c.rival;
    }
}

TEST(MatchInit, RefusesAMatchWithoutItsTeams)
{
    MatchSetup setup;
    testsupport::LogCapture log;
    CMatchData empty;
    CMatch::TInitInfo info(setup.Content().GetMatchDef(), &empty, nullptr, "A", "B");
    // When Init refuses, CreateAndInit hands back null, so a caller has to test the pointer before
    // using the match.
    CMatch* match = CGameObject::CreateAndInit<CMatch>(info);
    EXPECT_EQ(match, nullptr);
    EXPECT_TRUE(log.Contains("CMatch::Init"));
}

// Both callbacks write to one list, so the order between the two events can be compared. A
// listener for possession hears of the change before the cancellation is announced.
TEST_F(MatchCore, ACancelledMatchTellsThePossessionChangeBeforeTheCancellation)
{
    std::vector<std::string> fired;
    struct Recorder
    {
        std::vector<std::string>* out;
        void Possession(CMatch*) { out->push_back("possession"); }
        void Canceled(CMatch*) { out->push_back("canceled"); }
    } recorder{&fired};
    TVexaEvent<CMatch>::TLink possession;
    TVexaEvent<CMatch>::TLink canceled;
    possession.Link(match->GetEvents().eOnPossessionChange, &recorder, &Recorder::Possession);
    canceled.Link(match->GetEvents().eOnMatchCanceled, &recorder, &Recorder::Canceled);
    match->StartMatch(Match::eMatchWatched);
    // Forgets whatever the start has told, leaving only the events fired by CancelMatch.
    fired.clear();
    match->CancelMatch();
    EXPECT_EQ(fired, (std::vector<std::string>{"possession", "canceled"}));
    EXPECT_FALSE(match->IsRunning());
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateCanceled);
}
} // namespace

namespace
{
// The started event fires before the kick-off is played, so StartMatch has to respect a
// cancellation made inside it. If it went on regardless, the kick-off would be in the summary and
// its state would replace the cancelled one.
TEST(MatchListeners, AMatchCancelledWhenItStartsPlaysNoKickOff)
{
    MatchSetup setup;
    CMatch* match = setup.NewMatch();
    struct Canceller
    {
        void On(CMatch* m) { m->CancelMatch(); }
    } canceller;
    TVexaEvent<CMatch>::TLink link;
    link.Link(match->GetEvents().eOnMatchStarted, &canceller, &Canceller::On);
    match->StartMatch(Match::eMatchWatched);
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateCanceled);
    EXPECT_TRUE(match->GetSummary().events.empty());
    EXPECT_FALSE(match->IsRunning());
    // Two seconds of further steps must not bring the match out of its cancelled state.
    for (int i = 0; i < 120; ++i)
        MatchSetup::Step(*match, 1.0f / 60.0f);
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateCanceled);
}
} // namespace

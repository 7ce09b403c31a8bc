// Power moves: the meter each team charges from results, the combo's length from the meter,
// starting one (by the button and on its own), the steps played card by card, and matches that
// play combos to their end.
#include "support/MatchSetup.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

using testsupport::MatchSetup;

namespace
{
// Counts the firings of a power-move event.
struct SCounter
{
    int count = 0;
    // The move that fired is ignored: the tests link one counter to one event and compare the
    // number of firings.
    void On(CMatchPowerMove*) { ++count; }
};

// Shared ground for the power-move tests: a match between two sample teams, a way to charge a
// meter by an exact number of points, and moves built from JSON written in the test. Events and
// moves get raw pointers to their definitions, so the fixture keeps the definitions until the test
// ends.
class PowerMoves : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the match
    // without checking it again.
    void SetUp() override { ASSERT_NE(NewMatch(), nullptr); }

    // Puts a new match in place of the one from SetUp. Moves and team references taken before this
    // call still belong to the earlier match, so take them again afterwards.
    CMatch* NewMatch(const CMatchDef* def = nullptr)
    {
        match = setup.NewMatch(setup.Team(7901), setup.Team(7902), def);
        return match;
    }
    // The returned pointer stays good when later calls grow the vector: growth moves the
    // unique_ptrs, not the definitions they own.
    const CMatchPowerMoveDef* MoveDef(const std::string& json)
    {
        cJSON* element = cJSON_Parse(json.c_str());
        auto def = std::make_unique<CMatchPowerMoveDef>();
        // EXPECT and not ASSERT, since a fatal gtest assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(def->LoadFromJSON(element)) << json;
        cJSON_Delete(element);
        moveDefs.push_back(std::move(def));
        return moveDefs.back().get();
    }
    // A resolved advance won by the attacking team, worth the points given to each side.
    std::unique_ptr<CMatchEvent> Charge(CMatchTeam& attacker, int pointsA, int pointsB = 0)
    {
        // One result is listed, so the points applied don't hang on which result is drawn.
        const std::string json =
            R"({"ID": 9201, "cat": 0, "type": 40, "cardA": "2", "cardB": "2", "results": [)"
            R"({"type": 1, "quality": 1, "weights": "1:1:1:1:1:1:1", "powermoveA": )" +
            std::to_string(pointsA) + R"(, "powermoveB": )" + std::to_string(pointsB) + "}]}";
        cJSON* element = cJSON_Parse(json.c_str());
        auto def = std::make_unique<CMatchEventDef>();
        EXPECT_TRUE(def->LoadFromJSON(element));
        cJSON_Delete(element);
        CMatchEvent::TInitInfo info;
        info.definition = def.get();
        info.match = match;
        info.attacker = &attacker;
        // Taken from the attacker, so the same helper charges either side: points A go to the team
        // passed in, points B to the other one.
        info.defender = match->GetOtherTeam(&attacker);
        info.produceTexts = false;
        // Comes after the pointer is stored in info, because the move leaves def null. The
        // definition itself stays where it is.
        eventDefs.push_back(std::move(def));
        std::unique_ptr<CMatchEvent> event(CMatchEvent::InstanceEvent(info));
        event->Resolve();
        return event;
    }
    void ApplyCharge(CMatchTeam& attacker, int pointsA, int pointsB = 0)
    {
        // The event is a temporary that lives until this statement ends, long enough for the call,
        // and is then destroyed. It doesn't come from the match's own play.
        match->ApplyEventResults(Charge(attacker, pointsA, pointsB).get());
    }
    // Plays the started match (acting for the screens) until a power move may start.
    bool PlayUntilAllowed()
    {
        // The bound turns a match that never gets there into a false result instead of an endless
        // loop. 20000 frames at 60 a second are about 333 seconds of play.
        for (int i = 0; i < 20000; ++i)
        {
            // Both checks are needed: a power move is also allowed while a plain event shows, and
            // the callers want open play. Testing before the frame leaves a match that is already
            // there untouched.
            if (match->IsPowerMoveAllowed() && match->GetMatchState() == CMatch::eStatePlaying)
                return true;
            MatchSetup::Frame(*match, 1.0f / 60.0f);
        }
        return false;
    }
    // Builds a move directly, without StartPowerMove, so it never becomes the match's current one
    // and the test drives its steps by hand. The caller owns it; the result is null when the
    // definition can't make a move.
    std::unique_ptr<CMatchPowerMove> Instance(const CMatchPowerMoveDef* def, CMatchTeam& team,
                                              bool first = false)
    {
        CMatchPowerMove::TInitInfo info;
        info.definition = def;
        info.match = match;
        info.team = &team;
        info.opponent = match->GetOtherTeam(&team);
        info.firstOfMatch = first;
        return std::unique_ptr<CMatchPowerMove>(CMatchPowerMove::CreateAndInit(info));
    }

    MatchSetup setup;
    // Not owned here: the fixture gets it from setup and never deletes it.
    CMatch* match = nullptr;
    std::vector<std::unique_ptr<CMatchEventDef>> eventDefs;
    std::vector<std::unique_ptr<CMatchPowerMoveDef>> moveDefs;
};

TEST_F(PowerMoves, TheMeterTakesEachSidesPointsIsReadyAtSixtyAndStopsAt120)
{
    CMatchTeam& home = match->GetHomeTeam();
    CMatchTeam& rival = match->GetRivalTeam();
    ApplyCharge(home, 59, 30);
    EXPECT_EQ(home.GetPowerMoveMeter(), 59) << "points A go to the attacking team";
    EXPECT_EQ(rival.GetPowerMoveMeter(), 30) << "points B go to the defending team";
    EXPECT_EQ(home.GetPowerMoveState(), CMatchTeam::ePowerMoveCharging);
    // The rival attacks for 0 points and home, defending, gets 1: 59 + 1 = 60, the lowest meter
    // that is ready.
    ApplyCharge(rival, 0, 1);
    EXPECT_EQ(home.GetPowerMoveMeter(), 60);
    EXPECT_EQ(home.GetPowerMoveState(), CMatchTeam::ePowerMoveReady) << "exactly 60 is ready";
    // 60 + 100 would be 160, so the meter has to stop at 120.
    ApplyCharge(home, 100);
    EXPECT_EQ(home.GetPowerMoveMeter(), CMatchTeam::kPowerMoveFull);
    // 30 - 200 would be -170, so the meter has to stop at 0.
    ApplyCharge(rival, -200);
    EXPECT_EQ(rival.GetPowerMoveMeter(), 0) << "never below empty";
    EXPECT_EQ(rival.GetPowerMoveState(), CMatchTeam::ePowerMoveCharging);
}

// The meter and the match tuning → how many of the definition's steps the combo plays.
struct LengthCase
{
    const char* name;
    // JSON text of the steps array, pasted as it is into the definition. Its outer length is the
    // longest the combo can be.
    const char* steps;
    bool counter;
    int meter;
    // In percent, not a fraction, and may be above 100 to make the whole combo certain even with a
    // part-filled meter.
    float probMax;
    bool firstOfMatch;
    int expectedSteps;
};

class ComboLength : public PowerMoves, public ::testing::WithParamInterface<LengthCase>
{
};

// With a meter of 60 and a maximum of 50 the chance is (60 - 60) / 60 × 50 = 0, so three steps
// become two. A full meter gives all three even with a maximum of 0, where the formula alone would
// give no chance, and so does the first combo of a watched match at 60.
TEST_P(ComboLength, FollowsTheMeter)
{
    const LengthCase& c = GetParam();
    // The tuning belongs to the match definition, so the match from SetUp is replaced before
    // anything is charged. The new one starts with empty meters, which makes the single charge
    // below equal to the case's meter.
    ASSERT_NE(NewMatch(setup.TunedMatchDef("powerMoveShotProbMax", c.probMax)), nullptr);
    ApplyCharge(match->GetHomeTeam(), c.meter);
    ASSERT_EQ(match->GetHomeTeam().GetPowerMoveMeter(), c.meter);
    const std::string json = std::string(R"({"ID": 4590, "counter": )") + (c.counter ? "true" : "false") +
                             R"(, "steps": )" + c.steps + "}";
    const CMatchPowerMoveDef* def = MoveDef(json);
    // The cases are chosen so that the length doesn't depend on the draw; twenty seeds would show
    // a case that does.
    for (int seed = 1; seed <= 20; ++seed)
    {
        setup.Randomizer().GetGenerator().SetState(static_cast<uint32_t>(seed));
        std::unique_ptr<CMatchPowerMove> move = Instance(def, match->GetHomeTeam(), c.firstOfMatch);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->GetNumSteps(), c.expectedSteps) << "seed " << seed;
        EXPECT_EQ(move->GetState(), CMatchPowerMove::eStateStarting);
        // No step has begun yet: the index is -1 until BeginComboStep is called.
        EXPECT_EQ(move->GetCurrentStepIndex(), -1);
    }
}

// Chance of the whole combo: 0 + (meter - 60) / 60 × max percent, drawn against 0..100.
INSTANTIATE_TEST_SUITE_P(
    Meters, ComboLength,
    ::testing::Values(
        LengthCase{"ReadyMeterLosesTheLastStep", "[[40], [40], [40]]", false, 60, 50.0f, false, 2},
        // 30 / 60 × 300 = 150 percent: in whole numbers (30 / 60 = 0) it would be 0.
        LengthCase{"ChanceIsFractional", "[[40], [40], [40]]", false, 90, 300.0f, false, 3},
        LengthCase{"FullMeterPlaysItWhole", "[[40], [40], [40]]", false, 120, 0.0f, false, 3},
        LengthCase{"FirstOfAWatchedMatchPlaysItWhole", "[[40], [40], [40]]", false, 60, 50.0f, true, 3},
        LengthCase{"NeverBelowTwoSteps", "[[40], [40]]", false, 60, 50.0f, false, 2},
        LengthCase{"ACounterGoesDownToOne", "[[40], [40]]", true, 60, 50.0f, false, 1}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(PowerMoves, AStepWithoutAnEventTheTablesKnowMakesNoPowerMove)
{
    // The first step is known and the second isn't: the whole move is refused, not cut down to the
    // step that would work.
    EXPECT_EQ(Instance(MoveDef(R"({"ID": 4591, "steps": [[40], [9999]]})"), match->GetHomeTeam()), nullptr);
    // A definition without steps still loads, as MoveDef expects, but makes no move.
    EXPECT_EQ(Instance(MoveDef(R"({"ID": 4592})"), match->GetHomeTeam()), nullptr);
}

TEST_F(PowerMoves, AWonComboOffersEachCardOnceAndEndsWithTheTeamAsWinner)
{
    // A full meter makes the length certain, so the loop below can count on three steps.
    ApplyCharge(match->GetHomeTeam(), 120);
    std::unique_ptr<CMatchPowerMove> move =
        Instance(MoveDef(R"({"ID": 4593, "steps": [[40], [40], [40]]})"), match->GetHomeTeam());
    ASSERT_NE(move, nullptr);
    // A pass with no clash rules: every clash is a tie, which the home side wins with a clean sweep.
    SCounter begun;
    SCounter finished;
    // Declared after the move and the counters, so the links are destroyed before the two ends
    // they join.
    TVexaEvent<CMatchPowerMove>::TLink beginLink;
    TVexaEvent<CMatchPowerMove>::TLink finishLink;
    beginLink.Link(move->GetEvents().eOnStepBegin, &begun, &SCounter::On);
    finishLink.Link(move->GetEvents().eOnPowerMoveFinished, &finished, &SCounter::On);
    std::set<CTeamPlayer*> homeCards;
    std::set<CTeamPlayer*> rivalCards;
    for (int step = 0; step < 3; ++step)
    {
        CMatchEvent* event = move->BeginComboStep();
        ASSERT_NE(event, nullptr);
        EXPECT_TRUE(event->IsPowerMoveStep());
        EXPECT_TRUE(event->IsCardClash());
        EXPECT_EQ(event->GetAttackingTeam(), &match->GetHomeTeam());
        // Asking again gives null and must not count as a step: the begin event has fired three
        // times at the end, not six.
        EXPECT_EQ(move->BeginComboStep(), nullptr) << "a step is running";
        for (CTeamPlayer* offered : event->GetCardClashCandidates())
            EXPECT_EQ(homeCards.count(offered), 0u) << "step " << step << " offers a card already played";
        ASSERT_FALSE(event->GetCardClashCandidates().empty());
        // A step that waits for a choice gets the last candidate; one that needs no choice skips
        // this. Either way the step must then be ready to resolve.
        if (move->GetState() == CMatchPowerMove::eStateStepShown)
            move->SelectStepCandidate(event->GetCardClashCandidates().back());
        EXPECT_EQ(move->GetState(), CMatchPowerMove::eStateStepResolving);
        // insert gives false in second when the card is already in the set, so this fails on a
        // repeated card and records a new one in one go.
        EXPECT_TRUE(homeCards.insert(event->GetClashPlayer(true)).second);
        EXPECT_TRUE(rivalCards.insert(event->GetClashPlayer(false)).second)
            << "the rival plays each card once";
        EXPECT_TRUE(move->ResolveComboStep());
        EXPECT_TRUE(move->GetSteps()[static_cast<size_t>(step)].won);
        // Steps 0 and 1 leave the combo waiting for the next step; winning step 2, the last, ends
        // it.
        EXPECT_EQ(move->GetState(), step < 2 ? CMatchPowerMove::eStateStepDone : CMatchPowerMove::eStateOver);
    }
    EXPECT_EQ(begun.count, 3);
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(move->GetWinner(), &match->GetHomeTeam());
    EXPECT_EQ(move->GetLoser(), &match->GetRivalTeam());
    EXPECT_FALSE(move->ResolveComboStep()) << "nothing left to resolve";
}

TEST_F(PowerMoves, AComboLostAtTheFirstStepEndsAtOnceWithTheOpponentAsWinner)
{
    // The rival attacks with a pass of no clash rules: the tie goes to the player's card.
    ApplyCharge(match->GetRivalTeam(), 120);
    // The full meter gives three steps, so an end after the first can only come from losing it.
    std::unique_ptr<CMatchPowerMove> move =
        Instance(MoveDef(R"({"ID": 4594, "steps": [[40], [40], [40]]})"), match->GetRivalTeam());
    ASSERT_NE(move, nullptr);
    CMatchEvent* event = move->BeginComboStep();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetAttackingTeam(), &match->GetRivalTeam());
    ASSERT_NE(event->GetClashPlayer(false), nullptr) << "the rival picks its own card";
    // False means the combo's team didn't win the step. A call with nothing to resolve also
    // returns false, so the checks below show that this one did resolve: home now has a card and
    // the combo is over.
    EXPECT_FALSE(move->ResolveComboStep()) << "resolved without a choice, as a fast skip does";
    EXPECT_NE(event->GetClashPlayer(true), nullptr);
    EXPECT_EQ(move->GetState(), CMatchPowerMove::eStateOver);
    EXPECT_EQ(move->GetWinner(), &match->GetHomeTeam());
    EXPECT_EQ(move->GetLoser(), &match->GetRivalTeam());
    EXPECT_EQ(move->BeginComboStep(), nullptr);
}

TEST_F(PowerMoves, DescriptionsNameWhoseComboItIs)
{
    // Both meters are empty here: building a move directly doesn't ask for a ready one.
    std::unique_ptr<CMatchPowerMove> own =
        Instance(MoveDef(R"({"ID": 4595, "steps": [[40], [40]]})"), match->GetHomeTeam());
    std::unique_ptr<CMatchPowerMove> theirs =
        Instance(MoveDef(R"({"ID": 4596, "steps": [[40], [40]]})"), match->GetRivalTeam());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(own->GetDescription(), "Power move!");
    EXPECT_EQ(theirs->GetDescription(), "The rival launches a power move!");
}

TEST_F(PowerMoves, StartingOneDropsThePendingForcedEventAndThePlayGoesIntoItsSteps)
{
    match->StartMatch(Match::eMatchWatched);
    ASSERT_TRUE(PlayUntilAllowed());
    SCounter started;
    TVexaEvent<CMatchPowerMove>::TLink link;
    link.Link(match->GetEvents().eOnPowerMove, &started, &SCounter::On);
    match->ResetBallPosition(0.0f);
    match->SetPossession(2.0f);
    match->ForceNextEvent(Match::eEventSubstitution, &match->GetHomeTeam(), &match->GetRivalTeam());
    // A pending substitution makes IsPowerMoveAllowed false, yet this direct call starts the move
    // and clears the forced event.
    match->StartPowerMove(&match->GetHomeTeam());
    CMatchPowerMove* move = match->GetCurrentPowerMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetTeam(), &match->GetHomeTeam());
    EXPECT_FALSE(move->GetPowerMoveDef()->IsCounter()) << "home has the initiative";
    EXPECT_EQ(match->GetForcedEventType(), Match::eEventNone);
    EXPECT_EQ(started.count, 1);
    ASSERT_EQ(match->GetSummary().powerMoves.size(), 1u);
    EXPECT_FALSE(match->IsPowerMoveAllowed()) << "one at a time";
    // A second start while one is running is ignored, even for the other team.
    match->StartPowerMove(&match->GetRivalTeam());
    EXPECT_EQ(match->GetCurrentPowerMove(), move);

    int steps = 0;
    // The move is read after the match has let go of it as its current one; it is still listed in
    // the summary. The count is of frames that find a step waiting for a choice, not of distinct
    // steps, hence the loose check of at least one.
    for (int i = 0; i < 20000 && match->GetCurrentPowerMove() != nullptr; ++i)
    {
        if (match->GetMatchState() == CMatch::eStatePowerMoveStep && match->GetCurrentEvent() != nullptr &&
            move->GetState() == CMatchPowerMove::eStateStepShown)
            ++steps;
        MatchSetup::Frame(*match, 1.0f / 60.0f);
    }
    EXPECT_EQ(match->GetCurrentPowerMove(), nullptr);
    EXPECT_EQ(move->GetState(), CMatchPowerMove::eStateOver);
    EXPECT_GE(steps, 1);
    EXPECT_NE(match->GetMatchState(), CMatch::eStatePowerMoveStep);
    for (const CMatchPowerMove::TComboStep& step : move->GetSteps())
    {
        // A combo lost early leaves its later steps without an event.
        if (step.event == nullptr)
            continue;
        const std::vector<CMatchEvent*>& shown = match->GetSummary().events;
        EXPECT_NE(std::find(shown.begin(), shown.end(), step.event), shown.end()) << "each step is shown";
    }
}

TEST_F(PowerMoves, TheButtonStartsOnlyAReadyMeterAndKeepsItWhenNoMoveFits)
{
    match->StartMatch(Match::eMatchWatched);
    ASSERT_TRUE(PlayUntilAllowed());
    CMatchTeam& home = match->GetHomeTeam();
    match->ResetBallPosition(0.0f);
    // Relies on home's meter still being empty when open play begins: 50 is short of 60, and the
    // 40 added below make the 90 checked later.
    ApplyCharge(home, 50);
    EXPECT_FALSE(home.CanUsePowerMove());
    EXPECT_FALSE(home.RequestPowerMove());

    ApplyCharge(home, 40);
    ASSERT_EQ(home.GetPowerMoveState(), CMatchTeam::ePowerMoveReady);
    // Home holds the ball at its own goal: no move that is not a counter starts there.
    match->ResetBallPosition(-0.9f);
    match->SetPossession(2.0f);
    // The button looks at the meter and the state of play, not at whether a move fits the ball's
    // position. That shows only in what RequestPowerMove returns.
    EXPECT_TRUE(home.CanUsePowerMove());
    EXPECT_FALSE(home.RequestPowerMove());
    EXPECT_EQ(home.GetPowerMoveMeter(), 90) << "nothing started: the meter stays";
    EXPECT_EQ(home.GetPowerMoveState(), CMatchTeam::ePowerMoveReady);

    match->ResetBallPosition(0.0f);
    match->SetPossession(2.0f);
    EXPECT_TRUE(home.RequestPowerMove());
    // Starting empties the meter from 90 to 0 and doesn't just take off the 60 needed.
    EXPECT_EQ(home.GetPowerMoveMeter(), 0);
    EXPECT_EQ(home.GetPowerMoveState(), CMatchTeam::ePowerMoveInUse);
    ASSERT_NE(match->GetCurrentPowerMove(), nullptr);
    EXPECT_EQ(match->GetCurrentPowerMove()->GetTeam(), &home);
    EXPECT_FALSE(home.CanUsePowerMove());
}

// The button is offered in play and while a plain event shows, whatever is pending but a
// stoppage or a notice; never while the shown event is one the match forces, nor once it ends.
struct AllowedCase
{
    const char* name;
    int forced;
    bool allowed;
};

class PowerMoveAllowed : public PowerMoves, public ::testing::WithParamInterface<AllowedCase>
{
};

TEST_P(PowerMoveAllowed, FollowsTheForcedEventPending)
{
    match->StartMatch(Match::eMatchWatched);
    ASSERT_TRUE(PlayUntilAllowed());
    // Set in open play with no frame run afterwards, so the pending event is the one thing that
    // differs between the cases.
    match->ForceNextEvent(GetParam().forced, &match->GetHomeTeam(), &match->GetRivalTeam());
    EXPECT_EQ(match->IsPowerMoveAllowed(), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Forced, PowerMoveAllowed,
    ::testing::Values(AllowedCase{"Nothing", Match::eEventNone, true},
                      AllowedCase{"PlayRestart", Match::eEventPlayRestart, true},
                      AllowedCase{"TeamFatigued", Match::eEventTeamFatigued, true},
                      AllowedCase{"PlayerTired", Match::eEventPlayerTired, true},
                      AllowedCase{"Substitution", Match::eEventSubstitution, false},
                      AllowedCase{"KickOffAfterGoal", Match::eEventKickOffAfterGoal, false},
                      AllowedCase{"FreeKick", Match::eEventFreeKick, false}),
    [](const ::testing::TestParamInfo<AllowedCase>& info) { return std::string(info.param.name); });

TEST_F(PowerMoves, NeitherDuringTheKickOffTheMatchForcesNorOnceTheMatchIsOver)
{
    match->StartMatch(Match::eMatchWatched);
    ASSERT_EQ(match->GetMatchState(), CMatch::eStateMatchEvent);
    ASSERT_EQ(match->GetCurrentEvent()->GetCategory(), Match::eCatForced);
    // Clears what is pending, so that the refusal below comes from the forced event being shown
    // and not from one still waiting.
    match->ForceNextEvent(Match::eEventNone, nullptr, nullptr);
    EXPECT_FALSE(match->IsPowerMoveAllowed()) << "the kick-off is shown";
    ASSERT_TRUE(PlayUntilAllowed());
    match->CancelMatch();
    EXPECT_FALSE(match->IsPowerMoveAllowed());
}

// Who starts a combo without the button, by match type, skipping and the tuning's level.
struct AutoCase
{
    const char* name;
    bool home;
    Match::EMatchType type;
    bool skipping;
    // Value for the autoPowerMoveLevel tuning. In the cases the rival starts at 1 but not at 0,
    // while home starts at 2 and only when skipping.
    int level;
    bool starts;
};

class AutoStart : public PowerMoves, public ::testing::WithParamInterface<AutoCase>
{
};

TEST_P(AutoStart, OnlyWhereTheRulesAllow)
{
    const AutoCase& c = GetParam();
    ASSERT_NE(NewMatch(setup.TunedMatchDef("autoPowerMoveLevel", c.level)), nullptr);
    match->StartMatch(c.type);
    ASSERT_TRUE(PlayUntilAllowed());
    // Skipping begins after open play is reached, so PlayUntilAllowed runs the same way in all
    // cases.
    if (c.skipping)
        match->SkipMatch(false);
    CMatchTeam& team = c.home ? match->GetHomeTeam() : match->GetRivalTeam();
    match->ResetBallPosition(0.0f);
    // The team wins the ball and fills its meter.
    ApplyCharge(team, CMatchTeam::kPowerMoveFull);
    // No frame runs between the charge and this check: a combo that starts on its own has to start
    // while the results are applied.
    CMatchPowerMove* move = match->GetCurrentPowerMove();
    EXPECT_EQ(move != nullptr && move->GetTeam() == &team, c.starts);
    // A full meter that starts nothing stays ready, which tells a refused start from a charge that
    // never arrived.
    EXPECT_EQ(team.GetPowerMoveState(), c.starts ? CMatchTeam::ePowerMoveInUse : CMatchTeam::ePowerMoveReady);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AutoStart,
    ::testing::Values(AutoCase{"RivalInASimulatedMatch", false, Match::eMatchSimulated, false, 1, true},
                      AutoCase{"RivalNeverInAWatchedMatch", false, Match::eMatchWatched, false, 2, false},
                      AutoCase{"RivalNotAtLevelZero", false, Match::eMatchSimulated, false, 0, false},
                      AutoCase{"HomeWhileSkippingAtLevelTwo", true, Match::eMatchSimulated, true, 2, true},
                      AutoCase{"HomeNotWithoutSkipping", true, Match::eMatchSimulated, false, 2, false},
                      AutoCase{"HomeNotAtLevelOne", true, Match::eMatchSimulated, true, 1, false}),
    [](const ::testing::TestParamInfo<AutoCase>& info) { return std::string(info.param.name); });

TEST_F(PowerMoves, SkippedMatchesPlayTheirCombosToTheEnd)
{
    size_t moves = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed)
    {
        // Seeded before the match is made, so a draw taken while building it follows the seed too.
        setup.Randomizer().GetGenerator().SetState(seed);
        ASSERT_NE(NewMatch(), nullptr);
        match->StartMatch(Match::eMatchSimulated);
        ASSERT_TRUE(MatchSetup::PlayToEnd(*match, true)) << "seed " << seed;
        for (const CMatchPowerMove* move : match->GetSummary().powerMoves)
        {
            EXPECT_EQ(move->GetState(), CMatchPowerMove::eStateOver);
            EXPECT_NE(move->GetWinner(), nullptr);
            // A new set for each move: a card may come back in a later combo, but not twice in the
            // same one.
            std::set<CTeamPlayer*> played;
            for (const CMatchPowerMove::TComboStep& step : move->GetSteps())
            {
                if (step.event == nullptr)
                    continue;
                ASSERT_TRUE(step.event->IsResolved());
                EXPECT_TRUE(played.insert(step.event->GetClashPlayer(true)).second)
                    << "a home card played twice";
            }
        }
        moves += match->GetSummary().powerMoves.size();
    }
    // Checked on the sum of the four matches, since a single one may pass without a combo.
    EXPECT_GT(moves, 0u) << "the sample tables charge the meters";
}

TEST_F(PowerMoves, AWatchedMatchWithTheButtonPressedWhenReadyEnds)
{
    match->StartMatch(Match::eMatchWatched);
    int pressed = 0;
    // The bound is about 3333 seconds of frames; a match still running after that fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 200000 && match->IsRunning(); ++i)
    {
        // A ready button can still find no move that fits, so a press counts only when it starts
        // one. Otherwise the meter is kept and the next frame tries again.
        if (match->GetHomeTeam().CanUsePowerMove() && match->GetHomeTeam().RequestPowerMove())
            ++pressed;
        MatchSetup::Frame(*match, 1.0f / 60.0f);
    }
    EXPECT_FALSE(match->IsRunning());
    EXPECT_GT(pressed, 0);
    EXPECT_EQ(match->GetCurrentPowerMove(), nullptr);
}
} // namespace

// Event resolution: what each result sets up next, sanctions, the goal cap, the stochastic
// weights, criticals and card clashes; over event definitions of the test's own.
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
// Drives match events from a definition to their outcome and checks each link: which result is
// drawn, what it does to the players, and what is forced next. The fixture builds a match before
// each test, turns short JSON snippets into event definitions it owns, and creates events from
// them with either side attacking. Plain tests resolve an event straight away; clash tests first
// draw the candidate cards, let a pick be made where several are offered, and then resolve. The
// count of events since the last critical is static, so it outlives a match and is set back before
// each test. Random outcomes are tested by repeating an event and checking the range or the set of
// results seen.
class MatchEventTest : public ::testing::Test
{
protected:
    // Runs after the constructors, so a derived fixture can change `home` or `rival` in its own
    // constructor and still get a match built from the new values. A fatal failure here makes
    // GoogleTest skip the test body, so the tests can use `match` unchecked.
    void SetUp() override
    {
        // The counter is static: without this reset, resolutions in one test would bring a
        // critical closer in the next when both run in one process.
        CMatchEvent::ms_eventsSinceCritical = 0;
        match = setup.NewMatch(setup.Team(7901, home), setup.Team(7902, rival));
        ASSERT_NE(match, nullptr);
    }
    // A definition of the test's own, owned by the fixture.
    const CMatchEventDef* Def(const std::string& json)
    {
        cJSON* element = cJSON_Parse(json.c_str());
        auto def = std::make_unique<CMatchEventDef>();
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so do
        // not compile in a function that returns a pointer.
        EXPECT_TRUE(def->LoadFromJSON(element)) << json;
        cJSON_Delete(element);
        defs.push_back(std::move(def));
        return defs.back().get();
    }
    // A play event with the given results and clash rules.
    const CMatchEventDef* PlayEvent(const std::string& results, const std::string& extra = "")
    {
        return Def(R"({"ID": 9001, "cat": 0, "type": 40, "cardA": "3", "cardB": "1")" + extra +
                   R"(, "results": [)" + results + "]}");
    }
    // Builds one result object with the same seven weights each time, so these weights favour no
    // result over another. As in PlayEvent, `extra` needs a leading comma: Result(8, 4, R"(,
    // "sanction": 2)") ends in `"weights": "1:1:1:1:1:1:1", "sanction": 2}`.
    static std::string Result(int type, int quality, const std::string& extra = "")
    {
        return R"({"type": )" + std::to_string(type) + R"(, "quality": )" + std::to_string(quality) +
               R"(, "weights": "1:1:1:1:1:1:1")" + extra + "}";
    }
    // Creates an event without resolving it, which leaves room for the clash steps that must come
    // first. `homeAttacks` only swaps the roles: side A of the definition is the attacker, so with
    // false the rival plays A and home plays B. Half and minute are fixed at 1 and 10.
    std::unique_ptr<CMatchEvent> Event(const CMatchEventDef* def, bool homeAttacks = true, bool clash = false)
    {
        CMatchEvent::TInitInfo info;
        info.definition = def;
        info.match = match;
        info.attacker = homeAttacks ? &match->GetHomeTeam() : &match->GetRivalTeam();
        info.defender = homeAttacks ? &match->GetRivalTeam() : &match->GetHomeTeam();
        info.half = 1;
        info.minute = 10;
        info.cardClash = clash;
        return std::unique_ptr<CMatchEvent>(CMatchEvent::InstanceEvent(info));
    }
    // Shortcut for events without a clash. The caller owns the event; where a test reads a result
    // from the temporary, it has to take the value within the same expression, because the event
    // is destroyed at its end.
    std::unique_ptr<CMatchEvent> Resolved(const CMatchEventDef* def, bool homeAttacks = true)
    {
        std::unique_ptr<CMatchEvent> event = Event(def, homeAttacks);
        event->Resolve();
        return event;
    }

    // Both sides start from the same id, which gives them even strategies; Criticals relies on
    // changing `rival` alone to make them uneven.
    int home = 6301;
    int rival = 6301;
    MatchSetup setup;
    CMatch* match = nullptr;
    // Owns the definitions for the whole test, so they outlast the events held in a test's local
    // variables.
    std::vector<std::unique_ptr<CMatchEventDef>> defs;
};

// Result type → the event forced next and whether the attacking side keeps the ball.
struct NextCase
{
    const char* name;
    int resultType;
    int nextType;
    // False hands the ball to the side that was defending: after a home goal the rival attacks
    // next, and after a rival goal home does.
    bool attackerAttacksNext;
};

class NextEvents : public MatchEventTest, public ::testing::WithParamInterface<NextCase>
{
};

// Runs each case once per attacking side, so a rule that wrongly named a fixed side instead of the
// attacker or defender would fail in one of the two passes.
TEST_P(NextEvents, FollowTheResult)
{
    // The centre is the same distance from both goals, so a foul leads to event 18 whichever side
    // commits it. Near a goal event 19 becomes possible too, which would make the foul case
    // random.
    match->ResetBallPosition(0.0f);
    for (bool homeAttacks : {true, false})
    {
        std::unique_ptr<CMatchEvent> event = Resolved(PlayEvent(Result(GetParam().resultType, 1)), homeAttacks);
        const CMatchEvent::SResult& r = event->GetResult();
        EXPECT_EQ(r.nextEvent, GetParam().nextType);
        CMatchTeam* attacker = event->GetAttackingTeam();
        CMatchTeam* expected = GetParam().attackerAttacksNext ? attacker : event->GetDefendingTeam();
        EXPECT_EQ(r.nextAttacker, expected) << (homeAttacks ? "home attacking" : "rival attacking");
        // The two sides for the next event must differ; checking the attacker alone would let one
        // team be set in both roles.
        EXPECT_EQ(r.nextDefender, match->GetOtherTeam(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Results, NextEvents,
                         ::testing::Values(NextCase{"GoalKickOffForTheConceding", 2, 20, false},
                                           NextCase{"ShotOffGoalKick", 4, 17, false},
                                           NextCase{"ShotSavedGoalKick", 5, 17, false},
                                           NextCase{"CornerForTheAttackers", 6, 16, true},
                                           NextCase{"ThrowInRestart", 7, 5, false},
                                           NextCase{"FoulFreeKickFarFromGoal", 8, 18, false},
                                           NextCase{"PenaltyKick", 9, 15, false}),
                         [](const ::testing::TestParamInfo<NextCase>& info) { return info.param.name; });

// Home attacks by default and moves towards positive positions, so -0.9 lies close to its own
// goal. A foul by home there gives the rival its free kick near the goal it attacks.
TEST_F(MatchEventTest, AFoulInTheFoulingSidesOwnThirdIsAFreeKickOrOneNearGoal)
{
    match->ResetBallPosition(-0.9f);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i)
        seen.insert(Resolved(PlayEvent(Result(8, 1)))->GetResult().nextEvent);
    // Comparing whole sets asks for two things at once: both kinds must turn up within the 40
    // draws, and no other event may.
    EXPECT_EQ(seen, (std::set<int>{18, 19}));
}

// The definition gives progress in percent, the result gives it as a signed fraction: 20 to 40
// becomes 0.2 to 0.4 for home and -0.4 to -0.2 for the rival. The draw is random, hence the
// repeats against the bounds.
TEST_F(MatchEventTest, AnAdvanceMovesTowardsTheRivalGoalForHomeAndBackForTheRival)
{
    const CMatchEventDef* def = PlayEvent(Result(1, 1, R"(, "progressMin": 20, "progressMax": 40)"));
    for (int i = 0; i < 20; ++i)
    {
        // This local and `rival` below hide the fixture's team ids of the same name inside the
        // loop.
        const float home = Resolved(def, true)->GetResult().progress;
        EXPECT_GE(home, 0.2f);
        EXPECT_LE(home, 0.4f);
        const float rival = Resolved(def, false)->GetResult().progress;
        EXPECT_LE(rival, -0.2f);
        EXPECT_GE(rival, -0.4f);
    }
}

// Queues two changes and resolves the same substitution definition twice. Each resolution carries
// out one request; while another waits, the next event is again a substitution for the same team,
// and after the last one it is a restart.
TEST_F(MatchEventTest, ASubstitutionMakesTheChangeAndForcesTheNextOneWhileRequestsRemain)
{
    CTeamData* squad = setup.Team(7901);
    // The test needs a second reserve for its second request, so the bench is filled before the
    // match is built again from this squad.
    squad->LineUpBenchCard(setup.Card(3015), 1);
    match = setup.NewMatch(squad, setup.Team(7902));
    ASSERT_NE(match, nullptr);
    CMatchTeam& team = match->GetHomeTeam();
    CTeamPlayer* first = team.GetBench().at(0);
    CTeamPlayer* second = team.GetBench().at(1);
    // Slots 9 and 10 are requested in this order, and the checks below depend on it: slot 9
    // changes in the first event, slot 10 in the second.
    for (const auto& change : {std::make_pair(9, first), std::make_pair(10, second)})
    {
        CMatchTeam::SChangeRequest request;
        request.slot = change.first;
        request.incoming = change.second;
        ASSERT_TRUE(team.RequestPlayerChange(request));
        // A request is confirmed as a separate step, by slot, before any event is resolved.
        team.ConfirmPlayerChange(change.first);
    }
    const CMatchEventDef* change = Def(R"({"ID": 9002, "cat": 5, "type": 31, "results": [)" + Result(10, 1) + "]}");
    std::unique_ptr<CMatchEvent> event = Resolved(change);
    EXPECT_EQ(team.GetTeamPlayer(9), first);
    ASSERT_EQ(event->GetResult().participantsA.size(), 2u);
    // The incoming player is the second of the two participants, so a text or summary that reads
    // them by position depends on this order.
    EXPECT_EQ(event->GetResult().participantsA[1], first);
    EXPECT_EQ(event->GetResult().nextEvent, Match::eEventSubstitution);
    EXPECT_EQ(event->GetResult().nextAttacker, &team);

    event = Resolved(change);
    EXPECT_EQ(team.GetTeamPlayer(10), second);
    EXPECT_EQ(event->GetResult().nextEvent, Match::eEventRestart) << "no request left";
    EXPECT_EQ(event->GetResult().nextAttacker, &team);
    EXPECT_EQ(team.GetChangesMade().size(), 2u);
}

// The injury falls on the main player of side A, here the home side because home attacks by
// default.
TEST_F(MatchEventTest, AnInjuryHurtsTheMainAttackingPlayer)
{
    std::unique_ptr<CMatchEvent> event = Resolved(Def(R"({"ID": 9003, "cat": 4, "type": 23, "cardA": "2", "results": [)" +
                                                      Result(11, 3) + "]}"));
    ASSERT_NE(event->GetMainPlayerA(), nullptr);
    EXPECT_TRUE(event->GetMainPlayerA()->IsInjured());
}

// The result is declared as type 1, yet the event reports a foul: a sanction of 1 overrides the
// declared type. A player's second yellow sets `secondYellow` and sends him off.
TEST_F(MatchEventTest, AYellowCardIsAFoulAndTheSecondOneSendsThePlayerOff)
{
    const CMatchEventDef* def = PlayEvent(Result(1, 3, R"(, "sanction": 1)"));
    std::unique_ptr<CMatchEvent> first = Resolved(def);
    CTeamPlayer* booked = first->GetMainPlayerA();
    ASSERT_NE(booked, nullptr);
    EXPECT_EQ(first->GetResult().type, Match::eResFoul);
    EXPECT_EQ(first->GetResult().yellowCarded, std::vector<CTeamPlayer*>{booked});
    EXPECT_FALSE(first->GetResult().secondYellow);
    EXPECT_EQ(booked->GetSanctionLevel(), 1);
    std::unique_ptr<CMatchEvent> second;
    // The main player is drawn anew for each event, so this repeats until the booked one comes up
    // again. The null test covers the first pass, and the limit of 50 turns an endless wait into a
    // failure at the assertion below.
    for (int i = 0; i < 50 && (second == nullptr || second->GetMainPlayerA() != booked); ++i)
        second = Resolved(def);
    ASSERT_EQ(second->GetMainPlayerA(), booked) << "the two forwards take turns";
    EXPECT_TRUE(second->GetResult().secondYellow);
    EXPECT_TRUE(booked->IsSentOff());
}

// Sanction 2 sends the player off directly, without an earlier yellow, and lists him under
// `redCarded`.
TEST_F(MatchEventTest, ARedCardListsThePlayerSentOff)
{
    std::unique_ptr<CMatchEvent> event = Resolved(PlayEvent(Result(8, 4, R"(, "sanction": 2)")));
    ASSERT_NE(event->GetMainPlayerA(), nullptr);
    EXPECT_EQ(event->GetResult().redCarded, std::vector<CTeamPlayer*>{event->GetMainPlayerA()});
    EXPECT_TRUE(event->GetMainPlayerA()->IsSentOff());
}

// Both results have equal weights and the same type and sanction, so weights alone would mix them.
// The expected quality follows from the player's earlier bookings instead: 3 when he has none, 4
// when this yellow is his second.
TEST_F(MatchEventTest, ABookingGivesTheFirstYellowAsQualityThreeAndTheSecondAsQualityFour)
{
    const CMatchEventDef* booking = Def(R"({"ID": 9004, "cat": 3, "type": 32, "cardA": "3", "results": [)" +
                                        Result(8, 3, R"(, "sanction": 1)") + "," + Result(8, 4, R"(, "sanction": 1)") +
                                        "]}");
    std::unique_ptr<CMatchEvent> first = Resolved(booking);
    EXPECT_EQ(first->GetResult().quality, 3);
    CTeamPlayer* booked = first->GetMainPlayerA();
    std::unique_ptr<CMatchEvent> second;
    // Other players booked along the way do not disturb the test, since only the event that
    // returns to `booked` is examined.
    for (int i = 0; i < 50 && (second == nullptr || second->GetMainPlayerA() != booked); ++i)
        second = Resolved(booking);
    ASSERT_EQ(second->GetMainPlayerA(), booked);
    EXPECT_EQ(second->GetResult().quality, 4);
    EXPECT_TRUE(second->GetResult().secondYellow);
}

// Nine goals are the limit for a side. After that the goal result is no longer drawn for it, which
// leaves the throw-in as the sole choice, while the other side still draws from both.
TEST_F(MatchEventTest, ASideWithNineGoalsScoresNoMore)
{
    for (int i = 0; i < 9; ++i)
        match->ScoreGoal(true);
    const CMatchEventDef* def = PlayEvent(Result(2, 1) + "," + Result(7, 3));
    // With equal weights a goal would soon show up in 20 draws if the cap did not remove it.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Resolved(def, true)->GetResult().type, Match::eResThrowIn);
    bool rivalScored = false;
    // The short circuit stops resolving further events once the rival has scored.
    for (int i = 0; i < 20; ++i)
        rivalScored = rivalScored || Resolved(def, false)->GetResult().type == Match::eResGoal;
    EXPECT_TRUE(rivalScored) << "the cap is per side";
}

// One call of the weighting: `ratio` is the attacker's strength over the defender's, so above 1
// favours the attacker, and `weights` holds the expected values for qualities 1 to 4 in that
// order.
struct StrengthCase
{
    const char* name;
    float ratio;
    float handicapA;
    float handicapB;
    std::vector<float> weights;
};

class StochasticWeights : public ::testing::TestWithParam<StrengthCase>
{
};

// Needs no match, because the weighting is a static function that changes the vector in place.
// Every quality starts at 10, so each expected number shows its factor directly.
TEST_P(StochasticWeights, FavourTheStrongerSideAndItsHandicap)
{
    std::vector<float> w = {10.0f, 10.0f, 10.0f, 10.0f};
    CMatchEvent::WeighByStrength(w, {1, 2, 3, 4}, GetParam().ratio, GetParam().handicapA, GetParam().handicapB);
    ASSERT_EQ(w.size(), GetParam().weights.size());
    for (size_t i = 0; i < w.size(); ++i)
        EXPECT_FLOAT_EQ(w[i], GetParam().weights[i]) << "quality " << i + 1;
}

// At ratio 2 the attacker's qualities 1 and 2 go from 10 to 40 and 30 while 3 and 4 stay; ratio
// 0.5 is the mirror image. A handicap divides the weights of its own side: 10 / 2 = 5 for the
// attacker. It counts as at least 0.5, so 0.1 gives the defender 10 / 0.5 = 20 and not 100.
INSTANTIATE_TEST_SUITE_P(
    Ratios, StochasticWeights,
    ::testing::Values(StrengthCase{"AttackerTwiceAsStrong", 200.0f / 100.0f, 1.0f, 1.0f, {40, 30, 10, 10}},
                      StrengthCase{"DefenderTwiceAsStrong", 0.5f, 1.0f, 1.0f, {10, 10, 30, 40}},
                      StrengthCase{"EvenSides", 1.0f, 1.0f, 1.0f, {10, 10, 10, 10}},
                      StrengthCase{"AttackerHandicapped", 1.0f, 2.0f, 1.0f, {5, 5, 10, 10}},
                      StrengthCase{"HandicapFloorOfAHalf", 1.0f, 1.0f, 0.1f, {10, 10, 20, 20}}),
    [](const ::testing::TestParamInfo<StrengthCase>& info) { return info.param.name; });

// One result for each quality, all equally weighted. Qualities 1 and 2 are advances, good for the
// attacker, and 3 and 4 are throw-ins, good for the defender; 1 and 4 are the clearest for their
// side. The tests read the winner from the quality.
const char* const kFourResults = R"({"type": 1, "quality": 1, "weights": "1:1:1:1:1:1:1"},
    {"type": 1, "quality": 2, "weights": "1:1:1:1:1:1:1"}, {"type": 7, "quality": 3, "weights": "1:1:1:1:1:1:1"},
    {"type": 7, "quality": 4, "weights": "1:1:1:1:1:1:1"})";
// Begins with a comma because it is passed as the `extra` of PlayEvent. These rules are what lets
// an event become critical at all.
const char* const kRules = R"(, "rulesA": "carta:A", "rulesB": "carta:D")";

// Home plays defensive (type 0) against offensive (type 2): Compare(0, 2) = -1, the home side's
// strategy prevails when it attacks.
class Criticals : public MatchEventTest
{
protected:
    // The base members are already initialised when this runs, and SetUp comes later, so the match
    // is built with the changed rival.
    Criticals() { rival = 6303; }
};

// Covers both roles of the prevailing home side: as attacker it gets quality 1, as defender
// quality 4.
TEST_F(Criticals, AfterSevenResolutionsTheNextIsACriticalForTheSideWhoseStrategyPrevails)
{
    CMatchEvent::ms_eventsSinceCritical = 7;
    // Strength would now pull the draw towards the rival's qualities 3 and 4, so a quality of 1
    // points to the critical and not to the ordinary weighting.
    match->GetRivalTeam().SetMatchQualityModifier(5.0f);
    match->GetRivalTeam().Update(0.0f);
    std::unique_ptr<CMatchEvent> event = Resolved(PlayEvent(kFourResults, kRules), true);
    EXPECT_TRUE(event->GetResult().critical);
    EXPECT_EQ(event->GetResult().quality, 1) << "the clearest attacking result, though the rival is stronger";
    EXPECT_EQ(CMatchEvent::ms_eventsSinceCritical, 0);

    // The first critical put the counter back to 0, so it has to be raised again for the second
    // half of the test.
    CMatchEvent::ms_eventsSinceCritical = 7;
    std::unique_ptr<CMatchEvent> defended = Resolved(PlayEvent(kFourResults, kRules), false);
    EXPECT_TRUE(defended->GetResult().critical);
    EXPECT_EQ(defended->GetResult().quality, 4) << "defender mode: the clearest defending result";
}

// Starting from 3, an ordinary resolution raises the count to 4 and stays uncritical. An event
// without rules neither becomes critical nor counts, even at 9, where the count is above the 7
// that suffices with rules.
TEST_F(Criticals, NoneBeforeFourResolutionsAndNoneWithoutClashRules)
{
    CMatchEvent::ms_eventsSinceCritical = 3;
    std::unique_ptr<CMatchEvent> event = Resolved(PlayEvent(kFourResults, kRules), true);
    EXPECT_FALSE(event->GetResult().critical);
    EXPECT_EQ(CMatchEvent::ms_eventsSinceCritical, 4);
    CMatchEvent::ms_eventsSinceCritical = 9;
    EXPECT_FALSE(Resolved(PlayEvent(kFourResults), true)->GetResult().critical);
    EXPECT_EQ(CMatchEvent::ms_eventsSinceCritical, 9) << "no rules: the count stands";
}

// Both sides share one strategy here, so neither prevails. Even a count of 20, far above the 7
// used in Criticals, then yields no critical.
TEST_F(MatchEventTest, EvenStrategiesMakeNoCritical)
{
    CMatchEvent::ms_eventsSinceCritical = 20;
    EXPECT_FALSE(Resolved(PlayEvent(kFourResults, kRules), true)->GetResult().critical);
}

// Both sides can only play their goalkeeper, which is the same card, so all skills and totals tie.
// The tie goes to home, as winner and as clean sweep, and the sweep decides the quality: 1 when
// home attacks, 4 when it defends.
TEST_F(MatchEventTest, AGoalkeeperClashOffersOneCardAndEqualCardsGoToThePlayer)
{
    const CMatchEventDef* def = Def(R"({"ID": 9005, "cat": 0, "type": 15, "cardClash": true, "cardA": "0", "cardB": "0",
        "rulesA": "carta:D-J", "rulesB": "carta:D-J", "results": [)" +
                                    std::string(kFourResults) + "]}");
    for (bool homeAttacks : {true, false})
    {
        std::unique_ptr<CMatchEvent> event = Event(def, homeAttacks, true);
        const std::vector<CTeamPlayer*>& offered = event->SetupCardClashCandidates(nullptr, nullptr);
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_TRUE(event->IsHomeChoiceMade()) << "a single candidate is taken at once";
        // Possible without SelectCardClashPlayer only because the single candidate has already
        // been taken for home.
        const CMatchEvent::SCardClashInfo& clash = event->CalcCardClash();
        EXPECT_EQ(clash.home.total, clash.rival.total) << "the same card on both sides";
        EXPECT_EQ(clash.winner, 1);
        EXPECT_TRUE(clash.home.cleanSweep) << "a tie in a skill counts against the rival";
        EXPECT_FALSE(clash.rival.cleanSweep);
        event->Resolve();
        EXPECT_EQ(event->GetResult().quality, homeAttacks ? 1 : 4)
            << "the player's side wins clearly, attacking or defending";
    }
}

// Drawing the candidates already commits the rival's card, which joins participants B as the
// defending side. Home's card is open until SelectCardClashPlayer, which makes the pick the main
// player of side A.
TEST_F(MatchEventTest, ARivalClashCardIsChosenByItselfAndJoinsItsSide)
{
    const CMatchEventDef* def = Def(R"({"ID": 9006, "cat": 0, "type": 42, "cardClash": true, "cardA": "2", "cardB": "1",
        "rulesA": "carta:J-A", "rulesB": "carta:D-J", "results": [)" +
                                    std::string(kFourResults) + "]}");
    std::unique_ptr<CMatchEvent> event = Event(def, true, true);
    const std::vector<CTeamPlayer*>& offered = event->SetupCardClashCandidates(nullptr, nullptr);
    ASSERT_FALSE(offered.empty());
    ASSERT_EQ(event->GetResult().participantsB.size(), 1u);
    EXPECT_EQ(event->GetResult().participantsB[0]->GetCardType(), CCardDef::eTypeDefender);
    event->SelectCardClashPlayer(offered.back());
    EXPECT_EQ(event->GetMainPlayerA(), offered.back());
    event->Resolve();
    EXPECT_TRUE(event->IsResolved());
    const CMatchEvent::SCardClashInfo& clash = event->GetCardClashInfo();
    // Shows how the rule letters are read, in order: J-A gives control then attack, D-J gives
    // defence then control.
    EXPECT_EQ(clash.home.skills, (std::vector<int>{Match::eSkillControl, Match::eSkillAttack}));
    EXPECT_EQ(clash.rival.skills, (std::vector<int>{Match::eSkillDefense, Match::eSkillControl}));
    // Home attacks, so a home win has to give quality 1 or 2 and a rival win 3 or 4; the equality
    // checks both directions without fixing who wins.
    EXPECT_EQ(clash.winner == 1, event->GetResult().quality <= 2);
}

// The clash's winner and clean sweeps → the result qualities that stay possible. Both sides
// play their goalkeeper (the same card), so the totals tie and the player's side wins; rules
// that cross the skills take the sweep away. Every result has zone weight 0 (it still counts
// 0.5).
struct DeterministicCase
{
    const char* name;
    const char* rules;
    // Value 3 narrows a win without a sweep to the clearest quality, as the NearGoalOnlyClear case
    // shows; the other cases use 0.
    int kind;
    bool homeAttacks;
    // The exact set expected over all repeats: a quality missing from the draws fails the test
    // just as an extra one does.
    std::set<int> qualities;
};

class Deterministic : public MatchEventTest, public ::testing::WithParamInterface<DeterministicCase>
{
};

// Resolves the same clash 40 times with a new event each time. The winner is asserted on every
// pass, so a change in the tie rule is reported as such and not as a puzzling set of qualities.
TEST_P(Deterministic, KeepsTheQualitiesTheClashAllows)
{
    const DeterministicCase& c = GetParam();
    const CMatchEventDef* def = Def(std::string(R"({"ID": 9010, "cat": 0, "type": 15, "cardClash": true, "kind": )") +
                                    std::to_string(c.kind) + R"(, "cardA": "0", "cardB": "0")" + c.rules +
                                    R"(, "results": [)"
                                    R"({"type": 1, "quality": 1, "weights": "0:0:0:0:0:0:0"},)"
                                    R"({"type": 1, "quality": 2, "weights": "0:0:0:0:0:0:0"},)"
                                    R"({"type": 7, "quality": 3, "weights": "0:0:0:0:0:0:0"},)"
                                    R"({"type": 7, "quality": 4, "weights": "0:0:0:0:0:0:0"}]})");
    std::set<int> seen;
    for (int i = 0; i < 40; ++i)
    {
        std::unique_ptr<CMatchEvent> event = Event(def, c.homeAttacks, true);
        event->SetupCardClashCandidates(nullptr, nullptr);
        event->Resolve();
        ASSERT_EQ(event->GetCardClashInfo().winner, 1);
        seen.insert(event->GetResult().quality);
    }
    EXPECT_EQ(seen, c.qualities);
}

// Take a goalkeeper with defence 8 and attack 2 under the crossed rules: home has 8 against 2 and
// then 2 against 8. Each side wins one skill, so nobody sweeps, but the totals are 10 each and
// home wins the tie. Attacking, that leaves qualities 1 and 2, or 1 alone with kind 3; defending,
// it leaves 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Clashes, Deterministic,
    ::testing::Values(
        DeterministicCase{"AttackerSweepsOnlyClear", "", 0, true, {1}},
        DeterministicCase{"AttackerWinsAttackQualities", R"(, "rulesA": "carta:D-A", "rulesB": "carta:A-D")", 0, true, {1, 2}},
        DeterministicCase{"NearGoalOnlyClear", R"(, "rulesA": "carta:D-A", "rulesB": "carta:A-D")", 3, true, {1}},
        DeterministicCase{"AttackerLosesDefenceQualities", R"(, "rulesA": "carta:D-A", "rulesB": "carta:A-D")", 0, false, {3, 4}},
        DeterministicCase{"DefenderSweepsOnlyClearDefence", "", 0, false, {4}}),
    [](const ::testing::TestParamInfo<DeterministicCase>& info) { return std::string(info.param.name); });

// The rival reads the table with the opposite sign, and both sides limit the difference to -3 to
// 3. With a balance of 2, home draws 2 + 4 = 6 cards and the rival -2 + 4 = 2; with 5, home is
// held at 3 and draws 7, the rival 1.
TEST_F(MatchEventTest, EachSideDrawsItsClashCardCountFromItsOwnFormationBalance)
{
    // Difference d offers d + 4 cards, so each side's count shows the entry it read.
    const CMatchDef* counts = setup.TunedMatchDef([](cJSON* row) {
        // The old entry has to go first: cJSON adds a second item under the same name without
        // replacing the first, and a lookup by name returns the first.
        cJSON_DeleteItemFromObject(row, "mapFormationDiffCards");
        cJSON_AddItemToObject(row, "mapFormationDiffCards",
                              cJSON_Parse("[[-3, [1]], [-2, [2]], [-1, [3]], [0, [4]], [1, [5]], [2, [6]], [3, [7]]]"));
    });
    ASSERT_NE(counts, nullptr);
    match = setup.NewMatch(setup.Team(7901, home), setup.Team(7902, rival), counts);
    const CMatchEventDef* def = PlayEvent(std::string(kFourResults), R"(, "cardClash": true)");
    for (float ball : {0.9f, -0.9f, 0.0f})
    {
        match->ResetBallPosition(ball);
        // The balance is brought up to date after the ball has moved and before it is read, so
        // that each ball position is tested with its own balance.
        match->UpdateFormationBalance();
        const int f = match->GetFormationBalance();
        std::unique_ptr<CMatchEvent> event = Event(def, true, true);
        EXPECT_EQ(event->CalcNumClashCards(&match->GetHomeTeam()), std::max(-3, std::min(3, f)) + 4) << "ball " << ball;
        EXPECT_EQ(event->CalcNumClashCards(&match->GetRivalTeam()), std::max(-3, std::min(3, -f)) + 4) << "ball " << ball;
    }
}

// With all outfield players drawn, the random draw no longer matters and only the scores decide
// the rival's card. A single fresh player must then be chosen, whichever slot he holds.
TEST_F(MatchEventTest, TheRivalNeverPlaysACardPastItsFatigueCap)
{
    // Ten cards drawn: every outfield player. All but one are worn to the cap
    // (5 × "cardEventFatigue"), where a card's score is 0.
    const CMatchDef* many = setup.TunedMatchDef([](cJSON* row) {
        cJSON_DeleteItemFromObject(row, "mapFormationDiffCards");
        cJSON_AddItemToObject(row, "mapFormationDiffCards",
                              cJSON_Parse("[[-3, [10]], [-2, [10]], [-1, [10]], [0, [10]], [1, [10]], [2, [10]], [3, [10]]]"));
    });
    ASSERT_NE(many, nullptr);
    match = setup.NewMatch(setup.Team(7901, home), setup.Team(7902, rival), many);
    const CMatchEventDef* def = Def(R"({"ID": 9011, "cat": 1, "type": 21, "cardClash": true, "cardA": "2", "cardB": "1",
        "rulesA": "carta:J-A", "rulesB": "carta:D-J", "results": [)" +
                                    std::string(kFourResults) + "]}");
    const float cap = 5.0f * many->cardEventFatigue;
    for (int fresh : {3, 6, 9})
    {
        CMatchTeam& team = match->GetRivalTeam();
        // Sets every slot on each pass, which also wears out the player who was fresh in the pass
        // before.
        for (const auto& slot : team.GetLineUp())
            slot.second->SetEventFatigue(slot.first == fresh ? 0.0f : cap);
        std::unique_ptr<CMatchEvent> event = Event(def, true, true);
        // The rival's card is settled by this call, so the test needs neither a home pick nor a
        // resolution.
        event->SetupCardClashCandidates(nullptr, nullptr);
        EXPECT_EQ(event->GetClashPlayer(false), team.GetTeamPlayer(fresh)) << "the only fresh card, slot " << fresh;
    }
}

// The rule "?" names no skill, and one is drawn for each side. Over 30 clashes the two sides must
// differ at least once, which a shared draw could not do, and the 60 draws together must cover
// exactly the three skills.
TEST_F(MatchEventTest, AnAnySkillIsDrawnForEachSideWhenTheClashIsComputed)
{
    const CMatchEventDef* def = PlayEvent(std::string(kFourResults), R"(, "cardClash": true, "rulesA": "carta:?", "rulesB": "carta:?")");
    bool differ = false;
    std::set<int> drawn;
    for (int i = 0; i < 30; ++i)
    {
        std::unique_ptr<CMatchEvent> event = Event(def, true, true);
        event->SetupCardClashCandidates(nullptr, nullptr);
        const CMatchEvent::SCardClashInfo& clash = event->CalcCardClash();
        ASSERT_EQ(clash.home.skills.size(), 1u);
        ASSERT_EQ(clash.rival.skills.size(), 1u);
        drawn.insert(clash.home.skills[0]);
        drawn.insert(clash.rival.skills[0]);
        differ = differ || clash.home.skills[0] != clash.rival.skills[0];
    }
    EXPECT_TRUE(differ) << "each side draws its own skill";
    EXPECT_EQ(drawn, (std::set<int>{Match::eSkillDefense, Match::eSkillControl, Match::eSkillAttack}));
}

// A clash with nobody drawn for a side (no card count for the formation balance): each side
// still plays a card, so the comparison has two.
TEST_F(MatchEventTest, AClashWithoutADrawnCardFallsBackToAnyPlayerWhoCanPlay)
{
    const CMatchDef* noCounts = setup.TunedMatchDef([](cJSON* row) {
        cJSON_DeleteItemFromObject(row, "mapFormationDiffCards");
        cJSON_AddItemToObject(row, "mapFormationDiffCards",
                              cJSON_Parse("[[-3, [0]], [-2, [0]], [-1, [0]], [0, [0]], [1, [0]], [2, [0]], [3, [0]]]"));
    });
    ASSERT_NE(noCounts, nullptr);
    match = setup.NewMatch(setup.Team(7901, home), setup.Team(7902, rival), noCounts);
    const CMatchEventDef* pass = Def(R"({"ID": 9007, "cat": 0, "type": 42, "cardClash": true, "cardA": "2", "cardB": "1",
        "rulesA": "carta:J-A", "rulesB": "carta:D-J", "results": [)" +
                                     std::string(kFourResults) + "]}");
    for (bool homeAttacks : {true, false})
    {
        std::unique_ptr<CMatchEvent> event = Event(pass, homeAttacks, true);
        const std::vector<CTeamPlayer*>& offered = event->SetupCardClashCandidates(nullptr, nullptr);
        ASSERT_EQ(offered.size(), 1u) << "one card, taken at once";
        EXPECT_TRUE(event->IsHomeChoiceMade());
        ASSERT_NE(event->GetClashPlayer(false), nullptr) << "the rival picks a card with no count";
        const CMatchEvent::SCardClashInfo& clash = event->CalcCardClash();
        // Totals above zero show that a real card was compared on each side.
        EXPECT_GT(clash.home.total, 0);
        EXPECT_GT(clash.rival.total, 0);
    }
}

// Creates events by type through the match, not from a definition of the test's own. The penalty
// has to be a clash on all 20 passes, although each one but the first follows another penalty
// clash closely; the pass never is one.
TEST_F(MatchEventTest, APenaltyKickIsAlwaysAClashEvenRightAfterOne)
{
    match->StartMatch(Match::eMatchWatched);
    for (int i = 0; i < 20; ++i)
    {
        // The caller takes ownership of the new event, so each is put in a unique_ptr and released
        // at the end of the pass.
        std::unique_ptr<CMatchEvent> penalty(match->InstanceNewEvent(Match::eEventPenaltyKick, nullptr, nullptr, false));
        ASSERT_NE(penalty, nullptr);
        EXPECT_TRUE(penalty->IsCardClash());
        std::unique_ptr<CMatchEvent> pass(match->InstanceNewEvent(40, nullptr, nullptr, false));
        ASSERT_NE(pass, nullptr);
        EXPECT_FALSE(pass->IsCardClash()) << "not clash-capable";
    }
}
// The card the player picks for a clash is the event's main player, even when the intro text
// named another player of that side first: the result, its effects and the result text go to
// the pick (and the rival's own card is its side's main player likewise). Each case has one
// result, so the clash's winner does not matter.
struct PickCase
{
    const char* name;
    bool homeAttacks;
    // A result object left without its closing brace: the test appends the result's texts and then
    // closes it.
    const char* result;
};

// The three cases where home attacks check what happens to the pick itself. In the two where it
// defends, the rival holds side A, so the roles of pick and rival card are exchanged.
const PickCase kPicks[] = {
    {"GoalOfThePick", true, R"({"type": 2, "quality": 1, "weights": "1:1:1:1:1:1:1")"},
    {"BookingOfThePick", true, R"({"type": 8, "quality": 1, "sanction": 1, "weights": "1:1:1:1:1:1:1")"},
    {"InjuryOfThePick", true, R"({"type": 11, "quality": 1, "weights": "1:1:1:1:1:1:1")"},
    {"SaveOfThePick", false, R"({"type": 5, "quality": 4, "weights": "1:1:1:1:1:1:1")"},
    {"GoalAgainstThePick", false, R"({"type": 2, "quality": 1, "weights": "1:1:1:1:1:1:1")"},
};

class ClashPick : public MatchEventTest, public ::testing::WithParamInterface<PickCase>
{
};

// Forces the player named by the intro text and the picked card to be two different people, then
// checks that the main player, the text, the sanction, the injury and the experience all follow
// the pick and leave the named player untouched.
TEST_P(ClashPick, ThePickedCardIsTheMainPlayerOfItsSide)
{
    const PickCase& c = GetParam();
    // Intro texts name a player of the home side: "%jugadorA%" when home attacks, "%jugadorB%"
    // when it defends; the result text names both main players.
    const CMatchEventDef* def = Def(std::string(R"({"ID": 9010, "cat": 0, "type": 42, "cardClash": true,
        "cardA": "3", "cardB": "3", "rulesA": "carta:A", "rulesB": "carta:D",
        "texts": [{"id": "##IDS_EV_SHOT_OWN##"}, {"id": "##IDS_RES_CLEARED##"}], "results": [)") +
                                    c.result + R"(, "texts": [{"id": "##IDS_RES_DRIBBLE_PAST##"}]}]})");
    // Creating the event already fills the participants from the intro text, before any card is
    // drawn; that is the situation the test needs.
    std::unique_ptr<CMatchEvent> event = Event(def, c.homeAttacks, true);
    ASSERT_NE(event, nullptr);
    const std::vector<CTeamPlayer*>& homeSide =
        c.homeAttacks ? event->GetResult().participantsA : event->GetResult().participantsB;
    ASSERT_FALSE(homeSide.empty()) << "the intro text named a home player";
    // Has to be read before the selection, because from then on the main player of the home side
    // is the pick.
    CTeamPlayer* named = homeSide.front();
    const std::vector<CTeamPlayer*> offered = event->SetupCardClashCandidates(nullptr, nullptr);
    CTeamPlayer* pick = nullptr;
    // Ends with the last candidate who is not the named player, or with null if there is no other,
    // which the assertion below reports.
    for (CTeamPlayer* candidate : offered)
        pick = candidate != named ? candidate : pick;
    ASSERT_NE(pick, nullptr) << "a candidate other than the named player";
    event->SelectCardClashPlayer(pick);
    event->Resolve();
    // Comes after Resolve, since it applies the resolved result to the match; the summary and the
    // experience are examined only after this step.
    match->ApplyEventResults(event.get());

    CTeamPlayer* rivalCard = event->GetClashPlayer(false);
    ASSERT_NE(rivalCard, nullptr);
    EXPECT_EQ(event->GetClashPlayer(true), pick);
    CTeamPlayer* mainHome = c.homeAttacks ? event->GetMainPlayerA() : event->GetMainPlayerB();
    CTeamPlayer* mainRival = c.homeAttacks ? event->GetMainPlayerB() : event->GetMainPlayerA();
    EXPECT_EQ(mainHome, pick);
    EXPECT_EQ(mainRival, rivalCard);
    const std::string a = event->GetMainPlayerA()->GetCardData()->GetSurname();
    const std::string b = event->GetMainPlayerB()->GetCardData()->GetSurname();
    // The first name is always the attacker's, so the pick comes first when home attacks and
    // second when it defends.
    EXPECT_EQ(event->GetResult().text, a + " skips past " + b + "!");
    const int type = event->GetResult().type;
    const std::vector<CMatch::TPlayerEvent>& playerEvents = match->GetSummary().playerEvents;
    if (type == Match::eResGoal)
    {
        ASSERT_EQ(playerEvents.size(), 1u);
        // A goal belongs to the attacking side: the pick scores when home attacks, the rival's
        // card when home defends.
        EXPECT_EQ(playerEvents[0].player, c.homeAttacks ? pick : rivalCard);
    }
    if (type == Match::eResFoul)
    {
        EXPECT_EQ(event->GetResult().yellowCarded, std::vector<CTeamPlayer*>{pick});
        EXPECT_EQ(pick->GetSanctionLevel(), 1);
        EXPECT_EQ(named->GetSanctionLevel(), 0);
    }
    if (type == Match::eResInjury)
    {
        EXPECT_TRUE(pick->IsInjured());
        EXPECT_FALSE(named->IsInjured());
    }
    // Low qualities favour the attacker, so home prevails when "quality at most 2" and "home
    // attacks" are both true or both false. The save has quality 4 with home defending: false
    // equals false, so the pick earns experience. The goal against has quality 1 with home
    // defending: true against false, so the pick gets none.
    const bool homePrevailed = (event->GetResult().quality <= 2) == c.homeAttacks;
    EXPECT_EQ(pick->GetMatchXP() > 0, homePrevailed) << "experience goes to the pick when home prevails";
    EXPECT_EQ(named->GetMatchXP(), 0);
}

INSTANTIATE_TEST_SUITE_P(Results, ClashPick, ::testing::ValuesIn(kPicks),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });
} // namespace

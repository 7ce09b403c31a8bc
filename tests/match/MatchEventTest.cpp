// Event resolution: what each result sets up next, sanctions, the goal cap, the stochastic
// weights, criticals and card clashes; over event definitions of the test's own.
#include "support/MatchSetup.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using testsupport::MatchSetup;

namespace
{
class MatchEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMatchEvent::ms_eventsSinceCritical = 0;
        match = setup.NewMatch(setup.Team(7901, home), setup.Team(7902, rival));
        ASSERT_NE(match, nullptr);
    }
    // A definition of the test's own, owned by the fixture.
    const CMatchEventDef* Def(const std::string& json)
    {
        cJSON* element = cJSON_Parse(json.c_str());
        auto def = std::make_unique<CMatchEventDef>();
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
    static std::string Result(int type, int quality, const std::string& extra = "")
    {
        return R"({"type": )" + std::to_string(type) + R"(, "quality": )" + std::to_string(quality) +
               R"(, "weights": "1:1:1:1:1:1:1")" + extra + "}";
    }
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
    std::unique_ptr<CMatchEvent> Resolved(const CMatchEventDef* def, bool homeAttacks = true)
    {
        std::unique_ptr<CMatchEvent> event = Event(def, homeAttacks);
        event->Resolve();
        return event;
    }

    int home = 6301;
    int rival = 6301;
    MatchSetup setup;
    CMatch* match = nullptr;
    std::vector<std::unique_ptr<CMatchEventDef>> defs;
};

// Result type → the event forced next and whether the attacking side keeps the ball.
struct NextCase
{
    const char* name;
    int resultType;
    int nextType;
    bool attackerAttacksNext;
};

class NextEvents : public MatchEventTest, public ::testing::WithParamInterface<NextCase>
{
};

TEST_P(NextEvents, FollowTheResult)
{
    match->ResetBallPosition(0.0f);
    for (bool homeAttacks : {true, false})
    {
        std::unique_ptr<CMatchEvent> event = Resolved(PlayEvent(Result(GetParam().resultType, 1)), homeAttacks);
        const CMatchEvent::SResult& r = event->GetResult();
        EXPECT_EQ(r.nextEvent, GetParam().nextType);
        CMatchTeam* attacker = event->GetAttackingTeam();
        CMatchTeam* expected = GetParam().attackerAttacksNext ? attacker : event->GetDefendingTeam();
        EXPECT_EQ(r.nextAttacker, expected) << (homeAttacks ? "home attacking" : "rival attacking");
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

TEST_F(MatchEventTest, AFoulInTheFoulingSidesOwnThirdIsAFreeKickOrOneNearGoal)
{
    match->ResetBallPosition(-0.9f);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i)
        seen.insert(Resolved(PlayEvent(Result(8, 1)))->GetResult().nextEvent);
    EXPECT_EQ(seen, (std::set<int>{18, 19}));
}

TEST_F(MatchEventTest, AnAdvanceMovesTowardsTheRivalGoalForHomeAndBackForTheRival)
{
    const CMatchEventDef* def = PlayEvent(Result(1, 1, R"(, "progressMin": 20, "progressMax": 40)"));
    for (int i = 0; i < 20; ++i)
    {
        const float home = Resolved(def, true)->GetResult().progress;
        EXPECT_GE(home, 0.2f);
        EXPECT_LE(home, 0.4f);
        const float rival = Resolved(def, false)->GetResult().progress;
        EXPECT_LE(rival, -0.2f);
        EXPECT_GE(rival, -0.4f);
    }
}

TEST_F(MatchEventTest, ASubstitutionMakesTheChangeAndForcesTheNextOneWhileRequestsRemain)
{
    CTeamData* squad = setup.Team(7901);
    squad->LineUpBenchCard(setup.Card(3015), 1);
    match = setup.NewMatch(squad, setup.Team(7902));
    ASSERT_NE(match, nullptr);
    CMatchTeam& team = match->GetHomeTeam();
    CTeamPlayer* first = team.GetBench().at(0);
    CTeamPlayer* second = team.GetBench().at(1);
    for (const auto& change : {std::make_pair(9, first), std::make_pair(10, second)})
    {
        CMatchTeam::SChangeRequest request;
        request.slot = change.first;
        request.incoming = change.second;
        ASSERT_TRUE(team.RequestPlayerChange(request));
        team.ConfirmPlayerChange(change.first);
    }
    const CMatchEventDef* change = Def(R"({"ID": 9002, "cat": 5, "type": 31, "results": [)" + Result(10, 1) + "]}");
    std::unique_ptr<CMatchEvent> event = Resolved(change);
    EXPECT_EQ(team.GetTeamPlayer(9), first);
    ASSERT_EQ(event->GetResult().participantsA.size(), 2u);
    EXPECT_EQ(event->GetResult().participantsA[1], first);
    EXPECT_EQ(event->GetResult().nextEvent, Match::eEventSubstitution);
    EXPECT_EQ(event->GetResult().nextAttacker, &team);

    event = Resolved(change);
    EXPECT_EQ(team.GetTeamPlayer(10), second);
    EXPECT_EQ(event->GetResult().nextEvent, Match::eEventRestart) << "no request left";
    EXPECT_EQ(event->GetResult().nextAttacker, &team);
    EXPECT_EQ(team.GetChangesMade().size(), 2u);
}

TEST_F(MatchEventTest, AnInjuryHurtsTheMainAttackingPlayer)
{
    std::unique_ptr<CMatchEvent> event = Resolved(Def(R"({"ID": 9003, "cat": 4, "type": 23, "cardA": "2", "results": [)" +
                                                      Result(11, 3) + "]}"));
    ASSERT_NE(event->GetMainPlayerA(), nullptr);
    EXPECT_TRUE(event->GetMainPlayerA()->IsInjured());
}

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
    for (int i = 0; i < 50 && (second == nullptr || second->GetMainPlayerA() != booked); ++i)
        second = Resolved(def);
    ASSERT_EQ(second->GetMainPlayerA(), booked) << "the two forwards take turns";
    EXPECT_TRUE(second->GetResult().secondYellow);
    EXPECT_TRUE(booked->IsSentOff());
}

TEST_F(MatchEventTest, ARedCardListsThePlayerSentOff)
{
    std::unique_ptr<CMatchEvent> event = Resolved(PlayEvent(Result(8, 4, R"(, "sanction": 2)")));
    ASSERT_NE(event->GetMainPlayerA(), nullptr);
    EXPECT_EQ(event->GetResult().redCarded, std::vector<CTeamPlayer*>{event->GetMainPlayerA()});
    EXPECT_TRUE(event->GetMainPlayerA()->IsSentOff());
}

TEST_F(MatchEventTest, ABookingGivesTheFirstYellowAsQualityThreeAndTheSecondAsQualityFour)
{
    const CMatchEventDef* booking = Def(R"({"ID": 9004, "cat": 3, "type": 32, "cardA": "3", "results": [)" +
                                        Result(8, 3, R"(, "sanction": 1)") + "," + Result(8, 4, R"(, "sanction": 1)") +
                                        "]}");
    std::unique_ptr<CMatchEvent> first = Resolved(booking);
    EXPECT_EQ(first->GetResult().quality, 3);
    CTeamPlayer* booked = first->GetMainPlayerA();
    std::unique_ptr<CMatchEvent> second;
    for (int i = 0; i < 50 && (second == nullptr || second->GetMainPlayerA() != booked); ++i)
        second = Resolved(booking);
    ASSERT_EQ(second->GetMainPlayerA(), booked);
    EXPECT_EQ(second->GetResult().quality, 4);
    EXPECT_TRUE(second->GetResult().secondYellow);
}

TEST_F(MatchEventTest, ASideWithNineGoalsScoresNoMore)
{
    for (int i = 0; i < 9; ++i)
        match->ScoreGoal(true);
    const CMatchEventDef* def = PlayEvent(Result(2, 1) + "," + Result(7, 3));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Resolved(def, true)->GetResult().type, Match::eResThrowIn);
    bool rivalScored = false;
    for (int i = 0; i < 20; ++i)
        rivalScored = rivalScored || Resolved(def, false)->GetResult().type == Match::eResGoal;
    EXPECT_TRUE(rivalScored) << "the cap is per side";
}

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

TEST_P(StochasticWeights, FavourTheStrongerSideAndItsHandicap)
{
    std::vector<float> w = {10.0f, 10.0f, 10.0f, 10.0f};
    CMatchEvent::WeighByStrength(w, {1, 2, 3, 4}, GetParam().ratio, GetParam().handicapA, GetParam().handicapB);
    ASSERT_EQ(w.size(), GetParam().weights.size());
    for (size_t i = 0; i < w.size(); ++i)
        EXPECT_FLOAT_EQ(w[i], GetParam().weights[i]) << "quality " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, StochasticWeights,
    ::testing::Values(StrengthCase{"AttackerTwiceAsStrong", 200.0f / 100.0f, 1.0f, 1.0f, {40, 30, 10, 10}},
                      StrengthCase{"DefenderTwiceAsStrong", 0.5f, 1.0f, 1.0f, {10, 10, 30, 40}},
                      StrengthCase{"EvenSides", 1.0f, 1.0f, 1.0f, {10, 10, 10, 10}},
                      StrengthCase{"AttackerHandicapped", 1.0f, 2.0f, 1.0f, {5, 5, 10, 10}},
                      StrengthCase{"HandicapFloorOfAHalf", 1.0f, 1.0f, 0.1f, {10, 10, 20, 20}}),
    [](const ::testing::TestParamInfo<StrengthCase>& info) { return info.param.name; });

const char* const kFourResults = R"({"type": 1, "quality": 1, "weights": "1:1:1:1:1:1:1"},
    {"type": 1, "quality": 2, "weights": "1:1:1:1:1:1:1"}, {"type": 7, "quality": 3, "weights": "1:1:1:1:1:1:1"},
    {"type": 7, "quality": 4, "weights": "1:1:1:1:1:1:1"})";
const char* const kRules = R"(, "rulesA": "carta:A", "rulesB": "carta:D")";

// Home plays defensive (type 0) against offensive (type 2): Compare(0, 2) = -1, the home side's
// strategy prevails when it attacks.
class Criticals : public MatchEventTest
{
protected:
    Criticals() { rival = 6303; }
};

TEST_F(Criticals, AfterSevenResolutionsTheNextIsACriticalForTheSideWhoseStrategyPrevails)
{
    CMatchEvent::ms_eventsSinceCritical = 7;
    match->GetRivalTeam().SetMatchQualityModifier(5.0f);
    match->GetRivalTeam().Update(0.0f);
    std::unique_ptr<CMatchEvent> event = Resolved(PlayEvent(kFourResults, kRules), true);
    EXPECT_TRUE(event->GetResult().critical);
    EXPECT_EQ(event->GetResult().quality, 1) << "the clearest attacking result, though the rival is stronger";
    EXPECT_EQ(CMatchEvent::ms_eventsSinceCritical, 0);

    CMatchEvent::ms_eventsSinceCritical = 7;
    std::unique_ptr<CMatchEvent> defended = Resolved(PlayEvent(kFourResults, kRules), false);
    EXPECT_TRUE(defended->GetResult().critical);
    EXPECT_EQ(defended->GetResult().quality, 4) << "defender mode: the clearest defending result";
}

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

TEST_F(MatchEventTest, EvenStrategiesMakeNoCritical)
{
    CMatchEvent::ms_eventsSinceCritical = 20;
    EXPECT_FALSE(Resolved(PlayEvent(kFourResults, kRules), true)->GetResult().critical);
}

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
    EXPECT_EQ(clash.home.skills, (std::vector<int>{Match::eSkillControl, Match::eSkillAttack}));
    EXPECT_EQ(clash.rival.skills, (std::vector<int>{Match::eSkillDefense, Match::eSkillControl}));
    EXPECT_EQ(clash.winner == 1, event->GetResult().quality <= 2);
}

TEST_F(MatchEventTest, APenaltyKickIsAlwaysAClashEvenRightAfterOne)
{
    match->StartMatch(Match::eMatchWatched);
    for (int i = 0; i < 20; ++i)
    {
        std::unique_ptr<CMatchEvent> penalty(match->InstanceNewEvent(Match::eEventPenaltyKick, nullptr, nullptr, false));
        ASSERT_NE(penalty, nullptr);
        EXPECT_TRUE(penalty->IsCardClash());
        std::unique_ptr<CMatchEvent> pass(match->InstanceNewEvent(40, nullptr, nullptr, false));
        ASSERT_NE(pass, nullptr);
        EXPECT_FALSE(pass->IsCardClash()) << "not clash-capable";
    }
}
} // namespace

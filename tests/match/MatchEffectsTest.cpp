// What a shown event does to the match: the ball, the score, the wait, possession, player
// events and the next event; and how the states lead on from a ball out and the break.
#include "support/MatchSetup.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::MatchSetup;

namespace
{
class MatchEffects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        match = setup.NewMatch();
        ASSERT_NE(match, nullptr);
    }
    // A resolved play event of one result, the forward of the attacking side against a defender.
    std::unique_ptr<CMatchEvent> Resolved(int type, int quality, bool homeAttacks = true, const std::string& extra = "")
    {
        const std::string json = R"({"ID": 9101, "cat": 0, "type": 40, "cardA": "3", "cardB": "1", "results": [{"type": )" +
                                 std::to_string(type) + R"(, "quality": )" + std::to_string(quality) +
                                 R"(, "weights": "1:1:1:1:1:1:1")" + extra + "}]}";
        cJSON* element = cJSON_Parse(json.c_str());
        auto def = std::make_unique<CMatchEventDef>();
        EXPECT_TRUE(def->LoadFromJSON(element));
        cJSON_Delete(element);
        CMatchEvent::TInitInfo info;
        info.definition = def.get();
        info.match = match;
        info.attacker = homeAttacks ? &match->GetHomeTeam() : &match->GetRivalTeam();
        info.defender = homeAttacks ? &match->GetRivalTeam() : &match->GetHomeTeam();
        info.half = 1;
        info.minute = 20;
        defs.push_back(std::move(def));
        std::unique_ptr<CMatchEvent> event(CMatchEvent::InstanceEvent(info));
        event->Resolve();
        return event;
    }
    int PossessionChanges() const { return possessionChanges; }
    void Listen()
    {
        link.Link(match->GetEvents().eOnPossessionChange, this, &MatchEffects::OnPossession);
    }
    void OnPossession(CMatch*) { ++possessionChanges; }

    MatchSetup setup;
    CMatch* match = nullptr;
    std::vector<std::unique_ptr<CMatchEventDef>> defs;
    int possessionChanges = 0;
    TVexaEvent<CMatch>::TLink link;
};

TEST_F(MatchEffects, AHomeGoalSendsTheBallPastTheRivalLineAndHoldsPlayForTwoMinutes)
{
    std::unique_ptr<CMatchEvent> goal = Resolved(Match::eResGoal, 1);
    match->ApplyEventResults(goal.get());
    EXPECT_EQ(match->GetSummary().homeGoals, 1);
    EXPECT_FLOAT_EQ(match->GetBallTarget(), 1.03f);
    EXPECT_EQ(match->GetExtraWait(), 2);
    EXPECT_EQ(match->GetWanderIntensity(), 0.0f);
    ASSERT_EQ(match->GetSummary().playerEvents.size(), 1u);
    EXPECT_EQ(match->GetSummary().playerEvents[0].kind, Match::ePlayerEventGoal);
    EXPECT_EQ(match->GetSummary().playerEvents[0].player, goal->GetMainPlayerA());
    EXPECT_EQ(match->GetSummary().playerEvents[0].minute, 20);
    EXPECT_EQ(match->GetForcedEventType(), Match::eEventKickOffAfterGoal);
    EXPECT_EQ(match->GetForcedAttacker(), &match->GetRivalTeam());
}

TEST_F(MatchEffects, AThrowInNeitherMovesTheBallNorAddsAWait)
{
    match->ResetBallPosition(0.2f);
    match->ApplyEventResults(Resolved(Match::eResThrowIn, 3).get());
    EXPECT_FLOAT_EQ(match->GetBallTarget(), 0.2f);
    EXPECT_EQ(match->GetExtraWait(), 0);
}

TEST_F(MatchEffects, PossessionFlipsOnlyWhenTheOtherSideOrNobodyHoldsIt)
{
    Listen();
    match->ApplyEventResults(Resolved(Match::eResAdvance, 1).get());
    EXPECT_FLOAT_EQ(match->GetPossession(), 2.0f);
    EXPECT_EQ(PossessionChanges(), 1);
    std::unique_ptr<CMatchEvent> again = Resolved(Match::eResAdvance, 2);
    match->ApplyEventResults(again.get());
    EXPECT_EQ(PossessionChanges(), 1) << "a repeated success of the same side fires nothing";
    std::unique_ptr<CMatchEvent> lost = Resolved(Match::eResNone + 7, 4);
    match->ApplyEventResults(lost.get());
    EXPECT_FLOAT_EQ(match->GetPossession(), -2.0f);
    EXPECT_TRUE(lost->IsRelevant());
    EXPECT_EQ(PossessionChanges(), 2);
}

TEST_F(MatchEffects, ASecondYellowIsRecordedAsARedCard)
{
    std::unique_ptr<CMatchEvent> first = Resolved(Match::eResFoul, 3, true, R"(, "sanction": 1)");
    CTeamPlayer* booked = first->GetMainPlayerA();
    match->ApplyEventResults(first.get());
    std::unique_ptr<CMatchEvent> second;
    for (int i = 0; i < 50 && (second == nullptr || second->GetMainPlayerA() != booked); ++i)
        second = Resolved(Match::eResFoul, 3, true, R"(, "sanction": 1)");
    ASSERT_EQ(second->GetMainPlayerA(), booked);
    match->ApplyEventResults(second.get());
    std::vector<int> kinds;
    for (const CMatch::TPlayerEvent& event : match->GetSummary().playerEvents)
        if (event.player == booked)
            kinds.push_back(event.kind);
    EXPECT_EQ(kinds, (std::vector<int>{Match::ePlayerEventYellow, Match::ePlayerEventRed}));
}

TEST_F(MatchEffects, AHomeGoalkeeperWhoConcedesLosesTwoAndADefenderGainsTwo)
{
    for (const auto& c : {std::make_pair(std::string(R"({"type": 2, "quality": 1, "weights": "1:1:1:1:1:1:1"})"), 0),
                          std::make_pair(std::string(R"({"type": 2, "quality": 1, "weights": "1:1:1:1:1:1:1"})"), 1)})
    {
        const std::string json = R"({"ID": 9102, "cat": 0, "type": 40, "cardA": "3", "cardB": ")" +
                                 std::to_string(c.second) + R"(", "results": [)" + c.first + "]}";
        cJSON* element = cJSON_Parse(json.c_str());
        CMatchEventDef def;
        ASSERT_TRUE(def.LoadFromJSON(element));
        cJSON_Delete(element);
        CMatchEvent::TInitInfo info;
        info.definition = &def;
        info.match = match;
        info.attacker = &match->GetRivalTeam();
        info.defender = &match->GetHomeTeam();
        std::unique_ptr<CMatchEvent> event(CMatchEvent::InstanceEvent(info));
        event->Resolve();
        CTeamPlayer* facing = event->GetMainPlayerB();
        ASSERT_NE(facing, nullptr);
        ASSERT_EQ(facing->GetCardType(), c.second);
        EXPECT_EQ(facing->GetPerformance(), c.second == 0 ? -1 - 2 : -1 + 2) << "card type " << c.second;
        EXPECT_EQ(event->GetMainPlayerA()->GetPerformance(), 1 + 2);
        facing->AddPerformance(-facing->GetPerformance());
        event->GetMainPlayerA()->AddPerformance(-event->GetMainPlayerA()->GetPerformance());
    }
}

TEST_F(MatchEffects, ABallOutStepsTheClockTwiceTheSecondTimeOnTheNextUpdate)
{
    match->StartMatch(Match::eMatchWatched);
    for (int i = 0; i < 100000 && match->GetMatchState() != CMatch::eStateBallOut && match->IsRunning(); ++i)
        MatchSetup::Frame(*match, 1.0f / 60.0f);
    ASSERT_EQ(match->GetMatchState(), CMatch::eStateBallOut);
    const int minute = match->GetMatchTime().minute;
    int frames = 0;
    while (match->GetMatchTime().minute == minute && frames < 100)
    {
        MatchSetup::Step(*match, 1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 48, 1) << "one minute length at 60 frames a second";
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateBallOut);
    MatchSetup::Step(*match, 1.0f / 60.0f);
    EXPECT_EQ(match->GetMatchTime().minute, minute + 2);
    EXPECT_EQ(match->GetMatchState(), CMatch::eStatePlaying);
}

TEST_F(MatchEffects, AfterTheBreakTheRivalKicksOff)
{
    match->StartMatch(Match::eMatchSimulated);
    match->SkipMatch(false);
    for (int i = 0; i < 5000 && match->GetMatchState() != CMatch::eStateHalfTime; ++i)
    {
        MatchSetup::ActForScreens(*match);
        match->Update(0.0f);
    }
    ASSERT_EQ(match->GetMatchState(), CMatch::eStateHalfTime);
    EXPECT_FLOAT_EQ(match->GetPossession(), 0.0f);
    match->Update(0.0f);
    EXPECT_EQ(match->GetMatchState(), CMatch::eStatePlaying);
    EXPECT_EQ(match->GetForcedEventType(), Match::eEventKickOffAfterGoal);
    EXPECT_EQ(match->GetForcedAttacker(), &match->GetRivalTeam());
    EXPECT_FLOAT_EQ(match->GetBallPosition(), 0.0f);
}
} // namespace

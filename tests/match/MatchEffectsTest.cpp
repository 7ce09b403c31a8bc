// What a shown event does to the match: the ball, the score, the wait, possession, player
// events and the next event; and how the states lead on from a ball out and the break.
#include "support/MatchSetup.h"

#include "content/DuelDefs.h"
#include "content/LeagueDefs.h"
#include "logic/Championship.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::MatchSetup;

namespace
{
// Tests here build events from small JSON definitions instead of waiting for a draw, which lets
// them fix the result and its quality. The parameterised suites below inherit the same helpers.
class MatchEffects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        match = setup.NewMatch();
        ASSERT_NE(match, nullptr);
    }
    // A resolved play event of one result, the forward of the attacking side against a defender.
    std::unique_ptr<CMatchEvent> Resolved(int type, int quality, bool homeAttacks = true, const std::string& extra = "",
                                          const std::string& defExtra = "")
    {
        // The definition holds a single result, so resolving can have no other outcome. defExtra
        // lands among the event's own fields and extra inside the result object; both must begin
        // with a comma, as in , "kind": 1, or the JSON no longer parses.
        const std::string json = R"({"ID": 9101, "cat": 0, "type": 40, "cardA": "3", "cardB": "1")" + defExtra +
                                 R"(, "results": [{"type": )" +
                                 std::to_string(type) + R"(, "quality": )" + std::to_string(quality) +
                                 R"(, "weights": "1:1:1:1:1:1:1")" + extra + "}]}";
        cJSON* element = cJSON_Parse(json.c_str());
        auto def = std::make_unique<CMatchEventDef>();
        EXPECT_TRUE(def->LoadFromJSON(element));
        // cJSON_Parse hands over a tree that the caller must free. It is released as soon as the
        // definition has loaded from it.
        cJSON_Delete(element);
        CMatchEvent::TInitInfo info;
        // Taken before the move below, which leaves def null. The definition object itself stays
        // at the same address, so this pointer remains valid.
        info.definition = def.get();
        info.match = match;
        info.attacker = homeAttacks ? &match->GetHomeTeam() : &match->GetRivalTeam();
        info.defender = homeAttacks ? &match->GetRivalTeam() : &match->GetHomeTeam();
        info.half = 1;
        // The goal test reads this minute back from the recorded player event.
        info.minute = 20;
        // The returned event outlives this function, so its definition is kept in the fixture
        // until the test ends.
        defs.push_back(std::move(def));
        std::unique_ptr<CMatchEvent> event(CMatchEvent::InstanceEvent(info));
        // Resolving already changes the players' fatigue, performance and experience. Score, ball,
        // possession and player events wait for ApplyEventResults, which each test calls itself
        // when it needs them.
        event->Resolve();
        return event;
    }
    int PossessionChanges() const { return possessionChanges; }
    void Listen()
    {
        // Counting starts here, so a test must call Listen before the first change it wants to
        // see.
        link.Link(match->GetEvents().eOnPossessionChange, this, &MatchEffects::OnPossession);
    }
    void OnPossession(CMatch*) { ++possessionChanges; }

    MatchSetup setup;
    CMatch* match = nullptr;
    std::vector<std::unique_ptr<CMatchEventDef>> defs;
    int possessionChanges = 0;
    // Declared last and therefore destroyed first, which ends the link while the counter and the
    // setup still exist.
    TVexaEvent<CMatch>::TLink link;
};

TEST_F(MatchEffects, AHomeGoalSendsTheBallPastTheRivalLineAndHoldsPlayForTwoMinutes)
{
    std::unique_ptr<CMatchEvent> goal = Resolved(Match::eResGoal, 1);
    match->ApplyEventResults(goal.get());
    EXPECT_EQ(match->GetSummary().homeGoals, 1);
    // Home attacks towards +1, so 1.03 lies just beyond the rival's line.
    EXPECT_FLOAT_EQ(match->GetBallTarget(), 1.03f);
    EXPECT_EQ(match->GetExtraWait(), 2);
    EXPECT_EQ(match->GetWanderIntensity(), 0.0f);
    // Fatal on purpose: the lines below index the first entry.
    ASSERT_EQ(match->GetSummary().playerEvents.size(), 1u);
    EXPECT_EQ(match->GetSummary().playerEvents[0].kind, Match::ePlayerEventGoal);
    EXPECT_EQ(match->GetSummary().playerEvents[0].player, goal->GetMainPlayerA());
    EXPECT_EQ(match->GetSummary().playerEvents[0].minute, 20);
    EXPECT_EQ(match->GetForcedEventType(), Match::eEventKickOffAfterGoal);
    // The side that conceded restarts play, so the rival is forced as attacker after a home goal.
    EXPECT_EQ(match->GetForcedAttacker(), &match->GetRivalTeam());
}

// The two main players of a play event tire by their side's event fatigue, of the event's kind
// as each side reads it (a defender reads kind 1 as 3); then no pick keeps a pending fatigue.
TEST_F(MatchEffects, APlayEventTiresItsMainPlayersByTheKindAsEachSideReadsIt)
{
    // Home in full defence: its defensive level reaches 1, so its kind-1 events cost 1.3.
    CMatchTeam& home = match->GetHomeTeam();
    home.SetMatchEffort(-1.0f);
    // Effort acts on the defensive level gradually, so 600 frames of 1/60 second give it ten
    // seconds to arrive. The assertions after the loop confirm the two costs before any event is
    // built.
    for (int i = 0; i < 600; ++i)
        home.Update(1.0f / 60.0f);
    ASSERT_FLOAT_EQ(home.GetNormalEventFatigue(Match::eKindNoInitiative), 1.3f);
    ASSERT_FLOAT_EQ(home.GetNormalEventFatigue(Match::eKindInitiativeNearGoal), 1.0f);
    // Which players an event picks is not fixed, so fatigue is summed over the whole line-up. The
    // difference before and after is then what the event cost that side, whoever was picked.
    auto fatigue = [](const CMatchTeam& team) {
        float sum = 0.0f;
        for (const auto& slot : team.GetLineUp())
            sum += slot.second->GetMatchFatigue();
        return sum;
    };
    for (const bool homeAttacks : {true, false})
    {
        const float homeBefore = fatigue(home);
        const float rivalBefore = fatigue(match->GetRivalTeam());
        std::unique_ptr<CMatchEvent> event = Resolved(Match::eResAdvance, 1, homeAttacks, "", R"(, "kind": 1)");
        // When home attacks it reads kind 1 as it stands and pays 1.3. When it defends, the same
        // event counts as kind 3 and costs 1.0. The rival has no raised defensive level and pays
        // 1.0 both times.
        EXPECT_NEAR(fatigue(home) - homeBefore, homeAttacks ? 1.3f : 1.0f, 1e-4) << "home attacks " << homeAttacks;
        EXPECT_NEAR(fatigue(match->GetRivalTeam()) - rivalBefore, 1.0f, 1e-4);
        for (const CTeamPlayer* player : {event->GetMainPlayerA(), event->GetMainPlayerB()})
            EXPECT_EQ(player->GetEventFatigue(), 0.0f);
    }
}

TEST_F(MatchEffects, AThrowInNeitherMovesTheBallNorAddsAWait)
{
    // A start away from the centre shows that the target is left alone; from 0 a reset to the
    // centre would go unnoticed.
    match->ResetBallPosition(0.2f);
    // The temporary unique_ptr lives until the end of this statement, so the raw pointer stays
    // valid throughout the call.
    match->ApplyEventResults(Resolved(Match::eResThrowIn, 3).get());
    EXPECT_FLOAT_EQ(match->GetBallTarget(), 0.2f);
    EXPECT_EQ(match->GetExtraWait(), 0);
}

TEST_F(MatchEffects, PossessionFlipsOnlyWhenTheOtherSideOrNobodyHoldsIt)
{
    Listen();
    // Nobody holds the ball at first, so a home success moves possession from 0 to 2 and counts as
    // the first change.
    match->ApplyEventResults(Resolved(Match::eResAdvance, 1).get());
    EXPECT_FLOAT_EQ(match->GetPossession(), 2.0f);
    EXPECT_EQ(PossessionChanges(), 1);
    std::unique_ptr<CMatchEvent> again = Resolved(Match::eResAdvance, 2);
    match->ApplyEventResults(again.get());
    EXPECT_EQ(PossessionChanges(), 1) << "a repeated success of the same side fires nothing";
    // Quality 4 means the defending side clearly prevailed. Possession goes from home's +2 to the
    // rival's -2, the second change, and losing the ball also makes the event relevant.
    std::unique_ptr<CMatchEvent> lost = Resolved(Match::eResNone + 7, 4);
    match->ApplyEventResults(lost.get());
    EXPECT_FLOAT_EQ(match->GetPossession(), -2.0f);
    EXPECT_TRUE(lost->IsRelevant());
    EXPECT_EQ(PossessionChanges(), 2);
}

TEST_F(MatchEffects, ASecondYellowIsRecordedAsARedCard)
{
    // Sanction 1 is a yellow card, given to the attacking main player.
    std::unique_ptr<CMatchEvent> first = Resolved(Match::eResFoul, 3, true, R"(, "sanction": 1)");
    CTeamPlayer* booked = first->GetMainPlayerA();
    match->ApplyEventResults(first.get());
    std::unique_ptr<CMatchEvent> second;
    // The main player can differ from event to event, so fouls are built until the booked one is
    // picked again, at most 50 times. Discarded events are never applied and leave no card on
    // record.
    for (int i = 0; i < 50 && (second == nullptr || second->GetMainPlayerA() != booked); ++i)
        second = Resolved(Match::eResFoul, 3, true, R"(, "sanction": 1)");
    ASSERT_EQ(second->GetMainPlayerA(), booked);
    match->ApplyEventResults(second.get());
    std::vector<int> kinds;
    for (const CMatch::TPlayerEvent& event : match->GetSummary().playerEvents)
        if (event.player == booked)
            kinds.push_back(event.kind);
    // The second booking is stored as a red alone, not as a yellow followed by a red.
    EXPECT_EQ(kinds, (std::vector<int>{Match::ePlayerEventYellow, Match::ePlayerEventRed}));
}

TEST_F(MatchEffects, AHomeGoalkeeperWhoConcedesLosesTwoAndADefenderGainsTwo)
{
    // The two rounds differ in the second value alone, the card type facing the scorer: 0 for the
    // goalkeeper, 1 for a defender.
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
        // The rival attacks here, because the extra points for conceding apply to the home side's
        // goalkeeper and defenders.
        info.attacker = &match->GetRivalTeam();
        info.defender = &match->GetHomeTeam();
        std::unique_ptr<CMatchEvent> event(CMatchEvent::InstanceEvent(info));
        event->Resolve();
        CTeamPlayer* facing = event->GetMainPlayerB();
        ASSERT_NE(facing, nullptr);
        ASSERT_EQ(facing->GetCardType(), c.second);
        // Losing the play costs 1 in both rounds. The goalkeeper ends on -1 - 2 = -3 and the
        // defender on -1 + 2 = 1, while the scorer gets 1 for the play and 2 for the goal, 3 in
        // all.
        EXPECT_EQ(facing->GetPerformance(), c.second == 0 ? -1 - 2 : -1 + 2) << "card type " << c.second;
        EXPECT_EQ(event->GetMainPlayerA()->GetPerformance(), 1 + 2);
        // Performance adds up on the player, and the next round may pick the same scorer, so both
        // totals are brought back to zero.
        facing->AddPerformance(-facing->GetPerformance());
        event->GetMainPlayerA()->AddPerformance(-event->GetMainPlayerA()->GetPerformance());
    }
}

TEST_F(MatchEffects, ABallOutStepsTheClockTwiceTheSecondTimeOnTheNextUpdate)
{
    match->StartMatch(Match::eMatchWatched);
    // When the ball goes out depends on the events drawn, so the match runs until it happens. The
    // cap keeps a match that never gets there from looping without end.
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
    // 48 frames at 1/60 second are 0.8 seconds for a match minute; one frame either way allows for
    // rounding in the summed time.
    EXPECT_NEAR(frames, 48, 1) << "one minute length at 60 frames a second";
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateBallOut);
    // The second minute needs no further wait: a single frame advances the clock again and returns
    // the match to play.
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
    // The break clears possession, so neither side carries the ball into the second half.
    EXPECT_FLOAT_EQ(match->GetPossession(), 0.0f);
    // One update leaves the break. The restart uses the same event type as a kick-off after a
    // goal, with the rival as attacker and the ball back at the centre.
    match->Update(0.0f);
    EXPECT_EQ(match->GetMatchState(), CMatch::eStatePlaying);
    EXPECT_EQ(match->GetForcedEventType(), Match::eEventKickOffAfterGoal);
    EXPECT_EQ(match->GetForcedAttacker(), &match->GetRivalTeam());
    EXPECT_FLOAT_EQ(match->GetBallPosition(), 0.0f);
}
// A play result → the performance of the two main players (attacking A, defending B) with the
// home side defending against the rival.
struct PerformanceCase
{
    const char* name;
    int type;
    int quality;
    // JSON text added to the result, with its leading comma, or empty when the case has no card.
    const char* extra;
    int a;
    int b;
};

class Performance : public MatchEffects, public ::testing::WithParamInterface<PerformanceCase>
{
};

TEST_P(Performance, FollowsWhoPrevailedGoalsAndCards)
{
    const PerformanceCase& c = GetParam();
    // Home attacks in all the cases, so a is the total of the home player and b that of the rival.
    std::unique_ptr<CMatchEvent> event = Resolved(c.type, c.quality, true, c.extra);
    ASSERT_NE(event->GetMainPlayerA(), nullptr);
    ASSERT_NE(event->GetMainPlayerB(), nullptr);
    EXPECT_EQ(event->GetMainPlayerA()->GetPerformance(), c.a);
    EXPECT_EQ(event->GetMainPlayerB()->GetPerformance(), c.b);
}

// Qualities 1 and 2 give A +1 and B -1; 3 and 4 turn that round. The rest is added to A: a goal
// makes 1 + 2 = 3, a yellow card -1 - 2 = -3 and a red card -1 - 4 = -5. B's total does not change
// with goals or cards in these cases.
INSTANTIATE_TEST_SUITE_P(
    Results, Performance,
    ::testing::Values(PerformanceCase{"ClearAttack", Match::eResAdvance, 1, "", 1, -1},
                      PerformanceCase{"Attack", Match::eResAdvance, 2, "", 1, -1},
                      PerformanceCase{"Defence", Match::eResNone, 3, "", -1, 1},
                      PerformanceCase{"ClearDefence", Match::eResThrowIn, 4, "", -1, 1},
                      // The rival defends: no keeper or defender bonus for the home side.
                      PerformanceCase{"GoalAddsTwo", Match::eResGoal, 1, "", 3, -1},
                      PerformanceCase{"YellowCard", Match::eResFoul, 3, R"(, "sanction": 1)", -1 - 2, 1},
                      PerformanceCase{"RedCard", Match::eResFoul, 3, R"(, "sanction": 2)", -1 - 4, 1}),
    [](const ::testing::TestParamInfo<PerformanceCase>& info) { return std::string(info.param.name); });

// Experience of the home side's main player: by clash, the match's competition and who won.
struct XpCase
{
    const char* name;
    bool clash;
    int competition; // -1 none, 1 league, 2 duel
    bool homeAttacks;
    int quality;
    // Expected experience of the home main player; the rival's is checked against zero in every
    // case.
    int xp;
};

class MatchXp : public MatchEffects, public ::testing::WithParamInterface<XpCase>
{
};

TEST_P(MatchXp, GoesToTheHomeWinnerOfAPlay)
{
    const XpCase& c = GetParam();
    CLeagueDef league;
    CDuelDef duel;
    // The two definitions are different types, so one branch is cast to the shared base for the
    // conditional to compile. With competition -1 a championship is still built but not passed to
    // the match.
    CChampionship championship(c.competition == 1 ? static_cast<const CChampionshipDef*>(&league) : &duel);
    match = setup.NewMatch(setup.Team(7901), setup.Team(7902), nullptr,
                           c.competition == -1 ? nullptr : &championship);
    ASSERT_EQ(match->GetChampionshipType(), c.competition);
    const std::string json = std::string(R"({"ID": 9103, "cat": 0, "type": 40, "cardA": "2", "cardB": "2", "results": [)") +
                             R"({"type": 1, "quality": )" + std::to_string(c.quality) + R"(, "weights": "1:1:1:1:1:1:1"}]})";
    cJSON* element = cJSON_Parse(json.c_str());
    CMatchEventDef def;
    ASSERT_TRUE(def.LoadFromJSON(element));
    cJSON_Delete(element);
    CMatchEvent::TInitInfo info;
    info.definition = &def;
    info.match = match;
    info.attacker = c.homeAttacks ? &match->GetHomeTeam() : &match->GetRivalTeam();
    info.defender = c.homeAttacks ? &match->GetRivalTeam() : &match->GetHomeTeam();
    info.cardClash = c.clash;
    info.produceTexts = false;
    std::unique_ptr<CMatchEvent> event(CMatchEvent::InstanceEvent(info));
    // A clash gets its candidates before Resolve; null for both arguments names no particular
    // player.
    if (c.clash)
        event->SetupCardClashCandidates(nullptr, nullptr);
    event->Resolve();
    // Home's main player is A when home attacks and B when it defends.
    CTeamPlayer* homeMain = c.homeAttacks ? event->GetMainPlayerA() : event->GetMainPlayerB();
    CTeamPlayer* rivalMain = c.homeAttacks ? event->GetMainPlayerB() : event->GetMainPlayerA();
    ASSERT_NE(homeMain, nullptr);
    ASSERT_NE(rivalMain, nullptr);
    // The base is 3 for a plain action and 9 for a clash, times the competition's multiplier: 3 *
    // 5 = 15 and 9 * 5 = 45 in a league, 3 * 1 = 3 in a duel. Quality 4 with home attacking is a
    // lost play and earns nothing.
    EXPECT_EQ(homeMain->GetMatchXP(), c.xp);
    EXPECT_EQ(rivalMain->GetMatchXP(), 0) << "only home players earn experience";
}

// "actionReward" 3, "clashActionReward" 9, "actionLeagueMultiplier" 5, "actionDuelMultiplier" 1.
INSTANTIATE_TEST_SUITE_P(
    Plays, MatchXp,
    ::testing::Values(XpCase{"Action", false, -1, true, 1, 3}, XpCase{"ClashAction", true, -1, true, 2, 9},
                      XpCase{"ActionInALeague", false, 1, true, 1, 15},
                      XpCase{"ClashInALeague", true, 1, true, 1, 45}, XpCase{"ActionInADuel", false, 2, true, 1, 3},
                      XpCase{"HomeDefendsAndWins", false, -1, false, 3, 3},
                      XpCase{"HomeLoses", false, -1, true, 4, 0}),
    [](const ::testing::TestParamInfo<XpCase>& info) { return std::string(info.param.name); });

TEST_F(MatchEffects, TheFinalWhistleRewardsTheWinnersLineUp)
{
    // Puts home 1-0 ahead without a play event, so no player has performance or experience from
    // the goal and the totals below come from the whistle alone.
    match->ScoreGoal(true);
    const CMatchEventDef* whistle = setup.Content().GetMatchEventByType(Match::eEventFinalWhistle);
    ASSERT_NE(whistle, nullptr);
    CMatchEvent::TInitInfo info;
    info.definition = whistle;
    info.match = match;
    info.attacker = &match->GetHomeTeam();
    info.defender = &match->GetRivalTeam();
    info.produceTexts = false;
    std::unique_ptr<CMatchEvent> event(CMatchEvent::InstanceEvent(info));
    event->Resolve();
    for (const auto& slot : match->GetHomeTeam().GetLineUp())
    {
        // The whole line-up is rewarded, not just the main players: +1 for the winners and -1 for
        // the losers, with experience going to the home side.
        EXPECT_EQ(slot.second->GetPerformance(), 1);
        EXPECT_EQ(slot.second->GetMatchXP(), 10) << "\"victoryReward\"";
    }
    for (const auto& slot : match->GetRivalTeam().GetLineUp())
    {
        EXPECT_EQ(slot.second->GetPerformance(), -1);
        EXPECT_EQ(slot.second->GetMatchXP(), 0);
    }
}

TEST_F(MatchEffects, FourShownEventsWithoutARelevantOneForceAStoppage)
{
    // Listens to shown events and counts the moments when more than three have passed since the
    // last relevant one, split by what the match then forces next.
    struct SWatch
    {
        void OnEvent(CMatchEvent* event)
        {
            CMatch* m = event->GetMatch();
            // Right after the effects of a shown event.
            if (m->GetNumShownEvents() - m->GetRelevanceMark() > 3)
            {
                // A different forced event, such as a kick-off, adds to quiet alone: it is neither
                // a missing force nor a stoppage.
                ++quiet;
                if (m->GetForcedEventType() == Match::eEventNone)
                    ++unforced;
                else if (m->GetForcedEventType() == Match::eEventPlayRestart)
                    ++stoppages;
            }
        }
        int quiet = 0;
        int unforced = 0;
        int stoppages = 0;
    } watch;
    // Only play events are drawn: most of them leave play as it was.
    const CMatchDef* plays = setup.TunedMatchDef([](cJSON* row) {
        // Sections 2 to 9 each get a row in which play has weight 100 and the other categories 0,
        // so no comment, card, change or injury is drawn in between.
        cJSON* sections = cJSON_CreateArray();
        for (int section = 2; section <= 9; ++section)
            cJSON_AddItemToArray(sections, cJSON_Parse(("[" + std::to_string(section) +
                                                        R"(, {"play": 100.0, "comment": 0.0, "change": 0.0, "card": 0.0, "injury": 0.0}])")
                                                           .c_str()));
        // Adding an item in cJSON does not replace one of the same name, and a lookup finds the
        // first. The old table must go before the new one is added; the row then owns sections.
        cJSON_DeleteItemFromObject(row, "mapCatProbByTime");
        cJSON_AddItemToObject(row, "mapCatProbByTime", sections);
    });
    ASSERT_NE(plays, nullptr);
    // Seeds until a few quiet stretches came (the sample advances mostly carry the ball far, and
    // a long advance is relevant).
    for (uint32_t seed = 1; seed <= 200 && watch.stoppages < 3; ++seed)
    {
        // A fixed seed per round makes the run repeatable; the loop ends early once three
        // stoppages have been seen.
        setup.Randomizer().GetGenerator().SetState(seed);
        match = setup.NewMatch(setup.Team(7901), setup.Team(7902), plays);
        TVexaEvent<CMatchEvent>::TLink link;
        // Linked before StartMatch, so the events are watched from the kick-off on. The link
        // belongs to this round and ends with it.
        link.Link(match->GetEvents().eOnMatchEvent, &watch, &SWatch::OnEvent);
        match->StartMatch(Match::eMatchWatched);
        ASSERT_TRUE(MatchSetup::PlayToEnd(*match, false));
    }
    // Guards the check below, which would also hold if no quiet stretch had come up at all.
    EXPECT_GT(watch.stoppages, 0);
    EXPECT_EQ(watch.unforced, 0) << "a quiet stretch always forces the next event";
}
} // namespace

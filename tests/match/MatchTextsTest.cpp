// Event texts: the weights of the choice across matches, the match situations, the variables
// and the localised result.
#include "support/MatchSetup.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using testsupport::MatchSetup;

namespace
{
// Each test gets a new match and the event definition of type 40, builds events on demand with
// Event(), and then asks them for text weights, situations or filled-in placeholders. The use
// counts sit in a static map that outlives a match and an event, so they are emptied on both sides
// of a test; a count left behind would lower the weights in the next one.
class MatchTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMatchEvent::ms_mapResultTextUsage.clear();
        match = setup.NewMatch();
        ASSERT_NE(match, nullptr);
        def = setup.Content().GetMatchEventByType(40);
        ASSERT_NE(def, nullptr);
    }
    void TearDown() override { CMatchEvent::ms_mapResultTextUsage.clear(); }
    // Reads the fixture's match at the moment of the call, so a test that assigns a new match or
    // scores a goal must do so before building the event it wants to check. Passing false swaps
    // both sides at once, which keeps attacker and defender different teams.
    std::unique_ptr<CMatchEvent> Event(bool homeAttacks = true, int half = 1, int minute = 10)
    {
        CMatchEvent::TInitInfo info;
        info.definition = def;
        info.match = match;
        info.attacker = homeAttacks ? &match->GetHomeTeam() : &match->GetRivalTeam();
        info.defender = homeAttacks ? &match->GetRivalTeam() : &match->GetHomeTeam();
        info.half = half;
        info.minute = minute;
        return std::unique_ptr<CMatchEvent>(CMatchEvent::InstanceEvent(info));
    }
    // Fields that are not set keep their defaults, and these restrict nothing: the plain ##D##
    // text below still gets the full weight of 100.
    static CMatchEventDef::SEventText Text(const std::string& id, int rareza = 1)
    {
        CMatchEventDef::SEventText text;
        text.id = id;
        text.rareza = rareza;
        return text;
    }
    MatchSetup setup;
    CMatch* match = nullptr;
    const CMatchEventDef* def = nullptr;
};

TEST_F(MatchTexts, ATextChosenBeforeWeighsAboutAThousandthAcrossMatches)
{
    const std::vector<CMatchEventDef::SEventText> texts = {Text("##A##"), Text("##B##", 4), Text("##C##", 0)};
    std::map<int, float> w;
    Event()->CalcTextWeights(texts, w);
    // The base weight is 100 divided by the rareness: 1 gives 100 and 4 gives 25. Rareness 0 has
    // to be handled apart from that division and gives 0.
    EXPECT_FLOAT_EQ(w[0], 100.0f);
    EXPECT_FLOAT_EQ(w[1], 25.0f);
    EXPECT_FLOAT_EQ(w[2], 0.0f) << "rareness 0 is never chosen";
    CMatchEvent::ms_mapResultTextUsage["##A##"] = 2;
    match = setup.NewMatch();
    Event()->CalcTextWeights(texts, w);
    // Two earlier uses divide the weight by 1 + 2 * 1000, so 100 becomes about 0.05. The text
    // stays possible, which matters when all candidates have been used. The count is kept by id,
    // so ##B## is untouched.
    EXPECT_FLOAT_EQ(w[0], 100.0f / 2001.0f);
    EXPECT_FLOAT_EQ(w[1], 25.0f);
}

TEST_F(MatchTexts, ChoosingATextCountsItsUse)
{
    std::unique_ptr<CMatchEvent> event = Event();
    // With a single candidate the random draw has only one outcome, so the exact sentence can be
    // compared.
    EXPECT_EQ(event->SelectRandomText({Text("##IDS_EV_KICKOFF##")}), "Atletico Brisamar and Deportivo Ventisca kick off.");
    EXPECT_EQ(CMatchEvent::ms_mapResultTextUsage["##IDS_EV_KICKOFF##"], 1);
    EXPECT_EQ(event->SelectRandomText({}), "");
}

TEST_F(MatchTexts, ATextForZonesZeroToTwoIsNeverChosenFurtherUp)
{
    CMatchEventDef::SEventText text = Text("##A##");
    // Only zones 3 and up are switched off; zones 0 to 2 rely on being allowed by default.
    for (int zone = 3; zone < Match::eNumZones; ++zone)
        text.posicion[zone] = false;
    for (float x : {-0.9f, -0.6f, -0.4f, 0.0f, 0.4f, 0.6f, 0.9f})
    {
        match->ResetBallPosition(x);
        std::map<int, float> w;
        Event()->CalcTextWeights({text}, w);
        // The expected answer comes from the match's own zone lookup, so the test holds no zone
        // borders. It must ask for the home team, because Event() lets the home side attack by
        // default.
        EXPECT_EQ(w[0] > 0.0f, match->GetBallFieldZone(&match->GetHomeTeam()) <= 2) << "ball at " << x;
    }
}

TEST_F(MatchTexts, TimeSituationAndCardsRestrictAText)
{
    match->StepMatchTime();
    // Each of the first three texts carries one restriction, so a wrong weight points at one rule.
    // The event is in minute 10 of the first half at 0-0, which rules out both the end of the
    // second half and a draw with goals.
    CMatchEventDef::SEventText later = Text("##A##");
    later.momento = Match::eSectionSecondHalfEnd;
    CMatchEventDef::SEventText tied = Text("##B##");
    tied.situacion = Match::eSituationDrawWithGoals;
    CMatchEventDef::SEventText goalkeeper = Text("##C##");
    goalkeeper.cartaA = CCardDef::eTypeGoalkeeper;
    std::map<int, float> w;
    Event()->CalcTextWeights({later, tied, goalkeeper, Text("##D##")}, w);
    // Comparing whole maps also requires an entry for each text: a blocked one is stored with
    // weight 0 and not left out.
    EXPECT_EQ(w, (std::map<int, float>{{0, 0.0f}, {1, 0.0f}, {2, 0.0f}, {3, 100.0f}}));
}

// Goals are counted from the attacker's view, not as home and away. The situations are compared as
// an exact vector, so their order matters too.
struct SituationCase
{
    const char* name;
    int attackerGoals;
    int defenderGoals;
    std::vector<int> situations;
};

class Situations : public MatchTexts, public ::testing::WithParamInterface<SituationCase>
{
};

TEST_P(Situations, FollowTheScoreFromTheAttackingSide)
{
    // The rival attacks in this test, so the attacker's goals are scored with false and the
    // defender's with true.
    for (int i = 0; i < GetParam().attackerGoals; ++i)
        match->ScoreGoal(false);
    for (int i = 0; i < GetParam().defenderGoals; ++i)
        match->ScoreGoal(true);
    EXPECT_EQ(Event(false)->GetSituations(), GetParam().situations);
}

// Situation 1 is in each list and the score adds at most one more. A lead of one gives 4 and a
// lead of three gives 6, while a lead of two falls between them and adds nothing.
INSTANTIATE_TEST_SUITE_P(Scores, Situations,
                         ::testing::Values(SituationCase{"NoGoals", 0, 0, {1, 2}}, SituationCase{"DrawWithGoals", 2, 2, {1, 3}},
                                           SituationCase{"LeadByOne", 2, 1, {1, 4}},
                                           SituationCase{"TrailByOne", 0, 1, {1, 5}},
                                           SituationCase{"LeadByTwoIsNoSituation", 2, 0, {1}},
                                           SituationCase{"LeadByThree", 4, 1, {1, 6}},
                                           SituationCase{"TrailByThree", 0, 3, {1, 7}}),
                         [](const ::testing::TestParamInfo<SituationCase>& info) { return info.param.name; });

TEST_F(MatchTexts, AMuchStrongerDefenderAddsTheQualitySituations)
{
    match->GetHomeTeam().SetMatchQualityModifier(0.5f);
    match->GetHomeTeam().Update(0.0f);
    // The quality situations need a wide gap, so the test stops here if halving the home modifier
    // did not produce a difference of at least 31.
    ASSERT_GE(match->GetRivalTeam().GetQualitySum() - match->GetHomeTeam().GetQualitySum(), 31);
    match->ScoreGoal(true);
    EXPECT_EQ(Event(true)->GetSituations(), (std::vector<int>{1, 4, 12}));
    match->ScoreGoal(false);
    match->ScoreGoal(false);
    // The two rival goals turn 1-0 into 1-2, so the attacking home side now trails by one: 4
    // becomes 5, and the quality situation changes from 12 to 14 along with it.
    EXPECT_EQ(Event(true)->GetSituations(), (std::vector<int>{1, 5, 14}));
}

TEST_F(MatchTexts, TheMinuteOfTheSecondHalfCountsFromFortySix)
{
    // An event's minute counts from the start of its half, so the second half adds 45: 1 becomes
    // 46. The first half adds nothing.
    EXPECT_EQ(Event(true, 2, 1)->ReplaceTextVars("Minute %minuto%."), "Minute 46.");
    EXPECT_EQ(Event(true, 1, 12)->ReplaceTextVars("Minute %minuto%."), "Minute 12.");
}

TEST_F(MatchTexts, ClubsAndScoreAreFilledFromTheSides)
{
    match->ScoreGoal(true);
    // The club names follow the attacking side, but the score keeps the home goals first: the
    // rival attacks here and the result still reads 1-0.
    EXPECT_EQ(Event(false)->ReplaceTextVars("%equipoA% against %equipoB%: %resultado%"),
              "Deportivo Ventisca against Atletico Brisamar: 1-0");
    EXPECT_EQ(Event()->ReplaceTextVars("100% sure, %desconocido% stays"), "100% sure, %desconocido% stays");
}

TEST_F(MatchTexts, ASecondAttackingPlayerIsDrawnOnDemandAndTheFirstIsTheMainOne)
{
    std::unique_ptr<CMatchEvent> event = Event();
    // The main player is read from the resolved event, so this has to come before
    // GetMainPlayerA().
    event->Resolve();
    CTeamPlayer* main = event->GetMainPlayerA();
    ASSERT_NE(main, nullptr);
    // Replacing text can change the event: asking for the second player adds a participant to the
    // result, which is why its size is checked only afterwards.
    const std::string text = event->ReplaceTextVars("%jugadorA% to %jugadorA2%, %porteroB2% waits");
    ASSERT_EQ(event->GetResult().participantsA.size(), 2u);
    CTeamPlayer* second = event->GetResult().participantsA[1];
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, main);
    EXPECT_EQ(text, main->GetCardData()->GetSurname() + " to " + second->GetCardData()->GetSurname() + ", " +
                        match->GetRivalTeam().GetTeamPlayer(0)->GetCardData()->GetSurname() + " waits");
}

TEST_F(MatchTexts, ResultsReadInSpanishToo)
{
    CLocalizationMgr spanish;
    CLocalizationMgr::SetInstance(&spanish);
    spanish.InitWithLanguageSetting(1);
    std::unique_ptr<CMatchEvent> event = Event(true, 2, 3);
    // A search with rfind limited to position 0 is a test for the beginning of the string; the
    // rest of the sentence is left open. The minute is 45 + 3.
    EXPECT_EQ(event->SelectRandomText({Text("##IDS_RES_GOOD_PASS##")}).rfind("Minuto 48: ", 0), 0u);
    // The manager is a local object, so the global pointer to it must be cleared before the test
    // returns.
    CLocalizationMgr::SetInstance(nullptr);
}
} // namespace

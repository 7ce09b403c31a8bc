// Event drawing over the sample tables: category weights by match type, substitutions, injuries
// and the last event; type weights by zone rareness, initiative and the clash limit; forced-only
// events never drawn.
#include "support/MatchSetup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using testsupport::MatchSetup;

namespace
{
// Event types that only come when the match forces them.
const std::set<int> kForcedOnly = {0, 1, 3, 5, 15, 16, 17, 18, 19, 20, 28, 29, 30, 31, 34, 35, 36};

// Each test starts from a match of its own that has not kicked off; a test that needs other teams
// or another round points match at a new one from the same setup. The fixture never deletes match.
class MatchDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use match
        // without checking it for null.
        match = setup.NewMatch();
        ASSERT_NE(match, nullptr);
    }
    // Started (the kick-off shown) and in the first section of the first half.
    void Start(Match::EMatchType type)
    {
        match->StartMatch(type);
        match->StepMatchTime();
    }
    std::map<int, float> Categories()
    {
        std::map<int, float> w;
        match->CalcEventCategoryWeights(w);
        return w;
    }
    // Event type → weight among the events that enter the draw.
    std::map<int, float> Types(int category, const CMatchTeam* attacker)
    {
        // CalcEventTypeWeights keys its result by position in the category's event list, not by
        // event type. The loop below looks up the type at each position so that expectations can
        // be written with type numbers. Should two events of a category share a type, the later
        // position overwrites the earlier weight.
        std::map<int, float> byIndex;
        match->CalcEventTypeWeights(category, attacker, byIndex);
        std::map<int, float> byType;
        const std::vector<const CMatchEventDef*>& events = setup.Content().GetMatchEventsByCategory(category);
        for (const auto& entry : byIndex)
            byType[events[static_cast<size_t>(entry.first)]->GetType()] = entry.second;
        return byType;
    }
    MatchSetup setup;
    CMatch* match = nullptr;
};

struct CategoryCase
{
    // Becomes the suffix of the generated test name, so it must be unique and hold no spaces or
    // punctuation that GoogleTest rejects.
    const char* name;
    Match::EMatchType type;
    std::map<int, float> weights;
};

class CategoryWeights : public MatchDrawing, public ::testing::WithParamInterface<CategoryCase>
{
};

// Sample section weights 70, 3, 0.5, 0.75, 0.0015 and one event (the kick-off) shown; a match with no
// player plays as for a player who has had injured cards (the first-injury rules are tested
// with a player, MatchMgrTest).
TEST_P(CategoryWeights, FollowTheMatchType)
{
    Start(GetParam().type);
    const std::map<int, float> w = Categories();
    // Stops the test before the lookups below, since at() throws for a category that is missing
    // from the map.
    ASSERT_EQ(w.size(), 5u) << "category 5 is never drawn";
    // The tolerance of 1e-4 lies well under the smallest weight, 0.0015, so a category that should
    // be zero cannot pass for one that keeps its weight.
    for (const auto& entry : GetParam().weights)
        EXPECT_NEAR(w.at(entry.first), entry.second, 1e-4) << "category " << entry.first;
}

INSTANTIATE_TEST_SUITE_P(
    Types, CategoryWeights,
    ::testing::Values(
        CategoryCase{"Simulated", Match::eMatchSimulated, {{0, 70}, {1, 3}, {2, 0.5f}, {3, 0.75f}, {4, 0.0015f}}},
        CategoryCase{"Watched", Match::eMatchWatched, {{0, 70}, {1, 3}, {2, 0}, {3, 0}, {4, 0}}},
        CategoryCase{"Test", Match::eMatchTest, {{0, 70}, {1, 3}, {2, 0.5f}, {3, 0.75f}, {4, 0}}}),
    [](const ::testing::TestParamInfo<CategoryCase>& info) { return info.param.name; });

TEST_F(MatchDrawing, TheInjuryWeightShrinksWithTheInjuries)
{
    Start(Match::eMatchSimulated);
    // Two injuries are on record when the weight is read, so the expected value is 0.0015 / 2 =
    // 0.00075. The tolerance drops to 1e-7 because 1e-4 would be coarse against numbers this
    // small.
    match->AddPlayerEvent(Match::ePlayerEventInjury, &match->GetHomeTeam(), nullptr, 1, 1);
    match->AddPlayerEvent(Match::ePlayerEventInjury, &match->GetHomeTeam(), nullptr, 1, 1);
    EXPECT_NEAR(Categories().at(Match::eCatInjury), 0.0015f / 2, 1e-7);
}

TEST_F(MatchDrawing, ARivalWithThreeChangesMadeDrawsNoMoreSubstitutionEvents)
{
    // The bench is filled before the match is created from this squad. The position is the current
    // bench size, read again for each card, so the three cards are appended one after the other.
    CTeamData* squad = setup.Team(7902);
    for (int card : {3013, 3014, 3015})
        squad->LineUpBenchCard(setup.Card(card), static_cast<int>(squad->GetBench().size()));
    match = setup.NewMatch(setup.Team(7901), squad);
    Start(Match::eMatchSimulated);
    CMatchTeam& rival = match->GetRivalTeam();
    // A change takes three steps in order: request, confirm, carry out. The bench loop has no
    // break, so the last valid card that is not yet on the pitch (slot -1) comes on. Three
    // completed changes bring the category weight to exactly zero.
    for (int slot : {8, 9, 10})
    {
        CMatchTeam::SChangeRequest request;
        request.slot = slot;
        for (const auto& entry : rival.GetBench())
            if (rival.IsValidForChange(entry.second) && entry.second->GetTeamSlot() == -1)
                request.incoming = entry.second;
        ASSERT_TRUE(rival.RequestPlayerChange(request));
        rival.ConfirmPlayerChange(slot);
        ASSERT_NE(rival.DoNextPlayerChange(match->GetMatchTime()), nullptr);
    }
    EXPECT_EQ(Categories().at(Match::eCatChange), 0.0f);
}

TEST_F(MatchDrawing, NoTwoEventsOfOneNonPlayCategoryComeInARow)
{
    match->StartMatch(Match::eMatchSimulated);
    match->SkipMatch(false);
    // One flag per drawable category, so the weights are checked once, the first time an event of
    // that category is the latest one shown.
    bool checked[5] = {false, false, false, false, false};
    for (int i = 0; i < 5000 && match->IsRunning(); ++i)
    {
        MatchSetup::ActForScreens(*match);
        match->Update(0.0f);
        const std::vector<CMatchEvent*>& shown = match->GetSummary().events;
        const int last = shown.back()->GetCategory();
        // The range test on last must come before checked[last], because a forced event's category
        // lies outside the array. States other than playing and sections after the second half's
        // added time are left out.
        if (match->GetMatchState() != CMatch::eStatePlaying || last < 0 || last > 4 || checked[last] ||
            match->GetTimeSection() > Match::eSectionSecondHalfAdded)
            continue;
        checked[last] = true;
        std::map<int, float> expected;
        match->CalcEventCategoryWeights(expected);
        // Play is the exception: a play event may follow another, at a reduced weight of 70 * 0.8
        // = 56. The other categories drop to zero right after one of their own.
        if (last == Match::eCatPlay)
            EXPECT_NEAR(expected.at(0), 70 * 0.8f, 1e-3);
        else
            EXPECT_EQ(expected.at(last), 0.0f) << "after category " << last;
    }
    // Change, card and injury events may not turn up in a given run, so just play and comment are
    // required to have been checked.
    EXPECT_TRUE(checked[Match::eCatPlay] && checked[Match::eCatComment]);
}

TEST_F(MatchDrawing, WithoutTheInitiativeOnlyNeutralAndNoInitiativeEventsAreDrawn)
{
    match->ResetBallPosition(0.0f);
    const std::map<int, float> types = Types(Match::eCatPlay, &match->GetHomeTeam());
    // The whole map is compared, so an unexpected extra type fails the test as surely as a missing
    // one or a wrong weight.
    EXPECT_EQ(types, (std::map<int, float>{{40, 100.0f}, {41, 50.0f}, {42, 100.0f}, {27, 25.0f}}));
}

TEST_F(MatchDrawing, WithTheInitiativeOnlyNeutralAndInitiativeEventsAreDrawnWhereTheirZoneAllows)
{
    match->ResetBallPosition(0.0f);
    match->SetPossession(2.0f);
    // Types 40, 41 and 27 are neutral and keep the weights they have without the initiative; 42
    // drops out, and 43, 44 and 45 come in.
    EXPECT_EQ(Types(Match::eCatPlay, &match->GetHomeTeam()),
              (std::map<int, float>{{40, 100.0f}, {41, 50.0f}, {43, 100.0f}, {44, 100.0f}, {45, 100.0f}, {27, 25.0f}}));
    match->ResetBallPosition(-0.9f);
    match->SetPossession(2.0f);
    const std::map<int, float> ownGoal = Types(Match::eCatPlay, &match->GetHomeTeam());
    EXPECT_EQ(ownGoal.count(44), 0u) << "a cross has rareness 0 in zones 0 and 1";
    EXPECT_EQ(ownGoal.count(45), 0u);
    // Positive possession belongs to home, so the same 2.0 that gives home the initiative denies
    // it to the rival.
    EXPECT_EQ(Types(Match::eCatPlay, &match->GetRivalTeam()).count(45), 0u) << "the rival has no initiative";
}

TEST_F(MatchDrawing, ForcedOnlyEventsAreNeverInADraw)
{
    Start(Match::eMatchSimulated);
    EXPECT_EQ(Categories().count(Match::eCatForced), 0u);
    // Seven ball positions from line to line times three possession states make 21 situations,
    // each tried for both teams in every category below the forced one.
    for (float x : {-1.0f, -0.6f, -0.4f, 0.0f, 0.4f, 0.6f, 1.0f})
    {
        for (float possession : {-2.0f, 0.0f, 2.0f})
        {
            match->ResetBallPosition(x);
            match->SetPossession(possession);
            for (int category = 0; category < Match::eCatForced; ++category)
                for (const CMatchTeam* team : {&match->GetHomeTeam(), &match->GetRivalTeam()})
                    for (const auto& entry : Types(category, team))
                        EXPECT_EQ(kForcedOnly.count(entry.first), 0u) << "type " << entry.first;
        }
    }
}

TEST_F(MatchDrawing, OnceMoreThanSixEventsPassWithoutAClashOnlyClashEventsAreDrawnAndBecomeClashes)
{
    bool seen = false;
    for (int round = 0; round < 20 && !seen; ++round)
    {
        match = setup.NewMatch();
        match->StartMatch(Match::eMatchSimulated);
        match->SkipMatch(false);
        for (int i = 0; i < 5000 && match->IsRunning() && !seen; ++i)
        {
            MatchSetup::ActForScreens(*match);
            match->Update(0.0f);
            // The count runs from the mark, not from the kick-off. With a limit of 6, six events
            // since the mark still skip this round, while the seventh gives 7 > 6 and lets the
            // checks run.
            if (match->GetMatchState() != CMatch::eStatePlaying ||
                match->GetNumShownEvents() - match->GetClashesMark() <= match->GetConfig().clashLimit)
                continue;
            seen = true;
            for (const auto& entry : Types(Match::eCatPlay, &match->GetHomeTeam()))
                EXPECT_TRUE(setup.Content().GetMatchEventByType(entry.first)->IsCardClash()) << entry.first;
            // Type 42 is built with null teams and false as its last argument, yet the event must
            // come out as a clash. The returned pointer is owned here, hence the unique_ptr.
            std::unique_ptr<CMatchEvent> event(match->InstanceNewEvent(42, nullptr, nullptr, false));
            EXPECT_TRUE(event->IsCardClash());
        }
    }
    // Without this the test would pass when the limit had never been crossed and nothing had been
    // checked.
    EXPECT_TRUE(seen) << "no stretch of seven events without a clash in twenty matches";
}

TEST_F(MatchDrawing, ATacticFocusOnControlWithoutTheBallAsksForANoInitiativeEventByHome)
{
    match->StartMatch(Match::eMatchWatched);
    match->ResetBallPosition(0.0f);
    match->ChangeTacticFocus(Match::eSkillControl);
    EXPECT_EQ(match->GetRequestedEventKind(), Match::eKindNoInitiative);
    EXPECT_EQ(match->GetForcedAttacker(), &match->GetHomeTeam());
    const int type = match->SelectEventTypeByKind(Match::eKindNoInitiative, &match->GetHomeTeam(), false);
    EXPECT_EQ(type, 42) << "the one no-initiative play event of the sample";
    // The same call now takes its other path: home has the ball, so possession rises from 1 to 4
    // instead of an event being requested.
    match->SetPossession(1.0f);
    match->ChangeTacticFocus(Match::eSkillControl);
    EXPECT_FLOAT_EQ(match->GetPossession(), 4.0f) << "with the ball, control holds it";
}
} // namespace

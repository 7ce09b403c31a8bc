// The match team: effort and the quality modifier on its lines, the fatigue effort costs, the
// team-fatigued notice, substitutions with and without the automatic formation, and the choice
// of a player for an event; the card's sanctions under it.
#include "support/LogCapture.h"
#include "support/MatchSetup.h"

#include "content/LeagueDefs.h"
#include "logic/Championship.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::MatchSetup;

namespace
{
// Gives each test a fresh match between two sample teams and works on its CMatchTeam objects
// directly, mostly without playing the match. Time passes through Update, which moves the effort
// levels and recomputes a quality marked dirty. A substitution goes through three steps, request,
// confirm and DoNextPlayerChange, and can be cancelled before the last. The parameterised fixtures
// derived from this one add a table of cases, and AutoFormation also builds its own match with a
// larger bench.
class MatchTeamTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use match without a
    // check of their own.
    void SetUp() override
    {
        match = setup.NewMatch();
        ASSERT_NE(match, nullptr);
    }
    // Looks the team up through match at each call, so a test that puts another match in its place
    // gets the new match's teams from then on. Pointers to players taken earlier still belong to
    // the old match.
    CMatchTeam& Home() { return match->GetHomeTeam(); }
    CMatchTeam& Rival() { return match->GetRivalTeam(); }
    CTeamPlayer* Bench(CMatchTeam& team, int place) { return team.GetBench().at(place); }
    // Lets the effort levels reach their targets (they rise over two seconds at 0.8 s minutes).
    void Settle(CMatchTeam& team)
    {
        // 600 frames are ten seconds. A full rise takes two, and a full fall four at the rate the
        // effort level test measures, so both have time to finish.
        for (int i = 0; i < 600; ++i)
            team.Update(1.0f / 60.0f);
    }
    MatchSetup setup;
    // Points at the latest match made by setup; the fixture never deletes it.
    CMatch* match = nullptr;
};

struct EffortCase
{
    const char* name;
    // Runs from -1, full defence, through 0 to 1, full attack.
    float effort;
    float modifier;
    // The three values expected of lines that all start at 100.
    int defence;
    int control;
    int attack;
};

class EffortOnLines : public MatchTeamTest, public ::testing::WithParamInterface<EffortCase>
{
};

// Effort adds up to 60% to the line it favours and up to 30% to control, and leaves the opposite
// line alone; the modifier then multiplies all three. FullAttackNotShown: 100, 130 and 160 times
// 0.7 give 70, 91 and 112. At half effort the additions halve, to 15 and 30.
TEST_P(EffortOnLines, RaiseTheLinesItFavoursThenTheModifierScalesAll)
{
    Home().SetMatchEffort(GetParam().effort);
    Home().SetMatchQualityModifier(GetParam().modifier);
    CTeamDef::TQuality q;
    // Equal lines of 100 let the expected values be read as percentages.
    q.values[0] = q.values[1] = q.values[2] = 100;
    Home().ApplyMatchModifiers(q);
    EXPECT_EQ(q.values[CTeam::eLineDefence], GetParam().defence);
    EXPECT_EQ(q.values[CTeam::eLineControl], GetParam().control);
    EXPECT_EQ(q.values[CTeam::eLineAttack], GetParam().attack);
}

INSTANTIATE_TEST_SUITE_P(Efforts, EffortOnLines,
                         ::testing::Values(EffortCase{"None", 0.0f, 1.0f, 100, 100, 100},
                                           EffortCase{"FullAttack", 1.0f, 1.0f, 100, 130, 160},
                                           EffortCase{"FullAttackNotShown", 1.0f, 0.7f, 70, 91, 112},
                                           EffortCase{"FullDefence", -1.0f, 1.0f, 160, 130, 100},
                                           EffortCase{"HalfAttack", 0.5f, 1.0f, 100, 115, 130}),
                         [](const ::testing::TestParamInfo<EffortCase>& info) { return info.param.name; });

// Setting the effort just marks the quality dirty; the next Update works it out. A step of zero
// seconds is enough, so the line bonus does not wait for time to pass as the effort levels do.
TEST_F(MatchTeamTest, AnEffortChangeIsRecomputedAtTheNextUpdate)
{
    const CTeamDef::TQuality before = Home().GetQuality();
    Home().SetMatchEffort(1.0f);
    EXPECT_TRUE(Home().IsQualityDirty());
    Home().Update(0.0f);
    EXPECT_EQ(Home().GetQuality().values[CTeam::eLineDefence], before.values[CTeam::eLineDefence]);
    EXPECT_GT(Home().GetQuality().values[CTeam::eLineAttack], before.values[CTeam::eLineAttack]);
}

// The extra fatigue depends on the kind of event: with a full offensive level, an initiative near
// goal costs the whole 30% more, a plain initiative a quarter of it (1 + 0.25 x 0.3 = 1.075), and
// an event without the initiative nothing.
TEST_F(MatchTeamTest, FullAttackCostsThirtyPercentMoreOnAttackingEventsOnly)
{
    EXPECT_FLOAT_EQ(Home()._CalcEffortFatigueFactor(Match::eKindInitiativeNearGoal), 1.0f);
    Home().SetMatchEffort(1.0f);
    // The level is still climbing right after SetMatchEffort, so the costs are checked once it has
    // reached 1.
    Settle(Home());
    EXPECT_FLOAT_EQ(Home().GetOffensiveEffortLevel(), 1.0f);
    EXPECT_FLOAT_EQ(Home().GetDefensiveEffortLevel(), 0.0f);
    EXPECT_FLOAT_EQ(Home()._CalcEffortFatigueFactor(Match::eKindInitiativeNearGoal), 1.3f);
    EXPECT_FLOAT_EQ(Home()._CalcEffortFatigueFactor(Match::eKindNoInitiative), 1.0f);
    EXPECT_FLOAT_EQ(Home()._CalcEffortFatigueFactor(Match::eKindInitiative), 1.0f + 0.25f * 0.3f);
    // The factor multiplies the event's base cost: 1.3 x 5 = 6.5.
    EXPECT_FLOAT_EQ(Home().GetCardEventFatigue(Match::eKindInitiativeNearGoal), 1.3f * 5.0f);
    EXPECT_FLOAT_EQ(Home().GetNormalEventFatigue(Match::eKindNeutral), 1.3f);
}

// The time base is 10 x 0.8 = 8 seconds. One second of rise gives 4 / 8 = 0.5. Back at effort 0,
// one second takes off 1 / 8 twice, so a level of 1 falls to 0.75.
TEST_F(MatchTeamTest, EffortLevelsRiseFourTimesFasterThanTheyFall)
{
    Home().SetMatchEffort(1.0f);
    Home().Update(1.0f);
    EXPECT_FLOAT_EQ(Home().GetOffensiveEffortLevel(), 0.5f) << "dt x 4 / (10 x 0.8)";
    Settle(Home());
    Home().SetMatchEffort(0.0f);
    Home().Update(1.0f);
    EXPECT_FLOAT_EQ(Home().GetOffensiveEffortLevel(), 0.75f) << "dt / T towards 0, and dt / T more";
}

TEST_F(MatchTeamTest, ATeamIsFatiguedByOneExhaustedPlayerOrALowAverage)
{
    EXPECT_FALSE(Home().IsTeamFatigued());
    CTeamPlayer* one = Home().GetTeamPlayer(3);
    // Leaves the player exactly 7 energy. That is enough to make the team fatigued, though it is
    // not yet the level at which a player is noticed as tired: the notice test below leaves one at
    // 6 without a notice.
    one->AddMatchFatigue(one->GetEnergyLevel() - 7.0f);
    EXPECT_TRUE(Home().IsTeamFatigued()) << "below 1.5 x cardTiredThreshold";
    // A sanction of 2 sends him off in one step, and the others are still fresh, so the team's
    // state turns back.
    one->AddSanction(2);
    EXPECT_FALSE(Home().IsTeamFatigued()) << "a player sent off no longer counts";
    // With all the rivals at 45 none is near exhaustion, so it is the average that decides here.
    for (const auto& entry : Rival().GetLineUp())
        entry.second->AddMatchFatigue(entry.second->GetEnergyLevel() - 45.0f);
    EXPECT_TRUE(Rival().IsTeamFatigued()) << "average below 50";
}

// Injured players are left out of the count as those sent off are. With the whole line-up injured
// there is no average to take, and the answer must be false rather than a low average.
TEST_F(MatchTeamTest, ATeamWithNobodyLeftToCountIsNotFatigued)
{
    for (const auto& entry : Home().GetLineUp())
        entry.second->ApplyInjury();
    EXPECT_FALSE(Home().IsTeamFatigued());
}

// The notice is raised on crossing the tired level, not on each later loss. The player goes from 6
// energy to 4, which queues him once, then to 3.5, which does not. Popping takes him off the
// queue.
TEST_F(MatchTeamTest, APlayerWhoBecomesTiredIsNoticedOnceAndQueuedForTheMatch)
{
    CTeamPlayer* player = Home().GetTeamPlayer(5);
    player->AddMatchFatigue(player->GetEnergyLevel() - 6.0f);
    EXPECT_EQ(match->PopNextTiredNotif(), nullptr);
    player->AddMatchFatigue(2.0f);
    EXPECT_EQ(match->PopNextTiredNotif(), player);
    player->AddMatchFatigue(0.5f);
    EXPECT_EQ(match->PopNextTiredNotif(), nullptr) << "already tired";
    EXPECT_LE(player->GetEnergyLevel(), 5.0f);
    // Far more fatigue than he has energy left: it is cut to what remains, so the energy stops at
    // 0.
    player->AddMatchFatigue(500.0f);
    EXPECT_FLOAT_EQ(player->GetEnergyLevel(), 0.0f) << "fatigue never exceeds the energy";
}

// A request costs nothing until it is confirmed: the count goes from 3 to 2 at
// ConfirmPlayerChange, before the players are swapped, and back to 3 if the change is cancelled.
TEST_F(MatchTeamTest, SubstitutionsAreRequestedConfirmedAndCancelledWithinThreeChanges)
{
    EXPECT_EQ(Home().GetChangesLeft(), 3);
    CMatchTeam::SChangeRequest request;
    request.slot = 9;
    request.incoming = Bench(Home(), 0);
    CTeamPlayer* outgoing = Home().GetTeamPlayer(9);
    ASSERT_TRUE(Home().RequestPlayerChange(request));
    EXPECT_TRUE(Home().HasUnconfirmedChanges());
    // The caller gives the slot and the incoming player; the team fills in who goes off.
    EXPECT_EQ(Home().GetNextPlayerChange()->outgoing, outgoing);
    Home().ConfirmPlayerChange(9);
    EXPECT_EQ(Home().GetChangesLeft(), 2);
    EXPECT_FALSE(Home().HasUnconfirmedChanges());
    // Once confirmed, the outgoing player counts as pending and cannot be chosen for another
    // change, though he is still on the pitch.
    EXPECT_TRUE(Home().IsPendingChange(outgoing));
    EXPECT_FALSE(Home().IsValidForChange(outgoing));
    EXPECT_FALSE(Home().RequestPlayerChange(request)) << "the incoming player is already coming on";
    Home().CancelPlayerChange(9);
    EXPECT_EQ(Home().GetChangesLeft(), 3) << "a cancelled confirmed change gives its change back";
    EXPECT_EQ(Home().GetNextPlayerChange(), nullptr);
    // A slot of -1 means that the player is not in the line-up.
    EXPECT_EQ(request.incoming->GetTeamSlot(), -1);
}

// Leaving the substitution screen drops the requests it did not confirm, each one told.
TEST_F(MatchTeamTest, DroppingTheUnconfirmedRequestsKeepsTheConfirmedOnes)
{
    struct Counter
    {
        int count = 0;
        void On(CMatchTeam::SChangeRequest*) { ++count; }
    } cancelled;
    // Declared after the counter it calls, so it is destroyed before it.
    TVexaEvent<CMatchTeam::SChangeRequest>::TLink link;
    link.Link(Home().GetMatchEvents()->changeCancelled, &cancelled, &Counter::On);
    CMatchTeam::SChangeRequest request;
    request.slot = 9;
    request.incoming = Bench(Home(), 0);
    ASSERT_TRUE(Home().RequestPlayerChange(request));
    Home().CancelUnconfirmedChanges();
    EXPECT_EQ(cancelled.count, 1);
    EXPECT_EQ(Home().GetNextPlayerChange(), nullptr);
    EXPECT_EQ(request.incoming->GetTeamSlot(), -1);
    EXPECT_EQ(Home().GetChangesLeft(), 3);

    // The same request is accepted again, which shows that dropping it left both the slot and the
    // bench player free.
    ASSERT_TRUE(Home().RequestPlayerChange(request));
    Home().ConfirmPlayerChange(9);
    Home().CancelUnconfirmedChanges();
    EXPECT_EQ(cancelled.count, 1) << "a confirmed change stays";
    ASSERT_NE(Home().GetNextPlayerChange(), nullptr);
    EXPECT_TRUE(Home().GetNextPlayerChange()->confirmed);
    EXPECT_EQ(Home().GetChangesLeft(), 2);
}

// The incoming player takes the slot, and the outgoing one takes the very bench place he left and
// is no longer valid for a change. The record of the change keeps the match time passed in.
TEST_F(MatchTeamTest, AMadeChangeSwapsTheBenchAndThePlayerTakenOffCannotReturn)
{
    CTeamPlayer* incoming = Bench(Home(), 0);
    CTeamPlayer* outgoing = Home().GetTeamPlayer(9);
    CMatchTeam::SChangeRequest request;
    request.slot = 9;
    request.incoming = incoming;
    ASSERT_TRUE(Home().RequestPlayerChange(request));
    Home().ConfirmPlayerChange(9);
    SMatchTime time;
    time.half = 2;
    time.minute = 12;
    const CMatchTeam::STeamChange* change = Home().DoNextPlayerChange(time);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->outgoing, outgoing);
    EXPECT_EQ(change->minute, 12);
    EXPECT_EQ(Home().GetTeamPlayer(9), incoming);
    EXPECT_EQ(incoming->GetTeamSlot(), 9);
    EXPECT_EQ(Bench(Home(), 0), outgoing);
    EXPECT_EQ(outgoing->GetTeamSlot(), -1);
    EXPECT_FALSE(Home().IsValidForChange(outgoing));
    EXPECT_EQ(Home().GetNextPlayerChange(), nullptr);
}

// A null return from DoNextPlayerChange can therefore also mean that a waiting request was thrown
// away. As it was never confirmed, it uses up none of the three changes.
TEST_F(MatchTeamTest, AnUnconfirmedRequestIsDroppedWhenItsTurnComesWithoutAChange)
{
    CMatchTeam::SChangeRequest request;
    request.slot = 9;
    request.incoming = Bench(Home(), 0);
    ASSERT_TRUE(Home().RequestPlayerChange(request));
    EXPECT_EQ(Home().DoNextPlayerChange(SMatchTime()), nullptr);
    EXPECT_EQ(Home().GetNextPlayerChange(), nullptr);
    EXPECT_EQ(Home().GetChangesLeft(), 3);
}

TEST_F(MatchTeamTest, NoChangeIsRequestedOnceTheThreeAreUsed)
{
    SMatchTime time;
    // Slots 8, 9 and 10 in turn, each change carried out before the next is asked for, so the
    // count reaches 0 with nothing pending.
    for (int i = 0; i < 3; ++i)
    {
        CMatchTeam::SChangeRequest request;
        request.slot = 8 + i;
        request.incoming = Bench(Home(), 0);
        ASSERT_TRUE(Home().RequestPlayerChange(request)) << i;
        Home().ConfirmPlayerChange(8 + i);
        ASSERT_NE(Home().DoNextPlayerChange(time), nullptr);
    }
    EXPECT_EQ(Home().GetChangesLeft(), 0);
    CMatchTeam::SChangeRequest fourth;
    fourth.slot = 5;
    fourth.incoming = Bench(Home(), 0);
    EXPECT_FALSE(Home().RequestPlayerChange(fourth));
}

// --- Automatic formation ---

// The team's formation events (the team-updated event the line-up screens follow).
struct SFormationEvents
{
    int count = 0;
    void On(CTeam*) { ++count; }
};

struct SAutoFormationCase
{
    const char* name;
    // Data id of the card added to the bench; the field below is the id of the formation expected
    // for it.
    int benchCard;
    int formation;
    // Where the incoming player ends: the formation's last slot of his type.
    int target;
};

// The home sample squad (4-4-2) with one more card on its bench, asked into midfield slot 5 with
// the automatic formation.
class AutoFormation : public MatchTeamTest, public ::testing::WithParamInterface<SAutoFormationCase>
{
protected:
    // Replaces the base SetUp, which would make the match without the extra card. The card goes
    // into the squad before the match is created, because the match's bench is read straight
    // afterwards and must have him at place 1.
    void SetUp() override
    {
        CTeamData* squad = setup.Team(7901);
        ASSERT_NE(squad, nullptr);
        squad->LineUpBenchCard(setup.Card(GetParam().benchCard), 1);
        match = setup.NewMatch(squad, setup.Team(7902));
        ASSERT_NE(match, nullptr);
        f442 = Home().GetFormation();
        proposed = setup.Content().FindDefinition<CFormationDef>(GetParam().formation);
        ASSERT_NE(proposed, nullptr);
        incoming = Bench(Home(), 1);
        // The line-up before any request, which the later checks compare with slot by slot.
        for (int slot = 0; slot < CTeamData::kNumSlots; ++slot)
            before[slot] = Home().GetTeamPlayer(slot);
        // Linked once the match exists, so the count covers what the test itself brings about.
        link.Link(Home().GetEvents()->teamUpdated, &formationEvents, &SFormationEvents::On);
    }
    // Asks for slot 5 in both cases. With the automatic formation the request may end up under
    // another slot, so the tests confirm and cancel it by the target slot.
    bool Request()
    {
        CMatchTeam::SChangeRequest request;
        request.slot = 5;
        request.incoming = incoming;
        request.autoFormation = true;
        return Home().RequestPlayerChange(request);
    }
    // The players between slot 5 and the target, one slot nearer slot 5, and him at the target.
    void ExpectShifted(const CTeam::TLineUp& lineUp) const
    {
        // For the forward, with target 10, slots 5 to 9 hold the former 6 to 10 and he stands in
        // 10. For the defender, with target 5, the loop does not run: he simply replaces the
        // player in 5. Either way the former slot 5 player is the one missing.
        for (int slot = 5; slot < GetParam().target; ++slot)
            EXPECT_EQ(lineUp.at(slot), before[slot + 1]) << slot;
        EXPECT_EQ(lineUp.at(GetParam().target), incoming);
        for (int slot = GetParam().target + 1; slot < CTeamData::kNumSlots; ++slot)
            EXPECT_EQ(lineUp.at(slot), before[slot]) << slot;
    }

    const CFormationDef* f442 = nullptr;
    const CFormationDef* proposed = nullptr;
    CTeamPlayer* incoming = nullptr;
    CTeamPlayer* before[CTeamData::kNumSlots] = {};
    SFormationEvents formationEvents;
    TVexaEvent<CTeam>::TLink link;
};

// Follows one change through three views of the team: the prepared line-up shows it on request,
// the effective one on confirmation, and the line-up played when the substitution is made. The
// formation keeps pace with them, and the team-updated event comes at the confirmation, not at the
// request.
TEST_P(AutoFormation, IsPreparedShownOnceConfirmedAndPlayedFromTheSubstitution)
{
    // Asking which formation would suit the player changes nothing; the request does that.
    ASSERT_EQ(Home().CheckAutoFormation(f442, incoming->GetCardData(), 5), proposed);
    ASSERT_TRUE(Request());
    EXPECT_EQ(Home().GetFormation(), proposed) << "the prepared formation";
    EXPECT_EQ(Home().GetConfirmedFormation(), f442);
    EXPECT_EQ(incoming->GetTeamSlot(), GetParam().target);
    EXPECT_EQ(incoming->GetSlotType(), incoming->GetCardType()) << "in a slot of his own type";
    EXPECT_TRUE(Home().IsCorrectlyLinedUp(incoming));
    ExpectShifted(Home().GetPreparedLineUp());
    EXPECT_EQ(Home().GetEffectiveLineUp().at(5), before[5]) << "nothing confirmed yet";
    EXPECT_EQ(formationEvents.count, 0);

    Home().ConfirmPlayerChange(GetParam().target);
    EXPECT_EQ(Home().GetChangesLeft(), 2);
    EXPECT_EQ(Home().GetConfirmedFormation(), proposed);
    EXPECT_EQ(Home().GetFormation(), proposed);
    ExpectShifted(Home().GetEffectiveLineUp());
    EXPECT_EQ(formationEvents.count, 1);
    EXPECT_EQ(Home().GetTeamPlayer(5), before[5]) << "the line-up changes at the substitution";

    // The watched match makes the change at its next event.
    match->StartMatch(Match::eMatchWatched);
    // Plays until the change is made, for at most 60,000 frames, or 1,000 seconds.
    for (int i = 0; i < 60000 && Home().GetChangesMade().empty(); ++i)
        MatchSetup::Frame(*match, 1.0f / 60.0f);
    ASSERT_EQ(Home().GetChangesMade().size(), 1u);
    EXPECT_EQ(Home().GetChangesMade().front().outgoing, before[5]);
    EXPECT_EQ(Home().GetFormation(), proposed) << "the team plays the proposed formation";
    ExpectShifted(Home().GetLineUp());
    EXPECT_EQ(incoming->GetTeamSlot(), GetParam().target);
    EXPECT_EQ(incoming->GetSlotType(), incoming->GetCardType());
    // The slot types must follow the new formation for all the players, including those who were
    // moved and not just the one who came on.
    for (const auto& entry : Home().GetLineUp())
        EXPECT_EQ(entry.second->GetSlotType(), proposed->GetSlotType(static_cast<CTeamDef::ETeamSlot>(entry.first)))
            << entry.first;
    EXPECT_EQ(Bench(Home(), 1), before[5]) << "the midfielder takes the bench place";
    EXPECT_EQ(before[5]->GetTeamSlot(), -1);
}

// Cancelling after the confirmation has to undo more than the count: the old formation and each
// player's old slot come back too, and a second team-updated event tells the screens.
TEST_P(AutoFormation, ACancelledChangeGivesTheFormationAndTheLineUpBack)
{
    ASSERT_TRUE(Request());
    Home().ConfirmPlayerChange(GetParam().target);
    ASSERT_EQ(Home().GetConfirmedFormation(), proposed);
    Home().CancelPlayerChange(GetParam().target);
    EXPECT_EQ(Home().GetChangesLeft(), 3);
    EXPECT_EQ(Home().GetFormation(), f442);
    EXPECT_EQ(Home().GetConfirmedFormation(), f442);
    EXPECT_EQ(incoming->GetTeamSlot(), -1);
    for (int slot = 0; slot < CTeamData::kNumSlots; ++slot)
        EXPECT_EQ(Home().GetEffectiveLineUp().at(slot), before[slot]) << slot;
    EXPECT_EQ(formationEvents.count, 2) << "shown, then taken back";
}

// A defender makes it 5-3-2 and stays in slot 5, now a defender's; a forward makes it 4-3-3 and
// goes to slot 10, the midfielders and forwards after slot 5 moving one slot back.
INSTANTIATE_TEST_SUITE_P(Cases, AutoFormation,
                         ::testing::Values(SAutoFormationCase{"DefenderIntoMidfield", 3016, 6404, 5},
                                           SAutoFormationCase{"ForwardIntoMidfield", 3015, 6402, 10}),
                         [](const ::testing::TestParamInfo<SAutoFormationCase>& info) { return info.param.name; });

// The counterpart of the defender case above: same card, same slot 5, but autoFormation left at
// its default. The formation stays 4-4-2, so the slot he fills remains a midfielder's.
TEST_F(MatchTeamTest, WithoutTheFlagTheIncomingPlayerTakesTheAskedSlotInTheFormationPlayed)
{
    CTeamData* squad = setup.Team(7901);
    squad->LineUpBenchCard(setup.Card(3016), 1);
    // Takes the place of the fixture's match, since that one was made before the card joined the
    // bench.
    match = setup.NewMatch(squad, setup.Team(7902));
    const CFormationDef* f442 = Home().GetFormation();
    CTeamPlayer* defender = Bench(Home(), 1);
    CMatchTeam::SChangeRequest request;
    request.slot = 5;
    request.incoming = defender;
    ASSERT_TRUE(Home().RequestPlayerChange(request));
    Home().ConfirmPlayerChange(5);
    ASSERT_NE(Home().DoNextPlayerChange(SMatchTime()), nullptr);
    EXPECT_EQ(Home().GetFormation(), f442);
    EXPECT_EQ(Home().GetTeamPlayer(5), defender);
    EXPECT_EQ(defender->GetSlotType(), CCardDef::eTypeMidfielder) << "a defender in midfield";
}

// The rival reacts by itself in OnMatchEvent, and its request is confirmed at once, which is why a
// change is already gone. The same injury in the home team leads to no request.
TEST_F(MatchTeamTest, TheRivalReplacesAnInjuredPlayerWhileChangesAndBenchRemain)
{
    CTeamPlayer* hurt = Rival().GetTeamPlayer(9);
    hurt->ApplyInjury();
    Rival().OnMatchEvent(nullptr);
    const CMatchTeam::SChangeRequest* request = Rival().GetNextPlayerChange();
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->confirmed);
    EXPECT_EQ(request->outgoing, hurt);
    EXPECT_EQ(Rival().GetChangesLeft(), 2);
    Home().GetTeamPlayer(9)->ApplyInjury();
    Home().OnMatchEvent(nullptr);
    EXPECT_EQ(Home().GetNextPlayerChange(), nullptr) << "the player's own team changes only when asked";
}

// One change was made and two are left, so it is the bench that stops the second replacement: the
// first injured player now sits there and is not brought back.
TEST_F(MatchTeamTest, TheRivalStopsChangingWithAnEmptyBench)
{
    SMatchTime time;
    CTeamPlayer* hurt = Rival().GetTeamPlayer(9);
    hurt->ApplyInjury();
    Rival().OnMatchEvent(nullptr);
    ASSERT_NE(Rival().DoNextPlayerChange(time), nullptr);
    Rival().GetTeamPlayer(8)->ApplyInjury();
    Rival().OnMatchEvent(nullptr);
    EXPECT_EQ(Rival().GetNextPlayerChange(), nullptr) << "the only bench player left is the injured one";
}

// The choice is drawn at random, so it is repeated 50 times; a single draw could pass by luck. The
// inner loop also covers eTypeNone, which must not lead to the goalkeeper in slot 0 either.
TEST_F(MatchTeamTest, AGoalkeeperCardTypePicksTheGoalkeeperAndNoOtherTypeEverDoes)
{
    for (int i = 0; i < 50; ++i)
    {
        CTeamPlayer* keeper = Rival().SelectTeamPlayer(nullptr, CCardDef::eTypeGoalkeeper, 3, Match::eKindNeutral, 2,
                                                       Match::eSkillAny);
        ASSERT_NE(keeper, nullptr);
        EXPECT_EQ(keeper->GetTeamSlot(), 0);
        for (int type = CCardDef::eTypeNone; type <= CCardDef::eTypeForward; ++type)
        {
            if (type == CCardDef::eTypeGoalkeeper)
                continue;
            CTeamPlayer* other = Rival().SelectTeamPlayer(nullptr, type, 3, Match::eKindNeutral, 2, Match::eSkillAny);
            ASSERT_NE(other, nullptr);
            EXPECT_NE(other->GetTeamSlot(), 0) << "card type " << type;
        }
    }
}

// The mode's bits score the players drawn: 1 favours the tired, 2 the fresh, none neither. Two
// forwards, one worn down to a fifth of his energy.
struct ModeCase
{
    const char* name;
    int mode;
    int favoured; // 1 the tired forward, 2 the fresh one, 0 neither
};

class PlayerChoiceModes : public MatchTeamTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Counts how often each of the two forwards is drawn in 1,000 tries and judges the ratio, as
// single draws are random. A split of 620 to 380 gives 1.63 and passes as favouring the tired one;
// 520 to 480 gives 1.08 and passes as neutral.
TEST_P(PlayerChoiceModes, FavourTheTiredOrTheFreshForward)
{
    CTeamPlayer* tired = Home().GetTeamPlayer(9);
    CTeamPlayer* fresh = Home().GetTeamPlayer(10);
    ASSERT_EQ(tired->GetCardType(), CCardDef::eTypeForward);
    ASSERT_EQ(fresh->GetCardType(), CCardDef::eTypeForward);
    tired->AddMatchFatigue(0.8f * tired->GetMaxEnergyLevel());
    int byTired = 0;
    int byFresh = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const CTeamPlayer* picked =
            Home().SelectTeamPlayer(nullptr, CCardDef::eTypeForward, 3, Match::eKindNeutral, GetParam().mode,
                                    Match::eSkillAny);
        byTired += picked == tired ? 1 : 0;
        byFresh += picked == fresh ? 1 : 0;
    }
    // A few draws may go to other players, so the two forwards need more than 900 of the 1,000,
    // not all of them.
    EXPECT_GT(byTired + byFresh, 900) << "a forward's card type draws the forwards";
    // The max keeps the division from failing if the fresh forward was never drawn.
    const float ratio = static_cast<float>(byTired) / static_cast<float>(std::max(1, byFresh));
    if (GetParam().favoured == 1)
        EXPECT_GT(ratio, 1.5f);
    else if (GetParam().favoured == 2)
        EXPECT_LT(ratio, 1.0f / 1.5f);
    else
        EXPECT_NEAR(ratio, 1.0f, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerChoiceModes,
                         ::testing::Values(ModeCase{"Plain", 0, 0}, ModeCase{"Tired", 1, 1},
                                           ModeCase{"Fresh", 2, 2}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// Exclusion is a preference, not a ban: with the goalkeeper as the one player who fits the type,
// he is returned although he is on the list.
TEST_F(MatchTeamTest, AnExcludedPlayerIsPickedOnlyWhenNobodyElseFits)
{
    CTeamPlayer* keeper = Home().GetTeamPlayer(0);
    std::vector<CTeamPlayer*> excluded = {keeper};
    EXPECT_EQ(Home().SelectTeamPlayer(&excluded, CCardDef::eTypeGoalkeeper, 0, Match::eKindNeutral, 0,
                                      Match::eSkillAny),
              keeper);
}

// With no player to offer, the result is null and a line goes to the log, so callers have to be
// ready for null.
TEST_F(MatchTeamTest, NobodyForAnUnknownCardTypeIsLogged)
{
    testsupport::LogCapture log;
    EXPECT_EQ(Home().SelectTeamPlayer(nullptr, 7, 3, Match::eKindNeutral, 0, Match::eSkillAny), nullptr);
    EXPECT_TRUE(log.Contains("NO SE HA ENCONTRADO JUGADOR PARA LA JUGADA!!!"));
}

// The event is raised by hand, as a change of the squad would raise it, and handled by the
// following Update. The match must keep the same CTeamPlayer objects: new ones would lose the 10
// points of fatigue and leave pointers held elsewhere referring to the old players.
TEST_F(MatchTeamTest, AChangeOfTheTeamsDataDuringTheMatchKeepsThePlayersTheMatchHolds)
{
    CTeamPlayer* player = Home().GetTeamPlayer(9);
    player->AddMatchFatigue(10.0f);
    Home().GetTeamData()->GetEvents().playersChanged(Home().GetTeamData());
    Home().Update(0.0f);
    EXPECT_EQ(Home().GetTeamPlayer(9), player);
    EXPECT_FLOAT_EQ(player->GetMatchFatigue(), 10.0f);
}

// Sanction levels add up: two yellows of 1 make 2, which is sent off, and a third changes nothing.
// For a goalkeeper even a direct 2 is ignored.
TEST_F(MatchTeamTest, AGoalkeeperTakesNoCardAndASecondYellowSendsAPlayerOff)
{
    CTeamPlayer* keeper = Home().GetTeamPlayer(0);
    keeper->AddSanction(2);
    EXPECT_EQ(keeper->GetSanctionLevel(), 0);
    CTeamPlayer* defender = Home().GetTeamPlayer(1);
    const int quality = defender->GetQuality(false);
    defender->AddSanction(1);
    defender->AddSanction(1);
    EXPECT_TRUE(defender->IsSentOff());
    // With true the sanction counts and a player sent off is worth 0; with false the quality is
    // the same as before the cards.
    EXPECT_EQ(defender->GetQuality(true), 0);
    EXPECT_EQ(defender->GetQuality(false), quality);
    defender->AddSanction(1);
    EXPECT_EQ(defender->GetSanctionLevel(), 2) << "never above 2";
}

TEST_F(MatchTeamTest, EachSideWearsItsOwnClubLookOfTheChampionship)
{
    EXPECT_EQ(Home().GetProfileInfo().teamName, "") << "outside a competition";
    CLeagueDef league;
    // A local of the test, so it is destroyed before the fixture's setup; the match that uses it
    // must not outlast it.
    CChampionship championship(&league);
    Profile::TProfileInfo local;
    local.teamName = "Harbour Rovers";
    local.shirt.itemId = 11;
    Profile::TProfileInfo visitor;
    visitor.teamName = "Valle Gris";
    visitor.shirt.itemId = 12;
    CTeamData* home = setup.Team(7901);
    CTeamData* rival = setup.Team(7902);
    // The looks are tied to the team data pointers, and the match below is made from the same two,
    // so that each side finds its own.
    championship.SetLocalSide(home, local);
    championship.SetVisitorSide(rival, visitor);
    match = setup.NewMatch(home, rival, nullptr, &championship);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(Home().GetProfileInfo().teamName, "Harbour Rovers");
    EXPECT_EQ(Home().GetProfileInfo().shirt.itemId, 11);
    EXPECT_EQ(Rival().GetProfileInfo().teamName, "Valle Gris");
    EXPECT_EQ(Rival().GetProfileInfo().shirt.itemId, 12);
    // The championship goes before the set-up: a match of no competition in its place.
    match = setup.NewMatch();
}
} // namespace

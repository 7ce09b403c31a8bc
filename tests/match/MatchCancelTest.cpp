// A match cancelled from a listener of one of its events (or of its power moves) stays
// cancelled wherever the event fired, even while a clash or power-move step is being left: the
// machine leaves no final state, no result is applied twice and the end is applied once.
#include "support/MatchSetup.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::MatchSetup;

namespace
{
// The moment at which the listener cancels. The two possession values hang on the same event and
// differ only in the state the match is in when it fires.
enum EWhere
{
    eStarted,
    eShown,
    eHalfTime,
    eBallOut,
    eBallIn,
    ePossessionLeavingClash,
    ePossessionLeavingStep,
    ePowerMove,
    eStepBegin,
    eCandidateSelected,
    eStepResolved,
    ePowerMoveFinished,
    eFinished
};

struct CancelCase
{
    const char* name;
    EWhere where;
    // Selects both the match type and the way PlayToEnd drives it: simulated and skipped, or
    // watched.
    bool skipped;
};

// Cancels the match from the listener of one event, once, and counts the match's ends.
struct Canceller
{
    CMatch* match = nullptr;
    EWhere where = eStarted;
    bool cancelled = false;
    // Number of shown events just before the cancellation; the count at the end has to equal it.
    int shownAtCancel = -1;
    int finished = 0;
    int canceled = 0;
    // A power move exists only once the match has started it, so these links are made in
    // OnPowerMove and kept here for the callbacks that come after it returns.
    TVexaEvent<CMatchPowerMove>::TLink stepBegin;
    TVexaEvent<CMatchPowerMove>::TLink candidateSelected;
    TVexaEvent<CMatchPowerMove>::TLink stepResolved;
    TVexaEvent<CMatchPowerMove>::TLink moveFinished;

    void Cancel()
    {
        if (cancelled)
            return;
        // Set before CancelMatch, because cancelling fires a possession change of its own, which
        // can lead back into this method.
        cancelled = true;
        shownAtCancel = match->GetNumShownEvents();
        match->CancelMatch();
    }
    void OnMatch(CMatch*) { Cancel(); }
    void OnShown(CMatchEvent*) { Cancel(); }
    // Possession changes at other moments too, such as half time, so the state decides. While a
    // clash or step is being left, the match still reports that state, and this is the moment the
    // two cases want.
    void OnPossession(CMatch*)
    {
        const int state = match->GetMatchState();
        if ((where == ePossessionLeavingClash && state == CMatch::eStateCardClashEvent) ||
            (where == ePossessionLeavingStep && state == CMatch::eStatePowerMoveStep))
            Cancel();
    }
    void OnMoveEvent(CMatchPowerMove*) { Cancel(); }
    // Either cancels at once or hooks the wanted event of this particular move. For eFinished no
    // branch applies and the move runs undisturbed.
    void OnPowerMove(CMatchPowerMove* move)
    {
        CMatchPowerMove::TEvents& events = move->GetEvents();
        if (where == ePowerMove)
            Cancel();
        else if (where == eStepBegin)
            stepBegin.Link(events.eOnStepBegin, this, &Canceller::OnMoveEvent);
        else if (where == eCandidateSelected)
            candidateSelected.Link(events.eOnCandidateSelected, this, &Canceller::OnMoveEvent);
        else if (where == eStepResolved)
            stepResolved.Link(events.eOnStepResolved, this, &Canceller::OnMoveEvent);
        else if (where == ePowerMoveFinished)
            moveFinished.Link(events.eOnPowerMoveFinished, this, &Canceller::OnMoveEvent);
    }
    void OnFinished(CMatch*)
    {
        // Counted before Cancel, so the end is on record even in the case that cancels from here.
        ++finished;
        if (where == eFinished)
            Cancel();
    }
    void OnCanceled(CMatch*) { ++canceled; }
};

// Tallies goals from the events' own results, as a second source to hold against the score in the
// summary.
int GoalResults(const CMatch& match)
{
    int goals = 0;
    for (const CMatchEvent* event : match.GetSummary().events)
        goals += event->GetResult().type == Match::eResGoal ? 1 : 0;
    return goals;
}

class CancelFromListener : public ::testing::TestWithParam<CancelCase>
{
};

// Not every match has a clash or a power move at the wanted moment, so seeds are tried in turn.
// The first match in which the listener cancelled is checked and ends the test.
TEST_P(CancelFromListener, StaysCancelledAndEndsOnce)
{
    const CancelCase& c = GetParam();
    // The first seed whose match reaches the listener's moment.
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        MatchSetup setup;
        // The multiplier is odd, so different seeds give different states modulo 2^32. Setting the
        // state before NewMatch also covers draws made while the match is created.
        setup.Randomizer().GetGenerator().SetState(seed * 2654435761u);
        CMatch* match = setup.NewMatch(setup.Team(7901), setup.Team(7903));
        ASSERT_NE(match, nullptr);
        Canceller canceller;
        canceller.match = match;
        canceller.where = c.where;
        CMatch::TEvents& events = match->GetEvents();
        // Declared after the setup and the canceller, so the links are destroyed before the match
        // and the listener they join.
        TVexaEvent<CMatch>::TLink matchLink;
        TVexaEvent<CMatchEvent>::TLink shownLink;
        TVexaEvent<CMatchPowerMove>::TLink powerMoveLink;
        TVexaEvent<CMatch>::TLink finishedLink;
        TVexaEvent<CMatch>::TLink canceledLink;
        switch (c.where)
        {
        case eStarted:
            matchLink.Link(events.eOnMatchStarted, &canceller, &Canceller::OnMatch);
            break;
        case eShown:
            shownLink.Link(events.eOnMatchEvent, &canceller, &Canceller::OnShown);
            break;
        case eHalfTime:
            matchLink.Link(events.eOnHalfTime, &canceller, &Canceller::OnMatch);
            break;
        case eBallOut:
            matchLink.Link(events.eOnBallOut, &canceller, &Canceller::OnMatch);
            break;
        case eBallIn:
            matchLink.Link(events.eOnBallIn, &canceller, &Canceller::OnMatch);
            break;
        case ePossessionLeavingClash:
        case ePossessionLeavingStep:
            matchLink.Link(events.eOnPossessionChange, &canceller, &Canceller::OnPossession);
            break;
        default:
            // Takes the cases that need a power move. eFinished lands here as well, but works
            // through the finished link below.
            powerMoveLink.Link(events.eOnPowerMove, &canceller, &Canceller::OnPowerMove);
            break;
        }
        finishedLink.Link(events.eOnMatchFinished, &canceller, &Canceller::OnFinished);
        canceledLink.Link(events.eOnMatchCanceled, &canceller, &Canceller::OnCanceled);
        // All links have to be in place by now, since the started event already fires inside
        // StartMatch.
        match->StartMatch(c.skipped ? Match::eMatchSimulated : Match::eMatchWatched);
        ASSERT_TRUE(MatchSetup::PlayToEnd(*match, c.skipped));
        // Another 200 frames, a little over three seconds, in which a cancelled match that could
        // come back to life would show it.
        for (int i = 0; i < 200; ++i)
            MatchSetup::Frame(*match, 1.0f / 60.0f);
        if (!canceller.cancelled)
            continue;

        // Here the cancellation comes after the end, so the match keeps its finished state and no
        // cancellation is told.
        if (c.where == eFinished)
        {
            EXPECT_EQ(match->GetMatchState(), CMatch::eStateFinished) << "cancelling an ended match does nothing";
            EXPECT_EQ(canceller.finished, 1);
            EXPECT_EQ(canceller.canceled, 0);
        }
        else
        {
            EXPECT_EQ(match->GetMatchState(), CMatch::eStateCanceled);
            EXPECT_EQ(canceller.canceled, 1) << "the end is applied once";
            EXPECT_EQ(canceller.finished, 0);
            // The count was taken before CancelMatch, so an event shown by the cancellation itself
            // would fail here too.
            EXPECT_EQ(match->GetNumShownEvents(), canceller.shownAtCancel) << "play does not go on";
        }
        EXPECT_FALSE(match->IsRunning());
        const CMatch::SMatchSummary& summary = match->GetSummary();
        // A result applied twice would raise the score while its event stays in the list once, and
        // the two sides would differ.
        EXPECT_EQ(summary.homeGoals + summary.rivalGoals, GoalResults(*match)) << "no result applied twice";
        int goalEvents = 0;
        // The same comparison for the list of player events: one goal entry for one goal result.
        for (const CMatch::TPlayerEvent& event : summary.playerEvents)
            goalEvents += event.kind == Match::ePlayerEventGoal ? 1 : 0;
        EXPECT_EQ(goalEvents, GoalResults(*match));
        return;
    }
    // Without this failure a case whose moment never came would pass without having checked
    // anything.
    FAIL() << "no seed reached the listener's moment";
}

// The shown-event and leaving-a-clash cases run both skipped and watched, so the cancellation is
// tried under both ways of driving the match.
INSTANTIATE_TEST_SUITE_P(
    Listeners, CancelFromListener,
    ::testing::Values(CancelCase{"Started", eStarted, true}, CancelCase{"EventShown", eShown, true},
                      CancelCase{"EventShownWatched", eShown, false}, CancelCase{"HalfTime", eHalfTime, true},
                      CancelCase{"BallOut", eBallOut, true}, CancelCase{"BallInWatched", eBallIn, false},
                      CancelCase{"PossessionWhileLeavingAClash", ePossessionLeavingClash, true},
                      CancelCase{"PossessionWhileLeavingAClashWatched", ePossessionLeavingClash, false},
                      CancelCase{"PossessionWhileLeavingAPowerMoveStep", ePossessionLeavingStep, true},
                      CancelCase{"PowerMoveStarted", ePowerMove, true}, CancelCase{"StepBegun", eStepBegin, true},
                      CancelCase{"CandidateSelected", eCandidateSelected, true},
                      CancelCase{"StepResolved", eStepResolved, true},
                      CancelCase{"PowerMoveFinished", ePowerMoveFinished, true},
                      CancelCase{"MatchFinished", eFinished, true}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });
} // namespace

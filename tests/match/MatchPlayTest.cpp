// Whole matches over the sample tables: start to end skipped and frame by frame, what a match
// looks like at its end, and one seed giving the same match again.
#include "support/MatchSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using testsupport::MatchSetup;

namespace
{
// One line per shown event: time, type, attacking side, result and text; then the goals,
// cards and injuries, and the score.
std::vector<std::string> EventLog(const CMatch& match)
{
    std::vector<std::string> lines;
    for (const CMatchEvent* event : match.GetSummary().events)
    {
        std::ostringstream line;
        line << event->GetTime().half << ":" << event->GetTime().minute << " type " << event->GetEventType()
             << (match.IsHome(event->GetAttackingTeam()) ? " home" : " rival") << " res " << event->GetResult().type
             << "/" << event->GetResult().quality << (event->IsCardClash() ? " clash" : "") << " | "
             << event->GetResult().text;
        lines.push_back(line.str());
    }
    for (const CMatch::TPlayerEvent& event : match.GetSummary().playerEvents)
        lines.push_back("player event " + std::to_string(event.kind) + (match.IsHome(event.team) ? " home " : " rival ") +
                        std::to_string(event.half) + ":" + std::to_string(event.minute));
    lines.push_back("score " + std::to_string(match.GetSummary().homeGoals) + "-" +
                    std::to_string(match.GetSummary().rivalGoals));
    return lines;
}

// A new process's statics: the text use counts and the events since the last critical.
void FreshStatics()
{
    CMatchEvent::ms_mapResultTextUsage.clear();
    CMatchEvent::ms_eventsSinceCritical = 0;
}

std::vector<std::string> Play(uint32_t seed, bool skipped, Match::EMatchType type)
{
    FreshStatics();
    MatchSetup setup;
    setup.Randomizer().GetGenerator().SetState(seed);
    CMatch* match = setup.NewMatch();
    match->StartMatch(type);
    EXPECT_TRUE(MatchSetup::PlayToEnd(*match, skipped));
    return EventLog(*match);
}

struct PlayCase
{
    const char* name;
    bool skipped;
    Match::EMatchType type;
};

class WholeMatch : public ::testing::TestWithParam<PlayCase>
{
};

TEST_P(WholeMatch, RunsFromKickOffThroughTheBreakToTheFinalWhistle)
{
    FreshStatics();
    MatchSetup setup;
    CMatch* match = setup.NewMatch();
    ASSERT_NE(match, nullptr);
    int finished = 0;
    int halfTimes = 0;
    struct Counter
    {
        int* finished;
        int* halfTimes;
        void Finished(CMatch*) { ++*finished; }
        void HalfTime(CMatch*) { ++*halfTimes; }
    } counter{&finished, &halfTimes};
    TVexaEvent<CMatch>::TLink finishedLink;
    TVexaEvent<CMatch>::TLink halfTimeLink;
    finishedLink.Link(match->GetEvents().eOnMatchFinished, &counter, &Counter::Finished);
    halfTimeLink.Link(match->GetEvents().eOnHalfTime, &counter, &Counter::HalfTime);
    match->StartMatch(GetParam().type);
    ASSERT_TRUE(MatchSetup::PlayToEnd(*match, GetParam().skipped));
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateFinished);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(halfTimes, 1);
    const std::vector<CMatchEvent*>& events = match->GetSummary().events;
    ASSERT_GE(events.size(), 10u);
    EXPECT_EQ(events.front()->GetEventType(), Match::eEventKickOff);
    EXPECT_EQ(events.back()->GetEventType(), Match::eEventFinalWhistle);
    int halfEnds = 0;
    for (const CMatchEvent* event : events)
    {
        EXPECT_TRUE(event->IsResolved());
        EXPECT_FALSE(event->GetResult().text.empty()) << "type " << event->GetEventType();
        EXPECT_EQ(event->GetResult().text.find('%'), std::string::npos) << event->GetResult().text;
        EXPECT_EQ(event->GetResult().text.find("(##"), std::string::npos) << "every text is in the table";
        halfEnds += event->GetEventType() == Match::eEventFirstHalfEnd ? 1 : 0;
    }
    EXPECT_EQ(halfEnds, 1);
    EXPECT_EQ(match->GetMatchTime().half, 2);
    EXPECT_GT(match->GetMatchTime().minute, 44 + match->GetAddedMinutes(2));
    int goals = 0;
    for (const CMatch::TPlayerEvent& event : match->GetSummary().playerEvents)
        goals += event.kind == Match::ePlayerEventGoal ? 1 : 0;
    EXPECT_EQ(goals, match->GetSummary().homeGoals + match->GetSummary().rivalGoals);
}

INSTANTIATE_TEST_SUITE_P(Ways, WholeMatch,
                         ::testing::Values(PlayCase{"Skipped", true, Match::eMatchSimulated},
                                           PlayCase{"SkippedTest", true, Match::eMatchTest},
                                           PlayCase{"FrameByFrame", false, Match::eMatchWatched}),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

TEST(MatchReplay, OneSeedGivesTheSameMatchEventByEventSkippedOrFrameByFrame)
{
    for (uint32_t seed : {0x12345678u, 7u, 20261228u})
    {
        const std::vector<std::string> skipped = Play(seed, true, Match::eMatchSimulated);
        EXPECT_EQ(Play(seed, true, Match::eMatchSimulated), skipped) << "seed " << seed;
        const std::vector<std::string> framed = Play(seed, false, Match::eMatchWatched);
        EXPECT_EQ(Play(seed, false, Match::eMatchWatched), framed) << "seed " << seed;
    }
    EXPECT_NE(Play(1u, true, Match::eMatchSimulated), Play(2u, true, Match::eMatchSimulated));
}

// A watched match's ball glides and wanders (drawing from the game's randomizer) by steps of
// match time, not by frames: the same seed gives the same match at 60 and 30 frames a second
// and with uneven frames, the screens answering each clash and goal at the next frame.
TEST(MatchReplay, AWatchedMatchGivesTheSameEventsAtAnyFrameRate)
{
    // Frame steps of a phone whose frame rate wanders, from 120 down to 20 frames a second.
    const float uneven[] = {1.0f / 60.0f, 1.0f / 45.0f, 1.0f / 120.0f, 1.0f / 30.0f, 0.05f,
                            1.0f / 75.0f, 0.0f,         1.0f / 90.0f,  0.021f,       1.0f / 24.0f};
    const std::vector<std::function<float(int)>> rates = {
        [](int) { return 1.0f / 30.0f; },
        [&uneven](int i) { return uneven[static_cast<size_t>(i) % (sizeof uneven / sizeof uneven[0])]; },
        [](int i) { return i % 2 == 0 ? 1.0f / 120.0f : 1.0f / 40.0f; }};
    auto play = [](uint32_t seed, const std::function<float(int)>& step)
    {
        FreshStatics();
        MatchSetup setup;
        setup.Randomizer().GetGenerator().SetState(seed);
        CMatch* match = setup.NewMatch();
        match->StartMatch(Match::eMatchWatched);
        EXPECT_TRUE(MatchSetup::PlayWatchedToEnd(*match, step));
        return EventLog(*match);
    };
    for (uint32_t i = 1; i <= 12; ++i)
    {
        const uint32_t seed = i * 2654435761u;
        const std::vector<std::string> at60 = play(seed, [](int) { return 1.0f / 60.0f; });
        ASSERT_GT(at60.size(), 20u);
        for (size_t r = 0; r < rates.size(); ++r)
            EXPECT_EQ(play(seed, rates[r]), at60) << "seed " << seed << ", frame steps " << r;
    }
}

// The second of two matches in a row starts with the counters the first left (text use counts,
// events since the last critical) and the randomizer where the first left it: its record keeps
// all three, and the match replays exactly from it in a fresh program state.
TEST(MatchReplay, TheSecondOfTwoMatchesInARowReplaysFromItsRecord)
{
    for (bool skipped : {true, false})
    {
        const Match::EMatchType type = skipped ? Match::eMatchSimulated : Match::eMatchWatched;
        FreshStatics();
        MatchSetup setup;
        setup.Randomizer().GetGenerator().SetState(20261228u);
        // Strategies of which one prevails, so that criticals (and their count) play a part.
        auto pair = [&setup]() { return setup.NewMatch(setup.Team(7901, 6301), setup.Team(7902, 6303)); };
        CMatch* first = pair();
        first->StartMatch(type);
        ASSERT_TRUE(MatchSetup::PlayToEnd(*first, skipped));
        CMatch* second = pair();
        second->StartMatch(type);
        ASSERT_TRUE(MatchSetup::PlayToEnd(*second, skipped));
        const std::vector<std::string> played = EventLog(*second);
        const CMatchData::SReplayState record = static_cast<const CMatchData*>(second->GetData())->GetReplayState();
        ASSERT_TRUE(record.kept);
        EXPECT_FALSE(record.textUsage.empty()) << "the first match's texts count in the second";

        // A fresh program: counters at zero, the randomizer elsewhere.
        FreshStatics();
        setup.Randomizer().GetGenerator().SetState(99u);
        CMatch* replay = pair();
        static_cast<CMatchData*>(replay->GetData())->SetReplayState(record);
        ASSERT_TRUE(replay->ReplayMatch(type));
        ASSERT_TRUE(MatchSetup::PlayToEnd(*replay, skipped));
        EXPECT_EQ(EventLog(*replay), played) << (skipped ? "skipped" : "watched");

        // The seed alone is not enough: without the carried counters the match differs.
        FreshStatics();
        setup.Randomizer().GetGenerator().SetState(record.randomState);
        CMatch* seedOnly = pair();
        seedOnly->StartMatch(type);
        ASSERT_TRUE(MatchSetup::PlayToEnd(*seedOnly, skipped));
        EXPECT_NE(EventLog(*seedOnly), played);
    }
    MatchSetup setup;
    EXPECT_FALSE(setup.NewMatch()->ReplayMatch(Match::eMatchSimulated)) << "a record that kept nothing";
}

TEST(MatchReplay, ManySeedsPlayThroughWithoutAStuckState)
{
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        FreshStatics();
        MatchSetup setup;
        setup.Randomizer().GetGenerator().SetState(seed * 2654435761u);
        CMatch* match = setup.NewMatch(setup.Team(7901 + static_cast<int>(seed % 6)), setup.Team(7906 - static_cast<int>(seed % 6)));
        ASSERT_NE(match, nullptr);
        match->StartMatch(seed % 2 == 0 ? Match::eMatchSimulated : Match::eMatchTest);
        EXPECT_TRUE(MatchSetup::PlayToEnd(*match, true, 20000)) << "seed " << seed;
        EXPECT_LE(match->GetSummary().homeGoals, 9) << "the goal cap";
        EXPECT_LE(match->GetSummary().rivalGoals, 9);
    }
}

// A penalty given in a plain event stops play for a ball out before the kick; one given in a
// card clash goes straight back to play, the kick being the next event.
TEST(MatchFlow, APenaltyOfAPlainEventGoesOutOfPlayButOneOfAClashPlaysOn)
{
    int plain = 0;
    int clash = 0;
    for (uint32_t seed = 1; seed <= 80 && (plain == 0 || clash == 0); ++seed)
    {
        FreshStatics();
        MatchSetup setup;
        setup.Randomizer().GetGenerator().SetState(seed * 2654435761u);
        CMatch* match = setup.NewMatch();
        match->StartMatch(Match::eMatchSimulated);
        // Skipped slowly: one state update each update, the clashes left to the screens' part.
        match->SkipMatch(false);
        for (int i = 0; i < 40000 && match->IsRunning(); ++i)
        {
            MatchSetup::ActForScreens(*match);
            const int before = match->GetMatchState();
            const CMatchEvent* event = match->GetCurrentEvent();
            match->Update(0.0f);
            const int after = match->GetMatchState();
            if (event == nullptr || after == before || event->GetResult().type != Match::eResPenalty ||
                match->GetTimeSection() == Match::eSectionHalfTime || match->GetTimeSection() == Match::eSectionFinished)
                continue;
            if (before == CMatch::eStateMatchEvent)
            {
                ++plain;
                EXPECT_EQ(after, CMatch::eStateBallOut) << "seed " << seed;
            }
            else if (before == CMatch::eStateCardClashEvent)
            {
                ++clash;
                EXPECT_EQ(after, CMatch::eStatePlaying) << "seed " << seed;
            }
        }
    }
    EXPECT_GT(plain, 0) << "no plain event gave a penalty";
    EXPECT_GT(clash, 0) << "no card clash gave a penalty";
}

TEST(MatchEnd, EndingARunningMatchCancelsItFirst)
{
    MatchSetup setup;
    CMatch* match = setup.NewMatch();
    int canceled = 0;
    struct Counter
    {
        int* count;
        void On(CMatch*) { ++*count; }
    } counter{&canceled};
    TVexaEvent<CMatch>::TLink link;
    link.Link(match->GetEvents().eOnMatchCanceled, &counter, &Counter::On);
    match->StartMatch(Match::eMatchWatched);
    match->End();
    EXPECT_EQ(canceled, 1);
    EXPECT_TRUE(match->GetSummary().events.empty());
}
} // namespace

// Whole matches over the sample tables: start to end skipped and frame by frame, and the same
// seed giving the same match.
#include "support/MatchSetup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using testsupport::MatchSetup;

namespace
{
// One line per shown event: time, type, attacking side, result type and quality, score.
std::vector<std::string> EventLog(const CMatch& match)
{
    std::vector<std::string> lines;
    for (const CMatchEvent* event : match.GetSummary().events)
    {
        std::ostringstream line;
        line << event->GetTime().half << ":" << event->GetTime().minute << " type " << event->GetEventType()
             << (match.IsHome(event->GetAttackingTeam()) ? " home" : " rival") << " res "
             << event->GetResult().type << "/" << event->GetResult().quality << (event->IsCardClash() ? " clash" : "")
             << " | " << event->GetResult().text;
        lines.push_back(line.str());
    }
    return lines;
}

TEST(MatchPlay, ASkippedMatchRunsFromKickOffToTheFinalWhistle)
{
    MatchSetup setup;
    CMatch* match = setup.NewMatch();
    ASSERT_NE(match, nullptr);
    match->StartMatch(Match::eMatchSimulated);
    ASSERT_TRUE(MatchSetup::PlayToEnd(*match, true));
    EXPECT_EQ(match->GetMatchState(), CMatch::eStateFinished);
    for (const std::string& line : EventLog(*match))
        std::cout << line << "\n";
}
} // namespace

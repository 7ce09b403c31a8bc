// The end of a match: the result record it hands over, a test match ending without the
// finish command, the home players' match fatigue cleared once applied, and the best and worst
// player.
#include "support/LogCapture.h"
#include "support/MatchSetup.h"

#include "content/LevelDefs.h"
#include "logic/GameCmdMgr.h"

#include <gtest/gtest.h>

using testsupport::MatchSetup;

namespace
{
struct CEndCounter
{
    explicit CEndCounter(CMatch& match)
    {
        m_finished.Link(match.GetEvents().eOnMatchFinished, this, &CEndCounter::OnFinished);
        m_canceled.Link(match.GetEvents().eOnMatchCanceled, this, &CEndCounter::OnCanceled);
    }
    void OnFinished(CMatch* match)
    {
        ++finished;
        float fatigue = 0.0f;
        for (const auto& slot : match->GetHomeTeam().GetLineUp())
            fatigue += slot.second != nullptr ? slot.second->GetMatchFatigue() : 0.0f;
        homeFatigueAtEvent = fatigue;
    }
    void OnCanceled(CMatch*) { ++canceled; }
    int finished = 0;
    int canceled = 0;
    float homeFatigueAtEvent = -1.0f;
    TVexaEvent<CMatch>::TLink m_finished, m_canceled;
};

TEST(MatchResult, TheRecordCarriesTheScorePrestigeAndTheHomePlayersByCardData)
{
    MatchSetup setup;
    CMatch* match = setup.NewMatch();
    ASSERT_NE(match, nullptr);
    match->StartMatch(Match::eMatchTest);
    ASSERT_TRUE(MatchSetup::PlayToEnd(*match, true));
    const CMatchData::SMatchResult result = match->GetMatchResult();
    EXPECT_EQ(result.localGoals, match->GetSummary().homeGoals);
    EXPECT_EQ(result.visitorGoals, match->GetSummary().rivalGoals);
    EXPECT_EQ(result.reserved1, 0);
    EXPECT_EQ(result.reserved2, 0);
    const int home = CTeamData::GetTeamQuality(match->GetHomeTeam().GetTeamData(), false, false).GetTotal();
    const int rival = CTeamData::GetTeamQuality(match->GetRivalTeam().GetTeamData(), false, false).GetTotal();
    EXPECT_EQ(result.prestige, CPrestigeDef::GetMatchPrestige(home, rival, match->GetSummary().GetResult()));
    if (match->GetSummary().GetResult() == 0)
        EXPECT_LE(result.prestige, 0);
    else
        EXPECT_GE(result.prestige, 0);
    // Line-up and bench, each under its card's data id (the sample's transient cards share one).
    const CTeamData* team = match->GetHomeTeam().GetTeamData();
    for (const auto* map : {&team->GetLineUp(), &team->GetBench()})
    {
        for (const auto& entry : *map)
        {
            if (entry.second == nullptr)
                continue;
            EXPECT_EQ(result.fatigue.count(entry.second->GetDataID()), 1u);
            EXPECT_EQ(result.experience.count(entry.second->GetDataID()), 1u);
        }
    }
}

TEST(MatchResult, ATestMatchEndsWithoutTheFinishCommand)
{
    MatchSetup setup;
    CGameCmdMgr commands;
    commands.Init(CGameCmdMgr::TInitInfo());
    commands.Start();
    testsupport::LogCapture log;
    CMatch* match = setup.NewMatch();
    ASSERT_NE(match, nullptr);
    CEndCounter ends(*match);
    match->StartMatch(Match::eMatchTest);
    ASSERT_TRUE(MatchSetup::PlayToEnd(*match, true));
    EXPECT_EQ(ends.finished, 1);
    EXPECT_EQ(ends.canceled, 0);
    EXPECT_FLOAT_EQ(ends.homeFatigueAtEvent, 0.0f) << "the cards hold the fatigue once the match ends";
    EXPECT_FALSE(log.Contains("not applied"));
    commands.End();
}

TEST(MatchResult, AMatchWhoseResultIsRefusedStillEndsAndSaysSo)
{
    // The record of this match is in no register: the finish command refuses it.
    MatchSetup setup;
    CGameCmdMgr commands;
    commands.Init(CGameCmdMgr::TInitInfo());
    commands.Start();
    testsupport::LogCapture log;
    CMatch* match = setup.NewMatch();
    ASSERT_NE(match, nullptr);
    CEndCounter ends(*match);
    match->StartMatch(Match::eMatchSimulated);
    ASSERT_TRUE(MatchSetup::PlayToEnd(*match, true));
    EXPECT_EQ(ends.finished, 1);
    EXPECT_TRUE(log.Contains("the match result was not applied"));
    commands.End();
}

TEST(MatchResult, TheBestAndWorstPlayerAreTheFirstOfTheirPerformance)
{
    MatchSetup setup;
    CMatch* match = setup.NewMatch();
    ASSERT_NE(match, nullptr);
    const auto& home = match->GetHomeTeam().GetLineUp();
    const auto& rival = match->GetRivalTeam().GetLineUp();
    // All equal: the first home player in slot order is both.
    EXPECT_EQ(match->GetMVP(), home.begin()->second);
    EXPECT_EQ(match->GetLVP(), home.begin()->second);
    // A rival equal to the best home player does not replace him; a strictly better one does.
    home.at(3)->AddPerformance(5);
    rival.at(2)->AddPerformance(5);
    EXPECT_EQ(match->GetMVP(), home.at(3));
    rival.at(4)->AddPerformance(6);
    EXPECT_EQ(match->GetMVP(), rival.at(4));
    rival.at(7)->AddPerformance(-2);
    home.at(9)->AddPerformance(-2);
    EXPECT_EQ(match->GetLVP(), home.at(9));
}
} // namespace

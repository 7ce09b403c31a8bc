// The live screen tells the league manager that a league match is being played (so its day is not
// reported as gone by meanwhile); another competition's match leaves the flag alone.
#include "LiveMatchFixture.h"

#include "logic/LeagueMgr.h"

#include <gtest/gtest.h>

namespace
{
struct SFlagCase
{
    const char* name;
    int kind;
    bool flagged;
};

class LeagueMatchFlagTest : public LiveMatchTest, public testing::WithParamInterface<SFlagCase>
{
};

TEST_P(LeagueMatchFlagTest, TheLiveScreenFlagsALeagueMatchInProgress)
{
    CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    ASSERT_NE(leagues, nullptr);
    leagues->m_matchInProgress = false;
    // Prepared as the fixture's challenge; the screen reads the competition's kind when it opens.
    ASSERT_NE(Prepare(), nullptr);
    m_kind.kind = GetParam().kind;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(leagues->m_matchInProgress, GetParam().flagged);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeagueMatchFlagTest,
                         testing::Values(SFlagCase{"League", CChampionshipDef::eTypeLeague, true},
                                         SFlagCase{"Challenge", CChampionshipDef::eTypeChallenge, false}),
                         [](const testing::TestParamInfo<SFlagCase>& info) { return std::string(info.param.name); });
} // namespace

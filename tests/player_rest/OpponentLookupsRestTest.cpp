// The championship manager's lookups between players on the loopback backend: another
// player's public profile is asked for once, a list of players comes with their blackboards,
// a search by nick takes the player's text literally, and published teams are fetched once each.
#include "RestPlayersSupport.h"

#include "data/MainData.h"
#include "data/TeamData.h"
#include "logic/ChampionshipMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace restplayers;

class OpponentLookupsRestTest : public RestPlayersTest
{
protected:
    OpponentLookupsRestTest() : RestPlayersTest("lookups") {}
    CChampionshipMgr m_lookups;
};

TEST_F(OpponentLookupsRestTest, AnotherPlayersDataIsFetchedOnceAndSearchedLiterally)
{
    const SPlayer first = NewPlayer("dev-first");
    const std::string firstNick = m_mgr->GetMainData()->GetNick();
    const SPlayer second = NewPlayer("dev-second");
    NewPlayer("dev-third");
    ASSERT_FALSE(firstNick.empty());

    CChampionshipLookups::TProfileResult* profile = m_lookups.GetMPSharedProfile(first.user, first.mainData);
    ASSERT_TRUE(Succeeds(profile));
    const CSharedProfileData* fetched = m_lookups.GetMPSharedProfile(first.user, first.mainData)->GetResult();
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->GetNick(), firstNick);
    // Answered from memory, without a request: nothing is left for the client to send.
    EXPECT_TRUE(m_lookups.GetMPSharedProfile(first.user, first.mainData)->IsSucceeded());
    EXPECT_FALSE(m_server->HasPendingOperations());

    // Both players with their blackboards; one not known is asked for, and with it all of them.
    CChampionshipLookups::TUsers users = {{first.user, first.mainData}, {second.user, second.mainData}};
    ASSERT_TRUE(Succeeds(m_lookups.GetMPSharedProfilesArray(users, false, false)));
    EXPECT_NE(m_lookups.GetCachedBlackBoardId(first.user), -1);
    EXPECT_NE(m_lookups.GetCachedBlackBoardId(second.user), -1);
    EXPECT_NE(m_lookups.GetCachedProfileId(second.user), -1);

    // The first player's nick finds the first player; the same text as a pattern of its own
    // characters ("." for each one) finds nobody.
    CChampionshipLookups::TListResult* byNick = m_lookups.FindMPDuelSPArrayByCriteria(firstNick, 0);
    ASSERT_TRUE(Succeeds(byNick));
    EXPECT_EQ(m_lookups.GetOpponents().count(firstNick), 1u);
    EXPECT_FALSE(Pump(m_lookups.FindMPDuelSPArrayByCriteria(std::string(firstNick.size(), '.'), 0)).Succeeded());
}

TEST_F(OpponentLookupsRestTest, PublishedTeamsAreFetchedOnceEach)
{
    const SPlayer first = NewPlayer("dev-first");
    const SPlayer second = NewPlayer("dev-second");
    NewPlayer("dev-third");

    // One team alone, then both: only the one not yet known is asked for.
    CChampionshipLookups::TTeamResult* one = m_lookups.GetMPSharedTeam(first.user, first.mainData, false);
    ASSERT_TRUE(Succeeds(one));
    const CSharedTeamData* firstTeam = one->GetResult();
    ASSERT_NE(firstTeam, nullptr);
    CChampionshipLookups::TUsers users = {{first.user, first.mainData}, {second.user, second.mainData}};
    CChampionshipLookups::TTeamListResult* teams = m_lookups.GetMPSharedTeamsArray(users);
    ASSERT_TRUE(Succeeds(teams));
    ASSERT_EQ(teams->GetResult().size(), 2u);
    EXPECT_EQ(teams->GetResult().at(first.user), firstTeam); // the same copy: not fetched again
    EXPECT_NE(m_lookups.GetCachedTeamId(second.user), -1);

    // Both known now: answered at once, each with its line-up.
    CChampionshipLookups::TTeamListResult* again = m_lookups.GetMPSharedTeamsArray(users);
    ASSERT_TRUE(again->IsSucceeded());
    ASSERT_EQ(again->GetResult().size(), 2u);
    for (const auto& team : again->GetResult())
    {
        ASSERT_NE(team.second->GetTeam(), nullptr) << team.first;
        EXPECT_EQ(team.second->GetTeam()->GetLineUp().size(), 11u) << team.first;
    }
    EXPECT_FALSE(m_server->HasPendingOperations());
}
} // namespace

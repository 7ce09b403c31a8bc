// The load's league step: the player's league is loaded from the backend into the city's league
// record; the player's row gives the current goals, a league that does not list him or is gone
// clears his league, and any other failure keeps it.
#include "GameTestSupport.h"

#include "content/LeagueDefs.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/LeagueData.h"
#include "data/PlayerSharedData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdLeague.h"
#include "support/MemoryStore.h"
#include "support/ResultSpies.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

namespace
{
// One answer of the backend: whether the league is stored, whether it lists the player, and
// whether the player's league id and state survive the load.
struct SStepCase
{
    const char* name;
    bool stored;
    bool listed;
    int refuse; // code of a failing read, 0 for none
    bool kept;
};

class LeagueLoadStep : public gametest::GameTest, public ::testing::WithParamInterface<SStepCase>
{
protected:
    void SetUp() override
    {
        gametest::GameTest::SetUp();
        cJSON* row = cJSON_Parse(R"({"ID":6501,"label":"league_basic","numPlayers":4,"leagueType":0})");
        m_league.LoadFromJSON(row);
        cJSON_Delete(row);
        // The league's definition is not in the shared table, so 6501 is answered from m_league
        // and other ids still go to m_defs.
        CDataServices::SetDefinitionFinder([this](int id) -> const CGameObjectDef*
                                           { return id == 6501 ? &m_league : m_defs->Find(id); });
        // The base fixture does not register this type, and the tests create and read entities of
        // it.
        m_server->RegisterEntityType("LEAGUE", true, false);
        CGameDataMgr::TInitInfo info;
        info.store = &m_store;
        ASSERT_TRUE(m_mgr->Init(info));
    }
    void TearDown() override
    {
        m_mgr->End();
        datatest::DataTest::TearDown();
    }
    CGamePlayerData& Player() { return *m_mgr->GetGameWorldData()->GetPlayerData(); }

    CLeagueDef m_league;
    MemoryStore m_store;
};

TEST_P(LeagueLoadStep, TakesTheGoalsFromThePlayersRowOrForgetsALeagueThatIsNoLongerHis)
{
    const SStepCase& c = GetParam();
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    const std::string me = m_mgr->GetMainDataID();
    ASSERT_FALSE(me.empty());
    // Set before the forced save, so the stored game already names the league when it is loaded
    // again.
    Player().SetCurrentLeagueId("league-x");
    Player().SetLeagueState(1);
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    if (c.stored)
    {
        // The user's id is in the row either way and only dId differs. A match on the user alone
        // would take NotListed for a league that is still his.
        const std::string club = c.listed ? me : std::string("md-other");
        const std::string body =
            R"({"id":"league-x","dataID":5,"defID":6501,"numPlayers":2,"state":0,"creator":"user-x","start":1700006400,)"
            R"("players":[{"pId":"user-x","dId":"md-x"},{"pId":")" +
            m_user + R"(","dId":")" + club +
            R"("}],"results":[[{"r":"0,0,0,0"},{"r":"1,1,1,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}],)"
            R"([{"r":"3,1,1,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}]]})";
        ASSERT_TRUE(Settle(m_server->CreateEntity("LEAGUE", body, nullptr)));
    }
    // Set after the record is created, so the league exists and only reading it fails.
    if (c.refuse != 0)
        m_server->m_refuseGet["LEAGUE"] = c.refuse;
    ASSERT_TRUE(Succeeds(m_mgr->LoadGameData(true))) << "the league never fails the load";
    EXPECT_EQ(Player().GetLeagueID().empty(), !c.kept);
    EXPECT_EQ(Player().GetLeagueState(), c.kept ? 1 : 0);
    const CLeagueData* league = m_mgr->GetGameWorldData()->GetCityData()->GetChampionshipMgrData()->GetLeagueData();
    // With a refused read there is no fresh row to take goals from, so BackendFails checks only
    // that the id and state were kept.
    if (c.listed && c.refuse == 0)
    {
        EXPECT_EQ(Player().GetCurrentLeagueGoals(), 4) << "1 at home and 3 away";
        EXPECT_EQ(league->GetOwner(), CGameObjectData::kTransientOwner);
    }
    EXPECT_EQ(m_mgr->GetLoadOwner(), m_user) << "the logged user loads again after the step";
}

// Reuses the set-up under a suite name of its own. Its test is a plain TEST_F without a parameter,
// so GetParam must not be called in it.
class LeagueFromBlackBoard : public LeagueLoadStep
{
};

TEST_F(LeagueFromBlackBoard, TheLeagueTheBlackboardNamesIsTakenBackWithThePlayersGoals)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    const std::string me = m_mgr->GetMainDataID();
    const std::string body =
        R"({"id":"league-b","dataID":5,"defID":6501,"numPlayers":2,"state":0,"day":0,"start":1700006400,)"
        R"("players":[{"pId":"user-x","dId":"md-x"},{"pId":")" +
        m_user + R"(","dId":")" + me +
        R"("}],"results":[[{"r":"0,0,0,0"},{"r":"0,2,1,0"}],[{"r":"0,0,0,0"},{"r":"0,0,0,0"}]]})";
    ASSERT_TRUE(Settle(m_server->CreateEntity("LEAGUE", body, nullptr)));
    // Only the blackboard names the league; the player's own data has none until the command runs.
    m_mgr->GetMPBlackBoard()->SetLeague("league-b", 0, 1700006400);
    CGameCmdMgr commands;
    ASSERT_TRUE(commands.Init(CGameCmdMgr::TInitInfo()));
    commands.Start();
    CGameCommand::TResult* result = commands.RunCommand<CGameCmdUpdateLeagueFromBB>(CGameCommand::TInitInfoBase());
    testsupport::SSpy spy;
    result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
    // The command waits on the backend, so server and commands are both updated in each round. The
    // limit of 400 keeps an unanswered command from hanging the test.
    for (int i = 0; i < 400 && !spy.Fired(); ++i)
    {
        m_server->Update();
        commands.Update();
    }
    ASSERT_TRUE(spy.Succeeded());
    EXPECT_EQ(Player().GetLeagueID(), "league-b");
    EXPECT_EQ(Player().GetLeagueState(), 1);
    // Day 0 in the league and on the blackboard makes day 1 the next one.
    EXPECT_EQ(Player().GetNextLeagueDay(), 1);
    // Cell [0][1] is "0,2,1,0"; the player is index 1, so the second number, 2, is his.
    EXPECT_EQ(Player().GetCurrentLeagueGoals(), 2);
    EXPECT_EQ(Player().GetLeaguePlayed(), 1700006400);
    // Ended while the game manager is still running, since TearDown ends that one afterwards.
    commands.End();
}

// Gone and BackendFails both lack a readable league, but only a missing record clears the player's
// league; a 503 says nothing about it. In Gone the listed flag has no effect, as nothing is
// stored.
INSTANTIATE_TEST_SUITE_P(Answers, LeagueLoadStep,
                         ::testing::Values(SStepCase{"Listed", true, true, 0, true},
                                           SStepCase{"NotListed", true, false, 0, false},
                                           SStepCase{"Gone", false, false, 0, false},
                                           SStepCase{"BackendFails", true, true, 503, true}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

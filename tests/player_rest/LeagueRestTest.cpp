// Two players in one league on the loopback backend: one creates it, the other's search finds it
// and joins, the creator's developer clock moves its start a minute back and the start fills the
// two places left with bots (the game starts a league once its start has passed); once the creator's check has handed
// the rights to the human members, a third player's forged result and a member's result of the
// other member's match are refused with 403, and a member's own result is accepted. One data manager stands for each player in turn.
#include "RestPlayersSupport.h"

#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/GameWorldData.h"
#include "data/LeagueData.h"
#include "logic/commands/GameCmdDebug.h"
#include "logic/commands/GameCmdLeague.h"
#include "server/VexaStorageMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace restplayers;

class LeagueRestTest : public RestPlayersTest
{
protected:
    LeagueRestTest() : RestPlayersTest("league") {}
    CLeagueData& Held() { return *m_mgr->GetGameWorldData()->GetCityData()->GetChampionshipMgrData()->GetLeagueData(); }
    // The stored league loaded into the held record.
    bool Reload(const std::string& id)
    {
        return Succeeds(m_mgr->LoadEntity("LEAGUE", CGameObjectData::kTransientOwner, id.c_str(), &Held()));
    }
    // The first day's home match of the club, won 9-0 on the stored league by whoever is logged
    // in (the runs move with it, as the game's result does); the backend's status.
    int WriteResult(const std::string& id, const std::string& text, int club)
    {
        CLeagueData copy;
        if (!CVexaStorageMgr::LoadObjectFromText(copy, CGameObjectData::kTransientOwner, text))
            return -1;
        copy.SetResult(club, copy.GetOpponnent(0, club), CLeagueData::TResult(9, 0, true, false));
        const testsupport::SSpy spy = Pump(m_mgr->GetStorageMgr()->SaveEntity("LEAGUE", id, &copy, nullptr));
        return spy.Succeeded() ? 200 : spy.m_nError;
    }
    static std::string Text(const CLeagueData& league)
    {
        CDataSnapshot::CObjectItemHandler handler(league);
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        std::string out = text;
        cJSON_free(text);
        return out;
    }
};

TEST_F(LeagueRestTest, TwoPlayersMeetInOneLeagueAndOnlyMembersWriteItOnceItRuns)
{
    const SPlayer creator = NewPlayer("dev-creator");
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase())));
    const std::string id = Held().GetId();
    ASSERT_FALSE(id.empty());

    const SPlayer joiner = NewPlayer("dev-joiner");
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdSearchLeague>(CGameCmdSearchLeague::TInitInfo())))
        << "the open league of the tier is found";
    EXPECT_EQ(Held().GetId(), id);
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdJoinLeague>(CGameCommand::TInitInfoBase())));
    EXPECT_EQ(Held().GetCount(), 2);
    EXPECT_FALSE(RunCommand(m_cmds.RunCommand<CGameCmdStartLeague>(CGameCommand::TInitInfoBase())))
        << "not filled before its start";
    LogIn("dev-creator");
    ASSERT_TRUE(Reload(id));
    CGameCmdDebugChangeLeagueTime::TInitInfo back;
    back.seconds = CDataServices::Now() - 60 - Held().GetStart();
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdDebugChangeLeagueTime>(back)));
    LogIn("dev-joiner");
    ASSERT_TRUE(Reload(id));
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdStartLeague>(CGameCommand::TInitInfoBase())));
    ASSERT_TRUE(Reload(id));
    EXPECT_EQ(Held().GetState(), 1);
    EXPECT_EQ(Held().GetCount(), 4);
    EXPECT_EQ(Held().GetNumBots(), 2) << "the start fills two bots";
    EXPECT_EQ(Held().GetPlayerIdxByUserID(creator.user), 0);
    EXPECT_EQ(Held().GetPlayerIdxByUserID(joiner.user), 1);

    // The creator's check hands the rights to the two members.
    LogIn("dev-creator");
    ASSERT_TRUE(Reload(id));
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdCheckSimulateLeague>(CGameCommand::TInitInfoBase())));
    ASSERT_TRUE(Reload(id));
    EXPECT_TRUE(Held().GetPermissions());
    const std::string stored = Text(Held());

    NewPlayer("dev-forger");
    EXPECT_EQ(WriteResult(id, stored, 0), 403) << "a third player's result is refused";
    LogIn("dev-joiner");
    EXPECT_EQ(WriteResult(id, stored, 0), 403) << "the creator's match, not due yet, is his to play";
    EXPECT_EQ(WriteResult(id, stored, 1), 200) << "a member's own result is accepted";
}
} // namespace

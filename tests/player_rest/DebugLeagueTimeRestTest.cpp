// The developer league shift on the loopback backend: the held league's times move and are
// saved; a save refused with 409 because another writer saved first reloads the league and shifts
// the fresh copy once.
#include "RestPlayersSupport.h"

#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/GameWorldData.h"
#include "data/LeagueData.h"
#include "logic/commands/GameCmdDebug.h"
#include "logic/commands/GameCmdLeague.h"
#include "server/VexaStorageMgr.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <string>

namespace
{
using namespace restplayers;

class DebugLeagueTimeRestTest : public RestPlayersTest
{
protected:
    DebugLeagueTimeRestTest() : RestPlayersTest("debugleague") {}
    CLeagueData& Held() { return *m_mgr->GetGameWorldData()->GetCityData()->GetChampionshipMgrData()->GetLeagueData(); }
    // The stored league's creation time, read back into the held record.
    int StoredCreation(const std::string& id)
    {
        if (!Succeeds(m_mgr->LoadEntity("LEAGUE", CGameObjectData::kTransientOwner, id.c_str(), &Held())))
            return -1;
        return Held().GetCreation();
    }
    static std::string Text(const CLeagueData& league)
    {
        CDataSnapshot::CObjectItemHandler handler(league);
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        std::string out = text;
        cJSON_free(text);
        return out;
    }
    bool Shift(int seconds)
    {
        CGameCmdDebugChangeLeagueTime::TInitInfo info;
        info.seconds = seconds;
        return RunCommand(m_cmds.RunCommand<CGameCmdDebugChangeLeagueTime>(info));
    }
};

TEST_F(DebugLeagueTimeRestTest, TheShiftIsSavedAndAConflictShiftsTheFreshCopyOnce)
{
    NewPlayer("dev-shifter");
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase())));
    const std::string id = Held().GetId();
    ASSERT_FALSE(id.empty());
    const int creation = Held().GetCreation();
    ASSERT_EQ(StoredCreation(id), creation);

    ASSERT_TRUE(Shift(-3600));
    EXPECT_EQ(Held().GetCreation(), creation - 3600);
    EXPECT_EQ(StoredCreation(id), creation - 3600);

    // Another copy of the league saved first: the held one is a version behind.
    CLeagueData other;
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(other, CGameObjectData::kTransientOwner, Text(Held())));
    ASSERT_TRUE(Pump(m_mgr->GetStorageMgr()->SaveEntity("LEAGUE", id, &other, nullptr)).Succeeded());
    ASSERT_TRUE(Shift(-60));
    EXPECT_EQ(StoredCreation(id), creation - 3660) << "shifted once on the reloaded copy";
}
} // namespace

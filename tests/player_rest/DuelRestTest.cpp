// A duel between two players on the loopback backend: A publishes at the duel level, B's search
// finds him, B starts (both shielded) and finishes the duel, which writes A's report; a third
// player's write to the report is refused with 403; A's search brings the report, A collects it;
// once B's shield is reset, A's revenge starts and marks the report revenged. One data manager
// stands for each player in turn, each loading his own game.
#include "RestPlayersSupport.h"

#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/DuelMgrData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/DuelMgr.h"
#include "logic/GameWorld.h"
#include "logic/commands/GameCmdDuel.h"
#include "server/VexaStorageMgr.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace restplayers;

// Plays every side of a duel through one data manager, m_mgr, and one game world laid over
// whatever game it holds. Changing player therefore has a fixed order: drop the world, log in,
// fill the data manager, build a new world. Player() does this for a new account and Back() for an
// existing one. Pointers and data ids taken from the held game belong to the player of that
// moment, so what must outlive a change is kept as strings or in SPlayer.
class DuelRestTest : public RestPlayersTest
{
protected:
    // Tables() has to be static: it runs as an argument of the base constructor, before this
    // object exists.
    DuelRestTest() : RestPlayersTest("duels", {}, Tables()) {}
    static std::map<std::string, std::string> Tables()
    {
        std::map<std::string, std::string> tables = testsupport::ReadFixtureTables("data/player", kTables);
        // Added second on purpose: a duel table with the same key replaces the one read from
        // data/player.
        for (const auto& table : testsupport::ReadFixtureTables("data/duel", {"Duels.json", "LevelDefs.json", "LigueDefs.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    void TearDown() override
    {
        // The world was initialised over the data manager's game data, so it goes before the base
        // class takes its own part down.
        m_world.reset();
        RestPlayersTest::TearDown();
    }
    CDuelMgrData& Duels() { return *CDuelMgrData::GetPlayers(); }
    // The game world over the data manager's game, made anew.
    void World()
    {
        // Without this reset, make_unique would construct the new world while the old one was
        // still alive, since the assignment destroys the old one last.
        m_world.reset();
        m_world = std::make_unique<CGameWorld>();
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    }
    SPlayer Player(const std::string& device)
    {
        m_world.reset();
        const SPlayer player = NewPlayer(device);
        World();
        return player;
    }
    // Logs the player in again and loads his game from the backend.
    void Back(const std::string& device)
    {
        m_world.reset();
        LogIn(device);
        EXPECT_TRUE(Succeeds(m_mgr->LoadGameData(false)));
        World();
    }
    // The player reaches the duel level and publishes his blackboard's quality.
    void PublishAtDuelLevel()
    {
        CGamePlayerData* player = m_mgr->GetGameWorldData()->GetPlayerData();
        player->AddXp(1000);
        ASSERT_GE(player->GetLevel(), 5);
        // The quality is read only after this refresh, and the save comes last so that it carries
        // the refreshed blackboard.
        m_mgr->GetMPBlackBoard()->UpdateInfo();
        ASSERT_GT(m_mgr->GetMPBlackBoard()->GetQuality(), 0);
        ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    }
    bool Run(CGameCommand::TResult* result) { return RunCommand(result); }
    // Loads into a record of its own, so the report held by the game stays untouched. The text is
    // unformatted JSON, which is why callers can look for "collected":true without spaces.
    std::string StoredReport(const std::string& id)
    {
        CDuelReportData report;
        Pump(m_mgr->LoadEntity(CDuelReportData::kEntityType, CGameObjectData::kTransientOwner, id.c_str(), &report));
        CDataSnapshot::CObjectItemHandler handler(report);
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        std::string out = text != nullptr ? text : "";
        cJSON_free(text);
        return out;
    }

    std::unique_ptr<CGameWorld> m_world;
};

TEST_F(DuelRestTest, TwoPlayersDuelReportCollectAndTakeRevenge)
{
    const SPlayer a = Player("dev-duel-a");
    PublishAtDuelLevel();

    const SPlayer b = Player("dev-duel-b");
    CDuelMgr* duels = CDuelMgr::GetInstance();
    ASSERT_NE(duels, nullptr);
    CDuelMgr::TOpponentsResult* found = duels->FindRecommendedOpponents();
    ASSERT_TRUE(Succeeds(found)) << "B's search finds A";
    const CSharedProfileData* rival = nullptr;
    // Keeps the current value unless the user id is A's, so other opponents in the list do no harm
    // and rival stays null when A is absent.
    for (const CDuelMgr::TDuelOpponent& opponent : found->GetResult())
        rival = opponent.profile->GetUserID() == a.user ? opponent.profile : rival;
    ASSERT_NE(rival, nullptr);
    // A recommended duel answers no report, hence -1; the revenge further down passes the report's
    // data id here.
    CDuelMgr::TCreateResult* made = duels->CreateDuel(CDuelData::eDuelRecommended, rival, -1);
    ASSERT_TRUE(Succeeds(made));
    CDuel* duel = made->GetResult();
    TDuelIdInfo id;
    id.duelDataId = duel->GetDuelData()->GetDataID();
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdStartDuelMatch>(id)));
    CGameCmdFinishDuelMatch::TInitInfo finish;
    finish.duelDataId = id.duelDataId;
    finish.baseCoins = 100;
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdFinishDuelMatch>(finish)));
    CGameCmdCollectDuelReward::TInitInfo collect;
    collect.duelDataId = id.duelDataId;
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdCollectDuelReward>(collect)));
    // B's game must be stored now, because the next login loads A's game into the same data
    // manager.
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));

    // A finds the report, a third player cannot write it, A collects it.
    Back("dev-duel-a");
    CGameCmdSearchDuelReports::TInitInfo search;
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdSearchDuelReports>(search)));
    ASSERT_EQ(Duels().GetNumDuelReports(), 1u);
    CDuelReportData* report = Duels().GetDuelReport(0);
    EXPECT_EQ(report->GetLocalId(), b.user);
    // B is the report's local side, so the visitor's 3 is A's score.
    EXPECT_EQ(report->GetVisitorResult(), 3) << "without a match B lost 0-3";
    EXPECT_TRUE(report->IsAddressedTo(a.user));
    const std::string reportId = report->GetId();
    const std::string stored = StoredReport(reportId);

    m_world.reset();
    NewPlayer("dev-duel-c");
    CDuelReportData forged;
    // Starting from the stored text makes the collected flag the only difference in the forged
    // copy.
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(forged, CGameObjectData::kTransientOwner, stored));
    forged.SetCollected(true);
    const testsupport::SSpy refused = Pump(m_mgr->GetStorageMgr()->SaveEntity(CDuelReportData::kEntityType, reportId, &forged, nullptr));
    EXPECT_EQ(refused.m_nError, 403) << "a third player's write";

    Back("dev-duel-a");
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdSearchDuelReports>(search)));
    // Loaded afresh after the refused write, the report is still pending for A.
    ASSERT_EQ(Duels().GetPendingDuelReports().size(), 1u);
    const int coins = m_mgr->GetGameWorldData()->GetPlayerData()->GetItemAmount(100);
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdCollectDuelReportReward>(CGameCmdCollectDuelReportReward::TInitInfo())));
    EXPECT_GT(m_mgr->GetGameWorldData()->GetPlayerData()->GetItemAmount(100), coins) << "B lost: A takes the coins";
    EXPECT_NE(StoredReport(reportId).find("\"collected\":true"), std::string::npos);

    // B's shield ends; A takes revenge.
    Back("dev-duel-b");
    CGameCmdSetupShieldMPBlackBoard::TInitInfo shield;
    shield.ownerUserId = b.user;
    // This is the blackboard of whoever is loaded, so B has to be logged in before it is read.
    shield.blackBoardDataId = m_mgr->GetMPBlackBoard()->GetDataID();
    shield.shieldTime = 0;
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdSetupShieldMPBlackBoard>(shield)));

    Back("dev-duel-a");
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdSearchDuelReports>(search)));
    // Looked up again because the game has been reloaded since the earlier pointer was taken.
    report = Duels().FindDuelReportByRival(b.user);
    ASSERT_NE(report, nullptr);
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    CChampionshipLookups::TProfileResult* profile = champs->GetMPSharedProfile(b.user, b.mainData);
    ASSERT_TRUE(Succeeds(profile));
    CDuelMgr::TCreateResult* revenge =
        CDuelMgr::GetInstance()->CreateDuel(CDuelData::eDuelRevenge, profile->GetResult(), report->GetDataID());
    ASSERT_TRUE(Succeeds(revenge));
    id.duelDataId = revenge->GetResult()->GetDuelData()->GetDataID();
    ASSERT_TRUE(Run(m_cmds.RunCommand<CGameCmdStartDuelMatch>(id)));
    // No new search runs in between: the start itself marks the held report, and the next check
    // reads the stored one.
    EXPECT_TRUE(report->IsRevenged());
    EXPECT_NE(StoredReport(reportId).find("\"revenged\":true"), std::string::npos);
}
} // namespace

// The profile commands: the nick (saved at once, the second change paid), the favourite team
// with its fan counts on the versioned backend (a 409 is applied again on the fresh copy), and
// the universe change moving the public records.
#include "RuntimeTestSupport.h"

#include "data/FavoriteTeamData.h"
#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "logic/commands/GameCmdChangeUniverse.h"
#include "logic/commands/GameCmdProfile.h"
#include "support/MemoryStore.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace playertest;

namespace
{
// Each test starts from exactly one of Game() and Player(). Game() swaps in the local backend and
// sets m_local; Player() stays on the versioned server, where Team() and StoredFans() work on the
// favTeamData records directly.
class ProfileCommandsTest : public RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        m_server->RegisterEntityType("favTeamData", true, false);
    }
    void TearDown() override
    {
        // Only Game() takes the local backend, so a test on the versioned entities has nothing to
        // give back here. The release comes before the base class tears down its own state.
        if (m_local)
            ReleaseLocalBackend();
        RuntimeTest::TearDown();
    }
    // A new game on the local emulated backend's own entities (saved without versions).
    CGamePlayerData& Game()
    {
        // The store is a member of the fixture, so it is still alive when TearDown() releases the
        // backend that uses it.
        UseLocalBackend(m_store, [] { return Now(); });
        m_local = true;
        // An ASSERT macro returns without a value and so cannot stand in a function that returns a
        // reference. A failed creation is recorded here and the function still goes on to the
        // dereference below.
        EXPECT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
        return *m_mgr->GetGameWorldData()->GetPlayerData();
    }
    // A new player with its published records, on the versioned entities.
    CGamePlayerData& Player()
    {
        CGamePlayerData& player = NewPlayer();
        m_mgr->CreateSharedData();
        return player;
    }
    // Puts a team record on the server and loads it back into an object that the caller owns. The
    // object is a separate copy: a later change on the server leaves it stale, which the test with
    // the other player's fan relies on. The record's id and its teamId differ, the latter being
    // derived from the name, as "blueharbourfc" is from "Blue Harbour FC".
    std::unique_ptr<CFavoriteTeamData> Team(const std::string& id, const std::string& name, int fans)
    {
        // The JSON is joined from plain strings without escaping, so ids and names passed in must
        // hold no quotes or backslashes.
        m_server->Put("favTeamData", id,
                      "{\"id\":\"" + id + "\",\"teamId\":\"" + CFavoriteTeamData::GetIdFromTeamName(name) +
                          "\",\"fans\":" + std::to_string(fans) + ",\"profile\":{\"teamName\":\"" + name + "\"}}",
                      1);
        std::unique_ptr<CFavoriteTeamData> team(new CFavoriteTeamData());
        EXPECT_TRUE(Settle(team->DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str())));
        return team;
    }
    // Reads the count from the server's own record, not from a client copy. A missing record gives
    // -1, which no real count can be mistaken for, so a test can tell a deleted team from one with
    // zero fans.
    int StoredFans(const std::string& id)
    {
        const datatest::CVersionedServer::SEntity* entity = m_server->Find("favTeamData", id);
        if (entity == nullptr)
            return -1;
        cJSON* json = cJSON_Parse(entity->body.c_str());
        // The number is copied out before the tree that holds it is freed.
        const int fans = cJSON_GetObjectItem(json, "fans")->valueint;
        cJSON_Delete(json);
        return fans;
    }

    MemoryStore m_store;
    bool m_local = false;
};

TEST_F(ProfileCommandsTest, TheFirstNickChangeIsFreeAndTheSecondIsChargedBeforeTheSave)
{
    CGamePlayerData& player = Game();
    // Taken before either change, so the first one must leave it as it is and the second must
    // lower it by 5.
    const int premium = player.GetPremium();
    CGameCmdChangeNick::TInitInfo info;
    info.nick = "HarbourOwl";
    ASSERT_TRUE(RunAndSettle(m_cmds.RunCommand<CGameCmdChangeNick>(info)));
    EXPECT_EQ(m_mgr->GetMainData()->GetNick(), "HarbourOwl");
    EXPECT_EQ(m_mgr->GetSharedProfile()->GetNick(), "HarbourOwl");
    EXPECT_EQ(player.GetPremium(), premium);

    info.nick = "MillRaven";
    ASSERT_TRUE(RunAndSettle(m_cmds.RunCommand<CGameCmdChangeNick>(info)));
    EXPECT_EQ(player.GetPremium(), premium - 5) << "nickChangeCost defaults to 5";

    // Adding the negative of the balance brings it to exactly zero, below the price of another
    // change.
    player.AddPremiumCoins(-player.GetPremium(), -1, "");
    info.nick = "Broke";
    // The command is checked without settling, because the refusal is already known when
    // RunCommand returns.
    EXPECT_TRUE(m_cmds.RunCommand<CGameCmdChangeNick>(info)->IsFailed()) << "refused before it runs";
    EXPECT_EQ(m_mgr->GetMainData()->GetNick(), "MillRaven");
}

TEST_F(ProfileCommandsTest, AFailedNickSaveRestoresTheNickAndThePremium)
{
    CGamePlayerData& player = Game();
    // The flag marks the free change as used, so the change to "Second" has a price that the
    // failure must give back.
    m_mgr->GetMainData()->SetNick("First", true);
    const int premium = player.GetPremium();
    const int obtained = player.GetStats().gemsObtained;
    const int spent = player.GetStats().gemsSpent;
    m_server->m_conflictType = "mainData";
    // With this many conflicts waiting, a save that is tried again meets another one.
    m_server->m_conflictsLeft = 100;
    CGameCmdChangeNick::TInitInfo info;
    info.nick = "Second";
    EXPECT_FALSE(RunAndSettle(m_cmds.RunCommand<CGameCmdChangeNick>(info)));
    EXPECT_EQ(m_mgr->GetMainData()->GetNick(), "First");
    // The free change stays used: the rollback returns to the state before the command, not to
    // that of a new player.
    EXPECT_TRUE(m_mgr->GetMainData()->IsNickChanged());
    EXPECT_EQ(player.GetPremium(), premium);
    // The refund undoes the spend: no premium gained or spent counts towards the spender rank.
    EXPECT_EQ(player.GetStats().gemsObtained, obtained);
    EXPECT_EQ(player.GetStats().gemsSpent, spent);
}

TEST_F(ProfileCommandsTest, ChangingFavouriteMovesAFanAndTheLastFanTakesTheRecordAlong)
{
    CGamePlayerData& player = Player();
    player.AddItems(137, 5, -1, "");
    auto blue = Team("ft-blue", "Blue Harbour FC", 1);
    auto red = Team("ft-red", "Red Mill United", 4);

    CGameCmdSetFavTeam::TInitInfo info;
    // The command gets a plain pointer, while the unique_ptr above keeps ownership. The team
    // therefore has to outlive the settling of the command.
    info.team = blue.get();
    info.tokens = 1;
    // Read after the five tokens are added and compared as a difference, since a new player may
    // hold some already.
    const int tokens = player.GetItemAmount(137);
    ASSERT_TRUE(RunAndSettle(m_cmds.RunCommand<CGameCmdSetFavTeam>(info)));
    // One stored fan plus this player makes two.
    EXPECT_EQ(StoredFans("ft-blue"), 2);
    EXPECT_EQ(player.GetItemAmount(137), tokens - 1);
    EXPECT_EQ(m_mgr->GetSharedProfile()->GetFavTeamId(), "blueharbourfc");
    // An assertion that stops the test, because the pointer is dereferenced further down.
    ASSERT_NE(player.GetFavTeam(), nullptr);

    EXPECT_TRUE(m_cmds.RunCommand<CGameCmdSetFavTeam>(info)->IsFailed()) << "already the favourite";

    // Another fan left meanwhile: the player is blue's last fan.
    m_server->BumpVersion("favTeamData", "ft-blue", "fans", 1);
    // The player's own copy is reloaded in place so that it also knows of the count of 1. The
    // accessor gives a const pointer, hence the cast.
    ASSERT_TRUE(Settle(const_cast<CFavoriteTeamData*>(player.GetFavTeam())->DoLoadEntity(CGameObjectData::kTransientOwner, "ft-blue")));
    info.team = red.get();
    ASSERT_TRUE(RunAndSettle(m_cmds.RunCommand<CGameCmdSetFavTeam>(info)));
    // Leaving takes the count from 1 to 0, so the record goes and StoredFans() answers -1, while
    // red goes from 4 to 5.
    EXPECT_EQ(StoredFans("ft-blue"), -1) << "deleted";
    EXPECT_EQ(StoredFans("ft-red"), 5);
}

TEST_F(ProfileCommandsTest, AFanAddedByAnotherPlayerMeanwhileIsKept)
{
    CGamePlayerData& player = Player();
    player.AddItems(137, 1, -1, "");
    auto red = Team("ft-red", "Red Mill United", 4);
    // The server now says 9 while the object in hand still says 4. A save built on the stale copy
    // would store 5 and lose the other fans; the expected 10 is 9 plus this player.
    m_server->BumpVersion("favTeamData", "ft-red", "fans", 9); // another player joined first
    CGameCmdSetFavTeam::TInitInfo info;
    info.team = red.get();
    info.tokens = 1;
    ASSERT_TRUE(RunAndSettle(m_cmds.RunCommand<CGameCmdSetFavTeam>(info)));
    EXPECT_EQ(StoredFans("ft-red"), 10) << "409, then the fan is added on the fresh copy";
}

TEST_F(ProfileCommandsTest, AClubProfilePaidWithATokenNeedsOneAndReachesThePublicProfile)
{
    CGamePlayerData& player = Player();
    CGameCmdChangePlayerProfile::TInitInfo info;
    info.profile.teamName = "Fenwick Larks";
    info.payItemId = 137;
    // The new player's tokens spent elsewhere.
    player.RemoveItems(137, player.GetItemAmount(137));
    // Stops the test if a token is left, because the refusal below would then prove nothing.
    ASSERT_EQ(player.GetItemAmount(137), 0);
    EXPECT_FALSE(Run<CGameCmdChangePlayerProfile>(info));
    EXPECT_NE(player.GetProfile().teamName, "Fenwick Larks") << "a refusal changes nothing";

    // Exactly one token, so the zero at the end shows that the change took it.
    player.AddItems(137, 1, -1, "");
    ASSERT_TRUE(Run<CGameCmdChangePlayerProfile>(info));
    EXPECT_EQ(player.GetProfile().teamName, "Fenwick Larks");
    EXPECT_EQ(m_mgr->GetSharedProfile()->GetProfileInfo().teamName, "Fenwick Larks");
    EXPECT_EQ(player.GetItemAmount(137), 0);
}

TEST_F(ProfileCommandsTest, AUniverseChangeMovesThePublicProfileToo)
{
    Game();
    // Clears the mark left by creating the game, so that a set flag at the end can only come from
    // the universe change.
    m_mgr->GetSharedProfile()->SetChanged(false);
    CGameCmdChangeUniverse::TInitInfo info;
    info.universe = "international05";
    ASSERT_TRUE(RunAndSettle(m_cmds.RunCommand<CGameCmdChangeUniverse>(info)));
    EXPECT_EQ(m_mgr->GetSharedProfile()->GetUniverse(), "international05");
    EXPECT_TRUE(m_mgr->GetSharedProfile()->IsChanged());
    EXPECT_EQ(m_mgr->GetMPBlackBoard()->GetUniverse(), "international05");
}
} // namespace

// The player facade over the new player: badges, new cards kept across a restart, the periodic
// work driven by the game clock, and the club's rename.
#include "RuntimeTestSupport.h"

#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "logic/commands/GameCmdResources.h"
#include "support/MemoryStore.h"
#include "system/core/GameTimeMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace playertest;

namespace
{
// Counts the commands started, by kind.
struct SStarted
{
    int energy = 0;
    int tickets = 0;
    int purges = 0;
    void OnStarted(CGameCommand* command)
    {
        energy += dynamic_cast<CGameCmdUpdateEnergyLevels*>(command) != nullptr ? 1 : 0;
        tickets += dynamic_cast<CGameCmdGenerateTickets*>(command) != nullptr ? 1 : 0;
        purges += dynamic_cast<CGameCmdPurgeModifiers*>(command) != nullptr ? 1 : 0;
    }
};

class CPlayerInMatch : public CGamePlayer
{
protected:
    bool _IsMatchRunning() const override { return true; }
};

class GamePlayerTest : public RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        CGameDataMgr::TInitInfo info;
        info.store = &m_store;
        ASSERT_TRUE(m_mgr->Init(info));
        m_link.Link(CGameCmdMgr::m_events.started, &m_started, &SStarted::OnStarted);
    }
    void TearDown() override
    {
        m_facade.reset();
        m_clock.reset();
        m_link.Unlink();
        RuntimeTest::TearDown();
    }

    template <class T = CGamePlayer> T& Facade(CGamePlayerData& player)
    {
        T* facade = new T();
        m_facade.reset(facade);
        EXPECT_TRUE(facade->Init(CGameObject::TInitInfoBase(player.GetDef(), &player)));
        return *facade;
    }
    void StartClock()
    {
        m_clock.reset(new CGameTimeMgr());
        CVexaTimeMgr::TInitInfo info;
        ASSERT_TRUE(m_clock->Init(info));
        m_clock->Start();
    }
    // Game seconds, one frame each.
    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            m_clock->Update(1.0f);
            m_cmds.Update();
        }
    }

    MemoryStore m_store;
    std::unique_ptr<CGameTimeMgr> m_clock;
    std::unique_ptr<CGamePlayer> m_facade;
    SStarted m_started;
    TVexaEvent<CGameCommand>::TLink m_link;
};

TEST_F(GamePlayerTest, APowerupCountsOnItsBadgesAndARemovalLowersThemByWhatWasCounted)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    const int category = Def<CItemDef>(5601)->GetCategory();
    const int total = facade.GetUnseenTotal();
    player.AddItems(5601, 3, -1, "");
    EXPECT_EQ(facade.GetLockerItemNotifs(5601), 3);
    EXPECT_EQ(facade.GetLockerCategoryNotifs(category), 3);
    EXPECT_EQ(facade.GetUnseenTotal(), total + 3);
    player.AddItems(5601, 4, -1, "");
    player.RemoveItems(5601, 5);
    EXPECT_EQ(facade.GetLockerItemNotifs(5601), 2) << "7 counted, 5 removed";
    player.RemoveItems(5601, 2);
    EXPECT_EQ(facade.GetLockerItemNotifs(5601), 0);
    EXPECT_EQ(facade.GetLockerCategoryNotifs(category), 0);
    EXPECT_EQ(facade.GetUnseenTotal(), total);
}

TEST_F(GamePlayerTest, CoinsChangeNoBadge)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    const int total = facade.GetUnseenTotal();
    const int locker = facade.GetLockerTotalNotifs();
    player.AddCoins(500, -1, "");
    EXPECT_EQ(facade.GetUnseenTotal(), total);
    EXPECT_EQ(facade.GetLockerTotalNotifs(), locker);
    EXPECT_EQ(facade.GetLockerItemNotifs(100), 0);
}

TEST_F(GamePlayerTest, PendingNewCardsAreShownAgainAfterARestartUntilCleared)
{
    CGamePlayerData& player = NewPlayer();
    Facade(player).AddPendingNewCardNotif(3004);
    EXPECT_EQ(m_store.GetStringForKey(CGamePlayer::kPendingCardsKey, ""), "3004");
    EXPECT_GE(m_store.Saves(), 1);

    CGamePlayer& restarted = Facade(player);
    ASSERT_NE(restarted.FindCardByDefID(3004), nullptr);
    EXPECT_TRUE(restarted.FindCardByDefID(3004)->IsNewCard());
    EXPECT_EQ(restarted.GetNewCardsNotifs(), 1);
    restarted.ClearNewCardsNotifs();
    EXPECT_FALSE(restarted.FindCardByDefID(3004)->IsNewCard());
    EXPECT_EQ(m_store.GetStringForKey(CGamePlayer::kPendingCardsKey, "<none>"), "<none>");
}

TEST_F(GamePlayerTest, ANewCardGetsItsCardObjectMarkedNew)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    ASSERT_EQ(facade.FindCardByDefID(3014), nullptr);
    player.AddCard(3014, false);
    ASSERT_NE(facade.FindCardByDefID(3014), nullptr);
    EXPECT_TRUE(facade.FindCardByDefID(3014)->IsNewCard());
    EXPECT_EQ(facade.GetNewCardsNotifs(), 1);
    EXPECT_EQ(facade.GetCardCounter(3014), 1);
    EXPECT_EQ(facade.GetCardCounter(3999), 0);
}

TEST_F(GamePlayerTest, EnergyIsUpdatedAtMostEverySixtyGameSecondsAndModifiersPurgedEverySixtyTicks)
{
    StartClock();
    CGamePlayerData& player = NewPlayer();
    Facade(player);
    EXPECT_EQ(m_started.energy, 1) << "once at Init";
    Seconds(60);
    EXPECT_EQ(m_started.energy, 1) << "60 s are not more than 60 s";
    EXPECT_EQ(m_started.purges, 1) << "the 60th tick";
    Seconds(1);
    EXPECT_EQ(m_started.energy, 2);
    Seconds(60);
    EXPECT_EQ(m_started.energy, 2);
    Seconds(1);
    EXPECT_EQ(m_started.energy, 3);
    EXPECT_EQ(m_started.purges, 2);
}

TEST_F(GamePlayerTest, NoEnergyUpdateDuringAMatch)
{
    StartClock();
    CGamePlayerData& player = NewPlayer();
    Facade<CPlayerInMatch>(player);
    const int atInit = m_started.energy;
    Seconds(200);
    EXPECT_EQ(m_started.energy, atInit);
    EXPECT_EQ(m_started.purges, 3) << "the purge runs anyway";
}

TEST_F(GamePlayerTest, TheClubsRenameNeedsItem137)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    const int tokens = player.GetItemAmount(137);
    player.RemoveItems(137, tokens);
    EXPECT_EQ(facade.ChangeTeamName("Harbour Owls"), nullptr);
    EXPECT_FALSE(facade.HasChangedTeamName());

    player.AddItems(137, 1, -1, "");
    CVexaLatentObject* rename = facade.ChangeTeamName("Harbour Owls");
    ASSERT_NE(rename, nullptr);
    testsupport::SSpy spy;
    rename->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
    m_cmds.Update();
    EXPECT_TRUE(spy.Succeeded());
    EXPECT_EQ(facade.GetTeamName(), "Harbour Owls");
    EXPECT_EQ(player.GetItemAmount(137), 0);
    EXPECT_TRUE(facade.HasChangedTeamName());
}

TEST_F(GamePlayerTest, ANewSelectedTeamGetsANewTeamObject)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    ASSERT_NE(facade.GetSelectedTeam(), nullptr);
    EXPECT_EQ(facade.GetSelectedTeam()->GetTeamData(), player.GetSelectedTeam());
    EXPECT_TRUE(facade.IsCardLinedUp(facade.FindCardByDefID(3001)));
    EXPECT_FALSE(facade.IsInLeague());
}
} // namespace

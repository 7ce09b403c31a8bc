// The player facade over the new player: badges, new cards kept across a restart, the periodic
// work driven by the game clock, the club's rename, the pack preview and the helpers that ask
// their command first.
#include "RuntimeTestSupport.h"

#include "content/ItemDefs.h"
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
    // Raised in OnStarted alone and not reset within a test, so tests compare running totals.
    int energy = 0;
    int tickets = 0;
    int purges = 0;
    void OnStarted(CGameCommand* command)
    {
        // The cast gives null for a command of another kind, which then adds 0.
        energy += dynamic_cast<CGameCmdUpdateEnergyLevels*>(command) != nullptr ? 1 : 0;
        tickets += dynamic_cast<CGameCmdGenerateTickets*>(command) != nullptr ? 1 : 0;
        purges += dynamic_cast<CGameCmdPurgeModifiers*>(command) != nullptr ? 1 : 0;
    }
};

// Stands in for a player whose match never ends, so a test can check what periodic work a match
// holds back without running a match.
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
        // Linked before a test creates its player and facade, so the commands that the facade
        // starts during Init are counted too.
        m_link.Link(CGameCmdMgr::m_events.started, &m_started, &SStarted::OnStarted);
    }
    void TearDown() override
    {
        // The facade goes first, while the clock, the command link and the base fixture's managers
        // still exist. The base TearDown comes last for the same reason.
        m_facade.reset();
        m_clock.reset();
        m_link.Unlink();
        RuntimeTest::TearDown();
    }

    // Builds a facade of type T over the given player data and keeps it in m_facade. A second call
    // in one test acts as a restart: the old facade is deleted before the new one is initialised,
    // while the player data and the store stay. References returned by earlier calls dangle from
    // then on.
    template <class T = CGamePlayer> T& Facade(CGamePlayerData& player)
    {
        T* facade = new T();
        m_facade.reset(facade);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function must return a reference.
        EXPECT_TRUE(facade->Init(CGameObject::TInitInfoBase(player.GetDef(), &player)));
        return *facade;
    }
    // Tests that depend on ticks call this before they create the facade, so the clock is already
    // running at the facade's Init.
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
            // Each pass is one tick of one game second, so Seconds(60) is both 60 ticks and 60 s.
            // The commands are updated after the clock, so work started by a tick gets its turn in
            // the same pass.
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
    // Taken after Init, because the unseen total is checked as a difference, whereas the item and
    // category badges are expected to start at 0.
    const int total = facade.GetUnseenTotal();
    player.AddItems(5601, 3, -1, "");
    EXPECT_EQ(facade.GetLockerItemNotifs(5601), 3);
    EXPECT_EQ(facade.GetLockerCategoryNotifs(category), 3);
    EXPECT_EQ(facade.GetUnseenTotal(), total + 3);
    player.AddItems(5601, 4, -1, "");
    // The badge goes 3 + 4 = 7, then 7 - 5 = 2. The next removal of 2 brings item and category to
    // 0 and the unseen total back to its start.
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
    // At least one save, since other work may save to the same store.
    EXPECT_GE(m_store.Saves(), 1);

    // The first facade is deleted here, so its own memory of the new card is gone. The mark has to
    // be restored during the new facade's Init.
    CGamePlayer& restarted = Facade(player);
    ASSERT_NE(restarted.FindCardByDefID(3004), nullptr);
    EXPECT_TRUE(restarted.FindCardByDefID(3004)->IsNewCard());
    EXPECT_EQ(restarted.GetNewCardsNotifs(), 1);
    restarted.ClearNewCardsNotifs();
    EXPECT_FALSE(restarted.FindCardByDefID(3004)->IsNewCard());
    // The default differs from an empty string on purpose: getting it back proves that the key was
    // removed, not merely left with an empty value.
    EXPECT_EQ(m_store.GetStringForKey(CGamePlayer::kPendingCardsKey, "<none>"), "<none>");
}

TEST_F(GamePlayerTest, ANewCardGetsItsCardObjectMarkedNew)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    // Without this check the test could pass on a card object made at Init. It has to appear in
    // answer to AddCard, with no new Init.
    ASSERT_EQ(facade.FindCardByDefID(3014), nullptr);
    player.AddCard(3014, false);
    ASSERT_NE(facade.FindCardByDefID(3014), nullptr);
    EXPECT_TRUE(facade.FindCardByDefID(3014)->IsNewCard());
    EXPECT_EQ(facade.GetNewCardsNotifs(), 1);
    EXPECT_EQ(facade.GetCardCounter(3014), 1);
    EXPECT_EQ(facade.GetCardCounter(3999), 0);
}

TEST_F(GamePlayerTest, TheFusionBadgeCountsTheCardsHeldMoreThanTwice)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    // One copy each is the precondition for the steps below: the first AddCard makes two, which is
    // still not counted, and the second makes three, which is.
    for (int id : {3004, 3005, 3006})
        ASSERT_EQ(facade.GetCardCounter(id), 1) << id;
    const int before = facade.GetCardUpgradeNotifier();
    player.AddCard(3004, false);
    EXPECT_EQ(facade.GetCardUpgradeNotifier(), before) << "two copies";
    player.AddCard(3004, false);
    EXPECT_EQ(facade.GetCardUpgradeNotifier(), before + 1) << "three copies";
    // The counter is set directly on the card data, bypassing AddCard, and the badge must still
    // follow. Five copies add 1, not 3, as the badge counts cards and not spare copies.
    player.GetCard(3005)->SetCopyCounter(5);
    EXPECT_EQ(facade.GetCardUpgradeNotifier(), before + 2);
    player.GetCard(3006)->SetCopyCounter(2);
    EXPECT_EQ(facade.GetCardUpgradeNotifier(), before + 2);
}

// Energy needs strictly more than 60 s since its last update: Init at 0 s, then 61 s, then 122 s,
// as 121 - 61 is only 60. Purges go by tick count instead, at ticks 60 and 120, so both counters
// are checked against one run of 122 passes.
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
    // Read after Init, so an update started there doesn't disturb the comparison.
    const int atInit = m_started.energy;
    Seconds(200);
    EXPECT_EQ(m_started.energy, atInit);
    // 200 ticks contain the 60th, 120th and 180th.
    EXPECT_EQ(m_started.purges, 3) << "the purge runs anyway";
}

TEST_F(GamePlayerTest, TheClubsRenameNeedsItem137)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    const int tokens = player.GetItemAmount(137);
    // Empties whatever stock the new player has, so the refusal below is certain to come from the
    // missing item.
    player.RemoveItems(137, tokens);
    EXPECT_EQ(facade.ChangeTeamName("Harbour Owls"), nullptr);
    EXPECT_FALSE(facade.HasChangedTeamName());

    player.AddItems(137, 1, -1, "");
    CVexaLatentObject* rename = facade.ChangeTeamName("Harbour Owls");
    ASSERT_NE(rename, nullptr);
    testsupport::SSpy spy;
    // The delegate is added before the command update, as the rename finishes within that update.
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
    // Compares pointers: the team object must refer to the player's own team data.
    EXPECT_EQ(facade.GetSelectedTeam()->GetTeamData(), player.GetSelectedTeam());
    EXPECT_TRUE(facade.IsCardLinedUp(facade.FindCardByDefID(3001)));
    EXPECT_FALSE(facade.IsInLeague());
}
// Counts the facade's events.
struct SFacadeEvents
{
    int notifs = 0;
    int levelUps = 0;
    void OnNotifs(CGameObject*) { ++notifs; }
    void OnLevelUp(CGameObject*) { ++levelUps; }
    TVexaEvent<CGameObject>::TLink notifsLink, levelUpLink;
    // Counting begins at construction, so events raised during the facade's Init are not included.
    explicit SFacadeEvents(CGamePlayer& facade)
    {
        notifsLink.Link(facade.GetEvents().notifsChanged, this, &SFacadeEvents::OnNotifs);
        levelUpLink.Link(facade.GetEvents().levelUp, this, &SFacadeEvents::OnLevelUp);
    }
};

TEST_F(GamePlayerTest, LockerPacksAtTheStartCountOnTheirBadgesAndAClearTellsOnlyWhatItCleared)
{
    CGamePlayerData& player = NewPlayer();
    // Added before the facade exists, so Init has to pick them up: 2 + 1 = 3 on the locker badges,
    // but nothing on the unseen total.
    player.AddPack(Def<CShopPackDef>(5010), 2); // a card pack (category 8)
    player.AddPack(Def<CShopPackDef>(8401), 1); // a safety box (category 10)
    CGamePlayer& facade = Facade(player);
    EXPECT_EQ(facade.GetLockerItemNotifs(5010), 2);
    EXPECT_EQ(facade.GetLockerCategoryNotifs(8), 2);
    EXPECT_EQ(facade.GetLockerCategoryNotifs(10), 1);
    EXPECT_EQ(facade.GetLockerTotalNotifs(), 3);
    EXPECT_EQ(facade.GetUnseenTotal(), 0) << "nothing was added while the game ran";

    SFacadeEvents events(facade);
    facade.ClearLockerCategoryNotifs(8);
    facade.ClearLockerCategoryNotifs(8);
    EXPECT_EQ(events.notifs, 1) << "the second clear found nothing";
    EXPECT_EQ(facade.GetLockerTotalNotifs(), 1);
    // The item's badge is separate from its category's: clearing category 8 left it standing, so
    // this first clear still raises an event and only the repeat is silent.
    facade.ClearLockerItemNotifs(5010);
    facade.ClearLockerItemNotifs(5010);
    EXPECT_EQ(events.notifs, 2);
    // An id of -1 stands for every item. Unlike the other clears, it raises an event even when
    // nothing is left, so two calls take the count from 2 to 4.
    facade.ClearLockerItemNotifs(-1);
    facade.ClearLockerItemNotifs(-1);
    EXPECT_EQ(events.notifs, 4) << "clearing every item always tells";
    EXPECT_EQ(facade.GetLockerItemNotifs(8401), 0);
    facade.ClearLockerTotalNotifs();
    EXPECT_EQ(events.notifs, 4);

    // The same pack added while the facade is alive raises an event and the unseen total, so the
    // total clear, silent a moment ago, now has something to tell.
    player.AddPack(Def<CShopPackDef>(5010), 1);
    EXPECT_EQ(events.notifs, 5);
    EXPECT_EQ(facade.GetUnseenTotal(), 1);
    facade.ClearLockerTotalNotifs();
    EXPECT_EQ(events.notifs, 6);
    EXPECT_EQ(facade.GetUnseenTotal(), 0);
}

TEST_F(GamePlayerTest, ALevelUpIsPassedOnAtTheNextTick)
{
    StartClock();
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    SFacadeEvents events(facade);
    // Raised by hand on the shared player event. The facade only notes it and passes it on at the
    // next clock tick, once, however many ticks follow.
    CGamePlayerData::ms_PlayerEvent.levelUp(&player);
    EXPECT_EQ(events.levelUps, 0);
    Seconds(1);
    EXPECT_EQ(events.levelUps, 1);
    Seconds(2);
    EXPECT_EQ(events.levelUps, 1) << "once";
}

// A pack preview through the facade: the command saved at once, then answered.
class GamePlayerPreviewTest : public GamePlayerTest
{
protected:
    void SetUp() override
    {
        GamePlayerTest::SetUp();
        // The base fixture has already started the command manager, so it is ended before it is
        // initialised again with the saving host.
        m_cmds.End();
        CGameCmdMgr::TInitInfo info;
        info.host = &m_host;
        ASSERT_TRUE(m_cmds.Init(info));
        m_cmds.Start();
    }
    // A fixture member, so the pointer given to the command manager stays valid through TearDown.
    datatest::CInstantSaveHost m_host;
};

TEST_F(GamePlayerPreviewTest, APreviewSucceedsWithItsCardsAndASecondOneWhilePendingIsRefused)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    TVexaLatentResult<std::vector<CCardData*>>* preview = facade.PreOpenCardPack(5010);
    ASSERT_TRUE(preview->IsPending());
    // The refused call gets a different result object that has already failed, and the pending
    // first preview goes on undisturbed.
    TVexaLatentResult<std::vector<CCardData*>>* second = facade.PreOpenCardPack(5010);
    EXPECT_NE(second, preview);
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    m_cmds.Update();
    ASSERT_TRUE(preview->IsSucceeded());
    EXPECT_FALSE(preview->GetResult().empty());
    EXPECT_EQ(m_host.saves, 1) << "saved at once";
    // Once the first preview has been answered, a new request is accepted again.
    EXPECT_TRUE(facade.PreOpenCardPack(5010)->IsPending()) << "the next one is taken";
}

TEST_F(GamePlayerPreviewTest, APreviewOfNoCardsFails)
{
    CGamePlayerData& player = NewPlayer();
    // This pack yields no cards, and an empty preview is reported as a failure with code -1, not
    // as a success with an empty list.
    TVexaLatentResult<std::vector<CCardData*>>* preview = Facade(player).PreOpenCardPack(5001); // coins
    m_cmds.Update();
    EXPECT_TRUE(preview->IsFailed());
    EXPECT_EQ(preview->GetErrorCode(), -1);
}

// The helpers that ask a command first: refused, they answer false and run nothing.
TEST_F(GamePlayerTest, HelpersRunTheirCommandOnlyWhenItMayRun)
{
    CGamePlayerData& player = NewPlayer();
    CGamePlayer& facade = Facade(player);
    // Lets the commands started at Init finish, so that a running count of 0 after the refusals
    // proves that none of them started a command.
    m_cmds.Update(); // the energy and tickets of the start
    ASSERT_EQ(m_cmds.GetNumRunning(), 0u);
    EXPECT_FALSE(facade.CanUseItemPack(5010)) << "a card pack is opened, not used";
    EXPECT_FALSE(facade.UseItemPack(5010));
    EXPECT_FALSE(facade.UsePowerup(5601, false)) << "no unit in the locker";
    EXPECT_FALSE(facade.UseAccelerator(5610, -1, false)) << "no task";
    EXPECT_EQ(m_cmds.GetNumRunning(), 0u);

    player.AddPack(Def<CShopPackDef>(8401), 1);
    // Read after the box is added and before it is used, so the difference of 300 comes from
    // opening it.
    const int coins = player.GetCoins();
    EXPECT_TRUE(facade.CanUseItemPack(8401));
    // True means only that the command was accepted; the coins are checked after the command
    // update.
    EXPECT_TRUE(facade.UseItemPack(8401));
    m_cmds.Update();
    EXPECT_EQ(player.GetCoins(), coins + 300) << "the box's coins";
    player.AddItems(5601, 1, -1, "");
    EXPECT_TRUE(facade.UsePowerup(5601, false));
    m_cmds.Update();
    EXPECT_EQ(player.GetItemAmount(5601), 0) << "the locker's unit was spent";
}
} // namespace

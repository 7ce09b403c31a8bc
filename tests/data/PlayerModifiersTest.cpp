// Whether the player may start a task and what it costs; modifiers, improvements and the
// bonuses summed from them.
#include "PlayerTestSupport.h"

#include "data/BuildingData.h"
#include "data/TaskKinds.h"
#include "data/TeamData.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace
{
class PlayerModifiers : public PlayerDataTest
{
protected:
    // Builds an entry that starts now, with both the id and the definition filled in, for tests
    // that put a modifier straight into a team instead of applying a power-up.
    CModifierDef::TActiveModifier Running(int modifierId, int duration)
    {
        CModifierDef::TActiveModifier entry;
        entry.modifier = Def<CModifierDef>(modifierId);
        entry.modifierId = modifierId;
        entry.start = Now();
        entry.duration = duration;
        return entry;
    }
};

TEST_F(PlayerModifiers, PayingWithPremiumTestsThePremiumAlone)
{
    CGamePlayerData& player = NewPlayer(); // level 1, 5000 coins, no golden key
    const CTaskDef* task = Def<CTaskDef>(2001);
    ASSERT_NE(task, nullptr);
    player.AddPremiumCoins(-40, -1, ""); // 10 left, the task's premium price
    EXPECT_TRUE(player.CheckTaskRequisites(task, 0, true, nullptr));
    // The same player fails the normal payment, so the premium check above must have passed over
    // level, coins and items.
    EXPECT_FALSE(player.CheckTaskRequisites(task, 0, false, nullptr));
    // 9 left, one below the price of 10.
    player.AddPremiumCoins(-1, -1, "");
    EXPECT_FALSE(player.CheckTaskRequisites(task, 0, true, nullptr));
    EXPECT_FALSE(player.CheckTaskRequisites(task, 2, true, nullptr)) << "a level the task lacks";
    // The cast picks the overload that takes a definition; a null one is refused.
    EXPECT_FALSE(player.CanBuyTask(static_cast<const CTaskDef*>(nullptr), 0, true));
}

TEST_F(PlayerModifiers, TheNormalPaymentNeedsCoinsPrestigeLevelAndItems)
{
    CGamePlayerData& player = NewPlayer();
    const CTaskDef* task = Def<CTaskDef>(2001);
    // 5000 + 1000 = 6000, the task's price in coins. With level 3 reached too, the golden key is
    // the only thing still missing.
    player.AddCoins(1000, -1, "");
    player.AddXp(260); // level 3
    EXPECT_FALSE(player.CheckTaskRequisites(task, 0, false, nullptr)) << "no golden key";
    player.AddItems(120, 1, -1, "");
    EXPECT_TRUE(player.CheckTaskRequisites(task, 0, false, nullptr));
    EXPECT_FALSE(player.CheckTaskRequisites(task, 1, false, nullptr)) << "the city holds no level-2 building";
    EXPECT_FALSE(player.CheckTaskRequisites(Def<CTaskDef>(2003), 0, false, nullptr)) << "no research done";
}

TEST_F(PlayerModifiers, CostItemsAreCheckedBeforeTheyAreTaken)
{
    CGamePlayerData& player = NewPlayer(); // three rename tickets
    EXPECT_FALSE(player.CheckTaskRequisites(Def<CTaskDef>(2002), 0, false, nullptr)) << "the task takes five";
    player.AddItems(137, 2, -1, "");
    // 3 + 2 = 5 tickets are just enough. The check itself takes none of them.
    EXPECT_TRUE(player.CheckTaskRequisites(Def<CTaskDef>(2002), 0, false, nullptr));
}

TEST_F(PlayerModifiers, AnItemBothRequiredAndPaidMustBeThereForBoth)
{
    CGamePlayerData& player = NewPlayer(); // three rename tickets
    EXPECT_FALSE(player.CheckTaskRequisites(Def<CTaskDef>(2004), 0, false, nullptr)) << "two required, two paid";
    // Three tickets would cover the two required or the two paid, but both are needed together: 2
    // + 2 = 4.
    player.AddItems(137, 1, -1, "");
    EXPECT_TRUE(player.CheckTaskRequisites(Def<CTaskDef>(2004), 0, false, nullptr));
}

TEST_F(PlayerModifiers, BuyingATaskTakesItsCosts)
{
    CGamePlayerData& player = NewPlayer();
    player.AddItems(120, 1, -1, "");
    CGenericTaskData task;
    ASSERT_TRUE(task.Init(CGameObjectData::TInitInfo(2001, false)));
    m_metrics.m_records.clear();
    // BuyTask does not ask whether the player can pay: the coins simply stop at 0. A caller that
    // needs the full price paid has to check with CanBuyTask first.
    player.BuyTask(&task, false);
    EXPECT_EQ(player.GetCoins(), 0) << "5000 of 6000: only what was there";
    EXPECT_EQ(player.GetPrestige(), 50);
    EXPECT_EQ(player.GetItemAmount(137), 2);
    EXPECT_EQ(player.GetItemAmount(120), 0) << "required items are taken too";
    const auto flows = m_metrics.Of("kva_currency_flow");
    // One flow for the coins alone; the prestige and the items taken send none.
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(CRecordingMetrics::Custom(flows[0], "itemType"), "TASK");
    // Bought again with premium, which takes the 10 from the 50 and nothing for the normal price.
    player.BuyTask(&task, true);
    EXPECT_EQ(player.GetPremium(), 40);
}

TEST_F(PlayerModifiers, ATaskOfABuildingNeedsThatBuildingsLevel)
{
    CGamePlayerData& player = NewPlayer();
    player.AddCoins(1000, -1, "");
    // A building of the tasks' definition that is not in the city; it holds their records.
    CBuildingData* building = new CBuildingData();
    ASSERT_TRUE(building->Init(CBuildingData::TBuildingInitInfo(1001, false, 7011)));
    // The building owns the task record fetched below, so it has to live until the last check.
    auto owned = std::unique_ptr<CBuildingData>(building);
    CTaskData* task = building->GetTaskDataById(2001);
    ASSERT_NE(task, nullptr);
    task->SetLevel(1);
    building->SetLevel(1);
    // The building made here is not in the city, and the normal payment looks for the task's
    // building there.
    EXPECT_FALSE(player.CanBuyTask(task, false, nullptr)) << "the city's building of the task is missing too";
    EXPECT_TRUE(player.CanBuyTask(task, true, nullptr)) << "premium skips the building";
    EXPECT_TRUE(player.HaveLevelForTask(Def<CTaskDef>(2001), building)) << "level 1 is the task's top";
    task->SetLevel(0);
    EXPECT_FALSE(player.HaveLevelForTask(Def<CTaskDef>(2001), building)) << "level 3 needed";
    // Without a building there is no level to compare, so the answer is no.
    EXPECT_FALSE(player.HaveLevelForTask(Def<CTaskDef>(2001), nullptr));
}

TEST_F(PlayerModifiers, APlayerAndATeamModifierAndAnImprovementAddUp)
{
    CGamePlayerData& player = NewPlayer();
    player.ApplyPowerup(Def<CPowerupDef>(5604));  // player: +20 % prestige gain
    player.ApplyPowerup(Def<CPowerupDef>(5605));  // team: +10 prestige gain
    player.ApplyImprovement(Def<CModifierDef>(5504)); // +10 absolute, permanent
    player.ApplyImprovement(Def<CModifierDef>(5502)); // +20 %, permanent
    // Absolute and percent parts are summed apart: the team's 10 and the improvement's 10 make 20,
    // the player's 20 % and the improvement's 20 % make 40.
    EXPECT_EQ(player.CalcPrestigeGainBonus(), (CGamePlayerData::TBonus{20, 40}));
    // Improvements alone, without the two running power-ups.
    EXPECT_EQ(player.GetImprovement(26), (CGamePlayerData::TBonus{10, 20}));
    EXPECT_EQ(player.CalcRecruitTimeImprovement(), (CGamePlayerData::TBonus{0, 0}));
    CGamePlayerData::TModifiers found;
    // Only running modifiers are found. The two improvements affect the same property but are not
    // in the list.
    EXPECT_EQ(player.FindActiveModifiersWithProperty(26, found), 2) << "player's first, then the team's";
    EXPECT_EQ(found[0].modifierId, 5502);
    EXPECT_EQ(found[1].modifierId, 5505);
}

TEST_F(PlayerModifiers, AShopPowerUpRaisesPricesAndIsExtendedWhenUsedAgain)
{
    CGamePlayerData& player = NewPlayer();
    player.ApplyPowerup(Def<CPowerupDef>(5603));
    EXPECT_EQ(player.ApplyShopBonusModifiers(100), 110);
    // The second use lengthens the entry from 3600 to 7200 seconds and does not add a second one,
    // so the price rises by 10 % once, to 110.
    player.ApplyPowerup(Def<CPowerupDef>(5603)); // extends the running entry
    EXPECT_EQ(player.GetActiveModifiers().size(), 1u);
    EXPECT_EQ(player.GetActiveModifiers()[0].duration, 7200);
    EXPECT_FLOAT_EQ(player.ApplyShopBonusModifiers(100.0f), 110.0f);
}

TEST_F(PlayerModifiers, TwoShopModifiersOfTenPercentGiveOneHundredAndTwentyOne)
{
    CGamePlayerData& player = NewPlayer();
    player.ApplyPowerup(Def<CPowerupDef>(5603));
    // The team's squad holds one too: both running shop modifiers count, one after the other.
    player.GetSelectedTeam()->SetAllActiveModifiers({Running(5503, 100)});
    // The modifiers work on each other's result: 100 → 110 → 121. Summing the percentages first
    // would give 120.
    EXPECT_EQ(player.ApplyShopBonusModifiers(100), 121);
    EXPECT_FLOAT_EQ(player.ApplyShopBonusModifiers(100.0f), 121.0f);
}

TEST_F(PlayerModifiers, APowerUpIsExtendedWhileActiveAndRestartedAfterExpiry)
{
    CGamePlayerData& player = NewPlayer();
    const CPowerupDef* coach = Def<CPowerupDef>(5604);
    player.ApplyPowerup(coach);
    Advance(1000);
    // Still active after 1000 seconds, so the start stays and the duration grows: 3600 + 3600 =
    // 7200.
    player.ApplyPowerup(coach);
    const CModifierDef::TActiveModifier* entry = player.GetActiveModifier(Def<CModifierDef>(5502));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->duration, 7200);
    EXPECT_EQ(entry->start, Now() - 1000);
    // 8000 seconds after the start, past the 7200. The entry no longer gives a bonus but stays in
    // the list until it is purged or used again.
    Advance(7000);
    EXPECT_EQ(player.CalcPrestigeGainBonus().percent, 0) << "expired";
    EXPECT_NE(player.GetActiveModifier(Def<CModifierDef>(5502)), nullptr) << "until purged";
    player.ApplyPowerup(coach);
    // Fetched again instead of using the old pointer, since applying a power-up may change the
    // list that holds the entry.
    entry = player.GetActiveModifier(Def<CModifierDef>(5502));
    EXPECT_EQ(entry->start, Now());
    EXPECT_EQ(entry->duration, 3600);
    // 4000 seconds pass the restarted 3600, so the purge now removes the entry.
    Advance(4000);
    player.PurgeExpiredModifiers();
    EXPECT_EQ(player.GetActiveModifier(Def<CModifierDef>(5502)), nullptr);
}

TEST_F(PlayerModifiers, ASquadPowerUpGoesToTheTeamAndThePublishedTeam)
{
    CGamePlayerData& player = NewPlayer();
    m_mgr->CreateSharedData();
    // Cleared first, so the change found at the end comes from the power-up.
    m_mgr->GetSharedTeam()->SetChanged(false);
    player.ApplyPowerup(Def<CPowerupDef>(5601));
    EXPECT_TRUE(player.GetActiveModifiers().empty());
    EXPECT_TRUE(player.GetSelectedTeam()->IsModifierActive(5501));
    // The player's own list is empty, yet GetActiveModifier finds the entry, because for this kind
    // it looks in the selected team.
    EXPECT_NE(player.GetActiveModifier(Def<CModifierDef>(5501)), nullptr) << "asked of the squad";
    // The published team refers to the very same team object, not to a copy of it.
    EXPECT_EQ(m_mgr->GetSharedTeam()->GetTeam(), player.GetSelectedTeam());
    EXPECT_TRUE(m_mgr->GetSharedTeam()->IsChanged());
}
} // namespace

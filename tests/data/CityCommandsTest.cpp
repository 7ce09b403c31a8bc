// The building and task commands run through the command manager: what each refuses, what it
// changes, and the demolition's order (running tasks end without rewards, then the item, then
// the demolition).
#include "CityTestSupport.h"

#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdBuildings.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "logic/commands/GameCmdTasks.h"

namespace datatest
{
namespace
{
// The coins a GiveReward command answered with (-1 before it answered or when it failed).
struct CPaidCoins
{
    // Attached to the command's result. Both casts must fit and the command must have succeeded,
    // otherwise the value stays or becomes -1, which cannot be mistaken for a payment of 0.
    void OnReady(CVexaLatentObject* latent)
    {
        auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
        const auto* paid =
            result != nullptr ? dynamic_cast<const CGameCmdGiveReward::TCmdResult*>(result->GetResult()) : nullptr;
        m_coins = latent->IsSucceeded() && paid != nullptr ? paid->coins : -1;
    }
    int m_coins = -1;
};

// The helpers fill in a command's info from the city's objects by their data ids and tell whether
// it was accepted.
class CityCommands : public CityDataTest
{
protected:
    void SetUp() override
    {
        CityDataTest::SetUp();
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
    }
    // The command manager ends while the player and city its commands work on still exist.
    void TearDown() override
    {
        m_commands.End();
        CityDataTest::TearDown();
    }
    template <typename T> bool Run(const CGameCommand::TInitInfoBase& info)
    {
        CGameCommand::TResult* result = m_commands.RunCommand<T>(info);
        // Read before Update, after which the result is not touched again. Not having failed is
        // enough for true, so a refusal must already show when RunCommand returns.
        const bool ok = !result->IsFailed();
        m_commands.Update();
        return ok;
    }
    bool Create(int plot, int buildingDefId, bool premium = false)
    {
        CGameCmdCreateBuilding::TInitInfo info;
        info.plot = plot;
        info.buildingDefID = buildingDefId;
        info.premium = premium;
        return Run<CGameCmdCreateBuilding>(info);
    }
    bool Upgrade(const CBuildingData* building)
    {
        CGameCmdUpgradeBuilding::TInitInfo info;
        info.buildingDataID = building->GetDataID();
        return Run<CGameCmdUpgradeBuilding>(info);
    }
    bool Demolish(const CBuildingData* building, bool useItem)
    {
        CGameCmdDemolishBuilding::TInitInfo info;
        info.buildingDataID = building->GetDataID();
        info.useItem = useItem;
        return Run<CGameCmdDemolishBuilding>(info);
    }
    bool InitTask(const CTaskData* task, bool premium = false)
    {
        CGameCmdInitTask::TInitInfo info;
        // The start info belongs to the command's info, which frees it or passes it on.
        info.startInfo.reset(new CTaskData::TStartInfo(task->GetDataID(), premium));
        return Run<CGameCmdInitTask>(info);
    }

    CGameCmdMgr m_commands;
};

// The player gets plenty of both currencies first, so the refusals of plots 0 and -3 can only come
// from the plot. A new city already has one building, hence the count of 2.
TEST_F(CityCommands, ABuildingIsCreatedOnAPlotAboveZeroWhenItsConstructionIsAffordable)
{
    NewCity();
    Player().AddCoins(100000, -1, "");
    Player().AddPremiumCoins(1000, -1, "");
    EXPECT_FALSE(Create(0, kShop)) << "plot 0 whatever the player holds";
    EXPECT_FALSE(Create(-3, kShop, true));
    ASSERT_TRUE(Create(7012, kShop));
    EXPECT_EQ(City().GetBuildings().size(), 2u);
    const CBuildingData* shop = City().GetMaxLvlBuildingFromType(CBuildingData::eTypeShop);
    EXPECT_EQ(shop->GetPlot(), 7012);
    EXPECT_TRUE(TaskOf(shop, CTaskDef::eTaskConstruction)->IsRunning());
}

TEST_F(CityCommands, ABuildingWithoutAConstructionTaskCannotBeBuiltAndIsLogged)
{
    NewCity();
    // Must exist before the command runs to catch its messages. The expected texts have to match
    // the logged ones letter by letter, spelling included.
    testsupport::LogCapture log;
    EXPECT_FALSE(Create(7012, 4242));
    EXPECT_TRUE(log.Contains("CBuildingGeneral::FillList - taskDef for buidling 4242 unfinded"));
    EXPECT_TRUE(log.Contains("ERROR: the building 4242 not have the task 0"));
}

TEST_F(CityCommands, ConstructionThatCannotBePaidIsRefused)
{
    NewCity();
    // Takes away exactly what the player has, leaving 0 coins.
    Player().AddCoins(-Player().GetCoins(), -1, "");
    EXPECT_FALSE(Create(7012, kShop));
    EXPECT_EQ(City().GetBuildings().size(), 1u);
}

TEST_F(CityCommands, AnUpgradeWaitsForTheBuildingAndNeverRestartsARunningOne)
{
    NewCity();
    // Build leaves the construction running, unlike Built, which later tests use for a finished
    // building.
    CBuildingData* shop = Build(kShop);
    Player().AddCoins(10000, -1, "");
    EXPECT_FALSE(Upgrade(shop)) << "the first construction still runs";
    FinishNow(TaskOf(shop, CTaskDef::eTaskConstruction));
    ASSERT_TRUE(Upgrade(shop));
    const int coins = Player().GetCoins();
    const int finish = TaskOf(shop, CTaskDef::eTaskConstruction)->GetFinishTS();
    // Time has to pass before the second try, because a restart at the same moment would give the
    // same finish time and go unnoticed.
    Advance(10);
    EXPECT_FALSE(Upgrade(shop)) << "a second start would restart and charge it";
    EXPECT_EQ(Player().GetCoins(), coins);
    EXPECT_EQ(TaskOf(shop, CTaskDef::eTaskConstruction)->GetFinishTS(), finish);
}

// The item is checked before anything changes and is used up by the start.
TEST_F(CityCommands, DemolitionWithTheItemNeedsOneAndTakesIt)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    EXPECT_FALSE(Demolish(shop, true)) << "no item 126";
    Player().AddItems(CBuildingData::kDemolitionItem, 1, -1, "");
    ASSERT_TRUE(Demolish(shop, true));
    EXPECT_EQ(Player().GetItemAmount(CBuildingData::kDemolitionItem), 0);
    CTaskData* demolition = TaskOf(shop, CTaskDef::eTaskDemolition);
    // With the item, the demolition takes 2 seconds as a premium run.
    EXPECT_EQ(demolition->GetFinishTS() - demolition->GetStartTS(), 2) << "the item makes it a premium run";
    EXPECT_FALSE(Demolish(shop, false)) << "not twice";
}

// Two tasks run on the shop when it is demolished: its upgrade and a campaign. Both must be
// stopped and give nothing before the demolition itself starts.
TEST_F(CityCommands, DemolitionEndsARunningUpgradeWithoutItsRewardsFirst)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    Player().AddCoins(10000, -1, "");
    ASSERT_TRUE(Upgrade(shop));
    CTaskData* upgrade = TaskOf(shop, CTaskDef::eTaskConstruction);
    ASSERT_TRUE(Start(TaskOf(shop, CTaskDef::eTaskShop)));
    // Read after both starts, so their prices are not part of the difference of 100 checked below.
    const int coins = Player().GetCoins();
    ASSERT_TRUE(Demolish(shop, false));
    EXPECT_FALSE(upgrade->IsRunning());
    EXPECT_EQ(shop->GetLevel(), 1) << "the cut-short upgrade gives no level";
    // The area is free again; a task that had merely stopped could still occupy it.
    EXPECT_EQ(Tasks().FindTaskAreaByTask(upgrade), nullptr);
    EXPECT_FALSE(TaskOf(shop, CTaskDef::eTaskShop)->IsRunning());
    EXPECT_EQ(Player().GetCoins(), coins - 100) << "no campaign reward; the demolition's price";
    EXPECT_TRUE(TaskOf(shop, CTaskDef::eTaskDemolition)->IsRunning());
    EXPECT_EQ(shop->GetConstructionState(), CBuildingData::eStateDemolishing);
}

TEST_F(CityCommands, AStartIsAskedOfTheTaskAndReportedOnlyWhenItHappened)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    CBuildingData* lab = Built(kLab);
    CTaskData* campaign = TaskOf(shop, CTaskDef::eTaskShop);
    ASSERT_TRUE(InitTask(campaign));
    EXPECT_TRUE(campaign->IsRunning());
    EXPECT_FALSE(InitTask(campaign)) << "already running";
    // The same travel task is refused and then accepted: a normal start needs a free area of its
    // kind, while the premium one has area 7.
    EXPECT_FALSE(InitTask(TaskOf(lab, CTaskDef::eTaskTravel))) << "no area for travel";
    EXPECT_TRUE(InitTask(TaskOf(lab, CTaskDef::eTaskTravel), true)) << "premium runs in area 7";
}

TEST_F(CityCommands, FinishingAndPayingRunThroughTheirCommands)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    CTaskData* campaign = TaskOf(shop, CTaskDef::eTaskShop);
    CGameCmdFinishTask::TInitInfo finish;
    finish.taskDataID = campaign->GetDataID();
    // Finishing looks for the area that holds the task, and before the start there is none.
    EXPECT_FALSE(Run<CGameCmdFinishTask>(finish)) << "not running: no area holds it";
    ASSERT_TRUE(InitTask(campaign));
    EXPECT_TRUE(Run<CGameCmdFinishTask>(finish));
    EXPECT_FALSE(campaign->IsRunning());

    Advance(60); // 60 s at 2 a minute
    CGameCmdGiveReward::TInitInfo reward;
    reward.buildingDataID = shop->GetDataID();
    CPaidCoins paid;
    // The delegate is attached before Update, so that it is there when the answer is delivered.
    m_commands.RunCommand<CGameCmdGiveReward>(reward)->AddOnReadyDelegate(&paid, &CPaidCoins::OnReady);
    m_commands.Update();
    EXPECT_EQ(paid.m_coins, 2) << "the result carries what the building paid";
}

TEST_F(CityCommands, ARemovalBelowZeroIsRefusedButMembersMayBeRemoved)
{
    NewCity();
    // Brings the balance to exactly 40, whatever the new city started with.
    Player().AddCoins(40 - Player().GetCoins(), -1, "");
    CGameCmdModifyPlayer::TInitInfo coins;
    coins.coins = -50;
    EXPECT_FALSE(Run<CGameCmdModifyPlayer>(coins));
    // The removal of 50 is refused as a whole: the balance stays at 40 and is not cut to 0.
    EXPECT_EQ(Player().GetCoins(), 40);
    CGameCmdModifyPlayer::TInitInfo members;
    members.members = -50;
    EXPECT_TRUE(Run<CGameCmdModifyPlayer>(members));
}
} // namespace
} // namespace datatest

// The city at run time, driven second by second as the game drives it (commands answered, then
// the game clock's tick): its buildings and managers, the task manager finishing tasks, the
// shops' payouts and the free first scouting.
#include "CityTestSupport.h"

#include "data/CardData.h"
#include "data/TaskKinds.h"
#include "logic/Building.h"
#include "logic/BulletinMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/City.h"
#include "logic/EventMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/HintsMgr.h"
#include "logic/QuestMgr.h"
#include "logic/TaskMgr.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdTasks.h"
#include "system/core/GameTimeMgr.h"

#include <memory>

namespace datatest
{
namespace
{
// Three things move together here: the data's clock, the command manager and the game clock. Tests
// should pass time through Second or Seconds; Advance alone makes tasks due without any tick that
// would finish them.
class CityRun : public CityDataTest
{
protected:
    void SetUp() override
    {
        // The base set-up loads the tables and the data, which must be there before a test can
        // make a city over them.
        CityDataTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
    }
    void TearDown() override
    {
        // The city goes first, because it was initialised with a pointer to the city data and
        // works with the clock and the commands. The data itself is torn down last.
        m_city.reset();
        m_commands.End();
        m_clock.End();
        CityDataTest::TearDown();
    }
    // A new game and its city at run time.
    CCity& StartCity()
    {
        NewCity();
        return RunCity();
    }
    // A run-time city over the current city data.
    CCity& RunCity()
    {
        // The old city is destroyed before the new one is made, so two never exist together. The
        // tutorial manager is reached through a single instance that goes with its city, and an
        // overlap would mix the two.
        m_city.reset();
        m_city = std::make_unique<CCity>();
        // The object gets the address of the current city data. After ReloadCity that data is a
        // new object, so a test that reloads calls RunCity afterwards.
        m_city->Init(CGameObject::TInitInfoBase(nullptr, &City()));
        return *m_city;
    }
    // One game second: the commands are answered, the clock moves and ticks.
    void Second()
    {
        // Time moves first, so the commands and the tick both see the new second. With the
        // commands before the tick, a command that a tick leaves waiting is updated on the next
        // call.
        Advance(1);
        m_commands.Update();
        // The step of 1.0 matches the one second advanced above. Task ends follow the time of the
        // data and payout countdowns follow the ticks, so unequal steps would let them drift
        // apart.
        m_clock.Update(1.0f);
    }
    void Seconds(int n)
    {
        // Time passes in single steps and not in one leap, so each completion is handled in the
        // second it falls due and the order of events can be checked.
        for (int i = 0; i < n; ++i)
            Second();
    }
    // The lookup goes by data id and gives null once the building has no running object. A city
    // must have been started.
    CBuilding* RunTimeOf(const CBuildingData* data) { return m_city->FindBuildingByBuildDataID(data->GetDataID()); }

    CGameTimeMgr m_clock;
    CGameCmdMgr m_commands;
    // Declared last, so it is destroyed before the command manager and the clock even when no
    // tear-down has reset it.
    std::unique_ptr<CCity> m_city;
};

// The finished tasks' definitions, in order.
class CFinishedTasks
{
public:
    // Recording begins with construction of this object. Tests create it after their preparations,
    // so the finishes caused by Built do not appear in the list.
    CFinishedTasks() { m_link.Link(CCityData::ms_events.eOnTaskFinished, this, &CFinishedTasks::OnFinished); }
    std::vector<int> m_defs;

private:
    // The definition id is kept because it stays the same across a reload, and the expected lists
    // can be written as constants.
    void OnFinished(const CTaskData* task) { m_defs.push_back(task->GetDefID()); }
    TVexaEvent<const CTaskData>::TLink m_link;
};

// The payouts a building announced.
class CRewardLog
{
public:
    // The link is to the event of this one building, so payouts of others are not recorded. The
    // building must not be null.
    explicit CRewardLog(CBuilding* building) { m_link.Link(building->m_eOnReward, this, &CRewardLog::OnReward); }
    std::vector<int> m_coins;

private:
    void OnReward(const int* coins) { m_coins.push_back(*coins); }
    TVexaEvent<const int>::TLink m_link;
};

TEST_F(CityRun, ANewCityRunsOneBuildingAndEveryManager)
{
    CCity& city = StartCity();
    ASSERT_EQ(city.GetBuildings().size(), 1u);
    // The running building must point at the very data object in the city's set, not at a copy, or
    // changes to the data would not reach it.
    EXPECT_EQ(city.GetBuildings()[0]->GetBuildingData(), *City().GetBuildings().begin());
    EXPECT_NE(city.GetTaskMgr(), nullptr);
    EXPECT_NE(city.GetChampionshipMgr(), nullptr);
    EXPECT_NE(city.GetQuestMgr(), nullptr);
    EXPECT_NE(city.GetBulletinMgr(), nullptr);
    EXPECT_NE(city.GetHintsMgr(), nullptr);
    EXPECT_NE(city.GetEventMgr(), nullptr);
    EXPECT_EQ(CTutorialMgr::GetInstance(), city.GetTutorialMgr());
    EXPECT_EQ(city.GetTaskMgr()->GetTaskMgrData(), City().GetTaskMgrData());
    // With null for the output list, the call answers just whether such a building exists.
    EXPECT_FALSE(city.FindBuildingsByType(CBuildingData::eTypeShop, nullptr));
    Built(kShop);
    EXPECT_TRUE(city.FindBuildingsByType(CBuildingData::eTypeShop, nullptr)) << "a building added later runs too";
    m_city.reset();
    EXPECT_EQ(CTutorialMgr::GetInstance(), nullptr) << "the managers go with the city";
}

TEST_F(CityRun, ADemolishedBuildingsObjectEndsButLivesUntilTheCityEnds)
{
    CCity& city = StartCity();
    CBuildingData* shop = Built(kShop);
    // The id is read while the shop's data is certainly there, since the demolition takes the
    // building out of the city.
    const int id = shop->GetDataID();
    CBuilding* object = RunTimeOf(shop);
    ASSERT_NE(object, nullptr);
    shop->StartDemolishing(false);
    // The time left is evaluated once, before the first second passes, and one more second is
    // added to leave room for the finishing tick.
    Seconds(TaskOf(shop, CTaskDef::eTaskDemolition)->GetTimeLeft() + 1);
    EXPECT_EQ(city.FindBuildingByBuildDataID(id), nullptr);
    ASSERT_EQ(city.GetRemovedBuildings().size(), 1u);
    // The lookup no longer finds the building, but the removed list still holds the object. That
    // is what makes the pointer usable for the check below.
    EXPECT_EQ(city.GetRemovedBuildings()[0], object);
    EXPECT_FALSE(object->IsInitialised());
}

TEST_F(CityRun, ATaskAtRatioJustBelowOneFinishesOnTheNextTick)
{
    StartCity();
    CTaskData* construction = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    // The construction lasts 1000 s, so 999 s give a ratio of 0.999. This must not be rounded up
    // to complete; the next tick makes it 1000 of 1000.
    Seconds(999);
    EXPECT_NEAR(construction->GetProgressRatio(), 0.999f, 1e-5f);
    EXPECT_TRUE(construction->IsRunning());
    Second();
    EXPECT_FALSE(construction->IsRunning());
}

TEST_F(CityRun, TasksCompletingInOneSecondFinishInAreaOrder)
{
    StartCity();
    CBuildingData* lab = Built(kLab);
    CBuildingData* camp = Built(kCamp);
    ASSERT_TRUE(Start(TaskOf(lab, CTaskDef::eTaskResearch))); // area 1, 3600 s
    // The research has 300 s left after this wait, exactly the length of the training started
    // next, so both fall due in the same second.
    Seconds(3300);
    CCardData* card = Player().AddCard(3002, false);
    Player().AddItems(110, 1, -1, "");
    Player().AddCoins(1000, -1, "");
    CTaskData* training = TaskOf(camp, CTaskDef::eTaskTraining);
    // A training needs a card and a skill besides the task id, so the plain start info made by the
    // Start helper is not enough. This one is handed to InitTask and not deleted here.
    auto* info = new CTrainingTaskData::TTTDStartInfo();
    info->taskID = training->GetDataID();
    info->cardID = card->GetDataID();
    info->skillID = 0;
    ASSERT_TRUE(Tasks().InitTask(training, info)); // area 4, 300 s
    CFinishedTasks finished;
    Seconds(299);
    EXPECT_TRUE(finished.m_defs.empty());
    Second();
    EXPECT_EQ(finished.m_defs, (std::vector<int>{2014, 2005})) << "area 1, then area 4";
}

TEST_F(CityRun, APremiumRunFinishesOnTheFirstTickTwoSecondsAfterItsStart)
{
    StartCity();
    // A premium run takes 2 s: after the first tick one second is left, and the second tick ends
    // it.
    CTaskData* construction = TaskOf(Build(kShop, true), CTaskDef::eTaskConstruction);
    Second();
    EXPECT_TRUE(construction->IsRunning());
    Second();
    EXPECT_FALSE(construction->IsRunning());
}

TEST_F(CityRun, AccelerationThatCompletesATaskFinishesItAtOnce)
{
    StartCity();
    CTaskData* construction = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    Seconds(10);
    // Ten seconds have passed, so this gives 510 of 1000. The next 490 make exactly 1000, and the
    // task must end inside that call because no tick comes between it and the check.
    construction->AddAccelTime(500);
    EXPECT_TRUE(construction->IsRunning()) << "not complete yet";
    construction->AddAccelTime(490);
    EXPECT_FALSE(construction->IsRunning()) << "finished within the acceleration";
}

TEST_F(CityRun, LoadedRunsInSeveralAreasAreFinishedWhenDue)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    CBuildingData* lab = Built(kLab);
    ASSERT_TRUE(Start(TaskOf(shop, CTaskDef::eTaskShop)));     // 900 s
    ASSERT_TRUE(Start(TaskOf(lab, CTaskDef::eTaskResearch))); // 3600 s
    ASSERT_TRUE(City().UpgradeBuilding(shop, false));          // 2000 s
    // All three runs start at the same moment and are then loaded from the save. The new city has
    // to find them in their areas, having seen none of them start.
    ReloadCity();
    RunCity();
    CFinishedTasks finished;
    // The runs end after 900, 2000 and 3600 s, which gives the order of the list below. The last
    // one falls on the final tick.
    Seconds(3600);
    EXPECT_EQ(finished.m_defs, (std::vector<int>{2003, 2001, 2014}));
    EXPECT_EQ(City().GetMaxLvlBuildingFromType(CBuildingData::eTypeShop)->GetLevel(), 2);
}

TEST_F(CityRun, AShopPaysOnItsTimerAndWaitsForTheCoinAnimation)
{
    CCity& city = StartCity();
    CBuildingData* shop = Built(kShop);
    CBuilding* object = RunTimeOf(shop);
    const float countdown = object->GetRewardCountdown();
    EXPECT_GE(countdown, 30.0f);
    EXPECT_LE(countdown, 70.0f);
    CRewardLog log(object);
    const std::vector<int>& payouts = log.m_coins;
    const int coins = Player().GetCoins();
    // The longest countdown is 70 s, so 71 are enough for one payout. Even a countdown of 30 s
    // gives no second one, because the pending payout stops the timer.
    Seconds(71);
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(Player().GetCoins(), coins + payouts[0]);
    EXPECT_TRUE(city.IsRewardPending()) << "until the screen's coin animation ends";
    const float held = object->GetRewardCountdown();
    // A wait of 100 s is longer than any countdown, so a timer that still ran would have moved and
    // paid again.
    Seconds(100);
    EXPECT_EQ(object->GetRewardCountdown(), held) << "no countdown moves while a payout waits";
    EXPECT_EQ(payouts.size(), 1u);
    // No screen exists in the test, so the flag is cleared by hand in place of the end of the
    // animation.
    city.SetRewardPending(false);
    Seconds(71);
    EXPECT_EQ(payouts.size(), 2u);
}

TEST_F(CityRun, APayoutOfNoCoinsClearsTheFlagAtOnce)
{
    CCity& city = StartCity();
    CBuildingData* shop = Built(kShop);
    shop->SetLevel(0); // no income at level 0
    CRewardLog log(RunTimeOf(shop));
    // The wait covers the longest countdown of 70 s with two to spare. A flag left set here would
    // hold back the countdowns after it.
    Seconds(72);
    EXPECT_TRUE(log.m_coins.empty());
    EXPECT_FALSE(city.IsRewardPending());
}

TEST_F(CityRun, OnlyAShopPaysPassiveIncome)
{
    StartCity();
    struct SGiveRewards
    {
        int runs = 0;
        // The event reports every kind of command that starts, so the cast picks out the payouts.
        void OnStarted(CGameCommand* command) { runs += dynamic_cast<CGameCmdGiveReward*>(command) != nullptr ? 1 : 0; }
    } rewards;
    // The link is declared after its receiver and is therefore destroyed before it.
    TVexaEvent<CGameCommand>::TLink link;
    link.Link(CGameCmdMgr::m_events.started, &rewards, &SGiveRewards::OnStarted);
    for (int building : {kCamp, kScouting, kFans, kLab})
        Built(building);
    // This is more than twice the longest shop countdown, so a timer in any of these buildings
    // would have fired.
    Seconds(150);
    EXPECT_EQ(rewards.runs, 0) << "no payout timer runs outside a shop";
    // The shop serves as the counter-check: it shows that the counter does see payout commands, so
    // the zero above is not an accident.
    Built(kShop);
    Seconds(71);
    EXPECT_EQ(rewards.runs, 1);
}

TEST_F(CityRun, OnlyTheFirstConstructionOfAScoutingBuildingScoutsForFree)
{
    StartCity();
    CBuildingData* scouting = Build(kScouting);
    Player().AddCoins(5000, -1, "");
    // The balance is taken after the construction has been paid, so the later comparison concerns
    // just the grant and the cost of the scouting.
    const int coins = Player().GetCoins();
    // Earlier records are dropped so that the tag searched for below must come from the free
    // scouting.
    m_metrics.m_records.clear();
    Seconds(601); // the construction ends; the free scouting follows in the same second
    Seconds(2);
    EXPECT_EQ(Player().GetPlayerBaseCards().size(), 1u) << "the scouting's candidate";
    EXPECT_EQ(Player().GetCoins(), coins) << "granted exactly what the scouting cost";
    EXPECT_EQ(Player().GetStats().pSearch, 1);
    bool tagged = false;
    for (const auto& flow : m_metrics.Of("kva_currency_flow"))
        tagged = tagged || flow.form.find("FREE TASK") != std::string::npos;
    EXPECT_TRUE(tagged) << "the granted coins are reported as a free task";

    ASSERT_TRUE(City().UpgradeBuilding(scouting, false));
    // The waits follow the pattern of the first construction, so a scouting started by the upgrade
    // would have had the same time to end and be counted.
    Seconds(1201);
    Seconds(2);
    EXPECT_EQ(Player().GetStats().pSearch, 1) << "an upgrade scouts nothing";
}

TEST_F(CityRun, AFreeScoutingThatCannotStartTakesItsCoinsBack)
{
    StartCity();
    ASSERT_NE(Build(1008), nullptr); // its scouting asks for player level 50
    // The coins are granted before the start is tried. An unchanged balance, together with the log
    // line below, shows that the refused start was undone.
    const int coins = Player().GetCoins();
    testsupport::LogCapture log;
    Seconds(601);
    Seconds(2);
    EXPECT_TRUE(log.Contains("the free scouting did not start; its coins are taken back"));
    EXPECT_TRUE(Player().GetPlayerBaseCards().empty());
    EXPECT_EQ(Player().GetCoins(), coins);
    EXPECT_EQ(Player().GetStats().pSearch, 0);
}
TEST_F(CityRun, ACampsObjectKeepsTheTrainingTaskThatRunsWhenItIsMade)
{
    NewCity();
    CBuildingData* running = Built(kCamp);
    CBuildingData* idle = Built(kCamp);
    // TaskOf returns the base type, while the camp's object hands out training tasks, so the cast
    // both checks the kind and allows the comparison.
    auto* training = dynamic_cast<CTrainingTaskData*>(TaskOf(running, CTaskDef::eTaskTraining));
    ASSERT_NE(training, nullptr);
    Player().AddCoins(100000, -1, "");
    auto* info = new CTrainingTaskData::TTTDStartInfo();
    info->taskID = training->GetDataID();
    info->cardID = Player().GetCard(3001)->GetDataID();
    info->skillID = 0;
    ASSERT_TRUE(Tasks().InitTask(training, info));
    // The city is made after the training has begun, so its objects cannot learn of it from a
    // start event and must look for a running task when they are made.
    RunCity();
    EXPECT_EQ(RunTimeOf(running)->GetCurrentTrainingTask(), training);
    EXPECT_EQ(RunTimeOf(idle)->GetCurrentTrainingTask(), nullptr) << "a camp that trains nobody";
    // The setter takes the task as given, even though this one belongs to the other camp.
    RunTimeOf(idle)->SetCurrentTrainingTask(training);
    EXPECT_EQ(RunTimeOf(idle)->GetCurrentTrainingTask(), training);
}
} // namespace
} // namespace datatest


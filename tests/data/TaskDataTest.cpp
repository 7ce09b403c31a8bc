// Task records: durations shortened by improvements and modifiers, premium runs, acceleration,
// power-ups during a run (also after a reload), the older saved form of the bonuses, and the
// level entries of a task at its last level.
#include "CityTestSupport.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "system/Utils.h"

#include <cjson/cJSON.h>

#include <algorithm>

namespace datatest
{
namespace
{
// Puts tasks of a test city through their runs and checks durations, bonuses, rewards and names.
// Build returns a building whose construction is still running, Built one that is ready for its
// own tasks; TaskOf picks the task, and Start, Advance and FinishNow take it through time. The
// player's improvements and power-ups reach the tasks, which keep start and finish stamps and work
// out the time left from them together with bonuses and acceleration. TaskNames and
// TaskPowerUpReach use the same city with a table of names and with added modifiers.
class TaskData : public CityDataTest
{
};

TEST_F(TaskData, APermanentResearchBonusShortensTheRun)
{
    NewCity();
    CBuildingData* lab = Built(kLab);
    // Applied before the start, so the finish stamp itself is shortened: 3600 - 360 = 3240.
    Player().ApplyImprovement(Def<CModifierDef>(5511)); // research time -10 %
    CTaskData* research = TaskOf(lab, CTaskDef::eTaskResearch);
    ASSERT_TRUE(Start(research));
    EXPECT_EQ(research->GetFinishTS() - research->GetStartTS(), 3240) << "3600 s less 10 %";
}

TEST_F(TaskData, AModifierForTheWholeRunCountsWithoutMovingTheStamps)
{
    NewCity();
    // Two hours outlast the 1000 s run, so the full 20 % counts, which is 200 s.
    Player().ApplyPowerup(Def<CPowerupDef>(5610)); // construction -20 % for two hours
    CBuildingData* shop = Build(kShop);
    CTaskData* construction = TaskOf(shop, CTaskDef::eTaskConstruction);
    const int start = construction->GetStartTS();
    EXPECT_EQ(start, Now());
    EXPECT_EQ(construction->GetFinishTS(), start + 1000);
    // GetFinishTS above is the stored stamp and GetFinishTimestamp the effective end: 1000 - 200 =
    // 800 s after the start. The time left follows the effective end.
    EXPECT_EQ(construction->GetFinishTimestamp(), start + 800);
    EXPECT_EQ(construction->GetTimeLeft(), 800);
    Advance(799);
    EXPECT_LT(construction->GetProgressRatio(), 1.0f);
    Advance(1);
    EXPECT_FLOAT_EQ(construction->GetProgressRatio(), 1.0f);
}

TEST_F(TaskData, APremiumRunLastsTwoSecondsAndRecordsNoBonus)
{
    NewCity();
    Player().ApplyPowerup(Def<CPowerupDef>(5610));
    CBuildingData* shop = Build(kShop, true);
    CTaskData* construction = TaskOf(shop, CTaskDef::eTaskConstruction);
    EXPECT_EQ(construction->GetFinishTS() - construction->GetStartTS(), 2);
    EXPECT_TRUE(construction->GetBonuses().empty());
    EXPECT_EQ(Tasks().FindTaskAreaByTask(construction)->area, CTaskMgrData::eAreaPremium);
    // The first power-up was there before the run, this one comes during it; neither may leave a
    // bonus.
    Player().ApplyPowerup(Def<CPowerupDef>(5610));
    EXPECT_TRUE(construction->GetBonuses().empty()) << "a power-up during its two seconds does not reach it";
}

TEST_F(TaskData, AccelerationCountsInTheTimeLeftUnclamped)
{
    NewCity();
    CTaskData* construction = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    Advance(500); // 500 s of 1000 left
    construction->AddAccelTime(300);
    EXPECT_EQ(construction->GetTimeLeft(), 200);
    // 1000 - 500 - 600 = -100. Callers must be ready for a negative time left and a ratio above 1.
    construction->AddAccelTime(300);
    EXPECT_EQ(construction->GetTimeLeft(), -100);
    EXPECT_GT(construction->GetProgressRatio(), 1.0f);
}

TEST_F(TaskData, APowerUpReachesARunningTaskAlsoAfterAReload)
{
    NewCity();
    CTaskData* construction = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    // Kept because the task has to be found again by its id after the reload, not through the
    // pointer from before it.
    const int id = construction->GetDataID();
    Advance(100);
    ReloadCity();
    CTaskData* loaded = m_mgr->FindObjData<CTaskData>(m_user, id);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsRunning());
    EXPECT_EQ(Tasks().GetActiveTasks().size(), 1u) << "the active list comes back from the areas";
    Player().ApplyPowerup(Def<CPowerupDef>(5610)); // 20 % of the 900 s left
    // Fatal because at() below throws on a missing key. The key is the modifier's id 5510, not the
    // power-up's 5610.
    ASSERT_EQ(loaded->GetBonuses().count(5510), 1u);
    // Only the 900 s still open when the power-up arrives are shortened, by 180; the 100 s already
    // run do not count.
    EXPECT_EQ(loaded->GetBonuses().at(5510).span, 900);
    EXPECT_EQ(loaded->GetTimeLeft(), 900 - 180);
}

TEST_F(TaskData, ANonPercentageModifierDuringARunIsIgnored)
{
    NewCity();
    CTaskData* construction = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    testsupport::LogCapture log;
    Player().ApplyPowerup(Def<CPowerupDef>(5612));
    EXPECT_TRUE(construction->GetBonuses().empty());
    EXPECT_TRUE(log.Contains("Modificador no porcentual de reduccion de tiempo de tarea"));
}

TEST_F(TaskData, TheOlderBonusKeysLoadAsOneBonusAndSaveInTheNewForm)
{
    NewCity();
    CGenericTaskData task;
    // The old record names no modifier, so the bonus gets the key 0; 25 and 400 become its
    // percentage and span, and the new form writes the three as [0,25,400].
    cJSON* old = cJSON_Parse(R"({"dataID": 900, "defID": 2003, "startTS": 100, "finishTS": 1000,
        "modifierPercent": 25, "baseTimeAcceleratedByModifier": 400})");
    task.LoadFromSnapshot(DataReader::HandlerOf(old));
    // The test owns the parsed tree and can free it here, because the task has already read its
    // values.
    cJSON_Delete(old);
    ASSERT_EQ(task.GetBonuses().size(), 1u);
    EXPECT_EQ(task.GetBonuses().at(0).percent, 25);
    EXPECT_EQ(task.GetBonuses().at(0).span, 400);
    CDataSnapshot::CObjectItemHandler saved(task);
    char* text = cJSON_PrintUnformatted(cJSON_GetObjectItem(saved.GetNode(), "bonuses"));
    EXPECT_STREQ(text, "[[0,25,400]]");
    // cJSON allocates the printed text, and the caller has to release it.
    cJSON_free(text);
    EXPECT_EQ(cJSON_GetObjectItem(saved.GetNode(), "modifierPercent"), nullptr);
}

TEST_F(TaskData, ATaskAtItsLastLevelKeepsReadingItsLastEntry)
{
    NewCity();
    CTaskData* research = TaskOf(Built(kLab), CTaskDef::eTaskResearch);
    // Levels count from 0 and the table has two entries, so level 2 lies past the last index; the
    // index is held at 1, as it is for level 7 below.
    research->SetLevel(2);
    EXPECT_TRUE(research->IsMaxLvl());
    EXPECT_EQ(research->GetLevelIndex(), 1);
    EXPECT_EQ(research->GetDuration(), 3600);
    research->SetLevel(7); // a save from a longer table
    EXPECT_EQ(research->GetLevelIndex(), 1) << "never past the entries";
}

TEST_F(TaskData, FinishingPaysTheRewardsAndCountsTheStatistic)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    CTaskData* campaign = TaskOf(shop, CTaskDef::eTaskShop);
    ASSERT_TRUE(Start(campaign));
    // Read after the start, so that only the finish is measured.
    const int coins = Player().GetCoins();
    m_metrics.m_records.clear();
    FinishNow(campaign);
    EXPECT_EQ(Player().GetCoins(), coins + 400);
    EXPECT_EQ(Player().GetStats().shopTks, 1);
    EXPECT_FALSE(campaign->IsRunning());
    const std::string rewards = campaign->GetLastRewardsDesc();
    // rfind with position 0 asks whether the text begins with ", ", which would be a separator
    // before the first reward.
    EXPECT_NE(rewards.rfind(", ", 0), 0u) << rewards;
    EXPECT_NE(rewards.find(": +400"), std::string::npos) << rewards;
}

TEST_F(TaskData, ARunningTaskCannotStartAgain)
{
    NewCity();
    CTaskData* campaign = TaskOf(Built(kShop), CTaskDef::eTaskShop);
    // The same info is asked twice, so the changed answer comes from the running state alone.
    CTaskData::TStartInfo info(campaign->GetDataID(), false);
    EXPECT_TRUE(campaign->CanStart(&info));
    ASSERT_TRUE(Start(campaign));
    EXPECT_FALSE(campaign->CanStart(&info));
}
// What the task bar and the analytics call a task, by its type and level (the fixture's buildings).
constexpr int kShopDef = 1002, kCampDef = 1003, kScoutingDef = 1004, kFansDef = 1005, kLabDef = 1006;

struct STaskNameCase
{
    const char* name;
    int building;
    CTaskDef::ETaskType type;
    int level;
    // An empty list means that the task type has no name.
    std::vector<std::pair<const char*, int>> parts; // localisation ids, each with its level argument or -1
};

class TaskNames : public TaskData, public ::testing::WithParamInterface<STaskNameCase>
{
};

TEST_P(TaskNames, FollowTheTaskType)
{
    const STaskNameCase& c = GetParam();
    NewCity();
    CTaskData* task = TaskOf(Built(c.building), c.type);
    ASSERT_NE(task, nullptr);
    task->SetLevel(c.level);
    std::string expected;
    std::string metric;
    for (const auto& part : c.parts)
    {
        if (!expected.empty())
        {
            expected += " ";
            metric += " ";
        }
        expected += part.second < 0 ? CityServices::Localize(part.first)
                                    : CityServices::Localize(part.first, std::to_string(part.second));
        // The metric text gets the level appended after a space, while the localised one takes it
        // as an argument.
        metric += CityServices::LocalizeMetric(part.first) + (part.second < 0 ? "" : " " + std::to_string(part.second));
    }
    EXPECT_EQ(task->GetTaskName(), expected);
    EXPECT_EQ(task->GetMetricTaskName(), metric);
}

// Level 1 on an upgrade or a research shows 2, the level being worked towards; a first
// construction at level 0 shows none.
INSTANTIATE_TEST_SUITE_P(
    Types, TaskNames,
    ::testing::Values(
        STaskNameCase{"FirstConstruction", kShopDef, CTaskDef::eTaskConstruction, 0, {{"##IDS_REQ_BAR_BUILDING##", -1}}},
        STaskNameCase{"Upgrade", kShopDef, CTaskDef::eTaskConstruction, 1,
                      {{"##IDS_REQ_BAR_UPGRADE_BUILDING##", -1}, {"##IDS_BUILD_LVL##", 2}}},
        STaskNameCase{"Demolition", kShopDef, CTaskDef::eTaskDemolition, 0, {{"##IDS_BUILD_SMASH##", -1}}},
        STaskNameCase{"DemolitionNow", kLabDef, CTaskDef::eTaskDemolitionNow, 0, {{"##IDS_BUILD_SMASH##", -1}}},
        STaskNameCase{"Research", kLabDef, CTaskDef::eTaskResearch, 1,
                      {{"##IDS_REQ_BAR_TEC##", -1}, {"##IDS_BUILD_LVL##", 2}}},
        STaskNameCase{"Shop", kShopDef, CTaskDef::eTaskShop, 0, {{"##IDS_REQ_BAR_SHOP_TASK##", -1}}},
        STaskNameCase{"Search", kScoutingDef, CTaskDef::eTaskCardSearch, 0, {{"##IDS_REQ_BAR_SEARCH##", -1}}},
        STaskNameCase{"Signing", kScoutingDef, CTaskDef::eTaskCardHire, 0, {{"##IDS_REQ_BAR_SIGN##", -1}}},
        STaskNameCase{"Marketing", kFansDef, CTaskDef::eTaskMarketing, 0, {{"##IDS_REQ_BAR_PARTNER_TASK##", -1}}},
        STaskNameCase{"Communication", kFansDef, CTaskDef::eTaskCommunication, 0,
                      {{"##IDS_REQ_BAR_PARTNER_TASK##", -1}}},
        STaskNameCase{"TravelHasNone", kLabDef, CTaskDef::eTaskTravel, 0, {}},
        STaskNameCase{"TrainingHasNone", kCampDef, CTaskDef::eTaskTraining, 0, {}}),
    [](const ::testing::TestParamInfo<STaskNameCase>& info) { return info.param.name; });

// A shop campaign pays its coins raised by the money-production bonus, plus the members' active
// share of the shop's multiplier on that amount; its texts show the total.
TEST_F(TaskData, AShopCampaignPaysTheProductionBonusAndTheMembersShare)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    CTaskData* campaign = TaskOf(shop, CTaskDef::eTaskShop);
    EXPECT_EQ(campaign->GetBaseCoinsReward(), 400);
    EXPECT_EQ(campaign->GetMembersCoinsReward(), 0) << "no members";
    Player().ApplyImprovement(Def<CModifierDef>(5513)); // money production +10 %
    // 400 raised by 10 % gives 440, the amount on which the members' share is worked out.
    EXPECT_EQ(campaign->GetBaseCoinsReward(), 440);
    const CPlayerDef* def = CGameContentMgr::GetInstance()->GetPlayerDef();
    ASSERT_NE(def, nullptr);
    Player().AddFans(def->optimalSupporters);
    Player().AddMembers(def->optimalSupporters);
    // The share is cut to whole coins, not rounded: a multiplier of 0.333 would give 146.52 and so
    // 146.
    const int members = static_cast<int>(440.0f * shop->GetMembersActiveMultiplierReward());
    ASSERT_GT(members, 0);
    EXPECT_EQ(campaign->GetMembersCoinsReward(), members);
    EXPECT_EQ(campaign->GetTotalCoinsReward(), 440 + members);
    EXPECT_EQ(TaskOf(Built(kLab), CTaskDef::eTaskResearch)->GetMembersCoinsReward(), 0) << "only shop campaigns";
    EXPECT_EQ(campaign->GetSummaryText(),
              CityServices::Localize(campaign->GetTaskDef()->GetDescription().summary, Utils::FormatNumber(440 + members, false)));

    // Read before the start this time, so the final sum also shows that starting the campaign
    // takes no coins.
    const int coins = Player().GetCoins();
    ASSERT_TRUE(Start(campaign));
    FinishNow(campaign);
    EXPECT_EQ(Player().GetCoins(), coins + 440 + members);
}
// A power-up reaches the running tasks its modifier names: by its area (3 construction, 4 research,
// 6 scouting, 5 training) or, with property 23, every task.
class TaskPowerUpReach : public TaskData
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::string modifiers = testsupport::ReadFixtureTables("data/city", {"ModifierDefs.json"}).at("ModifierDefs.json");
        // Cuts the closing bracket so that two modifiers can be appended to the array, which must
        // not be empty because the added text begins with a comma; that text then closes it again.
        modifiers.erase(modifiers.find_last_of(']'));
        modifiers += R"(, {"ID": 5514, "label": "fast_scouts", "prop": 27, "val": 10, "type": 1, "ambit": 6, "kind": 0},)"
                     R"( {"ID": 5516, "label": "fast_everything", "prop": 23, "val": 10, "type": 1, "ambit": 9, "kind": 0}])";
        return {{"ModifierDefs.json", modifiers}};
    }
};

TEST_F(TaskPowerUpReach, ByTheModifiersAreaOrEveryTaskForTheGlobalProperty)
{
    NewCity();
    // Build leaves the construction running, so only the other three need a start.
    CTaskData* construction = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    CTaskData* research = TaskOf(Built(kLab), CTaskDef::eTaskResearch);
    CTaskData* search = TaskOf(Built(kScouting), CTaskDef::eTaskCardSearch);
    // A second shop, apart from the one still under construction.
    CTaskData* campaign = TaskOf(Built(kShop), CTaskDef::eTaskShop);
    for (CTaskData* task : {research, search, campaign})
        ASSERT_TRUE(Start(task));
    const struct
    {
        int modifier;
        std::vector<const CTaskData*> reached;
    } cases[] = {
        {5510, {construction}},
        {5511, {research}},
        {5514, {search}},
        {5516, {construction, research, search, campaign}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.modifier);
        // The modifiers pile up on the same tasks from case to case; the counts stay independent
        // because bonuses are keyed by the modifier's id. All four tasks are checked, so a bonus
        // that reaches too far fails as well.
        Tasks().ApplyPowerup(Def<CModifierDef>(c.modifier), Now(), 3600);
        for (const CTaskData* task : {construction, research, search, campaign})
        {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), task) != c.reached.end();
            EXPECT_EQ(task->GetBonuses().count(c.modifier), reached ? 1u : 0u) << task->GetTaskType();
        }
    }
}

} // namespace
} // namespace datatest

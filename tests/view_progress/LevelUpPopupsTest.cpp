// The level-up popups: the premium of every level gained in one grant, the buildings and
// upgrades the gained levels unlock, the path from the announcement to the rewards, and what
// closing the rewards offers.
#include "ScreenDataTest.h"

#include "content/TaskDefs.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/RewardSlots.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/TaskList.h"
#include "view/screens/progress/LevelUpPopups.h"
#include "view/screens/progress/OfferPopups.h"

#include "kengine/ControlButton.h"
#include "kengine/Label.h"
#include "support/TablesContent.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{
// Replaces the nth "playerLevelReq" after the task's id.
void SetLevelReq(std::string& tasks, int taskId, int nth, int level)
{
    // The search starts at the task's own "ID" entry, so zeros of earlier tasks are not counted.
    // It does not stop at the end of the task's object, so nth must be within the zeros the task
    // still has.
    std::size_t at = tasks.find("\"ID\": " + std::to_string(taskId) + ",");
    // The loop runs nth + 1 times: with nth = 2 it steps over two matches and stops on the third.
    // Starting at at + 1 keeps find from returning the same match again. An entry already replaced
    // no longer reads 0 and is not counted by a later call for the same task.
    for (int i = 0; i <= nth && at != std::string::npos; ++i)
        at = tasks.find("\"playerLevelReq\": 0", at + 1);
    // A missing id or too few zeros fails here, before replace would be given npos. The assertion
    // leaves only this helper, so the caller goes on with its table unchanged.
    ASSERT_NE(at, std::string::npos) << taskId;
    tasks.replace(at, std::string("\"playerLevelReq\": 0").size(), "\"playerLevelReq\": " + std::to_string(level));
}

// Shared base of the level-up tests. It supplies tables in which each gain has a known premium and
// known unlocks, and the helpers that drive the popups the way a player does.
class LevelUpPopupsTest : public datatest::ScreenDataTest
{
protected:
    // Rewards 10, 20, 30, 40 for levels 4 to 7, none for 8; the warehouse (task 2004) is built
    // from level 6, the office's third upgrade (task 2001) from level 7, and the disabled
    // building's task (2020) from level 6.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables;
        std::string levels = "[";
        // Indexed by lvl - 1, so level 4 takes rewards[3] = 10 and level 7 takes rewards[6] = 40.
        // The sums in kGains depend on these numbers.
        const int rewards[] = {0, 0, 0, 10, 20, 30, 40, 0};
        // Writes one row per level: level 3 becomes ID 6203 with exp 200 and reward 0. The comma
        // goes before each row but the first, which keeps the array valid JSON.
        for (int lvl = 1; lvl <= 8; ++lvl)
            levels += std::string(lvl > 1 ? "," : "") + R"({"ID": )" + std::to_string(6200 + lvl) + R"(, "label": "l)" +
                      std::to_string(lvl) + R"(", "lvl": )" + std::to_string(lvl) + R"(, "exp": )" +
                      std::to_string((lvl - 1) * 100) + R"(, "reward": )" + std::to_string(rewards[lvl - 1]) + "}";
        tables["LevelDefs.json"] = levels + "]";
        std::string tasks = testsupport::ReadFixtureTables("data/city", {"TaskDefs.json"}).at("TaskDefs.json");
        SetLevelReq(tasks, 2004, 0, 6);
        // nth counts from 0, so 2 is the third requirement of task 2001. The same index is
        // expected back in the upgrades map as {2001, 2}.
        SetLevelReq(tasks, 2001, 2, 7);
        SetLevelReq(tasks, 2020, 0, 6);
        tables["TaskDefs.json"] = tasks;
        // The starter row is spliced in before the array's last bracket. Its leading comma needs
        // the player table to hold at least one row already. The closing rewards tests need this
        // box for the starter offer.
        std::string boxes = PlayerTables().at("SafetyBoxes.json");
        boxes = boxes.substr(0, boxes.rfind(']')) + R"(, {"ID": 5450, "label": "starter", "category": 10, "objectId": 5450, "quantity": 1, "price": 300.0, "currencyType": 2, "nExtra": 0, "items": [[100, 50]], "extraItems": []}])";
        tables["SafetyBoxes.json"] = boxes;
        return tables;
    }
    // Turns definitions into plain IDs, keeping their order, so that a result can be compared with
    // the literals of a case.
    static std::vector<int> Ids(const std::vector<const CTaskDef*>& tasks)
    {
        std::vector<int> ids;
        for (const CTaskDef* task : tasks)
            ids.push_back(task->GetID());
        return ids;
    }
    // The source map is ordered by pointer, which differs from run to run. Keying by ID gives a
    // stable map that compares directly with the expected one.
    static std::map<int, int> Ids(const std::map<const CTaskDef*, int>& tasks)
    {
        std::map<int, int> ids;
        for (const auto& task : tasks)
            ids[task.first->GetID()] = task.second;
        return ids;
    }
    // Taps the inner button, then steps the scene so that the layer changes the tap starts can
    // finish before the test looks at the top layer.
    void Press(CCustomButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
        Step(40);
    }
    // Goes through the announcement and its play button instead of opening the rewards directly.
    // It returns null when either popup is missing. Because it returns a value, it cannot use
    // ASSERT macros, hence the EXPECT followed by an explicit return.
    CLevelRewardsPopup* OpenRewards(int previous, int next)
    {
        CLevelUpPopup* popup = CLevelUpPopup::Open(previous, next);
        Step(30);
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr)
            return nullptr;
        Press(popup->GetPlayButton());
        return Top<CLevelRewardsPopup>();
    }
};

// One gain from previous to next. The premium is the sum over the levels after previous up to and
// including next; upgrades maps a task ID to the index of the unlocked upgrade.
struct GainCase
{
    const char* name;
    int previous;
    int next;
    int premium;
    std::vector<int> buildings;
    std::map<int, int> upgrades;
};

// The starting level's own reward is left out: 4 to 7 gives 20 + 30 + 40 = 90, without the 10 of
// level 4. That gain also collects the unlocks of both single steps, and 7 to 8 covers a gain that
// brings nothing.
const GainCase kGains[] = {
    {"FiveToSix", 5, 6, 30, {2004}, {}},
    {"SixToSeven", 6, 7, 40, {}, {{2001, 2}}},
    {"FourToSeven", 4, 7, 90, {2004}, {{2001, 2}}},
    {"NoRewardNoUnlock", 7, 8, 0, {}, {}},
};

class LevelGain : public LevelUpPopupsTest, public ::testing::WithParamInterface<GainCase>
{
};

TEST_P(LevelGain, GrantsEveryGainedLevelsRewardOnceAndFindsItsUnlocks)
{
    const GainCase& c = GetParam();
    NewCity();
    CGamePlayerData& player = *m_mgr->GetGameWorldData()->GetPlayerData();
    // Both baselines are read before the popups open, since the checks below compare differences
    // and the new city may already hold premium or have logged events.
    const int premium = player.GetPremium();
    const std::size_t levelUps = m_metrics.Of("level_up").size();
    CLevelRewardsPopup* rewards = OpenRewards(c.previous, c.next);
    ASSERT_NE(rewards, nullptr);
    Step(5);
    EXPECT_EQ(rewards->GetPremiumTotal(), c.premium);
    EXPECT_EQ(player.GetPremium(), premium + c.premium) << "one grant of the sum";
    // Task 2020 also requires level 6, so its absence from the expected list in the gains that
    // reach 6 is what checks the rule for disabled buildings.
    EXPECT_EQ(Ids(rewards->GetUnlocks().buildings), c.buildings) << "a disabled building is never listed";
    EXPECT_EQ(Ids(rewards->GetUnlocks().upgrades), c.upgrades);
    // One event is expected for the whole gain, even when it spans three levels as 4 to 7 does.
    EXPECT_EQ(m_metrics.Of("level_up").size(), levelUps + 1);
    // The reward title, the premium row (also when 0) and the separator; then a title and a
    // task row per new building, and (after a separator when buildings came first) a title and a
    // task row per upgrade with its index.
    CScrollList* list = rewards->GetList() != nullptr ? rewards->GetList()->GetScrollList() : nullptr;
    ASSERT_NE(list, nullptr);
    const int buildings = static_cast<int>(c.buildings.size());
    const int upgrades = static_cast<int>(c.upgrades.size());
    // For 4 to 7 this is 3 + (1 + 1) + (1 + 1 + 1) = 8 rows. For 6 to 7 no building comes first,
    // so the extra separator drops out and 3 + 2 = 5 remain.
    const int expected = 3 + (buildings > 0 ? 1 + buildings : 0) +
                         (upgrades > 0 ? (buildings > 0 ? 1 : 0) + 1 + upgrades : 0);
    ASSERT_EQ(list->GetNumElements(), expected);
    bool premiumRow = false;
    std::vector<int> taskRows;
    for (int i = 0; i < list->GetNumElements(); ++i)
    {
        premiumRow = premiumRow || dynamic_cast<CRewardSlot*>(list->GetElement(i)) != nullptr;
        // A task row without a definition is recorded as -1, which matches no expected ID and so
        // fails the comparison instead of being skipped.
        if (const auto* task = dynamic_cast<CTaskSlot*>(list->GetElement(i)))
            taskRows.push_back(task->GetTaskDef() != nullptr ? task->GetTaskDef()->GetID() : -1);
    }
    EXPECT_TRUE(premiumRow);
    // Both lists are sorted before comparing, so this checks which tasks have rows and how many,
    // not their order. The upgrade's index is not looked at here; the unlocks map above covers it.
    std::vector<int> listed = c.buildings;
    for (const auto& upgrade : c.upgrades)
        listed.push_back(upgrade.first);
    std::sort(taskRows.begin(), taskRows.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(taskRows, listed) << "one task row per new building and per upgrade";
}

// The case name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gains, LevelGain, ::testing::ValuesIn(kGains),
                         [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

TEST_F(LevelUpPopupsTest, TheAnnouncementShowsTheNewLevel)
{
    NewCity();
    CLevelUpPopup* popup = CLevelUpPopup::Open(1, 3);
    ASSERT_NE(popup, nullptr);
    Step(30);
    ASSERT_NE(popup->GetLevelLabel(), nullptr);
    std::string text = Localized("##IDS_LEVELUP_LVL##");
    // Jumping from 1 to 3 must show 3, the level reached, and not 2. The length 3 is that of the
    // placeholder "%s1", which the localized text has to contain.
    text.replace(text.find("%s1"), 3, "3");
    EXPECT_EQ(popup->GetLevelLabel()->getString(), text);
}

// shown and shownTwice are the stored flags before the popup opens. offered says whether closing
// the rewards brings up the starter pack, and first whether that is the first showing or the
// reminder.
struct CloseCase
{
    const char* name;
    int previous;
    int next;
    bool shown;
    bool shownTwice;
    bool offered;
    bool first;
};

// What counts is crossing level 6: 4 to 7 passes it and offers, while 6 to 7 starts on it and does
// not. With neither flag set the first showing comes, with one the reminder, with both nothing.
const CloseCase kCloses[] = {
    {"FirstOffer", 5, 6, false, false, true, true},
    {"JumpOverSix", 4, 7, false, false, true, true},
    {"Reminder", 5, 6, true, false, true, false},
    {"BothShown", 5, 6, true, true, false, false},
    {"OtherLevel", 6, 7, false, false, false, false},
};

class RewardsClosed : public LevelUpPopupsTest, public ::testing::WithParamInterface<CloseCase>
{
};

// The reminder starts the offer's countdown here too: the offer ends when the reminder says.
TEST_P(RewardsClosed, OffersTheStarterPackWhenTheGainReachesSix)
{
    const CloseCase& c = GetParam();
    NewCity();
    // The flags are set after the city exists and before the rewards close, which is when the
    // choice between first showing, reminder and nothing is made.
    m_mgr->GetMainData()->SetPropBool("starterPackPopupShown", c.shown);
    m_mgr->GetMainData()->SetPropBool("starterPackPopupShownTwice", c.shownTwice);
    ASSERT_NE(AddStarterOffer(), nullptr);
    CLevelRewardsPopup* rewards = OpenRewards(c.previous, c.next);
    ASSERT_NE(rewards, nullptr);
    Press(rewards->GetCloseButton());
    auto* offer = Top<CStarterPackOfferPopup>();
    EXPECT_EQ(offer != nullptr, c.offered);
    // The second flag tells the two showings apart: it stays false after the first and becomes
    // true with the reminder. Without an offer, the rewards popup must still have closed.
    if (offer != nullptr)
        EXPECT_EQ(m_mgr->GetMainData()->GetPropBool("starterPackPopupShownTwice"), !c.first);
    else
        EXPECT_EQ(Top<CLevelRewardsPopup>(), nullptr);
    const COffersMgr::SOffer* starter = m_mgr->GetOffersMgr()->GetOfferForItem(kStarterPack);
    ASSERT_NE(starter, nullptr);
    const bool reminded = c.offered && !c.first;
    // INT32_MAX stands for an offer without a countdown. Only the reminder case replaces it, with
    // the same expiration the popup stored in the main data; the first showing and the cases
    // without an offer leave it.
    EXPECT_EQ(starter->endTime, reminded ? m_mgr->GetMainData()->GetPropInt("starterPackExpiration") : INT32_MAX);
}

INSTANTIATE_TEST_SUITE_P(Levels, RewardsClosed, ::testing::ValuesIn(kCloses),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });
} // namespace

// The missions screen's rows in their order and the show-more row, the daily briefcase's
// count, tint and waiting state, the quest info screen's collect button, its requisites row and
// the daily box notice after the day's last daily quest is collected, and the achievements
// screen's pending categories, time-based progress and obtained bar, the requisites panel of a
// time quest; over a new game with the quest fixture (tests/fixtures/data/quests).
#include "ScreenDataTest.h"

#include "content/GuideDefs.h"
#include "data/AchievementMgrData.h"
#include "data/QuestMgrData.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/gui/TimerComponent.h"
#include "logic/GameWorld.h"
#include "logic/QuestMgr.h"
#include "logic/TutorialMgr.h"
#include "data/TutorialMgrData.h"
#include "view/screens/progress/AchievementScreens.h"
#include "view/screens/city/LevelIcon.h"
#include "view/screens/progress/DailyBonus.h"
#include "view/screens/progress/LevelUpPopups.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/city/ResourceRows.h"
#include "view/screens/progress/QuestScreens.h"

#include "kengine/ControlButton.h"
#include "kengine/LabelProtocol.h"
#include "kengine/Scale9Sprite.h"
#include "support/TablesContent.h"

#include <string>
#include <vector>

namespace
{
// Runs the mission and achievement screens over the quest fixture. The static helpers turn a list
// into plain strings, so a test can compare a whole screen with an expected sequence of rows.
class QuestScreensTest : public datatest::ScreenDataTest
{
protected:
    // The three tables replace or join those of the base fixture. The quest numbers used in the
    // tests below come from them, apart from the rows that derived fixtures add.
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("data/quests", {"Quests.json", "DailyQuests.json", "Achiev.json"});
    }
    CQuestMgrData& Book() { return *City().GetQuestMgrData(); }
    // The list's rows from the top of the screen down.
    static std::vector<CBaseCCBSlot*> Slots(CGenericScrollList* list)
    {
        std::vector<CBaseCCBSlot*> slots;
        CScrollList* scroll = list != nullptr ? list->GetScrollList() : nullptr;
        // A missing list or scroll list gives no rows at all, so a broken screen shows up as a
        // failed comparison.
        for (int i = 0, n = scroll != nullptr ? scroll->GetNumElements() : 0; i < n; ++i)
            slots.push_back(scroll->GetElement(i));
        // Sorts by world position, which makes heights comparable whatever a row's parent is. The
        // y axis points up, so the larger value comes first, and rows at equal height keep their
        // order in the list.
        std::stable_sort(slots.begin(), slots.end(), [](const CBaseCCBSlot* a, const CBaseCCBSlot* b) {
            return kengine::TestDriver::worldRect(a).origin.y > kengine::TestDriver::worldRect(b).origin.y;
        });
        return slots;
    }
    // Each row as its layout class, with the quest's definition for quest rows.
    static std::vector<std::string> Rows(CGenericScrollList* list)
    {
        std::vector<std::string> rows;
        for (CBaseCCBSlot* slot : Slots(list))
        {
            // A quest row reads like "questSlot 9004", while a row of another class gives its
            // layout name alone, like "DailySlot".
            std::string row = slot->GetCCBClassName();
            if (auto* quest = dynamic_cast<CQuestSlot*>(slot))
                row += " " + std::to_string(quest->GetQuest()->GetDefID());
            rows.push_back(row);
        }
        return rows;
    }
    static std::string Text(kengine::Node* root, const char* name)
    {
        auto* label = dynamic_cast<CShadowLabel*>(kengine::TestDriver::findByName(root, name));
        return label != nullptr ? label->getString() : "<none>";
    }
    // Opens the first tab and steps the scene before handing out the list, as its rows are not
    // there straight away. Null means that the screen didn't open, and each caller asserts on it.
    CQuestList* OpenMissions()
    {
        CQuestEventTab* screen = CQuestEventTab::Open(0);
        Step(30);
        return screen != nullptr ? screen->GetQuestList() : nullptr;
    }
};

TEST_F(QuestScreensTest, TheListShowsRecommendedCompletedBriefcaseThenCategories)
{
    NewCity();
    // Puts a daily set into the book, which is where the "DailySlot" row in the expected list
    // comes from.
    Book().CreateDailyQuest(9301);
    CQuestList* list = OpenMissions();
    ASSERT_NE(list, nullptr);
    // 9004 completed at creation; categories 1 (9001) and 4 (9007..9009, all of priority 5:
    // the first in walk order is the recommended one); achievement quests (category 0) are not
    // listed.
    EXPECT_EQ(Rows(list->GetList()),
              (std::vector<std::string>{"questSlotRecomTitulo", "questSlotRecom", "questAmbitSlot", "questSlot 9004",
                                        "questAmbitSlot", "DailySlot", "questAmbitSlot", "questSlot 9001",
                                        "questAmbitSlot", "questSlot 9007", "questSlot 9008", "questSlot 9009"}));
    // The positions used below follow the sequence just checked: 2 is the header of the completed
    // group, 3 is quest 9004, 6 is the header of category 1 and 7 is quest 9001.
    const std::vector<CBaseCCBSlot*> slots = Slots(list->GetList());
    auto* completedHeader = dynamic_cast<CQuestAmbitSlot*>(slots.at(2));
    ASSERT_NE(completedHeader, nullptr);
    EXPECT_EQ(completedHeader->GetType(), CQuestAmbitSlot::eGreen);
    EXPECT_EQ(Text(slots.at(2), "titleText_v2"), Localized("##IDS_QUEST_AMB_0##"));
    EXPECT_EQ(Text(slots.at(6), "titleText_v2"), Localized("##IDS_QUEST_AMB_1##"));
    // The completed mark is checked on a finished and on an unfinished quest, since a mark that is
    // always shown would pass the first check alone.
    EXPECT_TRUE(kengine::TestDriver::findByName(slots.at(3), "iconMissionComplete")->isVisible());
    EXPECT_FALSE(kengine::TestDriver::findByName(slots.at(7), "iconMissionComplete")->isVisible());

    // A fourth quest of a group goes behind the show-more row.
    std::vector<CQuestData*> four;
    for (int id : {9007, 9008, 9009, 9001})
        four.push_back(Book().GetActiveQuestByQuestDefId(id));
    // Cleared first, so that the rows read below are those of this one group.
    list->GetList()->Clear();
    // The quests are laid out in the order given, whatever category they belong to. The first
    // three get rows and the rest move into the panel of the show-more row, so four quests leave 4
    // - 3 = 1 in there.
    list->FillCategory(0, four);
    EXPECT_EQ(Rows(list->GetList()),
              (std::vector<std::string>{"questSlot 9007", "questSlot 9008", "questSlot 9009", "questSlotVerMas"}));
    auto* more = dynamic_cast<CCompactQuestSlot*>(Slots(list->GetList()).at(3));
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->GetPanel(), nullptr);
    EXPECT_EQ(more->GetPanel()->GetSlots().size(), 1u);
}

// Collecting marks the list, the next Refresh() clears both the rows and the mark, and the rows
// come back during later steps. The test stops at each of these stages.
TEST_F(QuestScreensTest, ACollectionRebuildsTheListOnTheNextRefresh)
{
    NewCity();
    CQuestList* list = OpenMissions();
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> before = Rows(list->GetList());
    list->Refresh();
    EXPECT_EQ(Rows(list->GetList()), before) << "without a collection the rows stay";
    // Fires the event without collecting anything. The quest stays in the book, which is why the
    // rebuilt list has to equal the one from before. front() relies on quest 9004 being completed
    // at creation.
    CQuestMgrData::m_sEvents.questCollected(Book().GetCompletedQuests().front());
    EXPECT_TRUE(list->NeedsRebuild());
    list->Refresh();
    EXPECT_FALSE(list->NeedsRebuild());
    EXPECT_TRUE(Rows(list->GetList()).empty()) << "cleared, filled again a moment later";
    Step(5);
    EXPECT_EQ(Rows(list->GetList()), before);
}

// Follows the briefcase through its three looks: partly done, full, and waiting for the next set
// after everything was collected.
TEST_F(QuestScreensTest, TheBriefcaseCountsTintsAndWaits)
{
    NewCity();
    Book().CreateDailyQuest(9301);
    CDailyQuestData* daily = Book().GetDailyQuest();
    ASSERT_NE(daily, nullptr);
    CQuestList* list = OpenMissions();
    ASSERT_NE(list, nullptr);
    auto* briefcase = dynamic_cast<CDailyQuestSlot*>(kengine::TestDriver::findByName(list, "dailyBriefcase"));
    ASSERT_NE(briefcase, nullptr);
    EXPECT_EQ(Text(briefcase, "countText"), "1/4") << "the goal-0 quest is done";
    // The picture shown has to match the count, so with 1 of 4 done "step01" is visible and
    // "step00" is not.
    EXPECT_TRUE(kengine::TestDriver::findByName(briefcase, "step01")->isVisible());
    EXPECT_FALSE(kengine::TestDriver::findByName(briefcase, "step00")->isVisible());
    EXPECT_EQ(briefcase->GetPanel()->GetSlots().size(), 4u);

    // Sets the count directly, which checks the full look without finishing the other three
    // quests.
    briefcase->SetCount(4);
    EXPECT_EQ(Text(briefcase, "countText"), "4/4");
    EXPECT_TRUE(kengine::TestDriver::findByName(briefcase, "step04")->isVisible());
    auto* line = dynamic_cast<kengine::RGBAProtocol*>(kengine::TestDriver::findByName(briefcase, "cineticLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getColor().r, 249);
    EXPECT_EQ(line->getColor().g, 187);
    EXPECT_EQ(line->getColor().b, 94);
    EXPECT_EQ(briefcase->GetCurrentAnimation(), "anim");

    // Collected: the rebuilt briefcase waits, does not open and keeps counting down.
    daily->SetState(CDailyQuestData::eAllCollected);
    // Fills the list by hand, so the new state is drawn without waiting for a refresh.
    list->FillList(0.0f);
    Step(2);
    // The refill makes the rows anew, so the briefcase has to be looked up again and the earlier
    // pointer must no longer be used.
    briefcase = dynamic_cast<CDailyQuestSlot*>(kengine::TestDriver::findByName(list, "dailyBriefcase"));
    ASSERT_NE(briefcase, nullptr);
    EXPECT_TRUE(briefcase->IsWaiting());
    // A waiting briefcase has no progress to show and reports -1 instead of a number of quests.
    EXPECT_EQ(briefcase->GetCount(), -1);
    EXPECT_EQ(Text(briefcase, "titleText_v2"), Localized("##IDS_NEXT_DAILY_TITLE##"));
    // The touch must have no effect while the briefcase waits. The steps after it leave time for
    // an opening to show if one had started.
    briefcase->OnTouch();
    Step(30);
    EXPECT_EQ(briefcase->GetState(), CExpandableSlot::eStateClosed);
    EXPECT_GT(briefcase->GetTimer()->GetSecondsLeft(), 0);
}

TEST_F(QuestScreensTest, CollectIsEnabledOnlyForACompletedQuest)
{
    NewCity();
    struct SCase
    {
        CQuestData* quest;
        bool enabled;
    };
    // One quest still active and one already completed, so the button is checked both ways.
    const SCase cases[] = {{Book().GetActiveQuestByQuestDefId(9001), false}, {Book().GetCompletedQuests().front(), true}};
    for (const SCase& c : cases)
    {
        ASSERT_NE(c.quest, nullptr);
        CQuestInfo* info = CQuestInfo::Open(c.quest, nullptr, false);
        Step(30);
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->GetCollectButton(), nullptr);
        EXPECT_EQ(info->GetCollectButton()->isEnabled(), c.enabled) << c.quest->GetDefID();
        // The same screen serves the next quest, so it is popped and given time to leave before it
        // is opened again.
        m_scene->PopLayer(info);
        Step(40);
    }
    // Resolving a selector needs no opened screen. A longer and a shorter name than "OnFinish" are
    // tried because the match has to be on the whole name and not on a common beginning.
    CQuestInfo probe;
    EXPECT_NE(probe.onResolveCCBCCControlSelector(nullptr, "OnFinish"), nullptr);
    EXPECT_EQ(probe.onResolveCCBCCControlSelector(nullptr, "OnFinishLater"), nullptr);
    EXPECT_EQ(probe.onResolveCCBCCControlSelector(nullptr, "OnFinis"), nullptr);
}

// One reused screen: each quest's own row, never the last quest's beside it.
TEST_F(QuestScreensTest, TheInfoScreenListsTheQuestsRequisite)
{
    NewCity();
    struct SCase
    {
        CQuestData* quest;
        std::string have;
        bool met;
    };
    CQuestData* visit = Book().GetActiveQuestByQuestDefId(9001);
    ASSERT_NE(visit, nullptr);
    // An unmet visit shows "-" as what the player has, while a completed quest shows the localized
    // word for completed.
    const SCase cases[] = {{visit, "-", false},
                           {Book().GetCompletedQuests().front(), Localized("##IDS_REQ_COMPLETED##"), true}};
    for (const SCase& c : cases)
    {
        CQuestInfo* info = CQuestInfo::Open(c.quest, nullptr, false);
        Step(30);
        ASSERT_NE(info, nullptr);
        CRequisitesList* requisites = info->GetRequisites();
        ASSERT_NE(requisites, nullptr) << "the layout's requisites are the requisites list";
        CScrollList* rows = requisites->GetList()->GetScrollList();
        // The row count is checked on the second quest too. A row left from the first would make
        // it 2.
        ASSERT_EQ(rows->GetNumElements(), 1) << c.quest->GetDefID();
        auto* have = dynamic_cast<kengine::LabelProtocol*>(rows->GetElement(0)->GetMember("itemTienes_v2"));
        ASSERT_NE(have, nullptr);
        EXPECT_EQ(std::string(have->getString()), c.have) << c.quest->GetDefID();
        EXPECT_EQ(requisites->IsAllMet(), c.met) << c.quest->GetDefID();
        m_scene->PopLayer(info);
        Step(40);
    }
}

// The game world's quest manager collects; the daily set's four quests are done (the fixture's
// fourth at creation). The last collection is covered by a level-up popup, as a level its
// rewards gained would be.
class DailyBoxNoticeTest : public QuestScreensTest
{
protected:
    // Stops the screen before ending the world, and leaves the base fixture for last, so the view
    // doesn't run on after the world is gone.
    void TearDown() override
    {
        m_screen.Stop();
        m_world.End();
        QuestScreensTest::TearDown();
    }
    // Call it after NewCity(), whose game data the world is initialised on. It also makes the
    // quest manager's instance available, which the screen's collection goes through.
    void StartCity()
    {
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        ASSERT_NE(CQuestMgr::GetInstance(), nullptr);
    }
    // Collects the quest on its info screen; true when the daily box notice came up after it.
    // A level-up popup over the screen (a level its rewards gained) holds it until it goes.
    bool CollectOnTheScreen(CQuestData* quest, bool levelUp = false)
    {
        CQuestInfo* info = CQuestInfo::Open(quest, nullptr, false);
        Step(30);
        // An ASSERT can't be used in a function that returns a value, so the null check is written
        // as an expectation followed by a return.
        EXPECT_NE(info, nullptr);
        if (info == nullptr)
            return false;
        EXPECT_TRUE(info->GetCollectButton()->isEnabled());
        // The popup goes over the info screen before the collection is reported, so the screen is
        // already covered when it wants to close.
        CLevelUpPopup* popup = levelUp ? CLevelUpPopup::Open(1, 2) : nullptr;
        Step(30);
        // Reports the collection directly instead of tapping the button, and the steps that follow
        // run the screen's reaction.
        info->OnCollected(nullptr, 0);
        Step(60);
        if (levelUp)
        {
            // After sixty steps the popup must still be on top with no notice opened. Popping it
            // then lets the info screen go on closing.
            EXPECT_EQ(Top<CLevelUpPopup>(), popup);
            EXPECT_EQ(Top<CDailyBoxNotifPopup>(), nullptr) << "not before the screen leaves";
            m_scene->PopLayer(popup);
        }
        // Steps one at a time until another layer is on top. The limit of 300 keeps a screen that
        // never closes from hanging the test, and the expectation below then reports it.
        for (int i = 0; i < 300 && Top<CQuestInfo>() == info; ++i)
            Step(1);
        Step(30);
        EXPECT_NE(Top<CQuestInfo>(), info) << "the screen closed";
        const auto& stack = m_scene->GetLayerStack();
        // Not being on top isn't enough, as the notice could simply be covering the screen.
        // Searching the whole stack shows that it really left, and only its address is compared.
        EXPECT_EQ(std::find(stack.begin(), stack.end(), info), stack.end()) << "the screen left the scene";
        return Top<CDailyBoxNotifPopup>() != nullptr;
    }
    CGameWorld m_world;
};

TEST_F(DailyBoxNoticeTest, OpensOnlyAfterTheDaysLastDailyQuestIsCollected)
{
    NewCity();
    StartCity();
    Book().CreateDailyQuest(9301);
    CDailyQuestData* daily = Book().GetDailyQuest();
    ASSERT_NE(daily, nullptr);
    for (int id : {9201, 9202, 9203})
    {
        CQuestData* quest = Book().GetActiveQuestByQuestDefId(id);
        ASSERT_NE(quest, nullptr) << id;
        // Setting the amount alone doesn't finish a quest. The UpdateActiveQuest() call after the
        // loop is what moves the three into the done list, beside the one done at creation.
        quest->SetAmount(quest->GetGoal());
    }
    Book().UpdateActiveQuest(0, nullptr, false);
    ASSERT_EQ(daily->GetState(), CDailyQuestData::eAllDone);
    // A copy of the pointers, so the steps below don't depend on what collecting does to the daily
    // set's own list.
    std::vector<CQuestData*> done(daily->GetDoneQuests().begin(), daily->GetDoneQuests().end());
    ASSERT_EQ(done.size(), 4u);

    // The first of four leaves three uncollected, so closing its screen must bring no notice.
    EXPECT_FALSE(CollectOnTheScreen(done[0])) << "three still to collect";
    // The second and third are collected in the book without a screen. With three of four
    // collected the state must still be eAllDone, so only the last one changes it to
    // eAllCollected.
    Book().CollectQuest(done[1]);
    Book().CollectQuest(done[2]);
    EXPECT_EQ(daily->GetState(), CDailyQuestData::eAllDone);
    EXPECT_TRUE(CollectOnTheScreen(done[3], true)) << "after the level-up popup";
    EXPECT_EQ(daily->GetState(), CDailyQuestData::eAllCollected);
}

// A quest row reports its new quest seen as it shows it; the recommended row leaves it new.
TEST_F(DailyBoxNoticeTest, AQuestRowReportsItsNewQuestSeenExceptOnTheRecommendedRow)
{
    NewCity();
    StartCity();
    const struct
    {
        int mode;
        bool staysNew;
    } cases[] = {{CQuestSlot::eCategoryRow, false}, {CQuestSlot::eDailyRow, false}, {CQuestSlot::eRecommendedRow, true}};
    CQuestData* quest = Book().GetActiveQuestByQuestDefId(9001);
    ASSERT_NE(quest, nullptr);
    for (const auto& c : cases)
    {
        // Set again for each case, because a row from an earlier case may have marked the quest as
        // seen.
        quest->SetNew(true);
        auto* row = CBaseCCBLayer::CreateAndInit<CQuestSlot>(m_scene, CQuestSlot::QSInitInfo(quest, nullptr, c.mode));
        ASSERT_NE(row, nullptr) << c.mode;
        // The row has to be in the scene and be stepped, since it reports the quest as it is shown
        // and not when it is created.
        m_scene->addChild(row);
        Step(3);
        EXPECT_EQ(quest->IsNew(), c.staysNew) << "row mode " << c.mode;
        row->removeFromParentAndCleanup(true);
        Step(1);
    }
}

// The quest of the missions tutorials (51119) starts the list's or the popup's tutorial as its
// info screen enters, unless the quest is done or either tutorial was already played.
struct SQuestTutorialCase
{
    const char* name;
    int quest;
    // Passed on as the last argument of CQuestInfo::Open(): true when opened from the city icon,
    // false when opened from the list.
    bool popup;
    // The tutorial recorded as played before the screen opens. Values of 0 or less record none.
    int done;
    bool completed;
    // The tutorial expected to run. -1 matches neither of the two checked, so both must then stay
    // idle.
    int started;
};

// Adds the tutorial quest and the two tutorials to the fixture, and runs each case with its own
// new game.
class QuestInfoTutorial : public DailyBoxNoticeTest, public ::testing::WithParamInterface<SQuestTutorialCase>
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = DailyBoxNoticeTest::ExtraTables();
        // The added quest asks for a quantity of 1 and starts unfinished, so the cases that need
        // it completed have to finish it themselves.
        tables["Quests.json"] = testsupport::AppendRows(tables["Quests.json"], R"(
 {"ID": 51119, "label": "q_tutorial", "parentID": 0, "name": "##IDS_Q_9001##", "desc": "##IDS_Q_9001_DESC##", "title": "##IDS_QUEST_TITLE##", "catId": 1, "type": 10, "graphic": "grpEsp_q9001.png", "cstate": 1, "priority": 10, "fType": 0, "precond": {}, "requisites": {"screenId": 0, "quantity": 1}, "rewards": {"coins": 150, "xp": 15, "items": []}})");
        tables["TutorialActions.json"] = R"([
  {"ID": 56185, "label": "quest_list", "type": 4},
  {"ID": 56186, "label": "quest_popup", "type": 4}
])";
        return tables;
    }
};

TEST_P(QuestInfoTutorial, StartsOnlyForTheTutorialQuestWhileNeitherTutorialIsDone)
{
    const SQuestTutorialCase& c = GetParam();
    NewCity();
    StartCity();
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    ASSERT_NE(tutorials, nullptr);
    // Recorded before the screen opens, because the decision to start a tutorial is made as the
    // screen enters.
    if (c.done > 0)
        tutorials->GetTutorialMgrData()->AddTutoDone(c.done);
    CQuestData* quest = Book().GetActiveQuestByQuestDefId(c.quest);
    ASSERT_NE(quest, nullptr);
    if (c.completed)
    {
        // Reaching the goal and updating the active quests is what completes it. The assertion
        // makes sure that the case really tests a completed quest.
        quest->SetAmount(quest->GetGoal());
        Book().UpdateActiveQuest(0, nullptr, false);
        ASSERT_TRUE(quest->IsCompleted());
    }
    CQuestInfo* info = CQuestInfo::Open(quest, nullptr, c.popup);
    ASSERT_NE(info, nullptr);
    Step(30);
    // Both tutorials are checked every time, so starting the wrong one fails as clearly as
    // starting none.
    for (int id : {56185, 56186})
        EXPECT_EQ(tutorials->IsTutorialRunning(id), id == c.started) << id;
    // The two flags are opposites: opened from the icon the screen hides what is below it, opened
    // from the list it slides it away.
    const CSceneLayer::TDisplayConfig config = info->GetDisplayConfig();
    EXPECT_EQ(config.hideBelow, c.popup) << "the city icon's screen hides the city";
    EXPECT_EQ(config.slideBelow, !c.popup);
}

// The two "After" cases are crossed on purpose: the list is opened with the popup's tutorial
// played, and the popup with the list's. Either one being played must block both.
const SQuestTutorialCase kQuestTutorials[] = {
    {"FromTheList", 51119, false, -1, false, 56185},
    {"FromTheCityIcon", 51119, true, -1, false, 56186},
    {"AfterThePopupsTutorial", 51119, false, 56186, false, -1},
    {"AfterTheListsTutorial", 51119, true, 56185, false, -1},
    {"ACompletedQuest", 51119, false, -1, true, -1},
    {"AnotherQuest", 9001, false, -1, false, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, QuestInfoTutorial, ::testing::ValuesIn(kQuestTutorials),
                         [](const ::testing::TestParamInfo<SQuestTutorialCase>& info) { return info.param.name; });

TEST_F(QuestScreensTest, AchievementsShowPendingCategoriesHoursAndTheObtainedBar)
{
    NewCity();
    // Two hours required, an hour and a half done.
    CQuestData* hours = Book().GetActiveQuestByQuestDefId(9105);
    ASSERT_NE(hours, nullptr);
    // 5400 of 7200 seconds are one and a half hours, shown as the whole hours "1/2". The bar
    // follows those hours too, so it is 150 * 1/2 = 75 wide, not the 112.5 that the seconds would
    // give.
    hours->SetAmount(5400);
    ASSERT_NE(CAchievementLayer::Open(), nullptr);
    Step(30);
    auto* category = dynamic_cast<CAchievementCatSlot*>(kengine::TestDriver::findByName(m_scene, "achievCat6"));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(Text(category, "CCLabelBarNumero"), "1/2");
    auto* bar = dynamic_cast<kengine::Scale9Sprite*>(kengine::TestDriver::findByName(category, "CCScale9BarMedio"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPreferredSize().width, 75.0f) << "half of the layout's 150";
    EXPECT_NE(kengine::TestDriver::findByName(m_scene, "achievCat5"), nullptr);
    EXPECT_EQ(kengine::TestDriver::findByName(m_scene, "achievCat-1"), nullptr) << "trophies are not listed";

    // Opening twice builds the chain once.
    auto* visitor = dynamic_cast<CAchievementCatSlot*>(kengine::TestDriver::findByName(m_scene, "achievCat5"));
    // Three touches open, close and reopen the category. The children are built on the first
    // opening, so the count has to stay at 2, where a second build would give 4.
    visitor->OnTouch();
    Step(40);
    visitor->OnTouch();
    Step(40);
    visitor->OnTouch();
    Step(40);
    EXPECT_EQ(visitor->GetChildrenBuilt(), 2);
    EXPECT_EQ(visitor->GetPanel()->GetSlots().size(), 2u);
}

// The rows and the obtained tab are reused: each use sizes its bar against the layout's width,
// not against the bar its last use left.
TEST_F(QuestScreensTest, AReopenedAchievementsScreenSizesItsBarsFromTheLayout)
{
    NewCity();
    CQuestData* hours = Book().GetActiveQuestByQuestDefId(9105);
    ASSERT_NE(hours, nullptr);
    hours->SetAmount(5400);
    // Makes one of the three achievements won, which gives the obtained tab its third of a bar.
    Book().GetAchievements()->SetcompletedAchiev(9501);
    // A row or layer taken again from the cache is initialised again.
    ASSERT_NE(CAchievementLayer::Open(), nullptr);
    Step(30);
    auto* category = dynamic_cast<CAchievementCatSlot*>(kengine::TestDriver::findByName(m_scene, "achievCat6"));
    ASSERT_NE(category, nullptr);
    // The bar is looked up once and read after each use, so both widths are those of the same
    // node.
    auto* rowBar = dynamic_cast<kengine::Scale9Sprite*>(category->GetMember("CCScale9BarMedio"));
    ASSERT_NE(rowBar, nullptr);
    // The second round initialises the same row again. A bar sized against its own last width
    // would shrink to 37.5 there.
    for (int use = 0; use < 2; ++use)
    {
        if (use > 0)
        {
            ASSERT_TRUE(category->Init(CAchievementCatSlot::TACSInitInfo(6)));
        }
        EXPECT_FLOAT_EQ(rowBar->getPreferredSize().width, 75.0f) << "half of the layout's 150, use " << use;
    }
    CAchievementGottenList* gotten =
        CBaseCCBLayer::CreateAndInit<CAchievementGottenList>(m_scene, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(gotten, nullptr);
    auto* bar = dynamic_cast<kengine::Scale9Sprite*>(gotten->GetMember("CCScale9BarMedio"));
    ASSERT_NE(bar, nullptr);
    // The same check for the obtained tab: 260 / 3 is about 86.7 on both uses, while sizing from
    // the last width would give about 28.9 on the second.
    for (int use = 0; use < 2; ++use)
    {
        if (use > 0)
        {
            ASSERT_TRUE(gotten->Init(CBaseCCBLayer::TCCBInitInfo()));
        }
        EXPECT_FLOAT_EQ(bar->getPreferredSize().width, 260.0f / 3.0f) << "a third of the layout's 260, use " << use;
    }
}

// Two achievements in category 5 and one in category 6 make the total of 3, of which one is marked
// as won. The list below the bar shows only the won one.
TEST_F(QuestScreensTest, TheObtainedTabCountsWonOverTotal)
{
    NewCity();
    CAchievementMgrData& achievements = *Book().GetAchievements();
    achievements.SetcompletedAchiev(9501);
    CAchievementGottenList* gotten =
        CBaseCCBLayer::CreateAndInit<CAchievementGottenList>(m_scene, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(gotten, nullptr);
    // Categories 5 (two) and 6 (one) hold the fixture's three; the trophy is not counted.
    EXPECT_EQ(Text(gotten, "CCLabelBarNumero"), "1/3");
    EXPECT_TRUE(kengine::TestDriver::findByName(gotten, "CCScale9BarMedio")->isVisible());
    EXPECT_EQ(Rows(gotten->GetList()), std::vector<std::string>{"AchievementCompletedSlot"});
}
// The time quest 9105 asks for ten minutes of play.
class TimeQuestPanelTest : public QuestScreensTest
{
protected:
    // Changes the goal of quest 9105 from 7200 to 600 seconds in the table's text. The search for
    // the quantity starts at the quest's ID, so an equal quantity in an earlier row stays as it
    // is. If either text is missing, the failure is recorded and the table is left alone.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = QuestScreensTest::ExtraTables();
        std::string& quests = tables["Quests.json"];
        const size_t quest = quests.find("\"ID\": 9105");
        const std::string from = "\"quantity\": 7200";
        const size_t at = quest != std::string::npos ? quests.find(from, quest) : std::string::npos;
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            quests.replace(at, from.size(), "\"quantity\": 600");
        return tables;
    }
};

TEST_F(TimeQuestPanelTest, SecondsOfATimeQuestShowAsWholeMinutes)
{
    NewCity();
    CQuestData* minutes = Book().GetActiveQuestByQuestDefId(9105);
    ASSERT_NE(minutes, nullptr);
    // Checks the type and the goal first, so that a change in the fixture is reported here and not
    // as a puzzling label further down.
    ASSERT_EQ(minutes->GetQuestDef()->GetQuestType(), 5);
    ASSERT_EQ(minutes->GetGoal(), 600);
    minutes->SetAmount(90);
    CRequisitesList* panel = CBaseCCBLayer::TakeLayer<CRequisitesList>();
    ASSERT_NE(panel, nullptr);
    // The panel is used without a scene, so the test holds its own reference and gives it back
    // with End() and release() at the end.
    panel->retain();
    ASSERT_TRUE(panel->Init(CRequisitesList::SRLInitInfo()));
    panel->FillCostByQuestData(minutes);
    CScrollList* rows = panel->GetList()->GetScrollList();
    ASSERT_EQ(rows->GetNumElements(), 1);
    CBaseCCBSlot* row = rows->GetElement(0);
    // What a label should show for a number: the bare number when the quest displays counts,
    // otherwise the localized text built around it. The test holds for either setting.
    const auto shown = [this, minutes](const char* n)
    { return minutes->GetCountDisplay() ? std::string(n) : m_localization.Localize("##IDS_REQ_OBJ_LVL##", n); };
    const auto label = [row](const char* name)
    {
        auto* text = dynamic_cast<kengine::LabelProtocol*>(row->GetMember(name));
        return text != nullptr ? std::string(text->getString()) : std::string("<none>");
    };
    // The goal of 600 seconds is shown as 10 minutes. The 90 seconds played are cut down to 1, not
    // rounded up to 2.
    EXPECT_EQ(label("itemNecesitas_v2"), shown("10"));
    EXPECT_EQ(label("itemTienes_v2"), shown("1")) << "90 s are one whole minute";
    EXPECT_FALSE(panel->IsAllMet());
    panel->End();
    panel->release();
}
// Two task quests of the city fixture's tasks: building the training camp (a construction) and
// training a card.
class TaskQuestIconTest : public QuestScreensTest
{
protected:
    // Builds the text of one quest row that asks for a task to be done once. It starts with a
    // comma, so several can be joined and inserted right behind the table's last row.
    static std::string TaskQuest(int id, int taskId)
    {
        return ",{\"ID\": " + std::to_string(id) + ", \"label\": \"q" + std::to_string(id) +
               "\", \"parentID\": 0, \"name\": \"##IDS_Q_9007##\", \"desc\": \"##IDS_Q_9007_DESC##\", "
               "\"title\": \"##IDS_QUEST_TITLE##\", \"catId\": 1, \"type\": 1, \"graphic\": \"grpEsp_q9007.png\", "
               "\"cstate\": 1, \"priority\": 5, \"fType\": 0, \"precond\": {}, \"requisites\": {\"taskId\": " +
               std::to_string(taskId) +
               ", \"quantity\": 1, \"qType\": 0, \"cType\": 1}, "
               "\"rewards\": {\"coins\": 0, \"xp\": 0, \"items\": []}}";
    }
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = QuestScreensTest::ExtraTables();
        std::string& quests = tables["Quests.json"];
        const size_t end = quests.rfind(']');
        EXPECT_NE(end, std::string::npos);
        // Inserted before the closing ']', so the leading comma follows an existing row. 9301 is
        // an ordinary quest in this fixture, not the daily set that other tests create under the
        // same number.
        if (end != std::string::npos)
            quests.insert(end, TaskQuest(9301, 2004) + TaskQuest(9302, 2005));
        return tables;
    }
};

// The icon is chosen by the type of the quest's task: task 2004 is a construction and gets the
// level icon of its building, while task 2005 trains a card and doesn't.
TEST_F(TaskQuestIconTest, AConstructionQuestShowsItsBuildingsLevelIcon)
{
    NewCity();
    const CQuestData* build = Book().GetActiveQuestByQuestDefId(9301);
    ASSERT_NE(build, nullptr);
    auto* icon = dynamic_cast<CLevelIcon*>(build->GetRequisiteIcon());
    ASSERT_NE(icon, nullptr) << "the \"levelIcon\" layer";
    EXPECT_EQ(icon->GetCCBClassName(), CLevelIcon::kCCBClassName);
    // The icon is drawn from the building's definition alone, as the camp isn't built yet. It
    // therefore has a definition but no building, and shows level 1.
    ASSERT_NE(icon->GetBuildingDef(), nullptr);
    EXPECT_EQ(icon->GetBuildingDef()->GetID(), kCamp);
    EXPECT_EQ(icon->GetBuilding(), nullptr) << "a shield without a building";
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->GetLevelLabel()->getString(), "1");
    // A quest of another task type gets no level icon.
    const CQuestData* train = Book().GetActiveQuestByQuestDefId(9302);
    ASSERT_NE(train, nullptr);
    // The cast gives null both for another kind of icon and for none at all, so this rules out
    // just the level icon.
    EXPECT_EQ(dynamic_cast<CLevelIcon*>(train->GetRequisiteIcon()), nullptr);
}
} // namespace

// The city's task bar: closed on the management list at set-up, its slide times, the tabs that
// close or switch, the bar that opens by itself for a task started the normal way, and rows that
// count down and keep their completed text until the list is rebuilt.
#include "ScreenDataTest.h"

#include "content/ItemDefs.h"
#include "data/TaskData.h"
#include "system/core/GameTimeMgr.h"
#include "system/Utils.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/CityTaskList.h"

#include "kengine/Scale9Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Runs the city's task bar against a test city and checks its sliding, its tabs and the rows of
// its list. Tests build the bar with Bar(), start or finish tasks on buildings, and let time pass
// with Seconds(), which moves both the scene and the game clock. Sliding follows the scene's
// frames, while the rows count down on the clock's ticks. Row() and Rows() read the list through
// m_bar, so Bar() has to come first. The slide times are checked apart, without a scene or a bar.
constexpr float kFrame = kengine::TestDriver::kFrameStep;

class CityTaskBarTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, then the running clock, then the city, so that the city is
        // made with game time already going.
        datatest::ScreenDataTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        NewCity();
    }
    void TearDown() override
    {
        // The bar is ended while the scene, the player's data and the clock are still there; all
        // of them go after it. It stays null in a test that never called Bar().
        if (m_bar != nullptr)
        {
            m_bar->End();
            m_bar->ReleaseCCBLayer();
        }
        datatest::ScreenDataTest::TearDown();
        m_clock.End();
    }

    // Keeps the bar in m_bar for the row helpers and for TearDown(), which releases it. Call it
    // once per test: a second call would overwrite the pointer to the first bar.
    CCityTaskList* Bar()
    {
        m_bar = CBaseCCBLayer::CreateAndInit<CCityTaskList>(nullptr, CCityTaskList::SCTLInitInfo());
        if (m_bar != nullptr && m_bar->getParent() == nullptr)
            m_scene->GetCurrentLayer()->addChild(m_bar);
        Step(2);
        return m_bar;
    }
    // Frames with the game clock, whose ticks count the rows down.
    void Seconds(float seconds)
    {
        // Rounded up, with one frame more, so that at least the asked time passes even when the
        // division comes out slightly low.
        const int frames = static_cast<int>(std::ceil(seconds / kFrame)) + 1;
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kFrame);
        }
    }
    // Null when the list is missing or the element is not a CProcessSlot, so callers check before
    // using it.
    CProcessSlot* Row(int index) const
    {
        CScrollList* list = m_bar->GetList() != nullptr ? m_bar->GetList()->GetScrollList() : nullptr;
        return list != nullptr ? dynamic_cast<CProcessSlot*>(list->GetElement(index)) : nullptr;
    }
    // Zero stands for a missing list: a list without tasks still has one row, the empty one.
    int Rows() const
    {
        CScrollList* list = m_bar->GetList() != nullptr ? m_bar->GetList()->GetScrollList() : nullptr;
        return list != nullptr ? list->GetNumElements() : 0;
    }
    float PanelY() const { return m_bar->GetPanel()->getPositionY(); }
    // The tap goes to the inner button, which takes the touch. A null button gives false, so the
    // caller's assertion fails instead of the test crashing.
    static bool Press(CCustomButton* button)
    {
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }
    std::string L(const char* id) { return m_localization.Localize(id); }

    CGameTimeMgr m_clock;
    CCityTaskList* m_bar = nullptr;
};

// ---------------------------------------------------------------- slide times

struct SMoveCase
{
    const char* name;
    float from;
    float to;
    // Chooses the speed: 600 units a second when true, 300 when false.
    bool closing;
    float seconds;
};

// Needs no scene, since MoveTime() is a static calculation on its arguments.
class TaskBarSlide : public ::testing::TestWithParam<SMoveCase>
{
};

TEST_P(TaskBarSlide, OpensAtThreeHundredAndClosesAtSixHundredUnitsASecond)
{
    EXPECT_FLOAT_EQ(CCityTaskList::MoveTime(GetParam().from, GetParam().to, GetParam().closing), GetParam().seconds);
}

// Time is distance over speed: 150 / 300 = 0.5 s to open and 150 / 600 = 0.25 s to close. From -60
// to 0 the distance is 60 whatever its sign, so 60 / 600 = 0.1 s. No distance gives 0 s.
INSTANTIATE_TEST_SUITE_P(Cases, TaskBarSlide,
                         ::testing::Values(SMoveCase{"Opening", 0.0f, 150.0f, false, 0.5f},
                                           SMoveCase{"Closing", 150.0f, 0.0f, true, 0.25f},
                                           SMoveCase{"ClosingUpwardsCountsTheDistance", -60.0f, 0.0f, true, 0.1f},
                                           SMoveCase{"InPlace", 40.0f, 40.0f, false, 0.0f}),
                         [](const ::testing::TestParamInfo<SMoveCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the bar

TEST_F(CityTaskBarTest, StartsClosedOnManagementWithTheEmptyRow)
{
    CCityTaskList* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_EQ(bar->GetCategory(), CCityTaskList::eCategoryManagement);
    EXPECT_TRUE(bar->IsFilled());
    EXPECT_FALSE(bar->GetList()->isVisible());
    // A list without tasks is not empty: it holds one row with no task, the "none" text and no
    // button to speed things up.
    ASSERT_EQ(Rows(), 1);
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->GetTask(), nullptr);
    EXPECT_EQ(Row(0)->GetText(), L("##IDS_GEN_LABEL_TASK_NONE##"));
    EXPECT_FALSE(Row(0)->GetAccelButton()->isVisible());
}

struct STabCase
{
    const char* name;
    int openFirst; // -1: closed
    int tab;
    bool openAfter;
    int categoryAfter;
};

class TaskBarTabs : public CityTaskBarTest, public ::testing::WithParamInterface<STabCase>
{
};

TEST_P(TaskBarTabs, TheOpenCategoryOnlyClosesAndAnotherSwitches)
{
    const STabCase& c = GetParam();
    CCityTaskList* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // The bar is opened by a direct call and given a second to finish sliding, so the tab is
    // pressed on a bar at rest.
    if (c.openFirst != -1)
    {
        bar->OpenCategory(c.openFirst);
        Seconds(1.0f);
        ASSERT_TRUE(bar->IsOpen());
    }
    ASSERT_TRUE(Press(bar->GetTab(c.tab)));
    Seconds(1.0f);
    EXPECT_EQ(bar->IsOpen(), c.openAfter);
    EXPECT_EQ(bar->GetCategory(), c.categoryAfter);
    // -1 means that no category is waiting to open. In the switching case it shows that the
    // postponed opening has taken place.
    EXPECT_EQ(bar->GetWaitingCategory(), -1);
    EXPECT_EQ(bar->GetList()->isVisible(), c.openAfter);
    if (!c.openAfter)
        EXPECT_FLOAT_EQ(PanelY(), bar->GetClosedY());
    else
        EXPECT_GT(PanelY(), bar->GetClosedY());
    // The pressed tab stays selected even when its press has just closed the bar.
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(bar->GetTab(tab)->GetInnerButton()->isSelected(), tab == c.tab) << tab;
}

// The three answers to a tab: a closed bar opens on it, the open category's own tab closes the bar
// and keeps the category, and another tab closes the bar and opens again on the new one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskBarTabs,
    ::testing::Values(STabCase{"ClosedOpensTheTab", -1, CCityTaskList::eCategoryTeam, true, CCityTaskList::eCategoryTeam},
                      STabCase{"OpenCategorysTabOnlyCloses", CCityTaskList::eCategoryManagement,
                               CCityTaskList::eCategoryManagement, false, CCityTaskList::eCategoryManagement},
                      STabCase{"AnotherTabClosesAndOpensIt", CCityTaskList::eCategoryManagement,
                               CCityTaskList::eCategoryTeam, true, CCityTaskList::eCategoryTeam}),
    [](const ::testing::TestParamInfo<STabCase>& info) { return std::string(info.param.name); });

TEST_F(CityTaskBarTest, SwitchingClosesAtTwiceTheOpeningSpeedBeforeOpeningTheOther)
{
    CCityTaskList* bar = Bar();
    bar->OpenCategory(CCityTaskList::eCategoryManagement);
    Seconds(1.0f);
    // Measured once the bar is fully open, because the slide's length gives the number of frames
    // to wait below.
    const float open = PanelY();
    const float distance = open - bar->GetClosedY();
    ASSERT_GT(distance, 0.0f);
    // Called directly and not tapped, so no frame passes between the request and the count of
    // frames that follows.
    bar->OnButton(CCityTaskList::eCategoryTeam);
    // The new category waits while the panel closes. The wait below is the closing time in frames
    // less two: a slide of 150 units would take 150 / 600 = 0.25 s.
    EXPECT_EQ(bar->GetWaitingCategory(), CCityTaskList::eCategoryTeam);
    // Just before the closing slide ends the panel is still above its closed place.
    Step(static_cast<int>(distance / CCityTaskList::kCloseSpeed / kFrame) - 2);
    EXPECT_GT(PanelY(), bar->GetClosedY());
    // The old category holds until the panel is down, so the list does not change while it can
    // still be seen.
    EXPECT_EQ(bar->GetCategory(), CCityTaskList::eCategoryManagement);
    // Two frames to reach the end of the closing slide and two beyond it. The bar counts as open
    // as soon as the next slide begins.
    Step(4);
    EXPECT_EQ(bar->GetCategory(), CCityTaskList::eCategoryTeam) << "closed, then the team list opens";
    EXPECT_TRUE(bar->IsOpen());
}

TEST_F(CityTaskBarTest, ANormalStartOpensTheBarOnItsCategoryAndAPremiumOneDoesNot)
{
    CCityTaskList* bar = Bar();
    // The premium start comes first, while the bar is still closed; after the normal start has
    // opened it, this check would prove nothing.
    CBuildingData* premium = Build(kShop, true);
    ASSERT_NE(premium, nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(bar->IsOpen());

    CBuildingData* building = Build(kCamp);
    ASSERT_NE(building, nullptr);
    const CTaskData* task = TaskOf(building, CTaskDef::eTaskConstruction);
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(task->IsRunning());
    Seconds(1.0f);
    EXPECT_TRUE(bar->IsOpen());
    // Compared with the category in the task's own definition, so the test holds whichever list
    // construction belongs to.
    EXPECT_EQ(bar->GetCategory(), task->GetTaskDef()->GetTaskCat());
    // The row is searched for by its task, as its place in the list is not part of what is tested.
    int found = -1;
    for (int i = 0; i < Rows(); ++i)
        if (Row(i) != nullptr && Row(i)->GetTask() == task)
            found = i;
    ASSERT_NE(found, -1);
    CProcessSlot* row = Row(found);
    // The expected text is put together from the task's present state with no frame in between, so
    // the time left is the one the row last showed.
    EXPECT_EQ(row->GetText(), Utils::TrimText(task->GetProgressDesc(), CProcessSlot::kTitleLength) + ": " +
                                  Utils::FormatTime(task->GetTimeLeft(), true, 3, 0));
    kengine::Node* container = kengine::TestDriver::findByName(row, "progressBarContainer");
    ASSERT_NE(container, nullptr);
    // The bar fills its container in proportion to the progress: at a ratio of 0.25 it is a
    // quarter as wide. Half a unit is allowed for the difference.
    EXPECT_NEAR(row->GetProgressBar()->getContentSize().width,
                container->getContentSize().width * task->GetProgressRatio(), 0.5f);
}

TEST_F(CityTaskBarTest, AFinishedRowKeepsItsCompletedTextUntilTheListIsRebuilt)
{
    CCityTaskList* bar = Bar();
    CBuildingData* building = Build(kCamp);
    CTaskData* task = TaskOf(building, CTaskDef::eTaskConstruction);
    ASSERT_NE(task, nullptr);
    Seconds(1.0f);
    ASSERT_TRUE(bar->IsOpen());
    // The row's address is kept, since comparing it later tells a row that was updated from one
    // that was built anew.
    CProcessSlot* row = Row(0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetTask(), task);
    FinishNow(task);
    // Enough clock ticks for the row to notice that its task has finished.
    Seconds(1.5f);
    EXPECT_EQ(Row(0), row) << "not rebuilt";
    EXPECT_EQ(row->GetText(), task->GetCompletedDesc());
    EXPECT_FALSE(row->GetAccelButton()->isVisible());
    EXPECT_FALSE(row->GetProgressBar()->isVisible());

    // Another category and back: the finished task is gone.
    bar->OpenCategory(CCityTaskList::eCategoryTeam);
    // Leaving the category and coming back fills the list again. The finished task no longer
    // counts, which leaves the single empty row.
    bar->OpenCategory(task->GetTaskDef()->GetTaskCat());
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Row(0)->GetTask(), nullptr);
}
} // namespace

namespace
{
// A builders' power-up bought while the construction's row shows: the row sparks at the next
// change of the player's data.
TEST_F(CityTaskBarTest, APowerUpBoughtWhileARowShowsSparksItAtTheNextPlayerChange)
{
    CCityTaskList* bar = Bar();
    CBuildingData* building = Build(kCamp);
    const CTaskData* task = TaskOf(building, CTaskDef::eTaskConstruction);
    ASSERT_NE(task, nullptr);
    Seconds(1.0f);
    ASSERT_TRUE(bar->IsOpen());
    CProcessSlot* row = Row(0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetTask(), task);
    // Checked before the power-up, so that the spark seen later must come from what follows.
    EXPECT_FALSE(row->HasSpark());
    const auto* powerup = m_content->Get().FindDefinition<CPowerupDef>(5610);
    ASSERT_NE(powerup, nullptr);
    Player().ApplyPowerup(powerup);
    // The row's task must be one that the power-up affects; otherwise a missing spark would say
    // nothing about the row.
    ASSERT_TRUE(task->GetTaskDef()->IsAffectedByPowerup());
    // The event is raised by hand and no frame passes before the check, so the row has to react
    // inside the call and not on a later clock tick.
    CGamePlayerData::ms_PlayerEvent.playerChanged(&Player());
    EXPECT_TRUE(row->HasSpark());
    EXPECT_EQ(Row(0), row) << "the same row";
}
} // namespace

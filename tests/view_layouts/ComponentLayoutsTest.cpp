// The layouts of the lists, rows, counters, bars and check box ship under assets/ with their
// members, and every class of these layouts is registered with the layout reader.
#include "LayoutFixture.h"

#include "view/gui/BarGraph.h"
#include "view/gui/CheckBox.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/DeformableSprite.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/LayoutNodes.h"
#include "view/gui/RewardSlots.h"
#include "view/gui/Tabs.h"
#include "view/gui/TimerComponent.h"

#include "kengine/FileUtils.h"

namespace
{
// One row of the table below: the name that ends up in the test's name, the class name known to
// the layout reader, the layout file, and the members the layout must bind. An empty member list
// still checks that the layout loads.
struct LayoutCase
{
    const char* name;
    const char* className;
    const char* file;
    std::vector<std::string> members;
};

// Takes the parameter through WithParamInterface because LayoutTest is already a test fixture;
// deriving from TestWithParam as well would bring in a second Test base.
class ComponentLayouts : public LayoutTest, public ::testing::WithParamInterface<LayoutCase>
{
};
} // namespace

TEST_P(ComponentLayouts, LoadWithEveryMemberBound)
{
    const LayoutCase& c = GetParam();
    ExpectLayoutBindsMembers(c.className, c.file, c.members);
}

// A new layout needs only a new row here. The lambda makes the row's name the last part of the
// test name, as in "Cases/ComponentLayouts.LoadWithEveryMemberBound/CheckBox", so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentLayouts,
    ::testing::Values(
        LayoutCase{"CounterNotifier", "counterNotifier", CCounterNotifier::kCCBFile,
                   {"counter", "notifier", "notifierGrayNum", "notifierGray"}},
        LayoutCase{"CounterNotifierOffers", "counterNotifierOfertas", CCounterNotifierOffers::kCCBFile, {"counter"}},
        LayoutCase{"TimerComponent", "timerComponent", CTimerComponent::kCCBFile, {"tiempo_lbl"}},
        LayoutCase{"BarGraph",
                   "bargraph",
                   CBarGraph::kCCBFile,
                   {"maxValue", "maxValueLeft", "defense_lbl", "control_lbl", "attackFW_lbl", "qualityLeftFx",
                    "qualityRightFx"}},
        LayoutCase{"PowerupSpark", "powerupFXB", CPowerupSpark::kCCBFile, {}},
        LayoutCase{"ScrollableNode", "scrollNode", CScrollableNode::kCCBFile, {"scrollNode"}},
        LayoutCase{"CheckBox", "checkbox", CCheckBox::kCCBFile, {"check"}},
        LayoutCase{"CollectRewardSlot", "cobrarGenerico", CCollectRewardSlot::kCCBFile, {"text", "iconContainer"}},
        LayoutCase{"RewardSlot", "rewardSlot", CRewardSlot::kCCBFile, {"recompensa_lbl", "iconContainer"}},
        LayoutCase{"TextSlot", "TextSlot", CTextSlot::kCCBFile, {"text"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ClassesPlacedInsideOtherLayoutsAreRegistered)
{
    // Checks the registration alone and loads no layout. The expectation does not stop the loop,
    // so one run reports every missing class by name.
    for (const char* className :
         {"VList", "HList", "scroll", "scrollNode", "tileableSprite", "tabsContainer", "scissorNode", "FoilNode",
          "animNode", "customParticleSystem", "customSoundEvent", "CCLabelTTF", "counterNotifier",
          "counterNotifierOfertas", "timerComponent", "bargraph", "powerupFXB", "checkbox", "cobrarGenerico",
          "rewardSlot", "TextSlot"})
        EXPECT_NE(m_director->GetNodeLoaderLibrary()->getNodeLoader(className), nullptr) << className;
}

TEST_F(LayoutTest, BarGraphLayoutHasItsSixBarsAndTimelineOfTheSpark)
{
    StartScene();
    // Loads by class name, not by file. The cast gives null both when the load fails and when the
    // loader builds another type, so the assertion covers both.
    auto* graph = dynamic_cast<CBarGraph*>(m_director->_LoadCCBByClass(CBarGraph::kCCBClassName, nullptr));
    ASSERT_NE(graph, nullptr);
    // The index is printed on failure, which tells which bar the layout lacks.
    for (int bar = 0; bar < CBarGraph::eBarCount; ++bar)
        EXPECT_NE(graph->GetBar(bar), nullptr) << bar;
    auto* spark = dynamic_cast<CPowerupSpark*>(m_director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, nullptr));
    ASSERT_NE(spark, nullptr);
    // Timelines are looked up by name, so renaming one in the layout breaks this check even though
    // the layout still loads.
    EXPECT_NE(spark->GetCCBAnimationMgr()->findTimeline("Default Timeline"), nullptr);
    auto* collect =
        dynamic_cast<CCollectRewardSlot*>(m_director->_LoadCCBByClass(CCollectRewardSlot::kCCBClassName, nullptr));
    ASSERT_NE(collect, nullptr);
    // This timeline belongs to the reward slot's layout, and its name is checked in the same way
    // as the spark's.
    EXPECT_NE(collect->GetCCBAnimationMgr()->findTimeline("cobrar"), nullptr);
}

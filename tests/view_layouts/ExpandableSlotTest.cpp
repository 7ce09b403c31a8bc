// Expandable rows: open and close through their states, panels that keep or drop their rows,
// clipping while the list moves.
#include "ListFixture.h"

#include "view/gui/ExpandableSlot.h"
#include "view/gui/GameScene.h"
#include "view/gui/LayoutNodes.h"


using kengine::Point;
using kengine::Size;

namespace
{
// A minimal expandable row for these tests. It has its own class name and fixture layout, a fixed
// size, and a record that chooses animation and clipping.
class CProbeExpand : public CExpandableSlot
{
public:
    static constexpr const char* kCCBClassName = "probeExpand";
    // The path is joined at compile time from the fixture directory macro and the literal beside
    // it.
    static constexpr const char* kCCBFile = KESTROVA_FIXTURES_DIR "/view_layouts/probeExpand.ccbi";

    class TInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        // clip belongs to the base record and the parameter hides it, hence the this->. animate is
        // the probe's own field, read back in Init.
        TInfo(bool animate, bool clip) : TESlotInitInfo(kCCBClassName), animate(animate) { this->clip = clip; }
        bool animate = false;
    };

    // The base class goes first, and if it refuses the record nothing here is applied. A record of
    // another type is accepted too, but then the animation setting stays as the base left it.
    bool Init(const CSceneLayer::TInitInfo& info) override
    {
        if (!CExpandableSlot::Init(info))
            return false;
        if (const auto* record = dynamic_cast<const TInfo*>(&info))
            SetAnimated(record->animate);
        // The fixed height of 40 is what the position sums in the tests build on.
        setContentSize(Size(200, 40));
        return true;
    }
};

class ExpandTest : public ListTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, since the director it prepares is used on the next
        // line. The loader must be registered before a row is loaded by its class name.
        ListTest::SetUp();
        m_director->GetNodeLoaderLibrary()->registerNodeLoader(CProbeExpand::kCCBClassName,
                                                                CGenericLoader<CProbeExpand>::loader());
    }

    // Returns null if the list could not make the row or made one of another type.
    CProbeExpand* AddExpand(CScrollList* list, bool animate, bool clip = false)
    {
        return dynamic_cast<CProbeExpand*>(list->AddElement(CProbeExpand::TInfo(animate, clip), false));
    }
};
} // namespace

TEST_F(ExpandTest, StatesGoClosedOpeningOpenClosingClosedAndTapsMidwayDoNothing)
{
    CGameScene* scene = StartScene();
    CScrollList* list = MakeList(Vertical());
    Add(list, "below");
    CProbeExpand* row = AddExpand(list, true);
    ASSERT_NE(row, nullptr);
    row->AddSlot(CProbeSlot::TInfo("child", &m_journal));
    int opened = 0, closed = 0;
    // A tiny listener: each event raises the number it points to, so the test sees how often an
    // event fires as well as whether it does.
    struct Counter
    {
        int* count;
        void On(CBaseCCBLayer*) { ++*count; }
    } openCounter{&opened}, closeCounter{&closed};
    // Locals are destroyed in reverse order, so the links go before the counters they point to.
    TVexaEvent<CBaseCCBLayer>::TLink openLink, closeLink;
    openLink.Link(row->GetExpandEvents().eOnOpened, &openCounter, &Counter::On);
    closeLink.Link(row->GetExpandEvents().eOnClosed, &closeCounter, &Counter::On);
    // Locks are compared with this starting number, because the scene may hold some already.
    const int locks = scene->GetInputLocks();

    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosed);
    // Opening shows the panel at once and takes one input lock, which is held until the animation
    // ends.
    row->OnTouch();
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateOpening);
    EXPECT_TRUE(row->GetPanel()->isVisible());
    EXPECT_EQ(scene->GetInputLocks(), locks + 1);
    // OnTouch is called directly here, so the input lock doesn't stand in the way; it is the row's
    // state that turns the second tap down.
    row->OnTouch();
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateOpening) << "a tap while opening does nothing";
    // The extra 0.05 s makes sure that the last frame of the animation has run.
    StepTime(IScrollListHandler::EXPAND_ANIM_TIME + 0.05f);
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateOpen);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(scene->GetInputLocks(), locks);
    // Indexes grow upwards in this list, so an index one less than the row's means the place
    // directly under it.
    EXPECT_EQ(list->GetIndexOf(row->GetPanel()), list->GetIndexOf(row) - 1) << "the panel right below the row";

    row->OnTouch();
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosing);
    row->OnTouch();
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosing) << "a tap while closing does nothing";
    StepTime(IScrollListHandler::EXPAND_ANIM_TIME + 0.05f);
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosed);
    EXPECT_EQ(closed, 1);
    // Closed, the panel is hidden and out of the list, hence index -1, yet it still exists and
    // holds its child for the next opening.
    EXPECT_FALSE(row->GetPanel()->isVisible());
    EXPECT_EQ(list->GetIndexOf(row->GetPanel()), -1);
    EXPECT_EQ(row->GetPanel()->GetSlots().size(), 1u) << "closing by a tap keeps the rows";
}

TEST_F(ExpandTest, RequestOpenBeforeTheListOpensWhenTheListTakesTheRow)
{
    StartScene();
    CScrollList* list = MakeList(Vertical());
    // The row is loaded straight from the director, so it has no list yet.
    auto* row = dynamic_cast<CProbeExpand*>(m_director->_LoadCCBByClass(CProbeExpand::kCCBClassName, nullptr));
    ASSERT_NE(row, nullptr);
    row->Init(CProbeExpand::TInfo(false, false));
    // RequestOpen adds the child at once and returns it, but the row stays closed: there is no
    // list to put the panel in. The wish is kept until AddSlot.
    CBaseCCBSlot* child = row->RequestOpen(CProbeSlot::TInfo("child", &m_journal));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosed);
    list->AddSlot(row, false, -1);
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateOpen) << "unanimated: open within the call";
    EXPECT_GE(list->GetIndexOf(row->GetPanel()), 0);
    // The two elements are the row and its panel; the child counts as part of the panel.
    EXPECT_EQ(list->GetNumElements(), 2);
}

TEST_F(ExpandTest, CloseWithClearEmptiesThePanelAndTheNextRowStartsAtTheBottom)
{
    StartScene();
    CScrollList* list = MakeList(Vertical());
    // Without animation Open and Close finish within the call, so the states can be checked with
    // no frames between.
    CProbeExpand* row = AddExpand(list, false);
    CBaseCCBSlot* first = row->AddSlot(CProbeSlot::TInfo("first", &m_journal, 30));
    CBaseCCBSlot* second = row->AddSlot(CProbeSlot::TInfo("second", &m_journal, 20));
    // Rows stack upwards from 0: the first is 30 high, so the second sits at y 30, and 30 + 20
    // gives a panel height of 50.
    EXPECT_FLOAT_EQ(first->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(second->getPositionY(), 30.0f) << "each new row goes on top";
    EXPECT_EQ(row->GetPanel()->getContentSize(), Size(200, 50));
    row->Open();
    ASSERT_EQ(row->GetState(), CExpandableSlot::eStateOpen);
    // False keeps the child rows in the closed panel; true, further down, removes them and brings
    // its height to 0.
    row->Close(false);
    row->Open();
    EXPECT_EQ(row->GetPanel()->GetSlots().size(), 2u) << "the same rows at the next opening";
    row->Close(true);
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosed);
    EXPECT_TRUE(row->GetPanel()->GetSlots().empty());
    EXPECT_FLOAT_EQ(row->GetPanel()->getContentSize().height, 0.0f);
    CBaseCCBSlot* again = row->AddSlot(CProbeSlot::TInfo("again", &m_journal));
    // The stacking position has to be reset along with the rows. If it were left over, this row
    // would start at 50.
    EXPECT_FLOAT_EQ(again->getPositionY(), 0.0f);
}

TEST_F(ExpandTest, ClippedPanelShowsNoRowAboveTheOwnerWhileTheListMoves)
{
    StartScene();
    CScrollList* list = MakeList(Vertical());
    for (const char* name : {"a", "b"})
        Add(list, name);
    CProbeExpand* row = AddExpand(list, true, true);
    ASSERT_NE(row->GetPanel()->GetClipNode(), nullptr);
    std::vector<CBaseCCBSlot*> children;
    for (const char* name : {"c1", "c2", "c3"})
        children.push_back(row->AddSlot(CProbeSlot::TInfo(name, &m_journal)));
    // Recording is switched on before the opening, so that it covers the frames whose drawn areas
    // are read below.
    kengine::Director::getInstance()->setRecordingVisits(true);
    row->Open();
    // 24 frames at 60 per second are 0.4 s, enough for the row to be open at the end. The check
    // runs after each frame, since rows could stick out for a moment in the middle of the
    // movement.
    for (int frame = 0; frame < 24; ++frame)
    {
        Step(1);
        const float ownerTop = kengine::TestDriver::worldRect(row).getMaxY();
        for (CBaseCCBSlot* child : children)
        {
            const kengine::Rect drawn = kengine::TestDriver::drawnArea(child);
            // A drawn height of zero means that the child is clipped away completely and has no
            // top edge to compare.
            if (drawn.size.height > 0.0f)
            {
                EXPECT_LT(drawn.getMaxY(), ownerTop) << child->getName() << " at frame " << frame;
            }
        }
    }
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateOpen);
    row->Close(true);
    StepTime(0.5f);
    // Clearing the rows also gives up the clip node, so a row added afterwards hangs directly on
    // the panel.
    EXPECT_EQ(row->GetPanel()->GetClipNode(), nullptr) << "given back with the rows";
    CBaseCCBSlot* plain = row->AddSlot(CProbeSlot::TInfo("plain", &m_journal));
    EXPECT_EQ(plain->getParent(), row->GetPanel()) << "rows after a clear are not clipped";
}

namespace
{
// The parameter says whether the opening is animated.
class OpenedRowInView : public ExpandTest, public ::testing::WithParamInterface<bool>
{
};
} // namespace

// A row in the middle of a long list opens its panel of two rows: the list scrolls so that the
// row's top edge is at the top of the view, whether the opening is animated or not.
TEST_P(OpenedRowInView, TheListScrollsTheOpenedRowsTopToTheTopOfTheView)
{
    const bool animated = GetParam();
    CGameScene* scene = StartScene();
    CScrollList* list = MakeList(Vertical());
    Add(list, "a");
    Add(list, "b");
    CProbeExpand* row = AddExpand(list, animated);
    ASSERT_NE(row, nullptr);
    for (const char* name : {"c", "d", "e", "f", "g", "h", "i", "j"})
        Add(list, name);
    row->AddSlot(CProbeSlot::TInfo("child1", &m_journal));
    row->AddSlot(CProbeSlot::TInfo("child2", &m_journal));
    const int locks = scene->GetInputLocks();
    row->Open();
    // Both variants get the same wait, so the list has time to finish moving in either case.
    StepTime(IScrollListHandler::EXPAND_ANIM_TIME + 0.05f);
    ASSERT_EQ(row->GetState(), CExpandableSlot::eStateOpen);
    EXPECT_EQ(scene->GetInputLocks(), locks);
    // Eleven rows and the panel: 520 high; the row is the third from the top.
    EXPECT_FLOAT_EQ(row->getPositionY(), 400.0f);
    // Adding the container's offset turns the list position into a position in the view. It must
    // equal the view's height, which is the top edge.
    const float rowTop = row->getPositionY() + row->getContentSize().height + list->getContainer()->getPositionY();
    EXPECT_FLOAT_EQ(rowTop, list->getViewSize().height);
    // The panel is 80 high and has to end at 400, where the row begins, so there is neither gap
    // nor overlap.
    EXPECT_FLOAT_EQ(row->GetPanel()->getPositionY() + row->GetPanel()->getContentSize().height,
                    row->getPositionY())
        << "the panel right below the row";
}

INSTANTIATE_TEST_SUITE_P(Openings, OpenedRowInView, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Animated" : "AtOnce"); });

// The rows of an open panel are rows of the list: a tap reaches the row under the finger, and
// the owner row above stays open.
TEST_F(ExpandTest, ATapOnAPanelRowReachesThatRowAlone)
{
    StartScene();
    CScrollList::SSLInitInfo info = Vertical();
    info.slotTouchMode = 2;
    CScrollList* list = MakeList(info);
    CProbeExpand* row = AddExpand(list, false);
    ASSERT_NE(row, nullptr);
    row->AddSlot(CProbeSlot::TInfo("child1", &m_journal));
    CBaseCCBSlot* child2 = row->AddSlot(CProbeSlot::TInfo("child2", &m_journal));
    row->Open();
    ASSERT_EQ(row->GetState(), CExpandableSlot::eStateOpen);
    Step(1);
    // Adding and opening may have written entries of their own; clearing the journal leaves just
    // what the taps cause.
    m_journal.clear();
    // This tap goes through the engine's touch handling at the child's place on screen, unlike the
    // direct OnTouch calls in the tests above.
    ASSERT_TRUE(kengine::TestDriver::tap(child2));
    EXPECT_EQ(m_journal, (Journal{"child2 touch"}));
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateOpen);
    // A tap on the owner row closes it.
    ASSERT_TRUE(kengine::TestDriver::tap(row));
    // The row isn't animated, so it is closed as soon as the tap returns.
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosed);
    EXPECT_EQ(m_journal, (Journal{"child2 touch"})) << "no child row heard that tap";
}

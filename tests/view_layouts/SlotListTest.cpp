// List rows and scroll lists: highlight and tap of a row, the order rows are added and stacked
// in, animated insertion and removal under an input lock, touch modes, paging and the tiled
// background.
#include "ListFixture.h"

#include "view/gui/DeformableSprite.h"
#include "view/gui/GameScene.h"

#include "kengine/Touch.h"

#include <algorithm>

namespace
{
// One row setup and what a press and release on it should do.
struct SlotTouchCase
{
    // Used as the test's name suffix, so it must be unique and hold no spaces.
    const char* name;
    bool enabled;
    // When false, the row's highlight node is unbound before the touch.
    bool withHighlight;
    // Expected between press and release; after the release no row is highlighted.
    bool highlightedWhileDown;
    // How many "row touch" entries the journal should hold after the release.
    int touches;
    // Whether the tap sound is expected; a disabled row stays silent.
    bool sound;
};

class SlotTouch : public ListTest, public ::testing::WithParamInterface<SlotTouchCase>
{
};
} // namespace

// Calls the row's touch handlers directly, so the list's own touch handling has no say in the
// result. The press is claimed even by a disabled row; what differs is the highlight, the callback
// and the sound.
TEST_P(SlotTouch, HighlightsUnderTheFingerAndTapCallsOnTouchWithItsSound)
{
    const SlotTouchCase& c = GetParam();
    StartScene();
    CScrollList* list = MakeList(Vertical());
    CProbeSlot* slot = Add(list, "row");
    ASSERT_NE(slot, nullptr);
    slot->Enable(c.enabled);
    if (!c.withHighlight)
    {
        // The node is hidden first, because the row no longer controls it once the binding is
        // cleared by the null assignment.
        slot->GetHighlightNode()->setVisible(false);
        slot->onAssignCCBMemberVariable(slot, "glow", nullptr);
    }
    // Rows are 40 high and stack from the top of a 200 high view, so the first one covers y from
    // 160 to 200 and this point lies in its middle.
    kengine::Touch* touch = MakeTouch(kengine::Point(50, 180));
    // Adding the row has already written its init and button entries.
    m_journal.clear();
    EXPECT_TRUE(slot->ccTouchBegan(touch, nullptr)) << "a row claims the touch";
    EXPECT_EQ(slot->IsHighlighted(), c.highlightedWhileDown);
    slot->ccTouchEnded(touch, nullptr);
    EXPECT_FALSE(slot->IsHighlighted());
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "row touch"), c.touches);
    const std::vector<std::string> played = PlayedSounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "FX_IN"), c.sound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotTouch,
                         ::testing::Values(SlotTouchCase{"Enabled", true, true, true, 1, true},
                                           SlotTouchCase{"Disabled", false, true, false, 0, false},
                                           SlotTouchCase{"WithoutHighlightNode", true, false, false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers two separate rules: a move ends the highlight, and the added event is raised after the
// row's buttons are bound.
TEST_F(ListTest, MoveDropsTheHighlightAndAddedEventComesAfterTheButtons)
{
    StartScene();
    CScrollList* list = MakeList(Vertical());
    CProbeSlot::TInfo info("row", &m_journal);
    auto* slot = dynamic_cast<CProbeSlot*>(list->AddElement(info, false));
    ASSERT_NE(slot, nullptr);
    // Without animation both steps are done by the time AddElement() returns.
    EXPECT_EQ(m_journal, (Journal{"row init", "row buttons"}));
    EXPECT_EQ(slot->GetScrollList(), list);
    kengine::Touch* touch = MakeTouch(kengine::Point(50, 180));
    slot->ccTouchBegan(touch, nullptr);
    // One moved call is enough to drop the highlight, although the touch is still at the same
    // point.
    slot->ccTouchMoved(touch, nullptr);
    EXPECT_FALSE(slot->IsHighlighted());

    // A handler linked to the added event sees the buttons bound.
    struct Watcher
    {
        void OnAdded(CBaseCCBSlot* added) { static_cast<CProbeSlot*>(added)->Note("added"); }
    } watcher;
    TVexaEvent<CBaseCCBSlot>::TLink link;
    // Added with animation on purpose: the added event then waits for the move to end, which
    // leaves time to link a handler to the new row. Without animation the row would be finished
    // before AddElement() returned it.
    CProbeSlot* second = dynamic_cast<CProbeSlot*>(list->AddElement(CProbeSlot::TInfo("second", &m_journal), true));
    ASSERT_NE(second, nullptr);
    link.Link(second->GetEvents().eOnAdded, &watcher, &Watcher::OnAdded);
    // Drops "second init", which was written during the call above.
    m_journal.clear();
    // Longer than the 0.4 seconds of the insertion, so the row is finished within this step.
    StepTime(0.5f);
    EXPECT_EQ(m_journal, (Journal{"second buttons", "second added"}));
}

TEST_F(ListTest, AddListElementsAddsInSortKeyOrderAndSortsTheCallersRecords)
{
    StartScene();
    CScrollList* list = MakeList(Vertical());
    // The records live on the stack and the list gets pointers to them, so the test can look at
    // their order after the call.
    CProbeSlot::TInfo three("three", &m_journal), one("one", &m_journal), two("two", &m_journal);
    three.sortKey = 3;
    one.sortKey = 1;
    two.sortKey = 2;
    std::vector<CBaseCCBSlot::TSlotInitInfoBase*> records = {&three, &one, &two};
    list->AddListElements(records, false);
    // Each row is finished before the next is begun: init and buttons come in pairs, not all inits
    // first.
    EXPECT_EQ(m_journal, (Journal{"one init", "one buttons", "two init", "two buttons", "three init", "three buttons"}));
    // The caller's vector itself is reordered, so code that relies on its old order has to keep a
    // copy.
    EXPECT_EQ(records, (std::vector<CBaseCCBSlot::TSlotInitInfoBase*>{&one, &two, &three}));
    EXPECT_EQ(TopToBottom(list), (std::vector<std::string>{"one", "two", "three"}));
}

namespace
{
// One combination of list order and alignment with the resulting layout.
struct StackCase
{
    const char* name;
    // Puts the newest row on top instead of the oldest.
    bool inverse;
    // Makes a short list rest at the bottom of the view instead of the top.
    bool bottom;
    int rows;
    // May name fewer rows than were added; the comparison then covers the topmost ones.
    std::vector<std::string> topToBottom;
    float topY;        // of the top row, in the content node
    float containerY;  // the content node's position
};

class VerticalStacking : public ListTest, public ::testing::WithParamInterface<StackCase>
{
};
} // namespace

TEST_P(VerticalStacking, RowsStackAsTheListIsSetUp)
{
    const StackCase& c = GetParam();
    StartScene();
    CScrollList* list = MakeList(Vertical(c.inverse, c.bottom));
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g"};
    for (int i = 0; i < c.rows; ++i)
        Add(list, names[i]);
    std::vector<std::string> order = TopToBottom(list);
    // Cuts the order down to the rows the case names. With too few rows it is padded with empty
    // strings, so a missing row still fails the comparison.
    order.resize(c.topToBottom.size());
    EXPECT_EQ(order, c.topToBottom);
    float top = 0.0f;
    // y grows upwards, so the largest y belongs to the top row whatever the list's own order is.
    for (int i = 0; i < list->GetNumElements(); ++i)
        top = std::max(top, list->GetElement(i)->getPositionY());
    EXPECT_FLOAT_EQ(top, c.topY);
    EXPECT_FLOAT_EQ(list->getContainer()->getPositionY(), c.containerY);
}

// Three rows of 40 take 120 of the 200 high view. At the top they sit at 160, 120 and 80; at the
// bottom at 80, 40 and 0. Seven rows are 280 high, so the top row sits at 240 and the container
// moves to 200 - 280 = -80 to show it.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalStacking,
    ::testing::Values(StackCase{"InAddedOrderAtTheTop", false, false, 3, {"a", "b", "c"}, 160, 0},
                      StackCase{"InverseNewestOnTop", true, false, 3, {"c", "b", "a"}, 160, 0},
                      StackCase{"BottomInAddedOrder", false, true, 3, {"a", "b", "c"}, 80, 0},
                      StackCase{"BottomInverseNewestOnTop", true, true, 3, {"c", "b", "a"}, 80, 0},
                      StackCase{"LongerThanTheViewShowsItsTop", false, false, 7, {"a", "b"}, 240, -80}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTest, AnimatedRemovalKeepsTheRowUntilTheMoveEndsUnderAnInputLock)
{
    CGameScene* scene = StartScene();
    // Without a cache set up for this class, the lookup at the end would have no entry to find.
    m_director->_SetupCCBLayerCache(CProbeSlot::kCCBClassName, 4);
    CScrollList* list = MakeList(Vertical());
    CProbeSlot* slot = Add(list, "only");
    // Locks are compared with this count, not with zero, so locks held by the scene itself do not
    // matter.
    const int locks = scene->GetInputLocks();
    m_journal.clear();
    // The list drops the row from its elements at once, while the node stays in the container
    // until the animation ends. Code that counts rows and code that walks the container therefore
    // see different things in between.
    list->RemoveSlot(slot, true);
    EXPECT_EQ(list->GetNumElements(), 0);
    EXPECT_EQ(scene->GetInputLocks(), locks + 1);
    // Stops just before the end of the animation; the next step crosses it.
    StepTime(IScrollListHandler::EXPAND_ANIM_TIME - 0.05f);
    EXPECT_EQ(slot->getParent(), list->getContainer()) << "still shown while the list moves";
    EXPECT_TRUE(m_journal.empty());
    StepTime(0.1f);
    // The removed callback belongs to the end of the animation, together with the return of the
    // lock and of the row.
    EXPECT_EQ(m_journal, (Journal{"only removed"}));
    EXPECT_EQ(scene->GetInputLocks(), locks);
    const auto& cache = m_director->GetCaches().at(CProbeSlot::kCCBClassName);
    ASSERT_EQ(cache.layers.size(), 1u);
    EXPECT_EQ(cache.layers[0], slot) << "given back to the layer cache";
}

TEST_F(ListTest, AnimatedInsertionEasesForPointFourSecondsAndASecondOneFinishesItAtOnce)
{
    CGameScene* scene = StartScene();
    CScrollList* list = MakeList(Vertical());
    // Five rows of 40 fill the 200 high view exactly, so the sixth is the first to make the
    // container move, to 200 - 240 = -40.
    for (const char* name : {"a", "b", "c", "d", "e"})
        Add(list, name);
    const int locks = scene->GetInputLocks();
    CProbeSlot* f = Add(list, "f", true);
    m_journal.clear();
    EXPECT_EQ(scene->GetInputLocks(), locks + 1);
    auto* handler = dynamic_cast<CScrollListVHandler*>(list->GetHandler());
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->IsAnimating());
    // Half of the animation time. The exact position depends on the easing, so it is checked as a
    // range.
    StepTime(0.2f);
    const float halfway = list->getContainer()->getPositionY();
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, -40.0f) << "on its way to -40";
    EXPECT_TRUE(m_journal.empty());
    // A second insertion ends the first one at once.
    Add(list, "g", true);
    // The order shows how the two meet: the new row is initialised first, then the running
    // insertion is finished, which binds the buttons of "f". The buttons of "g" wait for its own
    // animation.
    EXPECT_EQ(m_journal, (Journal{"g init", "f buttons"}));
    EXPECT_EQ(f->GetScrollList(), list);
    EXPECT_EQ(scene->GetInputLocks(), locks + 1) << "the first lock is back, the second held";
    StepTime(IScrollListHandler::EXPAND_ANIM_TIME + 0.05f);
    EXPECT_FALSE(handler->IsAnimating());
    EXPECT_EQ(scene->GetInputLocks(), locks);
    // Seven rows are 280 high, and 200 - 280 = -80. Cutting the first animation short leaves no
    // error in the final position.
    EXPECT_FLOAT_EQ(list->getContainer()->getPositionY(), -80.0f) << "the top row in view";
    EXPECT_EQ(TopToBottom(list).front(), "a");
}

TEST_F(ListTest, ClearDuringAnAnimationGivesItsLockBackAndLeavesNoRowBehind)
{
    CGameScene* scene = StartScene();
    CScrollList* list = MakeList(Vertical());
    CProbeSlot* a = Add(list, "a");
    Add(list, "b");
    const int locks = scene->GetInputLocks();
    // No frame runs between this call and Clear(), so "a" is out of the list's elements but still
    // in the container, and the lock is held.
    list->RemoveSlot(a, true);
    list->Clear();
    EXPECT_EQ(scene->GetInputLocks(), locks);
    EXPECT_EQ(list->getContainer()->getChildrenCount(), 0u) << "the removed row too";
    EXPECT_EQ(list->GetNumElements(), 0);
}

// Puts the three touch modes side by side: 1 takes the touch for scrolling, 2 also passes a tap to
// the row, and 0 refuses it.
TEST_F(ListTest, TouchModeOneScrollsWithoutTouchingRowsAndModeTwoTapsTheRow)
{
    StartScene();
    CScrollList::SSLInitInfo info = Vertical();
    CScrollList* quiet = MakeList(info);
    CProbeSlot* row = Add(quiet, "quiet");
    struct Began
    {
        int count = 0;
        void OnBegan(CScrollList*) { ++count; }
    } began;
    TVexaEvent<CScrollList>::TLink beganLink;
    beganLink.Link(quiet->GetEvents().eOnTouchBegan, &began, &Began::OnBegan);
    // Drops the entries from adding the row, so an empty journal after the tap means that the row
    // heard nothing.
    m_journal.clear();
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(50, 180)));
    EXPECT_TRUE(m_journal.empty()) << "mode 1: no row hears the tap";
    EXPECT_FALSE(row->IsHighlighted());
    EXPECT_EQ(began.count, 1) << "the list took the touch";
    beganLink.Unlink();
    // The next list is made in the same place, so the old one has to go or both would lie under
    // the same tap.
    quiet->removeFromParent();

    info.slotTouchMode = 2;
    CScrollList* live = MakeList(info);
    Add(live, "live");
    int touched = 0;
    struct Counter
    {
        // Points at the test's local counter, which must outlive the link.
        int* count;
        void OnTouched(CBaseCCBSlot*) { ++*count; }
    } counter{&touched};
    TVexaEvent<CBaseCCBSlot>::TLink link;
    link.Link(live->GetEvents().eOnSlotTouched, &counter, &Counter::OnTouched);
    m_journal.clear();
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(50, 180)));
    EXPECT_EQ(m_journal, (Journal{"live touch"}));
    EXPECT_EQ(touched, 1);
    // A drag over the row never ends in a tap.
    m_journal.clear();
    // The finger goes down inside the row and moves 30 units, so the gesture counts as a scroll.
    kengine::TestDriver::drag(kengine::Point(50, 180), kengine::Point(50, 150), 3);
    EXPECT_TRUE(m_journal.empty());
    info.slotTouchMode = 0;
    CScrollList* closed = MakeList(info);
    // Asks the list directly instead of tapping the screen, because the mode 2 list still lies in
    // the same place and could take the tap.
    EXPECT_FALSE(closed->ccTouchBegan(MakeTouch(kengine::Point(50, 180)), nullptr)) << "mode 0 takes nothing";
}

namespace
{
// One drag across pages 200 wide, and the page it should end on.
struct PageCase
{
    const char* name;
    // Reached with GoToNextSlot() before the drag.
    int startPage;
    // Negative moves the finger left, towards the next page.
    float drag; // of the finger along x
    int expectedPage;
    // The container's x at rest: -200 for every page turned.
    float expectedX;
};

class DiscretePaging : public ListTest, public ::testing::WithParamInterface<PageCase>
{
};
} // namespace

TEST_P(DiscretePaging, DragsOfMoreThanFiftyUnitsTurnThePage)
{
    const PageCase& c = GetParam();
    StartScene();
    CScrollList::SSLInitInfo info;
    info.direction = 0;
    info.discrete = true;
    // Without a glide the distance of the drag alone decides whether the page turns.
    info.decelerate = false;
    CScrollList* list = MakeList(info);
    // Pages as wide as the view, so one page is shown at a time.
    for (const char* name : {"p0", "p1", "p2"})
        list->AddElement(CProbeSlot::TInfo(name, &m_journal, 200, 200), false);
    for (int i = 0; i < c.startPage; ++i)
        list->GoToNextSlot();
    // Lets the move to the start page end. Its sounds are then cleared, so the ones counted below
    // belong to the drag.
    StepTime(0.3f);
    kengine::AudioEngine::getInstance()->clearEvents();
    kengine::TestDriver::drag(kengine::Point(100, 100), kengine::Point(100 + c.drag, 100), 5);
    // Time for the page turn or the spring back to finish before the position is read.
    StepTime(0.3f);
    EXPECT_EQ(list->GetHandler()->GetCurrentIndex(), c.expectedPage);
    EXPECT_FLOAT_EQ(list->getContainer()->getPositionX(), c.expectedX);
    const bool paged = c.expectedPage != c.startPage;
    EXPECT_EQ(PlayedSounds(), paged ? std::vector<std::string>{"FX_CARDFLOW"} : std::vector<std::string>{});
}

// The cases sit right at the threshold, and the two directions differ there: towards the next page
// 50 springs back and 51 turns, while towards the previous page 50 already turns and 49 springs
// back.
INSTANTIATE_TEST_SUITE_P(Cases, DiscretePaging,
                         ::testing::Values(PageCase{"FiftyTowardsTheNextSpringsBack", 0, -50, 0, 0},
                                           PageCase{"FiftyOneTurnsToTheNext", 0, -51, 1, -200},
                                           PageCase{"FiftyTowardsThePreviousTurnsBack", 1, 50, 0, 0},
                                           PageCase{"FortyNineTowardsThePreviousSpringsBack", 1, 49, 1, -200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTest, NextSlotOnTheLastPageStaysButMovesSoundsAndTells)
{
    StartScene();
    CScrollList::SSLInitInfo info;
    info.direction = 0;
    info.discrete = true;
    // Inverse: the list's order is the order on screen, so the current row is the one shown.
    info.inverse = true;
    CScrollList* list = MakeList(info);
    for (const char* name : {"p0", "p1"})
        list->AddElement(CProbeSlot::TInfo(name, &m_journal, 200, 200), false);
    int next = 0;
    struct Counter
    {
        int* count;
        // The event passes no list: its argument is null, so a handler must not use it.
        void OnNext(CScrollList* none)
        {
            EXPECT_EQ(none, nullptr);
            ++*count;
        }
    } counter{&next};
    TVexaEvent<CScrollList>::TLink link;
    link.Link(list->GetEvents().eOnNextSlot, &counter, &Counter::OnNext);
    list->GoToNextSlot();
    // Already on the last of two pages. The index stays at 1, yet the event and the sound come
    // again, which is why both are counted as 2 below.
    list->GoToNextSlot();
    EXPECT_EQ(list->GetHandler()->GetCurrentIndex(), 1);
    EXPECT_EQ(list->GetCurrSlot()->getName(), "p1");
    StepTime(0.3f);
    EXPECT_FLOAT_EQ(list->getContainer()->getPositionX(), -200.0f);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(PlayedEffects().size(), 2u);
    list->GoToPreviousSlot();
    // The second call starts at index 0 and has to stay there.
    list->GoToPreviousSlot();
    EXPECT_EQ(list->GetHandler()->GetCurrentIndex(), 0) << "never below the first page";
    // With no rows left the call must still return normally, and the current slot is null.
    list->Clear();
    list->GoToNextSlot();
    EXPECT_EQ(list->GetCurrSlot(), nullptr) << "an empty list has no page";
}

TEST_F(ListTest, RowsOutsideTheViewAreHidden)
{
    StartScene();
    CScrollList* list = MakeList(Vertical());
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        Add(list, name);
    // Visibility is brought up to date on a frame, not at the moment a row is added or the offset
    // changes.
    Step(1);
    // The content shows its top 200 of 280: "g" (the bottom row, 0 to 40) is out of view.
    EXPECT_FALSE(list->GetElement(0)->isVisible());
    EXPECT_TRUE(list->GetElement(6)->isVisible());
    // Offset 0 shows the content from 0 to 200. The top row, "a", covers 240 to 280 and drops out,
    // while "g" comes into view.
    list->setContentOffset(kengine::Point(0, 0));
    Step(1);
    EXPECT_TRUE(list->GetElement(0)->isVisible());
    EXPECT_FALSE(list->GetElement(6)->isVisible());
}

TEST_F(ListTest, TiledBackgroundCoversTheContentAndTheBounceMarginsOnBothSides)
{
    StartScene();
    CScrollList::SSLInitInfo info;
    info.direction = 0;
    info.background = KESTROVA_FIXTURES_DIR "/engine/tile32.png";
    CScrollList* list = MakeList(info);
    ASSERT_NE(list, nullptr);
    CTileableSprite* bg = list->GetBackground();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), list->getContainer()) << "it scrolls with the rows";
    // The 200 x 200 view and the bounce margin of 60 on each side.
    EXPECT_EQ(bg->GetSize(), kengine::Size(320, 320));
    // The sprite starts one margin before the content on both axes, and its size of 200 + 2 * 60 =
    // 320 reaches one margin past it.
    EXPECT_EQ(bg->getPosition(), kengine::Point(-60, -60));
    // One row 50 wide: the content is narrower than the view, so the sprite reaches back over the gap.
    list->AddElement(CProbeSlot::TInfo("a", &m_journal, 40, 50), false);
    EXPECT_EQ(bg->GetSize(), kengine::Size(320, 320));
    // The row leaves 200 - 50 = 150 of the view empty, so the sprite starts 150 further left than
    // the margin alone would put it, at -210.
    EXPECT_EQ(bg->getPosition(), kengine::Point(-(60 + 150), -60));
    // Five rows, 250 wide: wider than the view.
    for (const char* name : {"b", "c", "d", "e"})
        list->AddElement(CProbeSlot::TInfo(name, &m_journal, 40, 50), false);
    // Once the content is wider than the view, the width follows the content: 250 plus the two
    // margins is 370. The height still follows the view.
    EXPECT_EQ(bg->GetSize(), kengine::Size(250 + 120, 320));
    EXPECT_EQ(bg->getPosition(), kengine::Point(-60, -60));
    // Four rows of 50 remain, exactly the width of the view, so the gap is 0 and the size is back
    // at 320.
    list->RemoveSlot(list->GetElement(0), false);
    EXPECT_EQ(bg->GetSize(), kengine::Size(320, 320)) << "a removal resizes it too";
    EXPECT_EQ(bg->getPosition(), kengine::Point(-(60 + 0), -60));
}

namespace
{
// A vertical alignment and margin with the height at which rows should then sit.
struct RowLineCase
{
    const char* name;
    // Passed to the list as text; a word it does not know counts as "bottom".
    const char* alignment;
    // Added to the aligned height, so a positive margin moves the row up.
    int verticalMargin;
    float rowY; // in the content node, for the list's 200-high content
};

class HorizontalRows : public ListTest, public ::testing::WithParamInterface<RowLineCase>
{
};
} // namespace

TEST_P(HorizontalRows, LineUpAfterTheOthersAtTheirAlignmentAndKeepTheirPlacesOnARemoval)
{
    const RowLineCase& c = GetParam();
    StartScene();
    CScrollList::SSLInitInfo info;
    info.direction = 0;
    info.verticalAlignment = c.alignment;
    info.verticalMargin = c.verticalMargin;
    // These two give the x values below: the first row at 10, the second at 10 + 50 + 5 = 65, the
    // third at 65 + 55 = 120.
    info.initialOffset = 10;
    info.slotOffset = 5;
    CScrollList* list = MakeList(info);
    ASSERT_NE(list, nullptr);
    for (const char* name : {"a", "b", "c"})
        ASSERT_NE(list->AddElement(CProbeSlot::TInfo(name, &m_journal, 40, 50), false), nullptr);
    // Each row starts where the content ended: the initial offset, then width and offset per row.
    const struct
    {
        const char* name;
        float x;
    } expected[] = {{"a", 10}, {"b", 65}, {"c", 120}};
    for (const auto& row : expected)
    {
        kengine::Node* slot = list->getContainer()->getChildByName(row.name);
        ASSERT_NE(slot, nullptr) << row.name;
        EXPECT_EQ(slot->getPosition(), kengine::Point(row.x, c.rowY)) << row.name;
    }
    // The newest row goes first in the list but stays last on screen.
    EXPECT_EQ(list->GetElement(0)->getName(), "c");
    // 120 + 50 = 170: the offset after the last row is not part of the content size.
    EXPECT_FLOAT_EQ(list->getContentSize().width, 170.0f) << "up to the last row's right edge";
    EXPECT_EQ(m_journal, (Journal{"a init", "a buttons", "b init", "b buttons", "c init", "c buttons"}))
        << "a row is in the list as soon as it is placed";

    // Index 2 is the oldest row, because new rows go to the front of the list.
    list->RemoveSlot(list->GetElement(2), false); // "a"
    EXPECT_EQ(list->getContainer()->getChildByName("a"), nullptr);
    // The remaining rows do not close up: the place of "a" stays empty on screen.
    EXPECT_EQ(list->getContainer()->getChildByName("b")->getPosition(), kengine::Point(65, c.rowY));
    EXPECT_EQ(list->getContainer()->getChildByName("c")->getPosition(), kengine::Point(120, c.rowY));
    // The length counts an offset after every row, so two rows give 10 + 2 * 55 = 120, although
    // "c" still stands at x = 120.
    EXPECT_FLOAT_EQ(list->GetContentLength(), 120.0f);
}

// In content 200 high, "top" is 200, "center" 100 and "bottom" 0, each plus the margin, as in 100
// + 7 = 107. The row's own height of 40 takes no part in it. "middle" is not a known word, so it
// gives 0 + 3 = 3.
INSTANTIATE_TEST_SUITE_P(Alignments, HorizontalRows,
                         ::testing::Values(RowLineCase{"Top", "top", 0, 200}, RowLineCase{"Center", "center", 0, 100},
                                           RowLineCase{"CenterWithMargin", "center", 7, 107},
                                           RowLineCase{"Bottom", "bottom", 0, 0},
                                           RowLineCase{"AnyOtherTextIsBottom", "middle", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's scroll layer (drag damping, glide, brake, bounce, whole-unit rest), the layout
// list classes configured from their properties, and the layout scroll of another layout.
#include "ListFixture.h"

#include "view/gui/BaseScrollLayer.h"
#include "view/gui/GenericScrollList.h"

#include "kengine/Scheduler.h"

#include <cmath>

using kengine::Point;
using kengine::Size;

namespace
{
// Builds on ListTest with a ready layer, a bouncing setup and a loop that lets a glide run out.
// The tests call StartScene() first, because MakeLayer() adds the layer to m_scene. With a 200
// high view over 600 high content the container's y runs from -400 (top shown) to 0 (bottom
// shown), and the positions in the tests are measured against those two ends.
class ScrollLayerTest : public ListTest
{
protected:
    // A vertical layer of 100 x 200 over 100 x 600 at the scene's origin.
    CBaseScrollLayer* MakeLayer(CBaseScrollLayer::SBSLInitInfo info)
    {
        // A width of zero stands for "not set", so a test can override one size and leave the
        // other to the defaults. A size with a height but no width is replaced as a whole.
        if (info.viewSize.width == 0.0f)
            info.viewSize = Size(100, 200);
        if (info.contentSize.width == 0.0f)
            info.contentSize = Size(100, 600);
        // Set after the caller's record is read, so a direction given by a test is overwritten.
        info.direction = 1;
        auto* layer = new CBaseScrollLayer();
        EXPECT_TRUE(layer->Init(info));
        // Gives up the creating reference, so the layer has to hang in the scene before the frame
        // below runs. Callers get a borrowed pointer.
        layer->autorelease();
        m_scene->GetFirstTopNode()->addChild(layer);
        Step(1);
        return layer;
    }

    // The margin is vertical only and the sizes stay unset, so MakeLayer() fills them in unless
    // the test does.
    static CBaseScrollLayer::SBSLInitInfo Bouncing()
    {
        CBaseScrollLayer::SBSLInitInfo info;
        info.bounceZone = true;
        info.bounceMargin = Point(0, 60);
        return info;
    }

    // The frame limit keeps a layer that never settles from hanging the run. Reaching it is not
    // reported, so a test that depends on rest has to check IsDecelerating() itself.
    static void StepUntilStill(CBaseScrollLayer* layer, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && layer->IsDecelerating(); ++i)
            Step(1);
    }
};

// One damping step: the state before it and the scroll distance left after it.
struct BrakeCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold no spaces.
    const char* name;
    // Distance from an end within which the speed is capped; 0 switches the cap off.
    float brake;
    // The container's y, between -400 and 0.
    float position;
    // Scroll distance before the step; positive moves the container towards 0, negative towards
    // -400.
    float velocity;
    float expected;
};

class GlideBrake : public ScrollLayerTest, public ::testing::WithParamInterface<BrakeCase>
{
};
} // namespace

TEST_P(GlideBrake, SpeedShrinksAndIsCappedNearTheEnds)
{
    const BrakeCase& c = GetParam();
    StartScene();
    CBaseScrollLayer::SBSLInitInfo info;
    info.brakeDistance = c.brake;
    CBaseScrollLayer* layer = MakeLayer(info);
    // Position and distance are set by hand and no frame runs in between, so the single call below
    // is the only damping applied.
    layer->getContainer()->setPosition(Point(0, c.position));
    layer->setScrollDistance(Point(0, c.velocity));
    layer->ReduceScrollDistance(kFrame);
    EXPECT_NEAR(layer->getScrollDistance().y, c.expected, 1e-4f);
}

// Plain damping turns 20 into 20 * 0.95 = 19. At -50 the end at 0 is 50 away, inside the brake
// distance of 100, so 19 is cut to 15. At -350 the end at -400 is just as near and the cap applies
// with the opposite sign. A distance of -20 at -50 leads away from the near end, so it is damped
// to -19 and not capped. At -200 both ends are 200 away.
INSTANTIATE_TEST_SUITE_P(Cases, GlideBrake,
                         ::testing::Values(BrakeCase{"NoBrakeShrinksByFivePercent", 0, -200, 20, 19},
                                           BrakeCase{"FiftyFromTheEndCapsAtFifteen", 100, -50, 20, 15},
                                           BrakeCase{"AtTheEndCapsAtZero", 100, 0, 20, 0},
                                           BrakeCase{"FiftyFromTheOtherEnd", 100, -350, -20, -15},
                                           BrakeCase{"AwayFromTheEndIsNotCapped", 100, -50, -20, -19},
                                           BrakeCase{"OutsideTheBrakeZone", 100, -200, 20, 19}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollLayerTest, GlideMovesAtMostTenUnitsAFrameAndStopsBelowPointSix)
{
    StartScene();
    CBaseScrollLayer* layer = MakeLayer(CBaseScrollLayer::SBSLInitInfo());
    layer->getContainer()->setPosition(Point(0, -200));
    // The distance is larger than a frame may move: -200 goes to -210, not to -225.
    layer->setScrollDistance(Point(0, -25));
    layer->DisplaceContent(kFrame);
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionY(), -210.0f);
    // Scheduling the glide step by hand puts the layer in its decelerating state without a drag,
    // so the check after ReduceScrollDistance() shows whether that call ended the glide.
    layer->schedule(kengine::schedule_selector(&CBaseScrollLayer::DecelerateScrolling));
    layer->setScrollDistance(Point(0, 0.62f));
    layer->ReduceScrollDistance(kFrame);
    EXPECT_FALSE(layer->IsDecelerating()) << "0.589 is below 0.6";
    // The glide has just been ended, so it has to be scheduled again. This time 0.64 * 0.95 =
    // 0.608 stays above the limit of 0.6.
    layer->schedule(kengine::schedule_selector(&CBaseScrollLayer::DecelerateScrolling));
    layer->setScrollDistance(Point(0, 0.64f));
    layer->ReduceScrollDistance(kFrame);
    EXPECT_TRUE(layer->IsDecelerating());
}

TEST_F(ScrollLayerTest, ReleasedDragGlidesOnAndRestsOnWholeUnits)
{
    StartScene();
    CBaseScrollLayer* layer = MakeLayer(CBaseScrollLayer::SBSLInitInfo());
    // Halfway between the ends, which leaves the glide 200 units of room.
    layer->setContentOffset(Point(0, -200));
    kengine::TestDriver::touchDown(Point(50, 150));
    // Steps of 9.7 (140.3, 130.6, 120.9, 111.2) keep the container off whole units during the
    // drag, so a whole position after the release must come from rounding. The release at 101.5
    // continues at the same pace.
    for (float y = 140.3f; y > 105; y -= 9.7f)
        kengine::TestDriver::touchMove(Point(50, y));
    kengine::TestDriver::touchUp(Point(50, 101.5f));
    const float released = layer->getContainer()->getPositionY();
    EXPECT_EQ(released, std::round(released)) << "FixBlur at the release";
    EXPECT_TRUE(layer->IsDecelerating());
    Step(1);
    // The glide keeps the direction of the drag, which was downwards.
    EXPECT_LT(layer->getContainer()->getPositionY(), released);
    StepUntilStill(layer);
    EXPECT_FALSE(layer->IsDecelerating());
    EXPECT_LT(layer->getContainer()->getPositionY(), released - 50.0f) << "the glide went on";
}

TEST_F(ScrollLayerTest, WithoutBounceOrDecelerationAReleaseStopsWhereItIs)
{
    StartScene();
    CBaseScrollLayer::SBSLInitInfo info;
    // With the glide switched off the release itself has to leave the layer at rest: 150 - 116.6 =
    // 33.4 units down from -200 gives -233.4.
    info.decelerate = false;
    CBaseScrollLayer* layer = MakeLayer(info);
    layer->setContentOffset(Point(0, -200));
    kengine::TestDriver::drag(Point(50, 150), Point(50, 116.6f), 4);
    EXPECT_FALSE(layer->IsDecelerating());
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionY(), -233.0f) << "-233.4 rounded";
    // Half a minute's worth of checks is not needed: a late glide or spring would show within
    // these frames.
    Step(30);
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionY(), -233.0f);
}

TEST_F(ScrollLayerTest, ShortContentRestsAtTheTopAndIsPushedBackThere)
{
    StartScene();
    CBaseScrollLayer::SBSLInitInfo info = Bouncing();
    // Content of 100 in a view of 200 rests with its top at the view's top, at y = 200 - 100 =
    // 100. The bounce margin of 60 then allows 160 at most and 40 at least.
    info.contentSize = Size(100, 100);
    CBaseScrollLayer* layer = MakeLayer(info);
    EXPECT_EQ(layer->getMaxInset(), Point(0, 160)) << "the top rest (100) plus the margin";
    EXPECT_EQ(layer->getMinInset(), Point(0, 40));
    layer->setContentOffset(Point(0, 100));
    // The finger goes down 40 units from the rest position. Undamped, the container would end at
    // 100 - 40 = 60, so a value above 60 proves the drag was held back.
    kengine::TestDriver::drag(Point(50, 150), Point(50, 110), 4);
    const float pulled = layer->getContainer()->getPositionY();
    EXPECT_LT(pulled, 100.0f);
    EXPECT_GT(pulled, 60.0f) << "the drag out of the zone is damped";
    StepUntilStill(layer);
    // The spring may come to rest a little short of the exact position, hence the tolerance. The
    // check after it makes sure the container did move back up.
    EXPECT_NEAR(layer->getContainer()->getPositionY(), 100.0f, 6.0f) << "back at the top";
    EXPECT_GT(layer->getContainer()->getPositionY(), pulled);
}

TEST_F(ScrollLayerTest, DraggingFurtherOutOfTheBounceZoneGetsHarder)
{
    StartScene();
    CBaseScrollLayer* layer = MakeLayer(Bouncing());
    // 30 units past the end at 0, with a margin of 60, gives a force of 30 / 60 = 0.5. Its
    // negative sign points back towards the content.
    layer->getContainer()->setPosition(Point(0, 30));
    EXPECT_FLOAT_EQ(layer->CalcBounceForce().y, -0.5f) << "half the margin beyond the end";
    // The sign of the scroll distance decides the factor: further out is slowed to 1 - 0.5 = 0.5,
    // while the way back keeps the full 1.0.
    layer->setScrollDistance(Point(0, 5));
    EXPECT_FLOAT_EQ(layer->CalcScrollDragFactors().y, 0.5f) << "outwards";
    layer->setScrollDistance(Point(0, -5));
    EXPECT_FLOAT_EQ(layer->CalcScrollDragFactors().y, 1.0f) << "back in";
    layer->getContainer()->setPosition(Point(0, -100));
    EXPECT_EQ(layer->CalcBounceForce(), Point(0, 0)) << "inside the ends";
}

TEST_F(ScrollLayerTest, GlideStartsOnlyWhenTheLastFingerLeaves)
{
    StartScene();
    CBaseScrollLayer* layer = MakeLayer(CBaseScrollLayer::SBSLInitInfo());
    layer->setContentOffset(Point(0, -200));
    // The last argument tells the fingers apart; both are down before either one moves.
    kengine::TestDriver::touchDown(Point(50, 150), 0);
    kengine::TestDriver::touchDown(Point(60, 150), 1);
    kengine::TestDriver::touchMove(Point(50, 120), 0);
    kengine::TestDriver::touchUp(Point(50, 120), 0);
    EXPECT_FALSE(layer->IsDecelerating()) << "a second finger is still down";
    // The remaining finger makes moves of its own, so there is a scroll distance to glide on when
    // it leaves.
    kengine::TestDriver::touchMove(Point(60, 130), 1);
    kengine::TestDriver::touchMove(Point(60, 120), 1);
    kengine::TestDriver::touchUp(Point(60, 120), 1);
    EXPECT_TRUE(layer->IsDecelerating());
}

// A finger lifted while the layer is hidden still leaves it: kept, it would refuse every later one.
TEST_F(ScrollLayerTest, ReleaseWhileHiddenStartsNoGlideButLetsTheFingerGo)
{
    StartScene();
    CBaseScrollLayer* layer = MakeLayer(CBaseScrollLayer::SBSLInitInfo());
    layer->setContentOffset(Point(0, -200));
    kengine::TestDriver::touchDown(Point(50, 150));
    // This move gives the layer a scroll distance, so the missing glide below is due to the layer
    // being hidden and not to a finger that stood still.
    kengine::TestDriver::touchMove(Point(50, 130));
    layer->setVisible(false);
    kengine::TestDriver::touchUp(Point(50, 120));
    EXPECT_FALSE(layer->IsDecelerating());
    EXPECT_TRUE(layer->getTouches().empty());
    EXPECT_FALSE(layer->isDragging());
    layer->setVisible(true);
    EXPECT_TRUE(kengine::TestDriver::touchDown(Point(50, 150))) << "the next finger is taken";
    kengine::TestDriver::touchUp(Point(50, 150));
}

TEST_F(ScrollLayerTest, LayoutListsTakeTheirPropertiesAndShowIndicators)
{
    StartScene();
    auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
    kengine::Node* root = reader->readNodeGraphFromFile(std::string(KESTROVA_FIXTURES_DIR) + "/view_layouts/probeList.ccbi",
                                                        nullptr, Size(320, 480));
    reader->release();
    ASSERT_NE(root, nullptr);
    m_scene->GetFirstTopNode()->addChild(root);
    auto* list = dynamic_cast<CVList*>(root->getChildByName("list"));
    auto* strip = dynamic_cast<CHList*>(root->getChildByName("strip"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(strip, nullptr);
    // Checked before the list gets a successful Init(), so these values come from the layout
    // file's properties.
    EXPECT_EQ(list->GetSlotType(), "probeSlot");
    EXPECT_TRUE(list->IsSlotButton());
    // The refusal does no lasting harm: the same list accepts a proper record further down.
    EXPECT_FALSE(list->Init(CBaseCCBLayer::TCCBInitInfo())) << "a list needs a list record";

    kengine::Node* above = kengine::Node::create();
    kengine::Node* below = kengine::Node::create();
    root->addChild(above);
    root->addChild(below);
    CGenericScrollList::TGLInitInfo info;
    info.moreAbove = above;
    info.moreBelow = below;
    ASSERT_TRUE(list->Init(info));
    CScrollList* scroll = list->GetScrollList();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getViewSize(), Size(200, 200));
    EXPECT_TRUE(scroll->GetHandler()->IsInverse());
    EXPECT_FLOAT_EQ(scroll->GetContentLength(), 8.0f) << "the initial offset";
    // Six rows make the content 8 + 6 * 42 = 260 long, 60 more than the view, so there is
    // something to scroll to.
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        list->AddElement(CProbeSlot::TInfo(name, &m_journal), false);
    EXPECT_FLOAT_EQ(scroll->GetContentLength(), 8.0f + 6 * (40 + 2)) << "rows and slot offsets";
    // The indicators follow the scroll position on the next frame, so a frame has to pass before
    // they are read.
    Step(1);
    EXPECT_FALSE(above->isVisible()) << "the list shows its top";
    EXPECT_TRUE(below->isVisible());
    // Offset 0 shows the bottom of the content, which swaps the two indicators.
    scroll->setContentOffset(Point(0, 0));
    Step(1);
    EXPECT_TRUE(above->isVisible());
    EXPECT_FALSE(below->isVisible());

    kengine::Node* left = kengine::Node::create();
    kengine::Node* right = kengine::Node::create();
    root->addChild(left);
    root->addChild(right);
    CGenericScrollList::TGLInitInfo stripInfo;
    stripInfo.moreAbove = left;
    stripInfo.moreBelow = right;
    ASSERT_TRUE(strip->Init(stripInfo));
    EXPECT_TRUE(strip->GetScrollList()->IsDiscrete());
    CBaseCCBSlot* first = strip->AddElement(CProbeSlot::TInfo("h", &m_journal, 30, 80), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), Point(0, 10)) << "centred (60 / 2) less the vertical margin";
    Step(1);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible()) << "a horizontal list hides both";
    // Hiding the outer list must reach the scroll list it holds.
    strip->setVisible(false);
    EXPECT_FALSE(strip->GetScrollList()->isVisible());
}

TEST_F(ScrollLayerTest, LayoutScrollScrollsAnotherLayoutAndGivesItBack)
{
    StartScene();
    // Sets up the cache for this layout class, where End() puts the content and the second Init()
    // finds it.
    m_director->_SetupCCBLayerCache(CProbeSlot::kCCBClassName, 2);
    auto* scroll = new CCCBScroll();
    scroll->autorelease();
    scroll->setContentSize(Size(100, 20));
    // The properties are fed in by hand the way a layout file would deliver them, and before
    // Init(), which builds the scroll from them.
    scroll->HandleCustomStringProp("container", CProbeSlot::kCCBClassName);
    scroll->HandleCustomStringProp("direction", "horizontal");
    // A text that is not understood must not reset the direction set by the line above.
    scroll->HandleCustomStringProp("direction", "sideways");
    m_scene->GetFirstTopNode()->addChild(scroll);
    CCCBScroll::TCCBScrollInitInfo info;
    info.bounceZone = true;
    info.bounceMargin = Point(30, 0);
    ASSERT_TRUE(scroll->Init(info));
    CBaseScrollLayer* layer = scroll->GetScrollLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(scroll->GetDirectionValue(), 0) << "an unknown text leaves the direction";
    EXPECT_EQ(layer->getDirection(), kengine::kScrollViewDirectionHorizontal);
    EXPECT_EQ(layer->getContainer(), scroll->GetContentLayer());
    // The view takes the scroll node's own size, while the content size comes from the layout
    // being scrolled.
    EXPECT_EQ(layer->getViewSize(), Size(100, 20));
    EXPECT_EQ(layer->getContentSize(), Size(200, 40));
    EXPECT_TRUE(layer->IsBounceZone());
    // Kept so that the layout can be recognised in the cache after End() has cleared the scroll's
    // own pointers.
    CBaseCCBLayer* content = scroll->GetContentLayer();
    scroll->End();
    EXPECT_EQ(scroll->GetScrollLayer(), nullptr);
    EXPECT_EQ(m_director->GetCaches().at(CProbeSlot::kCCBClassName).layers.size(), 1u);
    EXPECT_EQ(m_director->GetCaches().at(CProbeSlot::kCCBClassName).layers[0], content);
    // The properties are not given again: they outlast End(), and the second use needs just the
    // record.
    ASSERT_TRUE(scroll->Init(info));
    EXPECT_EQ(scroll->GetContentLayer(), content) << "the same layout, from the cache";
    EXPECT_EQ(scroll->getChildrenCount(), 1u) << "one scroll layer, not one more per use";
}

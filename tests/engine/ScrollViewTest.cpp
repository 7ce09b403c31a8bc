// The scroll view: a finger drags the container along its direction after a small threshold,
// never beyond the insets; a release glides on and slows down; a bouncing container is brought
// back within its ends; children go into the container and are clipped to the view.
#include "EngineFixture.h"

#include "kengine/Scheduler.h"
#include "kengine/ScrollView.h"
#include "kengine/Sprite.h"
#include "kengine/TestDriver.h"

using namespace kengine;

namespace
{
class Recorder : public ScrollViewDelegate
{
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
    void scrollViewDidZoom(ScrollView*) override {}
    int scrolled = 0;
};

class ScrollViewTest : public EngineTest
{
protected:
    // A vertical view of 100 x 200 at (20, 40) over a container of 100 x 600.
    ScrollView* MakeView()
    {
        Scene* scene = runScene();
        ScrollView* view = ScrollView::create(Size(100, 200));
        view->setPosition(Point(20, 40));
        view->setDirection(kScrollViewDirectionVertical);
        view->setContentSize(Size(100, 600));
        // The view calls the recorder on later touches and frames, so it is a fixture member and
        // not a local of this method.
        view->setDelegate(&m_recorder);
        scene->addChild(view);
        step(1);
        return view;
    }

    // The glide runs as a method scheduled on the view, so it lasts exactly as long as that
    // selector is scheduled.
    static bool Gliding(ScrollView* view)
    {
        return view->isScheduled(schedule_selector(&ScrollView::deaccelerateScrolling));
    }

    Recorder m_recorder;
};
} // namespace

// The ends follow from both sizes: the lowest offset is 200 - 600 = -400 and the highest is 0. The
// insets add a fifth of the view on each side, 40 vertically, which gives -440 and 40 for y.
TEST_F(ScrollViewTest, ContentSizeIsTheContainersAndTheViewSizeIsItsOwn)
{
    ScrollView* view = MakeView();
    EXPECT_EQ(view->getContentSize(), Size(100, 600));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(100, 600));
    EXPECT_EQ(view->getViewSize(), Size(100, 200));
    EXPECT_EQ(view->minContainerOffset(), Point(0, -400));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    EXPECT_EQ(view->getMaxInset(), Point(20, 40)) << "a fifth of the view beyond each end";
    EXPECT_EQ(view->getMinInset(), Point(-20, -440));
    // Position plus half the view size: (20 + 50, 40 + 100). Half the content size would give y =
    // 340, above the visible part.
    EXPECT_EQ(TestDriver::worldCenter(view), Point(70, 140)) << "the visible area's centre";
    Node* child = Node::create();
    view->addChild(child);
    EXPECT_EQ(child->getParent(), view->getContainer());
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongItsDirectionAfterTheThreshold)
{
    ScrollView* view = MakeView();
    view->setContentOffset(Point(0, -200));
    EXPECT_TRUE(TestDriver::touchDown(Point(70, 140)));
    EXPECT_TRUE(view->isDragging());
    TestDriver::touchMove(Point(72, 144));
    EXPECT_FALSE(view->isTouchMoved()) << "within the threshold";
    EXPECT_EQ(view->getContentOffset(), Point(0, -200));
    // The offset moves by the whole 30 points from the touch-down at y = 140, so the small move to
    // 144 must not have shifted the reference point. The 20 points sideways are dropped.
    TestDriver::touchMove(Point(90, 170));
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Point(0, -170)) << "only the vertical part";
    TestDriver::touchMove(Point(90, 160));
    EXPECT_EQ(view->getContentOffset(), Point(0, -180));
    EXPECT_EQ(view->getScrollDistance(), Point(0, -10));
    EXPECT_GT(m_recorder.scrolled, 0);
    TestDriver::touchUp(Point(90, 160));
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(Gliding(view));
}

TEST_F(ScrollViewTest, ReleaseGlidesOnAndSlowsDown)
{
    ScrollView* view = MakeView();
    view->setContentOffset(Point(0, -100));
    TestDriver::touchDown(Point(70, 150));
    // Four equal moves of 10 points bring the offset from -100 to -140 and leave -10 as the last
    // distance, which the first frame of the glide adds in full: -150.
    for (float y = 140; y >= 110; y -= 10)
        TestDriver::touchMove(Point(70, y));
    ASSERT_EQ(view->getContentOffset(), Point(0, -140));
    TestDriver::touchUp(Point(70, 110));
    step(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -150.0f) << "the last move carries on";
    // Enough frames for the glide to die out by itself. The bounds check that it ran over 100
    // points further and stopped short of the end at -400, so no bounce is mixed in.
    step(120);
    EXPECT_FALSE(Gliding(view));
    const float rest = view->getContentOffset().y;
    EXPECT_LT(rest, -250.0f);
    EXPECT_GT(rest, -400.0f);
    step(10);
    EXPECT_EQ(view->getContentOffset().y, rest) << "it stays where the glide ended";
}

TEST_F(ScrollViewTest, DragBeyondTheEndStopsAtTheInsetAndBouncesBack)
{
    ScrollView* view = MakeView();
    TestDriver::touchDown(Point(70, 100));
    TestDriver::touchMove(Point(70, 130));
    // The moves add up to 30 + 50 = 80, yet the offset is held at 40, the inset. The release must
    // then bring it back to 0 within 30 frames.
    TestDriver::touchMove(Point(70, 180));
    EXPECT_EQ(view->getContentOffset(), Point(0, 40)) << "held at the inset";
    TestDriver::touchUp(Point(70, 180));
    step(30);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0)) << "back at its end";
}

TEST_F(ScrollViewTest, WithoutBounceOffsetsStayWithinTheEnds)
{
    ScrollView* view = MakeView();
    view->setBounceable(false);
    // Without bounce the limit is the end, not the inset: 50 becomes 0 although the inset lies at
    // 40, and -900 becomes -400.
    view->setContentOffset(Point(0, 50));
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    view->setContentOffset(Point(0, -900));
    EXPECT_EQ(view->getContentOffset(), Point(0, -400));
    view->setContentOffset(Point(0, -120), true);
    // After 4 frames the offset must lie strictly between start and target; 5 more complete the
    // move, so 9 frames cover the whole animation.
    step(4);
    EXPECT_GT(view->getContentOffset().y, -400.0f) << "on its way";
    EXPECT_LT(view->getContentOffset().y, -120.0f);
    step(5);
    EXPECT_EQ(view->getContentOffset(), Point(0, -120)) << "an animated offset takes 0.15 s";
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrHiddenAreNotClaimed)
{
    ScrollView* view = MakeView();
    EXPECT_FALSE(TestDriver::tapAt(Point(200, 140)));
    view->setVisible(false);
    EXPECT_FALSE(TestDriver::tapAt(Point(70, 140)));
}

TEST_F(ScrollViewTest, ChildrenAreClippedToTheView)
{
    ScrollView* view = MakeView();
    Node* inside = Node::create();
    inside->setContentSize(Size(100, 50));
    inside->setPosition(Point(0, 100));
    Node* across = Node::create();
    across->setContentSize(Size(100, 50));
    across->setPosition(Point(0, 180));
    Node* outside = Node::create();
    outside->setContentSize(Size(100, 50));
    outside->setPosition(Point(0, 300));
    for (Node* node : {inside, across, outside})
        view->addChild(node);
    director()->setRecordingVisits(true);
    step(1);
    EXPECT_EQ(TestDriver::drawnArea(inside), Rect(20, 140, 100, 50));
    // The view covers y from 40 to 240. This node starts at 40 + 180 = 220 and is 50 high, so 20
    // remain; the one at 40 + 300 = 340 lies wholly above and draws nothing until clipping is off.
    EXPECT_EQ(TestDriver::drawnArea(across), Rect(20, 220, 100, 20)) << "the part inside the view";
    EXPECT_EQ(TestDriver::drawnArea(outside).size, Size());
    view->setClippingToBounds(false);
    step(1);
    EXPECT_EQ(TestDriver::drawnArea(outside), Rect(20, 340, 100, 50));
}

TEST_F(ScrollViewTest, ASecondFingerDoesNotDragAndTheViewForgetsTouchesWhenItLeaves)
{
    ScrollView* view = MakeView();
    view->setContentOffset(Point(0, -200));
    TestDriver::touchDown(Point(70, 140), 0);
    TestDriver::touchDown(Point(80, 150), 1);
    EXPECT_EQ(view->getTouches().size(), 2u);
    TestDriver::touchMove(Point(70, 180), 0);
    EXPECT_EQ(view->getContentOffset(), Point(0, -200)) << "two fingers do not drag";
    // Leaving the parent may drop the last reference, so the test holds its own while it still
    // reads the view, and gives it back afterwards.
    view->retain();
    view->removeFromParent();
    EXPECT_TRUE(view->getTouches().empty());
    EXPECT_FALSE(view->isDragging());
    view->release();
    TestDriver::touchUp(Point(70, 180), 0);
    TestDriver::touchUp(Point(80, 150), 1);
}

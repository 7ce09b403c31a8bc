/*
 * Drives a game scene through its life, its stack of layers and its queue of transitions, and
 * checks the outcome after a known number of frames or seconds. Pushes and pops are queued and
 * hold an input lock while they wait or run, so the tests step the clock before they look at the
 * stack. Several read the queue before stepping, to see what was decided at the call itself.
 * StackNames lists the top layer first, and the probe layers write their hooks and touches into
 * m_journal, which is cleared where earlier entries would get in the way.
 */
#include "SceneFixture.h"

#include "support/LogCapture.h"
#include "system/ResourceMgr.h"
#include "system/core/GameTimeMgr.h"
#include "view/gui/LoadingLayer.h"

#include "kengine/Sprite.h"
#include "kengine/Touch.h"

#include <algorithm>

namespace
{
// Matches a whole journal line at any position, for tests that care that a hook ran but not when.
bool Contains(const Journal& journal, const std::string& line)
{
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}

// A screen that also ticks with the game clock.
class CTickingLayer : public CProbeLayer, public IVexaTickable
{
public:
    // Does nothing, because the test only asks whether the clock still lists the layer.
    void Tick() override {}
};
} // namespace

using GameSceneTest = SceneTest;

TEST_F(GameSceneTest, InitBuildsTheFourChildrenAndTheTouchBases)
{
    CGameScene* scene = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    ASSERT_TRUE(scene->IsInitialised());
    const std::vector<kengine::Node*>& children = scene->getChildren();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], scene->GetGameLayerContainer());
    EXPECT_EQ(children[1], scene->GetOverlayLayer());
    EXPECT_EQ(children[2], scene->GetFirstTopNode());
    EXPECT_EQ(children[3], scene->GetSecondTopNode());
    // A lower number is served first, so group 0 precedes groups 1 and 2, which start from the
    // same base, and group 3 comes last. These are the values before any layer has taken
    // priorities from them.
    EXPECT_EQ(scene->GetTouchBase(3), 10000);
    EXPECT_EQ(scene->GetTouchBase(1), 100);
    EXPECT_EQ(scene->GetTouchBase(2), 100);
    EXPECT_EQ(scene->GetTouchBase(0), 50);
    EXPECT_EQ(scene->GetStateId(), CGameScene::eStateInit);
    // Init alone makes neither a block layer nor a current layer. Both arrive once the scene has
    // entered.
    EXPECT_EQ(scene->GetBlockLayer(), nullptr);
    EXPECT_EQ(scene->GetCurrentLayer(), nullptr);
}

TEST_F(GameSceneTest, EnteringRunsTheSceneAndPushesTheRootAtTheNextUpdate)
{
    m_scene = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    m_director->Start(m_scene);
    Step(1); // the scene enters
    EXPECT_EQ(CGameScene::GetRunningScene(), m_scene);
    EXPECT_EQ(m_scene->GetStateId(), CGameScene::eStateRun);
    ASSERT_NE(m_scene->GetBlockLayer(), nullptr);
    // The single lock belongs to the root's push, which is queued but has not run. It is what puts
    // the block layer into the overlay.
    EXPECT_EQ(m_scene->GetInputLocks(), 1);
    EXPECT_EQ(m_scene->GetBlockLayer()->getParent(), m_scene->GetOverlayLayer());
    EXPECT_TRUE(m_scene->GetLayerStack().empty());

    Step(1);
    ASSERT_NE(m_scene->GetRootLayer(), nullptr);
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
    EXPECT_EQ(m_scene->GetRootLayer()->getParent(), m_scene->GetGameLayerContainer());
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
    // With the last lock gone the block layer is moved to the director's back stage and kept there
    // for the next lock, not destroyed.
    EXPECT_EQ(m_scene->GetBlockLayer()->getParent(), m_director->GetBackStage());
    EXPECT_FALSE(m_scene->HasPendingTransitions());
}

TEST_F(GameSceneTest, EndingWhileTheRootPushIsQueuedFreesTheRootOnce)
{
    m_scene = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    m_director->Start(m_scene);
    Step(1); // entered: the root's push waits for the next update
    ASSERT_TRUE(m_scene->HasPendingTransitions());
    // The root is already known to the scene while its push is still waiting, so it is referred to
    // from two places. End has to clear both and may let go of the layer only once.
    ASSERT_NE(m_scene->GetRootLayer(), nullptr);
    m_scene->End();
    EXPECT_EQ(m_scene->GetRootLayer(), nullptr);
    EXPECT_FALSE(m_scene->HasPendingTransitions());
}

TEST_F(GameSceneTest, ThreePushesInOneFrameArriveOnePerTransition)
{
    CGameScene* scene = StartScene();
    CProbeLayer* a = Make("a", Screen(CSceneLayer::eEntryAnimRight));
    CProbeLayer* b = Make("b", Screen(CSceneLayer::eEntryAnimRight));
    CProbeLayer* c = Make("c", Screen(CSceneLayer::eEntryAnimRight));
    scene->PushLayer(a);
    scene->PushLayer(b);
    scene->PushLayer(c);
    // Each push takes its lock at the call, while the stack stays as it was until the next update.
    EXPECT_EQ(scene->GetInputLocks(), 3);
    EXPECT_EQ(scene->GetTransitionQueue().size(), 3u);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"root"}));

    // A layer joins the stack when its slide starts, not when it ends.
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"a", "root"}));
    EXPECT_TRUE(scene->IsTransitionRunning());
    StepTime(0.3f);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"a", "root"})) << "a slide lasts 0.4 s";
    // 0.3 + 0.1 s completes the first slide. The same update gives back its lock, 3 - 1 = 2, and
    // already starts the next push, so b is on the stack without a frame in between.
    StepTime(0.1f);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"b", "a", "root"}));
    EXPECT_EQ(scene->GetInputLocks(), 2);
    StepTime(0.4f);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"c", "b", "a", "root"}));
    StepTime(0.4f);
    EXPECT_FALSE(scene->HasPendingTransitions());
    EXPECT_EQ(scene->GetInputLocks(), 0);
    // The arriving layer hears of its push before the layer below it does, and it hears of the end
    // only after its slide. That is why b's begin precedes a's notice, and why b's end comes
    // before c's begin.
    EXPECT_EQ(m_journal,
              Journal({"a OnPushBegin", "a OnPushFinished", "b OnPushBegin", "a OnBeingPushed",
                       "b OnPushFinished", "c OnPushBegin", "b OnBeingPushed", "c OnPushFinished"}));
}

TEST_F(GameSceneTest, PushesWithoutAnimationAllRunInOneUpdate)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("a"));
    scene->PushLayer(Make("b"));
    // A transition without animation ends in the update that starts it, and that update goes on
    // with the queue until it is empty or something takes time. Both pushes are therefore done
    // after one step, in call order.
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"b", "a", "root"}));
    EXPECT_EQ(scene->GetInputLocks(), 0);
}

struct SlideCase
{
    const char* name;
    bool push;
    CSceneLayer::ELayerEntryAnim anim;
    // Whether the layer that is not entering or revealed travels too. In a push from the right the
    // layer below stays at 0 when this is false and goes to -320 when it is true.
    bool slideBelow;
    // Where the entering (push) or revealed (pop) layer starts, and where the other layer goes.
    float layerStart;
    float otherTarget;
};

class GameSceneSlideTest : public SceneTest, public ::testing::WithParamInterface<SlideCase>
{
};

// Checks the start, the end of the movement and the end of the transition separately. In a push
// the new layer moves in over the old one; in a pop the revealed layer takes that part and the
// leaving one is the other. The animation value 7 names no known slide, so both layers stay at 0,
// yet the queue is still held for the full time.
TEST_P(GameSceneSlideTest, LayersSlideByTheWindowWidthAndEndAfterFourTenths)
{
    const SlideCase& c = GetParam();
    CGameScene* scene = StartScene();
    CProbeLayer* below = Make("below");
    scene->PushLayer(below);
    // In a push case the lower layer settles first, so the transition measured later is the only
    // one in the queue.
    if (c.push)
        Step(1);
    CProbeLayer* top = Make("top", Screen(c.push ? c.anim : CSceneLayer::eEntryAnimNone, c.slideBelow));
    if (c.push)
    {
        scene->PushLayer(top);
    }
    else
    {
        scene->PushLayer(top);
        Step(1);
        // The top layer went in without animation and gets its real one only now, so the pop is
        // the first thing that slides. The pop then asks for the layer's own animation and finds
        // this one.
        top->SetDisplayConfig(Screen(c.anim, c.slideBelow));
        scene->PopLayer(CSceneLayer::eEntryAnimOwn);
    }
    CSceneLayer* moving = c.push ? static_cast<CSceneLayer*>(top) : below;
    CSceneLayer* other = c.push ? static_cast<CSceneLayer*>(below) : top;
    // In the pop cases this layer leaves the scene when the transition ends. The extra hold keeps
    // the pointer valid until the release at the end.
    other->retain();

    Step(1); // the transition starts in this update
    EXPECT_FLOAT_EQ(moving->getPositionX(), c.layerStart);
    EXPECT_TRUE(moving->isVisible());
    StepTime(0.3f);
    // The layers reach their targets after 0.3 s, while the transition stays open until 0.4 s, so
    // positions and queue are checked at different moments.
    EXPECT_NEAR(moving->getPositionX(), 0.0f, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), c.otherTarget, 1e-3f);
    EXPECT_TRUE(scene->HasPendingTransitions()) << "the slide ends 0.1 s after the move";
    StepTime(0.1f);
    EXPECT_FALSE(scene->HasPendingTransitions());
    EXPECT_EQ(scene->GetInputLocks(), 0);
    other->release();
}

// The window is 320 points wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameSceneSlideTest,
    ::testing::Values(
        SlideCase{"PushFromRight", true, CSceneLayer::eEntryAnimRight, false, 320, 0},
        SlideCase{"PushFromRightSlidingBelow", true, CSceneLayer::eEntryAnimRight, true, 320, -320},
        SlideCase{"PushFromLeft", true, CSceneLayer::eEntryAnimLeft, false, -320, 0},
        SlideCase{"PushFromLeftSlidingBelow", true, CSceneLayer::eEntryAnimLeft, true, -320, 320},
        SlideCase{"PopToRight", false, CSceneLayer::eEntryAnimRight, false, 0, 320},
        SlideCase{"PopToRightSlidingBelow", false, CSceneLayer::eEntryAnimRight, true, -320, 320},
        SlideCase{"PopToLeft", false, CSceneLayer::eEntryAnimLeft, false, 0, -320},
        SlideCase{"PopToLeftSlidingBelow", false, CSceneLayer::eEntryAnimLeft, true, 320, -320},
        SlideCase{"UnknownAnimationStillTakesItsTime", true, static_cast<CSceneLayer::ELayerEntryAnim>(7),
                  true, 0, 0}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

struct PriorityCase
{
    const char* name;
    int group;
    // After two pushes of the group: the second layer, its child, and the group's base.
    int layerPriority;
    int childPriority;
    // Equals the child's priority in all three cases, for example 46 and 46 for group 0: the base
    // comes to rest on the lowest number handed out, and the next layer of the group starts below
    // it.
    int baseAfter;
    // The base once only the root is left. For group 3 this is 9997 and not 10000, because the
    // root keeps the numbers it took.
    int baseBefore;
};

class GameScenePriorityTest : public SceneTest, public ::testing::WithParamInterface<PriorityCase>
{
};

TEST_P(GameScenePriorityTest, EachGroupHandsOutPrioritiesBelowItsBase)
{
    const PriorityCase& c = GetParam();
    CGameScene* scene = StartScene();
    CSceneLayer::TDisplayConfig display;
    display.touchGroup = c.group;
    CProbeLayer* first = Make("first", display);
    CProbeLayer* second = Make("second", display);
    kengine::Layer* child = kengine::Layer::create();
    // The child is attached before the push, since priorities are handed out to the layer together
    // with what is below it.
    second->addChild(child);
    scene->PushLayer(first);
    scene->PushLayer(second);
    Step(1);
    EXPECT_EQ(second->getTouchPriority(), c.layerPriority);
    EXPECT_EQ(child->getTouchPriority(), c.childPriority);
    EXPECT_EQ(scene->GetTouchBase(c.group), c.baseAfter);
    EXPECT_LT(second->getTouchPriority(), first->getTouchPriority()) << "the later layer comes first";

    // Both pops are queued before the step. Afterwards the base must be back at its earlier value,
    // or every push and pop would move the group further down.
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"root"}));
    EXPECT_EQ(scene->GetTouchBase(c.group), c.baseBefore) << "pops give the bases back";
}

INSTANTIATE_TEST_SUITE_P(Groups, GameScenePriorityTest,
                         ::testing::Values(PriorityCase{"Tutorial", 0, 47, 46, 46, 50},
                                           PriorityCase{"Popups", 1, 97, 96, 96, 100},
                                           // The root layer took 9999 and 9997 already.
                                           PriorityCase{"Screens", 3, 9993, 9991, 9991, 9997}),
                         [](const ::testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

TEST_F(GameSceneTest, TouchesReachOnlyTheTopLayerOfTheFirstGroup)
{
    CGameScene* scene = StartScene();
    CSceneLayer::TDisplayConfig overlaid = Screen();
    // Without this the last screen would hide the popup, and the order of the groups could not be
    // seen.
    overlaid.hideBelow = false;
    scene->PushLayer(Make("screenA"));
    scene->PushLayer(Make("popup", Popup()));
    // A screen pushed after the popup, both left visible: the popup's group still comes first.
    scene->PushLayer(Make("screenB", overlaid));
    CProbeLayer* tutorial = Make("tutorial", Popup(0));
    tutorial->setContentSize(kengine::Size(100, 100)); // the lower left corner only
    scene->PushLayer(tutorial);
    Step(1);
    CSceneLayer* popup = LayerNamed("popup");
    ASSERT_TRUE(popup->isVisible());
    m_journal.clear();

    // The first point lies inside the tutorial's 100 by 100 corner. The second misses it and falls
    // through to the next group, the popup. Two taps give exactly two entries, so a touch that was
    // taken goes no further.
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(50, 50)));
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(200, 300)));
    EXPECT_EQ(m_journal, Journal({"tutorial touch", "popup touch"}));

    // A hidden layer takes no touches, so the tap now reaches the screens, where the one pushed
    // later has the lower number.
    popup->setVisible(false);
    m_journal.clear();
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(200, 300)));
    EXPECT_EQ(m_journal, Journal({"screenB touch"})) << "the later screen precedes the earlier one";
}

TEST_F(GameSceneTest, QueuedTransitionsSwallowTouchesThroughTheBlockLayer)
{
    CGameScene* scene = StartScene();
    CProbeLayer* a = Make("a");
    scene->PushLayer(a);
    Step(1);
    scene->PushLayer(Make("b", Screen(CSceneLayer::eEntryAnimRight)));
    m_journal.clear();
    // The push is queued but no frame has run, so its lock alone must already stop the touch from
    // reaching the layer on top.
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(160, 240)));
    EXPECT_TRUE(m_journal.empty()) << "the block layer took it";
    // Half a second covers the 0.4 s slide, after which the lock is gone and the new top layer
    // gets the same tap.
    StepTime(0.5f);
    EXPECT_EQ(scene->GetInputLocks(), 0);
    m_journal.clear();
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(160, 240)));
    EXPECT_EQ(m_journal, Journal({"b touch"}));
}

TEST_F(GameSceneTest, PopupKeepsTheScreenVisibleAndAFullScreenHidesItWithoutExit)
{
    CGameScene* scene = StartScene();
    CProbeLayer* screen = Make("screen");
    scene->PushLayer(screen);
    scene->PushLayer(Make("popup", Popup()));
    Step(1);
    EXPECT_TRUE(screen->isVisible());
    // The root was hidden by the full screen above it, not by the popup, which hides nothing.
    EXPECT_FALSE(scene->GetRootLayer()->isVisible());

    scene->PopLayer(CSceneLayer::eEntryAnimOwn);
    // The pop of the popup is still waiting when this push is queued behind it, so the full screen
    // ends up directly above the screen.
    scene->PushLayer(Make("full", Screen(CSceneLayer::eEntryAnimRight, true)));
    StepTime(0.5f);
    ASSERT_EQ(StackNames(), std::vector<std::string>({"full", "screen", "root"}));
    EXPECT_FALSE(screen->isVisible());
    // The covered screen is only made invisible. It stays a running child of its container, so no
    // exit hook may appear in the journal.
    EXPECT_TRUE(screen->isRunning());
    EXPECT_EQ(screen->getParent(), scene->GetGameLayerContainer());
    EXPECT_FALSE(Contains(m_journal, "screen onExit"));

    // Popping the full screen shows the screen again at its place.
    scene->PopLayer(CSceneLayer::eEntryAnimOwn);
    StepTime(0.5f);
    EXPECT_TRUE(screen->isVisible());
    // The full screen was pushed with the layer below sliding along, which moved this one out of
    // the window. The pop has to bring it back to 0.
    EXPECT_FLOAT_EQ(screen->getPositionX(), 0.0f);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"screen", "root"}));
}

TEST_F(GameSceneTest, ReplaceRemovesTheLayerBelowWhenThePushEnds)
{
    CGameScene* scene = StartScene();
    CProbeLayer* old = Make("old");
    scene->PushLayer(old);
    Step(1);
    // The replaced layer is taken down when the push ends, and the test still wants to question it
    // afterwards.
    old->retain();
    scene->ReplaceLayer(Make("new", Screen(CSceneLayer::eEntryAnimRight)));
    Step(1);
    // Both layers are on the stack while the new one slides in, so the old one stays visible below
    // it. It is ended and removed only when the 0.4 s are over.
    EXPECT_EQ(StackNames(), std::vector<std::string>({"new", "old", "root"}));
    StepTime(0.4f);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"new", "root"}));
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_FALSE(old->IsInitialised());
    EXPECT_TRUE(Contains(m_journal, "old End"));
    old->release();
}

TEST_F(GameSceneTest, ReplacingTheRootMakesTheNewLayerTheRoot)
{
    CGameScene* scene = StartScene();
    CProbeLayer* fresh = Make("fresh");
    scene->ReplaceLayer(fresh);
    Step(1);
    // The replaced layer was the only one on the stack, so the new one also takes over its role,
    // including the rule that a pop leaves the root alone.
    EXPECT_EQ(scene->GetRootLayer(), fresh);
    EXPECT_EQ(scene->GetLayerStack().size(), 1u);
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    EXPECT_FALSE(scene->HasPendingTransitions()) << "the root is never popped";
}

TEST_F(GameSceneTest, PushThenPopInOneFrameCancelsThePush)
{
    CGameScene* scene = StartScene();
    CProbeLayer* layer = Make("layer");
    layer->retain();
    // The count is taken after the test's own hold, so the differences below show what the queue
    // adds and gives back.
    const unsigned int holdsBefore = layer->retainCount();
    scene->PushLayer(layer);
    EXPECT_EQ(layer->retainCount(), holdsBefore + 1);
    EXPECT_EQ(scene->GetInputLocks(), 1);
    // The top layer to be is the one whose push still waits, so the pop removes that push instead
    // of adding an entry. Hold and lock are returned at once, and no hook ever runs because the
    // layer never reached the stack.
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    EXPECT_EQ(layer->retainCount(), holdsBefore);
    EXPECT_EQ(scene->GetInputLocks(), 0);
    EXPECT_FALSE(scene->HasPendingTransitions());
    Step(1);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_TRUE(m_journal.empty());
    layer->release();
}

TEST_F(GameSceneTest, TwoPopsTakeTheTopAndTheLayerBelowAndAThirdIsRefused)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("a"));
    scene->PushLayer(Make("b"));
    Step(1);
    testsupport::LogCapture log;
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    EXPECT_EQ(scene->GetPendingPops(), 1);
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    EXPECT_EQ(scene->GetPendingPops(), 2);
    // This refers to the scene's own queue, not to a copy, so the size read after the refused pop
    // is the current one.
    const std::vector<CGameScene::STransitionInfo>& queue = scene->GetTransitionQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].otherLayer->getName(), "b");
    // The second pop looks past the layer that is already due to leave and takes the next one
    // down. With three layers on the stack and two pops waiting only the root would be left for a
    // third, which is logged and adds neither an entry nor a lock.
    EXPECT_EQ(queue[1].otherLayer->getName(), "a");
    EXPECT_FALSE(log.Contains("too much pops"));
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    EXPECT_EQ(log.Count("CGameScene::PopLayer - too much pops"), 1);
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(scene->GetInputLocks(), 2);
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"root"}));
    EXPECT_EQ(scene->GetPendingPops(), 0);
}

TEST_F(GameSceneTest, PopHooksRunInOrderAndOnlyTheLastPopRevealsWithBeingPopped)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("a"));
    scene->PushLayer(Make("b"));
    scene->PushLayer(Make("c"));
    Step(1);
    m_journal.clear();
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(1);
    // Layer b gets no notice when c goes, since b is about to leave as well. Only the last pop of
    // the run tells the layer that will stay, a, and it does so before b's own hooks begin.
    EXPECT_EQ(m_journal, Journal({"c OnPopBegin", "c OnPopFinished", "c End", "c onExit", "a OnBeingPopped",
                                  "b OnPopBegin", "b OnPopFinished", "b End", "b onExit"}));
}

struct PopAnimCase
{
    const char* name;
    CSceneLayer::ELayerEntryAnim own;
    // Kept as a plain number and cast at the call: -1 asks for the layer's own animation, while 0
    // and 2 force none and left.
    int requested;
    bool slides;
};

class GameScenePopAnimTest : public SceneTest, public ::testing::WithParamInterface<PopAnimCase>
{
};

TEST_P(GameScenePopAnimTest, MinusOneUsesTheLayersOwnAnimationAndOthersOverrideIt)
{
    const PopAnimCase& c = GetParam();
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("top", Screen()));
    Step(1);
    // Set after the push, so that the push itself never slides and the step below measures the pop
    // alone.
    static_cast<CProbeLayer*>(scene->GetCurrentLayer())->SetDisplayConfig(Screen(c.own));
    scene->PopLayer(static_cast<CSceneLayer::ELayerEntryAnim>(c.requested));
    Step(1);
    // One step is enough to tell the cases apart: a pop without animation is already finished, a
    // sliding one is still in the queue.
    EXPECT_EQ(scene->HasPendingTransitions(), c.slides);
    StepTime(0.4f);
    EXPECT_FALSE(scene->HasPendingTransitions());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameScenePopAnimTest,
    ::testing::Values(PopAnimCase{"OwnSlide", CSceneLayer::eEntryAnimRight, -1, true},
                      PopAnimCase{"OwnNone", CSceneLayer::eEntryAnimNone, -1, false},
                      PopAnimCase{"NoneOverridesOwnSlide", CSceneLayer::eEntryAnimRight, 0, false},
                      PopAnimCase{"LeftOverridesOwnNone", CSceneLayer::eEntryAnimNone, 2, true}),
    [](const ::testing::TestParamInfo<PopAnimCase>& info) { return info.param.name; });

TEST_F(GameSceneTest, WaitPopupBlocksTheQueueUntilItIsPopped)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("screen"));
    CProbeLayer* wait = Make("wait", Popup(2));
    scene->PushLayer(wait);
    CProbeLayer* later = Make("later", Popup());
    scene->PushLayer(later);
    // The update runs the first two pushes and stops after the wait popup, although the third
    // would need no time either.
    Step(1);
    EXPECT_TRUE(scene->IsBlocked());
    EXPECT_EQ(StackNames(), std::vector<std::string>({"wait", "screen", "root"}));
    EXPECT_EQ(wait->getTouchPriority(), 99);
    Step(3);
    EXPECT_EQ(scene->GetTransitionQueue().size(), 1u) << "the push waits behind the wait popup";
    // The one lock left belongs to the push that is waiting, which keeps input closed for as long
    // as the queue is held up.
    EXPECT_EQ(scene->GetInputLocks(), 1);

    // The wait popup closes with the layer-less form: the pop cancels no push, goes to the head
    // and unblocks.
    EXPECT_FALSE(scene->PopLayer(wait)) << "the waiting push will be on top";
    EXPECT_TRUE(scene->PopLayer(nullptr));
    EXPECT_FALSE(scene->IsBlocked());
    const std::vector<CGameScene::STransitionInfo>& queue = scene->GetTransitionQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].type, CGameScene::eTransitPop);
    EXPECT_EQ(queue[1].layer, later);
    // The pop stands at the head, so the wait popup is gone before the waiting push runs. The
    // other order would put the new layer on top of it.
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"later", "screen", "root"}));
    EXPECT_EQ(scene->GetInputLocks(), 0);
}

TEST_F(GameSceneTest, WaitPopupOverTheRootAloneClosesWithPushesWaiting)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("wait", Popup(2)));
    scene->PushLayer(Make("first"));
    scene->PushLayer(Make("second"));
    Step(1);
    ASSERT_TRUE(scene->IsBlocked());
    testsupport::LogCapture log;
    // Two pushes are waiting, and outside a wait the pop would cancel the newest of them. Here it
    // has to take the popup, the only layer above the root, and both pushes still arrive in their
    // order in the next update.
    scene->PopLayer(CSceneLayer::eEntryAnimOwn);
    EXPECT_FALSE(log.Contains("too much pops"));
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"second", "first", "root"}));
    EXPECT_EQ(scene->GetInputLocks(), 0);
}

// The answer depends on the stack as it will be once the queue has run, not on what is shown. No
// step separates the calls, so each one is judged against the entries left by those before it: c,
// then b, then a become the top to be.
TEST_F(GameSceneTest, PopLayerWithALayerPopsOnlyTheLayerThatWillBeOnTop)
{
    CGameScene* scene = StartScene();
    CProbeLayer* a = Make("a");
    CProbeLayer* b = Make("b");
    CProbeLayer* c = Make("c");
    scene->PushLayer(a);
    scene->PushLayer(b);
    scene->PushLayer(c);
    Step(1);

    EXPECT_FALSE(scene->PopLayer(b));
    EXPECT_FALSE(scene->HasPendingTransitions());
    EXPECT_TRUE(scene->PopLayer(c));
    EXPECT_FALSE(scene->PopLayer(c)) << "c is already leaving";
    EXPECT_TRUE(scene->PopLayer(b));
    EXPECT_TRUE(scene->PopLayer(a)) << "two queued pops take the top down twice";
    EXPECT_EQ(scene->GetTransitionQueue().size(), 3u);

    CProbeLayer* d = Make("d");
    // Makes four entries. The pop of d then takes its own push out again and leaves the three
    // pops.
    scene->PushLayer(d);
    EXPECT_FALSE(scene->PopLayer(a)) << "a queued push will be on top";
    EXPECT_TRUE(scene->PopLayer(d));
    EXPECT_EQ(scene->GetTransitionQueue().size(), 3u) << "popping d cancelled its push";
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"root"}));
}

TEST_F(GameSceneTest, PopToRootLayerRunsFourPopsWithoutAnimationInTheNextUpdate)
{
    CGameScene* scene = StartScene();
    for (const char* name : {"a", "b", "c", "d"})
        scene->PushLayer(Make(name, Screen(CSceneLayer::eEntryAnimRight, true)));
    // Four slides of 0.4 s need 1.6 s, so all the layers have arrived by now.
    StepTime(2.0f);
    ASSERT_EQ(StackNames(), std::vector<std::string>({"d", "c", "b", "a", "root"}));
    CProbeLayer* late = Make("late", Screen(CSceneLayer::eEntryAnimRight));
    scene->PushLayer(late);
    scene->PopToRootLayer();
    const std::vector<CGameScene::STransitionInfo>& queue = scene->GetTransitionQueue();
    ASSERT_EQ(queue.size(), 4u) << "the waiting push was dropped";
    for (const CGameScene::STransitionInfo& info : queue)
    {
        EXPECT_EQ(info.type, CGameScene::eTransitPop);
        EXPECT_EQ(info.display.entryAnim, CSceneLayer::eEntryAnimNone);
    }
    // One lock for each pop. The push that was dropped has returned its own, otherwise this would
    // be 5.
    EXPECT_EQ(scene->GetInputLocks(), 4);
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"root"}));
    EXPECT_EQ(scene->GetInputLocks(), 0);
    EXPECT_TRUE(scene->GetRootLayer()->isVisible());
    // The pushes moved the layers below them aside, so the root must be brought back to its place
    // even though the pops have no animation.
    EXPECT_FLOAT_EQ(scene->GetRootLayer()->getPositionX(), 0.0f);
}

TEST_F(GameSceneTest, PopToRootDuringASlideStillLeavesOnlyTheRoot)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("a"));
    scene->PushLayer(Make("b"));
    Step(1);
    scene->PushLayer(Make("c", Screen(CSceneLayer::eEntryAnimRight)));
    Step(1);
    ASSERT_TRUE(scene->IsTransitionRunning());
    testsupport::LogCapture log;
    // Three layers stand above the root, the sliding one included. Its push is no longer a waiting
    // one that could be dropped, so it needs a pop like the others.
    scene->PopToRootLayer();
    EXPECT_FALSE(log.Contains("too much pops")) << "the sliding push is already on the stack";
    // The slide runs to its end first, within 0.4 s. The three pops take no time and follow in the
    // same update.
    StepTime(0.5f);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"root"}));
    EXPECT_EQ(scene->GetInputLocks(), 0);
}

TEST_F(GameSceneTest, InputLocksCountAndOnlyTheLastUnlockParksTheBlockLayer)
{
    CGameScene* scene = StartScene();
    kengine::Node* backStage = m_director->GetBackStage();
    scene->LockInput();
    scene->LockInput();
    // Two locks less one leave the count at 1, so the block layer has to stay and swallow the tap.
    scene->UnlockInput();
    EXPECT_EQ(scene->GetBlockLayer()->getParent(), scene->GetOverlayLayer());
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(10, 10))) << "swallowed by the block layer";
    scene->UnlockInput();
    EXPECT_EQ(scene->GetBlockLayer()->getParent(), backStage);

    // Below zero a lock only counts and the block layer stays parked.
    scene->UnlockInput();
    scene->LockInput();
    EXPECT_EQ(scene->GetInputLocks(), 0);
    EXPECT_EQ(scene->GetBlockLayer()->getParent(), backStage);
    scene->LockInput();
    EXPECT_EQ(scene->GetBlockLayer()->getParent(), scene->GetOverlayLayer());
    scene->UnlockInput();
}

TEST_F(GameSceneTest, LockedBeforeTheSceneRunsTheBlockLayerStartsInTheOverlay)
{
    m_scene = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    // Queued before the scene has a block layer, so the lock is already counted when that layer is
    // made. It must then start in the overlay and not in the back stage.
    m_scene->PushLayer(Make("early"));
    m_director->Start(m_scene);
    Step(1);
    EXPECT_EQ(m_scene->GetBlockLayer()->getParent(), m_scene->GetOverlayLayer());
    Step(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"root", "early"}))
        << "the early push ran first, the root went on top of it";
    EXPECT_EQ(m_scene->GetBlockLayer()->getParent(), m_director->GetBackStage());
}

TEST_F(GameSceneTest, PopRemovesATickingLayerFromTheGameClock)
{
    CGameTimeMgr clock;
    CVexaTimeMgr::TInitInfo info;
    ASSERT_TRUE(clock.Init(info));
    CGameScene* scene = StartScene();
    CTickingLayer* layer = new CTickingLayer();
    layer->Init(CSceneLayer::TInitInfo(true, false));
    scene->PushLayer(layer);
    // Drops the reference that came with new. The queue has its own hold on the layer by now.
    layer->release();
    Step(1);
    clock.AddTickableObj(layer);
    ASSERT_TRUE(clock.IsTickable(layer));
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    // Checked before the next step: the clock lets go of the layer at the call, while the layer
    // itself is still on the stack.
    EXPECT_FALSE(clock.IsTickable(layer));
    Step(1);
    clock.End();
}

TEST_F(GameSceneTest, ReenteringTheSceneKeepsItsStack)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("screen"));
    Step(1);
    CGameScene* over = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    m_director->PushScene(over);
    // The second scene covers the first, which leaves the stage and comes back after the pop.
    // Entering again must not queue another root or leave a lock behind.
    Step(2);
    m_director->PopScene();
    Step(2);
    EXPECT_EQ(CGameScene::GetRunningScene(), scene);
    EXPECT_EQ(StackNames(), std::vector<std::string>({"screen", "root"}));
    EXPECT_EQ(scene->GetInputLocks(), 0);
}

TEST_F(GameSceneTest, EndTakesEveryLayerDownWithQueuedPushesAndLimbo)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("a"));
    Step(1);
    scene->PushLayer(Make("b", Screen(CSceneLayer::eEntryAnimRight)));
    scene->PushLayer(Make("waiting"));
    // One step puts b on the stack in the middle of its slide and leaves the last push in the
    // queue.
    Step(1);
    CProbeLayer* leaving = Make("leaving");
    scene->GetSecondTopNode()->addChild(leaving);
    // A layer taken out of this node is not dropped at once but kept in limbo. End therefore meets
    // four situations together: a settled layer, a sliding one, a queued one and one in limbo.
    leaving->removeFromParent();
    ASSERT_EQ(scene->GetLimboSize(), 1u);
    scene->End();
    EXPECT_FALSE(scene->IsInitialised());
    EXPECT_TRUE(scene->GetLayerStack().empty());
    EXPECT_FALSE(scene->HasPendingTransitions());
    EXPECT_EQ(scene->GetLimboSize(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(Contains(m_journal, "a End"));
    EXPECT_TRUE(Contains(m_journal, "leaving End"));
}

TEST_F(GameSceneTest, DimmedPopupShowsATintedSnapshotThatAnyPopRemoves)
{
    CGameScene* scene = StartScene();
    CProbeLayer* screen = Make("screen");
    scene->PushLayer(screen);
    Step(1);
    CProbeLayer* popup = Make("popup", Popup(1, true));
    scene->PushLayer(popup);
    Step(1);
    kengine::Sprite* snapshot = scene->GetDimSnapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->getColor(), (kengine::Color3B{100, 100, 100}));
    EXPECT_EQ(snapshot->getContentSize().width, 320.0f);
    const std::vector<kengine::Node*>& layers = scene->GetGameLayerContainer()->getChildren();
    // Position among the container's children. A node that is not there gets the number of
    // children, which is larger than any real index.
    const auto at = [&](kengine::Node* node)
    { return std::find(layers.begin(), layers.end(), node) - layers.begin(); };
    EXPECT_LT(at(screen), at(snapshot));
    EXPECT_LT(at(snapshot), at(popup)) << "the snapshot lies between the screen and the popup";

    // Even the pop of a screen pushed over the popup takes the snapshot away.
    scene->PushLayer(Make("over"));
    Step(1);
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(1);
    EXPECT_EQ(scene->GetDimSnapshot(), nullptr);
    // Only the pointer is compared, never followed, since the sprite may be gone by now.
    EXPECT_EQ(std::find(layers.begin(), layers.end(), snapshot), layers.end());
}

TEST_F(GameSceneTest, TwoDimmedPopupsLeaveNoSnapshotBehind)
{
    CGameScene* scene = StartScene();
    scene->PushLayer(Make("screen"));
    scene->PushLayer(Make("first", Popup(1, true)));
    scene->PushLayer(Make("second", Popup(1, true)));
    Step(1);
    kengine::Sprite* secondSnapshot = scene->GetDimSnapshot();
    ASSERT_NE(secondSnapshot, nullptr);
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(1);
    EXPECT_NE(scene->GetDimSnapshot(), nullptr) << "the first popup keeps its own backdrop";
    // Each dimmed popup has a snapshot of its own. The pop takes away the newest and the one of
    // the first popup becomes current again.
    EXPECT_NE(scene->GetDimSnapshot(), secondSnapshot);
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(1);
    EXPECT_EQ(scene->GetDimSnapshot(), nullptr);
    // Counting the children also catches a sprite that the scene no longer refers to but that was
    // left in the container.
    EXPECT_EQ(scene->GetGameLayerContainer()->getChildrenCount(), 2u) << "only the root and the screen";
}

namespace
{
// A resource that never finishes loading.
class CPendingResource : public CResource
{
public:
    // Never reports the end of the load, which keeps the scene that lists it in its load state.
    void LoadResource(bool) override {}
    void UnloadResource() override {}
};

// A scene that waits for one resource and remembers its loading layer.
class CWaitingScene : public CGameScene
{
public:
    // Must be set after the scene is created and before the director starts it, since the list
    // below is filled from it once the scene runs.
    CPendingResource* resource = nullptr;
    CSceneLayer* loadingLayer = nullptr;

protected:
    void SetResourcesToLoad() override { m_resources.AddResource(resource); }
    CSceneLayer* InstanceLoadingLayer() override
    {
        // The layer is still the one the scene would make anyway. It is only noted here so that
        // the test can look at it, without a hold of its own.
        loadingLayer = CGameScene::InstanceLoadingLayer();
        return loadingLayer;
    }
};
} // namespace

TEST_F(GameSceneTest, SceneWaitingForResourcesHoldsALoadingLayerUntilItEnds)
{
    CPendingResource* resource = new CPendingResource();
    resource->Init(CResource::eImage, "waiting.png");
    CWaitingScene* scene = CGameScene::CreateAndInit<CWaitingScene>(CGameScene::TInitInfo());
    scene->resource = resource;
    m_director->Start(scene);
    Step(2);
    EXPECT_EQ(scene->GetStateId(), CGameScene::eStateLoad);
    ASSERT_NE(dynamic_cast<CLoadingLayer*>(scene->loadingLayer), nullptr);
    EXPECT_TRUE(scene->loadingLayer->IsInitialised());
    EXPECT_EQ(scene->loadingLayer->getContentSize().width, 320.0f);
    // The loading layer fills the window but takes no touches.
    EXPECT_FALSE(scene->loadingLayer->isTouchEnabled());
    // Only one owner is left, so the layer goes away as soon as that one lets go. The pointer kept
    // by the scene does not count as a hold.
    EXPECT_EQ(scene->loadingLayer->retainCount(), 1u) << "the state's own hold";
    Step(1);
    EXPECT_EQ(scene->GetStateId(), CGameScene::eStateLoad) << "nothing here leaves the load state";

    // The scene goes away before the resource it listed.
    m_director->End();
    Step(1);
    EXPECT_EQ(resource->GetReferences(), 0);
    // The test made the resource with new and still owns that first hold, which is also why the
    // reference count could be read after the scene was gone.
    resource->release();
}

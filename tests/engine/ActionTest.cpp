/*
 * Advances actions by fixed time steps and checks when they end, what values they leave on the
 * node, and how they react to being stopped, paused, cloned or nested. The usual path is
 * runScene(), a node added to the scene, runAction(), step(), then a look at the node. Two
 * parameterized suites run a table of durations and a table of easing curves. Their rows hold
 * functions instead of actions, so an action is made only inside the running test, after the
 * fixture's set-up.
 */
#include "EngineFixture.h"

#include "kengine/ActionManager.h"
#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/RGBAProtocol.h"

#include <functional>
#include <string>
#include <vector>

using namespace kengine;

namespace
{
struct DurationCase
{
    const char* name;
    std::function<FiniteTimeAction*()> make;
    int framesToFinish; // at 1/60 s
};

class ActionDurations : public EngineTest, public ::testing::WithParamInterface<DurationCase>
{
};
} // namespace

TEST_P(ActionDurations, ActionEndsOnTheExactFrame)
{
    Scene* scene = runScene();
    NodeRGBA* node = NodeRGBA::create();
    scene->addChild(node);
    node->runAction(GetParam().make());
    // For a count of 1 this steps zero frames, so the check sees the action listed before any
    // frame has passed.
    step(GetParam().framesToFinish - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "still running one frame before the end";
    step(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The sequence adds 0.25 + 0.5 = 0.75 s, which is 45 frames; the spawn takes the larger of 0.2 and
// 0.3 s, 18 frames; the repeat takes 3 x 0.1 s, also 18. The last argument makes test names from
// the row names, so these must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionDurations,
    ::testing::Values(
        DurationCase{"MoveOneSecond", [] { return MoveTo::create(1.0f, Point(10, 0)); }, 60},
        DurationCase{"FadeHalfSecond", [] { return FadeOut::create(0.5f); }, 30},
        DurationCase{
            "SequenceSumsDurations",
            [] { return Sequence::create(DelayTime::create(0.25f), ScaleTo::create(0.5f, 2.0f), nullptr); },
            45},
        DurationCase{
            "SpawnTakesTheLongest",
            [] { return Spawn::create(DelayTime::create(0.2f), RotateTo::create(0.3f, 90), nullptr); }, 18},
        DurationCase{"RepeatMultiplies", [] { return Repeat::create(MoveBy::create(0.1f, Point(1, 0)), 3); },
                     18},
        DurationCase{"EaseKeepsDuration",
                     [] { return EaseBackOut::create(MoveTo::create(0.4f, Point(5, 5))); }, 24},
        DurationCase{"InstantOnFirstFrame", [] { return Hide::create(); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct EaseCase
{
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // May lie outside 0 to 1, since the back curves overshoot: -0.0876975 puts the node at x =
    // -8.77.
    float atHalf; // eased progress at t = 0.5
};

class EaseCurves : public EngineTest, public ::testing::WithParamInterface<EaseCase>
{
};
} // namespace

// The move covers 100 points, so x at frame 30 is 100 times the eased progress: 25 for the ease-in
// of rate 2. At frame 60 the node must be on the target itself, without tolerance.
TEST_P(EaseCurves, CurveHitsItsEndsAndItsMiddle)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(GetParam().wrap(MoveTo::create(1.0f, Point(100, 0))));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 100 * GetParam().atHalf, 0.05f);
    step(30);
    EXPECT_EQ(node->getPosition(), Point(100, 0)) << "exact end value";
}

// 0.5 squared is 0.25, its square root 0.70711, and 1 - cos(45°) is 0.29289. The sine, exponential
// and back pairs of in and out mirror each other, so their values add up to 1, as 0.03125 +
// 0.96875 do.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseCurves,
    ::testing::Values(
        EaseCase{"Linear", [](ActionInterval* a) { return a; }, 0.5f},
        EaseCase{"InRate2", [](ActionInterval* a) { return EaseIn::create(a, 2.0f); }, 0.25f},
        EaseCase{"OutRate2", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, 0.70711f},
        EaseCase{"InOutRate2", [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }, 0.5f},
        EaseCase{"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.29289f},
        EaseCase{"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.70711f},
        EaseCase{"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        EaseCase{"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.03125f},
        EaseCase{"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.96875f},
        EaseCase{"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0876975f},
        EaseCase{"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975f}),
    [](const auto& info) { return std::string(info.param.name); });

using ActionTest = EngineTest;

TEST_F(ActionTest, EndValuesAreExact)
{
    Scene* scene = runScene();
    NodeRGBA* node = NodeRGBA::create();
    scene->addChild(node);
    node->setPosition(3, 4);
    node->runAction(Spawn::create(MoveBy::create(0.7f, Point(0.1f, 0.2f)), ScaleTo::create(0.7f, -1.0f, 0.3f),
                                  RotateTo::create(0.7f, 33.3f), FadeTo::create(0.7f, 17),
                                  TintTo::create(0.7f, 1, 2, 3), nullptr));
    // Seven steps of 0.1f may miss 0.7f by a rounding error, and the last update must still leave
    // the end values themselves, not values computed from a progress near 1.
    step(7, 0.1f);
    EXPECT_EQ(node->getPosition(), Point(3.0f + 0.1f, 4.0f + 0.2f));
    EXPECT_EQ(node->getScaleX(), -1.0f);
    EXPECT_EQ(node->getScaleY(), 0.3f);
    EXPECT_EQ(node->getRotation(), 33.3f);
    EXPECT_EQ(node->getOpacity(), 17);
    EXPECT_EQ(node->getColor(), Color3B(1, 2, 3));
}

TEST_F(ActionTest, SequenceCallsRunInOrderExactlyOnce)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    node->runAction(Sequence::create(
        CallFunc::create([&] { calls.push_back("start"); }), DelayTime::create(0.5f),
        CallFuncN::create([&](Node* n) { calls.push_back(n == node ? "node" : "?"); }),
        MoveTo::create(0.5f, Point(1, 1)), CallFunc::create([&] { calls.push_back("end"); }), nullptr));
    // A callback takes no time, so the first frame runs it and already counts towards the delay.
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // Frame 30 is 0.5 s: the delay ends and the next callback runs in that same frame.
    step(29);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "node"}));
    step(29);
    EXPECT_EQ(calls.size(), 2u);
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "node", "end"}));
    step(10);
    EXPECT_EQ(calls.size(), 3u);
}

// Both callbacks are instant and would otherwise follow each other at once, so the stop must take
// effect while the sequence is still being updated.
TEST_F(ActionTest, CallbackThatStopsEverythingEndsTheSequence)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    bool after = false;
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { after = true; }), nullptr));
    step(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Three steps make 0.3 s, 0.05 s more than a round, and that rest must count for the next round.
// If it were dropped, each round would cost three whole steps and ten steps would finish 3 rounds,
// not 4.
TEST_F(ActionTest, RepeatForeverCarriesTheTimeOver)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25f, Point(1, 0)), CallFunc::create([&] { ++rounds; }), nullptr)));
    step(10, 0.1f);
    EXPECT_EQ(rounds, 4);
    EXPECT_NEAR(node->getPositionX(), 4.0f, 1e-4f);
    step(1, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 4.4f, 1e-4f) << "0.1 s into the fifth round";
}

TEST_F(ActionTest, StopByTagLeavesTheOthers)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    Action* move = MoveBy::create(1.0f, Point(60, 0));
    move->setTag(4);
    node->runAction(move);
    node->runAction(RotateBy::create(1.0f, 60));
    step(10);
    EXPECT_EQ(node->getActionByTag(4), move);
    node->stopActionByTag(4);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    step(10);
    // One point and one degree per frame: the move stood still after 10 frames, the rotation went
    // on for all 20.
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 20.0f, 1e-3f);
}

TEST_F(ActionTest, PauseAllRunningActionsAndResumeThem)
{
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(MoveBy::create(1.0f, Point(60, 0)));
    b->runAction(MoveBy::create(1.0f, Point(0, 60)));
    std::vector<Node*> paused = director()->getActionManager()->pauseAllRunningActions();
    EXPECT_EQ(paused.size(), 2u);
    step(30);
    EXPECT_EQ(a->getPositionX(), 0.0f);
    director()->getActionManager()->resumeTargets(paused);
    step(60);
    EXPECT_EQ(a->getPosition(), Point(60, 0));
    EXPECT_EQ(b->getPosition(), Point(0, 60));
}

TEST_F(ActionTest, ActionOnANodeOutsideTheSceneWaits)
{
    runScene();
    Node* node = Node::create();
    // No parent holds the node during the first twelve frames, so the test takes its own reference
    // and gives it back at the end.
    node->retain();
    node->runAction(MoveTo::create(0.1f, Point(5, 5)));
    // 0.2 s, twice the duration: the move would be over if time counted outside a scene.
    step(12);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    director()->getRunningScene()->addChild(node);
    step(6);
    EXPECT_EQ(node->getPosition(), Point(5, 5));
    node->release();
}

TEST_F(ActionTest, FadeInStartsFromZeroAndFadeWorksOnlyWithOpacity)
{
    Scene* scene = runScene();
    NodeRGBA* rgba = NodeRGBA::create();
    Node* plain = Node::create();
    scene->addChild(rgba);
    scene->addChild(plain);
    rgba->setOpacity(200);
    rgba->runAction(FadeIn::create(1.0f));
    plain->runAction(FadeOut::create(1.0f));
    // One frame in, a fade from 0 gives about 255 / 60 = 4; a fade starting at the node's 200
    // would be far above 10.
    step(1);
    EXPECT_LT(rgba->getOpacity(), 10);
    step(59);
    EXPECT_EQ(rgba->getOpacity(), 255);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u) << "a node without opacity only waits the duration";
}

TEST_F(ActionTest, CloneCopiesSettingsNotProgress)
{
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    ActionInterval* original =
        Sequence::create(MoveBy::create(0.5f, Point(10, 0)), ScaleTo::create(0.5f, 3.0f), nullptr);
    a->runAction(original);
    step(30);
    // The original has finished its move by now. The clone must begin with the move again, or b
    // would not reach x = 10.
    b->runAction(original->clone());
    step(60);
    EXPECT_EQ(b->getPosition(), Point(10, 0));
    EXPECT_EQ(b->getScale(), 3.0f);
}

TEST_F(ActionTest, RemoveSelfAtTheEndFreesTheNode)
{
    Scene* scene = runScene();
    std::size_t before = Object::liveObjectCount();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(MoveBy::create(0.1f, Point(1, 0)), RemoveSelf::create(), nullptr));
    // Never ends by itself, so it can go only if removing the node stops it.
    node->runAction(RepeatForever::create(RotateBy::create(0.2f, 10)));
    step(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    step(1);
    EXPECT_EQ(Object::liveObjectCount(), before) << "the node and both actions are gone";
}

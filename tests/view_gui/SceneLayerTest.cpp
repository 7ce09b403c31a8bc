/*
 * Drives CSceneLayer alone and inside a running scene, checking its initialise/end cycle, default
 * display settings, touch claiming, and what it passes to its children. Tests of a single layer
 * create it with new, call Init, and give their reference back with release. Tests about order or
 * touches use named probe layers that write lines into the shared m_journal, which is then
 * compared or searched. Where a scene is started first, the journal is cleared before the part
 * under test. Leaving a scene takes two stages: the layer waits in the scene's limbo, and the next
 * frame decides whether it is ended.
 */
#include "SceneFixture.h"

#include "system/Utils.h"

#include "kengine/Control.h"
#include "kengine/IntervalActions.h"
#include "kengine/ScrollView.h"
#include "kengine/Touch.h"

#include <algorithm>

namespace
{
// Counts the Ends that a re-initialisation runs.
class CCountingLayer : public CSceneLayer
{
public:
    void End() override
    {
        // The flag has to be read before the base End, which clears it. Read afterwards, no End
        // would be counted; without the test, the End on an uninitialised layer would be counted
        // too.
        if (IsInitialised())
            ++ends;
        CSceneLayer::End();
    }
    int ends = 0;
};

// Builds a touch at a world point and hands it to the autorelease pool, so callers use it at once
// and do not release it.
kengine::Touch* TouchAt(const kengine::Point& world)
{
    kengine::Touch* touch = new kengine::Touch();
    touch->setTouchInfo(0, world);
    return kengine::createAutoreleased(touch);
}

// Looks for one whole line anywhere in the journal, for tests where the lines around it and their
// order do not matter.
bool Contains(const Journal& journal, const std::string& line)
{
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}
} // namespace

using SceneLayerTest = SceneTest;

TEST_F(SceneLayerTest, InitEndsThePreviousUseAndSetsTouchFromTheRecord)
{
    CCountingLayer* layer = new CCountingLayer();
    EXPECT_FALSE(layer->IsInitialised());
    // The first field of the record runs the engine layer's own initialisation, the second sets
    // touch. The two calls to Init use opposite values, so each field is seen both on and off.
    EXPECT_TRUE(layer->Init(CSceneLayer::TInitInfo(false, true)));
    EXPECT_TRUE(layer->isTouchEnabled());
    // Without the engine layer's own initialisation the content stays empty.
    EXPECT_EQ(layer->getContentSize().width, 0.0f);
    EXPECT_EQ(layer->ends, 0);

    // The layer is still initialised here, so Init goes through the virtual End first and the
    // count rises from 0 to 1. The engine's initialisation then gives the layer the 320 x 480
    // screen size.
    EXPECT_TRUE(layer->Init(CSceneLayer::TInitInfo(true, false)));
    EXPECT_EQ(layer->ends, 1);
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getContentSize().width, 320.0f);
    EXPECT_EQ(layer->getContentSize().height, 480.0f);

    layer->End();
    EXPECT_EQ(layer->ends, 2);
    EXPECT_FALSE(layer->IsInitialised());
    layer->End(); // not initialised: nothing
    EXPECT_EQ(layer->ends, 2);
    layer->release();
}

TEST_F(SceneLayerTest, EndStopsTheLayersActions)
{
    CSceneLayer* layer = new CSceneLayer();
    layer->Init(CSceneLayer::TInitInfo(true, false));
    // The layer is in no scene, yet the action already counts as running, so the drop from 1 to 0
    // below comes from End and not from the move finishing.
    layer->runAction(kengine::MoveTo::create(1.0f, kengine::Point(10, 0)));
    EXPECT_EQ(layer->numberOfRunningActions(), 1u);
    layer->End();
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
    layer->release();
}

TEST_F(SceneLayerTest, DefaultDisplaySettingsAreAFullScreenWithoutAnimation)
{
    // The settings are copied out of a temporary layer that was never initialised. They are
    // therefore the defaults of construction, and the copy outlives the layer.
    const CSceneLayer::TDisplayConfig display = CSceneLayer().GetDisplayConfig();
    EXPECT_TRUE(display.hideBelow);
    EXPECT_EQ(display.touchGroup, 3);
    EXPECT_EQ(display.entryAnim, CSceneLayer::eEntryAnimNone);
    EXPECT_FALSE(display.slideBelow);
    EXPECT_FALSE(display.dimBehind);
}

// One touch and the answer expected for it. The point is in world coordinates, while the layer's
// position is relative to its parent.
struct HitCase
{
    const char* name;
    bool visible;
    bool parentVisible;
    kengine::Point world;
    bool hit;
};

class SceneLayerHitTest : public SceneTest, public ::testing::WithParamInterface<HitCase>
{
};

// The parent stands at (100, 100) and the layer at (10, 20) inside it, so a hit comes out right
// only if the world point is converted through the parent.
TEST_P(SceneLayerHitTest, ClaimsTouchesInsideItsOwnVisibleRectangle)
{
    const HitCase& c = GetParam();
    kengine::Node* parent = kengine::Node::create();
    parent->setPosition(100, 100);
    parent->setVisible(c.parentVisible);
    CSceneLayer* layer = new CSceneLayer();
    layer->Init(CSceneLayer::TInitInfo(false, false));
    layer->setContentSize(kengine::Size(50, 40));
    layer->setPosition(10, 20);
    layer->setVisible(c.visible);
    parent->addChild(layer);
    // The parent took its own reference in addChild, so the one from new can go while the layer is
    // still in use.
    layer->release();

    kengine::Touch* touch = TouchAt(c.world);
    EXPECT_EQ(layer->HitTest(touch), c.hit);
    // The touch handler must give the same answer as HitTest; the event argument may be null.
    EXPECT_EQ(layer->ccTouchBegan(touch, nullptr), c.hit);
}

// The layer covers world x 110..160, y 120..160.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLayerHitTest,
                         ::testing::Values(HitCase{"Inside", true, true, {130, 140}, true},
                                           HitCase{"LowerLeftCorner", true, true, {110, 120}, true},
                                           HitCase{"RightOfIt", true, true, {161, 140}, false},
                                           HitCase{"BelowIt", true, true, {130, 119}, false},
                                           HitCase{"HiddenItself", false, true, {130, 140}, false},
                                           // Only the layer's own visibility counts.
                                           HitCase{"HiddenParent", true, false, {130, 140}, true}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

// A scroll view's content size is what it scrolls: a touch must fall on what it shows.
TEST_F(SceneLayerTest, HitTestOfAScrollViewUsesItsViewSize)
{
    // The view covers x 20..120 and y 20..100, while its content would reach up to y 520. So (70,
    // 90) hits and (70, 300) does not.
    kengine::ScrollView* view = kengine::ScrollView::create(kengine::Size(100, 80));
    view->setContentSize(kengine::Size(100, 500));
    view->setPosition(20, 20);
    EXPECT_TRUE(CSceneLayer::HitTest(view, TouchAt(kengine::Point(70, 90))));
    EXPECT_FALSE(CSceneLayer::HitTest(view, TouchAt(kengine::Point(70, 300)))) << "inside the content, not the view";
}

// A priority of -1 keeps a touch-enabled layer out of the dispatcher altogether.
TEST_F(SceneLayerTest, PriorityMinusOneRegistersNoTouchHandler)
{
    CGameScene* scene = StartScene();
    // The journal is compared as a whole at the end, so lines written while the scene started have
    // to go first.
    m_journal.clear();

    CProbeLayer* silent = Make("silent");
    // Priority and touch are set before the layer enters the scene, so both are known when it
    // would register.
    silent->setTouchPriority(-1);
    silent->setTouchEnabled(true);
    CProbeLayer* plain = Make("plain");
    plain->setTouchPriority(5);
    plain->setTouchEnabled(true);
    scene->GetFirstTopNode()->addChild(silent);
    scene->GetFirstTopNode()->addChild(plain);

    kengine::TouchDispatcher* dispatcher = kengine::TouchDispatcher::getInstance();
    EXPECT_FALSE(dispatcher->isRegistered(silent));
    EXPECT_TRUE(dispatcher->isRegistered(plain));
    EXPECT_EQ(dispatcher->getPriority(plain), 5);
    EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(160, 240)));
    EXPECT_EQ(m_journal, Journal({"plain touch"}));
}

// The number of arguments to pass to addChild, which selects the overload under test.
struct AddChildCase
{
    const char* name;
    int arguments;
};

class SceneLayerAddChildTest : public SceneTest, public ::testing::WithParamInterface<AddChildCase>
{
};

// Each overload of addChild has to pass the priority on. With 40 on the parent, the child layer
// gets 40 and the control below it 39, although a plain node without a priority stands between
// them.
TEST_P(SceneLayerAddChildTest, ChildrenTakeTheLayersPriorityAndTheirSubtreeOneLess)
{
    CSceneLayer* parent = new CSceneLayer();
    parent->Init(CSceneLayer::TInitInfo(true, false));
    parent->setTouchPriority(40);

    kengine::Layer* child = kengine::Layer::create();
    kengine::Node* plain = kengine::Node::create();
    // The control comes from new and init, so its creation reference is released once the plain
    // node holds it.
    kengine::Control* grandchild = new kengine::Control();
    grandchild->init();
    plain->addChild(grandchild);
    grandchild->release();
    child->addChild(plain);

    switch (GetParam().arguments)
    {
    case 1:
        parent->addChild(child);
        break;
    case 2:
        parent->addChild(child, 3);
        break;
    default:
        parent->addChild(child, 3, 77);
        break;
    }
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getTouchPriority(), 40);
    EXPECT_EQ(grandchild->getDefaultTouchPriority(), 39);
    parent->release();
}

INSTANTIATE_TEST_SUITE_P(Forms, SceneLayerAddChildTest,
                         ::testing::Values(AddChildCase{"NodeOnly", 1}, AddChildCase{"WithZOrder", 2},
                                           AddChildCase{"WithZOrderAndTag", 3}),
                         [](const ::testing::TestParamInfo<AddChildCase>& info) { return info.param.name; });

// The parent reports first, then its direct scene layers by rising z order: 2, then 3. The plain
// layer at z 1 is passed over and does not forward the call, so "nested" writes nothing.
TEST_F(SceneLayerTest, BeingPushedAndPoppedReachDirectSceneLayerChildrenInOrder)
{
    CProbeLayer* parent = Make("parent");
    CProbeLayer* first = Make("first");
    CProbeLayer* second = Make("second");
    CProbeLayer* nested = Make("nested");
    kengine::Layer* plain = kengine::Layer::create();
    parent->addChild(first, 2);
    parent->addChild(plain, 1);
    parent->addChild(second, 3);
    plain->addChild(nested); // not a direct child

    parent->OnBeingPushed();
    parent->OnBeingPopped();
    EXPECT_EQ(m_journal, Journal({"parent OnBeingPushed", "first OnBeingPushed", "second OnBeingPushed",
                                  "parent OnBeingPopped", "first OnBeingPopped", "second OnBeingPopped"}));
}

// Positions 0 to 6 each give a distinct event, and the positions just outside give null.
// ePackOpened is the last one, at 6.
TEST_F(SceneLayerTest, TutorialEventsAreReachedByPosition)
{
    std::vector<TVexaEvent<kengine::Node>*> seen;
    for (int position = 0; position < 7; ++position)
    {
        TVexaEvent<kengine::Node>* event = CSceneLayer::m_events.Get(position);
        ASSERT_NE(event, nullptr) << position;
        // Finding the pointer among those already seen would mean that two positions share an
        // event, and a listener of one would hear the other.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), event), 0) << position;
        seen.push_back(event);
    }
    EXPECT_EQ(CSceneLayer::m_events.Get(-1), nullptr);
    EXPECT_EQ(CSceneLayer::m_events.Get(7), nullptr);
    EXPECT_EQ(&CSceneLayer::m_events[CSceneLayer::TTutoEvents::ePackOpened], seen[6]);

    struct Listener
    {
        void OnPicked(kengine::Node* node) { picked.push_back(node); }
        std::vector<kengine::Node*> picked;
    } listener;
    // Declared after the listener, so it is destroyed before the object it points to; the event
    // itself is static and outlives both.
    TVexaEvent<kengine::Node>::TLink link;
    link.Link(CSceneLayer::m_events.Get(0), &listener, &Listener::OnPicked);
    kengine::Node* card = kengine::Node::create();
    (*CSceneLayer::m_events.Get(0))(card);
    (*CSceneLayer::m_events.Get(1))(card); // another position: not heard
    EXPECT_EQ(listener.picked, std::vector<kengine::Node*>({card}));
}

// Both layers enter the limbo when they leave their parent. At the next frame the one without a
// parent is ended, while the one that was moved is let go untouched.
TEST_F(SceneLayerTest, LeavingTheSceneEndsTheLayerAtTheNextFrameUnlessItFoundANewParent)
{
    CGameScene* scene = StartScene();
    CProbeLayer* dropped = Make("dropped");
    CProbeLayer* moved = Make("moved");
    scene->GetFirstTopNode()->addChild(dropped);
    scene->GetFirstTopNode()->addChild(moved);
    dropped->retain(); // the test looks at it after it left
    m_journal.clear();

    dropped->removeFromParent();
    Utils::moveNode(moved, scene->GetSecondTopNode(), 0, false);
    EXPECT_EQ(scene->GetLimboSize(), 2u);
    // End is put off, not run inside removeFromParent, so the layer is still initialised until the
    // frame step.
    EXPECT_TRUE(dropped->IsInitialised());
    Step(1);
    EXPECT_EQ(scene->GetLimboSize(), 0u);
    EXPECT_FALSE(dropped->IsInitialised());
    EXPECT_TRUE(moved->IsInitialised());
    EXPECT_TRUE(Contains(m_journal, "dropped End"));
    EXPECT_FALSE(Contains(m_journal, "moved End"));
    // The limbo gave its hold back: only the test's own reference is left.
    EXPECT_EQ(dropped->retainCount(), 1u);
    dropped->release();
}

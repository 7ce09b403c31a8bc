// The Utils helpers that walk engine node trees.
#include "engine/EngineFixture.h"
#include "support/LogCapture.h"
#include "system/Utils.h"

#include "kengine/ControlButton.h"
#include "kengine/FileUtils.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/Menu.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

using namespace kengine;

namespace
{
class UtilsNodes : public EngineTest
{
protected:
    // Tags and attaches a node, making a plain one when none is given, and returns it so that
    // calls can be nested to build a deep branch in one line.
    Node* Child(Node* parent, int tag, Node* child = nullptr)
    {
        if (child == nullptr)
            child = Node::create();
        child->setTag(tag);
        parent->addChild(child);
        return child;
    }
};

TEST_F(UtilsNodes, MoveNodeKeepsTheNodeAliveAndIgnoresTheSameParent)
{
    Scene* scene = runScene();
    Node* a = Child(scene, 1);
    Node* b = Child(scene, 2);
    Node* moved = Child(a, 3);
    step(2); // drain the pool: only the tree holds the node now

    // The old parent holds the last reference at this point, so moveNode must keep the node alive
    // between removing it and adding it to the new parent. Otherwise the checks below would read a
    // destroyed node.
    Utils::moveNode(moved, b, 7, true);
    ASSERT_EQ(moved->getParent(), b);
    EXPECT_EQ(moved->getZOrder(), 7);
    EXPECT_TRUE(a->getChildren().empty());

    Utils::moveNode(moved, b, 9, true); // already there: nothing changes
    EXPECT_EQ(moved->getZOrder(), 7);

    // A node without a parent has no other owner, so the test takes its own reference before
    // detaching it.
    moved->retain();
    Utils::moveNode(moved, nullptr, 0, true); // detached, still alive through our hold
    EXPECT_EQ(moved->getParent(), nullptr);
    // Exactly one reference is left, ours, which shows that moveNode gives back any hold it takes
    // itself. The release below then frees the node.
    EXPECT_EQ(moved->retainCount(), 1u);
    moved->release();
}

TEST_F(UtilsNodes, TagSearchesSkipBitmapLabelsAndLookOnlyOneLevelIntoMenus)
{
    Scene* scene = runScene();
    Node* root = Child(scene, 100);
    // Three levels below root, so a search of direct children alone would miss it.
    Node* deep = Child(Child(Child(root, 1), 2), 42);
    Menu* menu = Menu::create(nullptr);
    Child(root, 3, menu);
    MenuItem* item = MenuItem::create(nullptr, nullptr);
    Child(menu, 50, item);
    Child(item, 51); // below a menu item: not searched
    Node* label = LabelTTF::create("x", "Helvetica", 10);
    Child(root, 4, label);
    Child(label, 60); // labels other than bitmap-font ones are searched inside
    // The resource root is global. It is put back before the ASSERT, because a failed ASSERT
    // leaves the test at once and would pass the changed root on to later tests.
    const std::string oldRoot = kengine::FileUtils::getInstance()->getResourceRoot();
    kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_FIXTURES_DIR "/engine");
    LabelBMFont* bitmap = LabelBMFont::create("12", "digits.fnt");
    kengine::FileUtils::getInstance()->setResourceRoot(oldRoot);
    ASSERT_NE(bitmap, nullptr);
    Child(root, 5, bitmap);
    Child(bitmap, 70); // not searched inside

    EXPECT_EQ(Utils::GetChildTagInAllChildrens(root, 42), deep);
    EXPECT_EQ(Utils::GetChildTagInAllChildrens(root, 50), item);
    EXPECT_EQ(Utils::GetChildTagInAllChildrens(root, 51), nullptr);
    EXPECT_NE(Utils::GetChildTagInAllChildrens(root, 60), nullptr);
    EXPECT_EQ(Utils::GetChildTagInAllChildrens(root, 70), nullptr);
    EXPECT_EQ(Utils::GetChildTagInAllChildrens(root, 5), bitmap);
    EXPECT_EQ(Utils::GetChildTagInAllChildrens(root, 100), nullptr); // the node itself is not a child

    // Capturing starts only now, so the message found below must come from the search for -1 and
    // not from an earlier one.
    testsupport::LogCapture log;
    EXPECT_EQ(Utils::GetChildTagInAllChildrens(root, -1), nullptr);
    EXPECT_TRUE(log.Contains("Invalid tag"));
}

// Unlike GetChildTagInAllChildrens, this search can return the starting node itself. A hidden node
// ends the search of its whole branch, including visible nodes below it.
TEST_F(UtilsNodes, GetChildByTagSeesOnlyVisibleNodes)
{
    Scene* scene = runScene();
    Node* root = Child(scene, 7);
    Node* hidden = Child(root, 1);
    Node* behindHidden = Child(hidden, 2);
    // Shares tag 2 with the node behind the hidden one, which comes earlier in the tree. Getting
    // this one back proves the hidden branch was passed over.
    Node* shown = Child(Child(root, 3), 2);
    (void)behindHidden;
    hidden->setVisible(false);

    EXPECT_EQ(Utils::GetChildByTag(root, 7), root);
    EXPECT_EQ(Utils::GetChildByTag(root, 2), shown);
    EXPECT_EQ(Utils::GetChildByTag(root, 1), nullptr);
    // Hiding the start node leaves nothing to find, not even the node itself.
    root->setVisible(false);
    EXPECT_EQ(Utils::GetChildByTag(root, 7), nullptr);
}

TEST_F(UtilsNodes, ColourAndOpacityReachEverySpriteBelowButNotTheNodeItself)
{
    Scene* scene = runScene();
    NodeRGBA* root = NodeRGBA::create();
    scene->addChild(root);
    Sprite* direct = Sprite::create();
    root->addChild(direct);
    Node* group = Node::create();
    root->addChild(group);
    Sprite* nested = Sprite::create();
    group->addChild(nested);
    Sprite* insideSprite = Sprite::create();
    nested->addChild(insideSprite); // sprites are not searched inside

    const RgbColor red{200, 10, 10};
    // A duration of zero sets the values at once, so they can be checked without stepping the
    // engine.
    Utils::ApplyNodeColorAndOpacity(root, red, 80, 0.0f);
    EXPECT_EQ(direct->getColor(), red);
    EXPECT_EQ(nested->getColor(), red);
    EXPECT_EQ(nested->getOpacity(), 80);
    // The walk goes through the plain group but stops at each sprite it changes, so a sprite
    // inside a sprite keeps its full opacity of 255.
    EXPECT_EQ(insideSprite->getOpacity(), 255);
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_EQ(root->getColor(), (RgbColor{255, 255, 255}));

    // With a duration the values arrive through actions, exactly at their end.
    Utils::ApplyNodeOpacity(root, 10, 0.5f);
    Utils::ApplyNodeColor(root, RgbColor{0, 0, 255}, 0.5f);
    // Ten steps have to fall short of the half second and the forty after them have to pass it.
    // Changing the fixture's step length or the duration means adjusting both counts.
    step(10);
    EXPECT_GT(direct->getOpacity(), 10);
    step(40);
    EXPECT_EQ(direct->getOpacity(), 10);
    EXPECT_EQ(nested->getColor(), (RgbColor{0, 0, 255}));
}

// Despite the name, only direct children are faded: the sprite reaches 0, while the grandchild
// under the plain node stays at 255.
TEST_F(UtilsNodes, RecursiveFadeRunsOnDirectChildrenWithOpacity)
{
    Scene* scene = runScene();
    Node* root = Node::create();
    scene->addChild(root);
    Sprite* sprite = Sprite::create();
    root->addChild(sprite);
    Node* plain = Node::create();
    root->addChild(plain);
    Sprite* grandChild = Sprite::create();
    plain->addChild(grandChild);

    Utils::RecursiveFade(root, 0.25f, false);
    // Sixteen steps must cover the quarter second, or the sprite would still be partly visible.
    step(16);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(grandChild->getOpacity(), 255);
    // A plain Node has no opacity to change, so no action may be started on it.
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

TEST_F(UtilsNodes, TouchPrioritiesGoToLayersAndControls)
{
    Scene* scene = runScene();
    Layer* top = Layer::create();
    scene->addChild(top);
    Node* group = Node::create();
    top->addChild(group);
    Layer* inner = Layer::create();
    group->addChild(inner);
    ControlButton* button = ControlButton::create("Ok", "Helvetica", 12);
    top->addChild(button);

    // Without a third argument the starting layer gets one more than the value given, 11 here, and
    // everything below it gets the value itself. The plain group has no priority but is still
    // searched.
    Utils::ChangeTouchPriority(top, 10);
    EXPECT_EQ(top->getTouchPriority(), 11);
    EXPECT_EQ(inner->getTouchPriority(), 10);
    EXPECT_EQ(button->getTouchPriority(), 10);
    // A control keeps a default priority beside the current one, and both must be changed
    // together.
    EXPECT_EQ(button->getDefaultTouchPriority(), 10);

    // With a third argument the first value goes to the starting layer unchanged, and the other
    // goes to what lies below it.
    Utils::ChangeTouchPriority(top, -5, 3);
    EXPECT_EQ(top->getTouchPriority(), -5);
    EXPECT_EQ(inner->getTouchPriority(), 3);
}

TEST_F(UtilsNodes, EnableAllSubmenusReachesNestedMenusItems)
{
    Scene* scene = runScene();
    Node* root = Node::create();
    scene->addChild(root);
    MenuItem* first = MenuItem::create(nullptr, nullptr);
    MenuItem* second = MenuItem::create(nullptr, nullptr);
    Node* group = Node::create();
    root->addChild(group);
    // The item list is variadic, and the closing nullptr marks its end.
    group->addChild(Menu::create(first, nullptr));
    root->addChild(Menu::create(second, nullptr));

    Utils::EnableAllSubmenus(false, root);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    Utils::EnableAllSubmenus(true, root);
    EXPECT_TRUE(first->isEnabled());
}

TEST_F(UtilsNodes, ButtonTitleIsSetForEveryState)
{
    ControlButton* button = ControlButton::create("Old", "Helvetica", 12);
    Utils::SetTitleToButton(button, "Nuevo");
    // A button stores one title per state, so setting only the normal one could leave old text
    // showing when it is pressed or disabled.
    for (ControlState state :
         {kControlStateNormal, kControlStateDisabled, kControlStateHighlighted, kControlStateSelected})
        EXPECT_EQ(button->getTitleForState(state), "Nuevo") << state;
}

// Receives the menu callback and counts calls, so the test can tell one tap from none or several.
// It derives from Object to match the selector's target type.
class DebugTarget : public Object
{
public:
    void OnTap(Object*) { ++taps; }
    int taps = 0;
};

TEST_F(UtilsNodes, DebugButtonCallsItsSelectorWhenTapped)
{
    Scene* scene = runScene();
    DebugTarget target;
    MenuItem* item = Utils::CreateDebugButton("Skip", 80, 30, &target, menu_selector(&DebugTarget::OnTap));
    Menu* menu = Menu::create(item, nullptr);
    // Centre of the 320 by 480 window, so that the simulated tap lands on screen.
    menu->setPosition(Point(160, 240));
    scene->addChild(menu);
    step(1);

    EXPECT_EQ(item->getContentSize().width, 80);
    Node* label = TestDriver::findByLabelText(item, "Skip");
    ASSERT_NE(label, nullptr);
    // Half the button's width of 80: the label is centred horizontally.
    EXPECT_EQ(label->getPosition().x, 40);
    EXPECT_TRUE(TestDriver::tap(item));
    EXPECT_EQ(target.taps, 1);
}

TEST_F(UtilsNodes, SnapshotSpriteHasTheScaledWindowSizeAndIsFlipped)
{
    Scene* scene = runScene();
    Node* layer = Node::create();
    // The window is 320 by 480, so a scale of one half has to give a texture of 160 by 240.
    layer->setScale(0.5f);
    layer->setPosition(Point(12, 34));
    scene->addChild(layer);
    // Drawing into a texture may push a scissor rectangle. The depth must be the same afterwards,
    // or whatever is drawn next would stay clipped.
    size_t scissorDepth = EGLView::getInstance()->scissorDepth();

    Sprite* sprite = Utils::ConvertLayerToSprite(layer);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture()->getContentSize(), Size(160, 240));
    // Rendered textures store their rows bottom up, so the sprite is flipped to show the layer
    // upright.
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(sprite->getPosition(), Point(12, 34));
    EXPECT_EQ(EGLView::getInstance()->scissorDepth(), scissorDepth);
}

TEST_F(UtilsNodes, UnscheduleAllHierarchySelectorsStopsEveryTimerBelow)
{
    struct Ticker : Node
    {
        void Tick(float) { ++ticks; }
        int ticks = 0;
    };
    Scene* scene = runScene();
    // Built by hand with new, init and autorelease, because the local struct has no create of its
    // own. After addChild the tree keeps it alive.
    Ticker* parent = new Ticker;
    parent->init();
    parent->autorelease();
    Ticker* child = new Ticker;
    child->init();
    child->autorelease();
    scene->addChild(parent);
    parent->addChild(child);
    // An interval of zero fires on every frame, so three steps are enough to see ticks.
    parent->schedule(schedule_selector(&Ticker::Tick), 0.0f);
    child->schedule(schedule_selector(&Ticker::Tick), 0.0f);
    step(3);
    // Without proof that the timer ran, the equality at the end would pass even if nothing had
    // ever been scheduled.
    ASSERT_GT(child->ticks, 0);

    int before = child->ticks;
    Utils::UnscheduleAllHierarchySelectors(parent);
    // A null root must be accepted and do nothing.
    Utils::UnscheduleAllHierarchySelectors(nullptr);
    step(3);
    EXPECT_EQ(child->ticks, before);
}

struct TransformCase
{
    const char* name;
    kengine::Point in;
    bool flipY;
    kengine::Point out;
};

class UtilsNodeTransform : public ::testing::TestWithParam<TransformCase>
{
};

// With x and y as input, the result is (2x + 3y, x + 4y), so (1, 1) gives (5, 5). The offsets are
// 100 and 200 so that any use of the translation would show clearly.
TEST_P(UtilsNodeTransform, UsesTheLinearPartOnly)
{
    AffineTransform t;
    t.a = 2;
    t.b = 1;
    t.c = 3;
    t.d = 4;
    t.tx = 100;
    t.ty = 200;
    Point p = Utils::ApplyNodeTransformation(GetParam().in, t, GetParam().flipY);
    EXPECT_FLOAT_EQ(p.x, GetParam().out.x);
    EXPECT_FLOAT_EQ(p.y, GetParam().out.y);
}

// The flip negates y before the matrix is applied: (1, -1) gives 2 - 3 = -1 and 1 - 4 = -3.
// Negating the result instead would give (5, -5).
INSTANTIATE_TEST_SUITE_P(Cases, UtilsNodeTransform,
                         ::testing::Values(TransformCase{"Plain", {1, 1}, false, {5, 5}},
                                           TransformCase{"Flipped", {1, 1}, true, {-1, -3}},
                                           TransformCase{"Origin", {0, 0}, true, {0, 0}}),
                         [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });
} // namespace

#include "EngineFixture.h"

#include "kengine/IMEDispatcher.h"
#include "kengine/Node.h"
#include "kengine/TestDriver.h"

#include <string>
#include <vector>

using kengine::IMEDispatcher;
using kengine::Node;
using kengine::TestDriver;

namespace
{
Node* Named(Node* parent, const char* name)
{
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

class TestDriverInputTest : public EngineTest
{
};

struct PathCase
{
    const char* name;
    const char* path;
    // Which node of the tree below is expected; null for none.
    const char* expected;
};

// root > popup > ok ; root > popup2 > ok > ok
class FindByPath : public TestDriverInputTest, public ::testing::WithParamInterface<PathCase>
{
};
} // namespace

TEST_P(FindByPath, FindsEachNameBelowThePreviousOne)
{
    const PathCase& c = GetParam();
    kengine::Scene* scene = runScene();
    Node* popup = Named(scene, "popup");
    Node* ok = Named(popup, "ok");
    Node* popup2 = Named(scene, "popup2");
    Node* ok2 = Named(popup2, "ok");
    Node* inner = Named(ok2, "ok");
    const std::vector<std::pair<std::string, Node*>> nodes = {
        {"popup", popup}, {"ok", ok}, {"popup2", popup2}, {"ok2", ok2}, {"inner", inner}};
    Node* expected = nullptr;
    for (const auto& entry : nodes)
        if (c.expected != nullptr && entry.first == c.expected)
            expected = entry.second;
    EXPECT_EQ(TestDriver::findByPath(scene, c.path), expected);
}

const PathCase kPathCases[] = {
    {"OneNameIsTheFirstDepthFirst", "ok", "ok"},
    {"TheSecondNameIsSearchedBelowTheFirst", "popup2/ok", "ok2"},
    {"ARepeatedNameGoesOneLevelDeeper", "popup2/ok/ok", "inner"},
    {"AMissingNameFindsNothing", "popup/cancel", nullptr},
    {"ANodeIsNotBelowItself", "popup/popup", nullptr},
    {"EmptyPath", "", nullptr},
    {"EmptySegment", "popup//ok", nullptr},
    {"TrailingSlash", "popup/", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Paths, FindByPath, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info)
                         { return std::string(info.param.name); });

// A screen under the top one keeps its buttons: a finger finds the one shown.
TEST_F(TestDriverInputTest, AShownPathIsTheFirstShownOfItsNamesOrTheFirstFoundWhenNoneIs)
{
    kengine::Scene* scene = runScene();
    Node* below = Named(scene, "screen");
    Node* belowOk = Named(Named(below, "panel"), "ok");
    Node* top = Named(scene, "screen");
    Node* topOk = Named(Named(top, "panel"), "ok");
    below->setVisible(false);
    EXPECT_EQ(TestDriver::findByPath(scene, "screen/ok"), belowOk);
    EXPECT_EQ(TestDriver::findShownByPath(scene, "screen/ok"), topOk);
    EXPECT_EQ(TestDriver::findShownByPath(scene, "ok"), topOk);
    EXPECT_EQ(TestDriver::findShownByPath(scene, "panel/ok"), topOk);
    // The first "screen" holds no "ok" of its own: the path goes on below the next one.
    Node* empty = Named(scene, "list");
    Node* full = Named(scene, "list");
    Node* row = Named(full, "ok");
    empty->setVisible(false);
    EXPECT_EQ(TestDriver::findByPath(scene, "list/ok"), nullptr);
    EXPECT_EQ(TestDriver::findShownByPath(scene, "list/ok"), row);
    top->setVisible(false);
    EXPECT_EQ(TestDriver::findShownByPath(scene, "screen/ok"), belowOk);
    EXPECT_EQ(TestDriver::findShownByPath(scene, "screen/cancel"), nullptr);
    EXPECT_EQ(TestDriver::findShownByPath(scene, "screen//ok"), nullptr);
}

namespace
{
struct TField : kengine::IMEDelegate
{
    std::string text;
    bool refuseDetach = false;
    int attached = 0;
    int detached = 0;
    void insertText(const char* typed, int length) override
    {
        text.append(typed, static_cast<size_t>(length));
    }
    void deleteBackward() override
    {
        if (!text.empty())
            text.pop_back();
    }
    bool canDetachWithIME() override { return !refuseDetach; }
    void didAttachWithIME() override { ++attached; }
    void didDetachWithIME() override { ++detached; }
};
} // namespace

TEST_F(TestDriverInputTest, TypedTextReachesOnlyTheFieldWithTheKeyboard)
{
    IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
    EXPECT_FALSE(TestDriver::typeText("lost")) << "nobody has the keyboard";

    TField first;
    TField second;
    ASSERT_TRUE(ime->attachDelegateWithIME(&first));
    EXPECT_TRUE(TestDriver::typeText("Ana "));
    EXPECT_TRUE(TestDriver::typeText("Lu"));
    EXPECT_TRUE(ime->dispatchDeleteBackward());
    EXPECT_EQ(first.text, "Ana L");

    // Focus moves: the first field is told, and no longer gets text.
    ASSERT_TRUE(ime->attachDelegateWithIME(&second));
    EXPECT_EQ(first.detached, 1);
    EXPECT_TRUE(TestDriver::typeText("x"));
    EXPECT_EQ(second.text, "x");
    EXPECT_EQ(first.text, "Ana L");

    // A field that will not let go keeps the keyboard.
    second.refuseDetach = true;
    EXPECT_FALSE(ime->attachDelegateWithIME(&first));
    EXPECT_EQ(ime->getAttachedDelegate(), &second);
    second.refuseDetach = false;
    EXPECT_TRUE(ime->detachDelegateWithIME(&second));
    EXPECT_FALSE(TestDriver::typeText("y"));
}

TEST_F(TestDriverInputTest, AFieldDestroyedWithTheKeyboardLeavesNoDanglingDelegate)
{
    {
        TField field;
        ASSERT_TRUE(IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(&field));
    }
    EXPECT_EQ(IMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr);
    EXPECT_FALSE(TestDriver::typeText("after"));
}

namespace
{
// A layer that claims every touch, for itself or, as a stand-in, for another node.
class ClaimingLayer : public kengine::Layer
{
public:
    static ClaimingLayer* Make(Node* parent, const char* name, Node* target = nullptr)
    {
        auto* layer = kengine::createAutoreleased(new ClaimingLayer());
        layer->init();
        layer->setName(name);
        layer->m_target = target;
        parent->addChild(layer);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool ccTouchBegan(kengine::Touch*, kengine::Event*) override { return true; }
    Node* getTouchTarget() const override { return m_target; }

private:
    Node* m_target = nullptr;
};

struct ReachCase
{
    const char* name;
    const char* taker;
    const char* node;
    bool reaches;
};

// scene > screen (takes touches) > panel > button (takes touches) > label ; screen > logo ;
// scene > popup (takes touches)
class TouchReaches : public TestDriverInputTest, public ::testing::WithParamInterface<ReachCase>
{
};
} // namespace

// What a finger on a node means: the node's own handler, one inside it, or the nearest around a
// node that takes no touch; never a catch-all further out nor another branch of the tree.
TEST_P(TouchReaches, OnlyTheNodesOwnHandlerTakesAFingerOnIt)
{
    const ReachCase& c = GetParam();
    kengine::Scene* scene = runScene();
    Node* screen = ClaimingLayer::Make(scene, "screen");
    Node* panel = Named(screen, "panel");
    Node* button = ClaimingLayer::Make(panel, "button");
    Named(button, "label");
    Named(screen, "logo");
    ClaimingLayer::Make(scene, "popup");
    EXPECT_EQ(TestDriver::touchReaches(TestDriver::findByName(scene, c.taker), TestDriver::findByName(scene, c.node)),
              c.reaches);
}

const ReachCase kReachCases[] = {
    {"TheNodeItself", "button", "button", true},
    {"AHandlerInsideTheTappedNode", "button", "panel", true},
    {"TheNearestHandlerAroundAPlainNode", "screen", "logo", true},
    {"TheButtonAroundItsLabel", "button", "label", true},
    {"NotTheScreenBehindAButtonThatMissed", "screen", "button", false},
    {"NotTheScreenBehindTheButtonOfALabel", "screen", "label", false},
    {"NotAPopupOverTheNode", "popup", "logo", false},
    {"NotANodeInsideAnotherBranch", "button", "logo", false},
};
INSTANTIATE_TEST_SUITE_P(Takers, TouchReaches, ::testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The takers of a touch are read while it is down: a stand-in counts as the node it stands for,
// and a path names the taker by the names above it, with the class of an unnamed one.
TEST_F(TestDriverInputTest, TheTakersOfATouchAreItsClaimersAndAStandInIsItsNode)
{
    kengine::Scene* scene = runScene();
    Node* panel = Named(scene, "panel");
    Node* button = Named(panel, "button");
    button->setContentSize(kengine::Size(40, 40));
    Node* standIn = ClaimingLayer::Make(panel, "", button);
    TestDriver::touchDown(TestDriver::worldCenter(button));
    const std::vector<Node*> takers = TestDriver::lastTouchTakers();
    TestDriver::touchUp(TestDriver::worldCenter(button));
    ASSERT_EQ(takers.size(), 1u);
    EXPECT_EQ(takers.front(), button);
    EXPECT_TRUE(TestDriver::touchReaches(takers.front(), button));
    EXPECT_EQ(TestDriver::pathOf(button), "panel/button");
    EXPECT_EQ(TestDriver::pathOf(standIn), "panel/<(anonymous namespace)::ClaimingLayer>");

    standIn->removeFromParentAndCleanup(true);
    EXPECT_EQ(TestDriver::lastTouchTakers(), std::vector<Node*>{nullptr}) << "a claimer removed since leaves no dangling node";
    EXPECT_FALSE(TestDriver::touchDown(TestDriver::worldCenter(button))) << "nothing claims once it is gone";
    TestDriver::touchUp(TestDriver::worldCenter(button));
    EXPECT_TRUE(TestDriver::lastTouchTakers().empty());
}

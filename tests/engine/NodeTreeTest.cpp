/*
 * Checks the node tree: the order of children, lookup by tag and name, entering and leaving the
 * running scene, and what removal does to timers. Small Node subclasses make the hidden parts
 * visible, one by writing its life-cycle calls into a journal and one by removing itself during an
 * update. The tests rely on the autorelease pool giving its references back at the end of a frame,
 * so a node that has to survive a step outside the tree is retained first.
 */
#include "EngineFixture.h"

#include "kengine/RGBAProtocol.h"

#include <string>
#include <vector>

using namespace kengine;

namespace
{
// Records its life-cycle calls into a shared journal.
class Probe : public Node
{
public:
    // The journal is borrowed and has to outlive the probe. It must also be set before the probe
    // enters a scene, since onEnter and onExit write through it unchecked.
    static Probe* make(const std::string& name, std::vector<std::string>* journal)
    {
        Probe* probe = new Probe();
        probe->setName(name);
        probe->m_journal = journal;
        return createAutoreleased(probe);
    }
    void onEnter() override
    {
        // The base call enters the children first, so they are in the journal before their parent.
        Node::onEnter();
        m_journal->push_back("enter " + getName());
    }
    void onExit() override
    {
        // Written before the base call passes the exit on to the children, so a parent is recorded
        // ahead of them, the reverse of entering.
        m_journal->push_back("exit " + getName());
        Node::onExit();
    }

private:
    std::vector<std::string>* m_journal = nullptr;
};

// Joins the names of the direct children in their stored order, so a test can compare the order as
// one string.
std::string Names(const Node* parent)
{
    std::string out;
    for (const Node* child : parent->getChildren())
        out += child->getName();
    return out;
}
} // namespace

using NodeTreeTest = EngineTest;

struct OrderCase
{
    const char* name;
    std::vector<std::pair<std::string, int>> adds; // child name, z order
    const char* expected;
};

class NodeChildOrder : public EngineTest, public ::testing::WithParamInterface<OrderCase>
{
};

// Adds the children in the order listed and reads back the sorted result.
TEST_P(NodeChildOrder, ChildrenAreOrderedByZThenArrival)
{
    Node* parent = Node::create();
    for (const auto& add : GetParam().adds)
    {
        Node* child = Node::create();
        child->setName(add.first);
        parent->addChild(child, add.second);
    }
    EXPECT_EQ(Names(parent), GetParam().expected);
}

// The last case adds z orders 1, 0, 1, 0. The two zeros come first in order of arrival, b and d,
// followed by a and c.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeChildOrder,
    ::testing::Values(OrderCase{"SameZKeepsArrival", {{"a", 0}, {"b", 0}, {"c", 0}}, "abc"},
                      OrderCase{"LowerZFirst", {{"a", 2}, {"b", -1}, {"c", 0}}, "bca"},
                      OrderCase{"TiesAfterEarlierEquals", {{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}}, "bdac"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTreeTest, ReorderMovesChildBehindItsNewEquals)
{
    Node* parent = Node::create();
    for (const char* name : {"a", "b", "c"})
    {
        Node* child = Node::create();
        child->setName(name);
        parent->addChild(child, 0);
    }
    // The z order stays 0, but the child still moves behind b and c.
    parent->reorderChild(parent->getChildByName("a"), 0);
    EXPECT_EQ(Names(parent), "bca") << "reordering counts as a new arrival";
    // Changing the z order on the child itself also re-sorts the parent: c moves to the front,
    // while b and a keep their order.
    parent->getChildByName("c")->setZOrder(-5);
    EXPECT_EQ(Names(parent), "cba");
}

TEST_F(NodeTreeTest, TagsAndNamesFindDirectChildren)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 7);
    child->setName("badge");
    Node* grandChild = Node::create();
    child->addChild(grandChild, 0, 8);
    EXPECT_EQ(parent->getChildByTag(7), child);
    // The grandchild has this tag, but the search stops at the direct children.
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("badge"), child);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The child can still be read after its removal, because the pool holds its reference until
    // the frame ends.
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTreeTest, EnterAndExitFollowTheRunningScene)
{
    std::vector<std::string> journal;
    Scene* scene = runScene();
    Probe* outer = Probe::make("outer", &journal);
    Probe* inner = Probe::make("inner", &journal);
    // Neither probe is in a scene yet, so this writes nothing into the journal.
    outer->addChild(inner);
    EXPECT_FALSE(inner->isRunning());
    scene->addChild(outer);
    EXPECT_TRUE(outer->isRunning());
    EXPECT_TRUE(inner->isRunning());
    outer->setVisible(false);
    EXPECT_TRUE(inner->isRunning()) << "hiding is not leaving";
    // The removal drops the scene's reference, so the test holds one of its own while it looks at
    // the nodes.
    outer->retain();
    outer->removeFromParentAndCleanup(false);
    EXPECT_FALSE(inner->isRunning());
    outer->release();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter inner", "enter outer", "exit outer", "exit inner"}));
}

TEST_F(NodeTreeTest, RemovingWithoutCleanupKeepsActionsAndTimers)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    step(2);
    EXPECT_EQ(ticks, 2);
    // Without this reference the node would be freed during the next step, when it is in no scene
    // and the pool has let go of it.
    node->retain();
    node->removeFromParentAndCleanup(false);
    step(2);
    EXPECT_EQ(ticks, 2) << "off the running scene the timer is paused";
    scene->addChild(node);
    step(1);
    EXPECT_EQ(ticks, 3) << "and runs again once back";
    // With clean-up the timer is deleted rather than paused, so adding the node again does not
    // bring it back.
    node->removeFromParentAndCleanup(true);
    scene->addChild(node);
    step(1);
    EXPECT_EQ(ticks, 3) << "clean-up dropped it";
    node->release();
}

TEST_F(NodeTreeTest, ChildWithAParentIsNotAddedTwice)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The second add is refused: the child stays with its first parent instead of moving over.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, DisplayedOpacityCascadesOnlyWhenAsked)
{
    NodeRGBA* parent = NodeRGBA::create();
    NodeRGBA* child = NodeRGBA::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // Cascading is off by default, so the parent's 128 does not count yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // The two values are multiplied as fractions of 255: 128 x 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 255));
    child->setColor(Color3B(255, 255, 0));
    // The same product for each channel: red is full in both colours and stays, while green and
    // blue each meet a zero.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTreeTest, LayersAndScenesCoverTheWindow)
{
    EXPECT_EQ(Layer::create()->getContentSize(), Size(320, 480));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(320, 480));
    EXPECT_TRUE(Layer::create()->isIgnoreAnchorPointForPosition());
}

namespace
{
// Removes itself (and so dies) from inside its own update.
class Quitter : public Node
{
public:
    void update(float) override { removeFromParentAndCleanup(true); }
};
} // namespace

TEST_F(NodeTreeTest, NodeMayLeaveAndDieInsideItsOwnUpdate)
{
    Scene* scene = runScene();
    for (int i = 0; i < 3; ++i)
    {
        Quitter* quitter = new Quitter();
        scene->addChild(quitter);
        quitter->scheduleUpdate();
        // Gives up the reference from new, so when update removes the node, the reference the
        // scene took goes as well.
        quitter->release();
    }
    // The first frame removes all three while the scheduler is going through its updates. The
    // second shows that nothing is left behind to be called.
    step(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The scene itself is the one object above the baseline.
    EXPECT_EQ(Object::liveObjectCount(), m_baseline + 1);
}

/*
 * Implements the scene tree: a node retains its children, keeps them sorted by z order and passes
 * enter, exit, cleanup and visit calls down to them. Changes to position, scale, rotation, anchor
 * or size mark the local matrix as stale, and the next read rebuilds it. Actions and timers live
 * in the Director's managers, keyed by the node, and stay paused while the node is not running.
 * Non-empty names are also indexed in a global table, which setName and the destructor must keep
 * in step with m_name.
 */
#include "kengine/Node.h"

#include "kengine/ActionManager.h"
#include "kengine/Director.h"
#include "kengine/Grid.h"
#include "kengine/Log.h"
#include "kengine/ShaderCache.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace kengine
{
namespace
{
// Shared by all nodes; only the relative order of siblings' numbers matters.
unsigned int g_orderOfArrival = 1;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
} // namespace

namespace
{
// The named nodes by name.
std::unordered_multimap<std::string, Node*>& NamedNodes()
{
    // Never destroyed: nodes may outlive the static objects at exit.
    static auto* nodes = new std::unordered_multimap<std::string, Node*>();
    return *nodes;
}

// Several nodes may share a name, so this erases the single entry that points to this node and
// leaves the others. Empty names are not indexed, hence the early return.
void Unindex(const std::string& name, Node* node)
{
    if (name.empty())
        return;
    auto range = NamedNodes().equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second == node)
        {
            NamedNodes().erase(it);
            return;
        }
    }
}
} // namespace

Node::Node() = default;

void Node::setName(const std::string& name)
{
    if (name == m_name)
        return;
    // The old entry is looked up by the old name, so this must run before m_name is overwritten.
    Unindex(m_name, this);
    m_name = name;
    if (!m_name.empty())
        NamedNodes().emplace(m_name, this);
}

// Finds nodes whether or not they are in a tree. The pointers are not retained, and nodes sharing
// a name come in no particular order.
void Node::nodesNamed(const std::string& name, std::vector<Node*>& out)
{
    out.clear();
    auto range = NamedNodes().equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        out.push_back(it->second);
}

Node::~Node()
{
    // Without this the name table would keep a pointer to a destroyed node and nodesNamed() would
    // hand it out.
    Unindex(m_name, this);
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // tree's reference is dropped. No exit hooks or cleanup() run for the children here.
    for (Node* child : m_children)
    {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject != nullptr)
        m_userObject->release();
    if (m_shaderProgram != nullptr)
        m_shaderProgram->release();
    if (m_grid != nullptr)
        m_grid->release();
}

Node* Node::create()
{
    Node* node = new Node();
    node->init();
    return createAutoreleased(node);
}

bool Node::init()
{
    return true;
}

Scheduler* Node::getScheduler() const
{
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const
{
    return Director::getInstance()->getActionManager();
}

void Node::addChild(Node* child)
{
    // The child's current z order serves as the default. Null is passed along because the last
    // overload is the one that ignores it.
    addChild(child, child != nullptr ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child != nullptr ? child->m_tag : 0);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (child == nullptr)
        return;
    if (child->m_parent != nullptr || child == this)
    {
        Log("Node::addChild: the child already has a parent");
        return;
    }
    // This is the tree's own reference; removeChild() or the parent's destructor gives it back.
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, zOrder);
    // The hooks run last, when the child already has its parent and its place in the list. Under a
    // parent that is not running they wait until the parent itself enters.
    if (m_running)
    {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Keeps m_children sorted by z order, which both this binary search and the split in visit()
// depend on. The new child goes behind its equals: adding z 0 to children with z -1, 0, 0, 2 puts
// it at index 3.
void Node::insertChild(Node* child, int zOrder)
{
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = g_orderOfArrival++;
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                                [](int z, const Node* n) { return z < n->m_zOrder; });
    m_children.insert(pos, child);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child == nullptr || child->m_parent != this)
        return;
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        return;
    // Keeps the child alive through its hooks, which may themselves remove it from this node; the
    // last release() below balances it.
    child->retain();
    if (m_running && child->m_running)
    {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay registered but paused, so a child that is added
    // again picks them up in onEnter().
    if (cleanup)
        child->cleanup();
    // The exit hooks may have changed the list.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // If a hook already took the child out, the tree's reference is gone too and must not be
    // released a second time.
    if (it != m_children.end())
    {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The list is read afresh each round, since exit hooks may add or remove children. Comparing
    // sizes shows whether removeChild() made progress; without that check the loop could spin
    // forever.
    while (!m_children.empty())
    {
        Node* child = m_children.back();
        std::size_t before = m_children.size();
        removeChild(child, cleanup);
        if (m_children.size() == before)
        {
            // The child refused to leave (it had lost its parent pointer): drop it anyway.
            m_children.pop_back();
            child->release();
        }
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent != nullptr)
        m_parent->removeChild(this, cleanup);
}

// The tree's reference moves with the pointer, so no retain or release is needed. The child gets a
// new arrival number and lands behind siblings of equal z order, even when its own z order is
// unchanged.
void Node::reorderChild(Node* child, int zOrder)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    insertChild(child, zOrder);
}

// Sorts by z order, with ties broken by arrival number, the same order that insertChild()
// maintains.
void Node::sortAllChildren()
{
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const Node* a, const Node* b)
                     {
                         if (a->m_zOrder != b->m_zOrder)
                             return a->m_zOrder < b->m_zOrder;
                         return a->m_orderOfArrival < b->m_orderOfArrival;
                     });
}

// With a parent the change must go through reorderChild(); writing m_zOrder alone would leave the
// parent's list unsorted.
void Node::setZOrder(int zOrder)
{
    if (m_parent != nullptr)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

// Looks at direct children only. With duplicate tags the first in list order wins, that is, the
// one drawn earliest.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : m_children)
        if (child->m_name == name)
            return child;
    return nullptr;
}

// Sets the pointer only: the parent's child list and the reference counts are not touched.
void Node::setParent(Node* parent)
{
    m_parent = parent;
    m_transformDirty = true;
}

void Node::setPosition(const Point& position)
{
    m_position = position;
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Point& anchor)
{
    m_anchorPoint = anchor;
    // The anchor is a fraction of the size, so (0.5, 0.5) on a 200 by 100 node gives (100, 50).
    // setContentSize() must redo this product as well, or the anchor would stay at its old place.
    m_anchorPointInPoints = Point(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
    m_anchorPointInPoints = Point(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    m_transformDirty = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorPointForPosition = ignore;
    m_transformDirty = true;
}

void Node::setScale(float scale)
{
    m_scaleX = m_scaleY = scale;
    m_transformDirty = true;
}

void Node::setScaleX(float scale)
{
    m_scaleX = scale;
    m_transformDirty = true;
}

void Node::setScaleY(float scale)
{
    m_scaleY = scale;
    m_transformDirty = true;
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setVisible(bool visible)
{
    m_visible = visible;
}

// Caches its result from within a const method, so a setter that affects the matrix has to set
// m_transformDirty or readers keep getting the old one.
AffineTransform Node::nodeToParentTransform() const
{
    if (!m_transformDirty)
        return m_transform;
    float radians = m_rotation * kDegreesToRadians;
    float cs = m_rotation == 0.0f ? 1.0f : std::cos(radians);
    float sn = m_rotation == 0.0f ? 0.0f : std::sin(radians);
    AffineTransform t;
    // Scale, then rotate clockwise, about the anchor point.
    t.a = cs * m_scaleX;
    // At 90 degrees and scale 1, a is 0 and b is -1, so the point (1, 0) turns to (0, -1):
    // clockwise when y points up.
    t.b = -sn * m_scaleX;
    t.c = sn * m_scaleY;
    t.d = cs * m_scaleY;
    // The translation makes the anchor land on m_position. For position (10, 20), size 100 by 50
    // and a centred anchor, tx is 10 - 50 = -40 and ty is 20 - 25 = -5. When the anchor is ignored
    // for positioning, its offset is added first, so the unscaled, unrotated corner lands on (10,
    // 20) itself.
    Point origin = m_position;
    if (m_ignoreAnchorPointForPosition)
        origin += m_anchorPointInPoints;
    t.tx = origin.x - (t.a * m_anchorPointInPoints.x + t.c * m_anchorPointInPoints.y);
    t.ty = origin.y - (t.b * m_anchorPointInPoints.x + t.d * m_anchorPointInPoints.y);
    m_transform = t;
    m_transformDirty = false;
    return t;
}

// Begins with the node's own matrix and appends each ancestor's on the way up. The product is not
// cached, so moving an ancestor needs no invalidation of its descendants.
AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent)
        t = t.concat(p->nodeToParentTransform());
    return t;
}

// The box is in the parent's coordinates, not the world's.
Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point rather than from the node's origin; convertToWorldSpaceAR() adds
// the same offset back.
Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return convertToNodeSpaceAR(touch->getLocation());
}

void Node::onEnter()
{
    m_running = true;
    resumeSchedulerAndActions();
    // Iterating over a copy lets the hooks change m_children without upsetting the loop. A child
    // that a sibling's hook removed and added again has already been entered by addChild(), and
    // the m_running test keeps it from entering twice.
    std::vector<Node*> children = m_children;
    for (Node* child : children)
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> children = m_children;
    for (Node* child : children)
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    std::vector<Node*> children = m_children;
    for (Node* child : children)
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their hooks is not entered, and
    // actions or timers started on this node from now on begin paused.
    m_running = false;
    std::vector<Node*> children = m_children;
    for (Node* child : children)
        if (child->m_parent == this && child->m_running)
            child->onExit();
}

// Where onExit() merely pauses, this drops the actions and timers for good, throughout the subtree
// and whether or not the nodes are running.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = m_children;
    for (Node* child : children)
        child->cleanup();
}

// An invisible node hides its whole subtree. Children with negative z order are drawn behind the
// node and the rest in front: with children at -1, 0 and 3 the order is -1, the node itself, 0, 3.
void Node::visit()
{
    if (!m_visible)
        return;
    Director::getInstance()->noteNodeVisited(this);
    // Decided once, so beforeDraw() and afterDraw() stay paired even if the grid's active state
    // changes while the children draw.
    GridBase* grid = m_grid != nullptr && m_grid->isActive() ? m_grid : nullptr;
    if (grid != nullptr)
        grid->beforeDraw();
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i)
        m_children[i]->visit();
    draw();
    for (; i < m_children.size(); ++i)
        m_children[i]->visit();
    if (grid != nullptr)
        grid->afterDraw(this);
}

void Node::draw() {}

void Node::setShaderProgram(GLProgram* program)
{
    setRetained(m_shaderProgram, program);
}

void Node::setGrid(GridBase* grid)
{
    setRetained(m_grid, grid);
}

Action* Node::runAction(Action* action)
{
    if (action == nullptr)
        return nullptr;
    // The last argument starts the action paused on a node that is not running; onEnter() resumes
    // it. The schedule methods below follow the same rule.
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return getActionManager()->getActionByTag(tag, this);
}

unsigned int Node::numberOfRunningActions() const
{
    return getActionManager()->numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    getScheduler()->scheduleUpdateForTarget(this, priority, !m_running);
}

void Node::unscheduleUpdate()
{
    getScheduler()->unscheduleUpdateForTarget(this);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key, float interval,
                    unsigned int repeat, float delay)
{
    getScheduler()->schedule(callback, this, key, interval, repeat, delay, !m_running);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    getScheduler()->unscheduleSelector(selector, this);
}

void Node::unschedule(const std::string& key)
{
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const
{
    return getScheduler()->isScheduled(selector, this);
}

void Node::unscheduleAllSelectors()
{
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}
} // namespace kengine

// The scene graph: nodes with a child tree, geometry, visibility, scheduling and actions.
#pragma once

#include "kengine/Geometry.h"
#include "kengine/Object.h"
#include "kengine/Scheduler.h"

#include <string>
#include <vector>

namespace kengine
{
class Action;
class ActionManager;
class GLProgram;
class GridBase;
class Touch;

constexpr int kNodeTagInvalid = -1;

class Node : public Object
{
public:
    Node();
    ~Node() override;

    static Node* create();
    virtual bool init();

    // Children stay ordered by z order, then by arrival (adding or reordering).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);
    // Children are kept in order at every change; this restores the order (z order, then
    // arrival) after z orders were written behind the parent's back, and is cheap otherwise.
    void sortAllChildren();
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return m_parent; }
    // Only the parent pointer: the parent's child list is not changed.
    void setParent(Node* parent);

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name);
    // Every living node of the name, in no order (what a look-up by name starts from, instead
    // of walking a whole tree).
    static void nodesNamed(const std::string& name, std::vector<Node*>& out);
    int getZOrder() const { return m_zOrder; }
    // Changes the z order through the parent when there is one.
    virtual void setZOrder(int zOrder);
    unsigned int getOrderOfArrival() const { return m_orderOfArrival; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    Object* getUserObject() const { return m_userObject; }
    void setUserObject(Object* object) { setRetained(m_userObject, object); }

    // Geometry, in points in the parent's space.
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    const Point& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    virtual void setContentSize(const Size& size);
    // Virtual: a scroll view answers the size of what it scrolls.
    virtual const Size& getContentSize() const { return m_contentSize; }
    // When set, the position places the node's origin instead of its anchor point (layers, scenes).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    // X scale; with different x and y scales the x one.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return m_visible; }

    // The content rectangle in the parent's space.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().invert(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Life cycle in the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops actions and timers of the node and of its subtree.
    virtual void cleanup();

    // Drawing is recorded only: visit walks the visible tree and calls draw.
    virtual void visit();
    virtual void draw();
    GLProgram* getShaderProgram() const { return m_shaderProgram; }
    void setShaderProgram(GLProgram* program);
    // The grid a grid action deforms the node through (held); an active grid wraps the visit.
    GridBase* getGrid() const { return m_grid; }
    void setGrid(GridBase* grid);

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

    // Scheduling; a node that is not running keeps its timers paused.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, kRepeatForever, 0.0f); }
    void schedule(SEL_SCHEDULE selector, float interval)
    {
        schedule(selector, interval, kRepeatForever, 0.0f);
    }
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }
    void schedule(const std::function<void(float)>& callback, const std::string& key, float interval = 0.0f,
                  unsigned int repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(const std::function<void(float)>& callback, const std::string& key, float delay)
    {
        schedule(callback, key, 0.0f, 0, delay);
    }
    void unschedule(SEL_SCHEDULE selector);
    void unschedule(const std::string& key);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

protected:
    void insertChild(Node* child, int zOrder);
    void markTransformDirty() { m_transformDirty = true; }

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_tag = kNodeTagInvalid;
    std::string m_name;
    int m_zOrder = 0;
    unsigned int m_orderOfArrival = 0;
    Point m_position;
    Point m_anchorPoint;
    Point m_anchorPointInPoints;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_visible = true;
    bool m_running = false;
    bool m_ignoreAnchorPointForPosition = false;
    mutable bool m_transformDirty = true;
    mutable AffineTransform m_transform;
    void* m_userData = nullptr;
    Object* m_userObject = nullptr;
    GLProgram* m_shaderProgram = nullptr;
    GridBase* m_grid = nullptr;
};
} // namespace kengine

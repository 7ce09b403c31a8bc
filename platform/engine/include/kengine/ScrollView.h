// A scroll view: a layer of a fixed view size that shows part of a larger container node and
// moves it with a finger, with a glide after the finger leaves and an optional bounce beyond the
// container's ends. Children added to the view go into the container.
#pragma once

#include "kengine/Layer.h"

#include <vector>

namespace kengine
{
class ScrollView;

enum ScrollViewDirection
{
    kScrollViewDirectionNone = -1,
    kScrollViewDirectionHorizontal = 0,
    kScrollViewDirectionVertical = 1,
    kScrollViewDirectionBoth = 2,
};

class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

class ScrollView : public Layer
{
public:
    // A finger must move this far (points) from where it went down before the content follows.
    static constexpr float kMoveThreshold = 5.0f;
    // The glide speed is multiplied by this every frame.
    static constexpr float kDecelerationRate = 0.95f;
    // The glide stops below this speed (points per frame).
    static constexpr float kDecelerationStop = 1.0f;
    // How far beyond its ends (a share of the view size) a bouncing container may be dragged.
    static constexpr float kInsetRatio = 0.2f;
    // Length of an animated offset change and of the bounce back, in seconds.
    static constexpr float kBounceDuration = 0.15f;

    ScrollView();
    ~ScrollView() override;
    // Null container: the view makes an empty one. Autoreleased; null when the init fails.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    // The window's size and an empty container.
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // The container's position. Without bounce the offset is kept within the container's ends.
    virtual void setContentOffset(const Point& offset, bool animated = false);
    Point getContentOffset() const;
    // A move of the container over the duration; the delegate hears every frame of it.
    void setContentOffsetInDuration(const Point& offset, float duration);
    // The container's ends: the largest offset is (0, 0), the smallest shows its far corner.
    Point maxContainerOffset() const;
    Point minContainerOffset() const;
    // Whether the node (a child of the container) overlaps the visible area.
    bool isNodeVisible(const Node* node) const;
    // The visible area in world points.
    Rect getViewRect() const;

    const Size& getViewSize() const { return m_viewSize; }
    virtual void setViewSize(const Size& size);
    Node* getContainer() const { return m_container; }
    void setContainer(Node* container);
    ScrollViewDirection getDirection() const { return m_direction; }
    virtual void setDirection(ScrollViewDirection direction) { m_direction = direction; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    bool isBounceable() const { return m_bounceable; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isClippingToBounds() const { return m_clippingToBounds; }
    void setClippingToBounds(bool clipping) { m_clippingToBounds = clipping; }
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    // The last move of the content (points per step): the glide's speed once the finger is up.
    const Point& getScrollDistance() const { return m_scrollDistance; }
    void setScrollDistance(const Point& distance) { m_scrollDistance = distance; }
    // The limits a finger may drag the container to (the ends, widened when bouncing).
    const Point& getMaxInset() const { return m_maxInset; }
    const Point& getMinInset() const { return m_minInset; }
    void setInsets(const Point& maxInset, const Point& minInset);
    // The finger's last point in the view's space, and the one before it.
    const Point& getTouchPoint() const { return m_touchPoint; }
    const Point& getPreviousTouchPoint() const { return m_previousTouchPoint; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }
    bool hasTouch(const Touch* touch) const;

    // The container's size (the view's own size is the view size).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

    using Layer::addChild;
    // Into the container, anchored at its origin.
    void addChild(Node* child, int zOrder, int tag) override;
    // Clips the children to the view rectangle while clipping is on.
    void visit() override;
    // Targeted, at the layer's priority, not swallowing.
    void registerWithTouchDispatcher() override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    // The glide after a drag, scheduled every frame by the touch end.
    void deaccelerateScrolling(float dt);
    // Moves the container back within its ends.
    void relocateContainer(bool animated);

protected:
    // The insets for the current sizes: the ends, widened by kInsetRatio of the view size.
    virtual void updateInset();
    void addTouch(Touch* touch);
    void removeTouch(Touch* touch);
    void clearTouches();
    void setTouchPoint(const Point& point) { m_touchPoint = point; }
    void setPreviousTouchPoint(const Point& point) { m_previousTouchPoint = point; }
    void setDragging(bool dragging) { m_dragging = dragging; }
    void setTouchMoved(bool moved) { m_touchMoved = moved; }

private:
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();
    Point clampToContainer(const Point& offset) const;

    Node* m_container = nullptr;
    Size m_viewSize;
    ScrollViewDirection m_direction = kScrollViewDirectionBoth;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_bounceable = true;
    bool m_clippingToBounds = true;
    bool m_dragging = false;
    bool m_touchMoved = false;
    Point m_scrollDistance;
    Point m_touchPoint;
    Point m_previousTouchPoint;
    Point m_maxInset;
    Point m_minInset;
    std::vector<Touch*> m_touches;
};
} // namespace kengine

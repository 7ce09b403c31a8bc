/*
 * Moves a container node behind a fixed view rectangle by dragging, by slowing down after release
 * and by animation. The scroll offset is simply the container's position. A first finger starts a
 * drag in ccTouchBegan(), ccTouchMoved() shifts the container, and ccTouchEnded() schedules
 * deaccelerateScrolling(), which finally has relocateContainer() bring it back within its ends.
 * Content size and added children are passed on to the container, while the view's own size is
 * kept in m_viewSize.
 */
#include "kengine/ScrollView.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"

#include <algorithm>
#include <cmath>

namespace kengine
{
namespace
{
constexpr int kAnimatedScrollTag = 0x5C0;

float clampf(float value, float low, float high)
{
    // The low bound wins if the two are reversed, so callers pass the smaller of their limits as
    // low.
    return std::max(low, std::min(value, high));
}
} // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView()
{
    clearTouches();
    if (m_container != nullptr)
        m_container->release();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    ScrollView* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container))
    {
        view->release();
        return nullptr;
    }
    return createAutoreleased(view);
}

bool ScrollView::init()
{
    return initWithViewSize(Director::getInstance()->getWinSize(), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (container == nullptr)
    {
        container = Layer::create();
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint(Point(0, 0));
    }
    // The container has to come first, because setViewSize() works out the insets from its size
    // and the lines below use it.
    setContainer(container);
    setViewSize(viewSize);
    setTouchEnabled(true);
    m_touches.clear();
    m_delegate = nullptr;
    m_bounceable = true;
    m_clippingToBounds = true;
    m_direction = kScrollViewDirectionBoth;
    m_dragging = false;
    m_touchMoved = false;
    m_scrollDistance = Point();
    m_container->setPosition(Point(0, 0));
    return true;
}

void ScrollView::setContainer(Node* container)
{
    if (container == nullptr || container == m_container)
        return;
    if (m_container != nullptr)
    {
        // This reference keeps the old container alive through removeChild(). The first release
        // gives it back and the second gives up the view's own.
        m_container->retain();
        removeChild(m_container, true);
        m_container->release();
        m_container->release();
    }
    container->retain();
    m_container = container;
    m_container->ignoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(Point(0, 0));
    // The view holds the container twice: as its child and as its container.
    Node::addChild(m_container, 0, m_container->getTag());
    updateInset();
}

void ScrollView::setViewSize(const Size& size)
{
    m_viewSize = size;
    // Goes straight to Node because this class's setContentSize() would resize the container
    // instead.
    Node::setContentSize(size);
    updateInset();
}

void ScrollView::setContentSize(const Size& size)
{
    // Without a container the size can only belong to the view itself.
    if (m_container == nullptr)
    {
        Node::setContentSize(size);
        return;
    }
    m_container->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const
{
    return m_container != nullptr ? m_container->getContentSize() : Node::getContentSize();
}

Point ScrollView::maxContainerOffset() const
{
    return Point(0, 0);
}

// A view 100 wide over content 300 wide gives -200, where the far edges of both meet. Content
// narrower than the view gives a positive value, above the maximum of 0.
Point ScrollView::minContainerOffset() const
{
    if (m_container == nullptr)
        return Point(0, 0);
    const Size& size = m_container->getContentSize();
    return Point(m_viewSize.width - size.width * m_container->getScaleX(),
                 m_viewSize.height - size.height * m_container->getScaleY());
}

// The insets are the limits for a bouncing drag, a share of the view size beyond each end. Every
// change of view size, container, or content size through this class computes them anew and
// replaces what setInsets() stored.
void ScrollView::updateInset()
{
    if (m_container == nullptr)
        return;
    const Point max = maxContainerOffset();
    const Point min = minContainerOffset();
    m_maxInset = Point(max.x + m_viewSize.width * kInsetRatio, max.y + m_viewSize.height * kInsetRatio);
    m_minInset = Point(min.x - m_viewSize.width * kInsetRatio, min.y - m_viewSize.height * kInsetRatio);
}

void ScrollView::setInsets(const Point& maxInset, const Point& minInset)
{
    m_maxInset = maxInset;
    m_minInset = minInset;
}

// For content smaller than the view the minimum lies above the maximum, so the lower bound falls
// back to the maximum: view 100 and content 60 give 40 and 0, and the offset is held at 0.
Point ScrollView::clampToContainer(const Point& offset) const
{
    const Point max = maxContainerOffset();
    const Point min = minContainerOffset();
    return Point(clampf(offset.x, std::min(min.x, max.x), max.x), clampf(offset.y, std::min(min.y, max.y), max.y));
}

void ScrollView::setContentOffset(const Point& offset, bool animated)
{
    if (m_container == nullptr)
        return;
    if (animated)
    {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // A bouncing view may be placed beyond its ends, which dragging and slowing down make use of.
    m_container->setPosition(m_bounceable ? offset : clampToContainer(offset));
    if (m_delegate != nullptr)
        m_delegate->scrollViewDidScroll(this);
}

Point ScrollView::getContentOffset() const
{
    return m_container != nullptr ? m_container->getPosition() : Point();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration)
{
    if (m_container == nullptr)
        return;
    // A scroll still under way is stopped first, or two actions would move the container at once.
    m_container->stopActionByTag(kAnimatedScrollTag);
    Action* move = Sequence::createWithTwoActions(MoveTo::create(duration, offset),
                                                  CallFunc::create(this, callfunc_selector(&ScrollView::stoppedAnimatedScroll)));
    move->setTag(kAnimatedScrollTag);
    m_container->runAction(move);
    schedule(schedule_selector(&ScrollView::performedAnimatedScroll));
}

// The action moves the container without going through setContentOffset(), so this is how the
// delegate learns of the steps in between. stoppedAnimatedScroll() ends it and reports the final
// position.
void ScrollView::performedAnimatedScroll(float)
{
    if (m_dragging)
    {
        unschedule(schedule_selector(&ScrollView::performedAnimatedScroll));
        return;
    }
    if (m_delegate != nullptr)
        m_delegate->scrollViewDidScroll(this);
}

void ScrollView::stoppedAnimatedScroll()
{
    unschedule(schedule_selector(&ScrollView::performedAnimatedScroll));
    if (m_delegate != nullptr)
        m_delegate->scrollViewDidScroll(this);
}

Rect ScrollView::getViewRect() const
{
    const Point a = convertToWorldSpace(Point(0, 0));
    const Point b = convertToWorldSpace(Point(m_viewSize.width, m_viewSize.height));
    // Under a negative scale the two corners change places; taking the smaller one and absolute
    // differences keeps the size positive.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool ScrollView::isNodeVisible(const Node* node) const
{
    if (node == nullptr || m_container == nullptr)
        return false;
    const Point offset = getContentOffset();
    // The view rectangle is turned into container coordinates: at offset -200 and scale 2, a view
    // 100 wide covers 100 to 150. The node is compared in that space, so it should be a direct
    // child of the container.
    const Rect view(-offset.x / m_container->getScaleX(), -offset.y / m_container->getScaleY(),
                    m_viewSize.width / m_container->getScaleX(), m_viewSize.height / m_container->getScaleY());
    return view.intersectsRect(node->boundingBox());
}

void ScrollView::addChild(Node* child, int zOrder, int tag)
{
    if (child == nullptr)
        return;
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(Point(0, 0));
    // The container itself must become a child of the view, otherwise it would be added to itself.
    if (m_container != nullptr && child != m_container)
        m_container->addChild(child, zOrder, tag);
    else
        Node::addChild(child, zOrder, tag);
}

void ScrollView::visit()
{
    if (!isVisible())
        return;
    EGLView* view = Director::getInstance()->getOpenGLView();
    if (view == nullptr)
        view = EGLView::getInstance();
    const bool clip = m_clippingToBounds;
    bool shown = true;
    if (clip)
        shown = view->pushScissorState(ScissorState{true, getViewRect()});
    if (shown)
        Layer::visit();
    // Popped even when the push reported nothing to show and drawing was skipped, so that pushes
    // and pops stay paired.
    if (clip)
        view->popScissorState();
}

void ScrollView::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, m_touchPriority, false);
}

void ScrollView::setTouchEnabled(bool enabled)
{
    Layer::setTouchEnabled(enabled);
    // Forgetting the touches here keeps a drag from staying open while touches are off.
    if (!enabled)
    {
        m_dragging = false;
        m_touchMoved = false;
        clearTouches();
    }
}

void ScrollView::onExit()
{
    // A finger that was down when the view left can never end on it.
    m_dragging = false;
    m_touchMoved = false;
    clearTouches();
    Layer::onExit();
}

bool ScrollView::hasTouch(const Touch* touch) const
{
    return std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
}

void ScrollView::addTouch(Touch* touch)
{
    // A touch is listed once, so its one retain() is matched by one release() in removeTouch() or
    // clearTouches().
    if (touch == nullptr || hasTouch(touch))
        return;
    touch->retain();
    m_touches.push_back(touch);
}

void ScrollView::removeTouch(Touch* touch)
{
    auto it = std::find(m_touches.begin(), m_touches.end(), touch);
    if (it == m_touches.end())
        return;
    m_touches.erase(it);
    touch->release();
}

void ScrollView::clearTouches()
{
    std::vector<Touch*> touches;
    // The list is emptied before anything is released, so it never holds a released pointer.
    touches.swap(m_touches);
    for (Touch* touch : touches)
        touch->release();
}

bool ScrollView::ccTouchBegan(Touch* touch, Event*)
{
    if (!isVisible() || m_container == nullptr)
        return false;
    // Two fingers at most; none once a drag has begun.
    if (m_touches.size() > 2 || m_touchMoved || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    addTouch(touch);
    // Only the first finger sets the starting point; a later one is tracked without disturbing it.
    if (m_touches.size() == 1)
    {
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_previousTouchPoint = m_touchPoint;
        m_touchMoved = false;
        m_dragging = true;
        m_scrollDistance = Point();
    }
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event*)
{
    if (!isVisible() || !hasTouch(touch) || m_touches.size() != 1 || !m_dragging)
        return;
    // Measured in the view's own space, which stays put while the container moves.
    const Point newPoint = convertTouchToNodeSpace(touch);
    Point move = newPoint - m_touchPoint;
    // The starting point is left as it is below the threshold, so slow small steps add up until
    // they count as a drag. After that, steps of any size are followed.
    if (!m_touchMoved && move.getLength() <= kMoveThreshold)
        return;
    m_previousTouchPoint = m_touchPoint;
    m_touchPoint = newPoint;
    m_touchMoved = true;
    // The touch point has already been moved on, so a finger that leaves the view and comes back
    // does not make the content jump.
    if (!getViewRect().containsPoint(touch->getLocation()))
        return;
    if (m_direction == kScrollViewDirectionVertical)
        move.x = 0;
    else if (m_direction == kScrollViewDirectionHorizontal)
        move.y = 0;
    const Point position = m_container->getPosition();
    const float x = clampf(position.x + move.x, std::min(m_minInset.x, m_maxInset.x), m_maxInset.x);
    const float y = clampf(position.y + move.y, std::min(m_minInset.y, m_maxInset.y), m_maxInset.y);
    // The last step, taken before clamping, is the speed with which deaccelerateScrolling()
    // begins.
    m_scrollDistance = move;
    setContentOffset(Point(x, y));
}

void ScrollView::ccTouchEnded(Touch* touch, Event*)
{
    if (!hasTouch(touch))
        return;
    // Decided before removeTouch(), as the test needs this finger still counted and the moved flag
    // still set.
    if (isVisible() && m_touches.size() == 1 && m_touchMoved)
        schedule(schedule_selector(&ScrollView::deaccelerateScrolling));
    removeTouch(touch);
    if (m_touches.empty())
    {
        // Must be cleared by the time deaccelerateScrolling() runs, which otherwise takes it for a
        // new drag and stops.
        m_dragging = false;
        m_touchMoved = false;
    }
}

void ScrollView::ccTouchCancelled(Touch* touch, Event*)
{
    if (!hasTouch(touch))
        return;
    removeTouch(touch);
    if (m_touches.empty())
    {
        m_dragging = false;
        m_touchMoved = false;
    }
}

void ScrollView::deaccelerateScrolling(float)
{
    // A new finger ends the motion and takes over the container.
    if (m_dragging || m_container == nullptr)
    {
        unschedule(schedule_selector(&ScrollView::deaccelerateScrolling));
        return;
    }
    // A bouncing view may run on to its insets, any other stops at the content's ends.
    const Point max = m_bounceable ? m_maxInset : maxContainerOffset();
    const Point min = m_bounceable ? m_minInset : minContainerOffset();
    const Point target = m_container->getPosition() + m_scrollDistance;
    const float x = clampf(target.x, std::min(min.x, max.x), max.x);
    const float y = clampf(target.y, std::min(min.y, max.y), max.y);
    setContentOffset(Point(x, y));
    m_scrollDistance = m_scrollDistance * kDecelerationRate;
    const bool stopped = std::fabs(m_scrollDistance.x) <= kDecelerationStop &&
                         std::fabs(m_scrollDistance.y) <= kDecelerationStop;
    // Exact comparison works because clampf() returns the bound itself when it is reached.
    const bool atEnd = x == max.x || x == min.x || y == max.y || y == min.y;
    if (stopped || atEnd)
    {
        unschedule(schedule_selector(&ScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void ScrollView::relocateContainer(bool animated)
{
    if (m_container == nullptr)
        return;
    const Point old = m_container->getPosition();
    // A container at 30 with a maximum of 0 goes back to 0. The axis that does not scroll keeps
    // its position, even if that lies out of range.
    Point target = clampToContainer(old);
    if (m_direction == kScrollViewDirectionVertical)
        target.x = old.x;
    else if (m_direction == kScrollViewDirectionHorizontal)
        target.y = old.y;
    // Nothing is started, and the delegate hears nothing, when the container is already in range.
    if (target != old)
        setContentOffset(target, animated);
}
} // namespace kengine

/*
 * Runs the drag, glide and bounce of the scroll layer. While a single finger drags, its move is
 * damped before the engine's scroll view follows it; lifting it can schedule DecelerateScrolling,
 * which moves the content, works out the next speed and clamps the position. The speed is the
 * scroll distance stored in the engine's view, shared by drag and glide. The limits are the insets
 * set by setContentSize, which depend on the bounce settings, so Init stores those settings before
 * the size.
 */
#include "view/gui/BaseScrollLayer.h"

#include "system/Utils.h"

#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>

using kengine::Point;

namespace
{
constexpr float kBounceMinForce = 0.01f;
// Below this push the content counts as resting, not bouncing.
constexpr float kBounceRestForce = 0.1f;
constexpr float kBounceSpeed = 8.0f;
constexpr float kGlideStop = 0.6f;
constexpr float kDragThreshold = 5.0f;

// The push on one axis: positive below the low end, negative above the high end.
float AxisForce(float position, float low, float high, float margin)
{
    // An axis without a margin has no bounce, and the divisions below never see a zero.
    if (margin <= 0.0f)
        return 0.0f;
    // With low at -300 and a margin of 50, position -325 gives 25 / 50 = 0.5. The minimum keeps
    // the push from fading to nothing just outside the end.
    if (position < low)
        return std::max((low - position) / margin, kBounceMinForce);
    if (position > high)
        return std::min((high - position) / margin, -kBounceMinForce);
    return 0.0f;
}

// Caps a glide towards an end once the content is within the brake distance of it.
float BrakeAxis(float velocity, float position, float max, float min, float brake)
{
    // With a brake distance of 100, content 20 short of the end is capped to 30 * 20 / 100 = 6,
    // and at the end to 0. Since DisplaceContent moves at most 10 per frame, the cap shows only in
    // the last third of the distance.
    if (velocity > 0.0f && position >= max - brake)
        return std::min(velocity, CBaseScrollLayer::kBrakeSpeed * std::max(max - position, 0.0f) / brake);
    if (velocity < 0.0f && position <= min + brake)
        return std::max(velocity, -CBaseScrollLayer::kBrakeSpeed * std::max(position - min, 0.0f) / brake);
    return velocity;
}

// A push back towards the end: a move outwards is slowed, otherwise the push sets the speed.
float BounceAxis(float velocity, float force)
{
    if (force == 0.0f)
        return velocity;
    // Velocity and force of opposite sign mean the content is still heading outwards: -6 against a
    // push of 0.5 becomes -3. Once it has nearly stopped, the push takes over with 8 * 0.5 = 4.
    if (velocity * force < -kBounceMinForce)
        return velocity * (1.0f - std::fabs(force));
    return kBounceSpeed * force;
}
} // namespace

CBaseScrollLayer::CBaseScrollLayer() = default;

CBaseScrollLayer::~CBaseScrollLayer()
{
    End();
}

bool CBaseScrollLayer::Init(const SBSLInitInfo& info)
{
    // Drops what an earlier Init left, and clears the initialised flag so that a failure below
    // leaves it false.
    End();
    if (!initWithViewSize(info.viewSize, info.container))
        return false;
    setBounceable(true);
    m_bounceZone = info.bounceZone;
    m_exactLimits = info.exactLimits;
    m_bounceMargin = info.bounceMargin;
    m_decelerate = info.decelerate;
    m_brakeDistance = info.brakeDistance;
    setDirection(static_cast<kengine::ScrollViewDirection>(info.direction));
    setContentSize(info.contentSize);
    setTouchPriority(info.touchPriority);
    setTouchEnabled(true);
    setDelegate(this);
    m_bouncing = false;
    m_initialised = true;
    return m_initialised;
}

void CBaseScrollLayer::End()
{
    UnlinkAll();
    m_initialised = false;
}

void CBaseScrollLayer::registerWithTouchDispatcher()
{
    if (m_touchPriority == -1)
        return;
    kengine::TouchDispatcher::getInstance()->addTargetedDelegate(this, m_touchPriority, true);
}

void CBaseScrollLayer::setContentSize(const kengine::Size& size)
{
    kengine::ScrollView::setContentSize(size);
    if (getContainer() == nullptr)
        return;
    Point max = maxContainerOffset();
    Point min = minContainerOffset();
    // If min.y is 100 and max.y is 0, both become 100, so the content has a single resting place.
    // The margin then widens the insets past the ends to make room for the bounce.
    if (m_bounceZone && !m_exactLimits)
    {
        // A short content rests at the top, a narrow one at the left.
        if (min.y > max.y)
            max.y = min.y;
        if (min.x > max.x)
            min.x = max.x;
        setInsets(max + m_bounceMargin, min - m_bounceMargin);
    }
    else
        setInsets(max, min);
}

Point CBaseScrollLayer::CalcBounceForce()
{
    if (getContainer() == nullptr)
        return Point();
    // Takes off the margin that setContentSize added, so the push starts at the content's ends.
    // With exact limits nothing was added, and the push starts one margin inside them.
    const Point low = getMinInset() + m_bounceMargin;
    const Point high = getMaxInset() - m_bounceMargin;
    const Point position = getContainer()->getPosition();
    return Point(AxisForce(position.x, low.x, high.x, m_bounceMargin.x),
                 AxisForce(position.y, low.y, high.y, m_bounceMargin.y));
}

Point CBaseScrollLayer::CalcScrollDragFactors()
{
    Point factors(1.0f, 1.0f);
    if (!m_bounceZone)
        return factors;
    const Point force = CalcBounceForce();
    const Point& velocity = getScrollDistance();
    // Opposite signs mean the last move went outwards, so a drag back in keeps its full length.
    // Within the insets the force stays at or below 1, which keeps the factor from going negative.
    if (force.x * velocity.x < 0.0f)
        factors.x = 1.0f - std::fabs(force.x);
    if (force.y * velocity.y < 0.0f)
        factors.y = 1.0f - std::fabs(force.y);
    return factors;
}

// Shifts the reference point rather than the finger: a drag from 100 to 110 with factor 0.5 puts
// the reference at 105, leaving a move of 5.
void CBaseScrollLayer::ModifyTouchPointForDistance(const Point& point)
{
    const Point factors = CalcScrollDragFactors();
    const Point distance = point - getTouchPoint();
    setPreviousTouchPoint(point - distance);
    setTouchPoint(point - Point(distance.x * factors.x, distance.y * factors.y));
}

bool CBaseScrollLayer::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!isVisible())
        return false;
    return kengine::ScrollView::ccTouchBegan(touch, event);
}

void CBaseScrollLayer::ccTouchMoved(kengine::Touch* touch, kengine::Event* event)
{
    if (!isVisible())
        return;
    if (hasTouch(touch) && getTouches().size() == 1 && isDragging())
        ModifyTouchPointForDistance(convertTouchToNodeSpace(touch));
    kengine::ScrollView::ccTouchMoved(touch, event);
}

void CBaseScrollLayer::ccTouchEnded(kengine::Touch* touch, kengine::Event*)
{
    if (!hasTouch(touch))
        return;
    // A hidden layer starts no glide, but still lets the finger go: a touch kept for ever
    // would refuse every later one.
    if (isVisible() && getTouches().size() == 1 && isTouchMoved())
    {
        // Decided before removeTouch, because the test above needs the finger still counted and
        // the moved flag still set.
        if (m_decelerate)
            schedule(schedule_selector(&CBaseScrollLayer::DecelerateScrolling));
        else if (m_bounceZone)
        {
            // Clearing the speed prevents any glide, so the scheduled frames only push the content
            // back; if it is not out far enough to bounce, the first frame ends the schedule.
            setScrollDistance(Point());
            schedule(schedule_selector(&CBaseScrollLayer::DecelerateScrolling));
        }
    }
    removeTouch(touch);
    if (getTouches().empty())
    {
        setDragging(false);
        setTouchMoved(false);
    }
    FixBlur();
}

void CBaseScrollLayer::DecelerateScrolling(float dt)
{
    // A new drag stops the glide, but a bounce in progress keeps running under the finger.
    if (isDragging() && !m_bouncing)
    {
        CancelDeceleration();
        return;
    }
    DisplaceContent(dt);
    ReduceScrollDistance(dt);
    UpdateContentOffset();
}

void CBaseScrollLayer::CancelDeceleration()
{
    unschedule(schedule_selector(&CBaseScrollLayer::DecelerateScrolling));
}

bool CBaseScrollLayer::IsDecelerating() const
{
    return isScheduled(schedule_selector(&CBaseScrollLayer::DecelerateScrolling));
}

void CBaseScrollLayer::DisplaceContent(float)
{
    if (getContainer() == nullptr)
        return;
    const Point& velocity = getScrollDistance();
    // Speeds are per call, not per second, so the frame time is ignored. Only the step is capped;
    // the stored speed is not, so a speed of 25 moves 10.
    const Point step(std::clamp(velocity.x, -kMaxSpeed, kMaxSpeed), std::clamp(velocity.y, -kMaxSpeed, kMaxSpeed));
    getContainer()->setPosition(getContainer()->getPosition() + step);
}

void CBaseScrollLayer::ReduceScrollDistance(float)
{
    if (getContainer() == nullptr)
        return;
    Point velocity = getScrollDistance() * kengine::ScrollView::kDecelerationRate;
    if (m_brakeDistance > 0.0f)
    {
        const Point position = getContainer()->getPosition();
        const Point max = maxContainerOffset();
        const Point min = minContainerOffset();
        velocity.x = BrakeAxis(velocity.x, position.x, max.x, min.x, m_brakeDistance);
        velocity.y = BrakeAxis(velocity.y, position.y, max.y, min.y, m_brakeDistance);
    }
    // Worked out afresh on each frame, and after the brake, so that outside the ends the bounce
    // has the last word on the speed.
    m_bouncing = false;
    if (m_bounceZone)
    {
        const Point force = CalcBounceForce();
        if (force.getLength() > kBounceRestForce)
        {
            m_bouncing = true;
            velocity.x = BounceAxis(velocity.x, force.x);
            velocity.y = BounceAxis(velocity.y, force.y);
        }
    }
    setScrollDistance(velocity);
    // A bounce is never cut short here, however slow it is.
    if (!m_bouncing && velocity.getLength() < kGlideStop)
        CancelDeceleration();
}

void CBaseScrollLayer::UpdateContentOffset()
{
    if (getContainer() == nullptr)
        return;
    const Point position = getContainer()->getPosition();
    const Point& max = getMaxInset();
    const Point& min = getMinInset();
    // The inner minimum keeps the range valid when short content leaves min above max: with min
    // 100 and max 0 both bounds become 0, where std::clamp would otherwise have undefined
    // behaviour.
    setContentOffset(Point(std::clamp(position.x, std::min(min.x, max.x), max.x),
                           std::clamp(position.y, std::min(min.y, max.y), max.y)),
                     false);
}

void CBaseScrollLayer::FixBlur()
{
    if (getContainer() == nullptr)
        return;
    const Point position = getContainer()->getPosition();
    getContainer()->setPosition(Point(Utils::Round(position.x), Utils::Round(position.y)));
}

bool CBaseScrollLayer::IsDisplacementEnough(const Point& displacement)
{
    // Each axis is tested alone and strictly: (5, 5) is not enough, (5.1, 0) is.
    return std::fabs(displacement.x) > kDragThreshold || std::fabs(displacement.y) > kDragThreshold;
}

bool CBaseScrollLayer::CheckTouchMovement(const Point& point)
{
    // Once set, the flag holds even if the finger returns to its start; ccTouchEnded clears it
    // when the last touch goes.
    if (!isTouchMoved() && IsDisplacementEnough(point - getTouchPoint()))
        setTouchMoved(true);
    return isTouchMoved();
}

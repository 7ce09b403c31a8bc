/*
 * Maps between the window's pixels and the design coordinates the game uses, and feeds touches in
 * through that mapping. Frame size, design size and policy go through updateScale, which sets the
 * scales and viewport that both point conversions read. Touch input is matched by finger id to a
 * Touch kept from begin to end or cancel, then handed to the TouchDispatcher. A stack of clipping
 * rectangles is kept here too, each narrowed by the one below it.
 */
#include "kengine/EGLView.h"

#include "kengine/IMEDispatcher.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>

namespace kengine
{
void EGLView::setIMEKeyboardState(bool open)
{
    // Only closing has an effect; opening goes through a delegate that attaches itself, as EditBox
    // does.
    if (!open)
        IMEDispatcher::sharedDispatcher()->closeKeyboard();
}

EGLView* EGLView::getInstance()
{
    static EGLView view;
    return &view;
}

void EGLView::setFrameSize(float width, float height)
{
    m_frameSize = Size(width, height);
    updateScale();
}

void EGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // A size of zero or less is ignored and the former size and policy stay, since the scales
    // divide by these values.
    if (width <= 0 || height <= 0)
        return;
    m_designSize = Size(width, height);
    m_policy = policy;
    updateScale();
}

void EGLView::updateScale()
{
    float fw = m_frameSize.width, fh = m_frameSize.height;
    // With no policy the design size simply follows the frame, at scale 1.
    if (m_policy == kResolutionUnknown || m_designSize.width <= 0 || m_designSize.height <= 0)
    {
        if (m_policy == kResolutionUnknown)
            m_designSize = m_frameSize;
        m_scaleX = m_scaleY = 1.0f;
        m_viewPort = Rect(0, 0, fw, fh);
        return;
    }
    m_scaleX = fw / m_designSize.width;
    m_scaleY = fh / m_designSize.height;
    switch (m_policy)
    {
    // The smaller scale fits everything and leaves bars. A frame of 1000x600 and a design of
    // 400x300 give 2.5 and 2, so 2 is used and the viewport is 800x600 at (100, 0).
    case kResolutionShowAll:
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
        break;
    // The larger scale fills the frame and lets the design spill over. The same sizes give 2.5 and
    // a viewport of 1000x750 at (0, -75).
    case kResolutionNoBorder:
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
        break;
    // Keeps the design height and recomputes the width to fill the frame: 1000 / 2 makes it 500.
    // The stored design size changes, so getVisibleSize reports the new width. Rounding up avoids
    // a gap at the edge.
    case kResolutionFixedHeight:
        m_scaleX = m_scaleY;
        m_designSize.width = std::ceil(fw / m_scaleX);
        break;
    case kResolutionFixedWidth:
        m_scaleY = m_scaleX;
        m_designSize.height = std::ceil(fh / m_scaleY);
        break;
    default:
        break;
    }
    float vw = m_designSize.width * m_scaleX, vh = m_designSize.height * m_scaleY;
    m_viewPort = Rect((fw - vw) / 2.0f, (fh - vh) / 2.0f, vw, vh);
}

// Only the no-border policy hides part of the design. In the 1000x600 example at scale 2.5,
// 400x240 of the 400x300 is visible, and getVisibleOrigin gives (0, 30).
Size EGLView::getVisibleSize() const
{
    if (m_policy == kResolutionNoBorder)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Point EGLView::getVisibleOrigin() const
{
    if (m_policy == kResolutionNoBorder)
    {
        Size visible = getVisibleSize();
        return Point((m_designSize.width - visible.width) / 2.0f,
                     (m_designSize.height - visible.height) / 2.0f);
    }
    return Point();
}

// Frame points count y from the top, design points from the bottom, hence the flip. With the
// 800x600 viewport at (100, 0) and scale 2, frame point (500, 0) becomes (200, 300); glToFrame
// takes it back.
Point EGLView::frameToGL(const Point& p) const
{
    return Point((p.x - m_viewPort.origin.x) / m_scaleX,
                 (m_frameSize.height - p.y - m_viewPort.origin.y) / m_scaleY);
}

Point EGLView::glToFrame(const Point& p) const
{
    return Point(p.x * m_scaleX + m_viewPort.origin.x,
                 m_frameSize.height - (p.y * m_scaleY + m_viewPort.origin.y));
}

bool EGLView::pushScissorState(const ScissorState& state)
{
    ScissorState current = getCurrentScissorState();
    ScissorState effective = state;
    // A nested clip can only narrow the one around it. A disabled state is pushed as it is and
    // lifts the clipping until it is popped.
    if (state.enabled && current.enabled)
        effective.rect = current.rect.intersection(state.rect);
    m_scissorStack.push_back(effective);
    // False means nothing would be visible. The state has been pushed even then, so the caller
    // owes a pop in both cases.
    return !effective.enabled || (effective.rect.size.width > 0 && effective.rect.size.height > 0);
}

void EGLView::popScissorState()
{
    if (!m_scissorStack.empty())
        m_scissorStack.pop_back();
}

ScissorState EGLView::getCurrentScissorState() const
{
    return m_scissorStack.empty() ? ScissorState() : m_scissorStack.back();
}

// Builds the list of touches to dispatch, which may be shorter than count: repeated starts are
// dropped, and so are moves or ends of fingers that never went down. The map keeps the reference
// from new until finish gives it up.
std::vector<Touch*> EGLView::collect(int count, const int ids[], const float xs[], const float ys[],
                                     bool create)
{
    std::vector<Touch*> touches;
    for (int i = 0; i < count; ++i)
    {
        auto it = m_touches.find(ids[i]);
        Touch* touch = nullptr;
        if (it != m_touches.end())
        {
            if (create)
                continue; // already down: a repeated start is ignored
            touch = it->second;
        }
        else
        {
            if (!create)
                continue; // never started
            touch = new Touch();
            m_touches[ids[i]] = touch;
        }
        // A known finger's Touch is updated in place, so delegates meet the same object from begin
        // to end.
        touch->setTouchInfo(ids[i], frameToGL(Point(xs[i], ys[i])));
        touches.push_back(touch);
    }
    return touches;
}

void EGLView::finish(const std::vector<Touch*>& touches)
{
    for (Touch* touch : touches)
    {
        // Erased before the release, because the id is read from the touch, which the release may
        // destroy.
        m_touches.erase(touch->getID());
        touch->release();
    }
}

void EGLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[])
{
    std::vector<Touch*> touches = collect(count, ids, xs, ys, true);
    if (!touches.empty())
        TouchDispatcher::getInstance()->touchesBegan(touches);
}

void EGLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[])
{
    std::vector<Touch*> touches = collect(count, ids, xs, ys, false);
    if (!touches.empty())
        TouchDispatcher::getInstance()->touchesMoved(touches);
}

void EGLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[])
{
    std::vector<Touch*> touches = collect(count, ids, xs, ys, false);
    if (!touches.empty())
        TouchDispatcher::getInstance()->touchesEnded(touches);
    // Runs after the dispatch, so delegates still have live touches. From here on the same id can
    // begin again as a new touch.
    finish(touches);
}

void EGLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[])
{
    std::vector<Touch*> touches = collect(count, ids, xs, ys, false);
    if (!touches.empty())
        TouchDispatcher::getInstance()->touchesCancelled(touches);
    finish(touches);
}

void EGLView::reset()
{
    // Fingers still down are let go without an end or cancel reaching any delegate.
    for (auto& entry : m_touches)
        entry.second->release();
    m_touches.clear();
    m_scissorStack.clear();
    m_frameSize = Size();
    m_designSize = Size();
    m_policy = kResolutionUnknown;
    updateScale();
}
} // namespace kengine

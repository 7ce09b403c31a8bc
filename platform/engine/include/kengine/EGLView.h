// The GL view: the device's frame, the design resolution mapped onto it, the scissor stack and
// the entry of raw touches.
#pragma once

#include "kengine/Geometry.h"

#include <map>
#include <vector>

namespace kengine
{
class Touch;

enum ResolutionPolicy
{
    kResolutionExactFit = 0,
    kResolutionNoBorder = 1,
    kResolutionShowAll = 2,
    kResolutionFixedHeight = 3,
    kResolutionFixedWidth = 4,
    kResolutionUnknown = 5,
};

struct ScissorState
{
    bool enabled = false;
    // In world space (points).
    Rect rect;
};

class EGLView
{
public:
    static EGLView* getInstance();

    // Pixels of the device's surface.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    // The design area in points; the frame size until a design resolution is set.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The drawn area of the frame, in pixels.
    const Rect& getViewPortRect() const { return m_viewPort; }
    bool isOpenGLReady() const { return m_frameSize.width > 0 && m_frameSize.height > 0; }
    // Closing the on-screen keyboard detaches the field that has it; opening needs a field
    // (TextFieldTTF::attachWithIME, EditBox::openKeyboard), so true does nothing here.
    void setIMEKeyboardState(bool open);

    // Screen pixels (y down) to GL points (y up) and back.
    Point frameToGL(const Point& framePoint) const;
    Point glToFrame(const Point& glPoint) const;

    // Each push narrows the clipping to its intersection with the current enabled state; a state
    // with clipping off lifts the clipping until it is popped. Answers whether anything inside
    // would still be drawn (false for an empty clip); the state is pushed either way.
    bool pushScissorState(const ScissorState& state);
    void popScissorState();
    ScissorState getCurrentScissorState() const;
    bool isScissorEnabled() const { return getCurrentScissorState().enabled; }
    std::size_t scissorDepth() const { return m_scissorStack.size(); }

    // Raw touches in screen pixels (y down), as the platform delivers them.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    std::size_t activeTouchCount() const { return m_touches.size(); }

    // Back to no frame, no design size, no scissor state and no touches (tests).
    void reset();

private:
    void updateScale();
    std::vector<Touch*> collect(int count, const int ids[], const float xs[], const float ys[], bool create);
    void finish(const std::vector<Touch*>& touches);

    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = kResolutionUnknown;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Rect m_viewPort;
    std::vector<ScissorState> m_scissorStack;
    std::map<int, Touch*> m_touches;
};
} // namespace kengine

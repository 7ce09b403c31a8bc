// The scroll layer of the game: the engine's scroll view with the game's own feel. A drag
// beyond the content's ends gets harder the further out it goes, a release glides on and slows
// down (capped near the ends by a brake distance), and a bounce zone lets the content go past
// its ends by a margin and pushes it back. The content always rests on whole units.
#pragma once

#include "view/gui/OwnedLinks.h"

#include "kengine/ScrollView.h"

class CBaseScrollLayer : public kengine::ScrollView, public kengine::ScrollViewDelegate, public COwnedLinks
{
public:
    struct SBSLInitInfo
    {
        virtual ~SBSLInitInfo() = default;
        kengine::Size viewSize;
        kengine::Size contentSize;
        // 0 horizontal, 1 vertical, 2 both.
        int direction = 2;
        // After a drag the content glides on; off, only the bounce-back runs.
        bool decelerate = true;
        // Length before each end within which the glide is capped; 0 for none.
        float brakeDistance = 0.0f;
        bool bounceZone = false;
        kengine::Point bounceMargin;
        // The touch limits stay the content's ends even with the bounce zone on.
        bool exactLimits = false;
        // -1 registers no touch handler.
        int touchPriority = 1;
        // Null: an empty container.
        kengine::Node* container = nullptr;
    };

    // The glide's speed is capped to this many units per frame near an end (at the brake
    // distance), and to none at the end itself.
    static constexpr float kBrakeSpeed = 30.0f;
    // The content moves at most this many units per frame.
    static constexpr float kMaxSpeed = 10.0f;

    CBaseScrollLayer();
    ~CBaseScrollLayer() override;

    virtual bool Init(const SBSLInitInfo& info);
    virtual void End();
    bool IsInitialised() const { return m_initialised; }

    void scrollViewDidScroll(kengine::ScrollView*) override {}
    void scrollViewDidZoom(kengine::ScrollView*) override {}

    // Per axis 1, or less while dragging further out of the bounce zone.
    virtual kengine::Point CalcScrollDragFactors();
    // The push back towards the content's ends, per axis, as a share of the margin.
    virtual kengine::Point CalcBounceForce();
    // Scheduled every frame after a release.
    virtual void DecelerateScrolling(float dt);
    virtual void CancelDeceleration();
    virtual void DisplaceContent(float dt);
    virtual void ReduceScrollDistance(float dt);
    // The content's position, within the touch limits, as the offset.
    virtual void UpdateContentOffset();

    // Also sets the touch limits from the content's ends.
    void setContentSize(const kengine::Size& size) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    // Targeted and swallowing at the layer's priority; nothing for priority -1.
    void registerWithTouchDispatcher() override;

    // The content to the nearest whole units.
    void FixBlur();
    static bool IsDisplacementEnough(const kengine::Point& displacement);
    // Latches the touch-moved flag once the point is far enough from the reference point.
    bool CheckTouchMovement(const kengine::Point& point);
    void AddTouch(kengine::Touch* touch) { addTouch(touch); }

    bool IsBounceZone() const { return m_bounceZone; }
    bool IsBouncing() const { return m_bouncing; }
    bool IsDecelerating() const;
    const kengine::Point& GetBounceMargin() const { return m_bounceMargin; }

protected:
    // Damps the finger's move by the drag factors before the scroll view follows it.
    void ModifyTouchPointForDistance(const kengine::Point& point);

private:
    bool m_initialised = false;
    bool m_bounceZone = false;
    bool m_bouncing = false;
    bool m_exactLimits = false;
    bool m_decelerate = true;
    float m_brakeDistance = 0.0f;
    kengine::Point m_bounceMargin;
};

// What the card row's parts ask of their carousel: whether it takes input, how wide it is, and
// the calls back from the list model and the slots (selection, cards enabled, pick-ups and
// swipes). The carousel screen itself (scroll, slider, status, gestures) is not built yet: this
// base keeps the state its parts read and records nothing else.
#pragma once

class CCardFlowCard;
class CCardFlowList;

class CCardFlow
{
public:
    virtual ~CCardFlow() = default;

    bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The carousel's width; the list model fits its visible window to it.
    float GetWidth() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    // The list model the slots make their card views through; null without one.
    virtual CCardFlowList* GetList() { return nullptr; }

    virtual void OnChangeSelection(CCardFlowCard*, float) {}
    virtual void OnCardEnabled(CCardFlowCard*) {}
    virtual void OnCardGroupRemoved() {}
    virtual void OnPickupCardFinished(CCardFlowCard*) {}
    virtual void OnPrepareCardSwipe(int count);
    virtual void OnCardSwiped(CCardFlowCard* view);

private:
    bool m_enabled = true;
    float m_width = 320.0f;
};

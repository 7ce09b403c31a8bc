// The places of the card row: CCardFlowSlot moves between its rest, displaced, selected and
// pick-up poses with a time that shrinks as the scroll speeds up; CCardFlowSlotCard ("cardSlot")
// holds one card view and is picked up by dragging it upwards; CCardFlowSlotGroup
// ("cardGroupSlot") holds a stack whose top card is swiped off sideways into a slot of its own.
#pragma once

#include "system/core/VexaEvent.h"
#include "view/gui/BaseCCBLayer.h"

#include <vector>

class CActionController;
class CCard;
class CCardFlow;
class CCardFlowCard;

class CCardFlowSlot : public CBaseCCBLayer
{
public:
    // Int-based: a record may carry a type outside the two kinds.
    enum ESlotType : int
    {
        eSlotCard = 0,
        eSlotGroup = 1
    };

    static constexpr float kBaseHeight = 10.0f;
    static constexpr float kSelectionLift = 20.0f;
    static constexpr float kSpeedLimit = 12.0f;
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kPickupTime = 0.7f;
    static constexpr float kSwipeTime = 0.7f;
    static constexpr float kSelectedScale = 1.0f;
    static constexpr float kRestScale = 0.95f;

    class TSlotInitInfoBase : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TSlotInitInfoBase(ESlotType type) : slotType(type) {}
        ESlotType slotType;
        int slotSpacing = 0;
        // 0: 1.6 times the slot's height.
        float pickupHeight = 0.0f;
        CCardFlow* owner = nullptr;
        bool pickupEnabled = false;
        bool swipeEnabled = false;
        bool slotDisabled = false;
    };

    // A "cardSlot" (type 0) or "cardGroupSlot" (type 1) from the cache or its layout,
    // initialised; null for other types.
    static CCardFlowSlot* CreateAndInit(const TSlotInitInfoBase& info);
    // 0 at rest or no speed; t (1 - r)^2 with r = |speed| / 12 capped at 1.
    static float GetTimeFromSpeed(float time, float speed);

    bool Init(const CSceneLayer::TInitInfo& info) override;

    virtual int GetSlotType() const = 0;
    virtual void SetSlotDisabled(bool disabled) { m_slotDisabled = disabled; }
    virtual void Refresh() = 0;
    virtual void Select(float speed);
    virtual void Restore(float speed);
    virtual void Desplace(float speed);
    virtual void EnablePickup(bool enabled) { m_pickupEnabled = enabled; }
    virtual bool IsPickupEnabled() const { return m_pickupEnabled && !m_slotDisabled; }
    virtual void Pickup(float) {}
    virtual bool PickupBegin() { return IsPickupEnabled(); }
    virtual void PickupMove(float) {}
    virtual bool PickupRelease(float) { return false; }
    virtual void EnableSwipe(bool enabled) { m_swipeEnabled = enabled; }
    virtual bool IsSwipeEnabled() const { return m_swipeEnabled; }
    virtual void Swipe() {}
    virtual bool SwipeBegin() { return IsSwipeEnabled(); }
    virtual void SwipeMove(float) {}
    virtual void SwipeRelease(float) {}
    virtual void Animate(const kengine::Point&, float, float, bool) {}

    bool IsSlotDisabled() const { return m_slotDisabled; }
    const kengine::Size& GetSlotSize() const { return m_slotSize; }
    const kengine::Point& GetRestPosition() const { return m_restPosition; }
    const kengine::Point& GetDesplacedPosition() const { return m_desplacedPosition; }
    const kengine::Point& GetSelectedPosition() const { return m_selectedPosition; }
    const kengine::Point& GetPickupPosition() const { return m_pickupPosition; }
    CCardFlow* GetOwner() const { return m_owner; }

protected:
    CCardFlow* m_owner = nullptr;
    kengine::Size m_slotSize;
    kengine::Point m_restPosition;
    kengine::Point m_desplacedPosition;
    kengine::Point m_selectedPosition;
    kengine::Point m_pickupPosition;
    int m_spacing = 0;
    bool m_pickupEnabled = false;
    bool m_swipeEnabled = false;
    bool m_slotDisabled = false;
};

class CCardFlowSlotCard : public CCardFlowSlot
{
public:
    static constexpr const char* kCCBClassName = "cardSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardSlot.ccbi";

    class TSlotInitInfo : public CCardFlowSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(eSlotCard) {}
        CCard* card = nullptr;
        // An existing view to hold, or null to make one when the slot is shown.
        CCardFlowCard* cardView = nullptr;
    };

    ~CCardFlowSlotCard() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void setVisible(bool visible) override;

    int GetSlotType() const override { return eSlotCard; }
    void SetSlotDisabled(bool disabled) override;
    void Refresh() override;
    void Select(float speed) override;
    void Restore(float speed) override;
    void Desplace(float speed) override;
    void Pickup(float speed) override;
    void PickupMove(float dy) override;
    bool PickupRelease(float speed) override;
    void Animate(const kengine::Point& point, float time, float scale, bool sineInOut) override;
    virtual void OnAnimationFinished();

    void SetupCardView(CCardFlowCard* view);
    CCard* GetCard() const { return m_card; }
    CCardFlowCard* GetCardView() const { return m_cardView; }
    kengine::Node* GetRootNode() const { return m_rootNode; }

private:
    void ReleaseView();

    kengine::Node* m_rootNode = nullptr;
    kengine::Node* m_cardContainer = nullptr;
    CCard* m_card = nullptr;
    CCardFlowCard* m_cardView = nullptr;
    bool m_initialised = false;
};

class CCardFlowSlotGroup : public CCardFlowSlot
{
public:
    static constexpr const char* kCCBClassName = "cardGroupSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardGroupSlot.ccbi";

    class TSlotInitInfo : public CCardFlowSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(eSlotGroup) {}
        std::vector<CCard*> cards;
        float extraWidth = 0.0f;
    };

    ~CCardFlowSlotGroup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    int GetSlotType() const override { return eSlotGroup; }
    void Refresh() override;
    void Select(float speed) override;
    void Restore(float speed) override;
    void Desplace(float speed) override;
    bool SwipeBegin() override;
    void SwipeMove(float dx) override;
    void SwipeRelease(float speed) override;
    void Swipe() override;
    void Animate(const kengine::Point& point, float time, float scale, bool sineInOut) override;

    // The spread gesture is never enabled by the carousel; it stays off.
    void EnableSpread(bool) {}
    bool IsSpreadEnabled() const { return false; }

    CCardFlowCard* GetTopCard() const { return m_views.empty() ? nullptr : m_views.back(); }
    // A swiped card still flies off (or back): the next swipe waits for it.
    bool IsSwiping() const;
    // Drops the top view and card from the stack and detaches the view (not destroyed).
    CCardFlowCard* ExtractTopCard();
    void SetupCardViews();
    void ReleaseCardViews();
    const std::vector<CCardFlowCard*>& GetCardViews() const { return m_views; }
    const std::vector<CCard*>& GetCards() const { return m_cards; }
    kengine::Node* GetStackNode() const { return m_stackNode; }
    CActionController* GetSwipeController() const { return m_controller; }
    void OnSwipeAnimFinished(CActionController* controller);

private:
    void DeleteController();

    // True while the swipe controller's finished event runs (it must outlive its own event).
    bool m_inControllerEvent = false;

    kengine::Node* m_proxy = nullptr;
    kengine::Node* m_stackNode = nullptr;
    std::vector<CCard*> m_cards;
    std::vector<CCardFlowCard*> m_views;
    CActionController* m_controller = nullptr;
    static constexpr int kControllerLink = 1;
    kengine::Point m_swipeStart;
    kengine::Point m_swipeTarget;
    float m_extraWidth = 0.0f;
};

// The scrollable list of rows that every list screen is built on: a scroll layer whose content
// node holds the rows (slots). A layout handler places them: the vertical one stacks rows (and
// animates insertions and removals), the horizontal one lines them up. The list takes rows from
// the view director's layer cache by slot class and gives them back, forwards touches to the row
// under the finger, can page row by row, hides rows outside its view and can tile a background
// behind its content.
#pragma once

#include "view/gui/BaseCCBSlot.h"
#include "view/gui/BaseScrollLayer.h"

#include "system/core/VexaEvent.h"

#include "kengine/Object.h"

#include <string>
#include <vector>

class CScrollList;
class CTileableSprite;

namespace kengine
{
class Action;
}

class IScrollListHandler : public kengine::Object
{
public:
    struct SISLHInitInfo
    {
        CScrollList* list = nullptr;
        bool inverse = false;
        int initialOffset = 0;
        std::string alignment;
        int verticalMargin = 0;
    };

    // Length of an animated insertion or removal, in seconds.
    static constexpr float EXPAND_ANIM_TIME = 0.4f;

    ~IScrollListHandler() override;

    // Every row's own update, then its visibility.
    void update(float dt) override;
    virtual bool Init(const SISLHInitInfo& info);
    virtual void End();
    // Gives every row back to the layer cache (without the removed call) and empties the list.
    virtual void Clear();
    // The end of an insertion (one input lock released, the row told it is in the list) or a
    // removal (the lock released, the row told it left, and given back).
    virtual void OnSlotAdded(CBaseCCBSlot* slot);
    virtual void OnSlotRemoved(CBaseCCBSlot* slot);
    virtual void CheckElementVisibility(CBaseCCBSlot* slot) = 0;
    virtual void ModifyContainer(bool animated, bool removing, bool expansion) = 0;
    virtual void GoToCurrSlot() = 0;
    // -1 is the end rows are added at: the front of the list, or its back for an inverse list.
    virtual int GetValidIndex(int index);

    // One input lock of the running scene, from the start of the insertion to its end.
    void AddToContainer(CBaseCCBSlot* slot, bool animated, int index, bool expansion);
    void RemoveFromContainer(CBaseCCBSlot* slot, bool animated, bool expansion);
    void GoToNextSlot();
    void GoToPreviousSlot();

    const std::vector<CBaseCCBSlot*>& GetSlots() const { return m_slots; }
    int GetCurrentIndex() const { return m_currentIndex; }
    bool IsInverse() const { return m_inverse != 0; }
    bool IsInitialised() const { return m_initialised; }

protected:
    void AddElementAt(int index);
    // The content node's move of a page: to minus the length of the rows before the current one.
    void MoveToPage(bool horizontal);

    CScrollList* m_list = nullptr;
    int m_inverse = 0;
    std::vector<CBaseCCBSlot*> m_slots;
    // The rows a frame's update walks (a row may leave the list meanwhile), kept for its room.
    std::vector<CBaseCCBSlot*> m_frameSlots;
    CBaseCCBSlot* m_pendingSlot = nullptr;
    int m_currentIndex = 0;
    int m_initialOffset = 0;
    bool m_initialised = false;
};

class CScrollListVHandler : public IScrollListHandler
{
public:
    ~CScrollListVHandler() override;

    bool Init(const SISLHInitInfo& info) override;
    void End() override;
    void Clear() override;
    void CheckElementVisibility(CBaseCCBSlot* slot) override;
    void ModifyContainer(bool animated, bool removing, bool expansion) override;
    void GoToCurrSlot() override { MoveToPage(false); }

    bool IsBottom() const { return m_bottom != 0; }
    bool IsAnimating() const { return m_runningMove != nullptr; }

private:
    void UpdateSize(bool removing);
    void SetSlotPos(CBaseCCBSlot* slot, float y, bool animated);
    void DisplaceElements(bool animated, bool removing);
    // Read before the rows move: an opened row's place is where it stands plus the new panel.
    kengine::Point GetNewPos(bool removing, bool expansion) const;
    void Move(const kengine::Point& target, bool animated, bool removing);
    // Ends a running move at once: its completion runs now.
    void FinishRunningMove();
    void OnAddAnimFinished();
    void OnRemoveAnimFinished();
    void ForgetRunningMove();

    int m_bottom = 0;
    kengine::Action* m_runningMove = nullptr;
    CBaseCCBSlot* m_animatingSlot = nullptr;
};

class CScrollListHHandler : public IScrollListHandler
{
public:
    enum EVAlign
    {
        eAlignTop = 0,
        eAlignCenter = 1,
        eAlignBottom = 2,
    };

    bool Init(const SISLHInitInfo& info) override;
    void CheckElementVisibility(CBaseCCBSlot*) override {}
    void ModifyContainer(bool animated, bool removing, bool expansion) override;
    void GoToCurrSlot() override { MoveToPage(true); }

    int GetVerticalAlignment() const { return m_verticalAlignment; }

private:
    void AddHorizontalNode(CBaseCCBSlot* slot);
    void RemoveHorizontalNode(CBaseCCBSlot* slot);

    int m_verticalAlignment = eAlignBottom;
    int m_verticalMargin = 0;
};

class CScrollList : public CBaseScrollLayer
{
public:
    struct SSLInitInfo : public CBaseScrollLayer::SBSLInitInfo
    {
        SSLInitInfo()
        {
            bounceZone = true;
            bounceMargin = kengine::Point(60, 60);
        }
        // Image of the tiled background; empty for none.
        std::string background;
        // 0 no touches; 1 the list scrolls, no row gets touches; 2 and 3 the row under the
        // finger gets the touch too.
        int slotTouchMode = 1;
        // Page by page instead of free scrolling.
        bool discrete = false;
        // New rows appear first.
        bool inverse = false;
        // A vertical list stacks its rows from the bottom of its area.
        bool bottom = false;
        // A horizontal list's "top", "center" or (anything else) bottom.
        std::string verticalAlignment;
        // Empty space before the first row.
        int initialOffset = 0;
        // Added to the content length per row.
        int slotOffset = 0;
        // Added to every row's height position in a horizontal list.
        int verticalMargin = 0;
    };

    struct TEvents
    {
        TVexaEvent<CScrollList> eOnTouchBegan;
        // Both fired with null.
        TVexaEvent<CScrollList> eOnNextSlot;
        TVexaEvent<CScrollList> eOnPreviousSlot;
        TVexaEvent<CBaseCCBSlot> eOnSlotTouched;
    };

    // A drag of the content beyond this many units turns the page (discrete lists).
    static constexpr float kPageThreshold = 50.0f;
    static constexpr float kPageMoveTime = 0.2f;

    CScrollList();
    ~CScrollList() override;

    // A new list, initialised with the record (an SSLInitInfo) and autoreleased; null when the
    // record is of another kind or the list cannot be initialised.
    static CScrollList* CreateAndInit(const CBaseScrollLayer::SBSLInitInfo& info);

    bool Init(const CBaseScrollLayer::SBSLInitInfo& info) override;
    void End() override;

    // A row of the record's slot class from the layer cache (or loaded), initialised with the
    // record and added; null when the class cannot be made.
    CBaseCCBSlot* AddElement(const CBaseCCBSlot::TSlotInitInfoBase& info, bool animated);
    // Sorts the caller's records by their sort key (in place), then adds them in that order.
    void AddListElements(std::vector<CBaseCCBSlot::TSlotInitInfoBase*>& infos, bool animated);
    void AddSlot(CBaseCCBSlot* slot, bool animated, int index);
    // An insertion that scrolls so that the row above the inserted one shows its top.
    void ExpandSlot(CBaseCCBSlot* slot, bool animated, int index);
    void RemoveSlot(CBaseCCBSlot* slot, bool animated);
    void ContractSlot(CBaseCCBSlot* slot, bool animated);
    void Clear();

    CBaseCCBSlot* GetElement(int index) const;
    int GetNumElements() const;
    int GetIndexOf(const CBaseCCBSlot* slot) const;
    // The row of the current page; null for an empty list.
    CBaseCCBSlot* GetCurrSlot() const;
    void RefreshSlots();
    void ChangeVisualSize(const kengine::Size& size);
    void GoToNextSlot();
    void GoToPreviousSlot();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchCancelled(kengine::Touch* touch, kengine::Event* event) override;
    void DecelerateScrolling(float dt) override;

    // The handler keeps these up to date.
    float GetContentLength() const { return m_contentLength; }
    void SetContentLength(float length) { m_contentLength = length; }
    int GetSlotTouchMode() const { return m_slotTouchMode; }
    void SetSlotTouchMode(int mode) { m_slotTouchMode = mode; }
    bool IsDiscrete() const { return m_discrete; }
    IScrollListHandler* GetHandler() const { return m_handler; }
    CTileableSprite* GetBackground() const { return m_background; }
    CBaseCCBSlot* GetTouchedSlot() const { return m_touchedSlot; }
    TEvents& GetEvents() { return m_events; }

    // The tiled background over the content and the bounce margins around it.
    void ResizeBG();

private:
    void InitBg(const std::string& name);
    void AddSlotToList(CBaseCCBSlot* slot, bool animated, int index, bool expansion);
    void RemoveSlotFromList(CBaseCCBSlot* slot, bool animated, bool expansion);
    void DiscreteDisplacement();

    IScrollListHandler* m_handler = nullptr;
    float m_contentLength = 0.0f;
    int m_slotTouchMode = 1000;
    bool m_discrete = false;
    int m_slotOffset = 0;
    CTileableSprite* m_background = nullptr;
    CBaseCCBSlot* m_touchedSlot = nullptr;
    kengine::Point m_startPosition;
    TEvents m_events;
};

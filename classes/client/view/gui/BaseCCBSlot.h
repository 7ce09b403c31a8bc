// The base of every row of a scroll list: a layout-built layer that a list takes from the layer
// cache, initialises from the row's own record, highlights under the finger, tells of a tap
// through OnTouch (with a click sound) and announces when a list takes it in and lets it go.
// While in a list it registers no touch handler of its own: the list calls its touch handlers.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include <string>

class CScrollList;
class CShadowLabel;

class CBaseCCBSlot : public CBaseCCBLayer
{
public:
    // The base of each row class's record: the layout class its layers are pooled and
    // registered under, and the order key of a list's AddListElements.
    class TSlotInitInfoBase : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TSlotInitInfoBase(const std::string& slotClassName) : slotClassName(slotClassName) {}
        std::string slotClassName;
        int sortKey = 0;
    };

    struct TEvents
    {
        TVexaEvent<CBaseCCBSlot> eOnAdded;
        TVexaEvent<CBaseCCBSlot> eOnRemoved;
    };

    CBaseCCBSlot();
    ~CBaseCCBSlot() override;

    // Touchable and with a click sound once the layout layer is initialised.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;

    virtual void Enable(bool enabled) { m_touchable = enabled; }
    virtual bool IsLocker() const { return false; }
    // Redraws the row from its data; the list calls it through RefreshSlots.
    virtual void Refresh() {}
    // Stores the list, binds the buttons (InitButtons), then fires the added event.
    virtual void OnAddedToScrollList(CScrollList* list);
    virtual void OnRemovedFromScrollList();
    // The row's reaction to a tap.
    virtual void OnTouch() {}
    // Binds the row's buttons once its list is known (so that they can hand drags to it).
    virtual void InitButtons() {}
    virtual void HighlightSlot();
    virtual void RemoveHighlight();

    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    CScrollList* GetScrollList() const { return m_scrollList; }
    kengine::Node* GetHighlightNode() const { return m_highlight; }
    bool IsTouchable() const { return m_touchable; }
    bool HasClickSound() const { return m_clickSound; }
    TEvents& GetEvents() { return m_events; }

protected:
    // For InitButtons: a label made a link in code takes its own taps, and a drag that starts on
    // it scrolls the row's list (a label that is no link leaves the touch to the row).
    void InitLinkButton(CShadowLabel* link);
    void SetHighlightNode(kengine::Node* node) { m_highlight = node; }
    void SetClickSound(bool on) { m_clickSound = on; }

private:
    CScrollList* m_scrollList = nullptr;
    kengine::Node* m_highlight = nullptr;
    bool m_clickSound = false;
    bool m_touchable = false;
    TEvents m_events;
};

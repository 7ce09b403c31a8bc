// A list row that opens a panel of child rows right below itself, inside the same scroll list,
// and closes it again; a tap toggles it. The panel is itself a row that the list inserts and
// takes out; it may clip its rows while they move so that none shows above the opened row.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"

#include <vector>

class CExpandableSlot;
class CScissorNode;

class CExpandableSlotContainer : public CBaseCCBSlot
{
public:
    class TESCInitInfo : public CSceneLayer::TInitInfo
    {
    public:
        TESCInitInfo() : CSceneLayer::TInitInfo(true, false) {}
        bool clip = false;
    };

    ~CExpandableSlotContainer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    // Nothing while anything holds the panel: the list's release on closing leaves it and its
    // rows for the next opening. Only the destructor empties it.
    void End() override;

    // The first row is at the bottom of the panel, each new one on top.
    void AddSlot(CBaseCCBSlot* slot);
    // Gives every row (and the clip node) back; rows added afterwards are not clipped.
    void ClearSlots();
    // Starts the clip's per-frame fitting while the rows move.
    void OnExpand();
    // The clip shows the rows only below the owner row's top edge.
    void update(float dt) override;
    void onExit() override;

    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    void SetOwner(CExpandableSlot* owner) { m_owner = owner; }
    CExpandableSlot* GetOwner() const { return m_owner; }
    CScissorNode* GetClipNode() const { return m_clipNode; }
    const std::vector<CBaseCCBSlot*>& GetSlots() const { return m_slots; }

private:
    CExpandableSlot* m_owner = nullptr;
    CScissorNode* m_clipNode = nullptr;
    std::vector<CBaseCCBSlot*> m_slots;
};

class CExpandableSlot : public CBaseCCBSlot
{
public:
    enum EState
    {
        eStateClosed = 0,
        eStateOpening = 2,
        eStateOpen = 3,
        eStateClosing = 4,
    };

    class TESlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit TESlotInitInfo(const std::string& slotClassName) : TSlotInitInfoBase(slotClassName) {}
        // The panel clips its rows while it opens and closes.
        bool clip = false;
    };

    struct TEvents
    {
        TVexaEvent<CBaseCCBLayer> eOnOpened;
        TVexaEvent<CBaseCCBLayer> eOnClosed;
    };

    ~CExpandableSlot() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnAddedToScrollList(CScrollList* list) override;
    // Closed: opens; otherwise closes (a tap while opening or closing does nothing).
    void OnTouch() override;

    // Only when closed.
    virtual void Open();
    // Only when open; with clear, the panel is emptied once it has closed.
    virtual void Close(bool clear);
    virtual void OnOpened(CBaseCCBSlot* panel);
    virtual void OnClosed(CBaseCCBSlot* panel);

    // A row of the record's slot class, initialised and put into the panel; null when the class
    // cannot be made.
    CBaseCCBSlot* AddSlot(const CBaseCCBSlot::TSlotInitInfoBase& info);
    // AddSlot, then opens now when in a list, else as soon as a list takes the row.
    CBaseCCBSlot* RequestOpen(const CBaseCCBSlot::TSlotInitInfoBase& info);

    int GetState() const { return m_state; }
    bool IsAnimated() const { return m_animate; }
    CExpandableSlotContainer* GetPanel() const { return m_panel; }
    TEvents& GetExpandEvents() { return m_expandEvents; }

protected:
    // Whether opening and closing are animated: set by the row classes.
    void SetAnimated(bool animate) { m_animate = animate; }

private:
    bool m_animate = false;
    int m_state = eStateClosed;
    CExpandableSlotContainer* m_panel = nullptr;
    TEvents m_expandEvents;
    bool m_openWhenAdded = false;
    bool m_clearOnClose = false;
};

/*
 * Opens and closes a panel of child rows by having the scroll list insert and remove it. Open and
 * Close only start the move; the list's added and removed events on the panel complete it, so the
 * state runs from closed through opening, open and closing back to closed. Child rows are
 * initialised before the panel stacks them, because their content size sets the panel's, and the
 * panel passes touches on to them. The row owns a reference to the panel, while the panel's
 * pointer back is uncounted and is cleared when the row ends.
 */
#include "view/gui/ExpandableSlot.h"

#include "view/gui/GameViewDirector.h"
#include "view/gui/LayoutNodes.h"
#include "view/gui/ScrollList.h"

#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

// ---------------------------------------------------------------- panel

CExpandableSlotContainer::~CExpandableSlotContainer()
{
    End();
}

bool CExpandableSlotContainer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    m_clipNode = nullptr;
    setContentSize(kengine::Size(0, 0));
    setAnchorPoint(kengine::Point(0, 0));
    const auto* record = dynamic_cast<const TESCInitInfo*>(&info);
    if (record != nullptr && record->clip)
    {
        m_clipNode = new CScissorNode();
        m_clipNode->Init(CSceneLayer::TInitInfo(true, false));
        m_clipNode->autorelease();
        m_clipNode->setContentSize(kengine::Size(0, 0));
        m_clipNode->setAnchorPoint(kengine::Point(0, 0));
        addChild(m_clipNode);
    }
    return IsInitialised();
}

void CExpandableSlotContainer::End()
{
    // The list's release when the panel closes must not empty it.
    if (retainCount() > 0)
        return;
    ClearSlots();
    CBaseCCBSlot::End();
}

void CExpandableSlotContainer::AddSlot(CBaseCCBSlot* slot)
{
    if (slot == nullptr)
        return;
    m_slots.push_back(slot);
    const kengine::Size size = getContentSize();
    slot->setAnchorPoint(kengine::Point(0, 0));
    // Rows of height 40 and 60 land at 0 and 40 and leave the panel 100 high; its width is that of
    // the widest row.
    slot->setPositionY(size.height);
    if (m_clipNode != nullptr)
        m_clipNode->addChild(slot);
    else
        addChild(slot);
    const kengine::Size& row = slot->getContentSize();
    setContentSize(kengine::Size(std::max(size.width, row.width), size.height + row.height));
}

void CExpandableSlotContainer::ClearSlots()
{
    std::vector<CBaseCCBSlot*> slots;
    // The list is emptied before the rows are given back, so code run by a release cannot find a
    // row here that is already going.
    slots.swap(m_slots);
    for (CBaseCCBSlot* slot : slots)
        slot->ReleaseCCBLayer();
    if (m_clipNode != nullptr)
    {
        CScissorNode* clip = m_clipNode;
        m_clipNode = nullptr;
        clip->ReleaseCCBLayer();
    }
    // Height zero puts the next row added at the bottom again; the width is kept.
    setContentSize(kengine::Size(getContentSize().width, 0));
}

void CExpandableSlotContainer::OnExpand()
{
    scheduleUpdate();
}

void CExpandableSlotContainer::update(float)
{
    if (m_owner == nullptr || m_clipNode == nullptr)
        return;
    // The clip reaches to one unit below the owner's top edge. With the owner at 200 and 50 high
    // and the panel at 120, the height is 200 - 120 + 50 - 1 = 129, which ends at 249 against an
    // edge at 250.
    const float height = m_owner->getPositionY() - getPositionY() + m_owner->getContentSize().height - 1.0f;
    m_clipNode->setContentSize(kengine::Size(getContentSize().width, std::max(height, 0.0f)));
}

void CExpandableSlotContainer::onExit()
{
    CBaseCCBSlot::onExit();
    unscheduleUpdate();
}

bool CExpandableSlotContainer::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    for (CBaseCCBSlot* slot : m_slots)
        if (CSceneLayer::HitTest(slot, touch))
            return slot->ccTouchBegan(touch, event);
    return false;
}

void CExpandableSlotContainer::ccTouchMoved(kengine::Touch* touch, kengine::Event* event)
{
    // Works on a copy, because a row's handler may change m_slots and so invalidate the iteration.
    // ccTouchBegan needs none: it returns right after its one call.
    const std::vector<CBaseCCBSlot*> slots = m_slots;
    for (CBaseCCBSlot* slot : slots)
        if (CSceneLayer::HitTest(slot, touch))
            slot->ccTouchMoved(touch, event);
}

void CExpandableSlotContainer::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    const std::vector<CBaseCCBSlot*> slots = m_slots;
    for (CBaseCCBSlot* slot : slots)
        if (CSceneLayer::HitTest(slot, touch))
            slot->ccTouchEnded(touch, event);
}

// ---------------------------------------------------------------- expandable row

CExpandableSlot::~CExpandableSlot()
{
    End();
    m_expandEvents.eOnOpened.Clear();
    m_expandEvents.eOnClosed.Clear();
}

bool CExpandableSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TESlotInitInfo*>(&info);
    CExpandableSlotContainer::TESCInitInfo panelInfo;
    panelInfo.clip = record != nullptr && record->clip;
    m_panel = new CExpandableSlotContainer();
    m_panel->Init(panelInfo);
    m_panel->SetOwner(this);
    Listen(m_panel->GetEvents().eOnAdded, this, &CExpandableSlot::OnOpened);
    Listen(m_panel->GetEvents().eOnRemoved, this, &CExpandableSlot::OnClosed);
    m_state = eStateClosed;
    // Reset at each Init, so a row class has to call SetAnimated after this method returns.
    m_animate = false;
    m_openWhenAdded = false;
    m_clearOnClose = false;
    m_panel->setVisible(false);
    return IsInitialised();
}

void CExpandableSlot::End()
{
    if (!IsInitialised())
        return;
    // Deaf to the panel before it is taken off its list.
    ReleaseOwned();
    if (m_panel != nullptr)
    {
        Utils::UnscheduleAllHierarchySelectors(m_panel);
        // A panel still in a list outlives its row there: it must not reach back to it.
        m_panel->SetOwner(nullptr);
        CExpandableSlotContainer* panel = m_panel;
        m_panel = nullptr;
        panel->release();
    }
    m_state = eStateClosed;
    CBaseCCBSlot::End();
}

CBaseCCBSlot* CExpandableSlot::AddSlot(const CBaseCCBSlot::TSlotInitInfoBase& info)
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr || m_panel == nullptr)
        return nullptr;
    // The layout is loaded only when the pull yields nothing.
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(info.slotClassName);
    if (layer == nullptr)
        layer = director->_LoadCCBByClass(info.slotClassName, m_panel);
    auto* slot = dynamic_cast<CBaseCCBSlot*>(layer);
    if (slot == nullptr)
    {
        VexaLogger("ERROR", "CExpandableSlot: no row of slot class \"%s\"", info.slotClassName.c_str());
        return nullptr;
    }
    slot->Init(info);
    m_panel->AddSlot(slot);
    return slot;
}

CBaseCCBSlot* CExpandableSlot::RequestOpen(const CBaseCCBSlot::TSlotInitInfoBase& info)
{
    CBaseCCBSlot* slot = AddSlot(info);
    CScrollList* list = GetScrollList();
    // Outside a list the request is kept in m_openWhenAdded, and OnAddedToScrollList carries it
    // out once.
    if (list != nullptr && list->GetIndexOf(this) >= 0)
        Open();
    else
        m_openWhenAdded = true;
    return slot;
}

void CExpandableSlot::OnAddedToScrollList(CScrollList* list)
{
    CBaseCCBSlot::OnAddedToScrollList(list);
    if (m_openWhenAdded)
    {
        m_openWhenAdded = false;
        Open();
    }
}

void CExpandableSlot::OnTouch()
{
    if (m_state == eStateClosed)
        Open();
    else
        Close(false);
}

void CExpandableSlot::Open()
{
    CScrollList* list = GetScrollList();
    if (m_state != eStateClosed || m_panel == nullptr || list == nullptr)
        return;
    // Set before the list is called, as the list may report the panel added while ExpandSlot still
    // runs: OnOpened then sets the open state, and a later write here would undo it. Close keeps
    // the same order.
    m_state = eStateOpening;
    m_panel->setVisible(true);
    // Keep the panel while the list may call back into this row.
    CExpandableSlotContainer* panel = m_panel;
    panel->retain();
    list->ExpandSlot(panel, m_animate, list->GetIndexOf(this));
    panel->OnExpand();
    panel->release();
}

void CExpandableSlot::Close(bool clear)
{
    CScrollList* list = GetScrollList();
    if (m_state != eStateOpen || m_panel == nullptr || list == nullptr)
        return;
    // Kept until OnClosed, so that the rows stay in the panel while it is being taken out.
    m_clearOnClose = clear;
    m_state = eStateClosing;
    list->ContractSlot(m_panel, m_animate);
}

void CExpandableSlot::OnOpened(CBaseCCBSlot*)
{
    m_state = eStateOpen;
    m_expandEvents.eOnOpened(this);
}

void CExpandableSlot::OnClosed(CBaseCCBSlot*)
{
    m_state = eStateClosed;
    m_expandEvents.eOnClosed(this);
    // A listener may have ended this row, which clears m_panel.
    if (m_panel == nullptr)
        return;
    m_panel->setVisible(false);
    if (m_clearOnClose)
    {
        m_clearOnClose = false;
        m_panel->ClearSlots();
    }
}

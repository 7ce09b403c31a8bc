/*
 * Shows rows in a scrolling container, leaving their placement to a vertical or horizontal handler
 * that Init picks. Rows are pulled from a cache or loaded, filled from their record and passed to
 * the handler, while the list keeps the gap lengths and the background's size up to date. A touch
 * remembers the row it started on until a drag, a cancel or the row's removal clears it; otherwise
 * its end becomes a tap. In discrete mode the end of a touch turns a page or springs back, and
 * gliding is suppressed.
 */
#include "view/gui/ScrollList.h"

#include "view/gui/DeformableSprite.h"
#include "view/gui/GameViewDirector.h"

#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include "kengine/IntervalActions.h"

#include <algorithm>

using kengine::Point;
using kengine::Size;

CScrollList::CScrollList() = default;

// The listeners are cleared only after End, so they can still hear anything fired while the list
// is being ended.
CScrollList::~CScrollList()
{
    End();
    m_events.eOnTouchBegan.Clear();
    m_events.eOnNextSlot.Clear();
    m_events.eOnPreviousSlot.Clear();
    m_events.eOnSlotTouched.Clear();
}

CScrollList* CScrollList::CreateAndInit(const CBaseScrollLayer::SBSLInitInfo& info)
{
    auto* list = new CScrollList();
    if (!list->Init(info))
    {
        // A new object starts with one reference, so this release destroys the failed list.
        list->release();
        return nullptr;
    }
    return kengine::createAutoreleased(list);
}

bool CScrollList::Init(const CBaseScrollLayer::SBSLInitInfo& info)
{
    // The record must be an SSLInitInfo; with any other kind the list refuses before the base
    // class is touched.
    const auto* record = dynamic_cast<const SSLInitInfo*>(&info);
    if (record == nullptr || !CBaseScrollLayer::Init(info))
        return false;
    setContentSize(getViewSize());
    m_slotOffset = record->slotOffset;
    // Needs the content size set above, since the background is measured from it.
    InitBg(record->background);
    m_slotTouchMode = record->slotTouchMode;
    m_discrete = record->discrete;
    m_touchedSlot = nullptr;
    IScrollListHandler::SISLHInitInfo handlerInfo;
    handlerInfo.list = this;
    handlerInfo.inverse = record->inverse;
    handlerInfo.initialOffset = record->initialOffset;
    // Every direction other than vertical gets the horizontal handler. The bottom flag matters
    // only to a vertical list, the vertical alignment and margin only to a horizontal one.
    if (record->direction == kengine::kScrollViewDirectionVertical)
    {
        handlerInfo.alignment = record->bottom ? "bottom" : "";
        m_handler = new CScrollListVHandler();
    }
    else
    {
        handlerInfo.alignment = record->verticalAlignment;
        handlerInfo.verticalMargin = record->verticalMargin;
        m_handler = new CScrollListHHandler();
    }
    // No retain is needed: the list holds the reference the handler was created with, and End
    // releases it.
    m_handler->Init(handlerInfo);
    return IsInitialised();
}

void CScrollList::End()
{
    if (!IsInitialised())
        return;
    // The rows must go while the handler still exists, because the handler holds them. The base
    // class ends last, since the list still uses its container and children until then.
    Clear();
    if (m_handler != nullptr)
    {
        m_handler->End();
        m_handler->release();
        m_handler = nullptr;
    }
    m_touchedSlot = nullptr;
    if (m_background != nullptr)
    {
        m_background->End();
        m_background->removeFromParent();
        m_background->release();
        m_background = nullptr;
    }
    CancelDeceleration();
    CBaseScrollLayer::End();
}

void CScrollList::InitBg(const std::string& name)
{
    if (name.empty())
        return;
    m_background = CDeformableSprite::CreateAndInit<CTileableSprite>(name, getContainer()->getContentSize());
    if (m_background == nullptr)
    {
        // A missing background does not fail Init: the pointer stays null and ResizeBG then does
        // nothing.
        VexaLogger("ERROR", "CScrollList: background \"%s\" cannot be loaded", name.c_str());
        return;
    }
    m_background->retain();
    m_background->setAnchorPoint(Point(0, 0));
    m_background->SetTexturePosition(Point(0, 0));
    ResizeBG();
    addChild(m_background);
}

void CScrollList::ResizeBG()
{
    if (m_background == nullptr)
        return;
    const Size& content = getContentSize();
    const Size& view = getViewSize();
    const Point& margin = GetBounceMargin();
    // The background covers the larger of content and view plus the bounce margin on both sides.
    // With a view height of 200, content of 120 and a margin of 50, it is 300 high and starts at y
    // = -(50 + 80) = -130, so it ends at 170, which is 50 above the content's top.
    m_background->SetSize(Size(std::max(content.width, view.width) + 2 * margin.x,
                               std::max(content.height, view.height) + 2 * margin.y));
    const float dx = std::max(view.width - content.width, 0.0f);
    const float dy = std::max(view.height - content.height, 0.0f);
    m_background->setPosition(Point(-(margin.x + dx), -(margin.y + dy)));
}

CBaseCCBSlot* CScrollList::AddElement(const CBaseCCBSlot::TSlotInitInfoBase& info, bool animated)
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr || m_handler == nullptr)
        return nullptr;
    // A cached row of the class is preferred; the layout is loaded only when there is none.
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(info.slotClassName);
    if (layer == nullptr)
        layer = director->_LoadCCBByClass(info.slotClassName, this);
    auto* slot = dynamic_cast<CBaseCCBSlot*>(layer);
    if (slot == nullptr)
    {
        VexaLogger("ERROR", "CScrollList: no row of slot class \"%s\"", info.slotClassName.c_str());
        // A layer of the wrong kind was still obtained from the director, so it is given back
        // before the call fails.
        if (layer != nullptr)
            layer->ReleaseCCBLayer();
        return nullptr;
    }
    slot->Init(info);
    AddSlot(slot, animated, -1);
    return slot;
}

void CScrollList::AddListElements(std::vector<CBaseCCBSlot::TSlotInitInfoBase*>& infos, bool animated)
{
    // The caller's own vector is reordered. Rows with equal keys keep their given order: keys 2,
    // 1, 2 become 1, 2, 2 with the first 2 still ahead.
    std::stable_sort(infos.begin(), infos.end(),
                     [](const CBaseCCBSlot::TSlotInitInfoBase* a, const CBaseCCBSlot::TSlotInitInfoBase* b)
                     { return a->sortKey < b->sortKey; });
    for (CBaseCCBSlot::TSlotInitInfoBase* info : infos)
        if (info != nullptr)
            AddElement(*info, animated);
}

void CScrollList::AddSlot(CBaseCCBSlot* slot, bool animated, int index)
{
    AddSlotToList(slot, animated, index, false);
}

void CScrollList::ExpandSlot(CBaseCCBSlot* slot, bool animated, int index)
{
    AddSlotToList(slot, animated, index, true);
}

void CScrollList::RemoveSlot(CBaseCCBSlot* slot, bool animated)
{
    RemoveSlotFromList(slot, animated, false);
}

void CScrollList::ContractSlot(CBaseCCBSlot* slot, bool animated)
{
    RemoveSlotFromList(slot, animated, true);
}

void CScrollList::AddSlotToList(CBaseCCBSlot* slot, bool animated, int index, bool expansion)
{
    if (slot == nullptr || m_handler == nullptr)
        return;
    // The list calls the row's touch handlers itself; the row's buttons go first.
    slot->setTouchEnabled(false);
    slot->setAnchorPoint(Point(0, 0));
    Utils::ChangeTouchPriority(slot, getTouchPriority() - 1);
    m_handler->AddToContainer(slot, animated, index, expansion);
    // Only the gap is counted here, one for each row: with an offset of 10, three rows add 30.
    // RemoveSlotFromList must take off the same amount.
    m_contentLength += static_cast<float>(m_slotOffset);
    ResizeBG();
}

void CScrollList::RemoveSlotFromList(CBaseCCBSlot* slot, bool animated, bool expansion)
{
    // A row that is not in this list is refused, otherwise a gap would be subtracted that was
    // never added.
    if (slot == nullptr || m_handler == nullptr || GetIndexOf(slot) < 0)
        return;
    // Forgotten before the handler lets the row go, so the rest of a running touch cannot reach a
    // removed row.
    if (m_touchedSlot == slot)
        m_touchedSlot = nullptr;
    m_handler->RemoveFromContainer(slot, animated, expansion);
    m_contentLength -= static_cast<float>(m_slotOffset);
    ResizeBG();
}

void CScrollList::Clear()
{
    m_contentLength = 0.0f;
    m_touchedSlot = nullptr;
    if (m_handler != nullptr)
        m_handler->Clear();
}

CBaseCCBSlot* CScrollList::GetElement(int index) const
{
    if (m_handler == nullptr || index < 0 || index >= GetNumElements())
        return nullptr;
    return m_handler->GetSlots()[static_cast<std::size_t>(index)];
}

int CScrollList::GetNumElements() const
{
    return m_handler != nullptr ? static_cast<int>(m_handler->GetSlots().size()) : 0;
}

int CScrollList::GetIndexOf(const CBaseCCBSlot* slot) const
{
    if (m_handler == nullptr)
        return -1;
    // The pointer is only compared and never followed, so any row may be asked about; one that is
    // not listed gives -1.
    const std::vector<CBaseCCBSlot*>& slots = m_handler->GetSlots();
    auto it = std::find(slots.begin(), slots.end(), slot);
    return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

CBaseCCBSlot* CScrollList::GetCurrSlot() const
{
    // GetElement checks the range, so an empty list or an index outside it gives null.
    return m_handler != nullptr ? GetElement(m_handler->GetCurrentIndex()) : nullptr;
}

void CScrollList::RefreshSlots()
{
    if (m_handler == nullptr)
        return;
    // Works on a copy, so a Refresh that adds or removes rows does not invalidate the loop.
    const std::vector<CBaseCCBSlot*> slots = m_handler->GetSlots();
    for (CBaseCCBSlot* slot : slots)
        slot->Refresh();
}

void CScrollList::ChangeVisualSize(const Size& size)
{
    setViewSize(size);
    UpdateContentOffset();
}

void CScrollList::GoToNextSlot()
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_CARDFLOW, false);
    if (m_handler != nullptr)
        m_handler->GoToNextSlot();
    // Listeners are told even when there is no handler to move, and they receive null rather than
    // a row. They have to ask GetCurrSlot for the new one.
    m_events.eOnNextSlot(nullptr);
}

void CScrollList::GoToPreviousSlot()
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_CARDFLOW, false);
    if (m_handler != nullptr)
        m_handler->GoToPreviousSlot();
    m_events.eOnPreviousSlot(nullptr);
}

void CScrollList::DiscreteDisplacement()
{
    // The distance is start minus present position, so its sign is opposite to the drag. A
    // container dragged from x = 0 to -80 gives 80, which means the next slot if the threshold is
    // below 80. The previous slot is tested first and wins when the two axes disagree.
    const Point d = m_startPosition - getContainer()->getPosition();
    if (d.x <= -kPageThreshold || d.y <= -kPageThreshold)
        GoToPreviousSlot();
    else if (d.x > kPageThreshold || d.y > kPageThreshold)
        GoToNextSlot();
    else
        getContainer()->runAction(kengine::MoveTo::create(kPageMoveTime, m_startPosition));
}

void CScrollList::onEnter()
{
    CBaseScrollLayer::onEnter();
    // The handler is ticked only between onEnter and onExit; onExit must undo this.
    scheduleUpdate();
}

void CScrollList::onExit()
{
    unscheduleUpdate();
    CBaseScrollLayer::onExit();
}

void CScrollList::update(float dt)
{
    if (isVisible() && m_handler != nullptr)
        m_handler->update(dt);
}

bool CScrollList::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    // Mode 0 refuses every touch, so the list does not even scroll. Modes 2 and 3 also look for a
    // row under the touch; other values only scroll.
    if (m_slotTouchMode == 0 || !CBaseScrollLayer::ccTouchBegan(touch, event))
        return false;
    m_touchedSlot = nullptr;
    // DiscreteDisplacement measures the drag from here and returns to this place when it was too
    // short.
    m_startPosition = getContainer()->getPosition();
    if ((m_slotTouchMode == 2 || m_slotTouchMode == 3) && m_handler != nullptr)
    {
        // The first visible row that contains the touch gets it, so an earlier row wins where two
        // overlap. Whether the row claims the touch is not looked at.
        for (CBaseCCBSlot* slot : m_handler->GetSlots())
            if (CSceneLayer::HitTest(slot, touch))
            {
                m_touchedSlot = slot;
                slot->ccTouchBegan(touch, event);
                break;
            }
    }
    // Fires for each accepted touch, whether or not a row was hit.
    m_events.eOnTouchBegan(this);
    return true;
}

void CScrollList::ccTouchMoved(kengine::Touch* touch, kengine::Event* event)
{
    CBaseScrollLayer::ccTouchMoved(touch, event);
    // A drag never ends in a tap.
    if (isTouchMoved() && hasTouch(touch) && m_touchedSlot != nullptr)
    {
        // The member is cleared before the row is called, so ccTouchEnded finds no row and fires
        // no tap event, and a nested call cannot reach the row twice.
        CBaseCCBSlot* slot = m_touchedSlot;
        m_touchedSlot = nullptr;
        slot->ccTouchMoved(touch, event);
    }
}

void CScrollList::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    CBaseScrollLayer::ccTouchEnded(touch, event);
    // Turning the page fires events whose listeners may remove the touched row. RemoveSlotFromList
    // clears the pointer then, so it is tested only after this step.
    if (m_discrete)
        DiscreteDisplacement();
    if (m_touchedSlot != nullptr)
    {
        CBaseCCBSlot* slot = m_touchedSlot;
        m_touchedSlot = nullptr;
        // The tap may take the row away; keep it for the event.
        slot->retain();
        slot->ccTouchEnded(touch, event);
        m_events.eOnSlotTouched(slot);
        slot->release();
    }
}

void CScrollList::ccTouchCancelled(kengine::Touch* touch, kengine::Event* event)
{
    CBaseScrollLayer::ccTouchCancelled(touch, event);
    if (m_touchedSlot != nullptr)
    {
        // A cancelled touch only loses its highlight; the row's ccTouchEnded is not called and no
        // tap event fires.
        m_touchedSlot->RemoveHighlight();
        m_touchedSlot = nullptr;
    }
}

void CScrollList::DecelerateScrolling(float dt)
{
    // A glide would move the container at the same time as the page's own move action.
    if (m_discrete)
    {
        // Pages move by themselves: nothing glides.
        CancelDeceleration();
        return;
    }
    CBaseScrollLayer::DecelerateScrolling(dt);
}

// The layout handlers of CScrollList: where rows go when they are added and removed.
#include "view/gui/ScrollList.h"

#include "view/gui/GameScene.h"

#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"

#include <algorithm>

using kengine::Point;
using kengine::Size;

namespace
{
// Rows and the content node run their moves under tags of their own, so that a new move can stop
// the one it replaces and leave other actions on the node alone.
constexpr int kSlotMoveTag = 0x51D;
constexpr int kPageMoveTag = 0x5A6;
constexpr float kEaseRate = 2.0f;

// The scene is looked up at the moment of the call; with no game scene running, nothing is locked.
void LockInput()
{
    if (CGameScene* scene = CGameScene::GetRunningScene())
        scene->LockInput();
}

void UnlockInput()
{
    if (CGameScene* scene = CGameScene::GetRunningScene())
        scene->UnlockInput();
}

// Rows and the content node share this duration and easing, so that both travel in step while a
// row goes in or out.
kengine::ActionInterval* EasedMove(const Point& to)
{
    return kengine::EaseInOut::create(kengine::MoveTo::create(IScrollListHandler::EXPAND_ANIM_TIME, to), kEaseRate);
}
} // namespace

// ---------------------------------------------------------------- base

IScrollListHandler::~IScrollListHandler() = default;

bool IScrollListHandler::Init(const SISLHInitInfo& info)
{
    m_initialised = true;
    m_list = info.list;
    m_initialOffset = info.initialOffset;
    m_currentIndex = 0;
    m_inverse = info.inverse ? 1 : 0;
    // The list and the offset must be set by now, because Clear resets the content length to that
    // offset. The call is virtual, so a vertical handler also ends its running move here.
    Clear();
    return m_initialised;
}

void IScrollListHandler::End()
{
    // The rows stay in the list; giving them back is left to Clear.
    m_initialised = false;
}

void IScrollListHandler::Clear()
{
    std::vector<CBaseCCBSlot*> slots;
    // Emptied before the rows are given back, so that code run by their release finds no rows
    // here.
    slots.swap(m_slots);
    for (CBaseCCBSlot* slot : slots)
        slot->ReleaseCCBLayer();
    m_pendingSlot = nullptr;
    if (m_list == nullptr)
        return;
    // The first row starts after the initial offset: with an offset of 20, a horizontal list puts
    // it at x = 20.
    m_list->SetContentLength(static_cast<float>(m_initialOffset));
    if (kengine::Node* container = m_list->getContainer())
        container->setContentSize(m_list->getViewSize());
}

void IScrollListHandler::update(float dt)
{
    // Taken out while it is walked, so that an update inside a row's update has a list of its own.
    std::vector<CBaseCCBSlot*> slots;
    slots.swap(m_frameSlots);
    slots.assign(m_slots.begin(), m_slots.end());
    for (CBaseCCBSlot* slot : slots)
    {
        slot->update(dt);
        CheckElementVisibility(slot);
    }
    // Cleared but not freed, then swapped back, so the next frame reuses the storage.
    slots.clear();
    m_frameSlots.swap(slots);
}

int IScrollListHandler::GetValidIndex(int index)
{
    if (index != -1)
        return index;
    // With three rows, -1 becomes 0, or 3 for an inverse list. In a vertical list stacked from the
    // top, index 0 is the lowest row and the back of the list is the top one, so there inverse
    // puts new rows on top.
    return m_inverse == 1 ? static_cast<int>(m_slots.size()) : 0;
}

// Inserts m_pendingSlot, which the caller must have set, and puts it under the content node.
void IScrollListHandler::AddElementAt(int index)
{
    // An index beyond the ends puts the row at that end.
    const int count = static_cast<int>(m_slots.size());
    // With three rows, 7 becomes 3 and -5 becomes 0.
    index = std::clamp(index, 0, count);
    m_slots.insert(m_slots.begin() + index, m_pendingSlot);
    kengine::Node* container = m_list->getContainer();
    container->addChild(m_pendingSlot);
    // The insertion shifts the rows behind it, so the z-orders are renumbered to match the list; a
    // later row is drawn over an earlier one.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i]->setZOrder(static_cast<int>(i));
    container->sortAllChildren();
}

// The lock taken here is released in OnSlotAdded: before this returns when the row is placed at
// once, or at the end of the move when it is animated.
void IScrollListHandler::AddToContainer(CBaseCCBSlot* slot, bool animated, int index, bool expansion)
{
    if (m_list == nullptr || slot == nullptr)
        return;
    LockInput();
    m_pendingSlot = slot;
    AddElementAt(GetValidIndex(index));
    ModifyContainer(animated, false, expansion);
}

void IScrollListHandler::RemoveFromContainer(CBaseCCBSlot* slot, bool animated, bool expansion)
{
    if (m_list == nullptr || slot == nullptr)
        return;
    LockInput();
    m_pendingSlot = slot;
    // The row is still in the list during this call, since the vertical layout has to meet it to
    // close the gap it leaves.
    ModifyContainer(animated, true, expansion);
    // An animated removal takes the row out of the list here, while its node stays on screen until
    // the move ends. After an immediate one OnSlotRemoved has already erased it, and this finds
    // nothing.
    m_slots.erase(std::remove(m_slots.begin(), m_slots.end(), slot), m_slots.end());
}

void IScrollListHandler::OnSlotAdded(CBaseCCBSlot* slot)
{
    // Released before the null test, so that a completion without a row still gives its lock back.
    UnlockInput();
    if (slot != nullptr)
        slot->OnAddedToScrollList(m_list);
}

void IScrollListHandler::OnSlotRemoved(CBaseCCBSlot* slot)
{
    UnlockInput();
    if (slot == nullptr)
        return;
    // Out of the list before its hooks run, so that they never meet it there.
    m_slots.erase(std::remove(m_slots.begin(), m_slots.end(), slot), m_slots.end());
    // The row is told first and given back last, because after that the cache may hand it out
    // again.
    slot->OnRemovedFromScrollList();
    slot->ReleaseCCBLayer();
}

void IScrollListHandler::GoToNextSlot()
{
    // An empty list has no page to go to.
    if (!m_slots.empty() && m_currentIndex + 1 != static_cast<int>(m_slots.size()))
        ++m_currentIndex;
    // Runs on the last page too, which brings content that was dragged away back to its page.
    GoToCurrSlot();
}

void IScrollListHandler::GoToPreviousSlot()
{
    m_currentIndex = std::max(0, m_currentIndex - 1);
    GoToCurrSlot();
}

// With rows 100 and 120 long before the current one, the content node goes to -220 on the chosen
// axis and 0 on the other.
void IScrollListHandler::MoveToPage(bool horizontal)
{
    if (m_list == nullptr)
        return;
    float length = 0.0f;
    // Removals can leave the current index past the last row; the second test then ends the sum at
    // the rows there are.
    for (int i = 0; i < m_currentIndex && i < static_cast<int>(m_slots.size()); ++i)
    {
        const Size& size = m_slots[static_cast<std::size_t>(i)]->getContentSize();
        length += horizontal ? size.width : size.height;
    }
    kengine::Node* container = m_list->getContainer();
    // A page turn during another replaces it; otherwise two moves would set the position of the
    // same node.
    container->stopActionByTag(kPageMoveTag);
    kengine::Action* move =
        kengine::MoveTo::create(CScrollList::kPageMoveTime, horizontal ? Point(-length, 0) : Point(0, -length));
    move->setTag(kPageMoveTag);
    container->runAction(move);
}

// ---------------------------------------------------------------- vertical

CScrollListVHandler::~CScrollListVHandler()
{
    // Gives up the reference taken in Move without running the completion; End and Clear are the
    // ways to finish a move properly.
    if (m_runningMove != nullptr)
        m_runningMove->release();
}

bool CScrollListVHandler::Init(const SISLHInitInfo& info)
{
    IScrollListHandler::Init(info);
    // Any other alignment stacks the rows from the top.
    m_bottom = info.alignment == "bottom" ? 1 : 0;
    ForgetRunningMove();
    Clear();
    return m_initialised;
}

void CScrollListVHandler::End()
{
    // Finished while the list is still in use, so that the animated row is told and its input lock
    // released.
    FinishRunningMove();
    IScrollListHandler::End();
}

void CScrollListVHandler::Clear()
{
    // A move still running ends first: its row is told, and its input lock given back.
    FinishRunningMove();
    IScrollListHandler::Clear();
    if (m_list == nullptr)
        return;
    if (kengine::Node* container = m_list->getContainer())
    {
        // Undoes the scrolling of the old rows, and the next line also stops a page move that
        // would shift the empty content again.
        container->setPositionY(0);
        container->stopAllActions();
    }
}

// The order matters. The new size comes first, because both the target and the top-down layout
// start from it; the target is read while the rows still have their old places; Move comes last,
// because without animation it completes the change and may give the row back.
void CScrollListVHandler::ModifyContainer(bool animated, bool removing, bool expansion)
{
    UpdateSize(removing);
    // Rows placed at once already stand where the move would take them.
    const Point target = GetNewPos(removing, expansion);
    DisplaceElements(animated, removing);
    Move(target, animated, removing);
}

// The content node is at least as high as the view, while the content length keeps the true sum.
// With a view of 400, a length of 300 and a new row of 150, both become 450; removing that row
// gives a length of 300 and a size of 400.
void CScrollListVHandler::UpdateSize(bool removing)
{
    const float height = m_pendingSlot->getContentSize().height;
    m_list->SetContentLength(m_list->GetContentLength() + (removing ? -height : height));
    const Size& view = m_list->getViewSize();
    const Size size(view.width, std::max(view.height, m_list->GetContentLength()));
    m_list->getContainer()->setContentSize(size);
    m_list->setContentSize(size);
}

void CScrollListVHandler::SetSlotPos(CBaseCCBSlot* slot, float y, bool animated)
{
    // An earlier move would go on pulling the row towards its old place, even after it was set
    // directly.
    slot->stopActionByTag(kSlotMoveTag);
    if (!animated)
    {
        slot->setPosition(Point(0, y));
        return;
    }
    kengine::Action* move = EasedMove(Point(0, y));
    move->setTag(kSlotMoveTag);
    slot->runAction(move);
}

// Gives the rows their places one after another, with m_pendingSlot as the one coming or going. It
// relies on the container already having its new height.
void CScrollListVHandler::DisplaceElements(bool animated, bool removing)
{
    if (m_slots.empty())
        return;
    if (m_bottom == 1)
    {
        // From the bottom up, in list order.
        float y = 0.0f;
        for (CBaseCCBSlot* slot : m_slots)
        {
            const float height = slot->getContentSize().height;
            const bool pending = slot == m_pendingSlot;
            // A new row takes its place at once.
            SetSlotPos(slot, y, animated && !(pending && !removing));
            y += height;
            // The leaving row takes no room: with heights 100, 80 (leaving) and 60, the rows go to
            // 0, 100 and 100, so the last one slides over it.
            if (pending && removing)
                y -= height;
        }
        return;
    }
    // From the top down: the last row of the list is the top one.
    float y = m_list->getContainer()->getContentSize().height;
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it)
    {
        CBaseCCBSlot* slot = *it;
        const float height = slot->getContentSize().height;
        if (slot == m_pendingSlot)
        {
            // Cancels the subtraction below, so the leaving row moves level with the bottom of the
            // row above it and the rows beneath close up. A new row instead starts at that level
            // and slides down by its own height.
            if (removing)
                y += height;
            else
                slot->setPositionY(y);
        }
        y -= height;
        SetSlotPos(slot, y, animated);
    }
}

Point CScrollListVHandler::GetNewPos(bool removing, bool expansion) const
{
    kengine::Node* container = m_list->getContainer();
    Point position = container->getPosition();
    const float viewHeight = m_list->getViewSize().height;
    // Zero or less, because the content is at least as high as the view. At this position the top
    // of the content meets the top of the view: a view of 400 and content of 700 give -300.
    const float limit = viewHeight - container->getContentSize().height;
    const float pendingHeight = m_pendingSlot->getContentSize().height;
    // The rows above the leaving one drop by its height within the content; raising the content by
    // as much keeps them still on screen, as far as the clamp below allows.
    if (expansion && removing)
        position.y += pendingHeight;
    else if (expansion)
    {
        // The row above the inserted one (the one that asked for it) ends with its top at the
        // top of the view.
        const auto found = std::find(m_slots.begin(), m_slots.end(), m_pendingSlot);
        const int index = static_cast<int>(found - m_slots.begin());
        const int above = std::min(index + 1, static_cast<int>(m_slots.size()) - 1);
        const CBaseCCBSlot* slot = m_slots[static_cast<std::size_t>(std::max(above, 0))];
        // The row above has yet to rise by the new height. With a view of 400, that row at 300 and
        // 100 high, and a panel of 150, the target is -150; the row rises to 450, its top to 550,
        // and 550 - 150 is the top of the view.
        position.y = viewHeight - slot->getPositionY() - slot->getContentSize().height - pendingHeight;
    }
    else if (m_bottom == 0)
        position.y = limit;
    // Keeps the content covering the view, with no gap above or below it.
    position.y = std::clamp(position.y, std::min(limit, 0.0f), 0.0f);
    return position;
}

void CScrollListVHandler::Move(const Point& target, bool animated, bool removing)
{
    // Must come before m_animatingSlot changes, since the completion of the earlier move reads its
    // row from there.
    FinishRunningMove();
    m_animatingSlot = m_pendingSlot;
    kengine::SEL_CallFunc finished = removing ? kengine::callfunc_selector(&CScrollListVHandler::OnRemoveAnimFinished)
                                              : kengine::callfunc_selector(&CScrollListVHandler::OnAddAnimFinished);
    kengine::Node* container = m_list->getContainer();
    if (!animated)
    {
        container->setPosition(target);
        (this->*finished)();
        return;
    }
    m_runningMove = kengine::Sequence::createWithTwoActions(EasedMove(target), kengine::CallFunc::create(this, finished));
    // Held because the pointer is used after this call, to tell whether a move is running and to
    // end it early.
    m_runningMove->retain();
    container->runAction(m_runningMove);
}

void CScrollListVHandler::FinishRunningMove()
{
    if (m_runningMove == nullptr)
        return;
    kengine::Action* move = m_runningMove;
    // The completion drops the handler's own reference, so this one keeps the action alive until
    // its update has returned.
    move->retain();
    // The move reaches its end and its completion runs now.
    move->update(1.0f);
    ForgetRunningMove();
    // Takes the finished sequence off the node; left there, it could run its completion again and
    // release a second input lock.
    if (m_list != nullptr)
        m_list->getContainer()->stopAllActions();
    move->release();
}

void CScrollListVHandler::ForgetRunningMove()
{
    if (m_runningMove != nullptr)
    {
        m_runningMove->release();
        m_runningMove = nullptr;
    }
}

void CScrollListVHandler::OnAddAnimFinished()
{
    // The row is copied and the move forgotten before the row is told, so that a hook which
    // changes the list again finds no finished move in the way.
    CBaseCCBSlot* slot = m_animatingSlot;
    ForgetRunningMove();
    m_animatingSlot = nullptr;
    OnSlotAdded(slot);
}

void CScrollListVHandler::OnRemoveAnimFinished()
{
    CBaseCCBSlot* slot = m_animatingSlot;
    ForgetRunningMove();
    m_animatingSlot = nullptr;
    OnSlotRemoved(slot);
}

// Compares the row's vertical span with the view's in world space. Touching edges count as
// visible: for a list starting at 100 with a view of 400, a row whose bottom is at 500 shows, and
// one at 501 is hidden.
void CScrollListVHandler::CheckElementVisibility(CBaseCCBSlot* slot)
{
    // A row that left the content node during this frame's updates may still be in the walked
    // copy; its visibility is no longer this list's business.
    if (slot == nullptr || slot->getParent() != m_list->getContainer())
        return;
    // The list's own origin in the world: its position less its anchor offset.
    const float listBottom = m_list->convertToWorldSpace(Point(0, 0)).y;
    const float slotBottom =
        m_list->getContainer()->convertToWorldSpace(slot->getPosition() - slot->getAnchorPointInPoints()).y;
    const float slotTop = slotBottom + slot->getContentSize().height;
    slot->setVisible(listBottom <= slotTop && slotBottom <= listBottom + m_list->getViewSize().height);
}

// ---------------------------------------------------------------- horizontal

bool CScrollListHHandler::Init(const SISLHInitInfo& info)
{
    IScrollListHandler::Init(info);
    if (info.alignment == "top")
        m_verticalAlignment = eAlignTop;
    else if (info.alignment == "center")
        m_verticalAlignment = eAlignCenter;
    else
        m_verticalAlignment = eAlignBottom;
    m_verticalMargin = info.verticalMargin;
    return m_initialised;
}

// Neither animates nor scrolls: the row is told within this call, so the input lock is already
// released when the caller gets control back.
void CScrollListHHandler::ModifyContainer(bool, bool removing, bool)
{
    if (removing)
        RemoveHorizontalNode(m_pendingSlot);
    else
        AddHorizontalNode(m_pendingSlot);
}

// With a length of 300, a list height of 200, centred rows and a margin of 10, a row 80 wide goes
// to (300, 110) and the length becomes 380.
void CScrollListHHandler::AddHorizontalNode(CBaseCCBSlot* slot)
{
    const float height = m_list->getContentSize().height;
    float y = m_verticalAlignment == eAlignTop ? height : (m_verticalAlignment == eAlignCenter ? height * 0.5f : 0.0f);
    y += static_cast<float>(m_verticalMargin);
    // Always after the others on screen; the index only decides the place in the list.
    slot->setPosition(Point(m_list->GetContentLength(), y));
    m_list->SetContentLength(m_list->GetContentLength() + slot->getContentSize().width);
    m_list->setContentSize(Size(m_list->GetContentLength(), height));
    OnSlotAdded(slot);
}

void CScrollListHHandler::RemoveHorizontalNode(CBaseCCBSlot* slot)
{
    // The width is read before OnSlotRemoved, which gives the row back.
    m_list->SetContentLength(m_list->GetContentLength() - slot->getContentSize().width);
    m_list->setContentSize(Size(m_list->GetContentLength(), m_list->getContentSize().height));
    OnSlotRemoved(slot);
}

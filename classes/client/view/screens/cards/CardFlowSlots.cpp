/*
 * Animates the slots of a card row: one slot type holds a single card, the other a stack of cards
 * swiped off the top. The base turns speeds into durations and holds the rest, selected, displaced
 * and pickup positions, and both types move towards these through their own Animate. Views come
 * from the owner's list when there is one and go back the same way. A single card can be dragged
 * up and picked up, which the owner learns once the move arrives. A stack swipe runs SwipeBegin,
 * SwipeMove and SwipeRelease on one controller, whose finished event takes the top view off and
 * hands it to the owner.
 */
#include "view/screens/cards/CardFlowSlots.h"

#include "system/SoundMgr.h"
#include "system/SystemMgr.h"
#include "view/gui/ActionController.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"

#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"

#include <algorithm>
#include <cmath>

namespace
{
// The tags let a new move or scale stop just its predecessor and leave other actions on the node
// running.
constexpr int kTagMove = 9101;
constexpr int kTagScale = 9102;
// Damps a drag into swipe progress, and scales the speed limit that a release speed is measured
// against.
constexpr float kSwipeFactor = 0.65f;
// Used twice: as the x offset per card in a stack (10 cards give 8 units), and as a factor in the
// distance below which a slow swipe goes back.
constexpr float kStackStep = 0.8f;

void PlaySound(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(name, false);
}

// The list is preferred so that it can set up and later take back the view. Without an owner or a
// list the view is built on its own with tilt on. May return null, which callers check.
CCardFlowCard* MakeView(CCardFlow* owner, CCard* card)
{
    if (CCardFlowList* list = owner != nullptr ? owner->GetList() : nullptr)
        return list->CreateCardView(card);
    CCardFlowCard::TCFCInitInfo info;
    info.card = card;
    info.tilt = true;
    return CBaseCCBLayer::CreateAndInit<CCardFlowCard>(nullptr, info);
}

// Controllers ended inside their own finished event; deleted once that event has returned. The
// list is never destroyed, so a controller still waiting at exit stays reachable.
std::vector<CActionController*>& Retired()
{
    static std::vector<CActionController*>* retired = new std::vector<CActionController*>();
    return *retired;
}

void FlushRetired()
{
    // The list is swapped out before deleting, so a controller retired meanwhile lands in the
    // emptied list and does not disturb this loop.
    std::vector<CActionController*> retired;
    retired.swap(Retired());
    for (CActionController* controller : retired)
        delete controller;
}

// Counterpart of the standalone branch of MakeView, for views that no list can take back.
void GiveBack(CCardFlowCard* view)
{
    if (view != nullptr)
        view->ReleaseCCBLayer();
}
} // namespace

// ---------------------------------------------------------------- base

CCardFlowSlot* CCardFlowSlot::CreateAndInit(const TSlotInitInfoBase& info)
{
    // The record's slotType picks the class, so it must agree with the fields filled in; any type
    // but these two gives null.
    switch (info.slotType)
    {
    case eSlotCard: return CBaseCCBLayer::CreateAndInit<CCardFlowSlotCard>(nullptr, info);
    case eSlotGroup: return CBaseCCBLayer::CreateAndInit<CCardFlowSlotGroup>(nullptr, info);
    default: return nullptr;
    }
}

// The duration shrinks with the square of the remaining share of the speed limit: at half the
// limit a move takes a quarter of its time, at the limit or above none. A speed of zero or less
// also gives 0, which Animate treats as an immediate jump.
float CCardFlowSlot::GetTimeFromSpeed(float time, float speed)
{
    if (speed <= 0.0f)
        return 0.0f;
    const float r = std::min(std::fabs(speed / kSpeedLimit), 1.0f);
    return time * (1.0f - r) * (1.0f - r);
}

bool CCardFlowSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A plain layer record is accepted too; the slot then takes the default settings for its own
    // type.
    const auto* slot = dynamic_cast<const TSlotInitInfoBase*>(&info);
    const TSlotInitInfoBase defaults(static_cast<ESlotType>(GetSlotType()));
    const TSlotInitInfoBase& record = slot != nullptr ? *slot : defaults;
    m_owner = record.owner;
    m_spacing = record.slotSpacing;
    m_slotSize = getContentSize();
    m_restPosition = kengine::Point(0, kBaseHeight);
    // With a spacing of 60 and a width of 200 the displaced slot stands at x = -140, relative to
    // its parent.
    m_desplacedPosition = kengine::Point(static_cast<float>(m_spacing) - m_slotSize.width, kBaseHeight);
    m_selectedPosition = kengine::Point(0, kBaseHeight + kSelectionLift);
    // A pickup height of 0 means no height was given, and 1.6 slot heights are used: 480 for a
    // slot 300 high.
    m_pickupPosition =
        kengine::Point(0, record.pickupHeight != 0.0f ? record.pickupHeight : 1.6f * m_slotSize.height);
    m_pickupEnabled = record.pickupEnabled;
    m_swipeEnabled = record.swipeEnabled;
    m_slotDisabled = record.slotDisabled;
    return true;
}

void CCardFlowSlot::Select(float speed)
{
    Animate(m_selectedPosition, GetTimeFromSpeed(kMoveTime, speed), kSelectedScale, true);
}

void CCardFlowSlot::Restore(float speed)
{
    Animate(m_restPosition, GetTimeFromSpeed(kMoveTime, speed), kRestScale, true);
}

void CCardFlowSlot::Desplace(float speed)
{
    Animate(m_desplacedPosition, GetTimeFromSpeed(kMoveTime, speed), kRestScale, true);
}

// ---------------------------------------------------------------- single card

CCardFlowSlotCard::~CCardFlowSlotCard() = default;

const CBaseCCBLayer::TMemberTable* CCardFlowSlotCard::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("rootNode", &CCardFlowSlotCard::m_rootNode),
        Member("cardContainer", &CCardFlowSlotCard::m_cardContainer),
    };
    return &kMembers;
}

bool CCardFlowSlotCard::Init(const CSceneLayer::TInitInfo& info)
{
    // Cleared first so that a visibility change during the base set-up neither builds nor releases
    // a view; setVisible checks this flag.
    m_initialised = false;
    if (!CCardFlowSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_cardView = nullptr;
    m_card = nullptr;
    // A record with a ready view brings its card along and the view is adopted now. One with only
    // a card stays without a view until the slot goes from hidden to visible or is selected.
    if (record != nullptr && record->cardView != nullptr)
    {
        m_card = record->cardView->GetCard();
        SetupCardView(record->cardView);
    }
    else if (record != nullptr)
        m_card = record->card;
    if (m_rootNode != nullptr)
    {
        // Actions left from earlier use would otherwise pull the node away from its rest position.
        m_rootNode->stopAllActions();
        m_rootNode->setPosition(m_restPosition);
    }
    m_initialised = true;
    return true;
}

void CCardFlowSlotCard::End()
{
    // The view goes back while m_owner can still be asked for its list, so this comes before the
    // base End.
    ReleaseView();
    m_card = nullptr;
    m_initialised = false;
    CCardFlowSlot::End();
}

void CCardFlowSlotCard::ReleaseView()
{
    // The member is cleared before the view is handed over, so a call that comes back into this
    // slot finds no view and cannot release it twice. m_card stays, which lets setVisible or
    // Select build a view again.
    CCardFlowCard* view = m_cardView;
    m_cardView = nullptr;
    if (view == nullptr)
        return;
    if (CCardFlowList* list = m_owner != nullptr ? m_owner->GetList() : nullptr)
        list->ReleaseCardView(view);
    else
        GiveBack(view);
}

// Takes the given view, or makes one for m_card when passed null. The slot takes on the view's
// size, which PickupRelease later uses for its threshold. If no view can be made, the slot is left
// as it was.
void CCardFlowSlotCard::SetupCardView(CCardFlowCard* view)
{
    if (view == nullptr)
        view = MakeView(m_owner, m_card);
    if (view == nullptr)
        return;
    m_cardView = view;
    view->SetGrouped(false);
    view->setPosition(kengine::Point(0, 0));
    setContentSize(view->getContentSize());
    m_slotSize = view->getContentSize();
    kengine::Node* container = m_cardContainer != nullptr ? m_cardContainer : this;
    if (view->getParent() != container)
    {
        // Leaving the old parent drops that parent's reference, so the extra one keeps the view
        // alive until the container holds it.
        view->retain();
        if (view->getParent() != nullptr)
            view->removeFromParentAndCleanup(false);
        container->addChild(view, view->getZOrder());
        view->release();
    }
    // The disabled state lives in the slot, not the view, so it is applied again to whichever view
    // arrives.
    view->SetDisabled(m_slotDisabled);
}

void CCardFlowSlotCard::setVisible(bool visible)
{
    // Read before the base call changes it. Only a real change builds or releases a view, so
    // repeated calls with the same value cost nothing.
    const bool changed = visible != isVisible();
    CCardFlowSlot::setVisible(visible);
    if (!changed || !m_initialised)
        return;
    if (visible && m_cardView == nullptr)
        SetupCardView(nullptr);
    else if (!visible)
        ReleaseView();
}

void CCardFlowSlotCard::SetSlotDisabled(bool disabled)
{
    CCardFlowSlot::SetSlotDisabled(disabled);
    if (m_cardView != nullptr)
        m_cardView->SetDisabled(disabled);
}

void CCardFlowSlotCard::Refresh()
{
    if (m_cardView != nullptr)
        m_cardView->RefreshCard(nullptr);
}

void CCardFlowSlotCard::Select(float speed)
{
    CCardFlowSlot::Select(speed);
    // A slot can be selected while hidden or before it was ever shown, so the view may have to be
    // made here. Restore and Desplace do not build one, as there is no effect to undo without a
    // view.
    if (m_cardView == nullptr)
        SetupCardView(nullptr);
    if (m_cardView != nullptr)
        m_cardView->SelectEffect(GetTimeFromSpeed(kMoveTime, speed));
}

void CCardFlowSlotCard::Restore(float speed)
{
    CCardFlowSlot::Restore(speed);
    if (m_cardView != nullptr)
        m_cardView->UnselectEffect(GetTimeFromSpeed(kMoveTime, speed));
}

void CCardFlowSlotCard::Desplace(float speed)
{
    CCardFlowSlot::Desplace(speed);
    if (m_cardView != nullptr)
        m_cardView->UnselectEffect(GetTimeFromSpeed(kMoveTime, speed));
}

// Moves and scales m_rootNode, replacing any move still running. A replaced move never reaches its
// CallFunc, so only one that runs to its end reports to OnAnimationFinished.
void CCardFlowSlotCard::Animate(const kengine::Point& point, float time, float scale, bool sineInOut)
{
    if (m_rootNode == nullptr)
        return;
    m_rootNode->stopActionByTag(kTagMove);
    m_rootNode->stopActionByTag(kTagScale);
    // Such short moves jump straight to the target and do not call OnAnimationFinished; Pickup
    // makes up for that itself.
    if (time <= 0.02f)
    {
        m_rootNode->setPosition(point);
        m_rootNode->setScale(scale);
        return;
    }
    kengine::ActionInterval* move = kengine::MoveTo::create(time, point);
    kengine::ActionInterval* eased = sineInOut ? static_cast<kengine::ActionInterval*>(kengine::EaseSineInOut::create(move))
                                               : static_cast<kengine::ActionInterval*>(kengine::EaseSineOut::create(move));
    kengine::Action* sequence = kengine::Sequence::create(
        eased, kengine::CallFunc::create(this, static_cast<kengine::SEL_CallFunc>(&CCardFlowSlotCard::OnAnimationFinished)),
        nullptr);
    // The tag belongs on the whole sequence, since that is the action the node runs and
    // stopActionByTag looks for.
    sequence->setTag(kTagMove);
    m_rootNode->runAction(sequence);
    kengine::Action* scaling = kengine::EaseSineInOut::create(kengine::ScaleTo::create(time, scale));
    scaling->setTag(kTagScale);
    m_rootNode->runAction(scaling);
}

void CCardFlowSlotCard::PickupMove(float dy)
{
    if (!IsPickupEnabled() || m_rootNode == nullptr)
        return;
    // The selected height is the floor of the drag: with a floor of 30, a node at 50 moved by -35
    // stops at 30, not 15.
    const float y = std::max(m_rootNode->getPositionY() + dy, m_selectedPosition.y);
    m_rootNode->setPositionY(y);
}

// Returns whether the card was picked up. It must be moving upwards and stand above the threshold:
// with a slot 400 high, above 120 on a phone or 80 on a tablet. Otherwise it drops back to the
// selected position.
bool CCardFlowSlotCard::PickupRelease(float speed)
{
    if (!IsPickupEnabled() || m_rootNode == nullptr)
        return false;
    const float share = CSystemMgr::IsTabletDevice() ? 0.2f : 0.3f;
    if (speed > 0.0f && m_rootNode->getPositionY() > share * m_slotSize.height)
    {
        // The cap bounds how far a hard flick can shorten the pickup move.
        Pickup(std::min(speed, 6.0f));
        return true;
    }
    Select(6.0f);
    PlaySound(CSoundMgr::FX_CARDFLOW);
    return false;
}

void CCardFlowSlotCard::Pickup(float speed)
{
    if (!IsPickupEnabled())
        return;
    const float time = GetTimeFromSpeed(kPickupTime, speed);
    // Eases out only, so the card leaves at full pace and slows down on arrival.
    Animate(m_pickupPosition, time, kSelectedScale, false);
    if (m_cardView != nullptr)
        m_cardView->UnselectEffect(time);
    PlaySound(CSoundMgr::FX_CARDTHROW);
    // A move too short to animate has already arrived.
    if (time <= 0.02f)
        OnAnimationFinished();
}

// Runs after every animated move that completes, whether select, restore, displace or pickup. Only
// the position tells them apart: within 2 units of the pickup position on both axes counts as
// picked up, and the owner is told.
void CCardFlowSlotCard::OnAnimationFinished()
{
    if (m_rootNode == nullptr)
        return;
    const kengine::Point& at = m_rootNode->getPosition();
    if (std::fabs(at.x - m_pickupPosition.x) <= 2.0f && std::fabs(at.y - m_pickupPosition.y) <= 2.0f && m_owner != nullptr)
        m_owner->OnPickupCardFinished(m_cardView);
}

// ---------------------------------------------------------------- stack

CCardFlowSlotGroup::~CCardFlowSlotGroup()
{
    // Covers a stack destroyed without End; after End there is no controller left and this does
    // nothing.
    DeleteController();
}

const CBaseCCBLayer::TMemberTable* CCardFlowSlotGroup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("proxy", &CCardFlowSlotGroup::m_proxy),
    };
    return &kMembers;
}

bool CCardFlowSlotGroup::Init(const CSceneLayer::TInitInfo& info)
{
    FlushRetired();
    if (!CCardFlowSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // Selecting a stack does not lift it, unlike a single card; only the top view shows the
    // selection. The stack is also displaced by half its width instead of all of it.
    m_selectedPosition = m_restPosition;
    m_desplacedPosition = kengine::Point(static_cast<float>(m_spacing) - m_slotSize.width / 2, kBaseHeight);
    if (m_stackNode == nullptr)
    {
        m_stackNode = kengine::Node::create();
        addChild(m_stackNode);
    }
    m_stackNode->setPosition(m_restPosition);
    m_extraWidth = record != nullptr ? record->extraWidth : 0.0f;
    m_cards = record != nullptr ? record->cards : std::vector<CCard*>();
    SetupCardViews();
    // Has to follow SetupCardViews, as the top view's position is where a swipe starts. With a
    // spacing of 60 and an extra width of 150, the target lies at x = 210.
    m_swipeStart = m_views.empty() ? kengine::Point(0, 0) : m_views.back()->getPosition();
    m_swipeTarget = kengine::Point(static_cast<float>(m_spacing) + m_extraWidth, 0);
    return true;
}

void CCardFlowSlotGroup::End()
{
    // The views are given back before the stack node is removed with cleanup, so the node no
    // longer holds those the list has taken out. Clearing the pointer makes a later Init create a
    // new node.
    ReleaseCardViews();
    if (m_stackNode != nullptr)
    {
        m_stackNode->removeFromParentAndCleanup(true);
        m_stackNode = nullptr;
    }
    DeleteController();
    m_cards.clear();
    CCardFlowSlot::End();
}

void CCardFlowSlotGroup::DeleteController()
{
    if (m_controller == nullptr)
        return;
    CActionController* controller = m_controller;
    m_controller = nullptr;
    controller->End();
    // During OnSwipeAnimFinished the controller is still inside its own event, and deleting it
    // would destroy an object whose code is running. It is parked in the retired list instead.
    if (m_inControllerEvent)
        Retired().push_back(controller);
    else
        delete controller;
}

void CCardFlowSlotGroup::SetupCardViews()
{
    const float x = kStackStep * static_cast<float>(m_cards.size());
    for (CCard* card : m_cards)
    {
        CCardFlowCard* view = MakeView(m_owner, card);
        if (view == nullptr)
            continue;
        // The position is set before the view joins the stack node, so it is relative to that
        // node.
        view->setPosition(kengine::Point(x, 0));
        view->SetGrouped(true);
        view->setScale(kRestScale);
        if (view->getParent() != nullptr)
        {
            view->retain();
            view->removeFromParentAndCleanup(false);
            m_stackNode->addChild(view, 0);
            view->release();
        }
        else
            m_stackNode->addChild(view, 0);
        // Views follow the order of m_cards and share z-order 0, so the last one added is drawn on
        // top. The swipe code relies on this and treats m_views.back() as the top card.
        m_views.push_back(view);
    }
}

void CCardFlowSlotGroup::ReleaseCardViews()
{
    std::vector<CCardFlowCard*> views;
    // m_views is emptied first, so calls that come back into the stack during the release see no
    // views.
    views.swap(m_views);
    for (CCardFlowCard* view : views)
    {
        if (CCardFlowList* list = m_owner != nullptr ? m_owner->GetList() : nullptr)
            list->ReleaseCardView(view);
        else
            GiveBack(view);
    }
}

void CCardFlowSlotGroup::Refresh()
{
    for (CCardFlowCard* view : m_views)
        view->RefreshCard(nullptr);
}

// Moves the stack node only: the scale is ignored, and no callback follows the move, since a stack
// has no pickup.
void CCardFlowSlotGroup::Animate(const kengine::Point& point, float time, float, bool sineInOut)
{
    if (m_stackNode == nullptr)
        return;
    m_stackNode->stopActionByTag(kTagMove);
    if (time <= 0.02f)
    {
        m_stackNode->setPosition(point);
        return;
    }
    kengine::ActionInterval* move = kengine::MoveTo::create(time, point);
    kengine::Action* eased = sineInOut ? static_cast<kengine::Action*>(kengine::EaseSineInOut::create(move))
                                       : static_cast<kengine::Action*>(kengine::EaseSineOut::create(move));
    eased->setTag(kTagMove);
    m_stackNode->runAction(eased);
}

void CCardFlowSlotGroup::Select(float speed)
{
    CCardFlowSlot::Select(speed);
    if (!m_views.empty())
        m_views.back()->SelectEffect(GetTimeFromSpeed(kMoveTime, speed));
}

void CCardFlowSlotGroup::Restore(float speed)
{
    CCardFlowSlot::Restore(speed);
    if (!m_views.empty())
        m_views.back()->UnselectEffect(GetTimeFromSpeed(kMoveTime, speed));
}

void CCardFlowSlotGroup::Desplace(float speed)
{
    CCardFlowSlot::Desplace(speed);
    if (!m_views.empty())
        m_views.back()->UnselectEffect(GetTimeFromSpeed(kMoveTime, speed));
}

bool CCardFlowSlotGroup::IsSwiping() const
{
    return m_controller != nullptr && !m_controller->IsFinished();
}

// Prepares the swipe of the top view. Returns false when swiping is off, the stack is empty or an
// earlier swipe is still running; a finished controller is replaced.
bool CCardFlowSlotGroup::SwipeBegin()
{
    if (!IsSwipeEnabled() || m_views.empty())
        return false;
    if (m_controller != nullptr && !m_controller->IsFinished())
        return false;
    FlushRetired();
    DeleteController();
    CCardFlowCard* top = m_views.back();
    CActionController::TActionInfo move;
    move.action = kengine::EaseSineInOut::create(kengine::MoveTo::create(kSwipeTime, m_swipeTarget));
    // The action goes to the controller and not through the view's runAction, which would have set
    // the target, so it is set by hand.
    move.action->setOriginalTarget(top);
    move.action->setTarget(top);
    m_controller = new CActionController();
    m_controller->Init({move});
    Relisten(m_controller->GetEvents().eOnDone, this, &CCardFlowSlotGroup::OnSwipeAnimFinished, kControllerLink);
    m_controller->Start(false);
    top->OnSwipeBegin();
    return true;
}

void CCardFlowSlotGroup::SwipeMove(float dx)
{
    if (m_controller == nullptr)
        return;
    // Drag is turned into a share of the full travel. With a start at 8 and a target at 210 the
    // distance is 202, so a drag of 101 steps by 101 * 0.65 / 202 = 0.325.
    const float distance = std::fabs(m_swipeTarget.x - m_swipeStart.x);
    // A stack with no room to travel scrubs nothing.
    if (distance > 0.0f)
        m_controller->Step(dx * kSwipeFactor / distance);
}

void CCardFlowSlotGroup::SwipeRelease(float speed)
{
    if (m_controller == nullptr || m_views.empty())
        return;
    // Keeps the playback factor between 0.5 and 1.5, so a slow release still finishes and a fast
    // one does not skip the motion.
    const float factor = std::max(0.5f, std::min(1.5f, std::fabs(speed) / (kSpeedLimit * kSwipeFactor)));
    CCardFlowCard* top = m_views.back();
    const float share = CSystemMgr::IsTabletDevice() ? 0.2f : 0.3f;
    // Goes back only if the card is both near its start and slow. For a width of 200 on a phone
    // the limit is 0.3 * 0.8 * 200 = 48; a speed of 5 or more completes the swipe from any
    // position.
    if (top->getPositionX() <= share * kStackStep * m_slotSize.width && speed < 5.0f)
    {
        top->OnSwipeRevert(GetTimeFromSpeed(kSwipeTime, std::fabs(speed)));
        m_controller->Revert(factor);
        return;
    }
    // The owner is told before the controller completes, so it can prepare while the card is still
    // part of the stack.
    if (m_owner != nullptr)
        m_owner->OnPrepareCardSwipe(1);
    top->OnSwipeRelease(0.35f);
    // The leaving card stays last in m_views until ExtractTopCard, so the next top card is the
    // second from the end.
    if (m_views.size() > 1)
        m_views[m_views.size() - 2]->SelectEffect(0.35f);
    m_controller->Complete(factor);
}

void CCardFlowSlotGroup::Swipe()
{
    // 5.0 is exactly the speed at which SwipeRelease no longer reverts, so the swipe completes
    // although the card has not been dragged.
    if (SwipeBegin())
        SwipeRelease(5.0f);
}

void CCardFlowSlotGroup::OnSwipeAnimFinished(CActionController* controller)
{
    // Ignores an event from a controller this stack has since replaced or dropped.
    if (controller == nullptr || controller != m_controller)
        return;
    // Read before End, which may reset the controller's state. After a revert the card stays, and
    // the controller is kept until the next SwipeBegin or End deletes it.
    const bool completed = controller->IsCompleted();
    StopListening(kControllerLink);
    controller->End();
    if (!completed)
        return;
    // The owner may give this stack back, ending it and its controller, before the event returns.
    retain();
    m_inControllerEvent = true;
    CCardFlowCard* view = ExtractTopCard();
    if (view != nullptr && m_owner != nullptr)
        m_owner->OnCardSwiped(view);
    // The flag must be cleared before release, which may destroy this stack.
    m_inControllerEvent = false;
    release();
}

CCardFlowCard* CCardFlowSlotGroup::ExtractTopCard()
{
    if (m_views.empty())
        return nullptr;
    CCardFlowCard* view = m_views.back();
    m_views.pop_back();
    // Cards and views are shortened together to keep their last entries matched.
    if (!m_cards.empty())
        m_cards.pop_back();
    // Retained so that leaving the stack node does not destroy the view, then autoreleased: the
    // caller does not have to release it, but must retain it or add it to a parent to keep it.
    view->retain();
    view->removeFromParentAndCleanup(false);
    view->autorelease();
    return view;
}

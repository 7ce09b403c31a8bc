/*
 * Runs a horizontal card row in which the card under the screen centre is the selected one. The
 * scroll layer turns touches into row movement, pick-ups and swipes and calls its owner; the
 * carousel forwards these to the list model or to the selected slot, and the results come back as
 * selection, pick-up and swipe callbacks that update the attachments and fire events. One
 * coordinate ties the parts together: the row node's x, which is 0 at the start and falls as the
 * row moves left. The list is asked for the position "screen centre minus x", while the slider
 * works with minus x. Init has to build the list before the scroll, whose content size comes from
 * the list's width, and End clears the pick-up queue before the list that supplied its slots.
 */
#include "view/screens/cards/CardFlow.h"

#include "view/screens/cards/CardSliderBar.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/MatchEventDefs.h"
#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/GameRandomizer.h"
#include "logic/TutorialMgr.h"
#include "system/SoundMgr.h"
#include "view/gui/TutorialNode.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowSlots.h"
#include "view/screens/cards/CardFlowTooltips.h"
#include "view/screens/cards/CardLevel.h"
#include "view/screens/cards/CardStatus.h"

#include "kengine/Director.h"
#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>

namespace
{
// Seconds over which PickupAllCards spreads its pick-ups, however many slots there are.
constexpr float kPickupAllTime = 0.4f;

float WindowWidth()
{
    return kengine::Director::getInstance()->getWinSize().width;
}

// A bounding box is expressed in the parent's space, so the touch is converted there and not into
// the node's own space. A node without a parent counts as not hit.
bool Inside(kengine::Node* node, kengine::Touch* touch)
{
    if (node == nullptr || touch == nullptr || node->getParent() == nullptr)
        return false;
    const kengine::Point local = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->boundingBox().containsPoint(local);
}

// A point of `from`'s space in `to`'s space.
kengine::Point Convert(kengine::Node* from, const kengine::Point& point, kengine::Node* to)
{
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}

bool TutorialRunning()
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr && tutorial->IsAnyTutorialRunning();
}

// Ends the layer, detaches it and drops the reference this class took with retain(). The pointer
// is passed by reference and cleared, so a second call does nothing.
template <class T> void GiveBack(T*& layer)
{
    if (layer == nullptr)
        return;
    layer->End();
    layer->removeFromParentAndCleanup(true);
    layer->release();
    layer = nullptr;
}
} // namespace

// ---------------------------------------------------------------- scroll

CCardFlowScroll* CCardFlowScroll::CreateAndInit(const SCFSInitInfo& info)
{
    // Autoreleased before Init, so a failed Init needs no delete here: the pool drops the object.
    auto* scroll = kengine::createAutoreleased(new CCardFlowScroll());
    if (!scroll->Init(info))
        return nullptr;
    return scroll;
}

bool CCardFlowScroll::Init(const SBSLInitInfo& info)
{
    // With a plain base record the cast gives null and the scroll runs without an owner, which is
    // why the handlers below test m_owner before they use it.
    const auto* record = dynamic_cast<const SCFSInitInfo*>(&info);
    if (!CBaseScrollLayer::Init(info))
        return false;
    // After the base, whose Init ends a previous use.
    m_owner = record != nullptr ? record->owner : nullptr;
    setTag(kTag);
    m_picking = false;
    m_swiping = false;
    m_lastFrame = 0;
    m_frameHandled = false;
    return true;
}

void CCardFlowScroll::End()
{
    m_owner = nullptr;
    m_picking = false;
    m_swiping = false;
    CBaseScrollLayer::End();
}

// Selects for the target position at once rather than waiting for the row to get there. The old
// deceleration and any running move are stopped first, as they would keep pulling the container
// elsewhere. Times up to 0.02 s place the row directly.
void CCardFlowScroll::GoTo(float x, float time)
{
    if (m_owner != nullptr)
    {
        const float speed = std::fabs(x - getContainer()->getPositionX()) / 0.8f;
        m_owner->SelectCardFromPos(x, speed);
    }
    CancelDeceleration();
    kengine::Node* container = getContainer();
    container->stopAllActions();
    if (time > 0.02f)
        container->runAction(kengine::EaseSineOut::create(kengine::MoveTo::create(time, kengine::Point(x, 0))));
    else
        container->setPosition(kengine::Point(x, 0));
}

// Touches and both gesture flags are dropped along with the old size, so a drag begun on the
// previous layout does not carry on in the new one.
void CCardFlowScroll::Resize(const kengine::Size& size)
{
    setContentSize(size);
    clearTouches();
    setTouchMoved(false);
    m_picking = false;
    m_swiping = false;
}

// Widens the content by count slots. With a spacing of 30, a count of 2 adds 60; without a list
// nothing is added.
void CCardFlowScroll::OnPrepareCardSwipe(int count)
{
    CCardFlowList* list = m_owner != nullptr ? m_owner->GetList() : nullptr;
    const float grow = static_cast<float>(count * (list != nullptr ? list->GetSlotSpacing() : 0));
    const kengine::Size size = getContentSize();
    setContentSize(kengine::Size(size.width + grow, size.height));
}

// Both the touch handlers and scrollViewDidScroll come here, so one frame can bring several calls;
// the first does the work and the rest of that frame return early. m_frameHandled is needed
// because m_lastFrame starts at 0, which could equal the real frame number.
void CCardFlowScroll::UpdateSelectSlot()
{
    const unsigned int frame = kengine::Director::getInstance()->getTotalFrames();
    if (m_frameHandled && frame == m_lastFrame)
        return;
    m_frameHandled = true;
    m_lastFrame = frame;
    if (m_owner != nullptr)
        m_owner->OnScroll(getContainer()->getPositionX(), std::fabs(getScrollDistance().x));
}

kengine::Point CCardFlowScroll::CalcScrollDragFactors()
{
    const kengine::Point base = CBaseScrollLayer::CalcScrollDragFactors();
    // While a card is lifted or swiped the row does not follow the finger sideways.
    if (m_picking || m_swiping)
        return kengine::Point(0.0f, base.y * 0.5f);
    return kengine::Point(base.x * 0.5f, base.y * 0.5f);
}

bool CCardFlowScroll::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    // The base decides first whether the touch is claimed. A swipe is tried here, at touch down,
    // whereas a pick-up waits for movement; a touch that starts on a stack's top card and is
    // accepted as a swipe therefore cannot become a pick-up later.
    const bool claimed = CBaseScrollLayer::ccTouchBegan(touch, event);
    if (claimed && !m_picking && !m_swiping && m_owner != nullptr)
        m_swiping = m_owner->OnSwipeCardBegan(touch);
    m_delta = kengine::Point(0, 0);
    return claimed;
}

void CCardFlowScroll::ccTouchMoved(kengine::Touch* touch, kengine::Event* event)
{
    CBaseScrollLayer::ccTouchMoved(touch, event);
    if (!hasTouch(touch))
        return;
    m_delta = touch->getDelta();
    // A pick-up needs a clearly upward move: a delta of (2, 6) starts one, since 6 is more than
    // 2.5 * 2 = 5, but (3, 6) does not, since 7.5 is needed. Once begun, the pick-up keeps the
    // touch even if the finger turns sideways.
    if (!m_picking && !m_swiping && m_owner != nullptr && m_delta.y > 0.2f && m_delta.y > 2.5f * std::fabs(m_delta.x))
        m_picking = m_owner->OnPickupCardBegan(touch);
    if (m_owner != nullptr)
    {
        if (m_picking)
            m_owner->OnPickupCardMoved(m_delta.y);
        else if (m_swiping)
            m_owner->OnSwipeCardMoved(m_delta.x);
    }
    UpdateSelectSlot();
}

void CCardFlowScroll::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    if (!isVisible() || !hasTouch(touch))
        return;
    // The release is passed on with the delta of the last move, or zero if the finger never moved.
    // It has to come before the flags are cleared, as they tell which gesture is ending.
    if (m_owner != nullptr)
    {
        if (m_picking)
            m_owner->OnPickupCardReleased(m_delta.y);
        else if (m_swiping)
            m_owner->OnSwipeCardReleased(m_delta.x);
    }
    m_picking = false;
    m_swiping = false;
    UpdateSelectSlot();
    CBaseScrollLayer::ccTouchEnded(touch, event);
}

// ---------------------------------------------------------------- carousel

CCardFlow::~CCardFlow()
{
    // Inside a destructor this call binds to CCardFlow::End, so an End override in a derived class
    // is not reached from here.
    End();
}

// Until the layer has a width of its own, the window's width stands in for it.
float CCardFlow::GetWidth() const
{
    const float width = getContentSize().width;
    return width > 0.0f ? width : WindowWidth();
}

float CCardFlow::ScreenCentre() const
{
    return WindowWidth() / 2;
}

bool CCardFlow::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCardFlowInitInfo*>(&info);
    const TCardFlowInitInfo defaults;
    // Binds to the caller's record or to the local defaults without copying either; defaults must
    // therefore live until Init returns.
    const TCardFlowInitInfo& flow = record != nullptr ? *record : defaults;
    // The row node is retained separately from the scroll that holds it, since the list, the
    // slider and the pick-up code use it directly. A node left from an earlier Init is reused.
    if (m_rowNode == nullptr)
    {
        m_rowNode = kengine::Node::create();
        m_rowNode->retain();
    }
    m_rowNode->setAnchorPoint(kengine::Point(0, 0));
    m_rowNode->setPosition(kengine::Point(0, 0));
    m_rowOffset = flow.rowOffset;
    m_scale = flow.scale;
    m_hideAfterPickup = false;
    m_pickupQueue.clear();
    setTouchEnabled(false);
    const float width = getContentSize().width;
    const float height = getContentSize().height;
    // Height beyond 360 is shared out as spare space. At a height of 400, extra is 40: with a
    // rowOffset of 30 the row height becomes 30 + 20 = 50, and the status panel sits 0.3 * 40 = 12
    // below the top edge.
    const float extra = height >= 360.0f ? height - 360.0f : 0.0f;
    // Attachments of an earlier use go back before new ones are taken; otherwise their pointers
    // would be overwritten while still retained.
    ReleaseAttachments();

    float statusHeight = 0.0f;
    if (flow.showStatus)
    {
        CCardStatus::TStatusInitInfo status;
        status.carousel = this;
        status.recovery = flow.statusRecovery;
        m_status = CCardStatus::CreateAndInit(status);
        if (m_status != nullptr)
        {
            m_status->retain();
            const kengine::Size size = m_status->getContentSize();
            statusHeight = size.height;
            m_statusAnchor = kengine::createAutoreleased(new CTutorialNode());
            m_statusAnchor->retain();
            m_statusAnchor->PreInitialize(CTutorialNode::kCCBClassName);
            m_statusAnchor->Init(CBaseCCBLayer::TCCBInitInfo());
            m_statusAnchor->setTag(kStatusTag);
            m_statusAnchor->setContentSize(size);
            m_statusAnchor->setPosition(kengine::Point((width - size.width) / 2, height - size.height - 0.3f * extra));
            m_status->setPosition(kengine::Point(0, 0));
            // The anchor first: the panel takes its touch priority from it.
            addChild(m_statusAnchor, 0);
            m_statusAnchor->addChild(m_status);
        }
    }

    // The list must be ready before the scroll is built, because the scroll's content width below
    // is read from it.
    CCardFlowList::SCFLInitInfo list;
    list.cards = flow.cards;
    list.forcedCardId = flow.selectedCardId;
    list.host = m_rowNode;
    list.slotSpacing = flow.slotSpacing;
    list.rowHeight = static_cast<float>(flow.rowOffset) + extra / 2;
    list.owner = this;
    list.filter = flow.filter;
    list.filterEx = flow.filterEx;
    list.showExcluded = flow.showExcluded;
    list.categories = flow.categories;
    list.countries = flow.countries;
    list.groupAll = flow.groupAll;
    list.slotPickupEnabled = flow.pickupEnabled;
    list.effectiveValues = flow.effectiveValues;
    list.slotPickupHeight = flow.pickupHeight;
    list.sort = flow.sort;
    list.scale = flow.scale;
    list.hideMaxValues = flow.hideMaxValues;
    list.hideDuplicatesMark = flow.hideDuplicatesMark;
    list.hideNewMark = flow.hideNewMark;
    list.noPenaltyDisplay = flow.noPenaltyDisplay;
    list.highlightedPerk = flow.highlightedPerk;
    m_list.Init(list);

    const float scrollHeight = height - static_cast<float>(flow.rowOffset) - statusHeight;
    CCardFlowScroll::SCFSInitInfo scroll;
    scroll.viewSize = kengine::Size(width, scrollHeight);
    // The content is wider than the view by exactly the list's content width, the same figure that
    // the slider gets as its value range.
    scroll.contentSize = kengine::Size(width + m_list.GetContentWidth(), scrollHeight);
    scroll.direction = 2;
    scroll.bounceZone = true;
    scroll.bounceMargin = kengine::Point(30, 0);
    scroll.brakeDistance = 150.0f;
    scroll.touchPriority = 1;
    scroll.container = m_rowNode;
    scroll.owner = this;
    // No extra reference is taken here: being a child of this layer is what keeps the scroll
    // alive, so End has to call its End before removing it.
    m_scroll = CCardFlowScroll::CreateAndInit(scroll);
    if (m_scroll != nullptr)
    {
        m_scroll->setPosition(kengine::Point(0, 0));
        addChild(m_scroll, 1);
    }
    if (flow.showTooltips)
    {
        m_perkTooltip = TakeLayer<CPerkTooltip>();
        m_levelTooltip = TakeLayer<CLevelTooltip>();
        // The anchor is the top centre, so PlaceAttachments gives the point from which a tooltip
        // hangs. Drawing order from back to front is status 0, scroll 1, slider 2, hint 3,
        // tooltips 4.
        for (CCardTooltip* tooltip : {static_cast<CCardTooltip*>(m_perkTooltip), static_cast<CCardTooltip*>(m_levelTooltip)})
        {
            if (tooltip == nullptr)
                continue;
            tooltip->retain();
            tooltip->Init(CBaseCCBLayer::TCCBInitInfo());
            tooltip->setAnchorPoint(kengine::Point(0.5f, 1.0f));
            addChild(tooltip, 4);
        }
    }
    // Without a requested card (-1), the card that lies under the centre with the row at its start
    // is selected. With one, the row glides to it.
    if (flow.selectedCardId == -1)
        OnScroll(0.0f, 0.0f);
    else
        SelectCardFromID(flow.selectedCardId, 0.0f);
    // The flag keeps its last value between uses: turn it on through its change.
    if (m_enabled)
        m_enabled = false;
    SetEnabled(true);
    return true;
}

void CCardFlow::End()
{
    // The timer and the queue go first: the queue holds plain pointers to the list's slots, and a
    // step after m_list.End() could use slots that are no longer there.
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardFlow::PickupStep));
    m_pickupQueue.clear();
    m_list.End();
    ReleaseAttachments();
    if (m_scroll != nullptr)
    {
        m_scroll->End();
        m_scroll->removeFromParentAndCleanup(true);
        m_scroll = nullptr;
    }
    if (m_rowNode != nullptr)
    {
        m_rowNode->removeFromParentAndCleanup(true);
        m_rowNode->release();
        m_rowNode = nullptr;
    }
    // A pick-up cut short still gets its answer, a failure with -1, so whoever waits on the result
    // is not left waiting.
    if (m_pickupResult.IsPending())
        m_pickupResult.Resolve(false, -1);
    CBaseCCBLayer::End();
}

void CCardFlow::ReleaseAttachments()
{
    // Back to their caches.
    GiveBack(m_slider);
    GiveBack(m_perkTooltip);
    GiveBack(m_levelTooltip);
    GiveBack(m_hint);
    // The panel is a child of m_statusAnchor, so it is handed back before the anchor itself is
    // ended and released.
    GiveBack(m_status);
    if (m_statusAnchor != nullptr)
    {
        m_statusAnchor->End();
        m_statusAnchor->removeFromParentAndCleanup(true);
        m_statusAnchor->release();
        m_statusAnchor = nullptr;
    }
}

void CCardFlow::onEnter()
{
    CBaseCCBLayer::onEnter();
    scheduleUpdate();
}

void CCardFlow::onExit()
{
    unscheduleUpdate();
    CBaseCCBLayer::onExit();
}

void CCardFlow::update(float dt)
{
    PlaceAttachments();
    m_list.update(dt);
}

// The attachments are children of this layer, not of the moving row, so they have to be put back
// over the card as the row scrolls. One that still belongs to another card is left where it is.
void CCardFlow::PlaceAttachments()
{
    CCardFlowCard* view = m_list.GetSelectedCard();
    if (view == nullptr || view->getParent() == nullptr)
        return;
    kengine::Node* parent = view->getParent();
    const float width = view->getContentSize().width;
    if (m_perkTooltip != nullptr && m_perkTooltip->GetCurrentCard() == view)
        m_perkTooltip->setPosition(Convert(parent, kengine::Point(view->getPositionX() + width / 2, 35.0f), this));
    CCardLevel* badge = view->GetCardLevel();
    if (m_levelTooltip != nullptr && m_levelTooltip->GetCurrentCard() == view && badge != nullptr &&
        badge->getParent() != nullptr)
        m_levelTooltip->setPosition(Convert(badge->getParent(), badge->getPosition(), this));
    if (m_hint != nullptr && m_hint->GetCurrentCard() == view)
    {
        // Just x follows the card; the hint's y is set once, in InitPickupHint.
        const kengine::Point at = Convert(parent, kengine::Point(view->getPositionX() + 0.6f * width, 0.0f), this);
        m_hint->setPositionX(at.x);
    }
}

// The points of the card's own data win over those of its definition. A perk text "Goal" with 5
// points gives "Goal +5". If the event has no text, the result is " +5", which is not empty and so
// still shows a tooltip.
std::string CCardFlow::PerkTooltipText(const CCardFlowCard* view)
{
    const CCardDef* def = view != nullptr ? view->GetCardDef() : nullptr;
    if (def == nullptr || def->GetPerkID() == -1)
        return "";
    const CCardData* data = view->GetCard() != nullptr ? view->GetCard()->GetCardData() : nullptr;
    const int points = data != nullptr ? data->GetPerkPoints() : def->GetPerkPoints();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CMatchEventDef* event = content != nullptr ? content->GetMatchEventByType(def->GetPerkID()) : nullptr;
    const std::string text =
        event != nullptr && !event->GetTexts().empty() ? Localized(event->GetTexts().front().id) : std::string();
    return text + " +" + std::to_string(points);
}

std::string CCardFlow::LevelTooltipText(const CCardData* data)
{
    if (data == nullptr || data->GetExperience() < 1 || data->GetCardLevel() == nullptr)
        return "";
    const SCardLevelInfo* level = data->GetCardLevel();
    if (level->next == nullptr)
        return Localized("##IDS_MAX_STAT##");
    // Both numbers count from the start of the current level. With 130 experience, a level
    // starting at 100 and the next at 250, the text is "30/150".
    return std::to_string(data->GetExperience() - level->XP) + "/" + std::to_string(level->next->XP - level->XP);
}

void CCardFlow::ShowTooltips(CCardFlowCard* view)
{
    if (view == nullptr)
        return;
    if (m_perkTooltip != nullptr)
    {
        const std::string perk = PerkTooltipText(view);
        if (!perk.empty())
            m_perkTooltip->ShowForCard(view, perk.c_str(), kTooltipDelay);
    }
    if (m_levelTooltip != nullptr)
    {
        const std::string level = LevelTooltipText(view->GetCard() != nullptr ? view->GetCard()->GetCardData() : nullptr);
        if (!level.empty())
            m_levelTooltip->ShowForCard(view, level.c_str(), kTooltipDelay);
    }
}

void CCardFlow::ShowHint(CCardFlowCard* view)
{
    // A disabled card gets no hint. While a tutorial runs, the hint comes after 1 s instead of 2.5
    // s.
    if (m_hint != nullptr && view != nullptr && !view->IsDisabled())
        m_hint->ShowForCard(view, TutorialRunning() ? kTutorialHintDelay : kHintDelay);
}

void CCardFlow::InitPickupHint()
{
    if (m_hint != nullptr)
        return;
    m_hint = TakeLayer<CCardSlideHint>();
    if (m_hint == nullptr)
        return;
    m_hint->retain();
    m_hint->Init(CBaseCCBLayer::TCCBInitInfo());
    m_hint->setAnchorPoint(kengine::Point(0.5f, 1.0f));
    const float height = getContentSize().height;
    const float extra = height >= 360.0f ? height - 360.0f : 0.0f;
    // For a rowOffset of 30, a height of 400 and a scale of 1, y is 30 + 20 + 100 = 150. The x is
    // left to PlaceAttachments.
    m_hint->setPositionY((static_cast<float>(m_rowOffset) + extra / 2 + 100.0f) * m_scale);
    m_hint->setVisible(false);
    // Above the row's scroll.
    addChild(m_hint, 3);
}

void CCardFlow::ChangeStatusVisibility(bool visible)
{
    if (m_status == nullptr)
        return;
    if (m_statusAnchor != nullptr)
        m_statusAnchor->setVisible(visible);
    m_status->setVisible(visible);
    if (visible)
        m_status->OnChangeSelection(m_list.GetSelectedCard());
}

// Takes the list's new width but keeps the view's height, then puts the row back at its start
// without animation, since a time of 0 is below GoTo's threshold. A caller thus loses the current
// scroll position.
void CCardFlow::ResizeScroll()
{
    if (m_scroll == nullptr)
        return;
    const kengine::Size view = m_scroll->getViewSize();
    m_scroll->Resize(kengine::Size(GetWidth() + m_list.GetContentWidth(), view.height));
    m_scroll->GoTo(0.0f, 0.0f);
}

void CCardFlow::SetFilter(int filter)
{
    SetFilters(filter, m_list.GetFilterEx());
}

void CCardFlow::SetFilters(int filter, int filterEx)
{
    // The list is filtered first, because the scroll size, the slider's intervals and its range
    // are all read from it afterwards.
    m_list.SetFilters(filter, filterEx);
    ResizeScroll();
    if (m_slider != nullptr)
    {
        m_slider->SetBGIntervals(&m_list.GetColours());
        m_slider->SetValueRange(m_list.GetContentWidth());
    }
    OnScroll(0.0f, 0.0f);
}

void CCardFlow::InitSlider()
{
    if (m_slider != nullptr)
        return;
    m_slider = TakeLayer<CCardSliderBar>();
    if (m_slider == nullptr)
        return;
    m_slider->retain();
    CCardSliderBar::CSBInitInfo info;
    info.carousel = this;
    // The slider gets the address of the list's colours, not a copy; SetFilters passes it again
    // after filtering.
    info.counts = &m_list.GetColours();
    info.valueRange = m_list.GetContentWidth();
    m_slider->setPosition(kengine::Point(GetWidth() / 2, 0));
    m_slider->Init(info);
    addChild(m_slider, 2);
    // The row may already have been scrolled when the slider is built, so the slider starts from
    // the row's present position. The sign flips because the row's x falls as the slider's value
    // grows.
    if (m_rowNode != nullptr)
        m_slider->GoTo(-m_rowNode->getPositionX());
    m_slider->OnChangeSelection(m_list.GetSelectedCard());
}

void CCardFlow::OnSlide(float k)
{
    if (m_slider == nullptr || m_scroll == nullptr || m_rowNode == nullptr)
        return;
    const float value = m_slider->GetValue();
    const float range = m_slider->GetValueRange();
    // The time depends on how far the row lags behind, as a share of the range. With the row at
    // -100, a slider value of 300 and a range of 800, distance is 200 / 800 = 0.25, so the move
    // takes 0.25 * k seconds. A zero range gives distance 0 and an immediate jump.
    const float distance = range > 0.0f ? std::fabs(m_rowNode->getPositionX() + value) / range : 0.0f;
    m_scroll->GoTo(-value, std::max(0.0f, std::min(distance, 0.5f) * k));
}

// The new cards are handed over with the "all" and "none" filters, not with the filters in force
// before.
void CCardFlow::SetCards(const std::map<int, CCard*>& cards)
{
    CCardFlowList::SCFLInitInfo info;
    info.cards = cards;
    info.filter = eCFFilterAll;
    info.filterEx = eCFFilterExNone;
    m_list.SetCards(info);
    ResizeScroll();
    OnScroll(0.0f, 0.0f);
}

void CCardFlow::RefreshCards()
{
    m_list.RefreshCards();
}

void CCardFlow::OnScroll(float offset, float speed)
{
    // Turns the row's offset into the row position under the screen centre: in a window 480 wide
    // with the row at -100, that is 240 + 100 = 340.
    m_list.SelectSlotFromPosition(ScreenCentre() - offset, speed);
    if (m_slider != nullptr)
        m_slider->GoTo(-offset);
}

// Selects again from where the row stands now, without moving it.
void CCardFlow::SelectCurrentCard(float speed)
{
    m_list.SelectSlotFromPosition(ScreenCentre() - (m_rowNode != nullptr ? m_rowNode->getPositionX() : 0.0f), speed);
}

void CCardFlow::SelectCardFromPos(float x, float speed)
{
    m_list.SelectSlotFromPosition(ScreenCentre() - x, speed);
}

void CCardFlow::SelectCardFromID(int defId, float speed)
{
    const float centre = m_list.SelectSlotFromCardID(defId, speed);
    if (m_slider != nullptr)
        m_slider->GoTo(ScreenCentre() - centre);
    // Moves the row so that the card's centre meets the screen's: with a window 480 wide and a
    // centre at 540, the target x is 240 - 540 = -300. An earlier move is stopped first, or both
    // would drive the same node. The move takes 0.4 s whatever speed is; speed goes to the list
    // alone.
    if (m_scroll != nullptr)
    {
        m_scroll->getContainer()->stopAllActions();
        m_scroll->getContainer()->runAction(
            kengine::EaseSineOut::create(kengine::MoveTo::create(0.4f, kengine::Point(ScreenCentre() - centre, 0))));
    }
}

void CCardFlow::SelectCardFromSlot(int index, float speed)
{
    const float centre = m_list.SelectSlot(index, speed);
    if (m_scroll != nullptr)
    {
        m_scroll->getContainer()->stopAllActions();
        m_scroll->getContainer()->runAction(
            kengine::EaseSineOut::create(kengine::MoveTo::create(1.0f, kengine::Point(ScreenCentre() - centre, 0))));
    }
}

void CCardFlow::SetEnabled(bool enabled)
{
    // Setting the same value again has no effect, so the selection is not announced twice.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_list.SetEnabled(enabled);
    if (m_scroll != nullptr)
        m_scroll->setTouchEnabled(enabled);
    // Reports the selection again so that tooltips and hint appear for the current card. m_enabled
    // must already be true, as OnChangeSelection skips them otherwise.
    if (enabled)
        OnChangeSelection(m_list.GetSelectedCard(), 0.0f);
}

// The slider, the status panel and the listeners hear of a change even while the carousel is
// disabled; just the tooltips and the hint depend on m_enabled. They are hidden before being shown
// again, so a card without a text, or a null view, leaves nothing of the previous card on screen.
void CCardFlow::OnChangeSelection(CCardFlowCard* view, float)
{
    if (m_slider != nullptr)
        m_slider->OnChangeSelection(view);
    if (m_status != nullptr)
        m_status->OnChangeSelection(view);
    if (m_enabled)
    {
        if (m_perkTooltip != nullptr)
            m_perkTooltip->Hide();
        if (m_levelTooltip != nullptr)
            m_levelTooltip->Hide();
        ShowTooltips(view);
        if (m_hint != nullptr)
        {
            m_hint->Hide();
            if (view != nullptr)
                m_hint->setVisible(true);
            ShowHint(view);
        }
    }
    m_events.selectionChanged(view);
}

void CCardFlow::OnCardEnabled(CCardFlowCard* view)
{
    m_events.cardEnabled(view);
}

void CCardFlow::OnCardSwiped(CCardFlowCard* view)
{
    // The list handles the swipe before listeners hear of it, so a listener that queries the
    // carousel finds the list already told.
    m_list.OnCardSwiped(view);
    m_events.cardSwiped(view);
}

void CCardFlow::OnCardGroupRemoved()
{
    ResizeScroll();
}

void CCardFlow::OnPrepareCardSwipe(int count)
{
    m_list.OnPrepareCardSwipe(count);
    if (m_scroll != nullptr)
        m_scroll->OnPrepareCardSwipe(count);
    if (m_slider != nullptr)
        m_slider->OnPrepareCardSwipe(count);
}

// Gives null when the selected index lies outside the slots, for example in an empty row; callers
// rely on that instead of checking the index themselves.
CCardFlowSlot* CCardFlow::SelectedSlot() const
{
    const int index = m_list.GetSelectedIndex();
    const std::vector<CCardFlowSlot*>& slots = m_list.GetSlots();
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)] : nullptr;
}

// Takes single-card slots only: a stack fails the cast and cannot be picked up this way. The slot
// itself may still refuse in PickupBegin, and the tooltips are hidden only after it agrees.
bool CCardFlow::OnPickupCardBegan(kengine::Touch* touch)
{
    auto* slot = dynamic_cast<CCardFlowSlotCard*>(SelectedSlot());
    if (slot == nullptr || !Inside(slot->GetCardView(), touch))
        return false;
    if (!slot->PickupBegin())
        return false;
    if (m_perkTooltip != nullptr)
        m_perkTooltip->Hide();
    if (m_levelTooltip != nullptr)
        m_levelTooltip->Hide();
    return true;
}

void CCardFlow::OnPickupCardMoved(float dy)
{
    if (CCardFlowSlot* slot = SelectedSlot())
        slot->PickupMove(dy);
    if (m_hint != nullptr)
        m_hint->Hide();
}

void CCardFlow::OnPickupCardReleased(float dy)
{
    CCardFlowSlot* slot = SelectedSlot();
    // A true result means that the slot goes on with the pick-up, so nothing is restored.
    if (slot == nullptr || slot->PickupRelease(dy))
        return;
    // Back in its place: the attachments come back for it.
    CCardFlowCard* view = m_list.GetSelectedCard();
    if (!PerkTooltipText(view).empty())
        ShowTooltips(view);
    ShowHint(view);
}

void CCardFlow::OnPickupCardFinished(CCardFlowCard* view)
{
    // The event fires for pick-ups by drag as well as for those started by code; what follows
    // serves just a pending Pickup call.
    m_events.cardPickedUp(view);
    if (!m_pickupResult.IsPending())
        return;
    if (m_hideAfterPickup && view != nullptr)
    {
        view->setVisible(false);
        if (m_rowNode != nullptr && m_scroll != nullptr)
            m_rowNode->runAction(kengine::MoveBy::create(0.5f, kengine::Point(0, -m_scroll->getContentSize().width)));
    }
    m_pickupResult.Resolve(true);
}

CVexaLatentResult* CCardFlow::Pickup(bool hideAfter)
{
    if (m_pickupResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    auto* slot = dynamic_cast<CCardFlowSlotCard*>(SelectedSlot());
    if (slot == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    // The one result object is reused, so it is ended and started afresh. This has to precede the
    // slot's Pickup, because OnPickupCardFinished resolves the result only if it is already
    // pending. The caller gets a pointer to a member and must not free it.
    m_pickupResult.End();
    m_pickupResult.Init();
    m_hideAfterPickup = hideAfter;
    // Turned on here so that a pick-up by code works in a carousel whose slots were set up with
    // pickupEnabled off.
    slot->EnablePickup(true);
    slot->Pickup(1.0f);
    return &m_pickupResult;
}

void CCardFlow::PickupAllCards()
{
    if (m_scroll != nullptr)
        m_scroll->setTouchEnabled(false);
    // A copy of the slot pointers, which PickupStep uses up one by one. Eight slots give a step of
    // 0.4 / 8 = 0.05 s; the empty case returns first, which also avoids dividing by zero.
    m_pickupQueue = m_list.GetSlots();
    if (m_pickupQueue.empty())
        return;
    schedule(static_cast<kengine::SEL_SCHEDULE>(&CCardFlow::PickupStep),
             kPickupAllTime / static_cast<float>(m_pickupQueue.size()));
}

void CCardFlow::PickupStep(float)
{
    if (m_pickupQueue.empty())
    {
        unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardFlow::PickupStep));
        return;
    }
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    const int last = static_cast<int>(m_pickupQueue.size()) - 1;
    // Slots leave in random order; without a randomizer they go from the front.
    const int index = random != nullptr ? random->RandomInteger(0, last) : 0;
    CCardFlowSlot* slot = m_pickupQueue[static_cast<std::size_t>(index)];
    // Taken out before its pick-up starts, so a slot is not drawn twice and callbacks see the
    // queue without it.
    m_pickupQueue.erase(m_pickupQueue.begin() + index);
    slot->setVisible(true);
    slot->EnablePickup(true);
    slot->Pickup(1.0f);
    if (m_pickupQueue.empty())
        unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardFlow::PickupStep));
}

bool CCardFlow::IsSwiping() const
{
    const auto* stack = dynamic_cast<const CCardFlowSlotGroup*>(SelectedSlot());
    return stack != nullptr && stack->IsSwiping();
}

// The counterpart of OnPickupCardBegan for stacks. The touch must land on the top card, and
// SwipeBegin has the last word; its answer becomes the scroll's m_swiping flag.
bool CCardFlow::OnSwipeCardBegan(kengine::Touch* touch)
{
    auto* stack = dynamic_cast<CCardFlowSlotGroup*>(SelectedSlot());
    if (stack == nullptr || stack->GetTopCard() == nullptr || !Inside(stack->GetTopCard(), touch))
        return false;
    return stack->SwipeBegin();
}

void CCardFlow::OnSwipeCardMoved(float dx)
{
    if (CCardFlowSlot* slot = SelectedSlot())
        slot->SwipeMove(dx);
}

void CCardFlow::OnSwipeCardReleased(float dx)
{
    if (CCardFlowSlot* slot = SelectedSlot())
        slot->SwipeRelease(dx);
    // The sound plays on release whether or not the swipe carries the card off.
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_CARDFLOW, false);
}

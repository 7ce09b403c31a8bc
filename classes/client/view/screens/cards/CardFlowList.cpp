/*
 * Builds and runs the row of card slots in a carousel. Init leads through SetCards and SetFilters
 * to _FilterItems, which filters and then sorts or shuffles the cards before slots are made, one
 * per card or a single group slot. Selection by index, position or definition id ends in
 * _SelectSlot, which restores the old slot, selects the new one and tells the owner. A card swiped
 * off the group becomes a slot at index 1. Card events just set a flag that the next update
 * handles. m_slots, m_selectedIndex and m_selectedSlot have to change together.
 */
#include "view/screens/cards/CardFlowList.h"

#include "content/CardDefs.h"
#include "data/CardData.h"
#include "data/EventData.h"
#include "data/GamePlayerData.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "system/SoundMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/ActionController.h"
#include "view/gui/GenericLoader.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowSlots.h"

#include "kengine/Director.h"
#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// A missing card or definition reads as category 0, the number CCardFlowColours::Add counts as
// standard, so such a card is filtered and counted as a standard one.
int CategoryOf(const CCard* card)
{
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    return def != nullptr ? def->GetCategory() : 0;
}

// Missing data gives 0 copies, which fails both the "more than 1" and the "more than 2" tests in
// PassesFilterEx.
int CopiesOf(const CCard* card)
{
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    return data != nullptr ? data->GetCopyCounter() : 0;
}

// Without a team no card counts as lined up, so the two line-up filters then exclude cards just
// for being injured or transferred.
bool LinedUp(const CTeam* team, const CCard* card, bool withBench)
{
    return team != nullptr && team->IsCardLinedUp(card, withBench);
}

float WindowWidth()
{
    return kengine::Director::getInstance()->getWinSize().width;
}
} // namespace

// A category outside 0 to 4 raises total alone, so total can be larger than the sum of the five
// counters.
void CCardFlowColours::Add(int category)
{
    switch (category)
    {
    case 4: ++diamond; break;
    case 3: ++gold; break;
    case 2: ++silver; break;
    case 1: ++bronze; break;
    case 0: ++standard; break;
    default: break;
    }
    ++total;
}

// Orders by category, then quality, then definition id, highest first: category 3 with quality 50
// comes before category 2 with quality 90. Reverse swaps the operands and so gives the exact
// opposite, while equal cards still compare false both ways, as std::stable_sort requires. Both
// pointers must be non-null because GetQuality is called on them directly; _FilterItems drops null
// entries before sorting.
bool SSortByCat::operator()(const CCard* a, const CCard* b) const
{
    if (reverse)
        std::swap(a, b);
    const int categoryA = CategoryOf(a);
    const int categoryB = CategoryOf(b);
    if (categoryA != categoryB)
        return categoryA > categoryB;
    const int qualityA = a->GetQuality(true);
    const int qualityB = b->GetQuality(true);
    if (qualityA != qualityB)
        return qualityA > qualityB;
    const CCardDef* defA = a->GetCardDef();
    const CCardDef* defB = b->GetCardDef();
    return (defA != nullptr ? defA->GetID() : 0) > (defB != nullptr ? defB->GetID() : 0);
}

// End returns at once when the list is not initialised, so an explicit End before destruction does
// no harm.
CCardFlowList::~CCardFlowList()
{
    End();
}

// Filter numbers are one higher than the card types they accept, so filter 2 takes type 1. A
// number outside the range accepts nothing, and eCFFilterAll accepts even null because it does not
// look at the card.
bool CCardFlowList::PassesFilter(const CCard* card, int filter)
{
    if (filter == eCFFilterAll)
        return true;
    if (filter < eCFFilterGoalkeepers || filter > eCFFilterForwards)
        return false;
    return card != nullptr && card->GetCardType() == filter - 1;
}

// The two line-up cases differ just in the withBench argument. The copy limits are strict: a card
// with 2 copies passes eCFFilterExCopies but not eCFFilterExUpgradable, which needs at least 3.
bool CCardFlowList::PassesFilterEx(const CCard* card, int filterEx, const CTeam* team)
{
    if (card == nullptr)
        return false;
    switch (filterEx)
    {
    case eCFFilterExNone: return true;
    case eCFFilterExNotLinedUp:
        return !LinedUp(team, card, false) && !card->IsInjured() && !card->IsTransfered();
    case eCFFilterExNotInTeam: return !LinedUp(team, card, true) && !card->IsInjured() && !card->IsTransfered();
    case eCFFilterExTrainable: return card->IsTrainable() && !card->IsTraining();
    case eCFFilterExTransferable: return card->IsTransferable() && !card->IsTransfered();
    case eCFFilterExCopies: return CopiesOf(card) > 1 && !card->IsReserved();
    case eCFFilterExUpgradable: return CopiesOf(card) > 2 && !card->IsReserved();
    default: return false;
    }
}

// Asked after PassesFilterEx has refused a card, to decide whether it is still shown, but
// disabled. The tests are looser: an injured card outside the line-up fails the strict filter and
// passes here. The two copy filters repeat the strict test, so they add no disabled cards.
bool CCardFlowList::ShownExcluded(const CCard* card, int filterEx, const CTeam* team)
{
    if (card == nullptr)
        return false;
    switch (filterEx)
    {
    case eCFFilterExNotLinedUp: return !LinedUp(team, card, false);
    case eCFFilterExNotInTeam: return !LinedUp(team, card, true);
    case eCFFilterExTrainable: return !card->IsTraining();
    case eCFFilterExTransferable: return !card->IsTransfered() && card->IsTransfereableByPlayerLevel();
    case eCFFilterExCopies:
    case eCFFilterExUpgradable: return PassesFilterEx(card, filterEx, team);
    default: return false;
    }
}

const CTeam* CCardFlowList::_SelectedTeam() const
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetSelectedTeam() : nullptr;
}

void CCardFlowList::Init(const SCFLInitInfo& info)
{
    // Ends any earlier run first, while m_owner still points to the old owner, so that its slots
    // and row node are released before the members are overwritten.
    End();
    m_selectedIndex = -1;
    m_filter = -1;
    m_filterEx = eCFFilterExNone;
    m_selectedSlot = nullptr;
    m_categories = info.categories;
    m_countries = info.countries;
    m_groupAll = info.groupAll;
    m_hideMaxValues = info.hideMaxValues;
    m_hideDuplicatesMark = info.hideDuplicatesMark;
    m_hideNewMark = info.hideNewMark;
    m_noPenaltyDisplay = info.noPenaltyDisplay;
    m_groupSlot = nullptr;
    m_rowStartX = 0.0f;
    m_shiftController = nullptr;
    m_visibleLeft = 0;
    m_visibleRight = 0;
    m_host = info.host;
    m_owner = info.owner;
    m_highlightedPerk = info.highlightedPerk;
    m_slotSpacing = info.slotSpacing;
    m_slotPickupEnabled = info.slotPickupEnabled;
    m_slotPickupHeight = info.slotPickupHeight;
    m_sort = info.sort;
    m_scale = info.scale;
    m_effectiveValues = info.effectiveValues;
    m_forcedCardId = info.forcedCardId;
    m_showExcluded = info.showExcluded;
    m_dataChanged = false;
    m_rowNode = kengine::Node::create();
    // This reference keeps the row alive even when there is no host to parent it; the release in
    // End is its counterpart.
    m_rowNode->retain();
    m_rowNode->setPosition(kengine::Point(0, info.rowHeight));
    if (m_host != nullptr)
        m_host->addChild(m_rowNode);
    m_initialised = true;
    // Has to come after the row node is created, because _PlaceSlot attaches a slot to the row
    // only if the row exists.
    SetCards(info);
    Listen(CGamePlayerData::ms_PlayerEvent.cardChanged, this, &CCardFlowList::OnCardUpdated);
    Listen(CGamePlayerData::ms_PlayerEvent.cardHealed, this, &CCardFlowList::OnCardUpdated);
}

// Clearing the slots calls OnChangeSelection on the owner, so the owner must still be alive when
// this runs, including when the destructor calls it.
void CCardFlowList::End()
{
    if (!m_initialised)
        return;
    UnlinkAll();
    _ClearSlots();
    if (m_rowNode != nullptr)
    {
        m_rowNode->removeFromParentAndCleanup(true);
        m_rowNode->release();
        m_rowNode = nullptr;
    }
    m_shownCards.clear();
    m_disabledCards.clear();
    m_cards.clear();
    m_initialised = false;
}

void CCardFlowList::SetCards(const SCFLInitInfo& info)
{
    m_cards = info.cards;
    // New cards are filtered even under the filters in force.
    m_filter = -1;
    SetFilters(info.filter, info.filterEx);
}

// Rebuilds the whole row, which also drops the selection. Filtering has to come first, because the
// slots are made from m_shownCards and m_disabledCards.
void CCardFlowList::SetFilters(int filter, int filterEx)
{
    if (filter == m_filter && filterEx == m_filterEx)
        return;
    _FilterItems(filter, filterEx);
    _ClearSlots();
    if (m_groupAll)
        _AddGroupSlot();
    else
        for (CCard* card : m_shownCards)
            _AddCardSlot(card);
    // _ClearSlots has set m_selectedIndex to -1, so this hides all the new slots. They appear once
    // one of them is selected.
    _UpdateVisibility(true);
}

void CCardFlowList::_FilterItems(int filter, int filterEx)
{
    m_shownCards.clear();
    m_disabledCards.clear();
    const CTeam* team = _SelectedTeam();
    for (const auto& entry : m_cards)
    {
        CCard* card = entry.second;
        if (card == nullptr)
            continue;
        const CCardDef* def = card->GetCardDef();
        const bool forced = m_forcedCardId != -1 && def != nullptr && def->GetID() == m_forcedCardId;
        bool candidate = false;
        bool disabled = false;
        if (PassesFilter(card, filter))
        {
            if (PassesFilterEx(card, filterEx, team))
                candidate = true;
            else if (m_showExcluded && ShownExcluded(card, filterEx, team))
                candidate = disabled = true;
        }
        if (candidate && !CEventData::TakesCategory(m_categories, CategoryOf(card)))
            candidate = false;
        // An empty country set accepts every country. With a set in force, a card without a
        // definition cannot match and is dropped.
        if (candidate && !m_countries.empty() && (def == nullptr || m_countries.count(def->GetCountry()) == 0))
            candidate = false;
        // The forced card is taken and enabled whatever the tests above said. Its id is then
        // cleared, so it works once: a second card with the same definition, or a later filter
        // change, gets the normal treatment.
        if (forced)
        {
            candidate = true;
            disabled = false;
            m_forcedCardId = -1;
        }
        if (!candidate)
            continue;
        m_shownCards.push_back(card);
        if (disabled)
            m_disabledCards.insert(card);
    }
    // The copy filters sort in reverse, lowest category first. Without sorting, the cards are
    // shuffled in place by swapping each card i with a random one from 0 to i; an empty or
    // one-card list is left alone.
    if (m_sort)
        std::stable_sort(m_shownCards.begin(), m_shownCards.end(),
                         SSortByCat(filterEx == eCFFilterExCopies || filterEx == eCFFilterExUpgradable));
    else
        for (std::size_t i = 1; i < m_shownCards.size(); ++i)
            std::swap(m_shownCards[i], m_shownCards[static_cast<std::size_t>(std::rand()) % (i + 1)]);
    m_filter = filter;
    m_filterEx = filterEx;
}

// Counts how many slots fit beside the centred one. With a carousel 1000 wide, a slot 200 wide and
// a step of 100, (500 - 100) / 100 gives 4 on the left and 5 on the right. Rounding up keeps a
// partly visible slot, and a slot wider than the carousel gives 0 instead of a negative count. The
// width passed in must already be scaled.
void CCardFlowList::_SetVisibleCounts(float slotWidth)
{
    const float carousel = m_owner != nullptr ? m_owner->GetWidth() : WindowWidth();
    const float step = static_cast<float>(m_slotSpacing) * m_scale;
    // Slots laid on top of each other (no spacing) fill no window: only the selected one shows.
    m_visibleLeft = step > 0.0f ? std::max(0, static_cast<int>(std::ceil((carousel / 2 - slotWidth / 2) / step))) : 0;
    m_visibleRight = m_visibleLeft + 1;
}

void CCardFlowList::_PlaceSlot(CCardFlowSlot* slot, float x)
{
    slot->setPosition(kengine::Point(x, 0));
    slot->Restore(0.0f);
    m_slots.push_back(slot);
    if (m_rowNode != nullptr)
    {
        // Removing the slot from its old parent could drop the last reference to it, so an extra
        // one is held until the row has taken it.
        slot->retain();
        if (slot->getParent() != nullptr)
            slot->removeFromParentAndCleanup(false);
        // The slot is already in m_slots, so the first one gets z -1, the second -2 and so on,
        // which draws earlier slots over later ones.
        m_rowNode->addChild(slot, -static_cast<int>(m_slots.size()));
        slot->release();
    }
}

void CCardFlowList::_AddCardSlot(CCard* card)
{
    CCardFlowSlotCard::TSlotInitInfo info;
    info.slotSpacing = m_slotSpacing;
    info.owner = m_owner;
    info.pickupEnabled = m_slotPickupEnabled;
    info.pickupHeight = m_slotPickupHeight;
    info.slotDisabled = m_disabledCards.count(card) != 0;
    info.card = card;
    CCardFlowSlot* slot = CCardFlowSlot::CreateAndInit(info);
    // A slot that can't be created is skipped, so a slot index need not match the card's index in
    // m_shownCards.
    if (slot == nullptr)
        return;
    slot->setScale(m_scale);
    m_colours.Add(CategoryOf(card));
    m_slotWidth = slot->getContentSize().width * m_scale;
    m_slotHeight = slot->getContentSize().height;
    _SetVisibleCounts(m_slotWidth);
    const bool afterStack = !m_slots.empty() && m_slots.front()->GetSlotType() == CCardFlowSlot::eSlotGroup;
    // The first slot is centred in the window and each later one sits one spacing further right.
    // With a window of 1000, a slot width of 200 and a spacing of 100, the first is at 400 and the
    // third at 600.
    const float x = WindowWidth() / 2 - m_slotWidth / 2 + static_cast<float>(m_slotSpacing) * static_cast<float>(m_slots.size()) +
                    (afterStack ? kGroupExtraWidth : 0.0f);
    _PlaceSlot(slot, x);
}

// Puts all shown cards into one slot, even when there are none. The stack counts as a single
// standard entry in m_colours, whatever it holds.
void CCardFlowList::_AddGroupSlot()
{
    CCardFlowSlotGroup::TSlotInitInfo info;
    info.swipeEnabled = true;
    info.slotSpacing = m_slotSpacing;
    info.owner = m_owner;
    info.cards = m_shownCards;
    info.extraWidth = kGroupExtraWidth;
    CCardFlowSlot* slot = CCardFlowSlot::CreateAndInit(info);
    if (slot == nullptr)
        return;
    m_groupSlot = dynamic_cast<CCardFlowSlotGroup*>(slot);
    m_colours.Add(0);
    m_slotWidth = slot->getContentSize().width * m_scale;
    m_slotHeight = slot->getContentSize().height;
    _SetVisibleCounts(m_slotWidth);
    _PlaceSlot(slot, WindowWidth() / 2 - m_slotWidth / 2);
}

// The distance between the first and last slot positions, without a slot's own width: five slots
// spaced by 100 give 400, and a single card slot gives 0.
float CCardFlowList::GetContentWidth() const
{
    if (m_slots.empty())
        return 0.0f;
    return static_cast<float>(m_slotSpacing) * static_cast<float>(m_slots.size() - 1) +
           (m_groupSlot != nullptr ? kGroupExtraWidth : 0.0f);
}

// With all set, every slot is shown or hidden by the window. Otherwise just the window and one
// slot on either side are touched: with index 6 selected, 4 visible on the left and 5 on the
// right, slots 2 to 11 are shown and 1 and 12 hidden.
void CCardFlowList::_UpdateVisibility(bool all)
{
    const int last = static_cast<int>(m_slots.size()) - 1;
    if (last < 0)
        return;
    if (m_selectedIndex < 0)
    {
        if (all)
            for (CCardFlowSlot* slot : m_slots)
                slot->setVisible(false);
        return;
    }
    const int first = std::max(0, m_selectedIndex - m_visibleLeft);
    const int end = std::min(m_selectedIndex + m_visibleRight, last);
    if (all)
    {
        for (int i = 0; i <= last; ++i)
            m_slots[static_cast<std::size_t>(i)]->setVisible(i >= first && i <= end);
        return;
    }
    if (first - 1 >= 0)
        m_slots[static_cast<std::size_t>(first - 1)]->setVisible(false);
    for (int i = first; i <= end; ++i)
        m_slots[static_cast<std::size_t>(i)]->setVisible(true);
    if (end + 1 <= last)
        m_slots[static_cast<std::size_t>(end + 1)]->setVisible(false);
}

void CCardFlowList::_SelectSlot(int index, float speed)
{
    // Selecting the current index does nothing, so a caller that wants it applied again has to
    // reset m_selectedIndex first.
    if (index == m_selectedIndex || index < 0 || index >= static_cast<int>(m_slots.size()))
        return;
    if (m_selectedSlot != nullptr)
        m_selectedSlot->Restore(speed);
    m_selectedIndex = index;
    m_selectedSlot = m_slots[static_cast<std::size_t>(index)];
    m_selectedSlot->Select(speed);
    _UpdateVisibility(false);
    if (m_selectedSlot->GetSlotType() == CCardFlowSlot::eSlotGroup)
    {
        for (std::size_t i = 1; i < m_slots.size(); ++i)
            m_slots[i]->Restore(speed);
        if (m_owner != nullptr)
            m_owner->OnChangeSelection(m_groupSlot != nullptr ? m_groupSlot->GetTopCard() : nullptr, speed);
        return;
    }
    // The group case has returned above, which is what makes this static_cast to a card slot
    // valid.
    if (m_owner != nullptr)
        m_owner->OnChangeSelection(static_cast<CCardFlowSlotCard*>(m_selectedSlot)->GetCardView(), speed);
    const int last = static_cast<int>(m_slots.size()) - 1;
    for (int i = std::max(0, index - m_visibleLeft - 2); i < index; ++i)
        m_slots[static_cast<std::size_t>(i)]->Desplace(speed);
    for (int i = index + 1; i < std::min(index + m_visibleRight, last); ++i)
        m_slots[static_cast<std::size_t>(i)]->Restore(speed);
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_CARDFLOW, false);
}

// In row coordinates, without m_rowStartX. An index out of range gives 0, which a caller cannot
// tell from a real centre at 0.
float CCardFlowList::_SlotCentre(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_slots.size()))
        return 0.0f;
    const CCardFlowSlot* slot = m_slots[static_cast<std::size_t>(index)];
    const float width = slot->GetSlotType() == CCardFlowSlot::eSlotGroup ? m_slotWidth + kGroupExtraWidth : m_slotWidth;
    return slot->getPositionX() + width / 2;
}

float CCardFlowList::SelectSlot(int index, float speed)
{
    _SelectSlot(index, speed);
    return _SlotCentre(index);
}

void CCardFlowList::SelectSlotFromPosition(float x, float speed)
{
    if (m_slots.empty())
        return;
    const float at = x - m_rowStartX;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
    {
        const bool stack = m_slots[i]->GetSlotType() == CCardFlowSlot::eSlotGroup;
        // A slot reaches half a spacing to either side of its centre. With centres at 500 and 600
        // and a spacing of 100, a point at 540 picks the first; at 550 both match and the lower
        // index wins.
        const float half = (static_cast<float>(m_slotSpacing) + (stack ? kGroupExtraWidth : 0.0f)) / 2;
        if (std::fabs(_SlotCentre(static_cast<int>(i)) - at) <= half)
        {
            _SelectSlot(static_cast<int>(i), speed);
            return;
        }
    }
    // Nothing under the point: the current selection is applied again.
    const int current = m_selectedIndex;
    if (current < 0)
        return;
    // Without this reset _SelectSlot would return early, as the index has not changed. Clearing
    // the slot pointer also keeps it from being restored just before it is selected again.
    m_selectedIndex = -1;
    m_selectedSlot = nullptr;
    _SelectSlot(current, speed);
}

// Group slots fail the cast and are passed over, so a card inside the stack is not found. The
// first match wins; on failure the selection stays as it was.
float CCardFlowList::SelectSlotFromCardID(int defId, float speed)
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
    {
        auto* slot = dynamic_cast<CCardFlowSlotCard*>(m_slots[i]);
        const CCardDef* def = slot != nullptr && slot->GetCard() != nullptr ? slot->GetCard()->GetCardDef() : nullptr;
        if (def != nullptr && def->GetID() == defId)
            return SelectSlot(static_cast<int>(i), speed);
    }
    VexaLogger("ERROR", "Card slot not found!");
    return 0.0f;
}

CCardFlowCard* CCardFlowList::GetSelectedCard() const
{
    if (m_selectedSlot == nullptr)
        return nullptr;
    if (auto* single = dynamic_cast<CCardFlowSlotCard*>(m_selectedSlot))
        return single->GetCardView();
    if (auto* group = dynamic_cast<CCardFlowSlotGroup*>(m_selectedSlot))
        return group->GetTopCard();
    return nullptr;
}

void CCardFlowList::_UnselectSlot(float speed)
{
    if (m_selectedSlot != nullptr)
        m_selectedSlot->Restore(speed);
    m_selectedSlot = nullptr;
    m_selectedIndex = -1;
    if (m_owner != nullptr)
        m_owner->OnChangeSelection(nullptr, 0.0f);
}

void CCardFlowList::_ClearSlots()
{
    m_colours.Clear();
    // The selected slot is restored here, so this must run before the slots are released.
    _UnselectSlot(0.0f);
    std::vector<CCardFlowSlot*> slots;
    slots.swap(m_slots);
    for (CCardFlowSlot* slot : slots)
        slot->ReleaseCCBLayer();
    m_groupSlot = nullptr;
    if (m_shiftController != nullptr)
    {
        m_shiftController->End();
        delete m_shiftController;
        m_shiftController = nullptr;
    }
}

// The display options come from the list, while the disabled state is looked up per card. Without
// a player or player data the profile keeps its default value. The view goes back through
// ReleaseCardView.
CCardFlowCard* CCardFlowList::CreateCardView(CCard* card)
{
    CCardFlowCard::TCFCInitInfo info;
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        if (const CGamePlayerData* data = player->GetPlayerData())
            info.ownerProfile = data->GetProfile();
    info.card = card;
    info.ownerCarousel = m_owner;
    info.tilt = true;
    info.hideMaxValues = m_hideMaxValues;
    info.hideNewMark = m_hideNewMark;
    info.hideDuplicatesMark = m_hideDuplicatesMark;
    info.effectiveValues = m_effectiveValues;
    info.noPenaltyDisplay = m_noPenaltyDisplay;
    info.highlightedPerk = m_highlightedPerk;
    info.disabled = m_disabledCards.count(card) != 0;
    return CBaseCCBLayer::CreateAndInit<CCardFlowCard>(nullptr, info);
}

void CCardFlowList::ReleaseCardView(CCardFlowCard* view)
{
    if (view != nullptr)
        view->ReleaseCCBLayer();
}

void CCardFlowList::RefreshCards()
{
    for (CCardFlowSlot* slot : m_slots)
        slot->Refresh();
}

void CCardFlowList::SetEnabled(bool)
{
    RefreshCards();
}

void CCardFlowList::OnPrepareCardSwipe(int count)
{
    // Starting at index 1 leaves the stack at index 0 in place and opens a gap behind it for the
    // swiped card.
    _DesplaceSlots(1, count);
}

void CCardFlowList::_DesplaceSlots(int from, int count)
{
    if (m_shiftController != nullptr)
    {
        // The moves are relative, so a shift still running is stepped to its end first. Starting a
        // new one halfway would leave the slots off their grid. The step of 1.0 is longer than the
        // 0.3 a move takes.
        if (!m_shiftController->IsFinished())
            m_shiftController->Step(1.0f);
        m_shiftController->End();
        delete m_shiftController;
        m_shiftController = nullptr;
    }
    CActionController::TInitInfo actions;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, from)); i < m_slots.size(); ++i)
    {
        CActionController::TActionInfo info;
        info.action = kengine::EaseSineInOut::create(kengine::MoveBy::create(
            0.3f, kengine::Point(static_cast<float>(count * m_slotSpacing), 0)));
        info.action->setOriginalTarget(m_slots[i]);
        info.action->setTarget(m_slots[i]);
        actions.push_back(info);
    }
    m_shiftController = new CActionController();
    m_shiftController->Init(actions);
    m_shiftController->Start(true);
}

void CCardFlowList::OnCardSwiped(CCardFlowCard* view)
{
    if (view == nullptr || m_groupSlot == nullptr)
        return;
    CCardFlowSlotCard::TSlotInitInfo info;
    info.slotSpacing = m_slotSpacing;
    info.owner = m_owner;
    info.pickupEnabled = m_slotPickupEnabled;
    info.pickupHeight = m_slotPickupHeight;
    // Passes the existing view instead of a card, unlike _AddCardSlot, so the slot is set up
    // around the view that was swiped.
    info.cardView = view;
    CCardFlowSlot* slot = CCardFlowSlot::CreateAndInit(info);
    if (slot != nullptr)
    {
        slot->setScale(m_scale);
        slot->setPosition(kengine::Point(
            m_groupSlot->getPositionX() + static_cast<float>(m_slotSpacing) + kGroupExtraWidth, 0));
        slot->Restore(0.0f);
        // Relies on the group slot being at index 0; the newest swiped card goes right behind it.
        m_slots.insert(m_slots.begin() + 1, slot);
        m_colours.Add(CategoryOf(view->GetCard()));
        // The new slot takes the group's z and the group moves one up. From -1, the first card
        // gets -1 and the group 0, then the next card gets 0 and the group 1, so the stack stays
        // on top.
        const int z = m_groupSlot->getZOrder();
        if (m_rowNode != nullptr)
        {
            slot->retain();
            if (slot->getParent() != nullptr)
                slot->removeFromParentAndCleanup(false);
            m_rowNode->addChild(slot, z);
            slot->release();
            m_rowNode->reorderChild(m_groupSlot, z + 1);
        }
    }
    if (!m_groupSlot->GetCardViews().empty())
    {
        if (m_owner != nullptr)
            m_owner->OnChangeSelection(m_groupSlot->GetTopCard(), 0.0f);
        return;
    }
    // The stack is empty now. It has to be unselected and taken out of m_slots before its release,
    // or m_selectedSlot and the row would keep pointers to it.
    _UnselectSlot(0.0f);
    CCardFlowSlotGroup* group = m_groupSlot;
    m_groupSlot = nullptr;
    m_slots.erase(std::remove(m_slots.begin(), m_slots.end(), static_cast<CCardFlowSlot*>(group)), m_slots.end());
    group->ReleaseCCBLayer();
    _DesplaceSlots(0, -kSwipeRowShift);
    if (m_owner != nullptr)
        m_owner->OnCardGroupRemoved();
    _SelectSlot(0, 6.0f);
}

// Just sets a flag, so several events between two updates cost one pass over the slots.
void CCardFlowList::OnCardUpdated(const CCardData*)
{
    m_dataChanged = true;
}

void CCardFlowList::update(float)
{
    if (!m_dataChanged)
        return;
    // Cleared before the loop, so an event raised by the callbacks below is kept for the next
    // update.
    m_dataChanged = false;
    const CTeam* team = _SelectedTeam();
    for (CCardFlowSlot* slot : m_slots)
    {
        auto* single = dynamic_cast<CCardFlowSlotCard*>(slot);
        if (single == nullptr || !single->IsSlotDisabled() || single->GetCard() == nullptr)
            continue;
        if (!PassesFilterEx(single->GetCard(), m_filterEx, team))
            continue;
        // Only disabled slots that now pass the filter are changed; no slot is added, removed or
        // disabled here. Erasing the card also means a view created for it later starts enabled.
        m_disabledCards.erase(single->GetCard());
        single->SetSlotDisabled(false);
        if (m_owner != nullptr)
            m_owner->OnCardEnabled(single->GetCardView());
    }
}

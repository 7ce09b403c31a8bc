/*
 * Reads the carousel's slots for the card pickers and gives null or true instead of failing when
 * there is no carousel.
 */
#include "view/screens/cards/CardPickerSupport.h"

#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowSlots.h"

namespace cardpickers
{
CCardFlowCard* SelectedSingleCard(CCardFlow* flow)
{
    if (flow == nullptr)
        return nullptr;
    const CCardFlowList* list = flow->GetList();
    const int index = list->GetSelectedIndex();
    const std::vector<CCardFlowSlot*>& slots = list->GetSlots();
    // Covers both a negative index, meaning no selection, and an index past the end of the list.
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return nullptr;
    // A slot of any other kind fails this cast and gives null.
    auto* single = dynamic_cast<CCardFlowSlotCard*>(slots[static_cast<std::size_t>(index)]);
    return single != nullptr ? single->GetCardView() : nullptr;
}

bool IsEmpty(CCardFlow* flow)
{
    return flow == nullptr || flow->GetList()->GetSlots().empty();
}
} // namespace cardpickers

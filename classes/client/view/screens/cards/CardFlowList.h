// The model behind the card row: a copy of the cards it is given, the ones it shows (position
// filter, extended filter, category and country sets), their order (sorted or shuffled), one slot
// per card or one stack of them all laid out in a row, the selection from a scroll position or a
// card id, card views only for the slots near the selection, and cards enabled again once their
// data lets them pass the filter.
#pragma once

#include "system/core/VexaEvent.h"
#include "view/gui/OwnedLinks.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kengine
{
class Node;
}
class CActionController;
class CCard;
class CCardData;
class CCardFlow;
class CCardFlowCard;
class CCardFlowSlot;
class CCardFlowSlotGroup;
class CTeam;

// Cards per category: diamond, gold, silver, bronze, standard and all.
struct CCardFlowColours
{
    int diamond = 0;
    int gold = 0;
    int silver = 0;
    int bronze = 0;
    int standard = 0;
    int total = 0;

    void Add(int category);
    void Clear() { *this = CCardFlowColours(); }
};

enum ECardFlowFilter
{
    eCFFilterAll = 0,
    eCFFilterGoalkeepers = 1,
    eCFFilterDefenders = 2,
    eCFFilterMidfielders = 3,
    eCFFilterForwards = 4
};

enum ECardFlowFilterEx
{
    eCFFilterExNone = 0,
    eCFFilterExNotLinedUp = 1,
    eCFFilterExNotInTeam = 2,
    eCFFilterExTrainable = 3,
    eCFFilterExTransferable = 4,
    eCFFilterExCopies = 5,
    eCFFilterExUpgradable = 6
};

// Higher category first, then higher quality with penalties, then higher definition id;
// reverse is exactly the opposite order.
struct SSortByCat
{
    explicit SSortByCat(bool reverse = false) : reverse(reverse) {}
    bool operator()(const CCard* a, const CCard* b) const;
    bool reverse;
};

class CCardFlowList : public COwnedLinks
{
public:
    static constexpr float kGroupExtraWidth = 150.0f;
    static constexpr int kSwipeRowShift = 6;

    struct SCFLInitInfo
    {
        std::map<int, CCard*> cards;
        int forcedCardId = -1;
        kengine::Node* host = nullptr;
        int slotSpacing = 0;
        float rowHeight = 0.0f;
        CCardFlow* owner = nullptr;
        int filter = eCFFilterAll;
        int filterEx = eCFFilterExNone;
        bool showExcluded = false;
        std::set<int> categories;
        std::set<std::string> countries;
        bool groupAll = false;
        bool slotPickupEnabled = false;
        bool effectiveValues = false;
        float slotPickupHeight = 0.0f;
        bool sort = true;
        float scale = 1.0f;
        bool hideMaxValues = false;
        bool hideDuplicatesMark = false;
        bool hideNewMark = false;
        bool noPenaltyDisplay = false;
        int highlightedPerk = -1;
    };

    CCardFlowList() = default;
    virtual ~CCardFlowList();
    CCardFlowList(const CCardFlowList&) = delete;
    CCardFlowList& operator=(const CCardFlowList&) = delete;

    void Init(const SCFLInitInfo& info);
    void End();
    void SetCards(const SCFLInitInfo& info);
    void SetFilters(int filter, int filterEx);

    float SelectSlot(int index, float speed);
    void SelectSlotFromPosition(float x, float speed);
    // The slot's centre x; 0 (and a log line) when no slot holds a card of that definition.
    float SelectSlotFromCardID(int defId, float speed);
    CCardFlowCard* GetSelectedCard() const;
    float GetContentWidth() const;

    CCardFlowCard* CreateCardView(CCard* card);
    void ReleaseCardView(CCardFlowCard* view);
    void RefreshCards();
    void SetEnabled(bool enabled);
    void OnPrepareCardSwipe(int count);
    void OnCardSwiped(CCardFlowCard* view);
    void update(float dt);
    void OnCardUpdated(const CCardData* data);

    // Whether the card passes the extended filter, and whether one that fails is still shown
    // disabled; the selected team answers line-up and bench membership.
    static bool PassesFilterEx(const CCard* card, int filterEx, const CTeam* team);
    static bool ShownExcluded(const CCard* card, int filterEx, const CTeam* team);
    static bool PassesFilter(const CCard* card, int filter);

    bool IsInitialised() const { return m_initialised; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    int GetFilter() const { return m_filter; }
    const std::set<int>& GetCategories() const { return m_categories; }
    int GetFilterEx() const { return m_filterEx; }
    const std::vector<CCard*>& GetShownCards() const { return m_shownCards; }
    const std::set<const CCard*>& GetDisabledCards() const { return m_disabledCards; }
    const std::vector<CCardFlowSlot*>& GetSlots() const { return m_slots; }
    const CCardFlowColours& GetColours() const { return m_colours; }
    int GetSlotSpacing() const { return m_slotSpacing; }
    int GetForcedCardId() const { return m_forcedCardId; }
    int GetVisibleLeft() const { return m_visibleLeft; }
    int GetVisibleRight() const { return m_visibleRight; }
    CCardFlowSlotGroup* GetGroupSlot() const { return m_groupSlot; }
    kengine::Node* GetRowNode() const { return m_rowNode; }
    void SetRowStartX(float x) { m_rowStartX = x; }

private:
    void _FilterItems(int filter, int filterEx);
    void _AddCardSlot(CCard* card);
    void _AddGroupSlot();
    void _PlaceSlot(CCardFlowSlot* slot, float x);
    void _UpdateVisibility(bool all);
    void _SelectSlot(int index, float speed);
    void _UnselectSlot(float speed);
    void _ClearSlots();
    void _DesplaceSlots(int from, int count);
    void _SetVisibleCounts(float slotWidth);
    float _SlotCentre(int index) const;
    const CTeam* _SelectedTeam() const;

    bool m_initialised = false;
    CCardFlow* m_owner = nullptr;
    int m_highlightedPerk = -1;
    int m_slotSpacing = 0;
    int m_selectedIndex = -1;
    int m_forcedCardId = -1;
    float m_rowStartX = 0.0f;
    int m_visibleRight = 0;
    int m_visibleLeft = 0;
    bool m_dataChanged = false;
    CActionController* m_shiftController = nullptr;
    std::map<int, CCard*> m_cards;
    std::vector<CCard*> m_shownCards;
    std::set<const CCard*> m_disabledCards;
    std::vector<CCardFlowSlot*> m_slots;
    CCardFlowColours m_colours;
    float m_slotWidth = 0.0f;
    float m_slotHeight = 0.0f;
    kengine::Node* m_host = nullptr;
    kengine::Node* m_rowNode = nullptr;
    CCardFlowSlot* m_selectedSlot = nullptr;
    int m_filter = -1;
    int m_filterEx = eCFFilterExNone;
    std::set<int> m_categories;
    std::set<std::string> m_countries;
    bool m_effectiveValues = false;
    bool m_groupAll = false;
    bool m_sort = true;
    bool m_showExcluded = false;
    bool m_slotPickupEnabled = false;
    float m_slotPickupHeight = 0.0f;
    float m_scale = 1.0f;
    bool m_hideMaxValues = false;
    bool m_hideDuplicatesMark = false;
    bool m_hideNewMark = false;
    bool m_noPenaltyDisplay = false;
    CCardFlowSlotGroup* m_groupSlot = nullptr;
};

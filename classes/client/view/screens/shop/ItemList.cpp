/*
 * Fills one scroll list with the rows of a page: category rows, the packs a shop category sells,
 * or what the locker holds. Init reads the page's category and mode and links the player's events,
 * and the rows are built once the layer is running, then again each time it is entered. A fill
 * makes init records, hands them to the list and, for packs and items, reads the finished slots
 * back into a map by definition id. That map serves the notification refresh and the locker's
 * clean-up on leaving, so it must be emptied whenever the list is.
 */
#include "view/screens/shop/ItemList.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "logic/GamePlayer.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/ItemSlot.h"
#include "view/screens/shop/SafetyBoxes.h"
#include "view/screens/shop/ShopSlots.h"

#include <memory>
#include <vector>

const int CItemList::kMoreCategories[5] = {3, 7, 6, 5, 4};

namespace
{
// The records stay owned by the caller's vector. The list gets raw pointers to them, which end
// when the caller returns.
void AddAll(CVList* list, std::vector<std::unique_ptr<CBaseCCBSlot::TSlotInitInfoBase>>& rows)
{
    std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
    for (auto& row : rows)
        infos.push_back(row.get());
    if (list != nullptr && !infos.empty())
        list->AddListElements(infos, false);
}

// A pack or item row: the safety-box row for category 10, the pack row otherwise.
std::unique_ptr<CBaseCCBSlot::TSlotInitInfoBase> ItemRow(const CItemDef* definition, bool locker)
{
    std::unique_ptr<CShopPackSlot::TSlotInitInfo> row(new CShopPackSlot::TSlotInitInfo(
        definition->GetCategory() == CItemDef::eCategorySafetyBoxes ? CSafetyBoxSlot::kCCBClassName
                                                                    : CShopPackSlot::kCCBClassName));
    row->definition = definition;
    row->locker = locker;
    row->sortKey = definition->GetOrder();
    return row;
}
} // namespace

CItemList::~CItemList()
{
    End();
}

bool CItemList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type leaves the category at -1 and the mode at shop, which gives the
    // page of category rows.
    const auto* record = dynamic_cast<const TSILInitInfo*>(&info);
    m_category = record != nullptr ? record->category : -1;
    m_shop = record == nullptr || record->shop;
    m_items.clear();
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = m_category == -1 ? 3 : 1;
        m_list->Init(list);
    }
    // Tells onEnter, onExit and End that this set-up has run; without it they neither fill nor
    // release anything.
    m_linked = true;
    Relisten(CGamePlayerData::ms_PlayerEvent.packRemoved, this, &CItemList::OnPackRemoved, kPackRemovedLink);
    if (!m_shop)
        if (CGamePlayer* player = CGamePlayer::GetInstance())
            Relisten(player->GetEvents().notifsChanged, this, &CItemList::OnNotifsUpdatedCB, kNotifsLink);
    // A layer that is already on stage has had its onEnter, so it is filled here; otherwise
    // onEnter does it.
    if (isRunning())
        _Fill();
    return IsInitialised();
}

void CItemList::End()
{
    // The destructor calls End too, so the flag is dropped first and a second call skips to the
    // base class.
    if (m_linked)
    {
        m_linked = false;
        ReleaseOwned();
        _Clear();
        if (m_list != nullptr)
            m_list->End();
    }
    CBaseCCBLayer::End();
}

void CItemList::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_linked)
        _Fill();
}

void CItemList::onExit()
{
    // Leaving a locker page marks its contents as seen. This has to come before _Clear, which
    // empties the map of ids walked here.
    if (m_linked && !m_shop)
        if (CGamePlayer* player = CGamePlayer::GetInstance())
        {
            for (const auto& entry : m_items)
                player->ClearLockerItemNotifs(entry.first);
            player->ClearLockerCategoryNotifs(m_category);
        }
    _Clear();
    CBaseCCBLayer::onExit();
}

void CItemList::_Clear()
{
    // The map holds plain pointers to the list's slots, so it is emptied before the slots are
    // cleared away.
    m_items.clear();
    if (m_list != nullptr && m_list->IsInitialised())
        m_list->Clear();
}

void CItemList::_Fill()
{
    // Init and onEnter can both lead here for the same page; starting from an empty list keeps
    // rows from doubling.
    _Clear();
    if (m_category == -1)
        InitCategories();
    else if (m_shop)
        InitFromShop(m_category);
    else
        InitFromLocker(m_category);
}

void CItemList::InitCategories()
{
    const CGamePlayerData* player = itemslots::PlayerData();
    std::vector<std::unique_ptr<CBaseCCBSlot::TSlotInitInfoBase>> rows;
    int order = 0;
    for (int category : kMoreCategories)
    {
        if (!m_shop)
        {
            const std::map<int, int>* items = player != nullptr ? player->GetLockerItemsByCategory(category) : nullptr;
            if (items == nullptr || items->empty())
                continue;
        }
        std::unique_ptr<CShopCategorySlot::TSlotInitInfo> row(new CShopCategorySlot::TSlotInitInfo());
        row->category = category;
        row->shop = m_shop;
        // Counts only the rows added. A locker with items in categories 7 and 5 alone gives them
        // the keys 0 and 1.
        row->sortKey = order++;
        rows.push_back(std::move(row));
    }
    AddAll(m_list, rows);
}

void CItemList::InitFromShop(int category)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return;
    std::vector<std::unique_ptr<CBaseCCBSlot::TSlotInitInfoBase>> rows;
    for (const CShopPackDef* pack : content->GetShopPacksByCategory(category))
        // Packs kept for rewarded videos are never sold here.
        if (pack->IsAvailable() && !pack->IsAdAllowed())
        {
            auto row = ItemRow(pack, false);
            // ItemRow chooses by the pack's own category; on the safety-box page the category
            // asked for decides, whatever the pack says.
            if (category == CItemDef::eCategorySafetyBoxes)
                row->slotClassName = CSafetyBoxSlot::kCCBClassName;
            rows.push_back(std::move(row));
        }
    AddAll(m_list, rows);
    CreateItemSlostMap();
}

void CItemList::InitFromLocker(int category)
{
    const CGamePlayerData* player = itemslots::PlayerData();
    if (player == nullptr)
        return;
    // Each call appends its rows and then maps the whole list again, so after the second call the
    // map covers both packs and items.
    FillLockerItems(player->GetLockerPacksByCategory(category));
    FillLockerItems(player->GetLockerItemsByCategory(category));
}

void CItemList::FillLockerItems(const std::map<int, int>* items)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (items == nullptr || content == nullptr)
        return;
    std::vector<std::unique_ptr<CBaseCCBSlot::TSlotInitInfoBase>> rows;
    for (const auto& entry : *items)
    {
        if (entry.second <= 0)
            continue;
        // An id the tables no longer define cannot be shown.
        const auto* definition = content->FindDefinition<CItemDef>(entry.first);
        if (definition != nullptr)
            rows.push_back(ItemRow(definition, true));
    }
    AddAll(m_list, rows);
    CreateItemSlostMap();
}

void CItemList::CreateItemSlostMap()
{
    // Rebuilt from all slots in the list, so it can run after each batch. Slots with nothing owned
    // are left out, and when two slots share an id the first one stays, since emplace does not
    // replace.
    m_items.clear();
    CScrollList* list = m_list != nullptr ? m_list->GetScrollList() : nullptr;
    if (list == nullptr)
        return;
    for (int i = 0; i < list->GetNumElements(); ++i)
    {
        auto* slot = dynamic_cast<CBaseItemSlot*>(list->GetElement(i));
        if (slot != nullptr && slot->GetOwned() > 0 && slot->GetDefinition() != nullptr)
            m_items.emplace(slot->GetDefinition()->GetID(), slot);
    }
}

void CItemList::OnPackRemoved(CGamePlayerData::TPackEventData* event)
{
    // Only the locker page of the removed pack's category is rebuilt; shop pages ignore the event.
    if (m_shop || event == nullptr || event->packDef == nullptr || event->packDef->GetCategory() != m_category)
        return;
    _Clear();
    InitFromLocker(m_category);
}

void CItemList::OnNotifsUpdatedCB(CGameObject*)
{
    // Slots of other kinds in the map are passed over, as only pack rows have this notifier call.
    for (const auto& entry : m_items)
        if (auto* pack = dynamic_cast<CShopPackSlot*>(entry.second))
            pack->UpdateNotifier();
}

#include "view/screens/shop/ShopLockerLayer.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "data/GameDataMgr.h"
#include "logic/GamePlayer.h"
#include "logic/OffersMgr.h"
#include "logic/QuestMgr.h"
#include "system/Utils.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ItemSlot.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/shop/ShopSlots.h"

#include <memory>
#include <string>

const int CShopLockerTab::kTabCategories[5] = {8, 10, 1, 2, -1};
const int CShopLockerTab::kMoreCategories[5] = {5, 6, 7, 3, 4};

namespace
{
int OffersOf(int category)
{
    const COffersMgr* offers = shopslots::Offers();
    return offers != nullptr ? offers->GetNumOffersByCategory(static_cast<CItemDef::ECategory>(category)) : 0;
}
} // namespace

// ---------------------------------------------------------------- sub-tab bar

CShopLockerTabsheader::~CShopLockerTabsheader()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CShopLockerTabsheader::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members;
        for (int i = 0; i < kButtons; ++i)
        {
            const std::string n = std::to_string(i);
            members.push_back(TabButton(("btn" + n).c_str(), i));
            members.push_back(TabLabel(("lbl" + n).c_str(), i));
            members.push_back(Bound<CShopLockerTabsheader>("Notifier" + n,
                                                           [i](CShopLockerTabsheader* bar, kengine::Node* node)
                                                           {
                                                               if (!layoutmembers::BindSub(bar->m_badges[i], node))
                                                                   return false;
                                                               bar->SetBadge(i, bar->m_badges[i]);
                                                               return true;
                                                           }));
            members.push_back(Member(("notifierOferta" + n).c_str(), &CShopLockerTabsheader::m_offers, static_cast<std::size_t>(i), eSub));
        }
        members.push_back(Member("BackBlue", &CShopLockerTabsheader::m_backBlue));
        members.push_back(Member("BackRed", &CShopLockerTabsheader::m_backRed));
        return members;
    }();
    return &kMembers;
}

bool CShopLockerTabsheader::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CTabsController::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const TSCTInitInfo*>(&info);
    const bool shop = record == nullptr || record->shop;
    m_buttons = record != nullptr ? record->buttons : std::vector<int>();
    m_more = record != nullptr ? record->more : std::vector<int>();
    m_buttons.resize(kButtons, -1);
    m_latch = false;
    Show(m_backRed, shop);
    Show(m_backBlue, !shop);
    for (int i = 0; i < kButtons; ++i)
    {
        if (CCustomButton* button = GetButton(i))
        {
            button->setBGColor(kengine::Color3B(130, 130, 130));
            const kengine::Size size = button->getContentSize();
            button->setContentSize(kengine::Size(size.width * 1.4f, size.height * 1.4f));
        }
        if (m_badges[i] != nullptr)
            m_badges[i]->Init(CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
        const int category = m_buttons[static_cast<std::size_t>(i)];
        int offers = 0;
        if (shop && category != -1)
            offers = OffersOf(category);
        else if (shop && i == 4)
            for (int more : m_more)
                offers += OffersOf(more);
        if (m_offers[i] != nullptr)
        {
            if (offers > 0)
                m_offers[i]->Init(CCounterNotifierOffers::TCNOInitInfo(offers));
            Show(m_offers[i], offers > 0);
        }
    }
    scheduleUpdate();
    return IsInitialised();
}

void CShopLockerTabsheader::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    unscheduleUpdate();
    for (int i = 0; i < kButtons; ++i)
        if (m_offers[i] != nullptr && m_offers[i]->IsInitialised())
            m_offers[i]->End();
    CTabsController::End();
}

void CShopLockerTabsheader::update(float)
{
    m_latch = false;
}

void CShopLockerTabsheader::OnButtonPressed(kengine::Object* sender, unsigned int controlEvent)
{
    if (m_latch)
        return;
    CTabsController::OnButtonPressed(sender, controlEvent);
    m_latch = true;
}

// ---------------------------------------------------------------- item list page

CShopLockerItemList::~CShopLockerItemList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CShopLockerItemList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CShopLockerItemList::m_list),
        Member("fondosNode", &CShopLockerItemList::m_coinsPanel),
        Member("fondos", &CShopLockerItemList::m_coinsTitle),
        Member("monedasNum", &CShopLockerItemList::m_coins),
    };
    return &kMembers;
}

bool CShopLockerItemList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CItemList::Init(info))
        return false;
    Show(m_coinsPanel, false);
    m_coinsShown = false;
    if (IsShop() && GetCategory() == CItemDef::eCategoryObjects)
        ShowCoins();
    return IsInitialised();
}

void CShopLockerItemList::End()
{
    if (m_coinsShown && m_list != nullptr && m_coinsPanel != nullptr)
    {
        // The list gets its room back for the next use.
        const float height = m_coinsPanel->getContentSize().height;
        m_list->setPositionY(m_list->getPositionY() - height);
        if (CScrollList* scroll = m_list->GetScrollList())
            scroll->ChangeVisualSize(
                kengine::Size(m_list->getContentSize().width, m_list->getContentSize().height));
    }
    m_coinsShown = false;
    CItemList::End();
}

void CShopLockerItemList::ShowCoins()
{
    if (m_list == nullptr || m_coinsPanel == nullptr)
        return;
    const float height = m_coinsPanel->getContentSize().height;
    m_list->setPositionY(m_list->getPositionY() + height);
    if (CScrollList* scroll = m_list->GetScrollList())
        scroll->ChangeVisualSize(kengine::Size(m_list->getContentSize().width, m_list->getContentSize().height - height));
    m_coinsShown = true;
    Show(m_coinsPanel, true);
    SetLocalizedText(m_coinsTitle, "##IDS_SHOP_COINS_COUNTER##");
    OnModifyPlayerData(itemslots::PlayerData());
    Relisten(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CShopLockerItemList::OnModifyPlayerData, kPlayerLink);
}

void CShopLockerItemList::OnModifyPlayerData(const CGamePlayerData* data)
{
    if (data != nullptr)
        SetText(m_coins, Utils::FormatNumber(data->GetItemAmount(CItemDef::eItemCoins), true));
}

// ---------------------------------------------------------------- category list

CShopBackList* CShopBackList::Open(int category, bool shop)
{
    TSILInitInfo info;
    info.category = category;
    info.shop = shop;
    return OpenLayer<CShopBackList>(info, eOnCurrentScene);
}

CShopBackList::~CShopBackList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CShopBackList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CShopBackList::m_list),
        Member("header", &CShopBackList::m_header, eSub),
    };
    return &kMembers;
}

bool CShopBackList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CItemList::Init(info))
        return false;
    CHeaderCompBack::THCBInitInfo back;
    back.popOnBack = true;
    InitComponent(m_header, back);
    return IsInitialised();
}

CSceneLayer::TDisplayConfig CShopBackList::GetDisplayConfig() const
{
    TDisplayConfig config;
    config.hideBelow = false;
    config.touchGroup = 3;
    config.entryAnim = eEntryAnimRight;
    config.slideBelow = true;
    config.dimBehind = false;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CShopBackList::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Context(Localized(CItemDef::GetCategoryLabel(GetCategory())),
                                                        Localized("##IDS_GEN_SHOP##"));
}

// ---------------------------------------------------------------- card-pack list

bool CShopCardPacksList::IsListedAt(int objectId, int leagueType)
{
    if (objectId >= 5514 && objectId <= 5518)
        return leagueType == 5518 - objectId;
    return true;
}

int CShopCardPacksList::PlayerLeagueType()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CGamePlayerData* player = itemslots::PlayerData();
    const CLeagueDef* league = content != nullptr && player != nullptr
                                   ? content->GetLeagueDefByPoints(player->GetItemAmount(CItemDef::eItemLeaguePoints))
                                   : nullptr;
    return league != nullptr ? league->GetLeagueType() : 0;
}

CShopCardPacksList::~CShopCardPacksList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CShopCardPacksList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("packList", &CShopCardPacksList::m_list),
    };
    return &kMembers;
}

bool CShopCardPacksList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const TSCPInitInfo*>(&info);
    m_category = record != nullptr ? record->category : CItemDef::eCategoryCardPacks;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        m_list->Init(list);
    }
    Refill();
    return IsInitialised();
}

void CShopCardPacksList::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    if (m_list != nullptr)
    {
        m_list->Clear();
        m_list->End();
    }
    CBaseCCBLayer::End();
}

void CShopCardPacksList::Refill()
{
    if (m_list == nullptr)
        return;
    m_list->Clear();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return;
    const int league = PlayerLeagueType();
    std::vector<std::unique_ptr<CShopCardPackSlot::TSlotInitInfo>> rows;
    for (const CShopPackDef* pack : content->GetShopPacksByCategory(m_category))
    {
        if (!pack->IsAvailable() || !IsListedAt(pack->GetObjectId(), league))
            continue;
        std::unique_ptr<CShopCardPackSlot::TSlotInitInfo> row(new CShopCardPackSlot::TSlotInitInfo());
        row->pack = pack;
        row->sortKey = pack->GetOrder();
        rows.push_back(std::move(row));
    }
    std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
    for (auto& row : rows)
        infos.push_back(row.get());
    if (!infos.empty())
        m_list->AddListElements(infos, false);
}

// ---------------------------------------------------------------- sub-tab row

CShopLockerTab::~CShopLockerTab()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CShopLockerTab::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CShopLockerTab::m_container),
        Member("cabeceraTabs", &CShopLockerTab::m_bar, eSub),
    };
    return &kMembers;
}

bool CShopLockerTab::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const TSCLInitInfo*>(&info);
    m_shop = record == nullptr || record->shop;
    const int subTab = record != nullptr ? record->subTab : 0;
    m_categories.clear();
    m_selected = 0;
    if (m_container == nullptr || m_bar == nullptr)
        return false;
    CTabsContainer::TTCInfo container;
    container.controller = m_bar;
    if (!InitComponent(m_container, container))
        return false;
    if (!m_shop)
    {
        if (CGamePlayer* player = CGamePlayer::GetInstance())
            Listen(player->GetEvents().notifsChanged, this, &CShopLockerTab::UpdateLockerCategoryNotifs);
        Listen(m_bar->GetTabChangedEvent(), this, &CShopLockerTab::OnTabSelectedCB);
    }
    CShopLockerTabsheader::TSCTInitInfo bar;
    bar.shop = m_shop;
    bar.buttons.assign(std::begin(kTabCategories), std::end(kTabCategories));
    bar.more.assign(std::begin(kMoreCategories), std::end(kMoreCategories));
    InitComponent(m_bar, bar);
    AddCardsTab();
    for (int i = 1; i < 5; ++i)
        AddPackTab(kTabCategories[i]);
    m_selected = subTab;
    m_bar->OnTab(subTab);
    if (!m_shop)
        UpdateLockerCategoryNotifs();
    return IsInitialised();
}

void CShopLockerTab::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // Leaving the screen clears every locker badge, even when only the shop was looked at.
    if (CGamePlayer* player = CGamePlayer::GetInstance())
    {
        for (int i = 0; i < 5; ++i)
            ClearTabNotifier(i);
        player->ClearLockerItemNotifs(-1);
    }
    m_categories.clear();
    CBaseCCBLayer::End();
}

void CShopLockerTab::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_initialised && !m_shop)
        UpdateLockerCategoryNotifs();
}

void CShopLockerTab::AddCardsTab()
{
    CTabsContainer::TTabInfo tab;
    tab.title = CItemDef::GetCategoryLabel(CItemDef::eCategoryCardPacks);
    if (m_shop)
    {
        CShopCardPacksList::TSCPInitInfo page;
        page.category = CItemDef::eCategoryCardPacks;
        tab.page = CBaseCCBLayer::CreateAndInit<CShopCardPacksList>(m_container, page);
    }
    else
    {
        CItemList::TSILInitInfo page;
        page.category = CItemDef::eCategoryCardPacks;
        page.shop = false;
        tab.page = CBaseCCBLayer::CreateAndInit<CShopLockerItemList>(m_container, page);
    }
    m_categories[m_container->AddTab(tab)] = CItemDef::eCategoryCardPacks;
}

void CShopLockerTab::AddPackTab(int category)
{
    CTabsContainer::TTabInfo tab;
    tab.title = CItemDef::GetCategoryLabel(category);
    CItemList::TSILInitInfo page;
    page.category = category;
    page.shop = m_shop;
    tab.page = CBaseCCBLayer::CreateAndInit<CShopLockerItemList>(m_container, page);
    m_categories[m_container->AddTab(tab)] = category;
}

void CShopLockerTab::ClearTabNotifier(int index)
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    const auto found = m_categories.find(index);
    if (player == nullptr || found == m_categories.end())
        return;
    if (found->second != -1)
        player->ClearLockerCategoryNotifs(found->second);
    else
        for (int category : kMoreCategories)
            player->ClearLockerCategoryNotifs(category);
}

void CShopLockerTab::UpdateLockerCategoryNotifs(CGameObject*)
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (player == nullptr || m_bar == nullptr)
        return;
    for (const auto& tab : m_categories)
    {
        int count = 0;
        if (tab.second != -1)
            count = player->GetLockerCategoryNotifs(tab.second);
        else
            for (int category : kMoreCategories)
                count += player->GetLockerCategoryNotifs(category);
        m_bar->SetTabNotifier(tab.first, count);
    }
}

void CShopLockerTab::OnTabSelectedCB(CTabsController* bar)
{
    ClearTabNotifier(m_selected);
    m_selected = bar != nullptr ? bar->GetSelectedTab() : m_selected;
}

// ---------------------------------------------------------------- screen

CShopLockerLayer* CShopLockerLayer::Open(int subTab)
{
    TSLLInitInfo info;
    info.subTab = subTab;
    return OpenLayer<CShopLockerLayer>(info);
}

CShopLockerLayer::~CShopLockerLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CShopLockerLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CShopLockerLayer::m_container),
        Member("cabeceraTabs", &CShopLockerLayer::m_header, eSub),
    };
    return &kMembers;
}

bool CShopLockerLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const TSLLInitInfo*>(&info);
    const int subTab = record != nullptr ? record->subTab : 0;
    CHeaderCompTabs::THTInitInfo header;
    header.notifierMode = CCounterNotifier::eModeColour;
    CTabsContainer::TTCInfo container;
    container.controller = m_header;
    if (!InitComponent(m_header, header) || !InitComponent(m_container, container))
        return false;
    CShopLockerTab::TSCLInitInfo shop;
    shop.shop = true;
    shop.subTab = subTab;
    m_shopTab = CBaseCCBLayer::CreateAndInit<CShopLockerTab>(m_container, shop);
    CTabsContainer::TTabInfo shopTab;
    shopTab.page = m_shopTab;
    shopTab.title = "##IDS_GEN_SHOP##";
    m_shopIndex = m_container->AddTab(shopTab);
    CShopLockerTab::TSCLInitInfo locker;
    locker.shop = false;
    locker.subTab = subTab;
    m_lockerTab = CBaseCCBLayer::CreateAndInit<CShopLockerTab>(m_container, locker);
    CTabsContainer::TTabInfo lockerTab;
    lockerTab.page = m_lockerTab;
    lockerTab.title = "##IDS_GEN_LOCKER##";
    m_lockerIndex = m_container->AddTab(lockerTab);
    OnNotifsUpdatedCB(nullptr);
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        Listen(player->GetEvents().notifsChanged, this, &CShopLockerLayer::OnNotifsUpdatedCB);
    Listen(m_header->GetTabChangedEvent(), this, &CShopLockerLayer::OnTabChanged);
    // The screen always opens on the shop.
    m_container->ClickTab(m_shopIndex);
    m_header->SelectTab(m_shopIndex);
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(1);
    return IsInitialised();
}

void CShopLockerLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    m_shopTab = nullptr;
    m_lockerTab = nullptr;
    CBaseCCBLayer::End();
}

CHeaderCompMain::THeaderDisplayInfo CShopLockerLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_GEN_LAB_SHOP##"));
}

void CShopLockerLayer::OnNotifsUpdatedCB(CGameObject*)
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (m_header != nullptr && player != nullptr)
        m_header->SetTabNotifier(m_lockerIndex, player->GetLockerTotalNotifs());
}

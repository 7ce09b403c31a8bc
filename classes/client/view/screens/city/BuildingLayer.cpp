/*
 * Builds the two-tab screen of one building, or of an empty plot when no building is given, and
 * decides which tab opens first. Open passes a TBLInitInfo on; Init copies it, prepares the tab
 * bar and then the container, and InitTabs adds the pages. Tab indices follow the order of the
 * AddTab calls, so the general slot is added before the type slot even when it stays empty.
 * OnPushFinished then selects the starting tab. Later, city events unlock the type tab after a
 * first construction, or drop the building pointer and pop to the root layer on removal.
 */
#include "view/screens/city/BuildingLayer.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/FooterNode.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/city/ScreenHeaders.h"

#include <vector>

CBuildingLayer* CBuildingLayer::Open(CBuilding* building, int citySlot, int initialTab)
{
    TBLInitInfo info;
    info.building = building;
    info.citySlot = citySlot;
    info.initialTab = initialTab;
    return OpenLayer<CBuildingLayer>(info);
}

CBuildingLayer* CBuildingLayer::OpenFirstStadium()
{
    std::vector<CBuilding*> stadiums;
    CCity* city = CCity::GetInstance();
    // The tests run left to right, so front() below is reached only with at least one stadium in
    // the vector.
    if (city == nullptr || !city->FindBuildingsByType(CBuildingData::eTypeStadium, &stadiums) || stadiums.empty())
    {
        CBasicPopup::TBPInitInfo popup;
        popup.text = Localized("##IDS_TUTO_ERROR##");
        CBasicPopup::AddPopUp(popup);
        return nullptr;
    }
    // The tab asked for is not -1, so GetInitialTab returns it without looking at the level;
    // ShowTab still falls back to the general tab if the type tab is locked.
    return Open(stadiums.front(), -1, eTabType);
}

CBuildingLayer::~CBuildingLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CBuildingLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CBuildingLayer::m_container),
        Member("cabeceraTabs", &CBuildingLayer::m_tabs, eSub),
    };
    return &kMembers;
}

bool CBuildingLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const TBLInitInfo*>(&info);
    // An info of another type gives the default record (null building, slot -1), so the screen
    // then opens as an empty plot instead of failing.
    const TBLInitInfo own = record != nullptr ? *record : TBLInitInfo();
    m_building = own.building;
    m_initialTab = own.initialTab;
    m_typeTabTitle.clear();
    // The bar is initialised before the container because the container takes it as its
    // controller. If either step fails, no pages are added.
    const bool tabs = InitComponent(m_tabs, CHeaderCompTabs::THTInitInfo());
    CTabsContainer::TTCInfo container;
    container.controller = m_tabs;
    if (tabs && InitComponent(m_container, container))
        InitTabs(own);
    if (m_building != nullptr)
        Listen(CCityData::ms_events.eOnBuildingRemoved, this, &CBuildingLayer::OnBuildingRemoved);
    return IsInitialised();
}

void CBuildingLayer::InitTabs(const TBLInitInfo& info)
{
    if (m_building == nullptr)
    {
        // An empty plot: no general page; the list of what can be built there.
        m_container->AddTab(CTabsContainer::TTabInfo());
        // Added second so that it gets index eTabType, the tab GetInitialTab picks when there is
        // no building.
        CTabsContainer::TTabInfo list;
        const TTypePage page = TypePage(-1);
        // The make function may be empty, and calling an empty std::function throws, hence the
        // test before the call.
        list.page = page.make ? page.make(info) : nullptr;
        list.title = page.title;
        m_container->AddTab(list);
        return;
    }
    const CBuildingDef* def = m_building->GetBuildingDef();
    const CBuildingData* data = m_building->GetBuildingData();
    CTabsContainer::TTabInfo general;
    // The general page comes from the same table under the key -2, which stands beside the
    // building types used for the second tab.
    const TTypePage generalPage = TypePage(-2);
    general.page = generalPage.make ? generalPage.make(info) : nullptr;
    general.title = generalPage.title;
    m_container->AddTab(general);
    const TTypePage page = TypePage(def != nullptr ? def->GetType() : -1);
    CTabsContainer::TTabInfo type;
    type.page = page.make ? page.make(info) : nullptr;
    type.title = page.title;
    m_container->AddTab(type);
    if (data == nullptr)
        return;
    // Both conditions matter: level 0 while building locks the type tab, but a building at level 1
    // in the same state keeps it open.
    if (data->GetLevel() == 0 && data->GetConstructionState() == CBuildingData::eStateBuilding)
    {
        // Locked until the first construction raises the level.
        m_tabs->EnableTab(eTabType, false);
        m_tabs->SetTabText(eTabType, "");
        // The tab text has just been blanked, so the title is kept here for OnConstructionFinish
        // to put back.
        m_typeTabTitle = page.title;
        // The separate link number lets OnConstructionFinish stop this one subscription and keep
        // the removal listener.
        Relisten(CCityData::ms_events.eOnBuildingLevelUp, this, &CBuildingLayer::OnConstructionFinish, kLevelLink);
    }
    else if (data->GetConstructionState() == CBuildingData::eStateDemolishing)
    {
        m_tabs->EnableTab(eTabType, false);
        m_tabs->SetTabText(eTabType, "");
    }
}

void CBuildingLayer::End()
{
    // The flag makes a second call harmless, which matters because the destructor calls End again
    // after an explicit one.
    if (!m_initialised)
        return;
    m_initialised = false;
    m_building = nullptr;
    m_initialTab = -1;
    m_typeTabTitle.clear();
    // The tab bar and the container go with the base End.
    CBaseCCBLayer::End();
}

CBaseCCBLayer* CBuildingLayer::GetPage(int tab) const
{
    // The size is cast to int so that the comparison with the signed tab index stays signed.
    if (m_container == nullptr || tab < 0 || tab >= static_cast<int>(m_container->GetPages().size()))
        return nullptr;
    return m_container->GetPages()[static_cast<std::size_t>(tab)];
}

void CBuildingLayer::OnPushFinished()
{
    ShowTab(GetInitialTab());
}

// The lock test below is skipped for an empty plot, so its construction list opens whatever the
// state of the bar.
void CBuildingLayer::ShowTab(int tab)
{
    if (m_tabs == nullptr)
        return;
    // A locked type tab (first construction, demolition) is not opened, even when asked for.
    if (tab == eTabType && m_building != nullptr && !m_tabs->IsTabEnabled(eTabType))
        tab = eTabGeneral;
    m_tabs->OnTab(tab);
}

int CBuildingLayer::GetInitialTab() const
{
    if (m_initialTab != -1)
        return m_initialTab;
    if (m_building != nullptr)
        return GetTabFromLevel(m_building);
    return eTabType;
}

int CBuildingLayer::GetTabFromLevel(const CBuilding* building)
{
    const CBuildingDef* def = building != nullptr ? building->GetBuildingDef() : nullptr;
    const CBuildingData* data = building != nullptr ? building->GetBuildingData() : nullptr;
    if (def == nullptr || data == nullptr)
        return eTabGeneral;
    // Levels count from 0, so with 5 levels a building at level 4 opens on its type tab and one at
    // level 3 on the general tab.
    return data->GetLevel() == def->GetNumLevels() - 1 ? eTabType : eTabGeneral;
}

void CBuildingLayer::OnBeingPopped()
{
    CBaseCCBLayer::OnBeingPopped();
    const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    // Only a loans building gets its selected tab clicked again here; for the other types the
    // container is left as it is.
    if (def != nullptr && def->GetType() == CBuildingData::eTypeLoans && m_container != nullptr && m_tabs != nullptr)
        m_container->ClickTab(m_tabs->GetSelectedTab());
}

void CBuildingLayer::OnBuildingRemoved(const CBuildingData* data)
{
    if (m_building == nullptr)
        return;
    // An initialised building ignores the removal of others. One that is no longer initialised
    // can't be matched by its data, so the event is taken as its own.
    if (m_building->IsInitialised() && m_building->GetBuildingData() != data)
        return;
    // Cleared before the pop, because OnBeingPopped and GetHeaderDisplayConfig read this pointer
    // and both accept null.
    m_building = nullptr;
    if (CGameScene* scene = OpeningScene())
        scene->PopToRootLayer();
}

void CBuildingLayer::OnConstructionFinish(const CBuildingData* data)
{
    // The event also reports other buildings, so the data pointer has to match this screen's
    // building.
    if (m_building == nullptr || m_building->GetBuildingData() != data || m_tabs == nullptr)
        return;
    m_tabs->EnableTab(eTabType, true);
    m_tabs->SetTabText(eTabType, m_typeTabTitle.c_str());
    StopListening(kLevelLink);
}

CHeaderCompMain::THeaderDisplayInfo CBuildingLayer::GetHeaderDisplayConfig()
{
    // Besides returning the header settings, this call refreshes the footer when its content is a
    // power-up list. If the scene, header or footer is absent, the null runs down the chain and
    // only the refresh is skipped.
    auto* hub = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    CFooterNode* footer = hub != nullptr && hub->m_pHeader != nullptr ? hub->m_pHeader->GetFooter() : nullptr;
    auto* powerUps = dynamic_cast<CBuildingPowerUps*>(footer != nullptr ? footer->GetContent() : nullptr);
    if (powerUps != nullptr)
    {
        const CGameContentMgr* content = CityServices::Content();
        const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
        // One element with the value 3, not three elements; it stays in use when the definition or
        // the content is unavailable.
        std::vector<int> ambits(1, 3);
        if (def != nullptr && content != nullptr)
            ambits = content->GetAmbitsByBuildingDefID(def->GetID());
        // The list is filled before the strip reads its new and owned counts, so the numbers
        // belong to this building.
        powerUps->PopulatePowerupsList(ambits);
        if (CFooterHeader* strip = footer->GetStrip())
        {
            strip->SetNotifier(powerUps->GetNewCount());
            strip->SetCounter(powerUps->GetOwnedCount());
        }
    }
    CHeaderCompMain::THeaderDisplayInfo header;
    header.reorder = true;
    header.visible = true;
    header.mode = CHeaderCompMain::eModeHome;
    header.title = m_building != nullptr ? m_building->GetBuildingName() : Localized("##IDS_GEN_LAB_CONSTRUCTION##");
    header.showFooter = true;
    header.animateFooter = true;
    header.showEventNode = false;
    header.disableHome = false;
    return header;
}

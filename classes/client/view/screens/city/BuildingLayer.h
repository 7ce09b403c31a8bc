// The building screen ("buildingLayer"): two tabs over a building of the city, its general page
// (tab 0) and the page its type offers (tab 1: play, line-up, research, training, ...), or, for
// an empty plot, the list of the buildings that can be built there. The pages of the types come
// from one table (BuildingPages.cpp): a new page is one row there.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"

#include <functional>
#include <string>

class CBuilding;
class CBuildingData;
class CHeaderCompTabs;
class CTabsContainer;

class CBuildingLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "buildingLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/buildingLayer.ccbi";

    enum ETab
    {
        eTabGeneral = 0,
        eTabType = 1
    };

    class TBLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Null opens the construction list of the plot.
        CBuilding* building = nullptr;
        int citySlot = -1;
        // Always -1 from the callers; not read.
        int third = -1;
        // -1 chooses the tab.
        int initialTab = -1;
    };

    // The page a building type shows on tab 1: its tab title and the page, initialised (null
    // when it could not be made).
    struct TTypePage
    {
        const char* title = "";
        std::function<CBaseCCBLayer*(const TBLInitInfo& info)> make;
    };
    // The row of the type; any type without a row of its own shows the task list.
    static TTypePage TypePage(int buildingType);

    // Pushes the screen on the hub.
    static CBuildingLayer* Open(CBuilding* building, int citySlot, int initialTab = -1);
    // The screen of the city's first stadium on its play tab; null (and the tutorial's error
    // shown) without one.
    static CBuildingLayer* OpenFirstStadium();

    ~CBuildingLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnPushFinished() override;
    void OnBeingPopped() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;

    void ShowTab(int tab);
    int GetInitialTab() const;
    static int GetTabFromLevel(const CBuilding* building);
    void OnBuildingRemoved(const CBuildingData* data);
    void OnConstructionFinish(const CBuildingData* data);

    CBuilding* GetBuilding() const { return m_building; }
    CTabsContainer* GetContainer() const { return m_container; }
    CHeaderCompTabs* GetTabs() const { return m_tabs; }
    CBaseCCBLayer* GetPage(int tab) const;

private:
    void InitTabs(const TBLInitInfo& info);

    bool m_initialised = false;
    CBuilding* m_building = nullptr;
    int m_initialTab = -1;
    CTabsContainer* m_container = nullptr;
    CHeaderCompTabs* m_tabs = nullptr;
    std::string m_typeTabTitle;
    static constexpr int kLevelLink = 1;
};

// The shop and locker screen ("shopLockerLayer"): two main tabs, the shop and the locker, each a
// row of five category sub-tabs (card packs, safety boxes, resources, objects, "more"). The
// shop's card packs are a horizontal list of pack tiles; every other page is an item list. The
// "more" page lists the other categories, each opening its own list over the screen.
#pragma once

#include "view/gui/Tabs.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/shop/ItemList.h"

#include "system/core/VexaEvent.h"

#include <map>
#include <vector>

class CCounterNotifier;
class CCounterNotifierOffers;
class CCustomButton;
class CGameObject;
class CHeaderCompBack;
class CHeaderCompTabs;
class CHList;
class CShadowLabel;

class CShopLockerTabsheader : public CTabsController
{
public:
    static constexpr const char* kCCBClassName = "shopCategoryTabsHeader";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/shopLockerTabsheader.ccbi";
    static constexpr int kButtons = 5;

    class TSCTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool shop = true;
        std::vector<int> buttons;
        std::vector<int> more;
    };

    CShopLockerTabsheader() { InitVectors(kButtons); }
    ~CShopLockerTabsheader() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // Clears the one-press latch.
    void update(float dt) override;
    // At most one tab press a frame.
    void OnButtonPressed(kengine::Object* sender, unsigned int controlEvent) override;

    CCounterNotifierOffers* GetOffersBadge(int index) const
    {
        return index >= 0 && index < kButtons ? m_offers[index] : nullptr;
    }
    CCounterNotifier* GetBadge(int index) const { return index >= 0 && index < kButtons ? m_badges[index] : nullptr; }

private:
    std::vector<int> m_buttons;
    std::vector<int> m_more;
    bool m_latch = false;
    bool m_initialised = false;
    CCounterNotifier* m_badges[kButtons] = {};
    CCounterNotifierOffers* m_offers[kButtons] = {};
    kengine::Node* m_backBlue = nullptr;
    kengine::Node* m_backRed = nullptr;
};

class CShopLockerItemList : public CItemList
{
public:
    static constexpr const char* kCCBClassName = "shopItemList";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/shopLockerItemList.ccbi";

    ~CShopLockerItemList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void ShowCoins();
    void OnModifyPlayerData(const CGamePlayerData* data);

    kengine::Node* GetCoinsPanel() const { return m_coinsPanel; }

private:
    kengine::Node* m_coinsPanel = nullptr;
    kengine::Node* m_coinsTitle = nullptr;
    kengine::Node* m_coins = nullptr;
    bool m_coinsShown = false;
    static constexpr int kPlayerLink = 1;
};

class CShopBackList : public CItemList, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "shopBackList";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/backList.ccbi";

    // Pushed on the current scene; null when it cannot open.
    static CShopBackList* Open(int category, bool shop);

    ~CShopBackList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;

    CHeaderCompBack* GetHeader() const { return m_header; }

private:
    CHeaderCompBack* m_header = nullptr;
};

class CShopCardPacksList : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "shopCardPacksLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/shopCardPacksList.ccbi";

    class TSCPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int category = 8;
        bool unused = true;
    };

    // Whether a pack of that "objectId" is sold at that league type: 5514 to 5518 only at league
    // types 4 to 0, any other always.
    static bool IsListedAt(int objectId, int leagueType);
    // The player's league type by league points; the lowest league (0) below every threshold.
    static int PlayerLeagueType();

    ~CShopCardPacksList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void Refill();

    CHList* GetList() const { return m_list; }

private:
    CHList* m_list = nullptr;
    int m_category = 8;
    bool m_initialised = false;
};

class CShopLockerTab : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "shopLockerTab";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/shopLockerTab.ccbi";
    // The category of each sub-tab, in sub-tab order, and the categories of "more".
    static const int kTabCategories[5];
    static const int kMoreCategories[5];

    class TSCLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool shop = true;
        int subTab = 0;
    };

    ~CShopLockerTab() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void AddCardsTab();
    void AddPackTab(int category);
    void ClearTabNotifier(int index);
    void UpdateLockerCategoryNotifs(CGameObject* player = nullptr);
    void OnTabSelectedCB(CTabsController* bar);

    bool IsShop() const { return m_shop; }
    int GetSelectedSubTab() const { return m_selected; }
    CShopLockerTabsheader* GetTabBar() const { return m_bar; }
    CTabsContainer* GetContainer() const { return m_container; }

private:
    bool m_shop = true;
    bool m_initialised = false;
    int m_selected = 0;
    std::map<int, int> m_categories;
    CTabsContainer* m_container = nullptr;
    CShopLockerTabsheader* m_bar = nullptr;
};

class CShopLockerLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "shopLockerLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/shopLockerLayer.ccbi";

    class TSLLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // 0 from the footer, 1 (safety boxes) from the starter-pack offer.
        int subTab = 0;
    };

    // Pushed on the hub; null when it cannot open.
    static CShopLockerLayer* Open(int subTab);

    ~CShopLockerLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void OnNotifsUpdatedCB(CGameObject* player);
    void OnTabChanged(CTabsController*) {}

    CShopLockerTab* GetShopTab() const { return m_shopTab; }
    CShopLockerTab* GetLockerTab() const { return m_lockerTab; }
    CTabsContainer* GetContainer() const { return m_container; }
    CHeaderCompTabs* GetHeader() const { return m_header; }

private:
    bool m_initialised = false;
    int m_shopIndex = 0;
    int m_lockerIndex = 1;
    CShopLockerTab* m_shopTab = nullptr;
    CShopLockerTab* m_lockerTab = nullptr;
    CTabsContainer* m_container = nullptr;
    CHeaderCompTabs* m_header = nullptr;
};

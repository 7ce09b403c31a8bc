// Tabbed screens: a tab bar (CTabsController, one button per tab with an optional count badge
// and label) and a container of one page layer per tab (CTabsContainer, "tabsContainer") that
// shows the selected tab's page. The bar tells of a pressed tab; the container swaps pages. Tab
// bars of other screens derive from the controller and bind their buttons from their layouts.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include <string>
#include <vector>

class CCounterNotifier;
class CCustomButton;
class CShadowLabel;

class CTabsController : public CBaseCCBLayer
{
public:
    // Gap between a tab's title and its badge.
    static constexpr float kBadgeGap = 20.0f;

    ~CTabsController() override;

    // Room for count tabs, each without button, badge or label and enabled. Derived classes
    // call it before their layout assigns the members.
    void InitVectors(int count);
    // Binds every tab button to OnButtonPressed and selects the first tab.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;

    // The selected tab's button is disabled (which shows it chosen); the others follow their
    // enabled flags. Fires nothing.
    void SelectTab(int index);
    // SelectTab, then the tab-changed event.
    void OnTab(int index);
    virtual void OnButtonPressed(kengine::Object* sender, unsigned int controlEvent);
    void EnableTab(int index, bool enabled);
    void SetTabText(int index, const char* textId);
    void SetTabNotifier(int index, int count);

    int GetSelectedTab() const { return m_selectedTab; }
    int GetTabCount() const { return m_tabCount; }
    bool IsTabEnabled(int index) const;
    CCustomButton* GetButton(int index) const;
    TVexaEvent<CTabsController>& GetTabChangedEvent() { return m_tabChanged; }

protected:
    // The derived class's layout puts its members here.
    void SetButton(int index, CCustomButton* button);
    void SetBadge(int index, CCounterNotifier* badge);
    void SetLabel(int index, CShadowLabel* label);
    // Table members that put the named button (a sub-layout) or label in tab `index`.
    static TMember TabButton(const char* name, int index);
    static TMember TabLabel(const char* name, int index);

private:
    bool Valid(int index) const { return index >= 0 && index < m_tabCount; }
    void ApplyEnabled(int index);

    std::vector<CCustomButton*> m_buttons;
    std::vector<CCounterNotifier*> m_badges;
    std::vector<CShadowLabel*> m_labels;
    int m_tabCount = 0;
    int m_selectedTab = 0;
    TVexaEvent<CTabsController> m_tabChanged;
    std::vector<bool> m_enabled;
};

class CTabsContainer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "tabsContainer";
    static constexpr const char* kCCBFile = "";

    struct TTabInfo
    {
        // Null for a tab without a page.
        CBaseCCBLayer* page = nullptr;
        // A localisation id.
        std::string title;
        int badgeCount = 0;
    };

    class TTCInfo : public CSceneLayer::TInitInfo
    {
    public:
        CTabsController* controller = nullptr;
    };

    ~CTabsContainer() override;

    // The record must be a TTCInfo: the container follows that controller's tab changes.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    // Gives every page back to the layer cache.
    void End() override;

    // The tab's index; a tab without a page has a disabled button.
    int AddTab(const TTabInfo& info);
    // Parks the other pages on the view director's back stage (alive, off screen), then
    // shows the page of the tab.
    void ClickTab(int index);
    // Brings the page back under the container if needed, shows it and calls its OnShow.
    void SelectTab(CBaseCCBLayer* page);
    void OnTab(CTabsController* controller);

    const std::vector<CBaseCCBLayer*>& GetPages() const { return m_pages; }
    CTabsController* GetController() const { return m_controller; }

private:
    std::vector<CBaseCCBLayer*> m_pages;
    CTabsController* m_controller = nullptr;
};

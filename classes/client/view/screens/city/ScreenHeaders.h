// The header strips that screens carry in their own layouts under the main header: a back bar,
// a back bar with two tabs, bars of two and three tabs, a back bar with the position filter, and
// two title bars. The back bars pop the front screen (unless told not to) and fire their event;
// the filter bar fires one event per position button.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/Tabs.h"

#include "system/core/VexaEvent.h"

#include <string>

// The header holds nothing but pointers to these three, so a file that calls into a button, label
// or notifier has to include that class's own header.
class CCounterNotifier;
class CCustomButton;
class CShadowLabel;

// The back event is a plain member: listeners attach to one bar through GetBackEvent, and the
// event is destroyed with that bar, so a screen that makes a new bar has to attach again.
class CHeaderCompBack : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "headerCompBack";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerBack.ccbi";

    class THCBInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // A screen that wants to decide for itself whether to leave sets this to false and acts on
        // the back event.
        bool popOnBack = true;
    };

    // Back bars on stage.
    static int m_iBackButtonsActive;

    ~CHeaderCompBack() override;
    void onEnter() override;
    void onExit() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // The hardware back key reaches the bar but does nothing by itself.
    void keyBackClicked() override {}
    const TMemberTable* GetMemberTable() const override;

    // Public beside the button callback, so code can run the back step without making up a sender
    // and a control event.
    void PerformBack();
    void OnBackButton(kengine::Object* sender, unsigned int event);

    // Returned by reference, so listeners are added to the bar's own event and not to a copy.
    TVexaEvent<CHeaderCompBack>& GetBackEvent() { return m_backEvent; }
    bool IsPopOnBack() const { return m_popOnBack; }

    // Set by screens while back must do nothing.
    bool m_bBlocked = false;

private:
    // Starts with the same default as THCBInitInfo, so both agree when no record says otherwise.
    bool m_popOnBack = true;
    bool m_onStage = false;
    CCustomButton* m_backBtn = nullptr;
    TVexaEvent<CHeaderCompBack> m_backEvent;
};

// A sibling of CHeaderCompBack, not a child. The tabs come from CTabsController, and the class
// itself declares no block flag, pop switch or back event, so code written for CHeaderCompBack
// can't take this bar.
class CHeaderCompBackTabs : public CTabsController
{
public:
    static constexpr const char* kCCBClassName = "headerBackTabs";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerBackTabs.ccbi";

    // The count is set in the constructor, so it is in place before Init runs and before layout
    // nodes are bound. A layout with another number of tabs needs another number here.
    CHeaderCompBackTabs() { InitVectors(2); }
    ~CHeaderCompBackTabs() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnBackPressed(kengine::Object* sender, unsigned int event);

private:
    CCustomButton* m_backBtn = nullptr;
};

class CHeaderCompTabs : public CTabsController
{
public:
    static constexpr const char* kCCBClassName = "headerCompTabs";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerTabs.ccbi";

    class THTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int notifierMode = 0;
    };

    CHeaderCompTabs() { InitVectors(2); }
    ~CHeaderCompTabs() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    // One entry for each of the two tabs given to InitVectors; both are null at first, so test an
    // entry before using it.
    CCounterNotifier* m_notifiers[2] = {nullptr, nullptr};
};

class CHeaderCompThreeTabs : public CTabsController
{
public:
    static constexpr const char* kCCBClassName = "headerThreeTabs";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/header3Tabs.ccbi";

    // Adds no fields, but is a type apart from CHeaderCompTabs::THTInitInfo, which shares the
    // short name and has a notifier mode.
    class THTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    CHeaderCompThreeTabs() { InitVectors(3); }
    ~CHeaderCompThreeTabs() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
};

class CHeaderCompFilter : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "headerCompFilters";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerBackFilter.ccbi";

    // The card carousel's position filter.
    enum ECardFlowFilter
    {
        // The values double as button numbers for SelectButton and GetButton, so they must stay 0
        // to 4 without gaps. SelectButton(2), for example, disables the defenders button and
        // enables the others.
        eFilterAll = 0,
        eFilterGoalkeepers = 1,
        eFilterDefenders = 2,
        eFilterMidfielders = 3,
        eFilterForwards = 4,
    };

    class THFTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // An int and not the enum, so a value outside 0 to 4 can get here.
        int filter = eFilterAll;
    };

    // The order differs from the enum's: back has no filter value, and all comes last although
    // eFilterAll is 0. Pick an event by name, never by filter number.
    struct TEvents
    {
        TVexaEvent<CHeaderCompFilter> back;
        TVexaEvent<CHeaderCompFilter> goalkeepers;
        TVexaEvent<CHeaderCompFilter> defenders;
        TVexaEvent<CHeaderCompFilter> midfielders;
        TVexaEvent<CHeaderCompFilter> forwards;
        TVexaEvent<CHeaderCompFilter> all;
    };

    ~CHeaderCompFilter() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The selected filter's button is the disabled one; a value outside 0 to 4 leaves all enabled.
    void SelectButton(int filter);
    void OnBack(kengine::Object* sender, unsigned int event);
    void OnGk(kengine::Object* sender, unsigned int event);
    void OnDf(kengine::Object* sender, unsigned int event);
    void OnMc(kengine::Object* sender, unsigned int event);
    void OnFc(kengine::Object* sender, unsigned int event);
    void OnAll(kengine::Object* sender, unsigned int event);

    // The button of a filter (0 all, 1 to 4 the positions), or null.
    CCustomButton* GetButton(int filter) const;

    // Public, so a screen attaches straight to the one event it needs, such as m_events.defenders.
    TEvents m_events;

private:
    CCustomButton* m_back = nullptr;
    // Five entries for the five ECardFlowFilter values. A new filter needs a longer array as well
    // as its own event and handler.
    CCustomButton* m_buttons[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};

class CHeaderRed : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "headerCompRed";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerRed.ccbi";

    class THRInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Held by value, so the caller's own string may go once the record is filled.
        std::string text;
    };

    ~CHeaderRed() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Null until the label is bound, so callers test it. The pointer isn't const, which lets a
    // screen change the title later.
    CShadowLabel* GetTitle() const { return m_title; }

private:
    CShadowLabel* m_title = nullptr;
};

class CHeaderSubtitle : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "headerSubtitle";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerSubtitle.ccbi";

    // Has the same field as CHeaderRed::THRInitInfo in an unrelated type, so swapping one title
    // bar for the other means swapping the record too.
    class THSInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text;
    };

    ~CHeaderSubtitle() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CShadowLabel* GetTitle() const { return m_title; }

private:
    CShadowLabel* m_title = nullptr;
};

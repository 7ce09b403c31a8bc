// The achievements screen ("AchievementLayer"): the pending tab, one expandable row per pending
// category (trophies, category -1, are not listed) with its current achievement and progress bar,
// opening into the category's chain; the obtained tab, every obtained achievement with the
// won/total bar.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/gui/ExpandableSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>

class CAchievementDef;
class CHeaderCompTabs;
class CShadowLabel;
class CTabsContainer;
class CVList;

namespace kengine
{
class Scale9Sprite;
}

// The frame of the screen: it joins the tab header to the container and holds no achievement data
// itself. The pages read that data when Init creates them.
class CAchievementLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "AchievementLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/logros/logrosLayer.ccbi";

    // Opens with a plain init record, as the screen takes no options.
    static CAchievementLayer* Open();

    ~CAchievementLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    CTabsContainer* m_container = nullptr;
    CHeaderCompTabs* m_tabs = nullptr;
};

// Reads the pending map once, in Init; a category that becomes pending later gets no row until the
// page is initialised again.
class CAchievementPendingList : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "AchievementPendingList";
    static constexpr const char* kCCBFile = "common/resources/layout/logros/logrosPendientes.ccbi";

    ~CAchievementPendingList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    CVList* GetList() const { return m_list; }

private:
    CVList* m_list = nullptr;
};

// A progress bar and its count as the layout drew them, read at the layer's first Init: a
// reused layer starts from them, not from the bar its last use left.
struct SAchievementBarLayout
{
    // Set by the first Restore and not reset by End, so the values below outlive each use of the
    // layer.
    bool read = false;
    // The full width, from which ShowProgress scales the bar; 0 if there was no bar at the first
    // Restore.
    float width = 0.0f;
    // Whether the layout itself draws the bar, since ShowProgress hides it at zero progress.
    bool shown = true;
    std::string text;
    // Call it in each Init before any progress is drawn. Both pointers may be null.
    void Restore(CShadowLabel* count, kengine::Scale9Sprite* bar);
};

// Works from a category number alone: InitFromSlots finds the current achievement, UpdateProgres
// draws its bar, and Open adds one CAchievementSlot for each entry of the chain.
class CAchievementCatSlot : public CExpandableSlot
{
public:
    static constexpr const char* kCCBClassName = "AchievementCatSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/logros/logrosSlotCategoria.ccbi";

    class TACSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        // The record carries the slot's class name to the base, so the list needs nothing but the
        // record to add a row.
        explicit TACSInitInfo(int c) : TESlotInitInfo(kCCBClassName), category(c) {}
        int category = 0;
    };

    ~CAchievementCatSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // Finds the current achievement again and rewrites the texts, icon and bar. Rows already built
    // by Open are not touched.
    void InitFromSlots();
    // Needs m_current, and a bar layout already read by Restore, for its full width.
    void UpdateProgres();
    void Open() override;
    void Close(bool clear) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    const CAchievementDef* GetCurrent() const { return m_current; }
    int GetCategory() const { return m_category; }
    int GetChildrenBuilt() const { return m_childrenBuilt; }

private:
    int m_category = 0;
    // Borrowed from the content definitions. Null when the category is not pending or has no
    // unfinished entry, so users of GetCurrent must test it.
    const CAchievementDef* m_current = nullptr;
    SAchievementBarLayout m_barLayout;
    // Chain entries handled by Open since the last Init; zero means that the chain is still to be
    // built.
    int m_childrenBuilt = 0;
    kengine::Node* m_icon = nullptr;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_desc = nullptr;
    CShadowLabel* m_barText = nullptr;
    kengine::Node* m_barStart = nullptr;
    kengine::Scale9Sprite* m_barMiddle = nullptr;
    kengine::Node* m_barEnd = nullptr;
    kengine::Node* m_plus = nullptr;
    kengine::Node* m_backSelect = nullptr;
    kengine::Node* m_backNoSelect = nullptr;
};

// One achievement inside an opened category row. Init draws it as completed or not, and the
// category row then calls SetActive on the current one.
class CAchievementSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "AchievementSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/logros/logrosSlot.ccbi";

    class SASInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        SASInitInfo(const CAchievementDef* a, bool done) : TSlotInitInfoBase(kCCBClassName), achievement(a), completed(done)
        {
        }
        // May be null when the id has no definition; the row then shows empty texts and no icon.
        const CAchievementDef* achievement = nullptr;
        bool completed = false;
    };

    ~CAchievementSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void SetActive();
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    const CAchievementDef* GetAchievement() const { return m_achievement; }

private:
    const CAchievementDef* m_achievement = nullptr;
    // Kept after Init because SetActive shows the pending background only on an unfinished row.
    bool m_completed = false;
    kengine::Node* m_icon = nullptr;
    kengine::Node* m_topJoin = nullptr;
    kengine::Node* m_botJoin = nullptr;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_desc = nullptr;
    kengine::Node* m_check = nullptr;
    kengine::Node* m_backPending = nullptr;
};

// Counts and lists in a single pass in Init, so the bar and the rows come from the same data. They
// do not follow achievements won while the page is open.
class CAchievementGottenList : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "AchievementGottenList";
    static constexpr const char* kCCBFile = "common/resources/layout/logros/logrosConseguidos.ccbi";

    ~CAchievementGottenList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    CVList* GetList() const { return m_list; }

private:
    // Supplies the full width for the won/total bar and resets the bar when the page is reused.
    SAchievementBarLayout m_barLayout;
    CShadowLabel* m_desc = nullptr;
    CShadowLabel* m_barText = nullptr;
    kengine::Scale9Sprite* m_bar = nullptr;
    CVList* m_list = nullptr;
};

// A plain row for one obtained achievement. It always asks for the won icon and, unlike the
// category row, has no bar and no chain.
class CAchievementCompletedSlot : public CExpandableSlot
{
public:
    static constexpr const char* kCCBClassName = "AchievementCompletedSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/logros/logrosSlotCompleted.ccbi";

    class TACSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        explicit TACSInitInfo(const CAchievementDef* a) : TESlotInitInfo(kCCBClassName), achievement(a) {}
        const CAchievementDef* achievement = nullptr;
    };

    ~CAchievementCompletedSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    // Borrowed, and set back to null by End.
    const CAchievementDef* m_achievement = nullptr;
    kengine::Node* m_icon = nullptr;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_desc = nullptr;
};

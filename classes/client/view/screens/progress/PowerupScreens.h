// The power-ups: the screen with one tab per power-up type ("powerups"), its tab header and
// pages, the modifier rows that open onto the packs that sell their power-ups, the popup of one
// modifier's power-ups, the city icon counting the active ones and the active badge.
#pragma once

#include "view/gui/ExpandableSlot.h"
#include "view/gui/ItemSlot.h"
#include "view/screens/city/CityIcons.h"
#include "view/screens/city/HeaderCompMain.h"

#include "content/ItemDefs.h"
#include "data/GamePlayerData.h"
#include "system/core/VexaTimeMgr.h"

#include <vector>

// Names are enough here, as the classes below hold only pointers to these types. CModifierDef
// needs its full definition instead, because its nested TActiveModifier appears in the signatures.
class CCounterNotifier;
class CCustomButton;
class CShadowLabel;
class CShopPackDef;
class CTimerComponent;
class CVList;

namespace kengine
{
class ControlButton;
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace kengine

namespace powerups
{
// The power-up types, 0 to 4.
constexpr int kNumTypes = 5;
// The active modifier of the definition: the player's, or else the selected team's; null.
const CModifierDef::TActiveModifier* ActiveModifier(const CModifierDef* modifier);
// Units owned of the power-ups of the modifier that a shop pack sells.
int OwnedOfModifier(const CModifierDef* modifier);
// Sum of the new units of the modifier's power-ups.
int NewOfModifier(const CModifierDef* modifier);
// The new units of the modifier's power-ups are acknowledged.
void AcknowledgeModifier(const CModifierDef* modifier);
// Pairs (active modifier, ambit of the type) with the modifier's "ambit" on that ambit and its
// "kind" 1 for type 4, 0 for the others.
int GetModifierCounter(int type, const CGamePlayerData::TModifiers& modifiers);
// The club's and the selected team's active modifiers.
int ActiveCount();
} // namespace powerups

// The small badge on a tab that tells how many modifiers of that type are active. It doesn't count
// by itself: CPowerupsTabHeader works out the number and hands it over.
class CPowerupsCounter : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "counterNotifierPowerups";
    static constexpr const char* kCCBFile = "common/resources/layout/components/counterNotifierPowerups.ccbi";

    // With no End of its own, the class runs the inherited one here, while its members still
    // exist.
    ~CPowerupsCounter() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Hidden at 0.
    void SetCounter(int count);
    int GetCounter() const { return m_count; }

private:
    // The last number set, kept even while the badge is hidden, so GetCounter doesn't have to
    // parse the label.
    int m_count = 0;
    kengine::Node* m_counter = nullptr;
};

// City icon that opens the power-ups screen and shows how many modifiers are active. It listens to
// two player events, and both handlers end in UpdateCounter, which ignores calls that change
// nothing.
class CPowerupsIcon : public ICityIcon
{
public:
    static constexpr const char* kCCBClassName = "powerupIcon";
    static constexpr const char* kCCBFile = "common/resources/layout/components/powerupIcon.ccbi";

    ~CPowerupsIcon() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    bool CanActivate() override { return true; }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    void OnBtn(kengine::Object* sender, unsigned int event);
    void UpdateCounter();
    // The player data passed in is ignored, because the count also includes the selected team's
    // modifiers and is taken from both sources again.
    void OnPowerup(const CGamePlayerData*) { UpdateCounter(); }
    void CheckRemoveItem(CGamePlayerData::TItemEventData*) { UpdateCounter(); }

    int GetCount() const { return m_count; }
    const std::string& GetTimeline() const { return m_timeline; }

private:
    // -1 means not counted yet; after Init the value is 0 or more.
    int m_count = -1;
    // Name of the timeline last started, so that other code can ask which animation the icon is
    // in.
    std::string m_timeline;
    kengine::ControlButton* m_btn = nullptr;
    kengine::Node* m_label = nullptr;
};

// One pack under an opened modifier row. It offers the use button while units are owned and the
// premium button when there are none. The row's definition is the shop pack, and both buttons pass
// the pack's object id to the player.
class CPowerupSelectionSlot : public CBaseItemSlot
{
public:
    static constexpr const char* kCCBClassName = "powerupSelectionSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/powerupActiveSlot.ccbi";

    class TSlotInitInfo : public CBaseItemSlot::TSlotInitInfo
    {
    public:
        // Passes on the class name that tells the list which kind of slot to create from this
        // record.
        TSlotInitInfo() : CBaseItemSlot::TSlotInitInfo(kCCBClassName) {}
        // The power-up whose new units the row shows.
        int powerupId = -1;
        // Copied from the player when the parent row opens, before the player's counter is reset.
        int newUnits = 0;
    };

    ~CPowerupSelectionSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // The default arguments let code trigger the button directly, without a sender or event; the
    // handler reads neither.
    void OnUseButtonCB(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnBuyUseButtonCB(kengine::Object* sender = nullptr, unsigned int event = 0);

    int GetNewUnits() const { return m_newUnits; }
    CCustomButton* GetUseButton() const { return m_useButton; }
    kengine::Node* GetPremiumNode() const { return m_premiumNode; }
    CCustomButton* GetPremiumButton() const { return m_premiumBtn; }

private:
    void _ShowButtons();

    // Counts down as units are used from this row, and feeds the notifier. It is separate from the
    // player's own counter.
    int m_newUnits = 0;
    CShadowLabel* m_price = nullptr;
    CShadowLabel* m_amount = nullptr;
    CCustomButton* m_useButton = nullptr;
    kengine::Node* m_premiumNode = nullptr;
    CCustomButton* m_premiumBtn = nullptr;
    CCounterNotifier* m_notifier = nullptr;
};

// One modifier as a row that unfolds into its packs. While initialised it is on the game clock,
// and each tick renews the time left, the new-unit badge and the active effect. Its stock text
// changes on opening and when items are removed. Modifiers of kind 1 are shown but don't unfold.
class CPowerupDisplaySlot : public CExpandableSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "powerupDisplaySlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/powerupDisplaySlot.ccbi";

    class TSlotInitInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        TSlotInitInfo() : TESlotInitInfo(kCCBClassName) {}
        // Explicit, so that a bare modifier pointer doesn't turn into a record unnoticed; FillList
        // builds its rows in place with it.
        explicit TSlotInitInfo(const CModifierDef* modifier) : TESlotInitInfo(kCCBClassName), modifier(modifier) {}
        const CModifierDef* modifier = nullptr;
    };

    ~CPowerupDisplaySlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void Tick() override;
    void Open() override;
    void Close(bool clear) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // Takes the active modifier from the caller, so Tick needs a single lookup. Null sets the
    // timer to 0.
    void RefreshTimeLabel(const CModifierDef::TActiveModifier* active);
    void UpdateNotifier();
    void OnPlayerModified(CGamePlayerData::TItemEventData* event);

    const CModifierDef* GetModifier() const { return m_modifier; }
    bool IsActiveShown() const;
    int GetShownNew() const;
    int GetTimeLeft() const { return m_timeLeft; }
    kengine::Node* GetPlusSign() const { return m_plus; }

private:
    void _ShowOwned();
    void _Register(bool on);

    // Not owned: it points at a definition from the game content, and End sets it back to null
    // without deleting it.
    const CModifierDef* m_modifier = nullptr;
    // Tells whether the row is on the clock, so that it is added and removed once each.
    bool m_registered = false;
    // Seconds left at the last tick, never negative; 0 also stands for not active.
    int m_timeLeft = 0;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_desc = nullptr;
    CShadowLabel* m_amount = nullptr;
    kengine::Node* m_icon = nullptr;
    CTimerComponent* m_timer = nullptr;
    kengine::Node* m_activeFx = nullptr;
    CCounterNotifier* m_notifier = nullptr;
    // The two backgrounds take turns: this one shows while the row is closed and m_backSelect
    // while it is open.
    kengine::Node* m_backNoSelect = nullptr;
    kengine::Node* m_backSelect = nullptr;
    kengine::Node* m_plus = nullptr;
};

// The power-ups of one modifier as popup item rows, with the modifier's time left. No screen of
// the game opens it.
class CPowerupsPopup : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "powerupsPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/powerupsPopup.ccbi";

    class TPUPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        const CModifierDef* modifier = nullptr;
    };

    static CPowerupsPopup* Open(const CModifierDef* modifier);

    ~CPowerupsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void InitPowerups(const TPUPInitInfo& info);
    // Looks the active modifier up itself, unlike the method of the same name in
    // CPowerupDisplaySlot, which is handed one.
    void RefreshTimeLabel();
    // Only the time can change while the popup is open; its rows are built once in Init and not
    // refreshed here.
    void Tick() override { RefreshTimeLabel(); }
    void OnClose(kengine::Object* sender = nullptr, unsigned int event = 0);

    CVList* GetList() const { return m_list; }
    int GetTimeLeft() const { return m_timeLeft; }
    CCustomButton* GetCancelButton() const { return m_cancel; }

private:
    // Kept after Init because each tick needs it to find the active modifier again. Not owned, and
    // null after End.
    const CModifierDef* m_modifier = nullptr;
    // True only between a successful AddTickableObj in Init and the removal in End.
    bool m_registered = false;
    int m_timeLeft = 0;
    kengine::Node* m_title = nullptr;
    CVList* m_list = nullptr;
    CTimerComponent* m_timer = nullptr;
    CCustomButton* m_cancel = nullptr;
};

// The page behind one tab: a scroll list with a row per modifier of the page's type. The type is
// given at Init and not stored, so a later refill has to pass it to FillList again.
class CPowerupsList : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "powerupsList";
    static constexpr const char* kCCBFile = "common/resources/layout/powerupsList.ccbi";

    class TPLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int type = 0;
    };

    ~CPowerupsList() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void FillList(int type);
    // Exposed because the tab header hides the list along with its page, to keep a hidden list
    // from taking touches.
    CVList* GetList() const { return m_list; }

private:
    CVList* m_list = nullptr;
};

// The row of tabs, and the switch between the pages. All its arrays share one index, the type from
// 0 to 4, so tab, label, badges and page of a type always sit at the same position. The button
// handlers do nothing but call OnTab with their number.
class CPowerupsTabHeader : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "powerupsTabsHeader";
    static constexpr const char* kCCBFile = "common/resources/layout/powerupsTabsHeader.ccbi";

    class TPTHInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Node that receives the pages as children. It has to outlive the header's use of it, as
        // only the pointer is kept.
        kengine::Node* pagesParent = nullptr;
    };

    ~CPowerupsTabHeader() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void InitTabs();
    void InitTab(int type);
    void OnTab(int type);
    // The number in each of these handlers has to agree with the case that returns it in
    // GetButtonFuncionFromCat; otherwise a tab would open another tab's page.
    void OnGenManagement(kengine::Object*, unsigned int) { OnTab(0); }
    void OnSportManagement(kengine::Object*, unsigned int) { OnTab(1); }
    void OnCityManagement(kengine::Object*, unsigned int) { OnTab(2); }
    void OnTeamUpgrade(kengine::Object*, unsigned int) { OnTab(3); }
    void OnAssoc(kengine::Object*, unsigned int) { OnTab(4); }
    static std::string GetTypeLabel(int type);
    static kengine::SEL_ControlHandler GetButtonFuncionFromCat(int type);
    void UpdateNotifier(int type);
    void UpdateLockerNotify(int type);
    void UpdateActiveNotify(int type);
    void CheckAddItem(CGamePlayerData::TItemEventData*);
    void CheckRemoveItem(CGamePlayerData::TItemEventData*);

    int GetSelected() const { return m_selected; }
    // Null for a type out of range, and also for a tab whose page couldn't be made.
    CPowerupsList* GetPage(int type) const { return type >= 0 && type < powerups::kNumTypes ? m_pages[type] : nullptr; }
    // The index isn't checked in this getter or in the two below, so callers pass 0 to 4.
    CCounterNotifier* GetLockerBadge(int type) const { return m_locker[type]; }
    CPowerupsCounter* GetActiveBadge(int type) const { return m_active[type]; }
    CCustomButton* GetButton(int type) const { return m_buttons[type]; }

private:
    // The type on show, or -1 before Init and after End.
    int m_selected = -1;
    kengine::Node* m_pagesParent = nullptr;
    // Pointers to pages that hang under m_pagesParent; an entry stays null when its page wasn't
    // created, so each use tests it.
    CPowerupsList* m_pages[powerups::kNumTypes] = {};
    CShadowLabel* m_labels[powerups::kNumTypes] = {};
    CCustomButton* m_buttons[powerups::kNumTypes] = {};
    CCounterNotifier* m_locker[powerups::kNumTypes] = {};
    CPowerupsCounter* m_active[powerups::kNumTypes] = {};
};

// The full screen that holds the tabs. Its own work is to give the header a parent for the pages
// and the city header a title; switching and counting are left to CPowerupsTabHeader.
class CPowerupsLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "powerups";
    static constexpr const char* kCCBFile = "common/resources/layout/powerups.ccbi";

    static CPowerupsLayer* Open();

    ~CPowerupsLayer() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    CPowerupsTabHeader* GetTabs() const { return m_tabs; }

private:
    CPowerupsTabHeader* m_tabs = nullptr;
};

// The settings popup: the main menu and its five views (sound, information, language,
// notifications, credits), each a push of the popup over the one before; the device settings it
// changes are stored by the close button (and by a confirmed language change). Its rows: the menu
// row, the radio row of one choice among several, the on/off row and the legal-information row.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"

#include "kengine/ControlButton.h"

#include <string>

// These types appear below only as pointers, so declarations are enough here. A source file that
// calls into them has to include their own headers.
class CCustomButton;
class CShadowLabel;
class CSettingsSwitchSlot;
class CSettingsToggleSlot;
class CVList;

namespace kengine
{
class Scale9Sprite;
class Sprite;
} // namespace kengine

// The answer to the in-game notifications question (also used by other screens).
void NotificationsPopupResult(bool accepted);

// One class serves all the views: the view number arrives in the init record and is kept per
// instance, so popups showing different views can lie on top of each other. The two static members
// are shared by all of those instances.
class CSettingsPopup : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "settingsPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupConfiguracion.ccbi";

    // The numbers travel as plain int in TPopupInitInfo::view, m_view and GetView, so the compiler
    // does not reject one outside 0 to 5. Code that branches on a view has to cope with an unknown
    // number.
    enum EView
    {
        eViewMain = 0,
        eViewSound = 1,
        eViewInfo = 2,
        eViewLanguage = 3,
        eViewNotifications = 4,
        eViewCredits = 5,
    };

    // A record left as it is made opens the main menu. To open another view the caller sets the
    // number before ShowPopUp: eViewLanguage, for instance, passes 3.
    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int view = eViewMain;
    };

    // The toggle row waiting for the player's answer about notifications, or null.
    static CSettingsToggleSlot* s_notifToggle;
    // Static, so the value outlives the popup that set it: what one opening leaves here is still
    // there at the next one unless it is set again.
    static bool s_notificationsApproved;

    static void ShowPopUp(const TPopupInitInfo& info);

    ~CSettingsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    void Tick() override;

    void OnCloseButton(kengine::Object* sender, unsigned int event);
    void OnBackButton(kengine::Object* sender, unsigned int event);
    void OnTouchReport(CBaseCCBLayer* label);
    // The handler gets the row itself, so one handler can serve many on/off rows: GetKind tells
    // which setting it is and IsOn gives its state.
    void OnSettingToggled(CSettingsToggleSlot* row);
    // A radio row needs two numbers to be understood, GetKind for the setting and GetValue for the
    // option within it.
    void OnOptionSelected(CSettingsSwitchSlot* row);
    void ChangeLanguage(int language);

    // Decides a notification row switched by the player; false switches its setting off.
    static bool CheckNotifications(CSettingsToggleSlot* row);

    int GetView() const { return m_view; }
    int GetChosenLanguage() const { return m_chosenLanguage; }
    CVList* GetList() const { return m_list; }
    CShadowLabel* GetVersionLabel() const { return m_version; }

private:
    // The result comes in untyped and may be a failed one, so success has to be read from it
    // before the language is treated as changed.
    void OnLanguageChangeAcceptedCB(CVexaLatentObject* result);
    void OnCreditsRoll();
    void _Register();
    void _Unregister();

    int m_view = eViewMain;
    // Starts at -1, which GetChosenLanguage hands out as it is until another value is stored.
    // Callers must not use it unchecked as an index.
    int m_chosenLanguage = -1;
    bool m_ticking = false;
    // The widget pointers from here on start null, so an instance whose layout was not loaded
    // holds none of them. Test them before use; the getters above return them without a check.
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_report = nullptr;
    CShadowLabel* m_version = nullptr;
    kengine::Node* m_backNode = nullptr;
    kengine::ControlButton* m_back = nullptr;
    kengine::ControlButton* m_close = nullptr;
    CVList* m_list = nullptr;
};

// A menu row is described by a text id and a kind. Its kind defaults to 0, while the radio and
// on/off rows default to -1, so a menu row whose kind was forgotten looks the same as one of kind
// 0.
class CSettingsSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "configurationSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/configurationSlot.ccbi";

    // Where the account row was chosen: 1 the settings popup, 0 the profile screen.
    enum TManageSource
    {
        eManageFromProfile = 0,
        eManageFromSettings = 1,
    };

    // The record hands its row's class name to the base constructor. That lets records of
    // different row classes travel together as base pointers and still say which row they
    // describe.
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string textId;
        int kind = 0;
    };

    // Opens the account popup that fits the player's account.
    static void OnManageAcount(TManageSource source);

    ~CSettingsSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void OnTouch() override;

    int GetKind() const { return m_kind; }

private:
    int m_kind = 0;
    kengine::Sprite* m_iconSprite = nullptr;
    CShadowLabel* m_name = nullptr;
    kengine::Node* m_iconContainer = nullptr;
    kengine::Node* m_languageIcon = nullptr;
    kengine::Node* m_pressed = nullptr;
};

// A row of one option. Rows that belong together share a kind and differ in value; there is no
// group object, so the rows must be kept in step through the class-wide event and
// OnOptionSelected.
class CSettingsSwitchSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "settingsSwitchSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/settingsSwitchSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        int kind = -1;
        int value = -1;
        std::string textId;
        bool selected = false;
    };

    // One event for the whole class, not one per row or per popup. A listener therefore has to
    // check the kind of the row it is given.
    static TVexaEvent<CSettingsSwitchSlot> ms_Events;

    ~CSettingsSwitchSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void OnTouch() override;
    // The argument's type does not tie it to this row's setting: it can be a row of another kind,
    // which GetKind reveals.
    void OnOptionSelected(CSettingsSwitchSlot* other);

    int GetKind() const { return m_kind; }
    int GetValue() const { return m_value; }
    bool IsSelected() const { return m_selected; }

private:
    void _Select(bool selected);

    int m_kind = -1;
    int m_value = -1;
    bool m_selected = false;
    CShadowLabel* m_name = nullptr;
    kengine::Node* m_point = nullptr;
};

class CSettingsToggleSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "settingsToggleSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/settingsToggleSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        int kind = -1;
        std::string textId;
        bool on = false;
    };

    // Shared by all on/off rows in the same way as the radio rows' event, so listeners tell the
    // rows apart by kind.
    static TVexaEvent<CSettingsToggleSlot> ms_Events;

    ~CSettingsToggleSlot() override;
    void onEnter() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    void InitButtons() override;

    void OnToggle(kengine::Object* sender, unsigned int event);
    // Unless forced, nothing when the state is unchanged.
    void SetState(bool on, bool forced);

    int GetKind() const { return m_kind; }
    bool IsOn() const { return m_on; }
    CShadowLabel* GetStateLabel() const { return m_state; }

private:
    int m_kind = -1;
    // A new row is already off, so SetState(false, false) on it counts as unchanged and does
    // nothing. The first display of an off row needs forced = true.
    bool m_on = false;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_state = nullptr;
    kengine::Node* m_highlight = nullptr;
    CCustomButton* m_button = nullptr;
};

// Unlike the other rows, this one has no kind, no state and no event: its record adds nothing to
// the base, and its two handlers take the arguments of a control event.
class CSettingsInfoSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "settingsInfoSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/settingsInfoSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CSettingsInfoSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Empty on purpose of the interface: a touch on the row itself does nothing, which leaves the
    // row's buttons as its only controls.
    void OnTouch() override {}

    void OnPrivacy(kengine::Object* sender, unsigned int event);
    void OnTerms(kengine::Object* sender, unsigned int event);

private:
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_descriptionInfo = nullptr;
    CCustomButton* m_eula = nullptr;
    CCustomButton* m_privacy = nullptr;
    CCustomButton* m_terms = nullptr;
};

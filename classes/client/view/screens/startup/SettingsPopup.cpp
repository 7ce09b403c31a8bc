/*
 * Builds the settings screens from one popup class that draws a different view according to a
 * number: main menu, sound, information, language, notifications or credits. Touching a menu row
 * pushes another popup of the same class on top, except for the account row, which picks a popup
 * from the player's login and pending e-mail. Toggle and radio rows report through events shared
 * by their whole class; the popup listens, changes the device settings in memory and applies the
 * effect. Those settings are written out when the close button is pressed or a language change is
 * confirmed. A notification question is answered through a free function, which finds the waiting
 * row by a static pointer that the row clears when it ends.
 */
#include "view/screens/startup/SettingsPopup.h"

#include "view/screens/city/CityScene.h"
#include "view/screens/startup/AccountManagePopups.h"
#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/PasswordPopups.h"
#include "view/screens/startup/RegisterPopups.h"

#include "view/gui/BasicPopupImage.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/RewardSlots.h"
#include "view/gui/ScrollList.h"

#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "server/GameService.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/Notifications.h"
#include "system/SafeLink.h"
#include "system/SoundMgr.h"
#include "system/SystemMgr.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Sprite.h"

using layoutmembers::Is;
using VexaServer::CUserInfo;

// Not an owner: it names the row waiting for the answer to the notification question.
// CheckNotifications sets it, and both NotificationsPopupResult and the row's End clear it, so a
// late answer cannot reach a dead row.
CSettingsToggleSlot* CSettingsPopup::s_notifToggle = nullptr;
// Approval as last seen by this screen. The notifications view refreshes it when built, and Tick
// compares it with the live state to notice a withdrawal.
bool CSettingsPopup::s_notificationsApproved = false;
// One event for all rows of the type, not one per row, so a listener has to look at the row it is
// given to learn who spoke.
TVexaEvent<CSettingsSwitchSlot> CSettingsSwitchSlot::ms_Events;
TVexaEvent<CSettingsToggleSlot> CSettingsToggleSlot::ms_Events;

namespace
{
// Credits roll at this many points a second, after this delay.
constexpr float kCreditsSpeed = 100.0f;
constexpr float kCreditsDelay = 1.0f;

// Returns the address of the live settings, so writes through it take effect in memory at once but
// last only after StoreDeviceSettings.
CGlobalConfig::SDeviceSettings* DeviceSettings()
{
    CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? &config->GetDeviceSettings() : nullptr;
}

void StoreDeviceSettings()
{
    if (CGlobalConfig* config = CGlobalConfig::GetInstance())
        config->StoreDeviceSettings(config->GetDeviceSettings());
}

Notifications* NotificationsBridge()
{
    CSystemMgr* system = CSystemMgr::GetInstance();
    return system != nullptr ? system->GetNotifications() : nullptr;
}

// With no notification bridge there is nobody to refuse, so the answer is true and the rows show
// their stored values.
bool AreUserApproved()
{
    Notifications* bridge = NotificationsBridge();
    return bridge == nullptr || bridge->AreUserApproved();
}

CGameScene* Scene()
{
    return CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene);
}

std::string VersionText()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    if (config == nullptr)
        return std::string();
    // The three numbers are joined with dots: major 2, minor 5 and patch 1 give "2.5.1". Without a
    // configuration the text is empty.
    const CGlobalConfig::SVersionInfo& version = config->GetLocalConfig().m_clientVersion;
    return std::to_string(version.m_major) + "." + std::to_string(version.m_minor) + "." +
           std::to_string(version.m_patch);
}
} // namespace

// A plain function because the question popup takes it as its resultCallback with no object
// attached; the static row pointer stands in for that object.
void NotificationsPopupResult(bool accepted)
{
    if (CSettingsToggleSlot* row = CSettingsPopup::s_notifToggle)
    {
        // Cleared before the row is changed, so one answer is used once. The row was already
        // switched on by the touch, so acceptance changes nothing in it and a refusal turns it
        // off.
        CSettingsPopup::s_notifToggle = nullptr;
        row->SetState(accepted, false);
    }
    // The answer is passed on either way, even when the row has meanwhile gone.
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->RegisterForNotifications(accepted);
    CSettingsPopup::s_notificationsApproved = CSettingsPopup::s_notificationsApproved || accepted;
}

// --- Popup ------------------------------------------------------------------------------------

void CSettingsPopup::ShowPopUp(const TPopupInitInfo& info)
{
    // The scene is looked up before a layer is taken, so nothing is created when there is nowhere
    // to push it. Init comes before PushLayer because GetDisplayConfig depends on the view chosen
    // there.
    CGameScene* scene = OpeningScene(eOnCurrentScene);
    CSettingsPopup* popup = scene != nullptr ? TakeLayer<CSettingsPopup>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
    {
        VexaLogger("ERROR", "%s: the popup cannot be opened", kCCBClassName);
        return;
    }
    scene->PushLayer(popup, false);
}

CSettingsPopup::~CSettingsPopup()
{
    End();
}

bool CSettingsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    setTouchEnabled(false);
    // No handlers are given here: the layout names onClose and onBack, and
    // onResolveCCBCCControlSelector maps those names to the methods.
    InitButton(m_close, "", nullptr);
    InitButton(m_back, "", nullptr);
    m_chosenLanguage = -1;
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    // A record of another type makes the cast yield null, which opens the main view. A number
    // outside the known views, such as -1, ends there too.
    m_view = record != nullptr ? record->view : eViewMain;
    if (m_view < eViewMain || m_view > eViewCredits)
        m_view = eViewMain;
    CGenericScrollList::TGLInitInfo list;
    const CGlobalConfig::SDeviceSettings* device = DeviceSettings();
    const CGlobalConfig::SDeviceSettings defaults;
    // Binds to the live settings or to the local defaults without copying, so the rows below can
    // be filled the same way when there is no configuration. The reference must not outlive Init.
    const CGlobalConfig::SDeviceSettings& settings = device != nullptr ? *device : defaults;
    // One list per row type; a view fills at most one of them, so the order of the adding loops
    // further down does not affect what is displayed.
    std::vector<CSettingsSlot::TSlotInitInfo> menu;
    std::vector<CSettingsToggleSlot::TSlotInitInfo> toggles;
    std::vector<CSettingsSwitchSlot::TSlotInitInfo> switches;
    Show(m_report, m_view == eViewMain);
    Show(m_version, m_view == eViewMain);
    switch (m_view)
    {
    case eViewMain:
        SetText(m_title, Localized("##IDS_SETTINGS##"));
        Show(m_backNode, false);
        // The order here is the order on screen; the number is the row's kind. OnTouch passes a
        // non-zero kind on as the view to open, so these numbers must stay equal to the view
        // constants, while the rows may be reordered freely.
        for (const auto& row : {std::make_pair("##IDS_SETTINGS_ACCOUNT##", 0), std::make_pair("##IDS_SETTINGS_SOUND##", 1),
                                std::make_pair("##IDS_SETTINGS_LANGUAGE##", 3),
                                std::make_pair("##IDS_SETTINGS_NOTIFICATIONS##", 4),
                                std::make_pair("##IDS_SETTINGS_INFO##", 2), std::make_pair("##IDS_SETTINGS_TEAM##", 5)})
        {
            CSettingsSlot::TSlotInitInfo slot;
            slot.textId = row.first;
            slot.kind = row.second;
            menu.push_back(slot);
        }
        list.slotTouchMode = 3;
        SetText(m_report, Localized("##IDS_ERROR_REPORT##"));
        if (m_report != nullptr)
            Listen(m_report->GetEvent(), this, &CSettingsPopup::OnTouchReport);
        SetText(m_version, Localized("##IDS_CLIENT_VERSION##") + VersionText());
        break;
    case eViewSound:
        SetText(m_title, Localized("##IDS_SETTINGS_SOUND##"));
        Show(m_backNode, true);
        // Kinds 0 and 1 are the music and effects cases of OnSettingToggled; changing a number
        // here means changing it there.
        toggles.resize(2);
        toggles[0].textId = "##IDS_CONFIG_MUSIC##";
        toggles[0].kind = 0;
        toggles[0].on = settings.m_audioMusic;
        toggles[1].textId = "##IDS_CONFIG_FX##";
        toggles[1].kind = 1;
        toggles[1].on = settings.m_audioFx;
        list.slotTouchMode = 0;
        Listen(CSettingsToggleSlot::ms_Events, this, &CSettingsPopup::OnSettingToggled);
        break;
    case eViewInfo:
        SetText(m_title, Localized("##IDS_SETTINGS_INFO##"));
        Show(m_backNode, true);
        list.slotTouchMode = 0;
        break;
    case eViewLanguage:
    {
        SetText(m_title, Localized("##IDS_SETTINGS_LANGUAGE##"));
        Show(m_backNode, true);
        const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
        // Without a localisation manager this is -1, which equals none of the language numbers
        // below, so no row starts selected.
        const int current = texts != nullptr ? texts->GetCurrentLanguage() : -1;
        // The numbers are the language codes that end up in m_language, not positions: German is
        // listed third but has code 3, and Chinese is last with code 2.
        for (const auto& row : {std::make_pair("##IDS_CONFIG_LANG_ENGLISH##", 0),
                                std::make_pair("##IDS_CONFIG_LANG_SPANISH##", 1),
                                std::make_pair("##IDS_CONFIG_LANG_GERMAN##", 3),
                                std::make_pair("##IDS_CONFIG_LANG_CHINESE##", 2)})
        {
            CSettingsSwitchSlot::TSlotInitInfo slot;
            // The kind marks the radio group: rows of equal kind switch one another off, and the
            // popup's OnOptionSelected ignores rows of other kinds.
            slot.kind = 2;
            slot.textId = row.first;
            slot.value = row.second;
            slot.selected = row.second == current;
            switches.push_back(slot);
        }
        list.slotTouchMode = 2;
        Listen(CSettingsSwitchSlot::ms_Events, this, &CSettingsPopup::OnOptionSelected);
        break;
    }
    case eViewNotifications:
    {
        // Taken before the rows are filled, because their state depends on it, and kept as the
        // starting point for Tick. This is the one view that registers for ticks.
        s_notificationsApproved = AreUserApproved();
        _Register();
        SetText(m_title, Localized("##IDS_SETTINGS_NOTIFICATIONS##"));
        Show(m_backNode, true);
        const bool values[3] = {settings.m_notifsCity, settings.m_notifsTeam, settings.m_notifsManage};
        const char* const ids[3] = {"##IDS_CONFIG_PUSH_NOT_CITY##", "##IDS_CONFIG_PUSH_NOT_TEAM##",
                                    "##IDS_CONFIG_PUSH_NOT_MANAG##"};
        toggles.resize(3);
        for (int i = 0; i < 3; ++i)
        {
            toggles[i].textId = ids[i];
            // Rows 0, 1 and 2 become kinds 3, 4 and 5, which OnSettingToggled maps to the city,
            // team and management flags. The arrays of values and texts must keep the same order.
            toggles[i].kind = 3 + i;
            // A stored "on" is displayed as off while approval is lacking: stored true and
            // approved false give an off row, and the stored flag itself stays true.
            toggles[i].on = s_notificationsApproved && values[i];
        }
        list.slotTouchMode = 0;
        Listen(CSettingsToggleSlot::ms_Events, this, &CSettingsPopup::OnSettingToggled);
        break;
    }
    case eViewCredits:
        SetText(m_title, Localized("##IDS_SETTINGS_TEAM##"));
        Show(m_backNode, true);
        list.slotTouchMode = 3;
        break;
    }
    // Rows are added only after the list component has been initialised; if that fails the popup
    // still opens, with its title and buttons but no rows.
    if (m_list != nullptr && InitComponent(m_list, list))
    {
        m_list->Clear();
        for (const auto& row : menu)
            m_list->AddElement(row, false);
        for (const auto& row : toggles)
            m_list->AddElement(row, false);
        for (const auto& row : switches)
            m_list->AddElement(row, false);
        if (m_view == eViewInfo)
            m_list->AddElement(CSettingsInfoSlot::TSlotInitInfo(), false);
        if (m_view == eViewCredits)
        {
            CTextSlot::AddText(Localized("##IDS_CREDITS##"), m_list);
            // The roll begins after a delay through a callback, so the height of the text is
            // measured when the callback runs and not while the list is still being filled.
            runAction(kengine::Sequence::create(
                kengine::DelayTime::create(kCreditsDelay),
                kengine::CallFunc::create(this, kengine::callfunc_selector(&CSettingsPopup::OnCreditsRoll)), nullptr));
        }
    }
    return IsInitialised();
}

void CSettingsPopup::OnCreditsRoll()
{
    CScrollList* scroll = m_list != nullptr ? m_list->GetScrollList() : nullptr;
    kengine::Node* container = scroll != nullptr ? scroll->getContainer() : nullptr;
    if (container == nullptr)
        return;
    // Duration follows from height, so the speed is the same for any length of text: 3000 points
    // at 100 a second take 30 seconds.
    const float seconds = container->getContentSize().height / kCreditsSpeed;
    container->runAction(kengine::MoveTo::create(seconds, kengine::Point(0, 0)));
}

void CSettingsPopup::End()
{
    // Done before the initialised check, so the clock loses its pointer to this popup even when
    // the base reports it as not initialised. A second End, such as the one from the destructor,
    // finds m_ticking false and does nothing here.
    _Unregister();
    if (!IsInitialised())
        return;
    // Stops the delayed credits callback, which targets this popup and must not fire after the
    // base has been torn down.
    stopAllActions();
    CBaseCCBLayer::End();
}

void CSettingsPopup::_Register()
{
    CGameTimeMgr* clock = CGameTimeMgr::GetInstance();
    // The flag keeps the popup to one registration however often this is called. It stays false
    // when there is no clock, so a later call can try again.
    if (clock != nullptr && !m_ticking)
    {
        clock->AddTickableObj(this);
        m_ticking = true;
    }
}

void CSettingsPopup::_Unregister()
{
    if (!m_ticking)
        return;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
        clock->RemoveTickableObj(this);
    // Reset even when the clock no longer exists, so the next End does not try to remove the popup
    // again.
    m_ticking = false;
}

CSceneLayer::TDisplayConfig CSettingsPopup::GetDisplayConfig() const
{
    TDisplayConfig config = TDisplayConfig::Popup();
    // The main menu uses the plain popup configuration; the other views, pushed on top of it,
    // change the entry animation and slide the layer below. The result depends on m_view, so it is
    // meaningful after Init.
    if (m_view != eViewMain)
    {
        config.entryAnim = static_cast<ELayerEntryAnim>(1);
        config.slideBelow = true;
    }
    return config;
}

// Watches for approval being withdrawn while the notifications view is open. Rows are switched off
// silently, so the stored flags are kept; on later ticks SetState returns early because the rows
// are already off.
void CSettingsPopup::Tick()
{
    if (m_view != eViewNotifications || !s_notificationsApproved || AreUserApproved() || m_list == nullptr)
        return;
    // The loop has no count: it ends at the first index for which the list returns null.
    for (int i = 0;; ++i)
    {
        auto* row = m_list->GetElement(i);
        if (row == nullptr)
            break;
        if (auto* toggle = dynamic_cast<CSettingsToggleSlot*>(row))
            toggle->SetState(false, false);
    }
}

void CSettingsPopup::OnCloseButton(kengine::Object*, unsigned int)
{
    // Settings are written before the layers are popped, since popping to the root takes this
    // popup away together with the menu beneath it.
    StoreDeviceSettings();
    if (CGameScene* scene = Scene())
        scene->PopToRootLayer();
}

void CSettingsPopup::OnBackButton(kengine::Object*, unsigned int)
{
    // Removes just the top view, so the menu beneath shows again. Nothing is written here: changes
    // stay in memory until something calls StoreDeviceSettings.
    if (CGameScene* scene = Scene())
        scene->PopLayer(nullptr);
}

void CSettingsPopup::OnTouchReport(CBaseCCBLayer*)
{
    if (CGameService* service = CGameService::GetInstance())
        service->ReportIssue();
}

void CSettingsPopup::OnSettingToggled(CSettingsToggleSlot* row)
{
    CGlobalConfig::SDeviceSettings* settings = DeviceSettings();
    if (row == nullptr || settings == nullptr)
        return;
    CSoundMgr* sound = CSoundMgr::GetInstance();
    // The cases are the kinds given to the toggle rows in Init. The setting is recorded even when
    // there is no sound manager to apply it to.
    switch (row->GetKind())
    {
    case 0:
        settings->m_audioMusic = row->IsOn();
        if (sound != nullptr)
            sound->EnableMusic(row->IsOn());
        break;
    case 1:
        settings->m_audioFx = row->IsOn();
        if (sound != nullptr)
            sound->EnableSound(row->IsOn());
        break;
    case 3:
        // Stores what CheckNotifications returns and not the row's own state, because approval may
        // already have been denied and the row switched back.
        settings->m_notifsCity = CheckNotifications(row);
        break;
    case 4:
        settings->m_notifsTeam = CheckNotifications(row);
        break;
    case 5:
        settings->m_notifsManage = CheckNotifications(row);
        break;
    default:
        break;
    }
}

// Decides whether a notification row may be on. Off needs no approval, and neither does a platform
// without a bridge or without a need for consent; otherwise the system's earlier answer counts, or
// the player is asked.
bool CSettingsPopup::CheckNotifications(CSettingsToggleSlot* row)
{
    if (row == nullptr || !row->IsOn())
        return false;
    Notifications* bridge = NotificationsBridge();
    if (bridge == nullptr || !bridge->NeedsUserApproval())
        return true;
    // Forgotten by the row's End: an answer after the view went reaches no row.
    s_notifToggle = row;
    CSystemMgr* system = CSystemMgr::GetInstance();
    CBasicPopupImage::TBPInitInfo popup;
    popup.title = Localized("##IDS_NOTIFS_POPUP_HEADER##");
    // Once the system has asked, its decision is final for this screen: approval lets the row stay
    // on, and a denial brings an explanation instead of a new question.
    if (system != nullptr && system->UserWasAskedForNotificationsByiOS())
    {
        if (bridge->AreUserApproved())
            return true;
        popup.text = Localized("##IDS_NOTIFS_POPUP_DENIED##");
        popup.acceptText = Localized("##IDS_BT_ACCEPT##");
        CBasicPopupImage::AddPopUp(popup);
        // SetState raises no event, so switching the row back does not run OnSettingToggled again
        // from inside itself.
        row->SetState(false, false);
        return false;
    }
    popup.text = Localized("##IDS_NOTIFS_POPUP_ACEPT##");
    popup.notificationsMode = true;
    popup.notificationsAcceptText = Localized("##IDS_NOTIFS_POPUP_YES##");
    popup.notificationsRejectText = Localized("##IDS_NOTIFS_POPUP_NO##");
    popup.resultCallback = &NotificationsPopupResult;
    CBasicPopupImage::AddPopUp(popup);
    // Returns before the player has answered, so the flag is on for now and
    // NotificationsPopupResult settles the row later.
    return true;
}

void CSettingsPopup::OnOptionSelected(CSettingsSwitchSlot* row)
{
    if (row == nullptr || row->GetKind() != 2)
        return;
    if (CGlobalConfig::SDeviceSettings* settings = DeviceSettings())
        settings->m_language = row->GetValue();
    ChangeLanguage(row->GetValue());
}

void CSettingsPopup::ChangeLanguage(int language)
{
    // Kept in the popup because the confirmation is answered later, when the touched row is no
    // longer at hand.
    m_chosenLanguage = language;
    CConfirmationPopup::TBPInitInfo confirm;
    confirm.title = Localized("##IDS_CONFIG_LANG_POPUP_HEADER##");
    confirm.text = Localized("##IDS_CONFIG_LANG_POPUP_DESC##");
    confirm.acceptText = Localized("##IDS_BT_ACCEPT##");
    confirm.cancelText = Localized("##IDS_BT_BACK##");
    CVexaLatentObject* result = CConfirmationPopup::AddPopUp(confirm);
    // Waits only for an answer still to come; a result that is already settled when the popup
    // returns it leads to no change of language.
    if (result->IsPending())
        Await(result, this, &CSettingsPopup::OnLanguageChangeAcceptedCB);
}

void CSettingsPopup::OnLanguageChangeAcceptedCB(CVexaLatentObject* result)
{
    // The state is tested before the value: a failed result has no answer to read, and a succeeded
    // one with false means the player declined.
    if (!result->IsSucceeded() || !static_cast<TVexaLatentResult<bool>*>(result)->GetResult())
        return;
    if (CGlobalConfig::SDeviceSettings* settings = DeviceSettings())
        settings->m_language = m_chosenLanguage;
    // The choice is recorded and written before the texts are initialised, because Init takes no
    // language argument.
    StoreDeviceSettings();
    if (CLocalizationMgr* texts = CLocalizationMgr::GetInstance())
        texts->Init();
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return;
    VexaLogger("INFO", "CSettingsPopup: language %d chosen; the hub is built again", m_chosenLanguage);
    // Caches go first, so the new city scene is built after they have been emptied and not from
    // what was cached under the old language.
    director->ClearCaches();
    CGameScene* city = CGameScene::CreateAndInit<CCityScene>(CGameScene::TInitInfo());
    // When the scene cannot be created the current one stays. Replacing comes last, since this
    // popup belongs to a scene that is being left and its members should not be touched
    // afterwards.
    if (city != nullptr)
        director->ReplaceScene(city);
}

kengine::SEL_ControlHandler CSettingsPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CSettingsPopup::OnCloseButton);
    if (Is(name, "onBack"))
        return kengine::cccontrol_selector(&CSettingsPopup::OnBackButton);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CSettingsPopup::GetMemberTable() const
{
    // Built once and shared by all instances, as it holds pointers to members and not addresses.
    // The strings must match the names in the layout; the code checks the bound pointers for null
    // before using them.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CSettingsPopup::m_title),
        Member("reportarLbl", &CSettingsPopup::m_report),
        Member("versionLbl", &CSettingsPopup::m_version),
        Member("nodeAtrasButton", &CSettingsPopup::m_backNode),
        Member("atrasButton", &CSettingsPopup::m_back),
        Member("closeButton", &CSettingsPopup::m_close),
        Member("list", &CSettingsPopup::m_list),
    };
    return &kMembers;
}

// --- Menu row ---------------------------------------------------------------------------------

CSettingsSlot::~CSettingsSlot()
{
    End();
}

bool CSettingsSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_kind = record != nullptr ? record->kind : 0;
    // Host scripts tap a row by its kind.
    setName("settingsRow" + std::to_string(m_kind));
    // Indexed by kind, so the six entries must follow the kind numbers and not the order on
    // screen; the range test below guards the lookup.
    static const char* const kIcons[] = {
        "grpEsp_iconaccountsetting@2x.png", "grpEsp_iconsoundsetting@2x.png",
        "grpEsp_iconinfosetting@2x.png",    "grpEsp_iconaccountsetting@2x.png",
        "grpEsp_iconnotificationsetting@2x.png", "grpEsp_iconcreditssettings@2x.png"};
    Show(m_languageIcon, m_kind == 3);
    if (m_iconContainer != nullptr && m_kind >= 0 && m_kind <= 5)
    {
        // Removes the sprite of an earlier Init, so a row initialised twice does not show two
        // icons.
        if (m_iconSprite != nullptr)
            m_iconSprite->removeFromParent();
        m_iconSprite = kengine::Sprite::createWithSpriteFrameName(kIcons[m_kind]);
        if (m_iconSprite != nullptr)
            m_iconContainer->addChild(m_iconSprite);
    }
    SetText(m_name, Localized(record != nullptr ? record->textId.c_str() : ""));
    return IsInitialised();
}

void CSettingsSlot::End()
{
    // Runs even when the row is not initialised; the pointer is then set to null, so a second End
    // skips it.
    if (m_iconSprite != nullptr)
        m_iconSprite->removeFromParent();
    m_iconSprite = nullptr;
    if (!IsInitialised())
        return;
    CBaseCCBSlot::End();
}

void CSettingsSlot::OnTouch()
{
    // Kind 0 has no settings view of its own and goes to the account popups; the other kinds are
    // used directly as view numbers.
    if (m_kind == 0)
    {
        OnManageAcount(eManageFromSettings);
        return;
    }
    CSettingsPopup::TPopupInitInfo view;
    view.view = m_kind;
    CSettingsPopup::ShowPopUp(view);
}

// Picks the account popup in a fixed order: a known login opens the account page; otherwise, with
// no pending e-mail, the management popup; otherwise the popup that takes the code, for a
// registration or for a password change. A login therefore wins over an unfinished request.
void CSettingsSlot::OnManageAcount(TManageSource source)
{
    const bool fromSettings = source == eManageFromSettings;
    VexaServer::CVexaServer* server = accountfamily::Server();
    CUserInfo* user = accountfamily::LoggedUser();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    const std::string nick = main != nullptr ? main->GetNick() : std::string();
    const VexaServer::SUserAuthentication* login =
        user != nullptr ? user->FindAuthentication(CUserInfo::kAuthEmail) : nullptr;
    // Without an e-mail login, an account marked with KTAccountByLogin set to "true" is
    // represented by its internal login, whose id is then shown as the e-mail.
    if (login == nullptr && user != nullptr)
    {
        const auto byLogin = user->m_customProperties.find("KTAccountByLogin");
        if (byLogin != user->m_customProperties.end() && byLogin->second == "true")
            login = user->FindAuthentication(CUserInfo::kAuthInternal);
    }
    // A login alone is not enough: with no server the flow continues as if the player had none.
    if (server != nullptr && login != nullptr)
    {
        CMyAccountPopup::TPopupInitInfo account;
        account.email = login->m_strId;
        account.nick = nick;
        account.fromSettings = fromSettings;
        CMyAccountPopup::ShowPopUp(account);
        return;
    }
    const std::string pending = accountfamily::PendingEmail();
    if (pending.empty())
    {
        CAccountManagePopup::TPopupInitInfo manage;
        manage.fromSettings = fromSettings;
        CAccountManagePopup::ShowPopUp(manage);
        return;
    }
    if (accountfamily::PendingIsRegistration())
    {
        CConfirmRegisterPopup::TPopupInitInfo confirm;
        confirm.email = pending;
        bool noCommercial = false;
        // Just the exact text "true" counts as a refusal of commercial mail; a missing user or
        // property gives false.
        if (user != nullptr)
            noCommercial = user->m_customProperties["noCommercial"] == "true";
        confirm.noCommercial = noCommercial;
        // No creation popup lies beneath on this path, so the confirmation has to open one itself
        // if the player wants another code or address.
        confirm.reopenCreation = true;
        confirm.slideBelow = fromSettings;
        CConfirmRegisterPopup::ShowPopUp(confirm);
        return;
    }
    CChangePasswordWithCodePopup::TPopupInitInfo code;
    code.email = pending;
    code.slideBelow = fromSettings;
    CChangePasswordWithCodePopup::ShowPopUp(code);
}

const CBaseCCBLayer::TMemberTable* CSettingsSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("name_v2", &CSettingsSlot::m_name),
        Member("iconContainer", &CSettingsSlot::m_iconContainer),
        Member("iconIdioma", &CSettingsSlot::m_languageIcon),
        Member("pressedEffect", &CSettingsSlot::m_pressed),
    };
    return &kMembers;
}

// --- Radio row --------------------------------------------------------------------------------

CSettingsSwitchSlot::~CSettingsSwitchSlot()
{
    End();
}

bool CSettingsSwitchSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const TSlotInitInfo own = record != nullptr ? *record : TSlotInitInfo();
    m_kind = own.kind;
    m_value = own.value;
    // Sets the initial mark directly and without an event, so building the list does not look like
    // a choice by the player.
    _Select(own.selected);
    SetText(m_name, Localized(own.textId.c_str()));
    // Radio rows listen to the same event they raise; this is how the previously selected row
    // learns that it has to switch off.
    Listen(ms_Events, this, &CSettingsSwitchSlot::OnOptionSelected);
    return IsInitialised();
}

void CSettingsSwitchSlot::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBSlot::End();
}

void CSettingsSwitchSlot::_Select(bool selected)
{
    m_selected = selected;
    Show(m_point, selected);
}

void CSettingsSwitchSlot::OnTouch()
{
    // Touching the selected row does nothing, so the choice cannot be cleared and the language
    // question is not raised for it.
    if (m_selected)
        return;
    _Select(true);
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_TAB, false);
    // Raised after this row has marked itself, so listeners see it as selected.
    ms_Events(this);
}

void CSettingsSwitchSlot::OnOptionSelected(CSettingsSwitchSlot* other)
{
    // With English selected, touching Spanish raises the event: the English row sees another row
    // of its kind and clears its mark, the Spanish row recognises itself and stays, and the rest
    // are already off.
    if (m_selected && other != nullptr && other != this && other->GetKind() == m_kind)
        _Select(false);
}

const CBaseCCBLayer::TMemberTable* CSettingsSwitchSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("name_v2", &CSettingsSwitchSlot::m_name),
        Member("selectpoint", &CSettingsSwitchSlot::m_point),
    };
    return &kMembers;
}

// --- On/off row -------------------------------------------------------------------------------

CSettingsToggleSlot::~CSettingsToggleSlot()
{
    End();
}

bool CSettingsToggleSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const TSlotInitInfo own = record != nullptr ? *record : TSlotInitInfo();
    m_kind = own.kind;
    SetText(m_name, Localized(own.textId.c_str()));
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(m_highlight))
        rgba->setOpacity(0);
    // The row starts with the look of "off" whatever its value; m_on is only remembered here, and
    // onEnter brings the look into line with it.
    SetText(m_state, Localized("##IDS_CONFIG_OPTION_OFF##"));
    m_on = own.on;
    return IsInitialised();
}

void CSettingsToggleSlot::onEnter()
{
    CBaseCCBSlot::onEnter();
    // Forced because the value equals m_on already, and without that SetState would return early
    // and leave an "on" row looking off.
    SetState(m_on, true);
}

void CSettingsToggleSlot::End()
{
    // Must precede the initialised check, so the answer to a notification question never finds a
    // pointer to a row that has ended.
    if (CSettingsPopup::s_notifToggle == this)
        CSettingsPopup::s_notifToggle = nullptr;
    if (!IsInitialised())
        return;
    CBaseCCBSlot::End();
}

void CSettingsToggleSlot::InitButtons()
{
    if (m_button != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CSettingsToggleSlot::OnToggle));
        // The button is told which list it sits in, as a toggle shares its area with the
        // scrolling.
        button.scrollLayer = GetScrollList();
        InitComponent(m_button, button);
    }
}

void CSettingsToggleSlot::OnToggle(kengine::Object*, unsigned int)
{
    // The state changes before the event, because listeners read the new value through IsOn.
    SetState(!m_on, false);
    ms_Events(this);
}

// Changes the look and the value but raises no event, which lets the popup and the notification
// answer correct a row without starting OnSettingToggled.
void CSettingsToggleSlot::SetState(bool on, bool forced)
{
    if (!forced && on == m_on)
        return;
    m_on = on;
    SetText(m_state, Localized(on ? "##IDS_CONFIG_OPTION_ON##" : "##IDS_CONFIG_OPTION_OFF##"));
    if (m_highlight != nullptr)
    {
        // Ends a fade still running from an earlier change, so two quick toggles do not pull the
        // opacity in opposite directions.
        m_highlight->stopAllActions();
        m_highlight->runAction(kengine::FadeTo::create(0.2f, on ? 255 : 0));
    }
    RunAnimation(on ? "On" : "Off");
}

kengine::SEL_ControlHandler CSettingsToggleSlot::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onToggle"))
        return kengine::cccontrol_selector(&CSettingsToggleSlot::OnToggle);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CSettingsToggleSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("name_v2", &CSettingsToggleSlot::m_name),
        Member("onoff", &CSettingsToggleSlot::m_state),
        Member("highlight", &CSettingsToggleSlot::m_highlight),
        Member("btn_toggle", &CSettingsToggleSlot::m_button),
    };
    return &kMembers;
}

// --- Legal information row --------------------------------------------------------------------

CSettingsInfoSlot::~CSettingsInfoSlot()
{
    End();
}

bool CSettingsInfoSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    SetText(m_description, Localized("##IDS_COND_LABEL_DESC##"));
    SetText(m_descriptionInfo, Localized("##IDS_COND_LABEL_INFO##"));
    using Info = CCustomButton::TCustomButtonInitInfo;
    // This button gets a text but no handler, and is then hidden and disabled, so of the three
    // document buttons the player can use privacy and terms.
    InitComponent(m_eula, Info(this, "##IDS_COND_BUTTON_EULA##", nullptr));
    if (m_eula != nullptr)
    {
        m_eula->setVisible(false);
        m_eula->setEnabled(false);
    }
    InitComponent(m_privacy, Info(this, "##IDS_COND_BUTTON_PRIVACY##",
                                  kengine::cccontrol_selector(&CSettingsInfoSlot::OnPrivacy)));
    InitComponent(m_terms,
                  Info(this, "##IDS_COND_BUTTON_TERMS##", kengine::cccontrol_selector(&CSettingsInfoSlot::OnTerms)));
    return IsInitialised();
}

void CSettingsInfoSlot::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBSlot::End();
}

void CSettingsInfoSlot::OnPrivacy(kengine::Object*, unsigned int)
{
    // The link is read at the moment of the touch, so the row keeps no copy; the last two
    // arguments name the caller and the kind of link.
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    safelink::OpenConfigured(config != nullptr ? config->GetGameSettings().m_privacity_link : std::string(),
                             "CSettingsInfoSlot", "privacy");
}

void CSettingsInfoSlot::OnTerms(kengine::Object*, unsigned int)
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    safelink::OpenConfigured(config != nullptr ? config->GetGameSettings().m_terms_link : std::string(),
                             "CSettingsInfoSlot", "terms");
}

const CBaseCCBLayer::TMemberTable* CSettingsInfoSlot::GetMemberTable() const
{
    // The names must match the layout. The hidden button is listed as well, because Init reaches
    // it through this binding in order to hide it.
    static const TMemberTable kMembers = {
        Member("descripcion", &CSettingsInfoSlot::m_description),
        Member("descripcioninf", &CSettingsInfoSlot::m_descriptionInfo),
        Member("eulabtn", &CSettingsInfoSlot::m_eula),
        Member("privacybtn", &CSettingsInfoSlot::m_privacy),
        Member("terminosbtn", &CSettingsInfoSlot::m_terms),
    };
    return &kMembers;
}

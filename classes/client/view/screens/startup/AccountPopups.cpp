/*
 * Builds and drives two popups of the account screens, a message with one button and the player's
 * account details. One template takes, initialises and pushes both; it logs and gives null when
 * there is no scene or layer or when Init refuses. Layout names are tied to members by a table and
 * to handlers by a resolver. The message popup reports its button through a static event. The
 * account popup opens CChangePopup, waits for its result and copies the nick it gets into its own
 * text and label, while a pointer to the pending result blocks a second change.
 */
#include "view/screens/startup/AccountPopups.h"

#include "view/screens/startup/ChangePopup.h"
#include "view/screens/startup/PasswordPopups.h"

#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "system/core/VexaLogger.h"

#include <cstring>

using layoutmembers::Is;

// One event for the class and not one for each popup, so a listener hears the button of whichever
// message popup is accepted and should stop listening once it has its answer, as CChangePopup
// does.
TVexaEvent<CLoginBasicPopup> CLoginBasicPopup::ms_events;

namespace
{
template <class T> T* PushOnCurrentScene(const CSceneLayer::TInitInfo& info)
{
    CGameScene* scene = popupopener::CurrentScene();
    // No layer is taken without a scene, so a non-null popup also means a non-null scene and the
    // push below needs no test of its own. Init comes before the push, so a popup that fails to
    // initialise never gets on the stack.
    T* popup = scene != nullptr ? popupopener::TakeLayer<T>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
    {
        VexaLogger("ERROR", "%s: the popup cannot be opened", T::kCCBClassName);
        return nullptr;
    }
    scene->PushLayer(popup, false);
    return popup;
}

} // namespace

// --- Message popup --------------------------------------------------------------------------

CLoginBasicPopup* CLoginBasicPopup::AddPopUp(const TBPInitInfo& info)
{
    return PushOnCurrentScene<CLoginBasicPopup>(info);
}

CLoginBasicPopup::~CLoginBasicPopup()
{
    End();
}

bool CLoginBasicPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    const auto* record = dynamic_cast<const TBPInitInfo*>(&info);
    SetText(m_text, record != nullptr ? record->text : std::string());
    if (m_button != nullptr)
        InitButton(m_button, popupopener::Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return IsInitialised();
}

void CLoginBasicPopup::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CLoginBasicPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

// The retain keeps the popup alive through the pop, which may drop the last other reference, and
// through the event, whose listeners get this pointer. The release must stay last, as the object
// may be gone after it.
void CLoginBasicPopup::OnAccept(kengine::Object*, unsigned int)
{
    // Off the stack first: a listener that pops again removes the layer below.
    retain();
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
    ms_events(this);
    release();
}

kengine::SEL_ControlHandler CLoginBasicPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CLoginBasicPopup::OnAccept);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CLoginBasicPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("btn_simple", &CLoginBasicPopup::m_button),
        Member("descripcionTxt_v2", &CLoginBasicPopup::m_text),
    };
    return &kMembers;
}

// --- My account -----------------------------------------------------------------------------

void CMyAccountPopup::ShowPopUp(const TPopupInitInfo& info)
{
    PushOnCurrentScene<CMyAccountPopup>(info);
}

CMyAccountPopup::~CMyAccountPopup()
{
    End();
}

bool CMyAccountPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    setTouchEnabled(false);
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    // A record of another type falls back to the defaults: empty nick and e-mail, and fromSettings
    // true, which makes GetDisplayConfig choose the covering form. The members get copies, since
    // the caller's record need not outlive this call.
    const TPopupInitInfo own = record != nullptr ? *record : TPopupInitInfo();
    m_nick = own.nick;
    m_email = own.email;
    m_fromSettings = own.fromSettings;
    SetText(m_title, popupopener::Localized("##IDS_MYACCOUNT_TITLE##"));
    SetText(m_nickCaption, popupopener::Localized("##IDS_MYACCOUNT_NICKLABEL##"));
    SetText(m_nickLabel, m_nick);
    SetText(m_mailCaption, popupopener::Localized("##IDS_MYACCOUNT_EMAILLABEL##"));
    SetText(m_mailLabel, m_email);
    InitButton(m_changeNick, popupopener::Localized("##IDS_MYACCOUNT_CHANGENICKBUTTON##").c_str(), nullptr);
    InitButton(m_changeMail, popupopener::Localized("##IDS_MYACCOUNT_CHANGEEMAILBUTTON##").c_str(), nullptr);
    InitButton(m_changePassword, popupopener::Localized("##IDS_MYACCOUNT_CHANGEPASSWORDBUTTON##").c_str(), nullptr);
    if (m_changeMail != nullptr)
        m_changeMail->setVisible(false);
    InitButton(m_close, "", nullptr);
    InitButton(m_back, "", nullptr);
    return IsInitialised();
}

void CMyAccountPopup::End()
{
    // The base End drops the nick change's handler when it has not answered.
    m_pChanging = nullptr;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CMyAccountPopup::GetDisplayConfig() const
{
    // From the settings it comes in as a screen would; otherwise it stands over the layer below.
    return m_fromSettings ? TDisplayConfig::CoveringPopup(true) : TDisplayConfig::Popup();
}

void CMyAccountPopup::OnCloseButton(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopToRootLayer();
}

void CMyAccountPopup::OnBackButton(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

void CMyAccountPopup::OnChangeNickButton(kengine::Object*, unsigned int)
{
    if (m_pChanging != nullptr)
        return;
    CChangePopup::TPopupInitInfo info;
    // The current nick goes along as the starting text, which is also what CChangePopup answers if
    // the player leaves it without a change. The ids stay unlocalised, as that popup looks them up
    // itself.
    info.text = m_nick;
    info.titleId = "##IDS_CHANGENICK_TITLE##";
    info.captionId = "##IDS_CHANGENICK_NICKLABEL##";
    info.descriptionId = "##IDS_CHANGENICK_DESCRIPTION##";
    CVexaLatentObject* result = CChangePopup::ShowPopUp(info);
    if (!result->IsPending())
        return;
    // Noted before Await, so a callback that ran at once would still be the last to write the
    // pointer and leave it null.
    m_pChanging = result;
    Await(result, this, &CMyAccountPopup::OnNickChangedCB);
}

void CMyAccountPopup::OnNickChangedCB(CVexaLatentObject* result)
{
    // Cleared on failure too, or the next tap would be ignored.
    m_pChanging = nullptr;
    if (!result->IsSucceeded())
        return;
    // The downcast holds because the only result awaited with this callback is the string result
    // of CChangePopup::ShowPopUp. With the nick Ana, a player who just goes back yields Ana again
    // and the label is rewritten unchanged.
    m_nick = static_cast<TVexaLatentResult<std::string>*>(result)->GetResult();
    SetText(m_nickLabel, m_nick);
}

void CMyAccountPopup::OnChangeMailButton(kengine::Object*, unsigned int) {}

void CMyAccountPopup::OnChangePasswordButton(kengine::Object*, unsigned int)
{
    CChangePasswordPopup::TPopupInitInfo change;
    change.flag = m_fromSettings;
    CChangePasswordPopup::ShowPopUp(change);
}

kengine::SEL_ControlHandler CMyAccountPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CMyAccountPopup::OnCloseButton);
    if (Is(name, "onBack"))
        return kengine::cccontrol_selector(&CMyAccountPopup::OnBackButton);
    if (Is(name, "onChangeNick"))
        return kengine::cccontrol_selector(&CMyAccountPopup::OnChangeNickButton);
    if (Is(name, "onChangeEmail"))
        return kengine::cccontrol_selector(&CMyAccountPopup::OnChangeMailButton);
    if (Is(name, "onChangePassword"))
        return kengine::cccontrol_selector(&CMyAccountPopup::OnChangePasswordButton);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CMyAccountPopup::GetMemberTable() const
{
    // The layout's names do not tell the roles: label01_lbl and label02_lbl are the captions,
    // nick_lbl and label03_lbl the values.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CMyAccountPopup::m_title),
        Member("label01_lbl", &CMyAccountPopup::m_nickCaption),
        Member("nick_lbl", &CMyAccountPopup::m_nickLabel),
        Member("label02_lbl", &CMyAccountPopup::m_mailCaption),
        Member("label03_lbl", &CMyAccountPopup::m_mailLabel),
        Member("cambiarNickButton", &CMyAccountPopup::m_changeNick),
        Member("cambiarCorreoButton", &CMyAccountPopup::m_changeMail),
        Member("cambiarPasswordButton", &CMyAccountPopup::m_changePassword),
        Member("closeButton", &CMyAccountPopup::m_close),
        Member("atrasButton", &CMyAccountPopup::m_back),
    };
    return &kMembers;
}

/*
 * Runs three account popups: a menu, a login to an existing account and a form that adds a login
 * name and password. The menu opens other popups and answers nobody, while the other two each
 * settle a static result shared by their class. m_owing marks that an instance still has to settle
 * it, so it is answered once, by a button, a server reply or End. Input is locked while a server
 * request runs, and a refused request leaves the popup open for another try.
 */
#include "view/screens/startup/AccountManagePopups.h"

#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/PasswordPopups.h"
#include "view/screens/startup/RegisterPopups.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "server/UserInfo.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <cstdio>

using layoutmembers::Is;
namespace af = accountfamily;
using VexaServer::CUserInfo;
using VexaServer::SUserAuthentication;

// One result per class, not per popup, so it outlives the popup that answers it. This is why the
// opener turns down a second popup while the first is pending.
TVexaLatentResult<bool> CAccountAssociatePopup::ms_LatentResult;
CVexaLatentResult CAccountCreateLoginPasswordPopup::m_LatentResult;

// --- Management -------------------------------------------------------------------------------

void CAccountManagePopup::ShowPopUp(const TPopupInitInfo& info)
{
    CGameScene* scene = OpeningScene(eOnCurrentScene);
    CAccountManagePopup* popup = scene != nullptr ? TakeLayer<CAccountManagePopup>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
    {
        VexaLogger("ERROR", "%s: the popup cannot be opened", kCCBClassName);
        return;
    }
    scene->PushLayer(popup, false);
}

CAccountManagePopup::~CAccountManagePopup()
{
    // Cleans up a popup destroyed without a prior End. After a normal End the layer is no longer
    // initialised and the call returns early.
    End();
}

bool CAccountManagePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    // A caller may pass the plain base record; the cast then yields null and the defaults are used
    // instead of reading fields that are not there.
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    m_info = record != nullptr ? *record : TPopupInitInfo();
    SetText(m_title, Localized("##IDS_MNGACCOUNT_TITLE##"));
    SetText(m_header, Localized("##IDS_MNGACCOUNT_HEADER##"));
    SetText(m_benefitsHeader, Localized("##IDS_MNGACCOUNT_BENEFITSHEADER##"));
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    char gems[16];
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and the
    // terminator. Without a configuration the amount shown is 50, and both texts below use the
    // same number.
    std::snprintf(gems, sizeof(gems), "%d", config != nullptr ? config->GetGameSettings().m_accountCreationGems : 50);
    SetLocalizedText(m_benefits, "##IDS_MNGACCOUNT_BENEFITS##", {gems});
    SetLocalizedText(m_gift, "##IDS_PREMIUM_REGISTER_GIFT##", {gems});
    using Info = CCustomButton::TCustomButtonInitInfo;
    // These buttons get their handlers here in code, unlike those of the two popups below, whose
    // handlers are found by name through onResolveCCBCCControlSelector.
    InitComponent(m_create, Info(this, "##IDS_MNGACCOUNT_CREATE##",
                                 kengine::cccontrol_selector(&CAccountManagePopup::OnCreate)));
    InitComponent(m_alreadyHave, Info(this, "##IDS_MNGACCOUNT_IALREADYHAVE##",
                                      kengine::cccontrol_selector(&CAccountManagePopup::OnAlreadyHave)));
    InitComponent(m_guest, Info(this, "##IDS_MNGACCOUNT_CONTINUEASGUEST##",
                                kengine::cccontrol_selector(&CAccountManagePopup::OnGuest)));
    InitComponent(m_back, Info(this, "", kengine::cccontrol_selector(&CAccountManagePopup::OnBack)));
    return IsInitialised();
}

void CAccountManagePopup::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CAccountManagePopup::GetDisplayConfig() const
{
    // Depends on m_info, which Init fills, so it gives the right answer only after Init. ShowPopUp
    // keeps that order by pushing the layer last.
    return m_info.fromSettings ? TDisplayConfig::CoveringPopup(true) : TDisplayConfig::Popup();
}

void CAccountManagePopup::OnCreate(kengine::Object*, unsigned int)
{
    CAccountCreatePopup::TPopupInitInfo create;
    create.noCommercial = false;
    CAccountCreatePopup::ShowPopUp(create);
}

void CAccountManagePopup::OnAlreadyHave(kengine::Object*, unsigned int)
{
    // The returned result is not awaited: a successful login replaces the whole scene, this menu
    // included, and a closed popup just uncovers it again.
    CAccountAssociatePopup::ShowPopUp(CAccountAssociatePopup::TPopupInitInfo());
}

void CAccountManagePopup::OnGuest(kengine::Object*, unsigned int)
{
    af::Pop();
}

void CAccountManagePopup::OnBack(kengine::Object*, unsigned int)
{
    af::Pop(this);
}

const CBaseCCBLayer::TMemberTable* CAccountManagePopup::GetMemberTable() const
{
    // Ties the names used in the layout file to the members. A name changed on one side alone
    // leaves its member unbound. The table is static, so the returned pointer stays valid.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CAccountManagePopup::m_title),
        Member("header_lbl", &CAccountManagePopup::m_header),
        Member("benefits_header_lbl", &CAccountManagePopup::m_benefitsHeader),
        Member("benefits_lbl", &CAccountManagePopup::m_benefits),
        Member("descuentoLbl", &CAccountManagePopup::m_gift),
        Member("atrasButton", &CAccountManagePopup::m_back),
        Member("crearCuentaButton", &CAccountManagePopup::m_create),
        Member("yaTengoCuentaButton", &CAccountManagePopup::m_alreadyHave),
        Member("continuarButton", &CAccountManagePopup::m_guest),
    };
    return &kMembers;
}

// --- Association ------------------------------------------------------------------------------

TVexaLatentResult<bool>* CAccountAssociatePopup::ShowPopUp(const TPopupInitInfo& info)
{
    return popupopener::Open<CAccountAssociatePopup>(ms_LatentResult, info);
}

CAccountAssociatePopup::~CAccountAssociatePopup()
{
    End();
}

bool CAccountAssociatePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    // Nothing is owed yet, so a popup whose Init fails does not answer the shared result from its
    // End.
    m_owing = false;
    SetText(m_title, Localized("##IDS_ASSOCACCOUNT_TITLE##"));
    SetText(m_emailLabel, af::EmailLabel());
    af::InitBox(this, m_email, af::eBoxEmail);
    SetText(m_passLabel, Localized("##IDS_PASS_LABEL##"));
    // Empty, with the default text as its place-holder: only what the player types is sent.
    af::InitBox(this, m_password, af::eBoxPassword);
    // The null handler leaves the press to the selector the layout names, such as "onRemember";
    // the call here gives the button its text.
    InitButton(m_remember, Localized("##IDS_ASSOCACCOUNT_PASSREMEMBER##").c_str(), nullptr);
    InitButton(m_close, "", nullptr);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    Listen(CLoginBasicPopup::ms_events, this, &CAccountAssociatePopup::OnMessageClosed);
    return IsInitialised();
}

void CAccountAssociatePopup::End()
{
    // Released ahead of the check below, so the input comes back even when the layer is not
    // initialised.
    m_lock.Release();
    if (!IsInitialised())
        return;
    // A popup that goes without an answer, for example with its scene, fails the result with -1,
    // so the opener is not left waiting. After _Answer nothing is owed and this is skipped.
    if (m_owing && ms_LatentResult.IsPending())
        ms_LatentResult.ResolveWithResult(false, false, -1);
    m_owing = false;
    CBaseCCBLayer::End();
}

// Both values count as success: true for a completed login, false for a player who closed the
// popup. An opener must therefore read the value as well as the status. Calling it again has no
// effect, as m_owing is cleared.
void CAccountAssociatePopup::_Answer(bool value)
{
    if (m_owing && ms_LatentResult.IsPending())
        ms_LatentResult.ResolveWithResult(true, value);
    m_owing = false;
}

void CAccountAssociatePopup::OnAccept(kengine::Object*, unsigned int)
{
    const std::string email = af::BoxText(m_email);
    if (!Utils::EmailValid(email))
    {
        af::ShowError("##IDS_LOGINERROR_EMAIL_INVALID##");
        return;
    }
    const std::string password = af::BoxText(m_password);
    // Checked just for being empty. The password belongs to an existing account, so the server
    // decides whether it is right, whereas a new one has to pass Utils::PasswordValid in the form
    // below.
    if (password.empty())
    {
        af::ShowError("##IDS_LOGINERROR_PASS_INVALID##");
        return;
    }
    VexaServer::CVexaServer::SLoginCredentials credentials;
    credentials.m_strAuthType = CUserInfo::kAuthEmail;
    credentials.m_strAuthId = email;
    credentials.m_strPassword = password;
    CVexaLatentObject* result = af::SwitchAccount(credentials, "CAccountAssociatePopup");
    // A result that is not pending was refused at once or is already over, so there is no reply to
    // wait for and the input is not locked.
    if (!result->IsPending())
        return;
    // Locked before the wait begins, so that the Release in OnLoggedInCB finds a lock to give back
    // even if the reply comes immediately.
    m_lock.Take();
    Await(result, this, &CAccountAssociatePopup::OnLoggedInCB);
}

void CAccountAssociatePopup::OnLoggedInCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        // One text covers all failure codes. The popup stays open and still owes its result, so
        // the player can correct the entry and press accept again.
        af::ShowError("##IDS_STARTUP_INVALID_CREDENTIALS##");
        return;
    }
    // The popup does not pop itself here: the switcher resolves this result first and then
    // replaces the scene that holds the popup.
    _Answer(true);
}

void CAccountAssociatePopup::OnClose(kengine::Object*, unsigned int)
{
    // Popping may drop the last reference to the popup, and _Answer still reads its members, so it
    // is held until both are done.
    retain();
    af::Pop(this);
    _Answer(false);
    release();
}

void CAccountAssociatePopup::OnRemember(kengine::Object*, unsigned int)
{
    CForgotPasswordPopup::TPopupInitInfo forgot;
    // Carries over the address typed so far, even an incomplete one, so the player need not enter
    // it again.
    forgot.email = af::BoxText(m_email);
    CForgotPasswordPopup::ShowPopUp(forgot);
}

kengine::SEL_ControlHandler CAccountAssociatePopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CAccountAssociatePopup::OnClose);
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CAccountAssociatePopup::OnAccept);
    if (Is(name, "onRemember"))
        return kengine::cccontrol_selector(&CAccountAssociatePopup::OnRemember);
    // A name that is not listed gets no handler, so a handler renamed in the layout has to be
    // renamed here too.
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CAccountAssociatePopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_lbl", &CAccountAssociatePopup::m_title),
        Member("email_lbl", &CAccountAssociatePopup::m_emailLabel),
        Member("input01", &CAccountAssociatePopup::m_email, eSub),
        Member("pass_lbl", &CAccountAssociatePopup::m_passLabel),
        Member("input02", &CAccountAssociatePopup::m_password, eSub),
        Member("blabla_lbl", &CAccountAssociatePopup::m_remember),
        Member("closeButton", &CAccountAssociatePopup::m_close),
        Member("aceptarButton", &CAccountAssociatePopup::m_accept),
    };
    return &kMembers;
}

// --- Login name -------------------------------------------------------------------------------

CVexaLatentResult* CAccountCreateLoginPasswordPopup::ShowPopUp(const TPopupInitInfo& info)
{
    return af::Open<CAccountCreateLoginPasswordPopup>(m_LatentResult, info);
}

CAccountCreateLoginPasswordPopup::~CAccountCreateLoginPasswordPopup()
{
    End();
}

bool CAccountCreateLoginPasswordPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    // Cleared for the same reason as in the association popup: a failed Init must leave the shared
    // result alone.
    m_owing = false;
    SetText(m_title, Localized("##IDS_ADD_LOGIN_PASS_TITLE##"));
    SetText(m_loginLabel, Localized("##IDS_LOGIN_LABEL##"));
    af::InitBox(this, m_login, af::eBoxLogin);
    SetText(m_passLabel, Localized("##IDS_NEW_PASS_LABEL##"));
    af::InitBox(this, m_password, af::eBoxPassword);
    SetText(m_confirmLabel, Localized("##IDS_NEW_PASS_CONFIRM_LABEL##"));
    // The same kind as the password box, so both have the limit of 25 characters and the same
    // character class, and a long password is not cut differently in the two.
    af::InitBox(this, m_confirm, af::eBoxPassword);
    SetText(m_blabla, Localized("##IDS_CREATEACOUNT_LOGIN_PASS_DESC##"));
    InitButton(m_close, "", nullptr);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return IsInitialised();
}

void CAccountCreateLoginPasswordPopup::End()
{
    m_lock.Release();
    if (!IsInitialised())
        return;
    // This is also how closing is reported: OnClose pops the popup without resolving, and the
    // result fails here with -1.
    if (m_owing && m_LatentResult.IsPending())
        m_LatentResult.Resolve(false, -1);
    m_owing = false;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CAccountCreateLoginPasswordPopup::GetDisplayConfig() const
{
    return TDisplayConfig::CoveringPopup(false);
}

void CAccountCreateLoginPasswordPopup::OnAccept(kengine::Object*, unsigned int)
{
    const std::string login = af::BoxText(m_login);
    const std::string password = af::BoxText(m_password);
    if (!Utils::LoginValid(login))
    {
        af::ShowError("##IDS_LOGINERROR_EMAIL_INVALID##");
        return;
    }
    // Compared before the password rules, so two entries that differ are reported as a mismatch
    // even when neither would pass PasswordValid.
    if (password != af::BoxText(m_confirm))
    {
        af::ShowError("##IDS_LOGINERROR_PASS_MISMATCH##");
        return;
    }
    if (!Utils::PasswordValid(password))
    {
        af::ShowError("##IDS_LOGINERROR_PASS_INVALID##");
        return;
    }
    VexaServer::CVexaServer* server = af::Server();
    if (server == nullptr)
    {
        af::ShowError("##IDS_LOGIN_ALREADY_EXISTS##");
        return;
    }
    // Blocks a second press of accept while the request is running; OnAttachedCB and End both give
    // the lock back.
    m_lock.Take();
    Await(server->ChangeUserInternalToken(login, password), this, &CAccountCreateLoginPasswordPopup::OnAttachedCB);
}

void CAccountCreateLoginPasswordPopup::OnAttachedCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        // The result is left pending, so the player can try another name in the same popup.
        af::ShowError("##IDS_LOGIN_ALREADY_EXISTS##");
        return;
    }
    // Held because the opener's reaction to the result, or the pop, may release the popup while it
    // is still in use. The result is resolved and m_owing cleared before the pop, so an End that
    // follows cannot report a failure on top of the success.
    retain();
    if (m_owing && m_LatentResult.IsPending())
        m_LatentResult.Resolve(true);
    m_owing = false;
    af::Pop(this);
    release();
}

void CAccountCreateLoginPasswordPopup::OnClose(kengine::Object*, unsigned int)
{
    // The result keeps its status: the opener hears of it when the popup has gone.
    af::Pop(this);
}

kengine::SEL_ControlHandler CAccountCreateLoginPasswordPopup::onResolveCCBCCControlSelector(kengine::Object*,
                                                                                           const char* name)
{
    // Covers the two buttons that Init sets up with a null handler; any other name yields null.
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CAccountCreateLoginPasswordPopup::OnClose);
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CAccountCreateLoginPasswordPopup::OnAccept);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CAccountCreateLoginPasswordPopup::GetMemberTable() const
{
    // The login name is bound to "email_lbl" and "input01", the names the association popup uses
    // for its e-mail, so go by the member and not by the layout name.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CAccountCreateLoginPasswordPopup::m_title),
        Member("email_lbl", &CAccountCreateLoginPasswordPopup::m_loginLabel),
        Member("input01", &CAccountCreateLoginPasswordPopup::m_login, eSub),
        Member("pass_lbl", &CAccountCreateLoginPasswordPopup::m_passLabel),
        Member("input02", &CAccountCreateLoginPasswordPopup::m_password, eSub),
        Member("Confirmarpass_lbl", &CAccountCreateLoginPasswordPopup::m_confirmLabel),
        Member("input03", &CAccountCreateLoginPasswordPopup::m_confirm, eSub),
        Member("blabla_lbl", &CAccountCreateLoginPasswordPopup::m_blabla),
        Member("closeButton", &CAccountCreateLoginPasswordPopup::m_close),
        Member("aceptarButton", &CAccountCreateLoginPasswordPopup::m_accept),
    };
    return &kMembers;
}

#include "view/screens/startup/PasswordPopups.h"

#include "view/screens/startup/AccountPopups.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"

#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

using layoutmembers::Is;
namespace af = accountfamily;
using VexaServer::CUserInfo;
using VexaServer::SUserAuthentication;

CVexaLatentResult CChangePasswordPopup::ms_inputLResult;
CVexaLatentResult CChangePasswordWithCodePopup::ms_inputLResult;

// --- Change with the current password ---------------------------------------------------------

CVexaLatentResult* CChangePasswordPopup::ShowPopUp(const TPopupInitInfo& info)
{
    return af::Open<CChangePasswordPopup>(ms_inputLResult, info);
}

CChangePasswordPopup::~CChangePasswordPopup()
{
    End();
}

bool CChangePasswordPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    m_flag = record != nullptr && record->flag;
    m_owing = false;
    m_message = nullptr;
    SetText(m_title, Localized("##IDS_CHANGEPASS_TITLE##"));
    SetText(m_mailLabel, af::EmailLabel());
    af::InitBox(this, m_email, af::eBoxEmail);
    SetText(m_currentLabel, Localized("##IDS_LOGIN_CURRENTPASS_LABEL##"));
    af::InitBox(this, m_current, af::eBoxPassword);
    SetText(m_passLabel, Localized("##IDS_NEW_PASS_LABEL##"));
    af::InitBox(this, m_password, af::eBoxPassword);
    SetText(m_confirmLabel, Localized("##IDS_NEW_PASS_CONFIRM_LABEL##"));
    af::InitBox(this, m_confirm, af::eBoxPassword);
    SetText(m_blabla, Localized("##IDS_CHANGEPASS_BLABLA##"));
    InitButton(m_close, "", nullptr);
    InitButton(m_back, "", nullptr);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    Listen(CLoginBasicPopup::ms_events, this, &CChangePasswordPopup::OnMessageClosed);
    return IsInitialised();
}

void CChangePasswordPopup::End()
{
    m_lock.Release();
    m_message = nullptr;
    if (!IsInitialised())
        return;
    if (m_owing && ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(false, -1);
    m_owing = false;
    CBaseCCBLayer::End();
}

void CChangePasswordPopup::_Leave(bool success)
{
    retain();
    af::Pop();
    if (m_owing && ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(success, success ? 0 : -1);
    m_owing = false;
    release();
}

void CChangePasswordPopup::OnAccept(kengine::Object*, unsigned int)
{
    const std::string email = af::BoxText(m_email);
    const std::string password = af::BoxText(m_password);
    if (!Utils::EmailValid(email))
    {
        af::ShowError("##IDS_LOGINERROR_EMAIL_INVALID##");
        return;
    }
    if (!Utils::PasswordValid(password))
    {
        af::ShowError("##IDS_LOGINERROR_PASS_INVALID##");
        return;
    }
    if (password != af::BoxText(m_confirm))
    {
        af::ShowError("##IDS_LOGINERROR_PASS_MISMATCH##");
        return;
    }
    VexaServer::CVexaServer* server = af::Server();
    if (server == nullptr)
    {
        af::ShowError("##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##");
        return;
    }
    m_lock.Take();
    Await(server->ChangeUserEmailAuth(email, af::BoxText(m_current), password), this,
          &CChangePasswordPopup::OnChangedCB);
}

void CChangePasswordPopup::OnChangedCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        af::ShowError("##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##");
        return;
    }
    VexaLogger("INFO", "CChangePasswordPopup: the password was changed");
    m_message = af::ShowMessage("##IDS_CHANGEPASSWORD_OK##");
}

void CChangePasswordPopup::OnMessageClosed(CLoginBasicPopup* popup)
{
    if (popup == nullptr || popup != m_message)
        return;
    m_message = nullptr;
    _Leave(true);
}

void CChangePasswordPopup::OnClose(kengine::Object*, unsigned int)
{
    _Leave(false);
}

kengine::SEL_ControlHandler CChangePasswordPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose") || Is(name, "onBack"))
        return kengine::cccontrol_selector(&CChangePasswordPopup::OnClose);
    if (Is(name, "onAcept"))
        return kengine::cccontrol_selector(&CChangePasswordPopup::OnAccept);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CChangePasswordPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_lbl", &CChangePasswordPopup::m_title),
        Member("mailLbl", &CChangePasswordPopup::m_mailLabel),
        Member("input00", &CChangePasswordPopup::m_email, eSub),
        Member("passActual_lbl", &CChangePasswordPopup::m_currentLabel),
        Member("input01", &CChangePasswordPopup::m_current, eSub),
        Member("pass_lbl", &CChangePasswordPopup::m_passLabel),
        Member("input02", &CChangePasswordPopup::m_password, eSub),
        Member("Confirmarpass_lbl", &CChangePasswordPopup::m_confirmLabel),
        Member("input03", &CChangePasswordPopup::m_confirm, eSub),
        Member("blabla_lbl", &CChangePasswordPopup::m_blabla),
        Member("atrasButton", &CChangePasswordPopup::m_back),
        Member("closeButton", &CChangePasswordPopup::m_close),
        Member("aceptarButton", &CChangePasswordPopup::m_accept),
    };
    return &kMembers;
}

// --- Forgotten password -----------------------------------------------------------------------

void CForgotPasswordPopup::ShowPopUp(const TPopupInitInfo& info)
{
    CGameScene* scene = OpeningScene(eOnCurrentScene);
    CForgotPasswordPopup* popup = scene != nullptr ? TakeLayer<CForgotPasswordPopup>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
    {
        VexaLogger("ERROR", "%s: the popup cannot be opened", kCCBClassName);
        return;
    }
    scene->PushLayer(popup, false);
}

CForgotPasswordPopup::~CForgotPasswordPopup()
{
    End();
}

bool CForgotPasswordPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    m_message = nullptr;
    m_sentTo.clear();
    SetText(m_title, Localized("##IDS_FORGOTPASS_TITLE##"));
    SetText(m_description, Localized("##IDS_FORGOTPASS_DESC##"));
    SetText(m_emailLabel, af::EmailLabel());
    af::InitBox(this, m_email, af::eBoxEmail);
    InitButton(m_back, "", nullptr);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    Listen(CLoginBasicPopup::ms_events, this, &CForgotPasswordPopup::OnMessageClosed);
    return IsInitialised();
}

void CForgotPasswordPopup::End()
{
    m_lock.Release();
    m_message = nullptr;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

void CForgotPasswordPopup::OnAccept(kengine::Object*, unsigned int)
{
    const std::string email = af::BoxText(m_email);
    if (!Utils::EmailValid(email))
    {
        af::ShowError("##IDS_LOGINERROR_EMAIL_INVALID##");
        return;
    }
    VexaServer::CVexaServer* server = af::Server();
    m_lock.Take();
    // Pending before the request: a failed request still leaves the address for the settings.
    af::StorePending(email);
    m_sentTo = email;
    if (server == nullptr)
    {
        m_lock.Release();
        af::ShowError("##IDS_LOGINERROR_EMAIL_NOTFOUND##");
        return;
    }
    Await(server->SendValidationCodeToEmail(email, VexaServer::CVexaServer::eValidationResetPassword,
                                            af::MailTemplate(true), af::LanguageCode()),
          this, &CForgotPasswordPopup::OnCodeSentCB);
}

void CForgotPasswordPopup::OnCodeSentCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        VexaLogger("WARN", "CForgotPasswordPopup: the reset code was not sent (code %d)", result->GetErrorCode());
        af::ShowError("##IDS_LOGINERROR_EMAIL_NOTFOUND##");
        return;
    }
    VexaLogger("INFO", "CForgotPasswordPopup: reset code sent");
    m_message = af::ShowMessage("##IDS_FORGOTPASS_VALIDATIONCODE_SENT##");
}

void CForgotPasswordPopup::OnMessageClosed(CLoginBasicPopup* popup)
{
    if (popup == nullptr || popup != m_message)
        return;
    m_message = nullptr;
    CChangePasswordWithCodePopup::TPopupInitInfo code;
    code.email = m_sentTo;
    code.slideBelow = true;
    CVexaLatentObject* result = CChangePasswordWithCodePopup::ShowPopUp(code);
    Await(result, this, &CForgotPasswordPopup::OnResetCB);
}

void CForgotPasswordPopup::OnResetCB(CVexaLatentObject* result)
{
    if (result->IsSucceeded())
        af::PopToRoot();
    else
        af::Pop();
}

void CForgotPasswordPopup::OnBack(kengine::Object*, unsigned int)
{
    af::Pop();
}

kengine::SEL_ControlHandler CForgotPasswordPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CForgotPasswordPopup::OnAccept);
    if (Is(name, "onBack"))
        return kengine::cccontrol_selector(&CForgotPasswordPopup::OnBack);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CForgotPasswordPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_lbl", &CForgotPasswordPopup::m_title),
        Member("label01_lbl", &CForgotPasswordPopup::m_description),
        Member("email_lbl", &CForgotPasswordPopup::m_emailLabel),
        Member("input01", &CForgotPasswordPopup::m_email, eSub),
        Member("atrasButton", &CForgotPasswordPopup::m_back),
        Member("aceptarButton", &CForgotPasswordPopup::m_accept),
    };
    return &kMembers;
}

// --- New password with a code -----------------------------------------------------------------

CVexaLatentResult* CChangePasswordWithCodePopup::ShowPopUp(const TPopupInitInfo& info)
{
    return af::Open<CChangePasswordWithCodePopup>(ms_inputLResult, info);
}

CChangePasswordWithCodePopup::~CChangePasswordWithCodePopup()
{
    End();
}

bool CChangePasswordWithCodePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    m_email = record != nullptr ? record->email : std::string();
    m_slideBelow = record != nullptr && record->slideBelow;
    m_passwordChanged = false;
    m_newPassword.clear();
    m_owing = false;
    m_message = nullptr;
    SetText(m_title, Localized("##IDS_CHANGEPASSWORDWITHCODE_TITLE##"));
    SetText(m_codeLabel, Localized("##IDS_CHANGEPASSWORDWITHCODE_CODELABEL##"));
    af::InitBox(this, m_code, af::eBoxCode);
    SetText(m_passLabel, Localized("##IDS_NEW_PASS_LABEL##"));
    af::InitBox(this, m_password, af::eBoxPassword);
    SetText(m_confirmLabel, Localized("##IDS_NEW_PASS_CONFIRM_LABEL##"));
    af::InitBox(this, m_confirm, af::eBoxPassword);
    SetText(m_blabla, Localized("##IDS_CHANGEPASSWORDWITHCODE_DESC##"));
    InitButton(m_close, "", nullptr);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    if (m_cancel != nullptr)
        InitComponent(m_cancel, CCustomButton::TCustomButtonInitInfo(
                                    this, "##IDS_BT_CANCEL##",
                                    kengine::cccontrol_selector(&CChangePasswordWithCodePopup::OnCancel)));
    Listen(CLoginBasicPopup::ms_events, this, &CChangePasswordWithCodePopup::OnMessageClosed);
    return IsInitialised();
}

void CChangePasswordWithCodePopup::End()
{
    m_lock.Release();
    m_message = nullptr;
    m_newPassword.clear();
    if (!IsInitialised())
        return;
    if (m_owing && ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(false, -1);
    m_owing = false;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CChangePasswordWithCodePopup::GetDisplayConfig() const
{
    TDisplayConfig config = TDisplayConfig::CoveringPopup(false);
    config.slideBelow = m_slideBelow;
    return config;
}

void CChangePasswordWithCodePopup::_Answer(bool success)
{
    if (m_owing && ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(success, success ? 0 : -1);
    m_owing = false;
}

void CChangePasswordWithCodePopup::OnAccept(kengine::Object*, unsigned int)
{
    const std::string password = af::BoxText(m_password);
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
        af::ShowError("Unknown Error");
        return;
    }
    m_lock.Take();
    m_newPassword = password;
    Await(server->ResetPassword(m_email, password, af::BoxText(m_code)), this,
          &CChangePasswordWithCodePopup::OnResetCB);
}

void CChangePasswordWithCodePopup::OnResetCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        m_newPassword.clear();
        VexaLogger("WARN", "CChangePasswordWithCodePopup: the reset was refused (code %d)", result->GetErrorCode());
        af::ShowError(af::CodeErrorText(result->GetErrorCode()));
        return;
    }
    if (CUserInfo* user = af::LoggedUser())
    {
        user->m_authentications[CUserInfo::kAuthEmail] = SUserAuthentication();
        user->m_authentications[CUserInfo::kAuthEmail].m_strId = m_email;
    }
    if (CVexaKeyValueStore* store = af::Store())
    {
        store->SetValueForKey(af::kKeyEmailPending, "");
        store->SetValueForKey(af::kKeyEmail, m_email);
        store->SaveToFile();
    }
    m_passwordChanged = true;
    VexaLogger("INFO", "CChangePasswordWithCodePopup: the password was reset");
    m_message = af::ShowMessage("##IDS_CHANGEPASSWORDWITHCODE_PASSWORDCHANGED##");
}

void CChangePasswordWithCodePopup::OnMessageClosed(CLoginBasicPopup* popup)
{
    if (popup == nullptr || popup != m_message)
        return;
    m_message = nullptr;
    if (!m_passwordChanged)
    {
        retain();
        _Answer(true);
        af::Pop();
        release();
        return;
    }
    // The new password logs in first; only then the running game and the old user go.
    VexaServer::CVexaServer::SLoginCredentials credentials;
    credentials.m_strAuthType = CUserInfo::kAuthEmail;
    credentials.m_strAuthId = m_email;
    credentials.m_strPassword = m_newPassword;
    m_newPassword.clear();
    m_lock.Take();
    Await(af::SwitchAccount(credentials, "CChangePasswordWithCodePopup"), this,
          &CChangePasswordWithCodePopup::OnLoggedInCB);
}

void CChangePasswordWithCodePopup::OnLoggedInCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        m_passwordChanged = false;
        af::ShowError("##IDS_STARTUP_INVALID_CREDENTIALS##");
        return;
    }
    _Answer(true);
}

void CChangePasswordWithCodePopup::OnCancel(kengine::Object*, unsigned int)
{
    retain();
    af::StorePending("");
    m_passwordChanged = false;
    af::Pop();
    _Answer(false);
    release();
}

void CChangePasswordWithCodePopup::OnClose(kengine::Object*, unsigned int)
{
    retain();
    _Answer(false);
    af::Pop();
    release();
}

kengine::SEL_ControlHandler CChangePasswordWithCodePopup::onResolveCCBCCControlSelector(kengine::Object*,
                                                                                       const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CChangePasswordWithCodePopup::OnClose);
    if (Is(name, "onAcept"))
        return kengine::cccontrol_selector(&CChangePasswordWithCodePopup::OnAccept);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CChangePasswordWithCodePopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_lbl", &CChangePasswordWithCodePopup::m_title),
        Member("codigo_lbl", &CChangePasswordWithCodePopup::m_codeLabel),
        Member("input01", &CChangePasswordWithCodePopup::m_code, eSub),
        Member("pass_lbl", &CChangePasswordWithCodePopup::m_passLabel),
        Member("input02", &CChangePasswordWithCodePopup::m_password, eSub),
        Member("Confirmarpass_lbl", &CChangePasswordWithCodePopup::m_confirmLabel),
        Member("input03", &CChangePasswordWithCodePopup::m_confirm, eSub),
        Member("blabla_lbl", &CChangePasswordWithCodePopup::m_blabla),
        Member("closeButton", &CChangePasswordWithCodePopup::m_close),
        Member("aceptarButton", &CChangePasswordWithCodePopup::m_accept),
        Member("cancelButton", &CChangePasswordWithCodePopup::m_cancel),
    };
    return &kMembers;
}

#include "view/screens/startup/DebugLoginPopup.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "data/DataServices.h"
#include "server/GameService.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include "kengine/Label.h"

using layoutmembers::Is;
using VexaServer::CUserInfo;

TVexaLatentResult<CDebugLoginPopup::SLoginCredentials> CDebugLoginPopup::ms_openLResult;

namespace
{
const char* const kTypeInternal2 = "internal2";

CCCBTextInput::STIInitInfo FieldInfo(const std::string& text, bool clearWhenEmpty, int maxLength, bool password,
                                     int charClass, bool emptyHint)
{
    CCCBTextInput::STIInitInfo info;
    info.text = text;
    info.clearOnEdit = clearWhenEmpty && text.empty();
    info.maxLength = maxLength;
    info.password = password;
    info.charClass = charClass;
    if (emptyHint)
        info.hint = CDebugLoginPopup::kEmptyText;
    return info;
}

// The field's text; the second token's "<empty>" stands for no token.
std::string Text(const CCCBTextInput* field)
{
    const std::string text = field != nullptr ? field->GetString() : std::string();
    return text == CDebugLoginPopup::kEmptyText ? std::string() : text;
}

CDebugLoginPopup::SLoginCredentials Credentials(const char* type, const std::string& id, const std::string& password)
{
    CDebugLoginPopup::SLoginCredentials credentials;
    credentials.m_strAuthType = type;
    if (!id.empty())
        credentials.m_strAuthId = id;
    if (!password.empty())
        credentials.m_strPassword = password;
    return credentials;
}
} // namespace

// --- Credentials ---

CDebugLoginPopup::SLoginCredentials CDebugLoginPopup::BuildCredentialsByInternal(const SFields& fields)
{
    return Credentials(CUserInfo::kAuthInternal, fields.id, fields.token);
}

CDebugLoginPopup::SLoginCredentials CDebugLoginPopup::BuildCredentialsByInternal2(const SFields& fields)
{
    return Credentials(kTypeInternal2, fields.secondToken, std::string());
}

CDebugLoginPopup::SLoginCredentials CDebugLoginPopup::BuildCredentialsByEmail(const SFields& fields)
{
    return Credentials(CUserInfo::kAuthEmail, fields.email, fields.password);
}

CDebugLoginPopup::SLoginCredentials CDebugLoginPopup::BuildCredentialsForReset(const SFields& fields)
{
    if (!fields.email.empty())
        return BuildCredentialsByEmail(fields);
    if (!fields.id.empty())
        return BuildCredentialsByInternal(fields);
    if (!fields.secondToken.empty())
        return BuildCredentialsByInternal2(fields);
    return SLoginCredentials();
}

bool CDebugLoginPopup::AsksBeforeInternal(const SFields& fields)
{
    return fields.id.empty() && (!fields.secondToken.empty() || !fields.email.empty());
}

bool CDebugLoginPopup::AsksBeforeInternal2(const SFields& fields)
{
    return fields.secondToken.empty() && (!fields.id.empty() || !fields.email.empty());
}

// --- Opening ---

TVexaLatentResult<CDebugLoginPopup::SLoginCredentials>* CDebugLoginPopup::OpenPopup(const TPopupInitInfo& info)
{
    return popupopener::Open<CDebugLoginPopup>(ms_openLResult, info);
}

CDebugLoginPopup::~CDebugLoginPopup()
{
    End();
}

bool CDebugLoginPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_owing = false;
    m_resetting = false;
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    const TPopupInitInfo init = record != nullptr ? *record : TPopupInitInfo();
    SetText(m_title, "Debug Login");
    const char* const captions[5] = {"ID", "Token", "E-mail", "Password", "InternalToken2"};
    for (int i = 0; i < 5; ++i)
        SetText(m_captions[i], captions[i]);
    CGameService* service = CGameService::GetInstance();
    const std::string token = !init.deviceToken.empty() ? init.deviceToken
                              : service != nullptr      ? service->GetDefaultDevicePassword()
                                                        : std::string(CGameService::kDefaultDevicePassword);
    if (m_id != nullptr)
        InitComponent(m_id, FieldInfo(init.deviceId, true, 45, false, 3, true));
    if (m_token != nullptr)
        InitComponent(m_token, FieldInfo(token, false, 50, true, 3, false));
    if (m_email != nullptr)
        InitComponent(m_email, FieldInfo(init.email, true, 50, false, 4, true));
    if (m_password != nullptr)
        InitComponent(m_password, FieldInfo(init.password, true, 50, true, 4, true));
    if (m_secondToken != nullptr)
        InitComponent(m_secondToken,
                      FieldInfo(init.secondTokenId.empty() ? std::string(kEmptyText) : init.secondTokenId, false, 50,
                                false, 4, false));
    InitButton(m_login, "Login", nullptr);
    InitButton(m_loginEmail, "Login", nullptr);
    InitButton(m_loginSecond, "Login with internalToken2", nullptr);
    InitButton(m_reset, "Reset User", nullptr);
    return IsInitialised();
}

void CDebugLoginPopup::End()
{
    if (!IsInitialised())
        return;
    if (m_owing && ms_openLResult.IsPending())
        ms_openLResult.ResolveWithResult(false, SLoginCredentials(), -1);
    m_owing = false;
    m_resetting = false;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CDebugLoginPopup::GetDisplayConfig() const
{
    // Hides the layer below, touch group 3, no entry animation.
    return TDisplayConfig();
}

CCCBTextInput* CDebugLoginPopup::GetField(int index) const
{
    CCCBTextInput* const fields[5] = {m_id, m_token, m_email, m_password, m_secondToken};
    return index >= 0 && index < 5 ? fields[index] : nullptr;
}

CDebugLoginPopup::SFields CDebugLoginPopup::ReadFields() const
{
    SFields fields;
    fields.id = Text(m_id);
    fields.token = Text(m_token);
    fields.email = Text(m_email);
    fields.password = Text(m_password);
    fields.secondToken = Text(m_secondToken);
    return fields;
}

void CDebugLoginPopup::_Finish(bool success, const SLoginCredentials& credentials)
{
    const bool owing = m_owing;
    m_owing = false;
    VexaLogger("INFO", "CDebugLoginPopup: %s login%s", credentials.m_strAuthType.empty() ? "no" : credentials.m_strAuthType.c_str(),
               success ? "" : " refused");
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
    if (owing && ms_openLResult.IsPending())
        ms_openLResult.ResolveWithResult(success, credentials, success ? 0 : -1);
}

void CDebugLoginPopup::_AskNewGuest(void (CDebugLoginPopup::*handler)(CVexaLatentObject*))
{
    CConfirmationPopup::TBPInitInfo info;
    info.title = "Creacion de nuevo usuario";
    info.text = "Desea CREAR un nuevo usuario GUEST?. Perdera la referencia del usuario actual";
    info.acceptText = popupopener::Localized("##IDS_BT_ACCEPT##");
    info.cancelText = popupopener::Localized("##IDS_BT_BACK##");
    Await(CConfirmationPopup::AddPopUp(info), this, handler);
}

namespace
{
bool Accepted(CVexaLatentObject* result)
{
    return result->IsSucceeded() && static_cast<TVexaLatentResult<bool>*>(result)->GetResult();
}
} // namespace

void CDebugLoginPopup::OnLoginInternalButton(kengine::Object*, unsigned int)
{
    const SFields fields = ReadFields();
    if (AsksBeforeInternal(fields))
    {
        _AskNewGuest(&CDebugLoginPopup::OnNewGuestInternalCB);
        return;
    }
    _Finish(true, BuildCredentialsByInternal(fields));
}

void CDebugLoginPopup::OnNewGuestInternalCB(CVexaLatentObject* result)
{
    if (Accepted(result))
        _Finish(true, BuildCredentialsByInternal(ReadFields()));
}

void CDebugLoginPopup::OnLoginInternal2Button(kengine::Object*, unsigned int)
{
    const SFields fields = ReadFields();
    if (AsksBeforeInternal2(fields))
    {
        _AskNewGuest(&CDebugLoginPopup::OnNewGuestInternal2CB);
        return;
    }
    _Finish(true, BuildCredentialsByInternal2(fields));
}

void CDebugLoginPopup::OnNewGuestInternal2CB(CVexaLatentObject* result)
{
    if (Accepted(result))
        _Finish(true, BuildCredentialsByInternal(ReadFields()));
}

void CDebugLoginPopup::OnLoginEmailButton(kengine::Object*, unsigned int)
{
    const SLoginCredentials credentials = BuildCredentialsByEmail(ReadFields());
    _Finish(!credentials.m_strAuthId.empty(), credentials);
}

void CDebugLoginPopup::OnResetButton(kengine::Object*, unsigned int)
{
    if (m_resetting)
        return;
    CConfirmationPopup::TBPInitInfo info;
    info.title = "Reset de usuario";
    info.text = "Desea RESETEAR el usuario y PERDER todo su progreso???";
    info.acceptText = "!!!RESETEAR!!!";
    info.cancelText = popupopener::Localized("##IDS_BT_BACK##");
    Await(CConfirmationPopup::AddPopUp(info), this, &CDebugLoginPopup::OnResetConfirmCB);
}

void CDebugLoginPopup::OnResetConfirmCB(CVexaLatentObject* result)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (!Accepted(result) || server == nullptr)
        return;
    m_resetting = true;
    // Straight through the server client: the game service's stored account stays as it is.
    Await(server->Login(BuildCredentialsForReset(ReadFields())), this, &CDebugLoginPopup::OnResetLoggedCB);
}

void CDebugLoginPopup::OnResetLoggedCB(CVexaLatentObject* result)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (!result->IsSucceeded() || server == nullptr)
    {
        m_resetting = false;
        VexaLogger("WARN", "CDebugLoginPopup: the reset login failed (code %d)", result->GetErrorCode());
        return;
    }
    const auto* login = static_cast<TVexaLatentResult<VexaServer::CVexaServer::SLoginInfo>*>(result);
    Await(server->GetUserInfo(login->GetResult().m_userInfo.m_strId), this, &CDebugLoginPopup::OnResetUserLoadedCB);
}

void CDebugLoginPopup::OnResetUserLoadedCB(CVexaLatentObject* result)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (!result->IsSucceeded() || server == nullptr)
    {
        m_resetting = false;
        VexaLogger("WARN", "CDebugLoginPopup: the reset user was not loaded (code %d)", result->GetErrorCode());
        return;
    }
    CUserInfo user = server->GetLoggedUserInfo();
    user.m_customProperties.erase("mainDataID");
    Await(server->ChangeUser(user), this, &CDebugLoginPopup::OnResetUserSavedCB);
}

void CDebugLoginPopup::OnResetUserSavedCB(CVexaLatentObject* result)
{
    m_resetting = false;
    if (!result->IsSucceeded())
    {
        VexaLogger("WARN", "CDebugLoginPopup: the reset user was not saved (code %d)", result->GetErrorCode());
        return;
    }
    // The device's copy of the game goes with it, or the next start would load it again.
    if (CGameService* service = CGameService::GetInstance())
    {
        service->ObliterateUserSessionDataStorage();
        if (CVexaKeyValueStore* store = service->GetKeyValueStore())
            store->SaveToFile();
    }
    VexaLogger("INFO", "CDebugLoginPopup: the user is reset; the next start creates a new game");
    _Finish(false, SLoginCredentials());
}

kengine::SEL_ControlHandler CDebugLoginPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onLoginInternal"))
        return kengine::cccontrol_selector(&CDebugLoginPopup::OnLoginInternalButton);
    if (Is(name, "onLoginInternal2"))
        return kengine::cccontrol_selector(&CDebugLoginPopup::OnLoginInternal2Button);
    if (Is(name, "onLoginEmail"))
        return kengine::cccontrol_selector(&CDebugLoginPopup::OnLoginEmailButton);
    if (Is(name, "onReset"))
        return kengine::cccontrol_selector(&CDebugLoginPopup::OnResetButton);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CDebugLoginPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CDebugLoginPopup::m_title),
        Member("idLabel", &CDebugLoginPopup::m_captions, 0),
        Member("internalLabel", &CDebugLoginPopup::m_captions, 1),
        Member("emailLabel", &CDebugLoginPopup::m_captions, 2),
        Member("passLabel", &CDebugLoginPopup::m_captions, 3),
        Member("internal2Label", &CDebugLoginPopup::m_captions, 4),
        Member("idInput", &CDebugLoginPopup::m_id, eSub),
        Member("internalInput", &CDebugLoginPopup::m_token, eSub),
        Member("emailInput", &CDebugLoginPopup::m_email, eSub),
        Member("passInput", &CDebugLoginPopup::m_password, eSub),
        Member("internal2Input", &CDebugLoginPopup::m_secondToken, eSub),
        Member("loginBtn", &CDebugLoginPopup::m_login),
        Member("loginBtnmail", &CDebugLoginPopup::m_loginEmail),
        Member("internal2Btn", &CDebugLoginPopup::m_loginSecond),
        Member("resetButton", &CDebugLoginPopup::m_reset),
    };
    return &kMembers;
}

// The game service's stored credentials and its login chain.
//
// Login runs as a chain of server user operations, each answered in a later frame. The chain waits
// for one server result at a time (m_pLoginStep); an answer that is not that result, or that
// arrives after the login result was ended from outside (session expired, shutdown), is ignored.
// Passwords, session tokens and internal tokens are never logged.
#include "server/GameService.h"

#include "server/PasswordHash.h"
#include "server/VexaKeyValueStore.h"
#include "system/DevTools.h"
#include "system/core/VexaLogger.h"

namespace
{
const char* const kAuthInternal = "internal";
const char* const kAuthInternal2 = "internal2";
const char* const kAuthEmail = "email";

const char* const kKeyAlwaysLoginPopup = "alwaysLoginPopup";
const char* const kKeyServerAppId = "serverAppID";
const char* const kKeyAuthType = "authType";
const char* const kKeyAuthId = "authID";
const char* const kKeyPassword = "hashedPassword";
const char* const kKeyAuthTypeSuccess = "authTypeSuccess";
const char* const kKeyAuthIdSuccess = "authIDSuccess";
const char* const kKeyPasswordSuccess = "hashedPasswordSuccess";
const char* const kKeyLastUserId = "lastUserID";
const char* const kKeySessionToken = "sessionToken";
const char* const kKeyMainData = "mainData";

// Bytes of a device secret: 128 bits.
const size_t kDeviceSecretBytes = 16;

// 32 lower-case hexadecimal digits of fresh random bits, or false.
bool MakeDeviceSecret(CGameService::TRandomSource source, std::string& out)
{
    unsigned char bytes[kDeviceSecretBytes];
    if (source == nullptr || !source(bytes, sizeof(bytes)))
        return false;
    out = VexaServer::PasswordHash::ToHex(bytes, sizeof(bytes));
    return true;
}
} // namespace

const char* const CGameService::kDefaultDevicePassword = "bootstrapDeviceCode1";
CGameService::TRandomSource CGameService::ms_randomSource = &VexaServer::PasswordHash::RandomBytes;

void CGameService::SetRandomSource(TRandomSource source)
{
    ms_randomSource = source != nullptr ? source : &VexaServer::PasswordHash::RandomBytes;
}

VexaServer::CVexaServer* CGameService::_GetLoginServer() const
{
    return VexaServer::CVexaServer::GetInstance();
}

void CGameService::SetLoginCredentials(const SLoginCredentials& credentials)
{
    m_loginCredentials = credentials;
    StoreServiceConfig();
}

// --- Stored credentials ---------------------------------------------------------------------

void CGameService::StoreServiceConfig()
{
    CVexaKeyValueStore* store = GetKeyValueStore();
    if (store == nullptr)
        return;
    store->SetValueForKey(kKeyAlwaysLoginPopup, m_bAlwaysLoginPopup);
    // Without a server client the stored application id stays as it is.
    if (VexaServer::CVexaServer* server = _GetLoginServer())
        store->SetValueForKey(kKeyServerAppId, server->GetServerAppId());
    store->SetValueForKey(kKeyAuthType, m_loginCredentials.m_strAuthType);
    store->SetValueForKey(kKeyAuthId, m_loginCredentials.m_strAuthId);
    store->SetValueForKey(kKeyPassword, m_loginCredentials.m_strPassword);
    store->SetValueForKey(kKeyAuthTypeSuccess, m_lastGoodCredentials.m_strAuthType);
    store->SetValueForKey(kKeyAuthIdSuccess, m_lastGoodCredentials.m_strAuthId);
    store->SetValueForKey(kKeyPasswordSuccess, m_lastGoodCredentials.m_strPassword);
    store->SaveToFile();
}

void CGameService::RestoreServiceConfig()
{
    m_bAlwaysLoginPopup = false;
    m_loginCredentials = SLoginCredentials();
    m_lastGoodCredentials = SLoginCredentials();
    CVexaKeyValueStore* store = GetKeyValueStore();
    if (store == nullptr)
        return;
    VexaServer::CVexaServer* server = _GetLoginServer();
    const std::string storedAppId = store->GetStringForKey(kKeyServerAppId, "");
    if (!storedAppId.empty() && server != nullptr && storedAppId != server->GetServerAppId())
    {
        ObliterateUserDataStorage();
        VexaLogger("WARN", "ServerApp diferente... ignorando credenciales almacenadas en dispositivo!");
        return;
    }
    m_loginCredentials.m_strAuthType = store->GetStringForKey(kKeyAuthType, "");
    m_loginCredentials.m_strAuthId = store->GetStringForKey(kKeyAuthId, "");
    m_loginCredentials.m_strPassword = store->GetStringForKey(kKeyPassword, "");
    m_lastGoodCredentials.m_strAuthType = store->GetStringForKey(kKeyAuthTypeSuccess, "");
    m_lastGoodCredentials.m_strAuthId = store->GetStringForKey(kKeyAuthIdSuccess, "");
    m_lastGoodCredentials.m_strPassword = store->GetStringForKey(kKeyPasswordSuccess, "");
    // Only a build with the developer tools' entry points heeds the stored flag or the host's
    // request; another build logs in silently whatever the store says.
    m_bAlwaysLoginPopup = DevTools::Enabled() &&
                          (store->GetBoolForKey(kKeyAlwaysLoginPopup, false) || DevTools::DebugLoginRequested());
}

void CGameService::ObliterateUserSessionKeys()
{
    CVexaKeyValueStore* store = GetKeyValueStore();
    if (store == nullptr)
        return;
    for (const char* key : {kKeySessionToken, "inbox", "readEmails", "rankingJson", "rankingPrestigeJson",
                            "rankingAssocJson", "duelReports"})
        store->SetValueForKey(key, "");
    store->SetValueForKey("posRanking", -1);
    store->SetValueForKey("forceAgeVerification", true);
    store->SetValueForKey("lastDuelReportsCheckedTS", 0);
    store->DeleteKey("pendingNewCards");
    m_strStoredSessionToken.clear();
}

void CGameService::ObliterateUserSessionDataStorage()
{
    ObliterateUserSessionKeys();
    if (CVexaKeyValueStore* store = GetKeyValueStore())
        store->SetValueForKey(kKeyMainData, "");
}

void CGameService::ObliterateUserDataStorage()
{
    CVexaKeyValueStore* store = GetKeyValueStore();
    if (store == nullptr)
        return;
    store->SetValueForKey(kKeyLastUserId, "");
    m_strStoredUserId.clear();
    ObliterateUserSessionDataStorage();
    store->SaveToFile();
}

// --- Login chain ----------------------------------------------------------------------------

template <class R> void CGameService::_AwaitLoginStep(R* result, void (CGameService::*fn)(CVexaLatentObject*))
{
    m_pLoginStep = result;
    result->AddOnReadyDelegate(this, fn);
}

CVexaLatentResult* CGameService::Login()
{
    VexaServer::CVexaServer* server = _GetLoginServer();
    CVexaKeyValueStore* store = GetKeyValueStore();
    if (m_loginResult.IsPending() || server == nullptr || store == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    m_loginResult.Init();
    // An answer of a login ended from outside no longer reaches this one.
    if (m_pLoginStep != nullptr)
        m_pLoginStep->RemoveOnReadyDelegatesOf(this);
    m_pLoginStep = nullptr;
    m_bDeviceUserRecreated = false;
    m_bSwitchingAccount = false;
    VexaLogger("INFO", "CGameService::Login. AuthType = %s", m_loginCredentials.m_strAuthType.c_str());

    if (m_loginCredentials.m_strAuthId.empty())
    {
        // The backend creates device accounts only: one without a type is one too, or it could
        // never log in after its creation.
        if (m_loginCredentials.m_strAuthType.empty())
            m_loginCredentials.m_strAuthType = kAuthInternal;
        // A new device account: its id and password are made here, from the system's generator.
        if (m_loginCredentials.m_strAuthType == kAuthInternal)
        {
            std::string id, password;
            if (!MakeDeviceSecret(ms_randomSource, id) || !MakeDeviceSecret(ms_randomSource, password))
            {
                VexaLogger("ERROR", "CGameService::Login. No random source for the device account");
                _FailLogin(0);
                return &m_loginResult;
            }
            m_loginCredentials.m_strAuthId = id;
            m_loginCredentials.m_strPassword = password;
        }
        // The stored data stays until the new account has logged in (a failed creation leaves
        // the device as it was).
        m_bSwitchingAccount = true;
        _CreateDeviceUser();
    }
    else if (m_loginCredentials.m_strAuthId == m_lastGoodCredentials.m_strAuthId)
    {
        m_strStoredUserId = store->GetStringForKey(kKeyLastUserId, "");
        m_strStoredSessionToken = store->GetStringForKey(kKeySessionToken, "");
        if (!m_strStoredSessionToken.empty())
        {
            m_bLoggedIn = false;
            server->ReLogin(m_strStoredUserId, m_strStoredSessionToken);
            _AwaitLoginStep(server->ValidateSessionToken(), &CGameService::CheckSessionTokenCB);
        }
        else
        {
            _LoginWithCredentials();
        }
    }
    else
    {
        // Another account than the last good one: nothing stored belongs to it, but it stays
        // until that account has logged in, so a failed login leaves the device as it was.
        m_bSwitchingAccount = true;
        if (m_loginCredentials.m_strAuthType == kAuthInternal && m_loginCredentials.m_strPassword.empty())
            m_loginCredentials.m_strPassword = m_strDefaultDevicePassword;
        _LoginWithCredentials();
    }
    return &m_loginResult;
}

void CGameService::_EndLogin()
{
    if (m_pLoginStep != nullptr)
        m_pLoginStep->RemoveOnReadyDelegatesOf(this);
    m_pLoginStep = nullptr;
    m_loginResult.End();
}

bool CGameService::_TakeLoginStep(CVexaLatentObject* result)
{
    if (result == nullptr || result != m_pLoginStep)
        return false;
    m_pLoginStep = nullptr;
    return m_loginResult.IsPending() && _GetLoginServer() != nullptr;
}

void CGameService::_CreateDeviceUser()
{
    _AwaitLoginStep(_GetLoginServer()->CreateUser(m_loginCredentials), &CGameService::OnCreateUserReadyCB);
}

void CGameService::_LoginWithCredentials()
{
    _AwaitLoginStep(_GetLoginServer()->Login(m_loginCredentials), &CGameService::OnLoginReadyCB);
}

void CGameService::_StoreUserAndSession()
{
    CVexaKeyValueStore* store = GetKeyValueStore();
    store->SetValueForKey(kKeyLastUserId, m_strStoredUserId);
    store->SetValueForKey(kKeySessionToken, m_strStoredSessionToken);
    store->SaveToFile();
}

void CGameService::_SucceedLogin()
{
    if (m_bSwitchingAccount)
    {
        // Nothing stored belongs to the account now logged in: wipe it, keep the new session.
        m_bSwitchingAccount = false;
        const std::string user = m_strStoredUserId;
        const std::string session = m_strStoredSessionToken;
        ObliterateUserDataStorage();
        m_strStoredUserId = user;
        m_strStoredSessionToken = session;
        _StoreUserAndSession();
    }
    m_lastGoodCredentials = m_loginCredentials;
    StoreServiceConfig();
    VexaLogger("INFO", "CGameService::Login. Logged in as user %s", m_strStoredUserId.c_str());
    m_loginResult.Resolve(true);
}

void CGameService::_FailLogin(int code)
{
    m_bSwitchingAccount = false;
    m_loginCredentials = m_lastGoodCredentials;
    StoreServiceConfig();
    VexaLogger("ERROR", "CGameService::Login. Failed with code %d", code);
    m_loginResult.Resolve(false, code);
}

void CGameService::CheckSessionTokenCB(CVexaLatentObject* result)
{
    if (!_TakeLoginStep(result))
        return;
    VexaServer::CVexaServer* server = _GetLoginServer();
    const bool answered = result->IsSucceeded();
    const bool valid = answered && static_cast<TVexaLatentResult<bool>*>(result)->GetResult();
    if (valid)
    {
        server->ReLoginCB(true);
        m_bLoggedIn = true;
        _AwaitLoginStep(server->GetUserInfo(m_strStoredUserId), &CGameService::OnUserInfoReadyCB);
        return;
    }
    if (answered)
    {
        // The same account's session expired: its local progress stays for the next load.
        VexaLogger("INFO", "CGameService::Login. Stored session rejected; logging in again");
        ObliterateUserSessionKeys();
        GetKeyValueStore()->SaveToFile();
    }
    if (m_loginCredentials.m_strPassword.empty())
        m_loginCredentials.m_strPassword = m_strDefaultDevicePassword;
    _LoginWithCredentials();
}

void CGameService::OnCreateUserReadyCB(CVexaLatentObject* result)
{
    if (!_TakeLoginStep(result))
        return;
    if (!result->IsSucceeded())
    {
        _FailLogin(0);
        return;
    }
    if (m_loginCredentials.m_strAuthType == kAuthInternal)
    {
        const VexaServer::CUserInfo& user =
            static_cast<TVexaLatentResult<VexaServer::CUserInfo>*>(result)->GetResult();
        if (const VexaServer::SUserAuthentication* internal = user.FindAuthentication(kAuthInternal))
            m_loginCredentials.m_strAuthId = internal->m_strId;
    }
    StoreServiceConfig();
    m_bUserJustCreated = true;
    _LoginWithCredentials();
}

void CGameService::OnLoginReadyCB(CVexaLatentObject* result)
{
    if (!_TakeLoginStep(result))
        return;
    VexaServer::CVexaServer* server = _GetLoginServer();
    const auto& info =
        static_cast<TVexaLatentResult<VexaServer::CVexaServer::SLoginInfo>*>(result)->GetResult();
    if (result->IsSucceeded())
    {
        m_bLoggedIn = true;
        m_bUserJustCreated = false;
        m_strStoredUserId = server->GetLoggedUserInfo().m_strId;
        m_strStoredSessionToken = server->GetSessionToken();
        _AwaitLoginStep(server->GetUserInfo(m_strStoredUserId), &CGameService::OnUserInfoReadyCB);
        // Switching accounts, the store keeps the current one's user and session until the
        // whole login has succeeded (_SucceedLogin).
        if (!m_bSwitchingAccount)
            _StoreUserAndSession();
        return;
    }
    const std::string& type = m_loginCredentials.m_strAuthType;
    if (info.m_eUserState != VexaServer::eUserStateNotFound)
    {
        _FailLogin(1);
        return;
    }
    if (type == kAuthInternal)
    {
        // A backend that keeps refusing an account it just created must not loop.
        if (m_bDeviceUserRecreated)
        {
            VexaLogger("ERROR", "CGameService::Login. The re-created device account is not found");
            _FailLogin(0);
            return;
        }
        VexaLogger("WARN", "CGameService::Login. Device account not found; creating it again");
        m_bDeviceUserRecreated = true;
        // Switching accounts, the stored data is the current account's: wiped on success only.
        if (!m_bSwitchingAccount)
        {
            ObliterateUserSessionDataStorage();
            GetKeyValueStore()->SaveToFile();
        }
        _CreateDeviceUser();
        return;
    }
    _FailLogin(type == kAuthEmail ? 1 : 4);
}

void CGameService::OnUserInfoReadyCB(CVexaLatentObject* result)
{
    if (!_TakeLoginStep(result))
        return;
    if (!result->IsSucceeded())
    {
        _FailLogin(2);
        return;
    }
    if (m_loginCredentials.m_strAuthType == kAuthInternal2)
    {
        _SucceedLogin();
        return;
    }
    _AwaitLoginStep(_GetLoginServer()->GetLoggedUserInternalToken2(), &CGameService::OnInternalToken2ReadyCB);
}

void CGameService::OnInternalToken2ReadyCB(CVexaLatentObject* result)
{
    if (!_TakeLoginStep(result))
        return;
    const std::string token =
        result->IsSucceeded() ? static_cast<TVexaLatentResult<std::string>*>(result)->GetResult() : "";
    if (token.empty())
    {
        _FailLogin(3);
        return;
    }
    // From here on the token alone logs the account in; the password is not kept.
    m_loginCredentials.m_strAuthType = kAuthInternal2;
    m_loginCredentials.m_strAuthId = token;
    m_loginCredentials.m_strPassword.clear();
    _SucceedLogin();
}

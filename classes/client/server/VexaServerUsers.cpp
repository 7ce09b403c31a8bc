// The server client's users, login and server time.
#include "server/VexaServer.h"

#include "server/DataSnapshot.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <ctime>

namespace VexaServer
{
namespace
{
int LocalHourOf(int64_t seconds)
{
    const time_t t = static_cast<time_t>(seconds);
    struct tm local;
    if (!localtime_r(&t, &local))
        return 0;
    return local.tm_hour;
}

int64_t FloorMod(int64_t a, int64_t b)
{
    const int64_t m = a % b;
    return m < 0 ? m + b : m;
}
} // namespace

// --- User queue -----------------------------------------------------------------------------

CVexaServer::CUserInfoOp* CVexaServer::_QueueUserOp(CUserInfoOp::EOpType kind, CVexaLatentResult* result)
{
    auto op = std::make_unique<CUserInfoOp>(kind, result);
    op->m_nId = _NextOpId();
    CUserInfoOp* raw = op.get();
    m_userQueue.push_back(std::move(op));
    return raw;
}

TVexaLatentResult<CVexaServer::SLoginInfo>* CVexaServer::Login(const SLoginCredentials& credentials)
{
    auto* result = TVexaLatentResult<SLoginInfo>::CreateAndInit();
    _QueueUserOp(CUserInfoOp::eLogin, result)->m_credentials = credentials;
    return result;
}

TVexaLatentResult<bool>* CVexaServer::ValidateSessionToken()
{
    auto* result = TVexaLatentResult<bool>::CreateAndInit();
    _QueueUserOp(CUserInfoOp::eValidateSession, result);
    return result;
}

TVexaLatentResult<CUserInfo>* CVexaServer::GetUserInfo(const std::string& userId)
{
    auto* result = TVexaLatentResult<CUserInfo>::CreateAndInit();
    _QueueUserOp(CUserInfoOp::eGetUserInfo, result)->m_strA = userId;
    return result;
}

TVexaLatentResult<CUserInfo>* CVexaServer::GetUserInfoByEmail(const std::string& email)
{
    auto* result = TVexaLatentResult<CUserInfo>::CreateAndInit();
    _QueueUserOp(CUserInfoOp::eGetUserInfoByEmail, result)->m_strA = email;
    return result;
}

TVexaLatentResult<CUserInfo>* CVexaServer::GetUserInfoByFullName(const std::string& name)
{
    auto* result = TVexaLatentResult<CUserInfo>::CreateAndInit();
    _QueueUserOp(CUserInfoOp::eGetUserInfoByFullName, result)->m_strA = name;
    return result;
}

TVexaLatentResult<std::string>* CVexaServer::GetLoggedUserInternalToken2()
{
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    _QueueUserOp(CUserInfoOp::eGetInternalToken2, result);
    return result;
}

CVexaLatentResult* CVexaServer::SendValidationCodeToEmail(const std::string& email, EValidationCodeType type,
                                                          const std::string& templateName,
                                                          const std::string& language)
{
    auto* result = CVexaLatentResult::CreateAndInit();
    CUserInfoOp* op = _QueueUserOp(CUserInfoOp::eSendValidationCode, result);
    op->m_strA = email;
    op->m_eValidationType = type;
    op->m_strB = templateName;
    op->m_strC = language;
    return result;
}

namespace
{
void SetTexts(CVexaServer::CUserInfoOp* op, const std::string& a, const std::string& b, const std::string& c)
{
    op->m_strA = a;
    op->m_strB = b;
    op->m_strC = c;
}
} // namespace

CVexaLatentResult* CVexaServer::SetUserEmailAuth(const std::string& a, const std::string& b,
                                                 const std::string& c)
{
    auto* result = CVexaLatentResult::CreateAndInit();
    SetTexts(_QueueUserOp(CUserInfoOp::eSetEmailAuth, result), a, b, c);
    return result;
}

CVexaLatentResult* CVexaServer::ChangeUserEmailAuth(const std::string& a, const std::string& b,
                                                    const std::string& c)
{
    auto* result = CVexaLatentResult::CreateAndInit();
    SetTexts(_QueueUserOp(CUserInfoOp::eChangeEmailAuth, result), a, b, c);
    return result;
}

CVexaLatentResult* CVexaServer::ResetPassword(const std::string& a, const std::string& b,
                                              const std::string& c)
{
    auto* result = CVexaLatentResult::CreateAndInit();
    SetTexts(_QueueUserOp(CUserInfoOp::eResetPassword, result), a, b, c);
    return result;
}

CVexaLatentResult* CVexaServer::ChangeUser(const CUserInfo& userInfo)
{
    // The user's snapshot record, formatted: its members, then "VERSION_DATA" (it is untyped).
    CDataSnapshot snapshot;
    const CDataSnapshot::SDataRecord* record =
        snapshot.SaveKeyObject(userInfo) ? snapshot.GetStorageItem(userInfo.GetStorageKey()) : nullptr;
    char* text = record ? cJSON_Print(record->GetNode()) : nullptr;
    if (!text)
        return CVexaLatentResult::FailedResult(-1);

    auto* result = CVexaLatentResult::CreateAndInit();
    CUserInfoOp* op = _QueueUserOp(CUserInfoOp::eChangeUser, result);
    op->m_strA = userInfo.m_strId;
    op->m_strB = text;
    cJSON_free(text);
    return result;
}

TVexaLatentResult<CUserInfo>* CVexaServer::CreateUser(const SLoginCredentials& credentials)
{
    auto* result = TVexaLatentResult<CUserInfo>::CreateAndInit();
    _QueueUserOp(CUserInfoOp::eCreateUser, result)->m_credentials = credentials;
    return result;
}

CVexaLatentResult* CVexaServer::ChangeUserInternalToken(const std::string& newToken, const std::string& b)
{
    auto* result = CVexaLatentResult::CreateAndInit();
    CUserInfoOp* op = _QueueUserOp(CUserInfoOp::eChangeInternalToken, result);
    op->m_strA = newToken;
    op->m_strB = b;
    return result;
}

CVexaLatentResult* CVexaServer::ResetUser()
{
    if (m_resetUserResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_resetUserResult.Init();
    _DoResetUser();
    return &m_resetUserResult;
}

CVexaLatentResult* CVexaServer::ResetAllUsers()
{
    if (m_resetUserResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_resetUserResult.Init();
    _DoResetAllUsers();
    return &m_resetUserResult;
}

void CVexaServer::_OnResetUserCB(bool success)
{
    if (m_resetUserResult.IsPending())
        _AddPendingResult(&m_resetUserResult, success, -1, false);
}

void CVexaServer::_OnResetAllUsersCB(bool success)
{
    _OnResetUserCB(success);
}

void CVexaServer::SessionInvalidated(bool sessionInvalid)
{
    m_bLoggedIn = false;
    ELogoutReason reason = sessionInvalid ? eLogoutSessionInvalid : eLogoutOther;
    m_events.eOnLogout(&reason);
}

void CVexaServer::_StepUserQueue()
{
    if (m_userQueue.empty())
        return;
    CUserInfoOp* op = m_userQueue.front().get();
    if (op->m_nState == 0)
    {
        op->m_nState = 1;
        _SendUserOp(*op);
        return;
    }
    if (op->m_nState == 1)
        return;
    std::unique_ptr<CUserInfoOp> owned = std::move(m_userQueue.front());
    m_userQueue.pop_front();
    owned->m_pResult->Resolve(owned->m_bSuccess, owned->m_nErrorCode);
}

void CVexaServer::_SendUserOp(CUserInfoOp& op)
{
    const TOpId id = op.m_nId;
    const std::string a = op.m_strA, b = op.m_strB, c = op.m_strC;
    switch (op.m_eKind)
    {
    case CUserInfoOp::eLogin:
    {
        // No one is logged in until this login is answered with state 1.
        m_bLoggedIn = false;
        _GetLoggedUserInfo().m_strId.clear();
        const SLoginCredentials credentials = op.m_credentials;
        _DoLogin(id, credentials);
        break;
    }
    case CUserInfoOp::eValidateSession:
        _DoValidateSessionToken(id);
        break;
    case CUserInfoOp::eGetUserInfo:
        _DoGetUserInfo(id, a);
        break;
    case CUserInfoOp::eGetUserInfoByEmail:
        _DoGetUserInfoByEmail(id, a);
        break;
    case CUserInfoOp::eGetUserInfoByFullName:
        _DoGetUserInfoByFullName(id, a);
        break;
    case CUserInfoOp::eGetInternalToken2:
        _DoGetLoggedUserInternalToken2(id);
        break;
    case CUserInfoOp::eSendValidationCode:
        _DoSendValidationCodeToEmail(id, a, op.m_eValidationType, b, c);
        break;
    case CUserInfoOp::eSetEmailAuth:
        _DoSetUserEmailAuth(id, a, b, c);
        break;
    case CUserInfoOp::eChangeEmailAuth:
        _DoChangeUserEmailAuth(id, a, c, b);
        break;
    case CUserInfoOp::eResetPassword:
        _DoResetPassword(id, a, b, c);
        break;
    case CUserInfoOp::eChangeUser:
        _DoChangeUser(id, a, b);
        break;
    case CUserInfoOp::eCreateUser:
    {
        const SLoginCredentials credentials = op.m_credentials;
        _DoCreateUser(id, credentials.m_strPassword, credentials.m_strAuthId);
        break;
    }
    case CUserInfoOp::eChangeInternalToken:
        _DoChangeUserInternalToken(id, a, b);
        break;
    }
}

CVexaServer::CUserInfoOp* CVexaServer::_FindSentUserOp(TOpId id)
{
    if (id != kNoOp && !m_userQueue.empty() && m_userQueue.front()->m_nId == id &&
        m_userQueue.front()->m_nState == 1)
        return m_userQueue.front().get();
    return nullptr;
}

namespace
{
void AnswerUser(CVexaServer::CUserInfoOp* op, bool success, int code)
{
    op->m_bSuccess = success;
    op->m_nErrorCode = code;
    op->m_nState = 2;
}
} // namespace

void CVexaServer::_OnLoginCB(TOpId id, const CUserInfo& userInfo, EUserState userState)
{
    CUserInfoOp* op = _FindSentUserOp(id);
    if (!op || op->m_eKind != CUserInfoOp::eLogin)
        return;
    m_bLoggedIn = userState == eUserStateLoggedIn && !userInfo.m_strId.empty();
    if (!m_bLoggedIn)
        _GetLoggedUserInfo().m_strId.clear();
    SLoginInfo info;
    info.m_userInfo = userInfo;
    info.m_eUserState = userState;
    static_cast<TVexaLatentResult<SLoginInfo>*>(op->m_pResult)->SetResult(info);
    AnswerUser(op, m_bLoggedIn, 0);
}

void CVexaServer::_OnCreateUserCB(TOpId id, const CUserInfo& userInfo, EUserState userState)
{
    CUserInfoOp* op = _FindSentUserOp(id);
    if (!op || op->m_eKind != CUserInfoOp::eCreateUser)
        return;
    m_bLoggedIn = userState == eUserStateLoggedIn && !userInfo.m_strId.empty();
    if (!m_bLoggedIn)
        _GetLoggedUserInfo().m_strId.clear();
    static_cast<TVexaLatentResult<CUserInfo>*>(op->m_pResult)->SetResult(userInfo);
    AnswerUser(op, m_bLoggedIn, 0);
}

void CVexaServer::_OnGetUserInfoCB(TOpId id, bool success, const std::string& text, int code)
{
    CUserInfoOp* op = _FindSentUserOp(id);
    if (!op)
        return;
    bool ok = success;
    if (ok)
    {
        CUserInfo user;
        ok = user.FromJSONText(text);
        if (ok)
        {
            static_cast<TVexaLatentResult<CUserInfo>*>(op->m_pResult)->SetResult(user);
            CUserInfo& logged = _GetLoggedUserInfo();
            if (!user.m_strId.empty() && user.m_strId == logged.m_strId)
                logged = user;
        }
        else
        {
            code = -1;
        }
    }
    AnswerUser(op, ok, code);
}

void CVexaServer::_OnGetLoggedUserInternalToken2CB(TOpId id, bool success, const std::string& text, int code)
{
    CUserInfoOp* op = _FindSentUserOp(id);
    if (!op)
        return;
    if (success)
    {
        cJSON* json = cJSON_Parse(text.c_str());
        const cJSON* token = cJSON_GetObjectItem(json, "accessToken");
        static_cast<TVexaLatentResult<std::string>*>(op->m_pResult)
            ->SetResult(cJSON_IsString(token) && token->valuestring ? token->valuestring : "");
        cJSON_Delete(json);
    }
    AnswerUser(op, success, code);
}

void CVexaServer::_OnValidateSessionTokenCB(TOpId id, bool success, bool valid)
{
    if (CUserInfoOp* op = _FindSentUserOp(id))
    {
        static_cast<TVexaLatentResult<bool>*>(op->m_pResult)->SetResult(valid);
        AnswerUser(op, success, 0);
    }
}

void CVexaServer::_OnChangeInternalToken(TOpId id, bool success, int code)
{
    CUserInfoOp* op = _FindSentUserOp(id);
    if (!op)
        return;
    bool ok = false;
    if (success)
    {
        if (SUserAuthentication* internal = _GetLoggedUserInfo().FindAuthentication(CUserInfo::kAuthInternal))
        {
            internal->m_strId = op->m_strA;
            ok = true;
        }
    }
    AnswerUser(op, ok, code);
}

void CVexaServer::_OnSendValidationCodeToEmail(TOpId id, bool success, int code)
{
    if (CUserInfoOp* op = _FindSentUserOp(id))
        AnswerUser(op, success, code);
}

void CVexaServer::_OnSetUserEmailAuth(TOpId id, bool success, int code)
{
    if (CUserInfoOp* op = _FindSentUserOp(id))
        AnswerUser(op, success, code);
}

void CVexaServer::_OnChangeUserEmailAuth(TOpId id, bool success, int code)
{
    if (CUserInfoOp* op = _FindSentUserOp(id))
        AnswerUser(op, success, code);
}

void CVexaServer::_OnResetPassword(TOpId id, bool success, int code)
{
    if (CUserInfoOp* op = _FindSentUserOp(id))
        AnswerUser(op, success, code);
}

void CVexaServer::_OnSetUserInfoCB(TOpId id, bool success, int code)
{
    if (CUserInfoOp* op = _FindSentUserOp(id))
        AnswerUser(op, success, code);
}

// Backends that do not offer these answer at once, so the user queue keeps moving.
void CVexaServer::_DoSendValidationCodeToEmail(TOpId op, const std::string&, EValidationCodeType,
                                               const std::string&, const std::string&)
{
    _OnSendValidationCodeToEmail(op, false, -1);
}

void CVexaServer::_DoChangeUserEmailAuth(TOpId op, const std::string&, const std::string&, const std::string&)
{
    _OnChangeUserEmailAuth(op, false, -1);
}

void CVexaServer::_DoResetPassword(TOpId op, const std::string&, const std::string&, const std::string&)
{
    _OnResetPassword(op, false, -1);
}

void CVexaServer::_DoResetAllUsers()
{
    _OnResetAllUsersCB(false);
}

// --- Server time ----------------------------------------------------------------------------

int64_t CVexaServer::_LocalClock()
{
    // The device clock may be set back; the client never follows it backwards.
    m_nLargestLocalTime = std::max(m_nLargestLocalTime, ReadClock());
    return m_nLargestLocalTime;
}

CVexaLatentResult* CVexaServer::SynchronizeTimestamp(int maxDiscrepancySeconds)
{
    if (m_timeSyncResult.IsPending())
        return &m_timeSyncResult;
    m_timeSyncResult.Init();
    m_nSyncMaxDiscrepancy = maxDiscrepancySeconds;
    m_nTimeSyncOp = _NextOpId();
    _DoSynchronizeTimestamp(m_nTimeSyncOp);
    return &m_timeSyncResult;
}

void CVexaServer::_OnSynchronizeTimestampCB(TOpId id, bool success, int64_t serverTime)
{
    if (id == kNoOp || id != m_nTimeSyncOp || !m_timeSyncResult.IsPending())
        return;
    m_nTimeSyncOp = kNoOp;
    const int64_t localNow = ReadClock();
    bool ok = success;
    if (ok && m_nSyncCount > 0 && m_nSyncMaxDiscrepancy > 0)
    {
        // The device clock must have moved as the server's did since the last synchronisation.
        const int64_t serverElapsed = serverTime - m_nServerTimeAtSync;
        const int64_t localElapsed = localNow - m_nLocalTimeAtSync;
        const int64_t drift = serverElapsed - localElapsed;
        if (drift > m_nSyncMaxDiscrepancy || -drift > m_nSyncMaxDiscrepancy)
        {
            VexaLogger("WARN",
                       "CVexaServer::SynchronizeTimestamp. Device clock moved %lld s against the server",
                       static_cast<long long>(drift));
            ok = false;
            m_events.eOnSessionExpired(this);
        }
    }
    if (ok)
    {
        int64_t base = serverTime;
        if (m_nSyncCount > 0)
        {
            // Never behind what was handed out already.
            const int64_t current = m_nServerTimeAtSync + _LocalClock() - m_nLocalTimeAtSync;
            base = std::max(base, current);
        }
        m_nServerTimeAtSync = base;
        m_nLocalTimeAtSync = localNow;
        m_nLargestLocalTime = localNow;
        ++m_nSyncCount;
        m_nHourOffset =
            static_cast<int>(FloorMod(LocalHourOf(localNow) - FloorMod(base, 86400) / 3600 + 24, 24));
    }
    m_bLastSyncOk = ok;
    _AddPendingResult(&m_timeSyncResult, ok, -1, false);
}

int64_t CVexaServer::GetCurrentTimestamp()
{
    const int64_t now = m_nServerTimeAtSync + _LocalClock() - m_nLocalTimeAtSync + m_nDebugForwardTime;
    ms_nLargestTimestamp = std::max(ms_nLargestTimestamp, now);
    return ms_nLargestTimestamp;
}

int64_t CVexaServer::GetCurrentSystemTime()
{
    return ReadClock() + m_nDebugForwardTime;
}

int64_t CVexaServer::ConvertGameTimeToLocalTime(int64_t serverTime) const
{
    return serverTime - m_nServerTimeAtSync + m_nLocalTimeAtSync + m_nDebugForwardTime;
}
} // namespace VexaServer

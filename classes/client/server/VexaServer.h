// The server client: the one object through which the game reaches its backend.
//
// Public operations return a latent result at once; the work is done later, inside Update,
// through the backend's _Do... operation of that kind, and the backend answers through the
// _On... callbacks. Each of the three queues (entities, messages, users) has at most one
// operation in flight. Every request the base hands a backend carries the id of the operation
// that made it (TOpId); the backend gives that id back with the answer, or with the report
// that the request failed in transport, so an answer can only reach the operation that sent it.
#pragma once

#include "server/UserInfo.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct cJSON;

namespace VexaServer
{
enum ELogoutReason
{
    eLogoutSessionInvalid = 0,
    eLogoutOther = 1,
};

// Reported by a backend with a login or a user creation.
enum EUserState
{
    eUserStateNone = 0,
    eUserStateLoggedIn = 1,
    eUserStateUnreadable = 2,
    eUserStateNotFound = 3,
    eUserStateUnauthorised = 4,
    eUserStateForbidden = 5,
};

struct SServerConfig
{
    int m_nType = 0; // 1 REST backend, 3 local emulated backend
    std::string m_strAppId;
    std::string m_strSecond;
    bool m_bFlag = false;
    int m_nMaxBatchOps = 50;
    // The REST backend's base URL; empty keeps the environment's.
    std::string m_strURL;
};

class CVexaServer
{
public:
    typedef uint64_t TOpId;
    static const TOpId kNoOp = 0;

    // Seconds of the device clock. Everything the client and its backends need of the wall
    // clock goes through this one function; tests replace it.
    typedef std::function<int64_t()> TClockFn;
    static void SetClock(TClockFn clock);
    static int64_t ReadClock();

    struct SEntityTypeInfo
    {
        bool m_bOcc = false;    // versioned entities
        bool m_bPublic = false; // readable and creatable while logged out (local backend only)
    };

    struct SEntityPermissions
    {
        std::vector<std::string> m_read;
        std::vector<std::string> m_readWrite;
        std::vector<std::string> m_admin;
    };

    struct SBatchResponse
    {
        std::vector<bool> m_results;
        std::string m_strReply;
        bool m_bAllSucceeded = false;
    };

    struct SStoreEntityOp
    {
        enum EOpType
        {
            eGet = 0,
            eChange = 1,
            eCreate = 2,
            eDelete = 3,
            eDeleteBunch = 4,
            eSetPermissions = 5,
            eFind = 6,
            eCount = 7,
            eBeginBatch = 8,
            eCommitBatch = 9,
            eGetFile = 10,
        };

        SStoreEntityOp(EOpType kind, CVexaLatentResult* result);
        ~SStoreEntityOp();
        SStoreEntityOp(const SStoreEntityOp&) = delete;
        SStoreEntityOp& operator=(const SStoreEntityOp&) = delete;

        TOpId m_nId = kNoOp;
        EOpType m_eKind;
        int m_nState = 0; // 0 waiting, 1 sent, 2 answered
        SEntityPermissions m_permissions;
        bool m_bHasPermissions = false;
        std::string m_strEntityType;
        std::string m_strEntityId;
        std::string m_strData; // body, query or path on the way in; the reply on the way back
        std::string m_strVersion;
        std::string m_strOrderField;
        std::string m_strOrder;
        bool m_bSuccess = false;
        bool m_bRejected = false;
        bool m_bOcc = false;
        // A file that cannot be had fails at once (GetOptionalFile).
        bool m_bFailAtOnce = false;
        // Its not-found answer is one the caller goes on from (GetEntityIfAny, GetFileIfAny).
        bool m_bAbsentAwaited = false;
        int m_nErrorCode = 0;
        int m_nPageIndex = -1;
        int m_nPageSize = -1;
        CVexaLatentResult* m_pResult;                            // owned
        std::vector<std::unique_ptr<SStoreEntityOp>> m_batchOps; // begin-batch only
        std::vector<std::string> m_entityIds;                    // delete-bunch only
    };

    struct TMessage
    {
        std::string m_strSenderId;
        std::string m_strRecipientId;
        std::string m_strBody;
        int64_t m_nExpiry = 0; // server seconds

        // "expireAt" as the backend takes it: the expiry in milliseconds, in decimal.
        std::string GetExpireAtText() const;
    };

    struct SMessageOp
    {
        SMessageOp() = default;
        ~SMessageOp();
        SMessageOp(const SMessageOp&) = delete;
        SMessageOp& operator=(const SMessageOp&) = delete;

        TOpId m_nId = kNoOp;
        int m_nKind = 2; // 2 send
        int m_nState = 0;
        TMessage m_message;
        std::vector<std::string> m_userIds;
        bool m_bSuccess = false;
        int m_nErrorCode = 0;
        CVexaLatentResult* m_pResult = nullptr; // owned
    };

    struct SLoginCredentials
    {
        std::string m_strAuthType; // "internal", "email" (the REST backend also knows "internal2")
        std::string m_strAuthId;
        std::string m_strPassword;
    };

    struct SLoginInfo
    {
        CUserInfo m_userInfo;
        EUserState m_eUserState = eUserStateNone;
    };

    enum EValidationCodeType
    {
        eValidationRegisterNewEmailAuth = 0,
        eValidationResetPassword = 1,
        eValidationChangeEmailAuth = 2,
    };

    class CUserInfoOp
    {
    public:
        enum EOpType
        {
            eLogin = 0,
            eValidateSession = 1,
            eGetUserInfo = 2,
            eGetUserInfoByEmail = 3,
            eGetUserInfoByFullName = 4,
            eGetInternalToken2 = 5,
            eSendValidationCode = 6,
            eSetEmailAuth = 7,
            eChangeEmailAuth = 8,
            eResetPassword = 9,
            eChangeUser = 10,
            eCreateUser = 11,
            eChangeInternalToken = 12,
        };

        CUserInfoOp(EOpType kind, CVexaLatentResult* result) : m_eKind(kind), m_pResult(result) {}
        ~CUserInfoOp();
        CUserInfoOp(const CUserInfoOp&) = delete;
        CUserInfoOp& operator=(const CUserInfoOp&) = delete;

        TOpId m_nId = kNoOp;
        EOpType m_eKind;
        int m_nState = 0;
        EValidationCodeType m_eValidationType = eValidationRegisterNewEmailAuth;
        std::string m_strA, m_strB, m_strC;
        SLoginCredentials m_credentials;
        bool m_bSuccess = false;
        int m_nErrorCode = 0;
        CVexaLatentResult* m_pResult; // owned
    };

    struct TEvents
    {
        TVexaEvent<int> eOnInt;                    // not fired by the client
        TVexaEvent<ELogoutReason> eOnLogout;       // SessionInvalidated
        TVexaEvent<CUserInfo> eOnUserInfo;         // not fired by the client
        TVexaEvent<CVexaServer> eOnConnectionLost; // a request failed in transport; paused
        TVexaEvent<CVexaServer> eOnSessionExpired; // backend report or the clock check
        TVexaEvent<CVexaServer> eOnServerMaintenance;
    };
    static TEvents m_events;

    // Creates the backend of the configured type (1: the REST backend, 3: the local emulated one) and
    // initialises it. Any other type creates nothing and answers false.
    static bool Startup(const SServerConfig& config);
    static CVexaServer* GetInstance() { return ms_pInstance; }
    static void Shutdown();

    // What the game takes from a backend's answer as an id (a user's, an entity's): 1 to
    // kMaxIdLength letters, digits, "-" and "_". A session token: 1 to kMaxTokenLength
    // characters of letters, digits and "-._~+/=" (it travels in a header of every request).
    static constexpr size_t kMaxIdLength = 64;
    static constexpr size_t kMaxTokenLength = 512;
    static bool IsValidId(const std::string& id);
    // The code of a creation whose answer names an id that is not one (the creation fails).
    static constexpr int kErrBadCreatedId = 2;
    // The code of a creation or save the backend refused because the record holds a name another
    // player's record holds (a public profile's nick or sponsor code).
    static constexpr int kErrNameTaken = 40000059;
    static bool IsValidSessionToken(const std::string& token);

    CVexaServer();
    virtual ~CVexaServer();
    CVexaServer(const CVexaServer&) = delete;
    CVexaServer& operator=(const CVexaServer&) = delete;

    virtual int GetServerType() const { return 0; }
    virtual void SetURLServer(const std::string&) {}
    virtual std::string GetServerAppId() const = 0;
    // The most requests one batch may hold (the backend refuses a larger batch whole).
    int GetMaxBatchOps() const { return m_config.m_nMaxBatchOps > 0 ? m_config.m_nMaxBatchOps : 1; }
    virtual void Update();
    virtual int GetBatchMaxOperations() const { return 33554431; }

    // Users (each queued on the user queue).
    virtual TVexaLatentResult<CUserInfo>* CreateUser(const SLoginCredentials& credentials);
    virtual TVexaLatentResult<CUserInfo>* GetUserInfo(const std::string& userId);
    virtual CVexaLatentResult* ChangeUserInternalToken(const std::string& newToken, const std::string& b);
    virtual TVexaLatentResult<CUserInfo>* GetUserInfoByEmail(const std::string& email);
    virtual TVexaLatentResult<CUserInfo>* GetUserInfoByFullName(const std::string& name);
    virtual TVexaLatentResult<std::string>* GetLoggedUserInternalToken2();
    virtual CVexaLatentResult* SendValidationCodeToEmail(const std::string& email, EValidationCodeType type,
                                                         const std::string& templateName,
                                                         const std::string& language);
    virtual CVexaLatentResult* SetUserEmailAuth(const std::string& a, const std::string& b,
                                                const std::string& c);
    virtual CVexaLatentResult* ChangeUserEmailAuth(const std::string& a, const std::string& b,
                                                   const std::string& c);
    virtual CVexaLatentResult* ResetPassword(const std::string& a, const std::string& b,
                                             const std::string& c);
    virtual CVexaLatentResult* ChangeUser(const CUserInfo& userInfo);
    // Called at once; the shared failed result while the previous reset is pending.
    virtual CVexaLatentResult* ResetUser();
    virtual CVexaLatentResult* ResetAllUsers();
    virtual TVexaLatentResult<SLoginInfo>* Login(const SLoginCredentials& credentials);
    virtual TVexaLatentResult<bool>* ValidateSessionToken();
    virtual void ReLogin(const std::string&, const std::string&) {}
    virtual void ReLoginCB(bool success) { m_bLoggedIn = success; }
    virtual const CUserInfo& GetLoggedUserInfo() const = 0;
    virtual std::string GetSessionToken() const { return std::string(); }
    // Clears the logged-in flag and fires the logout event (reason 0 when true, 1 when false).
    virtual void SessionInvalidated(bool sessionInvalid);
    bool IsLoggedIn() const { return m_bLoggedIn; }

    // Entities (each queued on the storage queue).
    virtual void RegisterEntityType(const std::string& type, bool occ, bool isPublic);
    const SEntityTypeInfo* FindEntityType(const std::string& type) const;
    virtual TVexaLatentResult<std::string>* GetEntity(const std::string& type, const std::string& id);
    // As GetEntity, for a record the caller makes when it is missing: not finding it is an answer,
    // which the log tells as such rather than as an error.
    TVexaLatentResult<std::string>* GetEntityIfAny(const std::string& type, const std::string& id);
    virtual TVexaLatentResult<std::string>* ChangeEntity(const std::string& type, const std::string& id,
                                                         const std::string& body);
    virtual TVexaLatentResult<std::string>* CreateEntity(const std::string& type, const std::string& body,
                                                         const SEntityPermissions* permissions);
    virtual CVexaLatentResult* DeleteEntity(const std::string& type, const std::string& id,
                                            const std::string& version);
    virtual CVexaLatentResult* DeleteEntities(const std::string& type, const std::vector<std::string>& ids);
    virtual TVexaLatentResult<std::string>* SetEntityPermissions(const std::string& type,
                                                                 const std::string& id,
                                                                 const SEntityPermissions* permissions,
                                                                 const std::string& version);
    virtual TVexaLatentResult<std::string>* FindEntities(const std::string& type, const std::string& query,
                                                         int pageIndex, int pageSize,
                                                         const std::string& orderField,
                                                         const std::string& order);
    virtual TVexaLatentResult<int>* CountEntities(const std::string& type, const std::string& query);
    virtual CVexaLatentResult* DeleteAllData();
    virtual TVexaLatentResult<std::string>* GetFile(const std::string& path);
    // As GetFile, for a file the game starts without (a content update): one that cannot be had
    // (no answer, an answer that does not decode or passes the size limit, a server error) fails
    // with its code at once instead of holding the operation for the retry popup.
    TVexaLatentResult<std::string>* GetOptionalFile(const std::string& path);
    // As GetFile, for a document the game goes on without (no maintenance document is no
    // maintenance): not finding it is an answer, which the log tells as such.
    TVexaLatentResult<std::string>* GetFileIfAny(const std::string& path);
    virtual CVexaLatentResult* BeginEntityBatch();
    virtual TVexaLatentResult<SBatchResponse>* CommitEntityBatch();

    // Messages: the expiry is GetCurrentTimestamp() + lifetime seconds.
    virtual CVexaLatentResult* SendGameMessage(const std::string& recipientId, const std::string& body,
                                               int lifetimeSeconds);

    // Called at once.
    virtual CVexaLatentResult* SaveNotificationToken(const std::string& token, const std::string& service);
    virtual void SendPushNotification(const std::string& text, const std::vector<std::string>& userIds);
    // The analytics event already encoded as the backend takes it.
    virtual void SignalMetric(const std::string& encodedEvent);
    // A new JSON object; the caller deletes it.
    virtual cJSON* GetMetricsHeader() const = 0;

    // Runs Update while something is pending, logged in and not paused, for at most the flush
    // time limit (answers come from the network: a count of updates is no bound on a loaded
    // device); logs when it gives up.
    void FlushPendingOperations();
    bool HasPendingOperations() const;
    static constexpr double kFlushSeconds = 3.0;
    void SetFlushTimeLimit(double seconds) { m_flushSeconds = seconds; }

    // Time, in seconds.
    virtual CVexaLatentResult* SynchronizeTimestamp(int maxDiscrepancySeconds);
    // Server time; never smaller than a value it returned before in the process: after a
    // synchronisation that moved it back (a device clock ahead of the server's) it holds the last
    // value until server time passes it. Times are 64-bit: they outlive the year 2038.
    int64_t GetCurrentTimestamp();
    int64_t GetCurrentSystemTime();
    int64_t ConvertGameTimeToLocalTime(int64_t serverTime) const;
    void DebugAddForwardTime(int seconds) { m_nDebugForwardTime += seconds; }
    int GetHourOffset() const { return m_nHourOffset; }
    bool GetLastSyncResult() const { return m_bLastSyncOk; }

    virtual bool Init(const SServerConfig& config);
    virtual void End();
    bool IsInitialised() const { return m_bInitialised; }
    const SServerConfig& GetConfig() const { return m_config; }

    // Queue sizes, for tests and the flush.
    size_t GetStoreQueueSize() const { return m_storeQueue.size(); }
    size_t GetMessageQueueSize() const { return m_messageQueue.size(); }
    size_t GetUserQueueSize() const { return m_userQueue.size(); }
    bool IsBatchOpen() const { return m_bBatchOpen; }

    // Cleared by the game service when the player closes the connection-lost popup.
    bool m_bPaused = false;
    double m_flushSeconds = kFlushSeconds;

protected:
    // --- What a backend supplies. Each _Do gets the id of the operation that made it. ---
    virtual void _DoSynchronizeTimestamp(TOpId op) = 0;
    virtual void _DoLogin(TOpId op, const SLoginCredentials& credentials) = 0;
    virtual void _DoCreateUser(TOpId op, const std::string& password, const std::string& authId) = 0;
    virtual void _DoChangeUser(TOpId op, const std::string& userId, const std::string& userJson) = 0;
    virtual void _DoGetUserInfo(TOpId op, const std::string& userId) = 0;
    virtual void _DoGetUserInfoByEmail(TOpId op, const std::string& email) = 0;
    virtual void _DoGetUserInfoByFullName(TOpId op, const std::string& name) = 0;
    virtual void _DoGetLoggedUserInternalToken2(TOpId op) = 0;
    virtual void _DoSetUserEmailAuth(TOpId op, const std::string& a, const std::string& b,
                                     const std::string& c) = 0;
    virtual void _DoChangeUserInternalToken(TOpId op, const std::string& newToken, const std::string& b) = 0;
    virtual void _DoValidateSessionToken(TOpId op) = 0;
    // A backend without these answers failure (code -1) at once.
    virtual void _DoSendValidationCodeToEmail(TOpId op, const std::string& email, EValidationCodeType type,
                                              const std::string& templateName, const std::string& language);
    virtual void _DoChangeUserEmailAuth(TOpId op, const std::string& a, const std::string& b,
                                        const std::string& c);
    virtual void _DoResetPassword(TOpId op, const std::string& a, const std::string& b, const std::string& c);
    virtual void _DoResetUser() = 0;
    virtual void _DoResetAllUsers();

    virtual void _DoBeginBatch(TOpId op) = 0;
    virtual void _DoCommitBatch(TOpId op) = 0;
    virtual void _DoGetEntity(TOpId op, bool occ, const std::string& type, const std::string& id) = 0;
    virtual void _DoChangeEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                                 const std::string& body) = 0;
    virtual void _DoCreateEntity(TOpId op, bool occ, const std::string& type, const std::string& body,
                                 const SEntityPermissions* permissions) = 0;
    virtual void _DoDeleteEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                                 const std::string& version) = 0;
    virtual void _DoDeleteEntityBunch(TOpId op, const std::string& type,
                                      const std::vector<std::string>& ids) = 0;
    virtual void _DoSetPermissions(TOpId op, bool occ, const std::string& type, const std::string& id,
                                   const SEntityPermissions& permissions, const std::string& version) = 0;
    virtual void _DoFindEntities(TOpId op, bool occ, const std::string& type, const std::string& query,
                                 int pageIndex, int pageSize, const std::string& orderField,
                                 const std::string& order) = 0;
    virtual void _DoCountEntities(TOpId op, bool occ, const std::string& type, const std::string& query) = 0;
    virtual void _DoGetFile(TOpId op, const std::string& path) = 0;
    virtual void _DoSendMessage(TOpId op, const TMessage& message) = 0;

    virtual void _DoSendNotification(const std::string& text, const std::vector<std::string>& userIds) = 0;
    virtual void _DoSaveNotificationToken(const std::string& token, const std::string& service) = 0;
    virtual void _DoSignalMetric(const std::string& encodedEvent) = 0;
    virtual CUserInfo& _GetLoggedUserInfo() = 0;
    // Turns one answer of a committed batch into the operation's callback.
    virtual void PerformStoreOperation(SStoreEntityOp& op, int httpCode, const std::string& reply);

    // --- Callbacks for backends. Answers for an operation no longer in flight are ignored. ---
    void _OnSynchronizeTimestampCB(TOpId op, bool success, int64_t serverTime);
    void _OnLoginCB(TOpId op, const CUserInfo& userInfo, EUserState userState);
    void _OnCreateUserCB(TOpId op, const CUserInfo& userInfo, EUserState userState);
    void _OnGetUserInfoCB(TOpId op, bool success, const std::string& text, int code);
    void _OnGetLoggedUserInternalToken2CB(TOpId op, bool success, const std::string& text, int code);
    void _OnSendValidationCodeToEmail(TOpId op, bool success, int code);
    void _OnSetUserEmailAuth(TOpId op, bool success, int code);
    void _OnChangeUserEmailAuth(TOpId op, bool success, int code);
    void _OnResetPassword(TOpId op, bool success, int code);
    void _OnSetUserInfoCB(TOpId op, bool success, int code);
    void _OnChangeInternalToken(TOpId op, bool success, int code);
    void _OnValidateSessionTokenCB(TOpId op, bool success, bool valid);
    void _OnResetUserCB(bool success);
    void _OnResetAllUsersCB(bool success);

    void _OnBeginBatchCB(TOpId op, bool success, int code);
    void _OnCommitBatchCB(TOpId op, bool success, const std::string& reply, int code);
    void _OnCreateEntityCB(TOpId op, bool success, const std::string& reply, int code);
    void _OnGetEntityCB(TOpId op, bool success, const std::string& reply, int code);
    void _OnChangeEntityCB(TOpId op, bool success, const std::string& reply, int code);
    void _OnDeleteEntityCB(TOpId op, bool success, int code);
    void _OnDeleteEntityBunchCB(TOpId op, bool success, int code);
    void _OnEntitySetPermissionsCB(TOpId op, bool success, const std::string& reply, int code);
    void _OnFindEntitiesCB(TOpId op, bool success, const std::string& reply, int code);
    void _OnCountEntitiesCB(TOpId op, bool success, const std::string& reply, int code);
    void _OnGetFileCB(TOpId op, bool success, const std::string& reply, int code);
    void _OnMessageSentCB(TOpId op, bool success, int code);
    void _OnSendNotificationCB(bool success);
    void _OnSaveNotificationTokenCB(bool success);

    // The backend kept the front operation in its open batch instead of sending it.
    void _OnCurrentStoreOpBatched(TOpId op);
    // The request of this operation failed in transport: it alone goes back to waiting. With
    // retryAtOnce false the client pauses and fires connection lost.
    void _OnPrepareRetryLastOperationCB(TOpId op, bool retryAtOnce);
    void _OnSessionExpiredCB();
    void _OnServerMaintenanceCB();

    // The operation in flight with this id (the front of its queue, or a member of the open
    // batch), or null.
    SStoreEntityOp* _FindSentStoreOp(TOpId op);
    CUserInfoOp* _FindSentUserOp(TOpId op);
    SMessageOp* _FindSentMessageOp(TOpId op);

    bool m_bBatchOpen = false; // set by the backend when it opens a batch

private:
    struct SPendingLResult
    {
        bool m_bSuccess;
        CVexaLatentResult* m_pResult;
        bool m_bDeleteAfter;
        int m_nErrorCode;
    };

    TOpId _NextOpId() { return ++m_nLastOpId; }
    // A file read, the op marked by `mark` (none, fail at once, absence awaited).
    TVexaLatentResult<std::string>* _QueueGetFile(const std::string& path, bool SStoreEntityOp::*mark);
    SStoreEntityOp* _QueueStoreOp(SStoreEntityOp::EOpType kind, CVexaLatentResult* result,
                                  const std::string& type, bool checkType);
    CUserInfoOp* _QueueUserOp(CUserInfoOp::EOpType kind, CVexaLatentResult* result);
    void _StepStoreQueue();
    void _StepMessageQueue();
    void _StepUserQueue();
    void _ResolvePendingResults();
    void _SendStoreOp(SStoreEntityOp& op);
    void _SendUserOp(CUserInfoOp& op);
    void _ResolveStoreOperation(SStoreEntityOp& op);
    void _ResolveCommit(SStoreEntityOp& commit);
    void _FailStoreOp(SStoreEntityOp& op);
    void _AddPendingResult(CVexaLatentResult* result, bool success, int errorCode, bool deleteAfter);
    int64_t _LocalClock();
    // Fails every queued operation and pending result (code -1) and deletes them.
    void _DropEverything();

    static CVexaServer* ms_pInstance;
    static TClockFn ms_clock;
    // The largest value GetCurrentTimestamp handed out; SetClock (a new clock source) clears it.
    static int64_t ms_nLargestTimestamp;

    SServerConfig m_config;
    std::map<std::string, SEntityTypeInfo> m_entityTypes;
    std::deque<std::unique_ptr<SStoreEntityOp>> m_storeQueue;
    std::unique_ptr<SStoreEntityOp> m_pCurrentBatch; // the begin-batch operation being filled
    std::deque<std::unique_ptr<SMessageOp>> m_messageQueue;
    std::deque<std::unique_ptr<CUserInfoOp>> m_userQueue;
    std::vector<SPendingLResult> m_pendingResults;
    bool m_bInitialised = false;
    bool m_bLoggedIn = false;
    bool m_bPendingTimeResync = false;
    TOpId m_nLastOpId = 0;

    // Time.
    CVexaLatentResult m_timeSyncResult;
    TOpId m_nTimeSyncOp = kNoOp;
    int m_nSyncMaxDiscrepancy = 0;
    int m_nSyncCount = 0;
    int64_t m_nServerTimeAtSync = 0;
    int64_t m_nLocalTimeAtSync = 0;
    int64_t m_nLargestLocalTime = 0;
    int m_nDebugForwardTime = 0;
    int m_nHourOffset = 0;
    bool m_bLastSyncOk = false;

    CVexaLatentResult m_resetUserResult;
    CVexaLatentResult m_pushNotificationResult;
    CVexaLatentResult m_notificationTokenResult;
};
} // namespace VexaServer

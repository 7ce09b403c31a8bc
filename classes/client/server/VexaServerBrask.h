// The REST backend (server type 1): each backend operation becomes one HTTP request through
// BraskCore; entity requests are collected into one batch request while a batch is open. The
// answers arrive in onResponse, inside BraskCore::update(), which Update calls every frame.
#pragma once

#include "server/BraskCoreConfig.h"
#include "server/VexaServer.h"

#include "BraskCoreLib/BraskListener.h"
#include "BraskCoreLib/TBraskRequest.h"

#include <cstdint>
#include <list>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace VexaServer
{
// Each operation is asynchronous: a _Do method starts a request and returns, and the outcome comes
// later through onResponse, which knows nothing but a job number. The members below therefore
// remember which job belongs to which operation id, in a list for the kinds that can overlap and
// in single members for the others.
class CVexaServerBrask : public CVexaServer, public BraskCoreLib::BraskListener
{
public:
    // Signed and wider than the uint32_t job ids onResponse receives, so -1 can never equal a real
    // id. In 32 unsigned bits the same value would read 4294967295, which a real job could have.
    typedef int64_t TJobId; // -1 when none
    static const TJobId kNoJob = -1;

    // Ties a job in flight to the operation waiting for it. Several user, store and message jobs
    // can be open together, so each carries its own type, kind and operation id;
    // PerformUserOperation and PerformMessageOperation get the whole record back with the answer.
    struct TPendingJob
    {
        int m_nType = 0; // 0 user operation, 1 store operation, 2 message
        int m_nKind = 0; // the user operation kind; 2 (send) for messages
        TJobId m_nJobId = kNoJob;
        // The id the base class gave the operation. The answer has to be reported under it, since
        // the job id means nothing to the base.
        TOpId m_nOp = kNoOp;
    };

    // A request together with the body text that _Send takes as a separate argument. It has to own
    // its text, because it may wait in m_batchedRequests long after the _Do call that built it has
    // returned.
    struct TBatchedRequest
    {
        BraskCoreLib::TBraskRequest m_request;
        std::string m_strBody;
        bool m_bQueryBody = false; // a query text, which need not be strict JSON
    };

    CVexaServerBrask();
    ~CVexaServerBrask() override;

    int GetServerType() const override { return 1; }
    // Logs the address when it changes.
    void SetURLServer(const std::string& url) override;
    std::string GetServerAppId() const override { return m_config.GetAppId(); }
    void Update() override;
    int GetBatchMaxOperations() const override { return m_nBatchMax; }
    void ReLogin(const std::string& userId, const std::string& sessionToken) override;
    // A reference to the live record: a later login or user change shows through it, so a caller
    // that needs the old state must copy it.
    const CUserInfo& GetLoggedUserInfo() const override { return m_loggedUser; }
    std::string GetSessionToken() const override { return m_config.GetSessionToken(); }
    // The caller owns the returned object and releases it with cJSON_Delete, the same contract
    // under which the on-device backend returns a newly created object.
    cJSON* GetMetricsHeader() const override;

    bool Init(const SServerConfig& config) override;
    void End() override;

    // A transport error and an HTTP status arrive separately, because a request can fail before
    // any server has answered it. The body is a stream owned by the caller, so its text has to be
    // read out before this returns.
    void onResponse(uint32_t jobId, int transportError, long httpStatus, std::istream& body) override;

    const BraskCoreConfig& GetBraskConfig() const { return m_config; }
    // Counts m_pendingJobs alone. Jobs remembered in the single members (login, time, batch and so
    // on) or in m_metricJobs are not added, so 0 does not mean that nothing is in flight.
    size_t GetNumPendingJobs() const { return m_pendingJobs.size(); }
    size_t GetNumBatchedRequests() const { return m_batchedRequests.size(); }

    // The number "code" of a JSON body; -1 when it does not parse or has none.
    static int GetResponseCode(const std::string& body);

protected:
    // The operation id given to these methods must be kept until the answer comes, in a
    // TPendingJob or in one of the m_n...Op members, because the call itself returns without a
    // result.
    void _DoSynchronizeTimestamp(TOpId op) override;
    void _DoLogin(TOpId op, const SLoginCredentials& credentials) override;
    void _DoCreateUser(TOpId op, const std::string& accessToken, const std::string& userId) override;
    void _DoChangeUser(TOpId op, const std::string& userId, const std::string& userJson) override;
    void _DoGetUserInfo(TOpId op, const std::string& userId) override;
    void _DoGetUserInfoByEmail(TOpId op, const std::string& email) override;
    void _DoGetUserInfoByFullName(TOpId op, const std::string& name) override;
    void _DoGetLoggedUserInternalToken2(TOpId op) override;
    void _DoSendValidationCodeToEmail(TOpId op, const std::string& email, EValidationCodeType type,
                                      const std::string& templateName, const std::string& language) override;
    void _DoSetUserEmailAuth(TOpId op, const std::string& email, const std::string& password,
                             const std::string& code) override;
    void _DoChangeUserEmailAuth(TOpId op, const std::string& email, const std::string& newPassword,
                                const std::string& password) override;
    void _DoResetPassword(TOpId op, const std::string& email, const std::string& newPassword,
                          const std::string& code) override;
    void _DoChangeUserInternalToken(TOpId op, const std::string& a, const std::string& b) override;
    void _DoValidateSessionToken(TOpId op) override;
    void _DoResetUser() override;
    void _DoResetAllUsers() override;

    void _DoBeginBatch(TOpId op) override;
    void _DoCommitBatch(TOpId op) override;
    void _DoGetEntity(TOpId op, bool occ, const std::string& type, const std::string& id) override;
    void _DoChangeEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                         const std::string& body) override;
    // permissions is a pointer because it may be null, which means that the entity is created
    // without an access list of its own.
    void _DoCreateEntity(TOpId op, bool occ, const std::string& type, const std::string& body,
                         const SEntityPermissions* permissions) override;
    void _DoDeleteEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                         const std::string& version) override;
    void _DoDeleteEntityBunch(TOpId op, const std::string& type,
                              const std::vector<std::string>& ids) override;
    void _DoSetPermissions(TOpId op, bool occ, const std::string& type, const std::string& id,
                           const SEntityPermissions& permissions, const std::string& version) override;
    void _DoFindEntities(TOpId op, bool occ, const std::string& type, const std::string& query, int pageIndex,
                         int pageSize, const std::string& orderField, const std::string& order) override;
    void _DoCountEntities(TOpId op, bool occ, const std::string& type, const std::string& query) override;
    void _DoGetFile(TOpId op, const std::string& url) override;
    void _DoSendMessage(TOpId op, const TMessage& message) override;

    // This call and the two after it carry no operation id, which is why the token and
    // notification jobs have a job member but no matching m_n...Op member.
    void _DoSendNotification(const std::string& text, const std::vector<std::string>& userIds) override;
    void _DoSaveNotificationToken(const std::string& token, const std::string& service) override;
    void _DoSignalMetric(const std::string& encodedEvent) override;
    CUserInfo& _GetLoggedUserInfo() override { return m_loggedUser; }
    void PerformStoreOperation(SStoreEntityOp& op, int httpCode, const std::string& reply) override;

    // Builders of one entity request each.
    std::unique_ptr<TBatchedRequest> CreateReqGetEntity(bool occ, const std::string& type,
                                                        const std::string& id);
    std::unique_ptr<TBatchedRequest> CreateReqChangeEntity(bool occ, const std::string& type,
                                                           const std::string& id, const std::string& body);
    // Null when an access list cannot be added (the body is not a JSON object).
    std::unique_ptr<TBatchedRequest> CreateReqCreateEntity(bool occ, const std::string& type,
                                                           const std::string& body,
                                                           const SEntityPermissions* permissions);
    // version is passed through to the request; the builders that take one are those for deleting
    // and for setting permissions, while a change carries just the new body.
    std::unique_ptr<TBatchedRequest> CreateReqDeleteEntity(bool occ, const std::string& type,
                                                           const std::string& id, const std::string& version);
    std::unique_ptr<TBatchedRequest> CreateReqSetPermissions(bool occ, const std::string& type,
                                                             const std::string& id,
                                                             const SEntityPermissions& permissions,
                                                             const std::string& version);
    std::unique_ptr<TBatchedRequest> CreateReqFindEntities(bool occ, const std::string& type,
                                                           const std::string& query, int pageIndex,
                                                           int pageSize, const std::string& orderField,
                                                           const std::string& order);
    std::unique_ptr<TBatchedRequest> CreateReqCountEntities(bool occ, const std::string& type,
                                                            const std::string& query);

    // The Perform methods for login, batch and time take no job record: one such job is remembered
    // at a time, with its operation id in a member. User and message operations overlap, so theirs
    // take the TPendingJob.
    void PerformLoginOperation(long status, const std::string& body);
    void PerformBatchOperation(long status, const std::string& body);
    void PerformSyncTimeOperation(long status, const std::string& body);
    void PerformValidateSessionTokenOperation(long status, const std::string& body);
    void PerformSaveNotifTokenOperation(long status, const std::string& body);
    void PerformSendNotificationOperation(long status, const std::string& body);
    void PerformUserOperation(const TPendingJob& job, long status, const std::string& body);
    void PerformMessageOperation(const TPendingJob& job, long status, const std::string& body);
    void DeleteJobFromPending(TJobId jobId);

private:
    // The returned id is the one link between this request and its later onResponse call, so it
    // must be stored before the next BraskCore update can deliver the answer.
    TJobId _Send(const BraskCoreLib::TBraskRequest& request, const std::string& body);
    void _SendUserRequest(TOpId op, CUserInfoOp::EOpType kind, const BraskCoreLib::TBraskRequest& request,
                          const std::string& body);
    // Batched while a batch is open, else sent at once as a store job.
    void _SendStoreRequest(TOpId op, std::unique_ptr<TBatchedRequest> request, const char* name,
                           const std::string& what);
    // Being const, it reads m_batchedRequests without emptying it; whoever sends the batch must
    // clear the list as a separate step, or the same requests would go out again with the next
    // batch.
    std::string _BuildBatchBody() const;
    // absent names what a not-found answer did not find when its caller goes on from it (an
    // INFO line); empty for every other answer.
    void _LogAnswer(TJobId jobId, long status, const std::string& body, bool secret,
                    const std::string& absent = std::string()) const;

    BraskCoreConfig m_config;
    std::list<TPendingJob> m_pendingJobs;
    // Owned here from the moment _SendStoreRequest takes the request over until the batch is done
    // with it.
    std::vector<std::unique_ptr<TBatchedRequest>> m_batchedRequests;
    std::string m_strCreatedUserToken;
    CUserInfo m_loggedUser;
    // One job id per kind: a second job of the same kind would overwrite the first, whose answer
    // could then no longer be matched. kNoJob marks the kind as idle.
    TJobId m_nLoginJob = kNoJob;
    TJobId m_nTimeJob = kNoJob;
    TJobId m_nBatchJob = kNoJob;
    TJobId m_nSessionJob = kNoJob;
    TJobId m_nTokenJob = kNoJob;
    TJobId m_nNotificationJob = kNoJob;
    // Analytics jobs in flight: their answers and failures concern nobody.
    std::set<TJobId> m_metricJobs;
    // Each of these belongs to the job member of the same name and has to be set and cleared
    // together with it.
    TOpId m_nLoginOp = kNoOp;
    TOpId m_nTimeOp = kNoOp;
    TOpId m_nBatchOp = kNoOp;
    TOpId m_nSessionOp = kNoOp;
    int m_nBatchMax = 50;
    bool m_bStarted = false; // BraskCore and Metric initialised by this client
    // A default-constructed minstd_rand starts from the same seed in every run, so sequences
    // differ between runs only if it is seeded explicitly.
    std::minstd_rand m_random;
};
} // namespace VexaServer

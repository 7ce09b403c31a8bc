// Fakes for the server client's tests: preferences in memory, a clock the test sets, a backend
// that records requests and answers only when the test says so, and result spies.
#pragma once

#include "server/VexaServer.h"
#include "support/MemoryUserDefaults.h"
#include "support/ResultSpies.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace servertest
{
using testsupport::CMemoryUserDefaults;

// The text of a fixture file under tests/fixtures/server/, without its trailing line ends.
inline std::string ReadFixture(const char* name)
{
    // A file that cannot be opened is not reported here: the stream yields nothing and the caller
    // gets an empty string, so a wrong name shows only in the checks that follow.
    std::ifstream file(std::string(KESTROVA_FIXTURES_DIR) + "/server/" + name);
    std::stringstream text;
    text << file.rdbuf();
    std::string out = text.str();
    // Only line ends at the very end go: "{}\r\n" becomes "{}", while breaks inside the text stay.
    // The emptiness test has to come first, because back() on an empty string is undefined.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// The device clock of a test.
struct SFakeClock
{
    // The time is static, in seconds, so the lambda needs no capture and a test moves time by
    // changing ms_now directly. Two instances alive at once would share one time.
    SFakeClock(int64_t start)
    {
        ms_now = start;
        VexaServer::CVexaServer::SetClock([] { return ms_now; });
    }
    // Takes the fake out again when the test ends. The fixtures declare the clock before their
    // servers, so the servers are destroyed first and still read the fake time while they shut
    // down.
    ~SFakeClock() { VexaServer::CVexaServer::SetClock(nullptr); }
    static int64_t ms_now;
};

// One request as the backend saw it. The test takes m_nOp from here and hands it to the matching
// callback, which is how an answer finds its request. Requests that carry no operation id are
// stored with 0.
struct SRequest
{
    std::string m_strName;
    VexaServer::CVexaServer::TOpId m_nOp;
    // The text arguments in the order in which the override lists them. For "change" that is type,
    // id, body, so m_args[2] is the body. Flags, paging values and permissions are not kept.
    std::vector<std::string> m_args;
};

// A backend that records every request and answers only through the test.
class CScriptedServer : public VexaServer::CVexaServer
{
public:
    using TOpId = VexaServer::CVexaServer::TOpId;
    using VexaServer::CVexaServer::_OnBeginBatchCB;
    using VexaServer::CVexaServer::_OnChangeInternalToken;
    using VexaServer::CVexaServer::_OnChangeEntityCB;
    using VexaServer::CVexaServer::_OnCommitBatchCB;
    using VexaServer::CVexaServer::_OnCountEntitiesCB;
    using VexaServer::CVexaServer::_OnCreateEntityCB;
    using VexaServer::CVexaServer::_OnCreateUserCB;
    using VexaServer::CVexaServer::_OnCurrentStoreOpBatched;
    using VexaServer::CVexaServer::_OnEntitySetPermissionsCB;
    using VexaServer::CVexaServer::_OnFindEntitiesCB;
    using VexaServer::CVexaServer::_OnGetEntityCB;
    using VexaServer::CVexaServer::_OnGetFileCB;
    using VexaServer::CVexaServer::_OnGetUserInfoCB;
    using VexaServer::CVexaServer::_OnLoginCB;
    using VexaServer::CVexaServer::_OnMessageSentCB;
    using VexaServer::CVexaServer::_OnPrepareRetryLastOperationCB;
    using VexaServer::CVexaServer::_OnSaveNotificationTokenCB;
    using VexaServer::CVexaServer::_OnSynchronizeTimestampCB;
    using VexaServer::CVexaServer::m_bBatchOpen;

    // End runs here and not only in the base destructor, because from this body virtual calls
    // still reach the overrides below and m_requests still exists.
    ~CScriptedServer() override { End(); }

    std::string GetServerAppId() const override { return "scripted"; }
    // This and _GetLoggedUserInfo give out the same m_logged, so a test sees what the client
    // writes there and can also set it directly.
    const VexaServer::CUserInfo& GetLoggedUserInfo() const override { return m_logged; }
    cJSON* GetMetricsHeader() const override { return nullptr; }

    // The last request of that name, or null.
    const SRequest* Last(const std::string& name) const
    {
        // The search runs from the newest entry, so after two "get" requests the second is
        // returned. The pointer goes into m_requests and may dangle once another request is
        // recorded; use it before that.
        for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it)
            if (it->m_strName == name)
                return &*it;
        return nullptr;
    }
    // Counts since the server was built, as this class never clears the list.
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const SRequest& r : m_requests)
            n += r.m_strName == name ? 1 : 0;
        return n;
    }

    std::vector<SRequest> m_requests;
    VexaServer::CUserInfo m_logged;
    // The logged user's id at the moment the login request arrived. It starts as "unset" so that a
    // login with an empty id can be told from no login at all.
    std::string m_strLoggedIdAtLogin = "unset";
    // When set, begin-batch opens a batch and entity requests are kept in it.
    bool m_bBatching = false;

protected:
    // Recording gives no answer, so the operation stays open until the test calls its callback.
    void _Record(const std::string& name, TOpId op, std::vector<std::string> args = {})
    {
        m_requests.push_back(SRequest{name, op, std::move(args)});
    }
    // Entity requests go through here. With a batch open the client is told at once that the
    // operation was batched; without one the request just waits for the test. It is recorded
    // first, so it can already be found when the client's handler runs.
    void _Batchable(const std::string& name, TOpId op, std::vector<std::string> args)
    {
        _Record(name, op, std::move(args));
        if (m_bBatchOpen)
            _OnCurrentStoreOpBatched(op);
    }

    void _DoSynchronizeTimestamp(TOpId op) override { _Record("time", op); }
    void _DoLogin(TOpId op, const SLoginCredentials& c) override
    {
        // Copied now, because the test overwrites m_logged before it checks what the id was at
        // this point.
        m_strLoggedIdAtLogin = m_logged.m_strId;
        _Record("login", op, {c.m_strAuthType, c.m_strAuthId});
    }
    void _DoCreateUser(TOpId op, const std::string& p, const std::string& a) override
    {
        _Record("createUser", op, {p, a});
    }
    void _DoChangeUser(TOpId op, const std::string& id, const std::string& json) override
    {
        _Record("changeUser", op, {id, json});
    }
    void _DoGetUserInfo(TOpId op, const std::string& id) override { _Record("getUser", op, {id}); }
    void _DoGetUserInfoByEmail(TOpId op, const std::string& e) override
    {
        _Record("getUserByEmail", op, {e});
    }
    void _DoGetUserInfoByFullName(TOpId op, const std::string& n) override
    {
        _Record("getUserByName", op, {n});
    }
    void _DoGetLoggedUserInternalToken2(TOpId op) override { _Record("token2", op); }
    void _DoSetUserEmailAuth(TOpId op, const std::string& a, const std::string& b,
                             const std::string& c) override
    {
        _Record("setEmailAuth", op, {a, b, c});
    }
    void _DoChangeUserEmailAuth(TOpId op, const std::string& a, const std::string& b,
                                const std::string& c) override
    {
        _Record("changeEmailAuth", op, {a, b, c});
    }
    void _DoChangeUserInternalToken(TOpId op, const std::string& a, const std::string& b) override
    {
        _Record("changeToken", op, {a, b});
    }
    void _DoValidateSessionToken(TOpId op) override { _Record("validate", op); }
    // No operation id is passed, so there is nothing to answer; 0 stands in the record.
    void _DoResetUser() override { _Record("resetUser", 0); }
    // With m_bBatching set, this is the one request answered on the spot. The batch is marked open
    // before the callback, so an entity request made from within the callback already counts as
    // batched. Otherwise the test has to call _OnBeginBatchCB itself.
    void _DoBeginBatch(TOpId op) override
    {
        _Record("begin", op);
        if (m_bBatching)
        {
            m_bBatchOpen = true;
            _OnBeginBatchCB(op, true, 0);
        }
    }
    // Leaves m_bBatchOpen as it is; the outcome is reported by the test through _OnCommitBatchCB.
    void _DoCommitBatch(TOpId op) override { _Record("commit", op); }
    void _DoGetEntity(TOpId op, bool, const std::string& t, const std::string& id) override
    {
        _Batchable("get", op, {t, id});
    }
    void _DoChangeEntity(TOpId op, bool, const std::string& t, const std::string& id,
                         const std::string& b) override
    {
        _Batchable("change", op, {t, id, b});
    }
    void _DoCreateEntity(TOpId op, bool, const std::string& t, const std::string& b,
                         const SEntityPermissions*) override
    {
        _Batchable("create", op, {t, b});
    }
    void _DoDeleteEntity(TOpId op, bool, const std::string& t, const std::string& id,
                         const std::string& v) override
    {
        _Batchable("delete", op, {t, id, v});
    }
    // Only the type is recorded, so a test can see that a bunch was deleted but not which ids it
    // held.
    void _DoDeleteEntityBunch(TOpId op, const std::string& t, const std::vector<std::string>&) override
    {
        _Batchable("deleteBunch", op, {t});
    }
    void _DoSetPermissions(TOpId op, bool, const std::string& t, const std::string& id,
                           const SEntityPermissions&, const std::string& v) override
    {
        _Batchable("permissions", op, {t, id, v});
    }
    // Type and query are recorded; the paging and sorting arguments are dropped.
    void _DoFindEntities(TOpId op, bool, const std::string& t, const std::string& q, int, int,
                         const std::string&, const std::string&) override
    {
        _Batchable("find", op, {t, q});
    }
    void _DoCountEntities(TOpId op, bool, const std::string& t, const std::string& q) override
    {
        _Batchable("count", op, {t, q});
    }
    void _DoGetFile(TOpId op, const std::string& p) override { _Record("file", op, {p}); }
    // The expiry is kept in its text form, as the fourth argument.
    void _DoSendMessage(TOpId op, const TMessage& m) override
    {
        _Record("message", op, {m.m_strSenderId, m.m_strRecipientId, m.m_strBody, m.GetExpireAtText()});
    }
    void _DoSendNotification(const std::string& t, const std::vector<std::string>&) override
    {
        _Record("push", 0, {t});
    }
    void _DoSaveNotificationToken(const std::string& t, const std::string& s) override
    {
        _Record("token", 0, {t, s});
    }
    void _DoSignalMetric(const std::string& e) override { _Record("metric", 0, {e}); }
    VexaServer::CUserInfo& _GetLoggedUserInfo() override { return m_logged; }
};

// The result spies (shared with the REST client's tests).
using testsupport::CSpies;
using testsupport::SSpy;
using testsupport::TSpy;
} // namespace servertest

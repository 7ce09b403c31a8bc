// The REST client against a recording server: the exact requests it sends and what it makes of
// each kind of answer.
#include "RestTestSupport.h"

#include "server/VexaServerBrask.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

#include "BraskCoreLib/BraskCore.h"

#include <android/log.h>
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <mutex>

namespace
{
using namespace resttest;
using VexaServer::CVexaServer;
using VexaServer::CVexaServerBrask;

// This token and the device secret below both contain "5ecret", as do the secrets scripted in
// SecretsNeverReachTheLog, so one search of the log for that piece covers them all.
const char* const kToken = "tok-5ecret-71";
const char* const kDeviceSecret = "dev-5ecret-33";

// One request as the server saw it, copied by value so that it stays readable after httplib has
// dropped its own request object.
struct SRecorded
{
    std::string method;
    std::string target;
    std::string body;
    httplib::Headers headers;

    // A missing header and an empty one both come back as "", so a test that expects "" accepts
    // either.
    std::string Header(const char* name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// One scripted answer. It serves a single request and is then gone, so a repeat of the same
// request falls through to the default answers.
struct SAnswer
{
    std::string method;
    // Compared with the start of the target, query string included: "/api/entities/mainData" also
    // takes "/api/entities/mainData/e1", while "/api/session/" does not take "/api/session".
    std::string prefix;
    int status;
    std::string body;
};

// Records every request; answers from the scripted one-shot answers first, then the defaults.
class CRecordingServer
{
public:
    // The pattern ".*" sends every path of these four methods to Handle, so a request to an
    // unexpected address is recorded too instead of ending in httplib's own 404. The handler keeps
    // this pointer, so the object has to stay where it was built.
    CRecordingServer()
    {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        m_http.Server().Get(".*", handler);
        m_http.Server().Post(".*", handler);
        m_http.Server().Put(".*", handler);
        m_http.Server().Delete(".*", handler);
    }
    bool Start() { return m_http.Start(); }
    std::string Url(const std::string& path) const { return m_http.Url(path); }

    // Answers are tried in the order they were scripted and the first match wins. Script an answer
    // before the client is pumped, or the request may already have taken the default.
    void Script(const std::string& method, const std::string& prefix, int status, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_script.push_back(SAnswer{method, prefix, status, body});
    }
    // Returns a copy made under the lock, because a server thread may append to the vector while
    // the test reads it.
    std::vector<SRecorded> Requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests.size();
    }

private:
    // Runs on the server's threads. The request is recorded before the answer is written, so once
    // a test has seen an answer, its request is already in the list; Last() and Count() rely on
    // that order.
    void Handle(const httplib::Request& req, httplib::Response& res)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(SRecorded{req.method, req.target, req.body, req.headers});
        for (auto it = m_script.begin(); it != m_script.end(); ++it)
        {
            // A target shorter than the prefix simply compares unequal; compare() throws only for
            // a start position past the end, and 0 never is.
            if (it->method == req.method && req.target.compare(0, it->prefix.size(), it->prefix) == 0)
            {
                res.status = it->status;
                res.set_content(it->body, "application/json");
                // Erasing invalidates the iterator, so the loop must be left here and not
                // continued.
                m_script.erase(it);
                return;
            }
        }
        // The defaults let a test script only the answer it is about: a login that succeeds as u1,
        // a fixed time, and an empty object with httplib's standard status 200 for everything
        // else.
        if (req.target == "/api/session/internalToken")
        {
            res.status = 201;
            res.set_content(std::string("{\"sessionToken\":\"") + kToken + "\",\"userId\":\"u1\"}",
                            "application/json");
        }
        else if (req.target == "/api/currentTime")
            res.set_content("{\"timeInMillisFrom1970\":1700000000999}", "application/json");
        else
            res.set_content("{}", "application/json");
    }

    // Guards both m_requests and m_script, which the test thread and the server's threads share.
    std::mutex m_mutex;
    std::vector<SRecorded> m_requests;
    std::deque<SAnswer> m_script;
    // Last, so it stops (and its threads stop handling) before what the handler writes goes.
    testsupport::LocalHttpServer m_http;
};

// Gives each test its own recording server and a freshly started client that points at it. Nobody
// is logged in after SetUp; tests that need a session call Login() themselves.
class BraskRecordedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_http.Start());
        // Time stands still at 1000 seconds, so values derived from it can be written out in the
        // tests, such as the "1060000" a message sent for 60 seconds expires at.
        CVexaServer::SetClock([] { return static_cast<int64_t>(1000); });
        VexaServer::SServerConfig config;
        config.m_nType = 1;
        config.m_strAppId = "app-rec-01";
        config.m_nMaxBatchOps = 20;
        ASSERT_TRUE(CVexaServer::Startup(config));
        m_server = CVexaServer::GetInstance();
        // Brask() casts without a check, so the type has to be settled here before a test can use
        // it.
        ASSERT_EQ(m_server->GetServerType(), 1);
        m_server->SetURLServer(m_http.Url("/api"));
        // The two types differ in the first flag. With it set, chat is expected under
        // /entities-occ/ with plain bodies; mainData is expected under /entities/ with its writes
        // compressed.
        m_server->RegisterEntityType("mainData", false, false);
        m_server->RegisterEntityType("chat", true, false);
    }
    // The client is shut down while m_http still runs, since members are destroyed only after
    // TearDown. The clock is static and would otherwise carry the fixed time into later tests.
    void TearDown() override
    {
        CVexaServer::Shutdown();
        CVexaServer::SetClock(nullptr);
    }
    // Reaches what only the Brask client has, such as its compression setting. Valid only after
    // SetUp has confirmed server type 1.
    CVexaServerBrask& Brask() { return *static_cast<CVexaServerBrask*>(m_server); }

    // Drives the client's updates until the spy has fired; false means it did not. It says nothing
    // about success, which the test checks on the spy itself.
    template <typename S> bool Wait(const S& spy)
    {
        return PumpUntil(*m_server, [&] { return spy.Fired(); });
    }
    // Checks only that the login was answered, not that it succeeded, so LoginAnswerTest can use
    // it for refused logins too. It uses EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    TSpy<CVexaServer::SLoginInfo>& Login()
    {
        auto& spy = m_spies.Watch(m_server->Login({"internal", "dev-1", kDeviceSecret}));
        EXPECT_TRUE(Wait(spy));
        return spy;
    }
    // Needs at least one recorded request, since back() on an empty vector is undefined. A test
    // calls it after waiting for the answer it cares about.
    SRecorded Last() { return m_http.Requests().back(); }

    CRecordingServer m_http;
    CVexaServer* m_server = nullptr;
    CSpies m_spies;
};

TEST_F(BraskRecordedTest, LoginSendsItsBodyAndLaterRequestsCarryTheSession)
{
    TSpy<CVexaServer::SLoginInfo>& login = Login();
    ASSERT_TRUE(login.Succeeded());
    EXPECT_EQ(login.m_value.m_eUserState, VexaServer::eUserStateLoggedIn);
    EXPECT_EQ(m_server->GetLoggedUserInfo().m_strId, "u1");
    EXPECT_EQ(m_server->GetSessionToken(), kToken);
    const SRecorded sent = Last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/api/session/internalToken");
    EXPECT_EQ(sent.body, std::string("{\"accessToken\":\"") + kDeviceSecret + "\",\"userId\":\"dev-1\"}");
    EXPECT_EQ(sent.Header("Corvane-App-Id"), "app-rec-01");
    // The login goes out before there is a session, so it carries no token.
    EXPECT_EQ(sent.Header("Corvane-Session-Token"), "");

    // The comparison fixes the order as well as the content. The batch test expects the same six
    // headers, Accept first, inside a batch entry.
    EXPECT_EQ(BraskCoreLib::BraskCore::getSingleton()->getDefaultHeaders(),
              (std::vector<std::string>{"Accept:application/json", "Content-Type:application/json",
                                        "Corvane-App-Id:app-rec-01", "Corvane-Return-Collision-Entity:true",
                                        "Corvane-Return-Entity:false",
                                        std::string("Corvane-Session-Token:") + kToken}));
    // The default headers are only the client's own list; a real request shows that they are sent.
    auto& get = m_spies.Watch(m_server->GetEntity("mainData", "e1"));
    ASSERT_TRUE(Wait(get));
    EXPECT_EQ(Last().Header("Corvane-Session-Token"), kToken);
    EXPECT_EQ(Last().Header("Corvane-Return-Entity"), "false");
}

// One answer to the login and the state it must leave behind.
struct LoginAnswerCase
{
    const char* name;
    int status;
    // nullptr stands for kHugeTokenAnswer, which is put in when the test runs.
    const char* body;
    VexaServer::EUserState state;
    const char* userId;
};

// Each row must end logged out, even those answered 201: a login needs a token and a user id that
// both pass the client's checks. An empty user id counts as not found and leaves "userNotFound" as
// the id, while a malformed one such as "../u1" makes the whole answer unreadable and leaves no
// id.
const LoginAnswerCase kLoginAnswers[] = {
    {"EmptyUserIdIsNotFound", 201, R"({"sessionToken":"t","userId":""})", VexaServer::eUserStateNotFound,
     "userNotFound"},
    {"UnauthorisedIs4", 401, R"({"code":41,"message":"no"})", VexaServer::eUserStateUnauthorised, ""},
    {"UnknownDeviceIs3", 404, R"({"code":42,"message":"no"})", VexaServer::eUserStateNotFound, ""},
    // Answers the client cannot trust: nothing of them is kept, the login fails.
    {"ATokenAboveTheBoundIsUnreadable", 201, nullptr, VexaServer::eUserStateUnreadable, ""},
    {"ATokenWithASpaceIsUnreadable", 201, R"({"sessionToken":"a b","userId":"u1"})", VexaServer::eUserStateUnreadable,
     ""},
    {"ATokenWithALineBreakIsUnreadable", 201, R"({"sessionToken":"a\r\nX-Forged: 1","userId":"u1"})",
     VexaServer::eUserStateUnreadable, ""},
    {"AnEmptyTokenIsUnreadable", 201, R"({"sessionToken":"","userId":"u1"})", VexaServer::eUserStateUnreadable, ""},
    {"AUserIdThatIsNoIdIsUnreadable", 201, R"({"sessionToken":"t","userId":"../u1"})",
     VexaServer::eUserStateUnreadable, ""},
};

// 100,000 characters: every later request would carry it.
const std::string kHugeTokenAnswer =
    std::string(R"({"sessionToken":")") + std::string(100000, 'a') + R"(","userId":"u1"})";

class LoginAnswerTest : public BraskRecordedTest, public ::testing::WithParamInterface<LoginAnswerCase>
{
};

TEST_P(LoginAnswerTest, StateAndLoggedOut)
{
    // The prefix matches /api/session/internalToken, so the scripted answer replaces the default
    // login that would have succeeded.
    m_http.Script("POST", "/api/session/", GetParam().status,
                  GetParam().body != nullptr ? GetParam().body : kHugeTokenAnswer);
    TSpy<CVexaServer::SLoginInfo>& login = Login();
    EXPECT_TRUE(login.Failed());
    EXPECT_EQ(login.m_value.m_eUserState, GetParam().state);
    EXPECT_EQ(login.m_value.m_userInfo.m_strId, GetParam().userId);
    EXPECT_FALSE(m_server->IsLoggedIn());
    // Checked for unreadable answers only, because those may contain a token that must not be
    // kept. A token with a line break, for instance, would otherwise end up inside a header of the
    // next request.
    if (GetParam().state == VexaServer::eUserStateUnreadable)
    {
        // The next request goes out without it.
        EXPECT_EQ(m_server->GetSessionToken(), "");
        auto& get = m_spies.Watch(m_server->GetEntity("mainData", "e1"));
        ASSERT_TRUE(Wait(get));
        EXPECT_EQ(Last().Header("Corvane-Session-Token"), "");
    }
}

// The row's name becomes part of the test's name, so gtest needs it to be unique in the table and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, LoginAnswerTest, ::testing::ValuesIn(kLoginAnswers),
                         [](const ::testing::TestParamInfo<LoginAnswerCase>& info)
                         { return std::string(info.param.name); });

TEST_F(BraskRecordedTest, CreateUserKeepsTheTokenAndForbiddenIs5)
{
    // The answer names the user id but leaves out the access token, so the secret checked below
    // can only come from the request's own credentials.
    m_http.Script(
        "POST", "/api/users", 201,
        R"({"id":"u9","fullName":"","authentication":{"internalToken":{"userId":"dev-9"}},"custom":{}})");
    auto& created = m_spies.Watch(m_server->CreateUser({"internal", "dev-9", kDeviceSecret}));
    ASSERT_TRUE(Wait(created));
    ASSERT_TRUE(created.Succeeded());
    EXPECT_EQ(Last().body, std::string(R"({"authentication":{"internalToken":{"accessToken":")") +
                               kDeviceSecret + R"(","userId":"dev-9"}}})");
    // The result holds a list of authentications; the internal one has to join the id from the
    // answer with the secret that was sent.
    const VexaServer::SUserAuthentication* internal =
        created.m_value.FindAuthentication(VexaServer::CUserInfo::kAuthInternal);
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->m_strId, "dev-9");
    EXPECT_EQ(internal->m_strSecond, kDeviceSecret);

    // The analytics header names the device.
    cJSON* header = m_server->GetMetricsHeader();
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(header, "corvane_id")), "dev-9");
    // The header is the caller's to free.
    cJSON_Delete(header);

    // The first scripted answer was used up by dev-9, so this one meets the second creation.
    m_http.Script("POST", "/api/users", 403, R"({"code":46})");
    auto& refused = m_spies.Watch(m_server->CreateUser({"internal", "dev-10", "x"}));
    ASSERT_TRUE(Wait(refused));
    EXPECT_TRUE(refused.Failed());
}

// One operation outside a batch: the request it sends.
struct OpCase
{
    const char* name;
    // The second argument is the server's root without /api. Only the file request uses it,
    // because it takes a full URL instead of an entity type and id.
    std::function<CVexaLatentResult*(CVexaServer&, const std::string& url)> start;
    const char* method;
    const char* target; // after the base URL; a leading '@' means after the server's own URL
    const char* body;
    // An empty string means that the request must not be marked as compressed.
    const char* contentEncoding;
};

// Fills only the list of users with read and write access, so the groups in the expected bodies
// are empty arrays.
CVexaServer::SEntityPermissions RwFor(const char* user)
{
    CVexaServer::SEntityPermissions p;
    p.m_readWrite = {user};
    return p;
}

// The bodies are written in plain text even where gzip is expected, because httplib unpacks a
// compressed request before the handler sees it. Of these operations only changing and creating a
// mainData entity are compressed; deleting several, queries and counts go plain whatever the type.
// The id "e 1" shows the escaping: it has to arrive as e%201.
const OpCase kOps[] = {
    {"Get", [](CVexaServer& s, const std::string&) { return s.GetEntity("mainData", "e 1"); }, "GET",
     "/entities/mainData/e%201", "", ""},
    {"GetOcc", [](CVexaServer& s, const std::string&) { return s.GetEntity("chat", "c1"); }, "GET",
     "/entities-occ/chat/c1", "", ""},
    {"ChangeCompressed",
     [](CVexaServer& s, const std::string&) { return s.ChangeEntity("mainData", "e1", "{\"a\":1}"); }, "PUT",
     "/entities/mainData/e1", "{\"a\":1}", "gzip"},
    {"ChangeOccPlain",
     [](CVexaServer& s, const std::string&) { return s.ChangeEntity("chat", "c1", "{\"version\":3}"); },
     "PUT", "/entities-occ/chat/c1", "{\"version\":3}", ""},
    {"CreateWithAccessList",
     [](CVexaServer& s, const std::string&)
     {
         // p ends with this lambda, before the test starts to wait, so the client has to take what
         // it needs from the list during the call.
         const auto p = RwFor("u2");
         return s.CreateEntity("mainData", "{}", &p);
     },
     "POST", "/entities/mainData", R"({"acl":{"rw":{"user":["u2"],"groups":[]}}})", "gzip"},
    {"DeleteOccWithVersion",
     [](CVexaServer& s, const std::string&) { return s.DeleteEntity("chat", "c1", "4"); }, "DELETE",
     "/entities-occ/chat/c1?version=4", "", ""},
    {"DeletePlainDropsVersion",
     [](CVexaServer& s, const std::string&) { return s.DeleteEntity("mainData", "e1", "4"); }, "DELETE",
     "/entities/mainData/e1", "", ""},
    {"DeleteBunch",
     [](CVexaServer& s, const std::string&) {
         return s.DeleteEntities("mainData", {"a", "b"});
     },
     "POST", "/entities/mainData/delete", R"({"ids":["a","b"]})", ""},
    {"SetPermissionsOcc",
     [](CVexaServer& s, const std::string&)
     {
         // The version is passed as text but has to appear in the body as the bare number 5.
         // VersionThatIsNotANumberNeverReachesABody covers text that is no number.
         const auto p = RwFor("u3");
         return s.SetEntityPermissions("chat", "c1", &p, "5");
     },
     "PUT", "/entities-occ/chat/c1/acl", R"({"version":5,"rw":{"user":["u3"],"groups":[]}})", ""},
    {"FindPaged",
     [](CVexaServer& s, const std::string&)
     { return s.FindEntities("mainData", "{XP:{$gt:5}}", 1, 10, "XP", "ASC"); },
     "POST", "/entities/mainData/query;page_index=1;page_size=10;order_field=XP;order=ASC", "{XP:{$gt:5}}",
     ""},
    {"Count", [](CVexaServer& s, const std::string&) { return s.CountEntities("chat", "{}"); }, "POST",
     "/entities-occ/chat/count", "{}", ""},
    {"FileWithQuery",
     [](CVexaServer& s, const std::string& url) { return s.GetFile(url + "/files/g1.json?sig=a"); }, "GET",
     "@/files/g1.json?sig=a&rnd=", "", ""},
};

class OpRequestTest : public BraskRecordedTest, public ::testing::WithParamInterface<OpCase>
{
};

// Runs one row of kOps after a login and compares method, target, body and encoding with what the
// server recorded.
TEST_P(OpRequestTest, SendsExactlyThisRequest)
{
    Login();
    // The login has been recorded already, so the operation is measured as the difference: exactly
    // one request more, with no hidden retry or extra call.
    const size_t before = m_http.Count();
    // The operations return results of different types, so the spy is held by its common base,
    // which is enough to wait on.
    SSpy& spy = m_spies.Watch(GetParam().start(*m_server, m_http.Url("")));
    ASSERT_TRUE(Wait(spy));
    ASSERT_EQ(m_http.Count(), before + 1);
    const SRecorded sent = Last();
    EXPECT_EQ(sent.method, GetParam().method);
    std::string target = GetParam().target;
    // The file request ends in a value the test cannot predict after "rnd=". So only the start is
    // compared, here the 25 characters of "/files/g1.json?sig=a&rnd=", and the longer size shows
    // that some value follows.
    if (target[0] == '@')
    {
        target = target.substr(1);
        EXPECT_EQ(sent.target.compare(0, target.size(), target), 0) << sent.target;
        EXPECT_GT(sent.target.size(), target.size());
    }
    else
        EXPECT_EQ(sent.target, "/api" + target);
    EXPECT_EQ(sent.body, GetParam().body);
    EXPECT_EQ(sent.Header("Content-Encoding"), GetParam().contentEncoding);
}

INSTANTIATE_TEST_SUITE_P(Operations, OpRequestTest, ::testing::ValuesIn(kOps),
                         [](const ::testing::TestParamInfo<OpCase>& info)
                         { return std::string(info.param.name); });

// Three operations between Begin and Commit must leave as one PUT, and the answer's array is
// handed out by position: entry 0 to the first change, 1 to the second, 2 to the query.
TEST_F(BraskRecordedTest, BatchGoesOutAsOneRequestAndSplitsItsAnswer)
{
    Login();
    const size_t before = m_http.Count();
    // The second entry carries its entity as a string of JSON inside the JSON, so the client has
    // to unescape it before handing it to the caller.
    m_http.Script("PUT", "/api/batch", 200,
                  R"([{"code":200,"body":{"id":"e1","version":2}},)"
                  R"({"code":409,"body":{"code":50,"entity":"{\"id\":\"c1\",\"version\":9}"}},)"
                  R"({"code":200,"body":[{"id":"e3"}]}])");
    m_spies.Watch(m_server->BeginEntityBatch());
    auto& first = m_spies.Watch(m_server->ChangeEntity("mainData", "e1", "{\"a\":1}"));
    auto& second = m_spies.Watch(m_server->ChangeEntity("chat", "c1", "{\"version\":8}"));
    auto& found = m_spies.Watch(m_server->FindEntities("mainData", "{XP:{$gt:5}}", -1, -1, "", ""));
    auto& commit = m_spies.Watch(m_server->CommitEntityBatch());
    // Waiting for the commit alone is enough, because the operations' own results are expected to
    // be there by the time it fires.
    ASSERT_TRUE(Wait(commit));
    ASSERT_EQ(m_http.Count(), before + 1);
    const SRecorded sent = Last();
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.target, "/api/batch");
    EXPECT_EQ(sent.Header("Content-Encoding"), "gzip");
    // The query goes in as it stands, unquoted operators and all.
    std::string text = sent.body;
    // cJSON would reject the whole batch because of the unquoted XP and $gt, so the query is
    // checked as text first and then replaced by an empty object to make the rest parse.
    const size_t query = text.find(R"("body":{XP:{$gt:5}})");
    ASSERT_NE(query, std::string::npos) << text;
    text.replace(query, std::string(R"("body":{XP:{$gt:5}})").size(), R"("body":{})");
    cJSON* batch = cJSON_Parse(text.c_str());
    ASSERT_TRUE(cJSON_IsArray(batch)) << sent.body;
    ASSERT_EQ(cJSON_GetArraySize(batch), 3);
    const cJSON* entry = cJSON_GetArrayItem(batch, 1);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(entry, "method")), "PUT");
    // Each entry names its full address, host included, not just the path below /api.
    EXPECT_EQ(cJSON_GetStringValue(cJSON_GetObjectItem(entry, "endpoint")),
              m_http.Url("/api/entities-occ/chat/c1"));
    const cJSON* headers = cJSON_GetObjectItem(entry, "headers");
    // The entry repeats the six default headers, session token included, besides those the batch
    // request itself carries.
    EXPECT_EQ(cJSON_GetArraySize(headers), 6);
    EXPECT_STREQ(headers->child->string, "Accept");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(headers, "Corvane-Session-Token")), kToken);
    EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetObjectItem(entry, "body"), "version")->valueint, 8);
    cJSON_Delete(batch);

    EXPECT_TRUE(first.Succeeded());
    EXPECT_TRUE(second.Failed());
    EXPECT_EQ(second.m_nError, 409);
    // The failed change hands its caller the server's copy of the entity: version 9, where 8 was
    // sent.
    EXPECT_EQ(second.m_value, "{\"id\":\"c1\",\"version\":9}");
    EXPECT_TRUE(found.Succeeded());
    EXPECT_EQ(found.m_value, R"([{"id":"e3"}])");
    EXPECT_TRUE(commit.Succeeded());
    // The commit succeeds because the batch as a whole was answered. Whether every operation did
    // is a separate question, told by the list in order and by m_bAllSucceeded.
    EXPECT_EQ(commit.m_value.m_results, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(commit.m_value.m_bAllSucceeded);
}

// The commit must still fire, with an empty array as its reply, so a caller that waits on it is
// not left hanging when there was nothing to do.
TEST_F(BraskRecordedTest, EmptyBatchSendsNothing)
{
    Login();
    const size_t before = m_http.Count();
    m_spies.Watch(m_server->BeginEntityBatch());
    auto& commit = m_spies.Watch(m_server->CommitEntityBatch());
    ASSERT_TRUE(Wait(commit));
    EXPECT_TRUE(commit.Succeeded());
    EXPECT_EQ(commit.m_value.m_strReply, "[]");
    EXPECT_EQ(m_http.Count(), before);
}

TEST_F(BraskRecordedTest, Status500PausesAndTheSameOperationGoesAgain)
{
    SEvents events;
    Login();
    // Serves one request only, so the repeat after the pause gets the default {} and succeeds.
    m_http.Script("GET", "/api/entities/mainData/e1", 500, "{}");
    auto& get = m_spies.Watch(m_server->GetEntity("mainData", "e1"));
    ASSERT_TRUE(PumpUntil(*m_server, [&] { return m_server->m_bPaused; }));
    EXPECT_EQ(events.m_nLost, 1);
    EXPECT_FALSE(get.Fired());
    const size_t sent = m_http.Count();
    // Twenty updates give a client that ignored the pause ample chance to send something.
    for (int i = 0; i < 20; ++i)
        m_server->Update();
    EXPECT_EQ(m_http.Count(), sent); // nothing goes out while paused

    // Clearing the flag is what the retry amounts to. The waiting get then goes out by itself,
    // once, without the test asking for it again.
    m_server->m_bPaused = false;
    ASSERT_TRUE(Wait(get));
    EXPECT_TRUE(get.Succeeded());
    EXPECT_EQ(m_http.Count(), sent + 1);
    EXPECT_EQ(Last().target, "/api/entities/mainData/e1");
}

// Answers that cannot come from the backend: something between the game and the backend spoke.
struct ForeignAnswerCase
{
    const char* name;
    int status;
    std::string body;
};

// What gives these away is mostly the body: a 404 or a 503 that carries the backend's JSON code is
// a real answer, as kAnswerLogs and kEventAnswers show, while the same status with an HTML page is
// not. The row of 5000 nested arrays is well-formed JSON, but cJSON stops at its nesting limit,
// 1000 by default.
const ForeignAnswerCase kForeignAnswers[] = {
    {"Garbage", 200, "\x01\x02 garbage"},
    {"Empty200", 200, ""},
    {"CaptivePortalPage", 200, "<!DOCTYPE html><html><title>Sign in to the network</title></html>"},
    {"GatewayPage502", 502, "<html><body>Bad Gateway</body></html>"},
    {"GatewayTimeout504", 504, ""},
    {"NetworkLogin511", 511, "<html>log in first</html>"},
    {"Redirect", 302, ""},
    {"Unavailable503WithoutMaintenanceCode", 503, "<html>down</html>"},
    {"ErrorPageNotJson", 404, "<html>not here</html>"},
    {"JsonNestedBeyondTheParser", 200, std::string(5000, '[') + std::string(5000, ']')},
};

class ForeignAnswerTest : public BraskRecordedTest, public ::testing::WithParamInterface<ForeignAnswerCase>
{
};

// The operation has to stay pending through the pause: no success and no failure reaches the
// caller until the repeated request gets a real answer, here the default {}.
TEST_P(ForeignAnswerTest, IsALostConnectionAndTheSameOperationGoesAgainAfterTheRetry)
{
    SEvents events;
    Login();
    m_http.Script("GET", "/api/entities/mainData/e1", GetParam().status, GetParam().body);
    auto& get = m_spies.Watch(m_server->GetEntity("mainData", "e1"));
    ASSERT_TRUE(PumpUntil(*m_server, [&] { return m_server->m_bPaused; }));
    EXPECT_EQ(events.m_nLost, 1);
    EXPECT_FALSE(get.Fired()) << "no answer is made up from it";

    m_server->m_bPaused = false;
    ASSERT_TRUE(Wait(get));
    EXPECT_TRUE(get.Succeeded());
    EXPECT_EQ(Last().target, "/api/entities/mainData/e1");
}

INSTANTIATE_TEST_SUITE_P(Answers, ForeignAnswerTest, ::testing::ValuesIn(kForeignAnswers),
                         [](const ::testing::TestParamInfo<ForeignAnswerCase>& info)
                         { return std::string(info.param.name); });

TEST_F(BraskRecordedTest, ACaptivePortalAnsweringTheLoginIsALostConnectionToo)
{
    SEvents events;
    // Not sent through Login(), which would wait for an answer that must not come while the client
    // is paused.
    m_http.Script("POST", "/api/session/", 200, "<html>Welcome to the airport network</html>");
    auto& login = m_spies.Watch(m_server->Login({"internal", "dev-1", kDeviceSecret}));
    ASSERT_TRUE(PumpUntil(*m_server, [&] { return m_server->m_bPaused; }));
    EXPECT_EQ(events.m_nLost, 1);
    EXPECT_FALSE(login.Fired());
    // The repeated login meets the default answer, since the page was served once.
    m_server->m_bPaused = false;
    ASSERT_TRUE(Wait(login));
    EXPECT_TRUE(login.Succeeded());
}

TEST_F(BraskRecordedTest, AnalyticsThatFailNeverHoldBackGameTraffic)
{
    SEvents events;
    Login();
    // Both statuses pause the client when they answer a get, as the tests above show. Here they
    // answer the analytics request, and the get beside it must complete as usual.
    for (int status : {500, 502})
    {
        m_http.Script("POST", "/api/events", status, "<html>down</html>");
        m_server->SignalMetric(R"({"name":"kva_session","n":1})");
        auto& get = m_spies.Watch(m_server->GetEntity("mainData", "e1"));
        ASSERT_TRUE(Wait(get));
        EXPECT_TRUE(get.Succeeded());
    }
    // Gives an analytics answer that arrives late the chance to do harm before the pause flag and
    // the event count are checked.
    for (int i = 0; i < 20; ++i)
        m_server->Update();
    EXPECT_FALSE(m_server->m_bPaused);
    EXPECT_EQ(events.m_nLost, 0);
}

// 204 is a success in HTTP, yet the find is reported as failed with 204 as its error, which lets a
// caller tell "nothing matched" from other failures.
TEST_F(BraskRecordedTest, AFindThatMatchesNothingFailsWith204)
{
    Login();
    m_http.Script("POST", "/api/entities/mainData/query", 204, "");
    auto& none = m_spies.Watch(m_server->FindEntities("mainData", "{}", -1, -1, "", "ASC"));
    ASSERT_TRUE(Wait(none));
    EXPECT_TRUE(none.Failed());
    EXPECT_EQ(none.m_nError, 204);
    EXPECT_EQ(none.m_value, "");
}

// How an answer that is no success reaches the log: a not-found answer that its caller goes on
// from is an INFO line naming what was not there; every other failure stays an ERROR line.
struct AnswerLogCase
{
    const char* name;
    // The request made, on a server client whose files are under base.
    std::function<TVexaLatentResult<std::string>*(CVexaServer&, const std::string& base)> request;
    const char* answered; // the start of the path answered
    int status;           // 0: the connection is refused
    const char* body;
    // The log level at which the line has to appear.
    int priority;
    const char* named; // in the line of that priority
};

const char* const kNoSuchEntity = R"({"code":54,"message":"no such entity"})";
const char* const kNoSuchFile = R"({"code":70,"message":"no such file"})";

// Shared by the three rows that ask for a record that may be absent. The base address goes unused;
// it is there to fit the signature of AnswerLogCase::request.
TVexaLatentResult<std::string>* RecordIfAny(CVexaServer& s, const std::string&)
{
    return s.GetEntityIfAny("mainData", "e1");
}

// The rows pair up: the same 404 is INFO when asked for through an IfAny call and ERROR through
// the plain one. The last two rows show the limit of that leniency: a server error or a refused
// connection stays an ERROR even for an IfAny call.
const AnswerLogCase kAnswerLogs[] = {
    {"AbsentRecordTheCallerMakes", RecordIfAny, "/api/entities/", 404, kNoSuchEntity, ANDROID_LOG_INFO,
     "httpcode  404: mainData e1 not found, an answer its caller goes on from"},
    {"AbsentDocumentTheGameGoesWithout",
     [](CVexaServer& s, const std::string& base) { return s.GetFileIfAny(base + "/files/app/doc.json"); },
     "/files/", 404, kNoSuchFile, ANDROID_LOG_INFO, "/files/app/doc.json not found, an answer its caller goes on from"},
    {"AbsentRecordAskedForAsThere", [](CVexaServer& s, const std::string&) { return s.GetEntity("mainData", "e1"); },
     "/api/entities/", 404, kNoSuchEntity, ANDROID_LOG_ERROR, "httpcode  404. Response = {\"code\":54"},
    {"AbsentFileAskedForAsThere",
     [](CVexaServer& s, const std::string& base) { return s.GetFile(base + "/files/app/doc.json"); }, "/files/",
     404, kNoSuchFile, ANDROID_LOG_ERROR, "httpcode  404. Response = {\"code\":70"},
    {"ServerErrorToARequestThatMayFindNothing", RecordIfAny, "/api/entities/", 500, "{}", ANDROID_LOG_ERROR,
     "httpcode  500"},
    {"RefusedConnectionToARequestThatMayFindNothing", RecordIfAny, "", 0, "", ANDROID_LOG_ERROR,
     "Transport error"},
};

class AnswerLogTest : public BraskRecordedTest, public ::testing::WithParamInterface<AnswerLogCase>
{
};

TEST_P(AnswerLogTest, IsLoggedAtTheLevelOfWhatItMeans)
{
    const AnswerLogCase& c = GetParam();
    // Logs in before the capture starts and before the address changes, so the login works and its
    // own lines are not counted.
    Login();
    std::string base = m_http.Url("");
    if (c.status == 0)
    {
        // Nothing listens on port 1.
        base = "http://127.0.0.1:1";
        // The entity request goes by the client's server address and not by base, so that has to
        // be moved as well.
        m_server->SetURLServer(base + "/api");
    }
    else
        m_http.Script("GET", c.answered, c.status, c.body);
    testsupport::LogCapture log;
    auto& answer = m_spies.Watch(c.request(*m_server, base));
    // Stops at a pause too, because a 500 or a lost connection leaves the request pending and its
    // spy would not fire.
    ASSERT_TRUE(PumpUntil(*m_server, [&] { return answer.Fired() || m_server->m_bPaused; }));
    if (c.status == 404)
    {
        // Not found is the request's failure either way.
        EXPECT_TRUE(answer.Failed());
        EXPECT_EQ(answer.m_nError, 404);
    }
    int named = 0;
    int errors = 0;
    for (const testsupport::LogLine& line : log.Lines())
    {
        // Each comparison counts as 0 or 1. The line has to appear exactly once, at the right
        // level and with the expected text, so a message logged twice fails as well.
        named += line.priority == c.priority && line.text.find(c.named) != std::string::npos;
        errors += line.priority == ANDROID_LOG_ERROR;
    }
    EXPECT_EQ(named, 1) << c.named;
    if (c.priority != ANDROID_LOG_ERROR)
    {
        EXPECT_EQ(errors, 0) << "nothing failed";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerLogTest, ::testing::ValuesIn(kAnswerLogs),
                         [](const ::testing::TestParamInfo<AnswerLogCase>& info)
                         { return std::string(info.param.name); });

// Code 4003 in a 400 makes the client switch compression off and send the same write again. The
// caller sees only the success: no pause, no lost connection, no failure.
TEST_F(BraskRecordedTest, RefusedCompressionIsTurnedOffAndTheWriteResent)
{
    SEvents events;
    Login();
    m_http.Script("PUT", "/api/entities/mainData/e1", 400, R"({"code":4003,"message":"too big"})");
    auto& change = m_spies.Watch(m_server->ChangeEntity("mainData", "e1", "{\"a\":1}"));
    ASSERT_TRUE(Wait(change));
    EXPECT_TRUE(change.Succeeded());
    // The last two requests are the two attempts: the same write first compressed, then plain. The
    // setting stays off afterwards, so later writes go plain too.
    const std::vector<SRecorded> all = m_http.Requests();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2].Header("Content-Encoding"), "gzip");
    EXPECT_EQ(all.back().Header("Content-Encoding"), "");
    EXPECT_EQ(all.back().body, "{\"a\":1}");
    EXPECT_FALSE(m_server->m_bPaused);
    EXPECT_EQ(events.m_nLost, 0);
    EXPECT_FALSE(Brask().GetBraskConfig().IsCompressionOn());
}

struct EventAnswerCase
{
    const char* name;
    int status;
    const char* body;
    // How often each event must fire; at most one of the two is set in a row.
    int expired;
    int maintenance;
};

// The code in the body decides, not the status alone: 401 with code 44 is an expired session, 401
// with code 45 an ordinary failure of the request.
const EventAnswerCase kEventAnswers[] = {
    {"SessionExpired", 401, R"({"code":44})", 1, 0},
    {"Maintenance", 503, R"({"code":79})", 0, 1},
    {"Plain401IsAFailure", 401, R"({"code":45})", 0, 0},
};

class EventAnswerTest : public BraskRecordedTest, public ::testing::WithParamInterface<EventAnswerCase>
{
};

TEST_P(EventAnswerTest, FiresItsEvent)
{
    SEvents events;
    Login();
    m_http.Script("GET", "/api/entities/mainData/e1", GetParam().status, GetParam().body);
    auto& get = m_spies.Watch(m_server->GetEntity("mainData", "e1"));
    // True when the row expects no event. Only then may the get itself fail; when an event fires,
    // the request must not be reported as failed as well.
    const bool events0 = GetParam().expired + GetParam().maintenance == 0;
    // Ends at whichever comes first, the request's result or an event. A run that brings neither
    // shows up in the checks below.
    PumpUntil(*m_server, [&] { return get.Fired() || events.m_nExpired + events.m_nMaintenance > 0; });
    EXPECT_EQ(events.m_nExpired, GetParam().expired);
    EXPECT_EQ(events.m_nMaintenance, GetParam().maintenance);
    EXPECT_EQ(get.Failed(), events0);
    EXPECT_FALSE(m_server->m_bPaused);
}

INSTANTIATE_TEST_SUITE_P(Answers, EventAnswerTest, ::testing::ValuesIn(kEventAnswers),
                         [](const ::testing::TestParamInfo<EventAnswerCase>& info)
                         { return std::string(info.param.name); });

TEST_F(BraskRecordedTest, CreateOfAnExistingIdReportsItsOwnCode)
{
    Login();
    m_http.Script("POST", "/api/entities/mainData", 409, R"({"code":58,"message":"exists"})");
    auto& create = m_spies.Watch(m_server->CreateEntity("mainData", "{\"id\":\"e1\"}", nullptr));
    ASSERT_TRUE(Wait(create));
    EXPECT_TRUE(create.Failed());
    // The body's code 58 is reported as 40000058 and not as the status 409, so a caller can tell
    // an id that is taken from the code 50 conflict in the batch test, which stays 409.
    EXPECT_EQ(create.m_nError, 40000058);
}

// A created entity's id goes into the records that name it: one that is not an id fails the
// creation; a well-formed one is taken.
TEST_F(BraskRecordedTest, ACreationAnsweredWithAnIdThatIsNoIdFails)
{
    Login();
    // The accepted id is 24 hexadecimal digits. The refused ones are empty, contain a path or a
    // space, are 65 characters long, or are a number where a string belongs.
    const struct
    {
        std::string answer;
        bool succeeds;
    } cases[] = {
        {R"({"id":"5f1c0a9b2e6c5d8f4a1e0732","version":1})", true},
        {R"({"id":"","version":1})", false},
        {R"({"id":"../users/u2","version":1})", false},
        {R"({"id":"a b","version":1})", false},
        {R"({"id":")" + std::string(65, '7') + R"(","version":1})", false},
        {R"({"id":7,"version":1})", false},
    };
    for (const auto& c : cases)
    {
        // One answer for each pass, used up by the creation right below, so the cases do not run
        // into each other.
        m_http.Script("POST", "/api/entities/mainData", 201, c.answer);
        auto& create = m_spies.Watch(m_server->CreateEntity("mainData", "{\"a\":1}", nullptr));
        ASSERT_TRUE(Wait(create)) << c.answer;
        EXPECT_EQ(create.Succeeded(), c.succeeds) << c.answer;
        if (!c.succeeds)
        {
            // The server said 201, but the creation still fails with an error of its own and an
            // empty value, so the bad id cannot travel on with the result.
            EXPECT_EQ(create.m_nError, CVexaServer::kErrBadCreatedId) << c.answer;
            EXPECT_EQ(create.m_value, "") << c.answer;
        }
    }
}

// The default answer is 1700000000999 milliseconds. Whole seconds are cut off, not rounded, so the
// result is 1700000000 and not 1700000001.
TEST_F(BraskRecordedTest, TimeDropsTheMilliseconds)
{
    auto* sync = m_server->SynchronizeTimestamp(0);
    SSpy& spy = m_spies.Watch(sync);
    ASSERT_TRUE(Wait(spy));
    EXPECT_TRUE(spy.Succeeded());
    EXPECT_EQ(m_server->GetCurrentTimestamp(), 1700000000);
}

// A time that is no whole number of milliseconds in range (converting it was undefined) fails
// the sync.
TEST_F(BraskRecordedTest, TimeOutOfRangeFailsTheSync)
{
    // Too large for a timestamp, negative, and a string in place of a number; each has to fail
    // before it is converted.
    for (const char* body : {R"({"timeInMillisFrom1970":1e300})", R"({"timeInMillisFrom1970":-5000})",
                             R"({"timeInMillisFrom1970":"1700000000999"})"})
    {
        m_http.Script("GET", "/api/currentTime", 200, body);
        SSpy& spy = m_spies.Watch(m_server->SynchronizeTimestamp(0));
        ASSERT_TRUE(Wait(spy)) << body;
        EXPECT_TRUE(spy.Failed()) << body;
        // 1000 is the fixture's clock, so the failed answer has left no trace in the time.
        EXPECT_EQ(m_server->GetCurrentTimestamp(), 1000) << body << ": the device clock stays the time";
    }
}

TEST_F(BraskRecordedTest, VersionThatIsNotANumberNeverReachesABody)
{
    Login();
    const size_t before = m_http.Count();
    const auto p = RwFor("u3");
    // Pasted into the body as it stands, this version would end the number and add an admin list
    // of its own. The client has to refuse it before sending: the error is -1 and the request
    // count does not move.
    auto& set =
        m_spies.Watch(m_server->SetEntityPermissions("chat", "c1", &p, "5,\"admin\":{\"user\":[\"ALL\"]}"));
    ASSERT_TRUE(Wait(set));
    EXPECT_TRUE(set.Failed());
    EXPECT_EQ(set.m_nError, -1);
    EXPECT_EQ(m_http.Count(), before);
}

TEST_F(BraskRecordedTest, MessageIsASocialNotificationForTheRecipient)
{
    Login();
    // Sent at the fixed time 1000 for 60 seconds, the message expires at second 1060, written as
    // the millisecond string "1060000". The sender is u1 from the login, and the recipient gets
    // both read-write and admin access.
    auto& sent = m_spies.Watch(m_server->SendGameMessage("u8", R"({"kind":"gift","n":2})", 60));
    m_http.Script("POST", "/api/entities/socialNotification", 201, R"({"id":"m1"})");
    ASSERT_TRUE(Wait(sent));
    EXPECT_TRUE(sent.Succeeded());
    EXPECT_EQ(Last().target, "/api/entities/socialNotification");
    EXPECT_EQ(Last().body,
              R"({"senderId":"u1","receiverId":"u8","expireAt":"1060000","data":{"kind":"gift","n":2},)"
              R"("acl":{"rw":{"user":["u8"],"groups":[]},"admin":{"user":["u8"],"groups":[]}}})");
}

TEST_F(BraskRecordedTest, SecretsNeverReachTheLog)
{
    // Started before the first request, so the creation, the login and everything after them is
    // covered.
    testsupport::LogCapture log;
    // This answer and the ones scripted below each bring a secret back from the server, so what is
    // received is tested as well as what is sent.
    m_http.Script(
        "POST", "/api/users", 201,
        R"({"id":"u1","authentication":{"internalToken":{"userId":"dev-1"}},"accessToken":"c-5ecret"})");
    auto& created = m_spies.Watch(m_server->CreateUser({"internal", "dev-1", kDeviceSecret}));
    ASSERT_TRUE(Wait(created));
    Login();
    m_http.Script("GET", "/api/users/u1/auth/internalTokenTwo", 200, R"({"accessToken":"t2-5ecret"})");
    auto& token2 = m_spies.Watch(m_server->GetLoggedUserInternalToken2());
    ASSERT_TRUE(Wait(token2));
    EXPECT_EQ(token2.m_value, "t2-5ecret");
    m_http.Script("GET", "/api/session", 200, R"({"active":true,"userId":"u1","sessionToken":"s-5ecret"})");
    auto& valid = m_spies.Watch(m_server->ValidateSessionToken());
    ASSERT_TRUE(Wait(valid));
    EXPECT_TRUE(valid.m_value);
    // Only what the call writes to the log matters here, so its result is not watched.
    m_server->ReLogin("u1", "relogin-5ecret");
    // An ordinary answer is logged, cut to 2048 characters.
    const std::string big = "{\"pad\":\"" + std::string(5000, 'z') + "\"}";
    m_http.Script("GET", "/api/entities/mainData/e1", 200, big);
    auto& get = m_spies.Watch(m_server->GetEntity("mainData", "e1"));
    ASSERT_TRUE(Wait(get));
    // The cut applies to the log alone; the caller gets the answer in full.
    EXPECT_EQ(get.m_value, big);

    EXPECT_FALSE(log.Contains("5ecret")) << "a secret reached the log";
    // The 8 characters of {"pad":" come first, which leaves 2048 - 8 = 2040 of the z's: that many
    // must be in the log, and one more must not.
    EXPECT_TRUE(log.Contains(std::string(2040, 'z')));
    EXPECT_FALSE(log.Contains(std::string(2041, 'z')));
}
} // namespace

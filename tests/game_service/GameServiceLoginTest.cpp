// The game service's stored credentials and login chain: against a backend the test scripts
// (every fallback and failure code), the local emulated backend and the loopback REST backend.
#include "GameServiceTestSupport.h"
#include "server/GameService.h"
#include "server/VexaServerDummy.h"
#include "support/LogCapture.h"
#include "support/LoopbackBackend.h"
#include "support/MemoryStore.h"
#include "system/DevTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using VexaServer::CUserInfo;
using VexaServer::CVexaServer;
using Credentials = CGameService::SLoginCredentials;

// The scripted backend reports this ID and Stored() writes it by default, so restored credentials
// count as belonging to this backend. A store holding another ID is treated as another backend's
// data and emptied on restore.
const char* const kAppId = "4e5f60718293a4b5c6d7e8f9";

// A game service over an in-memory "GameData.dat" that logs in through the given server client.
class CLoginService : public CGameService
{
public:
    // The server is borrowed and must outlive the service. The store object belongs to this
    // instance, but the file behind it is shared, so a second service built over the same file
    // plays the next start of the game.
    explicit CLoginService(CVexaServer* server, std::shared_ptr<MemoryStore::SFile> file)
        : m_pServer(server), m_store(std::make_unique<MemoryStore>(std::move(file)))
    {
        // The base class works through this raw pointer while m_store keeps the ownership, so the
        // two must be set and cleared together.
        m_pKeyValueStore = m_store.get();
    }
    // The body runs before m_store is destroyed and before the base destructor, so the base class
    // finds a null pointer there instead of one to a store that is already gone.
    ~CLoginService() override { m_pKeyValueStore = nullptr; }

    MemoryStore& Store() { return *m_store; }
    // The fallback text keeps a key that was emptied apart from one that does not exist: a test
    // comparing with "" passes only if the key is still there with an empty value.
    std::string Key(const std::string& key) { return m_store->GetStringForKey(key, "<absent>"); }

protected:
    // The login chain takes its server client from here, so each service in a test can talk to its
    // own backend.
    CVexaServer* _GetLoginServer() const override { return m_pServer; }

private:
    CVexaServer* m_pServer;
    std::unique_ptr<MemoryStore> m_store;
};

// What the login result said when it fired.
struct SLoginSpy
{
    // Copies the outcome while the result is at hand and counts the calls. A count other than one
    // shows a login that did not report or reported twice.
    void OnReadyCB(CVexaLatentObject* result)
    {
        ++m_nFired;
        m_bSucceeded = result->IsSucceeded();
        m_nError = result->GetErrorCode();
    }
    int m_nFired = 0;
    bool m_bSucceeded = false;
    // Zero is also a real failure code, the one for an account that could not be created, so a
    // test has to look at m_nFired and m_bSucceeded as well before this value means anything.
    int m_nError = 0;
};

struct SRequest
{
    std::string m_strName;
    // The arguments in the order the operation received them. That order differs between
    // operations: createUser records password then ID, login records type, ID, then password.
    std::vector<std::string> m_args;
};

// A backend whose user operations answer at once from a script; entity work is the local one's.
class CScriptedLoginServer : public VexaServer::CVexaServerDummy
{
public:
    CScriptedLoginServer()
    {
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        Init(config);
    }
    ~CScriptedLoginServer() override { End(); }

    std::string GetServerAppId() const override { return kAppId; }
    std::string GetSessionToken() const override { return m_strSession; }
    const CUserInfo& GetLoggedUserInfo() const override { return m_logged; }
    // Takes over the user and token without any answer from the backend. Whether the token is
    // still good is decided by the separate validation step, which is why "relogin" is followed by
    // "validate" in the expected sequences.
    void ReLogin(const std::string& userId, const std::string& token) override
    {
        m_requests.push_back({"relogin", {userId, token}});
        m_logged.m_strId = userId;
        m_strSession = token;
    }

    // Runs frames until the result is no longer pending.
    void Pump(CVexaLatentResult* result)
    {
        // The limit of 100 frames turns a login chain that gets stuck into a failed assertion in
        // the test instead of an endless loop.
        for (int i = 0; i < 100 && result->IsPending(); ++i)
            Update();
    }
    // Gives the operations in the order they arrived, so a test can compare the whole chain at
    // once and notice an extra, absent or swapped step.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const SRequest& r : m_requests)
            names.push_back(r.m_strName);
        return names;
    }
    // Searches from the back because one chain can hold the same operation twice, such as a login
    // before and after an account is created again. Returns null if there was none. The pointer
    // goes into m_requests, so a request recorded later may invalidate it.
    const SRequest* Last(const std::string& name) const
    {
        for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it)
            if (it->m_strName == name)
                return &*it;
        return nullptr;
    }

    // The script: one user state per login (then logged in), and the outcome of the others.
    std::deque<VexaServer::EUserState> m_loginStates;
    // With these defaults each step succeeds, so a test sets only the step it wants to go wrong.
    bool m_bCreateOk = true;
    bool m_bUserInfoOk = true;
    bool m_bToken2Ok = true;
    std::string m_strToken2 = "tok2-aa01";
    // An unanswered validation and an answered one that rejects the session are separate cases:
    // this flag false means no usable answer came, while m_bSessionValid false means the backend
    // said no.
    bool m_bValidateAnswered = true;
    bool m_bSessionValid = true;
    std::string m_strUserId = "u-3310";
    std::vector<SRequest> m_requests;

protected:
    // Reports the outcome through the callback before returning. A successful creation fills in
    // the user but leaves m_strSession alone, so a session appears only with the login that
    // follows.
    void _DoCreateUser(TOpId op, const std::string& password, const std::string& authId) override
    {
        m_requests.push_back({"createUser", {password, authId}});
        CUserInfo user;
        if (m_bCreateOk)
        {
            user.m_strId = m_strUserId;
            user.m_authentications[CUserInfo::kAuthInternal].m_strId = authId;
            m_logged = user;
        }
        _OnCreateUserCB(op, user,
                        m_bCreateOk ? VexaServer::eUserStateLoggedIn : VexaServer::eUserStateForbidden);
    }
    void _DoLogin(TOpId op, const SLoginCredentials& c) override
    {
        m_requests.push_back({"login", {c.m_strAuthType, c.m_strAuthId, c.m_strPassword}});
        VexaServer::EUserState state = VexaServer::eUserStateLoggedIn;
        // An empty queue means the login is accepted. One queued "not found" therefore refuses the
        // first login and lets the second through, which is how the account recreation is
        // scripted.
        if (!m_loginStates.empty())
        {
            state = m_loginStates.front();
            m_loginStates.pop_front();
        }
        CUserInfo user;
        if (state == VexaServer::eUserStateLoggedIn)
        {
            user.m_strId = m_strUserId;
            // The request was recorded just above, so the number is this login's place in the
            // sequence: after createUser it gives "sess-2", after relogin and validate "sess-3".
            // Tests that name a session rely on this count.
            m_strSession = "sess-" + std::to_string(m_requests.size());
        }
        // A refused login stores an empty user here, so the user of an earlier attempt does not
        // linger as the logged one.
        m_logged = user;
        _OnLoginCB(op, user, state);
    }
    void _DoGetUserInfo(TOpId op, const std::string& userId) override
    {
        m_requests.push_back({"getUser", {userId}});
        CUserInfo user;
        user.m_strId = userId;
        // The last argument is the same for both outcomes, so the failure is carried by the flag
        // and the empty body.
        _OnGetUserInfoCB(op, m_bUserInfoOk, m_bUserInfoOk ? user.ToJSONText() : std::string(), 200);
    }
    void _DoGetLoggedUserInternalToken2(TOpId op) override
    {
        m_requests.push_back({"token2", {}});
        // The token goes into the JSON text without escaping, so scripted tokens must not contain
        // quotes or backslashes. An empty m_strToken2 yields a well-formed answer with an empty
        // token, which the login has to treat as a failure of its own.
        _OnGetLoggedUserInternalToken2CB(op, m_bToken2Ok, "{\"accessToken\":\"" + m_strToken2 + "\"}", 200);
    }
    void _DoValidateSessionToken(TOpId op) override
    {
        m_requests.push_back({"validate", {}});
        _OnValidateSessionTokenCB(op, m_bValidateAnswered, m_bSessionValid);
    }
    // Hands the base class the same object that GetLoggedUserInfo() reads, so what it changes
    // there shows up in the tests.
    CUserInfo& _GetLoggedUserInfo() override { return m_logged; }

private:
    CUserInfo m_logged;
    std::string m_strSession;
};

// Accepts exactly 32 lowercase hex digits, which is 16 bytes or 128 bits. Uppercase digits are
// refused, and the 20-character default device password fails on its length alone.
bool IsDeviceSecret(const std::string& text)
{
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

class GameServiceLoginTest : public ::testing::Test
{
protected:
    // The random source is static and outlives the fixture. Without this, the failing source one
    // test installs would stop later tests from creating device accounts.
    void TearDown() override { CGameService::SetRandomSource(nullptr); }

    // Writes a stored configuration as an earlier run left it.
    void Stored(const Credentials& current, const Credentials& lastGood, const std::string& appId = kAppId)
    {
        MemoryStore& store = m_service.Store();
        // Writes the keys directly instead of calling SetLoginCredentials(), so the current and
        // the last good credentials can be set independently and the app ID can be that of another
        // backend.
        store.SetValueForKey("serverAppID", appId);
        store.SetValueForKey("authType", current.m_strAuthType);
        store.SetValueForKey("authID", current.m_strAuthId);
        store.SetValueForKey("hashedPassword", current.m_strPassword);
        store.SetValueForKey("authTypeSuccess", lastGood.m_strAuthType);
        store.SetValueForKey("authIDSuccess", lastGood.m_strAuthId);
        store.SetValueForKey("hashedPasswordSuccess", lastGood.m_strPassword);
        store.SetValueForKey("mainData", "{\"club\":\"Brenfield Larks\"}");
        // Matches the scripted backend's default user ID, so a login counts as the same account
        // unless a test changes m_strUserId.
        store.SetValueForKey("lastUserID", "u-3310");
        // Has to come after the writes, because this is where the service reads the credentials
        // and compares the app ID. A session token is not part of the set: tests that want one add
        // it afterwards, and Login() still finds it in the store.
        m_service.RestoreServiceConfig();
    }
    // Logs in and runs the backend until the login is over.
    void RunLogin()
    {
        CVexaLatentResult* result = m_service.Login();
        // The spy keeps its count for the whole test, so a second call in the same test would
        // leave m_nFired at 2.
        result->AddOnReadyDelegate(&m_spy, &SLoginSpy::OnReadyCB);
        m_server.Pump(result);
    }
    // What the start-up scene does on a device without an account.
    void NewDevice()
    {
        // The empty ID is what makes Login() create an account first. The default password handed
        // in is not the one sent: for a new account the service makes both the ID and the password
        // from random bytes.
        m_service.SetLoginCredentials({"internal", "", m_service.GetDefaultDevicePassword()});
    }

    // Declared before the service, so it is destroyed after it. The service holds a plain pointer
    // to this object.
    CScriptedLoginServer m_server;
    CLoginService m_service{&m_server, std::make_shared<MemoryStore::SFile>()};
    SLoginSpy m_spy;
};

TEST_F(GameServiceLoginTest, ANewDeviceAccountEndsAsInternal2WithTheTokenAsId)
{
    NewDevice();
    RunLogin();

    ASSERT_EQ(m_spy.m_nFired, 1);
    EXPECT_TRUE(m_spy.m_bSucceeded);
    // The login after the creation opens the session, getUser reads the account, and token2
    // fetches the token that replaces the device ID and password from then on.
    EXPECT_EQ(m_server.Names(), (std::vector<std::string>{"createUser", "login", "getUser", "token2"}));
    const SRequest* created = m_server.Last("createUser");
    EXPECT_TRUE(IsDeviceSecret(created->m_args[0])) << "password: 128 random bits in hex";
    EXPECT_TRUE(IsDeviceSecret(created->m_args[1])) << "device id: made on the device too";
    EXPECT_NE(created->m_args[0], created->m_args[1]);
    // The login must use the very pair that was registered. The indices look swapped because
    // createUser records the password first and the ID second.
    EXPECT_EQ(m_server.Last("login")->m_args,
              (std::vector<std::string>{"internal", created->m_args[1], created->m_args[0]}));

    EXPECT_TRUE(m_service.IsLoggedIn());
    EXPECT_FALSE(m_service.IsUserJustCreated());
    EXPECT_EQ(m_service.GetLoginCredentials().m_strAuthType, "internal2");
    EXPECT_EQ(m_service.GetLoginCredentials().m_strAuthId, "tok2-aa01");
    // Both the current and the last good entry move to the token. If the last good one stayed
    // behind, a later failed login would fall back to credentials whose password is no longer
    // stored.
    for (const char* key : {"authType", "authTypeSuccess"})
        EXPECT_EQ(m_service.Key(key), "internal2") << key;
    for (const char* key : {"authID", "authIDSuccess"})
        EXPECT_EQ(m_service.Key(key), "tok2-aa01") << key;
    EXPECT_EQ(m_service.Key("hashedPassword"), "") << "the token alone logs in; the secret is not kept";
    EXPECT_EQ(m_service.Key("lastUserID"), "u-3310");
    EXPECT_EQ(m_service.Key("sessionToken"), "sess-2");
    EXPECT_EQ(m_service.Key("serverAppID"), kAppId);
}

TEST_F(GameServiceLoginTest, TwoNewDeviceAccountsGetDifferentSecrets)
{
    NewDevice();
    RunLogin();
    CScriptedLoginServer other;
    // Its own store and backend make this a separate device. Both services start from the same
    // default password, so a difference in what they send can come only from the random source.
    CLoginService second(&other, std::make_shared<MemoryStore::SFile>());
    second.SetLoginCredentials({"internal", "", second.GetDefaultDevicePassword()});
    other.Pump(second.Login());

    ASSERT_NE(other.Last("createUser"), nullptr);
    EXPECT_TRUE(IsDeviceSecret(other.Last("createUser")->m_args[0]));
    EXPECT_NE(other.Last("createUser")->m_args[0], m_server.Last("createUser")->m_args[0]);
    EXPECT_NE(other.Last("createUser")->m_args[1], m_server.Last("createUser")->m_args[1]);
}

TEST_F(GameServiceLoginTest, NoRandomSourceFailsTheNewAccountClearly)
{
    // The stand-alone source reports failure without filling the buffer. The login must then end
    // before anything is sent, instead of falling back to the default password shared by all
    // devices.
    CGameService::SetRandomSource([](unsigned char*, size_t) { return false; });
    NewDevice();
    RunLogin();

    ASSERT_EQ(m_spy.m_nFired, 1);
    EXPECT_FALSE(m_spy.m_bSucceeded);
    EXPECT_EQ(m_spy.m_nError, 0);
    EXPECT_TRUE(m_server.m_requests.empty()) << "no account with a guessable password";
}

TEST_F(GameServiceLoginTest, AnotherServerAppIdDiscardsTheStoredUserAndCreatesANewAccount)
{
    Stored({"internal2", "tok2-old", ""}, {"internal2", "tok2-old", ""}, "0ther0app0id");
    // These checks come before any login, since the discarding happens in the restore inside
    // Stored(). The last good credentials have to go too, or a failed login would bring back an ID
    // of the other backend.
    EXPECT_EQ(m_service.GetLoginCredentials().m_strAuthId, "");
    EXPECT_EQ(m_service.GetLastGoodCredentials().m_strAuthId, "");
    EXPECT_EQ(m_service.Key("mainData"), "") << "the data belongs to a user of another backend";
    EXPECT_EQ(m_service.Key("lastUserID"), "");

    NewDevice();
    RunLogin();
    EXPECT_TRUE(m_spy.m_bSucceeded);
    EXPECT_EQ(m_server.Names().front(), "createUser");
    EXPECT_EQ(m_service.Key("serverAppID"), kAppId);
}

TEST_F(GameServiceLoginTest, AStoredSessionIsReusedWithoutSendingCredentials)
{
    Stored({"internal2", "tok2-old", ""}, {"internal2", "tok2-old", ""});
    m_service.Store().SetValueForKey("sessionToken", "sess-kept");
    RunLogin();

    EXPECT_TRUE(m_spy.m_bSucceeded);
    // There is neither a login nor a token2 step: a valid session needs no credentials, and the
    // stored ones are already of the token kind.
    EXPECT_EQ(m_server.Names(), (std::vector<std::string>{"relogin", "validate", "getUser"}));
    EXPECT_EQ(m_server.Last("relogin")->m_args, (std::vector<std::string>{"u-3310", "sess-kept"}));
    EXPECT_EQ(m_server.Last("getUser")->m_args[0], "u-3310");
    EXPECT_TRUE(m_server.IsLoggedIn());
    EXPECT_TRUE(m_service.IsLoggedIn());
    EXPECT_EQ(m_service.Key("sessionToken"), "sess-kept");
}

TEST_F(GameServiceLoginTest, ARejectedSessionLogsInAgainWithTheDefaultPasswordAndKeepsProgress)
{
    // The ID is known but the password is empty. In this case the service sends the configured
    // default password, unlike for a new account, where the password is random.
    Stored({"internal", "dev-51", ""}, {"internal", "dev-51", ""});
    m_service.Store().SetValueForKey("sessionToken", "sess-stale");
    m_service.Store().SetValueForKey("rankingJson", "[1,2]");
    m_service.SetDefaultDevicePassword("configuredDevicePw01");
    m_server.m_bSessionValid = false;
    RunLogin();

    EXPECT_TRUE(m_spy.m_bSucceeded);
    EXPECT_EQ(m_server.Names(),
              (std::vector<std::string>{"relogin", "validate", "login", "getUser", "token2"}));
    EXPECT_EQ(m_server.Last("login")->m_args,
              (std::vector<std::string>{"internal", "dev-51", "configuredDevicePw01"}));
    EXPECT_EQ(m_service.Key("mainData"), "{\"club\":\"Brenfield Larks\"}") << "same account: progress stays";
    // The ranking is session data and is emptied when the session is rejected, while mainData
    // survives because the login returns the same user.
    EXPECT_EQ(m_service.Key("rankingJson"), "");
    EXPECT_EQ(m_service.Key("sessionToken"), "sess-3");
}

TEST_F(GameServiceLoginTest, AnUnansweredValidationFallsBackToALogin)
{
    Stored({"internal2", "tok2-old", ""}, {"internal2", "tok2-old", ""});
    m_service.Store().SetValueForKey("sessionToken", "sess-kept");
    // No answer leads to the same path as a rejection: the stored credentials are sent, and the
    // session from that third request replaces the kept one.
    m_server.m_bValidateAnswered = false;
    RunLogin();

    EXPECT_TRUE(m_spy.m_bSucceeded);
    EXPECT_EQ(m_server.Last("login")->m_args[0], "internal2");
    EXPECT_EQ(m_service.Key("sessionToken"), "sess-3");
}

TEST_F(GameServiceLoginTest, AMissingDeviceAccountIsCreatedAgainInsideOneLogin)
{
    Stored({"internal", "dev-77", "pw-77"}, {"internal", "dev-77", "pw-77"});
    // One refusal only: the queue is empty by the second login, which is therefore accepted.
    m_server.m_loginStates = {VexaServer::eUserStateNotFound};
    CVexaLatentResult* result = m_service.Login();
    result->AddOnReadyDelegate(&m_spy, &SLoginSpy::OnReadyCB);
    // Stops as soon as two requests are recorded, the refused login and the creation, so the
    // result can be examined in the middle of the chain.
    for (int i = 0; i < 100 && m_server.Names().size() < 2; ++i)
        m_server.Update();
    EXPECT_TRUE(result->IsPending()) << "still one pending login after the refusal";
    m_server.Pump(result);

    ASSERT_EQ(m_spy.m_nFired, 1);
    EXPECT_TRUE(m_spy.m_bSucceeded);
    EXPECT_EQ(m_server.Names(),
              (std::vector<std::string>{"login", "createUser", "login", "getUser", "token2"}));
    // The account is created again with the stored ID and password rather than fresh random ones,
    // so the device keeps the identity it already had.
    EXPECT_EQ(m_server.Last("createUser")->m_args, (std::vector<std::string>{"pw-77", "dev-77"}));
    EXPECT_EQ(m_service.Key("authType"), "internal2");
}

TEST_F(GameServiceLoginTest, ABackendThatKeepsRefusingTheRecreatedAccountEndsTheLogin)
{
    Stored({"internal", "dev-77", "pw-77"}, {"internal", "dev-77", "pw-77"});
    // Three refusals are queued but two are used, which shows that the account is recreated once
    // per login and that the chain does not loop.
    m_server.m_loginStates = {VexaServer::eUserStateNotFound, VexaServer::eUserStateNotFound,
                              VexaServer::eUserStateNotFound};
    RunLogin();

    ASSERT_EQ(m_spy.m_nFired, 1);
    EXPECT_EQ(m_spy.m_nError, 0);
    EXPECT_EQ(m_server.Names(), (std::vector<std::string>{"login", "createUser", "login"}));
}

TEST_F(GameServiceLoginTest, ASecondLoginWhilePendingIsRefused)
{
    NewDevice();
    CVexaLatentResult* first = m_service.Login();
    CVexaLatentResult* second = m_service.Login();
    // The refused call returns a result that has already failed, and the pending login carries on
    // undisturbed. The single createUser at the end shows that the second call started no chain of
    // its own.
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_TRUE(first->IsPending());
    m_server.Pump(first);
    EXPECT_TRUE(first->IsSucceeded());
    const std::vector<std::string> names = m_server.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "createUser"), 1);
}

TEST_F(GameServiceLoginTest, ALoginEndedWithTheServiceTakesNoFurtherStep)
{
    {
        // The service lives in an inner scope while the server belongs to the fixture, so the
        // backend can go on answering after the service is destroyed. A callback still bound to
        // the service would show up here as a further request or a crash.
        CLoginService service(&m_server, std::make_shared<MemoryStore::SFile>());
        service.SetLoginCredentials({"internal", "", service.GetDefaultDevicePassword()});
        CVexaLatentResult* login = service.Login();
        EXPECT_TRUE(login->IsPending());
    }
    // The answer to the creation arrives after the service is gone.
    for (int i = 0; i < 10; ++i)
        m_server.Update();
    EXPECT_EQ(m_server.Names(), (std::vector<std::string>{"createUser"}));
}

TEST_F(GameServiceLoginTest, NoPasswordOrTokenReachesTheLog)
{
    // Capturing starts before the credentials are restored, so messages from the restore are
    // covered as well as those from the login.
    testsupport::LogCapture log;
    Stored({"internal", "dev-51", "pw-secret-51"}, {"internal", "dev-51", "pw-secret-51"});
    m_service.Store().SetValueForKey("sessionToken", "sess-secret-9");
    // Rejecting the session makes one run handle all four values: the stale session, the stored
    // password, the new session of the third request and the token.
    m_server.m_bSessionValid = false;
    m_server.m_strToken2 = "tok2-secret-4";
    RunLogin();

    ASSERT_TRUE(m_spy.m_bSucceeded);
    // Proves that the capture did record the login. With an empty log the checks below would pass
    // without showing anything.
    EXPECT_TRUE(log.Contains("CGameService::Login"));
    for (const char* secret : {"pw-secret-51", "sess-secret-9", "sess-3", "tok2-secret-4"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

// A login that fails at one step: the code, and the last good credentials back in place.
struct SFailureCase
{
    const char* name;
    Credentials current;
    // A plain function pointer, so the lambdas in the table cannot capture and must do their work
    // on the server they are given.
    void (*script)(CScriptedLoginServer&);
    // The code tells the step: 0 for the creation, 1 for a refused login, 2 for the user info, 3
    // for the token, and 4 for a token account the backend does not know.
    int code;
};

class LoginFailureTest : public GameServiceLoginTest, public ::testing::WithParamInterface<SFailureCase>
{
};

// The same "not found" answer gives 1 for an email account and 4 for a token account. For a device
// account it is no immediate failure but leads to recreation, so that case has its own tests; an
// unreadable answer does end a device login.
const SFailureCase kFailures[] = {
    {"CreatingTheUserFails",
     {"internal", "", "bootstrapDeviceCode1"},
     [](CScriptedLoginServer& s) { s.m_bCreateOk = false; },
     0},
    {"DeviceLoginUnreadable",
     {"internal", "dev-90", "pw-90"},
     [](CScriptedLoginServer& s) { s.m_loginStates = {VexaServer::eUserStateUnreadable}; },
     1},
    {"EmailNotFound",
     {"email", "nadia@example.test", "pw-mail"},
     [](CScriptedLoginServer& s) { s.m_loginStates = {VexaServer::eUserStateNotFound}; },
     1},
    {"EmailUnauthorised",
     {"email", "nadia@example.test", "pw-mail"},
     [](CScriptedLoginServer& s) { s.m_loginStates = {VexaServer::eUserStateUnauthorised}; },
     1},
    {"Token2AccountNotFound",
     {"internal2", "tok2-gone", ""},
     [](CScriptedLoginServer& s) { s.m_loginStates = {VexaServer::eUserStateNotFound}; },
     4},
    {"UserInfoFails",
     {"email", "nadia@example.test", "pw-mail"},
     [](CScriptedLoginServer& s) { s.m_bUserInfoOk = false; },
     2},
    {"Token2Fails",
     {"email", "nadia@example.test", "pw-mail"},
     [](CScriptedLoginServer& s) { s.m_bToken2Ok = false; },
     3},
    {"Token2AnsweredEmpty",
     {"internal", "dev-90", "pw-90"},
     [](CScriptedLoginServer& s) { s.m_strToken2.clear(); },
     3},
};

TEST_P(LoginFailureTest, RestoresAndStoresTheLastGoodCredentials)
{
    const SFailureCase& c = GetParam();
    const Credentials good{"internal2", "tok2-good", ""};
    Stored(good, good);
    m_service.Store().SetValueForKey("sessionToken", "tok-3310");
    // Changed credentials must go through a real login although a session token is stored. Reusing
    // that session would pass the scripted validation, and the refusals queued in the table would
    // not be reached.
    m_service.SetLoginCredentials(c.current);
    c.script(m_server);
    RunLogin();

    ASSERT_EQ(m_spy.m_nFired, 1);
    EXPECT_FALSE(m_spy.m_bSucceeded);
    EXPECT_EQ(m_spy.m_nError, c.code);
    EXPECT_EQ(m_service.GetLoginCredentials().m_strAuthType, good.m_strAuthType);
    EXPECT_EQ(m_service.GetLoginCredentials().m_strAuthId, good.m_strAuthId);
    EXPECT_EQ(m_service.Key("authType"), good.m_strAuthType);
    EXPECT_EQ(m_service.Key("authID"), good.m_strAuthId);
    EXPECT_EQ(m_service.Key("authIDSuccess"), good.m_strAuthId);

    // The stored credentials are what the next start reads.
    CLoginService next(&m_server, m_service.Store().File());
    // A fresh service over the same file shows that the last good credentials were really saved
    // and not just put back in the memory of the first one.
    next.RestoreServiceConfig();
    EXPECT_EQ(next.GetLoginCredentials().m_strAuthId, good.m_strAuthId);
    // A failed login leaves the device as it was.
    EXPECT_EQ(m_service.Key("mainData"), "{\"club\":\"Brenfield Larks\"}");
    EXPECT_EQ(m_service.Key("lastUserID"), "u-3310");
    // In the later failures, such as the user info one, the backend has already opened a new
    // session by the time the chain breaks. The old token is still stored, so a new one is written
    // only after the remaining steps succeed.
    EXPECT_EQ(m_service.Key("sessionToken"), "tok-3310");
}

// The case name becomes part of the test name, so it must be unique in the table and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, LoginFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<SFailureCase>& info) { return info.param.name; });

// Another account's data is wiped only once its login has succeeded.
TEST_F(GameServiceLoginTest, AnEmailLoginWipesTheDeviceOnlyOnceItSucceeded)
{
    const Credentials good{"internal2", "tok2-good", ""};
    Stored(good, good);
    m_service.Store().SetValueForKey("sessionToken", "tok-3310");
    m_service.SetLoginCredentials({"email", "nadia@example.test", "pw-mail"});
    // Stored() left u-3310 as the last user, so this ID makes the login one to a different
    // account.
    m_server.m_strUserId = "u-4400";
    RunLogin();
    ASSERT_TRUE(m_spy.m_bSucceeded);
    EXPECT_EQ(m_service.Key("mainData"), "") << "the old account's game is gone";
    EXPECT_EQ(m_service.Key("lastUserID"), "u-4400");
    EXPECT_NE(m_service.Key("sessionToken"), "tok-3310");
    EXPECT_FALSE(m_service.Key("sessionToken").empty()) << "the new session is stored";
}

// Which keys each wipe empties: a session that expired keeps the local progress.
TEST_F(GameServiceLoginTest, WipesKeepOrDropTheLocalProgress)
{
    struct SCase
    {
        const char* name;
        void (CGameService::*wipe)();
        bool keepsMainData;
        bool keepsLastUser;
        bool saves;
    };
    // Each row removes more than the one before: the session keys alone, then mainData as well,
    // then also the last user ID. Only the last one saves the store itself.
    const SCase cases[] = {
        {"session keys (expiry)", &CGameService::ObliterateUserSessionKeys, true, true, false},
        {"session data", &CGameService::ObliterateUserSessionDataStorage, false, true, false},
        {"user data", &CGameService::ObliterateUserDataStorage, false, false, true},
    };
    for (const SCase& c : cases)
    {
        CLoginService service(&m_server, std::make_shared<MemoryStore::SFile>());
        MemoryStore& store = service.Store();
        for (const char* key : {"sessionToken", "inbox", "readEmails", "rankingJson", "rankingPrestigeJson",
                                "rankingAssocJson", "duelReports", "mainData", "lastUserID", "authID"})
            store.SetValueForKey(key, "x");
        store.SetValueForKey("posRanking", 12);
        store.SetValueForKey("forceAgeVerification", false);
        store.SetValueForKey("lastDuelReportsCheckedTS", 1700000000);
        store.SetValueForKey("pendingNewCards", "[7]");
        // Taken after the setup, so only a save made by the wipe can raise the count.
        const int saves = store.Saves();

        (service.*c.wipe)();
        for (const char* key : {"sessionToken", "inbox", "readEmails", "rankingJson", "rankingPrestigeJson",
                                "rankingAssocJson", "duelReports"})
            EXPECT_EQ(service.Key(key), "") << c.name << ": " << key;
        // The fallback passed to each read differs from the expected value, here 0 against -1, so
        // a key that was simply removed would not pass as one that was reset.
        EXPECT_EQ(store.GetIntegerForKey("posRanking", 0), -1) << c.name;
        EXPECT_TRUE(store.GetBoolForKey("forceAgeVerification", false)) << c.name;
        EXPECT_EQ(store.GetIntegerForKey("lastDuelReportsCheckedTS", 5), 0) << c.name;
        // Unlike the other keys, this one must be gone entirely, not just emptied.
        EXPECT_FALSE(store.CheckKeyValue("pendingNewCards")) << c.name;
        EXPECT_EQ(service.Key("mainData"), c.keepsMainData ? "x" : "") << c.name;
        EXPECT_EQ(service.Key("lastUserID"), c.keepsLastUser ? "x" : "") << c.name;
        EXPECT_EQ(service.Key("authID"), "x") << c.name << ": credentials stay";
        EXPECT_EQ(store.Saves() > saves, c.saves) << c.name;
    }
}

TEST_F(GameServiceLoginTest, CredentialsRoundTripThroughTheStore)
{
    m_service.SetAlwaysLoginPopup(true);
    m_service.SetLoginCredentials({"email", "nadia@example.test", "pw-mail"});
    EXPECT_EQ(m_service.Key("authType"), "email");
    EXPECT_EQ(m_service.Key("serverAppID"), kAppId);
    EXPECT_EQ(m_service.Key("alwaysLoginPopup"), "true");

    CLoginService next(&m_server, m_service.Store().File());
    // Set beforehand so that the restore has to change it: without developer tools the flag must
    // end up false even though both the service and the store said true.
    next.SetAlwaysLoginPopup(true);
    next.RestoreServiceConfig();
    EXPECT_EQ(next.IsAlwaysLoginPopup(), DevTools::Enabled())
        << "the stored flag is read only where the build shows the developer tools";
    EXPECT_EQ(next.GetLoginCredentials().m_strAuthId, "nadia@example.test");
    EXPECT_EQ(next.GetLoginCredentials().m_strPassword, "pw-mail");
    // Setting credentials does not make them the last good ones; that takes a successful login.
    EXPECT_EQ(next.GetLastGoodCredentials().m_strAuthId, "");
}

TEST(GameServiceDevicePassword, ShipsWithTheBootstrapValue)
{
    CGameService service;
    EXPECT_EQ(service.GetDefaultDevicePassword(), "bootstrapDeviceCode1");
    service.SetDefaultDevicePassword("configuredDevicePw01");
    EXPECT_EQ(service.GetDefaultDevicePassword(), "configuredDevicePw01");
}

// --- Real backends --------------------------------------------------------------------------

// Runs the server client until the result is no longer pending (ten seconds at most).
void PumpReal(CVexaLatentResult* result)
{
    // 20000 rounds with a pause of 500 microseconds make up the ten seconds. The pause applies
    // only to server type 1; other clients run their frames without waiting. A result still
    // pending at the end makes the caller's success check fail.
    for (int i = 0; i < 20000 && result->IsPending(); ++i)
    {
        CVexaServer::GetInstance()->Update();
        if (result->IsPending() && CVexaServer::GetInstance()->GetServerType() == 1)
            usleep(500);
    }
}

class GameServiceLoginLocalBackend : public servicetest::GameServiceTest
{
};

TEST_F(GameServiceLoginLocalBackend, ANewDeviceLogsInAndLogsInAgainOnTheNextStart)
{
    ASSERT_TRUE(LogIn()) << "no stored credentials: a device account";
    const std::string userId = Service().GetStoredUserId();
    ASSERT_FALSE(userId.empty());
    EXPECT_EQ(Service().GetLoginCredentials().m_strAuthType, "internal2");
    EXPECT_TRUE(Service().IsLoggedIn());

    // The next start: the new service reads the stored credentials when it connects.
    m_service.reset();
    // The old service is destroyed first, so the two do not exist side by side and the new one has
    // only the stored data to go by.
    m_service = std::make_unique<CGameService>();
    ASSERT_TRUE(Service().Init(CGameControllerBase::TInitInfoBase()));
    ASSERT_TRUE(Service().Connect(LocalConfig()));
    EXPECT_EQ(Service().GetLoginCredentials().m_strAuthType, "internal2");
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Server()->GetLoggedUserInfo().m_strId, userId);

    // Another device account on the same backend is another user.
    Service().SetLoginCredentials({"internal", "", Service().GetDefaultDevicePassword()});
    ASSERT_TRUE(LogIn());
    EXPECT_NE(Server()->GetLoggedUserInfo().m_strId, userId);
}

class GameServiceLoginRestBackend : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_backend.Start()); }
    void TearDown() override { m_backend.Stop(); }
    // One start of the game on this device: restore, then log in.
    bool StartOnce(std::vector<std::string>* steps = nullptr)
    {
        CLoginService service(CVexaServer::GetInstance(), m_file);
        service.RestoreServiceConfig();
        // Applies to the first start alone. Later starts find a stored type and must get in with
        // what the previous one saved.
        if (service.GetLoginCredentials().m_strAuthType.empty())
            service.SetLoginCredentials({"internal", "", service.GetDefaultDevicePassword()});
        CVexaLatentResult* login = service.Login();
        PumpReal(login);
        // Read from the store after the login is over and while the service still exists. It is
        // recorded for a failed login too, so the return value has to be checked as well.
        if (steps != nullptr)
            steps->push_back(service.Key("sessionToken"));
        return login->IsSucceeded();
    }

    testsupport::CLoopbackBackend m_backend{"login", kAppId};
    std::shared_ptr<MemoryStore::SFile> m_file = std::make_shared<MemoryStore::SFile>();
};

TEST_F(GameServiceLoginRestBackend, ANewDeviceLogsInThenReusesItsSession)
{
    std::vector<std::string> tokens;
    ASSERT_TRUE(StartOnce(&tokens));
    MemoryStore store(m_file);
    EXPECT_EQ(store.GetStringForKey("authType", ""), "internal2");
    const std::string userId = store.GetStringForKey("lastUserID", "");
    ASSERT_FALSE(userId.empty());
    // Two empty tokens would also be equal, so this has to hold before the comparison after the
    // second start means anything.
    ASSERT_FALSE(tokens[0].empty());

    ASSERT_TRUE(StartOnce(&tokens));
    EXPECT_EQ(tokens[1], tokens[0]) << "the stored session was valid and re-used";
    EXPECT_EQ(CVexaServer::GetInstance()->GetLoggedUserInfo().m_strId, userId);
}

TEST_F(GameServiceLoginRestBackend, ARejectedSessionLogsInAgainWithTheToken)
{
    ASSERT_TRUE(StartOnce());
    const std::string userId = MemoryStore(m_file).GetStringForKey("lastUserID", "");
    {
        MemoryStore store(m_file);
        store.SetValueForKey("sessionToken", "0000feedfacefeedface");
        // StartOnce() opens its own store over the same file, so the replaced token has to be
        // saved to be seen there.
        store.SaveToFile();
    }
    std::vector<std::string> tokens;
    ASSERT_TRUE(StartOnce(&tokens));
    EXPECT_NE(tokens[0], "0000feedfacefeedface");
    EXPECT_FALSE(tokens[0].empty());
    // The same user comes back, so the rejected session led to a login with the stored token and
    // not to a new device account.
    EXPECT_EQ(CVexaServer::GetInstance()->GetLoggedUserInfo().m_strId, userId);
}

TEST_F(GameServiceLoginRestBackend, AMissingDeviceAccountIsCreatedAgain)
{
    {
        // A device account this backend has never seen (its database was reset).
        MemoryStore store(m_file);
        // Must match the backend's ID. Otherwise the restore would discard the account below, and
        // the test would pass through the creation of a new one instead.
        store.SetValueForKey("serverAppID", kAppId);
        for (const char* key : {"authType", "authTypeSuccess"})
            store.SetValueForKey(key, "internal");
        for (const char* key : {"authID", "authIDSuccess"})
            store.SetValueForKey(key, "5c1e0d7a9b3f4e21a8c6d0f2e4b6a8c0");
        for (const char* key : {"hashedPassword", "hashedPasswordSuccess"})
            store.SetValueForKey(key, "9f8e7d6c5b4a39281706f5e4d3c2b1a0");
        store.SaveToFile();
    }
    // The stored type is not empty, so StartOnce() leaves the credentials alone and the creation
    // can only come from the backend not knowing the account.
    ASSERT_TRUE(StartOnce());
    MemoryStore store(m_file);
    EXPECT_EQ(store.GetStringForKey("authType", ""), "internal2");
    EXPECT_FALSE(store.GetStringForKey("lastUserID", "").empty());
}
} // namespace

// A stored "alwaysLoginPopup" and the host's --debug-login show the developer login popup only in
// a build with the developer tools' entry points; another build logs in silently.
TEST_F(GameServiceLoginTest, TheStoredDeveloperLoginFlagIsHeededOnlyWhereTheBuildShowsTheTools)
{
    struct SCase
    {
        int enabled;
        bool stored;
        bool requested;
        bool popup;
    };
    // The popup appears when the tools are enabled and at least one of the two requests is made.
    // The last row shows that enabled tools alone do not bring it up.
    const SCase kCases[] = {
        {0, true, false, false}, {0, false, true, false}, {0, true, true, false},
        {1, true, false, true},  {1, false, true, true},  {1, false, false, false},
    };
    for (const SCase& c : kCases)
    {
        DevTools::OverrideEnabledForTests(c.enabled);
        DevTools::RequestDebugLogin(c.requested);
        m_service.Store().SetValueForKey("alwaysLoginPopup", c.stored);
        // The next service reads from the shared file, so the flag has to be saved before it is
        // built.
        m_service.Store().SaveToFile();
        CLoginService next(&m_server, m_service.Store().File());
        next.RestoreServiceConfig();
        EXPECT_EQ(next.IsAlwaysLoginPopup(), c.popup) << c.enabled << c.stored << c.requested;
    }
    // Both settings are global to the process. Left in place, they would change what later tests
    // see of the developer tools, so the override is lifted and the request withdrawn.
    DevTools::OverrideEnabledForTests(-1);
    DevTools::RequestDebugLogin(false);
}

// The local emulated backend over preferences held in memory.
#include "ServerTestSupport.h"
#include "server/QueryBuilder.h"
#include "server/VexaServerDummy.h"
#include "system/ServersConfig.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace servertest;
using VexaServer::CVexaServer;
using VexaServer::CVexaServerDummy;

namespace
{
// Counts the writes of each key, as each one rewrites the device's preferences.
class CCountingDefaults : public CMemoryUserDefaults
{
public:
    using CMemoryUserDefaults::SetValueForKey;
    // A null key goes on to the base uncounted, as no std::string can be made from it for the map.
    void SetValueForKey(const char* key, const char* value) override
    {
        if (key)
            ++m_writes[key];
        CMemoryUserDefaults::SetValueForKey(key, value);
    }
    // Tests clear this before the stretch they measure. Reading it with [] adds an entry of zero
    // for a key that was not written.
    std::map<std::string, int> m_writes;
};

// Starts a backend over preferences that outlive it, so a test can write through one backend, call
// Restart and look at what a new one loads. Operations are only queued by their call: a test keeps
// the spy of the result and steps frames with Settle until it fired.
class ServerDummy : public ::testing::Test
{
protected:
    void SetUp() override { Restart(); }

    // A new backend over the same preferences, as after the app was killed.
    void Restart()
    {
        // The old backend goes before the new one is made, so two of them never work on the same
        // preferences.
        m_server.reset();
        m_server = std::make_unique<CVexaServerDummy>();
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        ASSERT_TRUE(m_server->Init(config));
        m_server->SetUserDefaults(&m_defaults);
        // The last flag opens a type to callers without a login: "appConfig" answers logged out,
        // while "mainData" refuses with 401. Registrations are made anew here, as each start has a
        // new backend object.
        m_server->RegisterEntityType("appConfig", false, true);
        m_server->RegisterEntityType("mainData", false, false);
        m_server->RegisterEntityType("LEAGUE", true, false);
    }

    // Steps frames until the spy fired (at most a few).
    int Settle(const SSpy& spy)
    {
        int frames = 0;
        // The limit keeps an operation that never answers from hanging the run. Settle then
        // returns 10 with the spy unfired, and the caller's check fails. A spy that has already
        // fired costs no frame and gives 0.
        while (spy.m_nFired == 0 && frames < 10)
        {
            m_server->Update();
            ++frames;
        }
        return frames;
    }

    // Makes the account first and then logs in to it. It may be called again for a device that
    // already has an account, as the test of the write times does after its restart. An ASSERT
    // that fails in here leaves this helper only, and the test itself runs on.
    void LoginDevice(const std::string& token)
    {
        auto& create = m_spies.Watch(m_server->CreateUser({"internal", token, "pw"}));
        Settle(create);
        ASSERT_TRUE(create.Succeeded());
        auto& login = m_spies.Watch(m_server->Login({"internal", token, ""}));
        Settle(login);
        ASSERT_TRUE(login.Succeeded());
    }

    // Members are destroyed from the last to the first, so the backend goes before the
    // preferences, the clock and the spies.
    CSpies m_spies;
    // Counts in seconds: the test of the write times moves it on by 20 * 86400 for twenty days.
    SFakeClock m_clock{1700000000};
    CCountingDefaults m_defaults;
    std::unique_ptr<CVexaServerDummy> m_server;
};

TEST_F(ServerDummy, FreshDeviceHandsOut8001First)
{
    auto& create = m_spies.Watch(m_server->CreateUser({"internal", "device-a", "pw"}));
    EXPECT_EQ(Settle(create), 2) << "started on one frame, resolved on the next";
    ASSERT_TRUE(create.Succeeded());
    EXPECT_EQ(create.m_value.m_strId, "8001");
    // Whatever its name says, the key holds the last id handed out: 8001 is taken here, and the
    // next one is 8002.
    EXPECT_EQ(m_defaults.m_values["nextEntityID"], "8001");
    EXPECT_EQ(m_defaults.m_values["USERS"].find("pw"), std::string::npos) << "the password is not kept";
}

TEST_F(ServerDummy, PublicTypesWorkLoggedOutOthersAnswer401)
{
    auto& app = m_spies.Watch(m_server->CreateEntity("appConfig", "{\"id\":\"singleton\",\"v\":1}", nullptr));
    auto& main = m_spies.Watch(m_server->CreateEntity("mainData", "{\"v\":1}", nullptr));
    // Both operations were queued before any frame ran, so the second Settle may find its spy
    // already fired.
    Settle(app);
    Settle(main);
    EXPECT_TRUE(app.Succeeded());
    // The result of a creation is the entity's id. The body's own "id" is used when it has one,
    // and no number is drawn.
    EXPECT_EQ(app.m_value, "singleton");
    EXPECT_TRUE(main.Failed());
    EXPECT_EQ(main.m_nError, 401);
    auto& read = m_spies.Watch(m_server->GetEntity("appConfig", "singleton"));
    Settle(read);
    // While the backend runs, the body reads back as it was sent. The "entityType" that the
    // backend adds shows in the body after a restart.
    EXPECT_EQ(read.m_value, "{\"id\":\"singleton\",\"v\":1}");
}

// Not found (3) is the state on which the game creates its device account again.
TEST_F(ServerDummy, UnknownDeviceTokenAnswersNotFoundAndStaysLoggedOut)
{
    auto& login = m_spies.Watch(m_server->Login({"internal", "nobody", ""}));
    Settle(login);
    EXPECT_TRUE(login.Failed());
    EXPECT_EQ(login.m_value.m_eUserState, VexaServer::eUserStateNotFound);
    EXPECT_FALSE(m_server->IsLoggedIn());
    EXPECT_TRUE(m_server->GetLoggedUserInfo().m_strId.empty());
}

// Users and entities draw from one counter, so device-a is 8001, its entity 8002 and device-b,
// made by the next backend, 8003.
TEST_F(ServerDummy, UsersEntitiesAndIdsSurviveARestart)
{
    LoginDevice("device-a");
    auto& create = m_spies.Watch(m_server->CreateEntity("mainData", "{\"coins\":5}", nullptr));
    Settle(create);
    ASSERT_EQ(create.m_value, "8002");
    m_server->Update(); // written at the latest in the next update

    Restart();
    LoginDevice("device-b");
    EXPECT_EQ(m_server->GetLoggedUserInfo().m_strId, "8003") << "ids go on from the stored counter";
    const CVexaServerDummy::TEntityItem* item = m_server->FindEntity("mainData", "8002");
    ASSERT_NE(item, nullptr);
    // Parsed and not compared as text, because the stored form has gained the type and the id by
    // now.
    cJSON* json = cJSON_Parse(item->m_strData.c_str());
    EXPECT_EQ(cJSON_GetObjectItem(json, "coins")->valueint, 5);
    cJSON_Delete(json);
    // No logout comes first: a login may follow directly on another user's session.
    auto& login = m_spies.Watch(m_server->Login({"internal", "device-a", ""}));
    Settle(login);
    EXPECT_TRUE(login.Succeeded()) << "the first device account is still there";
}

// A frame writes what changed in it, once, and leaves what did not change alone (a user's list is
// not rewritten for an entity); an idle frame writes nothing; End writes what is still queued.
TEST_F(ServerDummy, AFrameWritesOnlyWhatChangedInIt)
{
    LoginDevice("device-a");
    // The login has written the user and the counter, which must not count among the writes below.
    m_defaults.m_writes.clear();
    std::vector<testsupport::TSpy<std::string>*> creates;
    for (int i = 0; i < 5; ++i)
        creates.push_back(&m_spies.Watch(m_server->CreateEntity("mainData", "{\"coins\":1}", nullptr)));
    int frames = 0;
    // This loop allows more frames than Settle does, since five creations are waiting at once.
    while (!creates.back()->Fired() && frames < 20)
    {
        m_server->Update();
        ++frames;
    }
    for (const auto* create : creates)
        ASSERT_TRUE(create->Succeeded());
    // A frame writes a key once at most, so five writes mean that the creations were carried out
    // in five different frames. Creations packed into one frame would give a lower number here.
    EXPECT_EQ(m_defaults.m_writes["ENTITIESDB"], 5) << "once per creation, over " << frames << " frames";
    EXPECT_EQ(m_defaults.m_writes["nextEntityID"], 5);
    EXPECT_EQ(m_defaults.m_writes["USERS"], 0) << "no user changed";

    // The checks above left entries in the map through [], the zero one for "USERS" included, so
    // empty() would be false without this.
    m_defaults.m_writes.clear();
    m_server->Update();
    EXPECT_TRUE(m_defaults.m_writes.empty()) << "an idle frame writes nothing";

    // Copied out now, as the backend that gave it is ended and replaced below.
    const std::string id = creates.back()->m_value;
    m_spies.Watch(m_server->ChangeEntity("mainData", id, "{\"coins\":9}"));
    m_server->End(); // no frame ran the change
    // The new backend knows only the preferences, so finding the 9 there proves that End carried
    // out the change and wrote it.
    Restart();
    const CVexaServerDummy::TEntityItem* item = m_server->FindEntity("mainData", id);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->m_strData.find("\"coins\":9"), std::string::npos) << item->m_strData;
}

// What an entity is stored as always loads back: its type and id are put in when the body lacks
// them or holds something else there, and a body with text after its object is stored as the
// object alone.
struct SStoredBodyCase
{
    const char* name;
    const char* body;
};

// WithParamInterface adds the parameter alone. ServerDummy is already a gtest Test, and
// TestWithParam would bring in that base a second time.
class ServerDummyStoredBody : public ServerDummy, public ::testing::WithParamInterface<SStoredBodyCase>
{
};

TEST_P(ServerDummyStoredBody, LoadsBackAfterARestart)
{
    LoginDevice("device-a");
    auto& create = m_spies.Watch(m_server->CreateEntity("mainData", GetParam().body, nullptr));
    Settle(create);
    ASSERT_TRUE(create.Succeeded());
    // Taken from the answer and not from the row: it is "m7" where the body names its id and a
    // number from the counter where it names none or null.
    const std::string id = create.m_value;
    // One more frame, because a change may be written as late as the update after its answer.
    m_server->Update();
    // All entities share one array, so a single body stored with text behind its object would make
    // every other entity unreadable too.
    cJSON* stored = cJSON_Parse(m_defaults.m_values["ENTITIESDB"].c_str());
    EXPECT_TRUE(cJSON_IsArray(stored)) << m_defaults.m_values["ENTITIESDB"];
    cJSON_Delete(stored);

    Restart();
    // A start that cannot load the stored text whole copies it to this key, so an empty value
    // means that all of it was read.
    EXPECT_TRUE(m_defaults.m_values["ENTITIESDB.corrupt"].empty()) << "nothing was set aside";
    const CVexaServerDummy::TEntityItem* item = m_server->FindEntity("mainData", id);
    ASSERT_NE(item, nullptr);
    cJSON* json = cJSON_Parse(item->m_strData.c_str());
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(json, "coins")->valueint, 5);
    cJSON_Delete(json);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ServerDummyStoredBody,
    ::testing::Values(SStoredBodyCase{"WithoutTypeOrId", "{\"coins\":5}"},
                      SStoredBodyCase{"WithItsOwnId", "{\"id\":\"m7\",\"coins\":5}"},
                      SStoredBodyCase{"NullIdAndType", "{\"id\":null,\"entityType\":null,\"coins\":5}"},
                      SStoredBodyCase{"TextAfterTheObject", "{\"coins\":5} trailing"},
                      SStoredBodyCase{"SpacesAround", "  {\"coins\":5}\n"}),
    [](const ::testing::TestParamInfo<SStoredBodyCase>& info) { return std::string(info.param.name); });

TEST_F(ServerDummy, EmailLoginChecksTheSaltedPasswordAcrossRestarts)
{
    LoginDevice("device-a");
    // The address and password are attached to the user logged in at the moment, here the device's
    // account.
    auto& set = m_spies.Watch(m_server->SetUserEmailAuth("ana@example.test", "s3cret!", "code"));
    Settle(set);
    ASSERT_TRUE(set.Succeeded());
    m_server->Update();
    const std::string stored = m_defaults.m_values["USERS"];
    EXPECT_EQ(stored.find("s3cret!"), std::string::npos) << "never the password";
    // The stored value names its method in front. What follows is derived from the password, so a
    // login has to derive it again and compare.
    EXPECT_NE(stored.find("pbkdf2-sha256$"), std::string::npos);

    Restart();
    struct SCase
    {
        const char* address;
        const char* password;
        bool ok;
    } cases[] = {{"ana@example.test", "s3cret!", true},
                 {"ana@example.test", "wrong", false},
                 {"ana@example.test", "", false},
                 {"other@example.test", "s3cret!", false}};
    // The order of the rows matters. The first one logs in, and the next must leave IsLoggedIn
    // false, which shows that a failed login also ends the session that was open before it.
    for (const SCase& c : cases)
    {
        auto& login = m_spies.Watch(m_server->Login({"email", c.address, c.password}));
        Settle(login);
        EXPECT_EQ(login.Succeeded(), c.ok) << c.address << " / " << c.password;
        EXPECT_EQ(m_server->IsLoggedIn(), c.ok);
        if (!c.ok)
        {
            // A wrong password and an unknown address give the same state, so the answer does not
            // tell which of the two was wrong.
            EXPECT_EQ(login.m_value.m_eUserState, VexaServer::eUserStateNotFound);
        }
    }
}

TEST_F(ServerDummy, ChangingTheAddressNeedsTheCurrentPassword)
{
    LoginDevice("device-a");
    Settle(m_spies.Watch(m_server->SetUserEmailAuth("ana@example.test", "one", "")));
    // ChangeUserEmailAuth(address, current password, new password).
    auto& wrong = m_spies.Watch(m_server->ChangeUserEmailAuth("bea@example.test", "nope", "two"));
    Settle(wrong);
    EXPECT_TRUE(wrong.Failed());
    // The old password still works here, so the refused try changed nothing.
    auto& right = m_spies.Watch(m_server->ChangeUserEmailAuth("bea@example.test", "one", "two"));
    Settle(right);
    EXPECT_TRUE(right.Succeeded());
    // Address and password change together: the new pair logs in.
    auto& login = m_spies.Watch(m_server->Login({"email", "bea@example.test", "two"}));
    Settle(login);
    EXPECT_TRUE(login.Succeeded());
}

TEST_F(ServerDummy, CreateWithAnExistingIdReplacesIt)
{
    LoginDevice("device-a");
    Settle(m_spies.Watch(m_server->CreateEntity("mainData", "{\"id\":\"m1\",\"v\":1}", nullptr)));
    // Taken after the first creation, so an added second entry would show as one more.
    const size_t before = m_server->GetNumEntities();
    Settle(m_spies.Watch(m_server->CreateEntity("mainData", "{\"id\":\"m1\",\"v\":2}", nullptr)));
    EXPECT_EQ(m_server->GetNumEntities(), before);
    // The later body replaces the earlier one whole; nothing of the two is merged.
    EXPECT_EQ(m_server->FindEntity("mainData", "m1")->m_strData, "{\"id\":\"m1\",\"v\":2}");
}

TEST_F(ServerDummy, DeleteSeveralSucceedsWhenItRemovedWhatWasAsked)
{
    LoginDevice("device-a");
    for (const char* id : {"a", "b", "c"})
        Settle(m_spies.Watch(
            m_server->CreateEntity("mainData", std::string("{\"id\":\"") + id + "\"}", nullptr)));
    auto& both = m_spies.Watch(m_server->DeleteEntities("mainData", {"a", "b"}));
    Settle(both);
    EXPECT_TRUE(both.Succeeded());
    EXPECT_EQ(m_server->FindEntity("mainData", "a"), nullptr);
    // One id exists and one does not. The operation goes through the whole list before it answers,
    // so a caller must not read the 404 as nothing deleted.
    auto& missing = m_spies.Watch(m_server->DeleteEntities("mainData", {"c", "zz"}));
    Settle(missing);
    EXPECT_TRUE(missing.Failed());
    EXPECT_EQ(missing.m_nError, 404);
    EXPECT_EQ(m_server->FindEntity("mainData", "c"), nullptr) << "what existed is still removed";
}

TEST_F(ServerDummy, BatchIsCarriedOutOperationByOperation)
{
    LoginDevice("device-a");
    Settle(m_spies.Watch(m_server->CreateEntity("mainData", "{\"id\":\"x\"}", nullptr)));
    Settle(m_spies.Watch(m_server->CreateEntity("mainData", "{\"id\":\"y\"}", nullptr)));
    // From here to the commit the changes belong to the batch, yet each still has a result of its
    // own that has to be watched.
    m_server->BeginEntityBatch();
    auto& first = m_spies.Watch(m_server->ChangeEntity("mainData", "x", "{\"id\":\"x\",\"v\":1}"));
    auto& second = m_spies.Watch(m_server->ChangeEntity("mainData", "y", "{\"id\":\"y\",\"v\":1}"));
    auto& commit = m_spies.Watch(m_server->CommitEntityBatch());
    // Waiting for the commit alone is enough: both changes have answered by the time it does.
    Settle(commit);
    EXPECT_TRUE(first.Succeeded());
    EXPECT_TRUE(second.Succeeded());
    EXPECT_EQ(m_server->FindEntity("mainData", "y")->m_strData, "{\"id\":\"y\",\"v\":1}");
    ASSERT_TRUE(commit.Succeeded());
    // The list stays empty since each operation reported through its own result. Callers have to
    // go by m_bAllSucceeded here.
    EXPECT_TRUE(commit.m_value.m_results.empty());
    EXPECT_TRUE(commit.m_value.m_bAllSucceeded);
}

// Every operation gets an answer within two frames, so no queue waits for ever.
struct SAnswerCase
{
    const char* name;
    bool loggedIn;
    // Takes the backend as an argument, because the table is built before any fixture, and so any
    // backend, exists.
    std::function<CVexaLatentResult*(CVexaServer&)> run;
    bool succeeds;
    // Read only when the row expects a failure.
    int error;
};

class ServerDummyAnswers : public ServerDummy, public ::testing::WithParamInterface<SAnswerCase>
{
};

TEST_P(ServerDummyAnswers, AnswersAtOnce)
{
    const SAnswerCase& c = GetParam();
    if (c.loggedIn)
    {
        LoginDevice("device-a");
        // Rows that are logged in find this one entity, "m1". Rows that are logged out run against
        // a backend that has no such entity.
        Settle(m_spies.Watch(m_server->CreateEntity("mainData", "{\"id\":\"m1\"}", nullptr)));
    }
    auto& spy = m_spies.Watch(c.run(*m_server));
    // Refusals take the same two frames as successes: one starts the operation and the next
    // resolves it. A caller therefore never gets its answer inside the call.
    EXPECT_EQ(Settle(spy), 2);
    EXPECT_EQ(spy.m_nStatus == eLatentSucceeded, c.succeeds);
    if (!c.succeeds)
    {
        EXPECT_EQ(spy.m_nError, c.error);
    }
}

using S = CVexaServer;
// Logged out, "m1" does not exist, yet those rows expect 401 and not 404: the login is checked
// before the entity is looked up. Reading a user's info needs no login, so an unknown user gives
// 404 even then. A search without a match counts as failed with 204, which callers must tell apart
// from real errors. A query that cannot be read, or has an operator the matcher does not know,
// gives 400 and not an empty answer.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerDummyAnswers,
    ::testing::Values(
        SAnswerCase{"SetPermissions", true,
                    [](S& s) { return s.SetEntityPermissions("mainData", "m1", nullptr, ""); }, true, 0},
        SAnswerCase{"SetPermissionsMissing", true,
                    [](S& s) { return s.SetEntityPermissions("mainData", "none", nullptr, ""); }, false, 404},
        SAnswerCase{"SetPermissionsLoggedOut", false,
                    [](S& s) { return s.SetEntityPermissions("mainData", "m1", nullptr, ""); }, false, 401},
        SAnswerCase{"SendGameMessage", true, [](S& s) { return s.SendGameMessage("8009", "{}", 60); }, false,
                    -1},
        SAnswerCase{"ChangeInternalToken", true,
                    [](S& s) { return s.ChangeUserInternalToken("device-z", ""); }, true, 0},
        SAnswerCase{"ChangeInternalTokenLoggedOut", false,
                    [](S& s) { return s.ChangeUserInternalToken("device-z", ""); }, false, 401},
        SAnswerCase{"ChangeUserLoggedOut", false, [](S& s) { return s.ChangeUser(VexaServer::CUserInfo()); },
                    false, 401},
        SAnswerCase{"GetMissing", true, [](S& s) { return s.GetEntity("mainData", "none"); }, false, 404},
        SAnswerCase{"GetLoggedOut", false, [](S& s) { return s.GetEntity("mainData", "m1"); }, false, 401},
        SAnswerCase{"ChangeMissing", true, [](S& s) { return s.ChangeEntity("mainData", "none", "{}"); },
                    false, 404},
        SAnswerCase{"ChangeNotJSON", true, [](S& s) { return s.ChangeEntity("mainData", "m1", "{oops"); },
                    false, 400},
        SAnswerCase{"DeleteLoggedOut", false, [](S& s) { return s.DeleteEntity("mainData", "m1", ""); },
                    false, 401},
        SAnswerCase{"Delete", true, [](S& s) { return s.DeleteEntity("mainData", "m1", ""); }, true, 0},
        SAnswerCase{"FindNothingIs204", true,
                    [](S& s) { return s.FindEntities("mainData", "{\"coins\":1}", 0, 10, "", ""); }, false,
                    204},
        SAnswerCase{"FindLoggedOut", false,
                    [](S& s) { return s.FindEntities("mainData", "{}", 0, 10, "", ""); }, false, 401},
        SAnswerCase{"FindUnreadableQuery", true,
                    [](S& s) { return s.FindEntities("mainData", "{universe:", -1, -1, "", ""); }, false,
                    400},
        SAnswerCase{"FindUnknownOperator", true,
                    [](S& s) { return s.FindEntities("mainData", "{\"a\":{$near:1}}", -1, -1, "", ""); },
                    false, 400},
        SAnswerCase{"CountLoggedOut", false, [](S& s) { return s.CountEntities("mainData", "{}"); }, false, 401},
        SAnswerCase{"CountUnreadableQuery", true, [](S& s) { return s.CountEntities("mainData", "{universe:"); },
                    false, 400},
        SAnswerCase{"GetFileIsEmpty", false, [](S& s) { return s.GetFile("http://127.0.0.1/x"); }, true, 0},
        SAnswerCase{"UserInfoMissing", false, [](S& s) { return s.GetUserInfo("9999"); }, false, 404},
        SAnswerCase{"ValidateSession", false, [](S& s) { return s.ValidateSessionToken(); }, true, 0},
        // An address no user logs in with: nothing was reset, so it is not reported as done.
        SAnswerCase{"ResetPasswordOfAnUnknownAddress", false,
                    [](S& s) { return s.ResetPassword("a@example.test", "x", "1"); }, false, 404}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerDummy, InternalTokenTwoLogsTheSameUserIn)
{
    LoginDevice("device-a");
    auto& token = m_spies.Watch(m_server->GetLoggedUserInternalToken2());
    Settle(token);
    ASSERT_TRUE(token.Succeeded());
    // The second token is the user's id itself in this backend, which is why the login below ends
    // up as 8001.
    EXPECT_EQ(token.m_value, "8001");
    auto& login = m_spies.Watch(m_server->Login({"internal2", token.m_value, ""}));
    Settle(login);
    EXPECT_TRUE(login.Succeeded());
    EXPECT_EQ(m_server->GetLoggedUserInfo().m_strId, "8001");
}

TEST_F(ServerDummy, ResetAllUsersEmptiesWhatIsStored)
{
    LoginDevice("device-a");
    Settle(m_spies.Watch(m_server->CreateEntity("mainData", "{\"id\":\"m1\"}", nullptr)));
    // Gets the user and the entity into the preferences first, so that the reset has something
    // stored to empty.
    m_server->Update();
    auto& reset = m_spies.Watch(m_server->ResetAllUsers());
    Settle(reset);
    EXPECT_TRUE(reset.Succeeded());
    // No update runs between the answer and this restart, so the reset has to be in the
    // preferences by the time it answers.
    Restart();
    EXPECT_TRUE(m_server->GetUsers().empty());
    EXPECT_EQ(m_server->GetNumEntities(), 0u);
}

// Stored text that does not load whole is kept aside before any save writes over it: a device
// is never locked out of its account for good.
struct SAsideCase
{
    // The two texts are put into the preferences as they stand; the two numbers say how many of
    // their elements a start still takes from them.
    const char* name;
    const char* users;
    const char* entities;
    size_t usersLoaded;
    size_t entitiesLoaded;
};

class ServerDummyAside : public ServerDummy, public ::testing::WithParamInterface<SAsideCase>
{
};

TEST_P(ServerDummyAside, KeepsWhatDidNotLoadAndWritesTheRest)
{
    const SAsideCase& c = GetParam();
    // Set behind the back of the backend that SetUp started. Only the Restart below reads them.
    m_defaults.m_values["USERS"] = c.users;
    m_defaults.m_values["ENTITIESDB"] = c.entities;
    Restart();
    EXPECT_EQ(m_server->GetUsers().size(), c.usersLoaded);
    EXPECT_EQ(m_server->GetNumEntities(), c.entitiesLoaded);
    // The copy is the whole text, the elements that did load included, and not just the ones that
    // were dropped.
    EXPECT_EQ(m_defaults.m_values["USERS.corrupt"], c.users);
    EXPECT_EQ(m_defaults.m_values["ENTITIESDB.corrupt"], c.entities);
    LoginDevice("device-new");
    // This and the login make the backend write both keys again, which is when the unread elements
    // disappear from them.
    Settle(m_spies.Watch(m_server->CreateEntity("mainData", "{\"coins\":1}", nullptr)));
    m_server->Update();
    Restart(); // the save and a second start keep the copies
    EXPECT_EQ(m_defaults.m_values["USERS.corrupt"], c.users);
    EXPECT_EQ(m_defaults.m_values["ENTITIESDB.corrupt"], c.entities);
    // The users loaded at the first start plus device-new: 0 + 1 in the first row, 1 + 1 in the
    // second.
    EXPECT_EQ(m_server->GetUsers().size(), c.usersLoaded + 1);
}

// The first row fails as a whole, once as broken JSON and once as JSON that is no array. In the
// second each text has three elements, of which the one with an id loads; the object without an id
// and the bare number or string are dropped.
INSTANTIATE_TEST_SUITE_P(
    Stored, ServerDummyAside,
    ::testing::Values(SAsideCase{"NotJson", "[{broken", "{\"not\":\"an array\"}", 0, 0},
                      SAsideCase{"ElementsWithoutIds", R"([{"id":"8001"},{"nick":"no id"},7])",
                                 R"([{"entityType":"mainData","id":"8002"},{"entityType":"mainData"},"x"])",
                                 1, 1}),
    [](const ::testing::TestParamInfo<SAsideCase>& info) { return std::string(info.param.name); });

// "nextEntityID", "USERS" and "ENTITIESDB" are written one after the other: a start after a kill
// between them never hands out an id in use.
TEST_F(ServerDummy, TheIdCounterNeverStaysBelowAStoredId)
{
    // The counter lags behind, as if the kill came before it was written. The highest numeric id
    // among users and entities is 8007, so the next is 8008. "abc" is no number and has no say in
    // it.
    m_defaults.m_values["nextEntityID"] = "8001";
    m_defaults.m_values["USERS"] = R"([{"id":"8001"},{"id":"8004"}])";
    m_defaults.m_values["ENTITIESDB"] =
        R"([{"entityType":"mainData","id":"8007"},{"entityType":"x","id":"abc"}])";
    Restart();
    LoginDevice("device-new");
    EXPECT_EQ(m_server->GetLoggedUserInfo().m_strId, "8008");
}

// The start-up scene and the universe list need the application id and the "serversConfig"
// singleton; the list keeps what clients counted into it across starts.
TEST_F(ServerDummy, UniverseListAndApplicationIdAreThere)
{
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrova_dummy_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "server");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the backend reads it.
    std::ofstream(dir / "server" / "appconfig.json") << R"({"id":"singleton","v":1})";
    std::ofstream(dir / "server" / "serversconfig.json")
        << R"({"id":"singleton","servers":[{"id":"spanish00"}]})";
    const std::filesystem::path old = std::filesystem::current_path();
    // The backend looks for its files relative to the working directory, so that is switched for
    // this one start. An ASSERT that fails in Restart returns from Restart only, so the directory
    // is still put back.
    std::filesystem::current_path(dir);
    Restart();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);

    auto& list = m_spies.Watch(m_server->GetEntity("serversConfig", "singleton"));
    Settle(list);
    ASSERT_TRUE(list.Succeeded()) << "public: read before any login";
    EXPECT_NE(list.m_value.find("spanish00"), std::string::npos);

    LoginDevice("device-a");
    const std::string counted = R"({"id":"singleton","servers":[{"id":"spanish00","activeUsers":40}]})";
    Settle(m_spies.Watch(m_server->ChangeEntity("serversConfig", "singleton", counted)));
    // Gets the counted list into the preferences, the one place the next start can take it from.
    m_server->Update();
    Restart(); // no files this time: nothing is created again
    EXPECT_NE(m_server->FindEntity("serversConfig", "singleton")->m_strData.find("\"activeUsers\":40"),
              std::string::npos);

    VexaServer::SServerConfig config;
    config.m_nType = 3;
    config.m_strAppId = "app-local-7";
    // Init runs a second time on the backend in use, now with an application id, which the
    // configuration in Restart does not set.
    ASSERT_TRUE(m_server->Init(config));
    EXPECT_EQ(m_server->GetServerAppId(), "app-local-7");
}

// The game's recount of a universe's active players (CServersConfig::BuildActiveUsersQuery)
// counts the saved games written within the window: "updatedAt" is when the backend last wrote
// the entity, kept across a restart, whatever member of that name a body holds.
TEST_F(ServerDummy, UpdatedAtIsWhenTheEntityWasLastWritten)
{
    LoginDevice("device-a");
    const int64_t window = 15 * 86400;
    // Reads the clock at each call, so the window moves along with it. The check inside is an
    // EXPECT because the lambda returns a value.
    auto active = [&]() {
        const std::string query = CServersConfig::BuildActiveUsersQuery("spanish00", m_clock.ms_now, window);
        auto& counted = m_spies.Watch(m_server->CountEntities("mainData", query));
        Settle(counted);
        EXPECT_TRUE(counted.Succeeded());
        return counted.m_value;
    };
    Settle(m_spies.Watch(m_server->CreateEntity("mainData", R"({"id":"old","universe":"spanish00"})", nullptr)));
    // The clock goes from 1700000000 to 1701728000. A window of 15 days (1296000 s) then reaches
    // back to 1700432000, and "old" lies before that.
    m_clock.ms_now += 20 * 86400;
    Settle(m_spies.Watch(
        m_server->CreateEntity("mainData", R"({"id":"new","universe":"spanish00","updatedAt":1})", nullptr)));
    // Written inside the window but in another universe, so it would raise the count if the query
    // went by time alone.
    Settle(m_spies.Watch(m_server->CreateEntity("mainData", R"({"id":"far","universe":"english00"})", nullptr)));
    EXPECT_EQ(active(), 1) << "the new one: its body's 1 is not its time, the old one is 20 days old";
    m_server->Update();
    Restart();
    // The session does not survive the restart, and counting "mainData" needs one.
    LoginDevice("device-a");
    EXPECT_EQ(active(), 1) << "the times are stored";
    EXPECT_EQ(m_server->FindEntity("mainData", "new")->m_strData,
              R"({"id":"new","universe":"spanish00","updatedAt":1,"entityType":"mainData"})")
        << "the body as written, with its type";
    // The body is the same as at its creation, so it is the act of writing that renews the time
    // and not a change in content.
    Settle(m_spies.Watch(m_server->ChangeEntity("mainData", "old", R"({"id":"old","universe":"spanish00"})")));
    EXPECT_EQ(active(), 2) << "written again";
}

// Searches evaluate the query builder's text over the stored entities of the type.
struct SFindCase
{
    // The query is a function so that each row builds its own when the test runs. A page and size
    // of -1 ask for all matches.
    const char* name;
    std::function<std::string()> query;
    int page;
    int size;
    const char* orderField;
    const char* order;
    const char* ids; // the found ids in order, joined by commas
};

class ServerDummyFind : public ServerDummy, public ::testing::WithParamInterface<SFindCase>
{
};

TEST_P(ServerDummyFind, AnswersTheMatchesAsAJSONArray)
{
    const SFindCase& c = GetParam();
    LoginDevice("device-a");
    m_server->RegisterEntityType("offer", false, false);
    // The fourth offer becomes 8002: the account took 8001, and the three offers with ids of their
    // own drew no number.
    const char* offers[] = {
        "{\"id\":\"o1\",\"itemId\":30,\"universe\":\"international03\",\"startTime\":1000,\"endTime\":5000}",
        "{\"id\":\"o2\",\"itemId\":10,\"universe\":\"\",\"startTime\":2000,\"endTime\":3000,"
        "\"tag\":\"Spring Sale\"}",
        "{\"id\":\"o3\",\"itemId\":20,\"universe\":\"qa00\",\"startTime\":4000,\"endTime\":9000}",
        // No id in the body: the backend's id is added to the answer.
        "{\"itemId\":40,\"universe\":\"international03\",\"startTime\":500,\"endTime\":600}",
    };
    for (const char* body : offers)
        Settle(m_spies.Watch(m_server->CreateEntity("offer", body, nullptr)));
    // Another type is never found.
    Settle(m_spies.Watch(
        m_server->CreateEntity("mainData", "{\"id\":\"m1\",\"universe\":\"international03\"}", nullptr)));

    auto& found =
        m_spies.Watch(m_server->FindEntities("offer", c.query(), c.page, c.size, c.orderField, c.order));
    // A search takes the same two frames as any other operation, however many entities it goes
    // through.
    EXPECT_EQ(Settle(found), 2);
    ASSERT_TRUE(found.Succeeded()) << found.m_nError;
    cJSON* array = cJSON_Parse(found.m_value.c_str());
    ASSERT_TRUE(cJSON_IsArray(array)) << found.m_value;
    std::string ids;
    for (const cJSON* e = array->child; e; e = e->next)
    {
        // None of the bodies above has this member, so the answer must have added it.
        EXPECT_STREQ(cJSON_GetObjectItem(e, "entityType")->valuestring, "offer");
        // The ids are joined in the order of the answer, so the rows check the sorting too.
        ids += (ids.empty() ? "" : ",") + std::string(cJSON_GetObjectItem(e, "id")->valuestring);
    }
    cJSON_Delete(array);
    EXPECT_EQ(ids, c.ids);
}

using Q = VexaServer::TQueryBuilder;
using Sel = VexaServer::TQueryBuilder::TSelector;
using V = VexaServer::TQueryBuilder::TValue;
// Without an order field the matches come in the order of creation, whichever branch of an $or
// found them. Sorting by itemId gives o2 (10), o3 (20), o1 (30), 8002 (40). Pages count from 0 and
// are cut after sorting: descending in twos, page 0 is 8002 and o1, page 1 is o3 and o2. The
// direction is read in either case, "ASC" or "desc".
INSTANTIATE_TEST_SUITE_P(
    Table, ServerDummyFind,
    ::testing::Values(
        SFindCase{"EmptyQueryFindsAll", [] { return std::string(); }, -1, -1, "", "", "o1,o2,o3,8002"},
        SFindCase{"FieldEquals", [] { return Q()._Add("universe", V("international03")).GetText(); }, -1, -1,
                  "", "", "o1,8002"},
        SFindCase{"UniverseOrAll",
                  []
                  { return Q().OR(Q()._Add("universe", V("qa00")), Q()._Add("universe", V(""))).GetText(); },
                  -1, -1, "", "", "o2,o3"},
        SFindCase{"ActiveWindow",
                  []
                  {
                      // At time 2500, o1 (1000 to 5000) and o2 (2000 to 3000) are running; o3
                      // starts at 4000 and 8002 ended at 600.
                      return Q()
                          .Field("startTime", Sel()._Add("$lt:", V(2500ULL)))
                          .Field("endTime", Sel().GT(V(2500ULL)))
                          .GetText();
                  },
                  -1, -1, "", "", "o1,o2"},
        SFindCase{"NotEqualAndAtMost",
                  []
                  {
                      // $ne drops o3. Of the rest, o1 starts at exactly 1000 and stays because
                      // $lte includes its limit, while o2 with 2000 is out.
                      return Q()
                          .Field("universe", Sel()._Add("$ne:", V("qa00")))
                          .Field("startTime", Sel()._Add("$lte:", V(1000)))
                          .GetText();
                  },
                  -1, -1, "", "", "o1,8002"},
        SFindCase{"Exists", [] { return Q().Field("tag", Sel()._Add("$exists:", V(true))).GetText(); }, -1,
                  -1, "", "", "o2"},
        SFindCase{"RegexIgnoringCase",
                  [] {
                      // The pattern goes in as written, without LiteralPattern, so "^" keeps its
                      // meaning and ties the match to the start of "Spring Sale".
                      return Q()
                          .Field("tag", Sel()._Add("$regex:", V("^spring"))._Add("$options:", V("i")))
                          .GetText();
                  },
                  -1, -1, "", "", "o2"},
        SFindCase{"OrderedAscending", [] { return std::string("{}"); }, 0, 40, "itemId", "ASC",
                  "o2,o3,o1,8002"},
        SFindCase{"OrderedDescendingSecondPage", [] { return std::string("{}"); }, 1, 2, "itemId", "desc",
                  "o3,o2"}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

// Users, login and server time of the server client.
#include "ServerTestSupport.h"
#include "server/DataSnapshot.h"
#include "server/VexaStorageMgr.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <ctime>

using namespace servertest;
using VexaServer::CUserInfo;
using VexaServer::CVexaServer;

namespace
{
// Reads a stored backend answer and checks each part of it: the plain members, the times, both
// authentications and the custom properties.
TEST(UserInfo, ReadsTheBackendForm)
{
    CUserInfo user;
    ASSERT_TRUE(user.FromJSONText(ReadFixture("user_from_backend.json")));
    EXPECT_EQ(user.m_strId, "8001");
    EXPECT_EQ(user.m_strFullName, "Ramiro Velaz");
    EXPECT_EQ(user.m_uCreatedAt, 1700000000u) << "milliseconds, the fraction dropped";
    EXPECT_EQ(user.m_uUpdatedAt, 1700000123u);
    // FindAuthentication gives null for a name that is not there, so the ASSERT has to stop the
    // test before the next lines dereference the result.
    ASSERT_NE(user.FindAuthentication("internal"), nullptr);
    EXPECT_EQ(user.FindAuthentication("internal")->m_strId, "device-7f");
    EXPECT_EQ(user.FindAuthentication("internal")->m_uCreatedAt, 1700000000u);
    ASSERT_NE(user.FindAuthentication("email"), nullptr);
    EXPECT_EQ(user.FindAuthentication("email")->m_strId, "ramiro@example.test");
    // With an e-mail authentication present the state is 0. A user without any authentication
    // gives 2, as a test below shows.
    EXPECT_EQ(user.GetMailRegistrationState(), 0);
    // Only the six known members, and only non-empty strings.
    EXPECT_EQ(user.m_customProperties,
              (std::map<std::string, std::string>{{"mainDataID", "8002"}, {"underAge", "false"}}));
}

// Takes the user through the snapshot layer in both directions: first from raw backend text into
// an object, then from that object into a second snapshot and back.
TEST(UserInfo, LoadsAsAStorableObject)
{
    CDataSnapshot snapshot;
    ASSERT_TRUE(snapshot.SetStorageItem("PRUEBA_ABSURDA_USERINFO", ReadFixture("user_from_backend.json")));
    CUserInfo user;
    ASSERT_TRUE(snapshot.LoadKeyObject(user, "8001")) << "untyped: no \"OBJTYPE\" matches";
    EXPECT_EQ(user.m_strFullName, "Ramiro Velaz");

    // A fresh snapshot, so that what is read back can only come from SaveKeyObject and not from
    // the fixture text stored above.
    CDataSnapshot out;
    ASSERT_TRUE(out.SaveKeyObject(user));
    CUserInfo back;
    EXPECT_TRUE(back.LoadFromSnapshot(out.LoadKeyObject("PRUEBA_ABSURDA_USERINFO")));
    // Comparing the two written forms covers every member that is written, without listing them
    // again.
    EXPECT_EQ(back.ToJSONText(), user.ToJSONText());
}

// The written form has a fixed order, and a user read from it has to write the same text again.
// The quotes in the name check escaping in both directions.
TEST(UserInfo, WritesMembersInOrderAndReadsItsOwnFormBack)
{
    CUserInfo user;
    user.m_strId = "8003";
    user.m_strFullName = "Nadia \"La Zurda\" Ferro";
    user.m_authentications["internal"].m_strId = "device-1";
    user.m_authentications["internal"].m_strSecond = "token-1";
    user.m_authentications["email"].m_strId = "nadia@example.test";
    // Set in the opposite order to the expected text, where "mainDataID" comes before "underAge";
    // the order of assignment has no effect.
    user.m_customProperties["underAge"] = "true";
    user.m_customProperties["mainDataID"] = "8004";
    // The "internal" entry is written as "internalToken" and comes before "email". An empty avatar
    // is still written, as "avatarURL":"", while the e-mail entry's unset second text and the
    // unset times do not appear.
    EXPECT_EQ(user.ToJSONText(),
              "{\"id\":\"8003\",\"fullName\":\"Nadia \\\"La Zurda\\\" Ferro\",\"avatarURL\":\"\","
              "\"authentication\":{\"internalToken\":{\"userId\":\"device-1\",\"internal\":\"token-1\"},"
              "\"email\":{\"email\":\"nadia@example.test\"}},"
              "\"custom\":{\"mainDataID\":\"8004\",\"underAge\":\"true\"}}");

    CUserInfo back;
    ASSERT_TRUE(back.FromJSONText(user.ToJSONText()));
    EXPECT_EQ(back.ToJSONText(), user.ToJSONText()) << "nothing is lost on the way round";

    CUserInfo none;
    EXPECT_EQ(none.GetMailRegistrationState(), 2);
    // The text is valid JSON but an array, and only an object can be a user.
    EXPECT_FALSE(none.FromJSONText("[1,2]"));
}

// Gives each test a scripted server under a fake clock. Members are destroyed from last to first,
// so the order matters: the server ends while the clock is still installed and the spies are still
// there to be notified.
class ServerUsers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VexaServer::SServerConfig config;
        ASSERT_TRUE(m_server.Init(config));
    }

    // Starts a login and runs one update, after which the request is on record and the caller can
    // answer it. The logged id is set to "previous" beforehand, since clearing an id that was
    // empty anyway would prove nothing.
    TSpy<CVexaServer::SLoginInfo>& SendLogin()
    {
        m_server.m_logged.m_strId = "previous";
        auto& spy = m_spies.Watch(m_server.Login({"internal", "device-1", ""}));
        m_server.Update();
        return spy;
    }

    CSpies m_spies;
    SFakeClock m_clock{1700000000};
    CScriptedServer m_server;
};

// One login answer and its expected outcome. The id is used twice, for the user passed to the
// callback and for the logged user.
struct SLoginCase
{
    const char* name;
    VexaServer::EUserState state;
    const char* id;
    bool loggedIn;
};

// Adds the table row to the fixture, so each row runs with its own server, clock and spies.
class ServerLogin : public ServerUsers, public ::testing::WithParamInterface<SLoginCase>
{
};

// Both conditions are needed. "NotFoundWithId" has a non-empty id but the wrong state, and
// "LoggedInWithoutId" has the right state but no id; each has to fail.
TEST_P(ServerLogin, SucceedsOnlyWithStateOneAndAnId)
{
    const SLoginCase& c = GetParam();
    auto& spy = SendLogin();
    EXPECT_EQ(m_server.m_strLoggedIdAtLogin, "") << "the logged user's id is cleared before the request";
    CUserInfo user;
    user.m_strId = c.id;
    m_server.m_logged.m_strId = c.id; // what the backend set
    // The callback delivers the answer, and the update after it lets the result fire.
    m_server._OnLoginCB(m_server.Last("login")->m_nOp, user, c.state);
    m_server.Update();
    // Compares two booleans, so a login that succeeds when it should fail is caught as well as the
    // reverse.
    EXPECT_EQ(spy.m_nStatus == eLatentSucceeded, c.loggedIn);
    EXPECT_EQ(m_server.IsLoggedIn(), c.loggedIn);
    // The state travels in the result's value on failure too, so a caller can tell why the login
    // was refused.
    EXPECT_EQ(spy.m_value.m_eUserState, c.state);
    // After a failed login the id set above must be gone again: the "Forbidden" row sets "8001"
    // and expects "".
    EXPECT_EQ(m_server.GetLoggedUserInfo().m_strId, c.loggedIn ? c.id : "");
}

// One row satisfies both conditions, one lacks the id, and the other three carry an id with a
// state that is not a login. The lambda turns the name into part of the test's name, so names must
// be unique.
INSTANTIATE_TEST_SUITE_P(
    States, ServerLogin,
    ::testing::Values(SLoginCase{"LoggedIn", VexaServer::eUserStateLoggedIn, "8001", true},
                      SLoginCase{"LoggedInWithoutId", VexaServer::eUserStateLoggedIn, "", false},
                      SLoginCase{"NotFoundWithId", VexaServer::eUserStateNotFound, "userNotFound", false},
                      SLoginCase{"Unreadable", VexaServer::eUserStateUnreadable, "8001", false},
                      SLoginCase{"Forbidden", VexaServer::eUserStateForbidden, "8001", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The requested id equals the logged user's id, so the answer also replaces the stored logged
// user. The full name shows it, since only the id was set before.
TEST_F(ServerUsers, UserInfoOfTheLoggedUserReplacesIt)
{
    m_server.m_logged.m_strId = "8001";
    auto& spy = m_spies.Watch(m_server.GetUserInfo("8001"));
    m_server.Update();
    m_server._OnGetUserInfoCB(m_server.Last("getUser")->m_nOp, true, ReadFixture("user_from_backend.json"),
                              200);
    m_server.Update();
    EXPECT_TRUE(spy.Succeeded());
    EXPECT_EQ(m_server.GetLoggedUserInfo().m_strFullName, "Ramiro Velaz");

    auto& broken = m_spies.Watch(m_server.GetUserInfo("8001"));
    m_server.Update();
    // The success flag and the status 200 are both good here; the text alone makes the result
    // fail.
    m_server._OnGetUserInfoCB(m_server.Last("getUser")->m_nOp, true, "not json", 200);
    m_server.Update();
    EXPECT_TRUE(broken.Failed()) << "an answer that does not parse is no user";
}

// The change is sent as a snapshot record, which ends with the data version. Only the request is
// checked, so the result is neither watched nor answered.
TEST_F(ServerUsers, ChangeUserSendsTheSnapshotRecord)
{
    // Set by hand because no storage manager is initialised in this test. The value is static and
    // outlives it.
    CVexaStorageMgr::ms_nDataVersion = 21;
    CUserInfo user;
    user.m_strId = "8001";
    m_server.ChangeUser(user);
    m_server.Update();
    const SRequest* req = m_server.Last("changeUser");
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->m_args[0], "8001");
    cJSON* json = cJSON_Parse(req->m_args[1].c_str());
    ASSERT_NE(json, nullptr);
    // cJSON keeps members as a linked list in text order, so following next to the end gives the
    // member that was written last.
    const cJSON* last = json->child;
    while (last && last->next)
        last = last->next;
    EXPECT_STREQ(last->string, "VERSION_DATA");
    EXPECT_EQ(last->valueint, 21);
    EXPECT_NE(req->m_args[1].find('\n'), std::string::npos) << "formatted";
    // The tree belongs to the test, and last points into it, so it is freed only after the final
    // check on last.
    cJSON_Delete(json);
}

// A device token the backend accepted becomes the logged user's internal authentication; a user
// without one has nothing to change, so the change fails whatever the backend said.
TEST_F(ServerUsers, AChangedDeviceTokenBecomesTheInternalAuthenticationOfTheLoggedUser)
{
    m_server.m_logged.m_strId = "8001";
    m_server.m_logged.m_authentications["internal"].m_strId = "device-1";
    auto& changed = m_spies.Watch(m_server.ChangeUserInternalToken("device-2", "secret"));
    m_server.Update();
    // req stays usable through the callback below because no further request is recorded in
    // between.
    const SRequest* req = m_server.Last("changeToken");
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->m_args, (std::vector<std::string>{"device-2", "secret"}));
    m_server._OnChangeInternalToken(req->m_nOp, true, 200);
    m_server.Update();
    EXPECT_TRUE(changed.Succeeded());
    // The first argument of the call becomes the new id: "device-1" is replaced by "device-2".
    EXPECT_EQ(m_server.GetLoggedUserInfo().FindAuthentication("internal")->m_strId, "device-2");

    m_server.m_logged.m_authentications.erase("internal");
    auto& without = m_spies.Watch(m_server.ChangeUserInternalToken("device-3", ""));
    m_server.Update();
    // Last finds the second "changeToken" request here, not the one answered above.
    m_server._OnChangeInternalToken(m_server.Last("changeToken")->m_nOp, true, 200);
    m_server.Update();
    EXPECT_TRUE(without.Failed());
}

// The e-mail change hands the backend its second and third texts the other way round.
TEST_F(ServerUsers, TheEmailChangeSwapsItsSecondAndThirdTexts)
{
    m_server.ChangeUserEmailAuth("a@example.test", "second", "third");
    m_server.Update();
    const SRequest* req = m_server.Last("changeEmailAuth");
    ASSERT_NE(req, nullptr);
    // The recorder stores the texts as they arrive, so the exchange of "second" and "third" took
    // place in the client before the backend was called.
    EXPECT_EQ(req->m_args, (std::vector<std::string>{"a@example.test", "third", "second"}));
}

// --- Time ---

TEST_F(ServerUsers, OneTimeRequestPerFrameHoweverManyCallers)
{
    // No update has run when the count is checked, so a time request reaches the backend straight
    // from the call. The second call finds it pending and gets the same result object.
    CVexaLatentResult* a = m_server.SynchronizeTimestamp(0);
    CVexaLatentResult* b = m_server.SynchronizeTimestamp(0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(m_server.Count("time"), 1);
    auto& spy = m_spies.Watch(a);
    m_server._OnSynchronizeTimestampCB(m_server.Last("time")->m_nOp, true, 1800000000);
    EXPECT_EQ(m_server.SynchronizeTimestamp(0), a) << "still pending until the next update";
    EXPECT_EQ(m_server.Count("time"), 1);
    m_server.Update();
    EXPECT_TRUE(spy.Succeeded());
}

// Follows one client through a device clock that moves both ways and server answers that lag or
// lead. A returned time may stand still but must not become smaller.
TEST_F(ServerUsers, TimestampNeverRunsBackwards)
{
    auto sync = [this](int serverTime)
    {
        m_server.SynchronizeTimestamp(0);
        m_server._OnSynchronizeTimestampCB(m_server.Last("time")->m_nOp, true, serverTime);
        m_server.Update();
    };
    // From here device time 1700000000 corresponds to server time 1800000000, a distance of
    // 100000000 seconds.
    sync(1800000000);
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800000000);
    SFakeClock::ms_now += 100;
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800000100);

    // Counting from the base would now give 1799996500, which is less than the 1800000100 already
    // returned, so the latter is held.
    SFakeClock::ms_now -= 3600; // the device clock is set back
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800000100);
    SFakeClock::ms_now += 3600; // and comes back to where it was
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800000100);
    SFakeClock::ms_now += 5;
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800000105);

    // A server answer behind the current value keeps the current value as the new base.
    sync(1800000050);
    // The answer 1800000050 lies 55 seconds behind. Time goes on from 1800000105 at once and does
    // not wait for the server to catch up, so ten seconds later it reads 1800000115.
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800000105);
    SFakeClock::ms_now += 10;
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800000115);
    // An answer ahead of the current value is taken over directly, as jumping forward breaks no
    // rule.
    sync(1800001000);
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800001000);
}

TEST_F(ServerUsers, FirstSyncBehindTheDeviceClockHoldsTheTimeUntilServerTimePassesIt)
{
    const int64_t device = SFakeClock::ms_now;
    EXPECT_EQ(m_server.GetCurrentTimestamp(), device) << "before any sync: the device clock";
    m_server.SynchronizeTimestamp(0);
    // The server is 1000 seconds behind. After 600 more seconds it stands at device - 400 and the
    // time is still held; after 1001 in all it stands at device + 1 and the time moves again.
    m_server._OnSynchronizeTimestampCB(m_server.Last("time")->m_nOp, true, device - 1000);
    m_server.Update();
    EXPECT_EQ(m_server.GetCurrentTimestamp(), device) << "held, not stepped back";
    SFakeClock::ms_now += 600;
    EXPECT_EQ(m_server.GetCurrentTimestamp(), device);
    SFakeClock::ms_now += 401;
    EXPECT_EQ(m_server.GetCurrentTimestamp(), device + 1) << "server time has passed it";
}

TEST_F(ServerUsers, TimesBeyondTheYear2038AreKept)
{
    // Larger than 2147483647, the highest value of a signed 32-bit integer, so any narrowing
    // between the callback and the getter would change it.
    const int64_t in2040 = 2208988800; // 2040-01-01
    m_server.SynchronizeTimestamp(0);
    m_server._OnSynchronizeTimestampCB(m_server.Last("time")->m_nOp, true, in2040);
    m_server.Update();
    EXPECT_EQ(m_server.GetCurrentTimestamp(), in2040);
    SFakeClock::ms_now += 10;
    EXPECT_EQ(m_server.GetCurrentTimestamp(), in2040 + 10);
}

TEST_F(ServerUsers, ForwardOffsetMovesEveryClock)
{
    m_server.SynchronizeTimestamp(0);
    m_server._OnSynchronizeTimestampCB(m_server.Last("time")->m_nOp, true, 1800000000);
    m_server.Update();
    const int ts = m_server.GetCurrentTimestamp();
    const int sys = m_server.GetCurrentSystemTime();
    // Game time goes back to device time by the synchronised distance: 1800000000 - 100000000 =
    // 1700000000. The forward offset is then added, which gives 1700003600.
    const int local = m_server.ConvertGameTimeToLocalTime(1800000000);
    EXPECT_EQ(local, 1700000000);
    m_server.DebugAddForwardTime(3600);
    EXPECT_EQ(m_server.GetCurrentTimestamp(), ts + 3600);
    EXPECT_EQ(m_server.GetCurrentSystemTime(), sys + 3600);
    EXPECT_EQ(m_server.ConvertGameTimeToLocalTime(1800000000), local + 3600);
}

TEST_F(ServerUsers, HourOffsetComparesLocalAndServerHours)
{
    m_server.SynchronizeTimestamp(0);
    // The server's hour of 1800000000 is 8 (UTC); the device's local hour comes from its own clock.
    m_server._OnSynchronizeTimestampCB(m_server.Last("time")->m_nOp, true, 1800000000);
    m_server.Update();
    const time_t device = 1700000000;
    struct tm local;
    // Uses the time zone of the machine that runs the test, so the expected offset is calculated
    // and not written as a fixed number.
    localtime_r(&device, &local);
    const int serverHour = (1800000000 % 86400) / 3600;
    ASSERT_EQ(serverHour, 8);
    // The remainder in C++ keeps the sign, so 24 is added to bring the result into 0 to 23. A
    // local hour of 22 gives 14; a local hour of 3 gives -5, which becomes 19.
    EXPECT_EQ(m_server.GetHourOffset(), ((local.tm_hour - serverHour) % 24 + 24) % 24);
}

// Passes 60 where the other time tests pass 0, and compares how far the device clock and the
// server time moved between two synchronisations.
TEST_F(ServerUsers, ClockCheckFailsASyncWhenTheDeviceClockJumped)
{
    int expired = 0;
    struct SListener
    {
        int* count;
        void OnExpiredCB(CVexaServer*) { ++*count; }
    } listener{&expired};
    // The event is static and shared by all clients. The link is declared after the listener and
    // is therefore destroyed before it.
    TVexaEvent<CVexaServer>::TLink link;
    link.Link(CVexaServer::m_events.eOnSessionExpired, &listener, &SListener::OnExpiredCB);

    auto sync = [this](int serverTime)
    {
        auto& spy = m_spies.Watch(m_server.SynchronizeTimestamp(60));
        m_server._OnSynchronizeTimestampCB(m_server.Last("time")->m_nOp, true, serverTime);
        m_server.Update();
        return spy.Succeeded();
    };
    EXPECT_TRUE(sync(1800000000)) << "the first synchronisation has nothing to compare with";
    SFakeClock::ms_now += 100;
    EXPECT_TRUE(sync(1800000130)) << "30 s of drift is within the tolerance";
    // The device advances 100 seconds and the server 3700, a difference of 3600. In the step
    // before it was 130 against 100.
    SFakeClock::ms_now += 100;
    EXPECT_FALSE(sync(1800000130 + 100 + 3600)) << "the device clock fell an hour behind";
    // The session expires once, for the failed synchronisation only; the two good ones raise
    // nothing.
    EXPECT_EQ(expired, 1);
}
} // namespace

// Users, logins, sessions and how secrets are kept.
#include "BackendFixture.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

using namespace backendtest;

namespace
{
TEST_F(BackendTest, DeviceUserLogsInWithItsTokenAndNeverSeesItAgain)
{
    Reply created =
        Call("POST", "/users",
             R"({"authentication":{"internalToken":{"accessToken":"tok-Quill-77","userId":"device-a"}}})");
    ASSERT_EQ(created.status, 201);
    EXPECT_FALSE(created.Text("id").empty());
    EXPECT_EQ(created.body.find("tok-Quill-77"), std::string::npos) << "the answer must not echo the token";
    const cJSON* internal = cJSON_GetObjectItemCaseSensitive(
        cJSON_GetObjectItemCaseSensitive(created.json.get(), "authentication"), "internalToken");
    ASSERT_NE(internal, nullptr);
    EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(internal, "userId")->valuestring, "device-a");

    Reply login =
        Call("POST", "/session/internalToken", R"({"accessToken":"tok-Quill-77","userId":"device-a"})");
    ASSERT_EQ(login.status, 201);
    EXPECT_EQ(login.Text("userId"), created.Text("id"));
    EXPECT_EQ(login.Text("sessionToken").size(), 64u);

    // Without the device id the token alone finds the user.
    Reply byToken = Call("POST", "/session/internalToken", R"({"accessToken":"tok-Quill-77"})");
    EXPECT_EQ(byToken.status, 201);
    EXPECT_NE(byToken.Text("sessionToken"), login.Text("sessionToken"));

    Reply again = Call("POST", "/users",
                       R"({"authentication":{"internalToken":{"accessToken":"other","userId":"device-a"}}})");
    EXPECT_EQ(again.status, 409) << "one device, one user";
}

struct LoginCase
{
    const char* name;
    const char* path;
    const char* body;
    int status;
    int code;
};

class LoginRefusals : public BackendTest, public ::testing::WithParamInterface<LoginCase>
{
};

TEST_P(LoginRefusals, AnswerWithStatusAndCode)
{
    NewUser("device-known");
    const LoginCase& c = GetParam();
    Reply reply = Call("POST", c.path, c.body);
    EXPECT_EQ(reply.status, c.status) << reply.body;
    EXPECT_EQ(reply.Number("code"), c.code);
    EXPECT_TRUE(reply.Text("sessionToken").empty());
}

const LoginCase kLoginCases[] = {
    {"WrongToken", "/session/internalToken", R"({"accessToken":"nope","userId":"device-known"})", 401, 41},
    {"UnknownDevice", "/session/internalToken", R"({"accessToken":"nope","userId":"device-other"})", 404, 42},
    {"UnknownTokenAlone", "/session/internalToken", R"({"accessToken":"nope"})", 404, 42},
    {"NoToken", "/session/internalToken", R"({"userId":"device-known"})", 400, 60},
    {"NotJson", "/session/internalToken", "accessToken=x", 400, 60},
    {"UnknownSecondToken", "/session/internalTokenTwo", R"({"accessToken":"abc"})", 401, 41},
    {"UnknownEmail", "/session/email", R"({"email":"nobody@example.org","password":"x"})", 404, 42},
};

INSTANTIATE_TEST_SUITE_P(Logins, LoginRefusals, ::testing::ValuesIn(kLoginCases),
                         [](const ::testing::TestParamInfo<LoginCase>& info)
                         { return std::string(info.param.name); });

struct GuardedCall
{
    const char* name;
    const char* method;
    const char* path;
    const char* body;
};

class SessionRequired : public BackendTest, public ::testing::WithParamInterface<GuardedCall>
{
};

TEST_P(SessionRequired, WithoutAValidTokenTheCallIsRefusedAndChangesNothing)
{
    const Session owner = NewUser("device-owner");
    Reply made = Call("POST", "/entities/mainData", R"({"id":"m1","coins":10})", owner.token);
    ASSERT_EQ(made.status, 201);
    const GuardedCall& c = GetParam();
    std::string path = c.path;
    const size_t at = path.find("{U}");
    if (at != std::string::npos)
    {
        path.replace(at, 3, owner.userId);
    }
    for (const std::string& token : {std::string(), std::string(64, 'a')})
    {
        Reply reply = Call(c.method, path, c.body, token);
        EXPECT_EQ(reply.status, 401) << (token.empty() ? "no token: " : "unknown token: ") << reply.body;
        EXPECT_EQ(reply.Number("code"), 44);
    }
    Reply still = Call("GET", "/entities/mainData/m1", "", owner.token);
    EXPECT_EQ(still.Number("coins"), 10);
}

const GuardedCall kGuarded[] = {
    {"ReadEntity", "GET", "/entities/mainData/m1", ""},
    {"WriteEntity", "PUT", "/entities/mainData/m1", R"({"coins":99})"},
    {"WriteEntityOcc", "PUT", "/entities-occ/mainData/m1", R"({"coins":99,"version":1})"},
    {"CreateEntity", "POST", "/entities/mainData", R"({"coins":1})"},
    {"DeleteEntity", "DELETE", "/entities/mainData/m1", ""},
    {"DeleteBunch", "POST", "/entities/mainData/delete", R"({"ids":["m1"]})"},
    {"SetAcl", "PUT", "/entities/mainData/m1/acl", R"({"read":{"user":["ALL"],"groups":[]}})"},
    {"Query", "POST", "/entities/mainData/query", "{}"},
    {"Count", "POST", "/entities/mainData/count", "{}"},
    {"ReadUser", "GET", "/users/{U}", ""},
    {"WriteUser", "PUT", "/users/{U}", R"({"fullName":"Mallory"})"},
    {"SecondToken", "GET", "/users/{U}/auth/internalTokenTwo", ""},
    {"ChangeToken", "PUT", "/users/{U}/auth/internalToken", R"({"accessToken":"stolen"})"},
    {"UserByEmail", "POST", "/users/auth/email/queryTwo",
     R"({"authentication":{"email":{"email":"a@b.c"}}})"},
    {"Events", "POST", "/events", "[{}]"},
    {"Devices", "POST", "/devices", R"({"uniqueIdentifier":"t","notificationToken":"t"})"},
    {"Notify", "PUT", "/notifications/users", R"({"bodyMessage":"hi","userIds":[]})"},
};

INSTANTIATE_TEST_SUITE_P(Calls, SessionRequired, ::testing::ValuesIn(kGuarded),
                         [](const ::testing::TestParamInfo<GuardedCall>& info)
                         { return std::string(info.param.name); });

TEST_F(BackendTest, OnlyTheConfiguredApplicationIdIsServed)
{
    Reply wrong = Call("GET", "/currentTime", "", "", {{"Corvane-App-Id", "000000000000000000000000"}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.Number("code"), 40);
    Reply missing = Call("GET", "/currentTime", "", "", {{"Corvane-App-Id", ""}});
    EXPECT_EQ(missing.status, 401);
    Reply right = Call("GET", "/currentTime");
    EXPECT_EQ(right.status, 200);
    EXPECT_GT(right.Number("timeInMillisFrom1970"), 0);
}

TEST_F(BackendTest, SessionValidationReportsWhetherTheTokenIsActive)
{
    const Session s = NewUser("device-v");
    Reply active = Call("GET", "/session", "", s.token);
    EXPECT_EQ(active.status, 200);
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(active.json.get(), "active")));
    Reply inactive = Call("GET", "/session", "", "feedface");
    EXPECT_EQ(inactive.status, 200);
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItemCaseSensitive(inactive.json.get(), "active")));
}

class ShortSessions : public BackendTest
{
    std::vector<std::string> ExtraOptions() const override { return {"--session-ttl", "1"}; }
};

TEST_F(ShortSessions, AnExpiredSessionIsRefusedWithCode44)
{
    const Session s = NewUser("device-e");
    EXPECT_EQ(Call("GET", "/users/" + s.userId, "", s.token).status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Reply late = Call("GET", "/users/" + s.userId, "", s.token);
    EXPECT_EQ(late.status, 401);
    EXPECT_EQ(late.Number("code"), 44);
}

TEST_F(BackendTest, EmailAuthenticationFromCodeToLoginPasswordChangeAndReset)
{
    const Session s = NewUser("device-mail");
    const std::string address = "tamsin.orr@example.org";
    // Registering needs the code that was mailed.
    EXPECT_EQ(Call("GET",
                   "/users/auth/email/token?email=" + address +
                       "&operation_type=registerNewEmailAuth&template=t&language=en",
                   "", s.token)
                  .status,
              200);
    const std::string code = LastCode(address);
    ASSERT_EQ(code.size(), 6u);
    Reply wrongCode = Call(
        "PUT", "/users/" + s.userId + "/auth/email",
        R"({"email":"tamsin.orr@example.org","password":"Larch-1","validationCode":"000000x"})", s.token);
    EXPECT_EQ(wrongCode.status, 400);
    EXPECT_EQ(wrongCode.Number("code"), 48);
    EXPECT_EQ(
        Call("PUT", "/users/" + s.userId + "/auth/email",
             R"({"email":"Tamsin.Orr@example.org","password":"Larch-1","validationCode":")" + code + "\"}",
             s.token)
            .status,
        200);
    // A used code does not work twice.
    EXPECT_EQ(
        Call("PUT", "/users/" + s.userId + "/auth/email",
             R"({"email":"tamsin.orr@example.org","password":"Larch-1","validationCode":")" + code + "\"}",
             s.token)
            .status,
        400);

    Reply login =
        Call("POST", "/session/email", R"({"email":"tamsin.orr@example.org","password":"Larch-1"})");
    EXPECT_EQ(login.status, 201);
    EXPECT_EQ(login.Text("userId"), s.userId);
    EXPECT_EQ(
        Call("POST", "/session/email", R"({"email":"tamsin.orr@example.org","password":"larch-1"})").status,
        401);

    // Change: the current password must match.
    EXPECT_EQ(Call("PUT", "/users/" + s.userId + "/auth/email",
                   R"({"email":"tamsin.orr@example.org","password":"wrong","newPassword":"Birch-2"})",
                   s.token)
                  .status,
              401);
    EXPECT_EQ(Call("PUT", "/users/" + s.userId + "/auth/email",
                   R"({"email":"tamsin.orr@example.org","password":"Larch-1","newPassword":"Birch-2"})",
                   s.token)
                  .status,
              200);
    EXPECT_EQ(
        Call("POST", "/session/email", R"({"email":"tamsin.orr@example.org","password":"Larch-1"})").status,
        401);

    // Reset with a mailed code, no session needed.
    EXPECT_EQ(
        Call("GET", "/users/auth/email/token?email=tamsin.orr%40example.org&operation_type=resetPassword")
            .status,
        200);
    const std::string resetCode = LastCode(address);
    EXPECT_EQ(Call("PUT", "/users/auth/email/reset",
                   R"({"email":"tamsin.orr@example.org","newPassword":"Cedar-3","verificationCode":")" +
                       resetCode + "\"}")
                  .status,
              200);
    EXPECT_EQ(
        Call("POST", "/session/email", R"({"email":"tamsin.orr@example.org","password":"Cedar-3"})").status,
        201);

    // Another user finds the account by address but sees no authentications.
    const Session other = NewUser("device-other");
    Reply found = Call("POST", "/users/auth/email/queryTwo",
                       R"({"authentication":{"email":{"email":"tamsin.orr@example.org"}}})", other.token);
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.Text("id"), s.userId);
    EXPECT_EQ(found.body.find("tamsin"), std::string::npos) << found.body;
    // The address is taken now.
    EXPECT_EQ(Call("GET", "/users/auth/email/token?email=" + address + "&operation_type=registerNewEmailAuth",
                   "", other.token)
                  .status,
              409);
}

TEST_F(BackendTest, SecondTokenAndChangedDeviceTokenReplaceTheOldOnes)
{
    const Session s = NewUser("device-t");
    Reply first = Call("GET", "/users/" + s.userId + "/auth/internalTokenTwo", "", s.token);
    ASSERT_EQ(first.status, 200);
    const std::string token1 = first.Text("accessToken");
    EXPECT_EQ(Call("POST", "/session/internalTokenTwo", "{\"accessToken\":\"" + token1 + "\"}").status, 201);
    const std::string token2 =
        Call("GET", "/users/" + s.userId + "/auth/internalTokenTwo", "", s.token).Text("accessToken");
    EXPECT_EQ(Call("POST", "/session/internalTokenTwo", "{\"accessToken\":\"" + token1 + "\"}").status, 401);
    Reply viaSecond = Call("POST", "/session/internalTokenTwo", "{\"accessToken\":\"" + token2 + "\"}");
    EXPECT_EQ(viaSecond.status, 201);
    EXPECT_EQ(viaSecond.Text("userId"), s.userId);

    EXPECT_EQ(
        Call("PUT", "/users/" + s.userId + "/auth/internalToken", R"({"accessToken":"fresh-token"})", s.token)
            .status,
        200);
    EXPECT_EQ(
        Call("POST", "/session/internalToken", R"({"accessToken":"fresh-token","userId":"device-t"})").status,
        201);
    EXPECT_EQ(
        Call("POST", "/session/internalToken", R"({"accessToken":"pass-device-t-1","userId":"device-t"})")
            .status,
        401);
}

TEST_F(BackendTest, ASessionEndsWithTheTokenItWasTakenWith)
{
    const Session s = NewUser("device-v");
    // Whoever took the device token logs in with it too; the player then replaces the token.
    const Reply stolen =
        Call("POST", "/session/internalToken", R"({"accessToken":"pass-device-v-1","userId":"device-v"})");
    ASSERT_EQ(stolen.status, 201);
    const std::string thief = stolen.Text("sessionToken");
    const std::string second = Call("GET", "/users/" + s.userId + "/auth/internalTokenTwo", "", s.token).Text("accessToken");
    const std::string viaSecond =
        Call("POST", "/session/internalTokenTwo", R"({"accessToken":")" + second + R"("})").Text("sessionToken");
    ASSERT_FALSE(viaSecond.empty());
    ASSERT_EQ(Call("PUT", "/users/" + s.userId + "/auth/internalToken", R"({"accessToken":"fresh-token"})", s.token).status,
              200);
    EXPECT_FALSE(cJSON_IsTrue(cJSON_GetObjectItem(Call("GET", "/session", "", thief).json.get(), "active")));
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(Call("GET", "/session", "", s.token).json.get(), "active")))
        << "the session that replaced it goes on";
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(Call("GET", "/session", "", viaSecond).json.get(), "active")))
        << "a session of another credential goes on";
    // A new second token ends the sessions the previous one opened.
    Call("GET", "/users/" + s.userId + "/auth/internalTokenTwo", "", s.token);
    EXPECT_FALSE(cJSON_IsTrue(cJSON_GetObjectItem(Call("GET", "/session", "", viaSecond).json.get(), "active")));
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(Call("GET", "/session", "", s.token).json.get(), "active")));
}

TEST_F(BackendTest, AUserChangesOnlyItselfAndOthersSeeNoAuthentications)
{
    const Session a = NewUser("device-a");
    const Session b = NewUser("device-b");
    Reply denied = Call("PUT", "/users/" + a.userId, R"({"fullName":"Not Me"})", b.token);
    EXPECT_EQ(denied.status, 403);
    EXPECT_EQ(denied.Number("code"), 46);

    Reply changed = Call(
        "PUT", "/users/" + a.userId,
        R"({"id":"forged","fullName":"Odile Brand","custom":{"mainDataID":"m-7","level":3},"VERSION_DATA":21})",
        a.token);
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.Text("id"), a.userId);
    Reply seen = Call("GET", "/users/" + a.userId, "", b.token);
    EXPECT_EQ(seen.Text("fullName"), "Odile Brand");
    const cJSON* custom = cJSON_GetObjectItemCaseSensitive(seen.json.get(), "custom");
    EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(custom, "mainDataID")->valuestring, "m-7");
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(custom, "level"), nullptr) << "custom properties are texts";
    EXPECT_EQ(seen.body.find("device-a"), std::string::npos);
    EXPECT_EQ(Call("GET", "/users/nobody", "", b.token).status, 404);
}

TEST_F(BackendTest, SecretsAreStoredOnlyAsSaltedHashesAndDigests)
{
    const Session s = NewUser("device-h");
    NewUser("device-h2");
    m_backend.Stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> stored;
    for (const char* sql : {"SELECT secret FROM auths", "SELECT digest FROM sessions"})
    {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    ASSERT_EQ(stored.size(), 4u);
    for (const std::string& value : stored)
    {
        EXPECT_EQ(value.find("pass-device-h"), std::string::npos);
        EXPECT_NE(value, s.token);
    }
    // Two equal secrets would still differ: each hash has its own salt.
    EXPECT_NE(stored[0].substr(0, stored[0].find('$')), stored[1].substr(0, stored[1].find('$')));
}
} // namespace

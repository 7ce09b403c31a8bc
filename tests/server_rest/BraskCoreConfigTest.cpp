// The REST client's endpoints, headers and bodies, built without any network.
#include "server/BraskCoreConfig.h"
#include "system/GlobalConfig.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace
{
using BraskCoreLib::TBraskRequest;
// Only a text prefix: the tests compare it with the start of each URL, so nothing has to listen on
// this port. It ends without a slash because every path in the table begins with one.
const char* const kBase = "http://127.0.0.1:9/api";

// One row of the endpoint table: a call that builds a request, and what that request must hold.
// The call is stored as a function taking the config, so rows with different builders and
// arguments share one test body.
struct RequestCase
{
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* name;
    std::function<TBraskRequest(const BraskCoreConfig&)> build;
    // Compared as a plain number with the request's method. The deletes of a single entity expect
    // 2, while the delete of a bunch expects 1.
    int method;
    // Everything after the base URL, with the escapes and the query parameters already in place.
    const char* path;
    // Expected value while compression has not been turned off. Three rows expect true: the write
    // and the create of a plain entity, and the batch.
    bool compressed;
};

// Arguments are escaped before they enter the URL, so an id cannot add a path segment or a
// parameter: "a/b" gives "a%2Fb", and the version "3&x=1" gives "3%26x%3D1". The first bool of the
// entity builders picks /entities or /entities-occ, and with true the body is not compressed. A
// query leaves out parameters given as -1 or as empty text, and joins the others with semicolons.
// A delete drops the version for /entities, but writes it for /entities-occ even when it is empty.
const RequestCase kRequests[] = {
    {"CreateGuestUser", [](const BraskCoreConfig& c) { return c.getReqCreateGuestUser(); }, 1, "/users",
     false},
    {"ChangeInternalToken", [](const BraskCoreConfig& c) { return c.getReqUserChangeInternalToken("u 1"); },
     3, "/users/u%201/auth/internalToken", false},
    {"UserByEmail", [](const BraskCoreConfig& c) { return c.getReqGetUserByEmail(); }, 1,
     "/users/auth/email/queryTwo", false},
    {"Time", [](const BraskCoreConfig& c) { return c.getReqSynchronizeTimestamp(); }, 0, "/currentTime",
     false},
    {"ReadUser", [](const BraskCoreConfig& c) { return c.getReqReadUser("a/b"); }, 0, "/users/a%2Fb", false},
    {"WriteUser", [](const BraskCoreConfig& c) { return c.getReqWriteUser("u1"); }, 3, "/users/u1", false},
    {"ValidationCodeEscapesEveryValue",
     [](const BraskCoreConfig& c)
     { return c.getReqRequestValidationCode("ona+1@x.test", "resetPassword", "a&b", "es ES"); },
     0,
     "/users/auth/email/"
     "token?email=ona%2B1%40x.test&operation_type=resetPassword&template=a%26b&language=es%20ES",
     false},
    {"SetEmailAuth", [](const BraskCoreConfig& c) { return c.getReqSetEmailAuth("u1"); }, 3,
     "/users/u1/auth/email", false},
    {"ResetPassword", [](const BraskCoreConfig& c) { return c.getReqResetPassword(); }, 3,
     "/users/auth/email/reset", false},
    {"LoginInternal", [](const BraskCoreConfig& c) { return c.getReqLoginByInternalToken(); }, 1,
     "/session/internalToken", false},
    {"LoginInternal2", [](const BraskCoreConfig& c) { return c.getReqLoginByInternalToken2(); }, 1,
     "/session/internalTokenTwo", false},
    {"LoginEmail", [](const BraskCoreConfig& c) { return c.getReqLoginByEmail(); }, 1, "/session/email",
     false},
    {"InternalToken2", [](const BraskCoreConfig& c) { return c.getReqGetInternalToken2("u1"); }, 0,
     "/users/u1/auth/internalTokenTwo", false},
    {"ReadEntity", [](const BraskCoreConfig& c) { return c.getReqReadEntity(false, "mainData", "7?x"); }, 0,
     "/entities/mainData/7%3Fx", false},
    {"ReadEntityOcc", [](const BraskCoreConfig& c) { return c.getReqReadEntity(true, "LEAGUE", "7"); }, 0,
     "/entities-occ/LEAGUE/7", false},
    {"WriteEntityCompressed",
     [](const BraskCoreConfig& c) { return c.getReqWriteEntity(false, "mainData", "7"); }, 3,
     "/entities/mainData/7", true},
    {"WriteEntityOccNotCompressed",
     [](const BraskCoreConfig& c) { return c.getReqWriteEntity(true, "chat", "7"); }, 3,
     "/entities-occ/chat/7", false},
    {"CreateEntityCompressed", [](const BraskCoreConfig& c) { return c.getReqCreateEntity(false, "offer"); },
     1, "/entities/offer", true},
    {"CreateEntityOccNotCompressed",
     [](const BraskCoreConfig& c) { return c.getReqCreateEntity(true, "ranking"); }, 1,
     "/entities-occ/ranking", false},
    {"SetPermissions", [](const BraskCoreConfig& c) { return c.getReqSetPermissions(false, "offer", "7"); },
     3, "/entities/offer/7/acl", false},
    {"Count", [](const BraskCoreConfig& c) { return c.getReqQueryCount(true, "ranking"); }, 1,
     "/entities-occ/ranking/count", false},
    {"QueryWithoutParameters",
     [](const BraskCoreConfig& c) { return c.getReqQueryEntities(false, "offer", -1, -1, "", ""); }, 1,
     "/entities/offer/query", false},
    {"QueryWithEveryParameter",
     [](const BraskCoreConfig& c) { return c.getReqQueryEntities(false, "offer", 2, 10, "XP;x", "DESC"); }, 1,
     "/entities/offer/query;page_index=2;page_size=10;order_field=XP%3Bx;order=DESC", false},
    {"Delete", [](const BraskCoreConfig& c) { return c.getReqDeleteEntity(false, "offer", "7", "3"); }, 2,
     "/entities/offer/7", false},
    {"DeleteOccCarriesVersion",
     [](const BraskCoreConfig& c) { return c.getReqDeleteEntity(true, "chat", "7", "3"); }, 2,
     "/entities-occ/chat/7?version=3", false},
    {"DeleteOccEmptyVersion",
     [](const BraskCoreConfig& c) { return c.getReqDeleteEntity(true, "chat", "7", ""); }, 2,
     "/entities-occ/chat/7?version=", false},
    {"DeleteOccEscapesVersion",
     [](const BraskCoreConfig& c) { return c.getReqDeleteEntity(true, "chat", "7", "3&x=1"); }, 2,
     "/entities-occ/chat/7?version=3%26x%3D1", false},
    {"DeleteBunch", [](const BraskCoreConfig& c) { return c.getReqDeleteEntityBunch("offer"); }, 1,
     "/entities/offer/delete", false},
    {"Events", [](const BraskCoreConfig& c) { return c.getReqCreateEvent(); }, 1, "/events", false},
    {"BatchCompressed", [](const BraskCoreConfig& c) { return c.getReqBatch(); }, 3, "/batch", true},
    {"Session", [](const BraskCoreConfig& c) { return c.getReqValidateSessionToken(); }, 0, "/session",
     false},
    {"Devices", [](const BraskCoreConfig& c) { return c.getReqUploadNotifToken(); }, 1, "/devices", false},
    {"Notifications", [](const BraskCoreConfig& c) { return c.getReqSendNotification(); }, 3,
     "/notifications/users", false},
};

// Adds nothing to the base class; it ties the parameter type to the suite name that TEST_P and the
// instantiation below refer to.
class RequestTest : public ::testing::TestWithParam<RequestCase>
{
};

// Runs once for each row with a config of its own, so no row can see the settings of another.
TEST_P(RequestTest, MethodUrlAndOptions)
{
    BraskCoreConfig config;
    // Has to come before the build call, because the URL is put together when the request is
    // built.
    config.SetBaseURL(kBase);
    const TBraskRequest request = GetParam().build(config);
    EXPECT_EQ(request.method, GetParam().method);
    // Compares the whole URL, so a doubled slash, a missing escape or a stray parameter fails too.
    // For "u 1" the text is the base followed by "/users/u%201/auth/internalToken".
    EXPECT_EQ(request.url, std::string(kBase) + GetParam().path);
    EXPECT_EQ(request.compressed, GetParam().compressed);
    // This value and the three below are the same for every row. An endpoint that needs another
    // timeout or retry count would need a new column in RequestCase.
    EXPECT_EQ(request.acceptCompressed, 1);
    EXPECT_EQ(request.timeout, 20);
    EXPECT_EQ(request.retries, 0);
    // A built request carries no headers of its own here; the common ones are read through
    // GetHeaderLines(), tested further down.
    EXPECT_TRUE(request.headers.empty());
}

// The last argument names each test after its row, such as
// Endpoints/RequestTest.MethodUrlAndOptions/Time, where GoogleTest would otherwise use the row's
// index.
INSTANTIATE_TEST_SUITE_P(Endpoints, RequestTest, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<RequestCase>& info)
                         { return std::string(info.param.name); });

// Covers the same three builders whose rows expect compression in kRequests. A new compressed
// endpoint belongs in both places.
TEST(BraskCoreConfigTest, CompressionOffReachesEveryCompressedRequest)
{
    BraskCoreConfig config;
    config.TurnCompressionOff();
    EXPECT_FALSE(config.getReqWriteEntity(false, "mainData", "7").compressed);
    EXPECT_FALSE(config.getReqCreateEntity(false, "mainData").compressed);
    EXPECT_FALSE(config.getReqBatch().compressed);
}

// A request keeps its URL as finished text. The one built under a.test is checked after the base
// has changed, and must still point to the old host.
TEST(BraskCoreConfigTest, BaseUrlChangeReachesLaterRequestsOnly)
{
    BraskCoreConfig config;
    config.SetBaseURL("http://a.test");
    const TBraskRequest before = config.getReqSynchronizeTimestamp();
    // This base has a path of its own, which shows that endpoints are appended to the whole base:
    // "/v2" stays in front of "/currentTime".
    config.SetBaseURL("http://b.test/v2");
    EXPECT_EQ(before.url, "http://a.test/currentTime");
    EXPECT_EQ(config.getReqSynchronizeTimestamp().url, "http://b.test/v2/currentTime");
}

// One row for getReqFile(): the address passed in and the full URL expected back.
struct FileCase
{
    const char* name;
    const char* url;
    const char* expected;
};

// The separator depends on the address: without a query the parameter starts one with "?", and
// with "?sig=abc" it joins the existing one with "&".
const FileCase kFiles[] = {
    {"PlainUrlGetsQuestionMark", "http://h.test/f/gameContent3.json.gz",
     "http://h.test/f/gameContent3.json.gz?rnd=42"},
    {"UrlWithQueryGetsAmpersand", "http://h.test/f?sig=abc", "http://h.test/f?sig=abc&rnd=42"},
};

class FileRequestTest : public ::testing::TestWithParam<FileCase>
{
};

// The second argument of getReqFile() ends up as the value of rnd. Passing a fixed 42 lets the
// whole URL be compared.
TEST_P(FileRequestTest, CacheBustingParameter)
{
    BraskCoreConfig config;
    // The expected URLs do not contain this base: a file's address is complete and is used as it
    // stands, unlike the endpoints above.
    config.SetBaseURL(kBase);
    const TBraskRequest request = config.getReqFile(GetParam().url, 42);
    EXPECT_EQ(request.method, 0);
    EXPECT_EQ(request.url, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, FileRequestTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FileCase>& info)
                         { return std::string(info.param.name); });

// Follows one config through three states: no token, a token, and then an empty token.
// setupDefaultHeaders() is run again after each change, before the lines are read.
TEST(BraskCoreConfigTest, HeadersInNameOrderAndTokenOnlyOnceKnown)
{
    BraskCoreConfig config;
    config.SetAppId("app-1");
    config.setupDefaultHeaders();
    // Comparing the whole vector checks order and content at once, and also that no session line,
    // not even an empty one, is there before a token is known.
    EXPECT_EQ(config.GetHeaderLines(),
              (std::vector<std::string>{"Accept:application/json", "Content-Type:application/json",
                                        "Corvane-App-Id:app-1", "Corvane-Return-Collision-Entity:true",
                                        "Corvane-Return-Entity:false"}));
    config.SetSessionToken("tok-1");
    config.setupDefaultHeaders();
    // Five lines plus the token. It also shows that a second setup replaces the lines of the first
    // instead of adding to them. The check is fatal because back() must not be called on an empty
    // vector.
    ASSERT_EQ(config.GetHeaderLines().size(), 6u);
    EXPECT_EQ(config.GetHeaderLines().back(), "Corvane-Session-Token:tok-1");
    // An empty token leaves the one written before.
    config.SetSessionToken("");
    config.setupDefaultHeaders();
    EXPECT_EQ(config.GetHeaderLines().back(), "Corvane-Session-Token:tok-1");
}

// One row of the body table. The builders are static, so the function needs no config.
struct BodyCase
{
    const char* name;
    std::function<std::string()> build;
    // Exact text, so the order of the members and the absence of spaces are part of what is
    // checked.
    const char* expected;
};

// Fills one list out of three. The bodies built from it show that an empty list is left out
// altogether, while "groups" is written as an empty array inside a list that is present.
BraskCoreConfig::SEntityPermissions RwOnly()
{
    BraskCoreConfig::SEntityPermissions p;
    p.m_readWrite = {"u7"};
    return p;
}

BraskCoreConfig::SEntityPermissions AllLists()
{
    BraskCoreConfig::SEntityPermissions p;
    p.m_read = {"ALL"};
    p.m_readWrite = {"u7", "u8"};
    p.m_admin = {"u7"};
    return p;
}

// Quotes and backslashes in arguments must come out escaped, so a password such as a","admin":"1
// stays one string and adds no member. getDataChangeEmailAuth() takes the new password before the
// old one. A version is written as a number, "12" giving 12, and is left out when the text is no
// integer. AddAccessList() removes any earlier list, puts the new one last, and returns empty text
// when the body is not an object.
const BodyCase kBodies[] = {
    {"GuestUser", [] { return BraskCoreConfig::getDataCreateGuestUser("sec\"ret", "dev-1"); },
     R"({"authentication":{"internalToken":{"accessToken":"sec\"ret","userId":"dev-1"}}})"},
    {"GuestUserWithoutDevice", [] { return BraskCoreConfig::getDataCreateGuestUser("s", ""); },
     R"({"authentication":{"internalToken":{"accessToken":"s"}}})"},
    {"ChangeInternalToken", [] { return BraskCoreConfig::getDataUserChangeInternalToken("dev-2", "s2"); },
     R"({"accessToken":"s2","userId":"dev-2"})"},
    {"UserByEmail", [] { return BraskCoreConfig::getDataGetUserByEmail("ona@x.test"); },
     R"({"authentication":{"email":{"email":"ona@x.test"}}})"},
    {"SetEmailAuth", [] { return BraskCoreConfig::getDataSetEmailAuth("e", "p\\w", "123456"); },
     R"({"email":"e","password":"p\\w","validationCode":"123456"})"},
    {"ChangeEmailAuthSwapsPasswords",
     [] { return BraskCoreConfig::getDataChangeEmailAuth("e", "new", "old"); },
     R"({"email":"e","password":"old","newPassword":"new"})"},
    {"ResetPassword", [] { return BraskCoreConfig::getDataResetPassword("e", "new", "111222"); },
     R"({"email":"e","newPassword":"new","verificationCode":"111222"})"},
    {"LoginInternal", [] { return BraskCoreConfig::getDataLoginByInternalToken("dev-1", "s"); },
     R"({"accessToken":"s","userId":"dev-1"})"},
    {"LoginInternalWithoutDevice", [] { return BraskCoreConfig::getDataLoginByInternalToken("", "s"); },
     R"({"accessToken":"s"})"},
    {"LoginInternal2", [] { return BraskCoreConfig::getDataLoginByInternalToken2("t2"); },
     R"({"accessToken":"t2"})"},
    {"LoginEmailQuotesInPassword",
     [] { return BraskCoreConfig::getDataLoginByEmail("e", "a\",\"admin\":\"1"); },
     R"({"email":"e","password":"a\",\"admin\":\"1"})"},
    {"PermissionsRwOnly", [] { return BraskCoreConfig::getDataSetPermissions(RwOnly(), ""); },
     R"({"rw":{"user":["u7"],"groups":[]}})"},
    {"PermissionsAllWithVersion", [] { return BraskCoreConfig::getDataSetPermissions(AllLists(), "12"); },
     R"({"version":12,"read":{"user":["ALL"],"groups":[]},"rw":{"user":["u7","u8"],"groups":[]},)"
     R"("admin":{"user":["u7"],"groups":[]}})"},
    {"PermissionsNothing", [] { return BraskCoreConfig::getDataSetPermissions({}, ""); }, "{}"},
    {"PermissionsBadVersionLeftOut",
     [] { return BraskCoreConfig::getDataSetPermissions(RwOnly(), "1,\"x\":2"); },
     R"({"rw":{"user":["u7"],"groups":[]}})"},
    {"UploadToken", [] { return BraskCoreConfig::getDataUploadNotifToken("tk", "gcm"); },
     R"({"uniqueIdentifier":"tk","notificationService":"gcm","notificationToken":"tk","notificationEnable":true,)"
     R"("custom":{},"metadata":{}})"},
    {"SendNotification",
     [] {
         // The badge of 1 and the empty "custom" in the expected text come from the builder, not
         // from these arguments.
         return BraskCoreConfig::getDataSendNotification("Hola", {"u1", "u2"});
     },
     R"({"bodyMessage":"Hola","userIds":["u1","u2"],"options":{"badge":1},"custom":{}})"},
    {"CreateEvent",
     [] {
         // Property values arrive as text, but those that look like integers are written as
         // numbers: "5" becomes 5 and "x" stays a string. The timestamp goes the other way, from
         // 99 to "99".
         return BraskCoreConfig::getDataCreateEvent("kva_x", "u1", {{"a", "5"}, {"b", "x"}}, 99);
     },
     R"({"type":"kva_x","timestamp":"99","custom":{"a":5,"b":"x"},"userId":"u1"})"},
    {"AccessListOnEmptyObject", [] { return BraskCoreConfig::AddAccessList("{}", RwOnly()); },
     R"({"acl":{"rw":{"user":["u7"],"groups":[]}}})"},
    {"AccessListOnFormattedBody",
     [] { return BraskCoreConfig::AddAccessList("{\n\t\"a\": 1\n}\n", RwOnly()); },
     R"({"a":1,"acl":{"rw":{"user":["u7"],"groups":[]}}})"},
    {"AccessListReplacesOldOne",
     [] { return BraskCoreConfig::AddAccessList(R"({"acl":{"read":1},"b":2})", RwOnly()); },
     R"({"b":2,"acl":{"rw":{"user":["u7"],"groups":[]}}})"},
    // A body's members are read without regard to case: an old list of another case goes too.
    {"AccessListReplacesOldOnesOfAnyCase",
     [] { return BraskCoreConfig::AddAccessList(R"({"ACL":{"read":1},"b":2,"Acl":3})", RwOnly()); },
     R"({"b":2,"acl":{"rw":{"user":["u7"],"groups":[]}}})"},
    {"AccessListOnNonObject", [] { return BraskCoreConfig::AddAccessList("[1]", RwOnly()); }, ""},
};

class BodyTest : public ::testing::TestWithParam<BodyCase>
{
};

TEST_P(BodyTest, ExactText)
{
    const std::string body = GetParam().build();
    EXPECT_EQ(body, GetParam().expected);
    // Empty text is the expected answer for a body that is not an object. It is no JSON, so
    // parsing it would fail the row wrongly.
    if (!body.empty())
    {
        // A second check that does not depend on the table: a typing mistake made both in the
        // builder and in the expected text would still be caught if it broke the JSON.
        cJSON* parsed = cJSON_Parse(body.c_str());
        EXPECT_NE(parsed, nullptr);
        // Reached after a failed parse as well, since EXPECT goes on; cJSON_Delete() accepts a
        // null pointer.
        cJSON_Delete(parsed);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyTest, ::testing::ValuesIn(kBodies),
                         [](const ::testing::TestParamInfo<BodyCase>& info)
                         { return std::string(info.param.name); });

// An optional minus sign followed by digits and nothing else, not even spaces at either end.
TEST(BraskCoreConfigTest, IntegerTexts)
{
    // The last text is above the signed 64-bit maximum and still passes: the form is judged, not
    // the range.
    for (const char* good : {"0", "7", "-3", "12345678901234567890"})
        EXPECT_TRUE(BraskCoreConfig::IsIntegerText(good)) << good;
    // The last text would bring in a second member if it were written into a body unquoted, which
    // is the case PermissionsBadVersionLeftOut covers.
    for (const char* bad : {"", "-", "1.5", "1e3", " 1", "1 ", "0x1", "1,\"a\":2"})
        EXPECT_FALSE(BraskCoreConfig::IsIntegerText(bad)) << bad;
}
} // namespace

namespace
{
TEST(BraskCoreConfigTest, ApplicationIdAndBaseUrlAreSettings)
{
    // The shipped environment keeps the id the game always had.
    std::ifstream file(std::string(KESTROVA_SOURCE_DIR) + "/assets/common/environment.PRO.json");
    // The file is read whole before parsing. If it cannot be opened the text stays empty, the
    // parse returns null, and the assertion below stops the test.
    std::stringstream text;
    text << file.rdbuf();
    cJSON* environment = cJSON_Parse(text.str().c_str());
    ASSERT_NE(environment, nullptr);
    // A missing or non-text appID gives a null pointer here, which EXPECT_STREQ reports as a
    // mismatch without reading through it.
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(environment, "appID")), "0d3c7f1a9b2e6c5d8f4a1e07");
    cJSON_Delete(environment);

    // A config that nobody has set up must already hold the environment's values. They are
    // compared with the loaded settings, not with literals, so this part holds for whichever
    // environment is loaded.
    const CGlobalConfig::SAppEnvironment& settings = CGlobalConfig::GetInstance()->GetEnvironment();
    BraskCoreConfig config;
    EXPECT_EQ(config.GetAppId(), settings.m_appID);
    EXPECT_EQ(config.DecryptBaseURL(), settings.m_serverURL);
}
} // namespace

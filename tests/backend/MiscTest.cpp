// Events, devices, notifications and the file store.
#include "BackendFixture.h"

#include <httplib.h>

using namespace backendtest;

namespace
{
TEST_F(BackendTest, EventsDevicesAndNotificationsAreRecorded)
{
    const Session a = NewUser("device-a");
    const Session b = NewUser("device-b");
    Reply events =
        Call("POST", "/events", R"([{"type":"kva_match_finished"},{"type":"kva_currency_flow"}])", a.token);
    EXPECT_EQ(events.status, 201);
    EXPECT_EQ(events.Number("count"), 2);
    // The body must be a list: a lone event object is refused, even though its "type" would be
    // accepted inside one.
    EXPECT_EQ(Call("POST", "/events", R"({"type":"single"})", a.token).status, 400);

    const std::string device =
        R"({"uniqueIdentifier":"push-b","notificationService":"gcm","notificationToken":"push-b",)"
        R"("notificationEnable":true,"custom":{},"metadata":{}})";
    EXPECT_EQ(Call("POST", "/devices", device, b.token).status, 201);
    // The same body sent twice gives 201, then 200, so "push-b" stays one device of this user; the
    // device count of 1 below depends on it.
    EXPECT_EQ(Call("POST", "/devices", device, b.token).status, 200) << "the same device again is an update";
    EXPECT_EQ(Call("POST", "/devices", R"({"uniqueIdentifier":"x"})", b.token).status, 400);

    // Of the two ids only the second user's exists: "nobody" neither fails the request nor counts,
    // which leaves one user and that user's one device.
    Reply sent = Call("PUT", "/notifications/users",
                      R"({"bodyMessage":"Your rival scored","userIds":[")" + b.userId +
                          R"(","nobody"],"options":{"badge":1},"custom":{}})",
                      a.token);
    EXPECT_EQ(sent.status, 200);
    EXPECT_EQ(sent.Number("users"), 1);
    EXPECT_EQ(sent.Number("devices"), 1);
}

struct FileCase
{
    const char* name;
    const char* path;
    int status;
    const char* body;
};

class Files : public BackendTest, public ::testing::WithParamInterface<FileCase>
{
};

TEST_P(Files, AreServedFromTheFilesDirectoryOnly)
{
    const FileCase& c = GetParam();
    // A client of its own, not Call, because the test sets the Accept-Encoding header and has the
    // body unpacked. The unpacking follows the answer's Content-Encoding, so a gzip file sent
    // without that header would arrive as raw bytes and fail the comparison.
    httplib::Client client("127.0.0.1", m_backend.Port());
    client.set_decompress(true);
    auto r = client.Get(c.path, {{"Accept-Encoding", "gzip"}});
    // Without an answer the result holds no response, and reading it below would be invalid.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    // A null body means that only the status is checked.
    if (c.body != nullptr)
    {
        EXPECT_EQ(r->body, c.body);
    }
}

// The "?rnd=" query must not take part in finding the file. "%2e%2e" decodes to "..", so
// EncodedParent climbs out of content and then out of files, and must be refused just like the
// plain form.
const FileCase kFiles[] = {
    {"Json", "/files/content/gameContent3.json?rnd=12345", 200,
     R"({"version":3,"cards":[{"id":1,"name":"Corwen Ash"}]})"},
    {"GzipArrivesAsJson", "/files/content/gameContent4.json.gz?rnd=7", 200,
     R"([{"id":4,"name":"Idris Vell"}])"},
    {"Missing", "/files/content/gameContent5.json", 404, nullptr},
    {"ParentDirectory", "/files/../secret.txt", 404, nullptr},
    {"EncodedParent", "/files/content/%2e%2e/%2e%2e/secret.txt", 404, nullptr},
    {"HiddenName", "/files/.hidden", 404, nullptr},
    {"Directory", "/files/content", 404, nullptr},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Paths, Files, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FileCase>& info)
                         { return std::string(info.param.name); });

TEST_F(BackendTest, UnknownEndpointsAnswer404WithCode1)
{
    // A valid session, so that a missing token cannot be the reason for the refusal.
    const Session s = NewUser("device-u");
    for (const char* path : {"/nothing", "/entities", "/users/a/b/c/d"})
    {
        Reply r = Call("GET", path, "", s.token);
        EXPECT_EQ(r.status, 404) << path;
        EXPECT_EQ(r.Number("code"), 1) << path;
    }
}
} // namespace

namespace
{
class BasePath : public BackendTest
{
    std::vector<std::string> ExtraOptions() const override { return {"--base-path", "/api/v2/"}; }
};

TEST_F(BasePath, OnlyPathsUnderTheBaseAreServed)
{
    EXPECT_EQ(Call("GET", "/api/v2/currentTime").status, 200);
    EXPECT_EQ(Call("GET", "/currentTime").status, 404);
    // This path begins with the text "/api/v2" but is another segment, so comparing the bare
    // prefix would wrongly let it in.
    EXPECT_EQ(Call("GET", "/api/v2x/currentTime").status, 404);
    Reply created =
        Call("POST", "/api/v2/users", R"({"authentication":{"internalToken":{"accessToken":"a"}}})");
    EXPECT_EQ(created.status, 201);
}

TEST_F(BackendTest, AFormattedCreateBodyKeepsItsAccessList)
{
    const Session owner = NewUser("device-f");
    const Session friendly = NewUser("device-g");
    // Tabs and line breaks surround the names and values here; the other user can read the note
    // only if the list is still understood.
    const std::string body =
        "{\n\t\"nick\":\t\"Hollin\",\n\t\"acl\":\t{\n\t\t\"read\":\t{\n\t\t\t\"user\":\t[\"" +
        friendly.userId + "\"],\n\t\t\t\"groups\":\t[]\n\t\t}\n\t}\n}";
    Reply created = Call("POST", "/entities/note", body, owner.token);
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(Call("GET", "/entities/note/" + created.Text("id"), "", friendly.token).Text("nick"),
              "Hollin");
}
} // namespace

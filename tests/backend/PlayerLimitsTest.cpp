// What one player cannot do to the others through the backend: take their records, write the
// public configuration, or make the backend do unbounded work (patterns, inflated bodies,
// guessed codes, huge entities, token-only logins, compressing every small answer).
#include "BackendFixture.h"

#include "Api.h"
#include "Crypto.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

using namespace backendtest;

namespace
{
// One row of the ownership cases: an entity type whose records live under a player's main-data id,
// so the id itself decides who may create them.
struct SOwnedKind
{
    // Becomes the last part of the gtest case name, so it must be unique in the table and made of
    // characters gtest allows there.
    const char* name;
    // Goes unchanged into the request path after /entities/, so its case matters.
    const char* type;
};

// A row added here runs the whole test for that type. The type must then accept an owner's record
// made of just an id, a nick and an access list.
const SOwnedKind kOwnedKinds[] = {
    {"PublicProfile", "sharedProfile"},
    {"PublicTeam", "sharedTeam"},
    {"Blackboard", "mpBlackBoard"},
    {"RankingEntry", "rankingEntity"},
};

class OwnedIdTest : public BackendTest, public ::testing::WithParamInterface<SOwnedKind>
{
protected:
    // Creates a minimal main-data record as this player and returns the id the backend gave it.
    // The status is checked with EXPECT because gtest's ASSERT macros do not compile in a function
    // that returns a value.
    std::string MainDataOf(const Session& s)
    {
        Reply created = Call("POST", "/entities/mainData", R"({"universe":"qa00"})", s.token);
        EXPECT_EQ(created.status, 201) << created.body;
        return created.Text("id");
    }
};

// Two players, one main-data id: b tries to take the id first, then a uses it, and b reads the
// result.
TEST_P(OwnedIdTest, OnlyTheOwnerOfTheMainDataCreatesARecordUnderItsId)
{
    const std::string path = std::string("/entities/") + GetParam().type;
    const Session a = NewUser("device-a");
    const Session b = NewUser("device-b");
    const std::string aMain = MainDataOf(a);

    // The squatting attempt comes while the id is still unused in this type. After the owner's
    // creation a refusal could be about the duplicate id and would prove nothing about ownership.
    Reply squat = Call("POST", path, R"({"id":")" + aMain + R"(","nick":"fake"})", b.token);
    EXPECT_EQ(squat.status, 403) << squat.body;
    EXPECT_EQ(squat.Number("code"), 45);
    // An id that is nobody's main data is nobody's to take either.
    EXPECT_EQ(Call("POST", path, R"({"id":"no-such-main-data"})", b.token).status, 403);

    // The access list lets everyone read, which the read by b below depends on.
    Reply own = Call("POST", path, R"({"id":")" + aMain + R"(","nick":"real","acl":{"read":{"user":["ALL"]}}})",
                     a.token);
    EXPECT_EQ(own.status, 201) << own.body;
    Reply read = Call("GET", path + "/" + aMain, "", b.token);
    // The nick tells the owner's record from the refused one, and userID shows who the backend
    // holds to be its creator.
    EXPECT_EQ(read.Text("nick"), "real");
    EXPECT_EQ(read.Text("userID"), a.userId);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnedIdTest, ::testing::ValuesIn(kOwnedKinds),
                         [](const ::testing::TestParamInfo<SOwnedKind>& info) { return std::string(info.param.name); });

// The rule on ids is bound to the type: a chat takes an id that names no main data, where the
// types above answer 403.
TEST_F(BackendTest, OtherExplicitIdsStayFree)
{
    const Session a = NewUser("device-a");
    EXPECT_EQ(Call("POST", "/entities/chat", R"({"id":"room-7"})", a.token).status, 201);
}

// --- Public configuration -----------------------------------------------------------------

TEST_F(BackendTest, AFreshBackendServesTheSampleConfiguration)
{
    // Sent without a session token: the configuration is readable before any login.
    Reply app = Call("GET", "/entities/appConfig/singleton");
    ASSERT_EQ(app.status, 200) << app.body;
    EXPECT_NE(cJSON_GetObjectItemCaseSensitive(app.json.get(), "client_versions"), nullptr) << app.body;
    Reply servers = Call("GET", "/entities/serversConfig/singleton");
    ASSERT_EQ(servers.status, 200) << servers.body;
    EXPECT_TRUE(cJSON_IsArray(cJSON_GetObjectItemCaseSensitive(servers.json.get(), "servers"))) << servers.body;
}

TEST_F(BackendTest, PlayersNeverWriteThePublicConfiguration)
{
    const Session s = NewUser("device-cfg");
    // The full answer is kept as text, so that the comparison at the end notices a change in any
    // member.
    const std::string before = Call("GET", "/entities/appConfig/singleton").body;
    struct SWrite
    {
        const char* method;
        const char* path;
        const char* body;
    };
    // The routes by which an entity could change: creation, plain write, versioned write, access
    // list, single delete and batch delete. A new writing route belongs in this table.
    const SWrite writes[] = {
        {"POST", "/entities/appConfig", R"({"id":"other"})"},
        {"POST", "/entities/serversConfig", R"({"id":"singleton2","servers":[]})"},
        {"PUT", "/entities/appConfig/singleton", R"({"client_versions":{}})"},
        {"PUT", "/entities-occ/serversConfig/singleton", R"({"version":1,"servers":[]})"},
        {"PUT", "/entities/appConfig/singleton/acl", R"({"admin":{"user":["ALL"]}})"},
        {"DELETE", "/entities/appConfig/singleton", ""},
        {"POST", "/entities/serversConfig/delete", R"({"ids":["singleton"]})"},
    };
    for (const SWrite& w : writes)
    {
        Reply r = Call(w.method, w.path, w.body, s.token);
        EXPECT_EQ(r.status, 403) << w.method << " " << w.path << ": " << r.body;
    }
    // A 403 alone does not show that nothing was stored, so the content and the number of entities
    // are checked too. Had the creation of "other" gone through, the count would be 2.
    EXPECT_EQ(Call("GET", "/entities/appConfig/singleton").body, before);
    EXPECT_EQ(Call("POST", "/entities/appConfig/count", "{}").Number("count"), 1);
}

// Runs the backend on a configuration file the test owns and can rewrite between two starts.
class ConfigFileTest : public BackendTest
{
protected:
    std::vector<std::string> ExtraOptions() const override
    {
        return {"--app-config", m_file, "--servers-config", ""};
    }
    void SetUp() override
    {
        // The name is set and the file written before the base SetUp, because ExtraOptions puts
        // m_file on the backend's command line.
        m_file = "/tmp/kestrova-appconfig-" + std::to_string(getpid()) + ".json";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the next line runs.
        std::ofstream(m_file) << R"({"id":"singleton","minVersion":12})";
        BackendTest::SetUp();
    }
    void TearDown() override
    {
        // The base goes first, so the file outlasts the fixture that was given its name.
        BackendTest::TearDown();
        std::remove(m_file.c_str());
    }
    std::string m_file;
};

TEST_F(ConfigFileTest, TheFilesOnTheCommandLineAreWhatIsServedAndAChangedFileReplacesIt)
{
    EXPECT_EQ(Call("GET", "/entities/appConfig/singleton").Number("minVersion"), 12);
    EXPECT_EQ(Call("GET", "/entities/serversConfig/singleton").status, 404);
    // The running backend is not expected to notice this; the new content is checked only after
    // the restart.
    std::ofstream(m_file, std::ios::trunc) << R"({"id":"singleton","minVersion":13})";
    Restart(false);
    Reply again = Call("GET", "/entities-occ/appConfig/singleton");
    EXPECT_EQ(again.Number("minVersion"), 13);
    // Version 2 shows that the changed file was written over the entity stored at the first start,
    // as its next version. The entities-occ route is used because its answer carries the version.
    EXPECT_EQ(again.Number("version"), 2);
}

// Covers a file that exists but does not parse, and one that is not there at all.
TEST(BackendConfigFile, AnUnreadableFileStopsTheStartWithAMessage)
{
    const std::string db = "/tmp/kestrova-badconfig-" + std::to_string(getpid()) + ".sqlite";
    const std::string bad = db + ".json";
    // The array is never closed, so this is not valid JSON.
    std::ofstream(bad) << "[1, 2";
    for (const std::string& file : {bad, db + ".missing"})
    {
        kestrova::BackendProcess backend;
        EXPECT_FALSE(backend.Start({"--db", db, "--app-config", file, "--idle-timeout", "5"})) << file;
    }
    // The database, the two side files SQLite keeps in WAL mode, and the broken configuration,
    // whose name is the database's plus .json. Removing one that does not exist does no harm.
    for (const char* suffix : {"", "-wal", "-shm", ".json"})
        std::remove((db + suffix).c_str());
}

// --- Work a player can force on everyone ------------------------------------------------

TEST_F(BackendTest, PatternsRunInLinearTimeAndRefusedOnesAreAClearError)
{
    const Session s = NewUser("device-q");
    // Backtracking takes 2^40 steps to refuse this nick; a linear matcher a few dozen.
    const std::string nick(40, 'a');
    // The final b makes the first pattern fail and the second match. This status is not checked
    // here; the count of 1 below proves that the chat was stored.
    Call("POST", "/entities/chat", R"({"nick":")" + nick + "b\"}", s.token);
    Reply slow = Call("POST", "/entities/chat/query", R"({"nick":{$regex:"^(a+)+$"}})", s.token);
    // 204 is the answer of a query that finds nothing, so the pattern was accepted and run, not
    // refused.
    EXPECT_EQ(slow.status, 204) << slow.body;
    EXPECT_EQ(Call("POST", "/entities/chat/count", R"({"nick":{$regex:"^(a+)+b$"}})", s.token).Number("count"), 1);

    // A back-reference needs backtracking: refused, and the message names the pattern's fault.
    Reply refused = Call("POST", "/entities/chat/query", R"({"nick":{$regex:"(a)\\1"}})", s.token);
    // The raw string sends two backslashes, which JSON reads as one, so the pattern that arrives
    // is (a)\1.
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.Number("code"), 61);
    EXPECT_NE(refused.Text("message").find("$regex"), std::string::npos) << refused.body;
}

// Peak resident memory of a process, in MiB.
long PeakMiB(pid_t pid)
{
    // Linux only. VmHWM is a high-water mark that does not fall when memory is freed, so the
    // difference of two readings also shows a short peak between them.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The prefix is six characters long. stol skips the blanks after it and stops at the unit; the
    // value is in KiB, so 65536 gives 64.
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::stol(line.substr(6)) / 1024;
    // Reached when the process is gone or its status has no such line.
    return -1;
}

// gzip of `bytes` zero bytes, made in pieces.
std::string GzipOfZeros(size_t bytes)
{
    z_stream z{};
    // Window bits of 15 plus 16 make zlib write a gzip header and trailer instead of its own.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    // One block of 1 MiB serves for every piece, so the test never holds the inflated size itself.
    const std::string zeros(1 << 20, '\0');
    char buffer[1 << 16];
    size_t left = bytes;
    int flush = Z_NO_FLUSH;
    // For 300 MiB this runs 300 times, and the last piece carries Z_FINISH. Testing at the end
    // gives even zero bytes one pass, which still writes a complete gzip stream.
    do
    {
        const size_t piece = std::min(left, zeros.size());
        left -= piece;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // zlib's input pointer is not const by default, but deflate only reads through it.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = static_cast<uInt>(piece);
        // A completely filled buffer may mean that more output is waiting, so deflate is called
        // again until it leaves room. Only then is the piece used up and next_in free to move on.
        do
        {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof(buffer);
            deflate(&z, flush);
            out.append(buffer, sizeof(buffer) - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

TEST_F(BackendTest, AnInflatingBodyIsRefusedAtTheLimitNotAfterIt)
{
    const Session s = NewUser("device-z");
    const std::string bomb = GzipOfZeros(300u << 20);
    // Makes sure the request is small as sent, so that only inflating it could make it large.
    ASSERT_LT(bomb.size(), 1u << 20);
    // Must be read before the request, since the mark cannot be reset from here.
    const long before = PeakMiB(m_backend.Pid());
    Reply r = Call("POST", "/entities/chat", bomb, s.token, {{"Content-Encoding", "gzip"}});
    EXPECT_EQ(r.status, 400);
    // The bound of 64 MiB leaves room for ordinary work yet lies far below the full size.
    EXPECT_EQ(r.Number("code"), 4003);
    // Inflating it whole would cost some 300 MiB more.
    EXPECT_LT(PeakMiB(m_backend.Pid()) - before, 64) << "peak before: " << before << " MiB";
    // The backend goes on answering.
    EXPECT_EQ(Call("GET", "/currentTime").status, 200);
}

TEST_F(BackendTest, AnEntityAboveTheSizeLimitIsRefusedWith413)
{
    const Session s = NewUser("device-big");
    // The text alone is as long as the limit, and the 11 characters of JSON around it take the
    // body over.
    const std::string big = R"({"blob":")" + std::string(backend::Api::kMaxEntityBytes, 'x') + "\"}";
    Reply created = Call("POST", "/entities/chat", big, s.token);
    EXPECT_EQ(created.status, 413);
    EXPECT_EQ(created.Number("code"), 67);
    Reply small = Call("POST", "/entities/chat", R"({"blob":"x"})", s.token);
    ASSERT_EQ(small.status, 201);
    EXPECT_EQ(Call("PUT", "/entities/chat/" + small.Text("id"), big, s.token).status, 413);
    // The refused write left the earlier content whole.
    EXPECT_EQ(Call("GET", "/entities/chat/" + small.Text("id"), "", s.token).Text("blob"), "x");
}

// --- Password reset -------------------------------------------------------------------------

class ResetTest : public BackendTest
{
protected:
    // A user with the address and password set; its session.
    Session WithAddress(const std::string& address)
    {
        // The device name is built from the address, so users with different addresses are
        // different players.
        const Session s = NewUser("device-" + address);
        // The code has to be asked for first: LastCode below picks up what this request sent.
        Call("GET", "/users/auth/email/token?email=" + address + "&operation_type=registerNewEmailAuth", "",
             s.token);
        Reply set = Call("PUT", "/users/" + s.userId + "/auth/email",
                         R"({"email":")" + address + R"(","password":"Larch-1","validationCode":")" +
                             LastCode(address) + "\"}",
                         s.token);
        EXPECT_EQ(set.status, 200) << set.body;
        return s;
    }
    // Sent without a session, as by a player who can no longer log in.
    Reply AskReset(const std::string& address)
    {
        return Call("GET", "/users/auth/email/token?email=" + address + "&operation_type=resetPassword");
    }
    // Sets Cedar-3 where WithAddress set Larch-1, so a later login shows which password holds.
    Reply Reset(const std::string& address, const std::string& code)
    {
        return Call("PUT", "/users/auth/email/reset",
                    R"({"email":")" + address + R"(","newPassword":"Cedar-3","verificationCode":")" + code + "\"}");
    }
};

TEST_F(ResetTest, KnownAndUnknownAddressesAnswerAlike)
{
    WithAddress("known@example.org");
    Reply known = AskReset("known@example.org");
    Reply unknown = AskReset("nobody@example.org");
    EXPECT_EQ(known.status, 200);
    EXPECT_EQ(unknown.status, known.status);
    // Status and body must both match, or the answer would tell which addresses have an account.
    EXPECT_EQ(unknown.body, known.body);
    EXPECT_TRUE(LastCode("nobody@example.org").empty()) << "no mail goes to an unknown address";
    Reply resetUnknown = Reset("nobody@example.org", "123456");
    Reply resetWrong = Reset("known@example.org", "999999x");
    EXPECT_EQ(resetUnknown.status, resetWrong.status);
    EXPECT_EQ(resetUnknown.body, resetWrong.body);
}

TEST_F(ResetTest, ACodeIsVoidAfterAFewWrongTries)
{
    WithAddress("tries@example.org");
    ASSERT_EQ(AskReset("tries@example.org").status, 200);
    const std::string code = LastCode("tries@example.org");
    // These five use up the tries, so the right code after them is the sixth. A new request then
    // brings a code that works, so the address itself is not locked.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Reset("tries@example.org", "wrong" + std::to_string(i)).status, 400);
    EXPECT_EQ(Reset("tries@example.org", code).status, 400) << "the right code came too late";
    ASSERT_EQ(AskReset("tries@example.org").status, 200);
    EXPECT_EQ(Reset("tries@example.org", LastCode("tries@example.org")).status, 200);
}

TEST_F(ResetTest, CodeRequestsPerAddressAreLimited)
{
    // The unknown address has to meet the same limit, since a 429 for known ones only would give
    // them away.
    for (const char* address : {"busy@example.org", "nobody@example.org"})
    {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(AskReset(address).status, 200) << address << " " << i;
        Reply sixth = AskReset(address);
        EXPECT_EQ(sixth.status, 429) << address;
        EXPECT_EQ(sixth.Number("code"), 71);
    }
    // Twelve requests have gone before this one, yet it passes: the count is kept per address, not
    // for all together.
    EXPECT_EQ(AskReset("other@example.org").status, 200);
}

TEST_F(ResetTest, AResetEndsTheSessionsOpenedBefore)
{
    const Session s = WithAddress("thief@example.org");
    // Opened before the reset, so there are two earlier sessions, one from the device and one from
    // the password.
    Reply stolen = Call("POST", "/session/email", R"({"email":"thief@example.org","password":"Larch-1"})");
    ASSERT_EQ(stolen.status, 201);
    ASSERT_EQ(AskReset("thief@example.org").status, 200);
    ASSERT_EQ(Reset("thief@example.org", LastCode("thief@example.org")).status, 200);
    // No chat x was made, but the 401 is about the session, which is checked before the entity
    // matters.
    for (const std::string& token : {s.token, stolen.Text("sessionToken")})
        EXPECT_EQ(Call("GET", "/entities/chat/x", "", token).status, 401);
    Reply fresh = Call("POST", "/session/email", R"({"email":"thief@example.org","password":"Cedar-3"})");
    EXPECT_EQ(fresh.status, 201);
}

// --- Answer compression ---------------------------------------------------------------------

TEST_F(BackendTest, OnlyAnswersLargeEnoughAreCompressed)
{
    const Session s = NewUser("device-c");
    // One letter repeated 8000 times compresses to very little, which the size check below relies
    // on.
    Reply big = Call("POST", "/entities/chat", R"({"text":")" + std::string(8000, 'k') + "\"}", s.token);
    ASSERT_EQ(big.status, 201);
    httplib::Client client("127.0.0.1", m_backend.Port());
    // Otherwise httplib would unpack the body itself, and the size as sent could not be measured.
    client.set_decompress(false);
    httplib::Headers h = {{"Corvane-App-Id", kAppId},
                          {"Corvane-Session-Token", s.token},
                          {"Accept-Encoding", "br, gzip, deflate"}};
    auto small = client.Get("/currentTime", h);
    ASSERT_TRUE(small);
    EXPECT_FALSE(small->has_header("Content-Encoding")) << small->get_header_value("Content-Encoding");
    EXPECT_EQ(small->body.front(), '{');

    auto large = client.Get(("/entities/chat/" + big.Text("id")).c_str(), h);
    ASSERT_TRUE(large);
    // gzip is the answer although the client lists br first.
    EXPECT_EQ(large->get_header_value("Content-Encoding"), "gzip");
    EXPECT_LT(large->body.size(), 1000u);
    // It decodes to the same answer as an uncompressed read.
    EXPECT_EQ(Call("GET", "/entities/chat/" + big.Text("id"), "", s.token, {{"Accept-Encoding", "identity"}}).body,
              Call("GET", "/entities/chat/" + big.Text("id"), "", s.token).body);
}
} // namespace

// --- Token-only login (in process, counting the hashes it verifies) ------------------------

TEST(BackendTokenLogin, FindsTheDeviceByItsDigestAndVerifiesOneHash)
{
    // The backend runs inside the test process here, because SecretVerifications counts in the
    // process that calls it.
    backend::Options options;
    backend::Db db;
    std::string error;
    ASSERT_TRUE(db.Open(":memory:", error)) << error;
    backend::Api api(options, db);
    auto call = [&](const std::string& path, const std::string& body)
    {
        backend::ApiRequest request;
        request.method = "POST";
        request.path = path;
        request.headers["corvane-app-id"] = options.appId;
        request.body = body;
        return api.Handle(request);
    };
    // Thirty users with a token each, so that trying the stored hashes one by one would show in
    // the counter.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(call("/users", R"({"authentication":{"internalToken":{"accessToken":"token-)" + std::to_string(i) +
                                     R"("}}})")
                      .status,
                  201);
    // Taken after the users are made, so that only the logins below count.
    const long long before = backend::SecretVerifications();
    // The token of the last user made: a search in order of creation would verify 30 hashes to
    // reach it.
    const backend::ApiResponse login = call("/session/internalToken", R"({"accessToken":"token-29"})");
    EXPECT_EQ(login.status, 201) << login.body;
    EXPECT_EQ(backend::SecretVerifications() - before, 1);
    EXPECT_EQ(call("/session/internalToken", R"({"accessToken":"token-x"})").status, 404);
    // Still 1 in total, so the unknown token was turned down before any hash was verified.
    EXPECT_EQ(backend::SecretVerifications() - before, 1) << "an unknown token verifies nothing";
}

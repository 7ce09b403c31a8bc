/*
 * Starts a backend process over a temporary directory for each test and gives the tests one way to
 * send it requests. Start options are rebuilt from the fixture's paths, the subclass's extras and
 * the seeds on every start, so a restart keeps the same database and repeats each seed. Call makes
 * the HTTP exchange and returns a Reply whose parsed body the other helpers read, and the helpers
 * for users, join requests and duels are built on it. Call works only after SetUp has started the
 * process, and it asks for the port each time.
 */
#include "BackendFixture.h"

#include <httplib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace backendtest
{
const char* const kAppId = "5e1f00aa77bb33cc99dd1122";

// Returns null when the text isn't valid JSON, so callers test the pointer or use cJSON getters
// that accept null. The returned pointer owns the whole tree; items taken from it die with it.
Json Parse(const std::string& text)
{
    return Json(cJSON_Parse(text.c_str()));
}

std::string Print(const cJSON* json)
{
    // cJSON allocates this text, so it is copied into the string and then released with cJSON's
    // own free; a failed print yields "".
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

std::string NewLeague(const std::string& creator, const std::string& game, const std::string& extra)
{
    // Worked case: at 23:30 UTC only 1800 seconds of the day remain, so utc is -2 and start is the
    // coming midnight plus 7200 seconds, 02:00 UTC. At 12:00, utc is 0 and start is simply the
    // next midnight.
    const long long now = std::time(nullptr);
    // It starts at the next midnight of its hour offset: UTC's, or two hours later when that is
    // within the hour (the rules' clock slack would count it as started already).
    const long long utc = 86400 - now % 86400 < 3600 ? -2 : 0;
    long long start = now - now % 86400 + 86400 - utc * 3600;
    while (start <= now)
        start += 86400;
    std::string results;
    std::string hours;
    // Builds a 4 by 4 grid, a row for each home club and a column for each rival, with the comma
    // put before every row but the first.
    for (int home = 0; home < 4; ++home)
    {
        results += std::string(home > 0 ? "," : "") + R"([{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}])";
        hours += std::string(home > 0 ? "," : "") + "[-1,-1,-1,-1]";
    }
    const std::string strike = R"({"matchsWon":0,"matchsDraw":0,"matchsLost":0,"lastStrike":[-1,-1,-1,-1,-1]})";
    // creation and start are in seconds but expireAt is in milliseconds: start * 1000 plus
    // 1209600000, which is 14 days. The creator, game and extra strings go in unescaped, so they
    // must already be fit for JSON.
    return R"({"universe":"qa00","defID":6501,"state":0,"day":0,"numPlayers":1,"creator":")" + creator +
           R"(","creation":)" + std::to_string(now) + R"(,"utc":)" + std::to_string(utc) + R"(,"start":)" + std::to_string(start) +
           R"(,"expireAt":)" + std::to_string(start * 1000 + 1209600000LL) +
           R"(,"average":0,"permissions":false,"players":[{"pId":")" + creator + R"(","dId":")" + game +
           R"(","pNc":"Nick","tN":"Club","lvl":0,"leaguePts":0}],"strikes":[)" + strike +
           R"(],"exited":[false,false,false,false],"results":[)" + results + R"(],"hours":[)" + hours +
           R"(],"utcs":[0,0,0,0],"rewards":[[100,2000],[100,1000],[100,500]])" + (extra.empty() ? "" : "," + extra) +
           "}";
}

std::string Reply::Text(const char* name) const
{
    // A null json is fine here: cJSON finds no item in it and the type check fails, so a reply
    // without a JSON body reads as "". A member of another type gives "" too.
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(json.get(), name);
    return cJSON_IsString(item) ? item->valuestring : "";
}

long long Reply::Number(const char* name) const
{
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(json.get(), name);
    // Fractions are cut off, and a stored -1 can't be told from an absent member.
    return cJSON_IsNumber(item) ? static_cast<long long>(item->valuedouble) : -1;
}

void BackendTest::SetUp()
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kestrova-backend-XXXXXX";
    const char* dir = mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    m_dir = dir;
    m_dbPath = m_dir + "/data.sqlite";
    // Missing, as on a fresh clone: the backend makes it.
    m_outbox = m_dir + "/build/run-outbox";
    ASSERT_TRUE(m_backend.Start(Options())) << m_backend.Error();
}

void BackendTest::TearDown()
{
    // The process is stopped before its directory is removed, so it isn't still writing there. The
    // error_code overload keeps a failed removal from throwing out of the teardown.
    m_backend.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

std::vector<std::string> BackendTest::Options() const
{
    std::vector<std::string> options = {"--db", m_dbPath, "--app-id", kAppId, "--outbox", m_outbox,
                                        "--files-dir", std::string(KESTROVA_FIXTURES_DIR) + "/backend/files",
                                        // A crashed test never leaves a server behind for long.
                                        "--idle-timeout", "60", "--max-lifetime", "300"};
    for (const std::string& o : ExtraOptions())
    {
        options.push_back(o);
    }
    // Seeds pile up over the test and all are passed again at every start, so their files must
    // stay in place until the end.
    for (const std::string& seed : m_seeds)
    {
        options.push_back("--seed");
        options.push_back(seed);
    }
    return options;
}

void BackendTest::Seed(const std::string& type, const std::string& entity)
{
    // Numbered by the seeds so far (seed-0.json, then seed-1.json), so two seeds of one type don't
    // overwrite each other.
    const std::string file = m_dir + "/seed-" + std::to_string(m_seeds.size()) + ".json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // restart below reads it.
    std::ofstream(file) << entity;
    m_seeds.push_back(type + "=" + file);
    Restart(false);
}

void BackendTest::Restart(bool kill)
{
    if (kill)
    {
        m_backend.Kill();
    }
    else
    {
        m_backend.Stop();
    }
    // Options is called again here, which is how a seed added since the last start reaches the
    // process.
    ASSERT_TRUE(m_backend.Start(Options())) << m_backend.Error();
}

Reply BackendTest::Call(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& token, const std::map<std::string, std::string>& headers)
{
    httplib::Client client("127.0.0.1", m_backend.Port());
    client.set_read_timeout(10, 0);
    httplib::Headers h = {{"Corvane-App-Id", kAppId}, {"Accept", "application/json"}};
    if (!token.empty())
    {
        h.emplace("Corvane-Session-Token", token);
    }
    // The header container allows repeated names, so a default is erased before its replacement
    // goes in; otherwise both would be sent. An empty value only erases: {"Accept", ""} sends the
    // request with no Accept set here.
    for (const auto& entry : headers)
    {
        h.erase(entry.first);
        if (!entry.second.empty())
        {
            h.emplace(entry.first, entry.second);
        }
    }
    // Result has to start with something; each branch below replaces this placeholder.
    httplib::Result result(nullptr, httplib::Error::Unknown);
    if (method == "GET")
    {
        result = client.Get(path.c_str(), h);
    }
    else if (method == "POST")
    {
        result = client.Post(path.c_str(), h, body, "application/json");
    }
    else if (method == "PUT")
    {
        result = client.Put(path.c_str(), h, body, "application/json");
    }
    else
    {
        // Any method other than GET, POST and PUT is sent as DELETE. GET is the one branch that
        // ignores the body.
        result = client.Delete(path.c_str(), h, body, "application/json");
    }
    Reply reply;
    if (!result)
    {
        // Marks the test as failed without stopping it; the caller gets status 0 and a null json.
        ADD_FAILURE() << method << " " << path << " got no answer";
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    for (const auto& header : result->headers)
    {
        // A header sent more than once keeps only its last value, under the name exactly as
        // received.
        reply.headers[header.first] = header.second;
    }
    reply.json = Parse(reply.body);
    return reply;
}

Session BackendTest::NewUser(const std::string& device)
{
    // The counter makes each secret differ even when a device name is reused: "device-batch" as
    // first user gets "pass-device-batch-1". The login below must repeat the same secret and
    // device.
    const std::string secret = "pass-" + device + "-" + std::to_string(++m_users);
    Reply created = Call("POST", "/users",
                         "{\"authentication\":{\"internalToken\":{\"accessToken\":\"" + secret +
                             "\",\"userId\":\"" + device + "\"}}}");
    // EXPECT and not ASSERT, since GoogleTest's fatal checks return without a value and can't be
    // used in a function that returns one.
    EXPECT_EQ(created.status, 201) << created.body;
    Reply login = Call("POST", "/session/internalToken",
                       "{\"accessToken\":\"" + secret + "\",\"userId\":\"" + device + "\"}");
    EXPECT_EQ(login.status, 201) << login.body;
    return {login.Text("userId"), login.Text("sessionToken")};
}

void BackendTest::AskToJoin(const Session& who, const std::string& mainDataId, const std::string& assocId)
{
    const Reply asked = Call("POST", "/entities/associationRequest",
                             R"({"assocID":")" + assocId + R"(","userID":")" + who.userId + R"(","userDataID":")" +
                                 mainDataId + R"(","acl":{"read":{"user":["ALL"]},"rw":{"user":["ALL"]},)"
                                 R"("admin":{"user":["ALL"]}}})",
                             who.token);
    EXPECT_EQ(asked.status, 201) << asked.body;
}

int BackendTest::StartDuel(const Session& attacker, const std::string& rivalBoard)
{
    const Reply board = Call("GET", "/entities/mpBlackBoard/" + rivalBoard, "", attacker.token);
    Json body = Parse(board.body);
    // Without a readable board nothing is written, and the caller sees the read's status instead.
    if (!cJSON_IsObject(body.get()))
        return board.status;
    const cJSON* reports = cJSON_GetObjectItem(body.get(), "dayReports");
    const double day = cJSON_IsNumber(reports) ? reports->valuedouble : 0;
    // Adding a number doesn't replace an existing member, so both are deleted first or the object
    // would hold them twice. A board with dayReports 2 goes back with 3 and a shield ending one
    // hour from now; the other members go back as they were read.
    cJSON_DeleteItemFromObject(body.get(), "dayReports");
    cJSON_DeleteItemFromObject(body.get(), "activeShield");
    cJSON_AddNumberToObject(body.get(), "dayReports", day + 1);
    cJSON_AddNumberToObject(body.get(), "activeShield", static_cast<double>(std::time(nullptr) + 3600));
    return Call("PUT", "/entities/mpBlackBoard/" + rivalBoard, Print(body.get()), attacker.token).status;
}

std::string BackendTest::LastCode(const std::string& email) const
{
    std::string code;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_outbox))
    {
        files.push_back(entry.path());
    }
    // Directory iteration has no set order. Sorting by path makes the last match below the one
    // with the highest file name, so "last" depends on names that sort in the order of writing.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // A file that doesn't parse gives a null mail, which fails the address check and is passed
        // over. With no match at all the result is "".
        Json mail = Parse(text.str());
        const cJSON* to = cJSON_GetObjectItemCaseSensitive(mail.get(), "email");
        if (cJSON_IsString(to) && email == to->valuestring)
        {
            code = cJSON_GetObjectItemCaseSensitive(mail.get(), "code")->valuestring;
        }
    }
    return code;
}
} // namespace backendtest

// The REST client's answers: a local server answers every request with the input's status and
// body, and one operation of the kind the input picks runs through the client until its
// result fires. A lying server fails the operation with a code; nothing crashes or waits for
// ever. Input: "<operation letter><status>\n<body>".
#include "FuzzInput.h"

#include "server/VexaServer.h"
#include "support/LocalHttpServer.h"
#include "support/ResultSpies.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
using VexaServer::CVexaServer;

std::mutex g_mutex;
int g_status = 200;
std::string g_body;
std::string g_fileUrl;

// 500 and transport errors make the client pause and send again: they have tests of their own.
const int kStatuses[] = {200, 201, 204, 400, 401, 403, 404, 409, 413, 503};

std::string g_url;

// The client stops at a session-expired or maintenance event, and holds the operation of an
// answer that is not the backend's (the retry popup's lost connection), until the game acts on
// it; it is shut down then (its held operation fails) and the next input starts a new one.
struct SHeld
{
    void OnEvent(CVexaServer*) { held = true; }
    bool held = false;
    TVexaEvent<CVexaServer>::TLink expired, maintenance, lost;
};
SHeld g_held;

void ServeTheInput()
{
    static testsupport::LocalHttpServer* http = []
    {
        auto* h = new testsupport::LocalHttpServer();
        auto answer = [](const httplib::Request&, httplib::Response& res)
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            res.status = g_status;
            if (g_status != 204)
                res.set_content(g_body, "application/json");
        };
        h->Server().Get(".*", answer);
        h->Server().Post(".*", answer);
        h->Server().Put(".*", answer);
        h->Server().Delete(".*", answer);
        if (!h->Start())
            abort();
        g_url = h->Url("/");
        g_fileUrl = h->Url("/files/table.json");
        g_held.expired.Link(CVexaServer::m_events.eOnSessionExpired, &g_held, &SHeld::OnEvent);
        g_held.maintenance.Link(CVexaServer::m_events.eOnServerMaintenance, &g_held, &SHeld::OnEvent);
        g_held.lost.Link(CVexaServer::m_events.eOnConnectionLost, &g_held, &SHeld::OnEvent);
        return h;
    }();
    (void)http;
}

CVexaServer* Client()
{
    ServeTheInput();
    if (CVexaServer::GetInstance() == nullptr)
    {
        VexaServer::SServerConfig config;
        config.m_nType = 1;
        config.m_strAppId = "0d3c7f1a9b2e6c5d8f4a1e07";
        if (!CVexaServer::Startup(config))
            abort();
        CVexaServer::GetInstance()->SetURLServer(g_url);
        CVexaServer::GetInstance()->RegisterEntityType("mainData", false, false);
        CVexaServer::GetInstance()->RegisterEntityType("LEAGUE", true, false);
    }
    return CVexaServer::GetInstance();
}

CVexaLatentObject* Start(CVexaServer& server, char kind)
{
    switch (kind)
    {
    case 'l':
        return server.Login({"internal", "device-1", "secret-1"});
    case 'u':
        return server.CreateUser({"internal", "device-1", "secret-1"});
    case 'i':
        return server.GetUserInfo("user-1");
    case 'g':
        return server.GetEntity("mainData", "e1");
    case 'o':
        return server.GetEntity("LEAGUE", "e2");
    case 'c':
        return server.CreateEntity("mainData", "{\"a\":1}", nullptr);
    case 'w':
        return server.ChangeEntity("LEAGUE", "e2", "{\"a\":1,\"version\":3}");
    case 'f':
        return server.FindEntities("mainData", "{\"a\":{$gt:1}}", 0, 10, "a", "ASC");
    case 'n':
        return server.CountEntities("mainData", "{}");
    case 'd':
        return server.DeleteEntities("mainData", {"e1", "e3"});
    case 't':
        return server.SynchronizeTimestamp(60);
    case 's':
        return server.ValidateSessionToken();
    case '2':
        return server.GetLoggedUserInternalToken2();
    case 'b':
        server.BeginEntityBatch();
        server.GetEntity("mainData", "e1");
        server.FindEntities("mainData", "{}", -1, -1, "", "ASC");
        return server.CommitEntityBatch();
    default:
        return server.GetFile(g_fileUrl);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzzsupport::Text(data, size);
    if (text.size() < 2)
        return 0;
    const size_t line = text.find('\n');
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // "0" to "9" pick the status in order; other bytes wrap round.
        g_status = kStatuses[(static_cast<unsigned>(static_cast<unsigned char>(text[1])) - '0') %
                             (sizeof(kStatuses) / sizeof(kStatuses[0]))];
        g_body = line == std::string::npos ? std::string() : text.substr(line + 1);
    }
    CVexaServer& server = *Client();
    testsupport::SSpy spy;
    Start(server, text[0])->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!spy.Fired() || server.HasPendingOperations()) && !g_held.held)
    {
        if (std::chrono::steady_clock::now() > deadline)
            abort(); // an answer left the operation waiting
        server.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (g_held.held)
        CVexaServer::Shutdown();
    g_held.held = false;
    return 0;
}

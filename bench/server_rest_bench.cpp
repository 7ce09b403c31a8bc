// Entity reads per second through the game's REST server client (queues, one operation in
// flight, batches) against the loopback backend, beside the same reads sent straight through
// BraskCore and through one reused libcurl handle, which are the irreducible part.
#include "BackendLauncher.h"
#include "server/VexaServer.h"

#include "BraskCoreLib/BraskCore.h"

#include <curl/curl.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using VexaServer::CVexaServer;

namespace
{
const char* const kAppId = "4c4c4c4c4c4c4c4c4c4c4c4c";

struct SCount
{
    void OnReadyCB(CVexaLatentObject* o)
    {
        ++m_nDone;
        m_nFailed += o->GetStatus() == eLatentSucceeded ? 0 : 1;
    }
    int m_nDone = 0;
    int m_nFailed = 0;
};

void PumpUntil(CVexaServer& server, const SCount& count, int done)
{
    while (count.m_nDone < done)
    {
        server.Update();
        std::this_thread::yield();
    }
}

// One backend and one logged-in client for the whole run, with an entity to read.
struct SClient
{
    kestrova::BackendProcess process;
    CVexaServer* server = nullptr;
    std::string entityId;

    SClient()
    {
        char pattern[] = "/tmp/kestrova-bench-rest-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        if (!process.Start({"--db", dir + "/data.sqlite", "--app-id", kAppId, "--idle-timeout", "120"}))
        {
            std::fprintf(stderr, "%s\n", process.Error().c_str());
            std::abort();
        }
        VexaServer::SServerConfig config;
        config.m_nType = 1;
        config.m_strAppId = kAppId;
        CVexaServer::Startup(config);
        server = CVexaServer::GetInstance();
        server->SetURLServer(process.BaseUrl());
        server->RegisterEntityType("mainData", false, false);
        SCount count;
        server->CreateUser({"internal", "bench-device", "bench"})
            ->AddOnReadyDelegate(&count, &SCount::OnReadyCB);
        PumpUntil(*server, count, 1);
        server->Login({"internal", "bench-device", "bench"})->AddOnReadyDelegate(&count, &SCount::OnReadyCB);
        PumpUntil(*server, count, 2);
        auto* created =
            server->CreateEntity("mainData", R"({"coins":500,"club":{"name":"Larkmoor"}})", nullptr);
        struct SId
        {
            void OnReadyCB(CVexaLatentObject* o)
            {
                id = static_cast<TVexaLatentResult<std::string>*>(o)->GetResult();
            }
            std::string id;
        } id;
        created->AddOnReadyDelegate(&id, &SId::OnReadyCB);
        created->AddOnReadyDelegate(&count, &SCount::OnReadyCB);
        PumpUntil(*server, count, 3);
        entityId = id.id;
        if (count.m_nFailed != 0 || entityId.empty())
        {
            std::fprintf(stderr, "set-up failed\n");
            std::abort();
        }
    }
    ~SClient() { CVexaServer::Shutdown(); }
};

SClient& Client()
{
    static SClient client;
    return client;
}

void BM_ServerClientOneAtATime(benchmark::State& state)
{
    SClient& c = Client();
    SCount count;
    for (auto _ : state)
    {
        c.server->GetEntity("mainData", c.entityId)->AddOnReadyDelegate(&count, &SCount::OnReadyCB);
        PumpUntil(*c.server, count, count.m_nDone + 1);
    }
    state.SetItemsProcessed(state.iterations());
    if (count.m_nFailed)
        state.SkipWithError("a read failed");
}
BENCHMARK(BM_ServerClientOneAtATime)->UseRealTime();

void BM_ServerClientBatch(benchmark::State& state)
{
    SClient& c = Client();
    SCount count;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        const int target = count.m_nDone + n + 1;
        c.server->BeginEntityBatch();
        for (int i = 0; i < n; ++i)
            c.server->GetEntity("mainData", c.entityId)->AddOnReadyDelegate(&count, &SCount::OnReadyCB);
        c.server->CommitEntityBatch()->AddOnReadyDelegate(&count, &SCount::OnReadyCB);
        PumpUntil(*c.server, count, target);
    }
    state.SetItemsProcessed(state.iterations() * n);
    if (count.m_nFailed)
        state.SkipWithError("a read failed");
}
BENCHMARK(BM_ServerClientBatch)->Arg(8)->Arg(32)->UseRealTime();

struct SListener : BraskCoreLib::BraskListener
{
    void onResponse(uint32_t, int error, long status, std::istream&) override
    {
        ++answered;
        failed += (error != 0 || status != 200) ? 1 : 0;
    }
    int answered = 0;
    int failed = 0;
};

// The same read straight through BraskCore with the client's own headers.
void BM_BraskCoreOneAtATime(benchmark::State& state)
{
    SClient& c = Client();
    BraskCoreLib::BraskCore* core = BraskCoreLib::BraskCore::getSingleton();
    BraskCoreLib::TBraskRequest request;
    request.url = c.process.BaseUrl() + "/entities/mainData/" + c.entityId;
    SListener listener;
    for (auto _ : state)
    {
        const int target = listener.answered + 1;
        core->request(&listener, request, std::string());
        while (listener.answered < target)
        {
            core->update();
            std::this_thread::yield();
        }
    }
    state.SetItemsProcessed(state.iterations());
    if (listener.failed)
        state.SkipWithError("a read failed");
}
BENCHMARK(BM_BraskCoreOneAtATime)->UseRealTime();
// 50 serial reads through the game's client: the figure to hold against the next one.
void BM_FiftySerialReadsThroughTheClient(benchmark::State& state)
{
    SClient& c = Client();
    SCount count;
    for (auto _ : state)
    {
        for (int i = 0; i < 50; ++i)
        {
            c.server->GetEntity("mainData", c.entityId)->AddOnReadyDelegate(&count, &SCount::OnReadyCB);
            PumpUntil(*c.server, count, count.m_nDone + 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * 50);
    if (count.m_nFailed)
        state.SkipWithError("a read failed");
}
BENCHMARK(BM_FiftySerialReadsThroughTheClient)->UseRealTime();

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The same 50 reads with plain libcurl on one reused handle, with the client's headers and
// every encoding accepted.
void BM_FiftySerialReadsPlainCurl(benchmark::State& state)
{
    SClient& c = Client();
    CURL* curl = curl_easy_init();
    const std::string url = c.process.BaseUrl() + "/entities/mainData/" + c.entityId;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, (std::string("Corvane-App-Id:") + kAppId).c_str());
    headers = curl_slist_append(headers, ("Corvane-Session-Token:" + c.server->GetSessionToken()).c_str());
    headers = curl_slist_append(headers, "Accept:application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    int failed = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 50; ++i)
        {
            long status = 0;
            failed += curl_easy_perform(curl) == CURLE_OK ? 0 : 1;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            failed += status == 200 ? 0 : 1;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations() * 50);
    if (failed)
        state.SkipWithError("a read failed");
}
BENCHMARK(BM_FiftySerialReadsPlainCurl)->UseRealTime();
} // namespace

// Entity reads per second through the game's REST server client (queues, one operation in
// flight, batches) against the loopback backend, beside the same reads sent straight through
// BraskCore and through one reused libcurl handle, which are the irreducible part. The game's
// log is silenced: a benchmark writes nothing inside its timings.
#include "BackendLauncher.h"
#include "server/VexaServer.h"
#include "system/core/VexaLogger.h"

#include <android/log.h>

#include "BraskCoreLib/BraskCore.h"

#include <curl/curl.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

using VexaServer::CVexaServer;

namespace
{
// The backend is started with this id, and the client and the plain libcurl requests send the same
// one, so it is kept in one place.
const char* const kAppId = "4c4c4c4c4c4c4c4c4c4c4c4c";

// Counts finished operations for PumpUntil. Results hold its address as a delegate, so it must
// outlive every operation it was added to.
struct SCount
{
    void OnReadyCB(CVexaLatentObject* o)
    {
        // Failures count as done as well; otherwise a failed read would keep PumpUntil waiting.
        ++m_nDone;
        m_nFailed += o->GetStatus() == eLatentSucceeded ? 0 : 1;
    }
    int m_nDone = 0;
    int m_nFailed = 0;
};

// Drives the client until count reaches done, a running total and not a number of further
// operations. There is no time limit, so done must not exceed what the queued operations will
// report. The yield gives the processor to others between two updates.
void PumpUntil(CVexaServer& server, const SCount& count, int done)
{
    while (count.m_nDone < done)
    {
        server.Update();
        std::this_thread::yield();
    }
}

// A temporary folder that goes with its owner.
struct STempDir
{
    std::string path;
    STempDir()
    {
        // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters
        // in place.
        char pattern[] = "/tmp/kestrova-bench-rest-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~STempDir()
    {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// One backend and one logged-in client for the whole run, with an entity to read; the folder
// goes after the backend stopped.
struct SClient
{
    // Members are destroyed in reverse order, so dir must stay declared before process: the
    // backend ends first and its database folder is removed after it.
    STempDir dir;
    kestrova::BackendProcess process;
    // Not owned: it is the instance made by Startup and given up through Shutdown.
    CVexaServer* server = nullptr;
    std::string entityId;

    // Starts the backend, then the client, then makes a user, logs in and creates the entity. Each
    // step waits for the one before, with totals 1, 2 and 3 on one count. Any failure aborts,
    // since no benchmark could run without this state.
    SClient()
    {
        kva_android::SetLogEcho(false);
        VexaLoggerSetStandardOutput(false);
        if (!process.Start({"--db", dir.path + "/data.sqlite", "--app-id", kAppId, "--idle-timeout", "120"}))
        {
            std::fprintf(stderr, "%s\n", process.Error().c_str());
            std::abort();
        }
        VexaServer::SServerConfig config;
        config.m_nType = 1;
        config.m_strAppId = kAppId;
        CVexaServer::Startup(config);
        server = CVexaServer::GetInstance();
        // The address is known only once the backend has started, so it is set here, ahead of the
        // first request.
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
        // Keeps the id the new entity got. The cast relies on the result of CreateEntity being one
        // that carries a string.
        struct SId
        {
            void OnReadyCB(CVexaLatentObject* o)
            {
                id = static_cast<TVexaLatentResult<std::string>*>(o)->GetResult();
            }
            std::string id;
        } id;
        // Two delegates listen to one result: id takes its value, count tells PumpUntil when to
        // stop.
        created->AddOnReadyDelegate(&id, &SId::OnReadyCB);
        created->AddOnReadyDelegate(&count, &SCount::OnReadyCB);
        PumpUntil(*server, count, 3);
        entityId = id.id;
        // One check covers all three operations, as m_nFailed adds up over them.
        if (count.m_nFailed != 0 || entityId.empty())
        {
            std::fprintf(stderr, "set-up failed\n");
            std::abort();
        }
    }
    // Runs before the members are destroyed, so the client shuts down while the backend is still
    // there.
    ~SClient() { CVexaServer::Shutdown(); }
};

SClient& Client()
{
    // Built on the first call and shared by all benchmarks here. They call Client() ahead of their
    // timed loops, so the set-up is never measured.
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
        // The target is computed before the call, so it stays fixed while the callback raises
        // m_nDone.
        PumpUntil(*c.server, count, count.m_nDone + 1);
    }
    state.SetItemsProcessed(state.iterations());
    if (count.m_nFailed)
        state.SkipWithError("a read failed");
}
// Much of a read is spent waiting for another process, which CPU time of this thread would leave
// out; hence wall time for the rates.
BENCHMARK(BM_ServerClientOneAtATime)->UseRealTime();

void BM_ServerClientBatch(benchmark::State& state)
{
    SClient& c = Client();
    SCount count;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        // The commit has a result of its own, hence the 1: for n = 8 the loop waits for 9
        // callbacks. Only the n reads count as items.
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

// Declared ahead because the batch baseline uses it before its definition further down.
size_t Discard(char*, size_t size, size_t count, void*);

// Baseline of the batch: the same n reads in one batch request, sent on one reused libcurl
// handle with the client's headers.
void BM_PlainCurlBatchBaseline(benchmark::State& state)
{
    SClient& c = Client();
    const int n = static_cast<int>(state.range(0));
    const std::string entity = c.process.BaseUrl() + "/entities/mainData/" + c.entityId;
    const std::string appId = std::string("Corvane-App-Id:") + kAppId;
    const std::string token = "Corvane-Session-Token:" + c.server->GetSessionToken();
    // A JSON array with the same read n times, each entry carrying its own headers. The comma goes
    // before every entry but the first. It is built once, outside the timing.
    std::string body = "[";
    for (int i = 0; i < n; ++i)
        body += std::string(i != 0 ? "," : "") + R"({"method":"GET","endpoint":")" + entity +
                R"(","headers":{"Corvane-App-Id":")" + kAppId + R"(","Corvane-Session-Token":")" +
                c.server->GetSessionToken() + R"(","Accept":"application/json"}})";
    body += "]";
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, appId.c_str());
    headers = curl_slist_append(headers, token.c_str());
    headers = curl_slist_append(headers, "Accept:application/json");
    headers = curl_slist_append(headers, "Content-Type:application/json");
    // A name with nothing after the colon makes libcurl leave the header out, so a larger body is
    // not held back by a 100-continue exchange.
    headers = curl_slist_append(headers, "Expect:");
    const std::string url = c.process.BaseUrl() + "/batch";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // POSTFIELDS alone would send a POST; this changes only the method name and keeps the body.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    // libcurl keeps the pointer and does not copy the text, so body must live until the last
    // transfer.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    int failed = 0;
    for (auto _ : state)
    {
        // Reset each round, so a transfer without a reply cannot pass on the previous 200. Such a
        // round adds 2 to failed, which is only tested for being non-zero.
        long status = 0;
        failed += curl_easy_perform(curl) == CURLE_OK ? 0 : 1;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        failed += status == 200 ? 0 : 1;
    }
    // The handle refers to this list during transfers, so it is freed only after the last one.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations() * n);
    if (failed)
        state.SkipWithError("a batch failed");
}
BENCHMARK(BM_PlainCurlBatchBaseline)->Arg(8)->Arg(32)->UseRealTime();

// Counts every answer, failed or not, so the waiting loop below also ends on an error; a transport
// error and a wrong status together count once.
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
        // One request is in flight at a time, and the loop leaves only when it is answered, so
        // listener is no longer awaited when it goes out of scope.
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
    // One iteration is 50 reads, so the time shown is for all 50 while the item rate is per read.
    state.SetItemsProcessed(state.iterations() * 50);
    if (count.m_nFailed)
        state.SkipWithError("a read failed");
}
BENCHMARK(BM_FiftySerialReadsThroughTheClient)->UseRealTime();

size_t Discard(char*, size_t size, size_t count, void*)
{
    // libcurl takes any other number than the bytes it handed over as a write error and fails the
    // transfer.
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
    // curl_slist_append copies the text, so the temporary strings may go at the end of the line.
    headers = curl_slist_append(headers, (std::string("Corvane-App-Id:") + kAppId).c_str());
    headers = curl_slist_append(headers, ("Corvane-Session-Token:" + c.server->GetSessionToken()).c_str());
    headers = curl_slist_append(headers, "Accept:application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // Without a write function libcurl would print each body to standard output inside the timing.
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

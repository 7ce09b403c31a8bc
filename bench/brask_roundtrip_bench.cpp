// Round trips per second through BraskCore against the loopback backend: single requests,
// requests in flight together, and batches; beside the same requests on plain libcurl easy
// handles (one reused handle, one request at a time) and, for the requests in flight, on a
// plain libcurl multi handle, which is the irreducible part.
#include "BackendLauncher.h"
#include "BraskCoreLib/BraskCore.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using BraskCoreLib::BraskCore;
using BraskCoreLib::TBraskRequest;

namespace
{
const char* const kAppId = "3b3b3b3b3b3b3b3b3b3b3b3b";

// A failed answer still counts as answered, or Pump would wait for it forever: error 0 with status
// 200 adds 1 to answered only, status 404 adds 1 to both. The body is left unread.
struct Counter : BraskCoreLib::BraskListener
{
    int answered = 0;
    int failed = 0;
    void onResponse(uint32_t, int error, long status, std::istream&) override
    {
        ++answered;
        failed += (error != 0 || status >= 300) ? 1 : 0;
    }
};

size_t Discard(char*, size_t size, size_t count, void*)
{
    // libcurl takes any count other than the one it handed over as a write error and ends the
    // transfer, so the whole size is reported as consumed.
    return size * count;
}

// A temporary folder that goes with its owner.
struct TempDir
{
    std::string path;
    TempDir()
    {
        char pattern[] = "/tmp/kestrova-bench-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// One backend for the whole run, with a user, its session and an entity to read; its folder
// goes after it stopped.
struct Backend
{
    // Members are destroyed in reverse order, so the folder must stay declared above the process
    // whose database lies in it.
    TempDir dir;
    kestrova::BackendProcess process;
    std::string base;
    std::vector<std::string> headers;
    std::string entityPath;

    Backend()
    {
        if (!process.Start({"--db", dir.path + "/data.sqlite", "--app-id", kAppId, "--idle-timeout", "120",
                            "--threads", "8"}))
        {
            fprintf(stderr, "%s\n", process.Error().c_str());
            abort();
        }
        base = process.BaseUrl();
        // Written as name:value without a space after the colon, since BatchBody copies everything
        // after the first colon into the JSON value.
        headers = {"Accept:application/json", "Content-Type:application/json",
                   std::string("Corvane-App-Id:") + kAppId, "Corvane-Return-Entity:false"};
        // The order matters: the user is created before its login, and Post sends the headers as
        // they stand at the call, so only the entity's Post, after the push_back, carries the
        // session token.
        Post("/users",
             R"({"authentication":{"internalToken":{"accessToken":"bench","userId":"bench-device"}}})");
        const std::string login =
            Post("/session/internalToken", R"({"accessToken":"bench","userId":"bench-device"})");
        // The search text is 16 characters long, so `at` lands on the first character of the
        // token, and the 64 characters from there are taken.
        const size_t at = login.find("\"sessionToken\":\"") + 16;
        headers.push_back("Corvane-Session-Token:" + login.substr(at, 64));
        Post("/entities/mainData", R"({"id":"bench-1","coins":500,"club":{"name":"Larkmoor"}})");
        entityPath = "/entities/mainData/bench-1";
    }

    std::string Post(const std::string& path, const std::string& body)
    {
        std::string answer;
        CURL* h = curl_easy_init();
        curl_slist* list = nullptr;
        for (const std::string& line : headers)
        {
            list = curl_slist_append(list, line.c_str());
        }
        curl_easy_setopt(h, CURLOPT_URL, (base + path).c_str());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
        // The plus turns the lambda into a plain function pointer; curl_easy_setopt is variadic
        // and would otherwise be handed the closure object.
        curl_easy_setopt(
            h, CURLOPT_WRITEFUNCTION,
            +[](char* d, size_t s, size_t n, void* u) -> size_t
            {
                static_cast<std::string*>(u)->append(d, s * n);
                return s * n;
            });
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
        curl_easy_perform(h);
        curl_slist_free_all(list);
        curl_easy_cleanup(h);
        return answer;
    }

    // For n = 2 this gives an array of two GETs of the same entity, each with a full copy of the
    // headers. Nothing is escaped, so the address and the headers must hold no quote or backslash.
    std::string BatchBody(int n) const
    {
        std::string body = "[";
        for (int i = 0; i < n; ++i)
        {
            body += std::string(i ? "," : "") + R"({"method":"GET","endpoint":")" + base + entityPath +
                    R"(","headers":{)";
            for (size_t k = 0; k < headers.size(); ++k)
            {
                const size_t colon = headers[k].find(':');
                body += std::string(k ? "," : "") + "\"" + headers[k].substr(0, colon) + "\":\"" +
                        headers[k].substr(colon + 1) + "\"";
            }
            body += "}}";
        }
        return body + "]";
    }
};

Backend& TheBackend()
{
    static Backend backend;
    return backend;
}

BraskCore* Core()
{
    if (BraskCore::getSingleton() == nullptr)
    {
        BraskCore::init(true, 3, "curl-ca-bundle.crt");
        // Set once, after TheBackend() has logged in, so the session token is among them and the
        // benchmarks' own requests need not name any headers.
        BraskCore::getSingleton()->setDefaultHeaders(TheBackend().headers);
    }
    return BraskCore::getSingleton();
}

// `until` is a total and not a number of answers to wait for: with 40 answered and 8 more in
// flight, the caller passes 48. There is no time limit, so each request must end in one
// onResponse, and the plain int needs that call to come on this thread.
void Pump(Counter& counter, int until)
{
    // As a game would between frames, but without the frame time: give the CPU back.
    while (counter.answered < until)
    {
        Core()->update();
        std::this_thread::yield();
    }
}

void BM_BraskSingleGet(benchmark::State& state)
{
    Backend& b = TheBackend();
    Counter counter;
    TBraskRequest req;
    req.url = b.base + b.entityPath;
    for (auto _ : state)
    {
        Core()->request(&counter, req, "");
        Pump(counter, counter.answered + 1);
    }
    state.counters["failed"] = counter.failed;
    state.SetItemsProcessed(state.iterations());
}
// Measured in wall time, since the answer is made in the backend's process and this process's CPU
// time would leave that out.
BENCHMARK(BM_BraskSingleGet)->UseRealTime();

// n requests in flight at once, answered in the same frames.
void BM_BraskGetsInFlight(benchmark::State& state)
{
    Backend& b = TheBackend();
    Counter counter;
    TBraskRequest req;
    req.url = b.base + b.entityPath;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        for (int i = 0; i < n; ++i)
        {
            Core()->request(&counter, req, "");
        }
        // The target is taken after the requests are made, which holds as long as none is answered
        // inside request() itself; an answer counted that early would raise the target beyond what
        // can still arrive.
        Pump(counter, counter.answered + n);
    }
    state.counters["failed"] = counter.failed;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BraskGetsInFlight)->Arg(8)->Arg(32)->UseRealTime();

// One batch of n reads per round trip.
void BM_BraskBatch(benchmark::State& state)
{
    Backend& b = TheBackend();
    Counter counter;
    const int n = static_cast<int>(state.range(0));
    const std::string body = b.BatchBody(n);
    TBraskRequest req;
    req.method = TBraskRequest::kPut;
    req.url = b.base + "/batch";
    req.compressed = state.range(1) != 0;
    for (auto _ : state)
    {
        Core()->request(&counter, req, body);
        // A batch brings one onResponse however many reads it holds, hence one more answer here
        // but n items per iteration below; `failed` likewise counts batches.
        Pump(counter, counter.answered + 1);
    }
    state.counters["failed"] = counter.failed;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BraskBatch)->Args({8, 0})->Args({32, 0})->Args({32, 1})->UseRealTime();

// Baseline: the same requests on one reused easy handle, one after another.
CURL* EasyHandle(curl_slist*& list)
{
    Backend& b = TheBackend();
    for (const std::string& line : b.headers)
    {
        // Appending to a null list starts one. The handle only keeps a pointer to the list, so the
        // caller owns both and frees the list after the handle.
        list = curl_slist_append(list, line.c_str());
    }
    // A name without a value makes libcurl leave that header out. For larger bodies it could
    // otherwise send Expect: 100-continue and wait for the go-ahead, and that wait would be timed
    // too.
    list = curl_slist_append(list, "Expect:");
    CURL* h = curl_easy_init();
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    return h;
}

void BM_CurlEasySingleGet(benchmark::State& state)
{
    Backend& b = TheBackend();
    curl_slist* list = nullptr;
    CURL* h = EasyHandle(list);
    curl_easy_setopt(h, CURLOPT_URL, (b.base + b.entityPath).c_str());
    int failed = 0;
    for (auto _ : state)
    {
        // Counts failed transfers only: CURLOPT_FAILONERROR is not set, so an answer of 404 is
        // still CURLE_OK here, while Counter takes it as failed.
        failed += curl_easy_perform(h) != CURLE_OK ? 1 : 0;
    }
    curl_easy_cleanup(h);
    curl_slist_free_all(list);
    state.counters["failed"] = failed;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurlEasySingleGet)->UseRealTime();

void BM_CurlEasyBatch(benchmark::State& state)
{
    Backend& b = TheBackend();
    const int n = static_cast<int>(state.range(0));
    const std::string body = b.BatchBody(n);
    curl_slist* list = nullptr;
    CURL* h = EasyHandle(list);
    curl_easy_setopt(h, CURLOPT_URL, (b.base + "/batch").c_str());
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT");
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    int failed = 0;
    for (auto _ : state)
    {
        failed += curl_easy_perform(h) != CURLE_OK ? 1 : 0;
    }
    curl_easy_cleanup(h);
    curl_slist_free_all(list);
    state.counters["failed"] = failed;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CurlEasyBatch)->Arg(8)->Arg(32)->UseRealTime();

// Baseline of the requests in flight: n easy handles of one multi handle, all sent at once and
// driven until every one has answered, over as many connections as BraskCore opens (3).
void BM_CurlMultiGetsInFlightBaseline(benchmark::State& state)
{
    Backend& b = TheBackend();
    const int n = static_cast<int>(state.range(0));
    const std::string url = b.base + b.entityPath;
    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 3L);
    std::vector<CURL*> handles;
    std::vector<curl_slist*> lists(static_cast<std::size_t>(n), nullptr);
    for (int i = 0; i < n; ++i)
    {
        CURL* h = EasyHandle(lists[static_cast<std::size_t>(i)]);
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        handles.push_back(h);
    }
    int failed = 0;
    for (auto _ : state)
    {
        for (CURL* h : handles)
            curl_multi_add_handle(multi, h);
        int running = n;
        while (running > 0)
        {
            curl_multi_perform(multi, &running);
            if (running > 0)
                curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        int left = 0;
        // Read before the handles are removed, as a message does not survive the removal of its
        // handle.
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            failed += message->msg == CURLMSG_DONE && message->data.result != CURLE_OK ? 1 : 0;
        // A finished handle must be taken out before it can be added for the next round; the
        // connections stay with the multi handle for reuse.
        for (CURL* h : handles)
            curl_multi_remove_handle(multi, h);
    }
    for (CURL* h : handles)
        curl_easy_cleanup(h);
    for (curl_slist* list : lists)
        curl_slist_free_all(list);
    curl_multi_cleanup(multi);
    state.counters["failed"] = failed;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CurlMultiGetsInFlightBaseline)->Arg(8)->Arg(32)->UseRealTime();
} // namespace

// Entity operations through the server client's queues against the local backend, next to the
// irreducible part of the same work (parsing each body and storing it by id); and one frame's
// Update with nothing pending, next to an empty call.
#include "server/VexaServerDummy.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <string>
#include <vector>

namespace
{
struct SDrain
{
    int m_nDone = 0;
    void OnReadyCB(CVexaLatentObject*) { ++m_nDone; }
};

std::unique_ptr<VexaServer::CVexaServerDummy> MakeLoggedInServer()
{
    auto server = std::make_unique<VexaServer::CVexaServerDummy>();
    VexaServer::SServerConfig config;
    config.m_nType = 3;
    server->Init(config);
    server->RegisterEntityType("mainData", false, false);
    server->CreateUser({"internal", "bench-device", ""});
    server->Login({"internal", "bench-device", ""});
    for (int i = 0; i < 8; ++i)
        server->Update();
    return server;
}

const char* const kBody = "{\"id\":\"e%d\",\"coins\":1500,\"nick\":\"Carmela Ruiz\",\"cards\":[1,2,3,4,5]}";

std::string Body(int i)
{
    char buf[128];
    std::snprintf(buf, sizeof(buf), kBody, i % 16);
    return buf;
}
} // namespace

// Creates, changes and reads of 16 entities, N operations in all, queued at once and drained.
static void BM_QueueThroughLocalBackend(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto server = MakeLoggedInServer();
    for (auto _ : state)
    {
        SDrain drain;
        for (int i = 0; i < n; ++i)
        {
            CVexaLatentResult* r = nullptr;
            switch (i % 3)
            {
            case 0:
                r = server->CreateEntity("mainData", Body(i), nullptr);
                break;
            case 1:
                r = server->ChangeEntity("mainData", "e" + std::to_string(i % 16), Body(i));
                break;
            default:
                r = server->GetEntity("mainData", "e" + std::to_string(i % 16));
                break;
            }
            r->AddOnReadyDelegate(&drain, &SDrain::OnReadyCB);
        }
        while (drain.m_nDone < n)
            server->Update();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QueueThroughLocalBackend)->Arg(3000);

// Baseline: the same bodies parsed and stored by id, with no queue, no results, no frames.
static void BM_StoreBodiesDirectly(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::vector<std::pair<std::string, std::string>> store;
        for (int i = 0; i < n; ++i)
        {
            const std::string body = Body(i);
            const std::string id = "e" + std::to_string(i % 16);
            if (i % 3 != 2)
            {
                // Bodies that are stored are checked to be JSON, as the backend does.
                cJSON* json = cJSON_Parse(body.c_str());
                benchmark::DoNotOptimize(json);
                cJSON_Delete(json);
            }
            bool found = false;
            for (auto& item : store)
            {
                if (item.first == id)
                {
                    if (i % 3 != 2)
                        item.second = body;
                    found = true;
                    break;
                }
            }
            if (!found)
                store.emplace_back(id, body);
        }
        benchmark::DoNotOptimize(store);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StoreBodiesDirectly)->Arg(3000);

static void BM_UpdateNothingPending(benchmark::State& state)
{
    auto server = MakeLoggedInServer();
    for (auto _ : state)
        server->Update();
}
BENCHMARK(BM_UpdateNothingPending);

// Baseline: one virtual call that does nothing.
struct SIdle
{
    virtual ~SIdle() = default;
    virtual void Update() {}
};

static void BM_EmptyVirtualCall(benchmark::State& state)
{
    std::unique_ptr<SIdle> idle = std::make_unique<SIdle>();
    SIdle* volatile p = idle.get();
    for (auto _ : state)
        p->Update();
}
BENCHMARK(BM_EmptyVirtualCall);

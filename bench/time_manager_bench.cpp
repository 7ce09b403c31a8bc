// One tick of a time manager over a few thousand tickables, against a plain loop making the
// same virtual Tick calls; and a frame with no tick due, against adding the frame's time to a
// running total and checking it against the tick.
#include "system/core/VexaTimeMgr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
class CTickCounter : public IVexaTickable
{
public:
    void Tick() override { benchmark::DoNotOptimize(++m_ticks); }

private:
    long m_ticks = 0;
};

std::vector<std::unique_ptr<CTickCounter>> MakeCounters(int n)
{
    std::vector<std::unique_ptr<CTickCounter>> counters;
    for (int i = 0; i < n; ++i)
        counters.emplace_back(new CTickCounter());
    return counters;
}
} // namespace

static void BM_PlainLoopTick(benchmark::State& state)
{
    auto counters = MakeCounters(static_cast<int>(state.range(0)));
    std::vector<IVexaTickable*> tickables;
    for (auto& c : counters)
        tickables.push_back(c.get());
    for (auto _ : state)
    {
        for (IVexaTickable* t : tickables)
            t->Tick();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoopTick)->Arg(1000)->Arg(4000);

static void BM_TimeMgrTick(benchmark::State& state)
{
    auto counters = MakeCounters(static_cast<int>(state.range(0)));
    CVexaTimeMgr mgr;
    mgr.Init({1});
    mgr.Start();
    for (auto& c : counters)
        mgr.AddTickableObj(c.get());
    for (auto _ : state)
        mgr.Update(1.0f); // exactly one tick per frame
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimeMgrTick)->Arg(1000)->Arg(4000);

static void BM_TimeMgrFrameWithoutTick(benchmark::State& state)
{
    // The common frame of the game clock: 50 ms, no tick due.
    auto counters = MakeCounters(static_cast<int>(state.range(0)));
    CVexaTimeMgr mgr;
    mgr.Init({1});
    mgr.Start();
    for (auto& c : counters)
        mgr.AddTickableObj(c.get());
    for (auto _ : state)
    {
        mgr.Update(0.05f);
        if (mgr.GetAccumulatedTime() > 0.9f)
            mgr.Start();
    }
}
BENCHMARK(BM_TimeMgrFrameWithoutTick)->Arg(4000);

// Baseline: what a frame without a tick has to do at least, the time added up and checked.
static void BM_AccumulateAndCheckBaseline(benchmark::State& state)
{
    float accumulator = 0.0f;
    double total = 0.0;
    const float tick = 1.0f;
    for (auto _ : state)
    {
        float dt = 0.05f;
        benchmark::DoNotOptimize(dt);
        accumulator += dt;
        total += dt;
        if (accumulator >= tick)
            accumulator -= tick;
        if (accumulator > 0.9f)
            accumulator = 0.0f;
        benchmark::DoNotOptimize(accumulator);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_AccumulateAndCheckBaseline);

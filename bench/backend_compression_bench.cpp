// What gzipping an answer costs the loopback backend, by answer size, beside copying the same
// answer (the irreducible part of sending it). The counters give the bytes saved: below about
// 1 KB the time spent is more than the bytes saved are worth on a phone's connection, which is
// where the backend's threshold (kCompressMinBytes) comes from.
#include "Compression.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// An answer like the backend's: JSON entities with ids, numbers and texts.
std::string Answer(size_t bytes)
{
    std::string text = "[";
    int i = 0;
    while (text.size() + 80 < bytes)
    {
        text += (i ? "," : "") + std::string(R"({"id":"5f0c)") + std::to_string(1000 + i) +
                R"(a9","nick":"Player )" + std::to_string(i * 37 % 1000) + R"(","XP":)" + std::to_string(i * 11) +
                R"(,"userID":"u)" + std::to_string(i % 7) + "\"}";
        ++i;
    }
    text += "]";
    text.resize(bytes, ' ');
    return text;
}

void BM_GzipAnswer(benchmark::State& state)
{
    const std::string text = Answer(static_cast<size_t>(state.range(0)));
    std::string out;
    for (auto _ : state)
    {
        backend::Gzip(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_in"] = static_cast<double>(text.size());
    state.counters["bytes_saved"] = static_cast<double>(text.size()) - static_cast<double>(out.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GzipAnswer)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096)->Arg(16384)->Arg(65536);

void BM_CopyAnswer(benchmark::State& state)
{
    const std::string text = Answer(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        std::string out = text;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CopyAnswer)->Arg(64)->Arg(1024)->Arg(65536);
} // namespace

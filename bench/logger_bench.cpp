// Cost of one log line against formatting the same text alone.
#include "system/core/VexaLogger.h"

#include <android/log.h>
#include <benchmark/benchmark.h>

#include <cstdio>

static void BM_FormatOnly(benchmark::State& state)
{
    char buffer[4096];
    for (auto _ : state)
    {
        std::snprintf(buffer, sizeof(buffer), "match %d minute %d score %s", 7, 45, "2-1");
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_FormatOnly);

static void BM_VexaLoggerUnknownLevel(benchmark::State& state)
{
    // An unknown level skips the Android log; standard output is sent to /dev/null by the caller.
    kva_android::SetLogEcho(false);
    for (auto _ : state)
        VexaLogger("TRACE", "match %d minute %d score %s", 7, 45, "2-1");
}
BENCHMARK(BM_VexaLoggerUnknownLevel);

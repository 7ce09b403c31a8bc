// Loading every design table of the sample content set, next to reading the same files with stdio
// and parsing them with cJSON alone (the irreducible part of the load). Each benchmark reads and
// loads every table once before it is timed, so that none meets cold files or a cold allocator;
// the ratio benchmark times the two in turns in every iteration, so that both see the same
// machine and the same allocator. The load's budget is 1.1 times the parse: the ratio benchmark
// gives 1.06 to 1.09, and callgrind's instructions of the load against the parse's in it 1.09
// (docs/content.md, with the commands).
#include "content/GameContentMgr.h"
#include "support/ContentTables.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <kengine/FileUtils.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace
{
// Each table read whole with stdio and parsed; false (naming the table in error) when one
// cannot be read.
bool ReadAndParseEveryTable(std::string& text, std::string* error)
{
    for (const char* table : testsupport::kContentTables)
    {
        const std::string path = std::string(KESTROVA_ASSETS_DIR "/") + CGameContentMgr::kDesignPath + table;
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
        {
            *error = "cannot read " + path;
            return false;
        }
        std::fseek(file, 0, SEEK_END);
        text.resize(static_cast<std::size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        const std::size_t read = std::fread(&text[0], 1, text.size(), file);
        std::fclose(file);
        text.resize(read);
        cJSON* root = cJSON_Parse(text.c_str());
        benchmark::DoNotOptimize(root);
        cJSON_Delete(root);
    }
    return true;
}

// Every table loaded into the manager; false when a shipped table was refused.
bool LoadEveryTable(CGameContentMgr& content)
{
    content.Init(CGameContentMgr::TInitInfo());
    content.LoadDefinitions();
    benchmark::DoNotOptimize(content.GetDefinitions().size());
    return !content.HasRefusedTable();
}

// The source tables, the files in the page cache and the allocator's room made, as on every
// later pass; false, with the benchmark skipped, when a table cannot be read or loaded.
bool Warm(benchmark::State& state, CGameContentMgr& content, std::string& text)
{
    kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_ASSETS_DIR);
    std::string error;
    if (!ReadAndParseEveryTable(text, &error))
    {
        state.SkipWithError(error.c_str());
        return false;
    }
    if (!LoadEveryTable(content))
    {
        state.SkipWithError("a shipped table was refused");
        return false;
    }
    return true;
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_ContentLoadAll(benchmark::State& state)
{
    CGameContentMgr content;
    std::string text;
    if (!Warm(state, content, text))
        return;
    for (auto _ : state)
    {
        // The previous load's definitions go outside the timing: a load at start-up has none.
        state.PauseTiming();
        content.End();
        state.ResumeTiming();
        if (!LoadEveryTable(content))
        {
            state.SkipWithError("a shipped table was refused");
            break;
        }
    }
    content.End();
}
BENCHMARK(BM_ContentLoadAll)->Unit(benchmark::kMicrosecond);

void BM_StdioAndCJsonParseBaseline(benchmark::State& state)
{
    CGameContentMgr content;
    std::string text;
    if (!Warm(state, content, text))
        return;
    content.End();
    std::string error;
    for (auto _ : state)
    {
        if (!ReadAndParseEveryTable(text, &error))
        {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_StdioAndCJsonParseBaseline)->Unit(benchmark::kMicrosecond);

// The load and the parse in turns in each iteration, each on the thread's CPU clock:
// "ratio" is the load's time over the parse's, the figure the budget is stated in.
void BM_ContentLoadOverParse(benchmark::State& state)
{
    CGameContentMgr content;
    std::string text;
    if (!Warm(state, content, text))
        return;
    std::string error;
    double parse = 0.0;
    double load = 0.0;
    bool loadFirst = false;
    for (auto _ : state)
    {
        // The previous load's definitions go before the clocks start (a load at start-up has
        // none), and the two take turns at going first, so that each meets the allocator as the
        // other left it as often.
        content.End();
        loadFirst = !loadFirst;
        bool ok = true;
        for (int turn = 0; turn < 2 && ok; ++turn)
        {
            const bool loading = (turn == 0) == loadFirst;
            const double start = ThreadSeconds();
            ok = loading ? LoadEveryTable(content) : ReadAndParseEveryTable(text, &error);
            (loading ? load : parse) += ThreadSeconds() - start;
            if (!ok && loading)
                error = "a shipped table was refused";
        }
        if (!ok)
        {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    content.End();
    state.counters["parse_us"] = benchmark::Counter(parse * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["load_us"] = benchmark::Counter(load * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = parse > 0.0 ? load / parse : 0.0;
}
BENCHMARK(BM_ContentLoadOverParse)->Unit(benchmark::kMicrosecond);
} // namespace

// The data manager's local load and save of a generated game of 1, 10 and 40 times the sample
// player's cards and items (tests/support/BigGame.h), each beside what cJSON alone does with the
// same text: cJSON_Parse for the load, cJSON_PrintUnformatted of the parsed tree for the save.
// The load should stay within 3 times its baseline and the save within 1.5 times at every size,
// the ratio not growing with the size (a quadratic walk of the arrays shows as a ratio that does).
#include "support/BigGame.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <map>
#include <memory>
#include <utility>

namespace
{
// One game per size, made once: generating it is not what is measured. The last one is kept to
// the exit on purpose: destroyed among the statics it would restore the engine's resource root
// after that string was gone.
testsupport::CBigGame* Game(benchmark::State& state)
{
    static auto& games = *new std::map<int, std::unique_ptr<testsupport::CBigGame>>();
    const int scale = static_cast<int>(state.range(0));
    auto found = games.find(scale);
    if (found == games.end())
    {
        // One world at a time: the data services are process-wide.
        games.clear();
        found = games.emplace(scale, std::make_unique<testsupport::CBigGame>(scale)).first;
    }
    testsupport::CBigGame* game = found->second.get();
    if (!game->Ok() || game->Text().empty())
    {
        state.SkipWithError("the big game could not be made");
        return nullptr;
    }
    state.counters["main_data_bytes"] = static_cast<double>(game->Text().size());
    return game;
}

void BM_BigGameLoad(benchmark::State& state)
{
    testsupport::CBigGame* game = Game(state);
    if (game == nullptr)
        return;
    for (auto _ : state)
    {
        if (!game->Load(game->Text()))
        {
            state.SkipWithError("the big game did not load");
            break;
        }
    }
}

void BM_BigGameParseBaseline(benchmark::State& state)
{
    testsupport::CBigGame* game = Game(state);
    if (game == nullptr)
        return;
    for (auto _ : state)
    {
        cJSON* tree = cJSON_Parse(game->Text().c_str());
        benchmark::DoNotOptimize(tree);
        cJSON_Delete(tree);
    }
}

void BM_BigGameSave(benchmark::State& state)
{
    testsupport::CBigGame* game = Game(state);
    if (game == nullptr || !game->Load(game->Text()))
    {
        state.SkipWithError("the big game did not load");
        return;
    }
    for (auto _ : state)
    {
        const std::string text = game->Save();
        if (text.empty())
        {
            state.SkipWithError("the big game did not save");
            break;
        }
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_BigGamePrintBaseline(benchmark::State& state)
{
    testsupport::CBigGame* game = Game(state);
    if (game == nullptr)
        return;
    cJSON* tree = cJSON_Parse(game->Text().c_str());
    for (auto _ : state)
    {
        char* printed = cJSON_PrintUnformatted(tree);
        benchmark::DoNotOptimize(printed);
        cJSON_free(printed);
    }
    cJSON_Delete(tree);
}

// By size, so that each game is made once.
const bool g_registered = []
{
    for (int scale : {1, 10, 40})
    {
        for (const auto& bench : {std::make_pair("BM_BigGameLoad", &BM_BigGameLoad),
                                  std::make_pair("BM_BigGameParseBaseline", &BM_BigGameParseBaseline),
                                  std::make_pair("BM_BigGameSave", &BM_BigGameSave),
                                  std::make_pair("BM_BigGamePrintBaseline", &BM_BigGamePrintBaseline)})
            benchmark::RegisterBenchmark(bench.first, bench.second)->Arg(scale)->Unit(benchmark::kMillisecond);
    }
    return true;
}();
} // namespace

// Loading every design table of the sample content set, next to reading the same files with stdio
// and parsing them with cJSON alone (the irreducible part of the load).
#include "content/GameContentMgr.h"
#include "support/ContentTables.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <kengine/FileUtils.h>

#include <cstdio>
#include <string>

namespace
{
void UseSourceAssets()
{
    kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_ASSETS_DIR);
}

void BM_ContentLoadAll(benchmark::State& state)
{
    UseSourceAssets();
    CGameContentMgr content;
    for (auto _ : state)
    {
        content.Init(CGameContentMgr::TInitInfo());
        content.LoadDefinitions();
        if (content.HasRefusedTable())
        {
            state.SkipWithError("a shipped table was refused");
            break;
        }
        benchmark::DoNotOptimize(content.GetDefinitions().size());
    }
    content.End();
}
BENCHMARK(BM_ContentLoadAll);

// Each table read whole with stdio and parsed; a table that cannot be read fails the run.
void BM_StdioAndCJsonParseBaseline(benchmark::State& state)
{
    std::string text;
    for (auto _ : state)
    {
        for (const char* table : testsupport::kContentTables)
        {
            const std::string path = std::string(KESTROVA_ASSETS_DIR "/") + CGameContentMgr::kDesignPath + table;
            FILE* file = std::fopen(path.c_str(), "rb");
            if (file == nullptr)
            {
                state.SkipWithError(("cannot read " + path).c_str());
                return;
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
    }
}
BENCHMARK(BM_StdioAndCJsonParseBaseline);
} // namespace

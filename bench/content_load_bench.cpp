// Loading the whole sample content set, next to reading and parsing the same 42 files with
// cJSON alone (the irreducible part of the load).
#include "content/GameContentMgr.h"
#include "support/ContentTables.h"
#include "system/Utils.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <kengine/FileUtils.h>

#include <string>

namespace
{
// The assets directory of the source tree this file belongs to.
void UseSourceAssets()
{
    std::string file = __FILE__;
    std::string root = file.substr(0, file.rfind("/bench/")) + "/assets";
    kengine::FileUtils::getInstance()->setResourceRoot(root);
}

void BM_ContentLoadAll(benchmark::State& state)
{
    UseSourceAssets();
    CGameContentMgr content;
    for (auto _ : state)
    {
        content.Init(CGameContentMgr::TInitInfo());
        content.LoadDefinitions();
        benchmark::DoNotOptimize(content.GetDefinitions().size());
    }
    content.End();
}
BENCHMARK(BM_ContentLoadAll);

void BM_CJsonParseOnly(benchmark::State& state)
{
    UseSourceAssets();
    std::string text;
    for (auto _ : state)
    {
        for (const char* table : testsupport::kContentTables)
        {
            Utils::ReadFileContents(std::string(CGameContentMgr::kDesignPath) + table, text);
            cJSON* root = cJSON_Parse(text.c_str());
            benchmark::DoNotOptimize(root);
            cJSON_Delete(root);
        }
    }
}
BENCHMARK(BM_CJsonParseOnly);
} // namespace

// Saving and loading the local store with a large main-data snapshot, next to printing and
// parsing the same JSON with cJSON alone.
#include "kengine/FileUtils.h"
#include "server/VexaKeyValueStore.h"

#include <android/log.h>
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// A main-data snapshot of invented cards and buildings, a few hundred kilobytes as JSON.
std::string BigMainData()
{
    cJSON* root = cJSON_CreateObject();
    cJSON_AddStringToObject(root, "teamName", "Quenbrook Larks");
    cJSON* cards = cJSON_AddArrayToObject(root, "cards");
    for (int i = 0; i < 2500; ++i)
    {
        cJSON* card = cJSON_CreateObject();
        cJSON_AddNumberToObject(card, "OBJTYPE", 101);
        cJSON_AddNumberToObject(card, "cardId", i);
        cJSON_AddNumberToObject(card, "defId", 1000 + i % 300);
        cJSON_AddStringToObject(card, "nick", "Jugador de prueba");
        cJSON_AddNumberToObject(card, "level", i % 50);
        cJSON_AddNumberToObject(card, "xp", i * 37.5);
        cJSON_AddBoolToObject(card, "isNew", i % 7 == 0);
        cJSON_AddItemToArray(cards, card);
    }
    cJSON_AddNumberToObject(root, "VERSION_DATA", 21);
    cJSON_AddNumberToObject(root, "OBJTYPE", 100);
    char* text = cJSON_PrintUnformatted(root);
    std::string out = text;
    cJSON_free(text);
    cJSON_Delete(root);
    return out;
}

class DataDir
{
public:
    DataDir()
    {
        char pattern[] = "/tmp/kestrova_bench_XXXXXX";
        m_path = mkdtemp(pattern);
        kengine::FileUtils::getInstance()->setWritablePath(m_path);
        kva_android::SetLogEcho(false);
    }
    ~DataDir() { std::filesystem::remove_all(m_path); }

private:
    std::string m_path;
};

void BM_StoreSaveToFile(benchmark::State& state)
{
    DataDir dir;
    const std::string mainData = BigMainData();
    std::unique_ptr<CVexaKeyValueStore> store(CVexaKeyValueStore::CreateAndInit({"GameData.dat"}));
    store->SetValueForKey("mainData", mainData);
    store->SetValueForKey("lastUserID", "u-2002");
    for (auto _ : state)
        store->SaveToFile();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_StoreSaveToFile)->Unit(benchmark::kMillisecond);

void BM_StoreInitFromFile(benchmark::State& state)
{
    DataDir dir;
    const std::string mainData = BigMainData();
    {
        std::unique_ptr<CVexaKeyValueStore> store(CVexaKeyValueStore::CreateAndInit({"GameData.dat"}));
        store->SetValueForKey("mainData", mainData);
        store->SaveToFile();
    }
    std::unique_ptr<CVexaKeyValueStore> store(CVexaKeyValueStore::CreateAndInit({"GameData.dat"}));
    for (auto _ : state)
    {
        store->Init({"GameData.dat"});
        benchmark::DoNotOptimize(store->GetStringForKey("mainData", "").size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_StoreInitFromFile)->Unit(benchmark::kMillisecond);

// Baseline: the irreducible JSON work of a save and a load.
void BM_CJsonPrintAndParseBaseline(benchmark::State& state)
{
    const std::string mainData = BigMainData();
    for (auto _ : state)
    {
        cJSON* root = cJSON_CreateObject();
        cJSON_AddStringToObject(root, "mainData", mainData.c_str());
        char* printed = cJSON_PrintUnformatted(root);
        cJSON_Delete(root);
        cJSON* back = cJSON_Parse(printed);
        benchmark::DoNotOptimize(back);
        cJSON_Delete(back);
        cJSON_free(printed);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_CJsonPrintAndParseBaseline)->Unit(benchmark::kMillisecond);
} // namespace

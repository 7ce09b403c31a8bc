// Saving and loading the local store with a large main-data snapshot, each next to the
// irreducible part of the same work: printing the store's tree with cJSON (and, for the file,
// writing it atomically: a temporary file, fsync, rename and the folder's fsync), and reading
// the same bytes back and parsing them.
#include "kengine/FileUtils.h"
#include "server/VexaKeyValueStore.h"
#include "support/MemoryStore.h"

#include <android/log.h>
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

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
        // The definitions repeat every 300 cards: card 299 gets 1299 and card 300 gets 1000 again,
        // so many cards share one defId.
        cJSON_AddNumberToObject(card, "defId", 1000 + i % 300);
        cJSON_AddStringToObject(card, "nick", "Jugador de prueba");
        cJSON_AddNumberToObject(card, "level", i % 50);
        // Odd cards get a fraction and even ones a whole number (37.5 for card 1, 75 for card 2),
        // so the printer has to format both kinds.
        cJSON_AddNumberToObject(card, "xp", i * 37.5);
        cJSON_AddBoolToObject(card, "isNew", i % 7 == 0);
        // The array owns the card from here on, so deleting the root frees it as well.
        cJSON_AddItemToArray(cards, card);
    }
    cJSON_AddNumberToObject(root, "VERSION_DATA", 21);
    cJSON_AddNumberToObject(root, "OBJTYPE", 100);
    char* text = cJSON_PrintUnformatted(root);
    // The copy has to be made before the free below, since the printed buffer belongs to cJSON's
    // allocator.
    std::string out = text;
    cJSON_free(text);
    cJSON_Delete(root);
    return out;
}

// The entries of the store in every benchmark.
const char* const kLastUser = "u-2002";

// The store's tree as cJSON would hold it: one string per key.
cJSON* StoreTree(const std::string& mainData)
{
    cJSON* root = cJSON_CreateObject();
    cJSON_AddStringToObject(root, "lastUserID", kLastUser);
    // The snapshot goes in as a string, not as a subtree, so printing escapes every quote in it:
    // {"teamName" becomes {\"teamName\". cJSON copies the text, and the caller must delete the
    // returned tree.
    cJSON_AddStringToObject(root, "mainData", mainData.c_str());
    return root;
}

// A temporary folder that lives as long as the object and is the engine's writable path meanwhile.
// Declare it before any store that uses it: locals are destroyed in reverse order, so the store is
// gone before the folder is removed.
class DataDir
{
public:
    DataDir()
    {
        // mkdtemp replaces the six X characters in place, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/kestrova_bench_XXXXXX";
        m_path = mkdtemp(pattern);
        // File names are appended to this path without a separator, so the slash must stay.
        m_path += "/";
        kengine::FileUtils::getInstance()->setWritablePath(m_path);
        kva_android::SetLogEcho(false);
    }
    ~DataDir() { std::filesystem::remove_all(m_path); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Sets the same two keys and values as StoreTree, which keeps the store and its baselines working
// on equal content.
void FillStore(CVexaKeyValueStore& store, const std::string& mainData)
{
    store.SetValueForKey("mainData", mainData);
    store.SetValueForKey("lastUserID", kLastUser);
}

void BM_StoreSaveInMemory(benchmark::State& state)
{
    const std::string mainData = BigMainData();
    MemoryStore store;
    FillStore(store, mainData);
    for (auto _ : state)
        store.SaveToFile();
    // Counts the snapshot before escaping, not the bytes printed. The other benchmarks count the
    // same size, so their rates can be compared.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_StoreSaveInMemory)->Unit(benchmark::kMillisecond);

void BM_CJsonPrintBaseline(benchmark::State& state)
{
    const std::string mainData = BigMainData();
    cJSON* tree = StoreTree(mainData);
    // Kept outside the loop so that later passes reuse its capacity.
    std::string file;
    for (auto _ : state)
    {
        char* printed = cJSON_PrintUnformatted(tree);
        file = printed;
        cJSON_free(printed);
        benchmark::DoNotOptimize(file.data());
    }
    cJSON_Delete(tree);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_CJsonPrintBaseline)->Unit(benchmark::kMillisecond);

void BM_StoreSaveToFile(benchmark::State& state)
{
    DataDir dir;
    const std::string mainData = BigMainData();
    std::unique_ptr<CVexaKeyValueStore> store(CVexaKeyValueStore::CreateAndInit({"GameData.dat"}));
    FillStore(*store, mainData);
    for (auto _ : state)
        store->SaveToFile();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_StoreSaveToFile)->Unit(benchmark::kMillisecond);

// The text written as the store must write it: whole or not at all, and on the disk.
bool WriteAtomically(const std::string& folder, const std::string& name, const char* text, std::size_t size)
{
    const std::string path = folder + name;
    const std::string temp = path + ".tmp";
    // The temporary file sits beside its target because rename replaces atomically only within one
    // filesystem. O_TRUNC discards what an interrupted write may have left.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure and is not continued. The fsync comes before the rename,
    // or a crash could leave the final name on incomplete data.
    bool ok = ::write(fd, text, size) == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when the write
    // has already failed.
    ok = ::close(fd) == 0 && ok;
    // Reached with ok false, the rename is skipped and the previous file keeps its content.
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    // The rename changes the folder, so the folder is synced too for the new entry to survive a
    // crash.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return ok;
}

void BM_CJsonPrintAndFsyncedWriteBaseline(benchmark::State& state)
{
    DataDir dir;
    const std::string mainData = BigMainData();
    cJSON* tree = StoreTree(mainData);
    for (auto _ : state)
    {
        char* printed = cJSON_PrintUnformatted(tree);
        const bool ok = WriteAtomically(dir.Path(), "GameData.dat", printed, std::strlen(printed));
        cJSON_free(printed);
        if (!ok)
        {
            state.SkipWithError("cannot write");
            // SkipWithError does not leave the loop by itself. The printed text is already freed
            // here, and the tree is deleted after the loop.
            break;
        }
    }
    cJSON_Delete(tree);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_CJsonPrintAndFsyncedWriteBaseline)->Unit(benchmark::kMillisecond);

void BM_StoreInitFromFile(benchmark::State& state)
{
    DataDir dir;
    const std::string mainData = BigMainData();
    {
        // This store exists only to write the file; the block ends its life before the measured
        // one is created.
        std::unique_ptr<CVexaKeyValueStore> store(CVexaKeyValueStore::CreateAndInit({"GameData.dat"}));
        FillStore(*store, mainData);
        store->SaveToFile();
    }
    std::unique_ptr<CVexaKeyValueStore> store(CVexaKeyValueStore::CreateAndInit({"GameData.dat"}));
    for (auto _ : state)
    {
        // The same object is initialised again on each pass, so creating and destroying a store is
        // not in the measured time.
        store->Init({"GameData.dat"});
        // Whether the entry is there, without the copy a getter makes.
        benchmark::DoNotOptimize(store->CheckKeyValue("mainData"));
    }
    // The full comparison copies the large value, so it waits until the timing is over.
    if (store->GetStringForKey("mainData", "") != mainData)
        state.SkipWithError("the store did not read back what it saved");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_StoreInitFromFile)->Unit(benchmark::kMillisecond);

// The same entries read from a file of the same size and parsed, each value kept by its key.
void BM_ReadAndParseBaseline(benchmark::State& state)
{
    DataDir dir;
    const std::string mainData = BigMainData();
    const std::string path = dir.Path() + "GameData.dat";
    {
        cJSON* tree = StoreTree(mainData);
        char* printed = cJSON_PrintUnformatted(tree);
        WriteAtomically(dir.Path(), "GameData.dat", printed, std::strlen(printed));
        cJSON_free(printed);
        cJSON_Delete(tree);
    }
    std::map<std::string, std::string> values;
    std::string text;
    for (auto _ : state)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
        {
            state.SkipWithError("cannot read");
            break;
        }
        std::fseek(file, 0, SEEK_END);
        text.resize(static_cast<std::size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        // Shrinks the text to the bytes really read, in case fread returns fewer than the size
        // found by seeking.
        text.resize(std::fread(&text[0], 1, text.size(), file));
        std::fclose(file);
        // The length includes the terminating null that c_str() provides, because the last
        // argument makes cJSON require one after the value: 10 bytes of text are passed as 11.
        // Trailing characters other than whitespace make the parse fail.
        cJSON* root = cJSON_ParseWithLengthOpts(text.c_str(), text.size() + 1, nullptr, 1);
        // Emptied on each pass so that the entries are inserted anew instead of assigned over the
        // old ones.
        values.clear();
        // A failed parse gives a null root, and the loop then runs zero times.
        for (const cJSON* item = root != nullptr ? root->child : nullptr; item != nullptr; item = item->next)
            if (cJSON_IsString(item))
                values[item->string] = item->valuestring;
        // The map holds its own copies of keys and values, so the tree can go before they are
        // used; a null root is accepted.
        cJSON_Delete(root);
        benchmark::DoNotOptimize(values["mainData"].size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mainData.size()));
}
BENCHMARK(BM_ReadAndParseBaseline)->Unit(benchmark::kMillisecond);
} // namespace

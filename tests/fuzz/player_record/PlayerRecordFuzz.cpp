// The saved game as the local copy or the server hands it back: a main data text, read over the
// shipped design tables so the player's cards, team, locker, modifiers and league are read in
// full. A record that loads prints a text that loads back to the same text; nothing raised
// reaches the fatal exception event.
#include "FuzzInput.h"

#include "content/GameContentMgr.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "logic/GameRandomizer.h"
#include "server/DataSnapshot.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaException.h"

#include "kengine/FileUtils.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>

namespace
{
const char* const kOwner = "fuzz-user";

struct SWorld
{
    SWorld()
    {
        kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_SOURCE_DIR "/assets");
        content.Init(CGameContentMgr::TInitInfo());
        content.LoadDefinitions();
        mgr.Init(CGameDataMgr::TInitInfo());
        mgr.SetLoadOwner(kOwner);
        fatal.Link(CVexaException::ms_eOnException, this, &SWorld::OnExceptionCB);
    }
    // Any fatal exception that escapes a load ends the run.
    void OnExceptionCB(CVexaException* e)
    {
        fprintf(stderr, "a fatal exception escaped the saved game's load: %s\n", e->what());
        abort();
    }

    CGameContentMgr content;
    CGameRandomizer randomizer;
    CGameDataMgr mgr;
    TVexaEvent<CVexaException>::TLink fatal;
};

// The saved text; with withoutIdCounter, the id counter is left out (a load makes the mail
// manager anew, which takes the next id, so the counter grows by one on every load).
std::string Print(const CMainData& main, bool withoutIdCounter)
{
    CDataSnapshot snapshot;
    snapshot.SaveKeyObject(main);
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(main.GetStorageKey());
    if (record == nullptr)
        return std::string();
    cJSON* node = cJSON_Duplicate(record->GetNode(), 1);
    if (withoutIdCounter)
        cJSON_DeleteItemFromObject(node, "nextDataID");
    char* text = cJSON_PrintUnformatted(node);
    const std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    cJSON_Delete(node);
    return out;
}

// The text loaded into a new main data held by the manager; null when it does not load.
CMainData* Load(SWorld& world, const std::string& text)
{
    CMainData* main = new CMainData();
    world.mgr.SetMainData(main);
    if (CVexaStorageMgr::LoadObjectFromText(*main, kOwner, text))
        return main;
    world.mgr.SetMainData(nullptr);
    return nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SWorld world;
    world.randomizer.GetGenerator().SetState(7);
    const CMainData* main = Load(world, fuzzsupport::Text(data, size));
    if (main == nullptr)
        return 0;
    const std::string once = Print(*main, false);
    const std::string compared = Print(*main, true);
    const CMainData* again = Load(world, once);
    if (again == nullptr)
    {
        fprintf(stderr, "what the saved game wrote does not load back:\n%s\n", once.c_str());
        abort();
    }
    const std::string twice = Print(*again, true);
    if (twice != compared)
    {
        fprintf(stderr, "a second save differs from the first:\n%s\n%s\n", compared.c_str(), twice.c_str());
        abort();
    }
    world.mgr.SetMainData(nullptr);
    return 0;
}

// Team quality over a saved game's selected team (the local copy or the server's): the saved
// game is read over the shipped design tables and its team's quality, potential and published
// quality computed with and without power-ups and bench. Slot numbers, card types and counts
// come from the record: none may reach undefined behaviour (the sanitizer run replays this).
#include "FuzzInput.h"

#include "content/GameContentMgr.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/TeamData.h"
#include "logic/GameRandomizer.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaException.h"

#include "kengine/FileUtils.h"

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
    void OnExceptionCB(CVexaException* e)
    {
        fprintf(stderr, "a fatal exception escaped the team's quality: %s\n", e->what());
        abort();
    }

    CGameContentMgr content;
    CGameRandomizer randomizer;
    CGameDataMgr mgr;
    TVexaEvent<CVexaException>::TLink fatal;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SWorld world;
    world.randomizer.GetGenerator().SetState(7);
    CMainData* main = new CMainData();
    world.mgr.SetMainData(main);
    if (CVexaStorageMgr::LoadObjectFromText(*main, kOwner, fuzzsupport::Text(data, size)))
    {
        const CGameWorldData* game = main->GetWorldData();
        const CGamePlayerData* player = game != nullptr ? game->GetPlayerData() : nullptr;
        const CTeamData* team = player != nullptr ? player->GetSelectedTeam() : nullptr;
        for (const bool withoutPowerUps : {false, true})
            for (const bool withBench : {false, true})
                (void)CTeamData::GetTeamQuality(team, withoutPowerUps, withBench).GetTotal();
        (void)CTeamData::GetMaxTeamPotential(team);
        (void)CSharedTeamData::PublishedQuality(team);
    }
    world.mgr.SetMainData(nullptr);
    return 0;
}

// The start-up road and the save, end to end, on both backends: a fresh installation gets a
// device account and a new game, and a change saved in the first run is there in the second,
// from the local copy or from the backend alone.
#include "E2ETestSupport.h"

#include "data/CardData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "server/VexaKeyValueStore.h"

#include <cjson/cJSON.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using e2etest::EBackend;

class GameServiceE2ETest : public e2etest::E2ETest, public ::testing::WithParamInterface<EBackend>
{
};

TEST_P(GameServiceE2ETest, FreshInstallCreatesTheGameAndTheNextRunLoadsIt)
{
    const std::string userId = FirstRunWithChange(GetParam());
    ASSERT_FALSE(userId.empty());
    ASSERT_NO_FATAL_FAILURE(SaveToServer());
    EXPECT_NE(Service().GetKeyValueStore()->GetStringForKey("mainData", ""), "");
    EndRun();

    SecondRunLoadsTheSavedGame(GetParam(), userId, false);
}

TEST_P(GameServiceE2ETest, TheServerCopyAloneBringsTheGameBack)
{
    const std::string userId = FirstRunWithChange(GetParam());
    ASSERT_FALSE(userId.empty());
    ASSERT_NO_FATAL_FAILURE(SaveToServer());
    EndRun();

    SecondRunLoadsTheSavedGame(GetParam(), userId, true);
}

// A garbled "GameData.dat" keeps the device account: its backup generation logs the same user
// in (not a new account), and the garbled file is kept aside.
TEST_P(GameServiceE2ETest, AGarbledLocalSaveKeepsTheDeviceAccount)
{
    const std::string userId = FirstRunWithChange(GetParam());
    ASSERT_FALSE(userId.empty());
    ASSERT_NO_FATAL_FAILURE(SaveToServer());
    EndRun();
    {
        std::ofstream garbage(m_dataDir + "GameData.dat", std::ios::binary | std::ios::trunc);
        garbage << "\x01garbage, not a save";
    }

    SecondRunLoadsTheSavedGame(GetParam(), userId, true);
    EXPECT_TRUE(std::filesystem::exists(m_dataDir + "GameData.dat.corrupt"));
}

// The player's data of the running game, and its record as text.
CGamePlayerData* Player(CGameService& service)
{
    CGameWorldData* world = service.GetDataMgr() != nullptr ? service.GetDataMgr()->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}

// The record without the card energy and its time stamp: the player facade brings card energy
// up to date when the game starts, and a REST run may take a second between save and load.
std::string Record(const CGamePlayerData& player)
{
    CDataSnapshot::CObjectItemHandler handler(player);
    cJSON* record = cJSON_Duplicate(handler.GetNode(), 1);
    cJSON_DeleteItemFromObject(record, "lastEnertyTS");
    const cJSON* card = nullptr;
    cJSON_ArrayForEach(card, cJSON_GetObjectItem(record, "cards"))
        cJSON_DeleteItemFromObject(const_cast<cJSON*>(card), "energyLevel");
    char* text = cJSON_PrintUnformatted(record);
    std::string out = text;
    cJSON_free(text);
    cJSON_Delete(record);
    return out;
}

TEST_P(GameServiceE2ETest, ANewPlayerComesFromTheDesignTablesAndComesBackWhole)
{
    const std::string userId = FirstRunWithChange(GetParam());
    ASSERT_FALSE(userId.empty());
    CGamePlayerData* player = Player(Service());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetLevel(), 1);
    EXPECT_EQ(player->GetCoins(), 5000) << "the sample player definition's start";
    EXPECT_EQ(player->GetItemAmount(137), 3);
    ASSERT_NE(player->GetSelectedTeam(), nullptr);
    EXPECT_EQ(player->GetSelectedTeam()->GetDefID(), 7901);
    EXPECT_TRUE(player->GetSelectedTeam()->IsFullAligned());
    player->AddXp(150);
    player->AddCoins(-250, -1, "");
    player->GetCard(3005)->AddEnergyLevel(-20.0f);
    const std::string saved = Record(*player);
    ASSERT_NO_FATAL_FAILURE(SaveToServer());
    EndRun();

    for (bool fromServer : {false, true})
    {
        SecondRunLoadsTheSavedGame(GetParam(), userId, fromServer);
        CGamePlayerData* loaded = Player(Service());
        ASSERT_NE(loaded, nullptr) << fromServer;
        EXPECT_EQ(loaded->GetLevel(), 2) << fromServer;
        EXPECT_EQ(loaded->GetCoins(), 4750) << fromServer;
        EXPECT_EQ(Record(*loaded), saved) << fromServer;
        EXPECT_NEAR(loaded->GetCard(3005)->GetEnergyLevel(), 80.0f, 1.0f) << fromServer;
        ASSERT_NE(loaded->GetSelectedTeam(), nullptr) << fromServer;
        EXPECT_EQ(loaded->GetSelectedTeam()->GetSlotCard(3), loaded->GetCard(3005)) << fromServer;
        EndRun();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, GameServiceE2ETest, ::testing::Values(EBackend::Local, EBackend::Rest),
                         [](const ::testing::TestParamInfo<EBackend>& info)
                         { return std::string(info.param == EBackend::Local ? "Local" : "Rest"); });

} // namespace

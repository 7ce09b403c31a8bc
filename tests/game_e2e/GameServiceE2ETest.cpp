// The start-up road and the save, end to end, on both backends: a fresh installation gets a
// device account and a new game, and a change saved in the first run is there in the second,
// from the local copy or from the backend alone.
#include "E2ETestSupport.h"

#include "server/VexaKeyValueStore.h"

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

INSTANTIATE_TEST_SUITE_P(Backends, GameServiceE2ETest, ::testing::Values(EBackend::Local, EBackend::Rest),
                         [](const ::testing::TestParamInfo<EBackend>& info)
                         { return std::string(info.param == EBackend::Local ? "Local" : "Rest"); });

} // namespace

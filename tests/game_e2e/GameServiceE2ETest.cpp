// The start-up road and the save, end to end, on both backends: a fresh installation gets a
// device account and a new game, and a change saved in the first run is there in the second,
// from the local copy or from the backend alone.
#include "E2ETestSupport.h"

#include "server/VexaKeyValueStore.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Backends, GameServiceE2ETest, ::testing::Values(EBackend::Local, EBackend::Rest),
                         [](const ::testing::TestParamInfo<EBackend>& info)
                         { return std::string(info.param == EBackend::Local ? "Local" : "Rest"); });

} // namespace

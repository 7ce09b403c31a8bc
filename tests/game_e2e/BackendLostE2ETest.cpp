// The loopback backend goes away in the middle of a forced save: the connection-lost popup comes
// up, the save waits, and once the backend is back on the same port and data the popup's retry
// finishes the save; a later run loads the change from the backend alone.
#include "E2ETestSupport.h"

#include "view/gui/CustomButton.h"

#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using e2etest::CResultWatch;
using e2etest::EBackend;

class BackendLostE2ETest : public e2etest::E2ETest
{
};

TEST_F(BackendLostE2ETest, BackendStoppedMidSaveRetriesFromThePopupAndLosesNothing)
{
    const std::string userId = FirstRunWithChange(EBackend::Rest);
    ASSERT_FALSE(userId.empty());

    CResultWatch save(Service().SaveGameData(true));
    StopBackend();
    ASSERT_TRUE(
        PumpUntil([this] { return Service().GetPopupScope() == CGameService::ePopupScopeConnectionLost; }));
    EXPECT_TRUE(Service().IsActivityPaused());
    EXPECT_FALSE(save.fired) << "the save waits for the backend";
    ASSERT_NE(dynamic_cast<CCustomButton*>(Find("reintentarBtn")), nullptr) << "the connection-lost popup is up";

    ASSERT_NO_FATAL_FAILURE(StartBackend());
    // A request sent before the backend went away may report its failure only after the retry,
    // and brings the popup up again: the player presses retry each time it shows.
    int retries = 0;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            auto* again = dynamic_cast<CCustomButton*>(Find("reintentarBtn"));
            if (again != nullptr && !save.fired)
            {
                ++retries;
                EXPECT_TRUE(kengine::TestDriver::tap(again->GetInnerButton()));
            }
            return save.fired;
        }));
    EXPECT_GE(retries, 1);
    EXPECT_LE(retries, 3) << "each request lost with the backend fails once";
    EXPECT_EQ(save.status, eLatentSucceeded) << "code " << save.error;
    EXPECT_EQ(Service().GetPopupScope(), CGameService::ePopupScopeNone);
    EXPECT_FALSE(Service().IsActivityPaused());
    EXPECT_EQ(Find("reintentarBtn"), nullptr);
    EndRun();

    SecondRunLoadsTheSavedGame(EBackend::Rest, userId, true);
}
} // namespace

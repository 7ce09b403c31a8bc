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
    kengine::Node* retry = Find("reintentarBtn");
    ASSERT_NE(retry, nullptr) << "the connection-lost popup is up";
    auto* button = dynamic_cast<CCustomButton*>(retry);
    ASSERT_NE(button, nullptr);

    ASSERT_NO_FATAL_FAILURE(StartBackend());
    EXPECT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
    ASSERT_TRUE(Pump(save));
    EXPECT_EQ(save.status, eLatentSucceeded) << "code " << save.error;
    EXPECT_EQ(Service().GetPopupScope(), CGameService::ePopupScopeNone);
    EXPECT_FALSE(Service().IsActivityPaused());
    EXPECT_EQ(Find("reintentarBtn"), nullptr);
    EndRun();

    SecondRunLoadsTheSavedGame(EBackend::Rest, userId, true);
}
} // namespace

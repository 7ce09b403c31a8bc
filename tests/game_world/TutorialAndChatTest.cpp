// The smallest tutorial manager (saving allowed without a tutorial) and the chat managers' start
// before Init.
#include "logic/ChatMgr.h"
#include "logic/TutorialMgr.h"

#include "support/ResultSpies.h"

#include <gtest/gtest.h>


namespace
{
TEST(TutorialMgrTest, SavingIsAllowedWithoutAManagerAndAfterInit)
{
    EXPECT_EQ(nullptr, CTutorialMgr::GetInstance());
    EXPECT_TRUE(CTutorialMgr::IsGameSaveAllowed());
    {
        CTutorialMgr tutorial;
        EXPECT_EQ(&tutorial, CTutorialMgr::GetInstance());
        // Constructed but not initialised: its flag is not set yet.
        EXPECT_FALSE(CTutorialMgr::IsGameSaveAllowed());
        ASSERT_TRUE(tutorial.Init(CGameObject::TInitInfoBase()));
        EXPECT_TRUE(tutorial.IsSaveAllowed());
        EXPECT_TRUE(CTutorialMgr::IsGameSaveAllowed());
        EXPECT_FALSE(tutorial.IsAnyTutorialRunning());
        EXPECT_EQ(nullptr, tutorial.GetLastAction());
    }
    EXPECT_EQ(nullptr, CTutorialMgr::GetInstance());
    EXPECT_TRUE(CTutorialMgr::IsGameSaveAllowed());
}

// Without Init (before the game service's start, after its end) a start is refused at once.
TEST(ChatMgrTest, StartIsRefusedBeforeInitAndAfterEnd)
{
    CChatMgr global;
    CAssocChatMgr assoc;
    for (CVexaLatentResult* early : {global.StartChat(), assoc.StartChat()})
    {
        EXPECT_TRUE(early->IsFailed());
        EXPECT_EQ(-1, early->GetErrorCode());
    }
    EXPECT_FALSE(global.IsStarted());
    ASSERT_TRUE(global.Init(CGameObject::TInitInfoBase()));
    global.End();
    EXPECT_TRUE(global.StartChat()->IsFailed());
}
} // namespace

// The smallest tutorial and chat managers: saving allowed without a tutorial, chats that start
// with nothing to show.
#include "logic/ChatMgr.h"
#include "logic/TutorialMgr.h"

#include "support/ResultSpies.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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

struct SChatCase
{
    const char* name;
    std::function<std::unique_ptr<CChatMgr>()> make;
};

class ChatMgrTest : public ::testing::TestWithParam<SChatCase>
{
};

TEST_P(ChatMgrTest, StartsOnlyAfterInitAndSucceedsOnce)
{
    std::unique_ptr<CChatMgr> chat = GetParam().make();
    CVexaLatentResult* early = chat->StartChat();
    EXPECT_TRUE(early->IsFailed());
    EXPECT_EQ(-1, early->GetErrorCode());
    EXPECT_FALSE(chat->IsStarted());

    ASSERT_TRUE(chat->Init(CGameObject::TInitInfoBase()));
    testsupport::SSpy ready;
    chat->StartChat()->AddOnReadyDelegate(&ready, &testsupport::SSpy::OnReadyCB);
    EXPECT_EQ(1, ready.m_nFired);
    EXPECT_EQ(eLatentSucceeded, ready.m_nStatus);
    EXPECT_TRUE(chat->IsStarted());

    // A later start (a new connection's start-up) succeeds again.
    testsupport::SSpy again;
    chat->StartChat()->AddOnReadyDelegate(&again, &testsupport::SSpy::OnReadyCB);
    EXPECT_EQ(1, again.m_nFired);
    EXPECT_EQ(1, ready.m_nFired);

    chat->End();
    EXPECT_FALSE(chat->IsStarted());
    EXPECT_TRUE(chat->StartChat()->IsFailed());
}

INSTANTIATE_TEST_SUITE_P(
    EveryChat, ChatMgrTest,
    ::testing::Values(SChatCase{"Global", [] { return std::make_unique<CChatMgr>(); }},
                      SChatCase{"Assoc", [] { return std::make_unique<CAssocChatMgr>(); }},
                      SChatCase{"Private", [] { return std::make_unique<CPrivateChatMgr>(); }}),
    [](const ::testing::TestParamInfo<SChatCase>& info) { return std::string(info.param.name); });
} // namespace

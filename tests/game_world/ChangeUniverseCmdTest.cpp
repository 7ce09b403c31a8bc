// The universe change runs through the command manager and resolves with the data manager's
// answer: the new universe on success, the data manager's code on failure, nothing on refusal.
#include "GameTestSupport.h"

#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdChangeUniverse.h"

#include "support/ResultSpies.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SEvents
{
    int started = 0;
    int finished = 0;
    void OnStarted(CGameCommand*) { ++started; }
    void OnFinished(CGameCommand*) { ++finished; }
};

class ChangeUniverseCmdTest : public gametest::GameTest
{
protected:
    void SetUp() override
    {
        gametest::GameTest::SetUp();
        ASSERT_TRUE(m_mgr->Init(CGameDataMgr::TInitInfo()));
        ASSERT_TRUE(Settle(m_mgr->CreateNewGameData("limbo")));
        ASSERT_EQ("limbo", m_mgr->GetUniverse());
        ASSERT_TRUE(m_cmds.Init(CGameCmdMgr::TInitInfo()));
        m_cmds.Start();
        m_startedLink.Link(CGameCmdMgr::m_events.started, &m_events, &SEvents::OnStarted);
        m_finishedLink.Link(CGameCmdMgr::m_events.finished, &m_events, &SEvents::OnFinished);
    }
    void TearDown() override
    {
        m_startedLink.Unlink();
        m_finishedLink.Unlink();
        m_cmds.End();
        gametest::GameTest::TearDown();
    }

    CGameCommand::TResult* Run(const std::string& universe)
    {
        CGameCmdChangeUniverse::TInitInfo info;
        info.universe = universe;
        return m_cmds.RunCommand<CGameCmdChangeUniverse>(info);
    }

    CGameCmdMgr m_cmds;
    SEvents m_events;
    TVexaEvent<CGameCommand>::TLink m_startedLink;
    TVexaEvent<CGameCommand>::TLink m_finishedLink;
};

TEST_F(ChangeUniverseCmdTest, MovesThePlayerAndResolvesOnTheNextUpdate)
{
    CGameCommand::TResult* result = Run("international05");
    EXPECT_EQ(1, m_events.started);
    // The data changed at once; the command answers on the manager's next update.
    EXPECT_EQ("international05", m_mgr->GetUniverse());
    EXPECT_EQ("international05", m_mgr->GetMainData()->GetUniverse());
    EXPECT_TRUE(result->IsPending());
    testsupport::SSpy ready;
    result->AddOnReadyDelegate(&ready, &testsupport::SSpy::OnReadyCB);

    m_cmds.Update();
    EXPECT_EQ(1, ready.m_nFired);
    EXPECT_EQ(eLatentSucceeded, ready.m_nStatus);
    EXPECT_EQ(1, m_events.finished);
    EXPECT_EQ(0u, m_cmds.GetNumRunning());
}

TEST_F(ChangeUniverseCmdTest, NoUniverseToMoveToIsRefusedBeforeItRuns)
{
    CGameCommand::TInitInfoBase plain; // not the command's own record: no universe at all
    CGameCommand::TResult* refused = m_cmds.RunCommand<CGameCmdChangeUniverse>(plain);
    EXPECT_TRUE(refused->IsFailed());
    EXPECT_EQ(-1, refused->GetErrorCode());
    refused = Run("");
    EXPECT_TRUE(refused->IsFailed());

    EXPECT_EQ(0, m_events.started);
    EXPECT_EQ(0u, m_cmds.GetNumRunning());
    EXPECT_EQ("limbo", m_mgr->GetUniverse());
}

struct SFailCase
{
    const char* name;
    bool deleteDataMgr; // else the data manager is ended and refuses the change
};

class ChangeUniverseFailTest : public ChangeUniverseCmdTest, public ::testing::WithParamInterface<SFailCase>
{
};

TEST_P(ChangeUniverseFailTest, FailsAtOnceWithTheDataManagersCode)
{
    if (GetParam().deleteDataMgr)
        m_mgr.reset();
    else
        m_mgr->End();

    testsupport::SSpy ready;
    CGameCommand::TResult* result = Run("international05");
    EXPECT_TRUE(result->IsFailed());
    result->AddOnReadyDelegate(&ready, &testsupport::SSpy::OnReadyCB);
    EXPECT_EQ(1, ready.m_nFired);
    EXPECT_EQ(eLatentFailed, ready.m_nStatus);
    EXPECT_EQ(-1, ready.m_nError);
    EXPECT_EQ(1, m_events.started);
    if (m_mgr)
    {
        EXPECT_NE("international05", m_mgr->GetUniverse());
    }

    // The failed command leaves on the next update, with its finished event.
    m_cmds.Update();
    EXPECT_EQ(1, m_events.finished);
    EXPECT_EQ(0u, m_cmds.GetNumRunning());
}

INSTANTIATE_TEST_SUITE_P(DataMgr, ChangeUniverseFailTest,
                         ::testing::Values(SFailCase{"Missing", true}, SFailCase{"Ended", false}),
                         [](const ::testing::TestParamInfo<SFailCase>& info)
                         { return std::string(info.param.name); });
} // namespace

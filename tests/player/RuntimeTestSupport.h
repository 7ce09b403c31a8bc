// The player tests' fixture: the data suite's new player with a started command manager, and a
// way to run a command and settle it.
#pragma once

#include "PlayerTestSupport.h"

#include "logic/GameCmdMgr.h"
#include "support/ResultSpies.h"

namespace playertest
{
class RuntimeTest : public datatest::PlayerDataTest
{
protected:
    void SetUp() override
    {
        datatest::PlayerDataTest::SetUp();
        ASSERT_TRUE(m_cmds.Init(CGameCmdMgr::TInitInfo()));
        m_cmds.Start();
    }
    void TearDown() override
    {
        m_cmds.End();
        datatest::PlayerDataTest::TearDown();
    }

    // Runs the command and the manager's next update: true when it resolved with success. The
    // result is read through a delegate: the manager deletes the command (and its result) once
    // it resolved.
    template <class T> bool Run(const CGameCommand::TInitInfoBase& info)
    {
        CGameCommand::TResult* result = m_cmds.RunCommand<T>(info);
        if (result->IsFailed())
            return false;
        testsupport::SSpy spy;
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        m_cmds.Update();
        return spy.Succeeded();
    }
    // The same, settling a command with server steps through the backend's frames.
    bool RunAndSettle(CGameCommand::TResult* result)
    {
        if (result->IsFailed())
            return false;
        testsupport::SSpy spy;
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 400 && !spy.Fired(); ++i)
        {
            Frames(1);
            m_cmds.Update();
        }
        return spy.Succeeded();
    }

    CGameCmdMgr m_cmds;
};
} // namespace playertest

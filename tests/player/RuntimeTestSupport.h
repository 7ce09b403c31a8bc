// The player tests' fixture: the data suite's new player with a started command manager, and a
// way to run a command and settle it.
#pragma once

#include "PlayerTestSupport.h"

#include "logic/GameCmdMgr.h"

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

    // Runs the command and the manager's next update: true when it resolved with success.
    template <class T> bool Run(const CGameCommand::TInitInfoBase& info)
    {
        CGameCommand::TResult* result = m_cmds.RunCommand<T>(info);
        if (result->IsFailed())
            return false;
        m_cmds.Update();
        return result->IsSucceeded();
    }

    CGameCmdMgr m_cmds;
};
} // namespace playertest

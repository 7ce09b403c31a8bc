// A scripted server client made the game's one (through the data services), with a fake clock
// and a logged-in user; the frames a test runs are server updates.
#pragma once

#include "ServerTestSupport.h"

#include "data/DataServices.h"

#include <gtest/gtest.h>

namespace sessiontest
{
class ScriptedServerTest : public ::testing::Test
{
protected:
    ScriptedServerTest() : m_clock(1800000000) {}

    void SetUp() override
    {
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        ASSERT_TRUE(m_server.Init(config));
        CDataServices::SetServer(&m_server);
    }
    void TearDown() override { CDataServices::Reset(); }

    // A login answered with that user (an empty id leaves nobody logged in).
    void LogIn(const std::string& id, const std::string& avatar = "https://img.kestrova.example/a.png")
    {
        m_server.Login({"internal", "device-1", ""});
        m_server.Update();
        const servertest::SRequest* login = m_server.Last("login");
        ASSERT_NE(login, nullptr);
        VexaServer::CUserInfo user;
        user.m_strId = id;
        user.m_strAvatarURL = avatar;
        m_server.m_logged = user;
        m_server._OnLoginCB(login->m_nOp, user, VexaServer::eUserStateLoggedIn);
        m_server.Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_server.Update();
    }

    servertest::SFakeClock m_clock;
    servertest::CScriptedServer m_server;
    servertest::CSpies m_spies;
};
} // namespace sessiontest

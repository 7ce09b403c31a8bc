// A loopback backend for one test: a temp dir of its own (data base, mail outbox and, when given,
// the design tables its rules read), the backend process on it, and the REST server client
// (server type 1) pointed at it.
#pragma once

#include "BackendLauncher.h"
#include "server/VexaServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace testsupport
{
class CLoopbackBackend
{
public:
    // tag names the temp dir; extra options follow the usual ones on the backend's command line.
    CLoopbackBackend(std::string tag, std::string appId, std::vector<std::string> extra = {})
        : m_tag(std::move(tag)), m_appId(std::move(appId)), m_extra(std::move(extra))
    {
    }
    ~CLoopbackBackend() { Stop(); }
    // The design tables (file name → JSON text) the backend's rules read, as the client's: set
    // before Start; none, the backend's sample ones.
    void SetDesignTables(std::map<std::string, std::string> tables) { m_design = std::move(tables); }
    CLoopbackBackend(const CLoopbackBackend&) = delete;
    CLoopbackBackend& operator=(const CLoopbackBackend&) = delete;

    // Makes the dir, starts the backend, then the client with config (type and app id set here).
    ::testing::AssertionResult Start(VexaServer::SServerConfig config = VexaServer::SServerConfig())
    {
        std::string pattern = "/tmp/kestrova-" + m_tag + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            return ::testing::AssertionFailure() << "no temp dir for the backend";
        m_dir = pattern;
        std::filesystem::create_directory(m_dir + "/outbox");
        if (!m_design.empty())
        {
            std::filesystem::create_directory(m_dir + "/design");
            for (const auto& table : m_design)
                if (!(std::ofstream(m_dir + "/design/" + table.first, std::ios::binary) << table.second))
                    return ::testing::AssertionFailure() << "cannot write the design table " << table.first;
        }
        if (!m_process.Start(Options()))
            return ::testing::AssertionFailure() << m_process.Error();
        config.m_nType = 1;
        config.m_strAppId = m_appId;
        m_bClient = true;
        if (!VexaServer::CVexaServer::Startup(config))
            return ::testing::AssertionFailure() << "the REST client did not start";
        VexaServer::CVexaServer::GetInstance()->SetURLServer(m_process.BaseUrl());
        return ::testing::AssertionSuccess();
    }

    // Shuts the client down, stops the backend and removes the dir.
    void Stop()
    {
        if (m_bClient)
            VexaServer::CVexaServer::Shutdown();
        m_bClient = false;
        m_process.Stop();
        if (m_dir.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        m_dir.clear();
    }

    // The backend's options; a port above 0 starts it again on that port.
    std::vector<std::string> Options(int port = 0) const
    {
        std::vector<std::string> o = {"--db",           m_dir + "/data.sqlite",
                                      "--app-id",       m_appId,
                                      "--outbox",       m_dir + "/outbox",
                                      "--idle-timeout", "60",
                                      "--max-lifetime", "300"};
        if (!m_design.empty())
        {
            o.push_back("--design");
            o.push_back(m_dir + "/design");
        }
        o.insert(o.end(), m_extra.begin(), m_extra.end());
        if (port > 0)
        {
            o.push_back("--port");
            o.push_back(std::to_string(port));
        }
        return o;
    }

    kestrova::BackendProcess& Process() { return m_process; }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_tag;
    std::string m_appId;
    std::vector<std::string> m_extra;
    std::map<std::string, std::string> m_design;
    std::string m_dir;
    kestrova::BackendProcess m_process;
    bool m_bClient = false;
};
} // namespace testsupport

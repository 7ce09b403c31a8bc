// The game service suite's fixture: a fresh data directory and Java preferences, a fixed server
// clock, a CGameService initialised and connected to the local emulated backend, and the server
// singletons "appConfig" and "serversConfig" stored there. Frames are pumped through the
// service's own Update, as the system manager does.
#pragma once

#include "server/GameService.h"
#include "server/VexaServer.h"
#include "support/JvmSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace servicetest
{
// Watches a latent result through a delegate (the result may be deleted by its issuer once it
// fired) and copies what it said.
class CResultWatch
{
public:
    explicit CResultWatch(CVexaLatentObject* result);
    ~CResultWatch();
    CResultWatch(const CResultWatch&) = delete;
    CResultWatch& operator=(const CResultWatch&) = delete;

    void OnReady(CVexaLatentObject* result);

    bool fired = false;
    int count = 0;
    int status = 0;
    int error = 0;

private:
    CVexaLatentObject* m_result;
};

class GameServiceTest : public testsupport::JvmTest
{
public:
    // The server clock (seconds) and the frame step of every test.
    static constexpr int64_t kNow = 1700000000;
    static constexpr float kFrame = 1.0f / 30.0f;

protected:
    void SetUp() override;
    void TearDown() override;

    CGameService& Service() { return *m_service; }
    VexaServer::CVexaServer* Server() { return VexaServer::CVexaServer::GetInstance(); }

    // The configuration a test connects with (local emulated backend).
    static VexaServer::SServerConfig LocalConfig();
    // Stores the server singletons: client versions min and cur, and the game settings object
    // text (the members of its "default" section).
    void StoreAppConfig(int minBuild, int curBuild, const std::string& gameSettings = std::string());
    void StoreServersConfig();
    // The local build version the client reports.
    static void SetLocalBuild(int build);

    // Runs service frames until the watched result fired (at most maxFrames); false when it
    // did not.
    bool Pump(const CResultWatch& watch, int maxFrames = 300);
    void Frames(int n);
    // ConnectService on the fixture's URL, pumped; true when it succeeded. The version status
    // it carried is written to versionStatus.
    bool ConnectService(int* versionStatus = nullptr);
    // A device account logged in through the service's login chain.
    bool LogIn()
    {
        CResultWatch watch(Service().Login());
        return Pump(watch) && watch.status == eLatentSucceeded;
    }

    std::unique_ptr<CGameService> m_service;
    std::string m_dataDir;
    std::string m_oldWritable;
};
} // namespace servicetest

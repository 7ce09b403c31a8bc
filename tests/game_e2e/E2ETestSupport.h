// The end-to-end harness: the app as the start-up scene drives it, without a system manager.
//
// A run is one life of the app: a new game service over the same data directory ("GameData.dat")
// and the same Java preferences file (where the local emulated backend keeps its users and
// entities), with the preferences re-read from the file as after a restart. Frames pump the
// service and the engine (the connection popups live on a running main scene). The REST runs
// talk to kestrova-backend on 127.0.0.1, which a test can stop and start again on the same
// port and data.
#pragma once

#include "BackendLauncher.h"
#include "GameServiceTestSupport.h"

#include "server/GameService.h"
#include "support/TestScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2etest
{
using servicetest::CResultWatch;

enum class EBackend
{
    Local, // the local emulated backend (server type 3)
    Rest,  // the loopback REST backend (server type 1)
};

// What the start-up road went through.
struct SBoot
{
    bool connected = false;
    bool loggedIn = false;
    int loadError = 0; // the failed load's code, 0 when a game was loaded
    bool created = false;
    bool started = false;
};

class E2ETest : public testsupport::JvmTest
{
public:
    static constexpr float kFrame = 1.0f / 30.0f;
    static const char* const kAppId;

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the loopback backend (REST runs) on a free port, or on the port it had before.
    void StartBackend();
    void StopBackend() { m_backend.Kill(); }

    // A new run: a new service, initialised and connected to the backend. The server singletons
    // are stored the first time.
    void BeginRun(EBackend backend);
    // Deletes the service; the next run reads the Java preferences from their file again.
    void EndRun();
    // The app killed now: the next run finds what the saves wrote and the last frame's end
    // flushed, and not what the service's orderly exit would save.
    void KillRun();
    // PrepareConnectionService was BeginRun; then ConnectService, Login, LoadGameData with a
    // new game in "limbo" on 1004 or 1006, and StartGame, each waited for.
    SBoot BootToGame();

    // The first run of a fresh installation up to a change not yet saved: a new device
    // account, no game yet (1004), a new game in "limbo", started; then the player picks the
    // universe kUniverse. Answers the user's id (empty when the road broke off).
    std::string FirstRunWithChange(EBackend backend);
    // A forced save (also to the server), waited for and expected to succeed.
    void SaveToServer();
    // A later run on the same installation: the stored account logs in again and the saved
    // game (from the backend alone when fromServer) is there with its universe.
    void SecondRunLoadsTheSavedGame(EBackend backend, const std::string& userId, bool fromServer);

    static const char* const kUniverse;

    CGameService& Service() { return *m_service; }
    // Runs frames until the result fired (or done answers true); false when that did not happen
    // within kPumpLimitSeconds. The limit is wall-clock time: a loaded machine answers in fewer frames.
    static constexpr int kPumpLimitSeconds = 30;
    bool Pump(const CResultWatch& watch);
    bool PumpUntil(const std::function<bool()>& done);
    void Frame();

    // The running scene's node of that name, or null.
    static kengine::Node* Find(const std::string& name);

    EBackend m_kind = EBackend::Local;
    std::unique_ptr<CGameService> m_service;
    std::string m_dataDir;
    std::string m_oldWritable;
    kestrova::BackendProcess m_backend;
    std::string m_backendDir;
    int m_port = 0;
    bool m_singletonsStored = false;

private:
    void _StoreSingletonsLocal();
    void _StoreSingletonsRest();

    testsupport::CTestScreen m_screen;
};
} // namespace e2etest

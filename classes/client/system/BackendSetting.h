// Which backend the game connects to, chosen once at start. The host passes its --backend as
// the Java system property "kestrova.backend"; a device passes nothing. Nothing is the hosted
// REST backend at the environment's server URL (server type 1), as a device uses it; "local" is
// the local emulated backend (server type 3); "http://127.0.0.1:<port>[/path]" is the REST
// backend at that address. Anything else is refused: the game then connects to no backend at
// all (the start-up stops and the boot fails) rather than to one nobody chose.
#pragma once

#include <string>

namespace VexaServer
{
struct SServerConfig;
}

class CBackendSetting
{
public:
    static constexpr int kNoServerType = 0;
    static constexpr int kRestServerType = 1;
    static constexpr int kLocalServerType = 3;

    struct SChoice
    {
        // kNoServerType: the text was refused.
        int serverType = kRestServerType;
        // The REST backend's base URL; empty for the environment's, and for the local backend.
        std::string url;
    };

    // False with a reason for anything but nothing, "local" or a loopback http URL; out is then
    // untouched.
    static bool Parse(const std::string& text, SChoice& out, std::string& error);
    // Parses and keeps the choice. A refused text is logged, reported as the boot's failure and
    // leaves no backend chosen.
    static bool Apply(const std::string& text);
    static bool IsRefused() { return Get().serverType == kNoServerType; }

    static const SChoice& Get();
    static void Set(const SChoice& choice);
    // Back to the device's choice: the hosted REST backend.
    static void Reset();

    // The server configuration of a connection: the chosen server type, the environment's
    // application id and batch size.
    static VexaServer::SServerConfig MakeServerConfig();
    // The address ConnectService gets: the chosen URL for the REST backend, else the
    // environment's server URL.
    static std::string GetConnectURL();
};

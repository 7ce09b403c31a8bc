// Which backend the game connects to, chosen once at start. The host passes its --backend as
// the Java system property "kestrova.backend"; a device passes nothing. "local" (and nothing)
// is the local emulated backend (server type 3); "http://127.0.0.1:<port>[/path]" is the REST
// backend at that address (server type 1). Anything else is refused and the local backend kept.
#pragma once

#include <string>

namespace VexaServer
{
struct SServerConfig;
}

class CBackendSetting
{
public:
    static constexpr int kRestServerType = 1;
    static constexpr int kLocalServerType = 3;

    struct SChoice
    {
        int serverType = kLocalServerType;
        // The REST backend's base URL; empty for the local backend.
        std::string url;
    };

    // False with a reason for anything but "local" or a loopback http URL; out is then untouched.
    static bool Parse(const std::string& text, SChoice& out, std::string& error);
    // Parses and keeps the choice; a refused text is logged and leaves the local backend.
    static bool Apply(const std::string& text);

    static const SChoice& Get();
    static void Set(const SChoice& choice);
    static void Reset();

    // The server configuration of a connection: the chosen server type, the environment's
    // application id and batch size.
    static VexaServer::SServerConfig MakeServerConfig();
    // The address ConnectService gets: the chosen URL for the REST backend, else the
    // environment's server URL.
    static std::string GetConnectURL();
};

// What the data objects need of their neighbours, each behind one call: the logged-in user, the
// definition of a "defID", the player definition's id and the global configuration's values
// they read. The definition lookups can be replaced with Set... (tests); an empty function goes
// back to the default.
#pragma once

#include <functional>
#include <string>

class CGameObjectDef;
namespace VexaServer
{
class CVexaServer;
}

class CDataServices
{
public:
    typedef std::function<const CGameObjectDef*(int)> TDefinitionFinder;
    typedef std::function<int()> TIntSource;

    // The server client the data code talks to: the one set here, else CVexaServer::GetInstance().
    static VexaServer::CVexaServer* GetServer();
    // Null goes back to CVexaServer::GetInstance(). The data manager hands it to its storage
    // manager when it is initialised.
    static void SetServer(VexaServer::CVexaServer* server) { ms_pServer = server; }
    static VexaServer::CVexaServer* GetServerOverride() { return ms_pServer; }
    // The server client's logged-in user id; empty without a server client.
    static std::string GetLoggedUserId();
    // The server-synchronised time in seconds (the game session's game time); 0 without a
    // server client.
    static int Now();
    // The content manager's definition with that id, or null (also without a content manager).
    static const CGameObjectDef* FindDefinition(int id);
    // The id of the content manager's player definition; -1 without one.
    static int GetPlayerDefID();
    // The game setting "universeFussion" of the global configuration.
    static bool IsUniverseFussion();
    // The global configuration's client version as text.
    static std::string GetClientVersionText();

    static void SetDefinitionFinder(TDefinitionFinder finder);
    static void SetPlayerDefIDSource(TIntSource source);
    // Back to every default.
    static void Reset();

private:
    static VexaServer::CVexaServer* ms_pServer;
    static TDefinitionFinder ms_finder;
    static TIntSource ms_playerDefID;
};

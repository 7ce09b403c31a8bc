// Command-line options of kestrova-backend.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

// The sample configuration of the resource root (assets/common/server).
#ifndef KESTROVA_SAMPLE_SERVER_DIR
#define KESTROVA_SAMPLE_SERVER_DIR "assets/common/server"
#endif
// The sample design tables (assets/common/content/design).
#ifndef KESTROVA_SAMPLE_DESIGN_DIR
#define KESTROVA_SAMPLE_DESIGN_DIR "assets/common/content/design"
#endif

namespace backend
{
struct Options
{
    int port = 0;
    std::string db = "kestrova-backend.sqlite";
    std::string appId = "0d3c7f1a9b2e6c5d8f4a1e07";
    std::string basePath;
    std::string filesDir;
    // Made at start when missing.
    std::string outboxDir;
    std::set<std::string> publicTypes = {"appConfig", "serversConfig", "internalMailOCC"};
    // Types the backend publishes to signed-in players (offers, timed events): stored from
    // --seed files at start, written by no client.
    std::set<std::string> serverTypes = {"offer", "gameEvent"};
    // Public configuration entities the backend stores itself at start (empty: none).
    std::string appConfigFile = KESTROVA_SAMPLE_SERVER_DIR "/appconfig.json";
    std::string serversConfigFile = KESTROVA_SAMPLE_SERVER_DIR "/serversconfig.json";
    // The design tables whose values the record rules follow (empty: the game's defaults).
    std::string designDir = KESTROVA_SAMPLE_DESIGN_DIR;
    // Kinds of record the game keeps under a player's main-data id: only the owner of the
    // "mainData" entity with that id may create one under it.
    std::string mainDataType = "mainData";
    std::set<std::string> mainDataKeyedTypes = {"sharedProfile", "sharedTeam", "mpBlackBoard", "rankingEntity"};
    long long sessionTtl = 30LL * 24 * 3600;
    // A backend a user starts serves until it is stopped; tests set both limits.
    long long idleTimeout = 0;
    long long maxLifetime = 0;
    long long maxInflatedBytes = 4 * 1024 * 1024;
    int maxBatch = 100;
    int threads = 8;
    // Entities stored at start: entity type and JSON file.
    std::vector<std::pair<std::string, std::string>> seeds;
    // Sample timed events published at start with a window counted from then (empty: none).
    std::string sampleEventsFile;
};

// False with a message for a bad option; help is set for --help.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error, bool& help);
const char* UsageText();
} // namespace backend

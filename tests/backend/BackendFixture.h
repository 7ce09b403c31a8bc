// Starts kestrova-backend on a free port with its own data directory, and talks to it.
#pragma once

#include "BackendLauncher.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace backendtest
{
extern const char* const kAppId;

struct JsonFree
{
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};
using Json = std::unique_ptr<cJSON, JsonFree>;

struct Reply
{
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;
    Json json;

    // Members of the parsed body (empty / -1 when absent).
    std::string Text(const char* name) const;
    long long Number(const char* name) const;
};

struct Session
{
    std::string userId;
    std::string token;
};

class BackendTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Options beyond the data paths, the app id and the time limits.
    virtual std::vector<std::string> ExtraOptions() const { return {}; }
    std::vector<std::string> Options() const;
    void Restart(bool kill);
    // Stores the entity (a JSON object with its "id") as the backend stores its seeds, owned by
    // nobody, and restarts the backend on the same data: a record no client could make now (a
    // league that started yesterday, a chat line of long ago).
    void Seed(const std::string& type, const std::string& entity);

    Reply Call(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& token = "", const std::map<std::string, std::string>& headers = {});
    // A new device user and its session.
    Session NewUser(const std::string& device);
    // The player's join request of an association, as the game makes it (an officer adds a
    // member only from his own request).
    void AskToJoin(const Session& who, const std::string& mainDataId, const std::string& assocId);
    // An attacker's start of a duel as the game writes it on the rival's blackboard (his shield for
    // the sample's "visitorDuelShield", one more report of the day): the status of the write.
    int StartDuel(const Session& attacker, const std::string& rivalBoard);
    // The validation code last written to the outbox for the address.
    std::string LastCode(const std::string& email) const;

    kestrova::BackendProcess m_backend;
    std::string m_dir;
    std::string m_dbPath;
    std::string m_outbox;
    int m_users = 0;
    // The --seed options of Seed.
    std::vector<std::string> m_seeds;
};

Json Parse(const std::string& text);
// A league as the game makes it (definition 6501 of the sample tables: four clubs, its rewards
// from their pools), taking players with its creator's club alone, made now; extra members (an
// access list) are appended as they are.
std::string NewLeague(const std::string& creator, const std::string& game, const std::string& extra = "");
std::string Print(const cJSON* json);
} // namespace backendtest

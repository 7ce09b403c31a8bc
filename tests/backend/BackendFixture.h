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

    Reply Call(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& token = "", const std::map<std::string, std::string>& headers = {});
    // A new device user and its session.
    Session NewUser(const std::string& device);
    // The validation code last written to the outbox for the address.
    std::string LastCode(const std::string& email) const;

    kestrova::BackendProcess m_backend;
    std::string m_dir;
    std::string m_dbPath;
    std::string m_outbox;
    int m_users = 0;
};

Json Parse(const std::string& text);
std::string Print(const cJSON* json);
} // namespace backendtest

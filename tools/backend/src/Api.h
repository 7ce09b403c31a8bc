// The REST API: one call takes a request and gives the answer. The HTTP layer and the batch
// endpoint both come through Handle; the caller serialises calls.
#pragma once

#include "Db.h"
#include "Json.h"
#include "Options.h"
#include "RuleChange.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace backend
{
struct ApiRequest
{
    std::string method; // GET, POST, PUT, DELETE
    std::string path;   // without the base path and the query string
    std::multimap<std::string, std::string> params;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    bool bodyWasCompressed = false;

    std::string Header(const std::string& lowerName) const;
    std::string Param(const std::string& name) const;
};

struct ApiResponse
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
};

// Backend error codes carried in {"code": ..., "message": ...} bodies.
enum ErrorCode
{
    kNoSuchEndpoint = 1,
    kBadAppId = 40,
    kLoginRefused = 41,
    kUserNotFound = 42,
    kSessionInvalid = 44,
    kForbidden = 45,
    kNotYourUser = 46,
    kAuthTaken = 47,
    kBadValidationCode = 48,
    kVersionConflict = 50,
    kVersionMissing = 52,
    kEntityNotFound = 54,
    kEntityExists = 58,
    kValueTaken = 59,
    kBadBody = 60,
    kBadQuery = 61,
    kBadAccessList = 63,
    kBadPaging = 64,
    kBadBatch = 65,
    // Two members of one object whose names differ only in case, or a member named as one the
    // backend keeps ("id", "userID", "version", "acl") where the call does not take it.
    kMemberNamesClash = 66,
    kEntityTooLarge = 67,
    kBadNick = 68,
    kFileNotFound = 70,
    kTooManyRequests = 71,
    kCompressedTooLarge = 4003,
};

class Api
{
public:
    Api(const Options& options, Db& db) : m_options(options), m_db(db) {}
    ApiResponse Handle(const ApiRequest& request);

    // Stores a public configuration entity from a JSON file (its "id", else "singleton"), in
    // place of the stored one; false with a message when the file is missing or not an object.
    bool LoadPublicEntity(const std::string& type, const std::string& file, std::string& error);

    // Reads the settings the record rules follow (after the public configuration is stored);
    // false with the reason when a design table cannot be read.
    bool LoadRuleSettings(std::string& error);

    // Largest entity body stored (a create or a write): far above the game's largest record.
    static const size_t kMaxEntityBytes = 1024 * 1024;

    // Milliseconds since 1970 (the server clock).
    static int64_t NowMs();

private:
    struct Caller
    {
        std::string userId;
        bool valid = false;
    };
    Caller SessionOf(const ApiRequest& request);

    ApiResponse Route(const ApiRequest& request, const std::vector<std::string>& parts);

    // Users, authentication, sessions.
    ApiResponse CreateUser(const ApiRequest& request);
    ApiResponse ReadUser(const ApiRequest& request, const std::string& userId);
    ApiResponse WriteUser(const ApiRequest& request, const std::string& userId);
    ApiResponse ChangeInternalToken(const ApiRequest& request, const std::string& userId);
    ApiResponse IssueSecondToken(const ApiRequest& request, const std::string& userId);
    ApiResponse SetEmailAuth(const ApiRequest& request, const std::string& userId);
    ApiResponse RequestValidationCode(const ApiRequest& request);
    ApiResponse ResetPassword(const ApiRequest& request);
    ApiResponse UserByEmail(const ApiRequest& request);
    ApiResponse Login(const ApiRequest& request, const std::string& kind);
    ApiResponse ValidateSession(const ApiRequest& request);

    // Entities.
    ApiResponse CreateEntity(const ApiRequest& request, const std::string& type, bool occ);
    ApiResponse ReadEntity(const ApiRequest& request, const std::string& type, const std::string& id,
                           bool occ);
    ApiResponse WriteEntity(const ApiRequest& request, const std::string& type, const std::string& id,
                            bool occ);
    ApiResponse DeleteEntity(const ApiRequest& request, const std::string& type, const std::string& id,
                             bool occ);
    ApiResponse SetAccessList(const ApiRequest& request, const std::string& type, const std::string& id,
                              bool occ);
    ApiResponse QueryEntities(const ApiRequest& request, const std::string& type, const std::string& matrix,
                              bool occ, bool countOnly);
    ApiResponse DeleteEntities(const ApiRequest& request, const std::string& type);

    // The rest.
    ApiResponse Batch(const ApiRequest& request);
    ApiResponse Events(const ApiRequest& request);
    ApiResponse Devices(const ApiRequest& request);
    ApiResponse Notify(const ApiRequest& request);
    ApiResponse File(const ApiRequest& request, const std::vector<std::string>& parts);

    bool IsPublic(const std::string& type) const { return m_options.publicTypes.count(type) != 0; }
    // Public types and the ones the backend publishes: written by no client.
    bool IsServerWritten(const std::string& type) const
    {
        return IsPublic(type) || m_options.serverTypes.count(type) != 0;
    }
    // Null when the caller may create an entity of that type under that id, else the refusal: an
    // id that names another player (his user id or his main data) is his.
    std::unique_ptr<ApiResponse> RefuseOwnedId(const std::string& type, const std::string& id,
                                               const std::string& caller);
    // One change for the record rules, with the settings they follow.
    AssocChange Change(AssocChange::Kind kind, const std::string& type, const std::string& id,
                       const std::string& caller, const cJSON* body, const cJSON* stored,
                       const std::string& storedOwner) const;

    std::string UserJson(const std::string& userId, bool withAuthentication);
    // A new session of the user, noting the credential it was taken with ("internal:" and the
    // device id, "second", "email:" and the address).
    std::string NewSession(const std::string& userId, const std::string& credential);
    // Ends the user's sessions taken with a credential of the kind (its prefix) that was just
    // replaced, and those of unknown credential, but the caller's own.
    void EndSessionsTakenWith(const std::string& userId, const std::string& kind, const ApiRequest& request);
    bool WriteOutbox(const std::string& email, const std::string& operation, const ApiRequest& request,
                     const std::string& code);

    const Options& m_options;
    Db& m_db;
    RuleSettings m_settings;
    int m_batchDepth = 0;
    int m_outboxSeq = 0;
};
} // namespace backend

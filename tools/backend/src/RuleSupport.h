// What the record rules share: the change being checked, the settings they follow, refusals, and
// look-ups of stored records and of an association's member lists.
#pragma once

#include "Api.h"
#include "Json.h"
#include "RuleChange.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace backend
{
// The change's settings (the defaults without any).
const RuleSettings& SettingsOf(const AssocChange& change);

// 403 code 45 with the reason.
ApiResponse Refuse(const std::string& reason);

// A check's answer: empty when allowed, else the reason.
std::string Unless(bool allowed, const std::string& reason);

// A whole number value (a member of the object), else the fallback.
int64_t WholeOr(const cJSON* value, int64_t fallback);
int64_t WholeOr(const cJSON* object, const char* key, int64_t fallback);
// A count the record shows (a whole number from 0 to INT_MAX), else 0.
int64_t CountOf(const cJSON* record, const char* key);

// The backend's clock in seconds, and whether a time is the expected one within the slack.
int64_t NowSeconds();
bool Near(int64_t at, int64_t expected, int64_t slack);

// The stored body (null when there is none) and creator (empty) of an entity.
JsonPtr LoadBody(Db& db, const std::string& type, const std::string& id);
std::string OwnerOf(Db& db, const std::string& type, const std::string& id);

// Whether the member of body names the caller: his user id, or (mainData) the id of a main data
// of his. An absent or empty member names nobody, and passes.
bool NamesCaller(const cJSON* body, const char* key, bool mainData, const std::string& caller, Db& db,
                 const std::string& mainDataType);

// A [[user, main-data id], ...] list as a map; elements of another shape are left out.
typedef std::map<std::string, std::string> Members;
Members Pairs(const cJSON* record, const char* key);

// The stored association's members (and administrators), or nothing when it is gone.
std::optional<Members> MembersOf(Db& db, const std::string& assocId, Members* admins = nullptr);

// Whether the user is a member (an administrator) of the stored association.
bool IsMemberOf(Db& db, const std::string& assocId, const std::string& user);
bool IsOfficerOf(Db& db, const std::string& assocId, const std::string& user);

// Whether an access list's list ("read", "rw", "admin") holds "ALL".
bool AclOpensToAll(const cJSON* acl, const char* list);
// Whether the access list is the open one: read, read-write and admin "ALL", and nothing else.
bool IsOpenList(const cJSON* acl);
// Whether every user the access list names is one of the given ones (and it names no group).
bool AclNamesOnly(const cJSON* acl, const std::set<std::string>& users);

// The first `limit` code points of a text (a byte that is not valid UTF-8 counts as one), as the
// game cuts the texts it reads.
std::string FirstCodePoints(const std::string& text, size_t limit);

// A public profile's popularity: its "members" times the multiplier plus its "prestige".
int64_t PopularityOf(const cJSON* profile, const RuleSettings& settings);

// The player data of a stored main data ("worldData" "playerData"), or null.
const cJSON* PlayerDataOf(const cJSON* mainData);

// A player's popularity by his main-data id: the higher of what his public profile and his saved
// game show (either may be the one saved last).
int64_t PlayerPopularity(Db& db, const std::string& mainDataType, const std::string& mainDataId,
                         const RuleSettings& settings);
} // namespace backend

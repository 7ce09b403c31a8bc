// What the record rules share: the change being checked, the settings they follow, refusals, and
// look-ups of stored records and of an association's member lists.
#pragma once

#include "Api.h"
#include "Json.h"
#include "RuleChange.h"

#include <map>
#include <optional>
#include <string>

namespace backend
{
// The change's settings (the defaults without any).
const RuleSettings& SettingsOf(const AssocChange& change);

// 403 code 45 with the reason.
ApiResponse Refuse(const std::string& reason);

// The stored body (null when there is none) and creator (empty) of an entity.
JsonPtr LoadBody(Db& db, const std::string& type, const std::string& id);
std::string OwnerOf(Db& db, const std::string& type, const std::string& id);

// Whether the member of body names the caller: his user id, or (mainData) the id of a main data
// of his. An absent or empty member names nobody, and passes.
bool NamesCaller(const cJSON* body, const char* key, bool mainData, const std::string& caller, Db& db,
                 const std::string& mainDataType);

// Whether a member is alike in both bodies (absent in both counts as alike).
bool Same(const cJSON* a, const cJSON* b, const char* key);

// A [[user, main-data id], ...] list as a map; elements of another shape are left out.
typedef std::map<std::string, std::string> Members;
Members Pairs(const cJSON* record, const char* key);

// The stored association's members (and administrators), or nothing when it is gone.
std::optional<Members> MembersOf(Db& db, const std::string& assocId, Members* admins = nullptr);

// Whether the user is a member (an administrator) of the stored association.
bool IsMemberOf(Db& db, const std::string& assocId, const std::string& user);
bool IsOfficerOf(Db& db, const std::string& assocId, const std::string& user);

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

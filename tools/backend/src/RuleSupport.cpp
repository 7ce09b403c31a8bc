/*
 * Small helpers the record rules share: reading numbers and member lists out of JSON bodies,
 * looking up stored records and their owners, and judging access lists. Database questions go
 * through LoadBody and OwnerOf, which read the entities table by type and id, and association
 * questions build on MembersOf and Pairs. Unusable input mostly turns into a neutral value such as
 * a fallback, zero, an empty string or null, so callers must know which of these also has a
 * meaning of its own.
 */
#include "RuleSupport.h"

#include "ApiUtil.h"

#include <utf8.h>

#include <algorithm>
#include <climits>

namespace backend
{
// The defaults are static, so the returned reference stays valid after the call even when the
// change carries no settings.
const RuleSettings& SettingsOf(const AssocChange& change)
{
    static const RuleSettings defaults;
    return change.settings != nullptr ? *change.settings : defaults;
}

ApiResponse Refuse(const std::string& reason)
{
    return Error(403, kForbidden, reason);
}

// An empty string means allowed, so the reason passed in must not be empty, or a refusal would
// read as consent.
std::string Unless(bool allowed, const std::string& reason)
{
    return allowed ? std::string() : reason;
}

int64_t WholeOr(const cJSON* value, int64_t fallback)
{
    int64_t n = 0;
    return IntegerValue(value, n) ? n : fallback;
}

int64_t WholeOr(const cJSON* object, const char* key, int64_t fallback)
{
    int64_t n = 0;
    return IntegerMember(object, key, n) ? n : fallback;
}

// Negative counts and those above INT_MAX become 0. This also keeps sums and products made from
// counts, as in PopularityOf, well within 64 bits.
int64_t CountOf(const cJSON* record, const char* key)
{
    const int64_t n = WholeOr(record, key, 0);
    return n >= 0 && n <= INT_MAX ? n : 0;
}

int64_t NowSeconds()
{
    return Api::NowMs() / 1000;
}

// Both ends count: with expected 1000 and slack 300, the times 700 and 1300 still pass and 1301
// does not.
bool Near(int64_t at, int64_t expected, int64_t slack)
{
    return at >= expected - slack && at <= expected + slack;
}

JsonPtr LoadBody(Db& db, const std::string& type, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    return find.Step() ? ParseJson(find.Text(0)) : JsonPtr(nullptr);
}

// A missing record and one stored with an empty owner both give an empty string, so the result
// alone does not tell them apart.
std::string OwnerOf(Db& db, const std::string& type, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT owner FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    return find.Step() ? find.Text(0) : std::string();
}

// Checks that a field, if filled in, points to the caller. An absent or empty field names nobody
// and passes, while a value that is not a string fails. With mainData set, the field holds a
// record id and that record's owner is compared; otherwise the field holds the user id itself.
bool NamesCaller(const cJSON* body, const char* key, bool mainData, const std::string& caller, Db& db,
                 const std::string& mainDataType)
{
    const cJSON* member = Member(body, key);
    if (member == nullptr)
        return true;
    if (!cJSON_IsString(member))
        return false;
    if (member->valuestring[0] == '\0')
        return true;
    return mainData ? OwnerOf(db, mainDataType, member->valuestring) == caller : caller == member->valuestring;
}

// Turns [["u1","x"],["u2"]] into u1 -> "x" and u2 -> "". Entries that are not arrays or lack a
// user id are skipped, and a repeated user keeps the last data.
Members Pairs(const cJSON* record, const char* key)
{
    Members out;
    const cJSON* list = Member(record, key);
    for (const cJSON* pair = cJSON_IsArray(list) ? list->child : nullptr; pair != nullptr; pair = pair->next)
    {
        const cJSON* user = cJSON_IsArray(pair) ? pair->child : nullptr;
        if (cJSON_IsString(user) && user->valuestring[0] != '\0')
        {
            const cJSON* data = user->next;
            out[user->valuestring] = cJSON_IsString(data) ? data->valuestring : "";
        }
    }
    return out;
}

// No value means there is no such association, which differs from an association with an empty
// member list. In that case admins is left untouched.
std::optional<Members> MembersOf(Db& db, const std::string& assocId, Members* admins)
{
    JsonPtr association = LoadBody(db, "association", assocId);
    if (!cJSON_IsObject(association.get()))
        return std::nullopt;
    if (admins != nullptr)
        *admins = Pairs(association.get(), "admins");
    return Pairs(association.get(), "members");
}

bool IsMemberOf(Db& db, const std::string& assocId, const std::string& user)
{
    const std::optional<Members> members = MembersOf(db, assocId);
    return members && members->count(user) != 0;
}

bool IsOfficerOf(Db& db, const std::string& assocId, const std::string& user)
{
    Members admins;
    // MembersOf has to run first because it fills admins; && guarantees that order.
    return MembersOf(db, assocId, &admins) && admins.count(user) != 0;
}

namespace
{
// The ids of one list of an access list, and whether it names a group.
std::set<std::string> ListUsers(const cJSON* acl, const char* list, bool& groups)
{
    std::set<std::string> out;
    const cJSON* entry = Member(acl, list);
    const cJSON* ids = Member(entry, "user");
    for (const cJSON* id = cJSON_IsArray(ids) ? ids->child : nullptr; id != nullptr; id = id->next)
        if (cJSON_IsString(id))
            out.insert(id->valuestring);
    const cJSON* named = Member(entry, "groups");
    // The flag is only ever raised, never cleared, so a caller can pass the same one through
    // several lists and test it once at the end.
    groups = groups || (cJSON_IsArray(named) && cJSON_GetArraySize(named) > 0);
    return out;
}
} // namespace

bool AclOpensToAll(const cJSON* acl, const char* list)
{
    bool groups = false;
    return ListUsers(acl, list, groups).count("ALL") != 0;
}

// Each of the three lists must hold exactly "ALL". A missing list gives an empty set and fails, as
// does "ALL" beside another id, and so does a group in one of them.
bool IsOpenList(const cJSON* acl)
{
    bool groups = false;
    for (const char* list : {"read", "rw", "admin"})
        if (ListUsers(acl, list, groups) != std::set<std::string>{"ALL"})
            return false;
    return !groups;
}

// Lists may be empty or leave out some of the users; only an id outside the set fails. "ALL" is
// treated as an ordinary id here, so it fails unless the set contains it.
bool AclNamesOnly(const cJSON* acl, const std::set<std::string>& users)
{
    bool groups = false;
    for (const char* list : {"read", "rw", "admin"})
        for (const std::string& user : ListUsers(acl, list, groups))
            if (users.count(user) == 0)
                return false;
    return !groups;
}

// Cuts by characters, not bytes, so a multi-byte character is never split: a limit of 2 turns
// "aéb" into "aé", which is three bytes.
std::string FirstCodePoints(const std::string& text, size_t limit)
{
    std::string::const_iterator at = text.begin();
    for (size_t count = 0; count < limit && at != text.end(); ++count)
    {
        std::string::const_iterator next = at;
        try
        {
            utf8::next(next, text.end());
        }
        catch (const utf8::exception&)
        {
            // A malformed byte is kept and counts as one character. Stepping from the untouched
            // position guarantees progress by exactly one byte.
            next = at + 1;
        }
        at = next;
    }
    return std::string(text.begin(), at);
}

// With 12 members, a multiplier of 5 and a prestige of 30 this gives 12 * 5 + 30 = 90.
int64_t PopularityOf(const cJSON* profile, const RuleSettings& settings)
{
    return CountOf(profile, "members") * settings.popularityMembersMult + CountOf(profile, "prestige");
}

// The result points into mainData and must not be freed or used after it.
const cJSON* PlayerDataOf(const cJSON* mainData)
{
    const cJSON* player = Member(Member(mainData, "worldData"), "playerData");
    return cJSON_IsObject(player) ? player : nullptr;
}

int64_t PlayerPopularity(Db& db, const std::string& mainDataType, const std::string& mainDataId,
                         const RuleSettings& settings)
{
    JsonPtr profile = LoadBody(db, "sharedProfile", mainDataId);
    JsonPtr game = LoadBody(db, mainDataType, mainDataId);
    // The shared profile and the saved game each carry their own counts, and the higher popularity
    // wins. Both bodies stay alive until the comparison is done, as PlayerDataOf only points into
    // the second.
    return std::max(PopularityOf(profile.get(), settings), PopularityOf(PlayerDataOf(game.get()), settings));
}
} // namespace backend

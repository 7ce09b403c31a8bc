#include "RuleSupport.h"

#include "ApiUtil.h"

#include <utf8.h>

#include <algorithm>

namespace backend
{
const RuleSettings& SettingsOf(const AssocChange& change)
{
    static const RuleSettings defaults;
    return change.settings != nullptr ? *change.settings : defaults;
}

ApiResponse Refuse(const std::string& reason)
{
    return Error(403, kForbidden, reason);
}

JsonPtr LoadBody(Db& db, const std::string& type, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    return find.Step() ? ParseJson(find.Text(0)) : JsonPtr(nullptr);
}

std::string OwnerOf(Db& db, const std::string& type, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT owner FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    return find.Step() ? find.Text(0) : std::string();
}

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

bool Same(const cJSON* a, const cJSON* b, const char* key)
{
    const cJSON* x = Member(a, key);
    const cJSON* y = Member(b, key);
    if (x == nullptr || y == nullptr)
        return x == y;
    return cJSON_Compare(x, y, 1) != 0;
}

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
    return MembersOf(db, assocId, &admins) && admins.count(user) != 0;
}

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
            next = at + 1;
        }
        at = next;
    }
    return std::string(text.begin(), at);
}

int64_t PopularityOf(const cJSON* profile, const RuleSettings& settings)
{
    int64_t members = 0;
    int64_t prestige = 0;
    if (!IntegerMember(profile, "members", members) || members < 0 || members > INT_MAX)
        members = 0;
    if (!IntegerMember(profile, "prestige", prestige) || prestige < 0 || prestige > INT_MAX)
        prestige = 0;
    return members * settings.popularityMembersMult + prestige;
}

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
    return std::max(PopularityOf(profile.get(), settings), PopularityOf(PlayerDataOf(game.get()), settings));
}
} // namespace backend

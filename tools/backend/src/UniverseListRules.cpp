/*
 * Decides whether a client's write of the universe list is a permitted recount. It strips the
 * server's own members from the stored and the written body, finds the single entry that differs,
 * and requires the rest to be equal. Only then does it look at the values: the entry must be a
 * universe the caller plays in, the time must be current, and the user count must fall in a range
 * computed from the supplied count function.
 */
#include "UniverseListRules.h"

#include "ApiUtil.h"
#include "Json.h"

#include <algorithm>

namespace backend
{
namespace
{
const char* const kRecounted[] = {"activeUsers", "updatedAt"};

// A copy without the members the backend keeps itself.
JsonPtr WithoutServerMembers(const cJSON* body)
{
    JsonPtr copy(cJSON_Duplicate(body, true));
    for (const char* name : {"id", "userID", "version", "acl"})
        RemoveMember(copy.get(), name);
    return copy;
}

// Whether one of the user's saved games plays in the universe.
bool PlaysIn(Db& db, const std::string& mainDataType, const std::string& user, const std::string& universe)
{
    // Ownership is judged by the row's owner column, not by anything in the body; one matching
    // game is enough.
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = ? AND owner = ?");
    find.Bind(1, mainDataType).Bind(2, user);
    while (find.Step())
    {
        JsonPtr game = ParseJson(find.Text(0));
        if (StringMember(game.get(), "universe") == universe)
            return true;
    }
    return false;
}
} // namespace

bool IsUniverseList(const std::string& type)
{
    return type == "serversConfig";
}

std::optional<ApiResponse> CheckUniverseRecount(const AssocChange& change, Db& db, const std::string& mainDataType,
                                                const ActiveCount& count)
{
    const ApiResponse refused = Refuse("a client writes only the recount of its own universe into the universe list");
    if (change.kind != AssocChange::kWrite)
        return refused;
    JsonPtr before = WithoutServerMembers(change.stored);
    JsonPtr after = WithoutServerMembers(change.body);
    cJSON* storedList = cJSON_GetObjectItem(before.get(), "servers");
    cJSON* writtenList = cJSON_GetObjectItem(after.get(), "servers");
    // Equal lengths let the loop below advance both lists together while testing only one pointer
    // for the end.
    if (!cJSON_IsArray(storedList) || !cJSON_IsArray(writtenList) ||
        cJSON_GetArraySize(storedList) != cJSON_GetArraySize(writtenList))
        return refused;
    // The one entry written, with the recounted members taken out of both copies.
    JsonPtr entry;
    // Entries are compared by position, so swapping two different ones counts as two changes and
    // is refused.
    for (cJSON *was = storedList->child, *is = writtenList->child; was != nullptr; was = was->next, is = is->next)
    {
        if (cJSON_Compare(was, is, 1))
            continue;
        if (entry != nullptr)
            return refused;
        // The copy is taken before the recounted members are removed, since their written values
        // are checked further down.
        entry.reset(cJSON_Duplicate(is, true));
        for (const char* name : kRecounted)
        {
            RemoveMember(was, name);
            RemoveMember(is, name);
        }
    }
    // With those members gone, any difference left is a forbidden change, including one to the
    // entry's id. The id read below is thus also the stored one.
    if (!cJSON_Compare(before.get(), after.get(), 1))
        return refused;
    // A write that changes nothing passes without the ownership, time and count checks.
    if (entry == nullptr)
        return std::nullopt;
    const std::string universe = StringMember(entry.get(), "id");
    int64_t users = 0, at = 0;
    if (universe.empty() || !PlaysIn(db, mainDataType, change.caller, universe) ||
        !cJSON_IsNumber(Member(entry.get(), "activeUsers")) || !cJSON_IsNumber(Member(entry.get(), "updatedAt")) ||
        !IntegerMember(entry.get(), "activeUsers", users) || !IntegerMember(entry.get(), "updatedAt", at))
        return refused;
    const RuleSettings& settings = SettingsOf(change);
    const int64_t now = Api::NowMs() / 1000;
    const int64_t slack = settings.clockSlack;
    if (at < now - slack || at > now + slack)
        return Refuse("a recount is stamped with the time it is written");
    const int64_t window = settings.activeUserTime;
    const int64_t most = count(universe, (now - window - slack) * 1000);
    // With now 10000, window 600 and slack 30, most counts saves after second 9370. Least takes
    // those after 9430 and subtracts those from 9970 on; the extra millisecond includes a save at
    // exactly 9970. Counts of 12, 10 and 3 would allow 7 to 12. The floor of 0 matters when the
    // window is shorter than twice the slack, as the subtracted count can then be the larger.
    const int64_t least = std::max<int64_t>(
        0, count(universe, (now - window + slack) * 1000) - count(universe, (now - slack) * 1000 - 1));
    if (users < least || users > most)
        return Refuse("a recount holds the backend's own count of the universe's active players (" +
                      std::to_string(least) + " to " + std::to_string(most) + ")");
    return std::nullopt;
}
} // namespace backend

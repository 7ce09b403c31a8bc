#include "EventRules.h"

#include "ApiUtil.h"
#include "Json.h"

#include <map>
#include <set>

namespace backend
{
namespace
{
// Another record of the type whose members under both keys equal the body's.
bool OtherWithSame(Db& db, const std::string& type, const std::string& id, const cJSON* body, const char* a,
                   const char* b)
{
    Stmt all(db.Handle(), "SELECT id, body FROM entities WHERE type = ?");
    all.Bind(1, type);
    while (all.Step())
    {
        if (all.Text(0) == id)
            continue;
        JsonPtr other = ParseJson(all.Text(1));
        if (StringMember(other.get(), a) == StringMember(body, a) && StringMember(other.get(), b) == StringMember(body, b))
            return true;
    }
    return false;
}

// "members" as user id -> amount; false when an entry is not a [text, whole number] pair or
// names a user twice.
bool EventMembers(const cJSON* body, std::map<std::string, int64_t>& out)
{
    const cJSON* list = Member(body, "members");
    if (list == nullptr)
        return true;
    if (!cJSON_IsArray(list))
        return false;
    for (const cJSON* pair = list->child; pair != nullptr; pair = pair->next)
    {
        const cJSON* user = cJSON_IsArray(pair) ? pair->child : nullptr;
        const cJSON* amount = user != nullptr ? user->next : nullptr;
        if (!cJSON_IsString(user) || !cJSON_IsNumber(amount) || amount->valuedouble < -9.0e15 ||
            amount->valuedouble > 9.0e15 || amount->valuedouble != static_cast<double>(static_cast<int64_t>(amount->valuedouble)))
            return false;
        if (!out.emplace(user->valuestring, static_cast<int64_t>(amount->valuedouble)).second)
            return false;
    }
    return true;
}

std::optional<ApiResponse> CheckPlayerRecord(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (OwnerOf(db, mainDataType, StringMember(change.body, "userDataID")) != change.caller)
        return Refuse("a player's event record is written only by its player");
    if (change.kind == AssocChange::kWrite && !Same(change.stored, change.body, "eventDataId"))
        return Refuse("a player's event record stays with its event");
    if (change.kind == AssocChange::kCreate &&
        OtherWithSame(db, change.type, change.id, change.body, "eventDataId", "userDataID"))
        return Error(409, kEntityExists, "this player has his record of this event");
    return std::nullopt;
}

std::optional<ApiResponse> CheckAssocRecord(const AssocChange& change, cJSON* body, Db& db)
{
    if (change.kind == AssocChange::kWrite && !Same(change.stored, change.body, "eventDataID"))
        return Refuse("an association's event record stays with its event");
    if (change.kind == AssocChange::kCreate && OtherWithSame(db, change.type, change.id, change.body, "eventDataID", "assocID"))
        return Error(409, kEntityExists, "this association has its record of this event");
    std::map<std::string, int64_t> members;
    std::map<std::string, int64_t> before;
    if (!EventMembers(change.body, members) || (change.stored != nullptr && !EventMembers(change.stored, before)))
        return Refuse("an association's event record lists [user, amount] pairs");
    // Every entry but the writer's own stays as it was (a new record holds only his).
    std::set<std::string> users;
    for (const auto& entry : members)
        users.insert(entry.first);
    for (const auto& entry : before)
        users.insert(entry.first);
    for (const std::string& user : users)
    {
        if (user == change.caller)
            continue;
        const auto now = members.find(user);
        const auto was = before.find(user);
        if (now == members.end() || was == before.end() || now->second != was->second)
            return Refuse("a member writes only his own entry of an association's event record");
    }
    const Members current = MembersOf(db, StringMember(change.body, "assocID")).value_or(Members());
    int64_t total = 0;
    for (const auto& entry : members)
        if (current.count(entry.first) != 0 && entry.second > 0)
            total += entry.second;
    RemoveMember(body, "totalAmount");
    cJSON_AddNumberToObject(body, "totalAmount", static_cast<double>(total));
    return std::nullopt;
}

// The records of the event in the universe by their key (a player's main data, an
// association), with their points.
std::map<std::string, int64_t> EventRecords(Db& db, bool associations, const std::string& event, const std::string& universe)
{
    std::map<std::string, int64_t> out;
    Stmt all(db.Handle(), "SELECT body FROM entities WHERE type = ?");
    all.Bind(1, std::string(associations ? "assocEventData" : "gameEventData"));
    while (all.Step())
    {
        JsonPtr body = ParseJson(all.Text(0));
        if (StringMember(body.get(), associations ? "eventDataID" : "eventDataId") != event ||
            StringMember(body.get(), "universe") != universe)
            continue;
        int64_t points = 0;
        if (!IntegerMember(body.get(), associations ? "totalAmount" : "amount", points))
            points = 0;
        out[StringMember(body.get(), associations ? "assocID" : "userDataID")] = points;
    }
    return out;
}

std::string StoredNick(Db& db, const std::string& id, bool& found)
{
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = 'sharedProfile' AND id = ?");
    find.Bind(1, id);
    found = find.Step();
    if (!found)
        return std::string();
    JsonPtr body = ParseJson(find.Text(0));
    return StringMember(body.get(), "nick");
}

std::optional<ApiResponse> CheckTable(const AssocChange& change, Db& db)
{
    const std::string event = StringMember(change.body, "eventDataID");
    const std::string universe = StringMember(change.body, "universe");
    if (event.empty() || universe.empty())
        return Refuse("an event's ranking table names its event and universe");
    if (change.kind == AssocChange::kWrite && (!Same(change.stored, change.body, "eventDataID") ||
                                               !Same(change.stored, change.body, "universe")))
        return Refuse("an event's ranking table stays with its event");
    if (change.kind == AssocChange::kCreate && OtherWithSame(db, change.type, change.id, change.body, "eventDataID", "universe"))
        return Error(409, kEntityExists, "this event has its ranking table");
    const cJSON* associations = Member(change.body, "isAssocEvent");
    const bool assoc = cJSON_IsTrue(associations);
    const cJSON* rows = Member(change.body, "rankingDatas");
    if (!cJSON_IsArray(rows))
        return Refuse("an event's ranking table lists its rows");
    const std::map<std::string, int64_t> records = EventRecords(db, assoc, event, universe);
    std::set<std::string> listed;
    int64_t previous = 0;
    int index = 0;
    for (const cJSON* row = rows->child; row != nullptr; row = row->next, ++index)
    {
        const std::string key = StringMember(row, assoc ? "assocID" : "userDataID");
        int64_t points = 0;
        const auto record = records.find(key);
        if (record == records.end() || !listed.insert(key).second || !IntegerMember(row, "amount", points))
            return Refuse("an event ranking row names a stored record of its event, once");
        if (points > record->second)
            return Refuse("an event ranking row holds more points than its record");
        if (index > 0 && points > previous)
            return Refuse("event ranking rows go from the most points down");
        if (!assoc)
        {
            bool found = false;
            const std::string nick = StoredNick(db, key, found);
            if (!found || StringMember(row, "nick") != nick)
                return Refuse("an event ranking row shows its own player's public profile");
        }
        previous = points;
    }
    for (const auto& record : records)
    {
        if (listed.count(record.first) != 0 || record.second <= (index > 0 ? previous : 0))
            continue;
        bool found = true;
        if (!assoc)
            StoredNick(db, record.first, found);
        if (found)
            return Refuse("an event ranking table leaves out a record with more points than its last row");
    }
    return std::nullopt;
}
} // namespace

std::optional<ApiResponse> CheckEventRecord(const AssocChange& change, cJSON* body, Db& db,
                                            const std::string& mainDataType)
{
    if (change.kind == AssocChange::kDelete || body == nullptr)
        return std::nullopt;
    if (change.type == "gameEventData")
        return CheckPlayerRecord(change, db, mainDataType);
    if (change.type == "assocEventData")
        return CheckAssocRecord(change, body, db);
    if (change.type == "rankingEvent")
        return CheckTable(change, db);
    return std::nullopt;
}
} // namespace backend

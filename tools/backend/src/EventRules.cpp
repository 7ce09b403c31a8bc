// The timed events' records: a player's own record of an event ("gameEventData"), one per player
// and event; an association's ("assocEventData"), one per event and association, each member
// writing his own entry and the backend its total; an event's ranking table ("rankingEvent"),
// kept only as the honest top of its event's records.
#include "RecordPolicies.h"

#include "ApiUtil.h"
#include "Json.h"

#include <climits>
#include <map>
#include <set>

namespace backend
{
namespace
{
// A new record of which another of its type has the same members under both keys: 409 with the
// message.
std::optional<ApiResponse> OnePer(const Write& w, const char* a, const char* b, const char* message)
{
    // A write or a deletion passes at once: the pair is tested when a record is created.
    if (w.change.kind != AssocChange::kCreate)
        return std::nullopt;
    // The key pair lives inside the JSON body and not in a column, so the stored records of the
    // type are read and parsed one by one until a match turns up. The cost grows with the number
    // of records of that type.
    Stmt all(w.db.Handle(), "SELECT id, body FROM entities WHERE type = ?");
    all.Bind(1, w.change.type);
    while (all.Step())
    {
        // A stored record under the change's own id does not count as a duplicate of itself.
        if (all.Text(0) == w.change.id)
            continue;
        JsonPtr other = ParseJson(all.Text(1));
        // StringMember gives an empty text for a missing or non-text member, so two records that
        // both lack a key agree on it. Callers that need the keys present must test that
        // themselves.
        if (StringMember(other.get(), a) == StringMember(w.change.body, a) &&
            StringMember(other.get(), b) == StringMember(w.change.body, b))
            return Error(409, kEntityExists, message);
    }
    return std::nullopt;
}

// "members" as user id -> amount; false when an entry is not a [text, whole number] pair or
// names a user twice.
bool EventMembers(const cJSON* body, std::map<std::string, int64_t>& out)
{
    // A missing list reads as no entries and succeeds, while a "members" that is there but is no
    // array fails. On failure the map may already hold the entries read before the bad one.
    const cJSON* list = Member(body, "members");
    if (list == nullptr)
        return true;
    if (!cJSON_IsArray(list))
        return false;
    for (const cJSON* pair = list->child; pair != nullptr; pair = pair->next)
    {
        const cJSON* user = cJSON_IsArray(pair) ? pair->child : nullptr;
        const cJSON* amount = user != nullptr ? user->next : nullptr;
        // The range is tested before the casts, since converting a double outside int64_t is
        // undefined. Within 9.0e15 the round trip through int64_t then shows a fraction: 12.5
        // becomes 12 and is refused. A null amount fails cJSON_IsNumber, so it is not
        // dereferenced.
        if (!cJSON_IsString(user) || !cJSON_IsNumber(amount) || amount->valuedouble < -9.0e15 ||
            amount->valuedouble > 9.0e15 || amount->valuedouble != static_cast<double>(static_cast<int64_t>(amount->valuedouble)))
            return false;
        // emplace leaves an existing key alone and reports it, which is how a user listed twice is
        // found.
        if (!out.emplace(user->valuestring, static_cast<int64_t>(amount->valuedouble)).second)
            return false;
    }
    return true;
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
        // The two record types spell the event key differently. Member ignores case, but the
        // spelling here follows each type's own.
        if (StringMember(body.get(), associations ? "eventDataID" : "eventDataId") != event ||
            StringMember(body.get(), "universe") != universe)
            continue;
        int64_t points = 0;
        // Points that are missing or not a whole number count as 0, so the record is still known
        // to CheckTable but a row for it can hold no more than 0.
        if (!IntegerMember(body.get(), associations ? "totalAmount" : "amount", points))
            points = 0;
        // Should two records share a key, the one read later replaces the earlier one.
        out[StringMember(body.get(), associations ? "assocID" : "userDataID")] = points;
    }
    return out;
}

// The nick in the public profile stored under the given id. The flag tells a player without a
// profile from one whose nick is empty, as both give an empty text.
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

// Returns why the written table is no honest top of the stored records, or an empty text. It goes
// through the rows first, comparing each with its record, and then through the records, looking
// for one left out. With records A 50, B 30 and C 10, the rows A and B pass, while A and C fail
// because B's 30 is more than the last row's 10.
std::string CheckTable(const Write& w)
{
    const AssocChange& change = w.change;
    Db& db = w.db;
    const std::string event = StringMember(change.body, "eventDataID");
    const std::string universe = StringMember(change.body, "universe");
    if (event.empty() || universe.empty())
        return "names its event and universe";
    const cJSON* associations = Member(change.body, "isAssocEvent");
    // A missing flag reads as false, so the table is then one of players.
    const bool assoc = cJSON_IsTrue(associations);
    const cJSON* rows = Member(change.body, "rankingDatas");
    if (!cJSON_IsArray(rows))
        return "lists its rows";
    const std::map<std::string, int64_t> records = EventRecords(db, assoc, event, universe);
    std::set<std::string> listed;
    int64_t previous = 0;
    int index = 0;
    for (const cJSON* row = rows->child; row != nullptr; row = row->next, ++index)
    {
        const std::string key = StringMember(row, assoc ? "assocID" : "userDataID");
        int64_t points = 0;
        const auto record = records.find(key);
        // Three tests in one, in this order: the key has a record in this event and universe, it
        // was not listed by an earlier row, and the row has whole points.
        if (record == records.end() || !listed.insert(key).second || !IntegerMember(row, "amount", points))
            return "a row names a stored record of its event, once";
        // Fewer points than the record are accepted, so a table built just before a record grew
        // still passes this test. More points never are.
        if (points > record->second)
            return "a row holds more points than its record";
        // Equal points may follow each other in either order. The first row has nothing before it
        // to be compared with.
        if (index > 0 && points > previous)
            return "its rows go from the most points down";
        if (!assoc)
        {
            bool found = false;
            const std::string nick = StoredNick(db, key, found);
            if (!found || StringMember(row, "nick") != nick)
                return "a row shows its own player's public profile";
        }
        // After the loop this holds the last row's points, the threshold for the records left out.
        previous = points;
    }
    for (const auto& record : records)
    {
        // An empty table has no last row, so the threshold is then 0 and a record with a single
        // point is enough to refuse it. A record equal to the last row may stay out, which lets a
        // table cut off a tie.
        if (listed.count(record.first) != 0 || record.second <= (index > 0 ? previous : 0))
            continue;
        // For an association this stays true, so leaving out a stronger one is always refused. For
        // players it becomes whether a public profile exists, because a player without one could
        // not have passed the nick test as a row.
        bool found = true;
        if (!assoc)
            StoredNick(db, record.first, found);
        if (found)
            return "it leaves out a record with more points than its last row";
    }
    return std::string();
}

} // namespace

// Nothing is stored yet at creation, so the player is found through the body: the owner of the
// saved game named there has to be the caller.
const Policy kPlayerEventCreation = {"its player (\"userDataID\" a saved game of his)", [](const Write& w)
                                     {
                                         return Unless(OwnerOf(w.db, w.mainDataType, StringMember(w.change.body, "userDataID")) ==
                                                           w.Caller(),
                                                       "is written only by its player");
                                     }};

// The pair is event and player, without the universe, so a player's record in one universe also
// blocks a second one for the same event in another.
std::optional<ApiResponse> PlayerEventUnique(const Write& w)
{
    return OnePer(w, "eventDataId", "userDataID", "this player has his record of this event");
}

// Membership is looked up for the association the new body names, as there is no stored one to go
// by.
const Policy kAssocEventCreation = {"a member of the association its \"assocID\" names", [](const Write& w)
                                    {
                                        return Unless(IsMemberOf(w.db, StringMember(w.change.body, "assocID"), w.Caller()),
                                                      "is written only by the members of its association");
                                    }};

// Unlike at creation, the association comes from the stored record. Read from the body, a writer
// could name his own association and pass the test for somebody else's record.
const Policy kAssocEventWriters = {"the members of the association it names", [](const Write& w)
                                   {
                                       return Unless(IsMemberOf(w.db, StringMember(w.change.stored, "assocID"), w.Caller()),
                                                     "is written only by the members of its association");
                                   }};

// MembersOf without a value means that the association is gone. No officers exist then, so the
// test lets the deletion through instead of keeping the record for good.
const Policy kAssocEventDeleters = {"its association's officers (anybody its access list lets once that is gone)",
                                    [](const Write& w)
                                    {
                                        const std::string assocId = StringMember(w.change.stored, "assocID");
                                        return Unless(!MembersOf(w.db, assocId).has_value() ||
                                                          IsOfficerOf(w.db, assocId, w.Caller()),
                                                      "is deleted only by its association's officers");
                                    }};

const Policy kOwnEntry = {
    "the writer's own [user id, amount] entry alone, the amount a whole number from 0 to 2,147,483,647 (the "
    "game's counter; the backend cannot recount a member's progress, which his saved game holds and saves later)",
    [](const Write& w)
    {
        // On creation nothing is stored and the second map stays empty, so an entry for anybody
        // but the caller is refused below.
        std::map<std::string, int64_t> members;
        std::map<std::string, int64_t> before;
        if (!EventMembers(w.change.body, members) || (w.change.stored != nullptr && !EventMembers(w.change.stored, before)))
            return std::string("lists [user, amount] pairs, each user once");
        // The names of both lists are joined so that a removed entry is noticed as well as an
        // added one. With A 5 and B 3 stored, A may write A 9 and B 3, but writing A 9 alone fails
        // on the missing B.
        std::set<std::string> users;
        for (const auto& entry : members)
            users.insert(entry.first);
        for (const auto& entry : before)
            users.insert(entry.first);
        for (const std::string& user : users)
        {
            const auto now = members.find(user);
            const auto was = before.find(user);
            if (user == w.Caller())
            {
                // The writer may leave his own entry out; if it is there, it has to fit the range.
                if (now != members.end() && (now->second < 0 || now->second > INT_MAX))
                    return std::string("holds an amount from 0 to 2,147,483,647");
                continue;
            }
            if (now == members.end() || was == before.end() || now->second != was->second)
                return std::string("a member writes only his own entry");
        }
        return std::string();
    }};

// There is no check to run here because the value sent does not matter: CompleteAssocEvent
// replaces it.
const Policy kBackendsSum = {"the backend's: the sum of its current members' entries, whatever was sent", nullptr};

// One check serves both copied fields, picking the association's member by the name of the field
// written. It passes when the association can't be loaded; when it is there but lacks the member,
// the write is refused.
const Policy kAssocEventBadge = {"those of the association it names (\"originalName\", \"shield\")", [](const Write& w)
                                 {
                                     JsonPtr association = LoadBody(w.db, "association", StringMember(w.change.stored, "assocID"));
                                     const cJSON* own = Member(association.get(), SameMemberName(w.field, "badge") ? "shield" : "originalName");
                                     return Unless(association == nullptr ||
                                                       (own != nullptr && w.after != nullptr && cJSON_Compare(own, w.after, 1)),
                                                   "is its association's");
                                 }};

std::optional<ApiResponse> AssocEventUnique(const Write& w)
{
    return OnePer(w, "eventDataID", "assocID", "this association has its record of this event");
}

// Replaces the sum in the body with one made from its entries. An entry of somebody who has left
// stays in "members" but is not counted: with A 5, B 3 and C 2 and C gone, the total is 8.
void CompleteAssocEvent(const Write& w, cJSON* body)
{
    std::map<std::string, int64_t> members;
    EventMembers(body, members);
    // Without an association the member list is empty and the total becomes 0.
    const Members current = MembersOf(w.db, StringMember(body, "assocID")).value_or(Members());
    int64_t total = 0;
    for (const auto& entry : members)
        if (current.count(entry.first) != 0 && entry.second > 0)
            total += entry.second;
    // The old member goes first, in whatever case it was sent, as adding a number to a cJSON
    // object does not replace an existing one.
    RemoveMember(body, "totalAmount");
    cJSON_AddNumberToObject(body, "totalAmount", static_cast<double>(total));
}

const Policy kEventTableRows = {
    "the honest top of its event's records: rows naming stored records of its event and universe once, with no "
    "more points than they hold, from the most points down, leaving out no record with more points than the last "
    "row (a player without a public profile may be left out), each player row with his stored public profile's nick",
    CheckTable};

// A table is kept per event and universe; whether it ranks players or associations is not part of
// the key.
std::optional<ApiResponse> EventTableUnique(const Write& w)
{
    return OnePer(w, "eventDataID", "universe", "this event has its ranking table");
}
} // namespace backend

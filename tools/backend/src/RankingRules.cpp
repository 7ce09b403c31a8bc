// The standing ranking tables ("ranking", "rankingAssociation"): any player rebuilds one he finds
// out of date, so the backend keeps one only as the honest top of the stored records; and a
// player's own ranking entry, whose points are at most what his saved game shows.
#include "RecordPolicies.h"

#include "ApiUtil.h"
#include "Json.h"

#include <map>
#include <set>

namespace backend
{
namespace
{
// Ties a table's entity type to the type of the records it ranks; the rules below branch on
// players instead of on type names.
struct Kind
{
    const char* table;
    const char* record;
    // True when the rows are players, ranked by the table's "param" and shown with a profile each;
    // false for associations, ranked by prestige.
    bool players;
};

// These strings are matched against stored entity types, so they must stay spelled as the stored
// data has them, "assocRankigEntityData" included.
const Kind kKinds[] = {
    {"ranking", "rankingEntity", true},
    {"rankingAssociation", "assocRankigEntityData", false},
};

struct Record
{
    int64_t points = 0;
    // An association row's name.
    std::string nick;
};

// The records of the type in the universe, by id, with the points under the field.
std::map<std::string, Record> RecordsOf(Db& db, const char* type, const std::string& universe, const std::string& field)
{
    std::map<std::string, Record> out;
    Stmt all(db.Handle(), "SELECT id, body FROM entities WHERE type = ?");
    all.Bind(1, std::string(type));
    while (all.Step())
    {
        JsonPtr body = ParseJson(all.Text(1));
        if (StringMember(body.get(), "universe") != universe)
            continue;
        Record record;
        // A record without a whole number under the field stays in the map with 0 points, so a row
        // may still name it.
        if (!IntegerMember(body.get(), field.c_str(), record.points))
            record.points = 0;
        record.nick = StringMember(body.get(), "name");
        out[all.Text(0)] = record;
    }
    return out;
}

bool ProfileExists(Db& db, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT 1 FROM entities WHERE type = 'sharedProfile' AND id = ?");
    find.Bind(1, id);
    return find.Step();
}

// Empty when there is no profile, so a listed player without one matches only an empty nick.
std::string StoredNick(Db& db, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = 'sharedProfile' AND id = ?");
    find.Bind(1, id);
    if (!find.Step())
        return std::string();
    JsonPtr body = ParseJson(find.Text(0));
    return StringMember(body.get(), "nick");
}

// Another table of the kind for the same universe and parameter exists.
bool OtherTableExists(Db& db, const Kind& kind, const std::string& id, const std::string& universe,
                      const std::string& param)
{
    Stmt all(db.Handle(), "SELECT id, body FROM entities WHERE type = ?");
    all.Bind(1, std::string(kind.table));
    while (all.Step())
    {
        if (all.Text(0) == id)
            continue;
        JsonPtr body = ParseJson(all.Text(1));
        // A universe may have one player table for each param, so leaguePoints and
        // popularityPoints stand side by side, but one association table whatever its "param"
        // says.
        if (StringMember(body.get(), "universe") == universe && (!kind.players || StringMember(body.get(), "param") == param))
            return true;
    }
    return false;
}
const Kind* KindOf(const std::string& type)
{
    for (const Kind& k : kKinds)
        if (type == k.table)
            return &k;
    return nullptr;
}

// The table is what an honest rebuild gives from the stored records: empty, or why not.
std::string HonestTop(const Write& w)
{
    // The checks go from the table's shape, through each row, to the records left out, and the
    // first that fails gives the reason. With stored records A 50, B 40, C 40 and D 10, the rows A
    // 50, B 40 pass, as C only ties with the last row; the rows A 50, D 10 fail, since B has more
    // than 10.
    const Kind* kind = KindOf(w.change.type);
    const cJSON* body = w.change.body;
    Db& db = w.db;
    if (kind == nullptr)
        return std::string();
    const std::string universe = StringMember(body, "universe");
    const std::string param = kind->players ? StringMember(body, "param") : std::string("prestige");
    if (universe.empty() || (kind->players && param != "leaguePoints" && param != "popularityPoints"))
        return "names its universe and what it ranks by";
    const cJSON* rows = Member(body, "rankingEntities");
    const cJSON* profiles = kind->players ? Member(body, "rankingDatas") : nullptr;
    // Both arrays are walked with one index below, so they must be equally long.
    if (!cJSON_IsArray(rows) || (kind->players && (!cJSON_IsArray(profiles) ||
                                                   cJSON_GetArraySize(profiles) != cJSON_GetArraySize(rows))))
        return "lists its rows";
    const std::map<std::string, Record> records = RecordsOf(db, kind->record, universe, param);
    std::set<std::string> listed;
    int64_t previous = 0;
    int index = 0;
    const cJSON* row = nullptr;
    cJSON_ArrayForEach(row, rows)
    {
        const std::string rowId = StringMember(row, "id");
        int64_t points = 0;
        const auto record = records.find(rowId);
        // The order matters: an id enters listed only after it is found among the records, and the
        // insert fails on its second appearance.
        if (record == records.end() || !listed.insert(rowId).second || !IntegerMember(row, param.c_str(), points))
            return "a row names a stored record of its universe, once";
        if (points > record->second.points)
            return "a row holds more points than its record";
        // previous starts at 0, so the first row is exempt; without the index test any positive
        // score there would be refused. Equal scores may follow each other.
        if (index > 0 && points > previous)
            return "its rows go from the most points down";
        if (kind->players)
        {
            const cJSON* profile = cJSON_GetArrayItem(profiles, index);
            if (StringMember(profile, "id") != rowId || StringMember(profile, "nick") != StoredNick(db, rowId))
                return "a row shows its own player's public profile";
        }
        else if (StringMember(row, "name") != record->second.nick)
            return "an association's row keeps its name";
        // After the loop this holds the last row's points, the bar for records left out. With no
        // rows the bar is 0, so an empty table passes only while no record that could be shown has
        // points above 0.
        previous = points;
        ++index;
    }
    // A player without a public profile cannot be shown: leaving him out is honest.
    for (const auto& record : records)
        if (listed.count(record.first) == 0 && record.second.points > (index > 0 ? previous : 0) &&
            (!kind->players || ProfileExists(db, record.first)))
            return "it leaves out a record with more points than its last row";
    return std::string();
}

} // namespace

const Policy kHonestTop = {
    "the honest top of the stored records of its universe (\"rankingEntity\" rows by its \"param\", or "
    "\"assocRankigEntityData\" rows by prestige): rows naming stored records once, with no more points than they "
    "hold, from the most points down, leaving out no record with more points than the last row (a player without "
    "a public profile may be left out); a player row's profile its own, with the stored public profile's nick; "
    "an association row its name",
    HonestTop};

// Acts on creations only and gives a full 409 answer, where a policy such as kHonestTop gives just
// a reason. The param is derived as in HonestTop, so both mean the same table.
std::optional<ApiResponse> RankingTableUnique(const Write& w)
{
    const Kind* kind = KindOf(w.change.type);
    if (kind == nullptr || w.change.kind != AssocChange::kCreate)
        return std::nullopt;
    const std::string universe = StringMember(w.change.body, "universe");
    const std::string param = kind->players ? StringMember(w.change.body, "param") : std::string("prestige");
    if (OtherTableExists(w.db, *kind, w.change.id, universe, param))
        return Error(409, kEntityExists, "this universe has its ranking table");
    return std::nullopt;
}

const Policy kShownPoints = {"at most what its saved game (\"mainData\" of its id) shows: its player data's "
                             "\"leaguePoints\", or members × \"popularityMembersMult\" + prestige",
                             [](const Write& w)
                             {
                                 // The ranking entry and the saved game share one id, which is how
                                 // the player's game is found. game has to outlive player, a bare
                                 // pointer taken from the parsed body.
                                 JsonPtr game = LoadBody(w.db, w.mainDataType, w.change.id);
                                 const cJSON* player = PlayerDataOf(game.get());
                                 int64_t shown = 0;
                                 // Any field other than leaguePoints is measured by popularity, so
                                 // attaching this policy to a further field would compare it with
                                 // that sum.
                                 if (SameMemberName(w.field, "leaguePoints"))
                                     IntegerMember(player, "leaguePoints", shown);
                                 else
                                     shown = PopularityOf(player, w.Settings());
                                 int64_t points = 0;
                                 // No value after the write passes. Otherwise a whole number from
                                 // 0 to shown is needed: with shown at 76, both 0 and 76 pass,
                                 // while -1 and 77 do not.
                                 return Unless(w.after == nullptr ||
                                                   (IntegerValue(w.after, points) && points >= 0 && points <= shown),
                                               "is at most what its player's game shows");
                             }};
} // namespace backend

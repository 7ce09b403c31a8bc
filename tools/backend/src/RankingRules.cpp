#include "RankingRules.h"

#include "ApiUtil.h"
#include "Json.h"

#include <map>
#include <set>

namespace backend
{
namespace
{
struct Kind
{
    const char* table;
    const char* record;
    bool players;
};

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
        if (StringMember(body.get(), "universe") == universe && (!kind.players || StringMember(body.get(), "param") == param))
            return true;
    }
    return false;
}
} // namespace

std::optional<ApiResponse> CheckRankingTable(const std::string& type, const std::string& id, const cJSON* body,
                                             bool create, Db& db)
{
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (type == k.table)
            kind = &k;
    if (kind == nullptr)
        return std::nullopt;
    const std::string universe = StringMember(body, "universe");
    const std::string param = kind->players ? StringMember(body, "param") : std::string("prestige");
    if (universe.empty() || (kind->players && param != "leaguePoints" && param != "popularityPoints"))
        return Refuse("a ranking table names its universe and what it ranks by");
    if (create && OtherTableExists(db, *kind, id, universe, param))
        return Error(409, kEntityExists, "this universe has its ranking table");
    const cJSON* rows = Member(body, "rankingEntities");
    const cJSON* profiles = kind->players ? Member(body, "rankingDatas") : nullptr;
    if (!cJSON_IsArray(rows) || (kind->players && (!cJSON_IsArray(profiles) ||
                                                   cJSON_GetArraySize(profiles) != cJSON_GetArraySize(rows))))
        return Refuse("a ranking table lists its rows");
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
        if (record == records.end() || !listed.insert(rowId).second || !IntegerMember(row, param.c_str(), points))
            return Refuse("a ranking row names a stored record of its universe, once");
        if (points > record->second.points)
            return Refuse("a ranking row holds more points than its record");
        if (index > 0 && points > previous)
            return Refuse("ranking rows go from the most points down");
        if (kind->players)
        {
            const cJSON* profile = cJSON_GetArrayItem(profiles, index);
            if (StringMember(profile, "id") != rowId || StringMember(profile, "nick") != StoredNick(db, rowId))
                return Refuse("a ranking row shows its own player's public profile");
        }
        else if (StringMember(row, "name") != record->second.nick)
            return Refuse("an association's ranking row keeps its name");
        previous = points;
        ++index;
    }
    // A player without a public profile cannot be shown: leaving him out is honest.
    for (const auto& record : records)
        if (listed.count(record.first) == 0 && record.second.points > (index > 0 ? previous : 0) &&
            (!kind->players || ProfileExists(db, record.first)))
            return Refuse("a ranking table leaves out a record with more points than its last row");
    return std::nullopt;
}

std::optional<ApiResponse> CheckRankingEntry(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (change.type != "rankingEntity" || change.kind == AssocChange::kDelete)
        return std::nullopt;
    JsonPtr game = LoadBody(db, mainDataType, change.id);
    const cJSON* player = PlayerDataOf(game.get());
    int64_t leaguePoints = 0;
    if (!IntegerMember(player, "leaguePoints", leaguePoints))
        leaguePoints = 0;
    const int64_t shown[] = {leaguePoints, PopularityOf(player, SettingsOf(change))};
    const char* keys[] = {"leaguePoints", "popularityPoints"};
    for (int i = 0; i < 2; ++i)
    {
        if (change.kind == AssocChange::kWrite && Same(change.stored, change.body, keys[i]))
            continue;
        int64_t points = 0;
        if (Member(change.body, keys[i]) != nullptr &&
            (!IntegerMember(change.body, keys[i], points) || points < 0 || points > shown[i]))
            return Refuse(std::string("a ranking entry's \"") + keys[i] + "\" is at most what its player's game shows");
    }
    return std::nullopt;
}
} // namespace backend

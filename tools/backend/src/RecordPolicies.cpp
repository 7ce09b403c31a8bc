// The policies any record's table uses, and the favourite teams' own.
#include "RecordPolicies.h"

#include "ApiUtil.h"

#include <climits>
#include <cstring>

namespace backend
{
namespace
{
bool Unnamed(const cJSON* member)
{
    return member == nullptr || (cJSON_IsString(member) && member->valuestring[0] == '\0');
}

// Whether a member's value names the caller: his user id, or (game) a saved game of his.
bool NamesCaller(const Write& w, const cJSON* member, bool game)
{
    if (!cJSON_IsString(member))
        return false;
    return game ? OwnerOf(w.db, w.mainDataType, member->valuestring) == w.Caller() : w.Caller() == member->valuestring;
}
} // namespace

const Policy kAnybody = {"anybody", nullptr};
const Policy kNobodyElse = {"nobody else", [](const Write&) { return std::string("only its owner writes it"); }};
const Policy kItsOwner = {"its owner", [](const Write& w) { return Unless(w.byOwner, "only its owner may"); }};
const Policy kTheGamesOwner = {
    "the owner of the saved game (\"mainData\") of its id",
    [](const Write& w)
    { return Unless(OwnerOf(w.db, w.mainDataType, w.change.id) == w.Caller(), "its id is another player's saved game"); }};

const Policy kNamesCreator = {"its creator's user id, or none",
                              [](const Write& w)
                              { return Unless(Unnamed(w.after) || NamesCaller(w, w.after, false), "names another player"); }};
const Policy kNamesCreatorsGame = {
    "a saved game of its creator, or none",
    [](const Write& w) { return Unless(Unnamed(w.after) || NamesCaller(w, w.after, true), "names another player's game"); }};
const Policy kFillsHimselfIn = {
    "his own user id where it named nobody",
    [](const Write& w) { return Unless(Unnamed(w.before) && (Unnamed(w.after) || NamesCaller(w, w.after, false)), "never changes hands"); }};
const Policy kFillsHisGameIn = {
    "a saved game of his where it named nobody",
    [](const Write& w) { return Unless(Unnamed(w.before) && (Unnamed(w.after) || NamesCaller(w, w.after, true)), "never changes hands"); }};

const Policy kNow = {"now", [](const Write& w)
                     {
                         if (w.after == nullptr)
                             return std::string();
                         int64_t at = 0;
                         const int64_t now = NowSeconds();
                         const bool whole = cJSON_IsNumber(w.after) && IntegerValue(w.after, at);
                         return Unless(whole && at >= now - w.Settings().clockSlack && at <= now + w.Settings().clockSlack,
                                       "is a time other than now");
                     }};

const Policy kWholeCount = {"a whole number from 0 to 2,147,483,647", [](const Write& w)
                            {
                                int64_t n = 0;
                                return Unless(w.after == nullptr || (IntegerValue(w.after, n) && n >= 0 && n <= INT_MAX),
                                              "is not a whole number from 0 to 2,147,483,647");
                            }};

std::string CreatorOwns(const Write& w)
{
    return w.change.kind == AssocChange::kCreate ? w.Caller() : w.change.storedOwner;
}

// --- Favourite teams --------------------------------------------------------------------------

namespace
{
int64_t Fans(const cJSON* team)
{
    int64_t fans = 0;
    return IntegerMember(team, "fans", fans) ? fans : 0;
}
} // namespace

const Policy kFavTeamCreation = {
    "anybody, written (so read) by all (\"ALL\" in its read-write or admin list)", [](const Write& w)
    {
        // The team is every fan's: its creator locks nobody out.
        return Unless(w.acl != nullptr && (AclOpensToAll(w.acl, "rw") || AclOpensToAll(w.acl, "admin")),
                      "a favourite team is open to all its fans");
    }};
const Policy kFavTeamDeleters = {"its creator, once it has one fan or none", [](const Write& w)
                                 {
                                     return Unless(w.Caller() == w.change.storedOwner && Fans(w.change.stored) <= 1,
                                                   "only its creator deletes it, as its last fan");
                                 }};
const Policy kNoFans = {"no fans (0)", [](const Write& w)
                        {
                            int64_t n = 0;
                            return Unless(w.after == nullptr || (IntegerValue(w.after, n) && n == 0), "starts with no fans");
                        }};
const Policy kOneFanMoreOrLess = {"one more or one less, never below 0", [](const Write& w)
                                  {
                                      int64_t before = 0;
                                      int64_t after = 0;
                                      IntegerValue(w.before, before);
                                      return Unless(IntegerValue(w.after, after) && after >= 0 &&
                                                        (after == before + 1 || after == before - 1),
                                                    "changes by one fan at a time");
                                  }};

std::optional<ApiResponse> FavTeamUnique(const Write& w)
{
    const cJSON* body = w.change.body;
    if (w.change.kind != AssocChange::kCreate)
        return std::nullopt;
    const std::string team = StringMember(body, "teamId");
    Stmt all(w.db.Handle(), "SELECT body FROM entities WHERE type = 'favTeamData'");
    while (all.Step())
    {
        JsonPtr other = ParseJson(all.Text(0));
        if (StringMember(other.get(), "teamId") == team)
            return Error(409, kEntityExists, "a favourite team of this name exists");
    }
    return std::nullopt;
}
} // namespace backend

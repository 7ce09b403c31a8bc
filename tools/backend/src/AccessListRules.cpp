/*
 * Decides whether a requested access list may replace the stored one, by holding the ids it names
 * against the roles and members already recorded. Associations and their chats need the open list
 * and then a fitting role. Other types go through a creator check, and leagues also have each
 * named id checked. The first failed test gives the refusal.
 */
#include "AccessListRules.h"

#include "AssociationRules.h"
#include "EntityRules.h"

#include <cstring>
#include <set>

namespace backend
{
namespace
{
// The ids of one list ("read", "rw", "admin") and whether it names a group.
std::set<std::string> Users(const cJSON* acl, const char* list, bool& groups)
{
    // A missing list or user array gives an empty set, and repeated ids collapse into one. The
    // groups flag is switched on but not off, so one flag can gather the answer over several
    // lists.
    std::set<std::string> out;
    const cJSON* entry = Member(acl, list);
    for (const cJSON* id = cJSON_IsArray(Member(entry, "user")) ? Member(entry, "user")->child : nullptr; id != nullptr;
         id = id->next)
        if (cJSON_IsString(id))
            out.insert(id->valuestring);
    const cJSON* named = Member(entry, "groups");
    groups = groups || (cJSON_IsArray(named) && cJSON_GetArraySize(named) > 0);
    return out;
}

bool IsOpenList(const cJSON* acl)
{
    bool groups = false;
    // The sets must be equal: {"ALL"} passes, while an empty list or {"ALL", "u1"} does not.
    for (const char* list : {"read", "rw", "admin"})
        if (Users(acl, list, groups) != std::set<std::string>{"ALL"})
            return false;
    return !groups;
}

// The user ids of a league's human clubs (those with a main data id).
std::set<std::string> HumanMembers(const cJSON* league)
{
    std::set<std::string> out;
    const cJSON* players = Member(league, "players");
    for (const cJSON* club = cJSON_IsArray(players) ? players->child : nullptr; club != nullptr; club = club->next)
        if (!StringMember(club, "pId").empty() && !StringMember(club, "dId").empty())
            out.insert(StringMember(club, "pId"));
    return out;
}
} // namespace

std::optional<ApiResponse> CheckAccessListChange(const AssocChange& change, const cJSON* acl, Db& db)
{
    if (change.type == "association" || change.type == "assocChat")
    {
        if (!IsOpenList(acl))
            return Refuse("an association's access lists are only ever opened to all");
        const bool member = change.type == "association" ? IsOfficerOf(db, change.id, change.caller)
                                                         : IsMemberOf(db, change.id, change.caller);
        // The record of a departure is looked up only when the caller's present role does not
        // suffice, and it counts for both types.
        if (!member && !HasJustLeftAsOfficer(db, change.id, change.caller))
            return Refuse(change.type == "association" ? "only its officers set an association's access list"
                                                       : "only its members set an association chat's access list");
        return std::nullopt;
    }
    // A type the game does not register keeps the plain rights of its list.
    if (FindEntityRule(change.type) != nullptr && change.caller != change.storedOwner)
        return Refuse("only its creator sets the access list of a " + change.type);
    if (change.type == "LEAGUE")
    {
        // Members come from the stored league. With humans u1 and u2, a list naming u1 alone
        // passes, and one that adds u3 is refused.
        const std::set<std::string> humans = HumanMembers(change.stored);
        bool groups = false;
        for (const char* list : {"read", "rw", "admin"})
            for (const std::string& user : Users(acl, list, groups))
                if (humans.count(user) == 0)
                    return Refuse("a league's access list names its human members only");
        // The flag is complete only here, after all three lists have been read.
        if (groups)
            return Refuse("a league's access list names its human members only");
    }
    return std::nullopt;
}
} // namespace backend

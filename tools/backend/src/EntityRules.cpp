#include "EntityRules.h"

#include "ApiUtil.h"
#include "ChatRules.h"
#include "Json.h"

namespace backend
{
namespace
{
std::string OwnerOf(Db& db, const std::string& type, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT owner FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    return find.Step() ? find.Text(0) : std::string();
}

bool SameMember(const cJSON* a, const cJSON* b, const char* key)
{
    const cJSON* x = Member(a, key);
    const cJSON* y = Member(b, key);
    if (x == nullptr || y == nullptr)
        return x == y;
    return cJSON_Compare(x, y, 1) != 0;
}

// Whether the member of body names the caller (his user id, or one of his main data): an
// absent or empty member names nobody.
bool NamesCaller(const cJSON* body, const char* key, bool mainData, const AssocChange& change, Db& db,
                 const std::string& mainDataType)
{
    const cJSON* member = Member(body, key);
    if (member == nullptr)
        return true;
    if (!cJSON_IsString(member))
        return false;
    if (member->valuestring[0] == '\0')
        return true;
    return mainData ? OwnerOf(db, mainDataType, member->valuestring) == change.caller
                    : change.caller == member->valuestring;
}
} // namespace

// A mail is sent in its sender's name ("fromUserID", "fromUserDataID"); an operator mail (one
// with "internalMailId") is copied, with the operator's sender, only into its reader's own inbox
// ("user_id"). A write keeps those members, or makes a mail that passes the same test.
std::optional<ApiResponse> CheckMail(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (change.kind == AssocChange::kDelete)
        return std::nullopt;
    if (change.kind == AssocChange::kWrite &&
        SameMember(change.stored, change.body, "fromUserID") && SameMember(change.stored, change.body, "fromUserDataID") &&
        SameMember(change.stored, change.body, "internalMailId") && SameMember(change.stored, change.body, "user_id"))
        return std::nullopt;
    if (Member(change.body, "internalMailId") != nullptr)
    {
        if (StringMember(change.body, "user_id") != change.caller)
            return Error(403, kForbidden, "an operator mail is copied only into its reader's own inbox");
        return std::nullopt;
    }
    if (!NamesCaller(change.body, "fromUserID", false, change, db, mainDataType) ||
        !NamesCaller(change.body, "fromUserDataID", true, change, db, mainDataType))
        return Error(403, kForbidden, "a mail is sent only in its sender's own name");
    return std::nullopt;
}

const std::vector<EntityRule>& EntityRules()
{
    // Every type the game registers. Server-written ones name no owner member: no client writes
    // them ("appConfig", "serversConfig", "internalMailOCC", "offer", "gameEvent"). The shared
    // ranking tables and a favourite team's record are rebuilt by whichever client finds them
    // old and name nobody; nor do "mainData" (its creator is its player) and "internalMail".
    static const std::vector<EntityRule> rules = {
        {"appConfig", {}, {}},
        {"serversConfig", {}, {}},
        {"mainData", {}, {}},
        {"socialNotification", {"senderId"}, {}},
        {"LEAGUE", {"creator"}, {}},
        {"internalMail", {}, {}},
        {"internalMailOCC", {}, {}},
        {"chat", {}, {}},
        {"assocChat", {}, {}},
        {"privateChat", {}, {}},
        {"chatLog", {"senderUserId"}, {}},
        {"sharedProfile", {}, {}},
        {"sharedTeam", {}, {}},
        {"ranking", {}, {}},
        {"mailInbox", {}, {}}, // CheckMail
        {"gameEvent", {}, {}},
        {"gameEventData", {}, {"userDataID"}},
        {"assocEventData", {}, {}},
        {"duelReport", {"localID"}, {}},
        {"mpBlackBoard", {"userId"}, {}},
        {"rankingEntity", {}, {}},
        {"offer", {}, {}},
        {"rankingEvent", {}, {}},
        {"transferCard", {"ownerUserID"}, {}},
        {"association", {}, {}},
        {"associationRequest", {}, {"userDataID"}},
        {"assocRankigEntityData", {}, {}},
        {"rankingAssociation", {}, {}},
        {"favTeamData", {}, {}},
    };
    return rules;
}

bool AdministrationAllowed(const std::string& type, const std::string& owner, const std::string& caller)
{
    return type != "favTeamData" || owner == caller;
}

const EntityRule* FindEntityRule(const std::string& type)
{
    for (const EntityRule& rule : EntityRules())
        if (type == rule.type)
            return &rule;
    return nullptr;
}

std::optional<ApiResponse> CheckEntityRules(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    const EntityRule* rule = FindEntityRule(change.type);
    if (rule != nullptr && change.kind != AssocChange::kDelete)
    {
        // Created: every owner member names the caller. Written: each stays as stored, or names
        // the caller (a record is never moved into another player's name).
        for (const bool mainData : {false, true})
        {
            for (const char* key : mainData ? rule->ownerDataMembers : rule->ownerUserMembers)
            {
                const bool kept = change.kind == AssocChange::kWrite && SameMember(change.stored, change.body, key);
                if (!kept && !NamesCaller(change.body, key, mainData, change, db, mainDataType))
                    return Error(403, kForbidden,
                                 std::string("\"") + key + "\" of a " + change.type + " names another player");
            }
        }
    }
    if (change.type == "mailInbox")
    {
        if (std::optional<ApiResponse> refused = CheckMail(change, db, mainDataType))
            return refused;
    }
    return CheckAssociationRules(change, db, mainDataType);
}
} // namespace backend

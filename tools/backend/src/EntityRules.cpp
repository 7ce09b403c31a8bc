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
// absent member names nobody.
bool NamesCaller(const cJSON* body, const char* key, bool mainData, const AssocChange& change, Db& db,
                 const std::string& mainDataType)
{
    const cJSON* member = Member(body, key);
    if (member == nullptr)
        return true;
    if (!cJSON_IsString(member))
        return false;
    return mainData ? OwnerOf(db, mainDataType, member->valuestring) == change.caller
                    : change.caller == member->valuestring;
}
} // namespace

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
        {"mailInbox", {"fromUserID"}, {"fromUserDataID"}},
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
    return CheckAssociationRules(change, db, mainDataType);
}
} // namespace backend

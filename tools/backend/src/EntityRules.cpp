#include "EntityRules.h"

#include "DuelRules.h"
#include "LeagueRules.h"
#include "MailRules.h"
#include "ProfileRules.h"
#include "RankingRules.h"

namespace backend
{
namespace
{
bool Unnamed(const cJSON* record, const char* key)
{
    const cJSON* member = Member(record, key);
    return member == nullptr || (cJSON_IsString(member) && member->valuestring[0] == '\0');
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
        // Created: every owner member names the caller. Written: each stays as stored; only the
        // record's creator names himself where it named nobody (an owner never changes hands).
        for (const bool mainData : {false, true})
        {
            for (const char* key : mainData ? rule->ownerDataMembers : rule->ownerUserMembers)
            {
                const bool kept = change.kind == AssocChange::kWrite &&
                                  (Same(change.stored, change.body, key) ||
                                   (Unnamed(change.stored, key) && Unnamed(change.body, key)));
                const bool claimed = change.kind == AssocChange::kWrite && change.caller == change.storedOwner &&
                                     Unnamed(change.stored, key);
                if (kept || ((change.kind == AssocChange::kCreate || claimed) &&
                             NamesCaller(change.body, key, mainData, change.caller, db, mainDataType)))
                    continue;
                return Refuse(std::string("\"") + key + "\" of a " + change.type +
                              (change.kind == AssocChange::kCreate ? " names another player" : " never changes hands"));
            }
        }
    }
    for (auto check : {CheckMail, CheckRankingEntry, CheckAssociationRules})
        if (std::optional<ApiResponse> refused = check(change, db, mainDataType))
            return refused;
    for (auto check : {CheckLeagueChange, CheckDuelReport})
        if (std::optional<ApiResponse> refused = check(change))
            return refused;
    return CheckProfileNames(change, db);
}
} // namespace backend

#include "AssociationRules.h"

#include "ChatRules.h"

#include "ApiUtil.h"
#include "Json.h"

#include <map>
#include <set>

namespace backend
{
namespace
{
typedef std::map<std::string, std::string> Members;

ApiResponse Refuse(const std::string& reason)
{
    return Error(403, kForbidden, reason);
}

JsonPtr LoadBody(Db& db, const std::string& type, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    return find.Step() ? ParseJson(find.Text(0)) : JsonPtr(nullptr);
}

std::string OwnerOf(Db& db, const std::string& type, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT owner FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    return find.Step() ? find.Text(0) : std::string();
}

// A [[user, main-data id], ...] list as a map; elements of another shape are left out.
Members Pairs(const cJSON* record, const char* key)
{
    Members out;
    const cJSON* list = Member(record, key);
    for (const cJSON* pair = cJSON_IsArray(list) ? list->child : nullptr; pair != nullptr; pair = pair->next)
    {
        const cJSON* user = cJSON_IsArray(pair) ? pair->child : nullptr;
        if (cJSON_IsString(user) && user->valuestring[0] != '\0')
        {
            const cJSON* data = user->next;
            out[user->valuestring] = cJSON_IsString(data) ? data->valuestring : "";
        }
    }
    return out;
}

bool Same(const cJSON* a, const cJSON* b, const char* key)
{
    const cJSON* x = Member(a, key);
    const cJSON* y = Member(b, key);
    if (x == nullptr || y == nullptr)
    {
        return x == y;
    }
    return cJSON_Compare(x, y, 1) != 0;
}

bool Lists(const Members& members, const std::string& user)
{
    return members.count(user) != 0;
}

// The stored association's members, or nothing when it is gone.
std::optional<Members> MembersOf(Db& db, const std::string& assocId, Members* admins = nullptr)
{
    JsonPtr association = LoadBody(db, "association", assocId);
    if (!cJSON_IsObject(association.get()))
    {
        return std::nullopt;
    }
    if (admins != nullptr)
    {
        *admins = Pairs(association.get(), "admins");
    }
    return Pairs(association.get(), "members");
}

// --- association --------------------------------------------------------------------------

std::optional<ApiResponse> CheckNameFree(const AssocChange& change, Db& db)
{
    const std::string name = StringMember(change.body, "name");
    const std::string universe = StringMember(change.body, "universe");
    Stmt all(db.Handle(), "SELECT body FROM entities WHERE type = 'association'");
    while (all.Step())
    {
        JsonPtr other = ParseJson(all.Text(0));
        if (StringMember(other.get(), "name") == name && StringMember(other.get(), "universe") == universe)
        {
            return Error(409, kEntityExists, "an association of this universe has this name");
        }
    }
    return std::nullopt;
}

std::optional<ApiResponse> CheckAssociationWrite(const AssocChange& change)
{
    const Members members = Pairs(change.stored, "members");
    const Members admins = Pairs(change.stored, "admins");
    const std::string president = StringMember(change.stored, "president");
    const std::string& caller = change.caller;
    if (!Lists(members, caller))
    {
        return Refuse("only its members write an association");
    }
    for (const char* fixed : {"name", "originalName", "universe"})
    {
        if (!Same(change.stored, change.body, fixed))
        {
            return Refuse(std::string("nobody changes an association's \"") + fixed + "\"");
        }
    }
    if (caller == president)
    {
        return std::nullopt;
    }
    for (const char* presidents : {"president", "motto", "shield"})
    {
        if (!Same(change.stored, change.body, presidents))
        {
            return Refuse(std::string("only the president changes \"") + presidents + "\"");
        }
    }
    const Members newMembers = Pairs(change.body, "members");
    const Members newAdmins = Pairs(change.body, "admins");
    const bool officer = Lists(admins, caller);
    // Who left and who came.
    for (const auto& member : members)
    {
        if (Lists(newMembers, member.first))
        {
            continue;
        }
        const bool himself = member.first == caller;
        if (!himself && (!officer || Lists(admins, member.first)))
        {
            return Refuse(officer ? "only the president expels an administrator" : "a member only removes himself");
        }
    }
    for (const auto& member : newMembers)
    {
        const auto before = members.find(member.first);
        if (before == members.end() ? !officer : before->second != member.second)
        {
            return Refuse("only administrators add members");
        }
    }
    for (const auto& admin : admins)
    {
        const bool leaving = admin.first == caller && !Lists(newMembers, caller);
        const auto after = newAdmins.find(admin.first);
        if (!leaving && (after == newAdmins.end() || after->second != admin.second))
        {
            return Refuse("only the president changes the administrators");
        }
    }
    for (const auto& admin : newAdmins)
    {
        if (!Lists(admins, admin.first) && (!officer || !Lists(newMembers, admin.first)))
        {
            return Refuse("only administrators promote members");
        }
    }
    // "open" follows the member count; a plain member's other writes touch only the prestige
    // and the ranking position (and the client's own bookkeeping).
    if (!Same(change.stored, change.body, "open") && newMembers == members)
    {
        return Refuse("\"open\" changes only with the members");
    }
    return std::nullopt;
}

std::optional<ApiResponse> CheckAssociation(const AssocChange& change, Db& db)
{
    switch (change.kind)
    {
    case AssocChange::kCreate:
    {
        const Members members = Pairs(change.body, "members");
        const Members admins = Pairs(change.body, "admins");
        if (members.size() != 1 || !Lists(members, change.caller) || admins != members ||
            StringMember(change.body, "president") != change.caller)
        {
            return Refuse("an association is founded with its founder as its only member and president");
        }
        return CheckNameFree(change, db);
    }
    case AssocChange::kWrite:
        return CheckAssociationWrite(change);
    case AssocChange::kDelete:
    {
        const Members members = Pairs(change.stored, "members");
        if (StringMember(change.stored, "president") != change.caller || members.size() != 1 ||
            !Lists(members, change.caller))
        {
            return Refuse("only the president deletes an association, as its last member");
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// --- associationRequest ---------------------------------------------------------------------

std::optional<ApiResponse> CheckRequest(const AssocChange& change, Db& db)
{
    if (change.kind == AssocChange::kCreate || change.caller == change.storedOwner)
    {
        return std::nullopt;
    }
    Members admins;
    if (change.kind == AssocChange::kDelete && MembersOf(db, StringMember(change.stored, "assocID"), &admins) &&
        Lists(admins, change.caller))
    {
        return std::nullopt;
    }
    return Refuse("a join request is its applicant's (an officer may delete it)");
}

// --- transferCard ---------------------------------------------------------------------------

std::optional<ApiResponse> CheckLoan(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    const cJSON* record = change.kind == AssocChange::kCreate ? change.body : change.stored;
    const std::string assocId = StringMember(record, "assocID");
    const std::string owner = StringMember(record, "ownerUserID");
    const std::optional<Members> members = MembersOf(db, assocId);
    const bool isOwner = owner == change.caller &&
                         (change.kind == AssocChange::kCreate || change.storedOwner == change.caller);
    switch (change.kind)
    {
    case AssocChange::kCreate:
        if (!members || !Lists(*members, change.caller) || !isOwner)
        {
            return Refuse("a loan is created by a member of its association as its owner");
        }
        return std::nullopt;
    case AssocChange::kDelete:
        return isOwner ? std::nullopt : std::optional<ApiResponse>(Refuse("only its owner deletes a loan"));
    case AssocChange::kWrite:
        break;
    }
    for (const char* fixed : {"assocID", "ownerUserID"})
    {
        if (!Same(change.stored, change.body, fixed))
        {
            return Refuse(std::string("nobody changes a loan's \"") + fixed + "\"");
        }
    }
    if (isOwner)
    {
        return std::nullopt;
    }
    if (!members || !Lists(*members, change.caller))
    {
        return Refuse("only the members of its association write a loan");
    }
    for (const char* owners : {"card", "slot", "profile"})
    {
        if (!Same(change.stored, change.body, owners))
        {
            return Refuse(std::string("only its owner changes a loan's \"") + owners + "\"");
        }
    }
    const std::string heldBy = StringMember(change.stored, "reserveUserID");
    int64_t heldUntil = 0;
    IntegerMember(change.stored, "reserveTS", heldUntil);
    const bool finished = Member(change.stored, "XP") != nullptr || !StringMember(change.stored, "hirerUserID").empty();
    const bool reservationChanged = !Same(change.stored, change.body, "reserveUserID") ||
                                    !Same(change.stored, change.body, "reserveTS");
    if (reservationChanged)
    {
        const bool free = heldBy.empty() || heldBy == change.caller || heldUntil * 1000 < Api::NowMs();
        if (finished || !free || StringMember(change.body, "reserveUserID") != change.caller)
        {
            return Refuse("a member writes only his own reservation of a free loan");
        }
    }
    const bool finishChanged = !Same(change.stored, change.body, "hirerUserID") ||
                               !Same(change.stored, change.body, "hirerUserDataID") ||
                               !Same(change.stored, change.body, "XP");
    if (finishChanged)
    {
        const std::string hirerData = StringMember(change.body, "hirerUserDataID");
        int64_t xp = 0;
        if (finished || heldBy != change.caller || StringMember(change.body, "hirerUserID") != change.caller ||
            OwnerOf(db, mainDataType, hirerData) != change.caller || !IntegerMember(change.body, "XP", xp) || xp < 0)
        {
            return Refuse("a member finishes only the loan he holds, once, as himself");
        }
    }
    return std::nullopt;
}

// --- assocRankigEntityData ------------------------------------------------------------------

std::optional<ApiResponse> CheckRankingRow(const AssocChange& change, Db& db)
{
    const std::optional<Members> members = MembersOf(db, change.id);
    if (change.kind == AssocChange::kDelete)
    {
        return members ? std::optional<ApiResponse>(Refuse("a ranking row goes only with its association"))
                       : std::nullopt;
    }
    if (!members || !Lists(*members, change.caller))
    {
        return Refuse("only the members of its association write its ranking row");
    }
    return std::nullopt;
}

// --- assocEventData -------------------------------------------------------------------------

std::optional<ApiResponse> CheckEventRow(const AssocChange& change, Db& db)
{
    if (change.kind == AssocChange::kDelete)
    {
        return std::nullopt;
    }
    if (change.kind == AssocChange::kWrite && !Same(change.stored, change.body, "assocID"))
    {
        return Refuse("nobody moves an association's event record to another association");
    }
    const std::optional<Members> members = MembersOf(db, StringMember(change.body, "assocID"));
    if (!members || !Lists(*members, change.caller))
    {
        return Refuse("only the members of its association write its event record");
    }
    return std::nullopt;
}

// --- mpBlackBoard ---------------------------------------------------------------------------

std::optional<ApiResponse> CheckBoard(const AssocChange& change, Db& db)
{
    if (change.kind != AssocChange::kWrite || change.caller == change.storedOwner ||
        (Same(change.stored, change.body, "association") && Same(change.stored, change.body, "assocName")))
    {
        return std::nullopt;
    }
    const std::string player = StringMember(change.stored, "userId");
    const std::string named = StringMember(change.body, "association");
    if (!named.empty())
    {
        const std::optional<Members> members = MembersOf(db, named);
        if (!members || !Lists(*members, player))
        {
            return Refuse("a blackboard names only an association that lists its player");
        }
        return std::nullopt;
    }
    Members admins;
    const std::optional<Members> members = MembersOf(db, StringMember(change.stored, "association"), &admins);
    if (members && Lists(*members, player) && !Lists(admins, change.caller))
    {
        return Refuse("only an officer clears the association of a member's blackboard");
    }
    return std::nullopt;
}
} // namespace

std::optional<ApiResponse> CheckAssociationRules(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (IsChatType(change.type))
    {
        return CheckChatRules(change, db, mainDataType);
    }
    if (change.type == "association")
    {
        return CheckAssociation(change, db);
    }
    if (change.type == "associationRequest")
    {
        return CheckRequest(change, db);
    }
    if (change.type == "transferCard")
    {
        return CheckLoan(change, db, mainDataType);
    }
    if (change.type == "assocRankigEntityData")
    {
        return CheckRankingRow(change, db);
    }
    if (change.type == "mpBlackBoard")
    {
        return CheckBoard(change, db);
    }
    if (change.type == "assocEventData")
    {
        return CheckEventRow(change, db);
    }
    return std::nullopt;
}
} // namespace backend

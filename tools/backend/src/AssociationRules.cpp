#include "AssociationRules.h"

#include "ChatRules.h"

#include "ApiUtil.h"
#include "Json.h"

#include <algorithm>

namespace backend
{
namespace
{
bool Lists(const Members& members, const std::string& user)
{
    return members.count(user) != 0;
}

// How long after leaving an officer may still open the association's access lists.
const int64_t kDepartureWindowMs = 3600 * 1000;

// The least experience a finished loan pays.
const int64_t kMinLoanXp = 10;

// The most prestige the association's members show together.
int64_t MembersPopularity(Db& db, const std::string& mainDataType, const Members& members,
                          const RuleSettings& settings)
{
    int64_t sum = 0;
    for (const auto& member : members)
        sum += PlayerPopularity(db, mainDataType, member.second, settings);
    return sum;
}

// A prestige kept as stored, or no more than its members show.
std::optional<ApiResponse> CheckPrestige(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (change.kind == AssocChange::kWrite && Same(change.stored, change.body, "prestige"))
        return std::nullopt;
    int64_t prestige = 0;
    if (Member(change.body, "prestige") == nullptr)
        return std::nullopt;
    if (!IntegerMember(change.body, "prestige", prestige) || prestige < 0 ||
        prestige > MembersPopularity(db, mainDataType, Pairs(change.body, "members"), SettingsOf(change)))
        return Refuse("an association's prestige is at most the popularity its members show");
    return std::nullopt;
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

std::optional<ApiResponse> CheckAssociationWrite(const AssocChange& change, Db& db, const std::string& mainDataType)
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
    if (std::optional<ApiResponse> refused = CheckPrestige(change, db, mainDataType))
    {
        return refused;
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

std::optional<ApiResponse> CheckAssociation(const AssocChange& change, Db& db, const std::string& mainDataType)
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
        if (std::optional<ApiResponse> refused = CheckPrestige(change, db, mainDataType))
        {
            return refused;
        }
        return CheckNameFree(change, db);
    }
    case AssocChange::kWrite:
        return CheckAssociationWrite(change, db, mainDataType);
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
        // The finish pays at least 10, and no card holds more than the top level's experience.
        if (xp < kMinLoanXp || xp > std::max(kMinLoanXp, SettingsOf(change).maxLoanXp))
        {
            return Refuse("a loan's experience is at least " + std::to_string(kMinLoanXp) + " and at most " +
                          std::to_string(std::max(kMinLoanXp, SettingsOf(change).maxLoanXp)));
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
    if (change.kind == AssocChange::kWrite && Same(change.stored, change.body, "prestige"))
    {
        return std::nullopt;
    }
    JsonPtr association = LoadBody(db, "association", change.id);
    int64_t prestige = 0;
    int64_t allowed = 0;
    if (Member(change.body, "prestige") != nullptr &&
        (!IntegerMember(change.body, "prestige", prestige) || !IntegerMember(association.get(), "prestige", allowed) ||
         prestige < 0 || prestige > allowed))
    {
        return Refuse("an association's ranking row holds no more prestige than the association");
    }
    return std::nullopt;
}

// --- assocEventData -------------------------------------------------------------------------

std::optional<ApiResponse> CheckEventRow(const AssocChange& change, Db& db)
{
    if (change.kind == AssocChange::kDelete)
    {
        // Its officers delete it; once the association is gone, whom the access list lets.
        const std::string assocId = StringMember(change.stored, "assocID");
        Members admins;
        if (MembersOf(db, assocId, &admins) && !Lists(admins, change.caller))
        {
            return Refuse("only its association's officers delete an association's event record");
        }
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

void NoteStoredChange(const AssocChange& change, Db& db)
{
    if (change.type != "association" || change.kind != AssocChange::kWrite)
    {
        return;
    }
    // An officer who removed himself may open the lists once he is gone (the game saves the
    // association first, then sets its lists and its chat's).
    if (!Lists(Pairs(change.stored, "admins"), change.caller) || Lists(Pairs(change.body, "members"), change.caller))
    {
        return;
    }
    const int64_t now = Api::NowMs();
    Stmt old(db.Handle(), "DELETE FROM departures WHERE left_at < ?");
    old.Bind(1, now - kDepartureWindowMs).Run();
    Stmt add(db.Handle(), "INSERT OR REPLACE INTO departures (assoc_id, user_id, left_at) VALUES (?, ?, ?)");
    add.Bind(1, change.id).Bind(2, change.caller).Bind(3, now).Run();
}

bool HasJustLeftAsOfficer(Db& db, const std::string& assocId, const std::string& user)
{
    Stmt find(db.Handle(), "SELECT 1 FROM departures WHERE assoc_id = ? AND user_id = ? AND left_at >= ?");
    find.Bind(1, assocId).Bind(2, user).Bind(3, Api::NowMs() - kDepartureWindowMs);
    return find.Step();
}

std::optional<ApiResponse> CheckAssociationRules(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (IsChatType(change.type))
    {
        return CheckChatRules(change, db, mainDataType);
    }
    if (change.type == "association")
    {
        return CheckAssociation(change, db, mainDataType);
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

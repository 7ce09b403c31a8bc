// An association and what hangs off it, as its members write them: the association by rank, a
// player's join request, a member's card loan, the association's ranking row (the policies are
// in RecordPolicies.h, the table in RecordTables.cpp).
#include "AssociationRules.h"

#include "RecordPolicies.h"

#include "ApiUtil.h"
#include "Json.h"

#include <algorithm>
#include <climits>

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
    // The map's value is the member's saved game, and each one costs a popularity lookup. With no
    // members the sum stays 0, so the only prestige that kAssocPrestige then lets through is 0 or
    // none.
    int64_t sum = 0;
    for (const auto& member : members)
        sum += PlayerPopularity(db, mainDataType, member.second, settings);
    return sum;
}

// Whether the player asked to join the association: a stored join request of his naming it and
// the saved game he joins with.
bool AskedToJoin(Db& db, const std::string& assocId, const std::string& user, const std::string& game)
{
    // Filtering by owner means that only requests stored under the player himself count, whoever
    // is writing the association. He may have several, so the loop goes on until one fits or the
    // rows run out.
    Stmt all(db.Handle(), "SELECT body FROM entities WHERE type = 'associationRequest' AND owner = ?");
    all.Bind(1, user);
    while (all.Step())
    {
        JsonPtr request = ParseJson(all.Text(0));
        // Both ids must match in the same request. One that names the right association but
        // another saved game does not count, as the member entry has to carry the game he asked
        // with.
        if (StringMember(request.get(), "assocID") == assocId && StringMember(request.get(), "userDataID") == game)
            return true;
    }
    return false;
}

// The loan as stored: who holds it, until when, and whether a hirer finished it.
struct Loan
{
    std::string heldBy;
    // In seconds, as "reserveTS" is stored; kLoanReservation multiplies it by 1000 before
    // comparing it with Api::NowMs().
    int64_t heldUntil = 0;
    bool finished = false;
};

Loan StoredLoan(const cJSON* stored)
{
    Loan loan;
    loan.heldBy = StringMember(stored, "reserveUserID");
    IntegerMember(stored, "reserveTS", loan.heldUntil);
    // Presence alone decides: an "XP" of any value marks the loan as finished, and so does a named
    // hirer without one. Both loan policies refuse a finished loan.
    loan.finished = Member(stored, "XP") != nullptr || !StringMember(stored, "hirerUserID").empty();
    return loan;
}
} // namespace

// --- association --------------------------------------------------------------------------

std::string AssociationOwner(const Write& w)
{
    // A new association has no stored state, so its owner is the president it names. Later the
    // stored president counts, so a write that hands over the presidency is still judged by who
    // held it before.
    return StringMember(w.change.kind == AssocChange::kCreate ? w.change.body : w.change.stored, "president");
}

const Policy kFounding = {"its founder, as its only member, administrator and president", [](const Write& w)
                          {
                              const Members members = Pairs(w.change.body, "members");
                              const Members admins = Pairs(w.change.body, "admins");
                              // Comparing the maps checks user ids and saved games together. With
                              // one member, the caller listed and admins equal to members, the
                              // sole administrator must be the caller under the same saved game.
                              return Unless(members.size() == 1 && Lists(members, w.Caller()) && admins == members &&
                                                StringMember(w.change.body, "president") == w.Caller(),
                                            "is founded with its founder as its only member and president");
                          }};

// Membership is read from the stored association, not the written one: a player cannot become a
// writer by listing himself, while a member who leaves may still write the list without himself.
const Policy kAssocWriters = {"its members", [](const Write& w)
                              { return Unless(Lists(Pairs(w.change.stored, "members"), w.Caller()), "only its members write it"); }};

const Policy kAssocMembers = {
    "a member removes himself; an officer removes plain members (the president any member) and adds a player "
    "only from his own join request of the association",
    [](const Write& w) -> std::string
    {
        // The stored and written lists are compared in two passes: the first finds who was
        // removed, the second who was added or had his saved game changed. The caller's rank comes
        // from the stored administrators, so a write cannot grant itself the rank it needs.
        const Members members = Pairs(w.change.stored, "members");
        const Members admins = Pairs(w.change.stored, "admins");
        const Members written = Pairs(w.change.body, "members");
        const bool officer = Lists(admins, w.Caller());
        for (const auto& member : members)
        {
            // Whoever is still listed needs no check here, and the caller may always drop out,
            // whatever his rank. What remains is the removal of somebody else.
            if (Lists(written, member.first) || member.first == w.Caller())
                continue;
            if (!officer)
                return "a member only removes himself";
            // An officer may expel plain members but not a fellow administrator. With
            // administrators P (president) and O, P may remove O, while O removing P is refused.
            if (Lists(admins, member.first) && !w.byOwner)
                return "only the president expels an administrator";
        }
        for (const auto& member : written)
        {
            const auto before = members.find(member.first);
            if (before != members.end())
            {
                // The user is in both lists, so only his saved game can differ. Without this check
                // a write could swap a member's game without any join request.
                if (before->second != member.second)
                    return "a member keeps his saved game";
                continue;
            }
            if (!officer)
                return "only officers add members";
            // For a written entry B with game g2, B himself must have a stored request naming this
            // association and g2. This check comes last because it reads and parses stored
            // records, which the rank check often makes needless.
            if (!AskedToJoin(w.db, w.change.id, member.first, member.second))
                return "takes a player only from his own join request";
        }
        return std::string();
    }};

const Policy kAssocAdmins = {
    "the president names them among its members; an officer promotes a plain member, or drops himself as he "
    "leaves",
    [](const Write& w) -> std::string
    {
        const Members admins = Pairs(w.change.stored, "admins");
        const Members written = Pairs(w.change.body, "admins");
        // Members are taken from the written state here, so that a player can be added and
        // promoted in one write, and one who leaves cannot stay on as an administrator.
        const Members members = Pairs(w.change.body, "members");
        // This holds for the president's writes too, so it runs before the shortcut for the owner.
        // Lists must be tested first, because at() throws for a key that is not there.
        for (const auto& admin : written)
            if (!Lists(members, admin.first) || members.at(admin.first) != admin.second)
                return "are members, under their saved games";
        if (w.byOwner)
            return std::string();
        const bool officer = Lists(admins, w.Caller());
        for (const auto& admin : admins)
        {
            // Only the caller's own entry is excused, and only if the written members no longer
            // hold him. With administrators P and O, O may vanish from both lists at once, but he
            // cannot step down and stay a member.
            const bool leaving = admin.first == w.Caller() && !Lists(members, w.Caller());
            const auto after = written.find(admin.first);
            if (!leaving && (after == written.end() || after->second != admin.second))
                return "only the president changes the administrators";
        }
        // Entries that were already stored were compared above, so only new names are left. A
        // plain member can therefore write the association only with its administrators unchanged.
        for (const auto& admin : written)
            if (!Lists(admins, admin.first) && !officer)
                return "only officers promote members";
        return std::string();
    }};

const Policy kAssocPresident = {"one of its members (nobody once its last member leaves)", [](const Write& w)
                                {
                                    // A missing or non-string value reads as an empty name, which
                                    // means nobody.
                                    const std::string named = cJSON_IsString(w.after) ? w.after->valuestring : "";
                                    const Members members = Pairs(w.change.body, "members");
                                    // An empty name passes only with an empty member list, and a
                                    // name only if that list holds it. A president who leaves
                                    // while others stay must thus name one of them in the same
                                    // write.
                                    return Unless(named.empty() ? members.empty() : Lists(members, named),
                                                  "is one of its members");
                                }};

const Policy kAssocPrestige = {"at most the popularity its members show (their public profiles or saved games)",
                               [](const Write& w)
                               {
                                   int64_t prestige = 0;
                                   // An absent prestige passes. Otherwise the value is read and
                                   // checked for its sign first, so the costly sum over the
                                   // members runs only for a whole number from 0 up. It counts the
                                   // members as written, so those who leave in this write add
                                   // nothing.
                                   return Unless(w.after == nullptr ||
                                                     (IntegerValue(w.after, prestige) && prestige >= 0 &&
                                                      prestige <= MembersPopularity(w.db, w.mainDataType,
                                                                                    Pairs(w.change.body, "members"),
                                                                                    w.Settings())),
                                                 "is at most the popularity its members show");
                               }};

const Policy kAssocOpen = {"as its member count says: fewer members than \"maxMembers\"", [](const Write& w)
                           {
                               const bool open =
                                   static_cast<int64_t>(Pairs(w.change.body, "members").size()) < w.Settings().maxMembers;
                               // The type test is needed because cJSON_IsTrue is also false for a
                               // missing value or a text, which would pass for a full association.
                               // With "maxMembers" 30, 29 members demand true and 30 demand false.
                               return Unless(cJSON_IsBool(w.after) && cJSON_IsTrue(w.after) == open,
                                             "follows its member count");
                           }};

const Policy kRankingPosition = {"a whole number from -1 (not ranked) up: the position its ranking table shows",
                                 [](const Write& w)
                                 {
                                     int64_t n = 0;
                                     return Unless(IntegerValue(w.after, n) && n >= -1 && n <= INT_MAX,
                                                   "is a ranking position");
                                 }};

std::optional<ApiResponse> AssociationUnique(const Write& w)
{
    // Only a creation is compared. A later write would otherwise meet its own stored record and be
    // refused for its own name.
    if (w.change.kind != AssocChange::kCreate)
        return std::nullopt;
    const std::string name = StringMember(w.change.body, "name");
    const std::string universe = StringMember(w.change.body, "universe");
    // Name and universe are inside the JSON body, so every stored association is read and parsed
    // until one matches. The comparison is exact: other upper or lower case, or the same name in
    // another universe, is no clash.
    Stmt all(w.db.Handle(), "SELECT body FROM entities WHERE type = 'association'");
    while (all.Step())
    {
        JsonPtr other = ParseJson(all.Text(0));
        if (StringMember(other.get(), "name") == name && StringMember(other.get(), "universe") == universe)
            return Error(409, kEntityExists, "an association of this universe has this name");
    }
    return std::nullopt;
}

const Policy kAssocDeleters = {"its president, as its last member", [](const Write& w)
                               {
                                   const Members members = Pairs(w.change.stored, "members");
                                   // The size test makes the president wait until the others have
                                   // left or been expelled, so deleting never takes the
                                   // association from under another member.
                                   return Unless(w.byOwner && members.size() == 1 && Lists(members, w.Caller()),
                                                 "only its president deletes it, as its last member");
                               }};

const Policy kAssocRelist = {
    "an officer, or an officer who has just left it (within an hour); only to the open list (read, read-write and "
    "admin \"ALL\")",
    [](const Write& w)
    {
        if (!IsOpenList(w.acl))
            return std::string("is only ever opened to all");
        // Once an officer's departure is stored he is no longer on the association's list, so the
        // noted departure is what lets him finish. It is looked up only if the first test fails.
        return Unless(IsOfficerOf(w.db, w.change.id, w.Caller()) || HasJustLeftAsOfficer(w.db, w.change.id, w.Caller()),
                      "is set only by its officers");
    }};

// The officer is recognised by comparing two states: among the administrators in w.change.stored,
// but not among the members in w.change.body. The stored side must therefore still be the state
// before the write.
void NoteAssociationWrite(const Write& w)
{
    // An officer who removed himself may open the lists once he is gone (the game saves the
    // association first, then sets its lists and its chat's).
    if (w.change.kind != AssocChange::kWrite || !Lists(Pairs(w.change.stored, "admins"), w.Caller()) ||
        Lists(Pairs(w.change.body, "members"), w.Caller()))
        return;
    const int64_t now = Api::NowMs();
    // This clears expired notes of all associations, so the table does not grow without end. The
    // time limit itself does not depend on it, since HasJustLeftAsOfficer compares the time again.
    Stmt old(w.db.Handle(), "DELETE FROM departures WHERE left_at < ?");
    old.Bind(1, now - kDepartureWindowMs).Run();
    Stmt add(w.db.Handle(), "INSERT OR REPLACE INTO departures (assoc_id, user_id, left_at) VALUES (?, ?, ?)");
    add.Bind(1, w.change.id).Bind(2, w.Caller()).Bind(3, now).Run();
}

bool HasJustLeftAsOfficer(Db& db, const std::string& assocId, const std::string& user)
{
    // The limit is inclusive, matching the strict "<" of the clean-up. Somebody who left at
    // 10,000,000 ms is still found at 13,600,000 ms and no longer at 13,600,001 ms. One matching
    // row is enough for Step() to answer yes.
    Stmt find(db.Handle(), "SELECT 1 FROM departures WHERE assoc_id = ? AND user_id = ? AND left_at >= ?");
    find.Bind(1, assocId).Bind(2, user).Bind(3, Api::NowMs() - kDepartureWindowMs);
    return find.Step();
}

// --- associationRequest ---------------------------------------------------------------------

const Policy kRequestCreation = {"a player for himself, to a stored association (\"assocID\")", [](const Write& w)
                                 {
                                     // Only the association's existence is tested here, not
                                     // whether it is open or has room. An officer's later write
                                     // decides whether the player gets in.
                                     return Unless(MembersOf(w.db, StringMember(w.change.body, "assocID")).has_value(),
                                                   "asks to join a stored association");
                                 }};

const Policy kRequestDeleters = {"its applicant, or an officer of its association", [](const Write& w)
                                 {
                                     // The association is taken from the stored request, and its
                                     // officers are looked up only if the caller is not the
                                     // applicant. This lets an officer clear away a request he has
                                     // dealt with.
                                     return Unless(w.byOwner || IsOfficerOf(w.db, StringMember(w.change.stored, "assocID"),
                                                                             w.Caller()),
                                                   "is deleted by its applicant or an officer of its association");
                                 }};

// --- transferCard ---------------------------------------------------------------------------

const Policy kLoanCreation = {"a member of its association (\"assocID\"), as its lender", [](const Write& w)
                              {
                                  return Unless(IsMemberOf(w.db, StringMember(w.change.body, "assocID"), w.Caller()) &&
                                                    StringMember(w.change.body, "ownerUserID") == w.Caller(),
                                                "is made by a member of its association as its lender");
                              }};

const Policy kLoanWriters = {"the members of its association", [](const Write& w)
                             {
                                 // The stored "assocID" counts, so naming one's own association in
                                 // the written body gives no right to a loan of another.
                                 return Unless(IsMemberOf(w.db, StringMember(w.change.stored, "assocID"), w.Caller()),
                                               "only the members of its association write it");
                             }};

const Policy kLoanReservation = {
    "his own reservation of a free loan (held by nobody, by him, or no longer), until now + "
    "\"transferReserveTime\"; never once finished",
    [](const Write& w)
    {
        const Loan loan = StoredLoan(w.change.stored);
        // The holder may renew before his time is up; others must wait until it has passed. A
        // "reserveTS" of 1000 seconds frees the loan for them after 1,000,000 ms.
        const bool free = loan.heldBy.empty() || loan.heldBy == w.Caller() || loan.heldUntil * 1000 < Api::NowMs();
        // Both sides are in seconds. At 5000 with a reserve time of 600 and a slack of 60, about
        // 5540 to 5660 is accepted. A missing "reserveTS" reads as -1 and falls far outside.
        const bool window = Near(WholeOr(w.change.body, "reserveTS", -1), NowSeconds() + w.Settings().transferReserveTime,
                                 w.Settings().clockSlack);
        return Unless(!loan.finished && free && StringMember(w.change.body, "reserveUserID") == w.Caller() && window,
                      "is written only as his own reservation of a free loan, for \"transferReserveTime\"");
    }};

const Policy kLoanFinish = {
    "his finish of the loan he holds, once, as himself (a saved game of his), with an \"XP\" from 10 to the top "
    "of the card levels",
    [](const Write& w)
    {
        const Loan loan = StoredLoan(w.change.stored);
        int64_t xp = 0;
        // The hold's end is not tested: a late holder can still finish as long as nobody else has
        // reserved the loan. Once stored, the hirer's id makes StoredLoan report it as finished,
        // which is what limits this to once. The last test also fills xp for the range check
        // below.
        if (loan.finished || loan.heldBy != w.Caller() || StringMember(w.change.body, "hirerUserID") != w.Caller() ||
            OwnerOf(w.db, w.mainDataType, StringMember(w.change.body, "hirerUserDataID")) != w.Caller() ||
            !IntegerMember(w.change.body, "XP", xp))
            return std::string("is written only as the finish of the loan he holds, once, as himself");
        // The maximum keeps the range from being empty. If the settings give a top below 10, say
        // 0, top becomes 10 and exactly 10 is the one amount accepted.
        const int64_t top = std::max(kMinLoanXp, w.Settings().maxLoanXp);
        return Unless(xp >= kMinLoanXp && xp <= top,
                      "pays at least " + std::to_string(kMinLoanXp) + " and at most " + std::to_string(top));
    }};

namespace
{
// A loan's number that says nothing is held: absent or 0.
bool NoneOrZero(const cJSON* value)
{
    // The fallback of -1 keeps a value that is not a whole number from passing as 0; it counts as
    // something held.
    return value == nullptr || WholeOr(value, -1) == 0;
}
} // namespace

const Policy kNoLoanXp = {"none", [](const Write& w) { return Unless(NoneOrZero(w.after), "holds no experience when made"); }};

const Policy kLoanOwnXp = {"kept, or none (0 or absent: collected, or a new card)", [](const Write& w)
                           { return Unless(NoneOrZero(w.after), "is only kept or collected by its lender"); }};

// The experience of a finished hire goes to the card that earned it, so the lender lends another
// card only once he collected it, and a new card starts the loan afresh (the game's ChangeCard).
const Policy kLoanCard = {
    "the same card (its \"defID\"); another only while the stored loan holds no \"XP\", with no reservation, hirer "
    "or \"XP\" written",
    [](const Write& w)
    {
        const cJSON* was = Member(w.before, "defID");
        const cJSON* now = Member(w.after, "defID");
        // The "defID" alone tells cards apart, so other parts of the card may change freely. If
        // either side lacks one, the write is treated as a change of card and must meet the
        // conditions below.
        if (was != nullptr && now != nullptr && cJSON_Compare(was, now, 1))
            return std::string();
        // The stored "XP" is tested, not the written one. Collecting the experience and changing
        // the card therefore take two writes, the first of which must be stored before the second.
        if (!NoneOrZero(Member(w.change.stored, "XP")))
            return std::string("takes another card only once the hire's experience is collected");
        const cJSON* body = w.change.body;
        // Every trace of the former hire must be gone from the written loan, or the new card would
        // start out reserved or finished.
        const bool afresh = StringMember(body, "reserveUserID").empty() && StringMember(body, "hirerUserID").empty() &&
                            StringMember(body, "hirerUserDataID").empty() && NoneOrZero(Member(body, "XP")) &&
                            NoneOrZero(Member(body, "reserveTS"));
        return Unless(afresh, "starts afresh with another card: no reservation, hirer or experience");
    }};

const Policy kLoanRandom = {"a whole number from 0 to 6 (the game draws one at every save)", [](const Write& w)
                            {
                                int64_t n = 0;
                                return Unless(IntegerValue(w.after, n) && n >= 0 && n <= 6, "is a number from 0 to 6");
                            }};

// --- assocRankigEntityData ------------------------------------------------------------------

const Policy kRowMembers = {"the members of the association of its id", [](const Write& w)
                            {
                                return Unless(IsMemberOf(w.db, w.change.id, w.Caller()),
                                              "only the members of its association write it");
                            }};

const Policy kRowDeleters = {"anybody its access list lets, once its association is gone", [](const Write& w)
                             {
                                 // MembersOf gives no value once the association is not stored, so
                                 // the association has to be deleted before its ranking row.
                                 return Unless(!MembersOf(w.db, w.change.id).has_value(),
                                               "goes only with its association");
                             }};

const Policy kRowPrestige = {"at most the association's \"prestige\"", [](const Write& w)
                             {
                                 // The limit is the prestige of the association as stored now, so
                                 // a gain must be saved there before the row can show it.
                                 JsonPtr association = LoadBody(w.db, "association", w.change.id);
                                 int64_t prestige = 0;
                                 int64_t allowed = 0;
                                 return Unless(w.after == nullptr ||
                                                   (IntegerValue(w.after, prestige) &&
                                                    IntegerMember(association.get(), "prestige", allowed) && prestige >= 0 &&
                                                    prestige <= allowed),
                                               "holds no more prestige than the association");
                             }};

const Policy kRowExpiry = {"now + \"rankingDuration\"", [](const Write& w)
                           {
                               int64_t at = 0;
                               const int64_t due = Api::NowMs() + w.Settings().rankingDuration;
                               // The slack is in seconds while the times are in milliseconds. At
                               // 1,000,000 with a duration of 600,000 and a slack of 60, the
                               // accepted range is 1,540,000 to 1,660,000, both ends included.
                               const int64_t slack = w.Settings().clockSlack * 1000;
                               return Unless(IntegerValue(w.after, at) && at >= due - slack && at <= due + slack,
                                             "is renewed only to now + \"rankingDuration\"");
                           }};
} // namespace backend

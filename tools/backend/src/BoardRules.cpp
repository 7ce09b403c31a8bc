// A player's blackboard ("mpBlackBoard") as other players write it: a duel's attacker sets his
// shield and counts the duel, an officer points it at the association that took him, a league's
// filler at the league that placed him, the player he sponsored counts the invitation.
#include "RecordPolicies.h"

#include "DuelRules.h"
#include "LeagueRules.h"

#include "ApiUtil.h"

#include <climits>

namespace backend
{
namespace
{
// Whether the write is a duel's start on this board: the shield set to now + the visitor's
// shield, and one more report of the day.
bool IsDuelStart(const Write& w)
{
    // Shield and count must change in the same write; either alone is no duel start. The shield
    // and report policies and NoteBoardWrite share this test, so what they accept and what is
    // recorded as a duel stay in step.
    const RuleSettings& s = w.Settings();
    const int64_t now = NowSeconds();
    int64_t shield = 0;
    int64_t before = 0;
    int64_t after = 0;
    const bool shieldSet = IntegerMember(w.change.body, "activeShield", shield) &&
                           Near(shield, now + s.visitorDuelShield, s.clockSlack);
    // A stored board without "dayReports" counts as 0, so its first duel must write 1. From 4 only
    // 5 is accepted.
    const bool counted = IntegerMember(w.change.body, "dayReports", after) &&
                         after == (IntegerMember(w.change.stored, "dayReports", before) ? before : 0) + 1;
    return shieldSet && counted;
}

// The stored league the board names, or null.
JsonPtr NamedLeague(const Write& w)
{
    return LoadBody(w.db, "LEAGUE", StringMember(w.change.body, "leagueId"));
}

// Whether the league lists the board's player (the board's id is his saved game).
bool LeagueLists(const cJSON* league, const std::string& boardId)
{
    const cJSON* clubs = Member(league, "players");
    const cJSON* club = nullptr;
    // With no array the loop gets null and runs zero times. The empty-id test is needed because a
    // club without a "dId" reads as an empty text and would match an empty board id.
    cJSON_ArrayForEach(club, (cJSON_IsArray(clubs) ? clubs : nullptr))
        if (!boardId.empty() && StringMember(club, "dId") == boardId)
            return true;
    return false;
}
} // namespace

const Policy kBoardDuelShield = {
    "a duel's attacker: now + \"visitorDuelShield\", with one more \"dayReports\" (the duel allows its report)",
    [](const Write& w) { return Unless(IsDuelStart(w), "is set only by a duel's start: now + \"visitorDuelShield\""); }};

const Policy kBoardDuelReport = {"one more, with a duel's shield",
                                 [](const Write& w) { return Unless(IsDuelStart(w), "grows by one with a duel's shield"); }};

const Policy kBoardAssociation = {
    "an officer: the association that lists its player; cleared by an officer of the one it names, or once that "
    "no longer lists him",
    [](const Write& w)
    {
        // The player is the user the stored board names, or else the record's owner. Taking him
        // from the stored state keeps a write from choosing whose membership is checked.
        const std::string player = StringMember(w.change.stored, "userId").empty() ? w.change.storedOwner
                                                                                   : StringMember(w.change.stored, "userId");
        const std::string named = cJSON_IsString(w.after) ? w.after->valuestring : "";
        if (!named.empty())
        {
            Members admins;
            const std::optional<Members> members = MembersOf(w.db, named, &admins);
            // Naming an association needs two things: it lists the player, and the caller is one
            // of its administrators. MembersOf fills admins in the same lookup, and the missing
            // value is tested before it is used.
            if (!members || members->count(player) == 0)
                return std::string("names only an association that lists its player");
            return Unless(admins.count(w.Caller()) != 0, "is set only by an officer of that association");
        }
        Members admins;
        const std::optional<Members> members = MembersOf(w.db, StringMember(w.change.stored, "association"), &admins);
        // Clearing is judged by the association stored on the board. If it is gone or no longer
        // lists the player, whoever may write the board can clear it; while it lists him, only its
        // administrators can.
        return Unless(!members || members->count(player) == 0 || admins.count(w.Caller()) != 0,
                      "is cleared only by an officer of its association while that lists him");
    }};

const Policy kBoardAssocName = {"the name (\"originalName\") of the association it names, or none",
                                [](const Write& w)
                                {
                                    // The association is read from the written board, so one write
                                    // can set both fields and they must agree. Clearing the
                                    // association means that the name must be emptied too.
                                    const std::string named = StringMember(w.change.body, "association");
                                    const std::string name = cJSON_IsString(w.after) ? w.after->valuestring : "";
                                    if (named.empty())
                                        return Unless(name.empty(), "names no association");
                                    JsonPtr association = LoadBody(w.db, "association", named);
                                    return Unless(association != nullptr &&
                                                      name == StringMember(association.get(), "originalName"),
                                                  "is the name of the association it names");
                                }};

const Policy kBoardLeague = {
    "a league's member placing him: a stored league that lists its player (\"dId\" its id)",
    [](const Write& w)
    {
        JsonPtr league = NamedLeague(w);
        const std::string board = w.change.id;
        if (league == nullptr || !LeagueLists(league.get(), board))
            return std::string("names only a league that lists its player");
        // ClubOf gives a position in the league, so 0 is a valid find and only a negative result
        // means that the caller has no club there.
        return Unless(ClubOf(league.get(), w.Caller()) >= 0, "is set only by a member of that league");
    }};

const Policy kBoardLeagueDate = {"the \"start\" of the league it names",
                                 [](const Write& w)
                                 {
                                     JsonPtr league = NamedLeague(w);
                                     int64_t start = 0;
                                     // IntegerMember must run before the comparison, as it fills
                                     // start. A league without a whole "start" is refused rather
                                     // than compared as 0.
                                     return Unless(league != nullptr && IntegerMember(league.get(), "start", start) &&
                                                       WholeOr(w.after, -1) == start,
                                                   "is the start of the league it names");
                                 }};

const Policy kBoardExpiry = {"now + \"blackBoardExpiration\"", [](const Write& w)
                             {
                                 const RuleSettings& s = w.Settings();
                                 const int64_t at = WholeOr(w.after, -1);
                                 // This expiry is in milliseconds, unlike the board's shield,
                                 // which is in seconds; hence the slack times 1000.
                                 return Unless(Near(at, Api::NowMs() + s.blackBoardExpiration, s.clockSlack * 1000),
                                               "is renewed only to now + \"blackBoardExpiration\"");
                             }};

const Policy kBoardSponsorInvitation = {"one more, up to \"sponsorInvitations\"", [](const Write& w)
                                        {
                                            const int64_t before = WholeOr(w.before, 0);
                                            const int64_t after = WholeOr(w.after, -1);
                                            // A count not yet stored is 0, so the first invitation
                                            // writes 1. With a limit of 5, going from 4 to 5
                                            // passes and from 5 to 6 is refused.
                                            return Unless(after == before + 1 && after <= w.Settings().sponsorInvitations,
                                                          "grows by one up to \"sponsorInvitations\"");
                                        }};

void NoteBoardWrite(const Write& w)
{
    // A player's write to his own board never counts as a duel, even if it sets the shield and the
    // count alike.
    if (w.byOwner || !IsDuelStart(w))
        return;
    // The rival's stake as the duel starts: his report pays within it, or within his stake then.
    Stmt add(w.db.Handle(),
             "INSERT INTO duels (attacker, rival, rival_data, rival_stake, started_at) VALUES (?, ?, ?, ?, ?)");
    add.Bind(1, w.Caller()).Bind(2, w.change.storedOwner).Bind(3, w.change.id);
    // The stake is worked out now and kept in the row, because the rival's saved game may change
    // before the duel is reported.
    add.Bind(4, PlayerStake(w.db, w.mainDataType, w.change.id, w.Settings())).Bind(5, Api::NowMs()).Run();
}
} // namespace backend

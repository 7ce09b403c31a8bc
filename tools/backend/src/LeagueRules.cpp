// A league ("LEAGUE") as its clubs write it: made by its creator alone, it takes players while it
// waits for its start (state 0): a player joins with his own club, and once its start has passed
// a member fills the free places with other players whose last league is over and bots, and
// starts it; running (state 1), every member's client settles the due matches of everybody, so
// the record is shared work, written only as the league commands write it.
#include "LeagueRules.h"

#include "RecordPolicies.h"

#include "ApiUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace backend
{
namespace
{
const int64_t kDay = 86400;
// Goals refuses a higher count, and ResultAt then reads the whole result as unplayed.
const int kMaxGoals = 99;
// 11:00 local, the first match hour, and the last half hour a match day starts at (21:00).
const int64_t kFirstMatchSecond = 39600;
// 39600 + 36000 = 75600 seconds, which is 21 hours after midnight.
const int64_t kLastMatchSecond = 39600 + 20 * 1800;
// A league's days plus 36 hours: a candidate's last league is over (LeagueFiller.cpp).
const int64_t kLeagueOverMargin = 129600;
// Bot levels by league class, basic to diamond.
const int kBotLevelLow[] = {10, 20, 35, 50, 58};
// Both tables are indexed by the definition's leagueType, 0 to 4, and both ends are included: a
// level 20 bot fits type 0 as well as type 1.
const int kBotLevelHigh[] = {20, 35, 50, 58, 60};

// Null when the member is missing or no array. The cJSON array calls take null as an empty list,
// so callers loop over it without a test of their own.
const cJSON* Players(const cJSON* league)
{
    const cJSON* players = Member(league, "players");
    return cJSON_IsArray(players) ? players : nullptr;
}

int Count(const cJSON* league)
{
    return cJSON_GetArraySize(Players(league));
}

// Any state but 0 counts, so a league that has ended (state 2) is held to the rules of a running
// one too. A missing state reads as taking players.
bool IsRunning(const cJSON* league)
{
    return WholeOr(league, "state", 0) != 0;
}

// Null when the table, the row or the cell is missing, so a short table reads as cells without a
// value.
const cJSON* Cell(const cJSON* league, const char* table, int row, int column)
{
    const cJSON* rows = Member(league, table);
    const cJSON* cells = cJSON_IsArray(rows) ? cJSON_GetArrayItem(rows, row) : nullptr;
    return cJSON_IsArray(cells) ? cJSON_GetArrayItem(cells, column) : nullptr;
}

// One match as read from a cell. A default one stands for a match without a readable result, which
// the rules treat as not played.
struct Result
{
    bool reads = false;
    int homeGoals = 0;
    int awayGoals = 0;
    bool played = false;
    bool simulated = false;

    // All fields count, so a played result with the same goals but another "simulated" flag is a
    // changed one.
    bool operator==(const Result& other) const
    {
        return reads == other.reads && homeGoals == other.homeGoals && awayGoals == other.awayGoals &&
               played == other.played && simulated == other.simulated;
    }
    // 2 win, 1 draw, 0 loss of the home club.
    int HomeOutcome() const { return homeGoals > awayGoals ? 2 : homeGoals == awayGoals ? 1 : 0; }
};

// The whole text has to be a number: "7" reads, while an empty text, "7x", "-1" and "100" do not.
// The output is left alone on failure.
bool Goals(const std::string& text, int& out)
{
    char* end = nullptr;
    const long value = strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != '\0' || value < 0 || value > kMaxGoals)
        return false;
    out = static_cast<int>(value);
    return true;
}

// "home,away,played,simulated" as the game reads it; one that does not read is unplayed.
Result ResultAt(const cJSON* league, int home, int away)
{
    // "2,1,1,0" reads as a played 2:1 that was not simulated. Parts after the fourth are ignored.
    Result result;
    const std::string text = StringMember(Cell(league, "results", home, away), "r");
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // A fresh Result is returned because the first Goals call may already have filled in the home
    // goals when the second one fails.
    if (parts.size() < 4 || !Goals(parts[0], result.homeGoals) || !Goals(parts[1], result.awayGoals))
        return Result();
    result.played = parts[2] == "1" || parts[2] == "true";
    result.simulated = parts[3] == "1" || parts[3] == "true";
    result.reads = true;
    return result;
}

int64_t NumberAt(const cJSON* league, const char* table, int row, int column, int64_t fallback)
{
    // A negative column means that the table is a flat list, as "utcs" is, and the row is then the
    // index in it. A missing or unreadable value gives the fallback in both forms.
    const cJSON* cell = column < 0 ? cJSON_GetArrayItem(Member(league, table), row) : Cell(league, table, row, column);
    int64_t n = 0;
    return IntegerValue(cell, n) ? n : fallback;
}

bool FlagAt(const cJSON* league, const char* list, int index)
{
    // Reads true as well as a number other than 0 as set; a missing entry is not set.
    const cJSON* flag = cJSON_GetArrayItem(Member(league, list), index);
    return cJSON_IsTrue(flag) || (cJSON_IsNumber(flag) && flag->valuedouble != 0);
}

// A club without a saved game id is a bot. An index past the last club also answers true, so
// callers stay within the clubs they count.
bool IsBotAt(const cJSON* league, int club)
{
    return StringMember(cJSON_GetArrayItem(Players(league), club), "dId").empty();
}

// A club's run: matches won, drawn, lost and the last results, as the game keeps it.
struct Strike
{
    // In the last results 2 is a win, 1 a draw, 0 a loss and -1 a place with no result yet, oldest
    // first.
    int64_t won = 0, drawn = 0, lost = 0;
    std::vector<int64_t> last;
};

Strike StrikeAt(const cJSON* league, int club)
{
    // A missing run, or one without its list, becomes five empty places, so a league that has no
    // runs stored can still be compared with the one written. A list that is there keeps its own
    // length, up to five.
    Strike strike;
    const cJSON* record = cJSON_GetArrayItem(Member(league, "strikes"), club);
    if (!cJSON_IsObject(record))
    {
        strike.last.assign(5, -1);
        return strike;
    }
    IntegerMember(record, "matchsWon", strike.won);
    IntegerMember(record, "matchsDraw", strike.drawn);
    IntegerMember(record, "matchsLost", strike.lost);
    const cJSON* results = Member(record, "lastStrike");
    if (!cJSON_IsArray(results))
    {
        strike.last.assign(5, -1);
        return strike;
    }
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, results)
    {
        if (strike.last.size() >= 5)
            break;
        strike.last.push_back(cJSON_IsNumber(element) ? static_cast<int64_t>(element->valuedouble) : -1);
    }
    return strike;
}

// Whether the written run is the stored one moved by the outcomes, in any order.
bool StrikeFollows(const Strike& before, const Strike& after, const std::vector<int>& outcomes)
{
    // Tallies by outcome, because several matches can be settled in one write and their order in
    // the run is not known here.
    std::map<int64_t, int> counts;
    for (int outcome : outcomes)
        ++counts[outcome];
    if (after.won != before.won + counts[2] || after.drawn != before.drawn + counts[1] ||
        after.lost != before.lost + counts[0])
        return false;
    // Each result drops the oldest entry (when there is one) and appends itself.
    const size_t length = before.last.empty() ? (outcomes.empty() ? 0 : 1) : before.last.size();
    // A run of five stays at five however many results come in, and an empty one ends with a
    // single entry, as each later result pushes out the one before.
    if (after.last.size() != length)
        return false;
    // More new results than places means that only as many as fit can be seen, and the rest are
    // covered by the counts above.
    const size_t fresh = std::min(outcomes.size(), length);
    // The kept part is the old run shifted left. From 0,1,2,2,1 with a new win and a new loss, the
    // first three have to be 2,2,1; the last two may then be 2,0 or 0,2.
    for (size_t i = 0; i + fresh < length; ++i)
        if (after.last[i] != before.last[before.last.size() - (length - fresh) + i])
            return false;
    // Each fresh entry uses up one outcome of its kind. One that did not happen drives its count
    // below 0 and is refused; without new results there are no fresh entries and the run has to be
    // unchanged.
    for (size_t i = length - fresh; i < length; ++i)
        if (--counts[after.last[i]] < 0)
            return false;
    return true;
}

// A run the game could hold: whole counts, at most five last results from -1 to 2.
bool StrikeReads(const cJSON* record)
{
    // A club may come without a run; StrikeAt reads that as an empty one.
    if (record == nullptr)
        return true;
    if (!cJSON_IsObject(record))
        return false;
    for (const char* key : {"matchsWon", "matchsDraw", "matchsLost"})
    {
        int64_t n = 0;
        // A missing count is accepted, one that is there has to be whole and fit an int.
        if (Member(record, key) != nullptr && (!IntegerMember(record, key, n) || n < 0 || n > INT_MAX))
            return false;
    }
    const cJSON* last = Member(record, "lastStrike");
    if (last == nullptr)
        return true;
    if (!cJSON_IsArray(last) || cJSON_GetArraySize(last) > 5)
        return false;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, last)
    {
        int64_t n = 0;
        if (!IntegerValue(element, n) || n < -1 || n > 2)
            return false;
    }
    return true;
}

// The league's real day: from the stored day, forward while the next day (from that start) has
// begun.
int64_t RealDay(const cJSON* league, int64_t start, int clubs, int64_t now)
{
    // The stored day is the lower end, so the result does not fall behind it unless the cap below
    // applies. With 4 clubs the days are 0 to 2: two and a half days after the start gives 2, and
    // so does any later time.
    int64_t day = std::max<int64_t>(0, WholeOr(league, "day", 0));
    while (day < clubs - 1 && start + (day + 1) * kDay < now)
        ++day;
    return day >= clubs - 1 ? clubs - 2 : day;
}

// Null when the league's "defID" is not among the loaded definitions, which callers have to test.
// The pointer leads into the settings and is not owned by the caller.
const LeagueDefinition* DefinitionOf(const Write& w, const cJSON* league)
{
    const auto found = w.Settings().leagues.find(WholeOr(league, "defID", -1));
    return found != w.Settings().leagues.end() ? &found->second : nullptr;
}

// The club's outcomes of the results a write newly plays.
std::vector<std::vector<int>> NewOutcomes(const Write& w)
{
    const cJSON* stored = w.change.stored;
    const cJSON* body = w.change.body;
    const int clubs = Count(stored);
    std::vector<std::vector<int>> outcomes(static_cast<size_t>(std::max(clubs, 0)));
    for (int home = 0; home < clubs; ++home)
        for (int away = 0; away < clubs; ++away)
        {
            const Result was = ResultAt(stored, home, away);
            const Result result = ResultAt(body, home, away);
            // A match counts once, in the write that turns it from unplayed to played.
            if (home == away || was.played || !result.played)
                continue;
            // Every match gives two outcomes that add up to 2: a 3:1 is a 2 for the home club and
            // a 0 for the away club, a draw is a 1 for both.
            outcomes[static_cast<size_t>(home)].push_back(result.HomeOutcome());
            outcomes[static_cast<size_t>(away)].push_back(2 - result.HomeOutcome());
        }
    return outcomes;
}

// Whether the i-th new club (after the stored ones) is the writer's own.
bool IsOwnClub(const Write& w, const cJSON* club)
{
    // Both ids have to be the caller's. The user id alone would let him enter with another
    // player's saved game, and a bot, having no saved game, doesn't pass as his.
    return StringMember(club, "pId") == w.Caller() &&
           OwnerOf(w.db, w.mainDataType, StringMember(club, "dId")) == w.Caller();
}

// The start of a league made at that time for a client at that hour offset (CLeagueData::StartOf).
int64_t StartOf(int64_t creation, int64_t utc)
{
    // Takes the end of the creation's UTC day and moves it by the offset. A creation of 100000 at
    // offset 2 gives 172800 - 7200 = 165600.
    int64_t start = creation - creation % kDay + kDay - utc * 3600;
    // At a positive offset that midnight may already be past: a creation of 170000 at offset 2
    // gives 165600 again, so a day is added and the start is 252000.
    while (start <= creation)
        start += kDay;
    return start;
}

// Why another player's club may not be placed in the league by the writer, or empty.
std::string PlacedPlayer(const Write& w, const cJSON* club, const LeagueDefinition& def, int64_t average, int count)
{
    const std::string user = StringMember(club, "pId");
    const std::string game = StringMember(club, "dId");
    // The user id and the saved game have to belong together, or a club could mix two players.
    if (user.empty() || OwnerOf(w.db, w.mainDataType, game) != user)
        return "places a player under his own saved game only";
    JsonPtr board = LoadBody(w.db, "mpBlackBoard", game);
    JsonPtr profile = LoadBody(w.db, "sharedProfile", game);
    const int64_t lastLeague = WholeOr(board.get(), "leagueDate", 0);
    const int64_t now = NowSeconds();
    // The last league has to be older than its days plus the margin. With 8 players that is 691200
    // + 129600 = 820800 seconds, nine and a half days, less the clock slack. A player without a
    // blackboard or a league date reads as 0 and can't be placed.
    if (lastLeague <= 0 || lastLeague >= now - def.numPlayers * kDay - kLeagueOverMargin + w.Settings().clockSlack)
        return "places a player only once his last league is over";
    const int64_t points = WholeOr(profile.get(), "leaguePoints", 0);
    // Despite its name, "average" holds the sum of the clubs' league points, so it is divided by
    // the number of stored clubs. A sum of 3000 over 3 clubs gives 1000, and a difference limit of
    // 200 then admits 800 to 1200, both included.
    const double mean = count > 0 ? static_cast<double>(average) / count : 0.0;
    if (profile == nullptr || WholeOr(profile.get(), "leagueDefID", -1) != def.id ||
        std::fabs(mean - static_cast<double>(points)) > static_cast<double>(def.qualityDiff))
        return "places a player of its league and league points only";
    // The club carries copies of the points and the nick. They have to match the profile, since
    // kLeagueAverage later adds up the points as the club states them.
    if (WholeOr(club, "leaguePts", 0) != points || StringMember(club, "pNc") != StringMember(profile.get(), "nick"))
        return "places a player as his public profile shows him";
    return std::string();
}

std::string PlacedBot(const cJSON* club, const LeagueDefinition& def)
{
    int64_t team = 0;
    // The team id is a text in the club, and IntegerMember reads whole numbers out of texts. The
    // small object only carries the id to it and accepts it under any spelling of a whole number.
    JsonPtr holder(cJSON_CreateObject());
    cJSON_AddStringToObject(holder.get(), "t", StringMember(club, "pId").c_str());
    if (!IntegerMember(holder.get(), "t", team) || team <= 0)
        return "places a bot under a team's id";
    const int type = def.leagueType;
    const bool known = type >= 0 && type <= 4;
    const int64_t level = WholeOr(club, "lvl", -1);
    // A type outside the tables gets the full range of 0 to 60 instead of an index past their end.
    // A missing level reads as -1 and fails either way.
    if (level < (known ? kBotLevelLow[type] : 0) || level > (known ? kBotLevelHigh[type] : 60) ||
        WholeOr(club, "leaguePts", 0) != def.leaguePoints)
        return "places a bot of its league's level and points";
    return std::string();
}

// The clubs a filling league's write adds after the stored ones: the writer's own (he joins), or,
// from a member once its start has passed, other players and bots to fill it; empty, or why not.
std::string NewClubs(const Write& w)
{
    const cJSON* stored = Players(w.change.stored);
    const cJSON* written = Players(w.change.body);
    const int before = cJSON_GetArraySize(stored);
    const int after = cJSON_GetArraySize(written);
    if (written == nullptr || after < before)
        return "keeps every club it has";
    // Stored clubs are compared by position, because results, hours, runs and flags refer to a
    // club by its index. Moving one would hand its matches to another.
    for (int i = 0; i < before; ++i)
        if (!cJSON_Compare(cJSON_GetArrayItem(stored, i), cJSON_GetArrayItem(written, i), 1))
            return "keeps every club it has, in order";
    const LeagueDefinition* def = DefinitionOf(w, w.change.stored);
    if (def == nullptr || after > def->numPlayers)
        return "holds no more clubs than its definition";
    // Membership is judged on the stored league, so a player who joins with this write can't place
    // others in the same one.
    const bool member = ClubOf(w.change.stored, w.Caller()) >= 0;
    const bool started = WholeOr(w.change.stored, "start", 0) <= NowSeconds() + w.Settings().clockSlack;
    const int64_t average = WholeOr(w.change.stored, "average", 0);
    std::set<std::string> games;
    // Bots add an empty id to the set, which does no harm as empty ids are not looked up below.
    for (int i = 0; i < before; ++i)
        games.insert(StringMember(cJSON_GetArrayItem(stored, i), "dId"));
    bool joined = false;
    for (int i = before; i < after; ++i)
    {
        const cJSON* club = cJSON_GetArrayItem(written, i);
        const std::string game = StringMember(club, "dId");
        if (!game.empty() && !games.insert(game).second)
            return "holds each saved game once";
        std::string reason;
        // His own club is taken at any time while there is room, even before the start, but not if
        // he is in already or came earlier in this same write.
        if (IsOwnClub(w, club))
            reason = member || joined ? "takes a player once" : "";
        else if (!member || !started)
            reason = "takes other clubs only from a member, once its start has passed";
        else
            reason = game.empty() ? PlacedBot(club, *def) : PlacedPlayer(w, club, *def, average, before);
        // The first club that fails refuses the whole write. A player's points are measured
        // against the stored clubs, not against others placed beside him.
        if (!reason.empty())
            return reason;
        joined = joined || IsOwnClub(w, club);
    }
    return std::string();
}

// Whether a stored row of hours is kept, each set hour against one of its clubs moved by the
// shift (the game moves those only).
bool HoursKept(const cJSON* was, const cJSON* now, int64_t shift, int clubs)
{
    // Without a shift, or when the rows differ in shape, they have to be identical, and a missing
    // row has to stay missing.
    if (shift == 0 || !cJSON_IsArray(was) || !cJSON_IsArray(now) || cJSON_GetArraySize(was) != cJSON_GetArraySize(now))
        return was == nullptr ? now == nullptr : now != nullptr && cJSON_Compare(was, now, 1);
    for (int i = 0; i < cJSON_GetArraySize(was); ++i)
    {
        int64_t before = 0;
        int64_t after = 0;
        // Hours below 0 are unset and do not move, nor do columns past the clubs. With 2 clubs and
        // a shift of 3600, the row -1, 50000, 60000 has to become -1, 53600, 60000.
        if (!IntegerValue(cJSON_GetArrayItem(was, i), before) || !IntegerValue(cJSON_GetArrayItem(now, i), after) ||
            after != (before < 0 || i >= clubs ? before : before + shift))
            return false;
    }
    return true;
}

// The developer's league clock (CLeagueData::DebugAddTime): while it takes players, its creator
// moves its creation, its start and every set match hour between its clubs by one number of
// seconds. The seconds a write moves it by, or 0 when it is no such move.
int64_t ClockShift(const Write& w)
{
    const cJSON* stored = w.change.stored;
    const cJSON* body = w.change.body;
    const int64_t shift = WholeOr(body, "creation", 0) - WholeOr(stored, "creation", 0);
    // Creation and start have to move by the same amount. A result of 0 stands both for no move
    // and for one that breaks a rule, so callers that require a move test for anything but 0.
    if (IsRunning(stored) || w.Caller() != w.change.storedOwner ||
        WholeOr(body, "start", 0) - WholeOr(stored, "start", 0) != shift)
        return 0;
    // Rows of clubs added by this write are not looked at here; kLeagueHours judges those against
    // the moved start.
    for (int home = 0; home < Count(stored); ++home)
        if (!HoursKept(cJSON_GetArrayItem(Member(stored, "hours"), home), cJSON_GetArrayItem(Member(body, "hours"), home), shift,
                       Count(stored)))
            return 0;
    return shift;
}

// The first new club (after the stored ones) of the written league.
int FirstNewClub(const Write& w)
{
    // New clubs are appended, so the count of the stored ones is the index of the first. Without
    // new clubs it equals the written count as well.
    return Count(w.change.stored);
}

// Why a filling league's table (one cell per pair of clubs) changes more than its new clubs' own
// rows, or empty. cellOk judges a new club's cell; a stored row of hours may move by the shift.
template <typename F> std::string NewRowsOnly(const Write& w, const char* table, F cellOk, int64_t shift = 0)
{
    const int first = FirstNewClub(w);
    const cJSON* rows = Member(w.change.body, table);
    if (rows != nullptr && !cJSON_IsArray(rows))
        return "is a table";
    const int n = cJSON_GetArraySize(rows);
    // Runs to the longer of the two tables, so that a stored row dropped from the written one is
    // seen too.
    for (int home = 0; home < std::max(n, cJSON_GetArraySize(Member(w.change.stored, table))); ++home)
    {
        const cJSON* was = cJSON_GetArrayItem(Member(w.change.stored, table), home);
        const cJSON* now = cJSON_GetArrayItem(rows, home);
        // Rows past the written clubs are held to the stored ones as well, so nothing can be put
        // in place for a club still to come.
        if (home < first || home >= Count(w.change.body))
        {
            if (!HoursKept(was, now, shift, first))
                return "changes only the rows of its new clubs";
            continue;
        }
        const cJSON* cell = nullptr;
        int away = 0;
        // A new club without a row, or with something other than an array there, has no cells to
        // judge and passes.
        cJSON_ArrayForEach(cell, (cJSON_IsArray(now) ? now : nullptr))
        {
            if (!cellOk(home, away, cell))
                return "holds a new club's row as the game makes it";
            ++away;
        }
    }
    return std::string();
}

// The matches the write newly plays, with the outcomes they give each club; empty, or why not.
std::string RunningResults(const Write& w)
{
    // Goes through the ordered pairs of stored clubs and returns the first reason to refuse, or an
    // empty text. Who may play a match depends on the home club, so the two matches between a pair
    // are judged apart.
    const cJSON* stored = w.change.stored;
    const cJSON* body = w.change.body;
    const RuleSettings& settings = w.Settings();
    const int64_t now = NowSeconds();
    const int clubs = Count(stored);
    const int me = ClubOf(stored, w.Caller());
    for (int home = 0; home < clubs; ++home)
        for (int away = 0; away < clubs; ++away)
        {
            if (away == home)
                continue;
            const Result was = ResultAt(stored, home, away);
            const Result result = ResultAt(body, home, away);
            // Compared as a whole, so neither the goals nor the "simulated" flag of a played match
            // can change later.
            if (was.played)
            {
                if (!(result == was))
                    return "a played result is never rewritten";
                continue;
            }
            if (!result.played || result == was)
                continue;
            // The hour comes from the stored league. Taken from the body, a writer could move a
            // match into the past and settle it in the same write.
            const int64_t hour = NumberAt(stored, "hours", home, away, -1);
            // With an hour of 1000000, a play time of 7200 and a slack of 60, the match is due
            // once the clock is past 1007140. A match without an hour is never due.
            const bool due = hour >= 0 && hour + settings.leaguePlayTime < now + settings.clockSlack;
            // The member's own home match is let through before the due test: he may play it
            // early, late or simulated.
            if (home == me)
                continue;
            if (!due)
                return "a member plays his own home match; another falls to anyone only once due";
            // A due match the member did not play is settled as the check simulates it.
            if (!result.simulated)
                return "a due match of other clubs is settled as a simulation";
            // Both limits hold together: 4:3 passes, 4:4 fails on the lower side and 5:0 on the
            // higher one.
            if (IsBotAt(stored, home) && IsBotAt(stored, away) &&
                (std::max(result.homeGoals, result.awayGoals) > 4 || std::min(result.homeGoals, result.awayGoals) > 3))
                return "two bots' match scores as the bots' simulation draws it (at most 4 goals)";
        }
    return std::string();
}

// Every cell of the table, whatever the clubs so far: the game reads the definition's count.
std::string FillingResults(const Write& w)
{
    // Going by the rows written and not by the clubs also catches a result put in for a place that
    // is still free.
    const int rows = cJSON_GetArraySize(Member(w.change.body, "results"));
    for (int home = 0; home < rows; ++home)
        for (int away = 0; away < cJSON_GetArraySize(cJSON_GetArrayItem(Member(w.change.body, "results"), home)); ++away)
            if (ResultAt(w.change.body, home, away).played)
                return "no match is played before the league starts";
    return std::string();
}

// kLeagueResults and kLeagueStrikes both call this for a running league, so new results without
// moved runs are refused just as moved runs without new results are.
std::string StrikesFollow(const Write& w)
{
    const std::vector<std::vector<int>> outcomes = NewOutcomes(w);
    for (int club = 0; club < Count(w.change.stored); ++club)
        if (!StrikeFollows(StrikeAt(w.change.stored, club), StrikeAt(w.change.body, club),
                           outcomes[static_cast<size_t>(club)]))
            return "a club's run follows its new results";
    return std::string();
}
} // namespace

// The index of the user's club among the players, or -1. Bots are passed over by their empty
// "dId", since their "pId" is a team's id and could equal the text looked for. An empty user id
// finds nothing.
int ClubOf(const cJSON* league, const std::string& userId)
{
    int index = 0;
    const cJSON* club = nullptr;
    cJSON_ArrayForEach(club, Players(league))
    {
        if (!userId.empty() && StringMember(club, "pId") == userId && !StringMember(club, "dId").empty())
            return index;
        ++index;
    }
    return -1;
}

const Policy kLeagueCreation = {
    "anybody, as its \"creator\": taking players (\"state\" 0), with his own club alone, day 0, no result played, "
    "made now, its start the next midnight of its \"creation\" at its \"utc\", its rewards drawn from its "
    "definition's pools (\"defID\" of \"LigueDefs.json\")",
    [](const Write& w) -> std::string
    {
        const cJSON* body = w.change.body;
        const LeagueDefinition* def = DefinitionOf(w, body);
        // Comes first because the reward pools below are read through this definition.
        if (def == nullptr)
            return "is of a league definition";
        const cJSON* players = Players(body);
        // The one club has to be the caller's own, which also keeps a league from being made with
        // just a bot.
        if (WholeOr(body, "state", 0) != 0 || WholeOr(body, "day", 0) != 0 || cJSON_GetArraySize(players) != 1 ||
            !IsOwnClub(w, cJSON_GetArrayItem(players, 0)))
            return "is made taking players, with its creator's club alone";
        if (!FillingResults(w).empty())
            return "is made with no match played";
        const int64_t creation = WholeOr(body, "creation", -1);
        const int64_t utc = WholeOr(body, "utc", 0);
        const int64_t now = NowSeconds();
        // The creation may be off by the clock slack either way. A missing creation or start reads
        // as -1 and is refused, while a missing offset counts as 0.
        if (creation < now - w.Settings().clockSlack || creation > now + w.Settings().clockSlack || utc < -12 ||
            utc > 14 || WholeOr(body, "start", -1) != StartOf(creation, utc))
            return "is made now, starting at the next midnight of its hour offset";
        const cJSON* rewards = Member(body, "rewards");
        // A league without rewards passes. If the member is there, all three places are tested.
        for (int place = 0; place < 3 && rewards != nullptr; ++place)
        {
            const cJSON* pair = cJSON_GetArrayItem(rewards, place);
            int64_t item = -1;
            int64_t amount = 0;
            if (pair != nullptr && (!IntegerValue(cJSON_GetArrayItem(pair, 0), item) ||
                                    !IntegerValue(cJSON_GetArrayItem(pair, 1), amount)))
                return "lists its rewards as [item, amount] pairs";
            const auto& pool = def->pools[place];
            const auto found = pool.find(item);
            // A pool is looked up by item and has to give the same amount: with item 5 at 100 in
            // it, 5 and 100 pass, 5 and 50 do not. An empty pool takes only -1 and 0, which is
            // also what a missing pair reads as.
            if (!(pool.empty() ? item == -1 && amount == 0 : found != pool.end() && found->second == amount))
                return "draws each place's reward from its definition's pool";
        }
        return std::string();
    }};

// Tells who may write at all. What he may write is left to the policies of the single fields.
const Policy kLeagueWriters = {
    "its members and, while it takes players (\"state\" 0), anybody joining it; once it runs, its human members alone",
    [](const Write& w)
    {
        if (ClubOf(w.change.stored, w.Caller()) >= 0)
            return std::string();
        const cJSON* players = Players(w.change.body);
        bool joins = false;
        // One club of his own among the added ones is enough here. Whatever else he adds beside it
        // is refused by NewClubs.
        for (int i = Count(w.change.stored); i < cJSON_GetArraySize(players); ++i)
            joins = joins || IsOwnClub(w, cJSON_GetArrayItem(players, i));
        return Unless(!IsRunning(w.change.stored) && joins, "only its members write it (a filling one: a joiner too)");
    }};

const Policy kLeagueDeleters = {"a human member, once every other human club has left it", [](const Write& w)
                                {
                                    const int me = ClubOf(w.change.stored, w.Caller());
                                    if (me < 0)
                                        return std::string("is deleted by its members only");
                                    // The caller's own flag is not asked for, so the last member
                                    // can delete the league without leaving it first. Bots don't
                                    // hold it up either.
                                    for (int i = 0; i < Count(w.change.stored); ++i)
                                        if (i != me && !IsBotAt(w.change.stored, i) && !FlagAt(w.change.stored, "exited", i))
                                            return std::string("is deleted only once every other member has left it");
                                    return std::string();
                                }};

// The set is built from the stored clubs, so a player has to be in the league before the list may
// name him. Bots are left out because their "pId" is no user.
const Policy kLeagueRelist = {"its creator, naming its human members only", [](const Write& w)
                              {
                                  if (w.Caller() != w.change.storedOwner)
                                      return std::string("is set by its creator only");
                                  std::set<std::string> humans;
                                  for (int i = 0; i < Count(w.change.stored); ++i)
                                      if (!IsBotAt(w.change.stored, i))
                                          humans.insert(StringMember(cJSON_GetArrayItem(Players(w.change.stored), i), "pId"));
                                  return Unless(AclNamesOnly(w.acl, humans), "names its human members only");
                              }};

// The state asked for is the stored one, so the write that starts the league may still add the
// last clubs. The next write finds it running and can't touch them.
const Policy kLeagueClubs = {
    "taking players: the stored clubs kept, in order; after them his own club as he joins, or, from a member once "
    "its start has passed, other players whose last league is over (their blackboard's \"leagueDate\") with "
    "their public profile's \"leagueDefID\", nick and league points within its \"qualityDiff\", and bots of its "
    "class (no \"dId\", a team's id, its bots' level and league points); running: never changes",
    [](const Write& w) { return IsRunning(w.change.stored) ? std::string("never change once it runs") : NewClubs(w); }};

// Compared with the clubs in the same body, so the number has to move in the write that adds a
// club.
const Policy kLeagueCount = {"the number of its clubs", [](const Write& w)
                             {
                                 return Unless(!IsRunning(w.change.stored) &&
                                                   WholeOr(w.change.body, "numPlayers", -1) == Count(w.change.body),
                                               "counts its clubs");
                             }};

const Policy kLeagueAverage = {
    "the stored one plus each new club's league points (a bot's: the average so far)", [](const Write& w)
    {
        if (IsRunning(w.change.stored))
            return std::string("never changes once it runs");
        // Built up club by club in list order, as a bot adds the mean so far. With 3000 over 3
        // clubs, a player with 900 makes it 3900, and a bot after him adds 3900 / 4 = 975 for a
        // sum of 4875. The division drops fractions, so the order of the new clubs can change the
        // sum.
        int64_t average = WholeOr(w.change.stored, "average", 0);
        const cJSON* players = Players(w.change.body);
        for (int i = Count(w.change.stored); i < cJSON_GetArraySize(players); ++i)
        {
            const cJSON* club = cJSON_GetArrayItem(players, i);
            average += StringMember(club, "dId").empty() ? (i > 0 ? average / i : 0) : WholeOr(club, "leaguePts", 0);
        }
        return Unless(WholeOr(w.change.body, "average", -1) == average, "sums its clubs' league points");
    }};

const Policy kLeagueStrikes = {
    "taking players: a new club's run (whole counts, at most five last results from -1 to 2), the others kept; "
    "running: each club's run moved by its newly played results",
    [](const Write& w)
    {
        if (IsRunning(w.change.stored))
            return StrikesFollow(w);
        const cJSON* strikes = Member(w.change.body, "strikes");
        const int first = FirstNewClub(w);
        // Covers the stored clubs even if the written list is shorter, so a run can't be dropped.
        for (int i = 0; i < std::max(cJSON_GetArraySize(strikes), Count(w.change.stored)); ++i)
        {
            const cJSON* was = cJSON_GetArrayItem(Member(w.change.stored, "strikes"), i);
            const cJSON* now = cJSON_GetArrayItem(strikes, i);
            // A stored club's run has to be there on both sides and be equal. A new club's may be
            // missing, but if it is there StrikeReads has to accept it.
            if (i < first ? !(was != nullptr && now != nullptr && cJSON_Compare(was, now, 1)) : !StrikeReads(now))
                return std::string("keeps the runs of its clubs and takes a new club's as the game keeps one");
        }
        return std::string();
    }};

const Policy kLeagueExited = {"a member sets only his own, never cleared; a new bot's is set, a new player's not",
                              [](const Write& w)
                              {
                                  const int me = ClubOf(w.change.stored, w.Caller());
                                  const int first = FirstNewClub(w);
                                  // Covers the stored clubs even when the body lists fewer.
                                  for (int i = 0; i < std::max(Count(w.change.body), first); ++i)
                                  {
                                      const bool was = FlagAt(w.change.stored, "exited", i);
                                      const bool now = FlagAt(w.change.body, "exited", i);
                                      // For a new club the flag has to equal being a bot. For a
                                      // stored one two changes are refused: clearing a set flag,
                                      // even the writer's own, and setting that of another club.
                                      // Deleting a league rests on these flags.
                                      if (i >= first ? now != IsBotAt(w.change.body, i) : (was && !now) || (!was && now && i != me))
                                          return std::string("is set by each member for himself only");
                                  }
                                  return std::string();
                              }};

const Policy kLeagueResults = {
    "taking players: none played; running: a played result never rewritten, a member plays his own home match "
    "(goals from 0 to 99), and settles another once its hour + \"league_playTime\" has passed, as a simulation "
    "(\"simulated\" set; two bots: at most 4 goals, the lower side at most 3; a human's: goals bound to 99 only, "
    "the backend cannot replay a match), the clubs' runs moving with them",
    [](const Write& w)
    {
        // Decided by the stored state, so the write that starts a league can't bring results with
        // it.
        if (!IsRunning(w.change.stored))
            return FillingResults(w);
        const std::string refused = RunningResults(w);
        // The runs are compared only after the results have passed, so a refusal names the bad
        // result first.
        return refused.empty() ? StrikesFollow(w) : refused;
    }};

const Policy kLeagueHours = {
    "taking players: a new club's matches within its days (from 11:00 to 21:00 of each day from its start), the "
    "others kept or moved with its clock; running: a member moves only his own unplayed home match, to now",
    [](const Write& w)
    {
        const cJSON* stored = w.change.stored;
        if (!IsRunning(stored))
        {
            const int64_t shift = ClockShift(w);
            // New clubs' hours are measured from the start as this write leaves it. Without a move
            // of the clock the shift is 0 and this is the stored start.
            const int64_t start = WholeOr(stored, "start", 0) + shift;
            const LeagueDefinition* def = DefinitionOf(w, stored);
            // Each club meets the others over one day less than there are clubs. With 4 clubs that
            // is 3 days, so the last hour allowed is the start + 2 * 86400 + 75600. At least one
            // day is kept so that the range is not turned around.
            const int64_t days = std::max<int64_t>(1, (def != nullptr ? def->numPlayers : Count(w.change.body)) - 1);
            return NewRowsOnly(w, "hours",
                               [&](int, int, const cJSON* cell)
                               {
                                   int64_t hour = 0;
                                   // -1 marks a match without an hour, such as a club against
                                   // itself or a place still free.
                                   return IntegerValue(cell, hour) &&
                                          (hour == -1 || (hour >= start + kFirstMatchSecond &&
                                                          hour <= start + (days - 1) * kDay + kLastMatchSecond));
                               },
                               shift);
        }
        const int me = ClubOf(stored, w.Caller());
        const int64_t now = NowSeconds();
        for (int home = 0; home < Count(stored); ++home)
            for (int away = 0; away < Count(stored); ++away)
            {
                const int64_t hour = NumberAt(stored, "hours", home, away, -1);
                const int64_t moved = NumberAt(w.change.body, "hours", home, away, -1);
                // Unchanged hours pass for everybody. A changed one has to be in the writer's own
                // row, for a match not yet played, and within the clock slack of the present;
                // clearing it gives -1, which is too far off.
                if (moved != hour && (home != me || ResultAt(stored, home, away).played ||
                                      std::llabs(moved - now) > w.Settings().clockSlack))
                    return std::string("a member moves only his own unplayed home match, to now");
            }
        return std::string();
    }};

const Policy kLeagueUtcs = {"taking players: a new club's hour offset from -12 to 14, the others kept",
                            [](const Write& w)
                            {
                                if (IsRunning(w.change.stored))
                                    return std::string("never change once it runs");
                                const cJSON* utcs = Member(w.change.body, "utcs");
                                const int first = FirstNewClub(w);
                                for (int i = 0; i < std::max(cJSON_GetArraySize(utcs), first); ++i)
                                {
                                    // The list is flat, hence the column of -1. A missing offset
                                    // reads as 0 on both sides, so leaving out a stored 0 is no
                                    // change.
                                    const int64_t was = NumberAt(w.change.stored, "utcs", i, -1, 0);
                                    const int64_t now = NumberAt(w.change.body, "utcs", i, -1, 0);
                                    // For a club already in, equality is all that counts. The
                                    // range is applied to the new ones alone.
                                    if (i < first ? now != was : now < -12 || now > 14)
                                        return std::string("keeps its clubs' hour offsets");
                                }
                                return std::string();
                            }};

const Policy kLeagueState = {
    "never back: 1 once all its definition's clubs are in, 2 as it ends or a member leaves", [](const Write& w)
    {
        const int64_t was = WholeOr(w.change.stored, "state", 0);
        const int64_t now = WholeOr(w.change.body, "state", -1);
        // A body without a readable state gives -1, which is below any state stored under these
        // rules and so refused. From 0 a league may go straight to 2, when it ends without having
        // started.
        if (now < was || now > 2)
            return std::string("never goes back");
        const LeagueDefinition* def = DefinitionOf(w, w.change.stored);
        // The clubs are counted in the body, so the write that adds the last ones may also start
        // the league. Without a known definition it can't start.
        return Unless(now != 1 || (def != nullptr && Count(w.change.body) == def->numPlayers),
                      "starts only with all its clubs");
    }};

const Policy kLeagueDay = {
    "only forward, to its real day (a day each 24 hours from its start); taking players, only as its clock moves",
    [](const Write& w)
    {
        const cJSON* stored = w.change.stored;
        const int64_t was = WholeOr(stored, "day", 0);
        const int64_t day = WholeOr(w.change.body, "day", -1);
        // The slack is added once here, so a client whose clock runs slightly ahead may already
        // write the day that is about to begin.
        const int64_t now = NowSeconds() + w.Settings().clockSlack;
        if (!IsRunning(stored))
        {
            // The game counts a waiting league's days by its definition's clubs.
            const LeagueDefinition* def = DefinitionOf(w, stored);
            // The start comes from the body because the same write moves it, and the day has to
            // fit the moved clock. The day may stay behind the real one but not pass it.
            return Unless(ClockShift(w) != 0 && def != nullptr && day >= was &&
                              day <= RealDay(stored, WholeOr(w.change.body, "start", 0), def->numPlayers, now),
                          "moves only with its clock while it takes players");
        }
        // While it runs, the stored start and the stored number of clubs decide, so nothing in the
        // body can bring a later day nearer.
        return Unless(day >= was && day <= RealDay(stored, WholeOr(stored, "start", 0), Count(stored), now), "moves only forward to its real day");
    }};

// ClockShift looks at creation, start and hours together, so moving just one of them gives 0 and
// is refused.
const Policy kLeagueClock = {
    "its creator, while it takes players, moves its clock (the developer's league clock): its \"creation\", "
    "\"start\" and every set match hour between its clubs by one number of seconds",
    [](const Write& w) { return Unless(ClockShift(w) != 0, "moves only with its clock, by its creator while it takes players"); }};

// The state is read from the body, so the creator can set this in the very write that starts the
// league. Only true is accepted, so it can't be cleared again through this policy.
const Policy kLeaguePermissions = {"its creator, once it runs, as he hands the rights to its members",
                                   [](const Write& w)
                                   {
                                       return Unless(w.Caller() == w.change.storedOwner && cJSON_IsTrue(w.after) &&
                                                         IsRunning(w.change.body),
                                                     "is set by its creator once it runs");
                                   }};
} // namespace backend

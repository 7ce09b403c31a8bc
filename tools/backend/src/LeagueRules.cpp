#include "LeagueRules.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace backend
{
namespace
{
const int64_t kDay = 86400;
const int kMaxGoals = 99;

const cJSON* Players(const cJSON* league)
{
    const cJSON* players = Member(league, "players");
    return cJSON_IsArray(players) ? players : nullptr;
}

// The index of the caller's own club (a human club under his user id), or -1.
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

const cJSON* Cell(const cJSON* league, const char* table, int row, int column)
{
    const cJSON* rows = Member(league, table);
    const cJSON* cells = cJSON_IsArray(rows) ? cJSON_GetArrayItem(rows, row) : nullptr;
    return cJSON_IsArray(cells) ? cJSON_GetArrayItem(cells, column) : nullptr;
}

struct Result
{
    bool reads = false;
    int homeGoals = 0;
    int awayGoals = 0;
    bool played = false;
    bool simulated = false;

    bool operator==(const Result& other) const
    {
        return reads == other.reads && homeGoals == other.homeGoals && awayGoals == other.awayGoals &&
               played == other.played && simulated == other.simulated;
    }
    // 2 win, 1 draw, 0 loss of the home club.
    int HomeOutcome() const { return homeGoals > awayGoals ? 2 : homeGoals == awayGoals ? 1 : 0; }
};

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
    if (parts.size() < 4 || !Goals(parts[0], result.homeGoals) || !Goals(parts[1], result.awayGoals))
        return Result();
    result.played = parts[2] == "1" || parts[2] == "true";
    result.simulated = parts[3] == "1" || parts[3] == "true";
    result.reads = true;
    return result;
}

int64_t NumberAt(const cJSON* league, const char* table, int row, int column, int64_t fallback)
{
    const cJSON* cell = column < 0 ? cJSON_GetArrayItem(Member(league, table), row) : Cell(league, table, row, column);
    if (!cJSON_IsNumber(cell) || cell->valuedouble < -9.0e15 || cell->valuedouble > 9.0e15)
        return fallback;
    return static_cast<int64_t>(cell->valuedouble);
}

bool FlagAt(const cJSON* league, const char* list, int index)
{
    return cJSON_IsTrue(cJSON_GetArrayItem(Member(league, list), index));
}

// A club's run: matches won, drawn, lost and the last results, as the game keeps it.
struct Strike
{
    int64_t won = 0, drawn = 0, lost = 0;
    std::vector<int64_t> last;
};

Strike StrikeAt(const cJSON* league, int club)
{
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
    std::map<int64_t, int> counts;
    for (int outcome : outcomes)
        ++counts[outcome];
    if (after.won != before.won + counts[2] || after.drawn != before.drawn + counts[1] ||
        after.lost != before.lost + counts[0])
        return false;
    // Each result drops the oldest entry (when there is one) and appends itself.
    const size_t length = before.last.empty() ? (outcomes.empty() ? 0 : 1) : before.last.size();
    if (after.last.size() != length)
        return false;
    const size_t fresh = std::min(outcomes.size(), length);
    for (size_t i = 0; i + fresh < length; ++i)
        if (after.last[i] != before.last[before.last.size() - (length - fresh) + i])
            return false;
    for (size_t i = length - fresh; i < length; ++i)
        if (--counts[after.last[i]] < 0)
            return false;
    return true;
}

// The league's real day: from the stored day, forward while the next day has begun.
int64_t RealDay(const cJSON* league, int clubs, int64_t now)
{
    int64_t day = 0;
    int64_t start = 0;
    IntegerMember(league, "day", day);
    IntegerMember(league, "start", start);
    while (day < clubs - 1 && start + (day + 1) * kDay < now)
        ++day;
    return day >= clubs - 1 ? clubs - 2 : day;
}

std::optional<ApiResponse> CheckRunningWrite(const AssocChange& change)
{
    const cJSON* stored = change.stored;
    const cJSON* body = change.body;
    const RuleSettings& settings = SettingsOf(change);
    const int64_t now = Api::NowMs() / 1000;
    for (const char* fixed : {"players", "creator", "universe", "numPlayers", "creation", "start", "utc", "utcs",
                              "average", "rewards", "defID"})
        if (!Same(stored, body, fixed))
            return Refuse(std::string("a running league's \"") + fixed + "\" never changes");
    const int clubs = cJSON_GetArraySize(Players(stored));
    const int me = ClubOf(stored, change.caller);

    int64_t before = 0;
    int64_t after = 0;
    IntegerMember(stored, "state", before);
    if (!Same(stored, body, "state") && (!IntegerMember(body, "state", after) || after < before || after > 2))
        return Refuse("a league's state never goes back");
    int64_t day = 0;
    int64_t written = 0;
    IntegerMember(stored, "day", day);
    if (!Same(stored, body, "day") && (!IntegerMember(body, "day", written) || written < day ||
                                       written > RealDay(stored, clubs, now + settings.clockSlack)))
        return Refuse("a league's day moves only forward to its real day");

    std::vector<std::vector<int>> outcomes(static_cast<size_t>(clubs));
    for (int home = 0; home < clubs; ++home)
    {
        if (FlagAt(stored, "exited", home) && !FlagAt(body, "exited", home))
            return Refuse("a club that left a league stays out");
        if (!FlagAt(stored, "exited", home) && FlagAt(body, "exited", home) && home != me)
            return Refuse("a member leaves a league only himself");
        for (int away = 0; away < clubs; ++away)
        {
            if (away == home)
                continue;
            const Result was = ResultAt(stored, home, away);
            const Result result = ResultAt(body, home, away);
            const int64_t hour = NumberAt(stored, "hours", home, away, -1);
            const int64_t newHour = NumberAt(body, "hours", home, away, -1);
            if (newHour != hour && (home != me || was.played || std::llabs(newHour - now) > settings.clockSlack))
                return Refuse("a member moves only his own unplayed home match, to now");
            if (was.played)
            {
                if (!(result == was))
                    return Refuse("a played league result is never rewritten");
                continue;
            }
            if (!result.played)
                continue;
            const bool due = hour >= 0 && hour + settings.leaguePlayTime < now + settings.clockSlack;
            if (home != me && !due)
                return Refuse("a member plays his own home match; another falls to anyone only once due");
            outcomes[static_cast<size_t>(home)].push_back(result.HomeOutcome());
            outcomes[static_cast<size_t>(away)].push_back(2 - result.HomeOutcome());
        }
    }
    for (int club = 0; club < clubs; ++club)
        if (!StrikeFollows(StrikeAt(stored, club), StrikeAt(body, club), outcomes[static_cast<size_t>(club)]))
            return Refuse("a club's run follows its results");
    return std::nullopt;
}

bool IsRunning(const cJSON* league)
{
    const cJSON* state = Member(league, "state");
    return cJSON_IsNumber(state) && state->valuedouble != 0;
}
} // namespace

bool LeagueWriteAllowed(const std::string& type, const std::string& storedBody, const std::string& userId)
{
    if (type != "LEAGUE")
        return true;
    JsonPtr league = ParseJson(storedBody);
    return !IsRunning(league.get()) || ClubOf(league.get(), userId) >= 0;
}

std::optional<ApiResponse> CheckLeagueChange(const AssocChange& change)
{
    if (change.type != "LEAGUE" || change.kind == AssocChange::kCreate || !IsRunning(change.stored))
        return std::nullopt;
    if (change.kind == AssocChange::kWrite)
        return CheckRunningWrite(change);
    // The last one out deletes it.
    const int me = ClubOf(change.stored, change.caller);
    int index = 0;
    const cJSON* club = nullptr;
    cJSON_ArrayForEach(club, Players(change.stored))
    {
        if (index != me && !StringMember(club, "dId").empty() && !FlagAt(change.stored, "exited", index))
            return Refuse("a league is deleted only once every other member has left it");
        ++index;
    }
    return std::nullopt;
}
} // namespace backend

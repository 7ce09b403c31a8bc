/*
 * Fills a RuleSettings from the stored "appConfig" first and then, when a design folder is named,
 * from four JSON design tables. Each read hands the helpers a range and a fallback, mostly the
 * value already in the settings, so a missing or out-of-range entry leaves that setting as it was
 * instead of failing the load. A table that cannot be read or has the wrong outer shape does stop
 * the load, with the reason in the error text. The maxima over duel difficulties and card levels
 * are worked out here, so the rules need only one number of each.
 */
#include "RuleSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace backend
{
namespace
{
// The first object of a design table (a JSON array of rows), or null.
JsonPtr FirstRow(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.is_open() || in.bad())
    {
        error = "cannot read " + file;
        return JsonPtr(nullptr);
    }
    JsonPtr table = ParseJson(text.str());
    // An empty array has a null child, so it fails the object check below just as a table of
    // another shape does.
    const cJSON* row = cJSON_IsArray(table.get()) ? table->child : nullptr;
    if (!cJSON_IsObject(row))
    {
        error = file + " is not a design table";
        return JsonPtr(nullptr);
    }
    // The row belongs to the parsed table, which is freed on return, so the caller gets a deep
    // copy of its own.
    return JsonPtr(cJSON_Duplicate(row, true));
}

// A whole number of the object within [low, high], else the fallback.
int64_t Whole(const cJSON* object, const char* key, int64_t low, int64_t high, int64_t fallback)
{
    // An out-of-range number is replaced by the fallback, not clamped to the nearer bound: 70 read
    // with the range 0 to 64 and fallback 0 gives 0, not 64.
    int64_t value = 0;
    return IntegerMember(object, key, value) && value >= low && value <= high ? value : fallback;
}

// A number of the object within [low, high], else the fallback.
double Number(const cJSON* object, const char* key, double low, double high, double fallback)
{
    const cJSON* item = Member(object, key);
    return cJSON_IsNumber(item) && item->valuedouble >= low && item->valuedouble <= high ? item->valuedouble : fallback;
}

// A table's rows (a JSON array of objects), or null with the reason.
JsonPtr Rows(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.is_open() || in.bad())
    {
        error = "cannot read " + file;
        return JsonPtr(nullptr);
    }
    JsonPtr table = ParseJson(text.str());
    // Only the outer array is checked here. Each caller checks the rows through the member lookups
    // it makes on them.
    if (!cJSON_IsArray(table.get()))
    {
        error = file + " is not a design table";
        return JsonPtr(nullptr);
    }
    return table;
}

// "(item,amount,rareness)-(...)" as the game reads a league's reward pool: entries of rareness 0
// are never drawn.
std::map<int64_t, int64_t> RewardPool(const std::string& text)
{
    std::map<int64_t, int64_t> pool;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('-', start);
        // The last entry has no '-' after it and runs to the end of the text. Setting start to end
        // + 1 then passes the size and ends the loop.
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        // Taking off the brackets needs at least two characters, since size() - 2 would wrap
        // around on a shorter entry.
        if (entry.size() < 2)
            continue;
        long long item = 0;
        long long amount = 0;
        long long rareness = 0;
        // The first and last characters are dropped as brackets, and all three numbers must parse.
        // "(12,500,3)-(7,40,0)" gives {12: 500}: the second entry has rareness 0. An item listed
        // twice keeps its later amount.
        if (sscanf(entry.substr(1, entry.size() - 2).c_str(), "%lld,%lld,%lld", &item, &amount, &rareness) == 3 &&
            rareness != 0)
            pool[item] = amount;
    }
    return pool;
}

// Adds one LeagueDefinition per row to the leagues map, keyed by id. A row without a usable id is
// skipped without an error, and of two rows with the same id the later one stays.
bool LoadLeagues(const std::string& file, RuleSettings& out, std::string& error)
{
    JsonPtr rows = Rows(file, error);
    if (rows == nullptr)
        return false;
    const cJSON* row = nullptr;
    cJSON_ArrayForEach(row, rows.get())
    {
        LeagueDefinition def;
        // The fallback -1 lies outside the accepted range, so it marks a row without a valid id
        // for the test at the end of the loop.
        def.id = Whole(row, "ID", 0, INT_MAX, -1);
        def.numPlayers = Whole(row, "numPlayers", 0, 64, 0);
        def.qualityDiff = Whole(row, "qualityDiff", 0, INT_MAX, 0);
        def.leaguePoints = Whole(row, "leaguePoints", INT_MIN, INT_MAX, 0);
        def.leagueType = Whole(row, "leagueType", INT_MIN, INT_MAX, -1);
        const cJSON* rewards = Member(row, "rewardsStrings");
        for (int place = 0; place < 3; ++place)
        {
            // Places are matched by position in the list. A missing or non-string entry leaves
            // that place's pool empty.
            const cJSON* text = cJSON_GetArrayItem(rewards, place);
            if (cJSON_IsString(text))
                def.pools[place] = RewardPool(text->valuestring);
        }
        if (def.id >= 0)
            out.leagues[def.id] = def;
    }
    return true;
}

// Takes the largest factors over all difficulties in the first row's configs, so a rule can bound
// a duel without knowing which difficulty was played. A readable table without configs counts as
// success and keeps the factors already set.
bool LoadDuels(const std::string& file, RuleSettings& out, std::string& error)
{
    JsonPtr rows = Rows(file, error);
    if (rows == nullptr)
        return false;
    const cJSON* configs = Member(cJSON_GetArrayItem(rows.get(), 0), "configs");
    if (!cJSON_IsArray(configs) || cJSON_GetArraySize(configs) == 0)
        return true;
    // The factors start from zero so that the table alone decides the maxima; otherwise a default
    // of 1.0 would hide a table whose largest win factor is 0.8. This must come after the check
    // for empty configs, or such a table would wipe the defaults.
    out.duelMaxWinFactor = out.duelMaxLoseFactor = out.duelMaxMinJackpot = 0;
    const cJSON* config = nullptr;
    cJSON_ArrayForEach(config, configs)
    {
        // Winning and drawing share one maximum. Factors are compared by size without their sign,
        // so -0.5 counts as 0.5, and a missing one counts as 0 and raises nothing.
        for (const char* key : {"winPrestige", "drawPrestige"})
            out.duelMaxWinFactor = std::max(out.duelMaxWinFactor, std::fabs(Number(config, key, -1e6, 1e6, 0)));
        out.duelMaxLoseFactor = std::max(out.duelMaxLoseFactor, std::fabs(Number(config, "losePrestige", -1e6, 1e6, 0)));
        out.duelMaxMinJackpot = std::max(out.duelMaxMinJackpot, Number(config, "minJackpot", 0, 1e6, 0));
    }
    return true;
}
} // namespace

// Returns false only for a design table; absent game settings are no error. The tables are read
// one after another straight into the settings, so after a failure they already hold whatever was
// read before it.
bool LoadRuleSettings(Db& db, const std::string& designDir, RuleSettings& out, std::string& error)
{
    JsonPtr config = LoadBody(db, "appConfig", "singleton");
    const cJSON* settings = Member(Member(config.get(), "game_settings"), "default");
    out.chatLifetime = Whole(settings, "chat_maxLifeTime", 1, INT_MAX, out.chatLifetime);
    out.chatMaxLines = Whole(settings, "chat_maxChatLines", 1, INT_MAX, out.chatMaxLines);
    out.leaguePlayTime = Whole(settings, "league_playTime", 0, INT_MAX, out.leaguePlayTime);
    out.activeUserTime = Whole(settings, "activeUserTimeInSeconds", 0, INT_MAX, out.activeUserTime);
    out.chatMaxUsers = Whole(settings, "chat_maxUsers", 0, INT_MAX, out.chatMaxUsers);
    out.chatTicksToRefresh = Whole(settings, "chat_ticksToRefresh", 0, INT_MAX, out.chatTicksToRefresh);
    // Millisecond spans are read as doubles because they may exceed INT_MAX, which is only about
    // 24.8 days in milliseconds. The bound 1e15 is below 2^53, so whole values survive the
    // conversion exactly; a fraction is cut off.
    out.blackBoardExpiration =
        static_cast<int64_t>(Number(settings, "blackBoardExpiration", 0, 1e15, static_cast<double>(out.blackBoardExpiration)));
    out.sponsorInvitations = Whole(settings, "sponsorInvitations", 0, INT_MAX, out.sponsorInvitations);
    out.duelsMaxLifeTime = Whole(settings, "duelsMaxLifeTime", 0, INT_MAX, out.duelsMaxLifeTime);
    out.leagueExpiration =
        static_cast<int64_t>(Number(settings, "leagueExpiration", 0, 1e15, static_cast<double>(out.leagueExpiration)));
    // Without a design folder the leagues map is left as it came in, and the duel factors and the
    // loan limit keep their values too.
    if (designDir.empty())
        return true;
    JsonPtr player = FirstRow(designDir + "/PlayerDefs.json", error);
    if (player == nullptr)
        return false;
    const cJSON* assoc = Member(player.get(), "assocParams");
    // This result becomes the fallback of the next read. With 7 here and 9 under the other
    // spelling the outcome is 9; with only 7 present it stays 7.
    out.popularityMembersMult = Whole(assoc, "popularityMembersMult", 0, 1000000, out.popularityMembersMult);
    // The older spelling wins, as in the game.
    out.popularityMembersMult = Whole(assoc, "populariryMembersMult", 0, 1000000, out.popularityMembersMult);
    out.maxMembers = Whole(assoc, "maxMembers", 0, INT_MAX, out.maxMembers);
    out.transferReserveTime = Whole(assoc, "transferReserveTime", 0, INT_MAX, out.transferReserveTime);
    const cJSON* duel = Member(player.get(), "duelParams");
    out.visitorDuelShield = Whole(duel, "visitorDuelShield", 0, INT_MAX, out.visitorDuelShield);
    out.maxDuelReportsPerDay = Whole(duel, "maxDuelReportsPerDay", 0, INT_MAX, out.maxDuelReportsPerDay);
    out.prestigeJackpotFactor = Number(duel, "prestigeJackpotFactor", 0, 1e6, out.prestigeJackpotFactor);
    out.prestigePerSupporter = Whole(player.get(), "prestigePerSupporter", 0, INT_MAX, out.prestigePerSupporter);
    out.rankingDuration =
        static_cast<int64_t>(Number(player.get(), "rankingDuration", 0, 1e15, static_cast<double>(out.rankingDuration)));
    JsonPtr levels = FirstRow(designDir + "/CardLevels.json", error);
    if (levels == nullptr)
        return false;
    // Finds the highest XP of all levels, whatever their order. If no level has a positive XP, the
    // previous limit stays, since a limit of 0 would allow no loan experience at all.
    int64_t top = 0;
    const cJSON* list = Member(levels.get(), "levels");
    for (const cJSON* level = cJSON_IsArray(list) ? list->child : nullptr; level != nullptr; level = level->next)
        top = std::max(top, Whole(level, "XP", 0, INT_MAX, 0));
    if (top > 0)
        out.maxLoanXp = top;
    // Leagues are read only if the duels loaded, so the error text is that of the first table that
    // failed.
    return LoadDuels(designDir + "/Duels.json", out, error) && LoadLeagues(designDir + "/LigueDefs.json", out, error);
}
} // namespace backend

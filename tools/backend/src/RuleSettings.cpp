#include "RuleSupport.h"

#include <algorithm>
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
    const cJSON* row = cJSON_IsArray(table.get()) ? table->child : nullptr;
    if (!cJSON_IsObject(row))
    {
        error = file + " is not a design table";
        return JsonPtr(nullptr);
    }
    return JsonPtr(cJSON_Duplicate(row, true));
}

// A whole number of the object within [low, high], else the fallback.
int64_t Whole(const cJSON* object, const char* key, int64_t low, int64_t high, int64_t fallback)
{
    int64_t value = 0;
    return IntegerMember(object, key, value) && value >= low && value <= high ? value : fallback;
}
} // namespace

bool LoadRuleSettings(Db& db, const std::string& designDir, RuleSettings& out, std::string& error)
{
    JsonPtr config = LoadBody(db, "appConfig", "singleton");
    const cJSON* settings = Member(Member(config.get(), "game_settings"), "default");
    out.chatLifetime = Whole(settings, "chat_maxLifeTime", 1, INT_MAX, out.chatLifetime);
    out.chatMaxLines = Whole(settings, "chat_maxChatLines", 1, INT_MAX, out.chatMaxLines);
    out.leaguePlayTime = Whole(settings, "league_playTime", 0, INT_MAX, out.leaguePlayTime);
    out.activeUserTime = Whole(settings, "activeUserTimeInSeconds", 0, INT_MAX, out.activeUserTime);
    if (designDir.empty())
        return true;
    JsonPtr player = FirstRow(designDir + "/PlayerDefs.json", error);
    if (player == nullptr)
        return false;
    const cJSON* assoc = Member(player.get(), "assocParams");
    out.popularityMembersMult = Whole(assoc, "popularityMembersMult", 0, 1000000, out.popularityMembersMult);
    // The older spelling wins, as in the game.
    out.popularityMembersMult = Whole(assoc, "populariryMembersMult", 0, 1000000, out.popularityMembersMult);
    JsonPtr levels = FirstRow(designDir + "/CardLevels.json", error);
    if (levels == nullptr)
        return false;
    int64_t top = 0;
    const cJSON* list = Member(levels.get(), "levels");
    for (const cJSON* level = cJSON_IsArray(list) ? list->child : nullptr; level != nullptr; level = level->next)
        top = std::max(top, Whole(level, "XP", 0, INT_MAX, 0));
    if (top > 0)
        out.maxLoanXp = top;
    return true;
}
} // namespace backend

#include "LeagueRules.h"

#include "Json.h"

namespace backend
{
bool LeagueWriteAllowed(const std::string& type, const std::string& storedBody, const std::string& userId)
{
    if (type != "LEAGUE")
        return true;
    JsonPtr league = ParseJson(storedBody);
    const cJSON* state = Member(league.get(), "state");
    if (!cJSON_IsNumber(state) || state->valuedouble == 0)
        return true;
    const cJSON* players = Member(league.get(), "players");
    const cJSON* list = cJSON_IsArray(players) ? players : nullptr;
    const cJSON* club = nullptr;
    cJSON_ArrayForEach(club, list)
    {
        if (!userId.empty() && StringMember(club, "pId") == userId && !StringMember(club, "dId").empty())
            return true;
    }
    return false;
}
} // namespace backend

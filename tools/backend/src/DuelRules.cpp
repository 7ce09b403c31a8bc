#include "DuelRules.h"

#include "Json.h"

namespace backend
{
namespace
{
const char* const kDuelReport = "duelReport";

// What the game's collection of a report pays at most (CDuelReportData::GetPayableRewards).
const int64_t kItemCoins = 100;
const int64_t kItemPrestige = 106;
const int64_t kMaxCoins = 25000;
const int64_t kMaxPrestige = 25000;

bool PayableRewards(const cJSON* report)
{
    const cJSON* rewards = Member(report, "rewards");
    if (rewards == nullptr)
        return true;
    if (!cJSON_IsArray(rewards))
        return false;
    const cJSON* pair = nullptr;
    cJSON_ArrayForEach(pair, rewards)
    {
        const cJSON* item = cJSON_GetArrayItem(pair, 0);
        const cJSON* amount = cJSON_GetArrayItem(pair, 1);
        if (!cJSON_IsArray(pair) || !cJSON_IsNumber(item) || !cJSON_IsNumber(amount))
            return false;
        const double value = amount->valuedouble;
        if (item->valuedouble == kItemCoins ? !(value >= 0 && value <= kMaxCoins)
                                            : item->valuedouble != kItemPrestige || !(value >= -kMaxPrestige && value <= kMaxPrestige))
            return false;
    }
    return true;
}
} // namespace

bool DuelReportCreateAllowed(const std::string& type, const cJSON* body, const std::string& userId)
{
    return type != kDuelReport || (!userId.empty() && StringMember(body, "localID") == userId);
}

bool DuelReportWriteAllowed(const std::string& type, const std::string& storedBody, const std::string& owner,
                            const std::string& userId)
{
    if (type != kDuelReport)
        return true;
    if (userId.empty())
        return false;
    if (userId == owner)
        return true;
    JsonPtr report = ParseJson(storedBody);
    return StringMember(report.get(), "visitorID") == userId;
}

std::optional<ApiResponse> CheckDuelReport(const AssocChange& change)
{
    if (change.type != kDuelReport || change.kind == AssocChange::kDelete)
        return std::nullopt;
    if (change.kind == AssocChange::kCreate)
    {
        if (!PayableRewards(change.body))
            return Refuse("a duel report pays coins from 0 to 25000 and prestige within 25000 only");
        return std::nullopt;
    }
    for (const char* fixed : {"rewards", "localID", "localDataID", "visitorID", "localResult", "visitorResult", "duelTS"})
        if (!Same(change.stored, change.body, fixed))
            return Refuse(std::string("a duel report's \"") + fixed + "\" never changes");
    for (const char* mark : {"collected", "revenged"})
        if (cJSON_IsTrue(Member(change.stored, mark)) && !cJSON_IsTrue(Member(change.body, mark)))
            return Refuse(std::string("a duel report once ") + mark + " stays so");
    return std::nullopt;
}
} // namespace backend

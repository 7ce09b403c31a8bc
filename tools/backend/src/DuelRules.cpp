#include "DuelRules.h"

#include "Json.h"

namespace backend
{
namespace
{
const char* const kDuelReport = "duelReport";
}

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
} // namespace backend

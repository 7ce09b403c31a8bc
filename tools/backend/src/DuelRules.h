// Who writes a duel report: the attacker who created it (its "localID" must be he) and the
// attacked player it names ("visitorID"), whatever access list it carries; nobody else may
// change or delete it. It pays what the game's collection pays at most: its "rewards" hold only
// coins (item 100, 0 to 25,000) and prestige (item 106, -25,000 to 25,000). Once made, its
// rewards, its players and its result stay; a write only marks it collected or revenged.
#pragma once

#include "RuleSupport.h"

#include <optional>
#include <string>

namespace backend
{
// False when the caller may not create a duel report of that body.
bool DuelReportCreateAllowed(const std::string& type, const cJSON* body, const std::string& userId);
// False when the caller may not change or delete the stored entity of the type.
bool DuelReportWriteAllowed(const std::string& type, const std::string& storedBody, const std::string& owner,
                            const std::string& userId);
// Nothing when the report's creation or write may go on; otherwise the refusal.
std::optional<ApiResponse> CheckDuelReport(const AssocChange& change);
} // namespace backend

// The universe list ("serversConfig") is the backend's: it stores it from --servers-config and no
// client creates, deletes or re-lists it. One write of it is a client's, as the game makes it at
// start-up: the recount of its own universe's active users. That write keeps the whole list as
// stored but for one entry, the universe of one of the writer's own saved games ("mainData"), of
// which it changes only "activeUsers" and "updatedAt", both numbers:
// - "activeUsers" is the backend's own count of what the game counts: the saved games of that
//   universe the writer may read that were written within the last "activeUserTimeInSeconds"
//   (the game setting of the stored "appConfig"). The writer counted a moment before, by his own
//   clock, so the count may lie between the counts at either end of the clock slack, less the
//   saved games written within the slack (they may have joined since he counted);
// - "updatedAt" is the time of the write, in seconds, within the clock slack.
// Anything else answers 403 code 45.
#pragma once

#include "RuleSupport.h"

#include <functional>
#include <optional>
#include <string>

namespace backend
{
bool IsUniverseList(const std::string& type);

// How many saved games of the universe the writer may read were written after the time (ms).
typedef std::function<int64_t(const std::string& universe, int64_t afterMs)> ActiveCount;

// Nothing when the write is a recount of the writer's universe; otherwise the refusal.
std::optional<ApiResponse> CheckUniverseRecount(const AssocChange& change, Db& db, const std::string& mainDataType,
                                                const ActiveCount& count);
} // namespace backend

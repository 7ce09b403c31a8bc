// Duel reports ("duelReport"): filed by their attacker after a duel he started, paying the rival
// what the duel's stakes allow, marked collected or revenged by the rival alone (the policies are
// in RecordPolicies.h, the table in RecordTables.cpp).
#pragma once

#include "RecordTable.h"

namespace backend
{
// The stake a player puts up in a duel, by the higher of what his public profile and his saved
// game show (either may be the one saved last).
int64_t PlayerStake(Db& db, const std::string& mainDataType, const std::string& mainDataId, const RuleSettings& settings);

// After a report was stored: the duel it follows is used.
void NoteDuelReport(const Write& w);
} // namespace backend

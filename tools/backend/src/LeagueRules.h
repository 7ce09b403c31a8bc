// Who writes a league: while a "LEAGUE" fills (stored "state" 0) its access list decides (players
// join it); once it runs or has finished, only its human members (a club with a main data id)
// write or delete it, whatever access list it carries, and only as the game's league commands do
// (every member's client settles the due matches of everybody, so the record is shared work):
// - the clubs ("players"), the schedule's frame ("creator", "universe", "numPlayers", "creation",
//   "start", "utc", "utcs", "average", "rewards", "defID") never change;
// - a result already played is never rewritten; a member plays his own home match, and any
//   member settles a match whose hour plus "league_playTime" has passed;
// - "strikes" follow the newly played results (counts and last results), as the results move
//   both clubs' runs;
// - a member moves only his own home match's hour, and only to now (the hour tokens);
// - a member sets only his own "exited" flag, and never clears one; "state" never goes back, and
//   "day" only forward to the league's real day;
// - a member deletes it only once every other human club has left.
// Anything else answers 403 code 45.
#pragma once

#include "RuleSupport.h"

#include <optional>
#include <string>

namespace backend
{
// False when the caller may not change the stored entity of the type.
bool LeagueWriteAllowed(const std::string& type, const std::string& storedBody, const std::string& userId);

// Nothing when the change of a "LEAGUE" may go on; otherwise the refusal.
std::optional<ApiResponse> CheckLeagueChange(const AssocChange& change);
} // namespace backend

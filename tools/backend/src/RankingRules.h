// Who may write a standing ranking table ("ranking", one per universe and ranking parameter, and
// "rankingAssociation", one per universe). Any player rebuilds a table when he finds it out of
// date, so the right to write cannot be one player's; instead a table is kept only when it is
// what an honest rebuild gives from the stored records ("rankingEntity" rows for "ranking",
// "assocRankigEntityData" rows for "rankingAssociation"):
// - every row names a stored record of the table's universe, once, with no more points than the
//   record holds (a record may have gained points since the rebuild, never lost them);
// - the rows go from the most points down;
// - no record of the universe left out of the table has more points than its last row (an
//   empty table leaves out no record with points; a player without a public profile, whom a
//   table cannot show, may be left out);
// - a player table's profiles ("rankingDatas") are the rows' own: one per row, with the row's id
//   and the nick of the stored public profile of that id; an association row keeps its name.
// A second table of one universe (and parameter) is refused with 409 code 58, so a client that
// loses the race to create it reads the winner's. Anything else is refused with 403 code 45.
//
// A player's own ranking entry ("rankingEntity", under his main-data id) holds his league points
// and his popularity as the game sets them from his data: each stays as stored or is at most what
// his saved game ("mainData" of the same id) shows (403 code 45 otherwise).
#pragma once

#include "RuleSupport.h"

#include <optional>
#include <string>

struct cJSON;

namespace backend
{
class Db;

// Nothing when the table may be stored (or the type is not a ranking table); else the refusal.
std::optional<ApiResponse> CheckRankingTable(const std::string& type, const std::string& id, const cJSON* body,
                                             bool create, Db& db);

// Nothing when the change of a ranking entry may go on (or the type is another); else the refusal.
std::optional<ApiResponse> CheckRankingEntry(const AssocChange& change, Db& db, const std::string& mainDataType);
} // namespace backend

// What the backend keeps of the timed events' records, above the access lists (the game opens
// them to "ALL" so that every client reads them and rebuilds the tables):
// - "gameEventData": one per player and event (409 code 58), written only by the player it
//   names (its "userDataID", EntityRules.h), never moved to another event;
// - "assocEventData": one per event and association (409 code 58); a member creates it with
//   only his own entry and writes only his own entry of "members"; "totalAmount" is the
//   backend's own sum over the association's current members, whatever the writer sent;
// - "rankingEvent": one per event and universe (409 code 58), kept only when it is what an
//   honest rebuild gives from the stored records of its event: rows that name stored records
//   once, with no more points than they hold, from the most points down, leaving out no
//   record with more points than the last row (a player without a public profile, whom a
//   table cannot show, may be left out).
// Anything else is refused with 403 code 45.
#pragma once

#include "AssociationRules.h"

#include <optional>
#include <string>

struct cJSON;

namespace backend
{
class Db;

// Nothing when the change may go on (the body's "totalAmount" of an association's record is
// then the backend's own); otherwise the refusal.
std::optional<ApiResponse> CheckEventRecord(const AssocChange& change, cJSON* body, Db& db,
                                            const std::string& mainDataType);
} // namespace backend

// Who may change an access list, above the list's own admin right (the game gives "ALL" admin
// rights on most shared records, so the right alone would let anybody lock the others out):
// - "association" and "assocChat": only to the open list (read, read-write and admin "ALL", as
//   the game sets them), by an officer of the association, or by an officer who has just left it
//   (AssociationRules.h keeps who left);
// - "LEAGUE": by its creator, naming its human members only;
// - every other type the game registers: by its creator alone (no client changes those lists).
#pragma once

#include "RuleSupport.h"

#include <optional>
#include <string>

namespace backend
{
// Nothing when the caller may set the list; otherwise the refusal (403 code 45).
std::optional<ApiResponse> CheckAccessListChange(const AssocChange& change, const cJSON* acl, Db& db);
} // namespace backend

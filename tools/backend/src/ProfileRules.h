// A public profile ("sharedProfile") names its player for every other one: mails and private
// messages find a player by his "nick", sponsors by their "sCode". So no two profiles share
// either: a profile created with, or changed to, a nick or a sponsor code another profile holds
// is refused with 409 code 59, and the game draws a new guest nick and code. A write that keeps
// what is stored goes through, so profiles that shared one before keep working.
#pragma once

#include "RuleSupport.h"

#include <optional>

namespace backend
{
// Nothing when the change may go on; otherwise the refusal.
std::optional<ApiResponse> CheckProfileNames(const AssocChange& change, Db& db);
} // namespace backend

// A public profile ("sharedProfile") names its player for every other one: mails and private
// messages find a player by his "nick", sponsors by their "sCode". So no two profiles share
// either: a profile created with, or changed to, a nick another profile holds under the
// canonical form (Nicks.h: "Bob", "bob" and "Bob " are one nick, and so is an accented letter
// written composed or decomposed) or a sponsor code another holds is refused with 409 code 59, and the game draws a new guest
// nick and code; a new nick that is no nick at all (a zero-width or right-to-left character, a
// control character, only spaces) is refused with 400 code 68. A write that keeps what is stored
// goes through, so profiles that shared one before keep working.
#pragma once

#include "RuleSupport.h"

#include <optional>

namespace backend
{
// Nothing when the change may go on; otherwise the refusal.
std::optional<ApiResponse> CheckProfileNames(const AssocChange& change, Db& db);

// Whether a public profile other than the one of id holds a nick of this canonical form.
bool NickTaken(Db& db, const std::string& id, const std::string& canonical);
} // namespace backend

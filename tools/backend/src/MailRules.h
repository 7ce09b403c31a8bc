// Who writes a mail ("mailInbox"), above its access list:
// - a player's mail is sent in its sender's own name ("fromUserID", "fromUserDataID");
// - an operator mail (one with "internalMailId") is copied only into its reader's own inbox
//   ("user_id"), once per operator mail, and only from an operator mail the backend publishes
//   (an "internalMailOCC" entity lists it), with no gift that mail does not give;
// - a write (marking read or claimed, delivering a scheduled mail) keeps its sender, its reader,
//   the operator mail it copies, and adds or raises no gift.
// Anything else answers 403 code 45.
#pragma once

#include "RuleSupport.h"

#include <optional>
#include <string>

namespace backend
{
// Nothing when the change of a "mailInbox" may go on; otherwise the refusal.
std::optional<ApiResponse> CheckMail(const AssocChange& change, Db& db, const std::string& mainDataType);
} // namespace backend

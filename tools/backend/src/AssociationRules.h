// Who may write the associations and what hangs off them, above any access list (the game gives
// every member "ALL" rights on these records, so the list alone would let anybody write):
// - "association": created only with the creator as its only member, administrator and
//   president, under a name no other association of its universe has (409, code 58); a
//   non-member never writes it; a plain member only removes himself or writes "prestige",
//   "prestigeUpdateTS" and "rankingPos"; administrators add and expel plain members and promote
//   them; only the president edits motto and badge, changes administrators and the presidency,
//   and deletes it as its last member. Nobody renames it or moves it to another universe. Its
//   "prestige" stays as stored or is at most the popularity its members show (their public
//   profiles and saved games);
// - "associationRequest": written and deleted by its applicant, deleted also by an officer of
//   the association it names;
// - "transferCard": created by a member as its owner, who alone writes its card, slot and
//   collection and deletes it; another member writes only his own reservation and, while
//   holding it, his own finish, once, with an experience from 10 to the card levels' top;
// - "assocRankigEntityData": written by the members of the association of its id, with no more
//   prestige than the association holds; deleted once that association is gone;
// - "assocEventData": created and written by the members of the association it names
//   ("assocID"), which nobody changes; deleted by that association's officers;
// - "mpBlackBoard" of another player: its association fields are set only to an association
//   that lists him, and cleared only by an officer of the association it names or once that
//   no longer lists him.
#pragma once

#include "RuleSupport.h"

#include <optional>
#include <string>

namespace backend
{
// Nothing when the change may go on; otherwise the refusal (403 code 45, or 409 code 58).
std::optional<ApiResponse> CheckAssociationRules(const AssocChange& change, Db& db, const std::string& mainDataType);

// After a change was stored: an officer's write that removed himself is noted, so that he may set
// the lists of the association and its chat while he leaves (HasJustLeftAsOfficer).
void NoteStoredChange(const AssocChange& change, Db& db);
bool HasJustLeftAsOfficer(Db& db, const std::string& assocId, const std::string& user);
} // namespace backend

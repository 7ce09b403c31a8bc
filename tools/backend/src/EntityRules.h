// Who owns a record, one rule per entity type the game registers, above the access lists (the
// game opens many records to "ALL", so the list alone would let anybody write them):
// - the members of a body that name its owner (a user id, or the id of a "mainData" of the user)
//   name the caller when he creates the record and never change when anybody writes it (its
//   creator may fill one that named nobody): nobody creates a record in another player's name
//   or moves one into his own;
// - an explicit id that names a player (his user id, or the id of his "mainData") is that
//   player's: nobody else creates a record under it; records kept under their player's
//   main-data id are created only by that main data's owner (Options::mainDataKeyedTypes,
//   Api::RefuseOwnedId);
// - records the backend publishes (the public configuration, the operator mails, offers, timed
//   events: Options::publicTypes and Options::serverTypes) come from files given at start and
//   are written by no client;
// - a type's own rules come on top: mails (MailRules.h), associations and what hangs off them
//   (AssociationRules.h), chats (ChatRules.h), duel reports (DuelRules.h), leagues
//   (LeagueRules.h), ranking tables and entries (RankingRules.h), public profiles
//   (ProfileRules.h), timed events' records (EventRules.h), access lists (AccessListRules.h).
// A type no rule names keeps only its access list, and its creator as owner.
#pragma once

#include "AssociationRules.h"

#include <optional>
#include <string>
#include <vector>

namespace backend
{
struct EntityRule
{
    const char* type;
    // Members naming the owner's user id, and the owner's main-data id.
    std::vector<const char*> ownerUserMembers;
    std::vector<const char*> ownerDataMembers;
};

// The rule of each type the game registers, in the game's order.
const std::vector<EntityRule>& EntityRules();
// The type's rule, or null for a type the game does not register.
const EntityRule* FindEntityRule(const std::string& type);

// False when the caller may not delete the record or change its access list although the list
// lets him: a favourite team ("favTeamData") is written by all its fans but administered by its
// creator only.
bool AdministrationAllowed(const std::string& type, const std::string& owner, const std::string& caller);

// Nothing when the change may go on; otherwise the refusal (403 code 45, or 409 code 58 or 59):
// the owner members of the type, then its own rules.
std::optional<ApiResponse> CheckEntityRules(const AssocChange& change, Db& db, const std::string& mainDataType);
} // namespace backend

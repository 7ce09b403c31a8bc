// Who may post to the chats, above any access list (rooms are written by "ALL", the association
// chat by every member):
// - "chat", "assocChat", "privateChat": a write keeps the stored lines in order, dropping only
//   those every client drops (lines that do not read as [time, nick, text, user id, main-data
//   id], lines older than "chat_maxLifeTime" in a room or the association chat, the oldest lines
//   past "chat_maxChatLines"), and adds new ones only at the end, each under the writer's own
//   user id, the id of his own "mainData" and his own nick: his public profile's, or the one that
//   main data shows while no other player's profile holds it under the canonical form (Nicks.h);
//   a player whose main data is "chatBlocked" adds none. A new record holds only such lines;
// - "chat": deleted by nobody;
// - "privateChat": created only by one of its two players ("user1MaindataID" or
//   "user2MaindataID" is his main data), and one per pair and universe (409 code 58);
// - "assocChat": read, written and its access list changed only by the members of the
//   association of its id; deleted only once that association is gone (and then readable, for
//   the last member's client to learn its version).
#pragma once

#include "RuleSupport.h"

#include <optional>
#include <string>

namespace backend
{
bool IsChatType(const std::string& type);
// Nothing when the change may go on; otherwise the refusal (403 code 45, or 409 code 58).
std::optional<ApiResponse> CheckChatRules(const AssocChange& change, Db& db, const std::string& mainDataType);
// Whether the caller may read (or change the access list of) the stored entity.
bool ChatReadAllowed(const std::string& type, const std::string& id, const std::string& caller, Db& db);
} // namespace backend

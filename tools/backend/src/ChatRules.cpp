#include "ChatRules.h"

#include "ApiUtil.h"
#include "Json.h"

#include <set>

namespace backend
{
namespace
{
ApiResponse Refuse(const std::string& reason)
{
    return Error(403, kForbidden, reason);
}

std::string OwnerOf(Db& db, const std::string& type, const std::string& id)
{
    Stmt find(db.Handle(), "SELECT owner FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    return find.Step() ? find.Text(0) : std::string();
}

// Whether any main data of the user is marked "chatBlocked".
bool IsBlocked(Db& db, const std::string& mainDataType, const std::string& user)
{
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = ? AND owner = ?");
    find.Bind(1, mainDataType).Bind(2, user);
    while (find.Step())
    {
        JsonPtr body = ParseJson(find.Text(0));
        if (cJSON_IsTrue(Member(body.get(), "chatBlocked")))
        {
            return true;
        }
    }
    return false;
}

bool IsMember(Db& db, const std::string& assocId, const std::string& user)
{
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = 'association' AND id = ?");
    find.Bind(1, assocId);
    if (!find.Step())
    {
        return false;
    }
    JsonPtr association = ParseJson(find.Text(0));
    const cJSON* list = Member(association.get(), "members");
    for (const cJSON* pair = cJSON_IsArray(list) ? list->child : nullptr; pair != nullptr; pair = pair->next)
    {
        const cJSON* member = cJSON_IsArray(pair) ? pair->child : nullptr;
        if (cJSON_IsString(member) && user == member->valuestring)
        {
            return true;
        }
    }
    return false;
}

bool AssociationExists(Db& db, const std::string& assocId)
{
    Stmt find(db.Handle(), "SELECT 1 FROM entities WHERE type = 'association' AND id = ?");
    find.Bind(1, assocId);
    return find.Step();
}

const cJSON* Messages(const cJSON* record)
{
    const cJSON* list = Member(record, "messages");
    return cJSON_IsArray(list) ? list : nullptr;
}

int Count(const cJSON* list)
{
    return list != nullptr ? cJSON_GetArraySize(list) : 0;
}

// A message [time, nick, text, user id, main-data id] under the caller's own ids.
bool IsOwn(const cJSON* message, const std::string& caller, Db& db, const std::string& mainDataType)
{
    const cJSON* user = cJSON_GetArrayItem(message, 3);
    const cJSON* data = cJSON_GetArrayItem(message, 4);
    return cJSON_IsArray(message) && cJSON_IsString(user) && caller == user->valuestring && cJSON_IsString(data) &&
           OwnerOf(db, mainDataType, data->valuestring) == caller;
}

// The messages of body are the stored ones without some of the oldest, then the caller's own.
std::optional<ApiResponse> CheckMessages(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    const cJSON* stored = change.kind == AssocChange::kWrite ? Messages(change.stored) : nullptr;
    const cJSON* written = Messages(change.body);
    if (Member(change.body, "messages") != nullptr && written == nullptr)
    {
        return Refuse("\"messages\" is a list");
    }
    const int kept = Count(stored);
    const int total = Count(written);
    // The longest end of the stored list that the written list begins with.
    int dropped = 0;
    for (; dropped <= kept; ++dropped)
    {
        const int common = kept - dropped;
        if (common > total)
        {
            continue;
        }
        bool same = true;
        for (int i = 0; i < common && same; ++i)
        {
            same = cJSON_Compare(cJSON_GetArrayItem(stored, dropped + i), cJSON_GetArrayItem(written, i), 1) != 0;
        }
        if (same)
        {
            break;
        }
    }
    const int first = kept - dropped;
    if (first == total)
    {
        return std::nullopt;
    }
    if (IsBlocked(db, mainDataType, change.caller))
    {
        return Refuse("this player may not post to the chats");
    }
    for (int i = first; i < total; ++i)
    {
        if (!IsOwn(cJSON_GetArrayItem(written, i), change.caller, db, mainDataType))
        {
            return Refuse("a chat write only adds the writer's own messages at the end");
        }
    }
    return std::nullopt;
}

std::optional<ApiResponse> CheckPrivateCreate(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    const std::string user1 = StringMember(change.body, "user1MaindataID");
    const std::string user2 = StringMember(change.body, "user2MaindataID");
    if (OwnerOf(db, mainDataType, user1) != change.caller && OwnerOf(db, mainDataType, user2) != change.caller)
    {
        return Refuse("a private chat is created by one of its players");
    }
    const std::string universe = StringMember(change.body, "universe");
    Stmt all(db.Handle(), "SELECT body FROM entities WHERE type = 'privateChat'");
    while (all.Step())
    {
        JsonPtr other = ParseJson(all.Text(0));
        if (StringMember(other.get(), "user1MaindataID") == user1 &&
            StringMember(other.get(), "user2MaindataID") == user2 && StringMember(other.get(), "universe") == universe)
        {
            return Error(409, kEntityExists, "this pair has a private chat in this universe");
        }
    }
    return std::nullopt;
}
} // namespace

bool IsChatType(const std::string& type)
{
    return type == "chat" || type == "assocChat" || type == "privateChat";
}

bool ChatReadAllowed(const std::string& type, const std::string& id, const std::string& caller, Db& db)
{
    if (type != "assocChat")
    {
        return true;
    }
    return !AssociationExists(db, id) || IsMember(db, id, caller);
}

std::optional<ApiResponse> CheckChatRules(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (!IsChatType(change.type))
    {
        return std::nullopt;
    }
    if (change.type == "assocChat")
    {
        if (change.kind == AssocChange::kDelete)
        {
            if (AssociationExists(db, change.id))
            {
                return Refuse("an association chat goes only with its association");
            }
            return std::nullopt;
        }
        if (!IsMember(db, change.id, change.caller))
        {
            return Refuse("only the members of its association write an association chat");
        }
    }
    if (change.kind == AssocChange::kDelete)
    {
        return std::nullopt;
    }
    if (change.kind == AssocChange::kCreate && change.type == "privateChat")
    {
        if (std::optional<ApiResponse> refused = CheckPrivateCreate(change, db, mainDataType))
        {
            return refused;
        }
    }
    return CheckMessages(change, db, mainDataType);
}
} // namespace backend

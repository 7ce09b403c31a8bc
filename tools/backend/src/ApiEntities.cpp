// Entities, plain and versioned, their access lists and queries.
#include "ApiUtil.h"
#include "Crypto.h"
#include "UniverseListRules.h"
#include "Query.h"
#include "RecordTable.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace backend
{
namespace
{
// Larger page indexes and sizes are refused, so that index times size cannot overflow.
const int64_t kMaxPageNumber = 1000000000;

enum Right
{
    kNone = 0,
    kRead = 1,
    kReadWrite = 2,
    kAdmin = 3,
};

struct Stored
{
    bool found = false;
    std::string id;
    std::string owner;
    int64_t version = 0;
    std::string body;
    std::string acl; // empty: only the owner has rights
};

Stored Load(Db& db, const std::string& type, const std::string& id)
{
    Stored s;
    Stmt find(db.Handle(), "SELECT owner, version, body, acl FROM entities WHERE type = ? AND id = ?");
    find.Bind(1, type).Bind(2, id);
    if (find.Step())
    {
        s.found = true;
        s.id = id;
        s.owner = find.Text(0);
        s.version = find.Int(1);
        s.body = find.Text(2);
        s.acl = find.IsNull(3) ? std::string() : find.Text(3);
    }
    return s;
}

bool ListHolds(const cJSON* list, const std::string& userId)
{
    for (const char* member : {"user", "groups"})
    {
        const cJSON* ids = Member(list, member);
        for (const cJSON* e = cJSON_IsArray(ids) ? ids->child : nullptr; e != nullptr; e = e->next)
        {
            if (cJSON_IsString(e) && (userId == e->valuestring || strcmp(e->valuestring, "ALL") == 0))
            {
                return true;
            }
        }
    }
    return false;
}

int RightOf(const std::string& owner, const std::string& aclText, const std::string& userId)
{
    if (aclText.empty())
    {
        return !userId.empty() && userId == owner ? kAdmin : kNone;
    }
    if (userId.empty())
    {
        return kNone;
    }
    JsonPtr acl = ParseJson(aclText);
    if (ListHolds(Member(acl.get(), "admin"), userId))
    {
        return kAdmin;
    }
    if (ListHolds(Member(acl.get(), "rw"), userId))
    {
        return kReadWrite;
    }
    return ListHolds(Member(acl.get(), "read"), userId) ? kRead : kNone;
}

// The caller's right on a stored entity: its access list's, and every right for the owner its
// record table names (a mail's recipient, a report's rival), whatever the list says.
int RightOn(Db& db, const std::string& mainDataType, const std::string& type, const Stored& s, const cJSON* body,
            const std::string& caller)
{
    const int listed = RightOf(s.owner, s.acl, caller);
    if (listed == kAdmin || caller.empty())
        return listed;
    return RecordOwner(type, body, s.owner, db, mainDataType) == caller ? kAdmin : listed;
}

// Checks an access list and writes it in its stored form; false with an error text.
bool NormaliseAcl(const cJSON* acl, std::string& out, std::string& error)
{
    if (!cJSON_IsObject(acl))
    {
        error = "an access list is an object";
        return false;
    }
    JsonPtr normal(cJSON_CreateObject());
    for (const cJSON* item = acl->child; item != nullptr; item = item->next)
    {
        const std::string name = item->string;
        if (name == "version")
        {
            continue;
        }
        if (name != "read" && name != "rw" && name != "admin")
        {
            error = "unknown access list member " + name;
            return false;
        }
        if (!cJSON_IsObject(item))
        {
            error = name + " must be an object";
            return false;
        }
        cJSON* list = cJSON_AddObjectToObject(normal.get(), name.c_str());
        for (const char* member : {"user", "groups"})
        {
            cJSON* ids = cJSON_AddArrayToObject(list, member);
            const cJSON* given = Member(item, member);
            if (given == nullptr)
            {
                continue;
            }
            if (!cJSON_IsArray(given))
            {
                error = name + "." + member + " must be a list";
                return false;
            }
            for (const cJSON* e = given->child; e != nullptr; e = e->next)
            {
                if (!cJSON_IsString(e))
                {
                    error = name + "." + member + " holds ids as texts";
                    return false;
                }
                cJSON_AddItemToArray(ids, cJSON_CreateString(e->valuestring));
            }
        }
    }
    out = PrintJson(normal.get());
    return true;
}

// The entity as clients see it: the backend's own members first ("id", "userID" and, versioned,
// "version"), then the body's, so that a reader taking the first member of a name in any case
// reads the backend's.
JsonPtr View(const Stored& s, const cJSON* body, bool occ)
{
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddStringToObject(out.get(), "id", s.id.c_str());
    cJSON_AddStringToObject(out.get(), "userID", s.owner.c_str());
    if (occ)
    {
        cJSON_AddNumberToObject(out.get(), "version", static_cast<double>(s.version));
    }
    for (const cJSON* item = cJSON_IsObject(body) ? body->child : nullptr; item != nullptr; item = item->next)
    {
        if (strcmp(item->string, "id") != 0 && strcmp(item->string, "userID") != 0 &&
            strcmp(item->string, "version") != 0)
        {
            cJSON_AddItemToObject(out.get(), item->string, cJSON_Duplicate(item, true));
        }
    }
    return out;
}

std::string ViewText(const Stored& s, bool occ)
{
    JsonPtr body = ParseJson(s.body);
    return PrintJson(View(s, body.get(), occ).get());
}

// Server members never stored in the body.
void StripServerMembers(cJSON* body)
{
    for (const char* name : {"id", "userID", "version", "acl"})
    {
        cJSON_DeleteItemFromObjectCaseSensitive(body, name);
    }
}

// Null when the body's members named as the backend's own are ones it takes: "id", "userID",
// "version" and "acl" as they are (the id and access list of a new entity, the version of a
// versioned write; never stored), and another spelling of "userID" only as a text naming the
// entity's creator or nobody (the game's records name their player so: a blackboard's "userId").
// Otherwise the refusal: a reader taking the first member of the name in any case would read the
// body's member in place of the backend's.
std::unique_ptr<ApiResponse> ServerMemberClash(const cJSON* body, const std::string& creator)
{
    for (const cJSON* item = body->child; item != nullptr; item = item->next)
    {
        const char* name = item->string;
        bool taken = true;
        for (const char* own : {"id", "userID", "version", "acl"})
            if (SameMemberName(name, own) && strcmp(name, own) != 0)
                taken = strcmp(own, "userID") == 0 && cJSON_IsString(item) &&
                        (item->valuestring[0] == '\0' || creator == item->valuestring);
        if (!taken)
        {
            return std::make_unique<ApiResponse>(
                Error(400, kMemberNamesClash, std::string("\"") + name + "\" is another spelling of the backend's own member"));
        }
    }
    return nullptr;
}

bool WantsEntity(const ApiRequest& request)
{
    return request.Header("corvane-return-entity") != "false";
}

ApiResponse Written(const ApiRequest& request, int status, const Stored& s, bool occ)
{
    if (WantsEntity(request))
    {
        ApiResponse res;
        res.status = status;
        res.body = ViewText(s, occ);
        return res;
    }
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddStringToObject(out.get(), "id", s.id.c_str());
    cJSON_AddNumberToObject(out.get(), "version", static_cast<double>(s.version));
    return JsonAnswer(status, out.get());
}

ApiResponse Conflict(const ApiRequest& request, const Stored& current, bool occ)
{
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddNumberToObject(out.get(), "code", kVersionConflict);
    cJSON_AddStringToObject(out.get(), "message", "the entity changed since this version");
    if (request.Header("corvane-return-collision-entity") != "false")
    {
        // The server copy travels as a JSON text.
        cJSON_AddStringToObject(out.get(), "entity", ViewText(current, occ).c_str());
    }
    return JsonAnswer(409, out.get());
}

ApiResponse Denied()
{
    return Error(403, kForbidden, "the access list does not allow this");
}
ApiResponse NotFound()
{
    return Error(404, kEntityNotFound, "no such entity");
}
ApiResponse PublicIsReadOnly()
{
    return Error(403, kForbidden, "this type is written by the backend only");
}
ApiResponse TooLarge()
{
    return Error(413, kEntityTooLarge,
                 "an entity is at most " + std::to_string(Api::kMaxEntityBytes) + " bytes");
}
struct Hit
{
    Stored stored;
    JsonPtr body;
    JsonPtr key;
};

// Every entity of the type that the caller may read (all of them: everyoneReads) and the query
// matches, in the order they were created; each with its value of the order field, if one is given.
std::vector<Hit> Matching(Db& db, const std::string& mainDataType, const std::string& type, const Query& query,
                          const std::string& caller, bool everyoneReads, const std::string& orderField)
{
    std::vector<Hit> hits;
    Stmt all(db.Handle(),
             "SELECT id, owner, version, body, acl, updated_at FROM entities WHERE type = ? ORDER BY rowid");
    all.Bind(1, type);
    while (all.Step())
    {
        Hit hit;
        hit.stored.found = true;
        hit.stored.id = all.Text(0);
        hit.stored.owner = all.Text(1);
        hit.stored.version = all.Int(2);
        hit.stored.body = all.Text(3);
        hit.stored.acl = all.IsNull(4) ? std::string() : all.Text(4);
        hit.body = ParseJson(hit.stored.body);
        if (!everyoneReads &&
            (RightOn(db, mainDataType, type, hit.stored, hit.body.get(), caller) < kRead ||
             !RecordReadable(type, hit.stored.id, hit.body.get(), hit.stored.owner, caller, db, mainDataType)))
        {
            continue;
        }
        const EntityView view{hit.body.get(), &hit.stored.id, &hit.stored.owner, hit.stored.version, all.Int(5)};
        if (!query.Matches(view))
        {
            continue;
        }
        if (!orderField.empty())
        {
            hit.key = FieldValue(view, orderField);
        }
        hits.push_back(std::move(hit));
    }
    return hits;
}

// The backend's own count of what the game counts when it recounts a universe's active players
// (system/ServersConfig.cpp): the saved games of the universe written after the time (ms) that
// the caller may read.
int64_t CountActive(Db& db, const std::string& mainDataType, bool everyoneReads, const std::string& universe,
                    int64_t afterMs, const std::string& caller)
{
    JsonPtr text(cJSON_CreateObject());
    cJSON_AddStringToObject(text.get(), "universe", universe.c_str());
    cJSON_AddNumberToObject(cJSON_AddObjectToObject(text.get(), "updatedAt"), "$gt", static_cast<double>(afterMs));
    Query query;
    std::string error;
    if (!query.Parse(PrintJson(text.get()), error))
    {
        return 0;
    }
    return static_cast<int64_t>(Matching(db, mainDataType, mainDataType, query, caller, everyoneReads, "").size());
}
} // namespace

std::unique_ptr<ApiResponse> Api::RefuseOwnedId(const std::string& type, const std::string& id,
                                                const std::string& caller)
{
    const Stored main = Load(m_db, m_options.mainDataType, id);
    if (m_options.mainDataKeyedTypes.count(type) != 0)
    {
        if (main.found && main.owner == caller)
        {
            return nullptr;
        }
        return std::make_unique<ApiResponse>(
            Error(403, kForbidden, "this id is the main data id of another player (or of none)"));
    }
    Stmt user(m_db.Handle(), "SELECT 1 FROM users WHERE id = ?");
    user.Bind(1, id);
    if ((main.found && main.owner != caller) || (id != caller && user.Step()))
    {
        return std::make_unique<ApiResponse>(Error(403, kForbidden, "this id names another player"));
    }
    return nullptr;
}

AssocChange Api::Change(AssocChange::Kind kind, const std::string& type, const std::string& id,
                        const std::string& caller, const cJSON* body, const cJSON* stored,
                        const std::string& storedOwner) const
{
    AssocChange change{kind, type, id, caller, body, stored, storedOwner, &m_settings};
    return change;
}

bool Api::LoadRuleSettings(std::string& error)
{
    return backend::LoadRuleSettings(m_db, m_options.designDir, m_settings, error);
}

bool Api::LoadPublicEntity(const std::string& type, const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.is_open() || in.bad())
    {
        error = "cannot read " + file;
        return false;
    }
    JsonPtr body = ParseJson(text.str());
    if (!cJSON_IsObject(body.get()))
    {
        error = file + " is not a JSON object";
        return false;
    }
    std::string id = StringMember(body.get(), "id");
    if (id.empty())
    {
        id = "singleton";
    }
    StripServerMembers(body.get());
    const std::string stored = PrintJson(body.get());
    const Stored current = Load(m_db, type, id);
    if (current.found && current.body == stored && current.owner.empty())
    {
        return true;
    }
    // Owned by no user: only the backend itself writes it. A changed file is a new version.
    const int64_t now = NowMs();
    Stmt put(m_db.Handle(), "INSERT OR REPLACE INTO entities (type, id, owner, version, body, acl, created_at, "
                            "updated_at) VALUES (?, ?, '', ?, ?, NULL, ?, ?)");
    put.Bind(1, type).Bind(2, id).Bind(3, current.found ? current.version + 1 : int64_t(1)).Bind(4, stored);
    put.Bind(5, now).Bind(6, now);
    if (!put.Run())
    {
        error = "cannot store " + type + " " + id;
        return false;
    }
    return true;
}

ApiResponse Api::CreateEntity(const ApiRequest& request, const std::string& type, bool occ)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    if (IsServerWritten(type))
    {
        return PublicIsReadOnly();
    }
    if (request.body.size() > kMaxEntityBytes)
    {
        return TooLarge();
    }
    JsonPtr body = ParseJson(request.body);
    if (!cJSON_IsObject(body.get()))
    {
        return Error(400, kBadBody, "the entity is not a JSON object");
    }
    if (std::unique_ptr<ApiResponse> clash = ServerMemberClash(body.get(), caller.userId))
    {
        return *clash;
    }
    std::string acl;
    if (const cJSON* given = Member(body.get(), "acl"))
    {
        std::string error;
        if (!NormaliseAcl(given, acl, error))
        {
            return Error(400, kBadAccessList, error);
        }
    }
    std::string id;
    const cJSON* givenId = Member(body.get(), "id");
    int64_t numericId = 0;
    if (cJSON_IsString(givenId))
    {
        id = givenId->valuestring;
    }
    else if (IntegerMember(body.get(), "id", numericId))
    {
        id = std::to_string(numericId);
    }
    if (id.empty())
    {
        id = RandomHex(12);
    }
    else if (std::unique_ptr<ApiResponse> refused = RefuseOwnedId(type, id, caller.userId))
    {
        return *refused;
    }
    else if (Load(m_db, type, id).found)
    {
        return Error(409, kEntityExists, "an entity with this id exists");
    }
    JsonPtr list = acl.empty() ? JsonPtr(nullptr) : ParseJson(acl);
    const AssocChange change = Change(AssocChange::kCreate, type, id, caller.userId, body.get(), nullptr, "");
    if (std::optional<ApiResponse> refused = CheckRecord(change, body.get(), m_db, m_options.mainDataType, list.get()))
    {
        return *refused;
    }
    StripServerMembers(body.get());
    Stored s;
    s.found = true;
    s.id = id;
    s.owner = caller.userId;
    s.version = 1;
    s.body = PrintJson(body.get());
    s.acl = acl;
    const int64_t now = NowMs();
    Stmt add(m_db.Handle(), acl.empty()
                                ? "INSERT INTO entities (type, id, owner, version, body, acl, created_at, "
                                  "updated_at) VALUES (?, ?, ?, ?, ?, NULL, ?, ?)"
                                : "INSERT INTO entities (type, id, owner, version, body, created_at, "
                                  "updated_at, acl) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    add.Bind(1, type)
        .Bind(2, id)
        .Bind(3, s.owner)
        .Bind(4, s.version)
        .Bind(5, s.body)
        .Bind(6, now)
        .Bind(7, now);
    if (!acl.empty())
    {
        add.Bind(8, acl);
    }
    if (!add.Run())
    {
        return Error(500, kBadBody, "the entity could not be stored");
    }
    NoteRecord(change, m_db, m_options.mainDataType);
    return Written(request, 201, s, occ);
}

ApiResponse Api::ReadEntity(const ApiRequest& request, const std::string& type, const std::string& id,
                            bool occ)
{
    const Caller caller = SessionOf(request);
    const bool isPublic = IsPublic(type);
    if (!caller.valid && !isPublic)
    {
        return NoSession();
    }
    const Stored s = Load(m_db, type, id);
    if (!s.found)
    {
        return NotFound();
    }
    // What the backend publishes is read by every signed-in player.
    if (!IsServerWritten(type))
    {
        JsonPtr body = ParseJson(s.body);
        if (RightOn(m_db, m_options.mainDataType, type, s, body.get(), caller.userId) < kRead ||
            !RecordReadable(type, id, body.get(), s.owner, caller.userId, m_db, m_options.mainDataType))
        {
            return Denied();
        }
    }
    ApiResponse res;
    res.body = ViewText(s, occ);
    return res;
}

ApiResponse Api::WriteEntity(const ApiRequest& request, const std::string& type, const std::string& id,
                             bool occ)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    // The universe list is the backend's, but for the recount of a player's own universe.
    const bool recount = IsUniverseList(type) && IsPublic(type);
    if (IsServerWritten(type) && !recount)
    {
        return PublicIsReadOnly();
    }
    if (request.body.size() > kMaxEntityBytes)
    {
        return TooLarge();
    }
    JsonPtr body = ParseJson(request.body);
    if (!cJSON_IsObject(body.get()))
    {
        return Error(400, kBadBody, "the entity is not a JSON object");
    }
    Stored s = Load(m_db, type, id);
    if (!s.found)
    {
        return NotFound();
    }
    if (std::unique_ptr<ApiResponse> clash = ServerMemberClash(body.get(), s.owner))
    {
        return *clash;
    }
    JsonPtr stored = ParseJson(s.body);
    if (!recount && RightOn(m_db, m_options.mainDataType, type, s, stored.get(), caller.userId) < kReadWrite)
    {
        return Denied();
    }
    if (occ)
    {
        int64_t version = 0;
        if (!IntegerMember(body.get(), "version", version))
        {
            return Error(400, kVersionMissing, "a versioned write needs its whole \"version\"");
        }
        if (version != s.version)
        {
            return Conflict(request, s, occ);
        }
    }
    // After the version check: a stale copy is a conflict, not a refusal.
    if (recount)
    {
        const ActiveCount active = [&](const std::string& universe, int64_t afterMs) {
            return CountActive(m_db, m_options.mainDataType, IsServerWritten(m_options.mainDataType), universe,
                               afterMs, caller.userId);
        };
        if (std::optional<ApiResponse> refused = CheckUniverseRecount(
                Change(AssocChange::kWrite, type, id, caller.userId, body.get(), stored.get(), s.owner), m_db,
                m_options.mainDataType, active))
        {
            return *refused;
        }
    }
    const AssocChange change = Change(AssocChange::kWrite, type, id, caller.userId, body.get(), stored.get(), s.owner);
    if (std::optional<ApiResponse> refused = CheckRecord(change, body.get(), m_db, m_options.mainDataType))
    {
        return *refused;
    }
    StripServerMembers(body.get());
    s.body = PrintJson(body.get());
    ++s.version;
    Stmt write(m_db.Handle(),
               "UPDATE entities SET body = ?, version = ?, updated_at = ? WHERE type = ? AND id = ?");
    write.Bind(1, s.body).Bind(2, s.version).Bind(3, NowMs()).Bind(4, type).Bind(5, id).Run();
    NoteRecord(change, m_db, m_options.mainDataType);
    return Written(request, 200, s, occ);
}

ApiResponse Api::DeleteEntity(const ApiRequest& request, const std::string& type, const std::string& id,
                              bool occ)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    if (IsServerWritten(type))
    {
        return PublicIsReadOnly();
    }
    const Stored s = Load(m_db, type, id);
    if (!s.found)
    {
        return NotFound();
    }
    JsonPtr stored = ParseJson(s.body);
    if (RightOn(m_db, m_options.mainDataType, type, s, stored.get(), caller.userId) < kAdmin)
    {
        return Denied();
    }
    if (occ)
    {
        JsonPtr holder(cJSON_CreateObject());
        cJSON_AddStringToObject(holder.get(), "version", request.Param("version").c_str());
        int64_t version = 0;
        if (!IntegerMember(holder.get(), "version", version))
        {
            return Error(400, kVersionMissing, "a versioned delete needs ?version=");
        }
        if (version != s.version)
        {
            return Conflict(request, s, occ);
        }
    }
    if (std::optional<ApiResponse> refused = CheckRecord(
            Change(AssocChange::kDelete, type, id, caller.userId, nullptr, stored.get(), s.owner), nullptr, m_db,
            m_options.mainDataType))
    {
        return *refused;
    }
    Stmt drop(m_db.Handle(), "DELETE FROM entities WHERE type = ? AND id = ?");
    drop.Bind(1, type).Bind(2, id).Run();
    ApiResponse res;
    res.status = 204;
    return res;
}

ApiResponse Api::SetAccessList(const ApiRequest& request, const std::string& type, const std::string& id,
                               bool occ)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    if (IsServerWritten(type))
    {
        return PublicIsReadOnly();
    }
    JsonPtr body = ParseJson(request.body);
    std::string acl;
    std::string error;
    if (!NormaliseAcl(body.get(), acl, error))
    {
        return Error(400, kBadAccessList, error);
    }
    Stored s = Load(m_db, type, id);
    if (!s.found)
    {
        return NotFound();
    }
    JsonPtr stored = ParseJson(s.body);
    if (RightOn(m_db, m_options.mainDataType, type, s, stored.get(), caller.userId) < kAdmin)
    {
        return Denied();
    }
    JsonPtr list = ParseJson(acl);
    if (std::optional<ApiResponse> refused =
            CheckRecord(Change(AssocChange::kRelist, type, id, caller.userId, nullptr, stored.get(), s.owner), nullptr,
                        m_db, m_options.mainDataType, list.get()))
    {
        return *refused;
    }
    int64_t version = 0;
    if (occ && Member(body.get(), "version") != nullptr)
    {
        if (!IntegerMember(body.get(), "version", version))
        {
            return Error(400, kVersionMissing, "\"version\" is not a whole number");
        }
        if (version != s.version)
        {
            return Conflict(request, s, occ);
        }
    }
    s.acl = acl;
    ++s.version;
    Stmt write(m_db.Handle(),
               "UPDATE entities SET acl = ?, version = ?, updated_at = ? WHERE type = ? AND id = ?");
    write.Bind(1, acl).Bind(2, s.version).Bind(3, NowMs()).Bind(4, type).Bind(5, id).Run();
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddStringToObject(out.get(), "id", s.id.c_str());
    cJSON_AddNumberToObject(out.get(), "version", static_cast<double>(s.version));
    cJSON_AddItemToObject(out.get(), "acl", ParseJson(acl).release());
    return JsonAnswer(200, out.get());
}

ApiResponse Api::QueryEntities(const ApiRequest& request, const std::string& type, const std::string& matrix,
                               bool occ, bool countOnly)
{
    const Caller caller = SessionOf(request);
    const bool isPublic = IsPublic(type);
    if (!caller.valid && !isPublic)
    {
        return NoSession();
    }
    // ;page_index=P;page_size=S;order_field=F;order=ASC|DESC
    int64_t pageIndex = 0;
    int64_t pageSize = -1;
    std::string orderField;
    bool descending = false;
    size_t start = 0;
    while (start < matrix.size())
    {
        size_t next = matrix.find(';', start + 1);
        const std::string pair =
            matrix.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        start = next == std::string::npos ? matrix.size() : next;
        if (pair.empty())
        {
            continue;
        }
        const size_t eq = pair.find('=');
        const std::string key = pair.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        JsonPtr holder(cJSON_CreateObject());
        cJSON_AddStringToObject(holder.get(), "v", value.c_str());
        int64_t number = 0;
        const bool counted =
            IntegerMember(holder.get(), "v", number) && number >= 0 && number <= kMaxPageNumber;
        if (key == "page_index" && counted)
        {
            pageIndex = number;
        }
        else if (key == "page_size" && counted)
        {
            pageSize = number;
        }
        else if (key == "order_field" && !value.empty())
        {
            orderField = value;
        }
        else if (key == "order" && (Lower(value) == "asc" || Lower(value) == "desc"))
        {
            descending = Lower(value) == "desc";
        }
        else
        {
            return Error(400, kBadPaging, "bad query parameter " + pair);
        }
    }

    Query query;
    std::string error;
    if (!query.Parse(request.body, error))
    {
        return Error(400, kBadQuery, error);
    }

    std::vector<Hit> hits =
        Matching(m_db, m_options.mainDataType, type, query, caller.userId, IsServerWritten(type), orderField);

    if (countOnly)
    {
        JsonPtr out(cJSON_CreateObject());
        cJSON_AddNumberToObject(out.get(), "count", static_cast<double>(hits.size()));
        return JsonAnswer(200, out.get());
    }
    if (!orderField.empty())
    {
        std::stable_sort(hits.begin(), hits.end(),
                         [descending](const Hit& a, const Hit& b)
                         {
                             // Absent values stay last in both directions.
                             if ((a.key == nullptr) != (b.key == nullptr))
                             {
                                 return a.key != nullptr;
                             }
                             const int c = CompareForOrder(a.key.get(), b.key.get());
                             return descending ? c > 0 : c < 0;
                         });
    }
    size_t first = 0;
    size_t last = hits.size();
    if (pageSize >= 0)
    {
        first =
            static_cast<size_t>(std::min<int64_t>(pageIndex * pageSize, static_cast<int64_t>(hits.size())));
        last = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(first) + pageSize, static_cast<int64_t>(hits.size())));
    }
    if (first >= last)
    {
        ApiResponse res;
        res.status = 204;
        return res;
    }
    JsonPtr list(cJSON_CreateArray());
    for (size_t i = first; i < last; ++i)
    {
        cJSON_AddItemToArray(list.get(), View(hits[i].stored, hits[i].body.get(), occ).release());
    }
    return JsonAnswer(200, list.get());
}

ApiResponse Api::DeleteEntities(const ApiRequest& request, const std::string& type)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    if (IsServerWritten(type))
    {
        return PublicIsReadOnly();
    }
    JsonPtr body = ParseJson(request.body);
    const cJSON* ids = Member(body.get(), "ids");
    if (!cJSON_IsArray(ids))
    {
        return Error(400, kBadBody, "ids must be a list");
    }
    JsonPtr out(cJSON_CreateObject());
    cJSON* deleted = cJSON_AddArrayToObject(out.get(), "deleted");
    cJSON* kept = cJSON_AddArrayToObject(out.get(), "notDeleted");
    Transaction tx(m_db);
    for (const cJSON* e = ids->child; e != nullptr; e = e->next)
    {
        if (!cJSON_IsString(e))
        {
            continue;
        }
        const Stored s = Load(m_db, type, e->valuestring);
        JsonPtr stored = ParseJson(s.body);
        if (s.found && RightOn(m_db, m_options.mainDataType, type, s, stored.get(), caller.userId) >= kAdmin &&
            !CheckRecord(Change(AssocChange::kDelete, type, s.id, caller.userId, nullptr, stored.get(), s.owner), nullptr,
                         m_db, m_options.mainDataType))
        {
            Stmt drop(m_db.Handle(), "DELETE FROM entities WHERE type = ? AND id = ?");
            drop.Bind(1, type).Bind(2, s.id).Run();
            cJSON_AddItemToArray(deleted, cJSON_CreateString(e->valuestring));
        }
        else
        {
            cJSON_AddItemToArray(kept, cJSON_CreateString(e->valuestring));
        }
    }
    tx.Commit();
    return JsonAnswer(200, out.get());
}
} // namespace backend

/*
 * Turns JSON files into rows of the entities table, with an empty owner and version 1. Both
 * loaders work in two passes: each element of the file is first checked and turned into text in a
 * local vector, and the inserts begin only once the whole file has passed, so a malformed last
 * element leaves the table untouched. The inserts skip an id that is already stored, which lets
 * the same files be given at every start.
 */
#include "Seed.h"

#include "Api.h"
#include "Json.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace backend
{
namespace
{
// Binary mode hands the bytes to the JSON parser unchanged. The text is assigned only on success;
// on failure only the error is set.
bool ReadFile(const std::string& file, std::string& text, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    return true;
}

// In seconds: 10 * 366 * 86400 = 316224000. Bounding both offsets by it keeps the later
// multiplication by 1000 far inside 64 bits.
const int64_t kTenYears = 10LL * 366 * 86400;
} // namespace

namespace
{
// One entity of a seed file: its id and its body (its access list taken out), or false with the
// reason.
bool SeedRecord(const cJSON* item, const std::string& file, std::string& id, std::string& body, std::string& acl,
                std::string& error)
{
    // Works on a deep copy, because the access list is cut out of it below while the caller's
    // parsed tree stays as read.
    JsonPtr copy(cJSON_Duplicate(item, 1));
    id = StringMember(copy.get(), "id");
    int64_t number = 0;
    // A numeric id such as 42 becomes the text "42" for the row's key, while the body keeps the
    // number 42.
    if (id.empty() && IntegerMember(copy.get(), "id", number))
        id = std::to_string(number);
    if (!cJSON_IsObject(copy.get()) || id.empty())
    {
        error = file + " is not an entity object with an \"id\" (nor an array of them)";
        return false;
    }
    // An "acl" member is the entity's access list (records other players read: rankings).
    acl.clear();
    // An empty acl tells SeedEntity that the entity has none. A list that is present but empty
    // still prints as "{}", so the two cases stay apart.
    if (const cJSON* list = Member(copy.get(), "acl"))
    {
        if (!cJSON_IsObject(list))
        {
            error = file + ": \"acl\" of " + id + " is not an access list";
            return false;
        }
        // The list points into the copy, so it has to be printed before its member is removed.
        acl = PrintJson(list);
        RemoveMember(copy.get(), "acl");
    }
    body = PrintJson(copy.get());
    return true;
}
} // namespace

bool SeedEntity(Db& db, const std::string& type, const std::string& file, std::string& error)
{
    std::string text;
    if (!ReadFile(file, text, error))
        return false;
    JsonPtr parsed = ParseJson(text);
    if (type.empty() || parsed == nullptr)
    {
        error = file + " is not an entity object with an \"id\" (nor an array of them)";
        return false;
    }
    // One object, or an array of them (the ranked players of a ranking); every one is checked
    // before any is stored.
    std::vector<const cJSON*> items;
    // The collected pointers belong to the parsed tree, which therefore has to live until the
    // records are built.
    if (cJSON_IsArray(parsed.get()))
    {
        for (const cJSON* item = parsed->child; item != nullptr; item = item->next)
            items.push_back(item);
        // An empty array is an error here, whereas SeedSampleEvents accepts one and stores
        // nothing.
        if (items.empty())
        {
            error = file + " holds no entity";
            return false;
        }
    }
    else
        items.push_back(parsed.get());
    struct SRecord
    {
        std::string id;
        std::string body;
        std::string acl;
    };
    std::vector<SRecord> records;
    for (const cJSON* item : items)
    {
        SRecord record;
        if (!SeedRecord(item, file, record.id, record.body, record.acl, error))
            return false;
        records.push_back(std::move(record));
    }
    const int64_t now = Api::NowMs();
    for (const SRecord& record : records)
    {
        // The column order differs so that parameters 1 to 5 mean the same in both statements; the
        // access list, when there is one, comes last as parameter 6. Without one the column is
        // NULL rather than empty text.
        Stmt add(db.Handle(), record.acl.empty()
                                  ? "INSERT OR IGNORE INTO entities (type, id, owner, version, body, acl, created_at, "
                                    "updated_at) VALUES (?, ?, '', 1, ?, NULL, ?, ?)"
                                  : "INSERT OR IGNORE INTO entities (type, id, owner, version, body, created_at, "
                                    "updated_at, acl) VALUES (?, ?, '', 1, ?, ?, ?, ?)");
        add.Bind(1, type).Bind(2, record.id).Bind(3, record.body).Bind(4, now).Bind(5, now);
        if (!record.acl.empty())
            add.Bind(6, record.acl);
        if (!add.Run())
        {
            error = "the entity " + record.id + " of " + file + " could not be stored";
            return false;
        }
    }
    return true;
}

bool SeedSampleEvents(Db& db, const std::string& file, int64_t nowMs, std::string& error)
{
    std::string text;
    if (!ReadFile(file, text, error))
        return false;
    JsonPtr list = ParseJson(text);
    // Text that does not parse gives a null list, which fails this test too.
    if (!cJSON_IsArray(list.get()))
    {
        error = file + " is not an array of sample events";
        return false;
    }
    struct SEvent
    {
        std::string id;
        std::string body;
    };
    std::vector<SEvent> events;
    int index = 0;
    for (const cJSON* item = list->child; item != nullptr; item = item->next, ++index)
    {
        const std::string id = StringMember(item, "id");
        const std::string universe = StringMember(item, "universe");
        int64_t def = 0;
        int64_t startsIn = 0;
        int64_t lasts = 0;
        // The definition id has to fit a positive signed 32-bit integer. A negative "startsIn" is
        // allowed and describes an event that has already begun, but "lasts" must be positive, so
        // the end always follows the start.
        if (!cJSON_IsObject(item) || id.empty() || universe.empty() || !IntegerMember(item, "eventDefID", def) ||
            def <= 0 || def > 2147483647 || !IntegerMember(item, "startsIn", startsIn) || startsIn < -kTenYears ||
            startsIn > kTenYears || !IntegerMember(item, "lasts", lasts) || lasts <= 0 || lasts > kTenYears)
        {
            error = file + ": sample event " + std::to_string(index) +
                    " needs an \"id\", an \"eventDefID\", a \"universe\", \"startsIn\" and \"lasts\" (seconds, within ten years)";
            return false;
        }
        // With nowMs 1000000, startsIn -60 and lasts 3600, the start is 940000 and the end
        // 4540000.
        const int64_t start = nowMs + startsIn * 1000;
        JsonPtr body(cJSON_CreateObject());
        cJSON_AddStringToObject(body.get(), "id", id.c_str());
        cJSON_AddNumberToObject(body.get(), "eventDefID", static_cast<double>(def));
        cJSON_AddStringToObject(body.get(), "universe", universe.c_str());
        cJSON_AddNumberToObject(body.get(), "startTime", static_cast<double>(start));
        cJSON_AddNumberToObject(body.get(), "endTime", static_cast<double>(start + lasts * 1000));
        events.push_back(SEvent{id, PrintJson(body.get())});
    }
    for (const SEvent& event : events)
    {
        // An id stored by an earlier start keeps the times it got then; they do not move along
        // with the new nowMs.
        Stmt add(db.Handle(), "INSERT OR IGNORE INTO entities (type, id, owner, version, body, acl, created_at, "
                              "updated_at) VALUES ('gameEvent', ?, '', 1, ?, NULL, ?, ?)");
        add.Bind(1, event.id).Bind(2, event.body).Bind(3, nowMs).Bind(4, nowMs);
        if (!add.Run())
        {
            error = "the sample event " + event.id + " could not be stored";
            return false;
        }
    }
    return true;
}
} // namespace backend

#include "Seed.h"

#include "Api.h"
#include "Json.h"

#include <fstream>
#include <sstream>

namespace backend
{
bool SeedEntity(Db& db, const std::string& type, const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonPtr body = ParseJson(text.str());
    std::string id = StringMember(body.get(), "id");
    int64_t number = 0;
    if (id.empty() && IntegerMember(body.get(), "id", number))
        id = std::to_string(number);
    if (!cJSON_IsObject(body.get()) || id.empty() || type.empty())
    {
        error = file + " is not an entity object with an \"id\"";
        return false;
    }
    // An "acl" member is the entity's access list (records other players read: rankings).
    std::string acl;
    if (const cJSON* list = Member(body.get(), "acl"))
    {
        if (!cJSON_IsObject(list))
        {
            error = file + ": \"acl\" is not an access list";
            return false;
        }
        acl = PrintJson(list);
        cJSON_DeleteItemFromObjectCaseSensitive(body.get(), "acl");
    }
    const int64_t now = Api::NowMs();
    Stmt add(db.Handle(), acl.empty() ? "INSERT OR IGNORE INTO entities (type, id, owner, version, body, acl, created_at, "
                                        "updated_at) VALUES (?, ?, '', 1, ?, NULL, ?, ?)"
                                      : "INSERT OR IGNORE INTO entities (type, id, owner, version, body, created_at, "
                                        "updated_at, acl) VALUES (?, ?, '', 1, ?, ?, ?, ?)");
    add.Bind(1, type).Bind(2, id).Bind(3, PrintJson(body.get())).Bind(4, now).Bind(5, now);
    if (!acl.empty())
        add.Bind(6, acl);
    if (!add.Run())
    {
        error = "the entity of " + file + " could not be stored";
        return false;
    }
    return true;
}
} // namespace backend

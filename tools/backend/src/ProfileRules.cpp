#include "ProfileRules.h"

#include "ApiUtil.h"

namespace backend
{
namespace
{
// Whether another public profile holds the text under the key.
bool Taken(Db& db, const std::string& id, const char* key, const std::string& text)
{
    Stmt all(db.Handle(), "SELECT id, body FROM entities WHERE type = 'sharedProfile'");
    while (all.Step())
    {
        if (all.Text(0) == id)
            continue;
        JsonPtr other = ParseJson(all.Text(1));
        if (StringMember(other.get(), key) == text)
            return true;
    }
    return false;
}
} // namespace

std::optional<ApiResponse> CheckProfileNames(const AssocChange& change, Db& db)
{
    if (change.type != "sharedProfile" || change.kind == AssocChange::kDelete)
        return std::nullopt;
    for (const char* key : {"nick", "sCode"})
    {
        const std::string text = StringMember(change.body, key);
        if (text.empty() || (change.kind == AssocChange::kWrite && StringMember(change.stored, key) == text))
            continue;
        if (Taken(db, change.id, key, text))
            return Error(409, kValueTaken, std::string("another player's profile holds this \"") + key + "\"");
    }
    return std::nullopt;
}
} // namespace backend

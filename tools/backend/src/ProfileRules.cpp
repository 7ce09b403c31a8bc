#include "ProfileRules.h"

#include "ApiUtil.h"
#include "Nicks.h"

namespace backend
{
namespace
{
// Whether another public profile holds the sponsor code.
bool CodeTaken(Db& db, const std::string& id, const std::string& code)
{
    Stmt all(db.Handle(), "SELECT id, body FROM entities WHERE type = 'sharedProfile'");
    while (all.Step())
    {
        if (all.Text(0) == id)
            continue;
        JsonPtr other = ParseJson(all.Text(1));
        if (StringMember(other.get(), "sCode") == code)
            return true;
    }
    return false;
}
} // namespace

bool NickTaken(Db& db, const std::string& id, const std::string& canonical)
{
    Stmt all(db.Handle(), "SELECT id, body FROM entities WHERE type = 'sharedProfile'");
    while (all.Step())
    {
        if (all.Text(0) == id)
            continue;
        JsonPtr other = ParseJson(all.Text(1));
        if (NickKey(StringMember(other.get(), "nick")) == canonical)
            return true;
    }
    return false;
}

std::optional<ApiResponse> CheckProfileNames(const AssocChange& change, Db& db)
{
    if (change.type != "sharedProfile" || change.kind == AssocChange::kDelete)
        return std::nullopt;
    auto kept = [&change](const char* key, const std::string& text) {
        return text.empty() || (change.kind == AssocChange::kWrite && StringMember(change.stored, key) == text);
    };
    const std::string nick = StringMember(change.body, "nick");
    if (!kept("nick", nick))
    {
        const std::optional<std::string> canonical = CanonicalNick(nick);
        if (!canonical)
            return Error(400, kBadNick, "a nick holds no control or format character and not only spaces");
        if (NickTaken(db, change.id, *canonical))
            return Error(409, kValueTaken, "another player's profile holds this \"nick\" or one that reads alike");
    }
    const std::string code = StringMember(change.body, "sCode");
    if (!kept("sCode", code) && CodeTaken(db, change.id, code))
        return Error(409, kValueTaken, "another player's profile holds this \"sCode\"");
    return std::nullopt;
}
} // namespace backend

/*
 * Refuses a public profile whose nick or sponsor code another profile holds. CheckProfileNames
 * looks at what the change would store, lets kept or empty texts through and tests the rest with
 * AnotherHolds, which parses the stored profiles one by one until one matches. ProfileUnique gives
 * the same check to callers that hold a Write.
 */
#include "ProfileRules.h"

#include "RecordPolicies.h"

#include "ApiUtil.h"
#include "Nicks.h"

namespace backend
{
namespace
{
// Whether a public profile other than the one of id holds a text the test accepts under the key.
template <class Test> bool AnotherHolds(Db& db, const std::string& id, const char* key, Test holds)
{
    Stmt all(db.Handle(), "SELECT id, body FROM entities WHERE type = 'sharedProfile'");
    while (all.Step())
    {
        // The profile's own row is skipped, so a player may change "Bob" to "bob" although both
        // share one canonical form.
        if (all.Text(0) == id)
            continue;
        JsonPtr other = ParseJson(all.Text(1));
        if (holds(StringMember(other.get(), key)))
            return true;
    }
    return false;
}
} // namespace

// The caller passes a nick already in canonical form; only the stored side is mapped here.
bool NickTaken(Db& db, const std::string& id, const std::string& canonical)
{
    return AnotherHolds(db, id, "nick", [&](const std::string& nick) { return NickKey(nick) == canonical; });
}

std::optional<ApiResponse> CheckProfileNames(const AssocChange& change, Db& db)
{
    if (change.type != "sharedProfile" || change.kind == AssocChange::kDelete)
        return std::nullopt;
    // Compares exact texts, not canonical forms. Only a write has a stored text to keep, so a
    // creation is checked unless the text is empty.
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
    // Codes are compared byte for byte, unlike nicks.
    if (!kept("sCode", code) && AnotherHolds(db, change.id, "sCode", [&](const std::string& held) { return held == code; }))
        return Error(409, kValueTaken, "another player's profile holds this \"sCode\"");
    return std::nullopt;
}
std::optional<ApiResponse> ProfileUnique(const Write& w)
{
    return CheckProfileNames(w.change, w.db);
}
} // namespace backend

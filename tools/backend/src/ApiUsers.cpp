// Users, their authentications, validation codes and sessions.
#include "ApiUtil.h"
#include "Crypto.h"

#include <cstdio>
#include <fstream>

namespace backend
{
namespace
{
// That is 900,000 ms. RequestValidationCode adds it to the current time and TakeCode refuses once
// the stored time lies before now, so a code still works in the exact millisecond it expires.
const int64_t kCodeLifetimeMs = 15 * 60 * 1000;
// Wrong tries after which a validation code is void (the next try needs a new code).
const int64_t kMaxCodeAttempts = 5;
// Codes asked for one address within one window; more answer 429.
const int64_t kMaxCodeRequestsPerWindow = 5;
// The window slides: CountCodeRequest looks back 3,600,000 ms from each request, so a place frees
// up one hour after the request that took it, not on the full hour.
const int64_t kCodeRequestWindowMs = 60 * 60 * 1000;

// The user of an authentication, or empty.
std::string AuthOwner(Db& db, const std::string& kind, const std::string& authId)
{
    // An authentication is found by the pair (kind, auth_id), so the same id may occur under both
    // kinds. Callers read an empty result as "this id is free".
    Stmt find(db.Handle(), "SELECT user_id FROM auths WHERE kind = ? AND auth_id = ?");
    find.Bind(1, kind).Bind(2, authId);
    return find.Step() ? find.Text(0) : std::string();
}

// Stores the one authentication of this kind that a user has, replacing an earlier one. It does
// not look at who owns authId, so callers must first make sure with AuthOwner, or by a row they
// have just read, that no other user has it.
void PutAuth(Db& db, const std::string& kind, const std::string& userId, const std::string& authId,
             const std::string& secret)
{
    const int64_t now = Api::NowMs();
    // The old row goes by user and not by auth_id, because the id itself may change: after a move
    // to a new address the row with the former address must not stay usable.
    Stmt drop(db.Handle(), "DELETE FROM auths WHERE kind = ? AND user_id = ?");
    drop.Bind(1, kind).Bind(2, userId).Run();
    // Device tokens also get a keyed digest, so a login without the device id finds its row
    // at once; passwords do not (their row is found by the address).
    Stmt add(db.Handle(), kind == "internal"
                              ? "INSERT INTO auths (kind, auth_id, user_id, secret, created_at, updated_at, lookup) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"
                              : "INSERT INTO auths (kind, auth_id, user_id, secret, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?)");
    // The columns take auth_id before user_id, while the parameters of this function come the
    // other way round. Both times are set to now, so a replaced authentication also starts with a
    // new created_at.
    add.Bind(1, kind).Bind(2, authId).Bind(3, userId).Bind(4, HashSecret(secret)).Bind(5, now).Bind(6, now);
    if (kind == "internal")
    {
        // The seventh placeholder exists only in the "internal" form of the statement, so this
        // condition must stay the same as the one that chose the SQL above.
        add.Bind(7, LookupDigest(db.LookupKey(), secret));
    }
    add.Run();
}

// The user whose device token this is, found by its digest; empty when none. Rows stored
// before digests existed are tried one by one and get their digest when they match.
std::string DeviceTokenOwner(Db& db, const std::string& token)
{
    // The digest is made with the database's lookup key, exactly as PutAuth makes it. If the two
    // calls differed, newly stored tokens would no longer be found here.
    const std::string digest = LookupDigest(db.LookupKey(), token);
    Stmt find(db.Handle(), "SELECT user_id, secret FROM auths WHERE kind = 'internal' AND lookup = ? "
                           "ORDER BY rowid LIMIT 1");
    find.Bind(1, digest);
    if (find.Step())
    {
        // The digest only picks the candidate; the stored secret still decides. A failed check
        // ends the search with an empty result and does not go on to the rows without a digest.
        return VerifySecret(token, find.Text(1)) ? find.Text(0) : std::string();
    }
    // This path costs one VerifySecret per row without a digest until one matches. PutAuth fills
    // the digest for new device tokens, and each match below takes one more row out of this set.
    Stmt legacy(db.Handle(), "SELECT user_id, secret, auth_id FROM auths WHERE kind = 'internal' AND lookup IS NULL");
    while (legacy.Step())
    {
        if (VerifySecret(token, legacy.Text(1)))
        {
            // The function returns right after this update, so the open SELECT is not stepped
            // further over the set of rows that the update has just changed.
            Stmt fill(db.Handle(), "UPDATE auths SET lookup = ? WHERE kind = 'internal' AND auth_id = ?");
            fill.Bind(1, digest).Bind(2, legacy.Text(2)).Run();
            return legacy.Text(0);
        }
    }
    return std::string();
}

// True when the code sent for (email, operation) matches; a matching code is used up, and a
// code tried wrongly kMaxCodeAttempts times is void.
bool TakeCode(Db& db, const std::string& email, const std::string& operation, const std::string& code)
{
    // The code is held as a hash, so the row is found by address and operation and the code is
    // then verified against it. A code asked for one operation does not serve another.
    Stmt find(db.Handle(), "SELECT secret, expires_at, attempts FROM codes WHERE email = ? AND operation = ?");
    find.Bind(1, email).Bind(2, operation);
    // With no row or an expired one there is nothing to count a try against, so this answers false
    // without touching the table.
    if (!find.Step() || find.Int(1) < Api::NowMs())
    {
        return false;
    }
    // An empty code skips the hash check but falls through to the counting below, so it uses up a
    // try like any other wrong code.
    if (!code.empty() && VerifySecret(code, find.Text(0)))
    {
        Stmt drop(db.Handle(), "DELETE FROM codes WHERE email = ? AND operation = ?");
        drop.Bind(1, email).Bind(2, operation).Run();
        return true;
    }
    // The stored count starts at 0. Four wrong tries raise it to 4; the fifth sees 4 + 1 >= 5 and
    // deletes the row, after which even the right code is refused.
    if (find.Int(2) + 1 >= kMaxCodeAttempts)
    {
        Stmt drop(db.Handle(), "DELETE FROM codes WHERE email = ? AND operation = ?");
        drop.Bind(1, email).Bind(2, operation).Run();
    }
    else
    {
        Stmt count(db.Handle(), "UPDATE codes SET attempts = attempts + 1 WHERE email = ? AND operation = ?");
        count.Bind(1, email).Bind(2, operation).Run();
    }
    return false;
}

// Counts one code request for the address; false when the window already holds the most.
bool CountCodeRequest(Db& db, const std::string& email)
{
    // One reading of the clock serves both the purge and the new row, so both refer to the same
    // moment.
    const int64_t now = Api::NowMs();
    // The purge covers all addresses, not just this one. It must come before the count, which has
    // no time condition of its own and relies on old rows being gone.
    Stmt old(db.Handle(), "DELETE FROM code_requests WHERE requested_at < ?");
    old.Bind(1, now - kCodeRequestWindowMs).Run();
    Stmt count(db.Handle(), "SELECT COUNT(*) FROM code_requests WHERE email = ?");
    count.Bind(1, email);
    // With 4 rows in the window the request is taken and becomes the fifth; with 5 it is refused.
    // A refused request adds no row, so asking again and again does not lengthen the wait.
    if (count.Step() && count.Int(0) >= kMaxCodeRequestsPerWindow)
    {
        return false;
    }
    Stmt add(db.Handle(), "INSERT INTO code_requests (email, requested_at) VALUES (?, ?)");
    add.Bind(1, email).Bind(2, now).Run();
    return true;
}
} // namespace

// Builds the JSON text of one user from the users row and, if asked, the auths rows. An unknown id
// gives an empty string, which ReadUser turns into a 404.
std::string Api::UserJson(const std::string& userId, bool withAuthentication)
{
    Stmt user(m_db.Handle(),
              "SELECT full_name, avatar_url, custom, created_at, updated_at FROM users WHERE id = ?");
    user.Bind(1, userId);
    if (!user.Step())
    {
        return std::string();
    }
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddStringToObject(out.get(), "id", userId.c_str());
    cJSON_AddStringToObject(out.get(), "fullName", user.Text(0).c_str());
    cJSON_AddStringToObject(out.get(), "avatarURL", user.Text(1).c_str());
    // cJSON holds numbers as doubles, which are exact for whole numbers up to 2^53, far above
    // present-day times in milliseconds.
    cJSON_AddNumberToObject(out.get(), "createdAt", static_cast<double>(user.Int(3)));
    cJSON_AddNumberToObject(out.get(), "updatedAt", static_cast<double>(user.Int(4)));
    // The object is added in either case, so without withAuthentication the reader gets an empty
    // "authentication" and not a missing member.
    cJSON* auth = cJSON_AddObjectToObject(out.get(), "authentication");
    if (withAuthentication)
    {
        Stmt auths(
            m_db.Handle(),
            "SELECT kind, auth_id, created_at, updated_at FROM auths WHERE user_id = ? ORDER BY kind DESC");
        auths.Bind(1, userId);
        while (auths.Step())
        {
            const std::string kind = auths.Text(0);
            // The descending order puts "internal" before "email". Anything that is not "internal"
            // is written as "email", so a further kind would need its own name here.
            cJSON* entry = cJSON_AddObjectToObject(auth, kind == "internal" ? "internalToken" : "email");
            // This "userId" is the auth_id, meaning the device id or the address, and not the id
            // of the user given at the top level.
            cJSON_AddStringToObject(entry, "userId", auths.Text(1).c_str());
            if (kind == "email")
            {
                cJSON_AddStringToObject(entry, "email", auths.Text(1).c_str());
            }
            cJSON_AddNumberToObject(entry, "createdAt", static_cast<double>(auths.Int(2)));
            cJSON_AddNumberToObject(entry, "updatedAt", static_cast<double>(auths.Int(3)));
        }
    }
    // The column holds JSON as text. If it does not parse to an object, the answer carries an
    // empty object, so "custom" is an object either way.
    JsonPtr custom = ParseJson(user.Text(2));
    // cJSON_AddItemToObject makes the item part of the tree, which frees it later. Hence release()
    // and not get(), as otherwise the same object would be freed twice.
    cJSON_AddItemToObject(out.get(), "custom",
                          custom && cJSON_IsObject(custom.get()) ? custom.release() : cJSON_CreateObject());
    return PrintJson(out.get());
}

// Opens a session and returns its token. Only the digest is stored, so the token cannot be read
// back later. The credential records what opened the session: "email:" or "internal:" followed by
// the auth id, or "second".
std::string Api::NewSession(const std::string& userId, const std::string& credential)
{
    const std::string token = RandomHex(32);
    const int64_t now = NowMs();
    Stmt add(m_db.Handle(),
             "INSERT INTO sessions (digest, user_id, created_at, expires_at, credential) VALUES (?, ?, ?, ?, ?)");
    // sessionTtl is in seconds and the times are in milliseconds: a value of 3600 ends the session
    // 3,600,000 ms after now.
    add.Bind(1, Sha256Hex(token))
        .Bind(2, userId)
        .Bind(3, now)
        .Bind(4, now + m_options.sessionTtl * 1000)
        .Bind(5, credential)
        .Run();
    return token;
}

// Here kind is the prefix of a session's credential. For "email:" the first 6 characters are
// compared, so sessions opened with any address of this user match. Sessions with no recorded
// credential end too, since nothing shows what opened them.
void Api::EndSessionsTakenWith(const std::string& userId, const std::string& kind, const ApiRequest& request)
{
    // Whoever held the old secret loses what it opened; the one who replaced it goes on.
    Stmt end(m_db.Handle(), "DELETE FROM sessions WHERE user_id = ? AND digest != ? AND "
                            "(credential IS NULL OR substr(credential, 1, length(?)) = ?)");
    // The caller's own session is spared by comparing digests, made in the same way as in
    // NewSession. The prefix is bound twice, once for its length and once for the comparison.
    end.Bind(1, userId).Bind(2, Sha256Hex(request.Header("corvane-session-token"))).Bind(3, kind).Bind(4, kind).Run();
}

// Registers a device as a new user. The answer holds the user but no session token, so the client
// has to log in afterwards with the same access token.
ApiResponse Api::CreateUser(const ApiRequest& request)
{
    JsonPtr body = ParseJson(request.body);
    const cJSON* internal = Member(Member(body.get(), "authentication"), "internalToken");
    const std::string accessToken = StringMember(internal, "accessToken");
    if (accessToken.empty())
    {
        return Error(400, kBadBody, "authentication.internalToken.accessToken is needed");
    }
    // This is the device id chosen by the client, not the id of the user. Without one a random id
    // is made, and the client learns it from the "authentication" part of the answer.
    std::string authId = StringMember(internal, "userId");
    if (authId.empty())
    {
        authId = RandomHex(12);
    }
    // This must be checked before PutAuth, which drops rows of the new user only and would not
    // clear a row that another user holds under this id.
    if (!AuthOwner(m_db, "internal", authId).empty())
    {
        return Error(409, kAuthTaken, "this device is already registered");
    }
    const std::string userId = RandomHex(12);
    const int64_t now = NowMs();
    // The user and its authentication are committed together, since a user without an
    // authentication could not log in. The answer is read back after the commit.
    Transaction tx(m_db);
    Stmt add(m_db.Handle(), "INSERT INTO users (id, created_at, updated_at) VALUES (?, ?, ?)");
    add.Bind(1, userId).Bind(2, now).Bind(3, now).Run();
    PutAuth(m_db, "internal", userId, authId, accessToken);
    tx.Commit();
    ApiResponse res;
    res.status = 201;
    res.body = UserJson(userId, true);
    return res;
}

ApiResponse Api::ReadUser(const ApiRequest& request, const std::string& userId)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    // Addresses and device ids are shown to their owner only.
    const std::string json = UserJson(userId, caller.userId == userId);
    // UserJson returns an empty string only when the users row is missing; for a user without any
    // data it still returns an object.
    if (json.empty())
    {
        return Error(404, kUserNotFound, "no such user");
    }
    ApiResponse res;
    res.body = json;
    return res;
}

// A partial update: the stored values are read first, those present in the body with the right
// type replace them, and then all columns are written back.
ApiResponse Api::WriteUser(const ApiRequest& request, const std::string& userId)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    if (caller.userId != userId)
    {
        return Error(403, kNotYourUser, "only the user itself may change it");
    }
    JsonPtr body = ParseJson(request.body);
    // cJSON_IsObject is false for a null pointer too, so a null body is refused here as well.
    if (!cJSON_IsObject(body.get()))
    {
        return Error(400, kBadBody, "the user is not a JSON object");
    }
    Stmt current(m_db.Handle(), "SELECT full_name, avatar_url, custom FROM users WHERE id = ?");
    current.Bind(1, userId);
    if (!current.Step())
    {
        return Error(404, kUserNotFound, "no such user");
    }
    std::string fullName = current.Text(0);
    std::string avatar = current.Text(1);
    std::string custom = current.Text(2);
    // The test is for the type, not for content: a missing or null member keeps the stored name,
    // while an empty string clears it.
    if (cJSON_IsString(Member(body.get(), "fullName")))
    {
        fullName = StringMember(body.get(), "fullName");
    }
    if (cJSON_IsString(Member(body.get(), "avatarURL")))
    {
        avatar = StringMember(body.get(), "avatarURL");
    }
    const cJSON* newCustom = Member(body.get(), "custom");
    // The custom object is replaced as a whole, not merged. If {"a":"1","b":"2"} is stored and
    // {"b":"3","c":4} is sent, {"b":"3"} remains: "a" was not sent and 4 is not a text.
    if (cJSON_IsObject(newCustom))
    {
        // Custom properties are texts; other values are dropped.
        JsonPtr kept(cJSON_CreateObject());
        for (const cJSON* item = newCustom->child; item != nullptr; item = item->next)
        {
            if (cJSON_IsString(item))
            {
                cJSON_AddStringToObject(kept.get(), item->string, item->valuestring);
            }
        }
        custom = PrintJson(kept.get());
    }
    Stmt write(m_db.Handle(),
               "UPDATE users SET full_name = ?, avatar_url = ?, custom = ?, updated_at = ? WHERE id = ?");
    write.Bind(1, fullName).Bind(2, avatar).Bind(3, custom).Bind(4, NowMs()).Bind(5, userId).Run();
    ApiResponse res;
    res.body = UserJson(userId, true);
    return res;
}

// Replaces the device token of the calling user, and the device id too if the body names another
// one.
ApiResponse Api::ChangeInternalToken(const ApiRequest& request, const std::string& userId)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    if (caller.userId != userId)
    {
        return Error(403, kNotYourUser, "only the user itself may change it");
    }
    JsonPtr body = ParseJson(request.body);
    const std::string accessToken = StringMember(body.get(), "accessToken");
    if (accessToken.empty())
    {
        return Error(400, kBadBody, "accessToken is needed");
    }
    std::string authId = StringMember(body.get(), "userId");
    if (authId.empty())
    {
        // Without a device id in the body the current one stays, so only the token changes. A
        // random id is needed only when the user has no device authentication yet.
        Stmt current(m_db.Handle(), "SELECT auth_id FROM auths WHERE kind = 'internal' AND user_id = ?");
        current.Bind(1, userId);
        authId = current.Step() ? current.Text(0) : RandomHex(12);
    }
    const std::string owner = AuthOwner(m_db, "internal", authId);
    // An id the user already owns is fine, as that is the usual case of a new token for the same
    // device.
    if (!owner.empty() && owner != userId)
    {
        return Error(409, kAuthTaken, "this device id belongs to another user");
    }
    PutAuth(m_db, "internal", userId, authId, accessToken);
    // This comes after PutAuth on purpose: if the sessions ended first, the old token could still
    // open a new one before it was replaced.
    EndSessionsTakenWith(userId, "internal:", request);
    ApiResponse res;
    res.body = "{}";
    return res;
}

ApiResponse Api::IssueSecondToken(const ApiRequest& request, const std::string& userId)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    if (caller.userId != userId)
    {
        return Error(403, kNotYourUser, "only the user itself may ask for it");
    }
    // Only a digest is kept, so each call issues a new token and the previous one stops working.
    const std::string token = RandomHex(32);
    Stmt put(m_db.Handle(), "INSERT OR REPLACE INTO second_tokens (user_id, digest) VALUES (?, ?)");
    put.Bind(1, userId).Bind(2, Sha256Hex(token)).Run();
    // Sessions opened through the second token carry just "second" without an id, as Login sets
    // it, so there is no colon here.
    EndSessionsTakenWith(userId, "second", request);
    // The plain token leaves the server only in this answer; the table has its digest.
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddStringToObject(out.get(), "accessToken", token.c_str());
    return JsonAnswer(200, out.get());
}

// Serves two requests. With a "newPassword" text it changes the password after checking the
// current one; without it, it sets address and password after checking a validation code.
ApiResponse Api::SetEmailAuth(const ApiRequest& request, const std::string& userId)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    if (caller.userId != userId)
    {
        return Error(403, kNotYourUser, "only the user itself may change it");
    }
    JsonPtr body = ParseJson(request.body);
    const std::string email = Lower(StringMember(body.get(), "email"));
    const std::string password = StringMember(body.get(), "password");
    if (email.empty() || password.empty())
    {
        return Error(400, kBadBody, "email and password are needed");
    }
    if (cJSON_IsString(Member(body.get(), "newPassword")))
    {
        // A password change: the current address and password must match.
        const std::string newPassword = StringMember(body.get(), "newPassword");
        Stmt current(m_db.Handle(), "SELECT auth_id, secret FROM auths WHERE kind = 'email' AND user_id = ?");
        current.Bind(1, userId);
        // An empty newPassword is refused here. Had the branch above tested for content instead of
        // type, such a request would have gone on to the code path.
        if (newPassword.empty())
        {
            return Error(400, kBadBody, "newPassword is empty");
        }
        // The order matters, as the columns may be read only after Step has found a row. A missing
        // authentication, another address and a wrong password all get the same answer.
        if (!current.Step() || current.Text(0) != email || !VerifySecret(password, current.Text(1)))
        {
            return Error(401, kLoginRefused, "address or password do not match");
        }
        PutAuth(m_db, "email", userId, email, newPassword);
        EndSessionsTakenWith(userId, "email:", request);
        ApiResponse res;
        res.body = "{}";
        return res;
    }
    const std::string code = StringMember(body.get(), "validationCode");
    const std::string owner = AuthOwner(m_db, "email", email);
    // Ownership is checked before TakeCode, so a request that ends in this 409 does not use up the
    // code.
    if (!owner.empty() && owner != userId)
    {
        return Error(409, kAuthTaken, "this address belongs to another user");
    }
    // The body does not say which operation the code was asked for, so both are tried. If the
    // first matches, the second is left alone; a wrong code counts as a try against each one that
    // is stored.
    if (!TakeCode(m_db, email, "registerNewEmailAuth", code) &&
        !TakeCode(m_db, email, "changeEmailAuth", code))
    {
        return Error(400, kBadValidationCode, "wrong or expired validation code");
    }
    // PutAuth drops the user's former address row, so after a change only the new address can log
    // in.
    PutAuth(m_db, "email", userId, email, password);
    EndSessionsTakenWith(userId, "email:", request);
    ApiResponse res;
    res.body = "{}";
    return res;
}

// Writes the mail as a JSON file into the outbox directory, one file per code.
bool Api::WriteOutbox(const std::string& email, const std::string& operation, const ApiRequest& request,
                      const std::string& code)
{
    // Without an outbox directory nothing is written, and this counts as success, so the request
    // for a code is not failed.
    if (m_options.outboxDir.empty())
    {
        return true;
    }
    JsonPtr mail(cJSON_CreateObject());
    cJSON_AddStringToObject(mail.get(), "email", email.c_str());
    cJSON_AddStringToObject(mail.get(), "operationType", operation.c_str());
    cJSON_AddStringToObject(mail.get(), "template", request.Param("template").c_str());
    cJSON_AddStringToObject(mail.get(), "language", request.Param("language").c_str());
    cJSON_AddStringToObject(mail.get(), "code", code.c_str());
    char name[64];
    // The number is padded to six digits: a counter that reaches 7 gives "/mail-000007.json". The
    // leading slash joins it to the directory, and a file already there under that name is
    // overwritten.
    snprintf(name, sizeof(name), "/mail-%06d.json", ++m_outboxSeq);
    std::ofstream out(m_options.outboxDir + name, std::ios::binary | std::ios::trunc);
    out << PrintJson(mail.get());
    return static_cast<bool>(out);
}

ApiResponse Api::RequestValidationCode(const ApiRequest& request)
{
    // Addresses are put in lower case here, as in SetEmailAuth, ResetPassword and Login, so that
    // codes and authentications are found however the address was typed.
    const std::string email = Lower(request.Param("email"));
    const std::string operation = request.Param("operation_type");
    if (email.empty() || email.find('@') == std::string::npos)
    {
        return Error(400, kBadBody, "email is needed");
    }
    // These are the operations TakeCode is called with; a code stored under any other name could
    // never be used.
    if (operation != "registerNewEmailAuth" && operation != "changeEmailAuth" && operation != "resetPassword")
    {
        return Error(400, kBadBody, "unknown operation_type");
    }
    // Counting comes before the lookup of the address, so the limit shows in the same way for
    // registered and unknown addresses.
    if (!CountCodeRequest(m_db, email))
    {
        return Error(429, kTooManyRequests, "too many codes asked for this address; try again later");
    }
    bool sendCode = true;
    if (operation == "registerNewEmailAuth" || operation == "changeEmailAuth")
    {
        if (!SessionOf(request).valid)
        {
            return NoSession();
        }
        // An address the caller already has is refused as well: a new password for it goes through
        // newPassword or a reset, not through a code for a new address.
        if (!AuthOwner(m_db, "email", email).empty())
        {
            return Error(409, kAuthTaken, "this address is already registered");
        }
    }
    else
    {
        // A reset answers alike for known and unknown addresses (the same work included), so
        // it tells nobody which addresses are registered; only a known one gets a code.
        sendCode = !AuthOwner(m_db, "email", email).empty();
    }
    // Code and hash are made before sendCode is looked at, because hashing is the work that must
    // be the same for known and unknown addresses.
    const std::string code = RandomDigits(6);
    const std::string hashed = HashSecret(code);
    if (!sendCode)
    {
        ApiResponse res;
        res.body = "{}";
        return res;
    }
    Stmt put(m_db.Handle(), "INSERT OR REPLACE INTO codes (email, operation, secret, expires_at, attempts) "
                            "VALUES (?, ?, ?, ?, 0)");
    // The row starts with 0 attempts and a full lifetime, so a new code does not inherit wrong
    // tries made against an earlier one.
    put.Bind(1, email).Bind(2, operation).Bind(3, hashed).Bind(4, NowMs() + kCodeLifetimeMs).Run();
    if (!WriteOutbox(email, operation, request, code))
    {
        return Error(500, kBadBody, "the mail could not be written");
    }
    ApiResponse res;
    res.body = "{}";
    return res;
}

// Needs no session, since the user has lost the password: the code sent to the address takes the
// place of the login.
ApiResponse Api::ResetPassword(const ApiRequest& request)
{
    JsonPtr body = ParseJson(request.body);
    const std::string email = Lower(StringMember(body.get(), "email"));
    const std::string newPassword = StringMember(body.get(), "newPassword");
    const std::string code = StringMember(body.get(), "verificationCode");
    if (email.empty() || newPassword.empty())
    {
        return Error(400, kBadBody, "email and newPassword are needed");
    }
    // An unknown address holds no code: it answers as a wrong code does.
    const std::string owner = AuthOwner(m_db, "email", email);
    // The owner is tested first, so TakeCode runs only for a registered address. It also runs
    // before the transaction, which covers just the password and the sessions.
    if (owner.empty() || !TakeCode(m_db, email, "resetPassword", code))
    {
        return Error(400, kBadValidationCode, "wrong or expired validation code");
    }
    Transaction tx(m_db);
    PutAuth(m_db, "email", owner, email, newPassword);
    // Whoever knew the old password loses the sessions it opened.
    Stmt endSessions(m_db.Handle(), "DELETE FROM sessions WHERE user_id = ?");
    // All sessions end here, whatever opened them. EndSessionsTakenWith would spare the caller's
    // session, but a reset is done without one.
    endSessions.Bind(1, owner).Run();
    tx.Commit();
    ApiResponse res;
    res.body = "{}";
    return res;
}

ApiResponse Api::UserByEmail(const ApiRequest& request)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    JsonPtr body = ParseJson(request.body);
    // The address is read from authentication.email.email, the same nesting that UserJson writes.
    const std::string email =
        Lower(StringMember(Member(Member(body.get(), "authentication"), "email"), "email"));
    const std::string owner = email.empty() ? std::string() : AuthOwner(m_db, "email", email);
    if (owner.empty())
    {
        return Error(404, kUserNotFound, "no user has this address");
    }
    ApiResponse res;
    // Only a caller who looks up their own address gets the authentications; for others that
    // object stays empty.
    res.body = UserJson(owner, owner == caller.userId);
    return res;
}

// Checks one of three kinds of login and opens a session for the user found. Any kind other than
// "internalTokenTwo" and "email" is handled as a device token.
ApiResponse Api::Login(const ApiRequest& request, const std::string& kind)
{
    JsonPtr body = ParseJson(request.body);
    if (!cJSON_IsObject(body.get()))
    {
        return Error(400, kBadBody, "the body is not a JSON object");
    }
    std::string userId;
    // This value stands for the second token; both ways through the other branch replace it before
    // the session is opened.
    std::string credential = "second";
    if (kind == "internalTokenTwo")
    {
        const std::string token = StringMember(body.get(), "accessToken");
        Stmt find(m_db.Handle(), "SELECT user_id FROM second_tokens WHERE digest = ?");
        // The token is hashed as in IssueSecondToken, so a matching digest is the whole check and
        // no VerifySecret follows.
        find.Bind(1, Sha256Hex(token));
        if (token.empty() || !find.Step())
        {
            return Error(401, kLoginRefused, "unknown token");
        }
        userId = find.Text(0);
    }
    else
    {
        const bool byEmail = kind == "email";
        const std::string secret = StringMember(body.get(), byEmail ? "password" : "accessToken");
        const std::string authId =
            byEmail ? Lower(StringMember(body.get(), "email")) : StringMember(body.get(), "userId");
        if (secret.empty())
        {
            return Error(400, kBadBody, byEmail ? "password is needed" : "accessToken is needed");
        }
        if (byEmail && authId.empty())
        {
            return Error(400, kBadBody, "email is needed");
        }
        // Only device logins get here, since an email login without an address was refused above.
        if (authId.empty())
        {
            // A device token alone: its digest finds the one row to verify.
            userId = byEmail ? std::string() : DeviceTokenOwner(m_db, secret);
            if (userId.empty())
            {
                return Error(404, kUserNotFound, "no such user");
            }
            // The device id is looked up so that the credential has the same form as after a login
            // that named the id.
            Stmt device(m_db.Handle(), "SELECT auth_id FROM auths WHERE kind = 'internal' AND user_id = ?");
            device.Bind(1, userId);
            credential = "internal:" + (device.Step() ? device.Text(0) : std::string());
        }
        else
        {
            Stmt find(m_db.Handle(), "SELECT user_id, secret FROM auths WHERE kind = ? AND auth_id = ?");
            find.Bind(1, std::string(byEmail ? "email" : "internal")).Bind(2, authId);
            if (!find.Step())
            {
                return Error(404, kUserNotFound, "no such user");
            }
            if (!VerifySecret(secret, find.Text(1)))
            {
                return Error(401, kLoginRefused, "wrong credentials");
            }
            userId = find.Text(0);
            // These prefixes must match those passed to EndSessionsTakenWith, or a changed secret
            // would leave the sessions it had opened running.
            credential = (byEmail ? "email:" : "internal:") + authId;
        }
    }
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddStringToObject(out.get(), "sessionToken", NewSession(userId, credential).c_str());
    cJSON_AddStringToObject(out.get(), "userId", userId.c_str());
    return JsonAnswer(201, out.get());
}

// Unlike the other calls that read the session, this one answers 200 without a valid session too
// and reports it through "active"; "userId" is present only when it is true.
ApiResponse Api::ValidateSession(const ApiRequest& request)
{
    const Caller caller = SessionOf(request);
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddBoolToObject(out.get(), "active", caller.valid);
    if (caller.valid)
    {
        cJSON_AddStringToObject(out.get(), "userId", caller.userId.c_str());
    }
    return JsonAnswer(200, out.get());
}
} // namespace backend

/*
 * Takes a request through the checks common to the endpoints, then picks a handler from the method
 * and the path segments. Handle tests the inflated size, strips the base path, serves files, and
 * only then asks for the application id and distinct member names before calling Route. Route
 * compares segment counts and fixed words, and what matches nothing ends in a 404. Neither of them
 * looks at the session: SessionOf turns a token into a user id for code that needs to know the
 * caller.
 */
#include "Api.h"

#include "ApiUtil.h"
#include "Crypto.h"

#include <chrono>

namespace backend
{
namespace
{
// Empty segments are dropped, so "/users//u1/" gives "users" and "u1", and "/" gives an empty
// list.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < path.size())
    {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
        {
            slash = path.size();
        }
        if (slash > start)
        {
            parts.push_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return parts;
}
} // namespace

// The lookup is exact, so the name must be passed in lower case. An absent header reads the same
// as an empty one.
std::string ApiRequest::Header(const std::string& lowerName) const
{
    auto it = headers.find(lowerName);
    return it != headers.end() ? it->second : std::string();
}

std::string ApiRequest::Param(const std::string& name) const
{
    auto it = params.find(name);
    return it != params.end() ? it->second : std::string();
}

int64_t Api::NowMs()
{
    // Session expiry times are stored and compared with this value, so it has to be wall clock
    // time; a steady clock has no fixed starting point to compare with later.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Api::Caller Api::SessionOf(const ApiRequest& request)
{
    Caller caller;
    const std::string token = request.Header("corvane-session-token");
    if (token.empty())
    {
        return caller;
    }
    // The table is searched by the token's SHA-256 digest, so the token itself does not go into
    // the query.
    Stmt find(m_db.Handle(), "SELECT user_id, expires_at FROM sessions WHERE digest = ?");
    find.Bind(1, Sha256Hex(token));
    // A session whose expiry equals the present millisecond has already ended. An unknown or
    // expired token leaves the caller invalid with an empty user id.
    if (find.Step() && find.Int(1) > NowMs())
    {
        caller.userId = find.Text(0);
        caller.valid = true;
    }
    return caller;
}

ApiResponse Api::Handle(const ApiRequest& request)
{
    // The limit applies to bodies that arrived compressed, and one of exactly maxInflatedBytes
    // still passes.
    if (request.bodyWasCompressed && static_cast<long long>(request.body.size()) > m_options.maxInflatedBytes)
    {
        return Error(400, kCompressedTooLarge,
                     "compressed body too large once inflated; send it uncompressed");
    }
    std::string path = request.path;
    if (!m_options.basePath.empty())
    {
        // The prefix must end at a segment border: with base path "/v1", "/v1" and "/v1/users" go
        // on, while "/v10/users" gets a 404.
        if (path.compare(0, m_options.basePath.size(), m_options.basePath) != 0 ||
            (path.size() > m_options.basePath.size() && path[m_options.basePath.size()] != '/'))
        {
            return Error(404, kNoSuchEndpoint, "no such endpoint");
        }
        path = path.substr(m_options.basePath.size());
    }
    const std::vector<std::string> parts = SplitPath(path);
    // Files are the public content store: no application id needed.
    if (!parts.empty() && parts[0] == "files")
    {
        return request.method == "GET" ? File(request, parts)
                                       : Error(404, kNoSuchEndpoint, "no such endpoint");
    }
    if (request.Header("corvane-app-id") != m_options.appId)
    {
        return Error(401, kBadAppId, "unknown application id");
    }
    // A member is read one way everywhere: the game takes the first member of a name in any case,
    // so a body holding two such members means one thing to one reader and another to the next.
    // The backend's own members under their own names are its own (taken or ignored, never
    // stored): an answer written back as it came is no clash.
    std::string clash;
    // The parsed tree is a temporary that lives until the whole condition has been evaluated, so
    // nothing may keep a pointer into it.
    if (!request.body.empty() &&
        !MemberNamesDistinct(ParseJson(request.body).get(), clash, {"id", "userID", "version", "acl"}))
    {
        return Error(400, kMemberNamesClash, "two members of one object differ only in case: " + clash);
    }
    return Route(request, parts);
}

ApiResponse Api::Route(const ApiRequest& request, const std::vector<std::string>& parts)
{
    const std::string& m = request.method;
    const size_t n = parts.size();
    // The index is checked against the segment count first, so a test may ask for a segment the
    // path does not have.
    auto is = [&](size_t i, const char* text) { return i < n && parts[i] == text; };

    if (n == 1 && is(0, "currentTime") && m == "GET")
    {
        ApiResponse res;
        JsonPtr body(cJSON_CreateObject());
        // cJSON keeps numbers as doubles, which hold present-day milliseconds exactly, being far
        // below 2^53.
        cJSON_AddNumberToObject(body.get(), "timeInMillisFrom1970", static_cast<double>(NowMs()));
        res.body = PrintJson(body.get());
        return res;
    }
    if (is(0, "session"))
    {
        if (n == 1 && m == "GET")
        {
            return ValidateSession(request);
        }
        if (n == 2 && m == "POST" &&
            (parts[1] == "internalToken" || parts[1] == "internalTokenTwo" || parts[1] == "email"))
        {
            return Login(request, parts[1]);
        }
    }
    if (is(0, "users"))
    {
        if (n == 1 && m == "POST")
        {
            return CreateUser(request);
        }
        if (n == 4 && is(1, "auth") && is(2, "email"))
        {
            if (is(3, "token") && m == "GET")
            {
                return RequestValidationCode(request);
            }
            if (is(3, "reset") && m == "PUT")
            {
                return ResetPassword(request);
            }
            if (is(3, "queryTwo") && m == "POST")
            {
                return UserByEmail(request);
            }
        }
        // Leaving out "auth" keeps "users/auth" from being taken for a user with that id.
        if (n == 2 && parts[1] != "auth")
        {
            if (m == "GET")
            {
                return ReadUser(request, parts[1]);
            }
            if (m == "PUT")
            {
                return WriteUser(request, parts[1]);
            }
        }
        if (n == 4 && is(2, "auth"))
        {
            if (is(3, "internalToken") && m == "PUT")
            {
                return ChangeInternalToken(request, parts[1]);
            }
            if (is(3, "internalTokenTwo") && m == "GET")
            {
                return IssueSecondToken(request, parts[1]);
            }
            if (is(3, "email") && m == "PUT")
            {
                return SetEmailAuth(request, parts[1]);
            }
        }
    }
    if (is(0, "entities") || is(0, "entities-occ"))
    {
        // Both prefixes share the routes below; the flag tells the handlers which one was used.
        const bool occ = parts[0] == "entities-occ";
        if (n == 2 && m == "POST")
        {
            return CreateEntity(request, parts[1], occ);
        }
        if (n == 3 && m == "POST")
        {
            // For POST the third segment is an action, while GET, PUT and DELETE further down read
            // the same place as an entity id.
            const std::string& last = parts[2];
            if (last == "count")
            {
                return QueryEntities(request, parts[1], "", occ, true);
            }
            // Accepts "query" alone or followed by matrix parameters: "query;a=1" passes ";a=1"
            // on, and "queryTwo" matches nothing here.
            if (last.compare(0, 5, "query") == 0 && (last.size() == 5 || last[5] == ';'))
            {
                return QueryEntities(request, parts[1], last.substr(5), occ, false);
            }
            // Bulk deletion exists under "entities" only; under "entities-occ" the request falls
            // through to the 404.
            if (last == "delete" && !occ)
            {
                return DeleteEntities(request, parts[1]);
            }
        }
        if (n == 3)
        {
            if (m == "GET")
            {
                return ReadEntity(request, parts[1], parts[2], occ);
            }
            if (m == "PUT")
            {
                return WriteEntity(request, parts[1], parts[2], occ);
            }
            if (m == "DELETE")
            {
                return DeleteEntity(request, parts[1], parts[2], occ);
            }
        }
        if (n == 4 && is(3, "acl") && m == "PUT")
        {
            return SetAccessList(request, parts[1], parts[2], occ);
        }
    }
    if (n == 1 && is(0, "batch") && m == "PUT")
    {
        return Batch(request);
    }
    if (n == 1 && is(0, "events") && m == "POST")
    {
        return Events(request);
    }
    if (n == 1 && is(0, "devices") && m == "POST")
    {
        return Devices(request);
    }
    if (n == 2 && is(0, "notifications") && is(1, "users") && m == "PUT")
    {
        return Notify(request);
    }
    // A known path with an unsupported method also ends here, so DELETE on "users/u1" gets a 404
    // rather than a 405.
    return Error(404, kNoSuchEndpoint, "no such endpoint");
}
} // namespace backend

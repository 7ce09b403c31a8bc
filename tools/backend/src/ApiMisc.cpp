// Batches, analytics events, devices, push notifications and the file store.
#include "ApiUtil.h"
#include "Query.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace backend
{
namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecode(const std::string& text, bool plusIsBlank)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else if (plusIsBlank && text[i] == '+')
        {
            out += ' ';
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

// Splits an endpoint (absolute URL or path) into the path and its query parameters.
void SplitEndpoint(const std::string& endpoint, ApiRequest& sub)
{
    std::string rest = endpoint;
    const size_t scheme = rest.find("://");
    if (scheme != std::string::npos)
    {
        const size_t slash = rest.find('/', scheme + 3);
        rest = slash == std::string::npos ? "/" : rest.substr(slash);
    }
    const size_t question = rest.find('?');
    sub.path = PercentDecode(rest.substr(0, question), false);
    if (question == std::string::npos)
    {
        return;
    }
    std::stringstream query(rest.substr(question + 1));
    std::string pair;
    while (std::getline(query, pair, '&'))
    {
        const size_t eq = pair.find('=');
        sub.params.emplace(PercentDecode(pair.substr(0, eq), true),
                           eq == std::string::npos ? std::string()
                                                   : PercentDecode(pair.substr(eq + 1), true));
    }
}

bool SafeSegment(const std::string& segment)
{
    if (segment.empty() || segment[0] == '.')
    {
        return false;
    }
    for (char c : segment)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
        {
            return false;
        }
    }
    return true;
}

bool EndsWith(const std::string& text, const char* tail)
{
    const size_t n = strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}
} // namespace

ApiResponse Api::Batch(const ApiRequest& request)
{
    if (m_batchDepth > 0)
    {
        return Error(400, kBadBatch, "a batch cannot hold a batch");
    }
    // Bodies of batched queries stand as they are, with their unquoted operator names.
    JsonPtr list = ParseRelaxedJson(request.body);
    if (!cJSON_IsArray(list.get()))
    {
        return Error(400, kBadBatch, "a batch is a list of requests");
    }
    if (cJSON_GetArraySize(list.get()) > m_options.maxBatch)
    {
        return Error(400, kBadBatch, "too many requests in one batch");
    }
    JsonPtr results(cJSON_CreateArray());
    ++m_batchDepth;
    for (const cJSON* element = list->child; element != nullptr; element = element->next)
    {
        cJSON* result = cJSON_CreateObject();
        cJSON_AddItemToArray(results.get(), result);
        const std::string method = StringMember(element, "method");
        const std::string endpoint = StringMember(element, "endpoint");
        if ((method != "GET" && method != "POST" && method != "PUT" && method != "DELETE") ||
            endpoint.empty())
        {
            cJSON_AddNumberToObject(result, "code", 400);
            cJSON_AddItemToObject(
                result, "body", ParseJson(ErrorBody(kBadBatch, "method and endpoint are needed")).release());
            continue;
        }
        ApiRequest sub;
        sub.method = method;
        SplitEndpoint(endpoint, sub);
        sub.headers = request.headers;
        sub.headers.erase("content-encoding");
        const cJSON* headers = Member(element, "headers");
        for (const cJSON* h = cJSON_IsObject(headers) ? headers->child : nullptr; h != nullptr; h = h->next)
        {
            if (cJSON_IsString(h))
            {
                sub.headers[Lower(h->string)] = h->valuestring;
            }
        }
        if (const cJSON* body = Member(element, "body"))
        {
            sub.body = cJSON_IsString(body) ? body->valuestring : PrintJson(body);
        }
        const ApiResponse answer = Handle(sub);
        cJSON_AddNumberToObject(result, "code", answer.status);
        if (JsonPtr body = ParseJson(answer.body))
        {
            cJSON_AddItemToObject(result, "body", body.release());
        }
    }
    --m_batchDepth;
    return JsonAnswer(200, results.get());
}

ApiResponse Api::Events(const ApiRequest& request)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    JsonPtr body = ParseJson(request.body);
    if (!cJSON_IsArray(body.get()))
    {
        return Error(400, kBadBody, "events come as a list");
    }
    const int64_t now = NowMs();
    Transaction tx(m_db);
    int count = 0;
    for (const cJSON* e = body->child; e != nullptr; e = e->next, ++count)
    {
        Stmt add(m_db.Handle(), "INSERT INTO events (user_id, body, received_at) VALUES (?, ?, ?)");
        add.Bind(1, caller.userId).Bind(2, PrintJson(e)).Bind(3, now).Run();
    }
    tx.Commit();
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddNumberToObject(out.get(), "count", count);
    return JsonAnswer(201, out.get());
}

ApiResponse Api::Devices(const ApiRequest& request)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    JsonPtr body = ParseJson(request.body);
    const std::string uniqueId = StringMember(body.get(), "uniqueIdentifier");
    const std::string token = StringMember(body.get(), "notificationToken");
    if (uniqueId.empty() || token.empty())
    {
        return Error(400, kBadBody, "uniqueIdentifier and notificationToken are needed");
    }
    const cJSON* enabled = Member(body.get(), "notificationEnable");
    const cJSON* custom = Member(body.get(), "custom");
    const cJSON* metadata = Member(body.get(), "metadata");
    Stmt find(m_db.Handle(), "SELECT 1 FROM devices WHERE user_id = ? AND unique_id = ?");
    find.Bind(1, caller.userId).Bind(2, uniqueId);
    const bool known = find.Step();
    Stmt put(m_db.Handle(),
             "INSERT OR REPLACE INTO devices (user_id, unique_id, service, token, enabled, custom, "
             "metadata, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    put.Bind(1, caller.userId)
        .Bind(2, uniqueId)
        .Bind(3, StringMember(body.get(), "notificationService"))
        .Bind(4, token)
        .Bind(5, static_cast<int64_t>(enabled == nullptr || cJSON_IsTrue(enabled) ? 1 : 0))
        .Bind(6, cJSON_IsObject(custom) ? PrintJson(custom) : std::string("{}"))
        .Bind(7, cJSON_IsObject(metadata) ? PrintJson(metadata) : std::string("{}"))
        .Bind(8, NowMs())
        .Run();
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddBoolToObject(out.get(), "registered", true);
    return JsonAnswer(known ? 200 : 201, out.get());
}

ApiResponse Api::Notify(const ApiRequest& request)
{
    const Caller caller = SessionOf(request);
    if (!caller.valid)
    {
        return NoSession();
    }
    JsonPtr body = ParseJson(request.body);
    const cJSON* userIds = Member(body.get(), "userIds");
    if (!cJSON_IsString(Member(body.get(), "bodyMessage")) || !cJSON_IsArray(userIds))
    {
        return Error(400, kBadBody, "bodyMessage and userIds are needed");
    }
    const std::string message = StringMember(body.get(), "bodyMessage");
    const cJSON* custom = Member(body.get(), "custom");
    int users = 0;
    int devices = 0;
    Transaction tx(m_db);
    for (const cJSON* e = userIds->child; e != nullptr; e = e->next)
    {
        if (!cJSON_IsString(e))
        {
            continue;
        }
        Stmt user(m_db.Handle(), "SELECT 1 FROM users WHERE id = ?");
        user.Bind(1, std::string(e->valuestring));
        if (!user.Step())
        {
            continue;
        }
        ++users;
        Stmt add(m_db.Handle(), "INSERT INTO notifications (user_id, sender_id, message, custom, sent_at) "
                                "VALUES (?, ?, ?, ?, ?)");
        add.Bind(1, std::string(e->valuestring))
            .Bind(2, caller.userId)
            .Bind(3, message)
            .Bind(4, cJSON_IsObject(custom) ? PrintJson(custom) : std::string("{}"))
            .Bind(5, NowMs())
            .Run();
        Stmt count(m_db.Handle(), "SELECT COUNT(*) FROM devices WHERE user_id = ? AND enabled = 1");
        count.Bind(1, std::string(e->valuestring));
        if (count.Step())
        {
            devices += static_cast<int>(count.Int(0));
        }
    }
    tx.Commit();
    JsonPtr out(cJSON_CreateObject());
    cJSON_AddNumberToObject(out.get(), "users", users);
    cJSON_AddNumberToObject(out.get(), "devices", devices);
    return JsonAnswer(200, out.get());
}

ApiResponse Api::File(const ApiRequest& request, const std::vector<std::string>& parts)
{
    if (m_options.filesDir.empty() || parts.size() < 2)
    {
        return Error(404, kFileNotFound, "no such file");
    }
    std::string path = m_options.filesDir;
    for (size_t i = 1; i < parts.size(); ++i)
    {
        if (!SafeSegment(parts[i]))
        {
            return Error(404, kFileNotFound, "no such file");
        }
        path += "/" + parts[i];
    }
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec))
    {
        in.open(path, std::ios::binary);
    }
    if (!in.is_open())
    {
        return Error(404, kFileNotFound, "no such file");
    }
    std::ostringstream content;
    content << in.rdbuf();
    ApiResponse res;
    res.body = content.str();
    const std::string& name = parts.back();
    if (EndsWith(name, ".gz"))
    {
        // Stored compressed: sent as an encoding of the content when the client takes gzip.
        if (request.Header("accept-encoding").find("gzip") != std::string::npos)
        {
            res.headers.emplace_back("Content-Encoding", "gzip");
            res.contentType = "application/octet-stream";
        }
        else
        {
            res.contentType = "application/gzip";
        }
    }
    else if (EndsWith(name, ".json"))
    {
        res.contentType = "application/json";
    }
    else
    {
        res.contentType = "application/octet-stream";
    }
    return res;
}
} // namespace backend

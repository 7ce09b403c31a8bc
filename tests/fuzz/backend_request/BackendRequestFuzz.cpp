// The loopback backend's handling of one request from a logged-in player: any path, matrix
// parameters, headers and body (batches and queries included) answer a status and a JSON
// error or result; nothing crashes. Each input runs on a fresh database that holds the caller,
// another player and a few entities (a running league of both, a chat room, operator mails), so
// that the record rules read what a forged write sends. Input: "METHOD /path", optional "Name: value" header
// lines, then a "----" line and the body.
#include "FuzzInput.h"

#include "Api.h"
#include "ApiUtil.h"
#include "Crypto.h"

#include <cstdlib>

namespace
{
const char* const kToken = "fuzz-session-token";

void Seed(backend::Db& db)
{
    const char* const setup = R"SQL(
INSERT INTO users (id, created_at, updated_at) VALUES ('u1', 1, 1), ('u2', 1, 1);
INSERT INTO auths (kind, auth_id, user_id, secret, created_at, updated_at)
    VALUES ('email', 'a@b.example', 'u2', 'x$y', 1, 1);
INSERT INTO entities (type, id, owner, version, body, acl, created_at, updated_at) VALUES
    ('mainData', 'm1', 'u1', 1, '{"universe":"qa00","XP":5}', NULL, 1, 1),
    ('mainData', 'm2', 'u2', 1, '{"universe":"qa00","XP":9}', NULL, 1, 1),
    ('sharedProfile', 'm2', 'u2', 2, '{"nick":"aaaaaaaaaaaaaaaaaaaaaaaaaa","level":3}',
     '{"read":{"user":["ALL"],"groups":[]},"rw":{"user":[],"groups":[]},"admin":{"user":[],"groups":[]}}', 1, 1),
    ('LEAGUE', 'l1', 'u2', 1, '{"state":1,"day":0,"start":1,"creator":"u2","players":[{"pId":"u2","dId":"m2"},{"pId":"u1","dId":"m1"}],"exited":[false,false],"results":[[{"r":"0,0,0,0"},{"r":"1,0,1,0"}],[{"r":"0,0,0,0"},{"r":"0,0,0,0"}]],"hours":[[-1,1],[1,-1]],"strikes":[{"matchsWon":1,"lastStrike":[2]},{}]}',
     '{"read":{"user":["ALL"],"groups":[]},"rw":{"user":["ALL"],"groups":[]},"admin":{"user":["ALL"],"groups":[]}}', 1, 1),
    ('chat', 'c1', 'u2', 1, '{"universe":"qa00","messages":[[1,"aaaaaaaaaaaaaaaaaaaaaaaaaa","hola","u2","m2"],"x",[9e300]]}',
     '{"read":{"user":["ALL"],"groups":[]},"rw":{"user":["ALL"],"groups":[]},"admin":{"user":["ALL"],"groups":[]}}', 1, 1),
    ('internalMailOCC', 'mails-qa00', '', 1, '{"universe":"qa00","mails":[{"id":3,"gifts":"5001,1,9999"}]}', NULL, 1, 1);
)SQL";
    if (!db.Exec(setup))
        abort();
    backend::Stmt session(db.Handle(),
                          "INSERT INTO sessions (digest, user_id, created_at, expires_at) VALUES (?, 'u1', 1, ?)");
    session.Bind(1, backend::Sha256Hex(kToken)).Bind(2, backend::Api::NowMs() + 3600000);
    if (!session.Run())
        abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> parts = fuzzsupport::Parts(fuzzsupport::Text(data, size));
    backend::ApiRequest request;
    const std::string& head = parts[0];
    size_t lineEnd = head.find('\n');
    const std::string first = head.substr(0, lineEnd);
    const size_t space = first.find(' ');
    request.method = first.substr(0, space);
    std::string target = space == std::string::npos ? "/" : first.substr(space + 1);
    const size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos)
    {
        // One parameter per "&"-separated pair, undecoded.
        std::string rest = target.substr(question + 1);
        size_t start = 0;
        while (start <= rest.size())
        {
            size_t amp = rest.find('&', start);
            const std::string pair = rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            const size_t eq = pair.find('=');
            request.params.emplace(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
            if (amp == std::string::npos)
                break;
            start = amp + 1;
        }
    }
    request.headers["corvane-app-id"] = backend::Options().appId;
    request.headers["corvane-session-token"] = kToken;
    while (lineEnd != std::string::npos)
    {
        const size_t next = head.find('\n', lineEnd + 1);
        const std::string line = head.substr(lineEnd + 1, next == std::string::npos ? std::string::npos : next - lineEnd - 1);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[backend::Lower(line.substr(0, colon))] =
                line.substr(colon + 1 + (colon + 1 < line.size() && line[colon + 1] == ' ' ? 1 : 0));
        lineEnd = next;
    }
    for (size_t i = 1; i < parts.size(); ++i)
        request.body += (i > 1 ? "\n----\n" : "") + parts[i];

    backend::Options options;
    backend::Db db;
    std::string error;
    if (!db.Open(":memory:", error))
        abort();
    Seed(db);
    backend::Api api(options, db);
    const backend::ApiResponse answer = api.Handle(request);
    if (answer.status < 200 || answer.status > 599)
        abort();
    return 0;
}

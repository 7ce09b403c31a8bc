// kestrova-backend: the hosted backend's REST API on 127.0.0.1, data in SQLite.
#include "Api.h"
#include "ApiUtil.h"
#include "Compression.h"
#include "ConnectionThreads.h"
#include "Db.h"
#include "Options.h"
#include "Seed.h"

#include <httplib.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace
{
int64_t MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The outbox is made when missing, so that the first mailed code finds it; one that cannot be
// written stops the start instead of failing every code request later.
bool MakeOutbox(const std::string& dir, std::string& error)
{
    std::error_code failed;
    if (std::filesystem::exists(dir, failed) && !std::filesystem::is_directory(dir, failed))
    {
        error = "a file is in the way";
        return false;
    }
    std::filesystem::create_directories(dir, failed);
    if (failed)
    {
        error = failed.message();
        return false;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0)
    {
        error = strerror(errno);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    backend::Options options;
    std::string error;
    bool help = false;
    if (!backend::ParseOptions(argc, argv, options, error, help))
    {
        fprintf(stderr, "kestrova-backend: %s\n%s", error.c_str(), backend::UsageText());
        return 2;
    }
    if (help)
    {
        fputs(backend::UsageText(), stdout);
        return 0;
    }

    if (!options.outboxDir.empty() && !MakeOutbox(options.outboxDir, error))
    {
        fprintf(stderr, "kestrova-backend: --outbox %s: cannot make the directory: %s; not started\n",
                options.outboxDir.c_str(), error.c_str());
        return 1;
    }

    // Termination signals are taken by the watcher thread only; every other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    backend::Db db;
    if (!db.Open(options.db, error))
    {
        fprintf(stderr, "kestrova-backend: cannot open %s: %s\n", options.db.c_str(), error.c_str());
        return 1;
    }
    // Public configuration comes from files only, and a changed file replaces what is stored:
    // players never write it. A seed of a public type is that type's file.
    std::map<std::string, std::string> publicFiles = {{"appConfig", options.appConfigFile},
                                                      {"serversConfig", options.serversConfigFile}};
    for (const auto& seed : options.seeds)
    {
        if (options.publicTypes.count(seed.first) != 0)
        {
            publicFiles[seed.first] = seed.second;
        }
        else if (!backend::SeedEntity(db, seed.first, seed.second, error))
        {
            fprintf(stderr, "kestrova-backend: --seed %s: %s\n", seed.first.c_str(), error.c_str());
            return 1;
        }
    }
    if (!options.sampleEventsFile.empty() &&
        !backend::SeedSampleEvents(db, options.sampleEventsFile, backend::Api::NowMs(), error))
    {
        fprintf(stderr, "kestrova-backend: --sample-events: %s\n", error.c_str());
        return 1;
    }
    backend::Api api(options, db);
    for (const auto& config : publicFiles)
    {
        if (!config.second.empty() && !api.LoadPublicEntity(config.first, config.second, error))
        {
            fprintf(stderr, "kestrova-backend: %s: %s\n", config.first.c_str(), error.c_str());
            return 1;
        }
    }
    if (!api.LoadRuleSettings(error))
    {
        fprintf(stderr, "kestrova-backend: --design: %s\n", error.c_str());
        return 1;
    }
    std::mutex apiMutex;
    std::atomic<int64_t> lastRequest(MonotonicMs());

    httplib::Server server;
    const int threads = options.threads;
    server.new_task_queue = [threads]
    { return new backend::ConnectionThreads(static_cast<size_t>(threads), backend::kMaxConnections); };
    server.set_keep_alive_max_count(100000);
    // Answers go out at once instead of waiting on the peer's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(32 * 1024 * 1024);
    // Not the library's port sharing (SO_REUSEPORT): a second backend on a taken port would split
    // the connections between two databases. A port left in TIME_WAIT may be taken again.
    server.set_socket_options(
        [](socket_t sock)
        {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        });

    // Serves one request whose body has been read.
    auto serve = [&](const httplib::Request& req, httplib::Response& res, std::string body)
    {
        lastRequest = MonotonicMs();
        backend::ApiRequest request;
        request.method = req.method;
        request.path = req.path;
        request.params = req.params;
        for (const auto& header : req.headers)
        {
            request.headers[backend::Lower(header.first)] = header.second;
        }
        request.body = std::move(body);
        request.bodyWasCompressed = backend::IsCompressedEncoding(req.get_header_value("Content-Encoding"));
        backend::ApiResponse answer;
        {
            std::lock_guard<std::mutex> lock(apiMutex);
            answer = api.Handle(request);
        }
        res.status = answer.status;
        for (const auto& header : answer.headers)
        {
            res.set_header(header.first.c_str(), header.second);
        }
        if (answer.status == 204)
        {
            return;
        }
        if (answer.contentType != "application/json")
        {
            res.set_content(answer.body, answer.contentType.c_str());
            return;
        }
        std::string packed;
        if (answer.body.size() >= backend::kCompressMinBytes &&
            backend::AcceptsGzip(req.get_header_value("Accept-Encoding")) && backend::Gzip(answer.body, packed))
        {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(packed, backend::kJsonContentType);
            return;
        }
        res.set_content(answer.body, backend::kJsonContentType);
    };
    // A compressed body is inflated as it arrives and refused once it passes the limit, so a
    // small body cannot make the backend hold a huge one.
    auto withBody = [&](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader)
    {
        const bool compressed = backend::IsCompressedEncoding(req.get_header_value("Content-Encoding"));
        const size_t limit = static_cast<size_t>(options.maxInflatedBytes);
        std::string body;
        bool tooLarge = false;
        const bool read = reader(
            [&](const char* data, size_t length)
            {
                if (compressed && body.size() + length > limit)
                {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
        if (tooLarge || !read)
        {
            lastRequest = MonotonicMs();
            // The rest of the body is never read: the connection ends with this answer.
            res.set_header("Connection", "close");
            const backend::ApiResponse refused =
                tooLarge ? backend::Error(400, backend::kCompressedTooLarge,
                                          "compressed body too large once inflated; send it uncompressed")
                         : backend::Error(400, backend::kBadBody, "the body could not be read or inflated");
            res.status = refused.status;
            res.set_content(refused.body, backend::kJsonContentType);
            return;
        }
        serve(req, res, std::move(body));
    };
    auto withoutBody = [&](const httplib::Request& req, httplib::Response& res) { serve(req, res, std::string()); };
    server.Get(".*", withoutBody);
    server.Post(".*", withBody);
    server.Put(".*", withBody);
    // A DELETE is read as one with a body only when it announces a length.
    server.Delete(".*", withBody);
    server.Delete(".*", withoutBody);

    int port = options.port;
    errno = 0;
    if (port == 0)
    {
        port = server.bind_to_any_port("127.0.0.1");
    }
    else if (!server.bind_to_port("127.0.0.1", port))
    {
        port = -1;
    }
    if (port <= 0)
    {
        if (errno == EADDRINUSE)
        {
            fprintf(stderr, "kestrova-backend: port %d of 127.0.0.1 is taken (by another backend?); not started\n",
                    options.port);
        }
        else
        {
            fprintf(stderr, "kestrova-backend: cannot listen on 127.0.0.1:%d: %s\n", options.port, strerror(errno));
        }
        return 1;
    }
    if (!backend::WidenListenQueue(port))
    {
        fprintf(stderr, "kestrova-backend: the listening socket of port %d was not found; its queue stays short\n", port);
    }
    printf("kestrova-backend listening on 127.0.0.1:%d\n", port);
    fflush(stdout);

    std::atomic<bool> serving(true);
    const int64_t started = MonotonicMs();
    std::thread watcher(
        [&]
        {
            while (serving)
            {
                timespec wait{0, 200 * 1000 * 1000};
                const int sig = sigtimedwait(&stopSignals, nullptr, &wait);
                const int64_t now = MonotonicMs();
                if (sig > 0)
                {
                    break;
                }
                if (options.maxLifetime > 0 && now - started >= options.maxLifetime * 1000)
                {
                    fprintf(stderr, "kestrova-backend: lifetime over\n");
                    break;
                }
                if (options.idleTimeout > 0 && now - lastRequest >= options.idleTimeout * 1000)
                {
                    fprintf(stderr, "kestrova-backend: idle, stopping\n");
                    break;
                }
            }
            // A stop asked for before the listen loop has started would be lost (the server
            // only stops a running loop), so it waits for the loop or for listen to fail.
            while (serving && !server.is_running())
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            server.stop();
        });
    server.listen_after_bind();
    serving = false;
    watcher.join();
    return 0;
}

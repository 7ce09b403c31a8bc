// The backend client: non-blocking HTTP over libcurl's multi interface. Requests start at once
// and their answers reach the listeners inside update(), on the calling thread.
#pragma once

#include "BraskCoreLib/BraskListener.h"
#include "BraskCoreLib/TBraskRequest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BraskCoreLib
{
class BraskCore
{
public:
    // Creates the client (once; later calls keep the first one and return true).
    // reuseConnections: keep connections open between requests.
    // maxConnectionsPerHost: parallel connections to one host (more requests wait inside libcurl).
    // caBundle: certificate bundle file; when it does not exist the system's store is used.
    // Peer and host verification are always on.
    static bool init(bool reuseConnections, int maxConnectionsPerHost, const std::string& caBundle);
    // The client, or null before init and after destroy.
    static BraskCore* getSingleton();

    // Header lines ("Name:value") added to every later request.
    void setDefaultHeaders(const std::vector<std::string>& headers);
    const std::vector<std::string>& getDefaultHeaders() const;

    // Starts one request and returns its job id at once (ids start at 1 and only grow).
    // The listener hears of it exactly once, inside a later update(); it may be null.
    uint32_t request(BraskListener* listener, const TBraskRequest& request, const std::string& body);

    // Moves the transfers on without blocking and delivers the finished answers.
    void update();

    // Jobs started and not answered yet.
    size_t pendingJobs() const;

    // Drops every unanswered job without answering it and deletes the client. Called from
    // inside onResponse it takes effect when update() returns; no further answer is delivered.
    void destroy();

    // Connect time-out in seconds used for every request (capped by the request's own time-out).
    static constexpr int kConnectTimeoutSeconds = 10;
    static constexpr int kDefaultTimeoutSeconds = 20;
    static constexpr int64_t kDefaultMaxResponseBytes = 32LL * 1024 * 1024;

    struct Impl;

private:
    BraskCore();
    ~BraskCore();
    BraskCore(const BraskCore&) = delete;
    BraskCore& operator=(const BraskCore&) = delete;

    std::unique_ptr<Impl> m_impl;
};
} // namespace BraskCoreLib

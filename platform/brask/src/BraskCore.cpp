/*
 * Keeps each request as a heap-allocated Job tied to one libcurl easy handle, and drives the
 * handles through a single multi handle. request() builds the Job and adds its handle, while
 * network progress, retries and answers happen in update(). Jobs that cannot be set up wait in a
 * second list, so their failure also arrives through update() and not from inside request().
 * Listeners may call back into the client while being answered: a nested update() does nothing,
 * and a destroy() waits until the running update() has finished. No lock guards this state, so its
 * calls belong on one thread.
 */
#include "BraskCoreLib/BraskCore.h"

#include "BraskLog.h"
#include "Gzip.h"

#include <curl/curl.h>

#include <sstream>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

namespace BraskCoreLib
{
namespace
{
BraskCore* s_instance = nullptr;

// Stays at one heap address for its whole life, because libcurl holds pointers to it and to its
// sentBody.
struct Job
{
    uint32_t id = 0;
    BraskListener* listener = nullptr;
    TBraskRequest request;
    std::string sentBody;
    std::string response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    int attemptsLeft = 0;
    // Set when the job failed before any transfer started; answered in the next update().
    CURLcode setupError = CURLE_OK;
};

// libcurl calls this for each decoded chunk. Returning less than n makes it abort the transfer
// with CURLE_WRITE_ERROR. An exact fit passes: with a limit of 100 and 90 bytes held, a chunk of
// 10 is taken and one of 11 aborts.
size_t writeResponse(char* data, size_t size, size_t count, void* user)
{
    Job* job = static_cast<Job*>(user);
    const size_t n = size * count;
    const int64_t limit =
        job->request.maxResponseBytes > 0 ? job->request.maxResponseBytes : BraskCore::kDefaultMaxResponseBytes;
    // Decoded bytes: the limit holds for an answer that inflates too.
    if (static_cast<int64_t>(job->response.size()) + static_cast<int64_t>(n) > limit)
    {
        // The partial answer is dropped and its memory given back, so the listener gets an empty
        // body with the error.
        job->response.clear();
        job->response.shrink_to_fit();
        return 0;
    }
    job->response.append(data, n);
    return n;
}

bool fileExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

struct BraskCore::Impl
{
    CURLM* multi = nullptr;
    bool reuseConnections = true;
    std::string caBundle;
    std::vector<std::string> defaultHeaders;
    // Owns the unanswered jobs, including those also listed in failedAtStart, which must therefore
    // not delete them.
    std::unordered_map<uint32_t, Job*> jobs;
    // Jobs that could not start: answered with their error in the next update().
    std::vector<Job*> failedAtStart;
    uint32_t nextJobId = 1;
    bool inUpdate = false;
    bool destroyRequested = false;

    CURLcode setupTransfer(Job& job);
    void releaseTransfer(Job& job);
    void deliver(Job* job, int transportError, long status);
};

// On an error the handle and header list may already exist; they stay in the job until
// releaseTransfer frees them.
CURLcode BraskCore::Impl::setupTransfer(Job& job)
{
    const TBraskRequest& req = job.request;
    job.easy = curl_easy_init();
    if (job.easy == nullptr)
    {
        return CURLE_FAILED_INIT;
    }
    CURL* h = job.easy;
    curl_easy_setopt(h, CURLOPT_URL, req.url.c_str());
    // Lets update() get from a finished handle back to its job.
    curl_easy_setopt(h, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeResponse);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &job);
    // Keeps libcurl from using signals for its time-outs, which would disturb a process with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");

    // A time-out of 0 becomes 20 with a connect limit of 10; a time-out of 5 also lowers the
    // connect limit to 5.
    const long timeout = req.timeout > 0 ? req.timeout : kDefaultTimeoutSeconds;
    curl_easy_setopt(h, CURLOPT_TIMEOUT, timeout);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT,
                     timeout < kConnectTimeoutSeconds ? timeout : kConnectTimeoutSeconds);

    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (fileExists(caBundle))
    {
        curl_easy_setopt(h, CURLOPT_CAINFO, caBundle.c_str());
    }
    if (!reuseConnections)
    {
        curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    }
    if (req.acceptCompressed != 0)
    {
        // Every encoding this libcurl can decode; the body reaches the listener decoded.
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    }

    for (const std::string& line : defaultHeaders)
    {
        job.headers = curl_slist_append(job.headers, line.c_str());
    }
    for (const std::string& line : req.headers)
    {
        job.headers = curl_slist_append(job.headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before bodies.
    job.headers = curl_slist_append(job.headers, "Expect:");
    if (req.compressed && !job.sentBody.empty())
    {
        job.headers = curl_slist_append(job.headers, "Content-Encoding: gzip");
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, job.headers);

    const bool hasBody = !job.sentBody.empty();
    switch (req.method)
    {
    case TBraskRequest::kGet:
        if (hasBody)
        {
            // The body options set below would turn the request into a POST; the custom verb keeps
            // it a GET.
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "GET");
        }
        else
        {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
            // Redirects are followed for a GET without a body only; other requests hand the 3xx
            // status to the listener.
            curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        }
        break;
    case TBraskRequest::kPost:
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        break;
    case TBraskRequest::kDelete:
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    case TBraskRequest::kPut:
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    default:
        return CURLE_BAD_FUNCTION_ARGUMENT;
    }
    // POST and PUT set the body options even when the body is empty, so that libcurl sends zero
    // bytes instead of asking its read callback for data.
    const bool sendsBody = hasBody || req.method == TBraskRequest::kPost || req.method == TBraskRequest::kPut;
    if (sendsBody)
    {
        // The explicit size is needed because a gzip body can contain zero bytes. libcurl does not
        // copy the data, so sentBody must stay unchanged until the handle is released.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.sentBody.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, job.sentBody.data());
    }
    return CURLE_OK;
}

void BraskCore::Impl::releaseTransfer(Job& job)
{
    if (job.easy != nullptr)
    {
        // The handle leaves the multi handle before its cleanup, and the header list is freed last
        // because the handle still refers to it.
        curl_multi_remove_handle(multi, job.easy);
        curl_easy_cleanup(job.easy);
        job.easy = nullptr;
    }
    curl_slist_free_all(job.headers);
    job.headers = nullptr;
}

void BraskCore::Impl::deliver(Job* job, int transportError, long status)
{
    // The job is gone before the listener runs, so it may start new requests from onResponse.
    std::unique_ptr<Job> owned(job);
    // Only the map entry goes here; owned keeps the Job itself alive until the listener has
    // returned.
    jobs.erase(job->id);
    releaseTransfer(*job);
    if (job->listener != nullptr)
    {
        std::istringstream body(std::move(job->response));
        job->listener->onResponse(job->id, transportError, status, body);
    }
}

BraskCore::BraskCore() : m_impl(new Impl) {}

BraskCore::~BraskCore()
{
    for (auto& entry : m_impl->jobs)
    {
        m_impl->releaseTransfer(*entry.second);
        delete entry.second;
    }
    m_impl->jobs.clear();
    m_impl->failedAtStart.clear();
    if (m_impl->multi != nullptr)
    {
        curl_multi_cleanup(m_impl->multi);
    }
    curl_global_cleanup();
}

bool BraskCore::init(bool reuseConnections, int maxConnectionsPerHost, const std::string& caBundle)
{
    if (s_instance != nullptr)
    {
        return true;
    }
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    {
        braskLog("libcurl could not be initialised");
        return false;
    }
    BraskCore* core = new BraskCore();
    core->m_impl->multi = curl_multi_init();
    if (core->m_impl->multi == nullptr)
    {
        braskLog("libcurl multi handle could not be created");
        delete core;
        return false;
    }
    core->m_impl->reuseConnections = reuseConnections;
    core->m_impl->caBundle = caBundle;
    if (maxConnectionsPerHost > 0)
    {
        // Zero or a negative count leaves libcurl's own setting, which has no limit.
        curl_multi_setopt(core->m_impl->multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                          static_cast<long>(maxConnectionsPerHost));
    }
    if (!caBundle.empty() && !fileExists(caBundle))
    {
        braskLog("certificate bundle %s not found; using the system store", caBundle.c_str());
    }
    s_instance = core;
    return true;
}

BraskCore* BraskCore::getSingleton()
{
    return s_instance;
}

void BraskCore::setDefaultHeaders(const std::vector<std::string>& headers)
{
    m_impl->defaultHeaders = headers;
}

const std::vector<std::string>& BraskCore::getDefaultHeaders() const
{
    return m_impl->defaultHeaders;
}

uint32_t BraskCore::request(BraskListener* listener, const TBraskRequest& request, const std::string& body)
{
    Job* job = new Job;
    job->id = m_impl->nextJobId++;
    // After 4294967295 the counter wraps to 0 and is moved on to 1, so 0 is not handed out as an
    // id.
    if (m_impl->nextJobId == 0)
    {
        m_impl->nextJobId = 1;
    }
    job->listener = listener;
    job->request = request;
    // Counts extra attempts, not the first one: retries = 2 allows up to three transfers.
    job->attemptsLeft = request.retries > 0 ? request.retries : 0;
    if (request.compressed && !body.empty())
    {
        if (!gzipCompress(body, job->sentBody))
        {
            // Sent as it is rather than not at all.
            job->request.compressed = false;
            job->sentBody = body;
        }
    }
    else
    {
        job->sentBody = body;
    }
    m_impl->jobs[job->id] = job;

    job->setupError = m_impl->setupTransfer(*job);
    if (job->setupError == CURLE_OK && curl_multi_add_handle(m_impl->multi, job->easy) != CURLM_OK)
    {
        job->setupError = CURLE_FAILED_INIT;
    }
    if (job->setupError != CURLE_OK)
    {
        m_impl->failedAtStart.push_back(job);
    }
    return job->id;
}

void BraskCore::update()
{
    Impl& impl = *m_impl;
    if (impl.inUpdate)
    {
        return;
    }
    impl.inUpdate = true;

    struct Finished
    {
        Job* job;
        int error;
        long status;
    };
    // Results are copied out before any job is touched, because a libcurl message is no longer
    // valid once its handle is removed.
    std::vector<Finished> finished;
    for (Job* job : impl.failedAtStart)
    {
        finished.push_back({job, job->setupError, 0});
    }
    // Emptied before delivery, so a request that a listener starts and that fails at once waits
    // for the next update().
    impl.failedAtStart.clear();

    int running = 0;
    curl_multi_perform(impl.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl.multi, &left))
    {
        if (msg->msg != CURLMSG_DONE)
        {
            continue;
        }
        Job* job = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
        if (job == nullptr)
        {
            continue;
        }
        const CURLcode result = msg->data.result;
        long status = 0;
        curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
        finished.push_back({job, static_cast<int>(result), status});
    }

    for (const Finished& f : finished)
    {
        if (impl.destroyRequested)
        {
            // Jobs not reached here are still in the jobs map, and the destructor frees them.
            break;
        }
        Job* job = f.job;
        // A write error is not retried, since an answer over the limit would most likely exceed it
        // again; a setup failure has no working transfer to repeat. An HTTP error status is not a
        // transport error, so it is delivered straight away.
        if (f.error != CURLE_OK && f.error != CURLE_WRITE_ERROR && job->setupError == CURLE_OK &&
            job->attemptsLeft > 0)
        {
            // Another attempt on the same handle: the options stay, the answer starts over.
            --job->attemptsLeft;
            job->response.clear();
            curl_multi_remove_handle(impl.multi, job->easy);
            if (curl_multi_add_handle(impl.multi, job->easy) == CURLM_OK)
            {
                continue;
            }
        }
        impl.deliver(job, f.error, f.status);
    }

    // Cleared first, or destroy() would only set its flag again. After destroy() the object is
    // deleted, so nothing may follow that call.
    impl.inUpdate = false;
    if (impl.destroyRequested)
    {
        destroy();
    }
}

size_t BraskCore::pendingJobs() const
{
    return m_impl->jobs.size();
}

void BraskCore::destroy()
{
    if (m_impl->inUpdate)
    {
        m_impl->destroyRequested = true;
        return;
    }
    if (s_instance == this)
    {
        s_instance = nullptr;
    }
    delete this;
}
} // namespace BraskCoreLib

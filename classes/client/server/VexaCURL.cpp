/*
 * Runs blocking HTTP requests with libcurl. A request takes a handle with the shared limits from
 * NewHandle, adds its own options, performs and frees it; PUT and POST meet in SendBody, their
 * JSON forms first becoming text in SendJSON. Answers arrive through the two write callbacks, into
 * a string or a growing C-heap block. Startup belongs before the first request and Shutdown after
 * the last. Success means that the transfer finished: a status such as 404 still counts, unless
 * GetBinary is told to fail on it.
 */
#include "server/VexaCURL.h"

#include <cjson/cJSON.h>
#include <curl/curl.h>

#include <cstdlib>
#include <cstring>

namespace
{
// Read when a handle is made, so a change does not touch a running transfer.
long s_connectTimeout = VexaCURL::kConnectTimeoutSeconds;
long s_totalTimeout = VexaCURL::kTotalTimeoutSeconds;

CURL* NewHandle(const std::string& url)
{
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
    {
        return nullptr;
    }
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, s_connectTimeout);
    // Covers the whole transfer, connecting included, so a long download must also fit in it.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, s_totalTimeout);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets have their own list; this one stops a redirect to another scheme.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    return handle;
}

// Sends a body with the given method and content type; the answer is ignored.
bool SendBody(const char* method, bool post, const std::string& body, const char* contentType,
              const std::string& url)
{
    CURL* handle = NewHandle(url);
    if (handle == nullptr)
    {
        return false;
    }
    std::string ignored;
    // libcurl keeps only the pointer to this list, so it is freed after the transfer.
    curl_slist* headers = curl_slist_append(nullptr, contentType);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    if (post)
    {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
    }
    else
    {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method);
    }
    // The explicit size lets the body hold zero bytes. POSTFIELDS does not copy, so body must live
    // until the transfer ends.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    // Without a callback libcurl would write the answer to standard output.
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &VexaCURL::CurlWriteStringCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &ignored);
    const CURLcode rc = curl_easy_perform(handle);
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    return rc == CURLE_OK;
}

bool SendJSON(bool post, const cJSON* json, const std::string& url)
{
    if (json == nullptr)
    {
        return false;
    }
    char* text = cJSON_Print(json);
    if (text == nullptr)
    {
        return false;
    }
    const bool ok = SendBody("PUT", post, text, "Content-Type: application/json", url);
    cJSON_free(text);
    return ok;
}
} // namespace

void VexaCURL::SetTimeouts(long connectSeconds, long totalSeconds)
{
    // To libcurl zero means its default or no limit at all, so it is not passed on. SetTimeouts(0,
    // 60) changes the total alone.
    if (connectSeconds > 0)
    {
        s_connectTimeout = connectSeconds;
    }
    if (totalSeconds > 0)
    {
        s_totalTimeout = totalSeconds;
    }
}

bool VexaCURL::Startup()
{
    return curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
}

void VexaCURL::Shutdown()
{
    curl_global_cleanup();
}

size_t VexaCURL::CurlWriteStringCallback(char* data, size_t size, size_t count, void* user)
{
    // The data has no terminator, so the length counts. Returning anything but the full size would
    // abort the transfer.
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t VexaCURL::CurlWriteBinaryCallback(char* data, size_t size, size_t count, void* user)
{
    TBinaryData& buffer = *static_cast<TBinaryData*>(user);
    const size_t n = size * count;
    // With chunks of 1000 bytes the first gives a capacity of 4000; the fourth reaches 3000 + 1000
    // >= 4000 and grows it to 16000.
    if (buffer.length + n >= buffer.capacity)
    {
        // Grow to four times what is needed, so that a long download reallocates rarely.
        const size_t capacity = 4 * (buffer.length + n);
        unsigned char* grown = static_cast<unsigned char*>(malloc(capacity));
        if (grown == nullptr)
        {
            return 0; // libcurl stops the transfer with a write error.
        }
        if (buffer.bytes != nullptr && buffer.length > 0)
        {
            memcpy(grown, buffer.bytes, buffer.length);
        }
        // A block the caller passes in must come from malloc, as it may be freed here.
        free(buffer.bytes);
        buffer.bytes = grown;
        buffer.capacity = capacity;
    }
    memcpy(buffer.bytes + buffer.length, data, n);
    buffer.length += n;
    return n;
}

bool VexaCURL::GetData(const std::string& url, std::string& text, bool followRedirects)
{
    CURL* handle = NewHandle(url);
    if (handle == nullptr)
    {
        return false;
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &VexaCURL::CurlWriteStringCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &text);
    if (followRedirects)
    {
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    }
    const CURLcode rc = curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    return rc == CURLE_OK;
}

cJSON* VexaCURL::GetJSON(const std::string& url)
{
    std::string text;
    // Redirects are not followed, so the body of a redirect answer is what gets parsed.
    if (!GetData(url, text, false))
    {
        return nullptr;
    }
    return cJSON_Parse(text.c_str());
}

int VexaCURL::GetBinary(const std::string& url, TBinaryData& data, bool followRedirects, bool failOnError)
{
    CURL* handle = NewHandle(url);
    if (handle == nullptr)
    {
        return -1;
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &VexaCURL::CurlWriteBinaryCallback);
    // Bytes are added after what data already holds. A failed transfer may leave a block there
    // that still has to be freed.
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &data);
    if (followRedirects)
    {
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    }
    if (failOnError)
    {
        // Status codes of 400 and up then give -1; otherwise the error page is stored as data.
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    }
    const CURLcode rc = curl_easy_perform(handle);
    curl_off_t downloaded = 0;
    // Must be asked before the cleanup; it counts this transfer, not what data held before.
    curl_easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &downloaded);
    curl_easy_cleanup(handle);
    return rc == CURLE_OK ? static_cast<int>(downloaded) : -1;
}

bool VexaCURL::PutData(const std::string& body, const std::string& url)
{
    return SendBody("PUT", false, body, "Content-Type: text/plain", url);
}

bool VexaCURL::PutJSON(const cJSON* json, const std::string& url)
{
    return SendJSON(false, json, url);
}

bool VexaCURL::PostData(const std::string& body, const std::string& url)
{
    return SendBody("POST", true, body, "Content-Type: text/plain", url);
}

bool VexaCURL::PostJSON(const cJSON* json, const std::string& url)
{
    return SendJSON(true, json, url);
}

bool VexaCURL::DeleteData(const std::string& url)
{
    CURL* handle = NewHandle(url);
    if (handle == nullptr)
    {
        return false;
    }
    std::string ignored;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/plain");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "DELETE");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &VexaCURL::CurlWriteStringCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &ignored);
    const CURLcode rc = curl_easy_perform(handle);
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    return rc == CURLE_OK;
}

std::string VexaCURL::EasyScape(const std::string& text)
{
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
    {
        return std::string();
    }
    std::string out;
    // Reserved characters are escaped too: "a/b" becomes "a%2Fb", so pass one component, not a
    // whole URL.
    char* escaped = curl_easy_escape(handle, text.data(), static_cast<int>(text.size()));
    if (escaped != nullptr)
    {
        out = escaped;
        curl_free(escaped);
    }
    curl_easy_cleanup(handle);
    return out;
}

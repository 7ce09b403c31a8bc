// Blocking HTTP helpers over libcurl's easy interface, for callers outside the backend client
// library. Each call makes and frees its own handle; every transfer has connect and total
// time-outs and verifies TLS peers.
#pragma once

#include <cstddef>
#include <string>

struct cJSON;

class VexaCURL
{
public:
    // Receive buffer of GetBinary. bytes is a block from the C heap that the caller frees.
    struct TBinaryData
    {
        unsigned char* bytes = nullptr;
        size_t length = 0;
        size_t capacity = 0;
    };

    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kTotalTimeoutSeconds = 30;
    // Time-outs of every later transfer (seconds; values below 1 keep the current ones).
    static void SetTimeouts(long connectSeconds, long totalSeconds);

    static bool Startup();
    static void Shutdown();

    // GET; the body is appended to text.
    static bool GetData(const std::string& url, std::string& text, bool followRedirects);
    // GET and parse; null when the transfer failed or the body is not JSON. The caller deletes it.
    static cJSON* GetJSON(const std::string& url);
    // GET into data; the bytes received, or -1 when the transfer failed.
    static int GetBinary(const std::string& url, TBinaryData& data, bool followRedirects, bool failOnError);

    static bool PutData(const std::string& body, const std::string& url);
    static bool PutJSON(const cJSON* json, const std::string& url);
    static bool PostData(const std::string& body, const std::string& url);
    static bool PostJSON(const cJSON* json, const std::string& url);
    static bool DeleteData(const std::string& url);

    // The text percent-encoded as a URL component; empty when escaping failed.
    static std::string EasyScape(const std::string& text);

    // libcurl write callbacks (text and binary receivers).
    static size_t CurlWriteStringCallback(char* data, size_t size, size_t count, void* user);
    static size_t CurlWriteBinaryCallback(char* data, size_t size, size_t count, void* user);
};

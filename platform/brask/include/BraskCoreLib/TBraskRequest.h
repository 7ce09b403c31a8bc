// One HTTP request as the game hands it to BraskCore::request. Plain value, copyable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BraskCoreLib
{
struct TBraskRequest
{
    // Not GET, POST... : system headers define some of those names as macros.
    enum EMethod : int32_t
    {
        kGet = 0,
        kPost = 1,
        kDelete = 2,
        kPut = 3,
    };

    int32_t method = kGet;
    // Absolute URL.
    std::string url;
    // Extra header lines ("Name:value"), sent after the default headers.
    std::vector<std::string> headers;
    // Not 0: the answer may come compressed (gzip and the other encodings libcurl decodes).
    int32_t acceptCompressed = 1;
    // Whole-transfer time-out in seconds; 0 or less takes the library's default (20).
    int32_t timeout = 20;
    // Extra attempts after a transport error before the failure is reported.
    int32_t retries = 0;
    // The body goes out gzip-compressed, with "Content-Encoding: gzip".
    bool compressed = false;
    // Largest answer body taken, counted as it arrives and after decoding (a small compressed
    // answer may inflate to a huge one); 0 or less takes the library's default (32 MiB). A
    // larger answer stops at the limit and fails with the transport error CURLE_WRITE_ERROR (23).
    int64_t maxResponseBytes = 0;
};
} // namespace BraskCoreLib

// Answer compression of the backend. cpp-httplib would compress every JSON answer (with Brotli
// at its highest quality: about 1 ms for a 59-byte reply), so answers go out under a JSON type
// it leaves alone, and the backend gzips only answers large enough to gain from it.
#pragma once

#include <string>

namespace backend
{
// Below this an answer goes out as it is (bench/backend_compression_bench.cpp measures it).
const size_t kCompressMinBytes = 1024;

// The content type JSON answers go out with.
const char* const kJsonContentType = "application/json; charset=utf-8";

// True when the client's Accept-Encoding takes gzip (and does not refuse it with q=0).
bool AcceptsGzip(const std::string& acceptEncoding);

// The gzip form of text (zlib's default level); false on a zlib failure.
bool Gzip(const std::string& text, std::string& out);

// True when a request body in this Content-Encoding arrives inflated (gzip, deflate, br).
bool IsCompressedEncoding(const std::string& contentEncoding);
} // namespace backend

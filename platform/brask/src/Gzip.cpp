/*
 * Compresses a whole string into a gzip stream with a single deflate call.
 */
#include "Gzip.h"

#include <zlib.h>

namespace BraskCoreLib
{
bool gzipCompress(const std::string& in, std::string& out)
{
    z_stream zs{};
    // 15 window bits + 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        return false;
    }
    // One Z_FINISH call is sure to complete only with room for the worst case, which deflateBound
    // gives.
    out.resize(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const uLong produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
    {
        return false;
    }
    // Cuts the buffer from its worst-case size to the bytes written.
    out.resize(produced);
    return true;
}
} // namespace BraskCoreLib

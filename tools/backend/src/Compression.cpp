/*
 * Reads the encoding headers of a request and packs text into gzip form with zlib. The functions
 * share no state, and header values are lowered first, so matching ignores case.
 */
#include "Compression.h"

#include "ApiUtil.h"

#include <zlib.h>

namespace backend
{
// The first entry named gzip or "*" settles the answer and later ones are not read: "br,
// gzip;q=0.5" skips br, reads 0.5 and gives true. An empty header gives false.
bool AcceptsGzip(const std::string& acceptEncoding)
{
    const std::string list = Lower(acceptEncoding);
    size_t start = 0;
    while (start < list.size())
    {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos)
        {
            comma = list.size();
        }
        std::string item = list.substr(start, comma - start);
        start = comma + 1;
        const size_t first = item.find_first_not_of(' ');
        item = first == std::string::npos ? std::string() : item.substr(first);
        const size_t semicolon = item.find(';');
        std::string name = item.substr(0, semicolon);
        while (!name.empty() && name.back() == ' ')
        {
            name.pop_back();
        }
        if (name != "gzip" && name != "*")
        {
            continue;
        }
        const std::string params = semicolon == std::string::npos ? std::string() : item.substr(semicolon);
        const size_t q = params.find("q=");
        // An entry without q is accepted; "q=0" and "q=0.000" both parse to zero and refuse.
        return q == std::string::npos || std::strtod(params.c_str() + q + 2, nullptr) > 0;
    }
    return false;
}

bool Gzip(const std::string& text, std::string& out)
{
    z_stream stream{};
    // 15 window bits plus 16: a gzip header and trailer.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        return false;
    }
    // deflateBound gives the worst-case size, so the single Z_FINISH call below has room for the
    // whole stream; the text is cut to its real length afterwards.
    out.resize(deflateBound(&stream, static_cast<uLong>(text.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return rc == Z_STREAM_END;
}

bool IsCompressedEncoding(const std::string& contentEncoding)
{
    const std::string e = Lower(contentEncoding);
    return e.find("gzip") != std::string::npos || e.find("deflate") != std::string::npos ||
           e.find("br") != std::string::npos;
}
} // namespace backend

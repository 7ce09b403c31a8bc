// gzip of a request body.
#pragma once

#include <string>

namespace BraskCoreLib
{
// False when zlib failed; out is then unspecified.
bool gzipCompress(const std::string& in, std::string& out);
} // namespace BraskCoreLib

// Receives the answer of a request started with BraskCore::request.
#pragma once

#include <cstdint>
#include <istream>

namespace BraskCoreLib
{
class BraskListener
{
public:
    virtual ~BraskListener() = default;
    // Called exactly once per job, from inside BraskCore::update(), on the thread calling update.
    // transportError is the libcurl error code and is not 0 when no full HTTP answer came back;
    // httpStatus is the answer's status (0 when none); body holds the (decoded) answer body.
    virtual void onResponse(uint32_t jobId, int transportError, long httpStatus, std::istream& body) = 0;
};
} // namespace BraskCoreLib

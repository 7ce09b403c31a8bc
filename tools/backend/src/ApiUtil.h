// Small helpers shared by the handlers of Api.
#pragma once

#include "Api.h"

#include <algorithm>
#include <cctype>

namespace backend
{
inline ApiResponse Error(int status, int code, const std::string& message)
{
    ApiResponse res;
    res.status = status;
    res.body = ErrorBody(code, message);
    return res;
}

inline ApiResponse JsonAnswer(int status, const cJSON* body)
{
    ApiResponse res;
    res.status = status;
    res.body = PrintJson(body);
    return res;
}

inline ApiResponse NoSession()
{
    return Error(401, kSessionInvalid, "session missing, unknown or expired");
}

inline std::string Lower(std::string text)
{
    // Taking each character as unsigned char matters: std::tolower is undefined for negative
    // values other than EOF, and a byte of a non-ASCII letter can be negative as a plain char. It
    // works byte by byte, so multi-byte letters are not folded.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace backend

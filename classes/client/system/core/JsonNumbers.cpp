/*
 * Narrows the doubles that cJSON holds by two kinds of rule: the To and Read forms refuse a value
 * that does not fit and leave the output alone, while the Saturate forms give an answer for every
 * input. The Read forms first check that the node is a number, which refuses a null node too.
 */
#include "system/core/JsonNumbers.h"

#include <cjson/cJSON.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace JsonNumbers
{
namespace
{
// 2^63 is an exact double: a value fits when it lies strictly inside (-2^63 - 1, 2^63).
const double kInt64Limit = 9223372036854775808.0;
} // namespace

// The negated test also refuses NaN, for which both comparisons are false.
bool ToInt64(double value, int64_t& out)
{
    // -2^63 itself fits; the next double below it does not.
    if (!(value >= -kInt64Limit && value < kInt64Limit))
        return false;
    out = static_cast<int64_t>(value);
    return true;
}

bool ToFloat(double value, float& out)
{
    if (!std::isfinite(value) || value > FLT_MAX || value < -FLT_MAX)
        return false;
    out = static_cast<float>(value);
    return true;
}

int64_t SaturateInt64(double value)
{
    if (std::isnan(value))
        return 0;
    int64_t out = 0;
    if (ToInt64(value, out))
        return out;
    return value > 0 ? INT64_MAX : INT64_MIN;
}

unsigned int SaturateUnsigned(double value)
{
    if (std::isnan(value))
        return 0;
    // -1 becomes int -1 and then 4294967295; -5e9 is first clamped to INT_MIN and then gives
    // 2147483648.
    if (value < 0)
        return static_cast<unsigned int>(SaturateInt(value));
    if (value >= 4294967295.0)
        return UINT_MAX;
    return static_cast<unsigned int>(value);
}

float SaturateFloat(double value)
{
    if (std::isnan(value))
        return 0.0f;
    if (value > FLT_MAX)
        return HUGE_VALF;
    if (value < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(value);
}

bool ReadInt(const cJSON* item, int& out)
{
    return cJSON_IsNumber(item) && ToInt(item->valuedouble, out);
}

bool ReadInt64(const cJSON* item, int64_t& out)
{
    return cJSON_IsNumber(item) && ToInt64(item->valuedouble, out);
}

bool ReadDouble(const cJSON* item, double& out)
{
    if (!cJSON_IsNumber(item) || !std::isfinite(item->valuedouble))
        return false;
    out = item->valuedouble;
    return true;
}
} // namespace JsonNumbers

// Numbers read from JSON that came from outside (saves, other players' records, server answers,
// downloaded tables, layouts). Every conversion to an integer or a float is range-checked here
// first, so no value (1e300, -1e40, NaN) reaches a conversion the language leaves undefined.
// Every reader of the game's JSON converts through these, so one fix reaches every load.
#pragma once

#include <climits>
#include <cstdint>

struct cJSON;

namespace JsonNumbers
{
// 2^31 is an exact double: a value fits an int when it lies strictly inside (-2^31 - 1, 2^31).
constexpr double kIntLimit = 2147483648.0;

// Exact forms: false (out untouched) when the value is NaN or does not fit; a fraction is cut
// toward zero. The int forms are inline: the design tables read thousands.
inline bool ToInt(double value, int& out)
{
    if (!(value > -kIntLimit - 1.0 && value < kIntLimit))
        return false;
    out = static_cast<int>(value);
    return true;
}
bool ToInt64(double value, int64_t& out);
// False for NaN, the infinities and values beyond the float range.
bool ToFloat(double value, float& out);

// Saturating forms, the data snapshot's rules: the nearest value of the range (NaN gives 0).
inline int SaturateInt(double value)
{
    int out = 0;
    if (ToInt(value, out))
        return out;
    if (value != value)
        return 0;
    return value > 0 ? INT_MAX : INT_MIN;
}
int64_t SaturateInt64(double value);
// Negative values wrap as the C conversion of their int value does ("-1" reads 4294967295).
unsigned int SaturateUnsigned(double value);
// Beyond the float range: plus or minus infinity.
float SaturateFloat(double value);

// Of a JSON node: false when it is not a number or, for the exact forms, does not fit.
bool ReadInt(const cJSON* item, int& out);
bool ReadInt64(const cJSON* item, int64_t& out);
// A finite number (cJSON reads 1e999 as infinity).
bool ReadDouble(const cJSON* item, double& out);
} // namespace JsonNumbers

// Range checks of numbers read from outside: nothing out of range reaches a conversion.
#include "system/core/JsonNumbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace
{
// One input with the expected answer of each conversion. saturatedInt is also the expected exact
// result when fitsInt is true, so the two forms must agree inside the range.
struct SNumberCase
{
    const char* name;
    double value;
    bool fitsInt;
    int saturatedInt;
    bool fitsInt64;
    bool fitsFloat;
};

class JsonNumbersTest : public ::testing::TestWithParam<SNumberCase>
{
};

TEST_P(JsonNumbersTest, ExactFormsRefuseAndSaturatedFormsClamp)
{
    const SNumberCase& c = GetParam();
    // A marker that no case expects as a result, so an output changed by a refused conversion is
    // noticed.
    int i = 12345;
    EXPECT_EQ(JsonNumbers::ToInt(c.value, i), c.fitsInt);
    EXPECT_EQ(i, c.fitsInt ? c.saturatedInt : 12345) << "a refused value leaves the output";
    EXPECT_EQ(JsonNumbers::SaturateInt(c.value), c.saturatedInt);
    int64_t l = 0;
    EXPECT_EQ(JsonNumbers::ToInt64(c.value, l), c.fitsInt64);
    float f = 0.0f;
    EXPECT_EQ(JsonNumbers::ToFloat(c.value, f), c.fitsFloat);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The fraction is cut before the range counts: 2147483647.5 still fits an int as 2147483647, while
// 2147483648.0 is refused and clamps to INT_MAX. Two to the 63rd is one more than the largest
// int64_t, yet a float holds it. -1e40 is beyond the float range as well. NaN fits nothing and
// saturates to 0.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonNumbersTest,
    ::testing::Values(SNumberCase{"Zero", 0.0, true, 0, true, true},
                      SNumberCase{"FractionIsCut", -2.75, true, -2, true, true},
                      SNumberCase{"LargestInt", 2147483647.0, true, INT_MAX, true, true},
                      SNumberCase{"LargestIntAndAHalf", 2147483647.5, true, INT_MAX, true, true},
                      SNumberCase{"OneAboveTheInts", 2147483648.0, false, INT_MAX, true, true},
                      SNumberCase{"SmallestInt", -2147483648.0, true, INT_MIN, true, true},
                      SNumberCase{"OneBelowTheInts", -2147483649.0, false, INT_MIN, true, true},
                      SNumberCase{"TwoToThe63", 9223372036854775808.0, false, INT_MAX, false, true},
                      SNumberCase{"Huge", 1e300, false, INT_MAX, false, false},
                      SNumberCase{"HugeNegative", -1e40, false, INT_MIN, false, false},
                      SNumberCase{"Infinity", kInf, false, INT_MAX, false, false},
                      SNumberCase{"NaN", kNaN, false, 0, false, false}),
    [](const ::testing::TestParamInfo<SNumberCase>& info) { return std::string(info.param.name); });

TEST(JsonNumbers, UnsignedWrapsNegativesAndFloatSaturatesToInfinity)
{
    // Negative values go through the signed range first: -1 wraps to 4294967295, and -1e300 is
    // clamped to INT_MIN and then wraps to 2147483648.
    EXPECT_EQ(JsonNumbers::SaturateUnsigned(-1.0), 4294967295u);
    EXPECT_EQ(JsonNumbers::SaturateUnsigned(1e300), UINT_MAX);
    EXPECT_EQ(JsonNumbers::SaturateUnsigned(-1e300), static_cast<unsigned int>(INT_MIN));
    EXPECT_EQ(JsonNumbers::SaturateUnsigned(kNaN), 0u);
    // Too large a value becomes infinity, not the largest finite float; NaN becomes 0 as in the
    // integer forms.
    EXPECT_EQ(JsonNumbers::SaturateFloat(1e300), HUGE_VALF);
    EXPECT_EQ(JsonNumbers::SaturateFloat(-1e300), -HUGE_VALF);
    EXPECT_EQ(JsonNumbers::SaturateFloat(kNaN), 0.0f);
    EXPECT_EQ(JsonNumbers::SaturateInt64(1e300), INT64_MAX);
    // This is exactly the smallest int64_t, so the edge itself is still in range.
    EXPECT_EQ(JsonNumbers::SaturateInt64(-9223372036854775808.0), INT64_MIN);
}
} // namespace

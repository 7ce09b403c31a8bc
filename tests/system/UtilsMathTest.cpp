/*
 * Pins the exact results of the colour, rounding, clamping and interpolation helpers in Utils.
 * Most checks compare one call with a literal, chosen at the edges where rounding or integer range
 * matters. The stream operators come first so that a failed colour comparison prints readable
 * channels.
 */
#include "system/Utils.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kengine
{
// Lives in kengine so that argument-dependent lookup finds it from inside gtest's printing
// templates. The casts to int matter because a byte-sized channel would be streamed as a
// character.
std::ostream& operator<<(std::ostream& os, const Color3B& c)
{
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
} // namespace kengine
std::ostream& operator<<(std::ostream& os, const HsvColor& c)
{
    return os << "hsv(" << int(c.h) << "," << int(c.s) << "," << int(c.v) << ")";
}

namespace
{
TEST(Utils, FixedColours)
{
    struct
    {
        RgbColor got;
        RgbColor expected;
    } cases[] = {
        {Utils::GetOkColor(), {90, 240, 0}},
        {Utils::GetWrongColor(), {240, 60, 0}},
        {Utils::GetRedLightColor(), {196, 48, 1}},
        {Utils::GetYellowLightColor(), {235, 146, 19}},
        {Utils::GetGreenLightColor(), {103, 193, 37}},
        {Utils::GetWhiteLightColor(), {217, 221, 221}},
        {Utils::GetGrayLightColor(), {87, 89, 89}},
        {Utils::GetBlueLightColor(), {66, 148, 219}},
        {Utils::GetTacticShieldColor(), {175, 215, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Utils, RoundClampAndPow)
{
    // Halves go up, not away from zero, as floor(x + 0.5) does: -2.5 becomes floor(-2.0) = -2,
    // where std::round would give -3.
    EXPECT_EQ(Utils::Round(2.5f), 3.0f);
    EXPECT_EQ(Utils::Round(2.49f), 2.0f);
    EXPECT_EQ(Utils::Round(-2.5f), -2.0f);
    EXPECT_EQ(Utils::Round(-2.51f), -3.0f);
    EXPECT_EQ(Utils::Pow2(-7), 49);
    // 46340 is the largest int whose square fits: 46341 squared is 2147488281, above INT_MAX.
    EXPECT_EQ(Utils::Pow2(46340), 2147395600);
    EXPECT_EQ(Utils::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Utils::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Utils::Clamp(2, 0, 3), 2);
    EXPECT_EQ(Utils::Clamp(2, 5, 3), 3); // raised to min, then lowered to max
    EXPECT_FLOAT_EQ(Utils::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Utils::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Utils::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
}

TEST(Utils, LinearInterpolationRoundsUp)
{
    EXPECT_EQ(Utils::LinearIntepolate(0, 10, 0.0f), 0);
    EXPECT_EQ(Utils::LinearIntepolate(0, 10, 1.0f), 10);
    EXPECT_EQ(Utils::LinearIntepolate(0, 10, 0.25f), 3); // ceil(2.5)
    EXPECT_EQ(Utils::LinearIntepolate(10, 0, 0.5f), 5);
    EXPECT_EQ(Utils::LinearIntepolate(-10, 0, 0.25f), -7); // ceil(-7.5)
    // Each channel is interpolated by itself and rounded up: 0 to 255 at half is 127.5, so 128,
    // while 100 to 0 gives exactly 50.
    RgbColor mid = Utils::InterpolateColors({0, 100, 255}, {255, 0, 255}, 0.5f);
    EXPECT_EQ(mid, (RgbColor{128, 50, 255}));
}

// Hue fills a byte instead of 360 degrees, so a third of the circle is about 85: green sits at 85
// and blue at 171. Greys have no hue or saturation, and both are expected as 0.
TEST(Utils, HsvConversion)
{
    struct
    {
        HsvColor hsv;
        RgbColor rgb;
    } cases[] = {
        {{0, 255, 255}, {255, 0, 0}},   {{85, 255, 255}, {0, 255, 0}}, {{171, 255, 255}, {0, 0, 255}},
        {{0, 0, 128}, {128, 128, 128}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Utils::RgbToHsv(c.rgb), c.hsv) << c.rgb;
    }
    EXPECT_EQ(Utils::HsvToRgb({0, 255, 255}), (RgbColor{255, 0, 0}));
    EXPECT_EQ(Utils::HsvToRgb({0, 0, 77}), (RgbColor{77, 77, 77}));
    EXPECT_EQ(Utils::HsvToRgb({43, 255, 255}), (RgbColor{254, 255, 0}));
    // Red with more blue than green wraps to the top of the hue circle.
    EXPECT_EQ(Utils::RgbToHsv({255, 0, 10}).h, 255); // 43 * -10 / 255 = -1
    // Every sector comes back close to where it started.
    for (int h = 0; h < 256; h += 17)
    {
        RgbColor rgb = Utils::HsvToRgb({static_cast<unsigned char>(h), 255, 255});
        HsvColor back = Utils::RgbToHsv(rgb);
        // Distance on the circle, not on the number line. If hue 0 came back as 255, the result
        // would be 255, which the check below accepts as one step backwards.
        int diff = (int(back.h) - h + 256) % 256;
        // Two steps of drift either way are allowed, since bytes can't hold the exact intermediate
        // values.
        EXPECT_TRUE(diff <= 2 || diff >= 254) << "hue " << h << " came back as " << int(back.h);
        EXPECT_EQ(back.v, 255);
    }
}

TEST(Utils, MemoryPlaceholders)
{
    // These pass only while both helpers return fixed numbers, whatever the process really uses.
    EXPECT_FLOAT_EQ(Utils::GetMemoryUsage(), 27.54f);
    EXPECT_FLOAT_EQ(Utils::GetFreeMemory(), 100.0f);
}
} // namespace

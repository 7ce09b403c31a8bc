/*
 * Checks the text Utils builds from numbers, durations and dates. Parameterised suites feed rows
 * of input and expected text through one test body, and small fixed checks call the helper
 * directly. Suites whose output depends on localised marks, units or month names derive from
 * LocalizedMarks, so their expectations hold only with the texts that fixture provides. Date tests
 * also pin the process time zone, which is shared state they must put back.
 */
#include "LocalizedMarks.h"
#include "system/Utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// gtest appends this text to the suite name, so each row's name must be unique within its suite
// and made of letters, digits or underscores.
std::string Name(const char* name)
{
    return name;
}

struct ToStringCase
{
    const char* name;
    float value;
    // A negative count acts as zero: 7.6 with -3 decimals rounds to 8 and is padded to six
    // characters.
    int decimals;
    const char* expected;
};

class UtilsToStringFloat : public ::testing::TestWithParam<ToStringCase>
{
};

TEST_P(UtilsToStringFloat, RightAlignedInSix)
{
    const ToStringCase& c = GetParam();
    EXPECT_EQ(Utils::ToString(c.value, c.decimals), c.expected);
}

// Six is a minimum width, not a limit: 12345.678 with two decimals takes eight characters and
// stays whole. The float nearest 1e20 prints as 21 digits, so the helper can't assume a short
// result.
INSTANTIATE_TEST_SUITE_P(Cases, UtilsToStringFloat,
                         ::testing::Values(ToStringCase{"TwoDecimals", 3.14159f, 2, "  3.14"},
                                           ToStringCase{"NoDecimals", 42.0f, 0, "    42"},
                                           ToStringCase{"Negative", -1.5f, 1, "  -1.5"},
                                           ToStringCase{"WiderThanSix", 12345.678f, 2, "12345.68"},
                                           ToStringCase{"NegativeDecimalsAsZero", 7.6f, -3, "     8"},
                                           ToStringCase{"HugeValueNotCut", 1e20f, 0,
                                                        "100000002004087734272"}),
                         [](const ::testing::TestParamInfo<ToStringCase>& info)
                         { return Name(info.param.name); });

TEST(Utils, ToStringInt)
{
    EXPECT_EQ(Utils::ToString(0), "0");
    EXPECT_EQ(Utils::ToString(-17), "-17");
    // INT_MIN has no positive counterpart in int, so code that negates first and then prints would
    // overflow here.
    EXPECT_EQ(Utils::ToString(INT_MIN), "-2147483648");
}

struct NumberCase
{
    const char* name;
    int value;
    // When set, thousands shrink to K and millions to m; when clear, digits are grouped in threes.
    bool compact;
    const char* expected;
};

// WithParamInterface only supplies GetParam, so the gtest fixture itself has to come in through
// LocalizedMarks.
class UtilsFormatNumber : public LocalizedMarks, public ::testing::WithParamInterface<NumberCase>
{
};

TEST_P(UtilsFormatNumber, UsesLocalisedMarks)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(Utils::FormatNumber(c.value, c.compact), c.expected);
}

// Compact thousands are cut (1999 gives 1K, 999999 gives 999K), while millions are rounded to two
// decimals, so 1999999 gives 2,00m. Negative values are not compacted or grouped in that mode:
// -5000 stays as it is. In full mode the sign must not count as a digit, or -100 would gain a mark
// right after the minus.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtilsFormatNumber,
    ::testing::Values(NumberCase{"Compact999", 999, true, "999"}, NumberCase{"Compact1000", 1000, true, "1K"},
                      NumberCase{"Compact1999IsCut", 1999, true, "1K"},
                      NumberCase{"Compact999999", 999999, true, "999K"},
                      NumberCase{"CompactMillion", 1000000, true, "1,00m"},
                      NumberCase{"Compact1234567", 1234567, true, "1,23m"},
                      NumberCase{"Compact1999999RoundsUp", 1999999, true, "2,00m"},
                      NumberCase{"CompactNegative", -5000, true, "-5000"},
                      NumberCase{"FullZero", 0, false, "0"}, NumberCase{"Full123", 123, false, "123"},
                      NumberCase{"FullMinus100", -100, false, "-100"},
                      NumberCase{"FullMinus1234", -1234, false, "-1.234"},
                      NumberCase{"Full1234567", 1234567, false, "1.234.567"},
                      NumberCase{"Full100000", 100000, false, "100.000"},
                      NumberCase{"FullIntMin", INT_MIN, false, "-2.147.483.648"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return Name(info.param.name); });

class UtilsFormatFloat : public LocalizedMarks
{
};

// The float overload gives two decimals and keeps both the sign and the leading zero, as in -0,50.
TEST_F(UtilsFormatFloat, TwoDecimalsWithLocalisedMark)
{
    EXPECT_EQ(Utils::FormatNumber(3.14159f), "3,14");
    EXPECT_EQ(Utils::FormatNumber(-0.5f), "-0,50");
}

TEST_F(UtilsFormatFloat, MultiCharacterMarkReplacesEachPoint)
{
    // The new mark contains a point itself. The number 2.00 must become 2<.>00 in one pass;
    // searching the inserted text again would find that point and replace it once more.
    CLocalizationMgr::GetInstance()->SetText("##IDS_NUMBER_DECIMAL##", "<.>");
    EXPECT_EQ(Utils::FormatNumber(2.0f), "2<.>00");
}

struct TimeCase
{
    const char* name;
    int seconds;
    // Drops zero units, except that seconds still show: 3600 gives 1h 0s. When false, zeros after
    // the day are written too, so 86400 gives 1d 0h 0m 0s.
    bool skipZero;
    // A written zero uses up a part: 86405 with two parts and no skipping ends at 1d 0h, and its
    // five seconds are lost.
    int maxParts;
    // Index of the finest unit allowed: 0 seconds, 1 minutes, 2 hours, 3 days. Anything smaller is
    // dropped, so 59 seconds with a limit of 1 gives an empty text.
    int smallest;
    const char* expected;
};

class UtilsFormatTime : public LocalizedMarks, public ::testing::WithParamInterface<TimeCase>
{
};

TEST_P(UtilsFormatTime, Units)
{
    const TimeCase& c = GetParam();
    EXPECT_EQ(Utils::FormatTime(c.seconds, c.skipZero, c.maxParts, c.smallest), c.expected);
}

// 90061 is 86400 + 3600 + 60 + 1, one of each unit, and the cap of three parts removes the second.
// In the last row 1500 days are shown as 1K, the same shortening as compact numbers, followed by
// the day mark.
INSTANTIATE_TEST_SUITE_P(Cases, UtilsFormatTime,
                         ::testing::Values(TimeCase{"DayHourMinuteCapped", 90061, true, 3, 0, "1d 1h 1m"},
                                           TimeCase{"HourThenZeroSeconds", 3600, true, 3, 0, "1h 0s"},
                                           TimeCase{"Zero", 0, true, 3, 0, "0s"},
                                           TimeCase{"ForcedZeroHours", 86405, false, 2, 0, "1d 0h"},
                                           TimeCase{"SecondsBelowSmallestUnit", 59, true, 3, 1, ""},
                                           TimeCase{"ForcedAllUnits", 86400, false, 4, 0, "1d 0h 0m 0s"},
                                           TimeCase{"SkipsZeroHours", 86460, true, 4, 0, "1d 1m 0s"},
                                           TimeCase{"HoursOnly", 7322, true, 4, 2, "2h"},
                                           TimeCase{"DaysOnly", 200000, true, 4, 3, "2d"},
                                           TimeCase{"NoPartsAllowed", 3661, true, 0, 0, ""},
                                           TimeCase{"MinutesAndSeconds", 125, true, 2, 0, "2m 5s"},
                                           TimeCase{"CompactDays", 86400 * 1500, true, 1, 0, "1Kd"}),
                         [](const ::testing::TestParamInfo<TimeCase>& info)
                         { return Name(info.param.name); });

// Only the time within the day counts: 90000 is one day plus 3600, so 01:00. 45296 is 12 h, 34 min
// and 56 s, and the seconds are cut. A C++ remainder of -60 is negative, so it has to be wrapped
// to reach 23:59.
TEST(Utils, TimeToHourString)
{
    struct
    {
        int seconds;
        const char* expected;
    } cases[] = {{0, "00:00"}, {90000, "01:00"}, {86399, "23:59"}, {45296, "12:34"}, {-60, "23:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::TimeToHourString(c.seconds), c.expected) << c.seconds;
}

TEST(Utils, GetZeroUTCHour)
{
    EXPECT_EQ(Utils::GetZeroUTCHour(0), 0);
    EXPECT_EQ(Utils::GetZeroUTCHour(86399), 0);
    // 1699920000 is 19675 whole days of 86400 seconds; the remaining 80000 seconds are discarded.
    EXPECT_EQ(Utils::GetZeroUTCHour(1700000000), 1699920000);
}

class UtilsDate : public LocalizedMarks
{
protected:
    void SetUp() override
    {
        LocalizedMarks::SetUp();
        // The value is copied into m_tz before setenv runs, because changing the environment may
        // invalidate the pointer getenv returned.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (m_hadTz)
            m_tz = tz;
        setenv("TZ", "UTC", 1);
        // The C library reads TZ again here; without this call it could go on using the earlier
        // zone.
        tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        LocalizedMarks::TearDown();
    }
    // Tells an unset TZ from an empty one, so TearDown knows whether to restore the variable or
    // remove it.
    bool m_hadTz = false;
    std::string m_tz;
};

TEST_F(UtilsDate, DayAndLocalisedMonth)
{
    EXPECT_EQ(Utils::TimeToDateString(0), "1 ene");
    EXPECT_EQ(Utils::TimeToDateString(1700000000), "14 nov"); // 2023-11-14 22:13 UTC
    EXPECT_EQ(Utils::TimeToDateString(1709208000), "29 feb"); // 2024-02-29 12:00 UTC
}

// The date of a time already shifted to the player's hour agrees with its hour text on any device
// zone: 22:13 stays on the 14th on a device two hours east.
TEST_F(UtilsDate, TheDateIsNotShiftedAgainByTheDevicesZone)
{
    // POSIX offsets count westwards, so UTC-2 means two hours east. Local conversion would give
    // 00:13 on the 15th and fail the date check.
    setenv("TZ", "UTC-2", 1);
    tzset();
    EXPECT_EQ(Utils::TimeToHourString(1700000000), "22:13");
    EXPECT_EQ(Utils::TimeToDateString(1700000000), "14 nov");
}

TEST_F(UtilsDate, MissingMonthTextShowsItsId)
{
    // With no texts loaded the lookup falls back to the id in brackets. Ids count months from 1,
    // so February is 2, whereas tm_mon would hold 1.
    CLocalizationMgr::GetInstance()->ClearTexts();
    EXPECT_EQ(Utils::TimeToDateString(1709208000), "29 (##IDS_MONTH_2##)");
}
} // namespace

// The match-time record's text, full (the minute of the match) and short (the half's 45 with the
// added time after it).
#include "logic/match/MatchTypes.h"

#include <gtest/gtest.h>

namespace
{
struct STimeCase
{
    // Becomes the suffix of the generated test's name, so it must be unique among the cases and
    // hold letters and digits only.
    const char* name;
    int half;
    // Counted from the start of its own half. Half 2, minute 50 therefore reads 45 + 50 = 95' in
    // full, while the short text stops at the half's end, 90', and appends the 5 left over. Half 0
    // gives an empty text whatever the minute.
    int minute;
    const char* full;
    const char* shortText;
};

class MatchTimeText : public ::testing::TestWithParam<STimeCase>
{
};

TEST_P(MatchTimeText, ReadsAsTheFinishScreenShowsIt)
{
    const STimeCase& c = GetParam();
    SMatchTime time;
    time.half = c.half;
    time.minute = c.minute;
    EXPECT_EQ(time.GetString(true), c.full);
    EXPECT_EQ(time.GetString(false), c.shortText);
}

INSTANTIATE_TEST_SUITE_P(Times, MatchTimeText,
                         ::testing::Values(STimeCase{"BeforeKickOff", 0, 12, "", ""},
                                           STimeCase{"FirstHalf", 1, 12, "12'", "12'"},
                                           STimeCase{"FirstHalfAddedTime", 1, 47, "47'", "45'+2"},
                                           STimeCase{"EndOfTheSecondHalf", 2, 45, "90'", "90'"},
                                           STimeCase{"SecondHalfAddedTime", 2, 50, "95'", "90'+5"}),
                         [](const ::testing::TestParamInfo<STimeCase>& info) { return info.param.name; });
} // namespace

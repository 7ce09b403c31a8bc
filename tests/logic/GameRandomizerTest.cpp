/*
 * Pins the randomizer to exact results, worked out by hand from the draws of its fixed starting
 * state. Where a test needs a particular draw, StateGiving runs the generator backwards by one
 * step and SetState plants the result, which reaches the ends of a range without searching for
 * them. The order and number of calls matter throughout, because a draw moves the state on for the
 * calls after it.
 */
#include "logic/GameRandomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace
{
// The state whose next draw is the given value: the state after the draw is draw << 16, stepped
// back through the generator (214013 is odd, so it has an inverse modulo 2^32).
uint32_t StateGiving(int draw)
{
    // Newton's iteration for an inverse modulo 2^32. An odd number is its own inverse modulo 8, so
    // the start is right in 3 bits, and a pass doubles that: 6, 12, 24, 48. Five passes therefore
    // cover all 32 bits.
    const uint32_t a = 214013u;
    uint32_t inverse = a;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - a * inverse;
    const uint32_t next = static_cast<uint32_t>(draw) << 16;
    // Undoes the generator's step in reverse order: first the addition, then the multiplication.
    // Unsigned wrap-around is part of the arithmetic.
    return (next - 2531011u) * inverse;
}

// Draws from the state 0x12345678: 13289, 23359, 19469, 24737, 23446, 14229, 6193, 18180.
// Modulo 101: 58, 28, 77, 93, 14, 89, 32, 0.

TEST(GameRandomizer, StartsFromItsFixedStateAndPinsTheFirstDraws)
{
    CGameRandomizer r;
    EXPECT_EQ(r.GetGenerator().GetState(), 0x12345678u);
    EXPECT_FALSE(r.IsInitialised());
    std::vector<int> draws;
    // The range 0 to 32767 holds as many values as a draw can take, so the results are the raw
    // draws.
    for (int i = 0; i < 3; ++i)
        draws.push_back(r.RandomInteger(0, 32767));
    EXPECT_EQ(draws, (std::vector<int>{13289, 23359, 19469}));
}

TEST(GameRandomizer, IsTheInstanceWhileItLives)
{
    {
        CGameRandomizer r;
        // The instance is set by construction alone, before Init; the destructor resets it to null
        // at the end of the inner scope.
        EXPECT_EQ(CGameRandomizer::GetInstance(), &r);
        EXPECT_TRUE(r.Init({}));
        EXPECT_TRUE(r.IsInitialised());
        r.End();
        EXPECT_FALSE(r.IsInitialised());
    }
    EXPECT_EQ(CGameRandomizer::GetInstance(), nullptr);
}

struct SBoolCase
{
    const char* name;
    int percent;
    std::vector<bool> results; // over the first eight draws
};

// GoogleTest finds this overload by argument type and prints the case's name in messages instead
// of its raw bytes.
void PrintTo(const SBoolCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameRandomizerBool : public ::testing::TestWithParam<SBoolCase>
{
};

// A call succeeds when draw % 101 is below the percentage. For 50 the remainders 58, 28, 77, 93,
// 14, 89, 32, 0 give success at 28, 14, 32 and 0.
TEST_P(GameRandomizerBool, ComparesTheDrawModulo101WithThePercentage)
{
    CGameRandomizer r;
    std::vector<bool> results;
    for (int i = 0; i < 8; ++i)
        results.push_back(r.RandomBool(GetParam().percent));
    EXPECT_EQ(results, GetParam().results);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameRandomizerBool,
    ::testing::Values(
        SBoolCase{"ZeroNeverSucceeds", 0, {false, false, false, false, false, false, false, false}},
        SBoolCase{
            "OneSucceedsOnlyOnRemainderZero", 1, {false, false, false, false, false, false, false, true}},
        SBoolCase{"Fifty", 50, {false, true, false, false, true, false, true, true}},
        SBoolCase{"HundredOneAlwaysSucceeds", 101, {true, true, true, true, true, true, true, true}}),
    [](const ::testing::TestParamInfo<SBoolCase>& info) { return std::string(info.param.name); });

// There are 101 remainders, 0 to 100, so at 100 percent the remainder 100 is still not below the
// limit.
TEST(GameRandomizer, HundredPercentFailsOnlyForRemainder100)
{
    CGameRandomizer r;
    // 32724 % 101 == 0 and 32723 % 101 == 100.
    r.GetGenerator().SetState(StateGiving(32723));
    EXPECT_FALSE(r.RandomBool(100));
    r.GetGenerator().SetState(StateGiving(32724));
    EXPECT_TRUE(r.RandomBool(100));
}

struct SIntegerCase
{
    const char* name;
    int a;
    int b;
    std::vector<int> results; // over the first three draws
};

void PrintTo(const SIntegerCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameRandomizerInteger : public ::testing::TestWithParam<SIntegerCase>
{
};

// The result is the lower end plus the draw modulo the number of values. For -5 to 5 that is 11
// values: 13289 % 11 = 1 gives -4, 23359 % 11 = 6 gives 1, 19469 % 11 = 10 gives 5.
TEST_P(GameRandomizerInteger, IncludesBothEndsInEitherOrder)
{
    CGameRandomizer r;
    std::vector<int> results;
    for (int i = 0; i < 3; ++i)
        results.push_back(r.RandomInteger(GetParam().a, GetParam().b));
    EXPECT_EQ(results, GetParam().results);
}

// The widest range has 2^32 values, more than 32 bits can count; the expected results are simply
// INT_MIN plus the raw draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameRandomizerInteger,
    ::testing::Values(
        SIntegerCase{"ZeroToZero", 0, 0, {0, 0, 0}}, SIntegerCase{"OneToTen", 1, 10, {10, 10, 10}},
        SIntegerCase{"TenToOne", 10, 1, {10, 10, 10}}, SIntegerCase{"Negative", -5, 5, {-4, 1, 5}},
        SIntegerCase{"WidestRange", INT_MIN, INT_MAX, {INT_MIN + 13289, INT_MIN + 23359, INT_MIN + 19469}}),
    [](const ::testing::TestParamInfo<SIntegerCase>& info) { return std::string(info.param.name); });

TEST(GameRandomizer, EveryCallMakesExactlyOneDraw)
{
    CGameRandomizer r;
    r.RandomInteger(0, 0);
    r.RandomBool(50);
    r.RandomFloat(0.0f, 1.0f);
    r.RandomSelect({{1, 1.0f}});
    // An empty map still uses up a draw, unlike the empty ID list tested at the end.
    r.RandomSelect({});
    std::vector<int> ids{4};
    r.RandomSelectAndCosumId(ids);
    // Draw number seven follows.
    EXPECT_EQ(r.RandomInteger(0, 32767), 6193);
}

TEST(GameRandomizer, RandomFloatReachesBothEnds)
{
    CGameRandomizer r;
    r.GetGenerator().SetState(0);
    // From state 0 the next draws are 38 and 7719. The divisor is 32767, the largest draw, so the
    // upper end itself can be returned; swapped ends describe the same interval.
    EXPECT_FLOAT_EQ(r.RandomFloat(2.0f, 4.0f), 2.0f + 2.0f * 38.0f / 32767.0f);
    EXPECT_FLOAT_EQ(r.RandomFloat(4.0f, 2.0f), 2.0f + 2.0f * 7719.0f / 32767.0f);
    for (int wanted : {0, 32767})
    {
        r.GetGenerator().SetState(StateGiving(wanted));
        EXPECT_FLOAT_EQ(r.RandomFloat(-1.0f, 3.0f), wanted == 0 ? -1.0f : 3.0f);
    }
}

// Draws that give r exactly at given points of the total: total 4.0 for the weights below.
struct SSelectCase
{
    const char* name;
    int draw;
    int expected;
};

void PrintTo(const SSelectCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameRandomizerSelect : public ::testing::TestWithParam<SSelectCase>
{
};

// The map runs in ascending ID order with running totals 1.0, 1.0 and 4.0. ID 7 adds nothing, so
// whatever reaches its total has already been taken by ID 3, and a value just above 1.0 falls
// through to ID 9.
TEST_P(GameRandomizerSelect, ReturnsTheFirstIdWhoseRunningTotalReachesTheDraw)
{
    const std::map<int, float> weights{{3, 1.0f}, {7, 0.0f}, {9, 3.0f}};
    CGameRandomizer r;
    r.GetGenerator().SetState(StateGiving(GetParam().draw));
    EXPECT_EQ(r.RandomSelect(weights), GetParam().expected);
}

// r = 4 * draw / 32767: 8191 gives r just below 1.0, 8192 just above.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameRandomizerSelect,
    ::testing::Values(SSelectCase{"ZeroPicksTheFirst", 0, 3}, SSelectCase{"JustBelowTheFirstTotal", 8191, 3},
                      SSelectCase{"JustAboveTheFirstTotal", 8192, 9}, SSelectCase{"TopOfTheRange", 32767, 9}),
    [](const ::testing::TestParamInfo<SSelectCase>& info) { return std::string(info.param.name); });

TEST(GameRandomizer, ZeroWeightIdIsNeverSelectedAndEmptyMapGivesZero)
{
    const std::map<int, float> weights{{3, 1.0f}, {7, 0.0f}, {9, 3.0f}};
    CGameRandomizer r;
    for (int i = 0; i < 2000; ++i)
        EXPECT_NE(r.RandomSelect(weights), 7);
    EXPECT_EQ(r.RandomSelect({}), 0);
}

// The running total of ID 2 is 0, which a draw of 0 reaches because equality counts. A draw of 1
// gives 1/32767, already past it.
TEST(GameRandomizer, ZeroWeightFirstIdWinsOnlyAtZero)
{
    CGameRandomizer r;
    r.GetGenerator().SetState(StateGiving(0));
    EXPECT_EQ(r.RandomSelect({{2, 0.0f}, {5, 1.0f}}), 2);
    r.GetGenerator().SetState(StateGiving(1));
    EXPECT_EQ(r.RandomSelect({{2, 0.0f}, {5, 1.0f}}), 5);
}

// The index is the draw modulo the number of IDs left. With these draws it is the last position
// each time, so the test does not fix the order in which a removal from the middle leaves the
// rest.
TEST(GameRandomizer, ConsumingDrawsEveryIdOnceAndEmptiesTheList)
{
    CGameRandomizer r;
    std::vector<int> ids{11, 22, 33, 44, 55};
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i)
        drawn.push_back(r.RandomSelectAndCosumId(ids));
    EXPECT_TRUE(ids.empty());
    // Indices 13289 % 5, 23359 % 4, 19469 % 3, 24737 % 2, 0: 4, 3, 2, 1, 0.
    EXPECT_EQ(drawn, (std::vector<int>{55, 44, 33, 22, 11}));
}

// An empty list used to index before its start.
TEST(GameRandomizer, ConsumingFromAnEmptyListGivesZeroWithoutADraw)
{
    CGameRandomizer r;
    std::vector<int> ids;
    EXPECT_EQ(r.RandomSelectAndCosumId(ids), 0);
    EXPECT_EQ(r.RandomInteger(0, 32767), 13289);
}
} // namespace

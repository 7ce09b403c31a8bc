/*
 * Pins the number sequence of CRandom to known draws from given start states, and the bounds of
 * RandomRange. The sequences are exact values, so a change in the generator's arithmetic shows at
 * the first differing draw.
 */
#include "system/core/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
struct SSequenceCase
{
    const char* name;
    uint32_t state;
    std::vector<int> draws;
    // The draw is bits 16 to 30 of this state: 2531011 / 65536 gives 38, and 0xb3e97b5b gives
    // 0x33e9, which is 13289.
    uint32_t stateAfterFirst;
};

void PrintTo(const SSequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RandomSequence : public ::testing::TestWithParam<SSequenceCase>
{
};

TEST_P(RandomSequence, DrawsTheFramework15BitLcg)
{
    const SSequenceCase& c = GetParam();
    CRandom random(c.state);
    std::vector<int> draws;
    for (std::size_t i = 0; i < c.draws.size(); ++i)
    {
        draws.push_back(random.getRand());
        if (i == 0)
        {
            EXPECT_EQ(random.GetState(), c.stateAfterFirst);
        }
    }
    EXPECT_EQ(draws, c.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomSequence,
    ::testing::Values(SSequenceCase{"FromZero", 0u, {38, 7719, 21238, 2437, 8855}, 2531011u},
                      SSequenceCase{"FromOne", 1u, {41, 18467, 6334, 26500, 19169}, 2745024u},
                      SSequenceCase{"WrapsModulo2To32", 0xffffffffu, {35, 29739, 3374}, 2316998u},
                      SSequenceCase{
                          "FromTheRandomizerState", 0x12345678u, {13289, 23359, 19469}, 0xb3e97b5bu}),
    [](const ::testing::TestParamInfo<SSequenceCase>& info) { return std::string(info.param.name); });

TEST(RandomRange, EqualBoundsGiveTheLowerBound)
{
    RandomRange<int> range(5, 5);
    EXPECT_EQ(range.calc(), 5);
    EXPECT_EQ(range.GetValue(), 5);
    // Bounds the wrong way round count as an empty range: the first one comes back, not a value
    // between 2 and 9.
    RandomRange<int> reversed(9, 2);
    EXPECT_EQ(reversed.calc(), 9);
}

TEST(RandomRange, UpperBoundIsNeverDrawn)
{
    std::srand(7);
    RandomRange<int> range(5, 8);
    // The set drops repeats, so 300 draws shrink to the distinct values: 8 must be missing, and 5,
    // 6 and 7 must each have come up.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(range.calc());
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
}
} // namespace

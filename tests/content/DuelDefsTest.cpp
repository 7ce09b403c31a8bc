// Duels: quality ranges and difficulty, stake and merit maths, prize filing and selection.
#include "ContentTestSupport.h"
#include "DefRowSupport.h"

#include "content/DuelDefs.h"
#include "content/GameContentMgr.h"
#include "logic/GameRandomizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using contenttest::ExceptionRecorder;
using contenttest::LoadRow;
using contenttest::Saved;

namespace
{
// Writes the JSON of one difficulty. The colour is included because a config without labelColor
// raises an exception on loading; ticketCost is left out, which a later test relies on.
std::string Config(int minQuality, int maxQuality, int group)
{
    return "{\"labelColor\": [1, 2, 3], \"rarenessProb\": [60, 30, 10], \"minQuality\": " +
           std::to_string(minQuality) + ", \"maxQuality\": " + std::to_string(maxQuality) +
           ", \"prizeGroup\": " + std::to_string(group) + "}";
}

// Five difficulties around the player: -100..-30, -30..-10, -10..10, 10..30, 30..100.
std::string DuelRow(const std::string& prizes, const std::string& ranges)
{
    // The prize groups by difficulty are 0, 0, 1, 1, 2, so a prize of group 1 belongs to
    // difficulties 2 and 3. Both arguments are pasted in as raw JSON and must be complete arrays.
    return "{\"ID\": 3, \"configs\": [" + Config(-100, -30, 0) + ", " + Config(-30, -10, 0) + ", " +
           Config(-10, 10, 1) + ", " + Config(10, 30, 1) + ", " + Config(30, 100, 2) +
           "], \"prizes\": " + prizes + ", \"ranges\": " + ranges + "}";
}

// The percentage is cut to an integer before it is added to the quality. For 155 the offset is 155
// * 10 / 100 = 15, giving 140 and 170, where scaling the whole value would give 139 for the low
// end. A negative quality turns the ends round: -50 gives -45 as low and -55 as high.
TEST(DuelConfig, QualityRangeInIntegerPercent)
{
    CDuelDef::SDuelConfig config;
    config.minQuality = -10;
    config.maxQuality = 10;
    const struct
    {
        int quality;
        int low;
        int high;
    } cases[] = {{1000, 900, 1100}, {155, 140, 170}, {0, 0, 0}, {-50, -45, -55}};
    for (const auto& c : cases)
    {
        int low = 0;
        int high = 0;
        config.GetQualityRange(c.quality, &low, &high);
        EXPECT_EQ(low, c.low) << c.quality;
        EXPECT_EQ(high, c.high) << c.quality;
    }
}

// For a player of 1000 the ranges are 0 to 700, 700 to 900, 900 to 1100, 1100 to 1300 and 1300 to
// 2000. A rival beyond all of them falls back to difficulty 0. With a player of 160 the middle
// range is 144 to 176, so a rival of 90 raised to 150 lands in difficulty 2; unraised it would be
// in 0.
TEST(DuelDef, DifficultyIsTheFirstRangeHoldingTheRival)
{
    auto def = LoadRow<CDuelDef>(DuelRow("[]", "[]"));
    const struct
    {
        int player;
        int rival;
        int expected;
    } cases[] = {
        {1000, 900, 2},  // lower edge included
        {1000, 1100, 3}, // upper edge excluded: the next range
        {1000, 1099, 2}, {1000, 500, 0},  {1000, 700, 1},
        {1000, 1999, 4}, {1000, 2500, 0}, // beyond every range
        {160, 90, 2},                     // a weak rival counts as 150
        {600, 90, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(def->CalcDifficulty(c.player, c.rival), c.expected) << c.player << " vs " << c.rival;
}

// The first row works out as (1000 + 100 * 2) * 0.2 / 20 = 12. One more prestige makes 12.01,
// which rounds up to 13. The cap is 25000, and the row with two billions must reach it although
// its sum does not fit in a 32-bit integer.
TEST(DuelDef, JackpotIsTheRoundedUpShareCapped)
{
    const struct
    {
        int prestige;
        int members;
        float perSupporter;
        float factor;
        float reports;
        int expected;
    } cases[] = {
        {1000, 100, 2.0f, 0.2f, 20.0f, 12},    {1001, 100, 2.0f, 0.2f, 20.0f, 13},
        {0, 0, 2.0f, 0.2f, 20.0f, 0},          {2000000000, 2000000000, 2.0f, 0.2f, 20.0f, 25000},
        {250000, 0, 0.0f, 2.0f, 20.0f, 25000}, {249990, 0, 0.0f, 2.0f, 20.0f, 24999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDuelDef::CalcDuelJackpot(c.prestige, c.members, c.perSupporter, c.factor, c.reports),
                  c.expected)
            << c.prestige << "/" << c.members;
}

// The expected values follow 1 ± 0.5 * tanh((larger + 1) / (scale * (smaller + 1))), with plus
// when b is at least a. For 30 against 10 that is 31 / (4 * 11) = 31/44, subtracted because a is
// larger. Adding one keeps the division valid when a side is 0, and tanh holds extreme pairs at
// 0.5 and 1.5.
TEST(DuelDef, MeritFactorLiesBetweenHalfAndOneAndAHalf)
{
    const struct
    {
        int a;
        int b;
        int scale;
        float expected;
    } cases[] = {
        {10, 10, 4, 1.0f + 0.5f * std::tanh(0.25f)},         // ~1.1224
        {30, 10, 4, 1.0f - 0.5f * std::tanh(31.0f / 44.0f)}, // ~0.6964
        {10, 30, 4, 1.0f + 0.5f * std::tanh(31.0f / 44.0f)},
        {0, 0, 1, 1.0f + 0.5f * std::tanh(1.0f)},
        {100000, 0, 4, 0.5f},
        {0, 100000, 4, 1.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CDuelDef::CalcDuelMeritFactor(c.a, c.b, c.scale), c.expected, 1e-4f)
            << c.a << " vs " << c.b;
    // Plain numbers, so these checks do not depend on the formula used to build the table above.
    EXPECT_NEAR(CDuelDef::CalcDuelMeritFactor(10, 10, 4), 1.1224f, 1e-4f);
    EXPECT_NEAR(CDuelDef::CalcDuelMeritFactor(30, 10, 4), 0.6964f, 1e-4f);
    EXPECT_NEAR(CDuelDef::CalcDuelMeritFactor(10, 10), 1.1224f, 1e-4f) << "the game setting defaults to 4";
}

// Range 0 of group 1 holds exactly what a full selection needs: two prizes of rareness 0, one of 1
// and one of 2. Item 104 sits alone in range 1, and item 105 names a group that no config has.
// Several tests below depend on this layout.
const char* const kPrizes = R"([
    {"itemID": 100, "quantity": 500, "range": 0, "group": 1, "weight": 10, "rareness": 0},
    {"itemID": 101, "quantity": 2, "range": 0, "group": 1, "weight": 10, "rareness": 0},
    {"itemID": 102, "quantity": 1, "range": 0, "group": 1, "weight": 5, "rareness": 1},
    {"itemID": 103, "quantity": 1, "range": 0, "group": 1, "weight": 1, "rareness": 2},
    {"itemID": 104, "quantity": 9, "range": 1, "group": 0, "weight": 1, "rareness": 0},
    {"itemID": 105, "quantity": 9, "range": 0, "group": 9, "weight": 1, "rareness": 0}])";
// The two ranges share the edge 500, which makes the rule for a quality on the border visible.
const char* const kRanges = R"([{"min": 0, "max": 500}, {"min": 500, "max": 1000}])";

// The map is indexed by range, then difficulty, then rareness. Group 0 belongs to difficulties 0
// and 1, so item 104 appears under both.
TEST(DuelDef, PrizesAreFiledUnderEveryDifficultyOfTheirGroup)
{
    auto def = LoadRow<CDuelDef>(DuelRow(kPrizes, kRanges));
    const CDuelDef::TPrizeMap& prizes = def->GetPrizes();
    EXPECT_EQ(prizes.at(0).at(2).at(0).size(), 2u);
    EXPECT_EQ(prizes.at(0).at(3).at(0).size(), 2u) << "group 1 is offered by difficulties 2 and 3";
    EXPECT_EQ(prizes.at(0).count(4), 0u);
    EXPECT_EQ(prizes.at(1).at(0).at(0).size(), 1u);
    EXPECT_EQ(prizes.at(1).at(1).at(0).size(), 1u);
    // Written once per difficulty it is filed under; the prize of no group is not written.
    contenttest::TJson saved = Saved(*def);
    // A multiset keeps repeats, which is the point here: the five filed prizes each belong to two
    // difficulties and make ten entries.
    std::multiset<int> written;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, cJSON_GetObjectItem(saved.get(), "prizes"))
        written.insert(cJSON_GetObjectItem(item, "itemID")->valueint);
    EXPECT_EQ(written, (std::multiset<int>{100, 100, 101, 101, 102, 102, 103, 103, 104, 104}));
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(saved.get(), "configs")), 5);
}

TEST(DuelDef, SelectsTwoCommonOneRareAndOneEpicPrize)
{
    CGameRandomizer randomizer;
    auto def = LoadRow<CDuelDef>(DuelRow(kPrizes, kRanges));
    // The draw is weighted and random, so it is repeated. Quality 300 picks range 0, where items
    // 102 and 103 are the only candidates for the third and fourth places.
    for (int round = 0; round < 20; ++round)
    {
        std::vector<CDuelDef::SPrizeInfo> out;
        def->SelectPrizes(static_cast<CDuelDef::EDifficulty>(2), 300, out);
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[0].rareness, 0);
        EXPECT_EQ(out[1].rareness, 0);
        EXPECT_EQ(out[2].itemID, 102);
        EXPECT_EQ(out[3].itemID, 103);
        // Once drawn, the first item's weight of 10 drops to 0.04 against the other's 10.
        EXPECT_NE(out[0].itemID, out[1].itemID) << "a chosen item weighs 0.004 times as much";
    }
    // Quality 700 falls in range 1. With no prize of rareness 1 or 2 there, those places are
    // dropped, not filled with common prizes, so two results come back instead of four.
    std::vector<CDuelDef::SPrizeInfo> out;
    def->SelectPrizes(static_cast<CDuelDef::EDifficulty>(0), 700, out);
    ASSERT_EQ(out.size(), 2u) << "only common prizes in range 1, difficulty 0";
    EXPECT_EQ(out[0].itemID, 104);
    EXPECT_EQ(out[1].itemID, 104) << "the same item twice when nothing else is left";
    // The vector still holds the two prizes of the call before, so finding it empty shows that
    // SelectPrizes clears its output even when nothing is on offer.
    def->SelectPrizes(static_cast<CDuelDef::EDifficulty>(4), 300, out);
    EXPECT_TRUE(out.empty());
}

// A range holds its maximum but not its minimum: 500 stays in range 0 and 501 starts range 1. A
// quality outside every range, such as 1001 or -5, gives index 0.
TEST(DuelDef, QualityAtARangeMinimumBelongsToThePreviousRange)
{
    auto def = LoadRow<CDuelDef>(DuelRow("[]", kRanges));
    const int cases[][2] = {{500, 0}, {501, 1}, {1000, 1}, {0, 0}, {1001, 0}, {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(def->GetRangeIndex(c[0]), c[1]) << c[0];
}

// A ticket cost has three possible sources: a given config without the key reads 0, one with the
// key reads its value, and a config missing from the row keeps the constructor's 1. The colour 300
// is stored as 300 - 256 = 44.
TEST(DuelDef, ConfigurationsNotInTheFileKeepTheConstructorValues)
{
    auto def = LoadRow<CDuelDef>(std::string("{\"ID\": 3, \"configs\": [") + Config(-10, 10, 0) +
                                 R"(, {"labelColor": [300, 0, 0], "rarenessProb": [], "ticketCost": 4}]})");
    EXPECT_EQ(def->GetConfig(static_cast<CDuelDef::EDifficulty>(0)).ticketCost, 0)
        << "absent in a given config";
    EXPECT_EQ(def->GetConfig(static_cast<CDuelDef::EDifficulty>(1)).ticketCost, 4);
    EXPECT_EQ(def->GetConfig(static_cast<CDuelDef::EDifficulty>(1)).labelColor[0], 44)
        << "stored as one byte";
    EXPECT_EQ(def->GetConfig(static_cast<CDuelDef::EDifficulty>(2)).ticketCost, 1);
    EXPECT_EQ(def->GetConfig(static_cast<CDuelDef::EDifficulty>(4)).label, "");
    EXPECT_EQ(def->GetType(), CChampionshipDef::eTypeDuel);

    // The sixth config has its own limits, 7 and 8, so it would show up if it overwrote the fifth.
    auto many = LoadRow<CDuelDef>("{\"ID\": 3, \"configs\": [" + Config(1, 2, 0) + "," + Config(1, 2, 0) +
                                  "," + Config(1, 2, 0) + "," + Config(1, 2, 0) + "," + Config(1, 2, 0) +
                                  "," + Config(7, 8, 0) + "]}");
    EXPECT_EQ(many->GetConfig(static_cast<CDuelDef::EDifficulty>(4)).minQuality, 1)
        << "a sixth config is ignored";

    // Created only now, so the exceptions counted come from the following load alone.
    ExceptionRecorder exceptions;
    LoadRow<CDuelDef>(R"({"ID": 3, "configs": [{"rarenessProb": [1, 2, 3]}]})");
    EXPECT_FALSE(exceptions.Texts().empty()) << "labelColor is required";
}
} // namespace

namespace
{
// Runs against the game's own assets, so an edit of the design tables can make it fail. The
// resource root has to be set before the manager loads its definitions.
TEST(SampleDuel, EveryDifficultyOffersFourPrizes)
{
    contenttest::ScopedResourceRoot root{std::string(KESTROVA_SOURCE_DIR) + "/assets"};
    CGameContentMgr content;
    content.Init(CGameContentMgr::TInitInfo());
    content.LoadDefinitions();
    const CDuelDef* duel = content.GetDuelDef();
    ASSERT_NE(duel, nullptr);
    CGameRandomizer randomizer;
    for (int difficulty = 0; difficulty < CDuelDef::eNumDifficulties; ++difficulty)
    {
        std::vector<CDuelDef::SPrizeInfo> prizes;
        duel->SelectPrizes(static_cast<CDuelDef::EDifficulty>(difficulty), 400, prizes);
        EXPECT_EQ(prizes.size(), 4u) << "difficulty " << difficulty;
        for (const CDuelDef::SPrizeInfo& prize : prizes)
            EXPECT_NE(content.FindDefinition<CItemDef>(prize.itemID), nullptr) << prize.itemID;
        // Against a player of 1000 the rivals are 600, 800, 1000, 1200 and 1400, and they must
        // fall into difficulties 0 to 4 in turn.
        EXPECT_EQ(duel->CalcDifficulty(1000, 1000 + (difficulty - 2) * 200), difficulty);
    }
}

// The short form of the call gets its factors from the loaded player definition and returns 0
// while there is none. The table must be handed over before LoadDefinitions, which is what reads
// it. The result is (1000 + 100 * 2) * 0.2 / 20 = 12.
TEST(DuelDef, JackpotTakesThePlayerDefinitionsDuelValues)
{
    contenttest::ScopedResourceRoot root{contenttest::FixtureRoot("empty")};
    CGameContentMgr content;
    EXPECT_EQ(CDuelDef::CalcDuelJackpot(1000, 100), 0) << "no player definition";
    content.SetDownloadedTable("PlayerDefs.json", R"([{"ID": 1, "prestigePerSupporter": 2,
        "aforoReward": {"qualityDiffFactors": []}, "duelParams": {"maxDuelReportsPerDay": 20, "prestigeJackpotFactor": 0.2},
        "cardsXpParams": {}, "assocParams": {}, "healParams": {}, "injuryRanges": [], "fussionRanges": [],
        "fussionPrices": [], "qualityDiffFactors": [], "transferSlots": []}])");
    content.LoadDefinitions();
    ASSERT_NE(content.GetPlayerDef(), nullptr);
    EXPECT_EQ(CDuelDef::CalcDuelJackpot(1000, 100), 12);
}
} // namespace

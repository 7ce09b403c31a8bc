// The league widgets of the statistics screen: a result per streak slot and the head-to-head
// numbers.
#include "StatisticsFixture.h"

#include "view/gui/GenericLoader.h"

#include "system/Utils.h"

#include "kengine/Sprite.h"

#include <gtest/gtest.h>

namespace
{
// A streak result with the text and colour its slot must take. The textId has three meanings: null
// for no change, an empty string for a blank label, anything else for a key to localise.
struct SResultCase
{
    const char* name;
    int result;
    const char* textId; // null: the label keeps its text
    kengine::Color3B colour;
};

// Builds the indicator directly on the test scene, without the statistics screen around it.
class StreakResult : public StatisticsTest, public ::testing::WithParamInterface<SResultCase>
{
};
} // namespace

TEST_P(StreakResult, ShowsItsLetterAndColour)
{
    const SResultCase& c = GetParam();
    // The init info holds pointers to these lists, so both are locals that live until the end of
    // the test.
    const std::deque<int> player = {c.result};
    const std::deque<int> rival;
    CStreakIndicator::TSIInitInfo info;
    info.player = &player;
    info.rival = &rival;
    CStreakIndicator* streak = CBaseCCBLayer::CreateAndInit<CStreakIndicator>(m_scene, info);
    ASSERT_NE(streak, nullptr);
    m_scene->addChild(streak);
    ASSERT_NE(streak->GetPlayerLabel(0), nullptr);
    ASSERT_NE(streak->GetPlayerSprite(0), nullptr);
    // Null and the empty string both end as empty text here; what tells the NoResult and Unknown
    // cases apart is the colour, 60 grey against untouched white.
    const std::string expected = c.textId == nullptr ? std::string() : c.textId[0] == '\0' ? "" : Localized(c.textId);
    EXPECT_EQ(streak->GetPlayerLabel(0)->getString(), expected);
    EXPECT_EQ(streak->GetPlayerSprite(0)->getColor(), c.colour);
    // Today's match has no result yet, so both sides show a question mark even when the rival's
    // list is empty.
    EXPECT_EQ(streak->GetTodayLabel(true)->getString(), "?");
    EXPECT_EQ(streak->GetTodayLabel(false)->getString(), "?");
}

// Result codes: 0 lost, 1 drawn, 2 won, -1 no result.
INSTANTIATE_TEST_SUITE_P(
    Results, StreakResult,
    ::testing::Values(SResultCase{"Lost", 0, "##IDS_PREVIOPARTIDO_L##", Utils::GetRedLightColor()},
                      SResultCase{"Drawn", 1, "##IDS_PREVIOPARTIDO_D##", Utils::GetYellowLightColor()},
                      SResultCase{"Won", 2, "##IDS_PREVIOPARTIDO_W##", Utils::GetGreenLightColor()},
                      SResultCase{"NoResult", -1, "", kengine::Color3B{60, 60, 60}},
                      // An unknown value leaves the slot as the layout made it.
                      SResultCase{"Unknown", 7, "", kengine::Color3B{255, 255, 255}}),
    [](const ::testing::TestParamInfo<SResultCase>& info) { return std::string(info.param.name); });

// Five slots per side, filled from the front of the list. Index 4 holds 2 and shows the letter for
// a win, the two trailing zeros are dropped, and asking for a sixth label gives null. The rival
// has one result, so its second slot is blank.
TEST_F(StatisticsTest, AStreakLongerThanFiveShowsItsFirstFive)
{
    const std::deque<int> player = {2, 2, 1, 0, 2, 0, 0};
    const std::deque<int> rival = {0};
    CStreakIndicator::TSIInitInfo info;
    info.player = &player;
    info.rival = &rival;
    CStreakIndicator* streak = CBaseCCBLayer::CreateAndInit<CStreakIndicator>(m_scene, info);
    ASSERT_NE(streak, nullptr);
    m_scene->addChild(streak);
    EXPECT_EQ(streak->GetPlayerLabel(4)->getString(), Localized("##IDS_PREVIOPARTIDO_W##"));
    EXPECT_EQ(streak->GetPlayerLabel(5), nullptr);
    EXPECT_EQ(streak->GetRivalLabel(0)->getString(), Localized("##IDS_PREVIOPARTIDO_L##"));
    EXPECT_EQ(streak->GetRivalLabel(1)->getString(), "");
}

// Positions mean won, drawn, lost. The rival's list has two entries on purpose: its third label
// must fall back to 0 instead of reading past the end.
TEST_F(StatisticsTest, TheHeadToHeadTableShowsWonDrawnLostOfEachSide)
{
    const std::vector<int> player = {4, 2, 1};
    const std::vector<int> rival = {1, 2};
    CHistoricChart::THCInitInfo info;
    info.player = &player;
    info.rival = &rival;
    CHistoricChart* chart = CBaseCCBLayer::CreateAndInit<CHistoricChart>(m_scene, info);
    ASSERT_NE(chart, nullptr);
    m_scene->addChild(chart);
    EXPECT_EQ(chart->GetPlayerLabel(0)->getString(), "4");
    EXPECT_EQ(chart->GetPlayerLabel(1)->getString(), "2");
    EXPECT_EQ(chart->GetPlayerLabel(2)->getString(), "1");
    EXPECT_EQ(chart->GetRivalLabel(0)->getString(), "1");
    EXPECT_EQ(chart->GetRivalLabel(2)->getString(), "0") << "a short list shows 0";
}

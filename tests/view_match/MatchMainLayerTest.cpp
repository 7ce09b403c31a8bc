// The live match screen: its layout ships with every member the screen binds, and the clock
// reads the match minute, the added time and nothing before kick-off.
#include "MatchScreenFixture.h"

#include "view/screens/match/MatchMainLayer.h"

#include "kengine/FileUtils.h"

#include <string>
#include <vector>

namespace
{
// Checks the live match screen from two sides. One test reads the layout file through the engine's
// reader, casts the root to the screen's class and looks up this list's names and four timelines
// on it, then loads the same screen again by class name. The parameterised suite below needs no
// scene: it passes half and minute pairs to the static clock formatter and compares the text and
// the added-time flag.
const std::vector<std::string> kMembers = {"escudo1",
                                           "escudo2",
                                           "teamName",
                                           "rivalName",
                                           "you",
                                           "rival",
                                           "localTeamBars",
                                           "visitorTeamBars",
                                           "matchTime",
                                           "time_lbl",
                                           "localScore",
                                           "visitorScore",
                                           "localStrategy",
                                           "visitorStrategy",
                                           "localFormation",
                                           "rivalFormation",
                                           "vs_lbl",
                                           "eventList",
                                           "changeBtnNode",
                                           "changeBtn",
                                           "changeCounter",
                                           "btn_continue",
                                           "skipBtn",
                                           "fieldMini_comp",
                                           "circleClock",
                                           "bottomPanel",
                                           "nodo1",
                                           "nodo2",
                                           "localStar",
                                           "rivalStar",
                                           "controlEsfuerzo",
                                           "controlEsfuerzoNode",
                                           "superJugadaCCB",
                                           "gameWarning",
                                           "nodeField"};

TEST_F(MatchScreenTest, TheLiveScreenLayoutBindsEveryMemberAndIsRegistered)
{
    auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
    kengine::Node* root = reader->readNodeGraphFromFile(
        kengine::FileUtils::getInstance()->fullPathForFilename(CMatchMainLayer::kCCBFile), nullptr,
        kengine::Size(320, 480));
    // Copied by value because the reader is released on the next line, and the names are still
    // needed for the failure message.
    const std::vector<std::string> refused = reader->getRefusedMembers();
    reader->release();
    ASSERT_NE(root, nullptr);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(refused.empty()) << refused.front();
    // The cast gives null when the layout's root was built as some other class, which stops the
    // test before the lookups below use it.
    auto* layer = dynamic_cast<CMatchMainLayer*>(root);
    ASSERT_NE(layer, nullptr);
    for (const std::string& member : kMembers)
        EXPECT_NE(layer->GetMember(member), nullptr) << member;
    for (const char* timeline : {"intro", "posesionYou", "posesionRival", "Default Timeline"})
        EXPECT_NE(layer->GetCCBAnimationMgr()->findTimeline(timeline), nullptr) << timeline;
    // The load above went by file name; this one goes through the director by class name, a lookup
    // the first load does not touch.
    EXPECT_NE(m_director->_LoadCCBByClass(CMatchMainLayer::kCCBClassName, nullptr), nullptr);
}

// One row of the clock table: the input pair, then the text and flag expected for it. GoogleTest
// uses the name as the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct ClockCase
{
    const char* name;
    int half;
    // Counted from the start of its own half, so minute 1 of half 2 is the 46th of the match.
    int minute;
    const char* text;
    bool added;
};

class LiveClockText : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(LiveClockText, ShowsTheMinuteOrTheAddedTime)
{
    // Starts as the opposite of the expected value, so a formatter that leaves the flag untouched
    // fails in both directions.
    bool added = !GetParam().added;
    EXPECT_EQ(CMatchMainLayer::ClockText(SMatchTime{GetParam().half, GetParam().minute}, &added),
              GetParam().text);
    EXPECT_EQ(added, GetParam().added);
}

// Minute 45 is the last regular one in either half and reads 45' or 90'. Past it only the excess
// is shown: 47 gives 47 - 45 = +2' in both halves. Half 0 gives an empty text, while minute 0 of
// the first half already reads 0'.
INSTANTIATE_TEST_SUITE_P(Times, LiveClockText,
                         ::testing::Values(ClockCase{"BeforeKickOff", 0, 0, "", false},
                                           ClockCase{"FirstMinute", 1, 0, "0'", false},
                                           ClockCase{"HalfAnHour", 1, 30, "30'", false},
                                           ClockCase{"FirstHalfEnd", 1, 45, "45'", false},
                                           ClockCase{"AddedInFirstHalf", 1, 47, "+2'", true},
                                           ClockCase{"AddedInSecondHalf", 2, 47, "+2'", true},
                                           ClockCase{"FirstAddedMinute", 2, 46, "+1'", true},
                                           ClockCase{"SecondHalfStart", 2, 1, "46'", false},
                                           ClockCase{"FullTime", 2, 45, "90'", false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

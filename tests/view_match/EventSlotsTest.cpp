// The live match's event rows: minutes and added time, the icons by result, the second-yellow
// icon, clash rows closed before both cards entered, and the goal row's side colours.
#include "MatchScreenFixture.h"
#include "ScriptedEvent.h"

#include "support/MatchSetup.h"

#include "logic/match/MatchTeam.h"
#include "view/screens/match/MatchEventSlots.h"
#include "view/screens/match/MatchIcons.h"
#include "view/screens/match/MiniFieldComp.h"

#include "kengine/Label.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

#include <iterator>
#include <memory>

namespace
{
constexpr int kShot = 4206;       // kind 3
constexpr int kChange = 4008;     // category 5, substitution
constexpr int kHardTackle = 4304; // category 3, kind 0
constexpr int kPress = 4202;      // a clash of kind 0

class EventSlotTest : public MatchScreenTest
{
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        m_setup = std::make_unique<testsupport::MatchSetup>();
        m_match = m_setup->NewMatch();
        ASSERT_NE(m_match, nullptr);
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_events.clear();
        m_setup.reset();
        MatchScreenTest::TearDown();
    }
    CMatchEvent* Event(CScriptedEvent::TScript script)
    {
        m_events.push_back(CScriptedEvent::Make(*m_match, script));
        EXPECT_NE(m_events.back(), nullptr);
        return m_events.back().get();
    }
    CTeamPlayer* Player(bool home, int index = 0) const
    {
        const CMatchTeam& team = home ? m_match->GetHomeTeam() : m_match->GetRivalTeam();
        auto it = team.GetLineUp().begin();
        std::advance(it, index);
        return it->second;
    }
    CMatchEventSlot* Row(int mode, CMatchEvent* event)
    {
        return Widget<CMatchEventSlot>(CMatchEventSlot::TSlotInitInfo(mode, event));
    }
    // The player icon a holder shows, or null.
    static CTeamPlayerIcon* IconIn(kengine::Node* holder)
    {
        for (kengine::Node* child : holder->getChildren())
            if (auto* icon = dynamic_cast<CTeamPlayerIcon*>(child))
                return icon;
        return nullptr;
    }
    // The picture of a three-sprite event icon (its middle sprite).
    static kengine::Sprite* PictureIn(kengine::Node* holder)
    {
        return holder->getChildren().size() >= 2 ? dynamic_cast<kengine::Sprite*>(holder->getChildren()[1]) : nullptr;
    }

    std::unique_ptr<testsupport::MatchSetup> m_setup;
    CMatch* m_match = nullptr;
    std::vector<std::unique_ptr<CScriptedEvent>> m_events;
};

struct TimeCase
{
    const char* name;
    int half;
    int minute;
    const char* shown;
    const char* added;
};

class EventSlotTimeTest : public EventSlotTest, public ::testing::WithParamInterface<TimeCase>
{
};

TEST_P(EventSlotTimeTest, TheMinuteStopsAtFortyFiveAndTheRestIsAddedTime)
{
    CScriptedEvent::TScript script;
    script.defId = kShot;
    script.resultType = Match::eResShotSaved;
    script.half = GetParam().half;
    script.minute = GetParam().minute;
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeNormal, Event(script));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetMinuteLabel()->getString(), std::string(GetParam().shown));
    EXPECT_EQ(row->GetOvertimeLabel()->isVisible(), *GetParam().added != '\0');
    EXPECT_EQ(row->GetOvertimeLabel()->getString(), std::string(GetParam().added));
    EXPECT_EQ(row->GetOvertimeLabel()->getOpacity(), 150);
}

INSTANTIATE_TEST_SUITE_P(Times, EventSlotTimeTest,
                         ::testing::Values(TimeCase{"FirstHalfAddedTime", 1, 47, "45'", "+2"},
                                           TimeCase{"SecondHalf", 2, 45, "90'", ""},
                                           TimeCase{"SecondHalfAddedTime", 2, 48, "90'", "+3"},
                                           TimeCase{"BeforeKickOff", 0, 0, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSlotTest, ASecondYellowShowsTheRedCardIconAndTheWarningOfALocalBooking)
{
    CScriptedEvent::TScript script;
    script.defId = kHardTackle;
    script.resultType = Match::eResFoul;
    script.players = {Player(true, 2)};
    script.yellow = {Player(true, 2)};
    script.secondYellow = true;
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeNormal, Event(script));
    ASSERT_NE(row, nullptr);
    kengine::Sprite* picture = PictureIn(row->GetIconNode(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getName(), CMatchEventSlot::kSecondYellowIcon);
    ASSERT_EQ(row->GetIconNode(1)->getChildren().size(), 1u);
    EXPECT_EQ(row->GetIconNode(1)->getChildren().front()->getName(), CMatchEventSlot::kWarningIcon);
    ASSERT_NE(IconIn(row->GetIconNode(2)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(2))->GetCard(), Player(true, 2)->GetCardData()) << "the attacking player";
    EXPECT_EQ(row->GetBar()->getColor(), matchicons::kRed) << "a booking of the local side";
}

TEST_F(EventSlotTest, ASubstitutionShowsBothPlayersAroundASmallerIcon)
{
    CScriptedEvent::TScript script;
    script.defId = kChange;
    script.resultType = Match::eResSubstitution;
    script.players = {Player(true, 0), Player(true, 1)};
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeNormal, Event(script));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(IconIn(row->GetIconNode(0)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(0))->GetCard(), Player(true, 0)->GetCardData());
    ASSERT_NE(IconIn(row->GetIconNode(2)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(2))->GetCard(), Player(true, 1)->GetCardData());
    EXPECT_EQ(row->GetIconNode(1)->getChildren().size(), 3u);
    EXPECT_FLOAT_EQ(row->GetIconNode(1)->getScale(), 0.6f);
    EXPECT_FALSE(row->GetMinuteLabel()->isVisible()) << "category 5 shows no minute";
}

TEST_F(EventSlotTest, AClashRowClosedEarlyShowsBothSidesAndColoursTheArrowByTheOutcome)
{
    CScriptedEvent::TScript script;
    script.defId = kPress;
    script.clash = true;
    script.resolved = false;
    script.localAttacks = false;
    script.players = {Player(false, 4)};
    CMatchEvent* event = Event(script);
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeCardClash, event);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetBar()->getColor(), matchicons::kBlue);
    ASSERT_NE(IconIn(row->GetIconNode(0)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(0))->GetCard(), nullptr) << "a silhouette until the card enters";
    row->ShowLocalPlayer(true);
    EXPECT_TRUE(row->IsLocalShown());
    row->Close(true);
    EXPECT_TRUE(row->IsVisitorShown()) << "the rival's card shows once the row closes";
    ASSERT_NE(IconIn(row->GetIconNode(2)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(2))->GetCard(), Player(false, 4)->GetCardData());
    EXPECT_TRUE(row->GetArrow()->isVisible());
    EXPECT_FALSE(row->GetBar()->isVisible());
    ClockSeconds(0.4f);
    auto* arrow = dynamic_cast<kengine::RGBAProtocol*>(row->GetArrow());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getColor(), matchicons::kRed) << "the rival attacked and prevailed";
}

TEST_F(EventSlotTest, TheGoalRowTakesTheScoringSidesColours)
{
    CScriptedEvent::TScript script;
    script.defId = kShot;
    script.resultType = Match::eResGoal;
    for (bool local : {true, false})
    {
        script.localAttacks = local;
        auto* row = Widget<CGoalEventSlot>(CGoalEventSlot::TSlotInitInfo(Event(script), true));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetGoalLabel()->getColor(),
                  local ? kengine::Color3B(155, 223, 57) : kengine::Color3B(235, 79, 2));
        auto* bar = dynamic_cast<kengine::RGBAProtocol*>(row->GetBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getColor(), local ? matchicons::kGreen : matchicons::kRed);
        EXPECT_EQ(row->GetCurrentAnimation(), local ? "local" : "rival");
    }
    EXPECT_NE(Widget<CLineSlot>(CBaseCCBSlot::TSlotInitInfoBase(CLineSlot::kCCBClassName)), nullptr);
}
} // namespace

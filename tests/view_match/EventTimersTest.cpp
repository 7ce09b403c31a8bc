// The decision timers: the two phases of the ring and their sounds, the time-out after the
// unpaused time, frames counted at most 0.1 s, and the layout of each mode of the row.
#include "MatchScreenFixture.h"

#include "view/screens/match/MatchEventTimers.h"

#include "kengine/ProgressTimer.h"

namespace
{
// The fixture drives one live timer. SetUp builds the widget and links its time-out event to
// OnTimeOut, so each firing adds one to m_timeOuts. The tests then move the clock by hand and read
// back the ring's percentage, the remaining time, the sounds played and that count.
class EventTimerTest : public MatchScreenTest
{
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        m_timer = Widget<CMatchEventTimer>(CMatchEventTimer::TTimerInitInfo(nullptr, true));
        ASSERT_NE(m_timer, nullptr);
        m_link.Link(m_timer->GetTimeOutEvent(), this, &EventTimerTest::OnTimeOut);
    }
    void OnTimeOut(CMatchEventTimer*) { ++m_timeOuts; }
    // Counts exact name matches in the list of sounds played, so expecting 1 also fails when a
    // sound is started twice.
    int Played(const char* sound) const
    {
        const std::vector<std::string> played = PlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }

    CMatchEventTimer* m_timer = nullptr;
    TVexaEvent<CMatchEventTimer>::TLink m_link;
    int m_timeOuts = 0;
};

TEST_F(EventTimerTest, TwentySecondsFillThreeQuartersInFifteenThenSwitchSoundAndTimeOut)
{
    ASSERT_NE(m_timer->GetProgress(), nullptr) << "the clock sprite became a ring";
    EXPECT_TRUE(m_timer->IsPaused()) << "idle until started";
    m_timer->StartTimer(20.0f);
    EXPECT_FALSE(m_timer->IsUnknown()) << "starting shows the event's icon";
    EXPECT_EQ(Played("FX_MATCH_TIMEOUT_1"), 1);
    // The first phase spreads 75 percent over 15 s, so 7.5 s gives 7.5 / 15 * 75 = 37.5. The next
    // step brings the total to 15.1 s, just past the switch to the second phase.
    ClockSeconds(7.5f);
    EXPECT_NEAR(m_timer->GetProgress()->getPercentage(), 37.5f, 0.5f);
    ClockSeconds(7.6f);
    EXPECT_NEAR(m_timer->GetProgress()->getPercentage(), 75.0f, 0.5f);
    EXPECT_EQ(Played("FX_MATCH_TIMEOUT_2"), 1) << "the second phase has its own sound";
    EXPECT_EQ(m_timeOuts, 0);
    // The total is now 15.1 + 4.7 = 19.8 s, just short of the limit; the next 0.3 s carries it to
    // 20.1 s.
    ClockSeconds(4.7f);
    EXPECT_EQ(m_timeOuts, 0) << "20 s are not up yet";
    ClockSeconds(0.3f);
    EXPECT_EQ(m_timeOuts, 1);
    ClockSeconds(2.0f);
    EXPECT_EQ(m_timeOuts, 1) << "once";
}

TEST_F(EventTimerTest, ALongFrameCountsATenthAndAPausedTimerNeverFires)
{
    m_timer->StartTimer(1.0f);
    // Five frames of 0.5 s are 2.5 s of clock time, but each counts as 0.1 s, so 0.5 s of the 1 s
    // is left. Without the cap the timer would have run out here.
    Clock(5, 0.5f);
    EXPECT_NEAR(m_timer->GetRemaining(), 0.5f, 1e-4f) << "five stalled frames are half a second";
    m_timer->PauseTimer();
    // Ten seconds pass while paused, far more than the 0.5 s left. The ring still fills, but the
    // count towards the time-out stands still.
    Clock(100, 0.1f);
    EXPECT_EQ(m_timeOuts, 0);
    EXPECT_NEAR(m_timer->GetProgress()->getPercentage(), 100.0f, 0.5f) << "the ring runs on";
    m_timer->ResumeTimer();
    // Six frames make 0.6 s against the 0.5 s left; the spare frame keeps rounding from deciding
    // the result.
    Clock(6, 0.1f);
    EXPECT_EQ(m_timeOuts, 1);
}

TEST_F(EventTimerTest, StoppingSilencesAndHidesTheRing)
{
    m_timer->StartTimer(5.0f);
    m_timer->StopTimer();
    EXPECT_FALSE(m_timer->GetProgress()->isVisible());
    ClockSeconds(6.0f);
    EXPECT_EQ(m_timeOuts, 0);
    m_timer->ShowSolvedEvent(true);
    EXPECT_EQ(m_timer->GetTint()->getColor(), kengine::Color3B(100, 160, 39));
    m_timer->ShowSolvedEvent(false);
    EXPECT_EQ(m_timer->GetTint()->getColor(), kengine::Color3B(180, 40, 0));
}

// The timers field holds one-based numbers in the order they are handed out, so {3, 2, 1} means
// the third timer comes first.
struct ModeCase
{
    const char* name;
    CMatchEventTimers::ETimersMode mode;
    bool field;
    bool mirrored;
    std::vector<int> timers;
};

class EventTimersModeTest : public MatchScreenTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(EventTimersModeTest, EachModeShowsItsPitchAndHandsOutItsTimersInOrder)
{
    auto* row = Widget<CMatchEventTimers>(CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(row, nullptr);
    std::vector<CMatchEventTimer*> timers;
    row->SetupTimers(GetParam().mode, timers);
    // Turns the returned pointers back into one-based numbers. A pointer that is not one of the
    // row's timers adds no number, so the comparison below would fail on length.
    std::vector<int> indexes;
    for (CMatchEventTimer* timer : timers)
        for (int i = 0; i < CMatchEventTimers::kNumTimers; ++i)
            if (row->GetTimer(i) == timer)
                indexes.push_back(i + 1);
    EXPECT_EQ(indexes, GetParam().timers);
    EXPECT_EQ(row->GetFieldNode()->isVisible(), GetParam().field);
    EXPECT_EQ(row->GetFieldNode()->getScaleX(), GetParam().mirrored ? -1.0f : 1.0f);
    if (GetParam().mirrored)
    {
        EXPECT_EQ(row->GetFieldNode()->getAnchorPoint(), kengine::Point(0.5f, 1.0f));
    }
}

// Single and One hand out the same timer and differ in the pitch, which Single hides.
INSTANTIATE_TEST_SUITE_P(Modes, EventTimersModeTest,
                         ::testing::Values(ModeCase{"Single", CMatchEventTimers::eModeSingle, false, false, {1}},
                                           ModeCase{"One", CMatchEventTimers::eModeOne, true, false, {1}},
                                           ModeCase{"Two", CMatchEventTimers::eModeTwo, true, false, {1, 2}},
                                           ModeCase{"Three", CMatchEventTimers::eModeThree, true, false, {1, 2, 3}},
                                           ModeCase{"OneMirrored", CMatchEventTimers::eModeOneMirrored, true, true, {1}},
                                           ModeCase{"TwoMirrored", CMatchEventTimers::eModeTwoMirrored, true, true, {2, 1}},
                                           ModeCase{"ThreeMirrored", CMatchEventTimers::eModeThreeMirrored, true, true, {3, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

// The effort slider over a real match: the value and the track, what the local team is told,
// the tutorial's drag hint that holds the match, and the colours of the shares.
#include "MatchScreenFixture.h"

#include "support/MatchSetup.h"

#include "logic/match/MatchTeam.h"
#include "view/screens/match/MatchEffortSlider.h"

#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

#include <memory>

namespace
{
// Puts the effort slider on a real match and moves it by a finger, by SlideToValue and by the
// team's own effort. The value lives on both sides: a drag is told to the team, while a change in
// the team reaches the slider on the clock. The match's pause counter shows whether a hint is
// holding it.
class EffortSliderTest : public MatchScreenTest
{
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        m_setup = std::make_unique<testsupport::MatchSetup>();
        m_match = m_setup->NewMatch();
        ASSERT_NE(m_match, nullptr);
        // A nonzero effort set before the slider exists: the first test reads 0 afterwards, which
        // shows that building the slider resets the team.
        m_match->GetHomeTeam().SetMatchEffort(0.5f);
        m_slider = Widget<CMatchEffortSlider>(CMatchEffortSlider::CSliderInitInfo(m_match));
        ASSERT_NE(m_slider, nullptr);
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_setup.reset();
        MatchScreenTest::TearDown();
    }

    // A finger on the track at a slider value, driven straight into the slider.
    kengine::Point WorldAt(float value) const
    {
        const kengine::Node* track = m_slider->GetHandle()->getParent();
        return track->convertToWorldSpace(kengine::Point(m_slider->GetPosFromValue(value), 26));
    }
    void Drag(float from, float to)
    {
        // The touch starts with one reference, dropped by release() after the end call. The calls
        // go straight to the slider, so began, moved and ended must be made in this order, and
        // began must answer true to take the finger.
        auto* touch = new kengine::Touch();
        touch->setTouchInfo(0, WorldAt(from));
        EXPECT_TRUE(m_slider->ccTouchBegan(touch, nullptr));
        touch->setTouchInfo(0, WorldAt(to));
        m_slider->ccTouchMoved(touch, nullptr);
        m_slider->ccTouchEnded(touch, nullptr);
        touch->release();
    }

    std::unique_ptr<testsupport::MatchSetup> m_setup;
    CMatch* m_match = nullptr;
    CMatchEffortSlider* m_slider = nullptr;
};

TEST_F(EffortSliderTest, ItStartsAtZeroAndTellsTheTeam)
{
    EXPECT_EQ(m_slider->GetValue(), 0.0f);
    EXPECT_EQ(m_match->GetHomeTeam().GetMatchEffort(), 0.0f) << "the team starts at effort 0";
    EXPECT_FLOAT_EQ(m_slider->GetHandle()->getPositionX(), (m_slider->GetTrackLeft() + m_slider->GetTrackRight()) / 2);
    EXPECT_FALSE(Find("controlEsfBarra")->isVisible()) << "the track only measures";
}

TEST_F(EffortSliderTest, PositionsAndValuesMapBothWaysWithinTheTrack)
{
    const float left = m_slider->GetTrackLeft();
    const float right = m_slider->GetTrackRight();
    EXPECT_FLOAT_EQ(m_slider->GetValueFromPos(left), -1.0f);
    EXPECT_FLOAT_EQ(m_slider->GetValueFromPos(right), 1.0f);
    EXPECT_FLOAT_EQ(m_slider->GetValueFromPos(left - 40), -1.0f) << "clamped";
    // The map is linear, -1 at the left end and 1 at the right: three quarters along is -1 + 2 *
    // 0.75 = 0.5.
    EXPECT_FLOAT_EQ(m_slider->GetValueFromPos(left + (right - left) * 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(m_slider->GetPosFromValue(3.0f), right);
    // With false the team isn't told, so it stays at 0 while the bar shows -0.5. The drag after it
    // starts at 0.0, away from the slider's value, and is still taken.
    m_slider->SlideToValue(-0.5f, false);
    EXPECT_FLOAT_EQ(m_slider->GetAttackBar()->getScaleY(), -0.5f) << "a defensive value turns the bar down";
    EXPECT_EQ(m_match->GetHomeTeam().GetMatchEffort(), 0.0f) << "not notified";
    Drag(0.0f, 0.6f);
    EXPECT_NEAR(m_match->GetHomeTeam().GetMatchEffort(), 0.6f, 1e-4f);
}

TEST_F(EffortSliderTest, TheTeamsEffortMovesTheHandleWithoutBeingSentBack)
{
    m_match->GetHomeTeam().SetMatchEffort(-0.25f);
    // The slider picks up the team's effort on the clock, so one frame has to pass before its
    // value is read.
    Clock(1);
    EXPECT_FLOAT_EQ(m_slider->GetValue(), -0.25f);
}

struct HintCase
{
    const char* name;
    CMatchEffortSlider::EHintMove move;
    float dragTo;
    bool satisfied;
};

class EffortHintTest : public EffortSliderTest, public ::testing::WithParamInterface<HintCase>
{
};

TEST_P(EffortHintTest, TheHintHoldsTheMatchUntilTheDragPassesATenth)
{
    CVexaLatentResult* result = m_slider->ShowHintMove(GetParam().move);
    ASSERT_TRUE(result->IsPending());
    EXPECT_EQ(m_match->GetPauseCounter(), 1);
    ASSERT_NE(m_slider->GetHintSprite(), nullptr);
    CVexaLatentResult* second = m_slider->ShowHintMove(CMatchEffortSlider::eHintAttack);
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_EQ(m_match->GetPauseCounter(), 1) << "a second hint changes nothing";

    Drag(0.0f, GetParam().dragTo);
    // While the hint is unmet, the pending result, the pause and the sprite stay together; once
    // it's met, the three end together, as a pause left behind would keep the match held. The
    // refused second call must not raise the counter, or one release would not bring it back to 0.
    EXPECT_EQ(result->IsSucceeded(), GetParam().satisfied);
    EXPECT_EQ(m_match->GetPauseCounter(), GetParam().satisfied ? 0 : 1);
    EXPECT_EQ(m_slider->GetHintSprite() == nullptr, GetParam().satisfied);
}

// The limit is strict and has a side: 0.1 is not enough and 0.11 is, while -0.5 is far but the
// wrong way for an attack hint.
INSTANTIATE_TEST_SUITE_P(Drags, EffortHintTest,
                         ::testing::Values(HintCase{"AttackExactlyATenthIsNotEnough", CMatchEffortSlider::eHintAttack, 0.1f, false},
                                           HintCase{"AttackPastATenth", CMatchEffortSlider::eHintAttack, 0.11f, true},
                                           HintCase{"AttackTheWrongWay", CMatchEffortSlider::eHintAttack, -0.5f, false},
                                           HintCase{"DefencePastATenth", CMatchEffortSlider::eHintDefence, -0.11f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffortSliderTest, SharesPickColoursBetweenTheStops)
{
    EXPECT_EQ(m_slider->SelectEffortColor(0.0f), kengine::Color3B(7, 155, 251));
    EXPECT_EQ(m_slider->SelectEffortColor(0.1f), kengine::Color3B(7, 155, 251));
    EXPECT_EQ(m_slider->SelectEffortColor(0.95f), kengine::Color3B(250, 7, 7));
    EXPECT_EQ(m_slider->SelectEffortColor(2.0f), kengine::Color3B(250, 7, 7));
    // At 0.1 the colour is still the first stop's and at 0.95 already the last one's, so 0.5 must
    // be a blend, its red between 7 and 250.
    const kengine::Color3B middle = m_slider->SelectEffortColor(0.5f);
    EXPECT_GT(middle.r, 7);
    EXPECT_LT(middle.r, 250);
    // The glows take their colours from the team's two levels as the clock runs, so a frame passes
    // before they are read.
    Clock(1);
    EXPECT_EQ(m_slider->GetDefenceGlow()->getColor(),
              m_slider->SelectEffortColor(m_match->GetHomeTeam().GetDefensiveEffortLevel()));
    EXPECT_EQ(m_slider->GetAttackGlow()->getColor(),
              m_slider->SelectEffortColor(m_match->GetHomeTeam().GetOffensiveEffortLevel()));
}
} // namespace

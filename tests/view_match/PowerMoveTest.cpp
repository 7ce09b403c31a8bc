// The power-move widgets: the gauge for a meter, its glows and particles, the button's delayed
// enabling and its look when it may not be used, and the step icon's states.
#include "MatchScreenFixture.h"

#include "support/MatchSetup.h"

#include "logic/match/MatchTeam.h"
#include "view/gui/CustomButton.h"
#include "view/screens/match/PowerMoveWidgets.h"

#include "kengine/ParticleSystem.h"
#include "kengine/ProgressTimer.h"
#include "kengine/Sprite.h"

#include <memory>

namespace
{
// Puts the power-move button for the home team of a fresh match on screen, so each test can drive
// the button directly through ShowMeter and SetUsable, or leave its update running to read the
// team's own meter. The derived suites reuse the same set-up for tables of meters and of step-icon
// states.
class PowerMoveTest : public MatchScreenTest
{
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        m_setup = std::make_unique<testsupport::MatchSetup>();
        m_match = m_setup->NewMatch();
        ASSERT_NE(m_match, nullptr);
        // The button gets the address of the team inside the match, so the match has to outlive
        // it.
        m_button = Widget<CPowerMoveButton>(CPowerMoveButton::TButtonInitInfo(&m_match->GetHomeTeam()));
        ASSERT_NE(m_button, nullptr);
    }
    void TearDown() override
    {
        // The screen stops first, while the match behind the button still exists; only then does
        // the set-up that made the match go, and the base fixture last.
        m_screen.Stop();
        m_setup.reset();
        MatchScreenTest::TearDown();
    }

    std::unique_ptr<testsupport::MatchSetup> m_setup;
    CMatch* m_match = nullptr;
    CPowerMoveButton* m_button = nullptr;
};

struct MeterCase
{
    const char* name;
    int meter;
    // The gauge runs from 12 to 88 percent, not from 0 to 100: 12 + meter / 120 * 76, so a meter
    // of 60 gives 12 + 38 = 50.
    float percent;
    bool halfGlows;
    // Glow 2 and the particles need the whole 120, while glows 0 and 1 are already lit at 60.
    bool fullGlow;
    bool particles;
};

class PowerMeterTest : public PowerMoveTest, public ::testing::WithParamInterface<MeterCase>
{
};

TEST_P(PowerMeterTest, TheGaugeGlowsAndParticlesFollowTheMeter)
{
    // The update would show the team's own meter: it is held so the meter under test stays.
    m_button->unscheduleUpdate();
    m_button->ShowMeter(GetParam().meter);
    // The gauge is read only after some clock time, so that it has reached its value.
    ClockSeconds(0.4f);
    ASSERT_NE(m_button->GetGauge(), nullptr) << "the fill sprite became a radial gauge";
    EXPECT_NEAR(m_button->GetGauge()->getPercentage(), GetParam().percent, 0.01f);
    EXPECT_EQ(m_button->GetGlow(0)->isVisible(), GetParam().halfGlows);
    EXPECT_EQ(m_button->GetGlow(1)->isVisible(), GetParam().halfGlows);
    EXPECT_EQ(m_button->GetGlow(2)->isVisible(), GetParam().fullGlow);
    EXPECT_EQ(m_button->GetParticles()->isActive(), GetParam().particles);
}

// A meter of 119 against 120 pins the full look to the very last point. The 119.0f matters: as
// integers 119 / 120 would be 0 and the expected value 12 instead of about 87.37.
INSTANTIATE_TEST_SUITE_P(Meters, PowerMeterTest,
                         ::testing::Values(MeterCase{"Empty", 0, 12.0f, false, false, false},
                                           MeterCase{"Half", 60, 50.0f, true, false, false},
                                           MeterCase{"AlmostFull", 119, 12.0f + 119.0f / 120 * 76, true, false, false},
                                           MeterCase{"Full", 120, 88.0f, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the update stays scheduled and ShowMeter is not called, so the shown meter can only come
// from the team.
TEST_F(PowerMoveTest, InAMatchTheGaugeFollowsTheTeamsMeter)
{
    ClockSeconds(0.5f);
    EXPECT_EQ(m_button->GetShownMeter(), m_match->GetHomeTeam().GetPowerMoveMeter());
    EXPECT_NEAR(m_button->GetGauge()->getPercentage(), CPowerMoveButton::GaugePercent(m_button->GetShownMeter()), 0.01f);
    EXPECT_FALSE(m_button->GetButton()->isEnabled()) << "an empty meter starts no power move";
}

TEST_F(PowerMoveTest, TheButtonComesOnAfterTheGaugeAndGoesGreyAtOnce)
{
    // Without this the update would put the team's own meter back over the full one.
    m_button->unscheduleUpdate();
    m_button->ShowMeter(CPowerMoveButton::kFullMeter);
    m_button->SetUsable(true);
    EXPECT_TRUE(m_button->IsEnablePending());
    EXPECT_FALSE(m_button->GetButton()->isEnabled()) << "not before the gauge has filled";
    Step(30);
    EXPECT_TRUE(m_button->GetButton()->isEnabled());
    EXPECT_EQ(m_button->GetCurrentAnimation(), "anim") << "a full meter calls the player";
    m_button->SetUsable(false);
    EXPECT_FALSE(m_button->GetButton()->isEnabled());
    EXPECT_EQ(m_button->GetParticles()->getStartColor(), kengine::Color4F(6.0f / 255, 30.0f / 255, 120.0f / 255, 1));
    // Enabled and disabled again with no step between, so the delayed enabling is still waiting
    // when it is withdrawn. The steps that follow give it time to fire if it had survived.
    m_button->SetUsable(true);
    m_button->SetUsable(false);
    Step(30);
    EXPECT_FALSE(m_button->GetButton()->isEnabled()) << "a pending enabling is called off";
}

struct StepCase
{
    const char* name;
    CPowerMoveStepIcon::EState state;
    const char* timeline;
    bool icon;
    bool tint;
    // Compared only when tint is true, so the colour of the FinalLost row has no effect.
    kengine::Color3B colour;
};

class PowerStepIconTest : public PowerMoveTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(PowerStepIconTest, EachStateHasItsTimelineIconAndTint)
{
    // The icon is built from a null argument and starts as Unknown, so everything checked after
    // ShowState comes from the state alone.
    auto* icon = Widget<CPowerMoveStepIcon>(CPowerMoveStepIcon::TIconInitInfo(nullptr));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetState(), CPowerMoveStepIcon::eStateUnknown);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.15f);
    icon->ShowState(GetParam().state);
    EXPECT_EQ(icon->GetCurrentAnimation(), GetParam().timeline);
    EXPECT_EQ(icon->GetEventIcon()->isVisible(), GetParam().icon);
    EXPECT_EQ(icon->GetTint()->isVisible(), GetParam().tint);
    if (GetParam().tint)
    {
        EXPECT_EQ(icon->GetTint()->getColor(), GetParam().colour);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, PowerStepIconTest,
    ::testing::Values(StepCase{"Unknown", CPowerMoveStepIcon::eStateUnknown, "interrogante", false, true, {29, 100, 200}},
                      StepCase{"InPlay", CPowerMoveStepIcon::eStateInPlay, "evento", true, true, {32, 125, 252}},
                      StepCase{"Won", CPowerMoveStepIcon::eStateWon, "ok", true, true, {100, 160, 39}},
                      StepCase{"RivalWon", CPowerMoveStepIcon::eStateRivalWon, "fail", true, true, {180, 40, 0}},
                      StepCase{"FinalLost", CPowerMoveStepIcon::eStateFinalLost, "evento", true, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

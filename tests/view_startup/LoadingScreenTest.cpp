// The loading screen: one of five tips, and the ball and bar easing after the target progress
// without overshooting.
#include "ScreenDataTest.h"

#include "view/gui/Labels.h"
#include "view/screens/SplashScreen.h"
#include "view/screens/StartupScene.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <cmath>
#include <limits>

namespace
{
// One raw draw and the text id it must give.
struct TipCase
{
    const char* name;
    int draw;
    const char* id;
};

// The tip is the remainder by five plus one: 4 gives 5, 5 gives 1, and 2147483647 leaves 2 and so
// gives 3. For -7 the C++ remainder is -2; the expected 3 is that remainder without its sign, plus
// one.
const TipCase kTips[] = {
    {"Zero", 0, "##IDS_LOADING_TIP_001##"},
    {"Four", 4, "##IDS_LOADING_TIP_005##"},
    {"FiveWrapsToTheFirst", 5, "##IDS_LOADING_TIP_001##"},
    {"LargestDraw", 2147483647, "##IDS_LOADING_TIP_003##"},
    {"NegativeStaysInRange", -7, "##IDS_LOADING_TIP_003##"},
};

class LoadingTip : public ::testing::TestWithParam<TipCase>
{
};

TEST_P(LoadingTip, IsTheDrawModuloFivePlusOne)
{
    EXPECT_EQ(CSplashScreen::TipId(GetParam().draw), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Draws, LoadingTip, ::testing::ValuesIn(kTips),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return info.param.name; });

// The preload covers the stretch from 0.2 to 0.5 of the bar in a straight line: tick 50 of 100
// gives 0.2 + 0.3 * 0.5 = 0.35.
TEST(StartupProgress, PreloadTicksFillTheBarFromPrepareToLogin)
{
    EXPECT_FLOAT_EQ(CStartupScene::PreloadProgress(0), 0.2f);
    EXPECT_FLOAT_EQ(CStartupScene::PreloadProgress(50), 0.35f);
    EXPECT_FLOAT_EQ(CStartupScene::PreloadProgress(100), 0.5f);
}

class LoadingScreenTest : public datatest::ScreenDataTest
{
protected:
    // Loads the layer from its CCB file, initialises it and only then pushes it. Null means that
    // the load, the cast or Init failed, so callers assert on it.
    CSplashScreen* Show()
    {
        auto* screen = dynamic_cast<CSplashScreen*>(
            m_screen.Director()->_LoadCCBByFile(CSplashScreen::kCCBFile, CSplashScreen::kCCBClassName, nullptr));
        if (screen == nullptr || !screen->Init(CSceneLayer::TInitInfo()))
            return nullptr;
        m_scene->PushLayer(screen, false);
        Step(2);
        return screen;
    }
    // Frames until the ball stops; every position on the way is checked against the target.
    void RollTo(CSplashScreen* screen, float targetX)
    {
        float last = screen->GetBall()->getPositionX();
        // The direction is fixed once at the start, so a step backwards or past the target fails
        // on the frame where it happens.
        const bool forward = targetX >= last;
        for (int i = 0; i < 2000; ++i)
        {
            Step(1);
            const float x = screen->GetBall()->getPositionX();
            ASSERT_TRUE(forward ? x >= last && x <= targetX : x <= last && x >= targetX) << "frame " << i << ": " << x;
            // Needs exact equality on two frames running: the easing must land on the target and
            // stay there, not just come close.
            if (x == last && x == targetX)
                return;
            last = x;
        }
        FAIL() << "the ball never reached " << targetX;
    }
};

TEST_F(LoadingScreenTest, StartsEmptyWithOneOfTheFiveTipsShown)
{
    CSplashScreen* screen = Show();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetBall(), nullptr);
    ASSERT_NE(screen->GetBar(), nullptr);
    EXPECT_FLOAT_EQ(screen->GetBall()->getPositionX(), 47.0f);
    EXPECT_FLOAT_EQ(screen->GetBar()->getScaleX(), 0.0f);
    // rfind with position 0 matches only at the start of the string, so this is a prefix test.
    EXPECT_EQ(screen->GetTipId().rfind("##IDS_LOADING_TIP_00", 0), 0u) << screen->GetTipId();
    // The prefix is 20 characters long, so index 20 is the digit that tells the five tips apart.
    const char last = screen->GetTipId()[20];
    EXPECT_TRUE(last >= '1' && last <= '5') << screen->GetTipId();
    EXPECT_EQ(screen->GetTipLabel()->getString(), Localized(screen->GetTipId().c_str()));
}

struct BarCase
{
    const char* name;
    float progress;
    float x;
};

// The ball runs from x 47 to 274, a width of 227, so half is 47 + 113.5 = 160.5. Progress above
// one is held at the right end, and a NaN counts as zero.
const BarCase kBars[] = {
    {"Half", 0.5f, 160.5f},
    {"Full", 1.0f, 274.0f},
    {"AboveOneIsFull", 1.7f, 274.0f},
    {"NotANumberIsEmpty", std::numeric_limits<float>::quiet_NaN(), 47.0f},
};

// Takes only the parameter interface, because LoadingScreenTest is already a test fixture.
class LoadingBar : public LoadingScreenTest, public ::testing::WithParamInterface<BarCase>
{
};

TEST_P(LoadingBar, TheBallRollsToItsPlaceAndTheBarAndTurnFollowIt)
{
    const BarCase& c = GetParam();
    CSplashScreen* screen = Show();
    ASSERT_NE(screen, nullptr);
    // Moves the ball off its start first, to about 49.27. Without this the NaN row would pass even
    // if the ball never moved. It also sets the status text that the last check expects to
    // survive.
    screen->SetProgress(0.01f, "Connecting");
    RollTo(screen, 47.0f + 227.0f * 0.01f);
    screen->SetProgress(c.progress, nullptr);
    RollTo(screen, c.x);
    const float filled = (c.x - 47.0f) / 227.0f;
    EXPECT_NEAR(screen->GetBar()->getScaleX(), filled, 1e-5);
    // A full bar is ten turns, 3600 degrees, so the half row ends at 1800.
    EXPECT_NEAR(screen->GetBall()->getRotation(), 3600.0f * filled, 1e-2);
    EXPECT_EQ(screen->GetStatusLabel()->getString(), "Connecting") << "no text keeps the status";
}

INSTANTIATE_TEST_SUITE_P(Targets, LoadingBar, ::testing::ValuesIn(kBars),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return info.param.name; });

TEST_F(LoadingScreenTest, AResetRollsTheBallBackWithoutOvershooting)
{
    CSplashScreen* screen = Show();
    ASSERT_NE(screen, nullptr);
    screen->SetProgress(1.0f, nullptr);
    RollTo(screen, 274.0f);
    screen->SetProgress(0.2f, nullptr);
    // Rolls backwards from 274 to 92.4, so RollTo checks the easing in its other direction.
    RollTo(screen, 47.0f + 227.0f * 0.2f);
    screen->ResetProgress();
    // No frame is stepped after the reset: ball, bar and progress jump back at once instead of
    // rolling.
    EXPECT_FLOAT_EQ(screen->GetBall()->getPositionX(), 47.0f);
    EXPECT_FLOAT_EQ(screen->GetBar()->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(screen->GetProgress(), 0.0f);
}
} // namespace

// The minigame event: its difficulty from the two cards, the bar running out, the key and zone
// deciding the result quality, and the moving zones staying on the scale.
#include "support/MatchSetup.h"

#include "logic/match/MinigameEvent.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>

using testsupport::MatchSetup;

namespace
{
// Plays one minigame between the home side as attacker and the rival as defender. After SetUp the
// event is idle: a test may still change its difficulty, then calls Start() and drives time itself
// through RunOut() or PressIn(), so no real time passes.
class MinigameEvent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        match = setup.NewMatch();
        ASSERT_NE(match, nullptr);
        cJSON* element = cJSON_Parse(
            R"({"ID": 9001, "cat": 0, "type": 40, "cardA": "3", "cardB": "1", "results": [{"type": 1, "quality": 1, "weights": "1:1:1:1:1:1:1"}]})");
        def = std::make_unique<CMatchEventDef>();
        ASSERT_TRUE(def->LoadFromJSON(element));
        // The parsed tree is freed here while the definition is used for the rest of the test, so
        // nothing may go on reading the JSON after this point.
        cJSON_Delete(element);
        CMatchEvent::TInitInfo info;
        info.definition = def.get();
        info.match = match;
        info.attacker = &match->GetHomeTeam();
        info.defender = &match->GetRivalTeam();
        info.produceTexts = false;
        event.reset(CGameObject::CreateAndInit<CMinigameEvent>(info));
        ASSERT_NE(event, nullptr);
    }
    // Runs until finished or the frames are used up.
    void RunOut(int frames = 10000)
    {
        // The cap is 10000 frames of 1/60 s, about 167 s of game time, so a bar that stands still
        // ends the loop instead of hanging the test. Callers must check the state themselves,
        // since nothing tells them which limit was hit.
        for (int i = 0; i < frames && event->GetGameState() != CMinigameEvent::eGameFinished; ++i)
            event->Update(1.0f / 60.0f);
    }
    // Presses a key once the bar is inside the zone; false when it never got there.
    bool PressIn(int zone, int key)
    {
        // Steps are 1/600 s, ten times finer than in RunOut(), so that the bar does not jump over
        // a narrow zone between two checks. The zone is tested before time moves on, which means
        // the key is pressed at the very position that was checked.
        for (int i = 0; i < 10000 && event->GetGameState() == CMinigameEvent::eGameRunning; ++i)
        {
            if (event->CheckBarZone() == zone)
            {
                event->OnKeyPressed(static_cast<CMinigameEvent::EInputKey>(key));
                return true;
            }
            event->Update(1.0f / 600.0f);
        }
        return false;
    }

    MatchSetup setup;
    CMatch* match = nullptr;
    // The event was set up with a pointer to this definition. Members are destroyed in reverse
    // order, so keeping def above event lets the event go first.
    std::unique_ptr<CMatchEventDef> def;
    std::unique_ptr<CMinigameEvent> event;
};

TEST_F(MinigameEvent, ItWaitsIdleWithBothCardsThenABarRunningOutGivesQuality3)
{
    EXPECT_EQ(event->GetGameState(), CMinigameEvent::eGameIdle);
    EXPECT_NE(event->GetAttackingCard(), nullptr);
    EXPECT_NE(event->GetDefendingCard(), nullptr);
    EXPECT_GE(event->GetExpectedKey(), 0);
    EXPECT_LE(event->GetExpectedKey(), 3);
    event->Start();
    EXPECT_EQ(event->GetGameState(), CMinigameEvent::eGameRunning);
    RunOut();
    ASSERT_EQ(event->GetGameState(), CMinigameEvent::eGameFinished);
    EXPECT_GE(event->GetBarPosition(), 100.0f);
    // A pressed key of -1 means that no key was pressed; real keys run from 0 to 3.
    EXPECT_EQ(event->GetPressedKey(), -1);
    EXPECT_EQ(event->GetResult().quality, 3);
}

TEST_F(MinigameEvent, AMuchStrongerDefenderAlwaysMeansTheNarrowGame)
{
    // The setup is repeated because one lucky draw would not show that the narrow game is certain
    // at this strength gap.
    for (int round = 0; round < 20; ++round)
    {
        event->SetupPlayDifficulty(50, 90);
        EXPECT_TRUE(event->IsNarrowMode());
        EXPECT_FLOAT_EQ(event->GetZone(CMinigameEvent::eZoneGood).start, 56.0f) << "d 0.7: g0 = 70 - 14";
        EXPECT_EQ(event->GetZone(CMinigameEvent::eZonePerfect).speed, 0.0f);
        EXPECT_EQ(event->GetDriftSpeed(), 0.0f);
        EXPECT_EQ(event->GetBarAcceleration(), 0.0f);
        EXPECT_TRUE(event->GetZone(CMinigameEvent::eZoneLeadIn).IsPresent());
        const float width =
            event->GetZone(CMinigameEvent::eZoneGood).end - event->GetZone(CMinigameEvent::eZoneGood).start;
        // 30% of 30 is 9, so a good zone starting at 56 ends at 65 at the latest. The small extra
        // allows for float rounding.
        EXPECT_LE(width, 9.0f + 1e-4f) << "narrow: at most 30% of the 30-wide zone";
    }
}

// A zone of -1 stands for a press outside all zones. The quality is the number expected in the
// event's result.
struct SKeyCase
{
    const char* name;
    int zone;
    bool rightKey;
    int quality;
};

class MinigameKeys : public MinigameEvent, public ::testing::WithParamInterface<SKeyCase>
{
};

TEST_P(MinigameKeys, TheZoneAndTheKeyGiveTheQuality)
{
    const SKeyCase& c = GetParam();
    // Weak cards on both sides: a wide, slow game; a far stronger defender always has a bad zone.
    if (c.zone == CMinigameEvent::eZoneBad)
        event->SetupPlayDifficulty(10, 100);
    else
        event->SetupPlayDifficulty(10, 10);
    // Adding 1 modulo 4 gives a valid key that differs from the expected one, for example 3
    // becomes 0. The key is read after the difficulty setup, so it is the one in force when the
    // game starts.
    const int key = c.rightKey ? event->GetExpectedKey() : (event->GetExpectedKey() + 1) % 4;
    event->Start();
    if (c.zone == -1)
    {
        // Pressed right away, at 0, below every zone.
        event->OnKeyPressed(static_cast<CMinigameEvent::EInputKey>(key));
    }
    else
    {
        ASSERT_TRUE(PressIn(c.zone, key)) << "the bar never stood in zone " << c.zone;
    }
    ASSERT_EQ(event->GetGameState(), CMinigameEvent::eGameFinished);
    EXPECT_EQ(event->GetResult().quality, c.quality);
}

// The right key gives 1 in the perfect zone and 2 in the good one. A wrong key in the perfect zone
// drops to 3, the same as missing the zones or letting the bar run out. The bad zone gives 4
// whichever key is pressed.
INSTANTIATE_TEST_SUITE_P(Presses, MinigameKeys,
                         ::testing::Values(SKeyCase{"PerfectRight", CMinigameEvent::eZonePerfect, true, 1},
                                           SKeyCase{"PerfectWrong", CMinigameEvent::eZonePerfect, false, 3},
                                           SKeyCase{"GoodRight", CMinigameEvent::eZoneGood, true, 2},
                                           SKeyCase{"BadRight", CMinigameEvent::eZoneBad, true, 4},
                                           SKeyCase{"BadWrong", CMinigameEvent::eZoneBad, false, 4},
                                           SKeyCase{"OutsideRight", -1, true, 3}),
                         [](const ::testing::TestParamInfo<SKeyCase>& info) { return std::string(info.param.name); });

TEST_F(MinigameEvent, MovingZonesStayOnTheScale)
{
    event->SetupPlayDifficulty(10, 10);
    ASSERT_FALSE(event->IsNarrowMode());
    // The game is not started, so no bar can end it: the two movement steps are called directly
    // for 2000 frames, about 33 s, long enough for the zones to reach their limits and turn.
    for (int i = 0; i < 2000; ++i)
    {
        event->UpdateGlobalMovement(1.0f / 60.0f);
        // The perfect zone moves after the good zone because it is checked against the good zone's
        // new position.
        event->UpdatePerfectMovement(1.0f / 60.0f);
        const auto& good = event->GetZone(CMinigameEvent::eZoneGood);
        const auto& perfect = event->GetZone(CMinigameEvent::eZonePerfect);
        // The good zone keeps 8 units free at both ends of the 0 to 100 scale. ASSERT is used so
        // that the loop stops at the first bad frame.
        ASSERT_GE(good.start, 8.0f - 1e-3f);
        ASSERT_LE(good.end, 92.0f + 1e-3f);
        ASSERT_GE(perfect.start, good.start - 1e-3f);
        ASSERT_LE(perfect.end, good.end + 1e-3f);
    }
}
} // namespace

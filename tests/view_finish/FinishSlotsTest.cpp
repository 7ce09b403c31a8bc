// The finish screen's rows on their own: the members' mood bar (its target within the anger
// range, its sound, a table without a range), the goal and incident row's halves and icons, and
// the experience line.
#include "FinishFixture.h"

#include "content/ItemDefs.h"
#include "data/GamePlayerData.h"
#include "system/SoundMgr.h"
#include "view/gui/Labels.h"

#include "kengine/AudioEngine.h"
#include "kengine/Sprite.h"

#include <cmath>

namespace finishtest
{
namespace
{
// Base for tests that put a single row straight into the scene, with no finish screen or match
// around it. Row builds and parents the row, Plays reads back what the audio engine recorded, and
// each test removes its own row at the end.
class FinishSlotsTest : public FinishScreenTest
{
protected:
    // Creates a row of type T from its own init record. The result may be null, so callers assert
    // on it before use. The template takes Info as given, so the record has to be the one that T's
    // init expects.
    template <class T, class Info> T* Row(const Info& info)
    {
        // The row is parented here only if creation left it without a parent, so it is not added a
        // second time.
        T* row = CBaseCCBLayer::CreateAndInit<T>(m_scene, info);
        if (row != nullptr && row->getParent() == nullptr)
            m_scene->addChild(row);
        return row;
    }
    static int Plays(const std::string& sound)
    {
        // Counts by substring, so a bare sound id matches whatever folder or extension the path
        // has. It goes through the whole recorded event list, not just the events since the row
        // was made, so an expected count of 1 also means nothing earlier played that sound.
        int plays = 0;
        for (const kengine::AudioEvent& event : kengine::AudioEngine::getInstance()->events())
            if (event.kind == kengine::AudioEvent::PlayEffect && event.path.find(sound) != std::string::npos)
                ++plays;
        return plays;
    }
};

// A change of the members' anger from 0 on a table whose maximum is 100.
struct SMoodCase
{
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    int change;
    // Where the bar must end: the start of 0 plus the change, held within 0 to 100. A change of
    // 500 gives 100 and one of -40 gives 0.
    int target;
    // The looping sound of the move, empty when the bar does not move.
    const char* sound;
};

// Runs the one test body below once per SMoodCase, with the helpers of FinishSlotsTest at hand.
class MembersBar : public FinishSlotsTest, public ::testing::WithParamInterface<SMoodCase>
{
};

TEST_P(MembersBar, MovesToItsTargetWithinTheRangeInOneAndAHalfSeconds)
{
    const SMoodCase& c = GetParam();
    // The targets in the case table are worked out for a range of 0 to 100 and a start of 0. Other
    // starting values would make them meaningless, so the test stops here instead of failing later
    // on.
    ASSERT_EQ(Player().GetMaxMembersAnger(), 100);
    ASSERT_EQ(Player().GetMembersAnger(), 0);
    CFinishMembersSlot* bar = Row<CFinishMembersSlot>(CFinishMembersSlot::TSlotInitInfo(c.change));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTarget(), c.target);
    // Read before any time passes, as the reference for the direction of the move.
    const float start = bar->GetMarker()->getPositionX();
    Seconds(CFinishMembersSlot::kAnimDelay);
    // An id of -1 stands for no running loop. Once the start delay is over, a loop must be running
    // exactly in the cases that name a sound.
    EXPECT_EQ(bar->GetSoundId() != -1, c.sound[0] != '\0');
    if (c.sound[0] != '\0')
    {
        EXPECT_EQ(Plays(c.sound), 1);
    }
    // The extra tenth of a second carries the clock past the end of the animation, so that
    // rounding in the frame times cannot leave the bar just short of its target.
    Seconds(CFinishMembersSlot::kAnimTime + 0.1f);
    EXPECT_FLOAT_EQ(bar->GetCurrent(), static_cast<float>(c.target));
    EXPECT_EQ(bar->GetSoundId(), -1) << "the loop stops at the target";
    // A target of 0 equals the starting anger, which covers both the change of 0 and the one of
    // -40.
    if (c.target == 0)
    {
        EXPECT_FLOAT_EQ(bar->GetMarker()->getPositionX(), start) << "no move leaves the marker where it was";
    }
    else
    {
        EXPECT_LT(bar->GetMarker()->getPositionX(), start) << "more anger moves the marker left";
    }
    bar->removeFromParentAndCleanup(true);
}

INSTANTIATE_TEST_SUITE_P(Changes, MembersBar,
                         ::testing::Values(SMoodCase{"Worse", 30, 30, "FX_LEAGUE_POINTS_NEG"},
                                           SMoodCase{"AboveTheMaximum", 500, 100, "FX_LEAGUE_POINTS_NEG"},
                                           SMoodCase{"BelowZero", -40, 0, ""},
                                           SMoodCase{"NoChange", 0, 0, ""}),
                         [](const ::testing::TestParamInfo<SMoodCase>& info) { return info.param.name; });

// A league whose members' table is missing: the anger has no range.
class FinishSlotsNoRange : public FinishSlotsTest
{
protected:
    // Keeps the tables of the base fixture and replaces just this one with an empty array, which
    // leaves the maximum anger at 0.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = FinishSlotsTest::ExtraTables();
        tables["MembersLost.json"] = "[]";
        return tables;
    }
};

TEST_F(FinishSlotsNoRange, AMembersBarWithAZeroRangeNeverDividesByZero)
{
    ASSERT_EQ(Player().GetMaxMembersAnger(), 0);
    CFinishMembersSlot* bar = Row<CFinishMembersSlot>(CFinishMembersSlot::TSlotInitInfo(25));
    ASSERT_NE(bar, nullptr);
    // With a maximum of 0, the change of 25 is held to 0, so there is nothing to animate.
    EXPECT_EQ(bar->GetTarget(), 0);
    // Waits out the delay and the whole animation, so a division by the range at any step would
    // have shown in the marker by now.
    Seconds(CFinishMembersSlot::kAnimDelay + CFinishMembersSlot::kAnimTime + 0.1f);
    const float x = bar->GetMarker()->getPositionX();
    // A floating-point division by zero does not stop the program; it yields an infinity or NaN,
    // which isfinite catches in the position.
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_EQ(bar->GetSoundId(), -1);
    bar->removeFromParentAndCleanup(true);
}

TEST_F(FinishSlotsTest, AGoalOfOneSideShowsOnlyThatHalf)
{
    // The first record fills the left half and the second the right. A default-made SInfo stands
    // for an empty side, whose half stays hidden.
    CFinishEventSlot* row = Row<CFinishEventSlot>(CFinishEventSlot::FESInitInfo(
        CFinishEventSlot::SInfo(CFinishEventSlot::eKindGoal, "J. Ortega", "12'"), CFinishEventSlot::SInfo()));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetLeft()->isVisible());
    EXPECT_FALSE(row->GetRight()->isVisible());
    EXPECT_EQ(row->GetLeftLabel()->getString(), "J. Ortega (12')");
    // Relies on the icon kinds being consecutive values from the red card to the injury; the goal
    // kind is not part of that run.
    for (int kind = CFinishEventSlot::eKindRedCard; kind <= CFinishEventSlot::eKindInjury; ++kind)
        EXPECT_FALSE(row->GetIcon(true, kind)->isVisible()) << "a goal has no icon";
    row->removeFromParentAndCleanup(true);
}

TEST_F(FinishSlotsTest, ARowTakenAgainShowsOnlyTheIconOfItsOwnKind)
{
    CFinishEventSlot::FESInitInfo booked(CFinishEventSlot::SInfo(),
                                         CFinishEventSlot::SInfo(CFinishEventSlot::eKindYellowCard, "R. Vidal", "30'"));
    CFinishEventSlot* row = Row<CFinishEventSlot>(booked);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetIcon(false, CFinishEventSlot::eKindYellowCard)->isVisible());
    // The right half puts the time before the name, mirroring the left half, where the name comes
    // first.
    EXPECT_EQ(row->GetRightLabel()->getString(), "(30') R. Vidal");

    // Init runs again on the same row object, as when a list reuses it. The icon shown by the
    // first Init must be hidden by the second, or the row would show two icons at once.
    ASSERT_TRUE(row->Init(CFinishEventSlot::FESInitInfo(
        CFinishEventSlot::SInfo(), CFinishEventSlot::SInfo(CFinishEventSlot::eKindInjury, "R. Vidal", "61'"))));
    EXPECT_FALSE(row->GetIcon(false, CFinishEventSlot::eKindYellowCard)->isVisible());
    EXPECT_TRUE(row->GetIcon(false, CFinishEventSlot::eKindInjury)->isVisible());
    EXPECT_FALSE(row->GetIcon(false, CFinishEventSlot::eKindRedCard)->isVisible());

    // Kind 7 has no icon of its own. The injury icon from the Init before must go, while the text
    // is still written.
    ASSERT_TRUE(row->Init(CFinishEventSlot::FESInitInfo(
        CFinishEventSlot::SInfo(), CFinishEventSlot::SInfo(7, "R. Vidal", "70'"))));
    for (int kind = CFinishEventSlot::eKindRedCard; kind <= CFinishEventSlot::eKindInjury; ++kind)
        EXPECT_FALSE(row->GetIcon(false, kind)->isVisible()) << "an unknown kind shows name and time alone";
    EXPECT_EQ(row->GetRightLabel()->getString(), "(70') R. Vidal");
    row->removeFromParentAndCleanup(true);
}

TEST_F(FinishSlotsTest, TheExperienceLineNamesTheLevelUpAfterTheEarnedExperience)
{
    CFinishCardXpSlot::FCXSInitInfo info;
    info.cardName = "L. Brenner";
    info.level = 3;
    info.levelUp = true;
    info.xpEarned = 40;
    CFinishCardXpSlot* row = Row<CFinishCardXpSlot>(info);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNameLabel()->getString(), "L. Brenner");
    // The expected text is put together from the same localization keys, so the check holds in
    // whatever language is loaded. It also fixes the order: earned experience, one space, then the
    // level-up text.
    EXPECT_EQ(row->GetXpLabel()->getString(),
              m_localization.Localize("##IDS_CARD_XP_EARNED##", std::string("40")) + " " +
                  Localized("##IDS_CARD_LEVEL_UP##"));
    EXPECT_EQ(row->GetLevelLabel()->getString(), m_localization.Localize("##IDS_CARD_LEVEL##", std::string("3")));
    // The level label has no fixed place: it starts where the name's text ends plus a gap, so a
    // longer name pushes it to the right.
    EXPECT_FLOAT_EQ(row->GetLevelLabel()->getPositionX(), row->GetNameLabel()->getPositionX() +
                                                              row->GetNameLabel()->getContentSize().width +
                                                              CFinishCardXpSlot::kLevelGap);
    EXPECT_EQ(row->GetSpark(), nullptr) << "no experience bonus, no spark";
    row->removeFromParentAndCleanup(true);
}
} // namespace
} // namespace finishtest

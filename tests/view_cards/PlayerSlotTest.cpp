// The line-up player slot: the energy figure and bar (floored, tinted when tired), the injury
// bar and time, the empty slot, the snapshot that a line-up moves behind, and one snapshot
// rebuild per slot after the app returns to the foreground.
#include "PlayerFixture.h"

#include "data/CardData.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "view/gui/Labels.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/FieldPlayerSlot.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Adds a shader manager to the player world. It is created after the base set-up and released
// before the base tear-down, so the slots of a test never outlive the world they read from.
class PlayerSlotTest : public PlayerScreenTest
{
protected:
    void SetUp() override
    {
        PlayerScreenTest::SetUp();
        m_shaders = std::make_unique<CShaderMgr>();
    }
    void TearDown() override
    {
        // The screen stops here, while the shader manager still exists. The base tear-down stops
        // it again, so Stop has to accept a second call.
        m_screen.Stop();
        m_shaders.reset();
        PlayerScreenTest::TearDown();
    }

    // Builds a slot on the test screen through the init info. A null card gives an empty slot, and
    // -1 means no position. The result can be null, so tests assert it before use.
    CFieldPlayerSlot* Slot(CCard* card, int positionType = -1)
    {
        CFieldPlayerSlot::TSlotInitInfo info;
        info.card = card;
        info.positionType = positionType;
        return View<CFieldPlayerSlot>(info);
    }

    // Looks the node up with GetMember, not by a tree search like Named. A name the slot does not
    // know counts as not shown.
    static bool Shown(const CFieldPlayerSlot* slot, const char* name)
    {
        const kengine::Node* node = slot->GetMember(name);
        return node != nullptr && node->isVisible();
    }
    static kengine::Node* Named(CFieldPlayerSlot* slot, const char* name)
    {
        return kengine::TestDriver::findByName(slot, name);
    }
    static std::string Text(kengine::Node* node)
    {
        if (auto* shadow = dynamic_cast<CShadowLabel*>(node))
            return shadow->getString();
        if (auto* label = dynamic_cast<kengine::LabelTTF*>(node))
            return label->getString();
        return "<none>";
    }

    std::unique_ptr<CShaderMgr> m_shaders;
};

// One energy level with what the slot should show for it. The text and the scale both follow from
// the floored energy: 49.9 becomes 49, hence "49" and 0.49.
struct SEnergyCase
{
    const char* name;
    float energy;
    const char* shown;
    float scale;
    // Picks the expected bar tint: yellow when true, green when false.
    bool tired;
};

class EnergyTest : public PlayerSlotTest, public ::testing::WithParamInterface<SEnergyCase>
{
};

TEST_P(EnergyTest, EnergyIsFlooredOnTheLabelAndTheBar)
{
    const SEnergyCase& c = GetParam();
    CCard* card = Card(3003);
    // The energy is set before the slot is built, so the checks below cover what the slot reads
    // during its own set-up.
    card->GetCardData()->SetEnergyLevel(c.energy);
    CFieldPlayerSlot* slot = Slot(card, 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Text(Named(slot, "porcentaje")), c.shown);
    kengine::Node* bar = Named(slot, "barraverde");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // The scale is the floored percentage over 100. For 3.5 that is 3 / 100 = 0.03; an unfloored
    // 0.035 would fail.
    EXPECT_FLOAT_EQ(bar->getScaleX(), c.scale);
    const kengine::Color3B expected = c.tired ? Utils::GetYellowLightColor() : Utils::GetGreenLightColor();
    // The tint is read from the sprite, so the bar has to be one. Red and green are compared, blue
    // is not.
    auto* rgba = dynamic_cast<kengine::Sprite*>(bar);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->getColor().r, expected.r);
    EXPECT_EQ(rgba->getColor().g, expected.g);
    EXPECT_TRUE(Shown(slot, "nodeenergia"));
    EXPECT_FALSE(Shown(slot, "nodeinjured"));
    EXPECT_TRUE(Shown(slot, "PositionDF"));
    EXPECT_FALSE(Shown(slot, "PositionNone"));
}

// The name field becomes the end of the test name, so it must be unique in the list and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, EnergyTest,
                         ::testing::Values(SEnergyCase{"AlmostHalf", 49.9f, "49", 0.49f, false},
                                           SEnergyCase{"Full", 100.0f, "100", 1.0f, false},
                                           SEnergyCase{"Tired", 3.5f, "3", 0.03f, true}),
                         [](const ::testing::TestParamInfo<SEnergyCase>& info) { return info.param.name; });

TEST_F(PlayerSlotTest, InjuredCardShowsTheInjuryBarAndTimeLeft)
{
    CCard* card = Card(3003);
    card->GetCardData()->ApplyInjury();
    // Stops the test here if the injury did not take, since the checks below mean nothing for a
    // healthy card.
    ASSERT_TRUE(card->IsInjured());
    CFieldPlayerSlot* slot = Slot(card, 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(Shown(slot, "nodeinjured"));
    EXPECT_TRUE(Shown(slot, "PositionInjured"));
    // The slot is built with position type 1, which gives a healthy card the PositionDF badge. An
    // injury overrides that with PositionNone.
    EXPECT_TRUE(Shown(slot, "PositionNone"));
    EXPECT_FALSE(Shown(slot, "PositionDF"));
    EXPECT_FALSE(Shown(slot, "nodeenergia"));
    EXPECT_TRUE(Named(slot, "barraroja")->isVisible());
    EXPECT_FALSE(Named(slot, "barraverde")->isVisible());
    // The ratio, and the time left below, are read back from the card with no frame stepped in
    // between, so the test does not depend on how long an injury lasts.
    EXPECT_FLOAT_EQ(Named(slot, "barraroja")->getScaleX(), card->GetCardData()->GetInjuryTimeRatio());
    EXPECT_EQ(Text(Named(slot, "tiempoinjured")),
              Utils::FormatTime(card->GetCardData()->GetInjuryTimeLeft(), true, 2, 0));
}

struct SEmptyCase
{
    const char* name;
    int positionType;
    const char* badge;
};

class EmptySlotTest : public PlayerSlotTest, public ::testing::WithParamInterface<SEmptyCase>
{
};

TEST_P(EmptySlotTest, EmptySlotShowsNoBarsAndItsPositionBadge)
{
    CFieldPlayerSlot* slot = Slot(nullptr, GetParam().positionType);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Text(Named(slot, "playerApellido")), popupopener::Localized("##IDS_TEAM_EMPTYSLOT##"));
    // With no card there is no data id to report, and -1 takes its place.
    EXPECT_EQ(slot->GetShownDataId(), -1);
    EXPECT_FALSE(Named(slot, "barraverde")->isVisible());
    EXPECT_FALSE(Named(slot, "barraroja")->isVisible());
    EXPECT_FALSE(Shown(slot, "nodeenergia"));
    EXPECT_FALSE(Shown(slot, "nodeinjured"));
    // Goes through five badges so that a second one left visible also fails. For "Midfield" just
    // PositionMF may be shown; the streamed name tells which badge was wrong.
    for (const char* badge : {"PositionGK", "PositionDF", "PositionMF", "PositionFW", "PositionNone"})
        EXPECT_EQ(Shown(slot, badge), std::string(badge) == GetParam().badge) << badge;
    EXPECT_EQ(slot->GetSnapshot(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Positions, EmptySlotTest,
                         ::testing::Values(SEmptyCase{"NoPosition", -1, "PositionNone"},
                                           SEmptyCase{"Midfield", 2, "PositionMF"}),
                         [](const ::testing::TestParamInfo<SEmptyCase>& info) { return info.param.name; });

TEST_F(PlayerSlotTest, SlotShowsItsCardOnlyThroughTheSnapshot)
{
    CFieldPlayerSlot* slot = Slot(Card(3003), 1);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->GetSnapshot(), nullptr);
    EXPECT_TRUE(slot->GetSnapshot()->isVisible());
    // The live card view still exists beside the snapshot but stays hidden; the snapshot sprite is
    // what the player sees.
    EXPECT_FALSE(slot->GetCardView()->isVisible());
    EXPECT_EQ(Text(Named(slot, "playerApellido")), Card(3003)->GetCardData()->GetCompactName());
}

TEST_F(PlayerSlotTest, LineUpMovesTheOldSnapshotBehindAndAnEmptySlotDropsIt)
{
    CFieldPlayerSlot* slot = Slot(Card(3003), 1);
    ASSERT_NE(slot, nullptr);
    // A plain pointer kept to compare identity. It may be dereferenced while the slot holds the
    // sprite as its previous snapshot, but not after the empty line-up below drops it.
    kengine::Sprite* first = slot->GetSnapshot();
    ASSERT_NE(first, nullptr);
    slot->LineUpPlayer(Card(3004), true, true, false);
    EXPECT_EQ(slot->GetPreviousSnapshot(), first);
    // The same sprite is moved under the back container, not copied: the pointer is unchanged and
    // only its parent differs.
    EXPECT_EQ(first->getParent(), Named(slot, "backCardContainer"));
    EXPECT_NE(slot->GetSnapshot(), first);
    EXPECT_TRUE(Named(slot, "warningIcon")->isVisible());

    // The old card sinks and the new one rises, each with the change sound, in 0.6 s.
    Advance(50);
    // The whole list is compared, so a missing, extra or differently named sound fails.
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"Player_change", "Player_change"}));

    // Lining up no card clears both snapshots, the current one and the one behind it, and hides
    // the warning icon.
    slot->LineUpPlayer(nullptr, true, false, false);
    EXPECT_EQ(slot->GetSnapshot(), nullptr);
    EXPECT_EQ(slot->GetPreviousSnapshot(), nullptr);
    EXPECT_FALSE(Named(slot, "warningIcon")->isVisible());
}

TEST_F(PlayerSlotTest, ForegroundRebuildsEachSnapshotOnceInTheNextFrame)
{
    std::vector<CFieldPlayerSlot*> slots = {Slot(Card(3003), 1), Slot(Card(3007), 2), Slot(nullptr, 3)};
    // These frames run before the counts are read, so snapshots made while the slots start up
    // belong to the baseline.
    Advance(2);
    std::vector<int> before;
    for (CFieldPlayerSlot* slot : slots)
    {
        ASSERT_NE(slot, nullptr);
        // Read before the foreground call, so a rebuild done inside the call itself would be
        // counted too.
        before.push_back(slot->GetSnapshotCount());
        slot->OnAppEnterForeground(nullptr);
    }
    // Runs longer than the one frame a rebuild needs. A slot that rebuilt in each frame would end
    // at five more, not one.
    Advance(5);
    EXPECT_EQ(slots[0]->GetSnapshotCount(), before[0] + 1);
    EXPECT_EQ(slots[1]->GetSnapshotCount(), before[1] + 1);
    // An empty slot has no card to draw.
    EXPECT_EQ(slots[2]->GetSnapshotCount(), before[2]);
}

TEST_F(PlayerSlotTest, RenamedCardChangesTheSurnameOfItsSlotOnly)
{
    CCard* card = Card(3003);
    CFieldPlayerSlot* slot = Slot(card, 1);
    CFieldPlayerSlot* other = Slot(Card(3004), 1);
    ASSERT_NE(slot, nullptr);
    const std::string otherName = Text(Named(other, "playerApellido"));
    card->GetCardData()->SetSurname("Quillfeather");
    // Changing the surname is followed by raising the event by hand. The event is static and names
    // only the card data, so a slot has to compare it with its own card before changing its label.
    CGamePlayerData::ms_PlayerEvent.cardRenamed(card->GetCardData());
    EXPECT_EQ(Text(Named(slot, "playerApellido")), card->GetCardData()->GetCompactName());
    EXPECT_EQ(Text(Named(other, "playerApellido")), otherName);
}
} // namespace

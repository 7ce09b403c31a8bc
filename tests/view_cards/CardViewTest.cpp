// The card view: its kind, frames, background, flag, marks, penalised values, tilt, the shine,
// the skill highlight and the level-up presentation; the level badge's stars and bar.
#include "CardFixture.h"

#include "view/gui/Labels.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardLevel.h"

#include "kengine/Label.h"
#include "kengine/LayoutReader.h"
#include "kengine/ProgressTimer.h"
#include "support/NodeChecks.h"

#include <string>

namespace
{
// Reads a node's colour through the engine's colour interface. A null node, or one without that
// interface, gives (1, 2, 3), which none of the colours expected below equals, so a member absent
// from the layout shows up as a colour mismatch and not as a crash inside the cast.
kengine::Color3B ColorOf(kengine::Node* node)
{
    auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node);
    return rgba != nullptr ? rgba->getColor() : kengine::Color3B(1, 2, 3);
}

// Fixture for the card face tests. A test sets options on m_info, calls Show with a card, then
// reads the layout's nodes by name with GetMember. The level badge tests at the end use the base
// fixture directly, since they build no card view.
class CardView : public CardViewTest
{
protected:
    // Overwrites just the card and the refresh flag in m_info and leaves the other options alone.
    // Options such as tilt, hidden or effectiveValues therefore have to be set before the call,
    // and a second Show in the same test builds its view with the same ones.
    CCardFlowCard* Show(CCard* card, bool refreshNow = true)
    {
        m_info.card = card;
        m_info.refreshNow = refreshNow;
        return View<CCardFlowCard>(m_info);
    }
    // Starts at its defaults in each test, because googletest constructs a new fixture object per
    // test. Several tests below lean on those defaults, for example the hidden duplicates mark.
    CCardFlowCard::TCFCInitInfo m_info;
};

TEST_F(CardView, LayoutBindsEveryMemberItNames)
{
    // Reads both layouts straight through the loader library, with no owner passed, so a member
    // that a layout names and its class does not accept ends up in the reader's refused list.
    for (const char* file : {CCardFlowCard::kCCBFile, CCardLevel::kCCBFile})
    {
        auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
        kengine::Node* root = reader->readNodeGraphFromFile(
            kengine::FileUtils::getInstance()->fullPathForFilename(file), nullptr, kengine::Size(320, 480));
        // Taken as a copy, because the reader is released on the next line and its own list may go
        // with it.
        const std::vector<std::string> refused = reader->getRefusedMembers();
        reader->release();
        ASSERT_NE(root, nullptr) << file;
        // The message is evaluated only when the expectation fails, so front() is reached only
        // with at least one refused name in the vector.
        EXPECT_TRUE(refused.empty()) << refused.front();
    }
    CCardFlowCard* view = Show(Card(3001));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetCardLevel(), nullptr);
    // Walks kinds 0 to 2 against the categories, since a frame's node name is built from both. A
    // pair whose node is absent from the layout is reported by its two numbers.
    for (int kind = 0; kind < 3; ++kind)
        for (int category = 0; category < CCardFlowCard::kNumCategories; ++category)
            EXPECT_NE(view->GetMember(CCardFlowCard::FrameName(kind, category)), nullptr) << kind << category;
}

struct KindCase
{
    // Becomes the suffix of the generated test name, so it has to be unique in the suite and made
    // of letters and digits.
    const char* name;
    int defId;
    // Expected kind as a plain number: 0 for a normal card, 1 for a special one, 2 for a perk
    // card. The test compares it with both the static selection and the built view.
    int kind;
};

class CardKinds : public CardView, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(CardKinds, FollowPerkThenModifiersAndShowTheirFrameAndBlock)
{
    const KindCase& c = GetParam();
    // The definition is looked up apart from the card, because the expected frame depends on its
    // category as well as on the kind.
    const CCardDef* def = m_content.FindDefinition<CCardDef>(c.defId);
    ASSERT_NE(def, nullptr);
    // The choice of kind is checked twice: first as a static function of the definition, then as
    // what the built view has stored. A failure in the second alone points at the building of the
    // view.
    EXPECT_EQ(CCardFlowCard::SelectCardType(def), c.kind);
    CCardFlowCard* view = Show(Card(c.defId));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCardType(), c.kind);
    // The frame node is found from kind and category together. For 3019 that is kind 1 with the
    // category of that definition, so a right kind with a wrong category still fails here.
    EXPECT_TRUE(view->GetMember(CCardFlowCard::FrameName(c.kind, def->GetCategory()))->isVisible());
    EXPECT_EQ(view->GetMember("perkCardNode")->isVisible(), c.kind == CCardFlowCard::eCardPerk);
    EXPECT_EQ(view->GetMember("specialCardNode")->isVisible(), c.kind == CCardFlowCard::eCardSpecial);
    // Only a special card hides the plain border.
    EXPECT_EQ(view->GetMember("nodeFrameBorde")->isVisible(), c.kind != CCardFlowCard::eCardSpecial);
}

// The order of the checks matters for the last case: 3022 qualifies both as perk and by its
// modifier, and has to come out as 2, not 1.
INSTANTIATE_TEST_SUITE_P(Defs, CardKinds,
                         ::testing::Values(KindCase{"Normal", 3004, 0}, KindCase{"ModifierIsSpecial", 3019, 1},
                                           KindCase{"PerkWinsOverModifier", 3022, 2}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(CardView, NoDefinitionIsNoKind)
{
    EXPECT_EQ(CCardFlowCard::SelectCardType(nullptr), CCardFlowCard::eCardNone);
    // A null card still has to yield a usable view: the texts are emptied so that no placeholder
    // from the layout remains, and the standard base is what stays visible.
    CCardFlowCard* view = Show(nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(testsupport::LabelText(view->GetMember("potential")), "");
    EXPECT_EQ(testsupport::LabelText(view->GetMember("position")), "");
    EXPECT_TRUE(view->GetMember("nodeStandardBase")->isVisible());
}

TEST_F(CardView, SpecialCardWritesItsModifierAndIcon)
{
    // Modifier 5501: defence (property 17), +5, absolute.
    CCardFlowCard* view = Show(Card(3019));
    EXPECT_EQ(testsupport::LabelText(view->GetMember("powerupPositive")), "+5");
    // The sign of the modifier picks the set of nodes and its property picks the icon. A +5 on
    // defence lights the defensive icon of the positive set, while the team icon and the negative
    // value stay hidden.
    EXPECT_TRUE(view->GetMember("iconPowerDefensivePosit")->isVisible());
    EXPECT_FALSE(view->GetMember("iconPowerTeamPosit")->isVisible());
    EXPECT_FALSE(view->GetMember("powerupNegative")->isVisible());
}

TEST_F(CardView, PerkCardShowsItsPoints)
{
    CCardFlowCard* view = Show(Card(3022));
    EXPECT_EQ(testsupport::LabelText(view->GetMember("numPerk")), "+5");
}

struct BackgroundCase
{
    const char* name;
    int defId;
    float width; // of the frame drawn: bgN.png is 10 + N wide
    bool mirrored;
};

class Backgrounds : public CardView, public ::testing::WithParamInterface<BackgroundCase>
{
};

// The width of the texture rectangle tells which picture was drawn. A width of 14 means N = 4, the
// one both goalkeepers get, and 12 means N = 2, which the field players listed here get, mirrored
// or not.
TEST_P(Backgrounds, FollowTheNumberAndNeverMirrorAGoalkeeper)
{
    const BackgroundCase& c = GetParam();
    CCardFlowCard* view = Show(Card(c.defId));
    // Asserted and not merely expected, since the next lines dereference the sprite.
    ASSERT_NE(view->GetBackground(), nullptr);
    EXPECT_EQ(view->GetBackground()->getTextureRect().size.width, c.width);
    EXPECT_EQ(view->GetBackground()->isFlipX(), c.mirrored);
}

// Numbers 4 and 16 share picture 2 with number 7 but are flipped, so both the picture and the flip
// have to be checked. Goalkeeper 3002 has an even number and still must not be flipped.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Backgrounds,
    ::testing::Values(BackgroundCase{"GoalkeeperOdd", 3001, 14, false}, BackgroundCase{"GoalkeeperEven", 3002, 14, false},
                      BackgroundCase{"NumberFourIsTwoMirrored", 3004, 12, true},
                      BackgroundCase{"NumberSevenIsTwo", 3007, 12, false},
                      BackgroundCase{"NumberSixteenIsTwoMirrored", 3016, 12, true}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

// With effective values a field player wears his owner's shirt, drawn from its kit element; a
// goalkeeper keeps the definition's kit text.
TEST_F(CardView, AFieldPlayerWearsTheOwnersShirtAndAGoalkeeperHisOwn)
{
    // Registers a frame 24 wide for the kit element before the view is built. The shirt's content
    // width is compared with that 24 further down, which shows that the size came from this
    // picture.
    AddFrame("grpEsp_shirt_plain@2x.png", 24);
    m_info.effectiveValues = true;
    m_info.ownerProfile.shirt.itemId = 7704;
    m_info.ownerProfile.shirt.firstColor = kengine::Color3B(200, 30, 40);
    CCardFlowCard* field = Show(Card(3003));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetShirt(), nullptr);
    // The node's name records where the kit came from. The id 7704 appears for the goalkeeper too,
    // so it is the "profile" part that tells the owner's shirt from the definition's kit text.
    EXPECT_EQ(field->GetShirt()->getName(), "shirt:profile:7704");
    EXPECT_FLOAT_EQ(field->GetShirt()->getContentSize().width, 24.0f);
    ASSERT_FALSE(field->GetShirt()->getChildren().empty()) << "the kit element is drawn";
    EXPECT_EQ(ColorOf(field->GetShirt()->getChildren()[0]), kengine::Color3B(200, 30, 40));
    // m_info still carries the owner's shirt and the effective values from above. The different
    // result for this card therefore comes from the card itself and not from the options.
    CCardFlowCard* keeper = Show(Card(3001));
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(keeper->GetShirt(), nullptr);
    EXPECT_EQ(keeper->GetShirt()->getName(), "shirt:7704:0-1;");
}

TEST_F(CardView, FlagOfTheCountryAndPositionColour)
{
    CCardFlowCard* view = Show(Card(3001));
    ASSERT_NE(view->GetFlag(), nullptr);
    EXPECT_EQ(view->GetFlag()->getTextureRect().size.width, 20);
    EXPECT_EQ(testsupport::LabelText(view->GetMember("position")), "GK");
    EXPECT_TRUE(testsupport::SameColour(ColorOf(view->GetMember("position")), kengine::Color3B(217, 221, 221)));
}

TEST_F(CardView, ThreeCopiesShowAnOrangeTabThatSlidesIn)
{
    CCard* card = Card(3004);
    // The counter has to be set before the view is built, because the mark and its "x3" text are
    // checked straight after Show, with no refresh in between.
    card->GetCardData()->SetCopyCounter(3);
    m_info.hideDuplicatesMark = false;
    CCardFlowCard* view = Show(card);
    kengine::Node* mark = view->GetMember("cardNewMark");
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(testsupport::LabelText(view->GetMember("cardNewLabel")), "x3");
    EXPECT_TRUE(testsupport::SameColour(ColorOf(view->GetMember("markImage")), kengine::Color3B(255, 76, 22)));
    // Read before a frame has run, so it is the place the tab must come back to. After 31 frames,
    // about 0.52 s, the 0.5 s slide is over and the height has to match again.
    const float rest = mark->getPositionY();
    Step(31); // 0.5 s
    EXPECT_FLOAT_EQ(mark->getPositionY(), rest);
}

TEST_F(CardView, DuplicatesMarkHiddenByDefaultLowersTheTab)
{
    CCard* card = Card(3004);
    card->GetCardData()->SetCopyCounter(3);
    CCardFlowCard* view = Show(card);
    kengine::Node* mark = view->GetMember("cardNewMark");
    // The same reading as in the test above, but here it is the starting point. The hidden tab
    // ends lower by its own width, not its height, although it moves along y; 40 frames are about
    // 0.67 s.
    const float rest = mark->getPositionY();
    EXPECT_FALSE(mark->isVisible());
    Step(40);
    EXPECT_FLOAT_EQ(mark->getPositionY(), rest - mark->getContentSize().width);
}

TEST_F(CardView, GroupedNewCardHasNoGlowUntilSelected)
{
    CCard* card = Card(3004);
    card->SetNewCard(true);
    CCardFlowCard* view = Show(card);
    EXPECT_TRUE(view->GetMember("newCard")->isVisible());
    // Grouping hides both the glow and the mark of a card that is still new. Selecting brings both
    // back without clearing the group first, so selection wins over grouping.
    view->SetGrouped(true);
    EXPECT_FALSE(view->GetMember("newCard")->isVisible());
    EXPECT_FALSE(view->GetMember("cardNewMark")->isVisible());
    view->SelectEffect(0.0f);
    EXPECT_TRUE(view->GetMember("cardNewMark")->isVisible());
    EXPECT_TRUE(view->GetMember("newCard")->isVisible());
}

TEST_F(CardView, InjuredCardWithEffectiveValuesShowsRedPenalisedValuesAndTheTruthOnSelection)
{
    CCard* card = Card(3004);
    card->ApplyInjury();
    ASSERT_TRUE(card->IsInjured());
    // Guards the rest of the test: if the injury did not change the quality, the penalised and the
    // true value would be the same number and the comparisons below could not tell them apart.
    ASSERT_NE(card->GetQuality(true), card->GetQuality(false));
    m_info.effectiveValues = true;
    CCardFlowCard* view = Show(card);
    EXPECT_TRUE(view->GetMember("injuredEffect")->isVisible());
    EXPECT_EQ(testsupport::LabelText(view->GetMember("potential")), std::to_string(card->GetQuality(true)));
    EXPECT_TRUE(testsupport::SameColour(ColorOf(view->GetMember("potential")), kengine::Color3B(255, 0, 0)));
    // The skill index runs 0 for defence, 1 for control and 2 for attack. The second argument asks
    // for the penalised value when true and the card's own when false.
    EXPECT_EQ(testsupport::LabelText(view->GetMember("defValue")), std::to_string(card->GetSkillPoints(0, true)));
    EXPECT_TRUE(testsupport::SameColour(ColorOf(view->GetMember("atkValue")), kengine::Color3B(255, 0, 0)));
    // The labels ending in "Top" are read without stepping a frame, so the true values have to be
    // written by the call itself and not at the end of the 0.3 s effect.
    view->SelectEffect(0.3f);
    EXPECT_EQ(testsupport::LabelText(view->GetMember("potentialTop")), std::to_string(card->GetQuality(false)));
    EXPECT_EQ(testsupport::LabelText(view->GetMember("defValueTop")), std::to_string(card->GetSkillPoints(0, false)));
    EXPECT_EQ(testsupport::LabelText(view->GetMember("ctrlValueTop")), std::to_string(card->GetSkillPoints(1, false)));
    EXPECT_EQ(testsupport::LabelText(view->GetMember("atkValueTop")), std::to_string(card->GetSkillPoints(2, false)));
}

TEST_F(CardView, InjuredCardWithoutEffectiveValuesShowsItsOwnValuesInBlack)
{
    CCard* card = Card(3004);
    card->ApplyInjury();
    // The injury is the same as in the previous test; what differs is that effectiveValues keeps
    // its default. Without it the view has to ignore the penalty in both the number and the
    // colour.
    CCardFlowCard* view = Show(card);
    EXPECT_EQ(testsupport::LabelText(view->GetMember("potential")), std::to_string(card->GetQuality(false)));
    EXPECT_TRUE(testsupport::SameColour(ColorOf(view->GetMember("potential")), kengine::Color3B(0, 0, 0)));
    // The maximum is a label of its own that carries the slash, so it is compared with the card
    // data's limit and not with the current skill.
    EXPECT_EQ(testsupport::LabelText(view->GetMember("defMaxValue")), "/" + std::to_string(card->GetCardData()->GetMaxSkill(0)));
}

// The shine: only a selected card, tinted by its category, swept corner to corner.
struct ShineCase
{
    const char* name;
    int defId;
    kengine::Color3B colour;
};

const ShineCase kShines[] = {
    {"StandardIsDimGrey", 3001, kengine::Color3B(35, 35, 35)},
    {"BronzeIsCopper", 3013, kengine::Color3B(115, 63, 40)},
    {"SilverIsGrey", 3016, kengine::Color3B(112, 112, 112)},
    {"GoldIsAmber", 3019, kengine::Color3B(172, 148, 7)},
    {"DiamondIsIceBlueAtFullStrength", 3022, kengine::Color3B(173, 228, 255)},
};

class CardShine : public CardView, public ::testing::WithParamInterface<ShineCase>
{
};

TEST_P(CardShine, SweepsASelectedCardInItsCategorysColour)
{
    const ShineCase& c = GetParam();
    CCardFlowCard* view = Show(Card(c.defId));
    kengine::Node* shine = view->GetMember("shineImage");
    kengine::Node* root = view->GetMember("rootNode");
    ASSERT_NE(shine, nullptr);
    ASSERT_NE(root, nullptr);
    // The tint is read before the card is selected, so it has to be set while the view is built
    // and not by the effect.
    const kengine::Color3B tint = ColorOf(shine);
    // The channels are cast to int so that a failure prints numbers and not characters.
    EXPECT_TRUE(testsupport::SameColour(tint, c.colour)) << int(tint.r) << "," << int(tint.g) << "," << int(tint.b);
    // Called first on an unselected card on purpose: the call has to leave the image hidden, and
    // the same call after the selection has to show it.
    view->ShineEffect(1.65f);
    EXPECT_FALSE(shine->isVisible()) << "an unselected card does not shine";
    view->SelectEffect(0.0f);
    view->ShineEffect(1.65f);
    EXPECT_TRUE(shine->isVisible());
    const kengine::Size size = root->getContentSize();
    // The start is set at once by the call, beyond the top left corner. On a root of 100 by 200
    // the image would go from (-30, 260) to (130, -60), so it is clear of the card's corners at
    // both ends.
    EXPECT_FLOAT_EQ(shine->getPositionX(), -0.3f * size.width);
    EXPECT_FLOAT_EQ(shine->getPositionY(), 1.3f * size.height);
    // At 60 frames a second this is about 1.67 s, just past the 1.65 s sweep, so the final
    // position is reached and not merely approached.
    Step(100); // 1.65 s
    EXPECT_NEAR(shine->getPositionX(), 1.3f * size.width, 0.01f);
    EXPECT_NEAR(shine->getPositionY(), -0.3f * size.height, 0.01f);
    view->UnselectEffect(0.0f);
    EXPECT_FALSE(shine->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Categories, CardShine, ::testing::ValuesIn(kShines),
                         [](const ::testing::TestParamInfo<ShineCase>& info) { return info.param.name; });

TEST_F(CardView, AHighlightedSkillPulsesItsValueAndIconAndAnUnknownOneNothing)
{
    CCardFlowCard* view = Show(Card(3004));
    kengine::Node* value = view->GetMember("ctrlValue");
    kengine::Node* icon = view->GetMember("ctrlIcon");
    ASSERT_NE(value, nullptr);
    ASSERT_NE(icon, nullptr);
    // Skills are numbered 0 to 2, so 3 matches none and has to be ignored. The 13 frames, about
    // 0.22 s, cover the 0.2 s rise, in which a wrongly started pulse would have shown.
    view->HightlightSkill(3);
    Step(13);
    EXPECT_FLOAT_EQ(value->getScale(), 1.0f);
    view->HightlightSkill(1);
    // Twenty frames are about 0.33 s, inside the hold, where the value stands at double size and
    // the icon at one and a half.
    Step(20); // 0.2 s up, then held
    EXPECT_NEAR(value->getScale(), 2.0f, 0.01f);
    EXPECT_NEAR(icon->getScale(), 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(view->GetMember("defValue")->getScale(), 1.0f) << "only the skill asked for";
    // With the 20 frames before, this makes 60, or 1.0 s, which is past the return at 0.9 s.
    Step(40); // held until 0.7 s, back by 0.9 s
    EXPECT_NEAR(value->getScale(), 1.0f, 0.01f);
    EXPECT_NEAR(icon->getScale(), 1.0f, 0.01f);
}

TEST_F(CardView, UnselectingAGroupedTiltedCardLeavesItStraight)
{
    m_info.tilt = true;
    CCardFlowCard* view = Show(Card(3004));
    view->SelectEffect(0.0f);
    EXPECT_FLOAT_EQ(view->GetRootNode()->getRotation(), 0.0f);
    view->SetGrouped(true);
    // Both calls use zero duration, so the rotation is read without stepping a frame. Because the
    // card was grouped while selected, deselecting must not give the tilt back.
    view->UnselectEffect(0.0f);
    EXPECT_FLOAT_EQ(view->GetRootNode()->getRotation(), 0.0f);
    EXPECT_FALSE(view->IsSelected());
}

TEST_F(CardView, DeferredCardIsBuiltOnEnter)
{
    // Filled by hand, because Show goes through View and this test needs the moment between
    // creation and entering the scene.
    m_info.card = Card(3001);
    m_info.refreshNow = false;
    CCardFlowCard* view = CBaseCCBLayer::CreateAndInit<CCardFlowCard>(m_scene, m_info);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetBackground(), nullptr);
    // The scene was passed to CreateAndInit, so the view is added here only if it has no parent
    // yet. Entering the scene is what has to build the background that was still null above.
    if (view->getParent() == nullptr)
        m_scene->addChild(view);
    EXPECT_NE(view->GetBackground(), nullptr);
}

TEST_F(CardView, UpdateXpAfterTwoLevelsPulsesThenCountsForHalfTheTime)
{
    // Levels 2 and 3 add one skill point each: an increment of 2 plays over 2.4 s.
    CCard* card = Card(3004);
    CCardFlowCard* view = Show(card);
    ASSERT_EQ(view->GetCardLevel()->GetLevelNumber(), 1);
    // The second level ends below 250 XP and the fourth starts at 450, so 260 takes the card from
    // level 1 to 3 in one go. The data jumps at once, while the view still shows the old state
    // until UpdateXp.
    card->GetCardData()->AddXP(260);
    ASSERT_EQ(card->GetCardData()->GetLevel(), 3);
    view->UpdateXp();
    // Half of the 2.4 s that an increment of 2 plays for, so the count itself takes 1.2 s.
    EXPECT_FLOAT_EQ(view->GetLevelUpDuration(), 1.2f);
    // The values start two below the card's.
    EXPECT_EQ(testsupport::LabelText(view->GetMember("defValue")), std::to_string(card->GetCardData()->GetSkill(0) - 2));
    // Not yet running, because the badge's pulse comes before the count. The labels are already
    // set back to the old values, so the jump made in the data is not seen.
    EXPECT_FALSE(view->IsLevelUpRunning());
    Step(30); // 0.5 s: the count has begun
    EXPECT_TRUE(view->IsLevelUpRunning());
    Step(72); // 1.2 s more: done
    EXPECT_FALSE(view->IsLevelUpRunning());
    EXPECT_EQ(testsupport::LabelText(view->GetMember("defValue")), std::to_string(card->GetCardData()->GetSkill(0)));
    EXPECT_EQ(view->GetCardLevel()->GetLevelNumber(), 3);
}

TEST_F(CardView, RenamedCardRebuildsItsName)
{
    CCard* card = Card(3004);
    CCardFlowCard* view = Show(card);
    card->GetCardData()->SetName("Tomeu");
    card->GetCardData()->SetSurname("Ferrol");
    // The handler is called directly with the changed data. It has to rebuild two labels from the
    // same two names: one line joined by a space, and the album's with a line break.
    view->OnNameChanged(card->GetCardData());
    EXPECT_EQ(testsupport::LabelText(view->GetMember("name")), "Tomeu Ferrol");
    EXPECT_EQ(testsupport::LabelText(view->GetMember("AlbumName")), "Tomeu\nFerrol");
}

TEST_F(CardView, HiddenModeShowsTheAlbumFace)
{
    m_info.hidden = true;
    CCardFlowCard* view = Show(Card(3022));
    EXPECT_TRUE(view->GetMember("albumNode")->isVisible());
    EXPECT_FALSE(view->GetMember("perkCardNode")->isVisible());
    // Leaving the mode has to bring the perk block back on the same view. Both nodes are read
    // without a step, so the switch takes effect within the call.
    view->SetHiddenMode(false, false);
    EXPECT_FALSE(view->GetMember("albumNode")->isVisible());
    EXPECT_TRUE(view->GetMember("perkCardNode")->isVisible());
}

struct LevelCase
{
    const char* name;
    int xp;
    int level;
    int stars;
    // Share of the way between two thresholds. With level 3 from 250 and level 4 from 450, 300 XP
    // gives 50 of 200, which is 25. The last level has no next threshold and shows 100.
    float percent;
};

class LevelBadge : public CardViewTest, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P(LevelBadge, ShowsLevelStarsAndTheWayToTheNext)
{
    const LevelCase& c = GetParam();
    // The first argument picks the badge's frame, which is why frame 3 is expected visible and
    // frame 0 hidden further down. The second is the experience from which level, stars and bar
    // follow.
    CCardLevel* badge = View<CCardLevel>(CCardLevel::TCLInitInfo(3, c.xp, 0, false));
    ASSERT_NE(badge, nullptr);
    badge->Update();
    EXPECT_EQ(badge->GetLevelNumber(), c.level);
    EXPECT_EQ(std::string(badge->GetNumberLabel()->getString()), std::to_string(c.level));
    // Stars fill from index 0 upwards. With three expected, stars 0, 1 and 2 are shown and later
    // ones stay hidden.
    for (int i = 0; i < CCardLevel::kNumStars; ++i)
        EXPECT_EQ(badge->GetStar(i)->isVisible(), i < c.stars) << i;
    EXPECT_TRUE(badge->GetFrame(3)->isVisible());
    EXPECT_FALSE(badge->GetFrame(0)->isVisible());
    ASSERT_NE(badge->GetBar(), nullptr);
    EXPECT_FLOAT_EQ(badge->GetBar()->getPercentage(), c.percent);
}

// Levels: 3 at 250 XP (visual 1), 4 at 450, 9 at 2500 (visual 4), 10 at 3200 (the last).
INSTANTIATE_TEST_SUITE_P(Xp, LevelBadge,
                         ::testing::Values(LevelCase{"First", 0, 1, 0, 0.0f}, LevelCase{"QuarterOfLevelThree", 300, 3, 0, 25.0f},
                                           LevelCase{"LevelNineThreeStars", 2500, 9, 3, 0.0f},
                                           LevelCase{"LastLevelIsFull", 5000, 10, 3, 100.0f}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(CardViewTest, LevelBadgeCountsExperienceAfterItsAnimation)
{
    CCardLevel* badge = View<CCardLevel>(CCardLevel::TCLInitInfo(0, 0, 0, true));
    badge->SetXp(100, 1.0f);
    // Two seconds of frames, enough for the change to play out before the numbers are read. The
    // badge starts from 0 XP, and 100 is enough for level 2.
    Step(120);
    EXPECT_EQ(badge->GetXp(), 100);
    EXPECT_EQ(badge->GetLevelNumber(), 2);
    EXPECT_NE(badge->GetXpLabel()->getString(), "");
}
} // namespace

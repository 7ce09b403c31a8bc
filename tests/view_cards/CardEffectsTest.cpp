// The purchase and hire effects: the bought card moved into place, every timeline restarting the
// two animated sub-layouts, and the hire effect drawing the club's shield, a reused one holding
// only its new card and shield.
#include "PlayerFixture.h"
#include "support/NodeChecks.h"

#include "view/screens/cards/CardEffects.h"
#include "view/screens/cards/CardFlowCard.h"

#include "kengine/Label.h"
#include "kengine/LayoutReader.h"

namespace
{
class CardEffectsTest : public CardViewTest
{
};

TEST_F(CardEffectsTest, LayoutsBindEveryMemberTheyName)
{
    for (const char* file : {CBuyCardEffect::kCCBFile, CHireCardEffect::kCCBFile})
    {
        auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
        kengine::Node* root = reader->readNodeGraphFromFile(
            kengine::FileUtils::getInstance()->fullPathForFilename(file), nullptr, kengine::Size(320, 480));
        const std::vector<std::string> refused = reader->getRefusedMembers();
        reader->release();
        ASSERT_NE(root, nullptr) << file;
        EXPECT_TRUE(refused.empty()) << refused.front();
    }
}

TEST_F(CardEffectsTest, BuyEffectHoldsTheCardAndRestartsItsSubLayoutsWithEveryTimeline)
{
    CBuyCardEffect* effect = View<CBuyCardEffect>(CBuyCardEffect::TTInitInfo());
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->GetLineas(), nullptr);
    ASSERT_NE(effect->GetFlashes(), nullptr);
    CCardFlowCard::TCFCInitInfo info;
    info.card = Card(3004);
    info.refreshNow = true;
    CCardFlowCard* view = View<CCardFlowCard>(info);
    effect->SetCard(view);
    EXPECT_EQ(view->getParent(), effect->GetCardNode());
    for (const char* timeline : {"anim1", "anim2"})
    {
        effect->GetLineas()->StopAnimation();
        effect->GetFlashes()->StopAnimation();
        effect->RunAnimation(timeline);
        EXPECT_EQ(effect->GetCurrentAnimation(), timeline);
        EXPECT_EQ(effect->GetLineas()->GetCurrentAnimation(), "Default Timeline");
        EXPECT_EQ(effect->GetFlashes()->GetCurrentAnimation(), "Default Timeline");
        ASSERT_NE(effect->GetLineas()->GetCCBAnimationMgr(), nullptr);
        EXPECT_EQ(effect->GetLineas()->GetCCBAnimationMgr()->getRunningSequenceName(), "Default Timeline");
        EXPECT_FLOAT_EQ(effect->GetLineas()->GetCCBAnimationMgr()->getElapsed(), 0.0f);
    }
}

struct EndCounter : public kengine::Object
{
    void OnEnded() { ++ends; }
    int ends = 0;
};

// The hire effect over a player whose club look it shows.
class HireEffectTest : public PlayerScreenTest
{
protected:
    void SetUp() override
    {
        PlayerScreenTest::SetUp();
        testsupport::AddBlankFrames({"grpEsp_shield_round@2x.png", "grpEsp_shield_round_detail@2x.png",
                                     "grpEsp_shield_round_frame@2x.png", "grpEsp_shield_star@2x.png"});
    }

    // The player's club with one shield layer of that item in that first colour.
    void SetClub(const char* name, int shieldItem, const kengine::Color3B& colour)
    {
        Profile::TProfileInfo profile = PlayerData()->GetProfile();
        profile.teamName = name;
        profile.shieldItems.assign(Profile::TProfileInfo::kMaxShieldItems, Profile::TProfileItem());
        profile.shieldItems[0].itemId = shieldItem;
        profile.shieldItems[0].firstColor = colour;
        PlayerData()->ChangeProfile(profile);
    }
};

// The shield is the club's own drawing, made again for the profile of each start: a reused
// effect shows the new card and the current shield alone, and ending it takes the shield away.
TEST_F(HireEffectTest, ShowsTheHiredCardWithTheClubsNameAndShield)
{
    SetClub("Harbour Owls", 7701, kengine::Color3B(200, 30, 40));
    CHireCardEffect* effect = View<CHireCardEffect>(CHireCardEffect::TFxInitInfo());
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->GetShieldHolder(), nullptr);
    auto* counter = kengine::createAutoreleased(new EndCounter());
    counter->retain();
    effect->StartEffect(Card(3004), counter, static_cast<kengine::SEL_CallFunc>(&EndCounter::OnEnded));
    CCardFlowCard* first = effect->GetCardView();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_EQ(first->GetCard()->GetCardDef()->GetID(), 3004);
    // No language is loaded: a text shows its id.
    EXPECT_NE(std::string(effect->GetTitle()->getString()).find("IDS_MERCADO_HIRE_TITLE"), std::string::npos);
    EXPECT_NE(std::string(effect->GetHired()->getString()).find("IDS_MERCADO_HIRED"), std::string::npos);
    EXPECT_EQ(std::string(effect->GetClub()->getString()), "Harbour Owls");
    EXPECT_EQ(testsupport::FramesBelow(effect->GetShieldHolder()),
              (std::vector<std::string>{"grpEsp_shield_round@2x.png", "grpEsp_shield_round_detail@2x.png",
                                        "grpEsp_shield_round_frame@2x.png"}));
    EXPECT_EQ(testsupport::SpritesBelow(effect->GetShieldHolder()).front()->getColor(),
              kengine::Color3B(200, 30, 40));
    Step(80); // the 1.2 s timeline
    EXPECT_EQ(counter->ends, 1);

    SetClub("Quarry Larks", 7702, kengine::Color3B(20, 160, 150));
    effect->StartEffect(Card(3021), counter, static_cast<kengine::SEL_CallFunc>(&EndCounter::OnEnded));
    ASSERT_NE(effect->GetCardView(), nullptr);
    EXPECT_EQ(effect->GetCardView()->GetCard()->GetCardDef()->GetID(), 3021);
    int views = 0;
    for (kengine::Node* child : effect->GetCardView()->getParent()->getChildren())
        views += dynamic_cast<CCardFlowCard*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(views, 1);
    EXPECT_EQ(std::string(effect->GetClub()->getString()), "Quarry Larks");
    EXPECT_EQ(effect->GetShieldHolder()->getChildrenCount(), 1u);
    ASSERT_EQ(testsupport::FramesBelow(effect->GetShieldHolder()),
              std::vector<std::string>{"grpEsp_shield_star@2x.png"});
    EXPECT_EQ(testsupport::SpritesBelow(effect->GetShieldHolder()).front()->getColor(),
              kengine::Color3B(20, 160, 150));

    kengine::Node* holder = effect->GetShieldHolder();
    effect->End();
    EXPECT_TRUE(holder->getChildren().empty());
    counter->release();
}
} // namespace

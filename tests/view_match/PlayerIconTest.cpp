// The player icons of the event rows over a new game (the kits' colours are the player's): a known
// player wears the shirt his card view gives him in his team, a field player his club's and a
// goalkeeper his card's kit; nobody is a black silhouette in his club's shirt; a revealed player
// lights up from black under a black copy of his club's shirt that fades out. Faces and kits are
// drawn from the sample atlases.
#include "LiveMatchFixture.h"

#include "support/NodeChecks.h"
#include "view/screens/match/MiniFieldComp.h"

#include "kengine/Sprite.h"

#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kPlain = "grpEsp_shirt_plain@2x.png";
constexpr const char* kStripes = "grpEsp_shirt_stripes@2x.png";
constexpr kengine::Color3B kClubRed{200, 30, 40};
// The second of the sample colour list (teal, amber, slate).
constexpr kengine::Color3B kAmber{240, 170, 20};
constexpr kengine::Color3B kBlack{0, 0, 0};
constexpr kengine::Color3B kWhite{255, 255, 255};
// Sample cards: a defender whose own kit is striped, and a goalkeeper in "7703:1-2;".
constexpr int kDefender = 3004;
constexpr int kGoalkeeper = 3002;
constexpr int kNobody = -1;

class PlayerIcon : public LiveMatchTest
{
protected:
    void SetUp() override
    {
        LiveMatchTest::SetUp();
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GUI/Gui_icons.plist");
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GUI/faces1.plist");
        m_club.shirt.itemId = 7704;
        m_club.shirt.firstColor = kClubRed;
    }
    CTeamPlayerIcon* Icon(int cardDefId, bool reveal)
    {
        const CCardData* card = cardDefId != kNobody ? m_setup->Card(cardDefId) : nullptr;
        return Widget<CTeamPlayerIcon>(CTeamPlayerIcon::TIconInitInfo(m_club, card, reveal));
    }
    // Every sprite of the drawing has that colour and opacity.
    static void ExpectPainted(kengine::Node* drawing, const kengine::Color3B& colour, int opacity, const char* what)
    {
        const std::vector<kengine::Sprite*> sprites = testsupport::SpritesBelow(drawing);
        ASSERT_FALSE(sprites.empty()) << what << " is drawn";
        for (kengine::Sprite* sprite : sprites)
        {
            EXPECT_EQ(sprite->getColor(), colour) << what << " " << sprite->displayFrame()->getName();
            EXPECT_EQ(sprite->getOpacity(), opacity) << what << " " << sprite->displayFrame()->getName();
        }
    }

    Profile::TProfileInfo m_club;
};

struct SKitCase
{
    const char* name;
    int cardDefId;
    const char* shirt;
    const char* frame;
    kengine::Color3B colour;
    int opacity;
};

void PrintTo(const SKitCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlayerIconKit : public PlayerIcon, public ::testing::WithParamInterface<SKitCase>
{
};
} // namespace

TEST_P(PlayerIconKit, IsTheShirtOfTheCardViewDrawnFromItsKit)
{
    const SKitCase& c = GetParam();
    CTeamPlayerIcon* icon = Icon(c.cardDefId, false);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetShirt(), nullptr);
    EXPECT_EQ(icon->GetShirt()->getName(), c.shirt);
    ASSERT_EQ(testsupport::FramesBelow(icon->GetShirt()), std::vector<std::string>{c.frame});
    ExpectPainted(icon->GetShirt(), c.colour, c.opacity, "the shirt");
}

INSTANTIATE_TEST_SUITE_P(
    Wearers, PlayerIconKit,
    ::testing::Values(SKitCase{"AFieldPlayerWearsHisClubsShirt", kDefender, "shirt:profile:7704", kPlain, kClubRed, 255},
                      SKitCase{"AGoalkeeperWearsHisCardsKit", kGoalkeeper, "shirt:7703:1-2;", kStripes, kAmber, 255},
                      SKitCase{"NobodyIsABlackSilhouetteInHisClubsShirt", kNobody, "shirt:profile:7704", kPlain,
                               kBlack, 200}),
    [](const ::testing::TestParamInfo<SKitCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerIcon, NobodysFaceIsTheDefaultFaceInBlack)
{
    CTeamPlayerIcon* icon = Icon(kNobody, false);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(testsupport::SpritesBelow(icon->GetFace()).size(), 6u) << "five parts and the default prop";
    ExpectPainted(icon->GetFace(), kBlack, 200, "the face");
}

TEST_F(PlayerIcon, ARevealedPlayerLightsUpUnderAFadingBlackCopyOfHisClubsShirt)
{
    CTeamPlayerIcon* icon = Icon(kDefender, true);
    ASSERT_NE(icon, nullptr);
    kengine::Node* container = icon->GetShirt()->getParent();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->getChildren().size(), 2u);
    kengine::Node* shade = container->getChildren()[1];
    EXPECT_EQ(shade->getName(), "shirt:profile:7704");
    ExpectPainted(shade, kBlack, 255, "the copy");
    ExpectPainted(icon->GetFace(), kBlack, 200, "the face");

    ClockSeconds(0.6f);
    ExpectPainted(shade, kBlack, 0, "the copy");
    ExpectPainted(icon->GetFace(), kWhite, 255, "the face");
    ExpectPainted(icon->GetShirt(), kClubRed, 255, "the shirt worn");
}

// The statistics screen by kind of match: what it reveals of the rival, the strategy stars, the
// ticket cost, the checks before playing, the team it owns and the clubs' shields.
#include "StatisticsFixture.h"

#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/ListPopUp.h"

#include "content/LeagueDefs.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "support/NodeChecks.h"

#include "kengine/Sprite.h"

#include <gtest/gtest.h>

namespace
{
// Strategy ids given to the two teams. In these tests kControl beats kDefensive, and a side
// playing the same strategy as the other beats nobody.
constexpr int kDefensive = 6301;
constexpr int kControl = 6302;

// A kind of competition the game has no definition class for yet: an event challenge.
class CEventChallengeDefStub : public CChampionshipDef
{
public:
    // The reported type is the sole difference from a plain CChampionshipDef, and it is enough for
    // the screen to treat the match as an event challenge and build a team of its own for the
    // local side.
    int GetType() const override { return eTypeLimitedChallenge; }
};

// One pairing of strategies with the star expected on each side. At most one of the two flags is
// true in a case, as a star marks the side that prevails.
struct SStarCase
{
    const char* name;
    int local;
    int rival;
    bool localStar;
    bool rivalStar;
};

// Joins the screen fixture with the pairings, so every case opens its own screen.
class StatisticsStars : public StatisticsTest, public ::testing::WithParamInterface<SStarCase>
{
};
} // namespace

// Runs on a challenge because that kind reveals the rival at once; a league match hides both stars
// whatever the strategies are.
TEST_P(StatisticsStars, MarkTheStrategyThatPrevails)
{
    const SStarCase& c = GetParam();
    CMatchStatistics* screen = Open(Championship(Def<CChallengeDef>(kChallengeDef), c.local, c.rival));
    ASSERT_NE(screen, nullptr);
    // Stops here if the tactics are hidden, since the star checks would then say nothing about the
    // comparison.
    ASSERT_TRUE(screen->IsStrategyRevealed());
    // The flag picks the side: false is the player's star, true the rival's.
    EXPECT_EQ(Visible(screen->GetStar(false)), c.localStar);
    EXPECT_EQ(Visible(screen->GetStar(true)), c.rivalStar);
}

// The last argument turns the name of the case into the test's suffix, so a failure reads
// Compare/StatisticsStars.MarkTheStrategyThatPrevails/RivalPrevails instead of ending in a number.
INSTANTIATE_TEST_SUITE_P(Compare, StatisticsStars,
                         ::testing::Values(SStarCase{"Equal", kDefensive, kDefensive, false, false},
                                           SStarCase{"LocalPrevails", kControl, kDefensive, true, false},
                                           SStarCase{"RivalPrevails", kDefensive, kControl, false, true}),
                         [](const ::testing::TestParamInfo<SStarCase>& info) { return std::string(info.param.name); });

// Nothing is sold here: with the tactics revealed, both the premium offer and the node for hidden
// tactics must be out of sight, while the rival's graph and the conditions are shown.
TEST_F(StatisticsTest, AChallengeShowsTheRivalTacticsAtOnceWithoutAnOffer)
{
    CMatchStatistics* screen = Open(Championship(Def<CChallengeDef>(kChallengeDef), kDefensive, kControl));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Top<CMatchStatistics>(), screen);
    EXPECT_TRUE(screen->IsStrategyRevealed());
    EXPECT_EQ(Text(screen, "rivalName"), "Quarry Athletic");
    // The mask of a hidden formation. Any real formation name passes, so the test does not depend
    // on which one the rival plays.
    EXPECT_NE(Text(screen, "rivalFormationName"), "?-?-?");
    EXPECT_EQ(screen->GetLabel("rivalStrategy")->getColor(), (kengine::Color3B{255, 255, 255}));
    EXPECT_FALSE(Visible(screen->GetMember("premiumNode")));
    EXPECT_FALSE(Visible(screen->GetMember("tacticaNoVisibleNode")));
    EXPECT_TRUE(Visible(screen->GetBarGraph(true)));
    EXPECT_TRUE(Visible(screen->GetMember("condicionesNode")));
    EXPECT_FALSE(Visible(screen->GetStreak()));
    EXPECT_EQ(Text(screen, "lbl_ticketCost"), "1");
    EXPECT_EQ(screen->GetTicketCost(), 1);
    // Both graphs on one scale.
    EXPECT_EQ(screen->GetBarGraph(false)->GetMaxValue(), screen->GetBarGraph(true)->GetMaxValue());
}

// The mirror of the challenge: formation masked and greyed, no rival graph, the offer visible. The
// streak and head-to-head widgets appear in place of the conditions.
TEST_F(StatisticsTest, ALeagueMatchHidesTheRivalTacticsAndSellsTheReveal)
{
    CMatchStatistics* screen = Open(Championship(Def<CLeagueDef>(6501), kDefensive, kControl));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsStrategyRevealed());
    EXPECT_EQ(Text(screen, "rivalFormationName"), "?-?-?");
    EXPECT_EQ(screen->GetLabel("rivalFormationName")->getColor(), (kengine::Color3B{166, 166, 166}));
    EXPECT_TRUE(Visible(screen->GetMember("premiumNode")));
    EXPECT_FALSE(Visible(screen->GetBarGraph(true)));
    // Even the player's own star stays hidden, because showing it or leaving it out would tell how
    // the rival's strategy compares.
    EXPECT_FALSE(Visible(screen->GetStar(false)));
    EXPECT_FALSE(Visible(screen->GetStar(true)));
    EXPECT_TRUE(Visible(screen->GetStreak()));
    EXPECT_TRUE(Visible(screen->GetHistoric()));
    EXPECT_FALSE(Visible(screen->GetMember("condicionesNode")));
}

// Follows the ownership of the team the screen builds: the screen frees it in End, while the team
// data stays with the test and has to outlive it.
TEST_F(StatisticsTest, TheEventChallengeTeamItCreatedIsFreedWithTheScreen)
{
    CEventChallengeDefStub def;
    std::unique_ptr<CTeamData> eventTeam = Team(kDefensive);
    CChampionship* championship = Championship(&def, kDefensive, kControl);
    Profile::TProfileInfo profile;
    // The event's data must be on the championship before Open, as the screen picks its local team
    // while it initialises.
    championship->SetLocalSide(eventTeam.get(), profile);
    CMatchStatistics* screen = Open(championship);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetLocalTeam(), nullptr);
    EXPECT_NE(screen->GetLocalTeam(), m_facade->GetSelectedTeam()) << "the event's own team plays";
    EXPECT_EQ(screen->GetLocalTeam()->GetTeamData(), eventTeam.get());
    EXPECT_EQ(screen->GetTicketCost(), 1);
    // A run-time team listens to its data: a team left alive keeps listening.
    EXPECT_FALSE(eventTeam->GetEvents().playersChanged.IsEmpty());
    // End is called by hand so that the listener list can be checked while eventTeam is still
    // alive.
    screen->End();
    EXPECT_EQ(screen->GetLocalTeam(), nullptr);
    EXPECT_TRUE(eventTeam->GetEvents().playersChanged.IsEmpty()) << "the screen's event team outlived it";
    // Ended last: ending the data earlier could empty the list by itself and hide a team that was
    // left behind.
    eventTeam->End();
}

// The player's own shield stands on the left and the rival's on the right, each drawn from its
// layers; the pooled screen drops them when it ends and shows one of each when it opens again.
TEST_F(StatisticsTest, BothClubsShieldsAreDrawnFromTheirLayers)
{
    testsupport::AddBlankFrames({"shield_base", "shield_band", "shield_star"});
    Profile::TProfileInfo own = m_player->GetProfile();
    // Sizes the list before it is indexed and clears older layers, so slots 0 and 1 are the only
    // ones with an item to draw.
    own.shieldItems.assign(Profile::TProfileInfo::kMaxShieldItems, Profile::TProfileItem());
    own.shieldItems[0].itemId = 7711;
    own.shieldItems[0].firstColor = kengine::Color3B(200, 30, 40);
    own.shieldItems[1].itemId = 7713;
    m_player->ChangeProfile(own);
    CChampionship* championship = Championship(Def<CChallengeDef>(kChallengeDef), kDefensive, kControl);
    Profile::TProfileInfo rival = championship->GetVisitorProfile();
    rival.shieldItems[0].itemId = 7712;
    rival.shieldItems[0].firstColor = kengine::Color3B(20, 160, 150);
    championship->SetVisitorSide(m_rival.get(), rival);

    CMatchStatistics* screen = Open(championship);
    ASSERT_NE(screen, nullptr);
    kengine::Node* mine = screen->GetMember("escudo1");
    kengine::Node* theirs = screen->GetMember("escudo2");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    // The own shield has two layers in slot order and the rival's has one, so swapped sides or a
    // reversed order both fail.
    ASSERT_EQ(testsupport::FramesBelow(mine), (std::vector<std::string>{"shield_base", "shield_star"}));
    ASSERT_EQ(testsupport::FramesBelow(theirs), std::vector<std::string>{"shield_band"});
    EXPECT_EQ(testsupport::SpritesBelow(mine).front()->getColor(), kengine::Color3B(200, 30, 40));
    EXPECT_EQ(testsupport::SpritesBelow(theirs).front()->getColor(), kengine::Color3B(20, 160, 150));

    screen->End();
    EXPECT_TRUE(mine->getChildren().empty());
    EXPECT_TRUE(theirs->getChildren().empty());
    // Initialises the same object again, as the pool would. One child per holder means no shield
    // is left from the first opening; the two own layers hang below that single child.
    ASSERT_TRUE(screen->Init(CMatchStatistics::TMSInitInfo(championship)));
    EXPECT_EQ(mine->getChildren().size(), 1u);
    EXPECT_EQ(theirs->getChildren().size(), 1u);
}

// The clubs the matchday rows draw, over the sample layouts: each side's badge is a club node of
// that club's user and main data over a drawing of his shield, and his nick a link to the same
// profile; the player's own side comes from his own data, not from the league record. Then the
// play slot's button playing the day's match against a bot: the match is set up with the team
// in use (the event's while one is set) against the bot's team definition, and the pre-match
// screen opens.
#include "LeagueScreenFixture.h"

#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "logic/LeagueMgr.h"
#include "logic/Team.h"
#include "system/Utils.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/league/LeagueMainLayer.h"
#include "view/screens/league/LeagueRows.h"
#include "view/screens/prematch/MatchStatistics.h"
#include "view/screens/profile/ProfileNode.h"
#include "support/ProfileTaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 6;
// The player's shield: six layers in the league record, five in his own data since.
constexpr int kRecordLayers = 6;
constexpr int kOwnLayers = 5;
constexpr const char* kOwnNick = "Ossian";
constexpr const char* kOwnTeam = "Ossian Athletic";

struct SBadgeCase
{
    const char* name;
    bool play;      // the play slot, else a result slot
    int home, away; // league indexes; 0 the player, i the club "user-i" with i shield layers
    const char* nick;
    const char* shield;
    int club; // the club the pair stands for
};

class LeagueDayRowsTest : public LeagueScreenTest
{
protected:
    void SetUp() override
    {
        LeagueScreenTest::SetUp();
        Profile::TProfileInfo look;
        look.teamName = "Old Name";
        look.shieldItems.resize(kRecordLayers);
        Player().ChangeProfile(look);
        CLeagueData& league = Running(kBasic, 3, 0, true);
        SetNow(league.GetStart() + 60);
        look.teamName = kOwnTeam;
        look.shieldItems.resize(kOwnLayers);
        Player().ChangeProfile(look);
        m_mgr->GetMainData()->SetNick(kOwnNick, false);
    }
    // A row of the case, wholly in view of a list of such rows.
    CBaseCCBLayer* Row(const SBadgeCase& c)
    {
        CVList* list = RowList();
        for (int i = 0; i < kRows; ++i)
        {
            if (c.play)
            {
                CLeagueDayPlaySlot::TInitInfo row;
                row.home = c.home;
                row.away = c.away;
                list->AddElement(row, false);
            }
            else
                list->AddElement(CLeagueDayResultSlot::TInitInfo(c.home, c.away), false);
        }
        Step(2);
        return WhollyShownRow(list);
    }
};

class LeagueDayBadgesTest : public LeagueDayRowsTest, public ::testing::WithParamInterface<SBadgeCase>
{
};

TEST_P(LeagueDayBadgesTest, EachSideShowsItsClubsShieldAndLinksItsNickAndBadgeToHisProfile)
{
    const SBadgeCase& c = GetParam();
    const bool own = c.club == 0;
    const std::string user = own ? CDataServices::GetLoggedUserId() : "user-" + std::to_string(c.club);
    const std::string data = own ? std::string(kMe) : "md-" + std::to_string(c.club);
    ASSERT_FALSE(user.empty());
    CBaseCCBLayer* row = Row(c);
    ASSERT_NE(row, nullptr);

    CProfileNode* badge = testsupport::ProfileNodeOf(row->GetMember(c.shield));
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->IsAssociation());
    EXPECT_EQ(badge->GetID(), user);
    EXPECT_EQ(badge->GetProfileID(), data);
    ASSERT_NE(badge->GetContent(), nullptr) << "a shield is drawn";
    EXPECT_EQ(badge->GetContent()->getParent(), badge);
    EXPECT_EQ(static_cast<int>(badge->GetContent()->getChildrenCount()), own ? kOwnLayers : c.club)
        << "one layer per shield item, the player's from his own data";

    auto* nick = dynamic_cast<CShadowLabel*>(row->GetMember(c.nick));
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->getString(), own ? std::string(kOwnNick) : "Nick" + std::to_string(c.club));
    // The nick and the badge open the same profile.
    for (kengine::Node* link : {static_cast<kengine::Node*>(nick), static_cast<kengine::Node*>(badge)})
    {
        const std::vector<CProfileNode::SOpenRequest> opened = testsupport::OpenedByTap(link);
        ASSERT_EQ(opened.size(), 1u) << link->getName();
        EXPECT_FALSE(opened[0].isAssociation);
        EXPECT_EQ(opened[0].id, user);
        EXPECT_EQ(opened[0].profileId, data);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, LeagueDayBadgesTest,
    ::testing::Values(SBadgeCase{"PlayHome", true, 0, 3, "nickEquipoA", "CCNodeEscudoEquipoA", 0},
                      SBadgeCase{"PlayRival", true, 0, 3, "nickEquipoB", "CCNodeEscudoEquipoB", 3},
                      SBadgeCase{"PlayReturnHome", true, 0, 3, "nickEquipoA2", "CCNodeEscudoEquipoA2", 0},
                      SBadgeCase{"PlayReturnRival", true, 0, 3, "nickEquipoB2", "CCNodeEscudoEquipoB2", 3},
                      SBadgeCase{"ResultHome", false, 1, 2, "nickEquipoA", "CCNodeEscudoEquipoAmitad", 1},
                      SBadgeCase{"ResultAway", false, 1, 2, "nickEquipoB", "CCNodeEscudoEquipoBmitad", 2},
                      SBadgeCase{"ResultOwnHome", false, 0, 3, "nickEquipoA", "CCNodeEscudoEquipoAmitad", 0},
                      SBadgeCase{"ResultOwnAway", false, 3, 0, "nickEquipoB", "CCNodeEscudoEquipoBmitad", 0}),
    [](const ::testing::TestParamInfo<SBadgeCase>& info) { return std::string(info.param.name); });

// A result row of the player's own match names his club as his data does now, in white.
TEST_F(LeagueDayRowsTest, AResultRowOfThePlayersMatchShowsHisOwnTeamNameInWhite)
{
    CBaseCCBLayer* row = Row(SBadgeCase{"OwnAway", false, 3, 0, "nickEquipoB", "CCNodeEscudoEquipoBmitad", 0});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row, "CCLabelEquipoB"), kOwnTeam);
    EXPECT_TRUE(testsupport::SameColour(Colour(row, "CCLabelEquipoB"), kengine::Color3B(255, 255, 255)));
    EXPECT_EQ(Text(row, "CCLabelEquipoA"), "Club 3");
    EXPECT_TRUE(Shown(row, "blueshape"));
}

// ---------------------------------------------------------------- playing the day's match

struct SPlayCase
{
    const char* name;
    bool eventTeam;
};

class LeaguePlayTest : public LeagueScreenTest, public ::testing::WithParamInterface<SPlayCase>
{
};

TEST_P(LeaguePlayTest, ThePlayButtonSetsTheMatchUpWithTheTeamInUseAgainstTheBotsTeamAndOpensThePreMatch)
{
    CLeagueData& league = Running(kBasic, 0, 3);
    const int rival = Rival(0);
    const CLeagueData::TPlayer& bot = league.GetPlayers()[static_cast<std::size_t>(rival)];
    ASSERT_TRUE(bot.dataId.empty()) << "a bot";
    SetNow(league.GetMatchHour(Me(), rival) + 10);
    CGamePlayer* facade = CGamePlayer::GetInstance();
    ASSERT_NE(facade, nullptr);
    CTeamData* own = Player().GetSelectedTeam();
    ASSERT_NE(own, nullptr);
    // A team of an event, as the event's information screen sets it.
    std::unique_ptr<CTeamData> eventData(CLeagueData::CreateBotTeamData(7911, true));
    ASSERT_NE(eventData, nullptr);
    std::unique_ptr<CTeam> eventTeam(CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(eventData.get())));
    ASSERT_NE(eventTeam, nullptr);
    if (GetParam().eventTeam)
        facade->SetEventTeam(eventTeam.get());

    CLeagueMainLayer* screen = CBaseCCBLayer::OpenLayer<CLeagueMainLayer>(CLeagueMainLayer::TLayerInitInfo());
    Step(60);
    ASSERT_NE(screen, nullptr);
    screen->ShowTab(1);
    Step(2);
    CLeagueDayPlaySlot* play = screen->GetPage(1)->GetPlaySlot();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->GetPlayButton()->isVisible());
    ASSERT_TRUE(Press(play->GetPlayButton()));
    CMatchStatistics* prematch = nullptr;
    for (int i = 0; i < 600 && prematch == nullptr; ++i)
    {
        Step(1);
        prematch = Top<CMatchStatistics>();
    }
    ASSERT_NE(prematch, nullptr) << "the pre-match screen opens";
    CLeague* competition = CLeagueMgr::GetInstance()->GetLeague();
    ASSERT_NE(competition, nullptr);
    EXPECT_EQ(competition->GetLocalTeam(), GetParam().eventTeam ? eventData.get() : own);
    ASSERT_NE(competition->GetVisitorTeam(), nullptr);
    EXPECT_EQ(competition->GetVisitorTeam()->GetDefID(), std::atoi(bot.userId.c_str()))
        << "the bot's team is the team definition of its id";
    EXPECT_TRUE(league.GetResult(Me(), rival).started);

    // Nothing keeps the event's team once the test lets it go.
    m_screen.Stop();
    facade->SetEventTeam(nullptr);
    CLeague::TChampionshipPlayerInfo home;
    home.team = own;
    CLeague::TChampionshipPlayerInfo away;
    away.team = own;
    competition->SetMatchData(home, away);
}

INSTANTIATE_TEST_SUITE_P(Teams, LeaguePlayTest,
                         ::testing::Values(SPlayCase{"OwnTeam", false}, SPlayCase{"EventTeam", true}),
                         [](const ::testing::TestParamInfo<SPlayCase>& info) { return std::string(info.param.name); });
} // namespace

// The challenge result screen over a match of the first Pier challenge whose score the test sets:
// the stars above the previous best are revealed one by one after the three rewards, each new
// star's experience goes into the experience reward, the screen shows the pay the match's
// outcome gave and leaving gives nothing more, and members lost are told on the first finish
// press.
#include "ChallengeScreenFixture.h"

#include "content/GameContentMgr.h"
#include "data/MatchData.h"
#include "data/TeamData.h"
#include "logic/Challenge.h"
#include "logic/ChampionshipMgr.h"
#include "logic/match/Match.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/challenge/ChallengeFinsihInfo.h"
#include "view/screens/social/MembersLostPopup.h"
#include "support/NodeChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
const int kFirst = 6701;
const int kStarItem = 101;

class ChallengeResult : public ChallengeScreenTest
{
protected:
    void SetUp() override
    {
        ChallengeScreenTest::SetUp();
        m_challenge = CChampionshipMgr::GetInstance()->GetChallengeMgr().GetChallenge(Challenge(kPier, kFirst));
        ASSERT_NE(m_challenge, nullptr);
        m_challenge->RefreshLocalInfo();
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_match.reset();
        m_data.reset();
        ChallengeScreenTest::TearDown();
    }
    // A match of the challenge ended home - rival, its outcome stored as the match's end does.
    void Play(int home, int rival, int prestige = 0)
    {
        m_match.reset();
        m_data = std::make_unique<CMatchData>(m_challenge->GetLocalTeam(), m_challenge->GetVisitorTeam());
        CMatch::TInitInfo info(CGameContentMgr::GetInstance()->GetMatchDef(), m_data.get(), m_challenge, "A", "B");
        m_match.reset(CGameObject::CreateAndInit<CMatch>(info));
        ASSERT_NE(m_match, nullptr);
        for (int i = 0; i < home; ++i)
            m_match->ScoreGoal(true);
        for (int i = 0; i < rival; ++i)
            m_match->ScoreGoal(false);
        CMatchData::SMatchResult result;
        result.localGoals = home;
        result.visitorGoals = rival;
        result.prestige = prestige;
        m_data->FinishMatch(result, false);
        m_challenge->SetMatch(m_match.get());
        m_challenge->StoreOutcome(CChallenge::OutcomeOf(*m_match));
        m_commands.Update();
    }
    CChallengeFinsihInfo* Show()
    {
        CChallengeFinsihInfo::TCFInitInfo info;
        info.championship = m_challenge;
        CChallengeFinsihInfo* screen = CChallengeFinsihInfo::Open(info);
        return screen;
    }
    // The screen's reveal played to its end; the star timelines it ran, in order.
    std::vector<std::string> Reveal(CChallengeFinsihInfo* screen)
    {
        std::vector<std::string> timelines;
        for (int i = 0; i < 600; ++i)
        {
            Step();
            const std::string running = screen->GetCurrentAnimation();
            if (running.rfind("estrella", 0) == 0 && (timelines.empty() || timelines.back() != running))
                timelines.push_back(running);
        }
        return timelines;
    }
    void Leave(CChallengeFinsihInfo* screen)
    {
        screen->OnFinish(nullptr, 0);
        Settle();
    }
    int StarItems() { return Player().GetItemAmount(kStarItem); }

    CChallenge* m_challenge = nullptr;
    std::unique_ptr<CMatchData> m_data;
    std::unique_ptr<CMatch> m_match;
};

TEST_F(ChallengeResult, ABetterWinRevealsOnlyTheNewStarsAndAddsTheirExperience)
{
    // The first win earns one star (1-0: the two-goal and clean-sheet stars need more).
    Play(1, 1);
    Play(1, 0);
    CChallengeFinsihInfo* first = Show();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNewStars(), 1);
    EXPECT_EQ(Reveal(first), (std::vector<std::string>{"estrella1"}));
    Leave(first);
    ASSERT_EQ(Challenge(kPier, kFirst)->GetBestStars(), 1);

    // Won again 2-0: stars 2 and 3 are new.
    const int itemsBefore = StarItems();
    Play(2, 0);
    CChallengeFinsihInfo* screen = Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetNewStars(), 2);
    EXPECT_EQ(screen->GetNewStarNumbers(), (std::vector<int>{2, 3}));
    // The win's 300 and the stars' 20 and 30.
    EXPECT_EQ(screen->GetExperience(), 350);
    EXPECT_TRUE(screen->GetStarSprite(0)->isVisible());
    EXPECT_FALSE(screen->GetStarSprite(1)->isVisible());
    EXPECT_EQ(Reveal(screen), (std::vector<std::string>{"estrella2", "estrella3"}));
    EXPECT_EQ(screen->GetRewardIndex(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(screen->GetStarSprite(i)->isVisible()) << i;
    ASSERT_NE(screen->GetStarSlot(0), nullptr);
    EXPECT_TRUE(screen->GetStarSlot(0)->isVisible());
    EXPECT_EQ(screen->GetStarSlot(0)->GetInfo().starNumber, 2);
    EXPECT_FALSE(screen->GetStarSlot(2)->isVisible());
    EXPECT_EQ(std::string(screen->GetStarsLabel()->getString()), Localized("##IDS_DES_STARS##"));
    EXPECT_EQ(std::string(screen->GetLocalGoals()->getString()), "2");
    Leave(screen);
    // Star 3's reward is item 101 x7; star 2's item 102.
    EXPECT_EQ(StarItems(), itemsBefore + 7);
    EXPECT_EQ(m_challenge->GetLastStarScore(), 3);
}

TEST_F(ChallengeResult, ARepeatWithNoBetterStarsShowsTheRewardsAndNoStars)
{
    Play(2, 0);
    Leave(Show());
    Play(2, 0);
    CChallengeFinsihInfo* screen = Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetNewStars(), 0);
    EXPECT_TRUE(Reveal(screen).empty());
    EXPECT_EQ(screen->GetExperience(), 300);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(screen->GetStarSlot(i)->isVisible()) << i;
    // The coins (0 here: the fixture's league sets no ticket price), prestige and experience;
    // the first screen was left before its reveal.
    EXPECT_EQ(screen->GetRewardIndex(), 3);
    EXPECT_TRUE(screen->GetRewardSlot(2)->isVisible());
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "FX_REWARD"), 3);
}

TEST_F(ChallengeResult, ALossShowsTheConditionAndStopsAfterTheRewards)
{
    Play(0, 1);
    CChallengeFinsihInfo* screen = Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetEffect()->GetGreenGlow()->isVisible());
    EXPECT_TRUE(screen->GetEffect()->GetRedGlow()->isVisible());
    EXPECT_NE(std::string(screen->GetStarsLabel()->getString()), Localized("##IDS_DES_STARS##"));
    EXPECT_TRUE(Reveal(screen).empty());
    EXPECT_EQ(screen->GetExperience(), 50);
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "FX_BOO"), sounds.end());
}

struct TLostCase
{
    const char* name;
    int lost;
    bool duel;
    const char* unit;
    const char* text;
};

class MembersLostTexts : public ChallengeScreenTest, public ::testing::WithParamInterface<TLostCase>
{
};

TEST_P(MembersLostTexts, CountTheMembersAndNameTheMatchKind)
{
    const TLostCase& c = GetParam();
    auto* popup = CBaseCCBLayer::CreateAndInit<CMembersLostPopup>(nullptr, CMembersLostPopup::TPopupInitInfo(c.lost, c.duel));
    ASSERT_NE(popup, nullptr);
    m_scene->PushLayer(popup, false);
    Settle();
    EXPECT_EQ(std::string(popup->GetCount()->getString()), std::to_string(c.lost) + " " + Localized(c.unit));
    EXPECT_EQ(std::string(popup->GetText()->getString()), Localized(c.text));
    popup->OnAccept(nullptr, 0);
    Settle();
    EXPECT_EQ(Top<CMembersLostPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MembersLostTexts,
    ::testing::Values(TLostCase{"One", 1, false, "##IDS_PERDIDASOCIOS_SOCIO##", "##IDS_PERDIDASOCIOS_DESC##"},
                      TLostCase{"Several", 3, false, "##IDS_PERDIDASOCIOS_SOCIOS##", "##IDS_PERDIDASOCIOS_DESC##"},
                      TLostCase{"Duel", 2, true, "##IDS_PERDIDASOCIOS_SOCIOS##", "##IDS_DUEL_WARNING_SUPS_LOST_BODY##"}),
    [](const ::testing::TestParamInfo<TLostCase>& info) { return info.param.name; });

// The match is paid with its outcome, before the screen opens (a run killed on the screen keeps
// the pay): the screen shows it, and leaving gives nothing more and fires the tutorial's event once.
TEST_F(ChallengeResult, TheOutcomePaysTheMatchAndLeavingTheScreenGivesNothingMore)
{
    struct TListener
    {
        void On(kengine::Node*) { ++calls; }
        int calls = 0;
    } listener;
    TVexaEvent<kengine::Node>::TLink link;
    link.Link(CSceneLayer::m_events[CSceneLayer::TTutoEvents::eChallengeInfoLeft], &listener, &TListener::On);
    const int itemsBefore = StarItems();
    const int xpBefore = Player().GetXP();
    Play(2, 0);
    // Star 1 (item 101 x5) and star 3 (x7), and the win's and the stars' experience.
    EXPECT_EQ(StarItems(), itemsBefore + 12) << "paid with the outcome";
    EXPECT_TRUE(m_challenge->GetMatchPay().given);
    EXPECT_EQ(m_challenge->GetMatchPay().result, 2);
    const int itemsPaid = StarItems();
    const int xpPaid = Player().GetXP();
    EXPECT_NE(xpPaid, xpBefore);
    CChallengeFinsihInfo* screen = Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetCoinsReward(), m_challenge->GetMatchPay().coins);
    EXPECT_EQ(screen->GetMembersLost(), m_challenge->GetMatchPay().membersLost);
    Settle();
    Leave(screen);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(StarItems(), itemsPaid) << "leaving gives nothing more";
    EXPECT_EQ(Player().GetXP(), xpPaid);
    EXPECT_EQ(Top<CChallengeFinsihInfo>(), nullptr);
    Settle();
    EXPECT_EQ(listener.calls, 1);
}

struct TCoinsCase
{
    const char* name;
    int attendance;
    float price;
    int coins;
};

class AttendanceCoins : public ::testing::TestWithParam<TCoinsCase>
{
};

TEST_P(AttendanceCoins, AreTheAttendanceTimesThePriceRoundedUp)
{
    EXPECT_EQ(CChampionship::CoinsForAttendance(GetParam().attendance, GetParam().price), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttendanceCoins,
                         ::testing::Values(TCoinsCase{"Whole", 6, 1.5f, 9}, TCoinsCase{"Half", 7, 1.5f, 11},
                                           // 1.1 as a float is 1.10000002384: a hundred pay 110.
                                           TCoinsCase{"TheTablesDecimalNotTheFloats", 100, 1.1f, 110},
                                           TCoinsCase{"Empty", 0, 1.5f, 0}, TCoinsCase{"NoPrice", 500, 0.0f, 0},
                                           TCoinsCase{"NegativePrice", 500, -2.0f, 0},
                                           TCoinsCase{"Overflow", 2000000000, 100.0f, 0}),
                         [](const ::testing::TestParamInfo<TCoinsCase>& info) { return info.param.name; });
} // namespace

TEST_F(ChallengeResult, AResultOfWhatIsNotAChallengeOpensNothingAndTheRefusedScreenIsFreedOnce)
{
    // The refused screen was released by its opener on top of the pool's own release.
    CChallengeFinsihInfo::TCFInitInfo info;
    info.championship = nullptr;
    EXPECT_EQ(CChallengeFinsihInfo::Open(info), nullptr);
    Step(2);
    EXPECT_NE(Show(), nullptr) << "a challenge's result still opens after a refused one";
    Step();
}

namespace
{
// Both clubs' names, shields and goals: the player's look as his data has it, the rival's as his
// team definition draws it.
TEST_F(ChallengeResult, TheScreenShowsBothClubsWithTheirShieldsAndGoals)
{
    Profile::TProfileInfo look = Player().GetProfile();
    look.teamName = "Harbour Rovers";
    look.shieldItems.resize(2);
    Player().ChangeProfile(look);
    m_challenge->RefreshLocalInfo();
    Play(2, 1);
    CChallengeFinsihInfo* screen = Show();
    ASSERT_NE(screen, nullptr);
    const Profile::TProfileInfo& rival = m_challenge->GetVisitorProfile();
    ASSERT_FALSE(rival.shieldItems.empty()) << "the rival team draws a shield";
    EXPECT_EQ(testsupport::LabelText(screen->GetMember("teamName")), "Harbour Rovers");
    EXPECT_EQ(testsupport::LabelText(screen->GetMember("rivalName")), rival.teamName);
    const std::pair<const char*, std::size_t> shields[] = {{"escudo1", 2u}, {"escudo2", rival.shieldItems.size()}};
    for (const auto& shield : shields)
    {
        kengine::Node* holder = screen->GetMember(shield.first);
        ASSERT_NE(holder, nullptr) << shield.first;
        ASSERT_EQ(holder->getChildrenCount(), 1u) << shield.first << ": one shield, however often the screen is used";
        EXPECT_EQ(holder->getChildren().front()->getChildrenCount(), shield.second) << shield.first;
    }
    EXPECT_EQ(testsupport::LabelText(screen->GetMember("resultado1_lbl")), "2");
    EXPECT_EQ(testsupport::LabelText(screen->GetMember("resultado2_lbl")), "1");
}
} // namespace

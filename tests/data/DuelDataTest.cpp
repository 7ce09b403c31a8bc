// The duel record, its bets and prize, the duel state with its offers and counts, and the duel
// reports: what a collection may pay, and their copy on the device (expired ones dropped, bad
// texts loading nothing).
#include "DuelTestSupport.h"

#include "server/VexaKeyValueStore.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
// Round factors, so the expected bets can be worked out by hand: a stake of 80 wins 80, draws 16
// and loses 40. The draw factor is replaced by each case.
CDuelDef::SDuelConfig Config()
{
    CDuelDef::SDuelConfig config;
    config.winPrestige = 1.0f;
    config.drawPrestige = 0.2f;
    config.losePrestige = -0.5f;
    config.minJackpot = 0.5f;
    config.revengeBonus = 0.5f;
    return config;
}

struct SBetCase
{
    const char* name;
    int type;
    int ownJackpot;
    // Sets the stake between two limits: with a rival jackpot of 100 a recommended duel stakes 50
    // for a value of 1, 80 for 80 and 100 for 200.
    int worstMax;
    int rivalJackpot;
    // May be negative, which makes a draw cost prestige: -0.2 of 80 is -16, then held to -10 by an
    // own jackpot of 10.
    float drawFactor;
    // The prestige change of the loss being avenged, so negative, or 0 for none. It counts only in
    // a revenge, type 2.
    int avengedLoss;
    int win, draw, lose, revenge;
};

class DuelBets : public ::testing::TestWithParam<SBetCase>
{
};

TEST_P(DuelBets, FollowTheStakeTheFloorAndTheCaps)
{
    const SBetCase& c = GetParam();
    CDuelDef::SDuelConfig config = Config();
    config.drawPrestige = c.drawFactor;
    // Merit is fixed at 1, so the rival jackpot enters the stake unscaled.
    const CDuelData::SBets bets = CDuelData::CalcBets(config, c.type, c.ownJackpot, c.worstMax, c.rivalJackpot, 1.0f,
                                                      c.avengedLoss);
    EXPECT_EQ(bets.win, c.win);
    EXPECT_EQ(bets.draw, c.draw);
    // The own jackpot limits what can be lost but not what can be won: at 10, a loss of 40 becomes
    // 10 while the win stays 80.
    EXPECT_EQ(bets.lose, c.lose);
    // Half the avenged loss, at least 1, but never more than the win leaves of the rival jackpot:
    // a loss of 100 would give 50, and with a win of 80 out of 100 only 20 remain.
    EXPECT_EQ(bets.revenge, c.revenge);
}

// M = rival jackpot (merit 1); u = M, 0.2 M (searched), 0.5 M (revenge); floor u x 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuelBets,
    ::testing::Values(
        SBetCase{"FloorDecidesRecommended", 0, 100, 1, 100, 0.2f, 0, 50, 10, -25, 0},
        SBetCase{"FloorDecidesSearchedAFifth", 1, 100, 1, 100, 0.2f, 0, 10, 2, -5, 0},
        SBetCase{"NoFloorRecommended", 0, 100, 80, 100, 0.2f, 0, 80, 16, -40, 0},
        SBetCase{"NoFloorSearchedBetsTheSame", 1, 100, 80, 100, 0.2f, 0, 80, 16, -40, 0},
        SBetCase{"LossCappedAtOwnJackpotWinUncapped", 0, 10, 80, 100, 0.2f, 0, 80, 16, -10, 0},
        SBetCase{"NegativeDrawCappedToo", 0, 10, 80, 100, -0.2f, 0, 80, -10, -10, 0},
        SBetCase{"RevengeHalfTheLoss", 2, 100, 80, 100, 0.2f, -30, 80, 16, -40, 15},
        SBetCase{"RevengeAndWinStayWithinM", 2, 100, 80, 100, 0.2f, -100, 80, 16, -40, 20},
        SBetCase{"RevengeNeverNegative", 2, 100, 200, 100, 0.2f, -30, 100, 20, -50, 0},
        SBetCase{"RevengeAtLeastOne", 2, 100, 80, 100, 0.2f, -1, 80, 16, -40, 1},
        SBetCase{"RevengeWithoutALossIsNone", 2, 100, 80, 100, 0.2f, 0, 80, 16, -40, 0},
        SBetCase{"NoRevengeBetOutsideRevenge", 0, 100, 80, 100, 0.2f, -30, 80, 16, -40, 0}),
    [](const ::testing::TestParamInfo<SBetCase>& info) { return std::string(info.param.name); });

struct SMembersCase
{
    const char* name;
    // The change is added to the prestige, and only what falls below zero costs members: 10 - 15
    // leaves a deficit of 5, which at 2 per member rounds up to 3 lost.
    int change, prestige, perSupporter, members, lost;
};
class DuelMembersLost : public ::testing::TestWithParam<SMembersCase>
{
};
TEST_P(DuelMembersLost, CostTheDeficitInSupportersWithinTheMembers)
{
    const SMembersCase& c = GetParam();
    // The leading :: is required. The fixture has the same name as the function and would hide it
    // inside this namespace. A cost per member of 0 or less must give 0 and not be divided by.
    EXPECT_EQ(::DuelMembersLost(c.change, c.prestige, c.perSupporter, c.members), c.lost);
}
INSTANTIATE_TEST_SUITE_P(Cases, DuelMembersLost,
                         ::testing::Values(SMembersCase{"NoDeficit", -10, 10, 2, 50, 0},
                                           SMembersCase{"DeficitRoundedUp", -15, 10, 2, 50, 3},
                                           SMembersCase{"NeverMoreThanTheMembers", -1000, 0, 2, 7, 7},
                                           SMembersCase{"ZeroPerSupporterLosesNone", -1000, 0, 0, 7, 0},
                                           SMembersCase{"NegativePerSupporterLosesNone", -1000, 0, -3, 7, 0},
                                           SMembersCase{"NoMembers", -1000, 0, 2, 0, 0}),
                         [](const ::testing::TestParamInfo<SMembersCase>& info) { return std::string(info.param.name); });

// Adds nothing to DuelTest but gives these tests a suite of their own, and is the base of the
// parameterised one below.
class DuelDataTest : public DuelTest
{
};

TEST_F(DuelDataTest, ASecondOfferToOneRivalKeepsOneRecordAndUpdatesIt)
{
    CDuelData* first = Offer(CDuelData::eDuelRecommended, 400, 60);
    // Same rival, other type, quality and jackpot. The record is reused, so a pointer from the
    // first offer stays valid and shows the values of the second.
    CDuelData* second = Offer(CDuelData::eDuelSearched, 420, 80);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Duels().GetPendingDuels().size(), 1u);
    EXPECT_EQ(second->GetDuelType(), CDuelData::eDuelSearched);
    EXPECT_EQ(second->GetRivalQuality(), 420);
    EXPECT_EQ(second->GetRivalJackpot(), 80);
    EXPECT_EQ(second->GetDuelState(), CDuelData::eDuelStateOffered);
    second->AddReward(100, 30);
    second->AddReward(100, 12);
    // The second amount replaces the first, giving 12 and not the sum of 42.
    EXPECT_EQ(second->GetRewards().at(100), 12) << "a reward replaces the earlier amount";
}

TEST_F(DuelDataTest, OnlyARecommendedDuelDrawsCandidatePrizesOncePerDifficulty)
{
    CDuelData* searched = Offer(CDuelData::eDuelSearched, 400, 60, -1, "user-s");
    EXPECT_TRUE(searched->GetCandidatePrizes().empty());
    CDuelData* duel = Offer(CDuelData::eDuelRecommended, 400, 60);
    // Copied by value, since the repeated offers below work on the same record and a reference
    // would follow any change to it.
    const std::vector<CDuelDef::SPrizeInfo> drawn = duel->GetCurrentCandidates();
    ASSERT_EQ(drawn.size(), 4u) << "two common, one rare, one epic";
    // One repeated offer could draw the same prizes by chance; twenty in a row make a redraw show.
    for (int i = 0; i < 20; ++i)
        Offer(CDuelData::eDuelRecommended, 400, 60);
    ASSERT_EQ(duel->GetCurrentCandidates().size(), 4u);
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(duel->GetCurrentCandidates()[i].itemID, drawn[i].itemID) << "not drawn again";
}

TEST_F(DuelDataTest, APrizeIsDrawnAmongTheCandidatesItHas)
{
    CDuelData* duel = Offer();
    ASSERT_FALSE(duel->GetCurrentCandidates().empty());
    // Collects the distinct items over 200 draws. A draw that kept to one or two candidates would
    // leave fewer than three.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
    {
        duel->SelectPrize();
        ASSERT_TRUE(duel->HasSelectedPrize());
        seen.insert(duel->GetSelectedPrize().itemID);
    }
    EXPECT_GE(seen.size(), 3u);
    // A duel whose difficulty has no candidate draws none.
    CDuelData* none = Offer(CDuelData::eDuelSearched, 400, 60, -1, "user-n");
    none->SelectPrize();
    EXPECT_FALSE(none->HasSelectedPrize());
}

TEST_F(DuelDataTest, TheDuelStateSurvivesASaveAndLoadOfTheGame)
{
    CDuelData* duel = Offer(CDuelData::eDuelRecommended, 400, 60);
    Offer(CDuelData::eDuelSearched, 410, 70, -1, "user-s");
    ASSERT_TRUE(Duels().StartDuel(duel->GetDataID()));
    duel->AddReward(106, 9);
    // Read before the load, because afterwards the pointer to the old record must no longer be
    // used.
    const int win = duel->GetPrestigeBetWin();
    // The world's managers run over the data that the load replaces.
    m_world.reset();
    SaveAndLoad();
    // Fetched after the load, so everything below reads the replaced data.
    const CDuelMgrData& loaded = Duels();
    ASSERT_NE(loaded.GetCurrentDuel(), nullptr);
    EXPECT_EQ(loaded.GetCurrentDuel()->GetRivalUserId(), "user-r");
    EXPECT_EQ(loaded.GetCurrentDuel()->GetDuelState(), CDuelData::eDuelStateStarted);
    EXPECT_EQ(loaded.GetCurrentDuel()->GetPrestigeBetWin(), win);
    EXPECT_EQ(loaded.GetCurrentDuel()->GetRewards().at(106), 9);
    // The started duel is found as the current one and the untouched offer still among the pending
    // ones, so the two are restored separately.
    ASSERT_NE(loaded.FindPendingDuelByRival("user-s"), nullptr);
    EXPECT_EQ(loaded.GetNumDuelsPlayed("user-r"), 1);
    EXPECT_EQ(loaded.GetNumDuelsPlayedToday(), 1);
}

TEST_F(DuelDataTest, StartingCountsTheRivalAndTheDayAndCollectingClosesEveryDuel)
{
    CDuelData* duel = Offer();
    Offer(CDuelData::eDuelSearched, 400, 60, -1, "user-s");
    EXPECT_FALSE(Duels().StartDuel(12345)) << "an id of no duel";
    ASSERT_TRUE(Duels().StartDuel(duel->GetDataID()));
    EXPECT_EQ(Duels().GetCurrentDuel(), duel);
    // A started duel is no longer found among the offers to that rival; it is reached as the
    // current duel.
    EXPECT_EQ(Duels().FindPendingDuelByRival("user-r"), nullptr);
    EXPECT_EQ(Duels().GetNumDuelsPlayed("user-r"), 1);
    Duels().FinishDuel();
    EXPECT_EQ(duel->GetDuelState(), CDuelData::eDuelStateFinished);
    Duels().CollectDuel();
    EXPECT_EQ(Duels().GetCurrentDuel(), nullptr);
    // The offer to "user-s" was never played, yet collecting the other duel removes it too.
    EXPECT_TRUE(Duels().GetPendingDuels().empty());
    EXPECT_EQ(Duels().GetNumDuelsPlayed("user-r"), 1) << "the day's count stays until the daily reset";
    Duels().ResetDailyDuels();
    EXPECT_EQ(Duels().GetNumDuelsPlayed("user-r"), 0);
    EXPECT_EQ(Duels().GetNumDuelsPlayedToday(), 0);
}

TEST_F(DuelDataTest, AReportPaysOnlyWhenAddressedByItsWriterAndWithinTheBounds)
{
    const CDuelReportData* fair = Report("[[100,50],[106,-20]]");
    const CDuelReportData* forged = Report("[[100,50]]", "user-r", "user-x", "rep-2");
    // Amounts are cut to 25000 in either direction and item 101 is dropped altogether, whatever
    // its amount.
    const CDuelReportData* huge = Report("[[100,900000],[106,-900000],[101,500]]", "user-r", "", "rep-3");
    EXPECT_TRUE(fair->IsAddressedTo(m_user));
    EXPECT_FALSE(fair->IsAddressedTo("user-other"));
    EXPECT_FALSE(forged->IsAddressedTo(m_user)) << "written by another than its attacker";
    const std::map<int, int> payable = huge->GetPayableRewards();
    EXPECT_EQ(payable, (std::map<int, int>{{100, 25000}, {106, -25000}})) << "no premium coins";
}

TEST_F(DuelDataTest, ReportsKeptOnTheDeviceDropThoseWhoseLifeIsOver)
{
    const int life = 259200;
    // The boundary is exact: a report whose age equals its life of 259200, three days in seconds,
    // is already over, while the one a second younger is kept.
    Report("[[100,50]]", "user-r", "", "rep-old", Now() - life);
    Report("[[100,30]]", "user-r", "", "rep-new", Now() - life + 1);
    ASSERT_TRUE(Duels().SaveDuelsInStorage());
    const std::string text = m_mgr->GetKeyValueStore()->GetStringForKey("duelReports", "");
    EXPECT_EQ(text.rfind("{\"duelReports\":[", 0), 0u) << text;
    // A separate object with no reports, so what it holds afterwards comes from the text alone.
    CDuelMgrData fresh;
    EXPECT_EQ(fresh.LoadDuelsFromText(text, Now()), 1);
    ASSERT_NE(fresh.GetDuelReport(0), nullptr);
    EXPECT_EQ(fresh.GetDuelReport(0)->GetId(), "rep-new");
    // The expiry is in milliseconds while Now() is in seconds: the report was written at Now() -
    // life + 1, so adding its life gives Now() + 1, times 1000.
    EXPECT_EQ(fresh.GetDuelReport(0)->GetExpireAt(), 1000.0 * (Now() + 1));
}

class DuelReportTexts : public DuelDataTest, public ::testing::WithParamInterface<const char*>
{
};
// The cases fail at different depths: no text, broken JSON, a wrong root, a list that is a number,
// entries that are no objects, and an entry whose time is a word. Each must count 0 reports and
// raise no exception, since a damaged device copy must not stop the game from loading.
TEST_P(DuelReportTexts, ThatAreNoReportsLoadNothingAndRaiseNothing)
{
    CDuelMgrData fresh;
    EXPECT_EQ(fresh.LoadDuelsFromText(GetParam(), Now()), 0);
    EXPECT_TRUE(m_exceptions.m_raised.empty());
}
INSTANTIATE_TEST_SUITE_P(Cases, DuelReportTexts,
                         ::testing::Values("", "{", "[]", "{\"duelReports\":7}", "{\"duelReports\":[1,\"x\",null]}",
                                           "{\"duelReports\":[{\"duelTS\":\"soon\"}]}"));
} // namespace
} // namespace datatest

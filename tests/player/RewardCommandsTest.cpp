// The daily bonus and the main data's remembered properties.
#include "RuntimeTestSupport.h"

#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/commands/GameCmdDailyBonus.h"
#include "logic/commands/GameCmdMaindataProp.h"
#include "logic/commands/GameCmdModifyPlayer.h"

#include <gtest/gtest.h>

#include <string>

using namespace playertest;

namespace
{
// Runs the daily bonus and property commands through the fixture's Run, which executes a command
// and one manager update, then compares the player, the main data and the public records with
// their earlier state. One bonus test creates the shared records first and another leaves them
// out. The property cases are rows of a table fed to a parameterized fixture, and the last test
// sends its properties through a save and reload.
class RewardCommandsTest : public RuntimeTest
{
};

TEST_F(RewardCommandsTest, TheDailyBonusPaysTheDayAndBringsThePublicRecordsUpToDate)
{
    CGamePlayerData& player = NewPlayer();
    // The records must exist before the lines below dereference GetSharedProfile() and
    // GetRankingEntity().
    m_mgr->CreateSharedData();
    CGameCmdModifyPlayer::TInitInfo gain;
    gain.leaguePoints = 40;
    gain.prestige = 25;
    ASSERT_TRUE(Run<CGameCmdModifyPlayer>(gain));
    // A stale public copy: the bonus writes the player's own numbers over it.
    m_mgr->GetSharedProfile()->UpdateLeaguePoints(3);
    m_mgr->GetRankingEntity()->UpdateLeaguePoints(3);

    // Taken before the bonus, so the checks below compare differences and do not depend on what a
    // new player starts with.
    const int coins = player.GetCoins();
    const int fee = player.GetSupportFee();
    const int keys = player.GetItemAmount(CGamePlayerData::eItemDailyReward);
    const int streak = player.GetConsecutiveDays();
    // Two whole days go by, yet the single command is expected to add one key and one day to the
    // streak.
    Advance(2 * 86400);
    ASSERT_TRUE(Run<CGameCmdGiveDailyBonus>(CGameCommand::TInitInfoBase()));

    EXPECT_EQ(player.GetItemAmount(CGamePlayerData::eItemDailyReward), keys + 1) << "one key every day";
    EXPECT_GE(player.GetCoins(), coins + fee) << "the support fee, plus the day's gift when it is coins";
    EXPECT_EQ(player.GetConsecutiveDays(), streak + 1);
    // The remainder drops the time of day: 1700129600 % 86400 is 36800, which gives 1700092800.
    EXPECT_EQ(player.GetRewardTs(), Now() - Now() % 86400) << "stamped at the day's start";
    const CSharedProfileData* profile = m_mgr->GetSharedProfile();
    EXPECT_EQ(profile->GetLeaguePoints(), player.GetLeaguePoints());
    EXPECT_EQ(profile->GetPrestige(), player.GetPrestige());
    EXPECT_EQ(m_mgr->GetRankingEntity()->GetLeaguePoints(), player.GetLeaguePoints());
    EXPECT_EQ(m_mgr->GetRankingEntity()->GetPopularityPoints(), profile->CalcPopularity());
}

TEST_F(RewardCommandsTest, TheDailyBonusWithoutPublicRecordsStillPaysTheDay)
{
    CGamePlayerData& player = NewPlayer();
    const int keys = player.GetItemAmount(CGamePlayerData::eItemDailyReward);
    ASSERT_TRUE(Run<CGameCmdGiveDailyBonus>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(player.GetItemAmount(CGamePlayerData::eItemDailyReward), keys + 1);
}

struct PropCase
{
    const char* name;
    int kind;
    const char* key;
    bool expectBool;
    int expectInt;
    bool accepted;
};

// Every row sends the same bool and int values; kind decides which is stored, and the expected
// columns are what both getters return afterwards.
const PropCase kProps[] = {
    {"BoolSet", CGameCmdChangeMaindataProp::eKindBool, "starterPackPopupShown", true, 0, true},
    {"IntSet", CGameCmdChangeMaindataProp::eKindInt, "starterPackExpiration", false, 1700129600, true},
    {"TextChangesNothing", CGameCmdChangeMaindataProp::eKindText, "nonBuyersPopupShown", false, 0, true},
    {"NoKeyRefused", CGameCmdChangeMaindataProp::eKindBool, "", false, 0, false},
};

class MaindataProp : public RewardCommandsTest, public ::testing::WithParamInterface<PropCase>
{
};

TEST_P(MaindataProp, WritesOnlyTheNamedPropertyOfItsKind)
{
    const PropCase& c = GetParam();
    NewPlayer();
    CMainData* main = m_mgr->GetMainData();
    // A control property under another key: a command that replaced the whole property set would
    // lose it.
    main->SetPropBool("somePurchaseDone", true);
    CGameCmdChangeMaindataProp::TInitInfo info;
    info.kind = c.kind;
    info.key = c.key;
    // All three values are filled in each case, so a write of the wrong kind shows up in one of
    // the getters.
    info.boolValue = true;
    info.intValue = 1700129600;
    info.textValue = "ignored";
    EXPECT_EQ(Run<CGameCmdChangeMaindataProp>(info), c.accepted);
    EXPECT_EQ(main->GetPropBool(c.key), c.expectBool);
    EXPECT_EQ(main->GetPropInt(c.key), c.expectInt);
    EXPECT_TRUE(main->GetPropBool("somePurchaseDone")) << "other properties untouched";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MaindataProp, ::testing::ValuesIn(kProps),
                         [](const ::testing::TestParamInfo<PropCase>& info) { return info.param.name; });

TEST_F(RewardCommandsTest, ARememberedPropertySurvivesASaveAndReload)
{
    NewPlayer();
    CGameCmdChangeMaindataProp::TInitInfo info;
    info.kind = CGameCmdChangeMaindataProp::eKindInt;
    info.key = "starterPackExpiration";
    info.intValue = 1700129600;
    ASSERT_TRUE(Run<CGameCmdChangeMaindataProp>(info));
    // The info is reused and still carries the int value; only the kind makes this second command
    // a bool write.
    info.kind = CGameCmdChangeMaindataProp::eKindBool;
    info.key = "starterPackPopupShownTwice";
    info.boolValue = true;
    ASSERT_TRUE(Run<CGameCmdChangeMaindataProp>(info));
    SaveAndLoad();
    // The main data is fetched again after the reload rather than through a pointer kept from
    // before it.
    EXPECT_EQ(m_mgr->GetMainData()->GetPropInt("starterPackExpiration"), 1700129600);
    EXPECT_TRUE(m_mgr->GetMainData()->GetPropBool("starterPackPopupShownTwice"));
}
} // namespace

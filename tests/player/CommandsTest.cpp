// The player's local commands over the new player: resources and shop, line-up and cards, fusion
// and upgrade. Each refusal leaves the data as it was.
#include "RuntimeTestSupport.h"
#include "data/EventMgrData.h"
#include "data/EventData.h"

#include "data/CardData.h"
#include "data/CityServices.h"
#include "data/TaskKinds.h"
#include "data/TeamData.h"
#include "logic/commands/GameCmdAccount.h"
#include "logic/commands/GameCmdCardCare.h"
#include "logic/commands/GameCmdCardsFussion.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/commands/GameCmdLineUp.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "logic/commands/GameCmdResources.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
class CommandsTest : public RuntimeTest
{
protected:
    // Commands name a card by the id of the player's own record, not by its definition, so tests
    // translate the definition id here. The player must hold the card, as the result is used
    // unchecked.
    int CardId(CGamePlayerData& player, int defId) { return player.GetCard(defId)->GetDataID(); }
};

// The amounts are changes added to what the player has, not new totals. accepted is the command's
// expected answer.
struct ModifyCase
{
    const char* name;
    int coins;
    int members;
    int premium;
    int itemAmount; // of item 120 (the player holds none)
    bool accepted;
};

// Coins, premium and items refuse a change that would take them below zero, even by one item.
// Members are the exception: the change is accepted and the count stops at 0.
const ModifyCase kModifies[] = {
    {"CoinsBelowZero", -1000000, 0, 0, 0, false},
    {"PremiumBelowZero", 0, 0, -1000000, 0, false},
    {"MembersBelowZeroAreClamped", 0, -1000000, 0, 0, true},
    {"ItemBelowZero", 0, 0, 0, -1, false},
    {"Additions", 30, 5, 2, 4, true},
};

class ModifyPlayer : public CommandsTest, public ::testing::WithParamInterface<ModifyCase>
{
};

TEST_P(ModifyPlayer, RefusesACounterOrItemBelowZeroAndChangesNothing)
{
    const ModifyCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    // Taken before the command, so a refused change can be compared with the exact earlier state.
    const int coins = player.GetCoins();
    const int premium = player.GetPremium();
    const int fans = player.GetFans();
    CGameCmdModifyPlayer::TInitInfo info;
    info.coins = c.coins;
    info.members = c.members;
    info.premium = c.premium;
    // Valid in every row, so it shows whether the command applies all or nothing. If the fans went
    // up by 7 in a refused row, the checks would have come too late.
    info.fans = 7; // applied only with the rest
    // The item is listed only in the rows that use it, so the other rows run with an empty item
    // list.
    if (c.itemAmount != 0)
        info.items[120] = c.itemAmount;
    EXPECT_EQ(Run<CGameCmdModifyPlayer>(info), c.accepted);
    if (!c.accepted)
    {
        EXPECT_EQ(player.GetCoins(), coins);
        EXPECT_EQ(player.GetPremium(), premium);
        EXPECT_EQ(player.GetFans(), fans);
        return;
    }
    EXPECT_EQ(player.GetFans(), fans + 7);
    // In the clamped row a million members are taken away, and the count must still not be
    // negative.
    EXPECT_GE(player.GetMembers(), 0);
    EXPECT_EQ(player.GetItemAmount(120), c.itemAmount > 0 ? c.itemAmount : 0);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ModifyPlayer, ::testing::ValuesIn(kModifies),
                         [](const ::testing::TestParamInfo<ModifyCase>& info) { return info.param.name; });

TEST_F(CommandsTest, AResourceChangeMovesTheDailyRewardBackAndAddsToTheStreak)
{
    CGamePlayerData& player = NewPlayer();
    const int stamp = player.GetRewardTs();
    const int streak = player.GetConsecutiveDays();
    CGameCmdModifyPlayer::TInitInfo info;
    info.daysBack = 2;
    info.consecutiveDays = 3;
    ASSERT_TRUE(Run<CGameCmdModifyPlayer>(info));
    // The stamp is in seconds and the change in days: 2 days move it back by 172800.
    EXPECT_EQ(player.GetRewardTs(), stamp - 2 * 86400);
    EXPECT_EQ(player.GetConsecutiveDays(), streak + 3);
}

// price is what the command is given and cost is what must be charged. A price of 0 means that the
// pack's own price applies, so pack 5001 costs 10 with 0 and 3 with 3.
struct BuyCase
{
    const char* name;
    int pack;
    int price;
    int cost;
    bool stampsBoosterDay;
};

// Pack 5001 (coins, 10 premium), 5202 (the daily booster card pack, 5), 5010 (a card pack, 5).
const BuyCase kBuys[] = {
    {"PackPriceWhenZero", 5001, 0, 10, false},
    {"PayloadPrice", 5001, 3, 3, false},
    {"DailyBoosterStampsTheDay", 5202, 0, 5, true},
    {"OtherCardPackDoesNot", 5010, 0, 5, false},
};

class BuyItem : public CommandsTest, public ::testing::WithParamInterface<BuyCase>
{
};

TEST_P(BuyItem, ChargesThePackOrPayloadPriceAndStampsOnlyTheDailyBoosters)
{
    const BuyCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    player.AddPremiumCoins(100, -1, "");
    // Sets the stored day to 0, so a stamp is clearly visible and a pack that must not stamp
    // leaves 0 behind.
    player.SetLastBDBDay(0);
    const int premium = player.GetPremium();
    CGameCmdBuyItem::TInitInfo info;
    info.packId = c.pack;
    info.price = c.price;
    ASSERT_TRUE(Run<CGameCmdBuyItem>(info));
    EXPECT_EQ(player.GetPremium(), premium - c.cost);
    // The day is stored as a whole number of days, the time in seconds divided by 86400. Another
    // card pack must leave it alone, or buying that would use up the daily offer.
    EXPECT_EQ(player.GetLastBDBDay(), c.stampsBoosterDay ? Now() / 86400 : 0);
}

INSTANTIATE_TEST_SUITE_P(Packs, BuyItem, ::testing::ValuesIn(kBuys),
                         [](const ::testing::TestParamInfo<BuyCase>& info) { return info.param.name; });

TEST_F(CommandsTest, ABuyWithoutTheMoneyIsRefused)
{
    CGamePlayerData& player = NewPlayer();
    // Adding the negative of the balance brings the premium to exactly 0.
    player.AddPremiumCoins(-player.GetPremium(), -1, "");
    CGameCmdBuyItem::TInitInfo info;
    info.packId = 5001;
    EXPECT_FALSE(Run<CGameCmdBuyItem>(info));
    // The same request passes once it is marked as free, so the missing money was the only reason
    // for the refusal.
    info.free = true;
    EXPECT_TRUE(Run<CGameCmdBuyItem>(info)) << "free";
}

// Opening takes a pack from the locker: without one held, nothing is drawn into the squad.
TEST_F(CommandsTest, OpeningACardPackNeedsThePackInTheLocker)
{
    CGamePlayerData& player = NewPlayer();
    // Counts copies and not entries, because a drawn card that the player already has only raises
    // its copy counter. The player is captured by reference, so each call counts the current
    // state.
    auto copies = [&player]()
    {
        int total = 0;
        for (const auto& card : player.GetCards())
            total += card.second->GetCopyCounter();
        return total;
    };
    const int cards = copies();
    CGameCmdOpenCardPack::TInitInfo info;
    info.packId = 5010;
    EXPECT_FALSE(Run<CGameCmdOpenCardPack>(info)) << "no pack held";
    // The refusal has to come before the draw: no copy may be gained without a pack.
    EXPECT_EQ(copies(), cards);
    player.AddPack(Def<CShopPackDef>(5010), 1);
    ASSERT_TRUE(Run<CGameCmdOpenCardPack>(info));
    EXPECT_GT(copies(), cards);
    const std::map<int, int>* held = player.GetLockerPacksByCategory(8);
    // Both a missing category and a category without the pack mean that none is left, so either is
    // accepted.
    EXPECT_TRUE(held == nullptr || held->count(5010) == 0) << "the pack is gone";
    const int after = copies();
    // Opening again must fail and leave the copies alone, which shows that the first opening took
    // the pack out of the locker.
    EXPECT_FALSE(Run<CGameCmdOpenCardPack>(info)) << "the one pack was opened";
    EXPECT_EQ(copies(), after);
}

// A bought pack waits in the locker through a save; opened, its cards and its absence do too.
TEST_F(CommandsTest, ABoughtAndOpenedPackSurvivesASaveAndReload)
{
    CGamePlayerData& player = NewPlayer();
    player.AddPremiumCoins(100, -1, "");
    CGameCmdBuyItem::TInitInfo buy;
    buy.packId = 5010;
    ASSERT_TRUE(Run<CGameCmdBuyItem>(buy));
    // The reload hands back the player to use from here on, so the later checks read from this
    // reference and not from the one before the save.
    CGamePlayerData& saved = SaveAndLoad();
    const std::map<int, int>* packs = saved.GetLockerPacksByCategory(8);
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(packs->count(5010), 1u);
    // Counted after the first reload and before the opening, so the difference at the end is only
    // what the pack gave.
    int before = 0;
    for (const auto& card : saved.GetCards())
        before += card.second->GetCopyCounter();
    CGameCmdOpenCardPack::TInitInfo open;
    open.packId = 5010;
    ASSERT_TRUE(Run<CGameCmdOpenCardPack>(open));
    CGamePlayerData& reloaded = SaveAndLoad();
    int after = 0;
    for (const auto& card : reloaded.GetCards())
        after += card.second->GetCopyCounter();
    EXPECT_EQ(after, before + 3) << "the starter deck's three cards";
    const std::map<int, int>* left = reloaded.GetLockerPacksByCategory(8);
    EXPECT_TRUE(left == nullptr || left->count(5010) == 0);
}

// An idle task (nothing left to run): the city's running tasks are the city suite's.
TEST_F(CommandsTest, AcceleratingATaskWithNoTimeLeftGainsNothingButIsPaid)
{
    CGamePlayerData& player = NewPlayer();
    player.AddPremiumCoins(50, -1, "");
    // One accelerator is held from the start but not touched by the first run, which pays with
    // premium. The second run spends it, and the third finds none.
    player.AddItems(5610, 1, -1, "");
    const int premium = player.GetPremium();
    CGenericTaskData task;
    task.Init(CGameObjectData::TInitInfo(-1, false));
    // With no time left, the gain is limited to 0, and so the statistics and the task stay at 0
    // while the price is still taken.
    ASSERT_EQ(task.GetTimeLeft(), 0);
    CGameCmdUseAccelerator::TInitInfo info;
    info.itemId = 5610;
    info.taskDataId = task.GetDataID();
    info.payWithPremium = true;
    ASSERT_TRUE(Run<CGameCmdUseAccelerator>(info));
    EXPECT_EQ(player.GetStats().accsecs, 0);
    EXPECT_EQ(task.GetAccelTime(), 0);
    EXPECT_EQ(player.GetPremium(), premium - 4) << "the price of the accelerator's pack";
    info.payWithPremium = false;
    ASSERT_TRUE(Run<CGameCmdUseAccelerator>(info));
    EXPECT_EQ(player.GetItemAmount(5610), 0) << "the item is spent all the same";
    EXPECT_FALSE(Run<CGameCmdUseAccelerator>(info)) << "no item left";
}

// A task running with the given time left.
class CRunningTask : public CGenericTaskData
{
public:
    // The task began 10 seconds ago and ends after the given number of seconds, so it is under way
    // and its time left is what the test asks for.
    explicit CRunningTask(int left)
    {
        Init(CGameObjectData::TInitInfo(-1, false));
        m_startTS = CityServices::Now() - 10;
        m_finishTS = CityServices::Now() + left;
    }
};

TEST_F(CommandsTest, AnAcceleratorGainsItsDurationAtMostTheTimeLeftAndIsSpent)
{
    // The gain is the smaller of the time left and 600. With 300 left it is 300, and the rest of
    // the accelerator is lost. With 1000 left it is 600, and 400 remain.
    const struct
    {
        int left;
        int gained; // the accelerator 5610 lasts 600 s
    } cases[] = {{300, 300}, {1000, 600}};
    CGamePlayerData& player = NewPlayer();
    // The statistic adds up over all uses while the player is kept between the rows, so the
    // expected figure grows from 300 to 900.
    int seconds = 0;
    for (const auto& c : cases)
    {
        player.AddItems(5610, 1, -1, "");
        CRunningTask task(c.left);
        CGameCmdUseAccelerator::TInitInfo info;
        info.itemId = 5610;
        info.taskDataId = task.GetDataID();
        ASSERT_TRUE(Run<CGameCmdUseAccelerator>(info)) << c.left;
        EXPECT_EQ(task.GetAccelTime(), c.gained) << c.left;
        EXPECT_EQ(task.GetTimeLeft(), c.left - c.gained) << c.left;
        seconds += c.gained;
        EXPECT_EQ(player.GetStats().accsecs, seconds) << c.left;
        EXPECT_EQ(player.GetItemAmount(5610), 0) << c.left;
    }
}

TEST_F(CommandsTest, ARenamePaysOneTokenAndIsRefusedWithoutOne)
{
    CGamePlayerData& player = NewPlayer();
    CCardData* card = player.GetCard(3002);
    // A copy of the name, not a reference, so it keeps the old value for the comparison after the
    // refused rename.
    const std::string name = card->GetName();
    CGameCmdModifyCard::TGCMCInitInfo info;
    info.cardDataId = card->GetDataID();
    info.name = "Tavo";
    info.surname = "Quillen";
    info.payItemId = 137;
    // The new player's tokens spent elsewhere.
    player.RemoveItems(137, player.GetItemAmount(137));
    ASSERT_EQ(player.GetItemAmount(137), 0);
    EXPECT_FALSE(Run<CGameCmdModifyCard>(info));
    EXPECT_EQ(card->GetName(), name) << "a refusal renames nothing";

    // Two tokens are given so that the one left over shows that a rename costs exactly one.
    player.AddItems(137, 2, -1, "");
    ASSERT_TRUE(Run<CGameCmdModifyCard>(info));
    EXPECT_EQ(card->GetName(), "Tavo");
    EXPECT_EQ(card->GetSurname(), "Quillen");
    EXPECT_EQ(player.GetItemAmount(137), 1);

    // The developer level-up: no item, experience only.
    const int experience = card->GetExperience();
    const int level = card->GetLevel();
    // With -1 no item is asked for or taken, so the token count at the end is still 1.
    info.payItemId = -1;
    info.xp = 5;
    ASSERT_TRUE(Run<CGameCmdModifyCard>(info));
    // Five points may carry the card into its next level, where the experience figure can be a
    // different one, so a higher level is accepted too.
    EXPECT_TRUE(card->GetExperience() == experience + 5 || card->GetLevel() > level);
    EXPECT_EQ(player.GetItemAmount(137), 1);
}

TEST_F(CommandsTest, TheCreationGemsAreGivenOnceAndTheTermsAcceptedAreTheCurrentOnes)
{
    CGamePlayerData& player = NewPlayer();
    CGlobalConfig::SGameSettings& settings = CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings;
    // Puts the settings back when the test ends. The destructor also runs when an ASSERT leaves
    // the function early, so the changed values can't reach other tests.
    struct SRestore
    {
        CGlobalConfig::SGameSettings& settings;
        const CGlobalConfig::SGameSettings saved;
        // The first member refers to the live settings and the second is a copy taken before the
        // changes, so this assignment brings back the old values.
        ~SRestore() { settings = saved; }
    } restore{settings, settings};
    settings.m_accountCreationGems = 22;
    settings.m_currentTCVersion = 7;
    const int premium = player.GetPremium();
    ASSERT_TRUE(Run<CGameCmdGiveCreationGems>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(player.GetPremium(), premium + 22);
    // This stored mark is what makes the gift a single one: after it is set, the second run is
    // refused and the premium stays as it is.
    EXPECT_EQ(m_mgr->GetMainData()->GetInitialGems(), 1);
    EXPECT_FALSE(Run<CGameCmdGiveCreationGems>(CGameCommand::TInitInfoBase())) << "given once";
    EXPECT_EQ(player.GetPremium(), premium + 22);

    ASSERT_TRUE(Run<CGameCmdAcceptNewTerms>(CGameCommand::TInitInfoBase()));
    // The accepted version is taken from the settings, here 7, since the command is given no
    // number of its own.
    EXPECT_EQ(m_mgr->GetMainData()->GetPropInt("lastTCAccepted"), 7);
}

TEST_F(CommandsTest, APowerUpIsPaidAtItsPacksPremiumPriceOrWithAUnitOrIsFree)
{
    // The power-up 5610 is sold by the pack 5030 for 4 premium.
    const struct
    {
        const char* name;
        // Selects how the power-up is paid: 0 takes premium, 1 takes a held unit, and 2 takes
        // nothing.
        int payment;
        int premium;
        int units;
        bool accepted;
        int premiumAfter;
        int unitsAfter;
    } cases[] = {{"Premium", 0, 10, 0, true, 6, 0},
                 {"PremiumShort", 0, 3, 1, false, 3, 1},
                 {"Unit", 1, 10, 1, true, 10, 0},
                 {"NoUnit", 1, 10, 0, false, 10, 0},
                 {"Free", 2, 0, 0, true, 0, 0}};
    CGamePlayerData& player = NewPlayer();
    for (const auto& c : cases)
    {
        // One player serves all rows, so the balance is set by adding the difference to the wanted
        // amount, which may be negative. The units are removed and added anew for the same reason.
        // With 10 premium the price of 4 leaves 6.
        player.AddPremiumCoins(c.premium - player.GetPremium(), -1, "");
        player.RemoveItems(5610, player.GetItemAmount(5610));
        player.AddItems(5610, c.units, -1, "");
        CGameCmdUsePowerup::TInitInfo info;
        info.powerupId = 5610;
        info.payment = c.payment;
        // In the row with 3 premium a unit is held as well, and the command is still refused: it
        // doesn't switch to another payment, and both amounts stay.
        EXPECT_EQ(Run<CGameCmdUsePowerup>(info), c.accepted) << c.name;
        EXPECT_EQ(player.GetPremium(), c.premiumAfter) << c.name;
        EXPECT_EQ(player.GetItemAmount(5610), c.unitsAfter) << c.name;
    }
}

TEST_F(CommandsTest, AFormationChangeCountsWhatChanged)
{
    CGamePlayerData& player = NewPlayer();
    CTeamData* team = player.GetSelectedTeam();
    // Clears the strategy but keeps the formation, so the first command changes only the strategy.
    team->ChangeTacticConfig(team->GetFormation(), nullptr); // no strategy yet
    CGameCmdChangeFormation::TInitInfo info;
    info.teamDataId = team->GetDataID();
    info.formationId = team->GetFormation()->GetID();
    info.strategyId = 6301;
    ASSERT_TRUE(Run<CGameCmdChangeFormation>(info));
    // The command carries both ids every time, so the counters must compare with the present
    // setup. Sending the formation the team already has is no change.
    EXPECT_EQ(player.GetStats().formChng, 0);
    EXPECT_EQ(player.GetStats().straChng, 1);
    info.formationId = 6403;
    ASSERT_TRUE(Run<CGameCmdChangeFormation>(info));
    EXPECT_EQ(player.GetStats().formChng, 1);
    // The request still names strategy 6301, which is now the current one, so its counter stays at
    // 1 while that of the formation goes up.
    EXPECT_EQ(player.GetStats().straChng, 1);
    EXPECT_EQ(team->GetFormation()->GetID(), 6403);
}

TEST_F(CommandsTest, LiningUpInAnotherTeamLeavesThePublicTeamAlone)
{
    CGamePlayerData& player = NewPlayer();
    player.AddCard(3014, false);
    // The public team has to exist first, as the test watches its changed mark.
    m_mgr->CreateSharedData();
    CSharedTeamData* shared = m_mgr->GetSharedTeam();
    ASSERT_NE(shared, nullptr);
    CTeamData::TTeamInitInfo teamInfo;
    teamInfo.defID = 7901;
    CTeamData other;
    ASSERT_TRUE(other.Init(teamInfo));
    // Clears the mark after the set-up, so only the commands below can set it.
    shared->SetChanged(false);
    CGameCmdSetCardToTeam::TInitInfo info;
    info.cardDataId = CardId(player, 3014);
    info.teamDataId = other.GetDataID();
    info.slot = 0;
    ASSERT_TRUE(Run<CGameCmdSetCardToTeam>(info));
    EXPECT_EQ(other.GetSlotCard(0), player.GetCard(3014));
    // Card 3014 went into a team that isn't the selected one, so nothing public has changed.
    // Running the same request for the selected team sets the mark.
    EXPECT_FALSE(shared->IsChanged());

    info.teamDataId = player.GetSelectedTeam()->GetDataID();
    ASSERT_TRUE(Run<CGameCmdSetCardToTeam>(info));
    EXPECT_TRUE(shared->IsChanged());
}

TEST_F(CommandsTest, EventTeamCardGoesIntoTheNamedEventsTeamOnly)
{
    CGamePlayerData& player = NewPlayer();
    player.AddCard(3014, false);
    CEventMgrData* events = CEventMgrData::GetInstance();
    ASSERT_NE(events, nullptr);
    // The event's id is a string, and the command finds the event by it, so it is set before the
    // event is initialised and added.
    CEventData::TEDInitInfo eventInfo(9004, true);
    eventInfo.eventID = "ev-cup";
    auto* cup = new CEventData();
    ASSERT_TRUE(cup->Init(eventInfo));
    ASSERT_TRUE(events->AddEventData(cup));
    CTeamData::TTeamInitInfo teamInfo;
    teamInfo.defID = 7901;
    teamInfo.isEvent = true;
    auto* eventTeam = new CTeamData();
    ASSERT_TRUE(eventTeam->Init(teamInfo));
    // Ties the team to the event. From here on the event's id can be found from the team, and an
    // ordinary team gives an empty id.
    cup->SetEventTeam(eventTeam);
    EXPECT_EQ(CGameCmdUpdateCardEventTeam::EventIdOf(eventTeam), "ev-cup");
    CTeamData* own = player.GetSelectedTeam();
    EXPECT_EQ(CGameCmdUpdateCardEventTeam::EventIdOf(own), "") << "the squad is no event's";
    // A copy of the squad's bench, so later comparisons notice a card that landed in the wrong
    // team.
    const CTeamData::TLineUp ownBench = own->GetBench();
    CGameCmdUpdateCardEventTeam::TSTInitInfo info;
    info.cardDataId = CardId(player, 3014);
    info.eventId = "ev-cup";
    // A slot of -1 means the bench, and benchPosition then says where. With a real slot, as in the
    // next step, the card goes into the line-up.
    info.slot = -1;
    info.benchPosition = 2;
    ASSERT_TRUE(Run<CGameCmdUpdateCardEventTeam>(info));
    EXPECT_EQ(eventTeam->GetBench().at(2), player.GetCard(3014));
    EXPECT_EQ(own->GetBench(), ownBench);

    info.slot = 4;
    ASSERT_TRUE(Run<CGameCmdUpdateCardEventTeam>(info));
    EXPECT_EQ(eventTeam->GetSlotCard(4), player.GetCard(3014));

    // An event the player does not hold changes nothing.
    info.eventId = "ev-other";
    info.slot = 0;
    CCardData* keeper = eventTeam->GetSlotCard(0);
    // The command still succeeds for an unknown event id, so success alone doesn't mean that a
    // card was placed. The goalkeeper's slot and the squad's bench must be as before.
    ASSERT_TRUE(Run<CGameCmdUpdateCardEventTeam>(info));
    EXPECT_EQ(eventTeam->GetSlotCard(0), keeper);
    EXPECT_EQ(own->GetBench(), ownBench);
}

// number is how many copies the command is asked to sell out of the three held.
struct SellCase
{
    const char* name;
    int number;
    bool accepted;
};

// The card holds 3 copies.
const SellCase kSells[] = {{"AllButOne", 2, true}, {"Every", 3, false}, {"None", 0, false}, {"Negative", -1, false}};

class SellCards : public CommandsTest, public ::testing::WithParamInterface<SellCase>
{
};

TEST_P(SellCards, KeepsAtLeastOneCopy)
{
    const SellCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    // The new player holds one copy of this card. Two more make the three that the cases count on.
    player.AddCard(3005, false);
    player.AddCard(3005, false);
    CGameCmdSellCards::TInitInfo info;
    info.cardDataId = CardId(player, 3005);
    info.number = c.number;
    EXPECT_EQ(Run<CGameCmdSellCards>(info), c.accepted);
    // Selling 2 of 3 leaves 1, the least that must remain. Selling all 3, none or a negative
    // number is refused and leaves 3.
    EXPECT_EQ(player.GetCard(3005)->GetCopyCounter(), c.accepted ? 3 - c.number : 3);
}

INSTANTIATE_TEST_SUITE_P(Copies, SellCards, ::testing::ValuesIn(kSells),
                         [](const ::testing::TestParamInfo<SellCase>& info) { return info.param.name; });

TEST_F(CommandsTest, HealingChargesTheDefinitionsCostUnlessFree)
{
    CGamePlayerData& player = NewPlayer();
    player.AddPremiumCoins(500, -1, "");
    CCardData* card = player.GetCard(3006);
    card->ApplyInjury();
    // The cost depends on the days of injury left, so it is read while the card is still hurt.
    // After the heal there would be nothing to work it out from.
    const int cost = card->GetCardDef()->GetHealCost(card->GetInjuryDaysLeft());
    const int premium = player.GetPremium();
    CGameCmdModifyInjury::TInitInfo info;
    info.cardDataId = card->GetDataID();
    info.heal = true;
    ASSERT_TRUE(Run<CGameCmdModifyInjury>(info));
    EXPECT_FALSE(card->IsInjured());
    EXPECT_EQ(player.GetPremium(), premium - cost);

    card->ApplyInjury();
    info.free = true;
    ASSERT_TRUE(Run<CGameCmdModifyInjury>(info));
    // The balance is still that after the first heal, so the second, free one charged nothing.
    EXPECT_EQ(player.GetPremium(), premium - cost);
}

// A paid heal needs the premium currency first; a refused one charges and heals nothing.
struct HealCase
{
    const char* name;
    int premiumOverCost; // premium held minus the definition's cost for the days left
    int price;           // the payload's price (below 1: the definition's cost)
    bool free;
    bool accepted;
};

// The first two rows mark the limit: a balance equal to the cost passes, and one less fails. In
// the payload row the balance covers the definition's cost, but the given price of 1000000 takes
// its place. A free heal ignores the balance.
const HealCase kHeals[] = {
    {"JustEnough", 0, 0, false, true},
    {"OneShort", -1, 0, false, false},
    {"NoPremiumAtAll", -1000000, 0, false, false},
    {"PayloadPriceAboveThePremium", 0, 1000000, false, false},
    {"FreeWithoutPremium", -1000000, 0, true, true},
};

class Heal : public CommandsTest, public ::testing::WithParamInterface<HealCase>
{
};

TEST_P(Heal, ChecksThePremiumBeforePaying)
{
    const HealCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    CCardData* card = player.GetCard(3006);
    card->ApplyInjury();
    const int cost = card->GetCardDef()->GetHealCost(card->GetInjuryDaysLeft());
    // A cost of 0 would make every row affordable, so the test stops if the definition gives none.
    ASSERT_GT(cost, 0);
    // Brings the balance to the cost plus the row's difference by adding what is missing. The
    // lower limit of 0 turns the -1000000 rows into an empty balance instead of a negative one.
    player.AddPremiumCoins(std::max(0, cost + c.premiumOverCost) - player.GetPremium(), -1, "");
    const int premium = player.GetPremium();
    CGameCmdModifyInjury::TInitInfo info;
    info.cardDataId = card->GetDataID();
    info.heal = true;
    info.free = c.free;
    info.price = c.price;
    EXPECT_EQ(Run<CGameCmdModifyInjury>(info), c.accepted);
    EXPECT_EQ(card->IsInjured(), !c.accepted);
    // Only a heal that is both accepted and paid takes the cost. The accepted rows give a price of
    // 0, so the definition's cost is the right amount to expect.
    EXPECT_EQ(player.GetPremium(), c.accepted && !c.free ? premium - cost : premium);
    EXPECT_GE(player.GetPremium(), 0);
}

INSTANTIATE_TEST_SUITE_P(Premium, Heal, ::testing::ValuesIn(kHeals),
                         [](const ::testing::TestParamInfo<HealCase>& info) { return info.param.name; });

TEST_F(CommandsTest, ClearingAnUnknownTeamFailsWithACodeAndAKnownOneIsCleared)
{
    CGamePlayerData& player = NewPlayer();
    CTeamData* team = player.GetSelectedTeam();
    ASSERT_NE(team->GetSlotCard(0), nullptr);
    CGameCmdClearLineUp::TInitInfo info;
    // An id that belongs to no team.
    info.teamDataId = 999999;
    // Run through the command manager directly because the test needs the result object: the Run
    // helper used elsewhere answers only whether the command succeeded.
    CGameCommand::TResult* result = m_cmds.RunCommand<CGameCmdClearLineUp>(info);
    ASSERT_TRUE(result->IsFailed());
    EXPECT_EQ(result->GetErrorCode(), GameCmd::kErrFailed);
    // The failed command must not fall back on the selected team and empty that.
    EXPECT_NE(team->GetSlotCard(0), nullptr);
    info.teamDataId = team->GetDataID();
    ASSERT_TRUE(Run<CGameCmdClearLineUp>(info));
    EXPECT_EQ(team->GetSlotCard(0), nullptr);
}

// --- Fusion and upgrade ---

TEST_F(CommandsTest, TheFusionPriceIsThatOfTheHighestMinimumReached)
{
    NewPlayer();
    // "fussionPrices" [[0, 500], [100, 1500], [200, 4000]].
    EXPECT_EQ(CGameCmdCardsFussion::CalcFussionPrice(-1), 0);
    // A price holds from its minimum up to the next one: 199 is past 100 but not 200, so it costs
    // 1500, and 200 itself costs 4000. Below the first minimum the price is 0.
    EXPECT_EQ(CGameCmdCardsFussion::CalcFussionPrice(0), 500);
    EXPECT_EQ(CGameCmdCardsFussion::CalcFussionPrice(199), 1500);
    EXPECT_EQ(CGameCmdCardsFussion::CalcFussionPrice(200), 4000);
    // "fussionRanges" [[0, 10, 50], [10, 25, 35], [25, 50, 15]].
    EXPECT_EQ(CGameCmdCardsFussion::GetRange(50.0f), std::make_pair(0, 10));
    // The third number of each range is its weight, and the weights are added up in order to 50,
    // 85 and 100. A roll belongs to the first range whose sum it doesn't exceed, so 50.0 is still
    // in the first and 50.5 in the second.
    EXPECT_EQ(CGameCmdCardsFussion::GetRange(50.5f), std::make_pair(10, 25));
    EXPECT_EQ(CGameCmdCardsFussion::GetRange(100.0f), std::make_pair(25, 50));
}

// The last two rows show the count at work. With one copy each, a fusion would use up both cards.
// With one extra copy there are two of 3002, and listing it twice would take both, so that is
// refused too.
struct FussionRefusal
{
    const char* name;
    std::vector<int> defs; // card definitions listed; 0 stands for an id that names no card
    int extraCopies;       // copies added to each listed card beyond the one the player holds
};

// A card never spends its last copy, whatever the list: an upgrade needs three, a fusion one
// more than it lists of the card.
const FussionRefusal kRefusals[] = {
    {"EmptyList", {}, 0},
    {"UnresolvedCard", {3002, 0}, 0},
    {"UpgradeOfASingleCopy", {3002}, 0},
    {"UpgradeWithoutTwoCopies", {3002, 3002}, 0},
    {"UpgradeSpendingTheLastCopy", {3002, 3002}, 1},
    {"FusionSpendingTheLastCopies", {3002, 3006}, 0},
    {"FusionSpendingTheLastCopyOfACardListedTwice", {3002, 3002, 3006}, 1},
};

class FussionRefused : public CommandsTest, public ::testing::WithParamInterface<FussionRefusal>
{
};

TEST_P(FussionRefused, WithoutTheCardsItSpends)
{
    CGamePlayerData& player = NewPlayer();
    // Plenty of coins, so a refusal can come only from the cards.
    player.AddCoins(10000, -1, "");
    for (int def : {3002, 3006})
    {
        for (int i = 0; i < GetParam().extraCopies; ++i)
            player.AddCard(def, false);
    }
    const int coins = player.GetCoins();
    const int copies = player.GetCard(3002)->GetCopyCounter();
    CGameCmdCardsFussion::SGCCFInitInfo info;
    // The marker 0 becomes an id that belongs to no card. The other entries become the ids of the
    // player's own records, and a definition listed twice gives the same id twice.
    for (int def : GetParam().defs)
        info.cardDataIds.push_back(def == 0 ? 999999 : CardId(player, def));
    EXPECT_FALSE(Run<CGameCmdCardsFussion>(info));
    EXPECT_EQ(player.GetCoins(), coins);
    // A refusal must come before anything is spent, so both the coins and the copies are compared.
    EXPECT_EQ(player.GetCard(3002)->GetCopyCounter(), copies);
    // Checks the set-up itself: the cases count on the player starting with one copy of the card.
    EXPECT_EQ(copies, 1 + GetParam().extraCopies);
}

INSTANTIATE_TEST_SUITE_P(Lists, FussionRefused, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<FussionRefusal>& info) { return info.param.name; });

// The card upgrade cost table: level 1 costs 250 for a basic card, 700 for a bronze one.
class UpgradeCostTest : public CommandsTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return {{"CardUpCostDefs.json", R"([{"ID": 8801, "label": "from_1", "curLvl": 1, "costs": [250, 700]}])"}};
    }
};

TEST_F(UpgradeCostTest, TheSameCardTwiceIsAnUpgradeThatSpendsTwoCopiesForThePriceThePanelShows)
{
    CGamePlayerData& player = NewPlayer();
    player.AddCoins(10000, -1, "");
    // Two copies on top of the one held make three, the smallest number that allows an upgrade.
    player.AddCard(3002, false);
    player.AddCard(3002, false);
    CCardData* card = player.GetCard(3002);
    const int xp = card->GetExperience();
    const int coins = player.GetCoins();
    CGameCmdCardsFussion::SGCCFInitInfo info;
    info.cardDataIds = {card->GetDataID(), card->GetDataID(), card->GetDataID()};
    // Created and initialised but not run, so its price can be read without spending anything. The
    // test owns this command and deletes it through the pointer.
    std::unique_ptr<CGameCmdCardsFussion> trial(CGameCommand::CreateAndInit<CGameCmdCardsFussion>(info));
    const int shown = CGameCmdCardsFussion::CalcUpgradePrice(card);
    EXPECT_EQ(shown, 250);
    EXPECT_EQ(trial->GetPrice(), shown) << "the command charges what the upgrade panel shows";
    ASSERT_TRUE(Run<CGameCmdCardsFussion>(info));
    // Two of the three copies are gone and the last one stays, although the list names the card
    // three times.
    EXPECT_EQ(card->GetCopyCounter(), 1);
    EXPECT_GE(card->GetExperience(), xp);
    EXPECT_EQ(player.GetCoins(), coins - shown) << "not the fusion price of average quality 55 (500)";
    const auto flows = m_metrics.Of("kva_currency_flow");
    ASSERT_FALSE(flows.empty());
    // The last recorded flow is the upgrade's payment. Its item id is what tells an upgrade from a
    // fusion in the reports.
    EXPECT_EQ(datatest::CRecordingMetrics::Custom(flows.back(), "itemId"), "ENHANCE");
}

TEST_F(UpgradeCostTest, AnUpgradeTheCoinsDoNotCoverIsRefusedAndAFusionKeepsItsOwnPrice)
{
    CGamePlayerData& player = NewPlayer();
    // Sets the balance to 249, one coin short, whatever the new player starts with.
    player.AddCoins(250 - 1 - player.GetCoins(), -1, "");
    player.AddCard(3002, false);
    player.AddCard(3002, false);
    player.AddCard(3006, false);
    const int id = CardId(player, 3002);
    CGameCmdCardsFussion::SGCCFInitInfo upgrade;
    upgrade.cardDataIds = {id, id, id};
    EXPECT_FALSE(Run<CGameCmdCardsFussion>(upgrade)) << "249 coins for a 250 upgrade";
    // The three copies needed are there, so only the coins can cause the refusal, and none of the
    // copies may be spent.
    EXPECT_EQ(player.GetCard(3002)->GetCopyCounter(), 3);
    CGameCmdCardsFussion::SGCCFInitInfo fusion;
    fusion.cardDataIds = {id, CardId(player, 3006)};
    // This command is only asked for its price and is not run, so the 249 coins play no part. Two
    // different cards make it a fusion, which is priced by average quality, so the upgrade table
    // is left out.
    std::unique_ptr<CGameCmdCardsFussion> trial(CGameCommand::CreateAndInit<CGameCmdCardsFussion>(fusion));
    EXPECT_EQ(trial->GetPrice(), CGameCmdCardsFussion::CalcFussionPrice(trial->GetAverageQuality()));
    EXPECT_EQ(trial->GetPrice(), 500);
}

TEST_F(CommandsTest, AFusionSpendsACopyOfEachAndDrawsAnotherCard)
{
    CGamePlayerData& player = NewPlayer();
    player.AddCoins(10000, -1, "");
    // With a second copy of each card, the fusion can spend one and leave one.
    player.AddCard(3002, false);
    player.AddCard(3006, false);
    CGameCmdCardsFussion::SGCCFInitInfo info;
    info.cardDataIds = {CardId(player, 3002), CardId(player, 3006)};
    // The drawn card is handed over in the command's result, so the test keeps the result object
    // instead of a plain yes or no.
    CGameCommand::TResult* result = m_cmds.RunCommand<CGameCmdCardsFussion>(info);
    ASSERT_FALSE(result->IsFailed());
    const CCardData* drawn = nullptr;
    // A small receiver for the ready event, which needs an object and a method. It writes through
    // a pointer to the variable outside, and both live until the end of the test.
    struct SRead
    {
        const CCardData** out;
        void OnReady(CVexaLatentObject* latent)
        {
            // The event passes the general latent type, so it is cast to the command result first,
            // and the fusion's own result is then taken out of that. This holds only for a
            // fusion's result.
            auto* r = static_cast<CGameCommand::TResult*>(latent);
            *out = static_cast<const CGameCmdCardsFussion::TCmdResult*>(r->GetResult())->card;
        }
    } read{&drawn};
    result->AddOnReadyDelegate(&read, &SRead::OnReady);
    // The update lets the ready event reach the receiver. The drawn card is checked only after it,
    // since it may not be set before.
    m_cmds.Update();
    ASSERT_NE(drawn, nullptr);
    // The draw must not return either of the cards that were put in, or the player would pay to
    // get the same card back.
    EXPECT_NE(drawn->GetDefID(), 3002);
    EXPECT_NE(drawn->GetDefID(), 3006);
    EXPECT_EQ(player.GetCard(3002)->GetCopyCounter(), 1);
    EXPECT_EQ(player.GetCard(3006)->GetCopyCounter(), 1);
    const auto flows = m_metrics.Of("kva_currency_flow");
    ASSERT_FALSE(flows.empty());
    // The first recorded flow is the payment for the fusion, marked differently from that of an
    // upgrade.
    EXPECT_EQ(datatest::CRecordingMetrics::Custom(flows.front(), "itemId"), "FUSION");
}

// The card commands report to analytics what they did to which card: an injury with its days,
// a rename with the card's category, an upgrade (never a fusion) with the category and the
// level the card reached.
class CardAnalyticsTest : public CommandsTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        // An upgrade from level 1 costs 250 or 700 and gives 150 experience: level 2.
        return {{"CardUpCostDefs.json", R"([{"ID": 8801, "label": "from_1", "curLvl": 1, "costs": [250, 700]}])"},
                {"CardLevels.json", R"([{"ID": 4, "label": "card_levels", "levels": [)"
                                    R"({"level": 1, "XP": 0, "trainInc": 1, "maxInc": 2, "fussXp": 150},)"
                                    R"({"level": 2, "XP": 100, "trainInc": 1, "maxInc": 2},)"
                                    R"({"level": 3, "XP": 300, "trainInc": 2, "maxInc": 3}]}])"}};
    }
    // Collects the ids in the order in which they were recorded. Comparing the whole list checks
    // that there was exactly one record as well as what it says.
    std::vector<std::string> DesignIds(const std::string& type) const
    {
        std::vector<std::string> ids;
        for (const auto& record : m_metrics.Of(type))
            ids.push_back(record.designId);
        return ids;
    }
};

TEST_F(CardAnalyticsTest, InjuryRenameAndUpgradeEachReportTheirCard)
{
    CGamePlayerData& player = NewPlayer();
    player.AddCoins(10000, -1, "");
    player.AddCard(3005, false); // silver
    CCardData* silver = player.GetCard(3005);

    CGameCmdModifyInjury::TInitInfo injury;
    injury.cardDataId = silver->GetDataID();
    ASSERT_TRUE(Run<CGameCmdModifyInjury>(injury));
    // The time left is in seconds. Read straight after the injury, it gives the full length in
    // whole days, which is what the report must carry.
    const int days = silver->GetInjuryTimeLeft() / 86400; // the injury's whole length, just begun
    ASSERT_GT(days, 0);
    EXPECT_EQ(DesignIds("kva_injury"), std::vector<std::string>{"GAMEPLAY:INJURY:" + std::to_string(days)});
    EXPECT_EQ(datatest::CRecordingMetrics::Custom(m_metrics.Of("kva_injury")[0], "days"), std::to_string(days));
    // The same request is used again with the heal flag on. The number of injury records must stay
    // at 1, because one command both injures and heals but only the injury is reported.
    injury.heal = true;
    injury.free = true;
    ASSERT_TRUE(Run<CGameCmdModifyInjury>(injury));
    EXPECT_EQ(m_metrics.Of("kva_injury").size(), 1u) << "a heal is no injury";

    CGameCmdModifyCard::TGCMCInitInfo rename;
    rename.cardDataId = silver->GetDataID();
    rename.name = "Quico";
    rename.surname = "Varela";
    ASSERT_TRUE(Run<CGameCmdModifyCard>(rename));
    // The report names the card's category, not the card or its new name.
    EXPECT_EQ(DesignIds("kva_customize_card"), std::vector<std::string>{"CUSTOMIZE:CARD:SILVER"});

    player.AddCard(3002, false);
    player.AddCard(3006, false);
    CGameCmdCardsFussion::SGCCFInitInfo fusion;
    // A fusion runs through the same command class as the upgrade below, so this makes sure that
    // only the upgrade writes the record.
    fusion.cardDataIds = {CardId(player, 3002), CardId(player, 3006)};
    ASSERT_TRUE(Run<CGameCmdCardsFussion>(fusion));
    EXPECT_TRUE(m_metrics.Of("kva_enhance").empty()) << "a fusion is no upgrade";

    player.AddCard(3004, false); // bronze, at level 1
    player.AddCard(3004, false);
    player.AddCard(3004, false);
    CCardData* bronze = player.GetCard(3004);
    // The cost table has a row for level 1 only, so the card must start there.
    ASSERT_EQ(bronze->GetLevel(), 1);
    CGameCmdCardsFussion::SGCCFInitInfo upgrade;
    upgrade.cardDataIds = {bronze->GetDataID(), bronze->GetDataID(), bronze->GetDataID()};
    ASSERT_TRUE(Run<CGameCmdCardsFussion>(upgrade));
    ASSERT_EQ(bronze->GetLevel(), 2);
    // The level in the report is read after the upgrade. The 150 points gained pass the 100 needed
    // for level 2 but not the 300 for level 3, so it says 2 and not the starting level.
    EXPECT_EQ(DesignIds("kva_enhance"), std::vector<std::string>{"GAMEPLAY:ENHANCE:BRONZE:2"});
    EXPECT_EQ(datatest::CRecordingMetrics::Custom(m_metrics.Of("kva_enhance")[0], "category"), "BRONZE");
}

TEST_F(CommandsTest, FusionCandidatesLeaveOutTheListedCardsAndTooHighCategories)
{
    CGamePlayerData& player = NewPlayer();
    CGameCmdCardsFussion::SGCCFInitInfo info;
    info.cardDataIds = {CardId(player, 3002), CardId(player, 3006)}; // qualities 55, 56; category 0
    // The command is prepared but not run: the average and the candidates can be asked for without
    // spending cards or coins.
    std::unique_ptr<CGameCmdCardsFussion> command(CGameCommand::CreateAndInit<CGameCmdCardsFussion>(info));
    // The average is cut to a whole number: (55 + 56) / 2 = 55.5 counts as 55.
    EXPECT_EQ(command->GetAverageQuality(), 55);
    std::vector<int> ids;
    // Asks for the definitions with a quality between 55 and 60. Cards 3002 and 3006 lie in that
    // range and are left out because they are being spent. The bronze cards stay in although both
    // listed cards are basic.
    for (const CCardDef* def : command->GetCandidates(55, 60))
        ids.push_back(def->GetID());
    // 3003 (55, basic), 3004 (58, bronze), 3007 (56), 3011 (56, bronze), 3012 (60, silver: too high).
    EXPECT_EQ(ids, (std::vector<int>{3001, 3003, 3004, 3007, 3011}));
}
} // namespace

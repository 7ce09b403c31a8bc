// The player's counters and locker through AddItems: the rule of each counter, the locker, packs
// opened at once or kept, power-ups applied at once, premium statistics and the spender rank,
// the level rule and tickets.
#include "PlayerTestSupport.h"
#include "data/AssociationMgrData.h"

#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace datatest;

namespace
{
// Brings the player to a starting state with plain counter changes.
void Set(CGamePlayerData& p, int id, int value)
{
    // AddItems takes a change, not a new value, so the difference to the present amount is passed:
    // for a new player's 5000 coins, Set(p, 100, 300) adds -4700. The counter's own rule still
    // applies to that change, and the -1 gives no analytics type.
    p.AddItems(id, value - p.GetItemAmount(id), -1, "");
}

// One row of the table test: start prepares a new player, a single AddItems(itemId, amount)
// follows, then the counters and the fired events are compared.
struct CounterCase
{
    const char* name;
    // Runs before the event log is made, so the changes done here do not appear in events.
    std::function<void(CGamePlayerData&)> start;
    int itemId;
    int amount;
    // The counters after the change: id → value.
    std::vector<std::pair<int, int>> after;
    // The item events of the change, in order.
    std::vector<std::string> events;
};

// Rows with an empty start use a new player's values: 5000 coins, level 1, prestige 100. That is
// why taking 250 prestige reports 100 removed. An empty event list means that neither the item
// event nor playerChanged may fire.
const CounterCase kCounters[] = {
    // Only what was there is removed, and the event says so.
    {"CoinsStopAtZero", [](CGamePlayerData& p) { Set(p, 100, 300); }, 100, -500, {{100, 0}},
     {"itemsRemoved 300", "playerChanged"}},
    {"CoinsAdded", [](CGamePlayerData& p) { Set(p, 100, 300); }, 100, 250, {{100, 550}},
     {"itemsAdded 250", "playerChanged"}},
    {"FansLowerTheMembers",
     [](CGamePlayerData& p)
     {
         // Fans come first because members are capped by fans: a new player has 0 fans, so setting
         // 45 members first would leave 0. Taking 10 fans then gives 40, and the members drop from
         // 45 to 40 without an event of their own.
         Set(p, 103, 50);
         Set(p, 104, 45);
     },
     103, -10, {{103, 40}, {104, 40}}, {"itemsRemoved 10", "playerChanged"}},
    {"MembersNeverAboveFans",
     [](CGamePlayerData& p)
     {
         // 60 fans and 30 members leave room for 30 more, so asking for 100 members adds and
         // reports 30.
         Set(p, 103, 60);
         Set(p, 104, 30);
     },
     104, 100, {{104, 60}}, {"itemsAdded 30", "playerChanged"}},
    {"NothingLeftToRemoveFiresNothing", [](CGamePlayerData& p) { Set(p, 129, 0); }, 129, -5, {{129, 0}}, {}},
    {"ZeroChangesNothing", [](CGamePlayerData&) {}, 100, 0, {{100, 5000}}, {}},
    {"TheLevelIsNotAnItem", [](CGamePlayerData&) {}, 135, 4, {{135, 1}}, {}},
    {"PrestigeStopsAtZero", [](CGamePlayerData&) {}, 106, -250, {{106, 0}}, {"itemsRemoved 100", "playerChanged"}},
};

class PlayerCounters : public PlayerDataTest, public ::testing::WithParamInterface<CounterCase>
{
};

TEST_P(PlayerCounters, FollowTheirRule)
{
    const CounterCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    c.start(player);
    CPlayerEventLog log;
    player.AddItems(c.itemId, c.amount, -1, "");
    for (const auto& counter : c.after)
        EXPECT_EQ(player.GetItemAmount(counter.first), counter.second) << counter.first;
    // The whole lists are compared, so a different order or one event too many fails as well as a
    // missing one.
    EXPECT_EQ(log.m_events, c.events);
    EXPECT_TRUE(m_metrics.Of("kva_currency_flow").empty()) << "no analytics type given";
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Items, PlayerCounters, ::testing::ValuesIn(kCounters),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

TEST_F(PlayerDataTest, CurrencyChangesWithAnAnalyticsTypeSendTheAmountThatChanged)
{
    CGamePlayerData& player = NewPlayer();
    Set(player, 100, 300);
    // Drops what the setup recorded, so the two flows counted below come from the two AddItems
    // calls alone.
    m_metrics.m_records.clear();
    // Only 300 coins are held, so the removal stops at 0 and the flow carries -300 instead of the
    // -500 asked for.
    player.AddItems(100, -500, CMetricsMgr::eItemTask, "BUILD");
    player.AddItems(101, 20, CMetricsMgr::eItemMisc, "MAIL GIFT");
    const auto flows = m_metrics.Of("kva_currency_flow");
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(CRecordingMetrics::Custom(flows[0], "amount"), "-300");
    EXPECT_EQ(CRecordingMetrics::Custom(flows[0], "currencyType"), "COINS");
    EXPECT_EQ(CRecordingMetrics::Custom(flows[0], "itemId"), "BUILD");
    EXPECT_EQ(CRecordingMetrics::Custom(flows[1], "amount"), "20");
    EXPECT_EQ(CRecordingMetrics::Custom(flows[1], "currencyType"), "DIAMONDS");
    EXPECT_EQ(CRecordingMetrics::Custom(flows[1], "itemType"), "MISC");
}

TEST_F(PlayerDataTest, PremiumFeedsTheStatisticsAndTheSpenderRankWithWhatChanged)
{
    CGamePlayerData& player = NewPlayer();
    EXPECT_EQ(player.GetStats().gemsObtained, 50) << "the starting premium counts as obtained";
    // 50 at the start plus 300 makes 350 obtained, which passes the 200 of the minnow rank but not
    // the 1000 of the dolphin.
    player.AddPremiumCoins(300, -1, "");
    EXPECT_EQ(player.GetStats().gemsObtained, 350);
    EXPECT_EQ(player.GetPremiumRank(), CPlayerDef::eMinnow);
    // 350 are held, so 350 and not 1000 go to gemsSpent. The obtained total stays at 350, and with
    // it the rank last sent to the metrics.
    player.AddPremiumCoins(-1000, -1, "");
    EXPECT_EQ(player.GetPremium(), 0);
    EXPECT_EQ(player.GetStats().gemsSpent, 350) << "only what was there was spent";
    EXPECT_EQ(m_metrics.m_ranks.back(), "MINNOW");
}

// One row of the rank test: environment and universe go into the configuration and the main data,
// obtained and spent overwrite the statistics, and rank is what UpdatePremiumRank must make of
// them.
struct RankCase
{
    const char* name;
    const char* environment;
    const char* universe;
    int obtained;
    int spent;
    int rank;
};

// The rows for obtained premium sit on the lower bound of a rank: 199 is still Plancton, 200 is
// already Minnow. In the second Kraken row spending exceeds the obtained 100 by 1001. The last two
// rows show that the environment and the universe come before the amounts: 60000 obtained would
// otherwise be a Kraken.
const RankCase kRanks[] = {
    {"Plancton", "PRO", "international03", 199, 0, CPlayerDef::ePlancton},
    {"Minnow", "PRO", "international03", 200, 0, CPlayerDef::eMinnow},
    {"Dolphin", "PRO", "international03", 1000, 0, CPlayerDef::eDolphin},
    {"Whale", "PRO", "international03", 5000, 0, CPlayerDef::eWhale},
    {"KrakenByObtained", "PRO", "international03", 50000, 0, CPlayerDef::eKraken},
    {"KrakenBySpendingMoreThanObtained", "PRO", "international03", 100, 1101, CPlayerDef::eKraken},
    {"DeveloperOffProduction", "DEV", "international03", 0, 0, CPlayerDef::eDevelopez},
    {"DeveloperInTheTestUniverse", "PRO", "qa00", 60000, 0, CPlayerDef::eDevelopez},
};

class SpenderRank : public PlayerDataTest, public ::testing::WithParamInterface<RankCase>
{
};

TEST_P(SpenderRank, ComesFromObtainedAndSpentPremium)
{
    const RankCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    CGlobalConfig::GetInstance()->GetLocalConfig().m_environment = c.environment;
    m_mgr->GetMainData()->SetUniverse(c.universe);
    // The statistics are written directly, past AddPremiumCoins, so the rank does not follow by
    // itself and UpdatePremiumRank has to be called.
    player.GetStats().gemsObtained = c.obtained;
    player.GetStats().gemsSpent = c.spent;
    player.UpdatePremiumRank();
    // The configuration is one shared instance, so the environment is set back as soon as the rank
    // is worked out; a DEV left here would reach beyond this row.
    CGlobalConfig::GetInstance()->GetLocalConfig().m_environment = "PRO";
    EXPECT_EQ(player.GetPremiumRank(), c.rank);
    EXPECT_EQ(m_metrics.m_ranks.back(), CPlayerDef::GetPremiumRankLabel(c.rank));
}

INSTANTIATE_TEST_SUITE_P(Ranks, SpenderRank, ::testing::ValuesIn(kRanks),
                         [](const ::testing::TestParamInfo<RankCase>& info) { return info.param.name; });

TEST_F(PlayerDataTest, StorableItemsGoToTheLockerAndCountTheirTotals)
{
    CGamePlayerData& player = NewPlayer();
    EXPECT_EQ(player.GetItemAmount(137), 3) << "a new player's three rename tickets";
    // The one entry expected in the locker below is the category of the rename tickets, so the
    // coins must not open a second one.
    player.AddCoins(100, -1, "");
    EXPECT_EQ(player.GetLockerItems().size(), 1u) << "coins never enter the locker";
    // 3 + 2 = 5 in the locker and in the running total. The two part ways at the removal below,
    // which lowers the locker only.
    player.AddItems(137, 2, -1, "");
    // A category that holds nothing yet may give null, so the pointer is checked before the lines
    // below read through it.
    ASSERT_NE(player.GetLockerItemsByCategory(2), nullptr);
    EXPECT_EQ(player.GetLockerItemsByCategory(2)->at(137), 5);
    EXPECT_EQ(player.GetAccumItems().at(137), 5);
    EXPECT_TRUE(player.HasEnoughItems(137, 5));
    EXPECT_FALSE(player.HasEnoughItems(137, 6));
    // RemoveItems takes the amount as a positive number, where AddItems takes a removal as a
    // negative one.
    player.RemoveItems(137, 5);
    EXPECT_EQ(player.GetItemAmount(137), 0);
    // Only the entry goes: the category is read again here without a null check, so it has to
    // outlast its last item.
    EXPECT_EQ(player.GetLockerItemsByCategory(2)->count(137), 0u) << "an emptied entry is erased";
    EXPECT_EQ(player.GetAccumItems().at(137), 5) << "removals never lower the totals";
    EXPECT_EQ(player.GetCategoryItemAmount(2), 0);
}

TEST_F(PlayerDataTest, PacksOtherThanCardPacksAndSafetyBoxesOpenAtOnce)
{
    CGamePlayerData& player = NewPlayer();
    CPlayerEventLog log;
    // Adding fires one event for both bundles, but they are opened one by one, each with a removal
    // of its own. Two bundles of two keys give the 4 keys below.
    player.AddItems(5002, 2, -1, ""); // two bundles of two golden keys
    EXPECT_EQ(log.Count("packAdded 2"), 1);
    EXPECT_EQ(log.Count("packRemoved 1"), 2);
    EXPECT_EQ(player.GetItemAmount(120), 4);
    EXPECT_EQ(player.GetItemAmount(5002), 0) << "no bundle is kept";
    // The total counts what was gained, so it shows 2 although no bundle is left in the locker.
    EXPECT_EQ(player.GetAccumPacks().at(5002), 2);

    // Unlike the bundle above, this pack must stay after AddItems, both in its category of the
    // locker and in GetItemAmount.
    player.AddItems(5010, 1, -1, "");
    ASSERT_NE(player.GetLockerPacksByCategory(8), nullptr);
    EXPECT_EQ(player.GetLockerPacksByCategory(8)->at(5010), 1) << "a card pack waits in the locker";
    EXPECT_EQ(player.GetItemAmount(5010), 1);
}

TEST_F(PlayerDataTest, SafetyBoxGivesItsItemsAndOneExtraDrawnFromThePool)
{
    CGamePlayerData& player = NewPlayer();
    const auto* box = Def<CSafetyBoxDef>(8401);
    ASSERT_NE(box, nullptr);
    player.AddItems(8401, 1, -1, "");
    EXPECT_EQ(player.GetLockerPacksByCategory(10)->at(8401), 1) << "a safety box is kept";
    std::map<int, int> fixed, extra;
    // UsePack takes the box out of the locker, gives its contents to the player and fills both
    // maps as id → amount, the fixed items apart from the drawn one.
    player.UsePack(box, &fixed, &extra);
    EXPECT_EQ(fixed, (std::map<int, int>{{100, 300}, {102, 1}}));
    ASSERT_EQ(extra.size(), 1u);
    // The extra item is drawn at random, so either item of the pool is accepted; the size check
    // above makes sure that only one was drawn.
    EXPECT_TRUE(extra.count(120) != 0 || extra.count(137) != 0);
    // 5000 at the start plus the box's fixed 300.
    EXPECT_EQ(player.GetCoins(), 5300);
    EXPECT_EQ(player.GetLockerPacksByCategory(10)->count(8401), 0u);
}

TEST_F(PlayerDataTest, APackThatGivesItselfStopsOpening)
{
    CGamePlayerData& player = NewPlayer();
    testsupport::LogCapture log;
    // Opening 5020 adds 5020 again, which would open again without end. The opening is cut at a
    // limit with a logged message, and that message is what this test looks for.
    player.AddItems(5020, 1, -1, "");
    EXPECT_TRUE(log.Contains("opens packs more than")) << "the table's loop is cut, not followed for ever";
}

TEST_F(PlayerDataTest, RemovingAPackNotHeldLogsAndStillFires)
{
    CGamePlayerData& player = NewPlayer();
    // Two separate recordings: events holds what the player fires, log holds the text written to
    // the log.
    CPlayerEventLog events;
    testsupport::LogCapture log;
    player.RemovePack(Def<CShopPackDef>(5010));
    EXPECT_TRUE(log.Contains("CGamePlayerData::RemovePack - there is no pack to remove"));
    EXPECT_EQ(events.Count("packRemoved 1"), 1);
}

TEST_F(PlayerDataTest, AnInstantPowerUpAppliesAtOnceAndAStoredOneCountsAsNew)
{
    CGamePlayerData& player = NewPlayer();
    // The item's id and the modifier's id differ: using 5602 starts modifier 5504 for 600 seconds.
    player.AddItems(5602, 1, -1, ""); // modifier of kind 1
    EXPECT_EQ(player.GetItemAmount(5602), 0) << "not stored";
    ASSERT_EQ(player.GetActiveModifiers().size(), 1u);
    EXPECT_EQ(player.GetActiveModifiers()[0].modifierId, 5504);
    EXPECT_EQ(player.GetActiveModifiers()[0].duration, 600);

    // The count of new power-ups is read from CGamePlayer and not from the player's data, so a
    // game world is initialised before the stored power-up is added.
    CGameWorld world;
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    player.AddItems(5601, 2, -1, ""); // an ordinary power-up of category 7
    EXPECT_EQ(player.GetItemAmount(5601), 2);
    EXPECT_EQ(CGamePlayer::GetInstance()->GetPowerupNewAmount(5601), 2);
}

TEST_F(PlayerDataTest, ExperienceOverTwoThresholdsRaisesTwoLevelsOnce)
{
    CGamePlayerData& player = NewPlayer();
    CPlayerEventLog log;
    // Level 3 starts at 250, so 260 passes the thresholds of levels 2 and 3 in one gain. That
    // makes one levelUp event and one metrics record, which names the level reached; the previous
    // level is the one before the gain, 1 and not 2.
    player.AddXp(260);
    EXPECT_EQ(player.GetLevel(), 3);
    EXPECT_EQ(player.GetPreviousLevel(), 1);
    EXPECT_EQ(log.Count("levelUp"), 1);
    const auto levelUps = m_metrics.Of("level_up");
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(levelUps[0].designId, "GAMEPLAY:LEVELUP:3");
    // The share counts from the level's own start: 260 - 250 = 10 of the 250 that lead to level 4.
    EXPECT_FLOAT_EQ(player.GetXpPercentage(), 10.0f / 250.0f);
    player.AddXp(1000);
    EXPECT_EQ(player.GetLevel(), 4) << "the top level";
    player.AddXp(10);
    EXPECT_EQ(player.GetLevel(), 4);
    // Past the top level there is no next threshold to measure against, so the share stays full.
    EXPECT_FLOAT_EQ(player.GetXpPercentage(), 1.0f);
}

TEST_F(PlayerDataTest, TicketsStartAPeriodOnlyWhenLeavingTheMaximum)
{
    CGamePlayerData& player = NewPlayer();
    ASSERT_EQ(player.GetTickets(), 5);
    ASSERT_EQ(player.GetMaxTickets(), 5);
    // -1 means that no period is running, as the tickets are at their maximum.
    EXPECT_EQ(player.GetTicketGenTimeLeft(), -1);
    // Going from 5 to 4 leaves the maximum, which starts a period of 3600 seconds from now.
    player.AddTickets(-1);
    EXPECT_EQ(player.GetNextTicketTS(), Now() + 3600);
    Advance(100);
    player.AddTickets(-1);
    // Now() - 100 is the moment of the first loss. Restarting the period at each loss would put
    // off the next ticket every time one is used.
    EXPECT_EQ(player.GetNextTicketTS(), Now() - 100 + 3600) << "already below the maximum: unchanged";
    EXPECT_EQ(player.GetTicketGenTimeLeft(), 3500);
}

TEST_F(PlayerDataTest, ThreePeriodsAwayGenerateThreeTicketsAndNoMore)
{
    CGamePlayerData& player = NewPlayer();
    player.AddTickets(-4); // 1 of 5
    // Three full periods give 1 + 3 = 4 tickets. The next period starts where the third ended,
    // which is now, so all of its 3600 seconds are left.
    Advance(3 * 3600);
    player.GenerateTickets();
    EXPECT_EQ(player.GetTickets(), 4);
    EXPECT_EQ(player.GetTicketGenTimeLeft(), 3600) << "each ticket one period after the previous";
    // Ten periods pass with one ticket missing, so nine of them must give nothing.
    Advance(10 * 3600);
    player.GenerateTickets();
    EXPECT_EQ(player.GetTickets(), 5) << "never above the maximum";
    player.SetMaxTickets(4);
    EXPECT_EQ(player.GetMaxTickets(), 5) << "the maximum is only raised";
    // Raising the maximum from 5 to 7 brings the tickets to 7 as well, without a period passing.
    player.SetMaxTickets(7);
    EXPECT_EQ(player.GetTickets(), 7);
}

TEST_F(PlayerDataTest, PrestigeGainsTakeTheBonus)
{
    CGamePlayerData& player = NewPlayer();
    // The shared profile and the ranking entry must exist before the gain, since the expectations
    // below read the new prestige from them.
    m_mgr->CreateSharedData();
    player.ApplyPowerup(Def<CPowerupDef>(5604)); // +20 % prestige gain
    // 50 with 20 % more is 60, on top of the starting 100.
    player.AddPrestige(50);
    EXPECT_EQ(player.GetPrestige(), 160);
    EXPECT_EQ(m_mgr->GetSharedProfile()->GetPrestige(), 160);
    EXPECT_EQ(m_mgr->GetRankingEntity()->GetPopularityPoints(), 160) << "no members: the prestige alone";
    // With the bonus the loss would be 36 and leave 124; it takes exactly 30.
    player.AddPrestige(-30);
    EXPECT_EQ(player.GetPrestige(), 130) << "losses take no bonus";
}
// Members and prestige reach what others read: the public profile, the ranking entry's popularity
// and the association's next popularity update.
TEST_F(PlayerDataTest, MembersAndPrestigeReachThePublicRecordsAndMarkTheAssociation)
{
    CGamePlayerData& player = NewPlayer();
    m_mgr->CreateSharedData();
    CAssociationMgrData* association = m_mgr->GetGameWorldData()->GetAssociationMgrData();
    ASSERT_NE(association, nullptr);
    // Read before any change, so the sums below hold for whatever prestige a new player starts
    // with.
    const int prestige = player.GetPrestige();
    player.AddFans(60);
    // Cleared after the fans are added, so the mark found below can only come from the members.
    association->ClearPopularityChanged();
    player.AddMembers(12);
    EXPECT_EQ(m_mgr->GetSharedProfile()->GetMembers(), 12);
    EXPECT_EQ(m_mgr->GetRankingEntity()->GetPopularityPoints(), m_mgr->GetSharedProfile()->CalcPopularity());
    // Each member counts 5 points: with a starting prestige of 100 this is 60 + 100 = 160.
    EXPECT_EQ(m_mgr->GetRankingEntity()->GetPopularityPoints(), 12 * 5 + prestige);
    EXPECT_TRUE(association->IsPopularityChanged());
    association->ClearPopularityChanged();
    // Prestige added as item 106 must reach the shared profile and mark the association just as a
    // direct prestige change would.
    player.AddItems(106, 7, -1, "");
    EXPECT_EQ(m_mgr->GetSharedProfile()->GetPrestige(), prestige + 7);
    EXPECT_TRUE(association->IsPopularityChanged());
    association->ClearPopularityChanged();
    player.AddCoins(10, -1, "");
    EXPECT_FALSE(association->IsPopularityChanged()) << "coins are no popularity";
}
} // namespace

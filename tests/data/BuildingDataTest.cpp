// Building records: the shop's passive income (its cap, the fractions carried between payouts,
// a stamp in the future), the stadium's ticket capacity, and the record's saved form.
#include "CityTestSupport.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"

#include <cjson/cJSON.h>

#include <cmath>

namespace datatest
{
namespace
{
// Shop() makes a new city with one finished shop and hands out a raw pointer to it. Tests that
// call ReloadCity() look the building up again afterwards instead of keeping that pointer.
class BuildingData : public CityDataTest
{
protected:
    // A level-1 shop: 2 coins a minute, no members, so no members' share.
    CBuildingData* Shop()
    {
        NewCity();
        CBuildingData* shop = Built(kShop);
        // An ASSERT macro needs a function that returns void, so a null shop is only reported here
        // and is still returned to the test.
        EXPECT_NE(shop, nullptr);
        return shop;
    }
};

TEST_F(BuildingData, AShopLoadedAfterTenDaysIsPaidForTheCapOnly)
{
    Shop();
    const int coins = Player().GetCoins();
    // Ten days are 14400 minutes, or 28800 coins at 2 a minute. The cap of two days cuts that to
    // 2880 minutes, so the load pays 5760.
    Advance(10 * 86400);
    ReloadCity();
    EXPECT_EQ(Player().GetCoins(), coins + 2 * 2880) << "\"shopRewardMaxDays\" 2: 2880 minutes at 2 a minute";
    const CBuildingData* shop = City().GetMaxLvlBuildingFromType(CBuildingData::eTypeShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetRewardTS(), Now()) << "the stamp is the load time";
}

TEST_F(BuildingData, FractionsOfACoinAddUpAcrossPayouts)
{
    CBuildingData* shop = Shop();
    std::vector<int> paid;
    for (int i = 0; i < 3; ++i)
    {
        // The fraction left by one payout joins the next: 2.4 pays 2 and keeps 0.4, then 2.8 pays
        // 2 and keeps 0.8, then 3.2 pays 3 and keeps 0.2.
        Advance(72); // 1.2 minutes: 2.4 coins
        paid.push_back(shop->GivePeriodicReward());
    }
    EXPECT_EQ(paid, (std::vector<int>{2, 2, 3}));
    EXPECT_NEAR(shop->GetRewardRemainder(), 0.2f, 1e-4f);
}

TEST_F(BuildingData, LessThanACoinPaysNothingAndKeepsTheFraction)
{
    CBuildingData* shop = Shop();
    const int coins = Player().GetCoins();
    CPlayerEventLog events;
    // Cleared after the shop is built, so that the currency check below sees only what the payout
    // itself records.
    m_metrics.m_records.clear();
    Advance(12); // 0.4 coins
    EXPECT_EQ(shop->GivePeriodicReward(), 0);
    EXPECT_EQ(Player().GetCoins(), coins);
    EXPECT_TRUE(events.m_events.empty()) << "no AddCoins";
    EXPECT_TRUE(m_metrics.Of("kva_currency_flow").empty());
    EXPECT_NEAR(shop->GetRewardRemainder(), 0.4f, 1e-4f);
}

TEST_F(BuildingData, AStampInTheFutureNeverTakesCoins)
{
    CBuildingData* shop = Shop();
    const int coins = Player().GetCoins();
    shop->SetRewardTS(Now() + 3600);
    // The elapsed time is minus one hour. It counts as nothing earned, and the stamp is pulled
    // back to now, so income runs again at once instead of waiting for the hour to pass.
    EXPECT_EQ(shop->GivePeriodicReward(), 0);
    EXPECT_EQ(Player().GetCoins(), coins);
    EXPECT_EQ(shop->GetRewardTS(), Now());
}

TEST_F(BuildingData, OnlyShopsEarnPassiveIncome)
{
    CCityData& city = NewCity();
    CBuildingData* stadium = *city.GetBuildings().begin();
    const int stamp = stadium->GetRewardTS();
    // An hour would have earned a shop 120 coins. The stadium gets nothing and its stamp is left
    // alone, so the early return for other types has to come before the stamp is written.
    Advance(3600);
    EXPECT_EQ(stadium->GivePeriodicReward(), 0);
    EXPECT_EQ(stadium->GetRewardTS(), stamp) << "the stamp stays";
}

TEST_F(BuildingData, TheStadiumRaisesTheTicketCapacityByOnePerLevel)
{
    CCityData& city = NewCity();
    CBuildingData* stadium = *city.GetBuildings().begin();
    stadium->SetLevel(3);
    // Read after SetLevel, so the comparison covers only the one ticket that IncUpgradeLevel adds.
    const int before = Player().GetMaxTickets();
    stadium->IncUpgradeLevel();
    EXPECT_EQ(stadium->GetLevel(), 4);
    EXPECT_EQ(Player().GetMaxTickets(), before + 1);

    // "initTickets" is 5: a stored capacity below 5 + 4 rises to it, a higher one stays.
    Player().SetMaxTickets(2);
    ReloadCity();
    EXPECT_EQ(Player().GetMaxTickets(), 9);
    Player().SetMaxTickets(12);
    ReloadCity();
    EXPECT_EQ(Player().GetMaxTickets(), 12);
}

TEST_F(BuildingData, ABuiltRecordSavesNoStateAndLoadsBackBuilt)
{
    Shop();
    CCityData& city = City();
    const CBuildingData* shop = city.GetMaxLvlBuildingFromType(CBuildingData::eTypeShop);
    CDataSnapshot::CObjectItemHandler handler(*shop);
    // The missing "state" is itself the saved value: a record without it has to load as built,
    // which the reload below checks.
    EXPECT_EQ(cJSON_GetObjectItem(handler.GetNode(), "state"), nullptr);
    const cJSON* tasks = cJSON_GetObjectItem(handler.GetNode(), "tasks");
    ASSERT_TRUE(cJSON_IsArray(tasks));
    EXPECT_EQ(cJSON_GetArraySize(tasks), 3) << "construction, demolition and campaign";
    EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetArrayItem(tasks, 0), "defID")->valueint, 2001) << "by task id";
    const CBuildingData* loaded = ReloadCity().GetMaxLvlBuildingFromType(CBuildingData::eTypeShop);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetConstructionState(), CBuildingData::eStateBuilt);
    EXPECT_EQ(loaded->GetLevel(), 1);
    EXPECT_EQ(loaded->GetTasks().size(), 3u);
}

TEST_F(BuildingData, OnlyTheConstructionRunningIsNoActiveTask)
{
    NewCity();
    CBuildingData* shop = Build(kShop);
    ASSERT_NE(shop, nullptr);
    // A running construction does not count as activity here, yet FindActiveTaskByType still
    // returns it. Code that needs to know about a construction has to ask for that type.
    EXPECT_FALSE(shop->HasActiveTask());
    EXPECT_EQ(shop->FindActiveTaskByType(CTaskDef::eTaskConstruction), TaskOf(shop, CTaskDef::eTaskConstruction));
    EXPECT_FALSE(shop->IsOperational()) << "a first construction stops it";
}

TEST_F(BuildingData, DemolitionWithTheItemNeedsOne)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    // The argument asks for demolition paid with the item. None is owned yet, so that way is
    // closed while the other stays open.
    EXPECT_FALSE(shop->CanDemolish(true));
    EXPECT_TRUE(shop->CanDemolish(false));
    Player().AddItems(CBuildingData::kDemolitionItem, 1, -1, "");
    EXPECT_TRUE(shop->CanDemolish(true));
    EXPECT_FALSE((*City().GetBuildings().begin())->CanDemolish(false)) << "the stadium is not destructible";
}
} // namespace
// Members raise a shop's income by the arc tangent of members over the optimal supporters, times
// the level's money multiplier: one share is paid passively, the other by the shop's tasks.
TEST_F(BuildingData, MembersAddTheirShareToTheShopsIncome)
{
    CBuildingData* shop = Shop();
    const CPlayerDef* def = CGameContentMgr::GetInstance()->GetPlayerDef();
    ASSERT_NE(def, nullptr);
    ASSERT_GT(def->optimalSupporters, 0);
    Player().AddFans(def->optimalSupporters);
    Player().AddMembers(def->optimalSupporters);
    // atan(1) is about 0.785. The passive part takes 1 - share of it and the active part takes
    // share, so together they give the whole multiplier and no income is counted twice.
    const float base = std::atan(1.0f); // members equal the optimal: multiplier 1.0 at this level
    const float share = def->intervalMembersReward;
    EXPECT_NEAR(shop->GetMembersPeriodicMultiplierReward(), base * (1.0f - share), 1e-5f);
    EXPECT_NEAR(shop->GetMembersActiveMultiplierReward(), base * share, 1e-5f);
    EXPECT_NEAR(shop->GetMembersPeriodicReward(), 2.0f * base * (1.0f - share), 1e-5f);
    Advance(600);
    // Ten minutes of the base 2 coins plus the members' passive part, cut to whole coins. With a
    // share of 0.5, for example, 10 * (2 + 0.785) = 27.85 would pay 27.
    EXPECT_EQ(shop->GivePeriodicReward(), static_cast<int>(10.0f * (2.0f + 2.0f * base * (1.0f - share))));
}

} // namespace datatest

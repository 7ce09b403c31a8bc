// The player's cards: copies, selling, the selected team, scouting offers, the two-step opening of
// card packs and card energy.
#include "PlayerTestSupport.h"

#include "data/CardData.h"
#include "data/TeamData.h"
#include "content/TaskDefs.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace
{
// Adding a definition the player already owns must not create a second card. The same object comes
// back with its counter raised, and the collection keeps its 13 entries.
TEST_F(PlayerDataTest, ACardOfAnOwnedDefinitionIsOneMoreCopy)
{
    CGamePlayerData& player = NewPlayer();
    // Created after NewPlayer, so the cards of the new game are not in the count.
    CPlayerEventLog log;
    CCardData* owned = player.GetCard(3004);
    CCardDef::SSkills lowered = owned->GetSkills();
    // Pushes one skill below the definition's 32, so the raise done by the added copy becomes
    // visible.
    lowered.current[0] = 20;
    owned->SetSkills(lowered);
    EXPECT_EQ(player.AddCard(3004, false), owned);
    EXPECT_EQ(owned->GetCopyCounter(), 2);
    EXPECT_EQ(owned->GetSkill(0), 32) << "raised to at least the definition's";
    EXPECT_EQ(player.GetCards().size(), 13u);
    EXPECT_EQ(log.Count("cardAdded"), 1);
    EXPECT_EQ(player.AddCard(3999, false), nullptr) << "not a card definition";
}

struct SellCase
{
    const char* name;
    int copies;
    // Copies really sold. A request outside the allowed range sells none: asking for 3 out of 3
    // gives 0 and is not cut down to 2.
    int sold;
};

// The record holds 3 copies; the last one is never sold.
const SellCase kSells[] = {
    {"TwoOfThree", 2, 2}, {"OneOfThree", 1, 1}, {"AllThree", 3, 0}, {"None", 0, 0}, {"Negative", -2, 0},
};

class SellCard : public PlayerDataTest, public ::testing::WithParamInterface<SellCase>
{
};

TEST_P(SellCard, SellsBetweenOneAndAllButOneCopy)
{
    const SellCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    // The new player already owns one copy, so two more make the three that the table counts on.
    player.AddCard(3005, false); // silver
    player.AddCard(3005, false);
    const int coins = player.GetCoins();
    // Drops the records written while setting up, so that only the sale is counted below.
    m_metrics.m_records.clear();
    player.SellCard(3005, c.copies);
    EXPECT_EQ(player.GetCard(3005)->GetCopyCounter(), 3 - c.sold);
    // A silver card brings 150 coins per copy, so selling two adds 300.
    EXPECT_EQ(player.GetCoins(), coins + 150 * c.sold);
    const auto flows = m_metrics.Of("kva_currency_flow");
    // One sale writes one record however many copies it covers, and a refused one writes none.
    ASSERT_EQ(flows.size(), c.sold > 0 ? 1u : 0u);
    if (c.sold > 0)
    {
        EXPECT_EQ(CRecordingMetrics::Custom(flows[0], "itemId"), "CARD SELL");
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, SellCard, ::testing::ValuesIn(kSells),
                         [](const ::testing::TestParamInfo<SellCase>& info) { return info.param.name; });

TEST_F(PlayerDataTest, APreviewedPackIsTheSameAfterASaveAndOpensIntoThoseCards)
{
    CGamePlayerData& player = NewPlayer();
    const CShopPackDef* pack = Def<CShopPackDef>(5010);
    player.AddItems(5010, 1, -1, "");
    std::vector<CCardData*> first;
    ASSERT_TRUE(player.PreOpenCardPack(pack, first));
    ASSERT_EQ(first.size(), 3u);
    // Definition ids are kept because the cards of the loaded game are other objects, so their
    // pointers could not be compared with these.
    std::vector<int> ids;
    for (const CCardData* card : first)
        ids.push_back(card->GetDefID());
    EXPECT_EQ(ids[0], 3012);
    EXPECT_EQ(ids[1], 3013);
    EXPECT_EQ(first[0]->GetCopyCounter(), 2) << "a preview of an owned card shows it as a copy";
    EXPECT_EQ(first[0]->GetOwner(), CGameObjectData::kTransientOwner);
    std::vector<CCardData*> again;
    player.PreOpenCardPack(pack, again);
    // The same pointers come back, so a second preview shows the stored cards and does not draw
    // again.
    EXPECT_EQ(again, first);

    CGamePlayerData& loaded = SaveAndLoad();
    std::vector<CCardData*> afterLoad;
    ASSERT_TRUE(loaded.PreOpenCardPack(pack, afterLoad));
    std::vector<int> loadedIds;
    for (const CCardData* card : afterLoad)
        loadedIds.push_back(card->GetDefID());
    EXPECT_EQ(loadedIds, ids) << "the outcome was fixed at the first preview";

    // Taken after the previews, so the increase of one shows that opening adds the copy and
    // previewing does not.
    const int copiesBefore = loaded.GetCard(3012)->GetCopyCounter();
    loaded.OpenCardPack(pack);
    EXPECT_EQ(loaded.GetCard(3012)->GetCopyCounter(), copiesBefore + 1);
    EXPECT_NE(loaded.GetCard(ids[2]), nullptr);
    EXPECT_EQ(loaded.GetItemAmount(5010), 0) << "one pack used";
    // Opening uses the stored preview up; cards left here would otherwise turn up as the outcome
    // of the next pack.
    EXPECT_TRUE(loaded.GetPreopenCards().empty());
    std::vector<CCardData*> none;
    EXPECT_FALSE(loaded.PreOpenCardPack(Def<CShopPackDef>(5001), none)) << "coins are no card pack";
}

// Opening must not depend on a preview: without one the pack still draws its cards and is still
// used up.
TEST_F(PlayerDataTest, OpeningWithoutAPreviewStillGivesThePacksCards)
{
    CGamePlayerData& player = NewPlayer();
    player.AddItems(5010, 1, -1, "");
    const size_t before = player.GetCards().size();
    player.OpenCardPack(Def<CShopPackDef>(5010));
    EXPECT_EQ(player.GetItemAmount(5010), 0);
    EXPECT_GE(player.GetCards().size(), before) << "3012 and 3013 are copies, the drawn one may be new";
    EXPECT_EQ(player.GetCard(3013)->GetCopyCounter(), 2);
}

TEST_F(PlayerDataTest, ClosingTheOffersKeepsOnlyTheCardKept)
{
    CGamePlayerData& player = NewPlayer();
    CCardData* a = player.CreateCard(3014, true, false);
    CCardData* b = player.CreateCard(3015, true, false);
    CCardData* extra = player.CreateCard(3009, true, false);
    // A local object, so the card must not point at it after the test. Closing the offers clears
    // the task, which is checked below.
    CTaskDef promotion;
    a->SetPromotionTask(&promotion);
    player.SetPlayerBaseCards({a, b}, extra);
    EXPECT_EQ(player.GetPlayerBaseCards().size(), 2u);
    int closed = 0;
    struct SCount
    {
        int* n;
        void On(const CCardData* card)
        {
            // The event carries no card, as it stands for all the offers being closed together.
            EXPECT_EQ(card, nullptr);
            ++*n;
        }
    } counter{&closed};
    TVexaEvent<const CCardData>::TLink link;
    link.Link(CGamePlayerData::ms_PlayerEvent.offersClosed, &counter, &SCount::On);
    // The kept card has to join the collection before the offers are closed. Only a is used after
    // that, since closing drops the offers that were not kept.
    player.AddCard(a);
    player.FinishPlayerBasePromo(a);
    EXPECT_TRUE(player.GetPlayerBaseCards().empty());
    EXPECT_EQ(player.GetOfferCard(), nullptr);
    EXPECT_EQ(player.GetCard(3014), a) << "alive and owned";
    EXPECT_EQ(a->GetPromotionTask(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(PlayerDataTest, EnergyRecoversFromTheSecondUpdateAndNotForTheInjured)
{
    CGamePlayerData& player = NewPlayer();
    // The shared team is updated along with the player's cards and is checked below, so it has to
    // exist before the first update.
    m_mgr->CreateSharedData();
    CCardData* tired = player.GetCard(3006);
    CCardData* hurt = player.GetCard(3007);
    tired->SetEnergyLevel(40.0f);
    hurt->ApplyInjury();
    // With no earlier time stored there is no span to recover for, so this call only records the
    // starting point.
    player.UpdateEnergyLevels();
    EXPECT_FLOAT_EQ(tired->GetEnergyLevel(), 40.0f) << "the first update only sets the time";
    EXPECT_EQ(player.GetLastEnergyTS(), Now());
    // 36 an hour over 3600 seconds is 0.01 a second, so 1000 seconds add 10 and lift the card from
    // 40 to 50.
    Advance(1000);
    player.UpdateEnergyLevels();
    EXPECT_FLOAT_EQ(tired->GetEnergyLevel(), 50.0f) << "36 an hour is 0.01 a second";
    EXPECT_FLOAT_EQ(hurt->GetEnergyLevel(), 100.0f);
    EXPECT_EQ(m_mgr->GetSharedTeam()->GetLastEnergyTS(), Now());
    EXPECT_FLOAT_EQ(m_mgr->GetSharedTeam()->GetEnergyRate(), 0.01f);
    player.ApplyPowerup(Def<CPowerupDef>(5604)); // prestige: no effect on energy
    EXPECT_FLOAT_EQ(player.GetEnergyRecoveryRate(), 0.01f);
    player.ApplyImprovement(Def<CModifierDef>(5506)); // +50 % recovery
    // The improvement applies to the base rate: 0.01 * 1.5 = 0.015.
    EXPECT_FLOAT_EQ(player.GetEnergyRecoveryRate(), 0.015f);
}

TEST_F(PlayerDataTest, ANewSelectedTeamReplacesTheOldAndIsAnnounced)
{
    CGamePlayerData& player = NewPlayer();
    int selected = 0;
    struct SCount
    {
        int* n;
        void On(const CTeamData*) { ++*n; }
    } counter{&selected};
    TVexaEvent<const CTeamData>::TLink link;
    link.Link(CGamePlayerData::ms_PlayerEvent.teamSelected, &counter, &SCount::On);
    // Allocated with new and not deleted by the test: after SetSelectedTeam it is left to the
    // player.
    CTeamData* team = new CTeamData();
    CTeamData::TTeamInitInfo info;
    info.isLocal = true;
    ASSERT_TRUE(team->Init(info));
    player.SetSelectedTeam(team);
    EXPECT_EQ(player.GetSelectedTeam(), team);
    EXPECT_EQ(selected, 1);
    // The new team has nobody lined up, so a card of the player no longer counts as lined up. The
    // query follows the selected team and keeps nothing of the old one.
    EXPECT_FALSE(player.IsCardLinedUp(player.GetCard(3001), true, true));
}
} // namespace

// The run-time card and team over the new player's squad (4-4-2: slot 0 goalkeeper 3001, slots
// 1-4 defenders 3002-3005, 5-8 midfielders, 9-10 forwards; bench 3012 and 3013).
#include "RuntimeTestSupport.h"

#include "content/ItemDefs.h"
#include "data/BuildingData.h"
#include "data/CardData.h"
#include "data/CityData.h"
#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "logic/Card.h"
#include "logic/Team.h"
#include "logic/TeamPlayer.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
class CardTest : public RuntimeTest
{
protected:
    // Builds a run-time card over a data record. The card goes on using the record, so the record
    // must outlive it. The check is an EXPECT because the fatal ASSERT macros can't be used in a
    // function that returns a value.
    std::unique_ptr<CCard> Card(CCardData* data)
    {
        std::unique_ptr<CCard> card(new CCard());
        EXPECT_TRUE(card->Init(CCard::TInitInfo(data)));
        return card;
    }
};

// The levels in shown are added one after the other; level is the total expected at the end.
// qualityZero says whether the match quality must drop to 0, which goes with a total of 2.
struct SanctionCase
{
    const char* name;
    int cardDef;
    std::vector<int> shown;
    int level;
    bool qualityZero;
};

// The total is kept between 0 and 2: 2 + 1 = 3 ends at 2, and -3 ends at 0. The goalkeeper's row
// ends at 0 although a 2 was added, so a goalkeeper is not sent off.
const SanctionCase kSanctions[] = {
    {"GoalkeeperRedKeepsNone", 3001, {2}, 0, false},
    {"DoubleYellowSendsOff", 3002, {1, 1}, 2, true},
    {"OneYellowKeepsQuality", 3002, {1}, 1, false},
    {"ClampedAtTwo", 3002, {2, 1}, 2, true},
    {"ClampedAtZero", 3002, {-3}, 0, false},
};

class Sanctions : public CardTest, public ::testing::WithParamInterface<SanctionCase>
{
};

TEST_P(Sanctions, AddUpClampedAndCostTheQualityOfASentOffCard)
{
    const SanctionCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    auto card = Card(player.GetCard(c.cardDef));
    // Taken before any sanction as the value to compare with. GetQuality(false) ignores the card's
    // state, and GetQuality(true) counts it, so only the second may fall to 0.
    const int quality = card->GetQuality(false);
    for (int level : c.shown)
        card->AddSanction(level);
    EXPECT_EQ(card->GetSanctionLevel(), c.level);
    EXPECT_EQ(card->GetQuality(true), c.qualityZero ? 0 : quality);
    EXPECT_EQ(card->GetQuality(false), quality);
}

INSTANTIATE_TEST_SUITE_P(Levels, Sanctions, ::testing::ValuesIn(kSanctions),
                         [](const ::testing::TestParamInfo<SanctionCase>& info) { return info.param.name; });

TEST_F(CardTest, ARivalsInjuryIsOnlyMarkedLocally)
{
    CGamePlayerData& player = NewPlayer();
    // Creates a card that stands outside the player's squad, and the test owns it. It is declared
    // before the run-time card, so it is destroyed after it.
    std::unique_ptr<CCardData> rival(player.CreateCard(3002, false, true));
    ASSERT_NE(rival, nullptr);
    auto card = Card(rival.get());
    card->ApplyInjury();
    // The run-time card reports the injury from its own mark while the record stays unhurt, and no
    // command is started. Healing clears the same mark.
    EXPECT_TRUE(card->IsInjured());
    EXPECT_FALSE(rival->IsInjured()) << "another user's record is not changed";
    EXPECT_EQ(m_cmds.GetNumRunning(), 0u);
    card->HealInjury();
    EXPECT_FALSE(card->IsInjured());
}

TEST_F(CardTest, TheOwnCardIsInjuredAndHealedThroughTheCommand)
{
    CGamePlayerData& player = NewPlayer();
    CCardData* data = player.GetCard(3002);
    auto card = Card(data);
    // For the player's own card the injury goes into the stored record and the statistics. The
    // local mark stays unset, which is how the two kinds of injury can be told apart.
    card->ApplyInjury();
    EXPECT_TRUE(data->IsInjured());
    EXPECT_FALSE(card->IsLocallyInjured());
    EXPECT_EQ(player.GetStats().injCards, 1);
    // An injured card counts a tenth of its quality in a match, cut down to a whole number.
    EXPECT_EQ(card->GetQuality(true), static_cast<int>(data->GetQuality() * 0.1f));

    // Read after the injury and before the heal, so the drop in premium can come only from the
    // heal.
    const int premium = player.GetPremium();
    card->HealInjury();
    EXPECT_FALSE(data->IsInjured()) << "healed through the command";
    EXPECT_LT(player.GetPremium(), premium) << "which charges the heal in premium currency";
}

TEST_F(CardTest, RecoverEnergyNeedsItem132AndNoInjury)
{
    CGamePlayerData& player = NewPlayer();
    CCardData* data = player.GetCard(3003);
    data->SetEnergyLevel(40.0f);
    auto card = Card(data);
    // Without the item the energy must stay at 40, so the check for the item comes before any
    // change.
    EXPECT_FALSE(card->RecoverEnergy()) << "no item 132";
    EXPECT_EQ(data->GetEnergyLevel(), 40.0f);

    player.AddItems(132, 1, -1, "");
    CCardData* hurt = player.GetCard(3004);
    // The injury is put on the record directly, and this time the item is there, so the injury
    // alone explains the refusal.
    hurt->ApplyInjury();
    EXPECT_FALSE(Card(hurt)->RecoverEnergy()) << "injured";
    // A refusal spends nothing. The same single item then pays for the recovery of the healthy
    // card below, which fills the energy from 40 to 100.
    EXPECT_EQ(player.GetItemAmount(132), 1);

    EXPECT_TRUE(card->RecoverEnergy());
    EXPECT_EQ(data->GetEnergyLevel(), 100.0f);
    EXPECT_EQ(player.GetItemAmount(132), 0);
}

// A card's state against what the screens may do with it and what it is worth in a match (the
// fixture's tuning: tired at or below 5 energy, tired 0.25, injured 0.1).
struct CardStateCase
{
    const char* name;
    // Puts the record into the state under test. A plain function pointer is enough because the
    // lambdas in the table capture nothing.
    void (*put)(CCardData&);
    bool trainable;
    bool transferable;
    float penalty;
};

// The threshold itself counts as tired: 5.0 blocks training and lending and costs three quarters
// of the quality, while 5.5 costs nothing. A card in training is still trainable but can't be
// lent, and a lent card is the other way round. Neither state lowers the match value.
const CardStateCase kCardStates[] = {
    {"Fresh", [](CCardData&) {}, true, true, 1.0f},
    {"JustAboveTired", [](CCardData& c) { c.SetEnergyLevel(5.5f); }, true, true, 1.0f},
    {"TiredAtTheThreshold", [](CCardData& c) { c.SetEnergyLevel(5.0f); }, false, false, 0.25f},
    {"Injured", [](CCardData& c) { c.ApplyInjury(); }, false, false, 0.1f},
    {"Training", [](CCardData& c) { c.SetTrainingTaskID(7); }, true, false, 1.0f},
    {"Lent", [](CCardData& c) { c.SetTransfered(true); }, false, true, 1.0f},
};

class CardStates : public CardTest, public ::testing::WithParamInterface<CardStateCase>
{
};

TEST_P(CardStates, DecideTrainingLendingAndTheMatchQuality)
{
    const CardStateCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    CCardData* data = player.GetCard(3003);
    ASSERT_NE(data, nullptr);
    c.put(*data);
    auto card = Card(data);
    EXPECT_EQ(card->IsTrainable(), c.trainable);
    EXPECT_EQ(card->IsTransferable(), c.transferable);
    // The expected value is worked out as a float product cut to a whole number. Rounding to the
    // nearest would differ by one for many qualities.
    EXPECT_EQ(card->GetQuality(true), static_cast<int>(static_cast<float>(data->GetQuality()) * c.penalty));
    EXPECT_EQ(card->GetSkillPoints(2, true),
              static_cast<int>(static_cast<float>(data->GetSkill(2)) * c.penalty));
    // Whatever the state, the quality asked for without it is the stored one.
    EXPECT_EQ(card->GetQuality(false), data->GetQuality());
}

INSTANTIATE_TEST_SUITE_P(States, CardStates, ::testing::ValuesIn(kCardStates),
                         [](const ::testing::TestParamInfo<CardStateCase>& info) { return info.param.name; });

// unlock gives the building level needed for each category, with the category as index. buildings
// lists the levels of the loans buildings in the city.
struct TransferCase
{
    const char* name;
    std::vector<int> unlock;
    int category;
    std::vector<int> buildings;
    bool allowed;
};

// Category 2 needs unlock[2] = 4, so a single building at level 3 is refused and one at level 4 is
// accepted. The level is tested only when there is exactly one building and the category has an
// entry. With no building, two buildings, an empty list or category 4 of a three-entry list, the
// transfer is allowed.
const TransferCase kTransfers[] = {
    {"NoUnlockList", {}, 3, {1}, true},
    {"NoLoansBuilding", {0, 2, 4}, 2, {}, true},
    {"TwoLoansBuildings", {0, 2, 4}, 2, {1, 1}, true},
    {"BuildingTooLow", {0, 2, 4}, 2, {3}, false},
    {"BuildingHighEnough", {0, 2, 4}, 2, {4}, true},
    {"CategoryPastTheList", {0, 2, 4}, 4, {0}, true},
};

class TransferLevel : public ::testing::TestWithParam<TransferCase>
{
};

TEST_P(TransferLevel, TheOneLoansBuildingMustReachTheCategorysLevel)
{
    const TransferCase& c = GetParam();
    EXPECT_EQ(CCard::IsTransfereableAtLevels(c.unlock, c.category, c.buildings), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Buildings, TransferLevel, ::testing::ValuesIn(kTransfers),
                         [](const ::testing::TestParamInfo<TransferCase>& info) { return info.param.name; });

// The city's own loans buildings decide: card 3005 is of category 2, which the fixture's
// "transferCategoryUnlock" [0, 2, 4, 6, 8] opens at level 4.
struct LoansCityCase
{
    const char* name;
    // One entry for each loans building to be placed, holding its level.
    std::vector<int> loansLevels;
    bool allowed;
};

const LoansCityCase kLoansCities[] = {
    {"NoLoansBuilding", {}, true},
    {"OneBelowTheCategory", {3}, false},
    {"OneAtTheCategory", {4}, true},
    {"TwoLoansBuildings", {1, 1}, true},
};

class LoansCity : public CardTest, public ::testing::WithParamInterface<LoansCityCase>
{
protected:
    // Adds a stadium and a loans building to the fixture's tables, both with the same six level
    // entries, so the buildings can be given the levels that the cases use.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::string levels;
        for (int i = 0; i < 6; ++i)
            levels += std::string(i > 0 ? ", " : "") + R"({"name": "##IDS_B_LOANS##", "capacity": 0})";
        return {{"BuildingDefs.json", R"([{"ID": 0, "label": "stadium", "type": 0, "levels": [)" + levels +
                                          R"(]}, {"ID": 1006, "label": "loans", "type": 10, "levels": [)" + levels +
                                          "]}]"}};
    }
};

TEST_P(LoansCity, TheCitysOneLoansBuildingMustReachTheCardsCategory)
{
    const LoansCityCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    CCityData* city = m_mgr->GetGameWorldData()->GetCityData();
    ASSERT_NE(city, nullptr);
    // Each building gets a plot number of its own, counted up from here, so two loans buildings
    // don't land on the same plot.
    int plot = 8000;
    for (int level : c.loansLevels)
    {
        CBuildingData* loans = city->AddNewBuilding(plot++, 1006, false);
        ASSERT_NE(loans, nullptr);
        loans->SetLevel(level);
    }
    auto card = Card(player.GetCard(3005));
    ASSERT_EQ(card->GetCardDef()->GetCategory(), 2);
    // The card is fresh in every other respect, so the general transfer check must agree with the
    // level check.
    EXPECT_EQ(card->IsTransfereableByPlayerLevel(), c.allowed);
    EXPECT_EQ(card->IsTransferable(), c.allowed);
    EXPECT_TRUE(Card(player.GetCard(3001))->IsTransfereableByPlayerLevel()) << "category 0 opens at level 0";
}

INSTANTIATE_TEST_SUITE_P(Buildings, LoansCity, ::testing::ValuesIn(kLoansCities),
                         [](const ::testing::TestParamInfo<LoansCityCase>& info) { return info.param.name; });

// Records the team's events in order.
struct STeamEvents
{
    // The names in the order in which the events fired. Tests compare the whole list, so an extra
    // or repeated event fails as well.
    std::vector<std::string> fired;
    void OnQuality(CTeam*) { fired.push_back("quality"); }
    void OnPlayers(CTeam*) { fired.push_back("players"); }
    void OnTeam(CTeam*) { fired.push_back("team"); }
    TVexaEvent<CTeam>::TLink quality, players, team;
    // The links call back into this object through its address, so it must stay where it is for as
    // long as the links exist.
    void Link(CTeam& t)
    {
        quality.Link(t.GetEvents()->qualityUpdated, this, &STeamEvents::OnQuality);
        players.Link(t.GetEvents()->playersUpdated, this, &STeamEvents::OnPlayers);
        team.Link(t.GetEvents()->teamUpdated, this, &STeamEvents::OnTeam);
    }
};

class TeamTest : public RuntimeTest
{
protected:
    // Builds a run-time team over the new player's selected team. The events are linked only after
    // the team is ready, so whatever fires while it is being created is not recorded. Each test
    // calls this once.
    CTeam& Team()
    {
        CGamePlayerData& player = NewPlayer();
        m_data = player.GetSelectedTeam();
        m_team.reset(CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(m_data)));
        EXPECT_NE(m_team, nullptr);
        m_events.Link(*m_team);
        return *m_team;
    }

    CTeamData* m_data = nullptr;
    std::unique_ptr<CTeam> m_team;
    // Declared after the team and so destroyed before it: the links go first, while the events
    // they are tied to still exist.
    STeamEvents m_events;
};

TEST_F(TeamTest, AMovedCardRebuildsThePlayersThenTheQualityThenTellsTheTeam)
{
    CTeam& team = Team();
    ASSERT_EQ(team.GetLineUp().size(), 11u);
    // The stored bench can hold positions without a card, so only the entries with one are
    // counted.
    size_t benched = 0;
    for (const auto& entry : m_data->GetBench())
        benched += entry.second != nullptr ? 1 : 0;
    ASSERT_EQ(team.GetBench().size(), benched) << "a bench entry without a card makes no player";
    const CTeamDef::TQuality before = team.GetQuality();
    EXPECT_GT(before.GetTotal(), 0);

    CCardData* midfielder = m_data->GetSlotCard(5);
    m_data->LineUpCard(midfielder, 9, false); // a midfielder in a forward slot
    // Moving a card only marks the team as dirty. The players are rebuilt in Update, so several
    // moves between two updates cost one rebuild.
    EXPECT_TRUE(team.ArePlayersDirty());
    EXPECT_TRUE(m_events.fired.empty()) << "nothing until the next update";

    team.Update(0.0f);
    // The order matters to listeners: the quality is worked out from the rebuilt players, and the
    // general team event comes last, when both are up to date.
    EXPECT_EQ(m_events.fired, (std::vector<std::string>{"players", "quality", "team"}));
    EXPECT_EQ(team.FindCardSlot(midfielder), 9);
    EXPECT_LT(team.GetQuality().GetTotal(), before.GetTotal()) << "out of position";

    m_events.fired.clear();
    // A second update without a change must be silent, which shows that the first one cleared its
    // dirty marks.
    team.Update(0.0f);
    EXPECT_TRUE(m_events.fired.empty());
}

TEST_F(TeamTest, AnyCardChangeOfThePlayerRecomputesTheQuality)
{
    CTeam& fresh = Team();
    CCardData* goalkeeper = m_data->GetSlotCard(0);
    const int before = fresh.GetQuality().GetTotal();
    goalkeeper->SetEnergyLevel(1.0f); // tired: a quarter of its quality
    EXPECT_TRUE(fresh.IsQualityDirty());
    fresh.Update(0.0f);
    // No "players" event this time: the line-up is the same, and only the value of one card has
    // changed.
    EXPECT_EQ(m_events.fired, (std::vector<std::string>{"quality", "team"}));
    EXPECT_LT(fresh.GetQuality().GetTotal(), before);
    EXPECT_TRUE(fresh.HasFatigatedPlayers());
}

TEST_F(TeamTest, MatchFatigueStopsAtTheStoredEnergy)
{
    CTeam& team = Team();
    CTeamPlayer* player = team.GetTeamPlayer(2);
    ASSERT_NE(player, nullptr);
    player->GetCardData()->SetEnergyLevel(30.0f);
    // Match fatigue is kept apart from the stored energy and taken off when the energy is read: 30
    // - 20 = 10. Another 50 would go below zero, so the fatigue stops at 30, the stored energy,
    // and the reading at 0.
    player->AddMatchFatigue(20.0f);
    EXPECT_FLOAT_EQ(player->GetEnergyLevel(), 10.0f);
    player->AddMatchFatigue(50.0f);
    EXPECT_FLOAT_EQ(player->GetEnergyLevel(), 0.0f);
    EXPECT_FLOAT_EQ(player->GetMatchFatigue(), 30.0f);
    EXPECT_TRUE(player->IsTired());
}

TEST_F(TeamTest, NoMatchExperienceAtTheLastCardLevel)
{
    CTeam& team = Team();
    CTeamPlayer* player = team.GetTeamPlayer(3);
    player->AddMatchXP(40);
    EXPECT_EQ(player->GetMatchXP(), 40);
    // More levels than the card can take, which brings it to its last one.
    player->GetCardData()->AddCardLevels(100);
    CTeamPlayer* top = team.GetTeamPlayer(3);
    // Read after the level-up, so the check asks only that a further 40 points change nothing at
    // the last level.
    const int before = top->GetMatchXP();
    top->AddMatchXP(40);
    EXPECT_EQ(top->GetMatchXP(), before);
}

// The player's card-experience bonus (property 34): a percentage of each gain, rounded down, and
// a flat amount.
TEST_F(TeamTest, MatchExperienceCarriesThePlayersCardExperienceBonus)
{
    CTeamPlayer* player = Team().GetTeamPlayer(3);
    ASSERT_NE(player, nullptr);
    // The two modifiers act on the same property: type 1 is a percentage, here 25, and type 0 is a
    // flat amount, here 3.
    for (const char* text :
         {R"({"ID": 5590, "label": "xp_share", "prop": 34, "val": 25, "type": 1, "ambit": 3, "kind": 0})",
          R"({"ID": 5591, "label": "xp_flat", "prop": 34, "val": 3, "type": 0, "ambit": 3, "kind": 0})"})
    {
        cJSON* json = cJSON_Parse(text);
        CModifierDef modifier;
        ASSERT_TRUE(modifier.LoadFromJSON(json));
        // The parsed tree belongs to the caller and is freed as soon as the modifier has loaded
        // its values.
        cJSON_Delete(json);
        CGamePlayerData::GetLocalPlayerData()->ApplyImprovement(&modifier);
    }
    player->AddMatchXP(10);
    EXPECT_EQ(player->GetMatchXP(), 10 + 2 + 3) << "a quarter of 10 is 2";
    player->AddMatchXP(7);
    // The share is rounded down for each gain by itself: a quarter of 7 is 1.75, which counts as
    // 1. Taken over both gains together, a quarter of 17 would be 4 instead of 2 + 1.
    EXPECT_EQ(player->GetMatchXP(), 15 + 7 + 1 + 3);
}

TEST_F(TeamTest, ADefenderInAForwardSlotCountsWithItsForwardFactor)
{
    CTeam& team = Team();
    CTeamPlayer* defender = team.GetTeamPlayer(1);
    ASSERT_EQ(defender->GetCardType(), CCardDef::eTypeDefender);
    const int quality = defender->GetQuality(false);
    // In his own position the factor takes nothing away, so both readings agree.
    EXPECT_EQ(defender->GetQuality(true), quality);
    // "asFW" of the defender table is 0.5, applied to each skill and rounded down.
    const CCardData* card = defender->GetCardData();
    // Each skill is halved and cut before the sum. Three skills of 5 would give 2 + 2 + 2 = 6,
    // while halving their sum would give 7.
    const int expected = card->GetSkill(0) / 2 + card->GetSkill(1) / 2 + card->GetSkill(2) / 2;
    EXPECT_EQ(defender->CalcQualityForSlot(9), expected);
    // The value for another slot is only a trial. The player must count for his real slot again
    // afterwards, or the team's quality would be wrong from then on.
    EXPECT_EQ(defender->GetQuality(true), quality) << "the slot is restored";
    EXPECT_FALSE(defender->CheckTeamSlotType(9));

    CTeamPlayer* bench = team.FindTeamPlayer(3012);
    ASSERT_NE(bench, nullptr);
    // A bench player has no slot type, and searching the line-up for his card gives -1 as well.
    EXPECT_EQ(bench->GetSlotType(), -1);
    EXPECT_EQ(bench->GetQuality(true), bench->GetQuality(false)) << "factor 1.0 on the bench";
    EXPECT_EQ(team.FindCardSlot(bench->GetCardData()), -1);

    std::vector<int> forwards;
    team.GetTeamSlotsByType(CCardDef::eTypeForward, forwards);
    EXPECT_EQ(forwards, (std::vector<int>{9, 10}));
}
TEST_F(TeamTest, TheLiveQualityLeavesTheBenchOutAndCountsTheTeamsPowerUps)
{
    CTeam& team = Team();
    // Every player fresh and in his own position: the live quality is the stored formula's.
    const CTeamDef::TQuality stored = CTeamData::GetTeamQuality(m_data, false, false);
    const CTeamDef::TQuality before = team.GetQuality();
    // The quality is held as three values, one for each line, and each must match by itself. Equal
    // totals could hide points that went to the wrong line.
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(before.values[line], stored.values[line]) << line;
    // The last argument of the stored formula adds the bench. The totals must differ, which also
    // shows that this bench is worth something.
    EXPECT_NE(before.GetTotal(), CTeamData::GetTeamQuality(m_data, false, true).GetTotal()) << "the bench is no part";
    EXPECT_FALSE(team.HasPowerups());

    CGamePlayerData& player = *m_mgr->GetGameWorldData()->GetPlayerData();
    player.ApplyPowerup(Def<CPowerupDef>(5601)); // the team's defence, +5
    // Applying the power-up marks the quality as dirty but doesn't recompute it, so the new value
    // is read only after the update.
    EXPECT_TRUE(team.IsQualityDirty());
    team.Update(0.0f);
    EXPECT_TRUE(team.HasPowerups());
    // The 5 points go to the defence line alone; the other two lines must keep their earlier
    // values.
    EXPECT_EQ(team.GetQuality().values[CTeam::eLineDefence], before.values[CTeam::eLineDefence] + 5);
    EXPECT_EQ(team.GetQuality().values[CTeam::eLineControl], before.values[CTeam::eLineControl]);
    EXPECT_EQ(team.GetQuality().values[CTeam::eLineAttack], before.values[CTeam::eLineAttack]);
}

} // namespace

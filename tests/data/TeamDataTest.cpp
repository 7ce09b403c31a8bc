// A team's record: line-ups with the automatic formation, the quality arithmetic (bench, tired
// and injured cards, power-ups), modifiers, the snapshot and a load that meets an unknown card.
#include "PlayerTestSupport.h"

#include "data/CardData.h"
#include "data/TeamData.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace
{
// Checks where a team puts its cards, what quality follows from that, how long modifiers last and
// what survives saving and loading. SetUp makes a new player and takes the selected team, which is
// already lined up. Tests that need exact sums call Team instead, which builds a sparse team from
// the same player's cards. A card changed through the player therefore changes the quality of that
// team too.
class TeamDataTest : public PlayerDataTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, as the player made next comes from it.
        PlayerDataTest::SetUp();
        m_player = &NewPlayer();
        m_team = m_player->GetSelectedTeam();
        ASSERT_NE(m_team, nullptr);
    }
    // For a definition the player already owns, this gives the card that GetCard finds. The tests
    // rely on it when they tire a card after lining it up.
    CCardData* Card(int defId) { return m_player->AddCard(defId, false); }
    // The card definition ids of slots 0 to 10 (0 for an empty slot).
    std::vector<int> Slots(const CTeamData& team) const
    {
        std::vector<int> ids;
        for (int slot = 0; slot < CTeamData::kNumSlots; ++slot)
        {
            const CCardData* card = team.GetSlotCard(slot);
            ids.push_back(card != nullptr ? card->GetDefID() : 0);
        }
        return ids;
    }
    // A team of the player's cards with the given slots and bench, in 4-4-2 with the plain strategy.
    CTeamData& Team(const std::map<int, int>& slots, const std::vector<int>& bench = {})
    {
        // Each call replaces the team of the call before, so a reference from an earlier call must
        // not be used any more.
        m_own = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo info;
        info.isLocal = true;
        EXPECT_TRUE(m_own->Init(info));
        // The formation is not chosen automatically here, so it stays 4-4-2 however few cards are
        // given and whatever their types. Slot 0 is then the goal, 1 to 4 defence, 5 to 8
        // midfield, and 9 and 10 attack.
        for (const auto& slot : slots)
            m_own->LineUpCard(Card(slot.second), slot.first, false);
        // The position in the list is the bench place, so the first card given sits at place 0.
        for (size_t i = 0; i < bench.size(); ++i)
            m_own->LineUpBenchCard(Card(bench[i]), static_cast<int>(i));
        return *m_own;
    }

    // The player and the selected team are only pointed to. The team made by Team is the one
    // object the fixture owns.
    CGamePlayerData* m_player = nullptr;
    CTeamData* m_team = nullptr;
    std::unique_ptr<CTeamData> m_own;
};

TEST_F(TeamDataTest, ANewSquadIsTheStartingTeamWithItsLastBenchPlaceEmpty)
{
    EXPECT_EQ(Slots(*m_team), (std::vector<int>{3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011}));
    EXPECT_TRUE(m_team->IsFullAligned());
    EXPECT_EQ(m_team->GetFormation()->GetID(), 6401);
    EXPECT_EQ(m_team->GetStrategy()->GetID(), 6301);
    ASSERT_EQ(m_team->GetBench().size(), 2u);
    EXPECT_EQ(m_team->GetBench().at(0)->GetDefID(), 3012);
    // The empty place is still an entry of the bench and holds null, so readers have to check for
    // it.
    EXPECT_EQ(m_team->GetBench().at(1), nullptr);
    // Eleven cards are in the slots, one is on the bench and one is in no place: 13.
    EXPECT_EQ(m_player->GetCards().size(), 13u) << "the cleared bench card is still owned";
}

TEST_F(TeamDataTest, AForwardInADefenderSlotSwitchesToTheFormationThatFitsIt)
{
    CCardData* forward = m_player->GetCard(3012);
    // Slot 2 is a defender's slot in 4-4-2. With the automatic change on, the team looks for a
    // formation in which this card fits.
    m_team->LineUpCard(forward, 2, true);
    EXPECT_EQ(m_team->GetFormation()->GetID(), 6402) << "3-4-3";
    // The forward does not stay in slot 2. The lines are filled anew: three defenders without
    // 3003, the four midfielders one slot lower, and three forwards with 3012 in the last slot.
    EXPECT_EQ(Slots(*m_team), (std::vector<int>{3001, 3002, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012}));
    EXPECT_EQ(m_team->GetBench().at(0)->GetDefID(), 3003) << "the displaced defender takes the bench place";
    EXPECT_TRUE(m_team->IsCorrectlyLinedUp(forward));
}

TEST_F(TeamDataTest, AnAutomaticChangeWithoutASlotOfTheCardsTypeChangesNothing)
{
    // The test starts in the second 4-4-2, so a change back to the first one would be noticed.
    m_team->ChangeTacticConfig(Def<CFormationDef>(6404), m_team->GetStrategy());
    CCardData* keeper = Card(3014);
    // Taken after the change of formation, so the comparison shows only what lining up the
    // goalkeeper did.
    const std::vector<int> before = Slots(*m_team);
    m_team->LineUpCard(keeper, 3, true);
    EXPECT_EQ(m_team->GetFormation()->GetID(), 6404) << "the other 4-4-2 has no goalkeeper slot above 0";
    // The card is still placed where it was asked for, though no formation suits it. Slot 3
    // changes and the other ten stay.
    std::vector<int> expected = before;
    expected[3] = 3014;
    EXPECT_EQ(Slots(*m_team), expected);
}

TEST_F(TeamDataTest, ACardSitsInOnePlaceOnly)
{
    CCardData* defender = m_player->GetCard(3002);
    // The card moves from slot 1 to slot 5, and 3006 goes the other way.
    m_team->LineUpCard(defender, 5, false);
    EXPECT_EQ(m_team->GetSlotCard(5), defender);
    EXPECT_EQ(m_team->GetSlotCard(1)->GetDefID(), 3006) << "the places swap";
    // Bench place 1 was empty, so nothing comes back in exchange and slot 5 is left empty.
    m_team->LineUpBenchCard(defender, 1);
    EXPECT_EQ(m_team->GetBench().at(1), defender);
    EXPECT_EQ(m_team->GetSlotCard(5), nullptr) << "the slot it left had no card to take in";
    // The second argument says whether the bench counts as lined up. The card is on the bench
    // only, so the two answers differ.
    EXPECT_TRUE(m_team->IsLinedUp(defender, true));
    EXPECT_FALSE(m_team->IsLinedUp(defender, false));
    EXPECT_TRUE(m_team->IsLinedUp(Def<CCardDef>(3002), true));
    m_team->ClearCardLineUp(defender);
    EXPECT_FALSE(m_team->IsLinedUp(defender, true));
}

TEST_F(TeamDataTest, QualityIsTheStrategyOverThePenalisedLineSums)
{
    CTeamData& team = Team({{0, 3001}, {1, 3002}, {5, 3006}, {9, 3010}});
    const CTeamDef::TQuality q = CTeamData::GetTeamQuality(&team, false, false);
    // The plain strategy leaves the sums as they are: 55 in goal and 55 in defence make 110.
    EXPECT_EQ(q.values[0], 55 + 55) << "goalkeeper and defenders";
    EXPECT_EQ(q.values[1], 56);
    // The exact value is 55 × 0.5 = 27.5. The quality of a single card drops the fraction, while
    // the sum of a line is rounded, as 66 × 0.25 = 16.5 giving 17 shows in the next test.
    EXPECT_EQ(q.values[2], 52);
    EXPECT_EQ(CTeamData::CalcCardQuality(m_player->GetCard(3002), CCardDef::eTypeForward), 27)
        << "a defender as a forward counts half";
}

TEST_F(TeamDataTest, ATiredAndInjuredCardCountsAQuarterOfATenth)
{
    CTeamData& team = Team({{5, 3009}}); // quality 66
    m_player->GetCard(3009)->SetEnergyLevel(4.0f);
    EXPECT_EQ(CTeamData::GetTeamQuality(&team, false, false).values[1], 17) << "66 × 0.25 rounded";
    // Only a saved card can be both: an injury gives full energy.
    const std::string text = "{\"dataID\":91,\"defID\":3009,\"energyLevel\":4,\"injuryStartTS\":" +
                             std::to_string(Now() - 10) + ",\"injuryFinishTS\":" + std::to_string(Now() + 86400) + "}";
    cJSON* json = cJSON_Parse(text.c_str());
    CCardData card;
    // The owner has to be set before the load, and the other loads in these tests keep the same
    // order.
    m_mgr->SetLoadOwner(m_user);
    card.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
    // The test frees the tree itself, after the card has read it.
    cJSON_Delete(json);
    ASSERT_TRUE(card.IsTired());
    ASSERT_TRUE(card.IsInjured());
    // The product is 1.65, and the fraction is dropped.
    EXPECT_EQ(CTeamData::CalcCardQuality(&card, CCardDef::eTypeMidfielder), 1) << "66 × 0.25 × 0.1";
}

TEST_F(TeamDataTest, TheBenchCardReplacesACardOnlyWhenItBeatsIt)
{
    CTeamData& team = Team({{0, 3001}, {9, 3010}}, {3012, 3011});
    // The forward line starts at 52. Bench card 3012 is worth 60 and takes the slot, so 3011 then
    // has to beat 60 and not 52.
    EXPECT_EQ(CTeamData::GetTeamQuality(&team, false, true).values[2], 60)
        << "the better forward came in; the second could not beat it";
    EXPECT_EQ(CTeamData::GetTeamQuality(&team, false, false).values[2], 52) << "the line-up itself is unchanged";
    // The roles are turned round: 60 is lined up and 52 waits on the bench. From here the first
    // team no longer exists.
    CTeamData& weaker = Team({{9, 3012}}, {3010});
    EXPECT_EQ(CTeamData::GetTeamQuality(&weaker, false, true).values[2], 60) << "a bench card that gains nothing";
}

TEST_F(TeamDataTest, ABenchGoalkeeperIsOnlyTriedInGoal)
{
    CTeamData& team = Team({{0, 3001}, {1, 3002}}, {3014});
    // Made this weak, the defender could be beaten even by a card that counts half out of its
    // position. The sum staying at 55 + 13.75 = 68.75, rounded to 69, shows that the goalkeeper
    // was not tried there.
    m_player->GetCard(3002)->SetEnergyLevel(1.0f); // a tired defender counts 13.75
    EXPECT_EQ(CTeamData::GetTeamQuality(&team, false, true).values[0], 69) << "55 + 13.75, the keeper stayed out";
}

TEST_F(TeamDataTest, PowerUpsRaiseQualityWhileTheyRun)
{
    CTeamData& team = Team({{5, 3006}});
    const CPowerupDef* control = Def<CPowerupDef>(5605); // not a skill property: adds nothing
    team.ApplyPowerup(control);
    CModifierDef::TActiveModifier pct;
    pct.modifier = Def<CModifierDef>(5507);
    pct.modifierId = 5507;
    // The modifier is entered by hand with a run of 100 seconds, so moving the clock by 101 puts
    // it just past its end.
    pct.start = Now();
    pct.duration = 100;
    team.SetAllActiveModifiers({pct});
    // 56 × 1.1 is 61.6, and here the fraction is dropped.
    EXPECT_EQ(CTeamData::GetTeamQuality(&team, false, false).values[1], 61) << "56 × 1.1";
    // With the second argument true the modifiers are left out, and the plain 56 comes back.
    EXPECT_EQ(CTeamData::GetTeamQuality(&team, true, false).values[1], 56);
    Advance(101);
    EXPECT_EQ(CTeamData::GetTeamQuality(&team, false, false).values[1], 56) << "expired";
    // Having run out and being removed are two steps. The quality looks at the time and ignores
    // the entry at once, but IsModifierActive reports it until the purge.
    EXPECT_TRUE(team.IsModifierActive(5507)) << "until it is purged";
    team.PurgeExpiredModifiers();
    EXPECT_FALSE(team.IsModifierActive(5507));
}

TEST_F(TeamDataTest, APowerUpIsExtendedWhileItRunsAndRestartedAfterItEnds)
{
    const CPowerupDef* drink = Def<CPowerupDef>(5601);
    m_team->ApplyPowerup(drink);
    m_team->ApplyPowerup(drink);
    const CModifierDef::TActiveModifier* entry = m_team->GetActiveModifier(Def<CModifierDef>(5501));
    ASSERT_NE(entry, nullptr);
    // The second use adds its 3600 seconds to the first: 7200 in all, still in one entry.
    EXPECT_EQ(entry->duration, 7200);
    EXPECT_EQ(entry->start, Now());
    // 8000 seconds is past the end at 7200. The next use has to start afresh with 3600 and not
    // extend the old run to 10800.
    Advance(8000);
    m_team->ApplyPowerup(drink);
    // The entry is fetched again, because the pointer from before need not outlast a change to the
    // modifiers.
    entry = m_team->GetActiveModifier(Def<CModifierDef>(5501));
    EXPECT_EQ(entry->start, Now());
    EXPECT_EQ(entry->duration, 3600);
    EXPECT_EQ(m_team->GetActiveModifiers().size(), 1u);
}

TEST_F(TeamDataTest, ThePlayersOwnTeamsShareTheirPowerUpsAndOtherTeamsDoNot)
{
    CTeamData::TTeamInitInfo own;
    own.isLocal = true;
    own.isEvent = true;
    own.playerData = m_player;
    CTeamData eventTeam;
    ASSERT_TRUE(eventTeam.Init(own));
    CTeamData::TTeamInitInfo rival;
    rival.transient = true;
    // The rival is given the same player data but is not local, so pointing to the player is not
    // enough to share his modifiers.
    rival.playerData = m_player;
    CTeamData rivalTeam;
    ASSERT_TRUE(rivalTeam.Init(rival));
    m_team->ApplyPowerup(Def<CPowerupDef>(5601));
    EXPECT_TRUE(eventTeam.IsModifierActive(5501));
    EXPECT_FALSE(rivalTeam.IsModifierActive(5501)) << "a rival's team keeps its own modifiers";
}

TEST_F(TeamDataTest, MaximumPotentialOfNoCardsOrNoSkillsIsZero)
{
    EXPECT_EQ(CTeamData::GetMaxTeamPotential(&Team({})), 0);
    // The card has no skills, so the potential would be a division by zero without a check of its
    // own.
    EXPECT_EQ(CTeamData::GetMaxTeamPotential(&Team({{5, 3016}})), 0) << "never 0 / 0";
    EXPECT_GT(CTeamData::GetMaxTeamPotential(m_team), 0);
}

TEST_F(TeamDataTest, SavesItsPlacesAndLoadsThemBack)
{
    m_team->ApplyPowerup(Def<CPowerupDef>(5601));
    CDataSnapshot::CObjectItemHandler saved(*m_team);
    cJSON* node = saved.GetNode();
    EXPECT_EQ(cJSON_GetObjectItem(node, "hcap"), nullptr) << "no handicap";
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(node, "teamCards")), 11);
    // The bench has two places but the second is empty, so it is not written.
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(node, "benchCards")), 1) << "only places holding a card";
    // Loaded beside the original, under an id of its own.
    cJSON_ReplaceItemInObject(node, "dataID", cJSON_CreateNumber(555));
    CTeamData back;
    m_mgr->SetLoadOwner(m_user);
    ASSERT_TRUE(back.LoadFromSnapshot(saved));
    EXPECT_EQ(Slots(back), Slots(*m_team));
    // The pointers are compared: the loaded team has to refer to the same definition object, not
    // to an equal one.
    EXPECT_EQ(back.GetFormation(), m_team->GetFormation());
    EXPECT_TRUE(back.IsModifierActive(5501));
}

TEST_F(TeamDataTest, AnUnknownCardSkipsOnlyItsOwnEntry)
{
    // Each entry pairs a place with a card's data id. 9999 and 9998 belong to no card, one in the
    // line-up and one on the bench, which gives the two log messages expected below.
    const std::string text = "{\"dataID\":70,\"name\":\"X\",\"isLocal\":true,\"formation\":6401,\"teamCards\":[[0," +
                             std::to_string(m_player->GetCard(3001)->GetDataID()) + "],[1,9999],[2," +
                             std::to_string(m_player->GetCard(3003)->GetDataID()) + "]],\"benchCards\":[[0,9998],[1," +
                             std::to_string(m_player->GetCard(3012)->GetDataID()) + "]],\"strategy\":6301}";
    cJSON* json = cJSON_Parse(text.c_str());
    testsupport::LogCapture log;
    CTeamData team;
    m_mgr->SetLoadOwner(m_user);
    EXPECT_TRUE(team.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false)));
    cJSON_Delete(json);
    EXPECT_EQ(log.Count("Invalid card data reference on team data!"), 2);
    EXPECT_EQ(team.GetSlotCard(0)->GetDefID(), 3001);
    EXPECT_EQ(team.GetSlotCard(1), nullptr);
    // The slot is known and holds null, so code that goes through the line-up meets an entry
    // without a card.
    EXPECT_EQ(team.GetLineUp().count(1), 1u) << "the place keeps its entry";
    EXPECT_EQ(team.GetSlotCard(2)->GetDefID(), 3003) << "the rest of the line-up loads";
    EXPECT_EQ(team.GetBench().at(1)->GetDefID(), 3012) << "and the bench";
    EXPECT_EQ(team.GetStrategy()->GetID(), 6301);
    // The result is not checked. The call only has to get past the empty entries, with the bench
    // taken into account.
    CTeamData::GetTeamQuality(&team, false, true); // an entry without a card counts nothing
}
} // namespace

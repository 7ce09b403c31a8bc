// The hints' conditions over the city fixture's game: a building to build that the player can
// afford, members few against the fans with the fan and research buildings standing, an empty
// bench or an untouched formation after some matches, cards injured since the last look, the
// stadium and the shops worth improving after their delays, an item, gems or tickets at or below
// their bound, and the two kinds that never hold.
#include "CityTestSupport.h"

#include "content/GuideDefs.h"
#include "content/PlayerDef.h"
#include "content/GameContentMgr.h"
#include "data/HintsMgrData.h"
#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "logic/HintsMgr.h"
#include "logic/Team.h"
#include "support/EventTeams.h"

#include <cjson/cJSON.h>

#include <functional>
#include <memory>
#include <string>

namespace datatest
{
namespace
{
// Builds a hint definition from JSON, puts the city's player into a state and asks the hints
// manager whether the condition holds there. The city comes first and the manager is initialised
// over its hints data; the end runs the other way round. Asking is not free of effects: an injury
// hint that held takes in the count it saw, and an improvement hint that held starts its delay
// again. The order of the Holds calls inside a test is therefore part of what is tested.
class HintConditionsTest : public CityDataTest
{
protected:
    void SetUp() override
    {
        CityDataTest::SetUp();
        NewCity();
        ASSERT_TRUE(m_hints.Init(CGameObject::TInitInfoBase(nullptr, City().GetHintsMgrData())));
    }
    void TearDown() override
    {
        // Ended before the base fixture goes, since the manager works on the city's hints data.
        m_hints.End();
        CityDataTest::TearDown();
    }
    // A hint definition of the given condition.
    std::unique_ptr<CHintDef> Hint(int type, int targetId = 0, int quantity = 0)
    {
        // ID, label, time and hType are the same for every hint; the condition depends on the
        // three arguments. Hint(eTypeFans, 0, 50) gives "tId": 0 and "quant": 50.
        const std::string text = "{\"ID\": 8300, \"label\": \"h\", \"type\": " + std::to_string(type) +
                                 ", \"tId\": " + std::to_string(targetId) + ", \"quant\": " +
                                 std::to_string(quantity) + ", \"time\": 10, \"hType\": 1}";
        cJSON* json = cJSON_Parse(text.c_str());
        auto def = std::make_unique<CHintDef>();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning the definition cannot do.
        EXPECT_TRUE(def->LoadFromJSON(json));
        // The parsed tree belongs to the caller. The definition is used after this, so it must
        // hold nothing that points into the tree.
        cJSON_Delete(json);
        return def;
    }
    bool Holds(const CHintDef& def) { return m_hints.CheckCondition(&def); }
    void EmptyTheBench()
    {
        CTeamData* team = Player().GetSelectedTeam();
        // Walks a copy of the bench, so clearing a slot cannot disturb the loop over it.
        for (const auto& place : std::map<int, CCardData*>(team->GetBench().begin(), team->GetBench().end()))
            team->ClearBenchSlot(place.first);
    }

    CHintsMgr m_hints;
};

TEST_F(HintConditionsTest, AConstructionTipNeedsTheBuildingMissingAndItsConstructionAffordable)
{
    auto tip = Hint(CHintDef::eTypeConstructionTip, kShop);
    EXPECT_TRUE(Holds(*tip)) << "no shop yet, and its construction is affordable";
    // Item 100 is the coins; removing as many as GetCoins reports leaves none.
    Player().RemoveItems(100, Player().GetCoins());
    EXPECT_FALSE(Holds(*tip)) << "without the coins";
    // The coins come back first, so the standing shop is the one reason left for the hint to fail.
    Player().AddCoins(100000, -1, "");
    Built(kShop);
    EXPECT_FALSE(Holds(*tip)) << "the shop stands";
}

TEST_F(HintConditionsTest, AFansHintNeedsFewMembersAndTheFanAndResearchBuildings)
{
    auto fans = Hint(CHintDef::eTypeFans, 0, 50);
    Built(kFans);
    Player().AddFans(100);
    // Read back after the adding, because the shares below are taken from the whole number of
    // fans, whatever the city began with.
    const int all = Player().GetFans();
    // With 100 fans and no members before, this makes 40 members, 40 %; the fifth added later
    // makes 60 %, over the bound of 50.
    Player().AddMembers(all * 2 / 5);
    EXPECT_FALSE(Holds(*fans)) << "no research building yet";
    Built(kLab);
    EXPECT_TRUE(Holds(*fans)) << "two fifths of the fans are at most 50 %";
    Player().AddMembers(all / 5);
    EXPECT_FALSE(Holds(*fans)) << "three fifths";
}

TEST_F(HintConditionsTest, ABenchHintNeedsNoCardOnTheBenchAfterItsMatches)
{
    auto bench = Hint(CHintDef::eTypeBench, 0, 2);
    // The matches are summed over the kinds: one and one reach the quantity of 2, and taking one
    // away below leaves 1.
    Player().GetStats().MLPlayed = 1;
    Player().GetStats().MDPlayed = 1;
    ASSERT_FALSE(Player().GetSelectedTeam()->GetBench().empty());
    EXPECT_FALSE(Holds(*bench)) << "cards on the bench";
    EmptyTheBench();
    EXPECT_TRUE(Holds(*bench)) << "its places stay, but no card sits on them";
    Player().GetStats().MDPlayed = 0;
    EXPECT_FALSE(Holds(*bench)) << "one match only";
}

TEST_F(HintConditionsTest, ABenchHintAsksTheEventTeamWhileTheEventScreensShowIt)
{
    auto bench = Hint(CHintDef::eTypeBench, 0, 1);
    Player().GetStats().MCPlayed = 1;
    CGameWorld world;
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    CGamePlayer* facade = CGamePlayer::GetInstance();
    ASSERT_NE(facade, nullptr);
    CTeamData* squad = Player().GetSelectedTeam();
    ASSERT_FALSE(squad->GetBench().empty());
    // Kept before the squad's bench is emptied, as the same card goes on the event team's bench
    // later.
    CCardData* benched = squad->GetBench().begin()->second;
    ASSERT_NE(benched, nullptr);

    // An event's team with nobody on its bench, in place of the squad whose bench is full.
    std::unique_ptr<CTeamData> eventTeam = testsupport::NewEventTeam();
    ASSERT_NE(eventTeam, nullptr);
    // The shown team works on eventTeam's data, so eventTeam is declared before it and outlives
    // it.
    std::unique_ptr<CTeam> shown(CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(eventTeam.get())));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(Holds(*bench)) << "the squad's bench";
    facade->SetEventTeam(shown.get());
    EXPECT_TRUE(Holds(*bench)) << "the event team's bench is empty";

    // The other way round: the squad's bench emptied, the event team's holding a card.
    EmptyTheBench();
    eventTeam->LineUpBenchCard(benched, 0);
    EXPECT_FALSE(Holds(*bench)) << "the event team has a card on its bench";
    // The facade was given a bare pointer; it is taken back before the team is destroyed.
    facade->SetEventTeam(nullptr);
    EXPECT_TRUE(Holds(*bench)) << "back to the squad";
    shown.reset();
    world.End();
}

TEST_F(HintConditionsTest, AFormationHintNeedsNoChangeAfterItsMatches)
{
    auto formation = Hint(CHintDef::eTypeFormation, 0, 1);
    EXPECT_FALSE(Holds(*formation)) << "no match yet";
    Player().GetStats().MCPlayed = 1;
    EXPECT_TRUE(Holds(*formation));
    Player().GetStats().straChng = 1;
    EXPECT_FALSE(Holds(*formation));
}

TEST_F(HintConditionsTest, AnInjuryHintHoldsOnceForEachNewInjury)
{
    auto injured = Hint(CHintDef::eTypePlayersInjured);
    EXPECT_FALSE(Holds(*injured));
    // Raised by one from whatever stands there, so it is one more than the look before saw.
    Player().GetStats().injCards += 1;
    EXPECT_TRUE(Holds(*injured));
    EXPECT_FALSE(Holds(*injured)) << "the count was taken at the last look";
}

TEST_F(HintConditionsTest, ImprovementHintsWaitForTheirDelayAndAnUpgradeTheCoinsPay)
{
    const CPlayerDef* def = CGameContentMgr::GetInstance()->GetPlayerDef();
    ASSERT_NE(def, nullptr);
    Built(kShop);
    Player().AddCoins(100000, -1, "");
    auto stadium = Hint(CHintDef::eTypeImproveStadium);
    auto shops = Hint(CHintDef::eTypeImproveShops);
    EXPECT_FALSE(Holds(*stadium)) << "before the delay";
    EXPECT_FALSE(Holds(*shops));
    // One step past the longer delay ends both: with delays of 60 and 90 it would be 91 seconds.
    m_hints.Update(std::max(def->improveStadiumDelay, def->improveShopsDelay) + 1.0f);
    EXPECT_TRUE(Holds(*stadium));
    EXPECT_TRUE(Holds(*shops));
    EXPECT_FALSE(Holds(*stadium)) << "the delay starts again";
    EXPECT_FALSE(Holds(*shops));
    // The delays are over again, so the missing coins alone decide.
    m_hints.Update(std::max(def->improveStadiumDelay, def->improveShopsDelay) + 1.0f);
    Player().RemoveItems(100, Player().GetCoins());
    EXPECT_FALSE(Holds(*stadium)) << "an upgrade the coins do not pay";
    EXPECT_FALSE(Holds(*shops));
}

// Each of the three counts its own amount: the item named by "tId", the premium currency, the
// tickets (three different amounts, so a hint reading another one misses its bound).
TEST_F(HintConditionsTest, ResourceGemsAndTicketsHintsHoldAtOrBelowTheirQuantity)
{
    const int item = 110;
    // Adds the difference, which may be negative, to land on the exact amount: from 5 it adds -2
    // and leaves 3.
    Player().AddItems(item, 3 - Player().GetItemAmount(item), -1, "");
    Player().AddItems(101, 40 - Player().GetPremium(), -1, "");
    Player().AddItems(102, 2 - Player().GetTickets(), -1, "");
    ASSERT_EQ(Player().GetItemAmount(item), 3);
    ASSERT_EQ(Player().GetPremium(), 40);
    ASSERT_EQ(Player().GetTickets(), 2);
    const struct
    {
        const char* name;
        int type;
        int targetId;
        int amount;
    } cases[] = {
        {"resource", CHintDef::eTypeResource, item, 3},
        {"gems", CHintDef::eTypeOutOfGems, 0, 40},
        {"tickets", CHintDef::eTypeOutOfTickets, 0, 2},
    };
    for (const auto& c : cases)
    {
        // For the resource the amount 3 is held against 3, 4 and 2: at most 3 and at most 4 are
        // true, at most 2 is not.
        EXPECT_TRUE(Holds(*Hint(c.type, c.targetId, c.amount))) << c.name << " at its quantity";
        EXPECT_TRUE(Holds(*Hint(c.type, c.targetId, c.amount + 1))) << c.name << " below it";
        EXPECT_FALSE(Holds(*Hint(c.type, c.targetId, c.amount - 1))) << c.name << " above it";
    }
}

TEST_F(HintConditionsTest, TheCapacityAndPowerUpHintsNeverHold)
{
    // No coins against a bound of 100000 would satisfy a hint that compared amounts, so a false
    // answer shows these two kinds do not.
    Player().RemoveItems(100, Player().GetCoins());
    for (int type : {CHintDef::eTypeCapacity, CHintDef::eTypePowerups})
        EXPECT_FALSE(Holds(*Hint(type, 100, 100000))) << type;
}
} // namespace
} // namespace datatest

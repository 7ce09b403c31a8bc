// The task kinds: construction and upgrade, demolition of a fan building, scouting with and
// without an offer, signing (also of a candidate that a later scouting replaced) and training.
#include "CityTestSupport.h"

#include "data/CardData.h"

namespace datatest
{
namespace
{
// Starts city tasks on real buildings, finishes them at once and checks what they leave on the
// building, the player and the city. Scout runs a card search to its end and hands back the
// candidates. Sign only starts a signing, so a test can put something between its start and its
// finish. Both reach the task through its building with TaskOf, so the building has to stand
// first, and the tests begin with NewCity for that reason.
class TaskKinds : public CityDataTest
{
protected:
    // A finished scouting of the building; the candidates it left.
    const std::vector<CCardData*>& Scout(CBuildingData* scouting, bool premium = false)
    {
        CTaskData* search = TaskOf(scouting, CTaskDef::eTaskCardSearch);
        // A failure here is recorded without leaving the method: the ASSERT macros return without
        // a value, which a method with a result does not allow.
        EXPECT_TRUE(Start(search, premium));
        FinishNow(search);
        return Player().GetPlayerBaseCards();
    }
    // Starts the signing of a candidate.
    bool Sign(CBuildingData* scouting, const CCardData* candidate)
    {
        CTaskData* signing = TaskOf(scouting, CTaskDef::eTaskCardHire);
        auto* info = new CPromoteTaskData::SPTStartInfo();
        // The start info names the task and the card by data id. A definition id would not do for
        // the card, because a candidate can be a further copy of a card the player already owns.
        info->taskID = signing->GetDataID();
        info->cardID = candidate->GetDataID();
        return Tasks().InitTask(signing, info);
    }
};

TEST_F(TaskKinds, AConstructionRaisesBuildingAndTaskAndAnUpgradeKeepsTheBuildingWorking)
{
    NewCity();
    // The log has to exist before Build, or the events of the first construction would be missed
    // by the counts at the end.
    CCityEventLog events;
    CBuildingData* shop = Build(kShop);
    // GetTargetLevel is asked of the construction type, so the task is cast. The cast gives null
    // for a task of another kind, and the assertion stops the test before it is used.
    auto* construction = dynamic_cast<CConstructionTaskData*>(TaskOf(shop, CTaskDef::eTaskConstruction));
    ASSERT_NE(construction, nullptr);
    EXPECT_EQ(shop->GetConstructionState(), CBuildingData::eStateBuilding);
    EXPECT_EQ(construction->GetTargetLevel(), 1);
    FinishNow(construction);
    EXPECT_EQ(shop->GetLevel(), 1);
    EXPECT_EQ(construction->GetLevel(), 1);
    EXPECT_EQ(shop->GetConstructionState(), CBuildingData::eStateBuilt);
    // From here the level stays 1 while the target becomes 2. The level moves only when the task
    // finishes.
    ASSERT_TRUE(City().UpgradeBuilding(shop, false));
    EXPECT_EQ(shop->GetConstructionState(), CBuildingData::eStateUpgrading);
    EXPECT_TRUE(shop->IsOperational());
    EXPECT_EQ(construction->GetTargetLevel(), 2);
    EXPECT_EQ(events.Count("state"), 1) << "only states 2 and 3 are announced";
    // Finishing level 1 gave this one event. The upgrade has only started and adds none.
    EXPECT_EQ(events.Count("levelUp"), 1);
}

TEST_F(TaskKinds, AConstructionSavedMidUpgradeLoadsWithItsTargetLevel)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    CTaskData* construction = TaskOf(shop, CTaskDef::eTaskConstruction);
    ASSERT_TRUE(City().UpgradeBuilding(shop, false));
    FinishNow(construction); // building and task at level 2
    // The second upgrade is left running on purpose. The task is then at level 2 with target 3, so
    // a load that restored the plain level as the target would show.
    ASSERT_TRUE(City().UpgradeBuilding(shop, false));
    ASSERT_EQ(construction->GetLevel(), 2);
    // Only the id is carried over the reload. The task is looked up again through it and not
    // through the earlier pointer.
    const int id = construction->GetDataID();
    ReloadCity();
    auto* loaded = dynamic_cast<CConstructionTaskData*>(m_mgr->FindObjData<CTaskData>(m_user, id));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetTargetLevel(), 3);
}

TEST_F(TaskKinds, DemolishingAFanBuildingTakesBackTheFansOfItsLevels)
{
    NewCity();
    CBuildingData* fans = Built(kFans);
    fans->SetLevel(3);
    // The building and its construction task each hold a level, and setting one by hand does not
    // stand in for the other. The demolition time checked below counts the construction at level
    // 3, so both are raised.
    TaskOf(fans, CTaskDef::eTaskConstruction)->SetLevel(3);
    // Adding the difference brings the fans to exactly 1000, whatever number the new city began
    // with.
    Player().AddFans(1000 - Player().GetFans());
    CTaskData* demolition = TaskOf(fans, CTaskDef::eTaskDemolition);
    fans->StartDemolishing(false);
    ASSERT_TRUE(demolition->IsRunning());
    EXPECT_EQ(demolition->GetFinishTS() - demolition->GetStartTS(), 300 + 2400)
        << "\"demolitionBaseTime\" and the construction at level 3";
    EXPECT_EQ(fans->GetConstructionState(), CBuildingData::eStateDemolishing);
    // The id is read before the finish, because the building then leaves the city and can no
    // longer be found there.
    const int id = fans->GetDataID();
    FinishNow(demolition);
    // Each level gives back its own share: 100 for level 1, 200 for level 2 and 300 for level 3,
    // which leaves 400 of the 1000 fans.
    EXPECT_EQ(Player().GetFans(), 1000 - 100 - 200 - 300);
    EXPECT_EQ(City().GetBuildingDataByID(id), nullptr);
    // The demolished building is not simply gone: it moves to the removed buildings, where its
    // last state can still be read.
    ASSERT_EQ(City().GetRemovedBuildings().size(), 1u);
    EXPECT_EQ((*City().GetRemovedBuildings().begin())->GetConstructionState(), CBuildingData::eStateDemolished);
}

TEST_F(TaskKinds, ScoutingAtLevelOneNeverOffersACard)
{
    NewCity();
    CBuildingData* scouting = Built(kScouting);
    // The search is premium, so the level alone is what keeps the offer away.
    const std::vector<CCardData*>& candidates = Scout(scouting, true);
    EXPECT_EQ(candidates.size(), 1u) << "one card of category 0 at level 1";
    EXPECT_EQ(Player().GetOfferCard(), nullptr) << "premium, yet level 1";
    EXPECT_FALSE(Player().HasOfferNotice());
    EXPECT_TRUE(Player().GetCards().count(candidates[0]->GetDefID()) == 0) << "a candidate is not owned";
}

TEST_F(TaskKinds, APremiumScoutingWithNoCardsListedStillGivesOneCandidateAndAnOffer)
{
    NewCity();
    CBuildingData* scouting = Built(kScouting);
    // The level is set directly, without an upgrade, as only the scouting at that level matters
    // here.
    scouting->SetLevel(3); // lists no category-0 cards
    const std::vector<CCardData*>& candidates = Scout(scouting, true);
    ASSERT_EQ(candidates.size(), 1u);
    ASSERT_NE(Player().GetOfferCard(), nullptr) << "premium above level 1";
    EXPECT_EQ(Player().GetOfferCard()->GetCardDef()->GetCategory(), 1) << "the offer comes from the next category";
    EXPECT_TRUE(Player().HasOfferNotice());
}

TEST_F(TaskKinds, OneNewCardOfCategoryZeroSkipsOwnedDefinitionsWhileAnyIsLeft)
{
    NewCity();
    CBuildingData* scouting = Built(kScouting);
    // Every category-0 card but one is owned.
    const CCardDef* left = nullptr;
    // After this loop exactly one definition of the category is not owned. With A owned at the
    // start and B, C and D not, A is passed over, B is kept as the one left, and C and D are added
    // to the player.
    for (const CCardDef* def : Content().GetCardDefsByCategory(0))
    {
        if (Player().GetCard(def->GetID()) != nullptr)
            continue;
        if (left == nullptr)
            left = def;
        else
            Player().AddCard(def->GetID(), false);
    }
    ASSERT_NE(left, nullptr);
    // A single right pick could be chance, so the search is repeated. A candidate is not owned, so
    // the same definition is still the only free one in the next run.
    for (int run = 0; run < 3; ++run)
    {
        const std::vector<CCardData*>& candidates = Scout(scouting);
        ASSERT_EQ(candidates.size(), 1u);
        EXPECT_EQ(candidates[0]->GetDefID(), left->GetID()) << "run " << run;
    }
    // Owning the last one as well leaves no new card to find, and the search has to fall back on
    // an owned definition.
    Player().AddCard(left->GetID(), false);
    const std::vector<CCardData*>& fallback = Scout(scouting);
    ASSERT_EQ(fallback.size(), 1u) << "with all owned, any definition of the category";
    EXPECT_EQ(fallback[0]->GetCardDef()->GetCategory(), 0);
    EXPECT_GE(fallback[0]->GetCopyCounter(), 2) << "a further copy of the owned card";
}

TEST_F(TaskKinds, SigningACandidateAddsItAndDropsTheOthers)
{
    NewCity();
    CBuildingData* scouting = Built(kScouting);
    // The pointer is taken out of the list now, because the signing empties the candidates.
    CCardData* candidate = Scout(scouting)[0];
    const int defId = candidate->GetDefID();
    const int owned = static_cast<int>(Player().GetCards().size());
    ASSERT_TRUE(Sign(scouting, candidate));
    FinishNow(TaskOf(scouting, CTaskDef::eTaskCardHire));
    EXPECT_TRUE(Player().GetPlayerBaseCards().empty());
    ASSERT_NE(Player().GetCard(defId), nullptr);
    // There are two right outcomes. If the definition was new, the candidate itself becomes the
    // owned card and 10 cards become 11. If it was owned already, the earlier card stays under
    // that definition and the number stays 10.
    EXPECT_EQ(static_cast<int>(Player().GetCards().size()), owned + (Player().GetCard(defId) == candidate ? 1 : 0));
    EXPECT_EQ(Player().GetStats().pPromo, 1);
}

TEST_F(TaskKinds, ASigningWhoseCandidateAnotherScoutingReplacedIsAbortedNotSigned)
{
    NewCity();
    CBuildingData* scouting = Built(kScouting);
    CCardData* candidate = Scout(scouting)[0];
    ASSERT_TRUE(Sign(scouting, candidate));
    CTaskData* signing = TaskOf(scouting, CTaskDef::eTaskCardHire);
    // A premium scouting (area 7) finishes meanwhile and replaces the candidates.
    CBuildingData* other = Built(kScouting);
    Scout(other, true);
    // This is a copy and not a reference, so the comparison after the finish is made against the
    // cards as they were here. Cards and coins are both noted after the second scouting, which
    // keeps its effects out of the check.
    const auto cards = Player().GetCards();
    const int coins = Player().GetCoins();
    FinishNow(signing);
    // The task has ended although nothing was signed: an aborted signing does not stay behind as a
    // running one.
    EXPECT_FALSE(signing->IsRunning());
    EXPECT_EQ(Player().GetCards(), cards) << "no card was added";
    EXPECT_EQ(Player().GetCoins(), coins) << "and no reward paid";
    EXPECT_EQ(Player().GetStats().pPromo, 0);
}

TEST_F(TaskKinds, TrainingStopsAtTheSkillsMaximum)
{
    NewCity();
    CBuildingData* camp = Built(kCamp);
    CCardData* card = Player().AddCard(3002, false);
    ASSERT_NE(card, nullptr);
    CCardDef::SSkills skills = card->GetSkills();
    // The skill is 2 points below its maximum and the training asks for 5, so 78 + 5 = 83 has to
    // be cut to 80.
    skills.current[1] = 78;
    skills.maximum[1] = 80;
    card->SetSkills(skills);
    // One item and enough coins are given for a single start. The start uses up the item, which is
    // why the amount is 0 afterwards.
    Player().AddItems(110, 1, -1, "");
    Player().AddCoins(1000, -1, "");
    auto* training = dynamic_cast<CTrainingTaskData*>(TaskOf(camp, CTaskDef::eTaskTraining));
    ASSERT_NE(training, nullptr);
    auto* info = new CTrainingTaskData::TTTDStartInfo();
    info->taskID = training->GetDataID();
    info->cardID = card->GetDataID();
    info->skillID = 1;
    info->increment = 5;
    ASSERT_TRUE(training->CanStart(info));
    // Read just before the start, so the difference below is the price of the start alone.
    const int coins = Player().GetCoins();
    ASSERT_TRUE(Tasks().InitTask(training, info));
    EXPECT_EQ(Player().GetCoins(), coins - 100) << "the first step's price for the card's category";
    EXPECT_EQ(Player().GetItemAmount(110), 0);
    EXPECT_EQ(training->GetFinishTS() - training->GetStartTS(), 300);
    EXPECT_EQ(card->GetTrainingTaskID(), training->GetDataID());
    CTrainingTaskData::TTTDStartInfo again;
    again.cardID = card->GetDataID();
    // Another skill than the one in training is asked for, so the refusal cannot come from that
    // skill's maximum.
    again.skillID = 0;
    EXPECT_FALSE(training->CanStart(&again)) << "a running training cannot start again";
    FinishNow(training);
    EXPECT_EQ(card->GetSkill(1), 80);
    // The step counts in full, although only 2 of its 5 points fitted under the maximum.
    EXPECT_EQ(card->GetStepTrained(1), 1);
    // The finish has to release the card: -1 stands for no training.
    EXPECT_EQ(card->GetTrainingTaskID(), -1);
}
} // namespace
} // namespace datatest

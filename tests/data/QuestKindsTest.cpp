// What the quest kinds count: items got or used, matches counted from the whole history or from
// the quest's start, league wins by category, seconds saved, cards of a category, tasks by type
// and moment, the buildings of a construction started and their researches. Each quest is made on its own from a
// definition of this file's table (none of them is ever a root quest of the book).
#include "CityTestSupport.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/QuestData.h"
#include "data/QuestMgrData.h"

#include <memory>
#include <string>

namespace datatest
{
namespace
{
// Quest definitions of one kind each; the level precondition keeps them out of the book unless
// another is given.
std::string QuestDef(int id, int kind, const std::string& requisites, const std::string& precond = "\"lvl\": 99")
{
    // Both requisites and precond are pasted between braces as they are, so they must be
    // comma-separated JSON members without braces of their own. A precond that is passed in
    // replaces the default completely, including its level of 99.
    return "{\"ID\": " + std::to_string(id) + ", \"label\": \"q" + std::to_string(id) +
           "\", \"parentID\": 0, \"name\": \"##IDS_Q##\", \"desc\": \"##IDS_Q_DESC##\", \"title\": \"##IDS_QUEST_TITLE##\", "
           "\"catId\": 3, \"type\": " +
           std::to_string(kind) +
           ", \"graphic\": \"grpEsp_q.png\", \"cstate\": 1, \"priority\": 5, \"fType\": 0, \"precond\": {" +
           precond + "}, \"requisites\": {" +
           requisites + "}, \"rewards\": {\"coins\": 10, \"xp\": 1, \"items\": []}}";
}

// Except in the last test, the quests are not in any list of the book, so each test calls Update()
// on them directly and completion moves them nowhere.
class QuestKindsTest : public CityDataTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Some rows differ in one field to isolate it: 9401 and 9402 in "adType" (0 counts what
        // was got, 2 what was used), 9403 and 9404 in "qType" (1 counts the whole history, 0 from
        // the start). Rows 9420 to 9422 bring their own preconditions, so the book can make them.
        const std::string quests =
            "[" + QuestDef(9401, 2, "\"itemId\": 137, \"adType\": 0, \"quantity\": 5") + "," +
            QuestDef(9402, 2, "\"itemId\": 137, \"adType\": 2, \"quantity\": 5") + "," +
            QuestDef(9403, 3, "\"compType\": 1, \"matchCond\": 0, \"qType\": 1, \"quantity\": 10") + "," +
            QuestDef(9404, 3, "\"compType\": 1, \"matchCond\": 0, \"qType\": 0, \"quantity\": 10") + "," +
            QuestDef(9405, 4, "\"compType\": 1, \"matchCond\": 2, \"qType\": 1, \"cardCat\": 1, \"quantity\": 5") + "," +
            QuestDef(9407, 5, "\"qType\": 1, \"quantity\": 600") + "," +
            QuestDef(9408, 8, "\"cardCat\": 0, \"quantity\": -1") + "," +
            QuestDef(9409, 1, "\"taskType\": 6, \"cType\": 1, \"qType\": 1, \"quantity\": 3") + "," +
            QuestDef(9410, 6, "\"building\": 1006, \"lvl\": 1, \"quantity\": 1") + "," +
            QuestDef(9411, 1, "\"taskId\": 2001, \"quantity\": 2") + "," +
            QuestDef(9420, 10, "\"screenId\": 5, \"quantity\": 1", "\"bId\": 1002, \"blvl\": 1") + "," +
            QuestDef(9421, 10, "\"screenId\": 5, \"quantity\": 1", "\"tId\": 9, \"tLvl\": 1") + "," +
            QuestDef(9422, 10, "\"screenId\": 5, \"quantity\": 1", "\"lCat\": 3") + "]";
        return {{"Quests.json", quests}};
    }

    std::unique_ptr<CQuestData> Make(int defId, int kind)
    {
        // The test owns the quest from here on. The kind has to match the "type" in the
        // definition's row. EXPECT is used because ASSERT cannot return from a function with a
        // value, so after a failure the caller still receives null.
        std::unique_ptr<CQuestData> quest(City().GetQuestMgrData()->CreateQuestFromType(defId, kind));
        EXPECT_NE(quest, nullptr) << defId;
        return quest;
    }
};

TEST_F(QuestKindsTest, ItemQuestsCountWhatWasGotOrUsedOfTheirItemOnly)
{
    NewCity();
    auto got = Make(9401, CQuestDef::eQuestItem);
    auto used = Make(9402, CQuestDef::eQuestItem);
    const struct
    {
        int item, amount;
        bool added;
        int got, used;
    } steps[] = {
        {137, 3, true, 3, 0},
        {137, 2, false, 3, 2},
        {120, 4, true, 3, 2}, // another item
        {137, 1, true, 4, 2},
    };
    for (const auto& s : steps)
    {
        const CItemsQuestData::SHIQDupdateInfo record(s.item, s.amount, s.added);
        got->Update(&record);
        used->Update(&record);
        EXPECT_EQ(got->GetAmount(), s.got) << s.item << " " << s.amount;
        EXPECT_EQ(used->GetAmount(), s.used) << s.item << " " << s.amount;
    }
    got->Update(nullptr);
    EXPECT_EQ(got->GetAmount(), 4) << "no record, no change";
}

TEST_F(QuestKindsTest, AMatchQuestCountsTheWholeHistoryOrOnlyWhatFollowsItsStart)
{
    NewCity();
    // Set before the quests are made, because a quest that counts from its start notes the
    // statistic at creation: later 5 played less 4 gives 1, while the history quest shows all 5.
    Player().GetStats().MLPlayed = 4;
    auto history = Make(9403, CQuestDef::eQuestMatch);
    auto fromNow = Make(9404, CQuestDef::eQuestMatch);
    EXPECT_EQ(fromNow->GetAmount(), 0);
    // The match finish counts the match before the quests hear of it.
    Player().GetStats().MLPlayed = 5;
    CMatchQuestData::SPMUpdateInfo league;
    league.competition = 1;
    history->Update(&league);
    fromNow->Update(&league);
    EXPECT_EQ(history->GetAmount(), 5);
    EXPECT_EQ(fromNow->GetAmount(), 1);
    CMatchQuestData::SPMUpdateInfo challenge;
    challenge.competition = 0;
    // The other competition's statistic is raised as well, so a quest that read the wrong counter,
    // or added the two, would no longer show 1.
    Player().GetStats().MCPlayed = 9;
    fromNow->Update(&challenge);
    EXPECT_EQ(fromNow->GetAmount(), 1) << "another competition";
}

TEST_F(QuestKindsTest, ALeagueWinsQuestStartsFromItsCategorysWinsAndCountsOnlyThem)
{
    NewCity();
    Player().GetStats().brzLegWin = 2;
    auto quest = Make(9405, CQuestDef::eQuestCompetition);
    EXPECT_EQ(quest->GetAmount(), 2) << "the bronze leagues won so far";
    const struct
    {
        // The three values are result, competition and league category. Each refused step differs
        // from the counted {2, 1, 1} in exactly one of them.
        CCompetitionQuestData::SCCQInitInfo record;
        int amount;
    } steps[] = {
        {{2, 1, 1}, 3},
        {{2, 1, 2}, 3}, // another category
        {{1, 1, 1}, 3}, // a draw
        {{2, 2, 1}, 3}, // a duel
        {{2, 1, 1}, 4},
    };
    for (const auto& s : steps)
    {
        quest->Update(&s.record);
        // brzLegWin stays at 2 throughout, so the rise to 3 and 4 comes from the records: this
        // quest reads the statistic once, at creation, and then adds one for each match that fits.
        EXPECT_EQ(quest->GetAmount(), s.amount) << s.record.result << " " << s.record.competition << " "
                                                << s.record.leagueCategory;
    }
}

TEST_F(QuestKindsTest, SecondsSavedAddToTheSavedSoFar)
{
    NewCity();
    Player().GetStats().accsecs = 120;
    auto quest = Make(9407, CQuestDef::eQuestAcceleration);
    EXPECT_EQ(quest->GetAmount(), 120);
    const CAcelTimeQuestData::SATQInitInfo record(60);
    quest->Update(&record);
    // The starting 120 plus the record's 60. The statistic itself is not raised here, so the
    // seconds must come from the record.
    EXPECT_EQ(quest->GetAmount(), 180);
}

TEST_F(QuestKindsTest, ACardsQuestWithoutAQuantityAsksForTheWholeCategory)
{
    NewCity();
    auto quest = Make(9408, CQuestDef::eQuestCards);
    const size_t defs = CGameContentMgr::GetInstance()->GetCardDefsByCategory(0).size();
    // With an empty category the comparison of the goal would hold as 0 == 0 and prove nothing.
    ASSERT_GT(defs, 0u);
    EXPECT_EQ(quest->GetGoal(), static_cast<int>(defs));
    int owned = 0;
    // The expected amount is counted independently from the player's cards, leaving out those
    // without a definition. The quest has had no update, so it must have counted at creation.
    for (const auto& card : Player().GetCards())
        owned += card.second->GetCardDef() != nullptr && card.second->GetCardDef()->GetCategory() == 0 ? 1 : 0;
    EXPECT_EQ(quest->GetAmount(), owned);
}

TEST_F(QuestKindsTest, ATaskTypeQuestCountsFinishedTasksOfItsType)
{
    NewCity();
    Player().GetStats().pSearch = 1;
    auto quest = Make(9409, CQuestDef::eQuestTask);
    EXPECT_EQ(quest->GetAmount(), 1) << "the searches finished so far";
    const struct
    {
        // Moment 1 is a finished task and 0 a started one. Tasks 2007 and 2022 both count because
        // the quest goes by the task's type and not by its id: 1 from the statistic plus these two
        // reaches the goal of 3.
        int task, moment, amount;
    } steps[] = {
        {2007, 1, 2},
        {2007, 0, 2}, // started, not finished
        {2005, 1, 2}, // a training
        {2022, 1, 3}, // another building's search
    };
    for (const auto& s : steps)
    {
        const CTaskQuestData::SHTUpdateInfo record(s.task, s.moment);
        quest->Update(&record);
        EXPECT_EQ(quest->GetAmount(), s.amount) << s.task << " " << s.moment;
    }
    EXPECT_TRUE(quest->IsCompleted());
    const CTaskQuestData::SHTUpdateInfo more(2007, 1);
    quest->Update(&more);
    // The book is not involved here, so it is the quest itself that ignores records once it has
    // completed.
    EXPECT_EQ(quest->GetAmount(), 3) << "a completed task quest stops counting";
}

TEST_F(QuestKindsTest, AConstructionQuestCountsTheBuildingsStartedAndAResearchQuestTheirLevels)
{
    NewCity();
    auto shops = Make(9411, CQuestDef::eQuestTask);
    EXPECT_EQ(shops->GetAmount(), 0);
    // Build leaves the construction running, while Built further down returns a finished building.
    // Both count, which takes the amount from 0 to 1 and then to the goal of 2.
    Build(kShop); // its first construction runs
    const CTaskQuestData::SHTUpdateInfo started(2001, -1);
    shops->Update(&started);
    EXPECT_EQ(shops->GetAmount(), 1) << "the shop whose construction started counts";
    Built(kShop);
    shops->Update(&started);
    EXPECT_EQ(shops->GetAmount(), 2);
    EXPECT_TRUE(shops->IsCompleted());

    CBuildingData* lab = Built(kLab);
    auto research = Make(9410, CQuestDef::eQuestBuildingResearch);
    EXPECT_EQ(research->GetGoal(), 1) << "the lab's one research";
    EXPECT_EQ(research->GetAmount(), 0);
    TaskOf(lab, CTaskDef::eTaskResearch)->SetLevel(1);
    // No record is needed: the research quest reads the levels from the buildings again at each
    // update, where an item quest ignores a null record.
    research->Update(nullptr);
    EXPECT_EQ(research->GetAmount(), 1);
    EXPECT_TRUE(research->IsCompleted());
}
// A root quest waits for its preconditions: a building of a definition at a level, a research
// level, the league's category; the next look at the root quests after the change makes it.
TEST_F(QuestKindsTest, RootQuestsWaitForTheirBuildingResearchAndLeaguePreconditions)
{
    NewCity();
    CQuestMgrData& book = *City().GetQuestMgrData();
    // Checked first, so that a quest found later was made by the change before it and not by
    // NewCity().
    for (int id : {9420, 9421, 9422})
        EXPECT_EQ(book.GetActiveQuestByQuestDefId(id), nullptr) << id;
    Built(kShop);
    // The book is asked explicitly after each change, and only the quest whose condition has just
    // been met may appear: 9420 after the shop, 9421 after the research.
    book.CheckRootQuests();
    EXPECT_NE(book.GetActiveQuestByQuestDefId(9420), nullptr) << "a shop of level 1 stands";
    EXPECT_EQ(book.GetActiveQuestByQuestDefId(9421), nullptr);
    TaskOf(Built(kLab), CTaskDef::eTaskResearch)->SetLevel(1);
    book.CheckRootQuests();
    EXPECT_NE(book.GetActiveQuestByQuestDefId(9421), nullptr) << "research 9 at level 1";
    EXPECT_EQ(book.GetActiveQuestByQuestDefId(9422), nullptr) << "the player's league is of another category";
    // The conditions of 9420 still hold, so another look could make it a second time. The lists
    // are counted by hand because a lookup by id would return one quest even if there were two.
    book.CheckRootQuests();
    int made = 0;
    for (const auto& category : book.GetActiveQuests())
        for (const CQuestData* quest : category.second)
            made += quest->GetDefID() == 9420 ? 1 : 0;
    EXPECT_EQ(made, 1) << "made once";
}
} // namespace
} // namespace datatest

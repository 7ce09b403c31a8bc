// The quest book: what each quest kind counts, the list order, which quests are created and
// how they complete and are collected, the daily set's states and day boundary, the achievement
// bookkeeping, the quest commands and the quest manager's event table and what it filters out
// (copies of owned cards, safety boxes); saves of all of it.
// Tables: tests/fixtures/data/quests (a tree 9001 → 9002, 9003; kinds 2, 3, 13, 14 beside it;
// achievement quests 91xx; a daily set 9301 of four quests 92xx for tier 1).
#include "CityTestSupport.h"

#include "content/GuideDefs.h"
#include "content/ItemDefs.h"
#include "data/AchievementMgrData.h"
#include "data/QuestMgrData.h"
#include "logic/GameCmdMgr.h"
#include "logic/QuestMgr.h"
#include "logic/commands/GameCmdQuests.h"
#include "data/CityServices.h"
#include "support/LogCapture.h"
#include "support/TablesContent.h"

#include <cjson/cJSON.h>

#include <algorithm>

namespace datatest
{
namespace
{
// Tests drive the book in three ways: straight through Book(), through commands with Modify() and
// Run(), or through Manager() for what the quest manager filters and reports. The first two never
// create a manager, so only the tests that call Manager() have its event links running.
class QuestBookTest : public CityDataTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("data/quests", {"Quests.json", "DailyQuests.json", "Achiev.json"});
    }
    void SetUp() override
    {
        // The base class is set up first and torn down last, so the commands and the manager only
        // run inside the lifetime of what CityDataTest provides.
        CityDataTest::SetUp();
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
    }
    void TearDown() override
    {
        // The manager was initialised with a pointer to the book, so it goes before the commands
        // end and before the base class tears down. Deleting a null pointer is harmless, which
        // covers tests that never called Manager().
        delete m_manager;
        m_manager = nullptr;
        m_commands.End();
        CityDataTest::TearDown();
    }

    // The book is looked up through City() on every call instead of being kept. A test that
    // reloads the city therefore has to take a new reference, since an old one belongs to the city
    // from before the reload.
    CQuestMgrData& Book() { return *City().GetQuestMgrData(); }
    CQuestData* Active(int defId) { return Book().GetActiveQuestByQuestDefId(defId); }
    bool Completed(int defId) { return Book()._IsCompleted(defId); }
    // A quest manager over the book, linked to the game's events.
    CQuestMgr& Manager()
    {
        // Created at the first call, so a test picks the moment from which the manager listens.
        // Whatever happened before that, such as quests completed inside NewCity(), reaches the
        // book but not the manager.
        if (m_manager == nullptr)
        {
            m_manager = new CQuestMgr();
            m_manager->Init(CGameObject::TInitInfoBase(nullptr, &Book()));
        }
        return *m_manager;
    }
    template <typename T> bool Run(const CGameCommand::TInitInfoBase& info)
    {
        CGameCommand::TResult* result = m_commands.RunCommand<T>(info);
        // The outcome is copied before Update() lets the command manager move on, so the result
        // pointer is not read after that.
        const bool ok = !result->IsFailed();
        m_commands.Update();
        return ok;
    }
    // Visiting and collecting need only the data id of one quest. An update addresses a whole kind
    // instead, which is why it can pass -1 as the id and fill in the kind.
    bool Modify(int operation, int dataId, int kind = 0, const CQuestData::SUpdateInfo* record = nullptr)
    {
        CGameCmdModifyQuest::SCQInitInfo info;
        info.operation = operation;
        info.questDataId = dataId;
        info.questType = kind;
        info.update = record;
        return Run<CGameCmdModifyQuest>(info);
    }
    void Visit(int screen)
    {
        // The record lives on the stack and is passed by address, so it only has to last for this
        // one call. The update goes directly to the book, with neither a command nor the manager
        // in between.
        const CVisitScreenQuestData::TVSQInitInfo record(screen);
        Book().UpdateActiveQuest(CQuestDef::eQuestScreenVisit, &record, false);
    }
    static std::string SaveText(const IStorableObject& object)
    {
        // The object is written through the snapshot handler and printed without whitespace, so
        // tests can search for exact fragments such as "amount":1. The text is copied into a
        // string before cJSON_free releases the buffer; a failed print gives an empty string.
        CDataSnapshot::CObjectItemHandler handler(object);
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        std::string out = text != nullptr ? text : "";
        cJSON_free(text);
        return out;
    }
    std::vector<int> CompletedIds()
    {
        // The ids keep the order of the book's own list, so a comparison also checks which quest
        // completed first.
        std::vector<int> ids;
        for (const CQuestData* quest : Book().GetCompletedQuests())
            ids.push_back(quest->GetDefID());
        return ids;
    }

    CGameCmdMgr m_commands;
    CQuestMgr* m_manager = nullptr;
};

// --- Kinds --------------------------------------------------------------------------------

struct SOrderCase
{
    // The first three are the inputs of ListOrder and the last is the expected position value.
    int priority, amount, goal, order;
};

class QuestListOrder : public ::testing::TestWithParam<SOrderCase>
{
};

TEST_P(QuestListOrder, MovesUpByHowFarTheQuestHasCome)
{
    // Progress takes up to half off the priority: 100 at 1 of 2 gives 75, 10 at 2 of 2 gives 5,
    // and 90 with nothing done stays 90. Priorities 10 and 9 both land on 7 at half way, which
    // pins the rounding as well.
    const SOrderCase& c = GetParam();
    EXPECT_EQ(CQuestData::ListOrder(c.priority, c.amount, c.goal), c.order);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestListOrder,
                         ::testing::Values(SOrderCase{10, 1, 2, 7}, SOrderCase{9, 1, 2, 7}, SOrderCase{100, 1, 2, 75},
                                           SOrderCase{90, 0, 5, 90}, SOrderCase{10, 2, 2, 5},
                                           // A goal of 0 or less counts as done instead of dividing by it.
                                           SOrderCase{10, 0, 0, 5}, SOrderCase{10, 3, -1, 5}));

TEST_F(QuestBookTest, EachKindCountsOnlyItsOwnRecords)
{
    NewCity();
    struct SCase
    {
        int defId;
        int kind;
        // Held by the base class so that one table can mix records of several kinds; a null
        // pointer stands for an update without a record.
        std::unique_ptr<CQuestData::SUpdateInfo> record;
        int amountAfter;
    };
    // 9002 line-up (team, 2), 9005 is not made (level 5), 9009 loans (Counter).
    ASSERT_NE(Active(9001), nullptr);
    // 9002 is a child of 9001 and exists only once 9001 has completed, so this visit has to come
    // before any line-up case.
    Visit(0);
    ASSERT_NE(Active(9002), nullptr);
    std::vector<SCase> cases;
    // The cases run in order on the same quest, so amountAfter is a running total: the bench
    // record (1) leaves 0, the team record (0) makes it 1, and the null and foreign records keep
    // it at 1. The goal is 2, so 9002 stays active throughout.
    cases.push_back({9002, CQuestDef::eQuestLineUp, std::make_unique<CLineUpQuestData::TLUQInitInfo>(1), 0});
    cases.push_back({9002, CQuestDef::eQuestLineUp, std::make_unique<CLineUpQuestData::TLUQInitInfo>(0), 1});
    cases.push_back({9002, CQuestDef::eQuestLineUp, nullptr, 1});
    // A record of another kind's class is not this kind's.
    cases.push_back({9002, CQuestDef::eQuestLineUp, std::make_unique<CChangeStrategyQuestData::TCSQInitInfo>(0), 1});
    cases.push_back({9007, CQuestDef::eQuestMatch, nullptr, 0});
    for (const SCase& c : cases)
    {
        Book().UpdateActiveQuest(c.kind, c.record.get(), false);
        // Looked up again after each update, because a quest that completes leaves the active list
        // and a pointer kept from before would hide that.
        const CQuestData* quest = Active(c.defId);
        ASSERT_NE(quest, nullptr) << c.defId;
        EXPECT_EQ(quest->GetAmount(), c.amountAfter) << c.defId;
    }
    EXPECT_EQ(Active(9005), nullptr) << "below the precondition's level";
    EXPECT_EQ(Active(9006), nullptr) << "deprecated";
}

TEST_F(QuestBookTest, WinStreakBreaksOnADrawOfItsCompetitionOnly)
{
    NewCity();
    struct SStep
    {
        int competition, result, amount;
    };
    // Result 2 is a win and 1 a draw. Two wins in competition 1 give 1 and 2, a draw in
    // competition 2 leaves the 2 alone, a draw in competition 1 drops it to 0, and the next win
    // starts again at 1.
    const SStep steps[] = {{1, 2, 1}, {1, 2, 2}, {2, 1, 2}, {1, 1, 0}, {1, 2, 1}};
    for (const SStep& step : steps)
    {
        // The league statistic moves as the match commands move it.
        if (step.competition == 1 && step.result == 2)
            ++Player().GetStats().MLWIN;
        CMatchQuestData::SPMUpdateInfo record;
        record.competition = step.competition;
        record.result = step.result;
        Book().UpdateActiveQuest(CQuestDef::eQuestMatch, &record, false);
        ASSERT_NE(Active(9007), nullptr);
        // By the last step MLWIN has risen by 3 while the amount is 1, so the streak cannot be a
        // plain copy of the league statistic.
        EXPECT_EQ(Active(9007)->GetAmount(), step.amount);
    }
}

TEST_F(QuestBookTest, AHardChallengeCountsOnceAndSurvivesASave)
{
    NewCity();
    // The second 501 must not add to the amount, so it is still 1 after two wins. Only the
    // different challenge 502 brings the quest to completion.
    for (int challenge : {501, 501, 502})
    {
        CMatchQuestData::SPMUpdateInfo record;
        record.competition = 0;
        record.result = 2;
        record.challengeId = challenge;
        Book().UpdateActiveQuest(CQuestDef::eQuestMatch, &record, false);
        // The active quest is inspected only for 501, since after 502 it has completed and
        // Active(9008) no longer finds it.
        if (challenge == 501)
        {
            ASSERT_NE(Active(9008), nullptr);
            EXPECT_EQ(Active(9008)->GetAmount(), 1);
            // The ids already counted are saved next to the amount. Without them a loaded quest
            // could not tell a repeat of 501 from a new challenge.
            const std::string text = SaveText(*Active(9008));
            EXPECT_NE(text.find("\"chalIds\":[501]"), std::string::npos) << text;
            EXPECT_NE(text.find("\"amount\":1"), std::string::npos) << text;
        }
    }
    EXPECT_TRUE(Completed(9008));
}

TEST_F(QuestBookTest, StoreItemsQuestAlreadyMetCompletesAtCreation)
{
    NewCity();
    // The new player starts with 10 tickets: a "STORE" quest of 5 reads the stock.
    ASSERT_GE(Player().GetItemAmount(102), 5);
    // No update is sent here: the quest meets its goal while NewCity() creates it. The check on
    // the stock above keeps a change of the starting tickets from looking like a quest failure.
    EXPECT_TRUE(Completed(9004));
    EXPECT_EQ(Active(9004), nullptr);
}

TEST_F(QuestBookTest, LoanQuestCountsFromItsStartingStatistic)
{
    NewCity();
    // Loans before the quest started do not count.
    Player().GetStats().SetPlayerLoans(1, 4);
    CQuestData* quest = Active(9009);
    ASSERT_NE(quest, nullptr);
    const int start = dynamic_cast<CPlayerLoanQuestData*>(quest)->GetInitialAmount();
    EXPECT_EQ(start, 0);
    // The statistic already holds 4 loans at this point, yet the amount stays 0: without a record
    // the quest does not even recount.
    Book().UpdateActiveQuest(CQuestDef::eQuestLoans, nullptr, false);
    EXPECT_EQ(quest->GetAmount(), 0) << "a null record changes nothing";
    Player().GetStats().SetPlayerLoans(2, 1);
    const CPlayerLoanQuestData::TQuestUpdateInfo loan(CPlayerLoanQuestData::eKindLoan, 2);
    Book().UpdateActiveQuest(CQuestDef::eQuestLoans, &loan, false);
    // One loan record arrives but the amount jumps to 5, because it is worked out from the
    // statistics: 4 and 1 from the two SetPlayerLoans calls, less the starting value of 0.
    EXPECT_EQ(quest->GetAmount(), 5);
    const CPlayerLoanQuestData::TQuestUpdateInfo hire(CPlayerLoanQuestData::eKindHire, 2);
    Book().UpdateActiveQuest(CQuestDef::eQuestLoans, &hire, false);
    EXPECT_EQ(quest->GetAmount(), 5) << "a hire is not a loan";
}

// --- The book -----------------------------------------------------------------------------

TEST_F(QuestBookTest, CompletionOpensChildrenAtTheirStateAndCollectionPays)
{
    NewCity();
    CPlayerEventLog events;
    std::vector<std::string> order;
    TVexaEvent<const CQuestData>::TLink completed;
    struct CListener
    {
        void On(const CQuestData* q) { out->push_back("completed " + std::to_string(q->GetDefID())); }
        std::vector<std::string>* out;
    } listener{&order};
    // Linked after NewCity(), so the completion of 9004 at creation is not in the list and the
    // visit below must produce exactly one entry.
    completed.Link(CQuestMgrData::m_sEvents.questCompleted, &listener, &CListener::On);
    Visit(0);
    EXPECT_EQ(order, std::vector<std::string>{"completed 9001"});
    EXPECT_NE(Active(9002), nullptr) << "cstate 1: the children open at completion";
    EXPECT_NE(Active(9003), nullptr);
    EXPECT_EQ(CompletedIds(), (std::vector<int>{9004, 9001}));
    // 9004 (completed at creation) has cstate 2: its child opens at its collection.
    EXPECT_EQ(Active(9010), nullptr);
    // The front of the list is 9004, the quest that completed first. Collecting it removes it,
    // which is why the front taken further down is 9001.
    ASSERT_TRUE(Modify(CGameCmdModifyQuest::eCollect, Book().GetCompletedQuests().front()->GetDataID()));
    EXPECT_NE(Active(9010), nullptr);

    // Both stocks are read after 9004 has been collected, so the differences checked below are the
    // reward of 9001 alone.
    const int coins = Player().GetItemAmount(100);
    const int travel = Player().GetItemAmount(129);
    CQuestData* quest = Book().GetCompletedQuests().front();
    // A quest that is still running is refused and pays nothing; the amounts compared after the
    // next collection would show it otherwise.
    EXPECT_FALSE(Modify(CGameCmdModifyQuest::eCollect, Active(9002)->GetDataID())) << "not completed";
    ASSERT_TRUE(Modify(CGameCmdModifyQuest::eCollect, quest->GetDataID()));
    EXPECT_EQ(Player().GetItemAmount(100), coins + 150);
    EXPECT_EQ(Player().GetItemAmount(129), travel + 3);
    EXPECT_TRUE(Book()._IsCollected(9001));
    EXPECT_TRUE(Book().GetCompletedQuests().empty());
    // Items in ascending id order: tickets (102) before travel points (129).
    std::vector<std::string> added;
    for (const std::string& e : events.m_events)
        if (e.rfind("itemsAdded", 0) == 0)
            added.push_back(e);
    // The log also holds additions from earlier steps, so only its last two entries are compared.
    // This size check keeps the index size() - 2 in range.
    ASSERT_GE(added.size(), 3u);
    EXPECT_EQ(added[added.size() - 2], "itemsAdded 2");
    EXPECT_EQ(added.back(), "itemsAdded 3");
    // A collected root is never made again.
    Book().CheckRootQuests();
    EXPECT_EQ(Active(9001), nullptr);
}

TEST_F(QuestBookTest, CommandsRefuseWhatTheyCannotDo)
{
    NewCity();
    EXPECT_FALSE(Modify(CGameCmdModifyQuest::eVisit, 987654)) << "visit of a quest that does not exist";
    EXPECT_FALSE(Modify(CGameCmdModifyQuest::eCollect, 987654));
    // An update that finds no quest of its kind succeeds without doing anything, unlike a visit or
    // a collection, which names one quest and fails when it is missing.
    EXPECT_TRUE(Modify(CGameCmdModifyQuest::eUpdate, -1, CQuestDef::eQuestStars)) << "no quest of the kind";
    CQuestData* quest = Active(9001);
    ASSERT_NE(quest, nullptr);
    // Set by hand so that the visit has a mark to clear, whatever state the quest was created in.
    quest->SetNew(true);
    EXPECT_TRUE(Modify(CGameCmdModifyQuest::eVisit, quest->GetDataID()));
    EXPECT_FALSE(quest->IsNew());
}

TEST_F(QuestBookTest, ActiveCompletedCollectedAndDailyQuestsSurviveASave)
{
    NewCity();
    Visit(0); // 9001 completed, 9002 opens
    const CLineUpQuestData::TLUQInitInfo team(0);
    // Leaves 9002 at 1 of 2, so the save holds a quest with partial progress beside completed and
    // daily ones.
    Book().UpdateActiveQuest(CQuestDef::eQuestLineUp, &team, false);
    Book().CreateDailyQuest(9301);
    ASSERT_NE(Book().GetDailyQuest(), nullptr);
    Visit(6); // daily 9202
    const std::string before = SaveText(Book());
    for (const char* key : {"\"activeQuests\"", "\"completedQuests\"", "\"daily\"", "\"achievMgr\""})
        EXPECT_NE(before.find(key), std::string::npos) << key;

    // From here on the test reads the book of the returned city; references into the previous one
    // are not used again.
    CCityData& city = ReloadCity();
    CQuestMgrData& book = *city.GetQuestMgrData();
    // Saving, loading and saving again must give the same text, which catches a field that is
    // written but not read back, or a list whose order changes on the way.
    EXPECT_EQ(SaveText(book), before);
    ASSERT_NE(book.GetActiveQuestByQuestDefId(9002), nullptr);
    EXPECT_EQ(book.GetActiveQuestByQuestDefId(9002)->GetAmount(), 1) << "a load keeps the amount";
    EXPECT_EQ(book.GetActiveQuestByQuestDefId(9002)->GetGoal(), 2) << "and derives the goal again";
    ASSERT_NE(book.GetDailyQuest(), nullptr);
    EXPECT_EQ(book.GetDailyQuest()->GetCompletedCount(), 2) << "9202 done, 9204 (goal 0) done at creation";
    EXPECT_EQ(book.GetDailyQuest()->GetPendingQuests().size(), 2u);

    // Collected ids travel too.
    ASSERT_TRUE(Modify(CGameCmdModifyQuest::eCollect, book.GetCompletedQuests().back()->GetDataID()));
    CQuestMgrData& again = *ReloadCity().GetQuestMgrData();
    EXPECT_TRUE(again._IsCollected(9001));
}

TEST_F(QuestBookTest, ALoadDropsBrokenAndDeprecatedQuestsAndCompletesFinishedOnes)
{
    NewCity();
    CCityData& city = City();
    // The saved tree of the city's book is edited in place and then loaded into a second book, so
    // the city itself stays as it was. 9002 is not active yet in a new city, so whatever the
    // second book knows of it comes from the rows added here.
    CDataSnapshot::CObjectItemHandler handler(*city.GetQuestMgrData());
    cJSON* node = handler.GetNode();
    cJSON* active = cJSON_GetObjectItem(node, "activeQuests");
    ASSERT_TRUE(cJSON_IsArray(active));
    cJSON_AddItemToArray(active, cJSON_CreateString("not a quest"));
    cJSON_AddItemToArray(active, cJSON_Parse(R"({"OBJTYPE":119,"dataID":77001,"defID":9006})"));
    cJSON_AddItemToArray(active, cJSON_Parse(R"({"OBJTYPE":119,"dataID":77002,"defID":123456})"));
    cJSON_AddItemToArray(active, cJSON_Parse(R"({"OBJTYPE":120,"dataID":77003,"defID":9002,"state":1,"amount":2})"));
    cJSON_AddItemToArray(active, cJSON_Parse(R"({"OBJTYPE":3,"dataID":77004,"defID":9002})"));
    // Capturing starts before the load, because that is when the messages are written.
    testsupport::LogCapture log;
    CQuestMgrData book;
    book.LoadFromSnapshot(handler);
    EXPECT_EQ(book.GetActiveQuestByQuestDefId(9006), nullptr);
    EXPECT_TRUE(book._IsCompleted(9002)) << "a completed quest in the active list goes through completion";
    EXPECT_GE(log.Count("Invalid quest data detected!"), 2);
    // This book is a local object outside the city, so the test ends it itself.
    book.End();
}

// --- Daily set ----------------------------------------------------------------------------

TEST_F(QuestBookTest, DailySetGoesFromRunningToDoneToCollected)
{
    NewCity();
    Book().CreateDailyQuest(9301);
    CDailyQuestData* daily = Book().GetDailyQuest();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->GetState(), 0);
    // Of the set's four quests, 9204 has a goal of 0 and is done at once. The visit, the bench and
    // the 60 seconds below complete the other three one at a time, and the state moves to 1 only
    // with the last.
    EXPECT_EQ(daily->GetCompletedCount(), 1) << "the goal-0 quest completes at its first update";
    Visit(6);
    const CLineUpQuestData::TLUQInitInfo bench(1);
    Book().UpdateActiveQuest(CQuestDef::eQuestLineUp, &bench, false);
    EXPECT_EQ(daily->GetState(), 0);
    const CAcelTimeQuestData::SATQInitInfo speed(60);
    Book().UpdateActiveQuest(CQuestDef::eQuestAcceleration, &speed, false);
    EXPECT_EQ(daily->GetState(), 1);
    // The counter covers both places: the 4 done quests of the set and the book's own completed
    // list, here whatever NewCity() completed.
    EXPECT_EQ(Book().GetCompletedQuestsCounter(), 4 + static_cast<int>(Book().GetCompletedQuests().size()));
    // Each collection takes a quest out of the done list, so the loop always reads the front. The
    // assertion also ends the loop: a refused collection would leave the list unchanged and the
    // loop would never finish.
    while (!daily->GetDoneQuests().empty())
        ASSERT_TRUE(Modify(CGameCmdModifyQuest::eCollect, daily->GetDoneQuests().front()->GetDataID()));
    // The states in order are 0 while quests run, 1 when all are done, 2 when all are collected
    // and 3 when the reward of the set itself has been paid.
    EXPECT_EQ(daily->GetState(), 2);
    EXPECT_FALSE(Book()._IsCollected(9201)) << "a daily quest may come back in a later set";

    CGameCmdCollectDaily::SGCCDInitInfo info;
    info.dailyDataId = daily->GetDataID();
    info.itemId = 102;
    info.amount = 1;
    const int tickets = Player().GetItemAmount(102);
    ASSERT_TRUE(Run<CGameCmdCollectDaily>(info));
    EXPECT_EQ(daily->GetState(), 3);
    EXPECT_EQ(Player().GetItemAmount(102), tickets + 1);
    // The same request is refused now because the set is in state 3. The set stays in the book
    // after paying, so its data id still finds it.
    EXPECT_FALSE(Run<CGameCmdCollectDaily>(info)) << "the reward is paid once";
}

TEST_F(QuestBookTest, ReplacingTheSetDeletesItsQuestsStillRunning)
{
    NewCity();
    Book().CreateDailyQuest(9301);
    Book().CreateDailyQuest(9301);
    int running = 0;
    // The lists are walked because a lookup by definition id returns a single quest and could not
    // reveal a duplicate. Integer division picks out the set's quests: 9204 / 100 is 92, while
    // 9301 / 100 is 93.
    for (const auto& category : Book().GetActiveQuests())
        for (const CQuestData* quest : category.second)
            running += quest->GetDefID() / 100 == 92 ? 1 : 0;
    // One quest of each set completes at creation, which leaves 3 running; with the first set
    // still in place there would be 6.
    EXPECT_EQ(running, 3) << "one set's quests, not two";
}

TEST_F(QuestBookTest, ASetThatCannotProgressClosesAtLoad)
{
    struct SCase
    {
        const char* daily;
        int state;
    };
    // None of the three snapshots contains any quests, so no update or collection could ever move
    // the set on. It closes as 3 whether the saved state is missing, 1 or 2.
    const SCase cases[] = {
        {R"({"dataID":66001,"defID":9301,"ctime":5})", 3},
        {R"({"dataID":66001,"defID":9301,"state":2,"ctime":5})", 3},
        {R"({"dataID":66001,"defID":9301,"state":1,"ctime":5})", 3},
    };
    for (const SCase& c : cases)
    {
        CDailyQuestData daily;
        cJSON* node = cJSON_Parse(c.daily);
        daily.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler("daily", node, nullptr, true));
        EXPECT_EQ(daily.GetState(), c.state) << c.daily;
        daily.End();
    }
}

struct SDayCase
{
    // createdAt and now are in seconds, offset is the local time's lead over UTC in hours, and
    // left is the expected wait in seconds.
    int createdAt, now, offset, left;
};

class DailyDayBoundary : public ::testing::TestWithParam<SDayCase>
{
};

TEST_P(DailyDayBoundary, SecondsToTheNextLocalMidnight)
{
    const SDayCase& c = GetParam();
    // Both times are shifted to local time before their days are compared. In the last case 23:00
    // and 01:00 UTC fall on different UTC days but become 01:00 and 03:00 of one local day, so 21
    // hours (75600 seconds) remain. In the first, one hour after midnight leaves 86400 - 3600 =
    // 82800.
    EXPECT_EQ(CDailyQuestData::TimeToCreateNext(c.createdAt, c.now, c.offset), c.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyDayBoundary,
                         ::testing::Values(SDayCase{86400 * 10, 86400 * 10 + 3600, 0, 82800},
                                           SDayCase{86400 * 10, 86400 * 11, 0, 0},
                                           // Two hours ahead: 22:00 UTC is already the next local day.
                                           SDayCase{86400 * 10 + 3600, 86400 * 10 + 22 * 3600, 2, 0},
                                           SDayCase{86400 * 10 + 23 * 3600, 86400 * 11 + 3600, 2, 86400 - 3 * 3600}));

// --- Achievements -------------------------------------------------------------------------

TEST_F(QuestBookTest, ATrophyUpdatesTrophyQuestsInTheSameCall)
{
    NewCity();
    CAchievementMgrData& achievements = *Book().GetAchievements();
    ASSERT_EQ(achievements.GetPending().count(5), 1u);
    // One call runs a whole chain: the visit completes the quest of trophy 9503, the trophy counts
    // for quest 9102, and that quest's completion grants achievement 9502. Nothing else is called
    // before the checks.
    Visit(3); // trophy 9503's quest
    EXPECT_TRUE(achievements.IsTrophyCompleted(9503));
    EXPECT_EQ(Active(9102), nullptr) << "the trophy count quest completed at once";
    EXPECT_EQ(achievements.GetObtained().at(5).count(9502), 1u);
    // The flag stays false while the achievement's own quest, 9101, is still running.
    EXPECT_EQ(achievements.GetPending().at(5).at(9501), false);
    Visit(7); // the last of category 5
    EXPECT_EQ(achievements.GetPending().count(5), 0u) << "leaves pending";
    EXPECT_EQ(achievements.GetObtained().at(5).size(), 2u) << "completed keeps it";
    const std::string text = SaveText(achievements);
    // Trophies are saved under the key -1 and achievements under their category, each with its ids
    // in ascending order.
    EXPECT_NE(text.find("\"completed\":[[-1,[9503]],[5,[9501,9502]]]"), std::string::npos) << text;
}

TEST_F(QuestBookTest, AnAchievementWaitsForItsRunningQuestAndIsNeverGrantedByAGoneOne)
{
    NewCity();
    CAchievementMgrData& achievements = *Book().GetAchievements();
    // Its quest is gone (as after a save whose quest was dropped): tracked again, not granted.
    CQuestData* quest = Active(9101);
    ASSERT_NE(quest, nullptr);
    const std::string saved = SaveText(Book());
    cJSON* node = cJSON_Parse(saved.c_str());
    cJSON* active = cJSON_GetObjectItem(node, "activeQuests");
    // Walked from the end, because deleting an element shifts the ones behind it and a forward
    // loop would skip one.
    for (int i = cJSON_GetArraySize(active) - 1; i >= 0; --i)
    {
        const cJSON* defId = cJSON_GetObjectItem(cJSON_GetArrayItem(active, i), "defID");
        // cJSON_IsNumber is false for a null pointer, so an entry without a "defID" is passed over
        // instead of being dereferenced.
        if (cJSON_IsNumber(defId) && defId->valueint == 9101)
            cJSON_DeleteItemFromArray(active, i);
    }
    CQuestMgrData book;
    book.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler("questMgr", node, nullptr, true));
    // The book is loaded by hand, so this step is called by hand too. It runs after the whole
    // snapshot has been read; the checks below expect quest 9101 to be back by then.
    book.CheckOnLoad();
    const CAchievementDef* def = Def<CAchievementDef>(9501);
    EXPECT_FALSE(book.GetAchievements()->IsCompleted(def));
    ASSERT_NE(book.GetActiveQuestByQuestDefId(9101), nullptr) << "its quest is made again";
    // The city's own achievements are looked at as well: loading a second book must not grant
    // anything in the first.
    EXPECT_FALSE(achievements.IsCompleted(def));
    book.End();
}

TEST_F(QuestBookTest, DeprecatedAchievementsLeavePendingAtLoad)
{
    NewCity();
    CAchievementMgrData achievements;
    // In the snapshot, "pending" pairs a category with [id, flag] entries, "completed" pairs a
    // category with plain ids, and "questIds" pairs a quest's id with the achievement it belongs
    // to, so [12,9501] is read back as 12 → 9501.
    cJSON* node = cJSON_Parse(R"({"dataID":55001,"pending":[[5,[9501,false],[9999,false]]],"completed":[[7,[9998]]],
        "questIds":[[12,9501]]})");
    achievements.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler("a", node, nullptr, true));
    EXPECT_EQ(achievements.GetPending().at(5).size(), 2u);
    EXPECT_EQ(achievements.GetObtained().at(7).count(9998), 1u);
    EXPECT_EQ(achievements.GetQuestToAchievement().at(12), 9501);
    achievements.End();
}

// --- The quest manager --------------------------------------------------------------------

TEST_F(QuestBookTest, ManagerTurnsHappeningsIntoUpdatesAndReportsEachCompletionOnce)
{
    NewCity();
    // Created after NewCity(), so the completion of 9004 there is not reported and the metric
    // count below is 1, for 9001 only.
    CQuestMgr& manager = Manager();
    std::vector<int> banners;
    struct CBanner
    {
        void On(const CGameObjectDef* def) { out->push_back(def->GetID()); }
        std::vector<int>* out;
    } banner{&banners};
    TVexaEvent<const CGameObjectDef>::TLink link;
    link.Link(CQuestMgr::m_Events.achievementObtained, &banner, &CBanner::On);

    manager.CheckVisitScreen(0);
    EXPECT_TRUE(Completed(9001));
    const auto completions = m_metrics.Of("kva_quest_completed");
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].designId, "QUEST:TUTORIAL:9001") << "the scope of its \"catId\" 1";
    EXPECT_EQ(CRecordingMetrics::Custom(completions[0], "questDefId"), "9001");
    manager.CheckLineUp(true);
    manager.CheckLineUp(false);
    EXPECT_EQ(Active(9002)->GetAmount(), 1) << "the bench is not the team";
    // Completes quest 9101, which grants 9501. It is the only banner, since no trophy has been won
    // here and 9502 depends on one.
    manager.CheckVisitScreen(7);
    EXPECT_EQ(banners, std::vector<int>{9501});

    // A league match of two other clubs changes nothing; an away win is a win.
    manager.CheckLeagueMatchSides(false, false, 0, 0, 0);
    EXPECT_EQ(Active(9007)->GetAmount(), 0);
    ++Player().GetStats().MLWIN;
    manager.CheckLeagueMatchSides(false, true, 0, 0, 0);
    EXPECT_EQ(Active(9007)->GetAmount(), 1);
    manager.CheckLeagueMatchSides(true, false, 1, 0, 0);
    EXPECT_EQ(Active(9007)->GetAmount(), 0) << "a home draw breaks the streak";
}

TEST_F(QuestBookTest, TheTickMakesTheDailySetOnlyFromItsLevelAndOncePerDay)
{
    NewCity();
    CQuestMgr& manager = Manager();
    const int gate = CityServices::PlayerDef()->minDailyLvl;
    // With a gate of 1 there would be no level below it, and the check before the level-up would
    // prove nothing.
    ASSERT_GT(gate, 1);
    manager.Tick();
    EXPECT_EQ(Book().GetDailyQuest(), nullptr) << "below minDailyLvl";
    // The limit of 100 rounds keeps a level that stops rising from looping for ever. Experience
    // comes in small steps because the next check wants exactly the gate level, not one beyond it.
    for (int i = 0; i < 100 && Player().GetLevel() < gate; ++i)
        Player().AddXp(100);
    ASSERT_EQ(Player().GetLevel(), gate);
    testsupport::LogCapture log;
    manager.Tick();
    ASSERT_NE(Book().GetDailyQuest(), nullptr);
    // The data id belongs to one created set. The definition id is 9301 for each of them and could
    // not show whether the set was replaced.
    const int first = Book().GetDailyQuest()->GetDataID();
    EXPECT_EQ(log.Count("CQuestMgr: daily set 9301 created with quests 9201, 9202, 9203, 9204"), 1);
    manager.Tick();
    EXPECT_EQ(Book().GetDailyQuest()->GetDataID(), first) << "made today";
    // A full day always crosses the next local midnight, whatever time of day the first set was
    // made at.
    Advance(86400);
    manager.Tick();
    EXPECT_NE(Book().GetDailyQuest()->GetDataID(), first) << "a running set of an earlier day is replaced";
}

// What the manager passes on from a card gained or a pack used, against a card quest (any
// category) and a quest on using coins.
struct SFilterCase
{
    // Names the case in the test's name and in failure output. Either cardDefId or packId is set,
    // and counted is the change of the quest's amount, not its final value.
    const char* name;
    int cardDefId; // gained, 0 none
    int packId;    // received and opened, 0 none
    int questDefId;
    int counted;
};
// Found by GoogleTest when it prints a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const SFilterCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one QuestBookTest already has.
class QuestEventFilter : public QuestBookTest, public ::testing::WithParamInterface<SFilterCase>
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = QuestBookTest::ExtraTables();
        // Both added quests are roots without preconditions, so NewCity() creates them. Their
        // goals of 20 cards and 5000 coins lie beyond what the cases add; a quest that completed
        // would leave the active list and the test could not read its amount.
        tables["Quests.json"] = testsupport::AppendRows(tables["Quests.json"], R"(
{"ID": 9011, "label": "q9011", "parentID": 0, "name": "##IDS_Q_9011##", "desc": "##IDS_Q_9011_DESC##",
 "title": "##IDS_QUEST_TITLE##", "catId": 4, "type": 8, "graphic": "grpEsp_q9001.png", "cstate": 1, "priority": 5,
 "fType": 0, "precond": {}, "requisites": {"cardCat": -1, "quantity": 20}, "rewards": {"coins": 0, "xp": 0, "items": []}},
{"ID": 9012, "label": "q9012", "parentID": 0, "name": "##IDS_Q_9012##", "desc": "##IDS_Q_9012_DESC##",
 "title": "##IDS_QUEST_TITLE##", "catId": 3, "type": 2, "graphic": "grpEsp_q9004.png", "cstate": 1, "priority": 5,
 "fType": 0, "precond": {}, "requisites": {"itemId": 100, "adType": 2, "qType": 1, "quantity": 5000},
 "rewards": {"coins": 0, "xp": 0, "items": []}})");
        return tables;
    }
};

TEST_P(QuestEventFilter, OnlyNewCardsAndPacksOtherThanSafetyBoxesCount)
{
    const SFilterCase& c = GetParam();
    NewCity();
    // A card gained before the manager listens leaves the card quest one behind, so a recount shows.
    ASSERT_NE(Player().AddCard(3014, false), nullptr);
    Manager();
    ASSERT_NE(Active(c.questDefId), nullptr);
    // Compared as a difference, because the amount at this point depends on what the new player
    // starts with.
    const int before = Active(c.questDefId)->GetAmount();

    if (c.cardDefId != 0)
    {
        ASSERT_NE(Player().AddCard(c.cardDefId, false), nullptr);
    }
    if (c.packId != 0)
    {
        Player().AddItems(c.packId, 1, -1, "");
        // A safety box waits in the locker until it is opened; other packs open at once.
        if (Player().GetItemAmount(c.packId) > 0)
            Player().UsePack(Def<CShopPackDef>(c.packId), nullptr, nullptr);
        // Makes sure the pack has really been opened on either path. Otherwise the 0 expected for
        // the safety box could simply mean that it was still waiting.
        ASSERT_EQ(Player().GetItemAmount(c.packId), 0);
    }
    ASSERT_NE(Active(c.questDefId), nullptr);
    EXPECT_EQ(Active(c.questDefId)->GetAmount() - before, c.counted);
}

// The last argument builds each test's name from the case's name, so the names have to be unique
// and without spaces, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestEventFilter,
    ::testing::Values(
        // 3004 is owned: one more copy.
        SFilterCase{"DuplicateCard", 3004, 0, 9011, 0},
        // Recounted: 3014 and 3016.
        SFilterCase{"NewCard", 3016, 0, 9011, 2},
        // Safety box 8401's "objectId" is coins too.
        SFilterCase{"SafetyBox", 0, 8401, 9012, 0},
        // Coins pack 5001: 250 coins.
        SFilterCase{"CoinsPack", 0, 5001, 9012, 250}),
    [](const ::testing::TestParamInfo<SFilterCase>& info) { return std::string(info.param.name); });
} // namespace
} // namespace datatest

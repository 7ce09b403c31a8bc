// The bulletin manager over a run-time city: which events publish which notes (and only once),
// the league warnings on a stepped play time, and the local notifications of a trip to the
// background (the task switches, the 60 s rule, the league bands, the come-back reminders).
#include "CityTestSupport.h"

#include "content/GuideDefs.h"
#include "data/CardData.h"
#include "data/EventData.h"
#include "data/CityServices.h"
#include "data/EventMgrData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/BulletinMgr.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/OffersMgr.h"
#include "server/SocialNotificationMgr.h"
#include "support/ResultSpies.h"
#include "system/Terms.h"
#include "system/VexaNotificationsMgr.h"
#include "system/core/GameTimeMgr.h"

#include <cjson/cJSON.h>

#include <memory>

namespace datatest
{
namespace
{
// What the manager scheduled and how often everything was cancelled.
class CRecordingNotifs : public CVexaNotificationsMgr
{
public:
    void ScheduleNotification(const std::string& message, int time) override { m_scheduled.push_back({message, time}); }
    void RemoveAllNotifications() override
    {
        // Cancelling also empties the list, so m_scheduled holds just what is still pending, while
        // the count keeps growing over the whole test.
        ++m_cancelled;
        m_scheduled.clear();
    }
    void Share(const std::string&) override {}
    std::vector<std::pair<std::string, int>> m_scheduled;
    int m_cancelled = 0;
};

// Every published note as "type relevance".
class CNoteLog
{
public:
    // The log sees only notes published after it is linked; what the city publishes while starting
    // has to be read from GetNotes(). The link holds this object's address, so a log must stay
    // where it was created.
    explicit CNoteLog(CBulletinMgr& mgr) { m_link.Link(mgr.m_events.eOnNotePublished, this, &CNoteLog::OnNote); }
    std::vector<std::string> m_notes;

private:
    void OnNote(CBulletinMgr::TNoteInfo* note)
    {
        // A note of type 0 with relevance 1 becomes "0 1", the form used by the expected lists in
        // the tests below.
        m_notes.push_back(std::to_string(note->type) + " " + std::to_string(note->relevance));
    }
    TVexaEvent<CBulletinMgr::TNoteInfo>::TLink m_link;
};

// A city's data with a clock, a command manager and a recording notification manager around it.
// The run-time city, which owns the bulletin, is made only at the first Bulletin() call, so a test
// can first prepare the data that the start will look at.
class BulletinMgrTest : public CityDataTest
{
protected:
    // The camp's construction is a management task, the scouting's a team task, the lab's one of
    // no switch; the shop's stays a city task.
    std::map<std::string, std::string> ExtraTables() const override
    {
        // The category is spliced into the table's text right after the row's ID, giving for
        // example "ID": 2004, "taskCat": 1. The search matches the exact spelling, space included,
        // and a row that is not found keeps the category it had.
        std::string tasks = ReadFixture("city/TaskDefs.json");
        for (const auto& cat : {std::make_pair("\"ID\": 2004", 1), std::make_pair("\"ID\": 2006", 2),
                                std::make_pair("\"ID\": 2013", 5)})
        {
            const size_t at = tasks.find(cat.first);
            if (at != std::string::npos)
                tasks.insert(at + std::string(cat.first).size(), ", \"taskCat\": " + std::to_string(cat.second));
        }
        return {{"TaskDefs.json", tasks}};
    }
    void SetUp() override
    {
        CityDataTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
        // Set before any test calls Bulletin(), because a starting bulletin already cancels the
        // pending notifications through this manager.
        CBulletinMgr::SetNotificationsMgr(&m_notifs);
        NewCity();
    }
    void TearDown() override
    {
        // The city goes first, while the clock, the commands, the notification manager and the
        // city's data it was built on still exist. Without a city the reset does nothing.
        m_city.reset();
        CBulletinMgr::SetNotificationsMgr(nullptr);
        m_commands.End();
        m_clock.End();
        CityDataTest::TearDown();
    }
    CBulletinMgr& Bulletin()
    {
        // One city serves the whole test until m_city is reset; the next call then starts a fresh
        // one, which runs the checks of a city's start again.
        if (m_city == nullptr)
        {
            m_city = std::make_unique<CCity>();
            m_city->Init(CGameObject::TInitInfoBase(nullptr, &City()));
        }
        return *m_city->GetBulletinMgr();
    }
    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Time moves before the updates, so each tick sees the new second. Stepping by single
            // seconds keeps the tick from jumping over a threshold.
            Advance(1);
            m_commands.Update();
            m_clock.Update(1.0f);
        }
    }
    const CCardData* AnyCard()
    {
        // Null when the player has no cards, so callers assert on the result before using it.
        return Player().GetCards().empty() ? nullptr : Player().GetCards().begin()->second;
    }
    std::vector<std::string> ScheduledTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& n : m_notifs.m_scheduled)
            texts.push_back(n.first);
        return texts;
    }

    CGameTimeMgr m_clock;
    CGameCmdMgr m_commands;
    CRecordingNotifs m_notifs;
    // Declared last and so destroyed first, before the notification manager, the commands and the
    // clock above it.
    std::unique_ptr<CCity> m_city;
};

// A text id as the fixture's empty text table localises it.
std::string L(const std::string& id)
{
    return "(" + id + ")";
}

// Three of these end what a trip to the background schedules, even with the switches off.
const std::string kComeBack = L("##IDS_COME_BACK_SOON##");

TEST_F(BulletinMgrTest, ATaskAcceleratedToCompletionGivesExactlyOneNoteAndAFinishedOneToo)
{
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    CTaskData* fast = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    CTaskData* slow = TaskOf(Build(kCamp), CTaskDef::eTaskConstruction);
    // Both constructions are watched from the moment they start, without a tick in between.
    ASSERT_EQ(bulletin.GetWatchedTasks().size(), 2u);
    // Half of the remaining time leaves the task running. The second call reads the time left anew
    // and uses up all of it, which completes the task and publishes the note without waiting for a
    // tick.
    fast->AddAccelTime(fast->GetTimeLeft() / 2);
    EXPECT_TRUE(log.m_notes.empty()) << "half-way is no note";
    fast->AddAccelTime(fast->GetTimeLeft());
    EXPECT_EQ(log.m_notes, std::vector<std::string>({"0 1"}));
    Seconds(3);
    EXPECT_EQ(log.m_notes.size(), 1u) << "the tick no longer watches the accelerated task";
    // The time left is read after the three seconds above have passed, and two more ticks are
    // added so that the completion is noticed.
    Seconds(slow->GetTimeLeft() + 2);
    EXPECT_EQ(log.m_notes, std::vector<std::string>({"0 1", "0 1"})) << "the camp finished on its own";
    EXPECT_TRUE(bulletin.GetWatchedTasks().empty());
    ASSERT_EQ(bulletin.GetNotes().size(), 2u);
    EXPECT_EQ(bulletin.GetNotes()[0]->shortText, fast->GetCompletedDesc());
}

TEST_F(BulletinMgrTest, InjuriesAndHealingsReadAndClear)
{
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    const CCardData* card = AnyCard();
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(card->IsInjured());
    // Only the event is raised; the card itself stays healthy. That is what lets the single tick
    // further down find a listed card that is no longer injured.
    CGamePlayerData::ms_PlayerEvent.cardInjured(card);
    EXPECT_EQ(bulletin.GetInjuredCards().size(), 1u);
    CGamePlayerData::ms_PlayerEvent.cardHealed(card);
    EXPECT_TRUE(bulletin.GetInjuredCards().empty());
    // Injured again, then found healed by the tick: the louder note.
    CGamePlayerData::ms_PlayerEvent.cardInjured(card);
    // The tick finds the card healthy and takes it as healed. The note has relevance 2 here,
    // against 0 for the healing told by the event, hence "4 2" after "4 0".
    Seconds(1);
    EXPECT_EQ(log.m_notes, std::vector<std::string>({"3 1", "4 0", "3 1", "4 2"}));
    EXPECT_EQ(bulletin.GetNotes()[0]->text, L("##IDS_NOTIF_PLAYER_HURT_ON##"));

    int read = 0, cleared = 0;
    // The links need an object with a member function, so each counter is wrapped in a small
    // struct that holds its address.
    struct CCount
    {
        int* n;
        void On(CBulletinMgr*) { ++*n; }
    } onRead{&read}, onCleared{&cleared};
    // Declared after the counters, so the links are destroyed before the objects they point to.
    TVexaEvent<CBulletinMgr>::TLink readLink, clearedLink;
    readLink.Link(bulletin.m_events.eOnNotesRead, &onRead, &CCount::On);
    clearedLink.Link(bulletin.m_events.eOnNotesCleared, &onCleared, &CCount::On);
    EXPECT_EQ(bulletin.GetUnreadNotes().size(), 4u);
    // Reading keeps the notes and only marks them, while clearing removes them. Each raises its
    // own event once, however many notes it covers.
    bulletin.MarkNotesAsRead();
    EXPECT_TRUE(bulletin.GetUnreadNotes().empty());
    EXPECT_TRUE(bulletin.GetNotes()[3]->read);
    bulletin.ClearNotes();
    EXPECT_TRUE(bulletin.GetNotes().empty());
    EXPECT_EQ(read, 1);
    EXPECT_EQ(cleared, 1);
}

TEST_F(BulletinMgrTest, HintsOfTheNotificationKindAndAchievementsPublish)
{
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    CHintDef notification, info;
    cJSON* row = cJSON_Parse(R"({"ID":1,"hType":0,"tit":"##T##","text":"##X##"})");
    cJSON* infoRow = cJSON_Parse(R"({"ID":2,"hType":1,"tit":"##T##","text":"##X##"})");
    ASSERT_TRUE(notification.LoadFromJSON(row));
    ASSERT_TRUE(info.LoadFromJSON(infoRow));
    // The rows are freed before the definitions are used, so a loaded definition must not point
    // into its JSON row.
    cJSON_Delete(row);
    cJSON_Delete(infoRow);
    bulletin.OnHintToShow(&notification);
    // The hint with hType 1 leaves no note, so the four calls of this test give three.
    bulletin.OnHintToShow(&info);
    CAchievementDef trophy, achievement;
    cJSON* trophyRow = cJSON_Parse(R"({"ID":3,"type":0,"name":"##N##"})");
    cJSON* achievementRow = cJSON_Parse(R"({"ID":4,"type":2,"name":"##N##"})");
    ASSERT_TRUE(trophy.LoadFromJSON(trophyRow));
    ASSERT_TRUE(achievement.LoadFromJSON(achievementRow));
    cJSON_Delete(trophyRow);
    cJSON_Delete(achievementRow);
    bulletin.OnAchievementObtained(&trophy);
    // Both kinds publish type 16 with relevance 0 and differ only in the text put before the name:
    // type 0 takes the trophy's, type 2 the achievement's.
    bulletin.OnAchievementObtained(&achievement);
    EXPECT_EQ(log.m_notes, std::vector<std::string>({"17 1", "16 0", "16 0"}));
    EXPECT_EQ(bulletin.GetNotes()[0]->shortText, L("##T##"));
    EXPECT_EQ(bulletin.GetNotes()[0]->text, L("##X##"));
    EXPECT_EQ(bulletin.GetNotes()[1]->text, L("##IDS_BULLETIN_TROFEO##") + " " + L("##N##"));
    EXPECT_EQ(bulletin.GetNotes()[2]->text, L("##IDS_BULLETIN_LOGRO##") + " " + L("##N##"));
}

// The play time left on successive ticks and the warnings published.
struct TWarningCase
{
    // Becomes part of the test's name, so it has to be unique in its list and made of letters,
    // digits or underscores.
    const char* name;
    // Seconds left, given one after another to the same bulletin, because what a value publishes
    // depends on those before it.
    std::vector<int> left;
    std::vector<std::string> notes;
};

// The fixture is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BulletinWarnings : public BulletinMgrTest, public ::testing::WithParamInterface<TWarningCase>
{
};

TEST_P(BulletinWarnings, AreArmedAboveAndPublishedOnceAtOrBelow)
{
    // The thresholds are 1800, 600 and 300 seconds. A warning is armed by a value above its
    // threshold and published by the first value at or below it, which disarms it.
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    for (int left : GetParam().left)
        bulletin._CheckMatchIncommingWarnings(false, left);
    EXPECT_EQ(log.m_notes, GetParam().notes);
}

// Starting at 1500, the 1800 warning was never armed and stays silent, while the other two follow
// at 600 and 300. Starting at 300 arms nothing, since equal is not above. From 1801 straight to
// 500 both the 1800 and the 600 warning fall due in one tick.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, BulletinWarnings,
    ::testing::Values(TWarningCase{"AllThree", {2000, 1800, 1700, 600, 599, 300, 0}, {"5 2", "6 2", "7 2"}},
                      TWarningCase{"TwentyFiveMinutesAtTheFirstTick", {1500, 1499, 600, 300, 1}, {"6 2", "7 2"}},
                      TWarningCase{"ANeverArmedWindowIsSilent", {300, 200, 0}, {}},
                      TWarningCase{"EachOnlyOnce", {1801, 1800, 1800, 1799}, {"5 2"}},
                      TWarningCase{"ASkippedBandPublishesBoth", {1801, 500}, {"5 2", "6 2"}}),
    [](const ::testing::TestParamInfo<TWarningCase>& info) { return info.param.name; });

TEST_F(BulletinMgrTest, APlayedMatchArmsNothingAndTheLeagueStartAndDayEndAreWatched)
{
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    // A first argument of true means the match is played: 2000 then arms nothing, so the later 100
    // has nothing to publish.
    bulletin._CheckMatchIncommingWarnings(true, 2000);
    bulletin._CheckMatchIncommingWarnings(true, 100);
    EXPECT_TRUE(log.m_notes.empty());
    // A league already started when watching began is never announced.
    bulletin._CheckLeagueStart(100, 200);
    // The start at 100 was already past at the first look, at 200. Only a start that was once seen
    // ahead is announced.
    bulletin._CheckLeagueStart(100, 201);
    EXPECT_TRUE(log.m_notes.empty());
    // Seen ahead at 200, the start at 300 is announced at 301 and not repeated at 302.
    bulletin._CheckLeagueStart(300, 200);
    bulletin._CheckLeagueStart(300, 301);
    bulletin._CheckLeagueStart(300, 302);
    EXPECT_EQ(log.m_notes, std::vector<std::string>({"9 2"}));
    // The end at 500 is first seen ahead, at 400, and gives one note of type 8 once reached. From
    // 501 on the end is 1500; with the flag set, passing it gives type 10 instead.
    bulletin._CheckLeagueDayEnd(500, false, 400);
    bulletin._CheckLeagueDayEnd(500, false, 500);
    bulletin._CheckLeagueDayEnd(1500, false, 501);
    bulletin._CheckLeagueDayEnd(1500, true, 600);
    bulletin._CheckLeagueDayEnd(1500, true, 1501);
    EXPECT_EQ(log.m_notes, std::vector<std::string>({"9 2", "8 2", "10 2"}));
    EXPECT_EQ(bulletin.GetNotes()[1]->shortText, L("##IDS_NOTIF_DAY_FINISHED##"));
    // The full text puts a second line under the short one, joined by a line break.
    EXPECT_EQ(bulletin.GetNotes()[1]->text, L("##IDS_NOTIF_DAY_FINISHED##") + "\n" + L("##IDS_NOTIF_DAY_FINISHED_POS##"));
}

// Seconds to the window's close and the warnings scheduled, with their offsets.
struct TBandCase
{
    int t;
    // Seconds from now until each warning is due: the time to the window's close less 1800, 600 or
    // 300.
    std::vector<int> offsets;
};

// LeagueWarnings is static and depends only on its argument, so these cases run without a city.
class BulletinBands : public ::testing::TestWithParam<TBandCase>
{
};

TEST_P(BulletinBands, ScheduleTheWarningsThatLieAMinuteAhead)
{
    std::vector<int> offsets;
    for (const auto& warning : CBulletinMgr::LeagueWarnings(GetParam().t))
        offsets.push_back(warning.second);
    EXPECT_EQ(offsets, GetParam().offsets);
}

// A warning must lie more than 60 seconds ahead. With 1861 left the first is due in 61 seconds and
// stays; with 1860 it would be due in 60 and is dropped, leaving 1260 and 1560. At 360 even the
// last is due in just 60, so none remain.
INSTANTIATE_TEST_SUITE_P(LeagueBands, BulletinBands,
                         ::testing::Values(TBandCase{1861, {61, 1261, 1561}}, TBandCase{1860, {1260, 1560}},
                                           TBandCase{661, {61, 361}}, TBandCase{660, {360}}, TBandCase{361, {61}},
                                           TBandCase{360, {}}, TBandCase{0, {}}));

// One construction running with some time left under some switches: scheduled or not.
struct TSwitchCase
{
    const char* name;
    int building;
    // Seconds the construction still has to run when the notifications are collected.
    int left;
    // In the order city, team, management.
    CBulletinMgr::TNotifSwitches switches;
    bool scheduled;
};

class BulletinSwitches : public BulletinMgrTest, public ::testing::WithParamInterface<TSwitchCase>
{
};

TEST_P(BulletinSwitches, ChooseTheTasksOfTheBackground)
{
    CBulletinMgr& bulletin = Bulletin();
    CTaskData* task = TaskOf(Build(GetParam().building), CTaskDef::eTaskConstruction);
    ASSERT_NE(task, nullptr);
    // Moves the clock to the point where exactly the wanted seconds remain. The construction must
    // last at least that long, and the assertion below confirms the setup before anything is
    // judged by it.
    Advance(task->GetTimeLeft() - GetParam().left);
    ASSERT_EQ(task->GetTimeLeft(), GetParam().left);
    std::vector<std::string> texts;
    for (const auto& notif : bulletin.CollectNotifications(GetParam().switches))
        texts.push_back(notif.text);
    std::vector<std::string> expected;
    // A task that passes brings two entries: its own text and the one for all tasks done. When the
    // task is filtered out, both are missing and only the reminders stay.
    if (GetParam().scheduled)
        expected = {task->GetCompletedDesc(), L("##IDS_ALLTASKS_COMPLETE##")};
    expected.insert(expected.end(), 3, kComeBack);
    EXPECT_EQ(texts, expected);
}

const CBulletinMgr::TNotifSwitches kAllOn{true, true, true};
const CBulletinMgr::TNotifSwitches kAllOff{false, false, false};

// The limit is the same 60 seconds as for the league warnings: 60 left is dropped, 61 is
// scheduled. The category alone picks the switch, so a management task ignores the city's, and
// category 5 is scheduled with all of them off.
INSTANTIATE_TEST_SUITE_P(
    Tasks, BulletinSwitches,
    ::testing::Values(TSwitchCase{"ManagementWith45sLeft", 1003, 45, kAllOn, false},
                      TSwitchCase{"ManagementWith60sLeft", 1003, 60, kAllOn, false},
                      TSwitchCase{"ManagementWith61sLeft", 1003, 61, kAllOn, true},
                      TSwitchCase{"ManagementSwitchedOff", 1003, 300, {true, true, false}, false},
                      TSwitchCase{"ManagementWithTheCitySwitchOff", 1003, 300, {false, true, true}, true},
                      TSwitchCase{"CitySwitchedOff", 1002, 300, {false, true, true}, false},
                      TSwitchCase{"TeamSwitchedOff", 1004, 300, {true, false, true}, false},
                      TSwitchCase{"AnOtherCategoryNeedsNoSwitch", 1006, 300, kAllOff, true}),
    [](const ::testing::TestParamInfo<TSwitchCase>& info) { return info.param.name; });

TEST_F(BulletinMgrTest, BackgroundSchedulesTheEarliestOfATypeAndTheForegroundCancelsAll)
{
    CBulletinMgr& bulletin = Bulletin();
    EXPECT_EQ(m_notifs.m_cancelled, 1) << "starting cancels what an earlier run left";
    CTaskData* first = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    // The second shop starts 100 seconds later and so finishes later, which lets the times below
    // tell the two tasks apart.
    Advance(100);
    CTaskData* second = TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    const int device = Now();
    bulletin.OnAppEnterBackground(nullptr);
    // Two constructions of one type share a single entry at the earlier finish. The entry for all
    // tasks done carries the later finish, and three reminders make five.
    ASSERT_EQ(m_notifs.m_scheduled.size(), 5u);
    EXPECT_EQ(m_notifs.m_scheduled[0], std::make_pair(first->GetCompletedDesc(), first->GetFinishTimestamp()));
    EXPECT_EQ(m_notifs.m_scheduled[1],
              std::make_pair(L("##IDS_ALLTASKS_COMPLETE##"), second->GetFinishTimestamp()));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_notifs.m_scheduled[2 + i], std::make_pair(kComeBack, device + CBulletinMgr::kComeBackDelays[i]));
    bulletin.OnAppEnterForeground(nullptr);
    // One cancel from the bulletin's start and one from coming back to the foreground.
    EXPECT_EQ(m_notifs.m_cancelled, 2);
    EXPECT_TRUE(m_notifs.m_scheduled.empty());
}

TEST_F(BulletinMgrTest, EverySwitchOffStillSchedulesTheComeBackReminders)
{
    CBulletinMgr& bulletin = Bulletin();
    TaskOf(Build(kShop), CTaskDef::eTaskConstruction);
    const CCardData* card = AnyCard();
    ASSERT_NE(card, nullptr);
    // The running construction and the injured card are both candidates for a notification, so the
    // result shows that the switches hold them back.
    CGamePlayerData::ms_PlayerEvent.cardInjured(card);
    std::vector<std::string> texts;
    for (const auto& notif : bulletin.CollectNotifications(kAllOff))
        texts.push_back(notif.text);
    EXPECT_EQ(texts, std::vector<std::string>(3, kComeBack));
}
// The event definitions of tests/fixtures/data/events over the bulletin's tables. The record's
// lists are rebuilt (its "listsChanged") when a load of the server events ends.
class BulletinEventsTest : public BulletinMgrTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Starts from the base fixture's tables, so the task categories set there stay in force
        // next to the events.
        std::map<std::string, std::string> tables = BulletinMgrTest::ExtraTables();
        for (const auto& table : testsupport::ReadFixtureTables("data/events", {"Events.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    // The player's record of the coins event (9002), new, running from an hour ago for a day.
    void AddRecord(const std::string& id)
    {
        CEventData::TEDInitInfo info(9002, false);
        // Started an hour ago and ending in a day, the event counts as running now.
        info.start = Now() - 3600;
        info.end = Now() + 86400;
        info.eventID = id;
        auto* record = new CEventData();
        ASSERT_TRUE(record->Init(info));
        // The record goes to the city's event manager and is not deleted here. A failed ASSERT
        // leaves only this helper, which is why the test checks ThereAreNewEvents itself.
        ASSERT_TRUE(City().GetEventMgrData()->AddEventData(record));
    }
    // The lists rebuilt as at the end of a load.
    void Loaded()
    {
        CEventMgrData* events = City().GetEventMgrData();
        // The lists are rebuilt before the event is raised, because its listeners read them.
        events->FillLists();
        events->GetEventsOf().listsChanged(events);
    }
};

TEST_F(BulletinEventsTest, EventsLoadedWithANewOnePublishTheNewEventsNote)
{
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    CEventMgrData* events = City().GetEventMgrData();
    ASSERT_NE(events, nullptr);
    Loaded();
    EXPECT_TRUE(log.m_notes.empty()) << "no event at all";

    AddRecord("ev-1");
    ASSERT_TRUE(events->ThereAreNewEvents(false));
    Loaded();
    EXPECT_EQ(log.m_notes, std::vector<std::string>{"20 1"});
    EXPECT_EQ(bulletin.GetNotes().back()->text, L("##IDS_NOTIF_NEW_EVENT##"));

    // Seen: the next load says nothing more.
    events->MarkAllSeen();
    // The event is still in the lists but marked as seen, so the same load publishes nothing.
    Loaded();
    EXPECT_EQ(log.m_notes.size(), 1u);
}

// The notes that come from the backend: the mailbox's count of unread mail, the offers on sale
// and an association's decision, each read from the local backend as a load leaves it.
class BulletinCausesTest : public BulletinMgrTest
{
protected:
    void SetUp() override
    {
        BulletinMgrTest::SetUp();
        m_server->m_plain = true;
        // The types are registered before a test stores or loads records of them.
        for (const char* type : {"offer", "mailInbox", "internalMailOCC", "associationRequest"})
            m_server->RegisterEntityType(type, false, false);
        m_server->RegisterEntityType("association", true, false);
        CMailMgrData::SetTerms(&m_terms);
        // Started before a test makes its city, because the bulletin reacts to the decisions this
        // manager announces.
        CSocialNotificationMgr::Startup();
    }
    void TearDown() override
    {
        // The city ends while the social notifications and the terms still exist. The base class
        // resets it again, which then does nothing.
        m_city.reset();
        CSocialNotificationMgr::Shutdown();
        CMailMgrData::SetTerms(nullptr);
        BulletinMgrTest::TearDown();
    }
    void Store(const std::string& type, const std::string& body)
    {
        ASSERT_TRUE(Settle(m_server->CreateEntity(type, body, nullptr))) << type << " " << body;
    }
    // A mail of the player's inbox from another player.
    void Mail(bool read)
    {
        // The date is in milliseconds; the LL makes the product 64 bits wide, as seconds times
        // 1000 would overflow an int.
        Store("mailInbox", "{\"user_id\":\"" + m_user + "\",\"from\":\"Ortolan\",\"fromUserID\":\"u-ortolan\"," +
                               "\"subject\":\"Hello\",\"text\":\"Body\",\"date\":" + std::to_string(Now() * 1000LL) +
                               ",\"type\":1,\"read\":" + (read ? "true" : "false") + "}");
    }
    CMailMgrData& Mailbox() { return *m_mgr->GetMainData()->GetMailMgr(); }
    // The mailbox's start chain, as on a hosted backend (the local one skips it).
    bool StartMailbox()
    {
        m_server->m_serverType = 1;
        const bool started = Pump(Mailbox().Start());
        // The outcome is kept first, so the server type is put back whether or not the start
        // succeeded.
        m_server->m_serverType = 3;
        return started;
    }
    // The server's and the mailbox's frames until the result fired.
    bool Pump(CVexaLatentObject* result)
    {
        testsupport::SSpy spy;
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        // At most 400 rounds, so a result that does not resolve fails the test instead of hanging
        // it.
        for (int i = 0; i < 400 && !spy.Fired(); ++i)
        {
            Frames(1);
            Mailbox().Update();
        }
        // The spy is a local variable, so a result still pending must let go of it before this
        // function returns. Once the spy has fired, the result is not touched again.
        if (!spy.Fired())
            result->RemoveOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        return spy.Succeeded();
    }
    // The offers loaded as a game load loads them.
    void LoadOffers()
    {
        // The universe is chosen first; only after that is the offers manager looked up and its
        // own load awaited.
        ASSERT_TRUE(Pump(m_mgr->ChangeUniverse("international03")));
        ASSERT_NE(m_mgr->GetOffersMgr(), nullptr);
        ASSERT_TRUE(Pump(m_mgr->GetOffersMgr()->GetResult()));
    }
    std::vector<std::string> NotesOf(CBulletinMgr::ENoteType type) const
    {
        std::vector<std::string> texts;
        // Reads the bulletin's kept notes rather than a log, so it also finds those published
        // while the city was starting. The city must already exist.
        for (const CBulletinMgr::TNoteInfo* note : m_city->GetBulletinMgr()->GetNotes())
            if (note->type == type)
                texts.push_back(note->text);
        return texts;
    }

    CTerms m_terms;
};

TEST_F(BulletinCausesTest, UnreadMailIsNotedWhenTheMailboxCountsItAndAgainOnComingBack)
{
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    Mail(true);
    ASSERT_TRUE(StartMailbox());
    bulletin.OnAppEnterForeground(nullptr);
    EXPECT_TRUE(log.m_notes.empty()) << "read mail is no news";

    Mail(false);
    Mail(false);
    ASSERT_TRUE(StartMailbox());
    ASSERT_EQ(Mailbox().GetNewMails(), 2);
    // Two unread mails give one note, not one each.
    ASSERT_EQ(log.m_notes, std::vector<std::string>({"19 2"}));
    EXPECT_EQ(bulletin.GetNotes().back()->text, L("##IDS_NOTIF_MAILIN##"));
    bulletin.OnAppEnterForeground(nullptr);
    EXPECT_EQ(log.m_notes, std::vector<std::string>({"19 2", "19 2"})) << "still unread on coming back";

    // The page has to be loaded before its mails can be reached by index. Each is then read by its
    // id, which brings the count of new mails to zero.
    ASSERT_TRUE(Pump(Mailbox().ReadPage(0)));
    for (unsigned i = 0; i < Mailbox().GetNumPageMails(); ++i)
        Mailbox().ReadMail(Mailbox().GetMail(i)->m_id);
    ASSERT_EQ(Mailbox().GetNewMails(), 0);
    bulletin.OnAppEnterForeground(nullptr);
    EXPECT_EQ(log.m_notes.size(), 2u) << "all read since";
}

TEST_F(BulletinCausesTest, ACityStartedWithUnreadMailNotesItAtOnce)
{
    Mail(false);
    ASSERT_TRUE(StartMailbox());
    // The mailbox has already counted its mail, so the note comes from the city's own start,
    // before a log could be linked.
    Bulletin();
    EXPECT_EQ(NotesOf(CBulletinMgr::eNoteUnreadMail), std::vector<std::string>({L("##IDS_NOTIF_MAILIN##")}));
}

// An offer of the backend, its window in seconds from now: whether the city's start notes it.
struct TOfferCase
{
    const char* name;
    // Both ends are offsets in seconds from now, negative for the past.
    int start;
    int end;
    bool noted;
};

class BulletinOffers : public BulletinCausesTest, public ::testing::WithParamInterface<TOfferCase>
{
};

TEST_P(BulletinOffers, AreNotedWhenTheCityStartsWhileOneIsOnSale)
{
    // The backend keeps the window in milliseconds, so the offsets are added in seconds and the
    // sum is then multiplied in 64 bits.
    Store("offer", "{\"itemId\":5001,\"offerPrice\":25,\"startTime\":" + std::to_string((Now() + GetParam().start) * 1000LL) +
                       ",\"endTime\":" + std::to_string((Now() + GetParam().end) * 1000LL) + ",\"universe\":\"\"}");
    LoadOffers();
    Bulletin();
    EXPECT_EQ(NotesOf(CBulletinMgr::eNoteActiveOffers),
              GetParam().noted ? std::vector<std::string>({L("##IDS_NOTIF_ACTIVE_OFFERS##")}) : std::vector<std::string>());
    // The check for an empty list keeps back() from being called on it when the expectation above
    // has already failed.
    if (GetParam().noted && !m_city->GetBulletinMgr()->GetNotes().empty())
    {
        EXPECT_EQ(m_city->GetBulletinMgr()->GetNotes().back()->relevance, 1);
    }
}

// From -100 to 100 the window contains the present. The other two lie wholly before or after it,
// so a loaded offer is not enough for a note: it has to be on sale at that moment.
INSTANTIATE_TEST_SUITE_P(Windows, BulletinOffers,
                         ::testing::Values(TOfferCase{"OnSale", -100, 100, true}, TOfferCase{"Over", -300, -200, false},
                                           TOfferCase{"NotYet", 100, 300, false}),
                         [](const ::testing::TestParamInfo<TOfferCase>& info) { return info.param.name; });

TEST_F(BulletinCausesTest, TheGamesOwnOfferCountsAndNoOffersAreNoNote)
{
    LoadOffers();
    Bulletin();
    EXPECT_TRUE(NotesOf(CBulletinMgr::eNoteActiveOffers).empty());
    // Offers are looked at when a city starts, so the first city is dropped and the next
    // Bulletin() call starts another with the offer in place.
    m_city.reset();
    COffersMgr::SOffer starter;
    starter.itemId = 5450;
    starter.offerPrice = 90;
    // The largest 32-bit time keeps the offer from having ended.
    starter.endTime = INT32_MAX;
    m_mgr->GetOffersMgr()->AddOffer(starter);
    Bulletin();
    EXPECT_EQ(NotesOf(CBulletinMgr::eNoteActiveOffers).size(), 1u);
}

// A decision the social notifications tell of, and what the association's record says once
// reloaded: a note only when the record bears it out.
struct TAssocCase
{
    const char* name;
    int kind; // the social notification's type
    // This and the next two flags describe the stored records, which may contradict the decision
    // that was told.
    bool member;
    bool admin;
    bool request;
    const char* note; // the text id, or null for no note
};

class BulletinAssocDecisions : public BulletinCausesTest, public ::testing::WithParamInterface<TAssocCase>
{
protected:
    void StoreAssoc(const std::string& id, bool member, bool admin, bool request)
    {
        // A member is a pair of user id and main-data id. The president is listed in every record;
        // the player's pair joins "members" and "admins" separately, so each case can set the two
        // on their own.
        const std::string me = "[\"" + m_user + "\",\"" + m_mgr->GetMainDataID() + "\"]";
        Store("association", "{\"id\":\"" + id + "\",\"universe\":\"international03\",\"name\":\"" + id +
                                 "\",\"originalName\":\"" + id + "\",\"open\":true,\"president\":\"u-pres\",\"members\":[[\"u-pres\",\"md-pres\"]" +
                                 (member ? "," + me : "") + "],\"admins\":[" + (admin ? me : "") + "]}");
        // A request still on the backend stands for one not yet decided, which contradicts a
        // rejection.
        if (request)
            Store("associationRequest", "{\"universe\":\"international03\",\"assocID\":\"" + id + "\",\"userID\":\"" +
                                            m_user + "\",\"userDataID\":\"md-me\"}");
    }
    void Tell(int kind, const std::string& id)
    {
        // The event passes a pointer to this local, which is gone once Tell returns. A listener
        // that reads the association later has to keep its own copy of the id.
        std::string related = id;
        CSocialNotificationMgr::TEvents& events = CSocialNotificationMgr::GetInstance()->m_events;
        if (kind == CBulletinMgr::eAssocPromoted)
            events.eOnAssocPromoted(&related);
        else if (kind == CBulletinMgr::eAssocDemoted)
            events.eOnAssocDemoted(&related);
        else
            events.eOnAssocRequestRejected(&related);
    }
    // Hides the inherited Settle within this class. Store belongs to the base class and still
    // calls the one that waits for a result.
    void Settle()
    {
        for (int i = 0; i < 40; ++i)
        {
            Frames(1);
            m_clock.Update(1.0f);
        }
    }
};

TEST_P(BulletinAssocDecisions, AreNotedOnlyWhenTheReloadedAssociationBearsThemOut)
{
    const TAssocCase& c = GetParam();
    StoreAssoc("Halcones", c.member, c.admin, c.request);
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    Tell(c.kind, "Halcones");
    // The decision alone publishes nothing: the association is read again first, which takes the
    // frames that Settle runs.
    EXPECT_TRUE(log.m_notes.empty()) << "nothing before the association is read";
    Settle();
    if (c.note == nullptr)
    {
        EXPECT_TRUE(log.m_notes.empty());
        return;
    }
    ASSERT_EQ(log.m_notes, std::vector<std::string>({"21 2"}));
    // StoreAssoc uses the id as the name too, so the text holds "Halcones" whichever of the two
    // the bulletin puts in.
    EXPECT_EQ(bulletin.GetNotes().back()->text, CityServices::Localize(c.note, "Halcones"));
}

// A promotion needs the player among the admins, a demotion needs a member who is no admin, and a
// rejection needs neither membership nor an open request. Each other case breaks one of these
// conditions and expects silence.
INSTANTIATE_TEST_SUITE_P(
    Records, BulletinAssocDecisions,
    ::testing::Values(
        TAssocCase{"PromotedToAdministrator", CBulletinMgr::eAssocPromoted, true, true, false, "##IDS_ASSOCIATION_PROMOTED##"},
        TAssocCase{"PromotedButAPlainMember", CBulletinMgr::eAssocPromoted, true, false, false, nullptr},
        TAssocCase{"PromotedButNoMember", CBulletinMgr::eAssocPromoted, false, false, false, nullptr},
        TAssocCase{"DemotedToAPlainMember", CBulletinMgr::eAssocDemoted, true, false, false, "##IDS_ASSOCIATION_DEGRADED##"},
        TAssocCase{"DemotedButStillAnAdministrator", CBulletinMgr::eAssocDemoted, true, true, false, nullptr},
        TAssocCase{"RejectedWithTheRequestGone", CBulletinMgr::eAssocRejected, false, false, false, "##IDS_ASSOCIATION_REJECTED##"},
        TAssocCase{"RejectedWhileTheRequestStands", CBulletinMgr::eAssocRejected, false, false, true, nullptr},
        TAssocCase{"RejectedButAMember", CBulletinMgr::eAssocRejected, true, false, false, nullptr}),
    [](const ::testing::TestParamInfo<TAssocCase>& info) { return info.param.name; });

TEST_F(BulletinAssocDecisions, DecisionsToldTogetherAreReadInTurnAndAMissingAssociationIsSilent)
{
    StoreAssoc("Halcones", true, true, false);
    StoreAssoc("Linces", false, false, false);
    CBulletinMgr& bulletin = Bulletin();
    CNoteLog log(bulletin);
    // Nothing is stored under this id. Its failed read must give no note and must not hold up the
    // two decisions waiting behind it.
    Tell(CBulletinMgr::eAssocPromoted, "Gone");
    Tell(CBulletinMgr::eAssocPromoted, "Halcones");
    Tell(CBulletinMgr::eAssocRejected, "Linces");
    Settle();
    // All three were told before any frame ran, and the two that hold are noted in the order they
    // were told.
    ASSERT_EQ(log.m_notes, std::vector<std::string>({"21 2", "21 2"}));
    EXPECT_EQ(bulletin.GetNotes()[0]->text, CityServices::Localize("##IDS_ASSOCIATION_PROMOTED##", "Halcones"));
    EXPECT_EQ(bulletin.GetNotes()[1]->text, CityServices::Localize("##IDS_ASSOCIATION_REJECTED##", "Linces"));
}
} // namespace
} // namespace datatest

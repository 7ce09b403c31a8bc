// The timed events' screens on the local emulated backend: the list's groups, tints and new
// marks, the info screen's reward rows, progress and collect paths, and the event ranking with
// its next-update countdown and reload.
#include "AssocScreenFixture.h"

#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/MainData.h"
#include "logic/commands/GameCmdEvents.h"
#include "data/RankingEventData.h"
#include "data/SharedProfileData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "logic/RankingMgr.h"
#include "support/LogCapture.h"
#include "support/ProfileTaps.h"
#include "support/TablesContent.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/challenge/MainChallenge.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/ResourceRows.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/profile/ShieldEditor.h"
#include "view/screens/progress/EventScreens.h"
#include "view/screens/progress/QuestScreens.h"
#include "view/screens/ranking/RankingScreens.h"
#include "view/screens/team/TeamLayer.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/TestDriver.h"

#include <algorithm>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Plays timed events through their screens, from the list and the popup to the info screen, the
// rewards and the rankings. A test places records around the test clock, stores other players' and
// associations' amounts on the backend where it needs them, opens a screen and compares its rows,
// labels and layers. The event manager is a singleton that the screens read too, so the records
// must exist before a screen opens, and the manager's lists must be refilled before the list or
// the popup is built. Association tests store the association and join it before they read the
// event's shared record.
const int kRanked = 9001;
// Its steps lie at 100 and 300, so an amount of 150 has earned the first reward and 300 completes
// the event.
const int kCoins = 9002;
// Its single step is an association total of 10, and a member needs 5 of his own to share in the
// prestige.
const int kAssoc = 9003;
const int kTeamEvent = 9004;
const int kShopTasks = 9006;
const int kRankedAssoc = 9011;

class EventScreensTest : public AssocScreenTest
{
protected:
    // Starts from the parent's tables so that the association office stays defined; a table of the
    // same name is replaced by the events fixture.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = AssocScreenTest::ExtraTables();
        for (const auto& table : testsupport::ReadFixtureTables("data/events", {"Events.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    // The parent builds the game and the backend first. The entity types are registered here,
    // before a test stores or reads records of them.
    void SetUp() override
    {
        AssocScreenTest::SetUp();
        for (const char* type : {"gameEvent", "gameEventData"})
            m_server->RegisterEntityType(type, false, false);
        for (const char* type : {"rankingEvent", "assocEventData"})
            m_server->RegisterEntityType(type, true, false);
        ASSERT_NE(Events(), nullptr);
    }
    CEventMgrData* Events() { return CEventMgrData::GetInstance(); }
    // Start and end are seconds from the test clock's present: -60 and 3600 make a running event,
    // 3600 and 7200 an incoming one, -7200 and -60 a past one. The manager's lists are not
    // refilled here, so a test that shows them calls FillLists afterwards.
    CEventData* Record(const std::string& id, int def, int start, int end, int amount = 0)
    {
        CEventData::TEDInitInfo info(def, false);
        info.start = Now() + start;
        info.end = Now() + end;
        info.eventID = id;
        auto* record = new CEventData();
        EXPECT_TRUE(record->Init(info));
        record->UpdateAmount(amount);
        EXPECT_TRUE(Events()->AddEventData(record));
        // Hands back the record the manager finds under the id, so that tests change the one the
        // screens will look up.
        return Events()->GetEventData(id);
    }
    static std::vector<CBaseCCBSlot*> Slots(CVList* list)
    {
        // A null list gives no slots, so a test fails on the count instead of crashing.
        return list != nullptr ? list->GetScrollList()->GetHandler()->GetSlots() : std::vector<CBaseCCBSlot*>();
    }
    // Group headers are slots too; the cast skips them. Returns null when no row shows the event.
    static CEventSlot* RowOf(CVList* list, const std::string& id)
    {
        for (CBaseCCBSlot* slot : Slots(list))
            if (auto* row = dynamic_cast<CEventSlot*>(slot); row != nullptr && row->GetEvent()->GetEventID() == id)
                return row;
        return nullptr;
    }
    // The reward rows from the top, the highlighted one marked (the list keeps its last row first).
    static std::vector<std::string> Positions(CVList* list)
    {
        std::vector<std::string> out;
        CScrollList* rows = list != nullptr ? list->GetScrollList() : nullptr;
        // Walks from the highest index down, so three rows are read as 2, 1, 0 and come out top
        // first. A null list starts at -1 and yields nothing.
        for (int i = rows != nullptr ? rows->GetNumElements() - 1 : -1; i >= 0; --i)
            if (auto* row = dynamic_cast<CEventRewardSlot*>(rows->GetElement(i)))
                out.push_back(row->GetPositionText() + (row->IsHighlighted() ? " *" : ""));
        return out;
    }
    // The result may be null and the failure is left to the caller, which asserts on it before
    // use.
    CEventInfo* OpenInfo(CEventData* event)
    {
        CEventInfo* info = CEventInfo::Open(event, nullptr);
        Step(20);
        return info;
    }
};

TEST_F(EventScreensTest, TheListShowsGroupsThatHoldRowsWithTheirTintsAndMarksAllSeen)
{
    // One record for each state, plus an association event that must stay out of the player's
    // list. "ev-done" is still running but has reached its goal of 300.
    Record("ev-up", kCoins, 3600, 7200);
    Record("ev-run", kRanked, -60, 3600);
    Record("ev-done", kCoins, -60, 3600, 300);
    Record("ev-over", kCoins, -7200, -60);
    Record("ev-assoc", kAssoc, -60, 3600);
    Events()->FillLists();
    // The list is built without entering the scene, so its rows can be checked while the events
    // still count as new.
    auto* list = CBaseCCBLayer::CreateAndInit<CEventList>(m_scene, CEventList::TEventListInfo(false));
    ASSERT_NE(list, nullptr);
    // Four headers, four rows; the association event is the other list's.
    EXPECT_EQ(list->GetRows(), 4);
    EXPECT_EQ(Slots(list->GetList()).size(), 8u);
    using namespace eventscreens;
    // "ev-up" is new as well but has not started, so it shows no mark; "ev-done" is complete yet
    // still running and keeps its mark. The past row is checked by its state further down.
    const struct
    {
        const char* id;
        kengine::Color3B tint;
        bool badge;
    } rows[] = {{"ev-up", kIncomingColor, false}, {"ev-run", kRankedColor, true}, {"ev-done", kCompletedColor, true}};
    for (const auto& c : rows)
    {
        CEventSlot* row = RowOf(list->GetList(), c.id);
        ASSERT_NE(row, nullptr) << c.id;
        const kengine::Color3B tint = row->GetBackground()->getColor();
        EXPECT_TRUE(tint.r == c.tint.r && tint.g == c.tint.g && tint.b == c.tint.b) << c.id;
        EXPECT_EQ(row->GetNewBadge()->isVisible(), c.badge) << c.id << ": only a running new row";
    }
    EXPECT_EQ(RowOf(list->GetList(), "ev-over")->GetState(), CEventSlot::ePast);
    auto* association = CBaseCCBLayer::CreateAndInit<CEventList>(m_scene, CEventList::TEventListInfo(true));
    EXPECT_EQ(association->GetRows(), 1);
    // One header and one row: groups without events add no header.
    EXPECT_EQ(Slots(association->GetList()).size(), 2u);
    // Entering while an event is new marks them all seen.
    m_scene->addChild(list);
    Step(3);
    EXPECT_FALSE(Events()->ThereAreNewEvents(false));
}

// The new-events popup over the city: the mark-seen commands it and the events list run.
class NewEventsPopupTest : public EventScreensTest
{
protected:
    void SetUp() override
    {
        EventScreensTest::SetUp();
        // Listens to every command that starts, so that the tests can count the mark-seen commands
        // and see how they save.
        m_started.Link(CGameCmdMgr::m_events.started, this, &NewEventsPopupTest::OnStarted);
    }
    // The event is static and outlives the test, while the link points at this object, so it is
    // cut before the parent tears the game down.
    void TearDown() override
    {
        m_started.Unlink();
        EventScreensTest::TearDown();
    }
    void OnStarted(CGameCommand* command)
    {
        // Other commands start as well; only the mark-seen ones are kept.
        if (dynamic_cast<CGameCmdMarkAllEventsSeen*>(command) != nullptr)
            m_markSaves.push_back(command->GetSaveMode());
    }
    // The popup takes its rows from the manager's lists, so they are refilled first; otherwise a
    // record just added would be missing.
    CEventsPopup* OpenPopup()
    {
        Events()->FillLists();
        CEventsPopup* popup = CEventsPopup::OpenPopup();
        Step(3);
        return popup;
    }
    // The rows' events from the top.
    static std::vector<std::string> Ids(CVList* list)
    {
        // Orders the rows by where they are drawn, not by their index. World y grows upwards, so
        // it is negated: rows at 300 and 200 become -300 and -200, and the upper one sorts first.
        std::vector<std::pair<float, std::string>> rows;
        for (CBaseCCBSlot* slot : Slots(list))
            if (auto* row = dynamic_cast<CEventSlot*>(slot))
                rows.emplace_back(-row->convertToWorldSpace(kengine::Point(0, 0)).y, row->GetEvent()->GetEventID());
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> ids;
        for (const auto& row : rows)
            ids.push_back(row.second);
        return ids;
    }

    // One save mode for each mark-seen command started, so the size tells how many ran.
    std::vector<int> m_markSaves;
    TVexaEvent<CGameCommand>::TLink m_started;
};

TEST_F(NewEventsPopupTest, ListsOnlyTheRunningNewEventsAndMarksEveryEventSeenOnce)
{
    Record("ev-run", kCoins, -60, 3600);
    Record("ev-ranked", kRanked, -120, 3600);
    Record("ev-up", kCoins, 3600, 7200);
    Record("ev-over", kCoins, -7200, -60);
    // Running like the first two but already seen, which alone must keep it out of the popup.
    Record("ev-seen", kCoins, -60, 3600)->SetNew(false);
    Events()->FillLists();
    // The expected order is taken from the manager's active list, so the test demands that the
    // popup keeps that order without fixing which event comes first.
    std::vector<std::string> expected;
    for (CEventData* event : Events()->GetActiveList())
        if (event->GetEventID() == "ev-run" || event->GetEventID() == "ev-ranked")
            expected.push_back(event->GetEventID());
    ASSERT_EQ(expected.size(), 2u);

    CEventsPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Top<CEventsPopup>(), popup);
    EXPECT_EQ(LabelText(popup, "tituloLbl"), Localized("##IDS_EVENTS_POPUP_TITLE##"));
    EXPECT_EQ(LabelText(popup, "textLbl"), Localized("##IDS_EVENTS_POPUP_TEXT##"));
    EXPECT_EQ(LabelText(popup, "tituloV2Lbl"), Localized("##IDS_EVENTS_POPUP_FOOTER##"));
    EXPECT_EQ(Ids(popup->GetList()), expected) << "incoming, past and seen events are left out";
    for (CBaseCCBSlot* slot : Slots(popup->GetList()))
    {
        auto* row = dynamic_cast<CEventSlot*>(slot);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetState(), CEventSlot::eActive);
        EXPECT_FALSE(row->GetNewBadge()->isVisible()) << "the popup's rows carry no new mark";
    }
    // Entering marked them all seen with a save; the rows still show them.
    EXPECT_EQ(m_markSaves, std::vector<int>{CGameCommand::eSaveNow});
    EXPECT_FALSE(Events()->ThereAreNewEvents(false));
    // Marking the events seen must not empty the popup that is showing them; its rows were chosen
    // before the marks went.
    EXPECT_EQ(Ids(popup->GetList()), expected);

    // The full events list marks events seen on entering too. Since nothing is new any more, it
    // must not start a second command, and the count stays at 1.
    auto* list = CBaseCCBLayer::CreateAndInit<CEventList>(m_scene, CEventList::TEventListInfo(false));
    ASSERT_NE(list, nullptr);
    m_scene->addChild(list);
    Step(3);
    EXPECT_EQ(m_markSaves.size(), 1u) << "nothing is new when the events list enters";

    // Closes through the button's own touch event, so the wiring between the layout's button and
    // the popup is tested along with the closing.
    auto* close = dynamic_cast<CCustomButton*>(popup->GetMember("closeBtn"));
    ASSERT_NE(close, nullptr);
    close->GetInnerButton()->sendActionsForControlEvents(kengine::kControlEventTouchUpInside);
    Step(30);
    EXPECT_EQ(Top<CEventsPopup>(), nullptr);

    // The pooled popup, opened again, lists only what is new now.
    Record("ev-next", kCoins, -30, 3600);
    // The earlier records still exist but were marked seen, so the new one must stand alone. A
    // second row here would mean that rows of the first opening were left in the list.
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Ids(popup->GetList()), std::vector<std::string>{"ev-next"});
    EXPECT_EQ(popup->GetRows(), 1);
}

TEST_F(NewEventsPopupTest, ARowClosesThePopupAndOpensTheEventOverTheEventsScreen)
{
    Record("ev-run", kCoins, -60, 3600);
    CEventsPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const std::vector<CBaseCCBSlot*> rows = Slots(popup->GetList());
    // The popup has no group headers, so one event makes exactly one slot.
    ASSERT_EQ(rows.size(), 1u);
    rows.front()->OnTouch();
    Step(40);
    CEventInfo* info = Top<CEventInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetEvent()->GetEventID(), "ev-run");
    // The info screen is on top, so the events screen has to be looked for further down the stack,
    // where the popup must no longer be found.
    const std::list<CSceneLayer*>& stack = m_scene->GetLayerStack();
    EXPECT_EQ(std::count_if(stack.begin(), stack.end(),
                            [](CSceneLayer* layer) { return dynamic_cast<CEventsPopup*>(layer) != nullptr; }),
              0)
        << "the popup is gone";
    CQuestEventTab* tab = nullptr;
    for (CSceneLayer* layer : stack)
        if (auto* events = dynamic_cast<CQuestEventTab*>(layer))
            tab = events;
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetMode(), 1) << "the missions screen in events mode";
}

// The city opens the popup from the second session on, and only for a running event still new.
TEST_F(NewEventsPopupTest, TheCityOpensItFromTheSecondSessionForARunningNewEvent)
{
    // The session counts must not fall from one case to the next, because the loop below can only
    // raise the counter; here they run 1, 2, 2, 2, 3.
    const struct
    {
        const char* name;
        int sessions;
        int start;
        int end;
        bool isNew;
        bool opens;
    } cases[] = {
        {"FirstSession", 1, -60, 3600, true, false},
        {"SecondSession", 2, -60, 3600, true, true},
        {"OnlyAnIncomingEventIsNew", 2, 3600, 7200, true, false},
        {"OnlyAPastEventIsNew", 2, -7200, -60, true, false},
        {"TheRunningEventWasSeen", 3, -60, 3600, false, false},
    };
    CCityLayer::TCLInitInfo city;
    CCityLayer* layer = CSceneLayer::CreateAndInit<CCityLayer>(city);
    ASSERT_NE(layer, nullptr);
    m_scene->addChild(layer);
    CMainData* main = m_mgr->GetMainData();
    int serial = 0;
    for (const auto& c : cases)
    {
        // Marks the records of earlier cases seen, so that only this case's own event can make the
        // popup open.
        Events()->MarkAllSeen();
        while (main->GetGameStats().numSessionsStarted < c.sessions)
            main->OnSessionStarted(static_cast<int>(Now()));
        ASSERT_EQ(main->GetGameStats().numSessionsStarted, c.sessions) << c.name;
        // The serial gives every case a fresh id, from "ev-1" to "ev-5", since the earlier records
        // stay in the manager.
        Record("ev-" + std::to_string(++serial), kCoins, c.start, c.end)->SetNew(c.isNew);
        Events()->FillLists();
        EXPECT_EQ(layer->ShowNewEvents(), c.opens) << c.name;
        Step(3);
        EXPECT_EQ(Top<CEventsPopup>() != nullptr, c.opens) << c.name;
        // A popup left open would still be on top in the next case and spoil its check.
        if (CEventsPopup* popup = Top<CEventsPopup>())
            popup->OnClose(nullptr, 0);
        Step(30);
    }
}

TEST_F(EventScreensTest, TheRankedInfoLabelsItsBandsAndShowsThePosition)
{
    CEventData* event = Record("ev-run", kRanked, -60, 3600, 2);
    // Position 3 falls in the band "2 - 3", which is therefore the row that carries the highlight.
    event->UpdatePosition(3);
    // The line is logged while the screen opens, so the capture has to exist before that.
    testsupport::LogCapture log;
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Positions(info->GetRankedRewards()),
              std::vector<std::string>({"1", "2 - 3 *", "4 - 10", Localized("##IDS_RANK_EVENT_REST_REWARD##")}));
    EXPECT_EQ(LabelText(info, "playerPositionLbl"), "3");
    EXPECT_TRUE(log.Contains("CEventInfo: position 3, event ev-run"));
}

TEST_F(EventScreensTest, ProgressStopsAtTheGoalAndACompletedEventCollectsAtOnce)
{
    // 420 lies above the goal of 300: the label is capped at "300/300", and the last step is the
    // one highlighted.
    CEventData* event = Record("ev-done", kCoins, -60, 3600, 420);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(LabelText(info, "numLbl"), "300/300");
    EXPECT_EQ(Positions(info->GetRewards()), std::vector<std::string>({"100", "300 *"}));
    // With the goal reached there is nothing more to win, so the collect goes through without
    // asking, even though the event is still running.
    info->OnCollect(nullptr, 0);
    Step(5);
    EXPECT_TRUE(event->IsCollected());
    EXPECT_NE(Top<CCollectEventPopup>(), nullptr);
}

// The reward popup names the first reward of the step reached; used again, it names the new one.
TEST_F(EventScreensTest, TheRewardPopupNamesTheFirstRewardOfTheStepReached)
{
    const auto name = [this](int item)
    { return m_localization.Localize(m_content->Get().FindDefinition<CItemDef>(item)->GetName().c_str()); };
    // 300 reaches the last step, whose first reward is 5 of item 101. 150 has passed 100 but not
    // 300, so it earns the first step: 1000 of item 100.
    const struct
    {
        const char* id;
        int amount;
        std::string reward;
    } cases[] = {{"ev-top", 300, "x5 " + name(101)}, {"ev-first", 150, "x1000 " + name(100)}};
    CCollectEventPopup* popup = nullptr;
    for (const auto& c : cases)
    {
        CEventData* event = Record(c.id, kCoins, -60, 3600, c.amount);
        const CCollectEventPopup::TCEPInitInfo info(event);
        // The first case creates the popup; the second runs Init on the same object, which shows
        // whether text or icons of the first are left over.
        if (popup == nullptr)
            popup = CBaseCCBLayer::CreateAndInit<CCollectEventPopup>(m_scene, info);
        else
            ASSERT_TRUE(popup->Init(info));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(LabelText(popup, "tituloLbl"), Localized("##IDS_GRATS_REWARD_TITLE##")) << c.id;
        EXPECT_EQ(LabelText(popup, "textoLbl"), Localized("##IDS_GRATS_REWARD##")) << c.id;
        EXPECT_EQ(LabelText(popup, "recompensaLbl"), c.reward) << c.id;
        EXPECT_EQ(popup->GetMember("nodeIconRecompensa")->getChildrenCount(), 1u) << c.id << ": one icon, not one per use";
        // The points label belongs to association prestige and stays empty for a player's own
        // event.
        EXPECT_EQ(LabelText(popup, "recompensaLblPuntos"), "") << c.id;
    }
}

// An association event's reward popup: the prestige share goes to the points labels only, an
// item to the main ones, read as an association reward for the association item categories
// (4 to 7). One pooled popup shows the three in turn, each without the one before.
class AssocRewardPopupTest : public EventScreensTest
{
protected:
    static constexpr int kAssocItem = 9012;
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = EventScreensTest::ExtraTables();
        // Moves item 127 from category 2 to 5 by replacing its text in the table. If the fixture's
        // wording changes, nothing is replaced, and the category check at the start of the test
        // reports it.
        std::string items = datatest::ReadFixture("city/ItemDefs.json");
        const std::string token = R"("ID": 127, "label": "daily_token", "category": 2)";
        const std::size_t at = items.find(token);
        if (at != std::string::npos)
            items.replace(at, token.size(), R"("ID": 127, "label": "daily_token", "category": 5)");
        tables["ItemDefs.json"] = items;
        std::string& events = tables["Events.json"];
        // Adds an event before the table's last closing bracket, as one more element of the outer
        // array; the leading comma relies on the array not being empty. Its one step, at a total
        // of 1, gives 40 of item 106 and 2 of item 127.
        events.insert(events.rfind(']'),
                      R"(, {"ID": 9012, "label": "assoc_items", "title": "##IDS_EVENT_T##", "type": 1, )"
                      R"("duration": 604800, "association": true, "rewardsStep": [[1, [[106, 40], [127, 2]]]]})");
        return tables;
    }
};

TEST_F(AssocRewardPopupTest, PrestigeFillsThePointsLabelsAndAnAssociationItemReadsAsOne)
{
    const auto name = [this](int item)
    { return m_localization.Localize(m_content->Get().FindDefinition<CItemDef>(item)->GetName().c_str()); };
    const auto shared = [](int members)
    {
        return CSceneLayer::Localized(std::string("##IDS_ASSOC_EVENT_FINAL_REWARD##"),
                                      std::vector<std::string>{std::to_string(members)});
    };
    const auto* token = m_content->Get().FindDefinition<CItemDef>(127);
    ASSERT_NE(token, nullptr);
    // Confirms that the table was really changed; without it the association wording would fail
    // for a reason that is hard to see.
    ASSERT_EQ(token->GetCategory(), 5);
    PutPlayer("ana", 10, "club-e");
    PutPlayer("me", 10, "club-e");
    PutAssoc("club-e", "Eastern Rowers", {"me", "ana"});
    Join("club-e");
    // Each event's association total reaches its step; the prestige is shared among the members
    // with the event's least amount (9003 asks 5, so only ana counts there).
    const struct
    {
        const char* id;
        int def;
        // The members' own amounts; their sum is the association's total. For "ev-items" 1 + 0
        // reaches the step at 1, and as that event sets no minimum both members share: 40 / 2
        // gives "x20". For "ev-coins" 7 + 3 reaches 10, but 3 is under the minimum of 5, so ana is
        // the only one counted and the share is 100 / 1.
        int ana, me;
        std::string title, text, reward, pointsText, pointsReward;
        // Prestige draws no icon, so an event that gives nothing else expects 0. As the cases go
        // 1, 0, 1, the middle one also shows that the earlier icon was removed.
        std::size_t icons;
    } cases[] = {
        {"ev-items", kAssocItem, 1, 0, Localized("##IDS_GRATS_REWARD_TITLE##"), Localized("##IDS_ASSOCIATION_REWARD##"),
         "x2 " + name(127), shared(2), "x20 " + name(106), 1},
        {"ev-prestige", 9010, 30, 20, "", "", "", shared(2), "x50 " + name(106), 0},
        {"ev-coins", kAssoc, 7, 3, Localized("##IDS_GRATS_REWARD_TITLE##"), Localized("##IDS_GRATS_REWARD##"),
         "x40 " + name(100), shared(1), "x100 " + name(106), 1},
    };
    CCollectEventPopup* popup = nullptr;
    for (const auto& c : cases)
    {
        // The association's record for this event, found by the event's id. It carries the total
        // and a list of pairs, user and amount; the two must agree, so the total is computed from
        // the same numbers.
        Store("assocEventData", std::string("{\"id\":\"ae-") + c.id + "\",\"eventDataID\":\"" + c.id +
                                    "\",\"assocID\":\"club-e\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() +
                                    "\",\"totalAmount\":" + std::to_string(c.ana + c.me) + ",\"members\":[[\"ana\"," +
                                    std::to_string(c.ana) + "],[\"" + m_user + "\"," + std::to_string(c.me) + "]]}");
        CEventData* event = Record(c.id, c.def, -60, 3600);
        // The shared record arrives over several frames, so the popup can be given the event only
        // after this result has fired.
        ASSERT_TRUE(Pump(event->UpdateEntities())) << c.id;
        ASSERT_NE(event->GetAssocRecord(), nullptr) << c.id;
        const CCollectEventPopup::TCEPInitInfo info(event);
        if (popup == nullptr)
        {
            popup = CBaseCCBLayer::CreateAndInit<CCollectEventPopup>(m_scene, info);
            ASSERT_NE(popup, nullptr);
            // Kept across the frames the next record's reads take, as the layer cache keeps it.
            popup->retain();
        }
        else
            ASSERT_TRUE(popup->Init(info));
        EXPECT_EQ(LabelText(popup, "tituloLbl"), c.title) << c.id;
        EXPECT_EQ(LabelText(popup, "textoLbl"), c.text) << c.id;
        EXPECT_EQ(LabelText(popup, "recompensaLbl"), c.reward) << c.id;
        EXPECT_EQ(LabelText(popup, "textoLblPuntos"), c.pointsText) << c.id;
        EXPECT_EQ(LabelText(popup, "recompensaLblPuntos"), c.pointsReward) << c.id;
        EXPECT_EQ(popup->GetMember("nodeIconRecompensa")->getChildrenCount(), c.icons) << c.id;
    }
    if (popup != nullptr)
        popup->release();
}

TEST_F(EventScreensTest, CollectingARunningEventBeforeItsGoalAsksFirst)
{
    // Half the goal: the first step is earned, but collecting now would give up the second, so the
    // screen asks before it does anything.
    CEventData* event = Record("ev-half", kCoins, -60, 3600, 150);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(LabelText(info, "numLbl"), "150/300");
    info->OnCollect(nullptr, 0);
    Step(5);
    EXPECT_NE(Top<CConfirmationPopup>(), nullptr);
    // The question alone must change nothing; the event stays uncollected until it is answered.
    EXPECT_FALSE(event->IsCollected());
}

TEST_F(EventScreensTest, BelowTheMinimumTheCollectIsRefusedWithTheNotice)
{
    CEventData* event = Record("ev-shop", kShopTasks, -7200, -60, 6);
    // These two checks hold the case in place: the event gives rewards, yet this amount may not
    // collect them. Without them a change to the fixture could make the test pass or fail for
    // another reason.
    ASSERT_TRUE(event->HasRewards());
    ASSERT_FALSE(event->CanCollect());
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    info->OnCollect(nullptr, 0);
    Step(5);
    EXPECT_NE(Top<CAttentionPopup>(), nullptr);
    EXPECT_FALSE(event->IsCollected());
}

TEST_F(EventScreensTest, TheRankingCountsDownToTheNextUpdateAndReloads)
{
    for (const auto& player : std::vector<std::pair<std::string, int>>{{"ana", 7}, {"bea", 3}})
    {
        PutPlayer(player.first, 10);
        // Amounts of two other players for the event, each tied to its owner by his main-data id.
        // They are stored before the layer opens because its first load reads them.
        Store("gameEventData", "{\"id\":\"r-" + player.first + "\",\"eventDataId\":\"ev-run\",\"userDataID\":\"" +
                                   DataOf(player.first) + "\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() +
                                   "\",\"amount\":" + std::to_string(player.second) + "}");
    }
    // The event ends after 7200 seconds, well beyond the 1200 the test lets pass, so it is still
    // running when the ranking reloads.
    Record("ev-run", kRanked, -60, 7200);
    testsupport::LogCapture log;
    CRankingEventLayer* ranking = CRankingEventLayer::Open("ev-run", false);
    ASSERT_NE(ranking, nullptr);
    Step(20);
    EXPECT_TRUE(ranking->IsLoaded());
    EXPECT_EQ(ranking->GetRows(), 2);
    EXPECT_TRUE(log.Contains("CRankingEventLayer: event ev-run, 2 rows"));
    // The wait between updates is 20 minutes, which is where the 1200 seconds used below come
    // from.
    EXPECT_NE(LabelText(ranking, "actualizacionLbl").find("20"), std::string::npos) << LabelText(ranking, "actualizacionLbl");
    // 1198 of the 1200 seconds: the countdown is nearly over but must not reload yet. The two
    // seconds added afterwards bring it under one second, and the second load follows.
    Advance(1198);
    ranking->Tick();
    EXPECT_EQ(ranking->GetLoads(), 1);
    Advance(2);
    ranking->Tick();
    EXPECT_EQ(ranking->GetLoads(), 2) << "under a second left";
}
// An association event's reward bands: the item on one side, the member's share of the prestige
// on the other, marked earned only once the player's own amount reaches "minQuantity".
TEST_F(EventScreensTest, AssociationRewardRowsShareThePrestigeAndShowWhetherThePlayerEarnsThem)
{
    // The player's own amount is 2, short of the 5 that this event asks of a member.
    CEventData* event = Record("ev-assoc", kAssoc, -60, 3600, 2);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    std::vector<CAssocEventRewardSlot*> rows;
    // Collects the reward rows by type and passes over other slots.
    for (CBaseCCBSlot* slot : Slots(info->GetRewards()))
        if (auto* row = dynamic_cast<CAssocEventRewardSlot*>(slot))
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 1u) << "one row for the step, whatever its items";
    CAssocEventRewardSlot* row = rows.front();
    EXPECT_EQ(row->GetPositionText(), "10");
    // rfind with position 0 tests whether the text starts with the amount, which leaves the item's
    // name after it free.
    EXPECT_EQ(LabelText(row, "recompensaLbl").rfind("x40 ", 0), 0u) << LabelText(row, "recompensaLbl");
    const std::string prestige = LabelText(row, "recompensa2Lbl");
    EXPECT_EQ(prestige.rfind("x100 ", 0), 0u) << prestige;
    EXPECT_NE(prestige.find(Localized("##IDS_ASSOC_EVENT_SHARED_REWARD##")), std::string::npos) << prestige;
    EXPECT_FALSE(row->IsRewardAvailable()) << "2 is below the minimum of 5";
    EXPECT_FALSE(Shown(row, "nodePremio"));
    EXPECT_TRUE(Shown(row, "nodeNoPremio"));
    // The highlight has two looks, one for a reward the player earns and one for a reward he does
    // not, and just one of them may show.
    row->SetHighlight(true);
    EXPECT_TRUE(Shown(row, "premioNoPlayer"));
    EXPECT_FALSE(Shown(row, "premioPlayer"));
    // The availability changes after the highlight was set, so the row has to swap the two looks
    // by itself.
    row->SetRewardAvailable(true);
    EXPECT_TRUE(Shown(row, "premioPlayer")) << "the highlight follows the availability";
    EXPECT_FALSE(Shown(row, "premioNoPlayer"));
}

// A touched requirement row opens the shared resources tooltip pointing at it; leaving the screen
// takes the tooltip away.
TEST_F(EventScreensTest, ATouchedRequirementRowOpensItsTooltip)
{
    // A member: no popup about a missing association covers the screen.
    PutAssoc("club-t", "Tide Rowers", {"me"});
    Join("club-t");
    CEventData* event = Record("ev-assoc", kAssoc, -60, 3600);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    CResourceSlot* requirement = nullptr;
    // Rows without an info text have no tooltip to open, so the search keeps a row that has one.
    for (CBaseCCBSlot* slot : Slots(info->GetRules()))
        if (auto* row = dynamic_cast<CResourceSlot*>(slot); row != nullptr && !row->GetInfoText().empty())
            requirement = row;
    ASSERT_NE(requirement, nullptr);
    // The tooltip does not exist until the first touch asks for it.
    EXPECT_EQ(info->GetTooltip(), nullptr);
    info->OnSlotTouched(requirement);
    CTooltipResources* tooltip = info->GetTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->GetTarget(), requirement);
    EXPECT_EQ(tooltip->GetText(), Localized("##IDS_EV_ASSOCIATION_REQ_TOOLTIP##"));
    EXPECT_TRUE(tooltip->isVisible());
    EXPECT_TRUE(requirement->IsHighlighted());
    info->OnSlotTouched(requirement);
    EXPECT_EQ(info->GetTooltip(), tooltip) << "a second touch reuses the tooltip";
    // The popped screen goes; the tooltip is held here only to see it leave the scene.
    tooltip->retain();
    // The frames after the pop let the screen leave; then the tooltip must have no parent left.
    m_scene->PopLayer(info);
    Step(60);
    EXPECT_EQ(tooltip->getParent(), nullptr);
    // Balances the retain above, once the parent has been checked.
    tooltip->release();
}

// A ranked association event's enter button opens the two ranking tabs: the associations' table
// and the player's association, whose members show the nicks of their public profiles.
TEST_F(EventScreensTest, ARankedAssociationEventOpensItsTwoRankingTabsWithTheMembersProfiles)
{
    // Both members get a public profile before the association is stored and joined, as the
    // members' tab will ask for those profiles.
    PutPlayer("ana", 10, "club-e");
    PutPlayer("me", 10, "club-e");
    PutAssoc("club-e", "Eastern Rowers", {"me", "ana"});
    Join("club-e");
    Store("assocEventData", "{\"id\":\"ae-e\",\"eventDataID\":\"ev-rassoc\",\"assocID\":\"club-e\",\"universe\":\"" +
                                m_mgr->GetMainData()->GetUniverse() + "\",\"totalAmount\":9,\"members\":[[\"ana\",7],[\"" +
                                m_user + "\",2]]}");
    CEventData* event = Record("ev-rassoc", kRankedAssoc, -60, 3600);
    ASSERT_TRUE(Pump(event->UpdateEntities()));
    ASSERT_NE(event->GetAssocRecord(), nullptr);
    // The player's amount is his own entry in the member list, 2, and not the association's total
    // of 9.
    ASSERT_EQ(event->GetAmount(), 2);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    testsupport::LogCapture log;
    info->OnEnterBtn(nullptr, 0);
    Step(60);
    auto* tabs = Top<CGenericTabsLayer>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetType(), CGenericTabsLayer::eTypeAssocEventRankings);
    EXPECT_EQ(tabs->GetHeaderDisplayConfig().title, Localized("##IDS_RANK_SCREEN_HEADER##"));
    ASSERT_EQ(tabs->GetTabs()->GetPages().size(), 2u);
    ASSERT_NE(tabs->GetRankingPage(0), nullptr);
    ASSERT_NE(tabs->GetRankingPage(1), nullptr);
    // Opens on the associations' table; the members' tab is chosen by hand below.
    EXPECT_EQ(tabs->GetTabs()->GetController()->GetSelectedTab(), 0);
    EXPECT_TRUE(tabs->GetRankingPage(0)->isVisible());

    // The association's tab: the members in their order, each with his public profile's nick.
    tabs->GetTabs()->GetController()->OnTab(1);
    Step(60);
    CRankingEventLayer* members = tabs->GetRankingPage(1);
    EXPECT_TRUE(members->isVisible());
    EXPECT_EQ(members->GetRows(), 2);
    std::vector<std::string> nicks;
    CScrollList* rows = members->GetList()->GetScrollList();
    // Reads from the last index down, as the list keeps its bottom row first. Nick and club are
    // joined into one text so that a single comparison checks both and the order.
    for (int i = rows->GetNumElements() - 1; i >= 0; --i)
        if (auto* row = dynamic_cast<CRankingSlot*>(rows->GetElement(i)))
            nicks.push_back(LabelText(row, "usuario") + "|" + LabelText(row, "club"));
    // The player's own row shows his own public profile.
    const CSharedProfileData* own = m_mgr->GetSharedProfile();
    ASSERT_NE(own, nullptr);
    // The members are ranked by amount: ana with 7 stands above the player with 2.
    EXPECT_EQ(nicks, (std::vector<std::string>{"Nick ana|Club ana", own->GetNick() + "|" + own->GetProfileInfo().teamName}));
    EXPECT_TRUE(log.Contains("CRankingEventLayer: event ev-rassoc, 2 members' profiles"));
}

TEST_F(EventScreensTest, AMembersRankingShowsItsRowsOnlyOnceTheMembersProfilesCame)
{
    PutPlayer("ana", 10, "club-e");
    PutAssoc("club-e", "Eastern Rowers", {"me", "ana"});
    Join("club-e");
    Store("assocEventData", "{\"id\":\"ae-e\",\"eventDataID\":\"ev-assoc\",\"assocID\":\"club-e\",\"universe\":\"" +
                                m_mgr->GetMainData()->GetUniverse() + "\",\"totalAmount\":7,\"members\":[[\"ana\",7]]}");
    CEventData* event = Record("ev-assoc", kAssoc, -60, 3600);
    ASSERT_TRUE(Pump(event->UpdateEntities()));
    // The profiles cannot be asked for while another list is on its way: the wait goes, and no
    // row shows.
    CChampionshipMgr* championship = CChampionshipMgr::GetInstance();
    ASSERT_NE(championship, nullptr);
    // Starts a profile list of its own and leaves it unanswered, so the request the layer makes
    // next is turned away.
    CChampionshipLookups::TListResult* earlier = championship->GetMPSharedProfilesArray({{"ana", "md-ana"}}, true, false);
    // The case depends on this list still being on its way. No frames may run between here and the
    // opening of the layer, or the answer could arrive first.
    ASSERT_TRUE(earlier->IsPending());
    testsupport::LogCapture log;
    CRankingEventLayer* members = CRankingEventLayer::Open("ev-assoc", true);
    ASSERT_NE(members, nullptr);
    Step(60);
    EXPECT_EQ(members->GetRows(), 0);
    // The wait popup must go on failure too, or it would block the screen.
    EXPECT_EQ(Top<CWaitPopup>(), nullptr);
    EXPECT_TRUE(log.Contains("CRankingEventLayer: the members' profiles of event ev-assoc did not load"));
    // Gives the earlier list time to answer; the layer must not take that answer for its own and
    // fill its rows with it.
    Step(60);
    EXPECT_EQ(members->GetRows(), 0) << "the earlier list's answer is not the layer's";
}

TEST_F(EventScreensTest, TheInfoScreenShowsTheEventFrameOnlyForATeamEventAndKeepsTheListVisible)
{
    for (const int def : {9004, kCoins})
    {
        SCOPED_TRACE(def);
        // The definition is part of the id, so the two passes use separate records.
        CEventData* event = Record("ev-" + std::to_string(def), def, -60, 3600);
        CEventInfo* info = OpenInfo(event);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetHeaderDisplayConfig().showEventNode, def == 9004);
        EXPECT_FALSE(info->GetDisplayConfig().hideBelow);
        // The screen is popped at the end of each pass, so the second one opens over the same
        // scene as the first.
        m_scene->PopLayer(info);
        Step(60);
    }
}

// Opened with another class's init info, each screen stops the game.
TEST_F(EventScreensTest, AScreenInitialisedWithAnotherRecordRaisesTheFatalError)
{
    struct SScreen
    {
        const char* file;
        const char* key;
    };
    // The layout file and class name of each screen, enough to load it without its usual opening
    // call.
    const SScreen screens[] = {{CEventList::kCCBFile, CEventList::kCCBClassName},
                               {CRankingEventLayer::kCCBFile, CRankingEventLayer::kCCBClassName}};
    for (const SScreen& screen : screens)
    {
        SCOPED_TRACE(screen.key);
        // Loads the layer without initialising it, so that Init can be handed the base class's
        // info instead of the screen's own.
        auto* layer = dynamic_cast<CBaseCCBLayer*>(m_screen.Director()->_LoadCCBByFile(screen.file, screen.key, nullptr));
        ASSERT_NE(layer, nullptr);
        // Created after the loading, so it records just what Init raises, and the test can go on
        // after the error.
        datatest::CExceptionRecorder raised;
        // A refused Init must do both: return false and raise the error exactly once.
        EXPECT_FALSE(layer->Init(CBaseCCBLayer::TCCBInitInfo()));
        EXPECT_EQ(raised.m_raised.size(), 1u);
        // The layer was not put in the scene, so it is ended by hand.
        layer->End();
    }
}
} // namespace

namespace
{
struct SOwnLineCase
{
    const char* name;
    int def;
    bool member; // the player belongs to an association
};

// Adds the case parameter to the event fixture; the case decides whether the player has an
// association and which kind of event is shown.
class EventOwnLineTest : public EventScreensTest, public ::testing::WithParamInterface<SOwnLineCase>
{
};

// A ranked event's own line: the player's nick, linked to his profile, over his shield; for an
// association event his association's name, linked to it, over its shield; without one nothing.
TEST_P(EventOwnLineTest, TheRankedPanelLinksWhoIsRankedAndShowsItsShield)
{
    const SOwnLineCase& c = GetParam();
    // Joined before the event is recorded and opened, because the panel takes the association's
    // name and shield from what the player belongs to then.
    if (c.member)
    {
        PutPlayer("me", 10, "club-e");
        PutAssoc("club-e", "Eastern Rowers", {"me"});
        Join("club-e");
    }
    CEventData* event = Record("ev-own", c.def, -60, 3600, 2);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    // Taps reach the screen once its entry has ended.
    Step(120);
    // The cast gives null both for a missing member and for one of another type; the check below
    // covers the two labels together.
    auto* nick = dynamic_cast<CShadowLabel*>(info->GetMember("nickLbl"));
    auto* name = dynamic_cast<CShadowLabel*>(info->GetMember("asociacionLbl"));
    ASSERT_TRUE(nick != nullptr && name != nullptr);
    CProfileNode* badge = testsupport::ProfileNodeOf(info->GetMember("nodeEscudo"));
    ASSERT_NE(badge, nullptr);
    // A ranked association event without an association has nobody to rank: both labels are empty,
    // the counter shows a dash, and a tap opens nothing.
    if (c.def == kRankedAssoc && !c.member)
    {
        EXPECT_EQ(nick->getString(), "");
        EXPECT_EQ(name->getString(), "");
        EXPECT_EQ(LabelText(info, "contadorNumLbl"), "-");
        EXPECT_EQ(badge->GetContent(), nullptr) << "no shield without an association";
        EXPECT_TRUE(testsupport::OpenedByTap(name).empty()) << "no link";
        // The checks below expect an id, a shield and a link, which this case does not have.
        return;
    }
    const bool assoc = c.def == kRankedAssoc;
    // An association is opened by its id alone, so its profile id is empty; a player needs both
    // his user id and his main-data id.
    const std::string id = assoc ? "club-e" : m_user;
    const std::string profile = assoc ? std::string() : DataOf("me");
    const CSharedProfileData* own = m_mgr->GetSharedProfile();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(nick->getString(), assoc ? std::string() : own->GetNick());
    EXPECT_EQ(name->getString(), assoc ? "Eastern Rowers" : "");
    // The counter follows the event's total amount, not the player's position.
    EXPECT_EQ(LabelText(info, "contadorNumLbl"), std::to_string(event->GetTotalAmount()));
    EXPECT_EQ(badge->IsAssociation(), assoc);
    EXPECT_EQ(badge->GetID(), id);
    EXPECT_EQ(badge->GetProfileID(), profile);
    EXPECT_NE(badge->GetContent(), nullptr) << "the shield is drawn";

    // Taps the label that is filled in this case. The request must carry the same ids as the
    // badge, so that text and shield lead to one profile.
    const std::vector<CProfileNode::SOpenRequest> opened = testsupport::OpenedByTap(assoc ? name : nick);
    ASSERT_EQ(opened.size(), 1u) << "the link opens the profile";
    EXPECT_EQ(opened[0].isAssociation, assoc);
    EXPECT_EQ(opened[0].id, id);
    EXPECT_EQ(opened[0].profileId, profile);
}

// An own-player event without an association, then the association event with and without one; the
// name field becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Events, EventOwnLineTest,
                         ::testing::Values(SOwnLineCase{"Player", kRanked, false},
                                           SOwnLineCase{"Association", kRankedAssoc, true},
                                           SOwnLineCase{"NoAssociation", kRankedAssoc, false}),
                         [](const ::testing::TestParamInfo<SOwnLineCase>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
struct SEnterCase
{
    const char* name;
    int def;
    bool saved; // a team event whose team was saved
    // What the button opens: "team", "challenges", "ranking" or "members" (the association's
    // members' ranking).
    const char* opens;
};

// Each case opens one kind of event and follows its enter button there and back.
class EventEnterTest : public EventScreensTest, public ::testing::WithParamInterface<SEnterCase>
{
};

// The info screen's enter button by kind of event: a team event plays with the event's team,
// set up first or at once, until the info screen goes; a ranked event shows its ranking; a
// non-ranked association event the members' ranking.
TEST_P(EventEnterTest, TheButtonOpensWhatTheEventsKindNeedsAndATeamEventPlaysWithItsTeam)
{
    const SEnterCase& c = GetParam();
    // The player joins an association in all the cases; the members' ranking needs it, and the
    // other kinds must not be affected by it.
    PutPlayer("me", 10, "club-e");
    PutAssoc("club-e", "Eastern Rowers", {"me"});
    Join("club-e");
    CEventData* event = Record("ev-enter", c.def, -60, 3600);
    // Set directly on the record: the flag decides whether the button leads to the team's set-up
    // or straight to the challenges.
    event->SetTeamSaved(c.saved);
    CGamePlayer* facade = CGamePlayer::GetInstance();
    ASSERT_NE(facade, nullptr);
    // Kept to compare at the end, when the very same team object must be selected again.
    const CTeam* own = facade->GetSelectedTeam();
    ASSERT_NE(own, nullptr);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    Step(60);
    info->OnEnterBtn(nullptr, 0);
    Step(60);
    // Copied into a string so that the comparisons below are between texts and not between
    // pointers.
    const std::string opens = c.opens;
    if (opens == "team")
        EXPECT_NE(Top<CTeamLayer>(), nullptr);
    else if (opens == "challenges")
    {
        ASSERT_NE(Top<CMainChallenge>(), nullptr);
        EXPECT_EQ(Top<CMainChallenge>()->GetViewMode(), CMainChallenge::eViewEvent);
    }
    else
    {
        ASSERT_NE(Top<CRankingEventLayer>(), nullptr);
        // Both rankings use the same layer class, so this flag tells the members' ranking from the
        // players' one.
        EXPECT_EQ(Top<CRankingEventLayer>()->IsInsideAssoc(), opens == "members");
    }
    const bool team = opens == "team" || opens == "challenges";
    ASSERT_NE(facade->GetSelectedTeam(), nullptr);
    // Compared by team data: while a team event is played, the selected team must stand on the
    // event's team. For the ranked and association kinds it must still be the player's own.
    EXPECT_EQ(facade->GetSelectedTeam()->GetTeamData(), team ? event->GetEventTeam() : own->GetTeamData())
        << "the team in use";

    // Back to the events: the player's own team again.
    m_scene->PopLayer(m_scene->GetCurrentLayer());
    Step(60);
    // Makes sure that the first pop took away the opened screen and not the info screen, whose own
    // leaving is what gives the team back.
    ASSERT_EQ(m_scene->GetCurrentLayer(), info);
    m_scene->PopLayer(info);
    Step(60);
    // Compares the pointer itself, so a copy of the player's team would not do.
    EXPECT_EQ(facade->GetSelectedTeam(), own);
}

// The team event appears twice, before and after its team was saved, because the button then opens
// different screens; the flag means nothing to the other two kinds.
INSTANTIATE_TEST_SUITE_P(Kinds, EventEnterTest,
                         ::testing::Values(SEnterCase{"TeamToSetUp", kTeamEvent, false, "team"},
                                           SEnterCase{"TeamSaved", kTeamEvent, true, "challenges"},
                                           SEnterCase{"Ranked", kRanked, false, "ranking"},
                                           SEnterCase{"Association", kAssoc, false, "members"}),
                         [](const ::testing::TestParamInfo<SEnterCase>& info) { return std::string(info.param.name); });
} // namespace

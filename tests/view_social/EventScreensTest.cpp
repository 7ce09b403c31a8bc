// The timed events' screens on the local emulated backend: the list's groups, tints and new
// marks, the info screen's reward rows, progress and collect paths, and the event ranking with
// its next-update countdown and reload.
#include "AssocScreenFixture.h"

#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/RankingEventData.h"
#include "logic/RankingMgr.h"
#include "support/LogCapture.h"
#include "support/TablesContent.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/progress/EventScreens.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/TestDriver.h"

#include <string>
#include <vector>

namespace
{
const int kRanked = 9001;
const int kCoins = 9002;
const int kAssoc = 9003;
const int kShopTasks = 9006;

class EventScreensTest : public AssocScreenTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = AssocScreenTest::ExtraTables();
        for (const auto& table : testsupport::ReadFixtureTables("data/events", {"Events.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    void SetUp() override
    {
        AssocScreenTest::SetUp();
        for (const char* type : {"gameEvent", "gameEventData"})
            m_server->RegisterEntityType(type, false, false);
        m_server->RegisterEntityType("rankingEvent", true, false);
        ASSERT_NE(Events(), nullptr);
    }
    CEventMgrData* Events() { return CEventMgrData::GetInstance(); }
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
        return Events()->GetEventData(id);
    }
    static std::vector<CBaseCCBSlot*> Slots(CVList* list)
    {
        return list != nullptr ? list->GetScrollList()->GetHandler()->GetSlots() : std::vector<CBaseCCBSlot*>();
    }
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
        for (int i = rows != nullptr ? rows->GetNumElements() - 1 : -1; i >= 0; --i)
            if (auto* row = dynamic_cast<CEventRewardSlot*>(rows->GetElement(i)))
                out.push_back(row->GetPositionText() + (row->IsHighlighted() ? " *" : ""));
        return out;
    }
    CEventInfo* OpenInfo(CEventData* event)
    {
        CEventInfo* info = CEventInfo::Open(event, nullptr);
        Step(20);
        return info;
    }
};

TEST_F(EventScreensTest, TheListShowsGroupsThatHoldRowsWithTheirTintsAndMarksAllSeen)
{
    Record("ev-up", kCoins, 3600, 7200);
    Record("ev-run", kRanked, -60, 3600);
    Record("ev-done", kCoins, -60, 3600, 300);
    Record("ev-over", kCoins, -7200, -60);
    Record("ev-assoc", kAssoc, -60, 3600);
    Events()->FillLists();
    auto* list = CBaseCCBLayer::CreateAndInit<CEventList>(m_scene, CEventList::TEventListInfo(false));
    ASSERT_NE(list, nullptr);
    // Four headers, four rows; the association event is the other list's.
    EXPECT_EQ(list->GetRows(), 4);
    EXPECT_EQ(Slots(list->GetList()).size(), 8u);
    using namespace eventscreens;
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
    EXPECT_EQ(Slots(association->GetList()).size(), 2u);
    // Entering while an event is new marks them all seen.
    m_scene->addChild(list);
    Step(3);
    EXPECT_FALSE(Events()->ThereAreNewEvents(false));
}

TEST_F(EventScreensTest, TheRankedInfoLabelsItsBandsAndShowsThePosition)
{
    CEventData* event = Record("ev-run", kRanked, -60, 3600, 2);
    event->UpdatePosition(3);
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
    CEventData* event = Record("ev-done", kCoins, -60, 3600, 420);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(LabelText(info, "numLbl"), "300/300");
    EXPECT_EQ(Positions(info->GetRewards()), std::vector<std::string>({"100", "300 *"}));
    info->OnCollect(nullptr, 0);
    Step(5);
    EXPECT_TRUE(event->IsCollected());
    EXPECT_NE(Top<CCollectEventPopup>(), nullptr);
}

TEST_F(EventScreensTest, CollectingARunningEventBeforeItsGoalAsksFirst)
{
    CEventData* event = Record("ev-half", kCoins, -60, 3600, 150);
    CEventInfo* info = OpenInfo(event);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(LabelText(info, "numLbl"), "150/300");
    info->OnCollect(nullptr, 0);
    Step(5);
    EXPECT_NE(Top<CConfirmationPopup>(), nullptr);
    EXPECT_FALSE(event->IsCollected());
}

TEST_F(EventScreensTest, BelowTheMinimumTheCollectIsRefusedWithTheNotice)
{
    CEventData* event = Record("ev-shop", kShopTasks, -7200, -60, 6);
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
        Store("gameEventData", "{\"id\":\"r-" + player.first + "\",\"eventDataId\":\"ev-run\",\"userDataID\":\"" +
                                   DataOf(player.first) + "\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() +
                                   "\",\"amount\":" + std::to_string(player.second) + "}");
    }
    Record("ev-run", kRanked, -60, 7200);
    testsupport::LogCapture log;
    CRankingEventLayer* ranking = CRankingEventLayer::Open("ev-run", false);
    ASSERT_NE(ranking, nullptr);
    Step(20);
    EXPECT_TRUE(ranking->IsLoaded());
    EXPECT_EQ(ranking->GetRows(), 2);
    EXPECT_TRUE(log.Contains("CRankingEventLayer: event ev-run, 2 rows"));
    EXPECT_NE(LabelText(ranking, "actualizacionLbl").find("20"), std::string::npos) << LabelText(ranking, "actualizacionLbl");
    Advance(1198);
    ranking->Tick();
    EXPECT_EQ(ranking->GetLoads(), 1);
    Advance(2);
    ranking->Tick();
    EXPECT_EQ(ranking->GetLoads(), 2) << "under a second left";
}
} // namespace

// The building screen's tab rules and locks, the task lists' candidates and order, the shop list,
// the fan club page and the footer's power-up panel, over a city run by the game world.
#include "ScreenDataTest.h"

#include "data/GameWorldData.h"
#include "data/TaskKinds.h"
#include "data/CardData.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "logic/GameWorld.h"
#include "system/GameUtils.h"
#include "system/Utils.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/gui/CustomButton.h"
#include "view/screens/city/StadiumLayer.h"
#include "view/screens/city/PlayerBase.h"
#include "view/screens/city/BuildingGeneral.h"
#include "view/screens/city/BuildingLists.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/city/SmallBuildingScreens.h"
#include "view/screens/city/TaskList.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Runs a real CGameWorld over the base fixture's game data and checks screens built on its city. A
// test places buildings as data with Built (ready for use) or Build (first construction still
// running), before or after StartWorld, then turns the data into the world's CBuilding through Of
// and hands that to a layer made by Make. Checks read the layer's getters or the rows of its list.
// Changes made later through tasks, the player or the city must reach the open layer, so many
// tests hold on to one screen and read it again.
class BuildingScreensTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        NewCity();
    }
    // Takes things down in the reverse order of their use. The layers were given buildings that
    // belong to the world, so they end first, then the world, then the base fixture whose data the
    // world was built on.
    void TearDown() override
    {
        for (CBaseCCBLayer* layer : m_layers)
        {
            layer->End();
            layer->release();
        }
        // Stays false when Init failed or no test body started the world, so End is not called on
        // a world that never came up.
        if (m_worldUp)
            m_world.End();
        ScreenDataTest::TearDown();
    }
    // Must run before Of, Stadium or Screen, which reach into the world's city. The ASSERT leaves
    // this helper and not the calling test, and the flag is set after it, so a failed Init is not
    // followed by End.
    void StartWorld()
    {
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_worldUp = true;
    }
    // Finds the world's building for a piece of city data by the data's ID. The data must not be
    // null, since its ID is read here.
    CBuilding* Of(const CBuildingData* data) const { return m_world.GetCity()->FindBuildingByBuildDataID(data->GetDataID()); }
    // Relies on the stadium being first in the city's building list, and on that list not being
    // empty, as front() has no defined result on an empty vector.
    CBuilding* Stadium() const { return m_world.GetCity()->GetBuildings().front(); }
    // Makes a layer, keeps it for TearDown and initialises it. EXPECT is used because ASSERT needs
    // a function that returns void; callers therefore test the result for null themselves. A
    // failed Init is reported but the layer is still returned.
    template <class T> T* Make(const CSceneLayer::TInitInfo& info)
    {
        T* layer = CBaseCCBLayer::TakeLayer<T>();
        EXPECT_NE(layer, nullptr);
        if (layer == nullptr)
            return nullptr;
        // This reference is the fixture's own: a layer popped from the scene can still be read by
        // the test, and TearDown's release pairs with it. The layer is stored before Init so that
        // it is cleaned up even if Init fails.
        layer->retain();
        m_layers.push_back(layer);
        EXPECT_TRUE(layer->Init(info));
        return layer;
    }
    // A null building stands for an empty plot, and tab -1 leaves the choice of the opening tab to
    // the screen.
    CBuildingLayer* Screen(CBuilding* building, int tab = -1)
    {
        CBuildingLayer::TBLInitInfo info;
        info.building = building;
        info.citySlot = 7011;
        info.initialTab = tab;
        return Make<CBuildingLayer>(info);
    }
    // Collects the list's elements that are of type T, in list order; elements of other types are
    // skipped and a null list gives an empty vector. The result is a snapshot, so a test calls it
    // again after rows may have come or gone.
    template <class T> static std::vector<T*> Rows(CGenericScrollList* list)
    {
        std::vector<T*> rows;
        CScrollList* scroll = list != nullptr ? list->GetScrollList() : nullptr;
        for (int i = 0; scroll != nullptr && i < scroll->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<T*>(scroll->GetElement(i)))
                rows.push_back(row);
        return rows;
    }

    CGameWorld m_world;
    bool m_worldUp = false;
    // Holds one retained reference per layer, given back in TearDown.
    std::vector<CBaseCCBLayer*> m_layers;
};

// ---------------------------------------------------------------- tabs

struct TabCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits or underscores.
    const char* name;
    // -1 an empty plot; -2 the last level.
    int level;
    // -1 means no tab was asked for; any other value is the tab the caller wants.
    int explicitTab;
    int expected;
};

// The rows with an explicit tab pass 0 where the screen left to itself picks 1. A screen that
// ignored the argument would open on 1 and fail them.
const TabCase kTabs[] = {
    {"AnEmptyPlotOpensTheConstructionList", -1, -1, 1},
    {"AnyOtherLevelOpensTheGeneralPage", 1, -1, 0},
    {"TheLastLevelOpensTheTypePage", -2, -1, 1},
    {"AnExplicitTabWins", -2, 0, 0},
    {"AnExplicitTabWinsOnAnEmptyPlot", -1, 0, 0},
};

class BuildingTabs : public BuildingScreensTest, public ::testing::WithParamInterface<TabCase>
{
};

// Sets the stadium's level in the data, or keeps a null building for the empty plot, then reads
// the tab the new screen chose.
TEST_P(BuildingTabs, OpenOnTheTabTheRulesChoose)
{
    const TabCase& c = GetParam();
    StartWorld();
    CBuilding* building = nullptr;
    if (c.level != -1)
    {
        building = Stadium();
        // Levels count from 0, so a definition with 6 levels has 5 as its last. Reading it from
        // the definition keeps the -2 row right if the fixture gains levels.
        const int last = building->GetBuildingDef()->GetNumLevels() - 1;
        building->GetBuildingData()->SetLevel(c.level == -2 ? last : c.level);
    }
    CBuildingLayer* screen = Screen(building, c.explicitTab);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetInitialTab(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, BuildingTabs, ::testing::ValuesIn(kTabs),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return info.param.name; });

// Build leaves the construction running, so the lab has not reached its first level when the
// screen opens. The same screen is checked again after FinishNow, which proves that an open screen
// unlocks the tab without being rebuilt.
TEST_F(BuildingScreensTest, AFirstConstructionLocksTheTypeTabUntilTheLevelRises)
{
    StartWorld();
    CBuildingData* lab = Build(kLab);
    ASSERT_NE(lab, nullptr);
    CBuildingLayer* screen = Screen(Of(lab));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetTabs()->IsTabEnabled(CBuildingLayer::eTabType));
    FinishNow(TaskOf(lab, CTaskDef::eTaskConstruction));
    EXPECT_TRUE(screen->GetTabs()->IsTabEnabled(CBuildingLayer::eTabType));
}

// The type tab of each building of the city fixture: its title and its page.
struct TypeTabCase
{
    const char* name;
    // 0 means the stadium, which the city already has; any other value is a definition to be built
    // for the case.
    int buildingDefId;
    const char* title;
    // Points to one instance of IsA, which lets the table name a page class as plain data.
    bool (*isPage)(const CBaseCCBLayer*);
};

// True for T and for classes derived from it. A null page gives false, because dynamic_cast of a
// null pointer is null, so a missing page fails the check without a crash.
template <class T> bool IsA(const CBaseCCBLayer* page)
{
    return dynamic_cast<const T*>(page) != nullptr;
}

// The shop and the last row share a title, so the page class is what tells those two cases apart.
const TypeTabCase kTypeTabs[] = {
    {"TheStadiumPlays", 0, "##IDS_BT_PLAY##", &IsA<CStadiumLayer>},
    {"AShopListsTheShops", 1002, "##IDS_WTT_TASK##", &IsA<CShopList>},
    {"ACampListsTheCamps", 1003, "##IDS_BT_TRAIN##", &IsA<CBuildingList>},
    {"ThePlayerBaseScouts", 1004, "##IDS_MERCADO_FICHAJES##", &IsA<CPlayerBase>},
    {"TheFanClubShowsItsMembers", 1005, "##IDS_WTT_CLUBFANS##", &IsA<CFanClub>},
    {"AnyOtherTypeListsItsTasks", 1006, "##IDS_WTT_TASK##", &IsA<CTaskList>},
};

class BuildingTypeTabs : public BuildingScreensTest, public ::testing::WithParamInterface<TypeTabCase>
{
};

// The building is finished before the world starts, so its type tab should be open from the
// beginning. The general tab is checked too, since it holds the same page whatever the type.
TEST_P(BuildingTypeTabs, TitleAndPageFollowTheBuildingsType)
{
    const TypeTabCase& c = GetParam();
    CBuildingData* data = c.buildingDefId == 0 ? nullptr : Built(c.buildingDefId);
    StartWorld();
    CBuildingLayer* screen = Screen(data != nullptr ? Of(data) : Stadium());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(c.isPage(screen->GetPage(CBuildingLayer::eTabType)));
    EXPECT_TRUE(IsA<CBuildingGeneral>(screen->GetPage(CBuildingLayer::eTabGeneral)));
    // Stops here if the button is missing, as the next check reads its title.
    ASSERT_NE(screen->GetTabs()->GetButton(CBuildingLayer::eTabType), nullptr);
    EXPECT_EQ(screen->GetTabs()->GetButton(CBuildingLayer::eTabType)->GetTitle(), Localized(c.title));
    EXPECT_TRUE(screen->GetTabs()->IsTabEnabled(CBuildingLayer::eTabType));
}

INSTANTIATE_TEST_SUITE_P(Types, BuildingTypeTabs, ::testing::ValuesIn(kTypeTabs),
                         [](const ::testing::TestParamInfo<TypeTabCase>& info) { return info.param.name; });

// The kiosk and the elite office turned into the gift shop (type 11) and the travel exchanger (12).
class StaticBuildingTabsTest : public BuildingScreensTest
{
protected:
    // Returns a changed copy of the building table and leaves the fixture on disk as it is. The
    // label is part of the searched text so that the type of that one record changes: "old_kiosk"
    // goes from 9 to 11, while another record of type 9 keeps its type.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::string buildings = datatest::ReadFixture("city/BuildingDefs.json");
        const std::pair<const char*, const char*> retyped[] = {
            {"\"label\": \"old_kiosk\", \"type\": 9", "\"label\": \"old_kiosk\", \"type\": 11"},
            {"\"label\": \"elite_scouting\", \"type\": 4", "\"label\": \"elite_scouting\", \"type\": 12"},
        };
        for (const auto& entry : retyped)
        {
            const std::size_t at = buildings.find(entry.first);
            // The match is exact, spaces included, so a reformatted fixture is reported here by
            // the text that was not found. The test below for npos is still needed, because
            // replace at npos throws.
            EXPECT_NE(at, std::string::npos) << entry.first;
            if (at != std::string::npos)
                buildings.replace(at, std::strlen(entry.first), entry.second);
        }
        return {{"BuildingDefs.json", buildings}};
    }
};

// Definition 1007 is not offered on an empty plot, but Built places it all the same, which is how
// the test gets a gift shop into the city.
TEST_F(StaticBuildingTabsTest, TheGiftShopAndTheExchangerShowTheirOwnPages)
{
    CBuildingData* gifts = Built(1007);
    CBuildingData* travel = Built(1008);
    ASSERT_NE(gifts, nullptr);
    ASSERT_NE(travel, nullptr);
    StartWorld();
    CBuildingLayer* giftScreen = Screen(Of(gifts));
    ASSERT_NE(giftScreen, nullptr);
    EXPECT_TRUE(IsA<CGiftShop>(giftScreen->GetPage(CBuildingLayer::eTabType)));
    EXPECT_EQ(giftScreen->GetTabs()->GetButton(CBuildingLayer::eTabType)->GetTitle(), Localized("##IDS_WTT_CATALOGO##"));
    CBuildingLayer* travelScreen = Screen(Of(travel));
    ASSERT_NE(travelScreen, nullptr);
    EXPECT_TRUE(IsA<CExchanger>(travelScreen->GetPage(CBuildingLayer::eTabType)));
    EXPECT_EQ(travelScreen->GetTabs()->GetButton(CBuildingLayer::eTabType)->GetTitle(), Localized("##IDS_WTT_TRAVEL##"));
}

TEST_F(BuildingScreensTest, TheTypeTabOfABuildingUnderItsFirstConstructionOrItsDemolitionIsLockedAndBlank)
{
    StartWorld();
    CBuildingData* lab = Build(kLab);
    CBuildingLayer* building = Screen(Of(lab));
    ASSERT_NE(building, nullptr);
    // The button is kept and read again after the construction ends, so the new title must appear
    // on the existing button.
    CCustomButton* typeTab = building->GetTabs()->GetButton(CBuildingLayer::eTabType);
    ASSERT_NE(typeTab, nullptr);
    EXPECT_EQ(typeTab->GetTitle(), "");
    // Asks for the locked tab from code, not by touch; the selection must stay on the general tab.
    building->ShowTab(CBuildingLayer::eTabType);
    EXPECT_EQ(building->GetTabs()->GetSelectedTab(), CBuildingLayer::eTabGeneral) << "a locked tab is not opened";
    FinishNow(TaskOf(lab, CTaskDef::eTaskConstruction));
    EXPECT_EQ(typeTab->GetTitle(), Localized("##IDS_WTT_TASK##")) << "titled again once the level rises";

    CBuildingData* shop = Built(kShop);
    // The state is written straight into the data, with no demolition task running, to show that
    // the lock follows the building's state. It is set before the screen is made.
    shop->SetConstructionState(CBuildingData::eStateDemolishing);
    CBuildingLayer* going = Screen(Of(shop));
    ASSERT_NE(going, nullptr);
    EXPECT_FALSE(going->GetTabs()->IsTabEnabled(CBuildingLayer::eTabType));
    EXPECT_EQ(going->GetTabs()->GetButton(CBuildingLayer::eTabType)->GetTitle(), "");
}

// The screen is pushed onto the scene here, unlike in the tests above, because its leaving the top
// is what is checked.
TEST_F(BuildingScreensTest, RemovingTheShownBuildingReturnsToTheCity)
{
    StartWorld();
    CBuildingData* shop = Built(kShop);
    CBuildingLayer* screen = Screen(Of(shop));
    ASSERT_NE(screen, nullptr);
    m_scene->PushLayer(screen, false);
    // Gives the scene time to carry out the push; the step after the removal does the same for the
    // way out.
    Step(40);
    ASSERT_EQ(Top<CBuildingLayer>(), screen);
    City().RemoveBuilding(shop);
    Step(40);
    // The screen must drop its pointer to the removed building. It can still be read after leaving
    // the scene because Make retained it.
    EXPECT_EQ(screen->GetBuilding(), nullptr);
    EXPECT_NE(Top<CBuildingLayer>(), screen);
}

// ---------------------------------------------------------------- task lists

TEST_F(BuildingScreensTest, AnEmptyPlotOffersTheEnabledBuildingsTheCityMayStillHaveReachableFirst)
{
    // A null building asks for an empty plot's candidates. They must form two runs, reachable then
    // locked, each sorted by rising order with ties allowed.
    StartWorld();
    std::vector<int> buildings;
    const CGamePlayerData& player = Player();
    bool lockedSeen = false;
    int lastOrder = -1000000;
    for (const CTaskDef* def : CTaskList::Candidates(nullptr))
    {
        EXPECT_EQ(def->GetType(), CTaskDef::eTaskConstruction);
        buildings.push_back(def->GetBuildingID());
        const bool reachable = player.HaveLevelForTask(def, nullptr);
        EXPECT_FALSE(reachable && lockedSeen) << "a reachable row after a locked one";
        // The order starts afresh at the first locked row. With reachable orders 1 and 5 followed
        // by locked 2 and 4, the reset lets 2 pass after 5; without it a correct list would fail.
        if (!reachable && !lockedSeen)
        {
            lockedSeen = true;
            lastOrder = -1000000;
        }
        EXPECT_LE(lastOrder, def->GetOrder());
        lastOrder = def->GetOrder();
    }
    EXPECT_EQ(std::count(buildings.begin(), buildings.end(), kStadium), 0) << "the unique stadium stands already";
    EXPECT_EQ(std::count(buildings.begin(), buildings.end(), 1007), 0) << "a disabled definition is never offered";
    // Also guards the loop above, which would pass without checking anything if the list were
    // empty.
    EXPECT_EQ(std::count(buildings.begin(), buildings.end(), kShop), 1);
}

// Comparing whole vectors checks the order of the tasks as well as which ones are in the list.
TEST_F(BuildingScreensTest, ABuildingsListHoldsItsTasksOfTypeFourAndAbove)
{
    StartWorld();
    CBuildingData* lab = Built(kLab);
    std::vector<int> tasks;
    for (const CTaskDef* def : CTaskList::Candidates(Of(lab)))
        tasks.push_back(def->GetID());
    EXPECT_EQ(tasks, (std::vector<int>{2014, 2015})) << "no construction, demolition or type 2 and 3";
}

TEST_F(BuildingScreensTest, ConstructionRowsSayAnotherTaskRunsWhileAConstructionRuns)
{
    StartWorld();
    ASSERT_NE(Build(kLab), nullptr);
    // No building is set, so the list is the one for an empty plot, whose rows are constructions.
    // The lab's running construction is what should hold them back.
    CTaskList::TTLInfo info;
    info.citySlot = 8100;
    CTaskList* list = Make<CTaskList>(info);
    ASSERT_NE(list, nullptr);
    const std::vector<CTaskSlot*> rows = Rows<CTaskSlot>(list->GetList());
    // An empty list would let the loop pass without a check.
    ASSERT_FALSE(rows.empty());
    for (CTaskSlot* row : rows)
    {
        // Locked rows are skipped because their text names the level they need instead.
        if (row->IsEnabled())
        {
            EXPECT_EQ(row->GetInfoText(), Localized("##IDS_TASK_OTHER##")) << row->GetTitleText();
        }
    }
}

TEST_F(BuildingScreensTest, TheShopsTaskListOpensOnceAndItsRowCountsTheRunningSaleDown)
{
    CBuildingData* shop = Built(kShop);
    StartWorld();
    CTaskListShop::TTLInfo info;
    info.building = Of(shop);
    // The result stays pending while the list is open, since it waits for the player's choice.
    CVexaLatentResult* opened = CTaskListShop::OpenTaskListLayer(info);
    Step(40);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsPending());
    auto* list = Top<CTaskListShop>();
    ASSERT_NE(list, nullptr);
    // A second call while the list is up fails with -1 and leaves the first list on top.
    CVexaLatentResult* again = CTaskListShop::OpenTaskListLayer(info);
    Step(40);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsFailed());
    EXPECT_EQ(again->GetErrorCode(), -1);
    EXPECT_EQ(Top<CTaskListShop>(), list) << "no second list";

    const std::vector<CTaskSlot*> rows = Rows<CTaskSlot>(list->GetList());
    ASSERT_EQ(rows.size(), 1u);
    CTaskSlot* row = rows.front();
    EXPECT_EQ(row->GetTaskDef()->GetType(), CTaskDef::eTaskShop);
    EXPECT_FALSE(row->GetTimer()->isVisible());
    CTaskData* sale = TaskOf(shop, CTaskDef::eTaskShop);
    ASSERT_TRUE(Start(sale));
    // The sale runs already, but nothing has told the row to refresh, so this Tick must leave the
    // timer hidden.
    row->Tick();
    EXPECT_FALSE(row->GetTimer()->isVisible()) << "a row refreshes only when told";
    // What the start's command pays changes the player's data.
    Player().RemoveItems(100, 1);
    row->Tick();
    ASSERT_TRUE(row->GetTimer()->isVisible()) << "the running sale shows its countdown";
    EXPECT_EQ(row->GetTimer()->GetSecondsLeft(), sale->GetTimeLeft());
    // Taken before the clock moves: if 600 seconds are left now, the row must show 590 after
    // Advance(10) and one Tick.
    const int before = row->GetTimer()->GetSecondsLeft();
    Advance(10);
    row->Tick();
    EXPECT_EQ(row->GetTimer()->GetSecondsLeft(), before - 10) << "re-set each second while it runs";

    // The row opens the sale's detail page.
    row->OnTouch();
    Step(40);
    auto* page = Top<CBuildingGeneral>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetMode(), 2);
    EXPECT_EQ(page->GetRunningTask(), sale);
    // The detail page lies above the list, so it goes first; popping the list then settles the
    // result that has been pending since the start.
    m_scene->PopLayer(page);
    Step(40);
    m_scene->PopLayer(list);
    Step(40);
    EXPECT_TRUE(opened->IsFailed()) << "closing the list answers no choice";
    EXPECT_EQ(opened->GetErrorCode(), -1);
}

// The elite scouting office asks for player level 30 before it can be built.
class LockedConstructionTest : public BuildingScreensTest
{
protected:
    // Finds task 2021 first, then the first zero level requirement after it, so the edit lands in
    // that task's record. This relies on the field coming after the ID and being 0 there;
    // otherwise a later record would be changed.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::string tasks = datatest::ReadFixture("city/TaskDefs.json");
        const std::string from = "\"playerLevelReq\": 0";
        const std::size_t build = tasks.find("\"ID\": 2021");
        const std::size_t at = build != std::string::npos ? tasks.find(from, build) : std::string::npos;
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            tasks.replace(at, from.size(), "\"playerLevelReq\": 30");
        return {{"TaskDefs.json", tasks}};
    }
};

TEST_F(LockedConstructionTest, ALockedConstructionRowNamesTheLevelGreyAndLocked)
{
    StartWorld();
    // The row is locked just while the player is below level 30, so the test means nothing for a
    // higher player.
    ASSERT_LT(Player().GetLevel(), 30);
    CTaskList::TTLInfo info;
    info.citySlot = 8100;
    CTaskList* list = Make<CTaskList>(info);
    ASSERT_NE(list, nullptr);
    const std::vector<CTaskSlot*> rows = Rows<CTaskSlot>(list->GetList());
    CTaskSlot* locked = nullptr;
    // Picks the row by its task and not by position, since locked rows are sorted behind the
    // reachable ones.
    for (CTaskSlot* row : rows)
        if (row->GetTaskDef() != nullptr && row->GetTaskDef()->GetID() == 2021)
            locked = row;
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->IsEnabled());
    EXPECT_EQ(locked->GetInfoText(), m_localization.Localize("##IDS_BUILD_BLOCK##", "30"));
    EXPECT_TRUE(locked->GetMember("iconCandado")->isVisible());
    EXPECT_FALSE(locked->GetMember("arrowbien")->isVisible());
    auto* title = dynamic_cast<CShadowLabel*>(locked->GetMember("titleText_v2"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getColor(), kengine::Color3B(166, 166, 166));
}

// ---------------------------------------------------------------- shop list, fan club, panel

TEST_F(BuildingScreensTest, TheShopListHoldsOperationalShopsOnly)
{
    // Two shops of one definition, one finished and one still in its first construction, so the
    // state alone decides which is listed.
    Built(kShop);
    Build(kShop);
    StartWorld();
    CShopList* list = Make<CShopList>(CBuildingList::TCTLInitInfo(6));
    ASSERT_NE(list, nullptr);
    const std::vector<CBuildingListSlot*> rows = Rows<CBuildingListSlot>(list->GetList());
    ASSERT_EQ(rows.size(), 1u) << "the shop under its first construction is left out";
    EXPECT_EQ(rows.front()->GetStatusText(), "-");
    EXPECT_EQ(list->GetSpark(), nullptr) << "no bonus, no sparkle";
    EXPECT_FALSE(list->GetProductionText().empty());
}

// The sale starts before the world and the list exist, so the first checks show that a new row
// picks up a sale already running. The later ones keep the same list open while sales and shops
// change.
TEST_F(BuildingScreensTest, AShopRowFollowsItsSaleAndTheListItsShopsComingAndGoing)
{
    CBuildingData* shop = Built(kShop);
    CTaskData* sale = TaskOf(shop, CTaskDef::eTaskShop);
    ASSERT_NE(sale, nullptr);
    ASSERT_TRUE(Start(sale));
    StartWorld();
    CShopList* list = Make<CShopList>(CBuildingList::TCTLInitInfo(6));
    ASSERT_NE(list, nullptr);
    std::vector<CBuildingListSlot*> rows = Rows<CBuildingListSlot>(list->GetList());
    ASSERT_EQ(rows.size(), 1u);
    auto* status = dynamic_cast<CShadowLabel*>(rows.front()->GetMember("estadoLbl"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(rows.front()->GetStatusText(), Localized("##IDS_SHOP_LAB_ACTIVO##"));
    EXPECT_EQ(status->getColor(), Utils::GetOkColor());
    EXPECT_EQ(rows.front()->GetTaskText(), sale->GetTaskTitle());
    EXPECT_EQ(rows.front()->GetRewardText(), Utils::FormatNumber(sale->GetTotalCoinsReward(), false));

    // The sale ends: the next second shows the shop idle.
    FinishNow(sale);
    // The row takes up the end of the sale on its Tick; the list below gains and loses rows
    // without one.
    rows.front()->Tick();
    EXPECT_EQ(rows.front()->GetStatusText(), "-");
    EXPECT_EQ(status->getColor(), kengine::Color3B::white());
    EXPECT_EQ(rows.front()->GetTaskText(), "-");

    // A second shop joins the list when its construction ends; a demolition takes one out.
    CBuildingData* second = Build(kShop);
    EXPECT_EQ(Rows<CBuildingListSlot>(list->GetList()).size(), 1u);
    FinishNow(TaskOf(second, CTaskDef::eTaskConstruction));
    EXPECT_EQ(Rows<CBuildingListSlot>(list->GetList()).size(), 2u);
    // Starting the demolition is enough to drop the row, as the shop stops being operational then
    // and not when the work ends.
    ASSERT_TRUE(Start(TaskOf(shop, CTaskDef::eTaskDemolition)));
    EXPECT_EQ(Rows<CBuildingListSlot>(list->GetList()).size(), 1u);
}

TEST_F(BuildingScreensTest, ACampRowShowsTheCardItTrainsItsPositionAndTheSkill)
{
    CBuildingData* camp = Built(kCamp);
    CCardData* card = Player().AddCard(3002, false);
    ASSERT_NE(card, nullptr);
    auto* training = dynamic_cast<CTrainingTaskData*>(TaskOf(camp, CTaskDef::eTaskTraining));
    ASSERT_NE(training, nullptr);
    auto* start = new CTrainingTaskData::TTTDStartInfo();
    start->taskID = training->GetDataID();
    start->cardID = card->GetDataID();
    start->skillID = 2;
    ASSERT_TRUE(Tasks().InitTask(training, start));
    StartWorld();
    // The training began before the world existed, so the world's building is given its task here.
    // Of needs the world, which is why this cannot move above StartWorld.
    Of(camp)->SetCurrentTrainingTask(training);
    CBuildingList* list = Make<CBuildingList>(CBuildingList::TCTLInitInfo(3));
    ASSERT_NE(list, nullptr);
    const std::vector<CBuildingListSlot*> rows = Rows<CBuildingListSlot>(list->GetList());
    ASSERT_EQ(rows.size(), 1u);
    CBuildingListSlot* row = rows.front();
    EXPECT_EQ(row->GetStatusText(), Localized("##IDS_TRAINING_LAB_ENTRENANDO##"));
    EXPECT_EQ(row->GetTaskText(), card->GetFullName());
    EXPECT_EQ(row->GetRewardText(), GameUtils::GetSkillName(2));
    // 3002 is a defender: "df" alone.
    static const char* const kPositions[] = {"gk", "df", "mf", "fw"};
    // Checks all four icons, so a wrong icon left visible fails as surely as a missing one: i == 1
    // is "df", and the other three must be hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(row->GetMember(kPositions[i])->isVisible(), i == 1) << kPositions[i];
}

TEST_F(BuildingScreensTest, AFanClubWithoutMembersShowsADashAndItsRowsCountTheFansOfTheLevelsBelow)
{
    CBuildingData* club = Built(kFans);
    StartWorld();
    // Adds the negative of what the player holds, so 50 members would get -50 and end at 0,
    // whatever the fixture gave.
    Player().AddItems(104, -Player().GetItemAmount(104), -1, "");
    CFanClub* page = Make<CFanClub>(CSceneLayer::TInitInfo());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetMoodText(), "-");
    EXPECT_EQ(page->GetMoodColour(), kengine::Color3B::white());
    // The pair is the fans gained so far and the total the club can give, here 100 of 1000.
    const std::pair<int, int> fans = CFanClubSlot::FansGenerated(Of(club));
    EXPECT_EQ(fans.first, 100) << "level 1 counts the first reward level";
    EXPECT_EQ(fans.second, 1000);
    EXPECT_EQ(Rows<CFanClubSlot>(page->GetList()).size(), 1u);
    City().RemoveBuilding(club);
    EXPECT_TRUE(Rows<CFanClubSlot>(page->GetList()).empty()) << "its row goes at once";
}

TEST_F(BuildingScreensTest, AFanClubShowsTheMoodOfItsMembersAndTheShopsDailyIncome)
{
    Built(kFans);
    StartWorld();
    // With no members the mood is a dash, so some are needed before an anger level shows.
    Player().AddItems(104, 200, -1, "");
    CFanClub* calm = Make<CFanClub>(CSceneLayer::TInitInfo());
    ASSERT_NE(calm, nullptr);
    // Must be checked before the shop is built below, as that shop brings the income.
    EXPECT_EQ(calm->GetShopIncomeText(), m_localization.Localize("##IDS_FC_COIN_DAY##", "0")) << "no shop, no income";
    const int calmLevel = Player().CalcMembersAngerLevel(Player().GetMembersAnger());
    EXPECT_EQ(calm->GetMoodText(), Localized(GameUtils::GetMembersAngerLabel(calmLevel).c_str()));
    EXPECT_EQ(calm->GetMoodColour(), GameUtils::GetMembersAngerColor(calmLevel));

    CBuildingData* shop = Built(kShop);
    // Changes the anger until its level differs, at most three times. The limit keeps the loop
    // from running forever if the level never moves; the assertion after it then reports that.
    for (int i = 0; i < 3 && Player().CalcMembersAngerLevel(Player().GetMembersAnger()) == calmLevel; ++i)
        Player().AddMembersAnger(-5, 120);
    const int angryLevel = Player().CalcMembersAngerLevel(Player().GetMembersAnger());
    ASSERT_NE(angryLevel, calmLevel);
    // A new page is made for the changed mood, so this test says nothing about how an open page
    // refreshes.
    CFanClub* angry = Make<CFanClub>(CSceneLayer::TInitInfo());
    ASSERT_NE(angry, nullptr);
    EXPECT_EQ(angry->GetMoodText(), Localized(GameUtils::GetMembersAngerLabel(angryLevel).c_str()));
    EXPECT_EQ(angry->GetMoodColour(), GameUtils::GetMembersAngerColor(angryLevel));
    // The reward is per minute and a day has 1440 minutes, so 0.5 a minute makes 720 a day; the
    // cast drops any fraction.
    const int perDay = static_cast<int>(shop->GetMembersPeriodicReward() * 1440.0f);
    // A zero here would give the same text as a city without shops, and the check below would
    // prove nothing.
    ASSERT_GT(perDay, 0);
    EXPECT_EQ(angry->GetShopIncomeText(), m_localization.Localize("##IDS_FC_COIN_DAY##", Utils::FormatNumber(perDay, false)));
}

TEST_F(BuildingScreensTest, AFanClubRowFollowsItsBuildingsUpgrade)
{
    CBuildingData* club = Built(kFans);
    StartWorld();
    CFanClub* page = Make<CFanClub>(CSceneLayer::TInitInfo());
    ASSERT_NE(page, nullptr);
    const std::vector<CFanClubSlot*> rows = Rows<CFanClubSlot>(page->GetList());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->GetFansText(), "100 / " + Utils::FormatNumber(1000, false));
    // An upgrade is the same kind of task as the first construction, so the finished club has one
    // ready to start.
    CTaskData* upgrade = TaskOf(club, CTaskDef::eTaskConstruction);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(Start(upgrade, true));
    FinishNow(upgrade);
    ASSERT_EQ(club->GetLevel(), 2);
    const std::pair<int, int> fans = CFanClubSlot::FansGenerated(Of(club));
    ASSERT_GT(fans.first, 100);
    // The row was fetched before the upgrade and gets no Tick, so it must have followed the level
    // by itself. The gained fans rise and the total stays at 1000.
    EXPECT_EQ(rows.front()->GetFansText(), Utils::FormatNumber(fans.first, false) + " / " + Utils::FormatNumber(1000, false));
    auto* level = dynamic_cast<CShadowLabel*>(rows.front()->GetMember("nivelLbl"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), m_localization.Localize("##IDS_LEVELUP_LVL##", "2"));
}

TEST_F(BuildingScreensTest, ThePanelKeepsItsCountsForTheSameAmbitsAndPopsNothingWithoutASubLayer)
{
    StartWorld();
    CBuildingPowerUps* panel = Make<CBuildingPowerUps>(CBuildingPowerUps::TBPInitInfo());
    ASSERT_NE(panel, nullptr);
    panel->PopulatePowerupsList({3});
    const int owned = panel->GetOwnedCount();
    // Filling the panel again with the same ambits must not count the owned items twice.
    panel->PopulatePowerupsList({3});
    EXPECT_EQ(panel->GetOwnedCount(), owned);
    EXPECT_EQ(panel->GetAmbits(), std::vector<int>{3});
    // No sub-layer was opened, so this must do nothing.
    panel->PopSubLayerFromLeft();
    EXPECT_EQ(panel->GetSubLayer(), nullptr);
}
} // namespace

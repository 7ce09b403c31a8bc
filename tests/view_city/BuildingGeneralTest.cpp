// The building detail page over a city whose task manager is ticked each game second: another
// construction blocks the normal action and counts down, the last level offers nothing, and an
// instant upgrade keeps the wait popup until the construction is over; the values that a running
// modifier raises carry a power-up sparkle.
#include "ScreenDataTest.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/GameWorldData.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "logic/GameWorld.h"
#include "logic/TaskMgr.h"
#include "system/Utils.h"
#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/city/BuildingGeneral.h"
#include "view/screens/city/BuildingLists.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/shop/BuyResourcesPopUp.h"

#include "kengine/ControlButton.h"
#include "support/TablesContent.h"

#include <map>

#include <kengine/LabelProtocol.h>
#include <kengine/TestDriver.h>

#include <string>

namespace
{
// The page stands on a live world: StartWorld brings up the game objects over the city's data, and
// Page or TaskPage builds m_page on one of its buildings. Both helpers overwrite m_page, so a test
// that wants a second page must first End and release the old one and clear the pointer; TearDown
// does this for the last page only. StartWorld is a separate call, so a test can prepare the city
// before the world comes up.
class BuildingGeneralTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        NewCity();
        // Enough of both currencies that a start is not refused for its price, unless a test takes
        // them away.
        Player().AddCoins(100000, -1, "");
        Player().AddPremiumCoins(500, -1, "");
    }
    void TearDown() override
    {
        // The page refers to a building of the world, so it is closed before the world ends, and
        // both before the base fixture.
        if (m_page != nullptr)
        {
            // End answers Init and release answers the retain of the helper that made the page.
            m_page->End();
            m_page->release();
        }
        if (m_worldUp)
            m_world.End();
        ScreenDataTest::TearDown();
    }
    void StartWorld()
    {
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        // Set only after a successful Init: a failed ASSERT returns from this helper, the flag
        // stays false, and TearDown does not end a world that never started. The test itself runs
        // on after such a failure.
        m_worldUp = true;
    }
    CBuilding* BuildingOf(const CBuildingData* data) const
    {
        // Tests change the city through its data, while the page wants the game object; the data
        // id links the two. The world must be up.
        return m_world.GetCity()->FindBuildingByBuildDataID(data->GetDataID());
    }
    // Takes the first building of the running city, so it needs StartWorld before it.
    CBuilding* Stadium() const { return m_world.GetCity()->GetBuildings().front(); }
    // The page of a building, as the building screen's first tab.
    CBuildingGeneral* Page(CBuilding* building)
    {
        m_page = CBaseCCBLayer::TakeLayer<CBuildingGeneral>();
        EXPECT_NE(m_page, nullptr);
        if (m_page == nullptr)
            return nullptr;
        // The page has no parent layer here, so this reference is what keeps it alive between
        // calls.
        m_page->retain();
        CBuildingGeneral::TBGInitInifo info;
        info.building = building;
        EXPECT_TRUE(m_page->Init(info));
        return m_page;
    }
    // The page of one of the building's tasks, as a task row pushes it.
    CBuildingGeneral* TaskPage(CBuilding* building, CTaskData* task)
    {
        m_page = CBaseCCBLayer::TakeLayer<CBuildingGeneral>();
        EXPECT_NE(m_page, nullptr);
        if (m_page == nullptr)
            return nullptr;
        m_page->retain();
        CBuildingGeneral::TBGInitInifo info;
        info.building = building;
        // The task is what tells the page to show this task and not the building; everything else
        // is as in Page.
        info.task = task;
        EXPECT_TRUE(m_page->Init(info));
        return m_page;
    }
    // The requisites panel's info line.
    std::string InfoText() const
    {
        auto* label = dynamic_cast<kengine::LabelProtocol*>(m_page->GetRequisites()->GetMember("lbl_info"));
        // A missing label gives a marker text of its own, so it cannot be mistaken for an empty
        // line.
        return label != nullptr ? label->getString() : "<none>";
    }
    bool Says(CSceneLayer* layer, const std::string& text) const
    {
        // A missing layer counts as not saying the text, so callers may pass the result of Top
        // unchecked.
        return layer != nullptr && kengine::TestDriver::findByLabelText(layer, text) != nullptr;
    }
    // Adds the negative of the amount held, which leaves exactly zero whatever the new city
    // started with.
    void Drain(int item) { Player().AddItems(item, -Player().GetItemAmount(item), -1, ""); }
    // One game second: the clock, the task manager, the commands, the page.
    void Second()
    {
        // The order matters: the clock moves first so that the task manager sees the new time, the
        // steps then carry out what it set off, and the page ticks last, on the finished state.
        Advance(1);
        m_world.GetCity()->GetTaskMgr()->Tick();
        Step(2);
        if (m_page != nullptr)
            m_page->Tick();
    }

    CGameWorld m_world;
    bool m_worldUp = false;
    // Holds one retained reference, or null when no page is open.
    CBuildingGeneral* m_page = nullptr;
};

TEST_F(BuildingGeneralTest, AnotherConstructionKeepsOnlyThePremiumActionAndCountsDownEachSecond)
{
    StartWorld();
    // Build leaves the shop's construction running, where Built in other tests gives a finished
    // building. The running one is what blocks the stadium here.
    CBuildingData* shop = Build(kShop);
    ASSERT_NE(shop, nullptr);
    CBuildingGeneral* page = Page(Stadium());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetMode(), CBuildingGeneral::eModeBuilding);
    EXPECT_EQ(page->GetVisualState(), CBuildingGeneral::eStateReady);
    EXPECT_FALSE(page->IsUpgradeEnabled());
    EXPECT_FALSE(page->IsPullDownEnabled());
    EXPECT_TRUE(page->IsFollowing());
    const CTaskData* construction = TaskOf(shop, CTaskDef::eTaskConstruction);
    const std::string first = page->GetRequisites()->GetWarnText();
    // The clock has not moved since the page was made, so the time left formatted here matches the
    // text exactly.
    EXPECT_EQ(first, m_localization.Localize("##IDS_GEN_BUILDING_OTHER##", Utils::FormatTime(construction->GetTimeLeft(), true, 3, 0)));
    Second();
    EXPECT_NE(page->GetRequisites()->GetWarnText(), first) << "the time left is shown again each second";

    FinishNow(TaskOf(shop, CTaskDef::eTaskConstruction));
    // Ending the task does not touch the page; it notices on its next tick, so a second has to
    // pass before the button is checked.
    Second();
    EXPECT_TRUE(page->IsUpgradeEnabled()) << "nothing else runs";
    EXPECT_EQ(page->GetRequisites()->GetWarnText(), "");
}

TEST_F(BuildingGeneralTest, TheLastLevelOffersNothingMore)
{
    StartWorld();
    CBuilding* stadium = Stadium();
    // Building levels count from 0, so with 5 levels the last one is 4.
    stadium->GetBuildingData()->SetLevel(stadium->GetBuildingDef()->GetNumLevels() - 1);
    CBuildingGeneral* page = Page(stadium);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetVisualState(), CBuildingGeneral::eStateDisabled);
    EXPECT_FALSE(page->GetUpgradeButton()->isVisible());
    EXPECT_FALSE(page->GetPremiumButton()->isVisible());
}

TEST_F(BuildingGeneralTest, AnInstantUpgradeKeepsTheWaitPopupUntilTheConstructionEnds)
{
    StartWorld();
    CBuilding* stadium = Stadium();
    const int level = stadium->GetBuildingData()->GetLevel();
    CBuildingGeneral* page = Page(stadium);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetVisualState(), CBuildingGeneral::eStateReady);
    page->OnInstantUpgrade(nullptr, 0);
    Step(3);
    EXPECT_EQ(page->GetVisualState(), CBuildingGeneral::eStateInstant);
    EXPECT_NE(CWaitPopup::ms_pInstance, nullptr);
    // Gives the construction up to five game seconds and stops as soon as the page leaves the
    // instant state. If that never happens, the checks below fail and the test does not hang.
    for (int i = 0; i < 5 && page->GetVisualState() == CBuildingGeneral::eStateInstant; ++i)
        Second();
    EXPECT_EQ(stadium->GetBuildingData()->GetLevel(), level + 1);
    EXPECT_NE(page->GetVisualState(), CBuildingGeneral::eStateInstant);
    // The page can leave its state before the popup is gone, so the popup gets some more steps to
    // close.
    Step(30);
    EXPECT_EQ(CWaitPopup::ms_pInstance, nullptr) << "closed once the construction is over";
}
// Coins at 0.01 premium each, so a start short of coins can buy them.
class BuildingGeneralBuyTest : public BuildingGeneralTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::string items = testsupport::ReadFixtureTables("data/city", {"ItemDefs.json"}).at("ItemDefs.json");
        // Must match the fixture's text to the character, spaces and key order included. Without a
        // match the table is passed on unchanged and the coins get no price from here.
        const std::string coins = R"({"ID": 100, "label": "coins", "category": 1})";
        const std::size_t at = items.find(coins);
        if (at != std::string::npos)
            items.replace(at, coins.size(), R"({"ID": 100, "label": "coins", "category": 1, "pPrice": 0.01})");
        return {{"ItemDefs.json", items}};
    }
    // Leaves the player 40 coins short of the stadium's next level.
    CBuildingGeneral* ShortOfCoins()
    {
        // With no coins at all, the missing amount equals the full price. Adding that amount less
        // 40 leaves the gap: for a price of 1000, 1000 are missing, 960 are added and 40 remain.
        Player().AddCoins(-Player().GetItemAmount(100), -1, "");
        CBuildingGeneral* page = Page(Stadium());
        if (page == nullptr)
            return nullptr;
        // A reference into the page's requisites panel, so it is used up before the End below.
        const std::map<int, int>& missing = page->GetRequisites()->GetMissingItems();
        // Coins must be the only thing missing, or the purchase would cover more than the 40 coins
        // the tests count on.
        EXPECT_EQ(missing.size(), 1u);
        if (missing.count(100) == 1)
            Player().AddCoins(missing.at(100) - 40, -1, "");
        // Read again with the new balance.
        page->End();
        CBuildingGeneral::TBGInitInifo info;
        info.building = Stadium();
        EXPECT_TRUE(page->Init(info));
        return page;
    }
    static CCustomButton* Inner(CPremiumButton* button)
    {
        // The premium button wraps a custom button as its member "button", and a tap has to land
        // on that one's inner control. Null when either is absent.
        return button != nullptr ? dynamic_cast<CCustomButton*>(button->GetMember("button")) : nullptr;
    }
};

TEST_F(BuildingGeneralBuyTest, AStartShortOfCoinsBuysThemFirstAndThenStarts)
{
    StartWorld();
    Player().AddPremiumCoins(10, -1, "");
    CBuildingGeneral* page = ShortOfCoins();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetRequisites()->GetMissingItems().at(100), 40);
    EXPECT_TRUE(page->IsUpgradeEnabled()) << "missing items do not block the button";
    // Item 101 is the premium currency, as item 100 is the coins.
    const int premium = Player().GetItemAmount(101);
    page->OnUpgrade(nullptr, 0);
    Step(30);
    CBuyResourcesPopUp* popup = Top<CBuyResourcesPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPrice(), 1) << "40 x 0.01 rounded up";
    // A finish time of 0 marks a task that has not started; the tests here use it throughout to
    // tell a start from a refusal.
    EXPECT_EQ(TaskOf(Stadium()->GetBuildingData(), CTaskDef::eTaskConstruction)->GetFinishTS(), 0) << "nothing starts yet";
    CCustomButton* buy = Inner(popup->GetBuyButton());
    ASSERT_NE(buy, nullptr);
    // A real tap and not a call of the handler, so the button must also be reachable and enabled.
    ASSERT_TRUE(kengine::TestDriver::tap(buy->GetInnerButton()));
    Step(40);
    // The popup may be gone by now, so its pointer is only compared and never followed.
    EXPECT_NE(Top<CBuyResourcesPopUp>(), popup);
    // 40 coins at 0.01 come to 0.4, which is charged as 1.
    EXPECT_EQ(Player().GetItemAmount(101), premium - 1);
    EXPECT_GT(TaskOf(Stadium()->GetBuildingData(), CTaskDef::eTaskConstruction)->GetFinishTS(), 0)
        << "the bought coins paid the construction";
}

TEST_F(BuildingGeneralBuyTest, ClosingThePopupStartsNothing)
{
    StartWorld();
    CBuildingGeneral* page = ShortOfCoins();
    ASSERT_NE(page, nullptr);
    page->OnUpgrade(nullptr, 0);
    Step(30);
    CBuyResourcesPopUp* popup = Top<CBuyResourcesPopUp>();
    ASSERT_NE(popup, nullptr);
    // Closing is the answer "do not buy", and the upgrade that waits for the coins must be dropped
    // with it.
    ASSERT_TRUE(kengine::TestDriver::tap(popup->GetCloseButton()->GetInnerButton()));
    Step(40);
    EXPECT_NE(Top<CBuyResourcesPopUp>(), popup);
    EXPECT_EQ(TaskOf(Stadium()->GetBuildingData(), CTaskDef::eTaskConstruction)->GetFinishTS(), 0);
}

TEST_F(BuildingGeneralTest, TheLastLevelOfABuildingOrATaskSaysSo)
{
    StartWorld();
    CBuilding* stadium = Stadium();
    stadium->GetBuildingData()->SetLevel(stadium->GetBuildingDef()->GetNumLevels() - 1);
    ASSERT_NE(Page(stadium), nullptr);
    EXPECT_EQ(InfoText(), Localized("##IDS_GEN_MAX_LVL_BUILD##"));
    // The page is closed by hand because TaskPage below puts a new one into m_page.
    m_page->End();
    m_page->release();
    m_page = nullptr;

    CBuildingData* lab = Built(kLab);
    ASSERT_NE(lab, nullptr);
    CTaskData* research = TaskOf(lab, CTaskDef::eTaskResearch);
    ASSERT_NE(research, nullptr);
    // A task is at its end at GetNumLevels() itself, one above the last level of a building: with
    // 5 levels that is 5 here and 4 for the stadium.
    research->SetLevel(research->GetTaskDef()->GetNumLevels());
    ASSERT_NE(TaskPage(BuildingOf(lab), research), nullptr);
    EXPECT_EQ(m_page->GetVisualState(), CBuildingGeneral::eStateDisabled);
    EXPECT_EQ(InfoText(), Localized("##IDS_GEN_MAX_LVL_TASK##"));
    EXPECT_FALSE(m_page->GetUpgradeButton()->isVisible());
}

// One campaign start, described by how many fans could still become members and by the question
// expected for it.
struct MarketingCase
{
    const char* name;
    // Fans beyond the members; the campaign wins 50 members.
    int spare;
    // The question's text id, "" when the campaign starts at once.
    const char* asks;
};

// The campaign wants 50 fans, so the cases take none, too few, and exactly enough; the last is the
// boundary where no question may come.
const MarketingCase kMarketing[] = {
    {"NoSpareFansAsks", 0, "##IDS_WARNING_NO_FANS##"},
    {"FewerSpareFansThanTheCampaignWinsAsk", 20, "##IDS_WARNING_FEW_FANS##"},
    {"EnoughSpareFansStartAtOnce", 50, ""},
};

class BuildingGeneralMarketing : public BuildingGeneralTest, public ::testing::WithParamInterface<MarketingCase>
{
};

TEST_P(BuildingGeneralMarketing, AsksBeforeACampaignThatWantsMoreFansThanThereAre)
{
    const MarketingCase& c = GetParam();
    CBuildingData* club = Built(kFans);
    ASSERT_NE(club, nullptr);
    // Both amounts are set by adding the difference to the wanted value: 100 members, and 100 fans
    // plus the spare ones, so a spare of 20 means 120 fans. The assertion below confirms that both
    // changes arrived in full.
    Player().AddMembers(100 - Player().GetMembers());
    Player().AddFans(100 + c.spare - Player().GetFans());
    ASSERT_EQ(Player().GetFans() - Player().GetMembers(), c.spare);
    StartWorld();
    CTaskData* campaign = TaskOf(club, CTaskDef::eTaskMarketing);
    ASSERT_NE(campaign, nullptr);
    ASSERT_NE(TaskPage(BuildingOf(club), campaign), nullptr);
    // Kept to show later, by identity, that no layer was opened on top.
    CSceneLayer* before = m_scene->GetCurrentLayer();
    m_page->OnUpgrade(nullptr, 0);
    Step(30);
    // An empty text has the terminating zero as its first character; that is the case without a
    // question.
    if (*c.asks == 0)
    {
        EXPECT_EQ(m_scene->GetCurrentLayer(), before) << "nothing to ask";
        EXPECT_GT(campaign->GetFinishTS(), 0) << "started";
        return;
    }
    auto* question = Top<CConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    // Without spare fans the text carries no number; otherwise the count is filled into it, so 20
    // must appear in the question.
    const std::string text = c.spare == 0 ? Localized(c.asks) : m_localization.Localize(c.asks, std::to_string(c.spare));
    EXPECT_TRUE(Says(question, text)) << text;
    // While the question is open the campaign must still be unstarted.
    EXPECT_EQ(campaign->GetFinishTS(), 0) << "not before the answer";
}

INSTANTIATE_TEST_SUITE_P(SpareFans, BuildingGeneralMarketing, ::testing::ValuesIn(kMarketing),
                         [](const ::testing::TestParamInfo<MarketingCase>& info) { return info.param.name; });

TEST_F(BuildingGeneralTest, DemolitionWithoutAPermitOpensTheItemShopAndWithOneAsks)
{
    CBuildingData* shop = Built(kShop);
    ASSERT_NE(shop, nullptr);
    // Makes sure no permit is held, whatever the new city was given.
    Drain(CBuildingData::kDemolitionItem);
    StartWorld();
    ASSERT_NE(Page(BuildingOf(shop)), nullptr);
    m_page->OnDemolish(nullptr, 0);
    Step(30);
    auto* list = Top<CListPopUp>();
    ASSERT_NE(list, nullptr) << "the shop's permits";
    EXPECT_EQ(list->GetMode(), CListPopUp::eModeShop);
    EXPECT_TRUE(Says(list, Localized("##IDS_BUILD_COLL##")));
    // The shop list is removed and given time to go, so that the popup found next belongs to the
    // second press.
    m_scene->PopLayer(list);
    Step(40);

    // The page is not built again after the permit arrives, so the press itself has to look up the
    // current amount.
    Player().AddItems(CBuildingData::kDemolitionItem, 1, -1, "");
    m_page->OnDemolish(nullptr, 0);
    Step(30);
    auto* question = Top<CConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(Says(question, Localized("##IDS_WARNING_BUILD_DOWN_TEXT##")));
    // The same data object is still in the city, so asking alone takes nothing down.
    EXPECT_EQ(City().FindBuildingByDefId(kShop), shop) << "nothing goes before the answer";
}

TEST_F(BuildingGeneralTest, ARefusedTrialOpensThePremiumShopButANormalTaskStartDoesNothing)
{
    CBuildingData* lab = Built(kLab);
    ASSERT_NE(lab, nullptr);
    StartWorld();
    // A new building with no plot to stand on: its normal build is refused with nothing to buy.
    m_page = CBaseCCBLayer::TakeLayer<CBuildingGeneral>();
    ASSERT_NE(m_page, nullptr);
    m_page->retain();
    CBuildingGeneral::TBGInitInifo build;
    // Only a definition is given, with neither a building nor a city slot, which makes this a new
    // building without a place.
    build.buildingDef = kShop;
    ASSERT_TRUE(m_page->Init(build));
    ASSERT_EQ(m_page->GetMode(), CBuildingGeneral::eModeNewBuilding);
    // Nothing is missing, so the refusal that follows cannot come from a shortage and no purchase
    // of items is offered for it.
    ASSERT_TRUE(m_page->GetRequisites()->GetMissingItems().empty());
    const std::size_t buildings = City().GetBuildings().size();
    m_page->OnUpgrade(nullptr, 0);
    Step(30);
    auto* shopPopup = Top<CPremiumShopPopUp>();
    ASSERT_NE(shopPopup, nullptr) << "the premium shop, though the build was not paid in premium";
    EXPECT_EQ(City().GetBuildings().size(), buildings);
    m_scene->PopLayer(shopPopup);
    Step(40);
    m_page->End();
    m_page->release();
    m_page = nullptr;

    // A research that runs already: a second normal start is refused and opens nothing.
    CTaskData* research = TaskOf(lab, CTaskDef::eTaskResearch);
    ASSERT_NE(research, nullptr);
    ASSERT_TRUE(Start(research));
    // The finish time of the running research is kept; if either refused start below restarted or
    // shortened it, the value would differ.
    const int finish = research->GetFinishTS();
    ASSERT_GT(finish, 0);
    ASSERT_NE(TaskPage(BuildingOf(lab), research), nullptr);
    CSceneLayer* before = m_scene->GetCurrentLayer();
    m_page->OnUpgrade(nullptr, 0);
    Step(30);
    EXPECT_EQ(m_scene->GetCurrentLayer(), before) << "a refused normal start opens nothing";
    EXPECT_EQ(research->GetFinishTS(), finish);
    // Short of premium currency, the instant start opens the shop.
    Drain(101);
    m_page->OnInstantUpgrade(nullptr, 0);
    Step(30);
    EXPECT_NE(Top<CPremiumShopPopUp>(), nullptr) << "a refused premium start opens the shop";
    EXPECT_EQ(research->GetFinishTS(), finish);
}

// The accelerators panel of a running construction: its finish button pays the price it shows in
// premium currency and ends the task, which closes the panel; short of premium currency it opens
// the premium shop over the panel and pays nothing.
TEST_F(BuildingGeneralTest, TheAcceleratorsPanelFinishesForItsPriceOrOpensThePremiumShop)
{
    StartWorld();
    CBuildingData* shop = Build(kShop);
    ASSERT_NE(shop, nullptr);
    CTaskData* construction = TaskOf(shop, CTaskDef::eTaskConstruction);
    ASSERT_NE(construction, nullptr);
    // Read before any step. Steps do not move the game clock, so the same value is expected after
    // the refused payment.
    const int left = construction->GetTimeLeft();
    ASSERT_GT(left, 0);
    Drain(101);
    // The panel is opened as a pending result that the caller keeps; its status at the end tells
    // whether the task was finished through the panel.
    CVexaLatentResult* open = CListPopUp::OpenAcceleratorsPopUp(construction);
    Step(10);
    auto* panel = Top<CListPopUp>();
    ASSERT_NE(panel, nullptr);
    // Read once and used for both presses; it stays valid because no game time passes between
    // them.
    const int cost = panel->GetPremiumCost();
    ASSERT_GT(cost, 0);
    // Taps the real button and returns false when it cannot be found or reached, so a missing
    // button fails the assertion at the call.
    auto finish = [panel]()
    {
        CPremiumButton* premium = panel->GetPremiumButton();
        auto* button = premium != nullptr ? dynamic_cast<CCustomButton*>(premium->GetMember("button")) : nullptr;
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    };
    ASSERT_TRUE(finish());
    Step(30);
    auto* premiumShop = Top<CPremiumShopPopUp>();
    ASSERT_NE(premiumShop, nullptr) << "short of premium currency";
    EXPECT_EQ(construction->GetTimeLeft(), left);
    m_scene->PopLayer(premiumShop);
    Step(40);
    // This has to stop the test: the lambda keeps the panel's pointer, and a second press on a
    // closed panel would follow it to freed memory.
    ASSERT_EQ(Top<CListPopUp>(), panel) << "the panel stays";

    // The balance was drained to 0, so paying exactly the cost leaves the 7 that is checked below.
    Player().AddPremiumCoins(cost + 7, -1, "");
    ASSERT_TRUE(finish());
    Step(30);
    EXPECT_EQ(Player().GetItemAmount(101), 7) << "the price shown is the price paid";
    EXPECT_LE(construction->GetTimeLeft(), 0);
    EXPECT_NE(Top<CListPopUp>(), panel) << "the finished task closes the panel";
    EXPECT_EQ(open->GetStatus(), eLatentSucceeded);
}

TEST_F(BuildingGeneralTest, AnUpgradeReturnsToTheCityAndAShopTaskToTheLayerBelowItsList)
{
    CBuildingData* shop = Built(kShop);
    ASSERT_NE(shop, nullptr);
    StartWorld();
    CSceneLayer* root = m_scene->GetCurrentLayer();
    // Puts a plain layer on the scene in place of a real screen, since only the depth of the stack
    // matters here.
    const auto push = [this]()
    {
        CSceneLayer* layer = CSceneLayer::CreateAndInit<CSceneLayer>(CSceneLayer::TInitInfo(false, true));
        m_scene->PushLayer(layer, false);
        Step(30);
        return layer;
    };
    // The shop's task list over another screen, the task's page over it.
    CSceneLayer* below = push();
    push();
    CTaskData* sale = TaskOf(shop, CTaskDef::eTaskShop);
    ASSERT_NE(sale, nullptr);
    ASSERT_NE(TaskPage(BuildingOf(shop), sale), nullptr);
    // The scene may drop the page during the upgrade; the reference taken in TaskPage keeps it
    // valid for the End and release further down.
    m_scene->PushLayer(m_page, false);
    Step(30);
    m_page->OnUpgrade(nullptr, 0);
    Step(60);
    EXPECT_GT(sale->GetFinishTS(), 0);
    EXPECT_EQ(m_scene->GetCurrentLayer(), below) << "the page and the list went";

    // The shop's own upgrade from its general page: back to the city.
    m_page->End();
    m_page->release();
    m_page = nullptr;
    push();
    ASSERT_NE(Page(BuildingOf(shop)), nullptr);
    m_scene->PushLayer(m_page, false);
    Step(30);
    // The sale started in the first half still runs and is ended here, so that the upgrade starts
    // on an idle shop.
    FinishNow(sale);
    Step(2);
    const int level = shop->GetLevel();
    m_page->OnUpgrade(nullptr, 0);
    Step(60);
    EXPECT_EQ(shop->GetConstructionState(), CBuildingData::eStateUpgrading) << level;
    // The page, the new layer and the one below it are all gone: an upgrade goes back to the
    // bottom of the stack, where the task went back two layers.
    EXPECT_EQ(m_scene->GetCurrentLayer(), root);
}

// ---------------------------------------------------------------- sparkles

// The header over the page: the home mode with the footer, titled by what the page shows.
TEST_F(BuildingGeneralTest, TheHeaderIsTitledByTheBuildingTheNewBuildingOrNothingForATask)
{
    CBuildingData* shop = Built(kShop);
    StartWorld();
    CBuilding* building = BuildingOf(shop);
    // Checks the header and then closes the page, which leaves m_page clear for the next call; the
    // page passed in must therefore be the one in m_page.
    const auto check = [this](CBuildingGeneral* page, const std::string& title) {
        ASSERT_NE(page, nullptr);
        const CHeaderCompMain::THeaderDisplayInfo header = page->GetHeaderDisplayConfig();
        EXPECT_TRUE(header.visible);
        EXPECT_EQ(header.mode, CHeaderCompMain::eModeHome);
        EXPECT_TRUE(header.showFooter);
        EXPECT_TRUE(header.animateFooter);
        EXPECT_EQ(header.title, title);
        m_page->End();
        m_page->release();
        m_page = nullptr;
    };
    check(Page(building), building->GetBuildingName());
    check(TaskPage(building, TaskOf(shop, CTaskDef::eTaskShop)), "");
    m_page = CBaseCCBLayer::TakeLayer<CBuildingGeneral>();
    ASSERT_NE(m_page, nullptr);
    m_page->retain();
    CBuildingGeneral::TBGInitInifo fresh;
    fresh.citySlot = 8100;
    fresh.buildingDef = kShop;
    ASSERT_TRUE(m_page->Init(fresh));
    ASSERT_EQ(m_page->GetMode(), 0);
    // A building that does not stand yet is titled by the name of level 0, the one that would be
    // built.
    check(m_page, Localized(m_content->Get().FindDefinition<CBuildingDef>(kShop)->GetUpgradeName(0).c_str()));
}

// The kiosk (1007) of the city tables serves as the line-up building; two power-ups run a
// money-production (24) and an energy-recovery (25) modifier.
constexpr int kKiosk = 1007;
// These two numbers have to match the power-ups that ExtraTables below writes into the table.
constexpr int kShopDrink = 5613;
constexpr int kRecoveryDrink = 5614;

// A page, a running power-up or 0 for none, and the members that the two sparkles should cover.
struct SparkCase
{
    const char* name;
    // 0 the line-up building, 1 a shop task, 2 a shop building.
    int page;
    int powerup;
    // The members the two sparkles cover, "" for none.
    const char* first;
    const char* second;
};

// Every page also has a case without a power-up, so a sparkle that always shows would be caught.
// The money modifier on the line-up page checks that a modifier of the wrong kind is ignored.
const SparkCase kSparkCases[] = {
    {"TheLineUpEnergyAloneHasNone", 0, 0, "", ""},
    {"TheLineUpEnergyUnderARecoveryModifier", 0, kRecoveryDrink, "taskReward2", ""},
    {"TheLineUpEnergyIgnoresAMoneyModifier", 0, kShopDrink, "", ""},
    {"AShopTasksRewardsAloneHaveNone", 1, 0, "", ""},
    {"AShopTasksRewardsUnderAMoneyModifier", 1, kShopDrink, "taskRewardShopA2", "taskRewardShopB2"},
    {"AShopsProductionAloneHasNone", 2, 0, "", ""},
    {"AShopsProductionRaisedByTheShopBonus", 2, kShopDrink, "monedasNum", ""},
};

class BuildingGeneralSparks : public BuildingGeneralTest, public ::testing::WithParamInterface<SparkCase>
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::string buildings = datatest::ReadFixture("city/BuildingDefs.json");
        const std::string kiosk = "\"label\": \"old_kiosk\", \"type\": 9";
        // Turns the kiosk into a building of type 1 by replacing text, so the kiosk's entry must
        // match exactly; the expectation reports a fixture that has changed.
        const size_t at = buildings.find(kiosk);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            buildings.replace(at, kiosk.size(), "\"label\": \"old_kiosk\", \"type\": 1");
        std::string modifiers = datatest::ReadFixture("city/ModifierDefs.json");
        // The new entry goes in before the last closing bracket and starts with a comma, so the
        // table must be an array that already has an entry. Without a bracket, insert throws.
        modifiers.insert(modifiers.rfind(']'),
                         R"(, {"ID": 5514, "label": "quick_recovery", "prop": 25, "val": 10, "type": 1, "ambit": 8, "kind": 0})");
        std::string powerups = datatest::ReadFixture("city/PowerupDefs.json");
        // 5613 uses modifier 5513, which is expected in the fixture's own table; 5614 uses 5514,
        // added just above.
        powerups.insert(powerups.rfind(']'),
                        R"(, {"ID": 5613, "label": "shop_drink", "category": 5, "modifier": 5513, "duration": 7200},
                           {"ID": 5614, "label": "recovery_drink", "category": 5, "modifier": 5514, "duration": 7200})");
        return {{"BuildingDefs.json", buildings}, {"ModifierDefs.json", modifiers}, {"PowerupDefs.json", powerups}};
    }
    // The member the sparkle covers, "" without one.
    std::string Covered(int index) const
    {
        CPowerupSpark* spark = m_page->GetSpark(index);
        if (spark == nullptr)
            return "";
        // The sparkle is identified by its parent node. The null test comes first, since a missing
        // member is null too and would otherwise match a sparkle without a parent.
        for (const char* name : {"taskReward2", "taskRewardShopA2", "taskRewardShopB2", "monedasNum"})
            if (spark->getParent() != nullptr && spark->getParent() == m_page->GetMember(name))
                return name;
        // A sparkle in an unexpected place gets a name of its own, so it fails both a case that
        // wants none and a case that wants another member.
        return "<elsewhere>";
    }
};

TEST_P(BuildingGeneralSparks, MarkTheValuesARunningModifierRaises)
{
    const SparkCase& c = GetParam();
    CBuildingData* data = c.page == 0 ? Build(kKiosk) : Built(kShop);
    ASSERT_NE(data, nullptr);
    if (c.powerup != 0)
    {
        const auto* powerup = m_content->Get().FindDefinition<CPowerupDef>(c.powerup);
        ASSERT_NE(powerup, nullptr);
        // The modifier has to run before the page is made, because the sparkles are checked right
        // after its Init.
        Player().ApplyPowerup(powerup);
    }
    StartWorld();
    CBuilding* building = BuildingOf(data);
    ASSERT_NE(building, nullptr);
    if (c.page == 1)
    {
        m_page = CBaseCCBLayer::TakeLayer<CBuildingGeneral>();
        ASSERT_NE(m_page, nullptr);
        m_page->retain();
        CBuildingGeneral::TBGInitInifo info;
        info.building = building;
        info.task = TaskOf(data, CTaskDef::eTaskShop);
        ASSERT_NE(info.task, nullptr);
        ASSERT_TRUE(m_page->Init(info));
    }
    else
        ASSERT_NE(Page(building), nullptr);
    EXPECT_EQ(Covered(0), c.first);
    EXPECT_EQ(Covered(1), c.second);
    if (c.page == 1)
    {
        // Each value sits 5 points right of its caption.
        kengine::Node* caption = m_page->GetMember("taskRewardShopA");
        kengine::Node* value = m_page->GetMember("taskRewardShopA2");
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(value, nullptr);
        // The right edge is the position plus the part of the width beyond the anchor, and the
        // left edge is the position less the part before it. A caption at 100, 40 wide and
        // anchored at 0.5, ends at 120, so a value anchored at 0 must sit at 125. This counts on
        // both nodes having the same parent and no scaling.
        const float right = caption->getPositionX() + (1.0f - caption->getAnchorPoint().x) * caption->getContentSize().width;
        const float left = value->getPositionX() - value->getAnchorPoint().x * value->getContentSize().width;
        EXPECT_NEAR(left - right, 5.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, BuildingGeneralSparks, ::testing::ValuesIn(kSparkCases),
                         [](const ::testing::TestParamInfo<SparkCase>& info) { return info.param.name; });
// The shop list's total production: raised by the shop bonus, with a sparkle; none without it.
TEST_F(BuildingGeneralSparks, TheShopListsProductionRaisedByTheShopBonusSparkles)
{
    CBuildingData* shop = Built(kShop);
    ASSERT_NE(shop, nullptr);
    StartWorld();
    const auto open = []() {
        CShopList* list = CBaseCCBLayer::TakeLayer<CShopList>();
        EXPECT_NE(list, nullptr);
        if (list != nullptr)
        {
            // Keeps the list alive without a parent layer; close gives this reference back after
            // End.
            list->retain();
            EXPECT_TRUE(list->Init(CBuildingList::TCTLInitInfo(6)));
        }
        return list;
    };
    const auto close = [](CShopList* list) {
        list->End();
        list->release();
    };
    // The city has this one shop, so its hourly production is also the list's total.
    const int perHour = shop->GetProductionPerHour();
    ASSERT_GT(perHour, 0);
    const std::string hour = "/" + m_localization.Localize("##IDS_STATS_LABEL_PROD_SHOPS_H##");
    CShopList* plain = open();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetProductionText(), Utils::FormatNumber(perHour, true) + hour);
    EXPECT_EQ(plain->GetSpark(), nullptr);
    // The list is closed and a new one opened after the power-up, so the raised value is read from
    // a fresh Init.
    close(plain);

    Player().ApplyPowerup(m_content->Get().FindDefinition<CPowerupDef>(kShopDrink));
    CShopList* raised = open();
    ASSERT_NE(raised, nullptr);
    // The expected value comes from the player's own modifiers and not from a fixed number, so the
    // check follows the table; the assertion below makes sure that the bonus really changes it.
    const int bonused = Player().ApplyShopBonusModifiers(perHour);
    ASSERT_GT(bonused, perHour);
    EXPECT_EQ(raised->GetProductionText(), Utils::FormatNumber(bonused, true) + hour);
    EXPECT_NE(raised->GetSpark(), nullptr);
    close(raised);
}
} // namespace

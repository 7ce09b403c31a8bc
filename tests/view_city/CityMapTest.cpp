// The city map: the opening centre and its clamp, the plots' isometric hit test, the hold that
// shows the names and the tap that opens the building screen, the plots following their
// buildings (crane, level shield, coin bubble, the player base's waiting candidates, also after a
// reload) and the ambience's own random source.
#include "ScreenDataTest.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "data/AssociationRequestData.h"
#include "data/GameWorldData.h"
#include "logic/AssociationMgr.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "logic/GameRandomizer.h"
#include "logic/GameWorld.h"
#include "system/core/SWFLoader.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/Labels.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/city/CityAmbience.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityMap.h"
#include "view/screens/city/LevelIcon.h"

#include <kengine/Director.h>
#include <kengine/Sprite.h>

#include <cmath>
#include <string>

namespace
{
// Plot 7011 holds the first building (the stadium); the city tests build from plot 8000 on.
const char* const kSlots = R"([
  {"ID": 7011, "label": "slot_stadium", "type": 0, "X": 480.0, "Y": 620.0},
  {"ID": 8000, "label": "slot_a", "type": 2, "X": 500.0, "Y": 420.0},
  {"ID": 8001, "label": "slot_b", "type": 2, "X": 700.0, "Y": 600.0},
  {"ID": 8002, "label": "slot_c", "type": 1, "X": 10.0, "Y": 10.0},
  {"ID": 8003, "label": "slot_d", "type": 2, "X": 1150.0, "Y": 1050.0}
])";

// Shared ground for the map tests. The sprite frames and the two animations are loaded before the
// city is made, and the game world is left out until a test calls StartWorld, because the
// centring, hit and ambience tests need no buildings.
class CityMapTest : public datatest::ScreenDataTest
{
protected:
    // The table is replaced by file name, so the five plots above are the ones the map is built
    // from and their coordinates can be used directly in the expected numbers.
    std::map<std::string, std::string> ExtraTables() const override { return {{"CitySlotDefs.json", kSlots}}; }
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("city/Models/buildings_01.plist");
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("city/Models/buildings_02.plist");
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("birds.json.plist");
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Construction_crane_size.json.plist");
        SWFManager::Load("Construction_crane_size.json");
        SWFManager::Load("birds.json");
        NewCity();
    }
    void TearDown() override
    {
        // End is called only for a world that was really started. The tests that build a map or a
        // plot by itself never start it.
        if (m_worldUp)
            m_world.End();
        SWFManager::UnloadAll();
        ScreenDataTest::TearDown();
    }
    void StartWorld()
    {
        // A failed ASSERT leaves this helper but not the test that called it. The flag is set
        // after it, so TearDown does not end a world whose Init failed.
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_worldUp = true;
    }
    // The city layer pushed over the main scene, with its map.
    CCityContent* EnterCity()
    {
        CCityLayer::TCLInitInfo info;
        // A null result is passed on to the caller, so the tests check the returned map before
        // they use it.
        m_city = CSceneLayer::CreateAndInit<CCityLayer>(info);
        if (m_city == nullptr)
            return nullptr;
        m_scene->PushLayer(m_city, false);
        // A few frames let the layer enter before the test looks at its plots or sends touches.
        Step(3);
        return m_city->GetCityContent();
    }
    const CCitySlotDef* Def(int id) const { return m_content->Get().FindDefinition<CCitySlotDef>(id); }
    // Scrolls the map so that the plot is in the middle of the view.
    void CentreOn(CCityContent* map, int slot)
    {
        // The position is the clamped one the map itself works out, so a plot close to the map's
        // edge would end up off the middle. Plot 8000, which the touch tests use, lies well inside
        // the map.
        map->getContainer()->setPosition(map->GetPositionForSlotDef(Def(slot)));
        Step(1);
    }
    // The result holds for the current scroll position only. Ask for it again after CentreOn or a
    // drag, or the touch lands beside the plot.
    kengine::Point PlotCentre(CCityContent* map, int slot)
    {
        return kengine::TestDriver::worldCenter(map->GetSlot(slot));
    }

    CGameWorld m_world;
    bool m_worldUp = false;
    CCityLayer* m_city = nullptr;
};

// ---------------------------------------------------------------- centring

struct CentreCase
{
    const char* name;
    int slot;
    kengine::Size view;
    // The container's position, which is the scroll offset negated: an offset of (353, 519) places
    // the map at (-353, -519).
    kengine::Point expected;
};

// Map 1200 x 1100, window 320 x 480: P = (X + 33, Y + 31), C = (160, 240 - s).
const CentreCase kCentres[] = {
    // O = (513 - 160, 651 - 132) within the limits.
    {"InsideTheLimits", 7011, kengine::Size(320, 300), kengine::Point(-353, -519)},
    // O = (-117, -168): the left edge and the bottom margin of 52.
    {"NearTheLeftAndBottomEdges", 8002, kengine::Size(320, 300), kengine::Point(0, -52)},
    // O = (1023, 896) against W - w = 880 and H - h = 800.
    {"NearTheTopRightCorner", 8003, kengine::Size(320, 300), kengine::Point(-880, -800)},
    // A view larger than the map: the ranges are empty and their upper bounds win.
    {"ViewLargerThanTheMap", 7011, kengine::Size(1300, 1200), kengine::Point(100, 100)},
};

class CityMapCentre : public CityMapTest, public ::testing::WithParamInterface<CentreCase>
{
};

// The oversized view is the row that tells the order of the clamp. Horizontally the upper bound is
// 1200 - 1300 = -100 and the offset is 353: raising it to at least 0 leaves 353, then cutting it
// to -100 gives a position of 100. With the two steps swapped the offset would end at 0.
TEST_P(CityMapCentre, ClampsTheOffsetLowerBoundFirst)
{
    const CentreCase& c = GetParam();
    CCityContent* map = CCityContent::CreateAndInit(c.view);
    ASSERT_NE(map, nullptr);
    // The expected positions are worked out from a map of 1200 x 1100, so a different background
    // fails here with a clear cause and not in the comparisons below.
    ASSERT_EQ(map->getContentSize().width, 1200.0f) << "the background sets the content size";
    ASSERT_EQ(map->getContentSize().height, 1100.0f);
    const kengine::Point p = map->GetPositionForSlotDef(Def(c.slot));
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
    // This map was never pushed into a scene, so the test ends it itself.
    map->End();
}

INSTANTIATE_TEST_SUITE_P(Slots, CityMapCentre, ::testing::ValuesIn(kCentres),
                         [](const ::testing::TestParamInfo<CentreCase>& info) { return info.param.name; });

TEST_F(CityMapTest, TheMapHasAPlotPerDefinitionInListOrderAndOpensOnTheStadium)
{
    CCityContent* map = CCityContent::CreateAndInit(kengine::Size(320, 300));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetSlots().size(), 5u);
    int z = 0;
    for (const CCitySlotDef* def : m_content->Get().GetCitySlotDefs())
    {
        CCitySlot* slot = map->GetSlotForSlotDef(def);
        ASSERT_NE(slot, nullptr);
        // The drawing order is the list order: the first definition gets 0 and the fifth gets 4,
        // so a later plot covers an earlier one where they overlap. The birds at 100 and the
        // clouds at 101 stay above all five.
        EXPECT_EQ(slot->getZOrder(), z++);
        // The plot stands 33 to the right of its definition's X, the same shift the centring uses;
        // plot 8000 with X 500 is at 533.
        EXPECT_EQ(slot->getPositionX(), def->GetX() + 33.0f);
        // A plot is twice as wide as it is high, the usual isometric diamond: 110 x 55 for type 2.
        EXPECT_EQ(slot->getContentSize().width, 2.0f * def->GetSlotHeight());
    }
    // The same position as the "InsideTheLimits" row: without any scrolling the map opens centred
    // on the stadium's plot 7011.
    EXPECT_EQ(map->getContainer()->getPosition().x, -353.0f);
    EXPECT_EQ(map->getContainer()->getPosition().y, -519.0f);
    ASSERT_NE(map->GetBirds(), nullptr);
    ASSERT_NE(map->GetClouds(), nullptr);
    EXPECT_EQ(map->GetBirds()->getZOrder(), 100);
    EXPECT_EQ(map->GetClouds()->getZOrder(), 101);
    // The picture of an empty plot depends on its type: 8000 is of type 2 and 8002 of type 1.
    EXPECT_EQ(map->GetSlot(8000)->GetSpriteName(), "emptyplotsportshall.png");
    EXPECT_EQ(map->GetSlot(8002)->GetSpriteName(), "emptyplot.png");
    map->End();
}

// ---------------------------------------------------------------- hit test

struct HitCase
{
    const char* name;
    // The rows agree with a six-sided outline within 55 to either side. Its lower edge is at |dx|
    // / 2 and its upper edge at 90 - |dx| / 2. So (20, 12) is inside, as 12 is above 10, while
    // (40, 85) is outside, as the upper edge there is at 70.
    float dx;
    float dy;
    bool hit;
};

// A plot of type 2 (110 x 55) showing a building 90 high; (dx, dy) from its bottom centre.
const HitCase kHits[] = {
    {"BottomPoint", 0, 1, true},
    {"BottomLeftCorner", -50, 5, false},
    {"BottomRightCorner", 50, 5, false},
    {"BottomSlope", 20, 12, true},
    {"MiddleBandLeft", -54, 40, true},
    {"MiddleBandRight", 54, 45, true},
    {"RightOfTheBox", 56, 45, false},
    {"TopPoint", 0, 89, true},
    {"TopRightCorner", 40, 85, false},
    {"TopSlope", 10, 80, true},
    {"AboveTheSprite", 0, 91, false},
    {"BelowThePlot", 0, -1, false},
};

class CityPlotHit : public CityMapTest, public ::testing::WithParamInterface<HitCase>
{
};

TEST_P(CityPlotHit, FollowsTheIsometricOutline)
{
    const HitCase& c = GetParam();
    // The plot is tested by itself, without map or building. The sprite set by hand gives the
    // outline its height.
    CCitySlot* slot = CCitySlot::CreateAndInit(Def(8000));
    ASSERT_NE(slot, nullptr);
    slot->SetSprite("grpEsp_lab_lvl01@2x.png");
    ASSERT_NE(slot->GetSprite(), nullptr);
    // The top rows are placed around a height of 90: 89 must hit and 91 must miss. Another picture
    // size would make them meaningless, so it is checked first.
    ASSERT_EQ(slot->GetSprite()->getContentSize().height, 90.0f);
    const kengine::Point base = slot->getPosition();
    // The point is given in the coordinates of the plot's parent, with the plot's own position as
    // the bottom centre of the outline.
    EXPECT_EQ(slot->HitTestPoint(kengine::Point(base.x + c.dx, base.y + c.dy)), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Points, CityPlotHit, ::testing::ValuesIn(kHits),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- hold and tap

TEST_F(CityMapTest, AHeldFingerShowsTheNamesAndItsEndHidesThem)
{
    // The world starts before the city is entered, so that the stadium's plot has a building and
    // with it a level icon whose name can fade.
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    // No popup from the entering chain may lie over the city, or it could take the touch meant for
    // the map.
    ASSERT_EQ(Top<CCityLayer>(), m_city);
    CCitySlot* stadium = map->GetSlot(7011);
    ASSERT_NE(stadium->GetLevelIcon(), nullptr);
    CShadowLabel* name = stadium->GetLevelIcon()->GetNameLabel();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getOpacity(), 0);
    // On an empty stretch of the map: nothing opens, only the names show.
    const kengine::Point empty = kengine::TestDriver::worldCenter(map) + kengine::Point(-140, -100);
    ASSERT_TRUE(kengine::TestDriver::touchDown(empty));
    // Eleven frames are about 0.18 s and the two that follow make about 0.22 s, so the hold must
    // begin between those times. IsHolding is true while the finger's time is still being counted
    // and turns false when the names start to show.
    Step(11);
    EXPECT_TRUE(map->IsHolding()) << "0.18 s is not yet a hold";
    Step(2);
    EXPECT_FALSE(map->IsHolding());
    Step(12);
    EXPECT_EQ(name->getOpacity(), 255) << "faded in over 0.15 s";
    kengine::TestDriver::touchUp(empty);
    // Nine frames are about 0.15 s, half of the fade out, so the name must still be partly
    // visible. Twelve more make 0.35 s, past its end.
    Step(9);
    EXPECT_GT(name->getOpacity(), 0);
    Step(12);
    EXPECT_EQ(name->getOpacity(), 0) << "faded out over 0.3 s";
    EXPECT_EQ(Top<CCityLayer>(), m_city);
}

TEST_F(CityMapTest, ATapOpensTheBuildingScreenOfThePlotAndADragOpensNothing)
{
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CentreOn(map, 8000);
    const kengine::Point plot = PlotCentre(map, 8000);
    // The drag starts on the very plot that opens a screen when tapped below, so the movement is
    // what makes the difference.
    kengine::TestDriver::drag(plot, plot + kengine::Point(40, 30), 10);
    Step(30);
    EXPECT_EQ(Top<CCityLayer>(), m_city) << "a touch that moved the map opens nothing";

    // The drag has scrolled the map, so the plot is centred again and its place on the screen
    // worked out anew.
    CentreOn(map, 8000);
    ASSERT_TRUE(kengine::TestDriver::tapAt(PlotCentre(map, 8000)));
    Step(40);
    auto* screen = Top<CBuildingLayer>();
    ASSERT_NE(screen, nullptr);
    // A plot without a building still opens the screen, with a null building and on the type tab.
    // Code in that screen has to cope with the null.
    EXPECT_EQ(screen->GetBuilding(), nullptr) << "an empty plot";
    EXPECT_EQ(screen->GetInitialTab(), CBuildingLayer::eTabType);
}

TEST_F(CityMapTest, ATapOnABuildingOpensItsScreenUnlessAPremiumDemolitionRuns)
{
    CBuildingData* shop = Built(kShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetPlot(), 8000);
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CentreOn(map, 8000);
    ASSERT_NE(map->GetSlot(8000)->GetBuilding(), nullptr);
    ASSERT_TRUE(kengine::TestDriver::tapAt(PlotCentre(map, 8000)));
    Step(40);
    auto* screen = Top<CBuildingLayer>();
    ASSERT_NE(screen, nullptr);
    // The screen gets the same logic object that the plot holds, not the CBuildingData returned by
    // Built.
    EXPECT_EQ(screen->GetBuilding(), map->GetSlot(8000)->GetBuilding());
    // The building screen has to be gone before the second half, since that part is judged by the
    // city layer being on top.
    m_scene->PopLayer(nullptr);
    Step(40);
    ASSERT_EQ(Top<CCityLayer>(), m_city);

    Player().AddItems(CBuildingData::kDemolitionItem, 1, -1, "");
    shop->StartDemolishing(true);
    // The demolition starts while the map is open, so the plot must follow it at once. Checking
    // this before the tap ties the missing screen to the demolition, as the same tap opened one
    // above.
    ASSERT_TRUE(map->GetSlot(8000)->IsBeingDemolishedPremium());
    CentreOn(map, 8000);
    kengine::TestDriver::tapAt(PlotCentre(map, 8000));
    Step(40);
    EXPECT_EQ(Top<CCityLayer>(), m_city);
}

// ---------------------------------------------------------------- plots follow their buildings

TEST_F(CityMapTest, WorksShowTheLevelZeroVisualAndTheCraneOfTheType)
{
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CCitySlot* stadium = map->GetSlot(7011);
    ASSERT_NE(stadium->GetBuilding(), nullptr);
    EXPECT_FALSE(stadium->GetCrane()->isVisible());
    EXPECT_TRUE(stadium->GetLevelIcon()->isVisible());

    // A new building: its first construction at level 0 shows the crane and no shield.
    CBuildingData* shop = Build(kShop);
    ASSERT_NE(shop, nullptr);
    CCitySlot* plot = map->GetSlot(8000);
    ASSERT_NE(plot->GetBuilding(), nullptr);
    EXPECT_TRUE(plot->GetCrane()->isVisible());
    EXPECT_FALSE(plot->GetLevelIcon()->isVisible()) << "a level icon at level 0 is invisible";
    FinishNow(TaskOf(shop, CTaskDef::eTaskConstruction));
    // Checked without a frame in between: the plot changes during the call that finishes the task,
    // not at the next update.
    EXPECT_FALSE(plot->GetCrane()->isVisible());
    EXPECT_TRUE(plot->GetLevelIcon()->isVisible());

    // An upgrade of the stadium: level-0 visual and the crane "size03" under the shield.
    CBuildingData* data = stadium->GetBuilding()->GetBuildingData();
    // The upgrade has a price, so the player is given ample funds first and a refusal cannot come
    // from an empty purse.
    Player().AddCoins(100000, -1, "");
    Player().AddPremiumCoins(100, -1, "");
    ASSERT_TRUE(City().UpgradeBuilding(data, false));
    EXPECT_TRUE(stadium->GetCrane()->isVisible());
    EXPECT_NE(stadium->GetCrane()->FindLabel("size03"), nullptr);
    // Both are shown at once during an upgrade, unlike in a first construction, so their order
    // matters: the shield must be drawn over the crane.
    EXPECT_LT(stadium->GetCrane()->getZOrder(), stadium->GetLevelIcon()->getZOrder());
    FinishNow(TaskOf(data, CTaskDef::eTaskConstruction));
    EXPECT_FALSE(stadium->GetCrane()->isVisible());
    EXPECT_EQ(stadium->GetLevelIcon()->GetLevelLabel()->getString(), "2");
}

TEST_F(CityMapTest, ACitySavedWithAConstructionRunningReloadsWithItsCraneAndLockedTab)
{
    CBuildingData* shop = Build(kShop);
    ASSERT_NE(shop, nullptr);
    // The plot number is what links the building before and after the reload. The loop below finds
    // the loaded one by it, and the earlier pointer is not used again.
    const int plot = shop->GetPlot();
    ReloadCity();
    CBuildingData* loaded = nullptr;
    for (CBuildingData* building : City().GetBuildings())
        if (building->GetPlot() == plot)
            loaded = building;
    ASSERT_NE(loaded, nullptr) << "the building came back from the save";
    ASSERT_EQ(loaded->GetConstructionState(), CBuildingData::eStateBuilding);
    // A finish time other than 0 marks a task that is running. Without this check a building that
    // lost its task in the save would fail later, at the crane, with a less clear cause.
    ASSERT_NE(TaskOf(loaded, CTaskDef::eTaskConstruction)->GetFinishTS(), 0) << "its construction still runs";

    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CCitySlot* slot = map->GetSlot(plot);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->GetBuilding(), nullptr);
    EXPECT_TRUE(slot->GetCrane()->isVisible());
    EXPECT_FALSE(slot->GetLevelIcon()->isVisible());

    CBuildingLayer* screen = CBaseCCBLayer::TakeLayer<CBuildingLayer>();
    ASSERT_NE(screen, nullptr);
    // The screen is set up by hand and never pushed, so no scene keeps it alive. The test holds
    // its own reference and gives it back after End.
    screen->retain();
    CBuildingLayer::TBLInitInfo info;
    info.building = slot->GetBuilding();
    info.citySlot = plot;
    ASSERT_TRUE(screen->Init(info));
    EXPECT_FALSE(screen->GetTabs()->IsTabEnabled(CBuildingLayer::eTabType)) << "locked until the level rises";

    // One finished task has to reach two listeners, the open screen's tab and the plot on the map.
    // Both are checked at once, with no frame in between.
    FinishNow(TaskOf(loaded, CTaskDef::eTaskConstruction));
    EXPECT_TRUE(screen->GetTabs()->IsTabEnabled(CBuildingLayer::eTabType));
    EXPECT_FALSE(slot->GetCrane()->isVisible());
    EXPECT_TRUE(slot->GetLevelIcon()->isVisible());
    screen->End();
    screen->release();
}

TEST_F(CityMapTest, ThePlayerBaseRestsOnTheMarketWhileCandidatesWaitAlsoAfterAReload)
{
    // Plot numbers are kept, not building pointers, because the city is reloaded before the map is
    // opened.
    const int scouting = Built(kScouting)->GetPlot();
    const int shop = Built(kShop)->GetPlot();
    // The candidates are set before the save and before any map exists, so the shield must find
    // them when it is created. The dismissal below tests the other way, a change while the shield
    // is already shown.
    Player().SetPlayerBaseCards({Player().CreateCard(3001, true, false), Player().CreateCard(3006, true, false)}, nullptr);
    ReloadCity();
    ASSERT_EQ(Player().GetPlayerBaseCards().size(), 2u) << "the candidates came back from the save";
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CLevelIcon* base = map->GetSlot(scouting)->GetLevelIcon();
    CLevelIcon* other = map->GetSlot(shop)->GetLevelIcon();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(base->GetCurrentAnimation(), "reposoMercado");
    EXPECT_EQ(other->GetCurrentAnimation(), "reposo") << "only the player base shows the candidates";

    // The candidates dismissed: the promotion is over and the base rests.
    Player().FinishPlayerBasePromo(nullptr);
    // The dismissal alone puts the shield back to rest, without a frame or a new visit to the
    // city.
    EXPECT_EQ(base->GetCurrentAnimation(), "reposo");
    EXPECT_EQ(other->GetCurrentAnimation(), "reposo");
}

TEST_F(CityMapTest, AShopsCoinBubbleShowsTheCompactAmountAndGivesThePayoutTurnBack)
{
    Built(kShop);
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CCitySlot* plot = map->GetSlot(8000);
    ASSERT_NE(plot->GetLevelIcon(), nullptr);
    CCity* city = m_world.GetCity();
    // The test takes the payout turn itself and then raises the reward event by hand, so no income
    // has to build up. Giving the turn back is the bubble's part.
    city->SetRewardPending(true);
    const int amount = 1500;
    plot->GetBuilding()->m_eOnReward(&amount);
    CBuildingReward* bubble = plot->GetLevelIcon()->GetReward();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    // The amount is shortened to whole thousands and cut, not rounded: 1500 gives "1K".
    EXPECT_EQ(bubble->GetAmountText(), "1K");
    // The turn stays taken while the bubble plays. It is cleared by the end of the animation, not
    // by the bubble appearing.
    EXPECT_TRUE(city->IsRewardPending());
    Step(80);
    EXPECT_FALSE(city->IsRewardPending()) << "cleared when \"anim\" ends";

    // A bubble taken away mid-animation still gives the turn back.
    city->SetRewardPending(true);
    plot->GetBuilding()->m_eOnReward(&amount);
    // Five frames leave the animation unfinished, so its end cannot be what clears the turn.
    // Removing the building takes the bubble away and must do it, or the flag would stay set with
    // nothing left to clear it.
    Step(5);
    plot->SetBuilding(nullptr);
    EXPECT_FALSE(city->IsRewardPending());
}

TEST_F(CityMapTest, RemovedAndAddedBuildingsChangeTheirPlots)
{
    CBuildingData* shop = Built(kShop);
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetSlot(8000)->GetBuilding(), nullptr);
    // The removal goes through the city's data, and the open map must follow by itself: building
    // and shield go, and the picture of an empty plot of type 2 returns.
    City().RemoveBuilding(shop);
    EXPECT_EQ(map->GetSlot(8000)->GetBuilding(), nullptr);
    EXPECT_EQ(map->GetSlot(8000)->GetLevelIcon(), nullptr);
    EXPECT_EQ(map->GetSlot(8000)->GetSpriteName(), "emptyplotsportshall.png");
}

// ---------------------------------------------------------------- ambience

TEST_F(CityMapTest, ACloudThatLeavesItsBoxRestartsFromAnEdgeInTheSameFrame)
{
    CCloud* cloud = CCloud::CreateAndInit(kengine::Size(100, 100));
    ASSERT_NE(cloud, nullptr);
    // The cloud has no parent, so the test keeps it alive with its own reference.
    cloud->retain();
    for (int i = 0; i < 20; ++i)
    {
        // Put it just outside one side of the box and let it move once.
        const kengine::Point low = cloud->GetLowerLimit();
        const kengine::Point high = cloud->GetUpperLimit();
        // Four starts, one just beyond each side. Twenty rounds go through each side five times,
        // as every restart draws new random values.
        const kengine::Point outside[] = {{low.x - 1, 50}, {high.x + 1, 50}, {50, low.y - 1}, {50, high.y + 1}};
        cloud->setPosition(outside[i % 4]);
        // With a time step of 0 the speed moves nothing, so a position inside the box can only
        // come from the restart, and it must happen within this one call.
        cloud->update(0.0f);
        const kengine::Point p = cloud->getPosition();
        EXPECT_TRUE(p.x >= cloud->GetLowerLimit().x && p.x <= cloud->GetUpperLimit().x && p.y >= cloud->GetLowerLimit().y &&
                    p.y <= cloud->GetUpperLimit().y)
            << "restarted at (" << p.x << ", " << p.y << ")";
        // The speed is compared without its sign, as a cloud may drift either way. Its size must
        // lie between 1 and 5, so a cloud never stands still horizontally.
        EXPECT_GE(std::fabs(cloud->GetSpeed().x), 1.0f);
        EXPECT_LE(std::fabs(cloud->GetSpeed().x), 5.0f);
        // The upper limits reach past the box of 100 x 100, by 20 to the right and by 150 at the
        // top, and a restart leaves them unchanged.
        EXPECT_EQ(cloud->GetUpperLimit().x, 120.0f);
        EXPECT_EQ(cloud->GetUpperLimit().y, 250.0f);
    }
    cloud->release();
}

TEST_F(CityMapTest, BirdsFlyUpToTheRightEveryFifteenSeconds)
{
    CFlockBirds* birds = CFlockBirds::CreateAndInit();
    ASSERT_NE(birds, nullptr);
    birds->retain();
    for (int flight = 0; flight < 5; ++flight)
    {
        // Passing slightly more than the remaining delay starts a new flight at each update. The
        // delay is read each time, so the first wait need not be 15 seconds.
        birds->update(birds->GetDelay() + 0.01f);
        EXPECT_EQ(birds->GetDelay(), 15.0f);
        const kengine::Point v = birds->GetVelocity();
        // The factors are the cosine and sine of 18 degrees and the speed lies between 60 and 70.
        // That gives 57.06 to 66.57 across and 18.54 to 21.63 upwards, with 0.01 for rounding.
        EXPECT_GE(v.x, 60.0f * 0.95106f - 0.01f);
        EXPECT_LE(v.x, 70.0f * 0.95106f + 0.01f);
        EXPECT_GE(v.y, 60.0f * 0.30902f - 0.01f);
        EXPECT_LE(v.y, 70.0f * 0.30902f + 0.01f);
        const kengine::Point entry = birds->GetAnimation()->getPosition();
        // A flight enters at the left edge, up to 300 high, or at the bottom edge, up to 200
        // across.
        EXPECT_TRUE((entry.x == 0.0f && entry.y >= 0.0f && entry.y <= 300.0f) ||
                    (entry.y == 0.0f && entry.x >= 0.0f && entry.x <= 200.0f));
    }
    birds->release();
}

TEST_F(CityMapTest, TheAmbienceDrawsNothingFromTheGamesRandomSource)
{
    CGameRandomizer* game = CGameRandomizer::GetInstance();
    ASSERT_NE(game, nullptr);
    // The state of the generator is compared, not a drawn number, because drawing one for the
    // comparison would itself change the game's sequence.
    const uint32_t before = game->GetGenerator().GetState();
    CCityContent* map = CCityContent::CreateAndInit(kengine::Size(320, 300));
    ASSERT_NE(map, nullptr);
    map->GetClouds()->InitSettings();
    // Twenty seconds are longer than the usual delay of 15, so the birds start a flight and need
    // random values of their own.
    map->GetBirds()->update(20.0f);
    EXPECT_EQ(game->GetGenerator().GetState(), before);
    map->End();
}
// The snow overlay takes its five emitters from the layout, in order, and groups each one's
// particles with it.
TEST_F(CityMapTest, TheSnowOverlayGroupsTheParticlesOfItsFiveEmitters)
{
    CCitySnow* snow = CBaseCCBLayer::CreateAndInit<CCitySnow>(m_scene, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(snow, nullptr);
    std::vector<std::string> names;
    for (CCustomParticleSystem* emitter : snow->GetEmitters())
    {
        names.push_back(emitter->getName());
        EXPECT_EQ(emitter->getPositionType(), kengine::ParticleSystem::PositionType::Grouped) << emitter->getName();
    }
    // Comparing the whole list checks the number, the names and the order together.
    EXPECT_EQ(names, (std::vector<std::string>{"particulas1", "particulas2", "particulas3", "particulas4", "particulas5"}));
}
// --- association office ------------------------------------------------------------------------

// The elite scouting office (1008) of the city tables serves as the association office here.
class CityOfficeTest : public CityMapTest
{
protected:
    static constexpr int kOffice = 1008;
    std::map<std::string, std::string> ExtraTables() const override
    {
        // The map's plot table is taken over from the base fixture, as an override replaces its
        // result and the office needs a plot to stand on.
        std::map<std::string, std::string> tables = CityMapTest::ExtraTables();
        std::string buildings = datatest::ReadFixture("city/BuildingDefs.json");
        const std::string from = "\"label\": \"elite_scouting\", \"type\": 4";
        const size_t at = buildings.find(from);
        // EXPECT is used since ASSERT cannot be used in a function that returns a value. The check
        // below therefore has to keep replace from being called with npos, which would throw.
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            buildings.replace(at, from.size(), "\"label\": \"elite_scouting\", \"type\": 10");
        tables["BuildingDefs.json"] = buildings;
        return tables;
    }
    // The player presides over "a1", which has one join request waiting.
    CAssociationMgrData& JoinAssocWithARequest()
    {
        // The types are registered before the first entity of them is stored. The world must
        // already run as well, because its association manager is used further down.
        for (const char* type : {"association", "transferCard", "assocRankigEntityData"})
            m_server->RegisterEntityType(type, true, false);
        m_server->RegisterEntityType("associationRequest", false, false);
        const std::string me = "[\"" + m_user + "\",\"" + m_mgr->GetMainDataID() + "\"]";
        m_server->Put("association", "a1",
                      R"({"id":"a1","name":"club farola","originalName":"Club Farola","president":")" + m_user +
                          R"(","members":[)" + me + R"(],"admins":[)" + me + "]}",
                      1);
        const std::string request =
            R"({"id":"r1","assocID":"a1","universe":")" + m_mgr->GetUniverse() + R"(","userID":"cid"})";
        // Stored where the backend's searches look.
        m_server->m_plain = true;
        EXPECT_TRUE(Settle(m_server->CreateEntity("associationRequest", request, nullptr)));
        // The switch covers the request alone, so whatever is stored later goes the normal way
        // again.
        m_server->m_plain = false;
        CAssociationMgrData& assoc = *m_world.GetAssociationMgr()->GetAssociationMgrData();
        // The id is set first because the load that follows fetches the player's association by
        // it.
        assoc.SetPlayerAssocID("a1");
        EXPECT_TRUE(Succeeds(assoc.LoadPlayerAssoc()));
        return assoc;
    }
};

// The office's shield rests on the market while a join request waits, and plainly once it is
// answered.
TEST_F(CityOfficeTest, TheOfficeShieldMarksAJoinRequestWaitingInThePlayersAssociation)
{
    const int plot = Built(kOffice)->GetPlot();
    StartWorld();
    // The request is loaded before the map exists, so the shield must show it from the start.
    // Removing it later, with the map open, tests that the shield also follows a change.
    CAssociationMgrData& assoc = JoinAssocWithARequest();
    ASSERT_NE(assoc.GetPlayerAssoc(), nullptr);
    ASSERT_EQ(assoc.GetPlayerAssoc()->GetRequests().size(), 1u);
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CLevelIcon* office = map->GetSlot(plot)->GetLevelIcon();
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->GetCurrentAnimation(), "reposoMercado");
    assoc.GetPlayerAssoc()->RemoveRequest(assoc.GetPlayerAssoc()->GetRequests().front()->GetId());
    EXPECT_EQ(office->GetCurrentAnimation(), "reposo");
}

} // namespace

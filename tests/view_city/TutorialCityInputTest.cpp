// The tutorial's city step: the map travels to the plot its first tag names, the plot is lifted
// with its bubble, only a touch on the plot reaches the map and opens the plot's building screen,
// and a plot that is not on the map (a wrong tag, a saved city's building on a plot the map
// lacks, no city on the screen) is a design error that cancels the tutorial and leaves the city
// usable.
#include "ScreenDataTest.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "data/TutorialMgrData.h"
#include "logic/GameWorld.h"
#include "logic/TutorialMgr.h"
#include "system/core/SWFLoader.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityMap.h"
#include "view/screens/progress/TooltipLayer.h"
#include "view/screens/progress/TutorialSteps.h"

#include <kengine/Director.h>
#include <kengine/Layer.h>
#include <kengine/MessageBox.h>
#include <kengine/Sprite.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

namespace
{
// Runs the tutorial's city step on a small made-up map, using a real layer stack, and checks the
// result from outside: parents, positions, current action and recorded message boxes. The tables
// below replace the design data, so the ids in the tests refer to these rows. A test first builds
// or reloads what the city needs, then calls StartWorld, then EnterCity if it wants a map, and
// only then starts a tutorial. Nothing moves between frames by itself, so each expectation follows
// a Step long enough for the travel, tap or layer change before it.
const char* const kSlots = R"([
  {"ID": 7011, "label": "slot_stadium", "type": 0, "X": 480.0, "Y": 620.0},
  {"ID": 8000, "label": "slot_a", "type": 2, "X": 500.0, "Y": 420.0},
  {"ID": 8001, "label": "slot_b", "type": 2, "X": 700.0, "Y": 600.0},
  {"ID": 8002, "label": "slot_c", "type": 1, "X": 200.0, "Y": 200.0}
])";

// 7601 is the fan club's own tutorial, where the step of GoToBuilding leads.
const char* const kActions = R"([
  {"ID": 7601, "label": "tuto_fans", "type": 4},
  {"ID": 9700, "label": "tuto_plot", "type": 3, "text": "##T##", "orient": 1, "tags": [8000], "nextId": 9701},
  {"ID": 9701, "label": "tuto_after", "type": 4},
  {"ID": 9702, "label": "tuto_stadium", "type": 3, "tags": [7011], "nextId": 9701},
  {"ID": 9703, "label": "tuto_kiosk", "type": 3, "tags": [8002], "nextId": 9701},
  {"ID": 9710, "label": "tuto_no_plot", "type": 3, "tags": [8099], "nextId": 9701},
  {"ID": 9711, "label": "tuto_building", "type": 3, "tags": [1005], "nextId": 9701},
  {"ID": 9712, "label": "tuto_no_tags", "type": 3, "nextId": 9701}
])";

// Shared fixture for the city step tests. The world is not started in SetUp because some tests
// must first put a building on a plot or reload the city. The tutorial manager is used only after
// StartWorld has checked that it exists.
class TutorialCityInputTest : public datatest::ScreenDataTest
{
protected:
    // Takes the building table from the fixture files and patches it as text, while the slot and
    // action tables are replaced whole by the constants above.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables =
            testsupport::ReadFixtureTables("data/city", {"BuildingDefs.json"});
        std::string& buildings = tables["BuildingDefs.json"];
        const std::string label = R"("label": "fan_club")";
        const size_t at = buildings.find(label);
        // The insertion goes right after the label's value and brings its own comma, giving
        // "label": "fan_club", "tutoId": 7601. The search needs this exact spacing. Without a
        // match the table stays unpatched, and the test that expects tutorial 7601 to follow has
        // nothing to lead it there.
        if (at != std::string::npos)
            buildings.insert(at + label.size(), R"(, "tutoId": 7601)");
        tables["CitySlotDefs.json"] = kSlots;
        tables["TutorialActions.json"] = kActions;
        return tables;
    }
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("city/Models/buildings_01.plist");
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("city/Models/buildings_02.plist");
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("birds.json.plist");
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "Construction_crane_size.json.plist");
        SWFManager::Load("Construction_crane_size.json");
        SWFManager::Load("birds.json");
        // Recorded boxes are read by LastMessage and by the check for no errors, so each test has
        // to start with an empty record.
        kengine::ClearRecordedMessageBoxes();
        NewCity();
    }
    void TearDown() override
    {
        // End is called only on a world whose Init succeeded, and before the animations and the
        // base fixture's data are taken down.
        if (m_worldUp)
            m_world.End();
        SWFManager::UnloadAll();
        ScreenDataTest::TearDown();
    }
    // A failed assertion here leaves only this helper, not the calling test. The flag is set after
    // Init has passed, so TearDown never ends a world that did not come up.
    void StartWorld()
    {
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_worldUp = true;
        ASSERT_NE(CTutorialMgr::GetInstance(), nullptr);
    }
    // Pushes the city layer and runs a few frames so that it is entered before its content is
    // used. Returns null when the layer cannot be created, which callers assert on.
    CCityContent* EnterCity()
    {
        CCityLayer::TCLInitInfo info;
        m_city = CSceneLayer::CreateAndInit<CCityLayer>(info);
        if (m_city == nullptr)
            return nullptr;
        m_scene->PushLayer(m_city, false);
        Step(3);
        return m_city->GetCityContent();
    }
    const CCitySlotDef* Def(int id) const { return m_content->Get().FindDefinition<CCitySlotDef>(id); }
    // Puts the map at a plot at once, without a travel. It uses the same GetPositionForSlotDef
    // value that the travel test expects at the end, so centring on the step's own plot leaves no
    // distance to cover.
    void CentreOn(CCityContent* map, int slot)
    {
        map->getContainer()->setPosition(map->GetPositionForSlotDef(Def(slot)));
        Step(1);
    }
    // The topmost layer of the kind on the stack (the next step may be above it).
    template <class T> T* InStack() const
    {
        const std::list<CSceneLayer*>& stack = m_scene->GetLayerStack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (auto* layer = dynamic_cast<T*>(*it))
                return layer;
        return nullptr;
    }
    static CTutorialMgr& Tutorials() { return *CTutorialMgr::GetInstance(); }
    // The plot's reference point (its bottom centre) on the screen.
    static kengine::Point PlotBase(const CCitySlot* slot)
    {
        return slot->getParent()->convertToWorldSpace(slot->getPosition());
    }
    // Counts direct children only; a bubble nested deeper would not be found.
    static size_t NumBubbles(kengine::Node* step)
    {
        size_t found = 0;
        for (kengine::Node* child : step->getChildren())
            if (dynamic_cast<CTooltipLayer*>(child) != nullptr)
                ++found;
        return found;
    }
    // Joins title and message as "title: message", the form of the texts in kFailures. Gives an
    // empty string when no box was recorded, so a missing error shows up as a plain mismatch.
    std::string LastMessage() const
    {
        const auto& boxes = kengine::RecordedMessageBoxes();
        return boxes.empty() ? std::string() : boxes.back().title + ": " + boxes.back().message;
    }
    // Allows half a unit on each axis, since a finished travel or a coordinate conversion need not
    // give bit-equal floats.
    static bool Near(const kengine::Point& a, const kengine::Point& b)
    {
        return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f;
    }

    CGameWorld m_world;
    bool m_worldUp = false;
    CCityLayer* m_city = nullptr;
};

// One plot and the state expected around its step. In rect, h differs by plot: h = 55 gives 2 * 55
// + 10 = 120 by 55 + 20 = 75, and h = 108 gives 226 by 128. The z values match the plot's
// zero-based row in kSlots, so 8002 in the fourth row has 3.
struct PlotCase
{
    const char* name;
    int tutorial;
    int slot;
    int centredOn; // where the map is before the step
    bool travels;
    kengine::Size rect; // (2h + 10, h + 20)
    int z;              // the plot's place on the map
};

const PlotCase kPlots[] = {
    {"AnEmptyPlotFarAway", 9700, 8000, 8001, true, kengine::Size(120, 75), 1},
    {"AKioskPlot", 9703, 8002, 8001, true, kengine::Size(72, 51), 3},
    {"TheStadiumTheMapIsOn", 9702, 7011, 7011, false, kengine::Size(226, 128), 0},
};

class TutorialCityPlot : public TutorialCityInputTest, public ::testing::WithParamInterface<PlotCase>
{
};

// Follows one step from start to removal: the plot stays in the map's container during the travel,
// moves to the step when the map arrives, and must return to its container with its old z order.
TEST_P(TutorialCityPlot, TheMapTravelsToThePlotWhichIsLiftedInItsRectangle)
{
    const PlotCase& c = GetParam();
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CentreOn(map, c.centredOn);
    CCitySlot* slot = map->GetSlot(c.slot);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(Tutorials().InitTutorial(c.tutorial, false), c.tutorial);
    Step(3);
    auto* step = Top<CTutorialCityInput>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getName(), "tutorialCityInput");
    EXPECT_EQ(step->GetTarget(), map);
    EXPECT_EQ(step->IsTraveling(), c.travels);
    if (c.travels)
    {
        // The parent is checked before the travel ends because a plot lifted early would no longer
        // move along with the map.
        EXPECT_EQ(slot->getParent(), map->getContainer()) << "lifted only once the map is there";
        // Together with the 3 frames above this is 33 frames, still inside the travel; the 35 that
        // follow make 68, by which time it must be over.
        Step(30);
        EXPECT_TRUE(step->IsTraveling()) << "a travel of 1 s";
        Step(35);
    }
    else
        EXPECT_EQ(map->getContainer()->numberOfRunningActions(), 0u) << "the map does not move";
    EXPECT_FALSE(step->IsTraveling());
    EXPECT_TRUE(Near(map->getContainer()->getPosition(), map->GetPositionForSlotDef(Def(c.slot))));
    EXPECT_EQ(slot->getParent(), step) << "the plot is lifted above the overlay";
    ASSERT_NE(step->GetOverlay(), nullptr);
    EXPECT_EQ(step->GetHighlight(), nullptr) << "no glowing copy of a plot";
    EXPECT_EQ(NumBubbles(step), c.tutorial == 9700 ? 1u : 0u) << "only the action with a text has a bubble";
    const kengine::Point base = PlotBase(slot);
    const kengine::Rect& rect = step->GetInputRect();
    EXPECT_FLOAT_EQ(rect.size.width, c.rect.width);
    EXPECT_FLOAT_EQ(rect.size.height, c.rect.height);
    // The rectangle is centred on the plot's base and begins 10 below it. For the 120 by 75 case
    // it runs from base.x - 60 to base.x + 60 and from base.y - 10 to base.y + 65.
    EXPECT_FLOAT_EQ(rect.origin.x, base.x - c.rect.width * 0.5f);
    EXPECT_FLOAT_EQ(rect.origin.y, base.y - 10.0f);

    // The tutorial is cancelled before its layer is popped, and the frames after that let the
    // layer leave and hand the plot back.
    Tutorials().CancelTutorial(c.tutorial);
    m_scene->PopLayer(nullptr);
    Step(30);
    EXPECT_EQ(slot->getParent(), map->getContainer()) << "the plot goes back onto the map";
    // The parent alone is not enough: a plot put back with another z order would be drawn in front
    // of or behind the wrong neighbours.
    EXPECT_EQ(slot->getZOrder(), c.z);
}

INSTANTIATE_TEST_SUITE_P(Plots, TutorialCityPlot, ::testing::ValuesIn(kPlots),
                         [](const ::testing::TestParamInfo<PlotCase>& info) { return info.param.name; });

// Sends the touches that must be swallowed first and the good tap last, because the good tap ends
// the step and the same step has to survive all the others.
TEST_F(TutorialCityInputTest, OnlyATapOnThePlotReachesTheMapAndOpensItsBuildingScreen)
{
    CBuildingData* shop = Built(kShop);
    ASSERT_NE(shop, nullptr);
    // Action 9700 is tagged with plot 8000, so the shop has to stand there for the tap to open a
    // screen with that building.
    ASSERT_EQ(shop->GetPlot(), 8000);
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    CentreOn(map, 8001);
    ASSERT_EQ(Tutorials().InitTutorial(9700, false), 9700);
    // Long enough for the 1 s travel and the lift; before that the plot is not yet a child of the
    // step.
    Step(70);
    auto* step = Top<CTutorialCityInput>();
    ASSERT_NE(step, nullptr);
    CCitySlot* slot = map->GetSlot(8000);
    ASSERT_EQ(slot->getParent(), step);
    // Copied before any touch, as the reference that the drag must not change.
    const kengine::Point container = map->getContainer()->getPosition();
    const kengine::Rect rect = step->GetInputRect();

    // A tap elsewhere on the map, one in a corner of the rectangle but off the plot's outline, and
    // a drag: all swallowed.
    const std::vector<kengine::Point> misses = {
        kengine::TestDriver::worldCenter(map->GetSlot(8001)),
        kengine::Point(rect.getMinX() + 2.0f, rect.getMinY() + 2.0f),
    };
    for (const kengine::Point& at : misses)
    {
        kengine::TestDriver::tapAt(at);
        Step(30);
        EXPECT_EQ(Top<CTutorialCityInput>(), step) << at.x << ", " << at.y;
        EXPECT_EQ(Tutorials().GetCurrentAction(9700), 9700);
    }
    const kengine::Point centre = kengine::TestDriver::worldCenter(slot);
    // Starts on the plot itself, so the drag is refused for its movement and not for where it
    // began.
    kengine::TestDriver::drag(centre, centre + kengine::Point(60, 40), 10);
    Step(30);
    EXPECT_TRUE(Near(map->getContainer()->getPosition(), container)) << "the map cannot be dragged";
    EXPECT_EQ(Top<CTutorialCityInput>(), step) << "a drag is no tap";
    EXPECT_EQ(Tutorials().GetCurrentAction(9700), 9700);

    ASSERT_TRUE(kengine::TestDriver::tapAt(centre));
    Step(40);
    // Searched in the whole stack because the wait step of action 9701 is already on top.
    auto* screen = InStack<CBuildingLayer>();
    ASSERT_NE(screen, nullptr) << "the replayed tap opens the plot's building screen";
    EXPECT_NE(Top<CTutorialWait>(), nullptr) << "the next step is over it";
    EXPECT_EQ(InStack<CTutorialCityInput>(), nullptr);
    EXPECT_EQ(screen->GetBuilding(), slot->GetBuilding());
    // A tutorial is still asked for by the id it was started with: 9700 names the run, and 9701 is
    // the action it has reached.
    EXPECT_EQ(Tutorials().GetCurrentAction(9700), 9701) << "and the tutorial moves on";
    EXPECT_EQ(slot->getParent(), map->getContainer());
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
}

// No tutorial id is given here. GoToBuilding finds the plot through the building, and after the
// tap the building's patched tutoId starts 7601.
TEST_F(TutorialCityInputTest, GoToBuildingLeadsThroughTheBuildingsPlotToItsTutorial)
{
    CBuildingData* fans = Built(kFans);
    ASSERT_NE(fans, nullptr);
    ASSERT_EQ(fans->GetPlot(), 8000);
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    Tutorials().GoToBuilding(kFans);
    Step(70);
    auto* step = Top<CTutorialCityInput>();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->GetSlot(), map->GetSlot(8000));
    ASSERT_TRUE(kengine::TestDriver::tapAt(kengine::TestDriver::worldCenter(step->GetSlot())));
    Step(40);
    EXPECT_NE(InStack<CBuildingLayer>(), nullptr);
    EXPECT_EQ(Tutorials().GetCurrentAction(7601), 7601) << "the fan club's own tutorial follows";
}

// One way for the step to find no plot, with the full text expected, title included. The message
// names the slot and the action, or "(none)" when the action has no tags.
struct FailureCase
{
    const char* name;
    int tutorial;
    bool city; // the city layer is on the screen
    const char* message;
};

// The last row uses a good tag: plot 8000 is in kSlots, yet the step fails because no city layer
// is there to hold it.
const FailureCase kFailures[] = {
    {"ATagThatNamesNoPlot", 9710, true,
     "Design error: CTutorialCityInput::InitTarget - city slot 8099 not on the city map for action 9710"},
    {"ATagThatNamesABuilding", 9711, true,
     "Design error: CTutorialCityInput::InitTarget - city slot 1005 not on the city map for action 9711"},
    {"NoTags", 9712, true,
     "Design error: CTutorialCityInput::InitTarget - city slot (none) not on the city map for action 9712"},
    {"NoCityOnTheScreen", 9700, false,
     "Design error: CTutorialCityInput::InitTarget - city slot 8000 not on the city map for action 9700"},
};

class TutorialCityFailure : public TutorialCityInputTest, public ::testing::WithParamInterface<FailureCase>
{
};

// InitTutorial still returns the tutorial's id in these cases, so the failure is read from the
// message box and the manager's state after some frames. A cancelled tutorial no longer runs and
// is recorded as done.
TEST_P(TutorialCityFailure, IsADesignErrorThatCancelsTheTutorialAndLeavesTheScreen)
{
    const FailureCase& c = GetParam();
    StartWorld();
    if (c.city)
    {
        ASSERT_NE(EnterCity(), nullptr);
    }
    // Remembered before the tutorial starts, so the last check can tell that the failed step left
    // no layer behind.
    CSceneLayer* below = m_scene->GetCurrentLayer();
    ASSERT_EQ(Tutorials().InitTutorial(c.tutorial, false), c.tutorial);
    Step(40);
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_FALSE(Tutorials().IsTutorialRunning(c.tutorial));
    EXPECT_TRUE(Tutorials().GetTutorialMgrData()->IsTutoDone(c.tutorial));
    EXPECT_EQ(m_scene->GetCurrentLayer(), below) << "nothing stays over the screen";
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialCityFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The building comes from the saved city, not from a tag, so the missing plot is met only when
// GoToBuilding looks for it. The second half checks that the map still answers touches afterwards.
TEST_F(TutorialCityInputTest, ASavedBuildingOnAPlotTheMapLacksFailsClearlyAndTheCityStillWorks)
{
    // Must be set before Built, which puts the building on this plot; kSlots has no 8099. The city
    // is then reloaded before the world starts, so the world is given the loaded data.
    m_nextPlot = 8099;
    ASSERT_NE(Built(kFans), nullptr);
    ReloadCity();
    StartWorld();
    CCityContent* map = EnterCity();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetSlot(8099), nullptr);
    Tutorials().GoToBuilding(kFans);
    Step(40);
    // Only part of the text is compared, because the test does not choose the action that
    // GoToBuilding runs and so leaves its id open.
    EXPECT_NE(LastMessage().find("city slot 8099 not on the city map"), std::string::npos) << LastMessage();
    EXPECT_FALSE(Tutorials().IsTutorialRunning(7601));
    EXPECT_EQ(Top<CCityLayer>(), m_city);

    // Brings plot 8001 to the centre so that the tap lands on it wherever the map stood before.
    CentreOn(map, 8001);
    ASSERT_TRUE(kengine::TestDriver::tapAt(kengine::TestDriver::worldCenter(map->GetSlot(8001))));
    Step(40);
    EXPECT_NE(Top<CBuildingLayer>(), nullptr) << "the map takes taps again";
}
} // namespace

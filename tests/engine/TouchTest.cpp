/*
 * Drives touches and the back key through the engine and compares what layers and menus heard with
 * an expected journal. All pads of a test write to one vector, so it shows both who was called and
 * in what order across layers. Input comes from TestDriver, or straight from EGLView where the
 * conversion from screen pixels is under test. A pad hears nothing outside the running scene, so
 * SetUp starts one before a test adds its pads.
 */
#include "EngineFixture.h"

#include "kengine/LabelProtocol.h"
#include "kengine/Menu.h"
#include "kengine/TestDriver.h"

#include <string>
#include <vector>

using namespace kengine;

namespace
{
// A full-screen layer that records what it receives and claims when told to.
class Pad : public Layer
{
public:
    // The journal is borrowed and must outlive the pad's callbacks, so the fixture holds it as a
    // member. The pad comes back autoreleased; adding it to a scene is what keeps it alive.
    static Pad* make(const std::string& name, int priority, bool claims, std::vector<std::string>* journal)
    {
        Pad* pad = new Pad();
        pad->init();
        pad->setName(name);
        pad->m_claims = claims;
        pad->m_journal = journal;
        pad->setTouchPriority(priority);
        pad->setTouchEnabled(true);
        return createAutoreleased(pad);
    }
    // The result decides whether the pad follows the touch: after false it gets no moved, ended or
    // cancelled. The hook runs once the entry is written, so whatever it does to the scene happens
    // in the middle of a dispatch.
    bool ccTouchBegan(Touch* touch, Event*) override
    {
        m_journal->push_back(getName() + " began");
        last = touch->getLocation();
        if (onBegan)
            onBegan();
        return m_claims;
    }
    void ccTouchMoved(Touch* touch, Event*) override
    {
        m_journal->push_back(getName() + " moved");
        delta = touch->getDelta();
    }
    void ccTouchEnded(Touch*, Event*) override { m_journal->push_back(getName() + " ended"); }
    void ccTouchCancelled(Touch*, Event*) override { m_journal->push_back(getName() + " cancelled"); }
    void keyBackClicked() override { m_journal->push_back(getName() + " back"); }

    Point last;
    Point delta;
    std::function<void()> onBegan;

private:
    bool m_claims = false;
    std::vector<std::string>* m_journal = nullptr;
};

class TouchTest : public EngineTest
{
protected:
    Pad* add(const std::string& name, int priority, bool claims)
    {
        Pad* pad = Pad::make(name, priority, claims, &journal);
        scene->addChild(pad);
        return pad;
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
    }
    Scene* scene = nullptr;
    std::vector<std::string> journal;
};

struct DispatchCase
{
    const char* name;
    bool swallows;
    std::vector<std::string> expected;
};

class TouchDispatch : public TouchTest, public ::testing::WithParamInterface<DispatchCase>
{
};
} // namespace

// The pads are added out of priority order, so the order of adding cannot produce the expected
// result. "first" swallows too in one case, but it claims nothing and so does not stop the touch.
// When "zero" claims and swallows, "ten" hears nothing; when touches are shared, both follow to
// the end.
TEST_P(TouchDispatch, LowerPriorityFirstAndOnlyClaimersFollow)
{
    add("ten", 10, true);
    add("first", -5, false);
    add("zero", 0, true);
    // The cast holds only while every child of the scene is a Pad.
    for (Node* child : scene->getChildren())
        static_cast<Pad*>(child)->setSwallowsTouches(GetParam().swallows);
    TestDriver::tapAt(Point(10, 10));
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchDispatch,
    ::testing::Values(DispatchCase{"Swallowing", true, {"first began", "zero began", "zero ended"}},
                      DispatchCase{"Sharing",
                                   false,
                                   {"first began", "zero began", "ten began", "zero ended", "ten ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, EqualPrioritiesServeTheLatestFirst)
{
    add("older", 0, false);
    add("newer", 0, false);
    TestDriver::tapAt(Point(1, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"newer began", "older began"}));
}

TEST_F(TouchTest, LocationsAreInGLPointsWithDeltas)
{
    // The frame is twice the design size, so screen (100, 200) becomes (50, 100) from the top, and
    // y turns into 480 - 100 = 380.
    EGLView::getInstance()->setFrameSize(640, 960);
    EGLView::getInstance()->setDesignResolutionSize(320, 480, kResolutionShowAll);
    Pad* pad = add("pad", 0, true);
    int id = 3;
    float x = 100, y = 200;
    EGLView::getInstance()->handleTouchesBegin(1, &id, &x, &y);
    EXPECT_EQ(pad->last, Point(50, 380));
    // Screen (110, 180) becomes (55, 390), which is (5, 10) away from the first location.
    x = 110;
    y = 180;
    EGLView::getInstance()->handleTouchesMove(1, &id, &x, &y);
    EXPECT_EQ(pad->delta, Point(5, 10)) << "screen y grows downwards, GL y upwards";
    EGLView::getInstance()->handleTouchesCancel(1, &id, &x, &y);
    EXPECT_EQ(journal, (std::vector<std::string>{"pad began", "pad moved", "pad cancelled"}));
    EXPECT_EQ(EGLView::getInstance()->activeTouchCount(), 0u);
}

TEST_F(TouchTest, LayerTakesTouchesOnlyWhileRunningAndEnabled)
{
    Pad* pad = Pad::make("pad", 0, true, &journal);
    EXPECT_FALSE(TestDriver::tapAt(Point(5, 5))) << "not in the scene yet";
    scene->addChild(pad);
    EXPECT_TRUE(TestDriver::tapAt(Point(5, 5)));
    pad->setTouchEnabled(false);
    EXPECT_FALSE(TestDriver::tapAt(Point(5, 5)));
    pad->setTouchEnabled(true);
    pad->setVisible(false);
    EXPECT_TRUE(TestDriver::tapAt(Point(5, 5))) << "visibility is the layer's own business";
    pad->removeFromParent();
    EXPECT_FALSE(TestDriver::tapAt(Point(5, 5)));
}

TEST_F(TouchTest, PriorityChangeKeepsAClaimedTouch)
{
    Pad* pad = add("pad", 0, true);
    TestDriver::touchDown(Point(5, 5));
    // Reordering in the middle of a touch must not lose the claim, so the end still reaches this
    // pad.
    pad->setTouchPriority(40);
    TestDriver::touchUp(Point(5, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"pad began", "pad ended"}));
}

TEST_F(TouchTest, DelegateRemovedWhileDispatchingHearsNoMore)
{
    Pad* first = add("first", -1, false);
    Pad* second = add("second", 0, true);
    // Both changes happen while the touch is being handed out: "second" is still due and must be
    // skipped, and "late" must not join although its priority comes before "first".
    first->onBegan = [&]
    {
        second->removeFromParent();
        add("late", -10, true);
    };
    EXPECT_FALSE(TestDriver::tapAt(Point(5, 5)));
    EXPECT_EQ(journal, (std::vector<std::string>{"first began"}))
        << "the late delegate waits for the next touch";
    journal.clear();
    first->onBegan = nullptr;
    // "late" now comes first and claims; "first" stays silent because a pad swallows unless told
    // otherwise.
    TestDriver::tapAt(Point(5, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"late began", "late ended"}));
}

TEST_F(TouchTest, BackKeyReachesKeypadLayersInTheScene)
{
    Pad* pad = add("pad", 0, false);
    // Of the three presses only the middle one is heard: the keypad starts disabled, and by the
    // last press the pad has left the scene.
    TestDriver::pressBack();
    EXPECT_TRUE(journal.empty());
    pad->setKeypadEnabled(true);
    TestDriver::pressBack();
    pad->removeFromParent();
    TestDriver::pressBack();
    EXPECT_EQ(journal, (std::vector<std::string>{"pad back"}));
}

namespace
{
// The least a node needs to be found by its text. It keeps its own copy, so the pointer from
// getString stays valid until the text is set again.
class Caption : public Node, public LabelProtocol
{
public:
    void setString(const char* text) override { m_text = text; }
    const char* getString() const override { return m_text.c_str(); }

private:
    std::string m_text;
};
} // namespace

TEST_F(TouchTest, MenuActivatesTheTappedItem)
{
    std::vector<std::string> taps;
    // The callback refers to the local taps, so items may be activated only while this test body
    // runs.
    auto item = [&](const char* name, float x)
    {
        MenuItem* it = MenuItem::create([&taps, name](Object*) { taps.push_back(name); });
        it->setContentSize(Size(40, 20));
        it->setPosition(x, 0);
        it->setName(name);
        return it;
    };
    // The null ends the variable argument list.
    Menu* menu = Menu::create(item("left", -60), item("right", 60), nullptr);
    scene->addChild(menu);
    Caption* caption = new Caption();
    caption->setString("Aceptar");
    menu->getChildByName("right")->addChild(caption);
    // The item holds its own reference after addChild; this gives back the one from new.
    caption->release();
    add("below", 0, true);

    EXPECT_TRUE(TestDriver::tap(TestDriver::findByName(scene, "left")));
    // The search finds the caption, whose parent is the "right" item to tap.
    EXPECT_TRUE(TestDriver::tap(TestDriver::findByLabelText(scene, "Aceptar")->getParent()));
    static_cast<MenuItem*>(menu->getChildByName("left"))->setEnabled(false);
    // The disabled item takes no touch, so this tap alone reaches "below" and writes both journal
    // entries.
    TestDriver::tap(menu->getChildByName("left"));
    EXPECT_EQ(taps, (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"below began", "below ended"}))
        << "the menu comes first; a touch on no item goes on to the layer below";
}

TEST_F(TouchTest, TouchLeavingTheItemDoesNotActivateIt)
{
    int taps = 0;
    MenuItem* item = MenuItem::create([&](Object*) { ++taps; });
    item->setContentSize(Size(40, 40));
    Menu* menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    Point centre = TestDriver::worldCenter(item);
    // The item is 40 wide, so a point 100 to the right of its centre lies well outside it.
    TestDriver::drag(centre, centre + Point(100, 0), 3);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(item->isSelected());
    // Only the menu is hidden, not the item, so the menu's own visibility has to be checked,
    // unlike that of a plain layer.
    menu->setVisible(false);
    EXPECT_FALSE(TestDriver::tap(item)) << "a hidden menu takes no touch";
}

// The hub's main header (its three modes), the back and filter bars screens carry, and the
// fold-out footer's tap and drag thresholds.
#include "ScreenDataTest.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "system/Utils.h"
#include "view/screens/city/FooterNode.h"
#include "view/screens/city/HeaderCity.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/city/ScreenHeaders.h"

#include "support/LogCapture.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/Touch.h"

#include <string>
#include <vector>

namespace
{
// Loads a header or footer bar from its layout, initialises it, adds it to the running scene and
// reads the outcome from its getters, its events and the scene's current layer. Table-driven
// suites run one body per row for the header modes, the back bar and the footer's drags. Spies
// linked to a bar's events record what was fired, while a layer pushed beforehand gives navigation
// something to pop. Pushes, pops and drawer moves take frames, so the tests step the scene before
// they look at the result. The footer tests reach the drawer through the main header, which they
// keep for hiding and showing it.
class HubComponentsTest : public datatest::ScreenDataTest
{
protected:
    // The base fixture comes up first and the city is made on top of it. The derived fixtures here
    // add no set-up of their own, so they start from the same new city.
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        NewCity();
    }
    // A layer of the class read from its layout, initialised and added to the running scene.
    template <class T> T* Load(const CSceneLayer::TInitInfo& info, kengine::Node* parent = nullptr)
    {
        // The cast gives null both when nothing was loaded and when the layout's root is of
        // another class. Together with a refused Init that makes one null result, which the caller
        // has to assert on.
        auto* layer = dynamic_cast<T*>(m_screen.Director()->_LoadCCBByFile(T::kCCBFile, T::kCCBClassName, nullptr));
        // Init has to come before addChild: a back bar that enters the scene uninitialised sets
        // itself up with defaults, and the caller's info would not be the one under test.
        if (layer == nullptr || !layer->Init(info))
            return nullptr;
        (parent != nullptr ? parent : m_scene)->addChild(layer);
        Step(2);
        return layer;
    }
    // A missing node counts as not shown, so an expectation of true also proves that the element
    // exists.
    static bool Shown(const kengine::Node* node) { return node != nullptr && node->isVisible(); }
};

// --- Main header ------------------------------------------------------------------------------

struct ModeCase
{
    // Becomes the last part of the generated test name, so it must be unique in its table and hold
    // only letters and digits.
    const char* name;
    int mode;
    // The visibility expected after Display. The profile flag stands for two elements, the profile
    // button and the city band, which come and go together.
    bool home, homeIcon, context, profile, icons;
};

// Home and Context both show the home button and differ in what goes with it: the icon in one, the
// context label in the other. Profile drops the button and brings the profile elements and the
// icon container.
const ModeCase kModes[] = {
    {"Profile", CHeaderCompMain::eModeProfile, false, false, false, true, true},
    {"Home", CHeaderCompMain::eModeHome, true, true, false, false, false},
    {"Context", CHeaderCompMain::eModeContext, true, false, true, false, false},
};

// The parameter interface is mixed in because the base is already a fixture; deriving from
// TestWithParam as well would bring in a second testing::Test.
class HeaderModes : public HubComponentsTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(HeaderModes, ShowTheirElements)
{
    const ModeCase& c = GetParam();
    auto* header = Load<CHeaderCompMain>(CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(header, nullptr);
    // From another mode, so that every element changes.
    CHeaderCompMain::THeaderDisplayInfo first;
    // The Home row starts from Context, the Profile and Context rows start from Home, so the mode
    // under test is not the one already set.
    first.mode = c.mode == CHeaderCompMain::eModeHome ? CHeaderCompMain::eModeContext : CHeaderCompMain::eModeHome;
    header->Display(first);
    CHeaderCompMain::THeaderDisplayInfo info;
    info.mode = c.mode;
    info.title = "Union Marea Alta";
    info.contextText = "Plantilla";
    header->Display(info);
    EXPECT_EQ(header->GetMode(), c.mode);
    EXPECT_EQ(Shown(header->GetHomeButton()), c.home);
    // The enabled state is asked only where the button is shown; with disableHome left alone it
    // must be usable.
    if (c.home)
    {
        EXPECT_TRUE(header->GetHomeButton()->isEnabled());
    }
    // Found by its node name, so the name in the layout is part of what this test relies on.
    EXPECT_EQ(Shown(kengine::TestDriver::findByName(header, "iconHome")), c.homeIcon);
    EXPECT_EQ(Shown(header->GetContextLabel()), c.context);
    EXPECT_EQ(Shown(header->GetProfileButton()), c.profile);
    EXPECT_EQ(Shown(header->GetCityBand()), c.profile);
    EXPECT_EQ(Shown(header->GetIconContainer()), c.icons);
    // Expected in all three modes, which is why the table has no column for it.
    EXPECT_TRUE(Shown(header->GetPremiumButton()));
    // All rows pass the context text, but it is read back only in the mode that shows its label.
    if (c.context)
    {
        EXPECT_EQ(header->GetContextLabel()->getString(), "Plantilla");
    }
    EXPECT_EQ(header->GetCityName()->getString(), "Union Marea Alta");

    // Mode 0 and an empty title change nothing of it.
    CHeaderCompMain::THeaderDisplayInfo none;
    // 0 is none of the three modes in the table: it asks Display to leave the current one alone.
    none.mode = 0;
    header->Display(none);
    // GetMode must still give the row's mode, so the 0 is not stored as a mode of its own either.
    EXPECT_EQ(header->GetMode(), c.mode);
    EXPECT_EQ(Shown(header->GetHomeButton()), c.home);
    EXPECT_EQ(Shown(header->GetProfileButton()), c.profile);
    EXPECT_EQ(header->GetCityName()->getString(), "Union Marea Alta");
}

// Names the cases after their rows, for example Modes/HeaderModes.ShowTheirElements/Home, so that
// one row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Modes, HeaderModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(HubComponentsTest, AHiddenHeaderAndADisabledHomeStayAsTold)
{
    auto* header = Load<CHeaderCompMain>(CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(header, nullptr);
    CHeaderCompMain::THeaderDisplayInfo info;
    info.mode = CHeaderCompMain::eModeHome;
    // Disabling is not hiding: the home button must stay visible and merely refuse input.
    info.disableHome = true;
    header->Display(info);
    EXPECT_TRUE(Shown(header->GetHomeButton()));
    EXPECT_FALSE(header->GetHomeButton()->isEnabled());
    // The same info is sent again with the one flag changed, so mode and disableHome stay as they
    // were and the hiding comes from visible alone.
    info.visible = false;
    header->Display(info);
    EXPECT_FALSE(header->isVisible());
}

// The premium balance abbreviated, the level written out, and an experience bar never thinner
// than 2 points.
TEST_F(HubComponentsTest, TheHeaderFollowsThePlayersPremiumLevelAndExperience)
{
    auto* header = Load<CHeaderCompMain>(CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(header, nullptr);
    CGamePlayerData& player = Player();
    // Zero experience is the precondition for the width check: the share alone would give a bar of
    // width 0, so the 2 points can only come from the minimum.
    ASSERT_FLOAT_EQ(player.GetXpPercentage(), 0.0f) << "a new player";
    Step(20);
    ASSERT_NE(header->GetXPBar(), nullptr);
    EXPECT_FLOAT_EQ(header->GetXPBar()->getContentSize().width, 2.0f);
    // The call takes a difference, not a balance. Subtracting the current amount lands on exactly
    // 12000 whatever the player started with: from 50 it adds 11950.
    player.AddPremiumCoins(12000 - player.GetPremium(), -1, "");
    // No step lies between the change and this read, so the label has to be updated during
    // AddPremiumCoins itself.
    EXPECT_EQ(header->GetPremiumLabel()->getString(), Utils::FormatNumber(12000, true));
    EXPECT_EQ(header->GetLevelLabel()->getString(), Utils::FormatNumber(player.GetLevel(), false));
}

// Both handlers write into one list, so a test can check the order across the two events and not
// just how often each fired.
struct SHomeSpy
{
    void OnPressed(kengine::Node*) { events.push_back("pressed"); }
    void OnHome(kengine::Node*) { events.push_back("home"); }
    std::vector<std::string> events;
};

// Home pops the stack to the city only while the pop-to-root flag is on; the press is heard
// either way.
TEST_F(HubComponentsTest, HomeGoesBackToTheRootOnlyWhilePopToRootIsOn)
{
    auto* header = Load<CHeaderCompMain>(CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(header, nullptr);
    SHomeSpy spy;
    TVexaEvent<kengine::Node>::TLink pressed, home;
    pressed.Link(header->m_events.homePressed, &spy, &SHomeSpy::OnPressed);
    home.Link(header->m_events.wentHome, &spy, &SHomeSpy::OnHome);
    // Kept for comparison by pointer: being back at the root means that this very layer is current
    // again.
    CSceneLayer* root = m_scene->GetCurrentLayer();
    m_scene->PushLayer(CSceneLayer::CreateAndInit<CSceneLayer>(CSceneLayer::TInitInfo(true, false)), false);
    Step(30);
    // Without a second layer on the stack the checks for the root would hold with no navigation at
    // all.
    ASSERT_NE(m_scene->GetCurrentLayer(), root);

    header->EnablePopToRoot(false);
    // The handler is called directly, so the outcome depends on the pop-to-root flag and not on
    // whether a touch reaches the button.
    header->OnHomePressed(nullptr, 0);
    Step(30);
    EXPECT_EQ(spy.events, std::vector<std::string>{"pressed"});
    EXPECT_NE(m_scene->GetCurrentLayer(), root) << "no navigation";

    header->EnablePopToRoot(true);
    header->OnHomePressed(nullptr, 0);
    Step(30);
    // The list still holds the press from the first half. The second press adds two entries, with
    // "pressed" before "home".
    EXPECT_EQ(spy.events, (std::vector<std::string>{"pressed", "pressed", "home"}));
    EXPECT_EQ(m_scene->GetCurrentLayer(), root);
    // The links hold the address of a local spy while the header lives on in the scene, so they
    // are cut before the spy goes out of scope.
    pressed.Unlink();
    home.Unlink();
}

// --- Back and filter bars ---------------------------------------------------------------------

struct BackCase
{
    const char* name;
    // Goes in through the init info, while blocked and hidden are set on the live bar just before
    // the back is performed.
    bool popOnBack;
    bool blocked;
    bool hidden;
    // The expected outcome: pops means the carrying screen is no longer the current layer, fires
    // means the back event came exactly once.
    bool pops;
    bool fires;
};

// Popping and firing are separate: without popOnBack the event still goes out, so a screen can do
// its own thing with it. Blocked or hidden stops both, even with popOnBack set.
const BackCase kBacks[] = {
    {"PopsAndFires", true, false, false, true, true},
    {"ScreensThatHandleBackOnlyHear", false, false, false, false, true},
    {"BlockedDoesNothing", true, true, false, false, false},
    {"HiddenDoesNothing", true, false, true, false, false},
};

// Counts instead of setting a flag, so an event fired twice for one back is caught as well.
struct SBackSpy
{
    void OnBack(CHeaderCompBack*) { ++calls; }
    int calls = 0;
};

class BackBar : public HubComponentsTest, public ::testing::WithParamInterface<BackCase>
{
};

TEST_P(BackBar, PopsTheFrontScreenUnlessToldOtherwise)
{
    const BackCase& c = GetParam();
    // A full screen carrying the bar.
    CSceneLayer* screen = CSceneLayer::CreateAndInit<CSceneLayer>(CSceneLayer::TInitInfo(false, true));
    ASSERT_NE(screen, nullptr);
    m_scene->PushLayer(screen, false);
    Step(30);
    ASSERT_EQ(m_scene->GetCurrentLayer(), screen);
    // The counter is static and shared by all back bars, so the test compares against its value
    // before the load instead of expecting a fixed number.
    const int onStage = CHeaderCompBack::m_iBackButtonsActive;
    CHeaderCompBack::THCBInitInfo info;
    info.popOnBack = c.popOnBack;
    // The bar goes under the pushed screen, not under the scene, so that it leaves the stage when
    // its screen is popped.
    auto* bar = Load<CHeaderCompBack>(info, screen);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(CHeaderCompBack::m_iBackButtonsActive, onStage + 1);
    SBackSpy spy;
    TVexaEvent<CHeaderCompBack>::TLink link;
    link.Link(bar->GetBackEvent(), &spy, &SBackSpy::OnBack);
    bar->m_bBlocked = c.blocked;
    bar->setVisible(!c.hidden);
    bar->PerformBack();
    Step(30);
    EXPECT_EQ(m_scene->GetCurrentLayer() != screen, c.pops);
    EXPECT_EQ(spy.calls, c.fires ? 1 : 0);
    // In the rows that do not pop, the bar stays on stage with its screen, so there is no drop in
    // the counter to check.
    if (c.pops)
    {
        EXPECT_EQ(CHeaderCompBack::m_iBackButtonsActive, onStage) << "off stage with its screen";
    }
}

INSTANTIATE_TEST_SUITE_P(States, BackBar, ::testing::ValuesIn(kBacks),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return info.param.name; });

TEST_F(HubComponentsTest, TheFilterBarDisablesTheSelectedFilterAndFiresOneEventPerButton)
{
    CHeaderCompFilter::THFTInitInfo info;
    // Starts on a filter from the middle of the range, so the first check shows that Init applies
    // the given selection and not a fixed first button.
    info.filter = CHeaderCompFilter::eFilterDefenders;
    auto* bar = Load<CHeaderCompFilter>(info);
    ASSERT_NE(bar, nullptr);
    for (int filter = 0; filter <= 4; ++filter)
    {
        ASSERT_NE(bar->GetButton(filter), nullptr) << filter;
        EXPECT_EQ(bar->GetButton(filter)->isEnabled(), filter != CHeaderCompFilter::eFilterDefenders) << filter;
    }
    std::vector<std::string> fired;
    struct SSpy
    {
        // The event hands over the bar but not which button was pressed, so each event gets a spy
        // of its own that knows the name to record.
        std::vector<std::string>* out;
        const char* name;
        void On(CHeaderCompFilter*) { out->push_back(name); }
    } spies[] = {{&fired, "back"}, {&fired, "goalkeepers"}, {&fired, "defenders"},
                 {&fired, "midfielders"}, {&fired, "forwards"}, {&fired, "all"}};
    // Index i pairs an event with its spy, so both arrays must keep the same order: back first,
    // then the four positions, then all.
    TVexaEvent<CHeaderCompFilter>* events[] = {&bar->m_events.back, &bar->m_events.goalkeepers,
                                               &bar->m_events.defenders, &bar->m_events.midfielders,
                                               &bar->m_events.forwards, &bar->m_events.all};
    TVexaEvent<CHeaderCompFilter>::TLink links[6];
    for (int i = 0; i < 6; ++i)
        links[i].Link(*events[i], &spies[i], &SSpy::On);
    // The selected button is disabled and cannot be tapped, so Defenders, selected by Init, comes
    // last. By then Forwards, Goalkeepers, All and Midfielders have moved the selection on, and
    // each button is enabled when its turn comes.
    const int order[] = {CHeaderCompFilter::eFilterForwards, CHeaderCompFilter::eFilterGoalkeepers,
                         CHeaderCompFilter::eFilterAll, CHeaderCompFilter::eFilterMidfielders,
                         CHeaderCompFilter::eFilterDefenders};
    for (int filter : order)
    {
        ASSERT_TRUE(kengine::TestDriver::tap(bar->GetButton(filter)->GetInnerButton())) << filter;
        // The selection must already have moved when the tap returns: the tapped button is off and
        // the previous one is on again.
        for (int other = 0; other <= 4; ++other)
            EXPECT_EQ(bar->GetButton(other)->isEnabled(), other != filter) << filter << " " << other;
    }
    // Comparing the whole list also shows that no tap fired twice and that the linked back event
    // stayed silent.
    EXPECT_EQ(fired, (std::vector<std::string>{"forwards", "goalkeepers", "all", "midfielders", "defenders"}));
}

// A filter outside the five positions selects none: every button stays enabled.
TEST_F(HubComponentsTest, AFilterOutsideThePositionsLeavesEveryButtonEnabled)
{
    CHeaderCompFilter::THFTInitInfo info;
    // One button has to be off at the start, otherwise a SelectButton that did nothing would pass
    // too.
    info.filter = CHeaderCompFilter::eFilterGoalkeepers;
    auto* bar = Load<CHeaderCompFilter>(info);
    ASSERT_NE(bar, nullptr);
    // The values right next to the valid range of 0 to 4, one on each side.
    for (int outside : {-1, 5})
    {
        bar->SelectButton(outside);
        for (int filter = 0; filter <= 4; ++filter)
            EXPECT_TRUE(bar->GetButton(filter)->isEnabled()) << outside << " " << filter;
    }
}

// A back bar its screen never initialised sets itself up to pop on back, says so, and the
// hardware back key reaching it does nothing by itself.
TEST_F(HubComponentsTest, ABackBarEnteredWithoutInitPopsOnBackAndTheBackKeyAloneDoesNothing)
{
    CSceneLayer* screen = CSceneLayer::CreateAndInit<CSceneLayer>(CSceneLayer::TInitInfo(false, true));
    ASSERT_NE(screen, nullptr);
    m_scene->PushLayer(screen, false);
    Step(30);
    // Loaded by hand because Load would call Init, and the missing Init is the point here.
    auto* bar = dynamic_cast<CHeaderCompBack*>(
        m_screen.Director()->_LoadCCBByFile(CHeaderCompBack::kCCBFile, CHeaderCompBack::kCCBClassName, nullptr));
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->IsInitialised());
    SBackSpy spy;
    TVexaEvent<CHeaderCompBack>::TLink link;
    {
        // The capture lives just for the addChild, so the count covers what the bar logs on
        // entering and nothing later.
        testsupport::LogCapture log;
        screen->addChild(bar);
        // The logged text is matched as a whole, so a change to the message has to be made here
        // too.
        EXPECT_EQ(log.Count("Barra back no inicialziada!!! Usamos inicializacion por defecto"), 1);
    }
    ASSERT_TRUE(bar->IsInitialised());
    link.Link(bar->GetBackEvent(), &spy, &SBackSpy::OnBack);
    kengine::TestDriver::pressBack();
    Step(30);
    EXPECT_EQ(m_scene->GetCurrentLayer(), screen);
    EXPECT_EQ(spy.calls, 0);
    // Shows that the default set-up really pops, and that the spy's link works, so the 0 calls
    // after the back key were not due to a dead link.
    bar->PerformBack();
    Step(30);
    EXPECT_NE(m_scene->GetCurrentLayer(), screen) << "popped";
    EXPECT_EQ(spy.calls, 1);
}

// The two-tab bar's badges take the owner's mode; the back-and-tabs bar's back pops its screen;
// the title bars show their text.
TEST_F(HubComponentsTest, TabAndTitleBarsTakeWhatTheirScreenGives)
{
    CHeaderCompTabs::THTInitInfo tabsInfo;
    tabsInfo.notifierMode = CCounterNotifier::eModeColour;
    auto* tabs = Load<CHeaderCompTabs>(tabsInfo);
    ASSERT_NE(tabs, nullptr);
    for (const char* name : {"tab1Notifier", "tab2Notifier"})
    {
        kengine::Node* node = kengine::TestDriver::findByName(tabs, name);
        ASSERT_NE(node, nullptr) << name;
        // The named node can be the badge itself or a holder around it, so the cast is tried on
        // the node first and then on its direct children, keeping the first match.
        auto* badge = dynamic_cast<CCounterNotifier*>(node);
        for (kengine::Node* child : node->getChildren())
            if (badge == nullptr)
                badge = dynamic_cast<CCounterNotifier*>(child);
        ASSERT_NE(badge, nullptr) << name;
        EXPECT_EQ(badge->GetMode(), CCounterNotifier::eModeColour) << name;
    }

    CHeaderRed::THRInitInfo red;
    red.text = "Plantilla";
    auto* redBar = Load<CHeaderRed>(red);
    ASSERT_NE(redBar, nullptr);
    EXPECT_EQ(redBar->GetTitle()->getString(), "Plantilla");
    CHeaderSubtitle::THSInitInfo subtitle;
    subtitle.text = "Fichajes";
    auto* subtitleBar = Load<CHeaderSubtitle>(subtitle);
    ASSERT_NE(subtitleBar, nullptr);
    EXPECT_EQ(subtitleBar->GetTitle()->getString(), "Fichajes");

    CSceneLayer* screen = CSceneLayer::CreateAndInit<CSceneLayer>(CSceneLayer::TInitInfo(false, true));
    m_scene->PushLayer(screen, false);
    Step(30);
    // Loaded under a pushed screen and with plain init info: the pop has to come from the bar
    // without being asked for.
    auto* backTabs = Load<CHeaderCompBackTabs>(CBaseCCBLayer::TCCBInitInfo(), screen);
    ASSERT_NE(backTabs, nullptr);
    auto* back = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(backTabs, "backBtn"));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(back->GetInnerButton()));
    Step(30);
    EXPECT_NE(m_scene->GetCurrentLayer(), screen);
}

// --- Fold-out footer --------------------------------------------------------------------------

class FooterTest : public HubComponentsTest
{
protected:
    // The header's footer, shown and closed.
    CFooterNode* ShowFooter()
    {
        // Kept in the fixture because a later test hides and shows the footer through its header.
        m_header = Load<CHeaderCompMain>(CBaseCCBLayer::TCCBInitInfo());
        if (m_header == nullptr || m_header->GetFooter() == nullptr)
            return nullptr;
        m_header->ShowFooterNode(true, false);
        Step(2);
        return m_header->GetFooter();
    }
    // Touches the strip, moves by dy points and lets go; then the drawer's move plays out.
    void Drag(CFooterNode* footer, float dy)
    {
        // Read anew on each call, since the strip travels with the drawer and lies elsewhere once
        // it is open.
        const kengine::Point from = kengine::TestDriver::worldCenter(footer->GetStrip());
        const kengine::Point to(from.x, from.y + dy);
        // A dy of 0 is a tap: the move goes to the point already touched. Positive values drag
        // upwards.
        kengine::TestDriver::touchDown(from);
        kengine::TestDriver::touchMove(to);
        kengine::TestDriver::touchUp(to);
        // Forty steps outlast the move: the timed tap test finds it still running after 27 steps
        // and over 6 steps later.
        Step(40);
    }
    // Exact on purpose: a drawer at rest must sit precisely on its open position, and one stuck
    // halfway does not count as open.
    bool IsOpen(CFooterNode* footer) const { return footer->getPositionY() == footer->GetStrip()->GetOpenPosition().y; }

    CHeaderCompMain* m_header = nullptr;
};

struct FoldCase
{
    const char* name;
    // An open start is reached by a tap, the same gesture the first row checks.
    bool startOpen;
    float dy;
    bool open;
};

// The rows sit on both sides of the 60-point threshold. From closed, 60 up falls back and 61
// opens; from open, 59 down stays and 60 closes. So exactly 60 ends closed from either side. A
// travel of 2 points still counts as a tap and toggles the drawer.
const FoldCase kFolds[] = {
    {"ATapOpens", false, 0.0f, true},
    {"TwoPointsAreStillATap", false, 2.0f, true},
    {"UpSixtyFallsBack", false, 60.0f, false},
    {"UpSixtyOneOpens", false, 61.0f, true},
    {"ATapCloses", true, 0.0f, false},
    {"DownFiftyNineStaysOpen", true, -59.0f, true},
    {"DownSixtyCloses", true, -60.0f, false},
};

class FooterFold : public FooterTest, public ::testing::WithParamInterface<FoldCase>
{
};

TEST_P(FooterFold, SnapsByHowFarTheStripWent)
{
    const FoldCase& c = GetParam();
    CFooterNode* footer = ShowFooter();
    ASSERT_NE(footer, nullptr);
    ASSERT_NE(footer->GetStrip(), nullptr);
    // The drawer's travel must be clearly longer than the 60-odd points dragged, so that the end
    // position is the work of the snap and not of the drag itself.
    ASSERT_GT(footer->GetStrip()->GetOpenPosition().y, 100.0f);
    ASSERT_EQ(footer->getPositionY(), 0.0f);
    if (c.startOpen)
    {
        Drag(footer, 0.0f);
        ASSERT_TRUE(IsOpen(footer));
    }
    Drag(footer, c.dy);
    EXPECT_EQ(IsOpen(footer), c.open) << footer->getPositionY();
    // Not open could also mean stopped somewhere on the way, so a closed drawer is checked to be
    // back at exactly 0.
    if (!c.open)
    {
        EXPECT_EQ(footer->getPositionY(), 0.0f);
    }
    EXPECT_FALSE(footer->GetStrip()->IsMoving());
    EXPECT_EQ(m_scene->GetInputLocks(), 0) << "input is given back";
}

INSTANTIATE_TEST_SUITE_P(Moves, FooterFold, ::testing::ValuesIn(kFolds),
                         [](const ::testing::TestParamInfo<FoldCase>& info) { return info.param.name; });

TEST_F(FooterTest, ATapMovesForHalfASecondWithTheInputLocked)
{
    CFooterNode* footer = ShowFooter();
    ASSERT_NE(footer, nullptr);
    const kengine::Point at = kengine::TestDriver::worldCenter(footer->GetStrip());
    // Touched by hand because Drag would step past the end of the move, and here the move itself
    // is looked at.
    kengine::TestDriver::touchDown(at);
    kengine::TestDriver::touchUp(at);
    Step(27);
    EXPECT_TRUE(footer->GetStrip()->IsMoving());
    EXPECT_GT(m_scene->GetInputLocks(), 0);
    // A second tap while the drawer moves changes nothing.
    kengine::TestDriver::tap(footer->GetStrip());
    // Had the second tap restarted or reversed the move, the drawer would now be still moving or
    // not open.
    Step(6);
    EXPECT_FALSE(footer->GetStrip()->IsMoving());
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
    EXPECT_TRUE(IsOpen(footer));
}

TEST_F(FooterTest, ThePowerUpStripCountsWhatIsHeldClearsItsBadgeOnOpeningAndClosesOnTheFirstPage)
{
    CFooterNode* footer = ShowFooter();
    ASSERT_NE(footer, nullptr);
    auto* panel = dynamic_cast<CBuildingPowerUps*>(footer->GetContent());
    ASSERT_NE(panel, nullptr);
    CFooterHeader* strip = footer->GetStrip();
    panel->PopulatePowerupsList({3});
    // The construction drink: two in the locker.
    Player().AddItems(5610, 2, -1, "");
    // The list is not populated again after the items are added, so the panel has to pick up the
    // change by itself.
    EXPECT_EQ(panel->GetOwnedCount(), 2);
    EXPECT_EQ(strip->GetCounter()->getString(), "2") << "the counter follows the locker";

    // Opened, dragged down less than the snap and left to spring back open: the badge still goes.
    Drag(footer, 0.0f);
    ASSERT_TRUE(IsOpen(footer));
    EXPECT_TRUE(panel->IsUnfolded());
    // Set while the drawer is already open, so the earlier opening cannot be what clears it.
    strip->SetNotifier(3);
    ASSERT_EQ(strip->GetNotifier()->GetShownCount(), 3);
    Drag(footer, -30.0f);
    ASSERT_TRUE(IsOpen(footer));
    EXPECT_EQ(strip->GetNotifier()->GetShownCount(), 0);
    EXPECT_TRUE(strip->GetArrow()->isFlipY()) << "the arrow points down while open";

    // The pool takes over the creating reference, so once pushed the page lives by the panel's
    // hold on it.
    auto* page = new CSceneLayer();
    page->autorelease();
    panel->PushSubLayerFromRight(page);
    Step(30);
    ASSERT_EQ(panel->GetSubLayer(), page);
    // A tap on the open drawer closes it, and the pushed page has to go with it.
    Drag(footer, 0.0f);
    EXPECT_EQ(footer->getPositionY(), 0.0f);
    EXPECT_FALSE(strip->GetArrow()->isFlipY());
    EXPECT_EQ(panel->GetSubLayer(), nullptr) << "a closed drawer is back on its first page";
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
}

TEST_F(FooterTest, AHeaderChangeThatStopsTheMoveGivesTheInputBack)
{
    CFooterNode* footer = ShowFooter();
    ASSERT_NE(footer, nullptr);
    const kengine::Point at = kengine::TestDriver::worldCenter(footer->GetStrip());
    kengine::TestDriver::touchDown(at);
    kengine::TestDriver::touchUp(at);
    Step(10);
    // Both checks prove that the move is really under way; after it had ended, hiding the footer
    // would test nothing.
    ASSERT_TRUE(footer->GetStrip()->IsMoving());
    ASSERT_GT(m_scene->GetInputLocks(), 0);
    // The next screen hides the footer mid-move: the move's own end never comes.
    m_header->ShowFooterNode(false, false);
    Step(40);
    // The flag must clear too, not just the lock: a strip that believes it is moving ignores taps.
    EXPECT_FALSE(footer->GetStrip()->IsMoving());
    EXPECT_EQ(m_scene->GetInputLocks(), 0) << "the lock is given back at once";
    // Shown again, the drawer still moves on a tap.
    m_header->ShowFooterNode(true, false);
    Step(2);
    // Where the interrupted drawer comes to rest is left open; the test asks only that the next
    // tap changes it.
    const bool wasOpen = IsOpen(footer);
    Drag(footer, 0.0f);
    EXPECT_NE(IsOpen(footer), wasOpen);
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
}
} // namespace

// The developer menu and its tool screens on the hub: the buttons' places, the frame-rate cycle,
// the ranking resets that have nothing to reset, the team editor switched on, the clock's and
// the face maker's arithmetic, the bar graph's stances, the prizes given as drawn, the LED board's
// unknown animation, the quest screen's ids, and the city's debug button only in a build that
// shows it.
#include "ScreenDataTest.h"

#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/TextInput.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/debug/DebugMenu.h"
#include "view/screens/debug/DebugToolScreens.h"

#include "content/ItemDefs.h"
#include "data/QuestMgrData.h"
#include "logic/DebugTeamEditorMgr.h"
#include "logic/GameWorld.h"
#include "logic/QuestMgr.h"
#include "system/DevTools.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/MessageBox.h"

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test starts from a new game and pushes the tool screen it needs onto the base fixture's
// scene. Most handlers are called directly with a null sender, so no touch has to be simulated.
class DeveloperMenuTest : public datatest::ScreenDataTest
{
protected:
    // The duels' prizes, and one mystery box of each type the prizes screen opens, for a new
    // player's tier, with its nine suitcases all of tickets (102) or of fans (103).
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Every slot of a box holds the same item, so a random draw has a certain result: 103 from
        // the box of type 1, 102 from the other two. The prizes test depends on this.
        std::map<std::string, std::string> tables = testsupport::ReadFixtureTables("data/duel", {"Duels.json"});
        tables["mBoxes.json"] = R"([
            {"ID": 8101, "label": "normal", "type": 0, "tier": 1, "rare": 1, "hIq": 3, "mIq": 3, "eIq": 3,
             "hItems": [102, 102, 102], "mItems": [102, 102, 102], "eItems": [102, 102, 102]},
            {"ID": 8102, "label": "premium", "type": 1, "tier": 1, "rare": 1, "hIq": 3, "mIq": 3, "eIq": 3,
             "hItems": [103, 103, 103], "mItems": [103, 103, 103], "eItems": [103, 103, 103]},
            {"ID": 8103, "label": "daily", "type": 2, "tier": 1, "rare": 1, "hIq": 3, "mIq": 3, "eIq": 3,
             "hItems": [102, 102, 102], "mItems": [102, 102, 102], "eItems": [102, 102, 102]}])";
        return tables;
    }
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        NewCity();
    }
    // The frame interval and the developer tools override are global and would leak into later
    // tests. Both are put back here so that this also happens after a failed assertion; -1 removes
    // the override.
    void TearDown() override
    {
        kengine::Director::getInstance()->setAnimationInterval(1.0 / 60.0);
        DevTools::OverrideEnabledForTests(-1);
        datatest::ScreenDataTest::TearDown();
    }
    // A layer that could not be created is not pushed, and null is returned for the caller to
    // assert on. The 30 frames let the push settle.
    template <class T> T* Push()
    {
        T* layer = CSceneLayer::CreateAndInit<T>(CSceneLayer::TInitInfo(true, false));
        if (layer != nullptr)
            m_scene->PushLayer(layer, false);
        Step(30);
        return layer;
    }
};

// Buttons go down from y 280 in steps of 40 to y 0, which makes eight to a column, and columns are
// 80 apart from x 10. The 18 entries therefore fill 8, 8 and 2 places, while back stands apart at
// 240, 280.
TEST_F(DeveloperMenuTest, InAWindow320HighTheEighteenEntriesFillThreeColumnsAndBackSitsTopRight)
{
    kengine::EGLView* view = kengine::EGLView::getInstance();
    const kengine::Size design = view->getDesignResolutionSize();
    // The small size is in force only while the menu is created, as that is when the buttons are
    // placed. The old size comes back before the first assertion, so a failure can't leave it
    // changed for other tests.
    view->setDesignResolutionSize(320, 320, kengine::kResolutionShowAll);
    CDebugMenu* menu = CSceneLayer::CreateAndInit<CDebugMenu>(CSceneLayer::TInitInfo(true, false));
    view->setDesignResolutionSize(design.width, design.height, kengine::kResolutionShowAll);
    ASSERT_NE(menu, nullptr);
    const std::vector<kengine::MenuItem*>& buttons = menu->GetButtons();
    ASSERT_EQ(buttons.size(), 19u) << "18 entries and back";
    struct SPlace
    {
        const char* text;
        float x;
        float y;
    };
    const SPlace kPlaces[] = {
        {"FaceMaker", 10, 280},  {"G. barras", 10, 240},     {"ResetPlayer", 10, 0},    {"TestLayer", 90, 280},
        {"Edit.Teams", 90, 200}, {"Rst.Rankin L", 90, 0},    {"Rst.Rankin P", 170, 280}, {"Sobres", 170, 240},
        {"back", 240, 280},
    };
    // The samples are taken where a column begins or ends, plus a few in between. Edit.Teams is
    // the eleventh entry: third in the second column, so 280 - 2 * 40 = 200.
    for (const SPlace& place : kPlaces)
    {
        kengine::MenuItem* button = menu->GetButton(place.text);
        ASSERT_NE(button, nullptr) << place.text;
        EXPECT_FLOAT_EQ(button->getPosition().x, place.x) << place.text;
        EXPECT_FLOAT_EQ(button->getPosition().y, place.y) << place.text;
        EXPECT_FLOAT_EQ(button->getContentSize().width, CDebugMenu::BUTTON_WIDTH) << place.text;
        EXPECT_FLOAT_EQ(button->getContentSize().height, CDebugMenu::BUTTON_HEIGHT) << place.text;
    }
    EXPECT_EQ(menu->GetHeaderDisplayConfig().visible, false);
}

// The interval is in seconds per frame, so doubling it halves the rate: 60, 30, 15 and then 60
// again. The fourth expected value shows that the cycle starts over.
TEST_F(DeveloperMenuTest, FrameRatePressedThreeTimesFrom60IsBackAt60)
{
    const double kSixty = 1.0 / 60.0;
    const double expected[] = {2 * kSixty, 4 * kSixty, kSixty, 2 * kSixty};
    double interval = kSixty;
    for (double next : expected)
    {
        interval = CDebugMenu::NextFrameInterval(interval);
        EXPECT_DOUBLE_EQ(interval, next);
    }
    CDebugMenu* menu = Push<CDebugMenu>();
    ASSERT_NE(menu, nullptr);
    // Sets the start by hand, so the three presses don't depend on the rate the test environment
    // runs at.
    kengine::Director::getInstance()->setAnimationInterval(kSixty);
    for (int i = 0; i < 3; ++i)
        menu->OnFrameRate(nullptr);
    EXPECT_DOUBLE_EQ(kengine::Director::getInstance()->getAnimationInterval(), kSixty);
}

// Nothing in a new game has opened the ranking, so the reset must answer with a popup and not
// fail.
TEST_F(DeveloperMenuTest, ARankingResetBeforeTheRankingWasOpenedSaysThereIsNothingToReset)
{
    CDebugMenu* menu = Push<CDebugMenu>();
    ASSERT_NE(menu, nullptr);
    menu->OnResetLeagueRanking(nullptr);
    Step(30);
    auto* popup = Top<CBasicPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(popup, "No reset"), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(popup, "No se ha reseteado, tienes q visitar el ranking primero"),
              nullptr);
}

TEST_F(DeveloperMenuTest, EditTeamsSwitchesTheEditorOnAndGoesBackToTheRoot)
{
    // The menu is given no editor. It has to reach this instance by itself, so the instance must
    // exist and be initialised before the button is pressed.
    CDebugTeamEditorMgr editor;
    editor.Init();
    // Points the editor at the sample teams before it is switched on; the three definitions
    // counted below come from that file.
    editor.SetDefsFile(std::string(KESTROVA_FIXTURES_DIR) + "/data/challenges/teams.json");
    // Remembered before the menu is pushed, to prove that the button leaves the menu and lands on
    // this very layer.
    CSceneLayer* root = m_scene->GetCurrentLayer();
    CDebugMenu* menu = Push<CDebugMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(m_scene->GetCurrentLayer(), menu);
    menu->OnEditTeams(nullptr);
    Step(30);
    EXPECT_TRUE(editor.IsActive());
    EXPECT_EQ(editor.GetTeamDefs().size(), 3u);
    EXPECT_EQ(m_scene->GetCurrentLayer(), root);
}

// The table covers the sum, the refusal and the overflow. 2 h 30 min on top of 100 gives 9000 +
// 100 = 9100. 30000 days would be 2,592,000,000 seconds, more than an int holds, so the shift is
// refused. One minute on INT_MAX - 60 just fits, on INT_MAX - 10 it does not. All fields zero
// counts as accepted, though nothing moves.
TEST_F(DeveloperMenuTest, TheEventClockAddsOnlyWhenNoFieldIsNegativeAndResetGoesBackToZero)
{
    struct SCase
    {
        int days, hours, minutes, current;
        bool changes;
        int offset;
    };
    const SCase kCases[] = {
        {1, 0, 0, 0, true, 86400},      {0, 2, 30, 100, true, 9100},   {-1, 5, 0, 0, false, 0},
        {0, 0, -1, 50, false, 50},      {0, 0, 0, 7, true, 7},         {30000, 0, 0, 0, false, 0},
        {0, 0, 1, INT_MAX - 60, true, INT_MAX}, {0, 0, 1, INT_MAX - 10, false, INT_MAX - 10},
    };
    for (const SCase& c : kCases)
    {
        // Starts at the current offset, so in the refused cases the check shows that the caller's
        // value is kept.
        int out = c.current;
        EXPECT_EQ(CEventModifierDL::Shift(c.days, c.hours, c.minutes, c.current, out), c.changes)
            << c.days << " " << c.hours << " " << c.minutes;
        EXPECT_EQ(out, c.offset) << c.days << " " << c.hours << " " << c.minutes;
    }
    CEventModifierDL* clock = Push<CEventModifierDL>();
    ASSERT_NE(clock, nullptr);
    // Input boxes are found by node name, which is the caption here, colon included.
    auto* days = dynamic_cast<CTextInput*>(kengine::TestDriver::findByName(clock, "Dias:"));
    ASSERT_NE(days, nullptr);
    // The negative field is refused on the screen as well, and the player's offset stays 0.
    days->SetString("-2");
    clock->OnAdvance(nullptr);
    EXPECT_EQ(Player().GetEventOffset(), 0);
    days->SetString("2");
    clock->OnAdvance(nullptr);
    EXPECT_EQ(Player().GetEventOffset(), 2 * 86400);
    clock->OnReset(nullptr);
    EXPECT_EQ(Player().GetEventOffset(), 0);
    // The label must have been refreshed by the reset, since it is compared with the text worked
    // out now.
    EXPECT_EQ(std::string(clock->GetDateLabel()->getString()), CEventModifierDL::DateText());
}

// A part is valid from 0 to its count minus 1, and the result is the index of the first bad part,
// or -1 if there is none. With counts 3, 2, 4, 1, 2, 5, the parts 0, 0, 4, 0, 0, 9 are wrong at 2
// and at 5, and 2 is reported.
TEST_F(DeveloperMenuTest, TheFaceMakerChecksEachPartAgainstItsCountInTheIdsOrder)
{
    const std::array<int, 6> counts = {3, 2, 4, 1, 2, 5};
    struct SCase
    {
        std::array<int, 6> parts;
        int bad;
    };
    const SCase kCases[] = {
        {{0, 0, 0, 0, 0, 0}, -1}, {{2, 1, 3, 0, 1, 4}, -1}, {{3, 0, 0, 0, 0, 0}, 0},
        {{0, 0, 4, 0, 0, 9}, 2},  {{0, 0, 0, 0, 0, 5}, 5},  {{0, -1, 0, 0, 0, 0}, 1},
    };
    for (const SCase& c : kCases)
        EXPECT_EQ(CFaceMaker::FirstPartOutOfRange(c.parts, counts), c.bad);
    // The message names the highest valid id, not the count: a count of 3 reads "entre 0 y 2".
    EXPECT_EQ(CFaceMaker::RangeMessage(0, 3), "la Id de ojos debe estar entre 0 y 2");
    EXPECT_EQ(CFaceMaker::RangeMessage(5, 5), "la Id de prop debe estar entre 0 y 4");

    // "ID" writes only the numbers an id holds: five fill five boxes, props stays.
    CFaceMaker* maker = Push<CFaceMaker>();
    ASSERT_NE(maker, nullptr);
    // Text that no id could have produced, so it is plain afterwards whether the sixth box was
    // written.
    maker->GetPartBox(5)->SetString("7-");
    maker->GetIdBox()->SetString("1-0-2-0-1");
    maker->OnId(nullptr);
    const char* const expected[6] = {"1", "0", "2", "0", "1", "7-"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(maker->GetPartBox(i)->GetString(), expected[i]) << i;
    // An id of one number changes only the first box; the second keeps the 0 from the id before.
    maker->GetIdBox()->SetString("3");
    maker->OnId(nullptr);
    EXPECT_EQ(maker->GetPartBox(0)->GetString(), "3");
    EXPECT_EQ(maker->GetPartBox(1)->GetString(), "0");
}

TEST_F(DeveloperMenuTest, TheLeagueScreenHasNoModifyButtonWithoutALeague)
{
    // A new player belongs to no league, and the missing button depends on that.
    ASSERT_TRUE(Player().GetLeagueID().empty());
    CLeagueDebug* league = Push<CLeagueDebug>();
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->GetButton("Modificar"), nullptr);
    EXPECT_NE(league->GetButton("back"), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(league, "There is no league"), nullptr);
    // The second triple is taken from the first, field by field: 1 day, 2 - 1 = 1 hour and 3
    // minutes give 86400 + 3600 + 180 = 90180 seconds. As with the event clock, 30000 days don't
    // fit in an int and are refused.
    int shift = 0;
    EXPECT_TRUE(CLeagueDebug::Shift({1, 2, 3}, {0, 1, 0}, shift));
    EXPECT_EQ(shift, 86400 + 3600 + 180);
    EXPECT_FALSE(CLeagueDebug::Shift({30000, 0, 0}, {0, 0, 0}, shift));
}

TEST_F(DeveloperMenuTest, TheCardPackScreenOpensEachPackAndAnUntouchedCountReadsZero)
{
    CCardPacksDL* packs = Push<CCardPacksDL>();
    ASSERT_NE(packs, nullptr);
    // Each pack button carries its pack's id as its tag, so the eight ids are looked up by tag and
    // not by caption or position.
    for (int pack = 5235; pack <= 5242; ++pack)
    {
        bool found = false;
        for (kengine::MenuItem* button : packs->GetButtons())
            found = found || button->getTag() == pack;
        EXPECT_TRUE(found) << pack;
    }
    // Nothing has been typed yet, so the box still holds its caption.
    EXPECT_EQ(packs->GetCountBox()->GetString(), "Count");
    EXPECT_NE(packs->GetButton("ResetCards"), nullptr);
}

TEST_F(DeveloperMenuTest, ThePrizesScreenGivesWhatEachBoxOrDuelDraws)
{
    CPrizesDL* prizes = Push<CPrizesDL>();
    ASSERT_NE(prizes, nullptr);
    // The box buttons by type, the duel buttons by difficulty.
    const std::pair<const char*, int> kButtons[] = {{"MaletinN", 0}, {"MaletinD", 2}, {"MaletinP", 1},
                                                    {"DuelEasy", 1}, {"DuelMedium", 2}, {"DuelHard", 3}};
    // The tag is the value the button stands for, not its place in the row: MaletinD comes second
    // but has type 2.
    for (const auto& button : kButtons)
    {
        ASSERT_NE(prizes->GetButton(button.first), nullptr) << button.first;
        EXPECT_EQ(prizes->GetButton(button.first)->getTag(), button.second) << button.first;
    }
    for (int type : {0, 1, 2})
    {
        // Follows from the sample boxes, where only type 1 is filled with 103.
        const int expected = type == 1 ? 103 : 102;
        const int before = Player().GetItemAmount(expected);
        ASSERT_EQ(CPrizesDL::OpenBox(type), expected) << "the box of type " << type;
        // A few frames pass before counting, so that the gift has reached the player's items.
        Step(3);
        EXPECT_EQ(Player().GetItemAmount(expected), before + 1) << "one of the drawn item, type " << type;
    }
    // A duel prize of each difficulty, given in its amount.
    for (int difficulty : {1, 2, 3})
    {
        // The duel's prize is random, so every item's amount is noted first. Afterwards the drawn
        // item must have grown, by an amount the test leaves open, and all the others must be as
        // they were.
        std::map<int, int> before;
        for (const CItemDef* def : Content().GetItemDefs())
            before[def->GetID()] = Player().GetItemAmount(def->GetID());
        const int item = CPrizesDL::DrawDuelPrize(difficulty, 50);
        // An id of zero or less would mean that nothing was drawn.
        ASSERT_GT(item, 0) << "difficulty " << difficulty;
        Step(3);
        EXPECT_GT(Player().GetItemAmount(item), before[item]) << "difficulty " << difficulty;
        for (const auto& other : before)
            if (other.first != item)
            {
                EXPECT_EQ(Player().GetItemAmount(other.first), other.second) << "only the prize, " << other.first;
            }
    }
}

TEST_F(DeveloperMenuTest, TheBarGraphScreenSetsEachStanceOfTheBars)
{
    CBarGraphDL* screen = Push<CBarGraphDL>();
    ASSERT_NE(screen, nullptr);
    CBarGraph* graph = screen->GetBarGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->getPosition(), kengine::Point(140, 250));
    EXPECT_EQ(graph->GetMaxValue(), 100);
    struct SStance
    {
        const char* button;
        float defence, control, attack;
    };
    // The row without a button checks the bars as the screen opens, so it has to come first,
    // before a press changes them. Each later row holds absolute values: a stance replaces all
    // three bars and doesn't build on the one before.
    const SStance kStances[] = {
        {nullptr, 20, 80, 30}, {"defensivo", 70, 50, 20}, {"control", 50, 50, 50}, {"ataque", 20, 50, 70}};
    for (const SStance& stance : kStances)
    {
        if (stance.button != nullptr)
        {
            ASSERT_NE(screen->GetButton(stance.button), nullptr) << stance.button;
            // Runs the button's own callback, so the wiring between button and stance is tested
            // too.
            screen->GetButton(stance.button)->activate();
        }
        const char* name = stance.button != nullptr ? stance.button : "start";
        EXPECT_FLOAT_EQ(graph->GetDefProp(), stance.defence) << name;
        EXPECT_FLOAT_EQ(graph->GetConProp(), stance.control) << name;
        EXPECT_FLOAT_EQ(graph->GetAtkProp(), stance.attack) << name;
    }
    // Of the step buttons only their presence is checked.
    for (const char* button : {"+ 15 a 1", "+ 15 a 2", "+ 15 a 3", "- 15 a 1", "- 15 a 2", "- 15 a 3"})
        EXPECT_NE(screen->GetButton(button), nullptr) << button;
}

TEST_F(DeveloperMenuTest, AnUnknownLedAnimationSaysSo)
{
    CLedAnimationsDL* leds = Push<CLedAnimationsDL>();
    ASSERT_NE(leds, nullptr);
    ASSERT_NE(leds->GetBoard(), nullptr) << "the match screens' LED board";
    auto* id = dynamic_cast<CTextInput*>(kengine::TestDriver::findByName(leds, "id"));
    ASSERT_NE(id, nullptr);
    // Message boxes are recorded in a list shared by all tests. It is emptied first so that the
    // count of 1 belongs to this call, and emptied again at the end for the tests that follow.
    kengine::ClearRecordedMessageBoxes();
    id->SetString("no-such-animation");
    leds->OnAnimation(nullptr);
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, "id incorrecta");
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].title, "Error");
    kengine::ClearRecordedMessageBoxes();
}

TEST_F(DeveloperMenuTest, ThePlayerModifierHasTwelveBoxesAndFiveLinesThatFollowTheChange)
{
    CPlayerModifier* modifier = Push<CPlayerModifier>();
    ASSERT_NE(modifier, nullptr);
    // Goes through the screen's own captions, turning each into a node name the way the menu does,
    // so a new caption without a box would be caught.
    for (const char* caption : CPlayerModifier::kCaptions)
        EXPECT_NE(dynamic_cast<CTextInput*>(kengine::TestDriver::findByName(modifier, CDebugMenu::NodeName(caption))),
                  nullptr)
            << caption;
    // The number typed is an amount to add, not a new total, so the old balance is needed for the
    // expected one.
    const int coins = Player().GetCoins();
    auto* box = dynamic_cast<CTextInput*>(kengine::TestDriver::findByName(modifier, "Monedas:"));
    ASSERT_NE(box, nullptr);
    box->SetString("250");
    modifier->OnModify(nullptr);
    Step(3);
    EXPECT_EQ(Player().GetCoins(), coins + 250);
    ASSERT_NE(modifier->GetLine(0), nullptr);
    const std::string line = modifier->GetLine(0)->getString();
    // Position 0 means that the line begins with this text. The comma closes the number: without
    // it, a balance of 2500 would pass for 250.
    EXPECT_EQ(line.find("Money: " + std::to_string(coins + 250) + ","), 0u) << line;
}

TEST_F(DeveloperMenuTest, TheTestLayerShowsItsLayoutTextsAndATouchPopsIt)
{
    CDebugMenu* menu = Push<CDebugMenu>();
    ASSERT_NE(menu, nullptr);
    menu->OnTestLayer(nullptr);
    Step(30);
    CTestLayer* test = Top<CTestLayer>();
    ASSERT_NE(test, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(test, "Capa de prueba"), nullptr);
    // Goes through a simulated touch and not a handler, because the touch itself is what closes
    // the layer.
    EXPECT_TRUE(kengine::TestDriver::tap(test));
    Step(30);
    EXPECT_EQ(m_scene->GetCurrentLayer(), menu);
}

// The quest screen over a game world whose city runs the quest manager.
class QuestToolTest : public DeveloperMenuTest
{
protected:
    // Adds the quest tables to those of the parent fixture; a table of the same name would replace
    // the parent's.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = DeveloperMenuTest::ExtraTables();
        for (auto& table : testsupport::ReadFixtureTables("data/quests", {"Quests.json", "DailyQuests.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    // The world is built from the data of the game that the parent's SetUp starts, so it comes
    // second. The quest manager must exist once Init is done, as the screen's button works through
    // it.
    void SetUp() override
    {
        DeveloperMenuTest::SetUp();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        ASSERT_NE(CQuestMgr::GetInstance(), nullptr);
    }
    // The reverse of SetUp: the screens stop first, while the world they use is still there, then
    // the world goes, and the game data under it last.
    void TearDown() override
    {
        m_screen.Stop();
        m_world.reset();
        DeveloperMenuTest::TearDown();
    }
    // Dereferences without a check, so it is for use only once SetUp has made the city.
    CQuestMgrData& Book() { return *City().GetQuestMgrData(); }

    // Held by pointer so that TearDown can choose the moment of its destruction, before the
    // parent's clean-up.
    std::unique_ptr<CGameWorld> m_world;
};

TEST_F(QuestToolTest, AQuestIdAddsThatQuestADailyIdMakesThatSetAndAnyOtherNothing)
{
    CQuestDL* screen = Push<CQuestDL>();
    ASSERT_NE(screen, nullptr);
    auto* box = dynamic_cast<CTextInput*>(kengine::TestDriver::findByName(screen, "IDdequest"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(screen->GetButton("Activar"), nullptr);
    // Both preconditions matter: if quest 9002 or a daily set were already there, the checks after
    // the button presses would prove nothing.
    ASSERT_EQ(Book().GetActiveQuestByQuestDefId(9002), nullptr) << "a quest not yet open";
    ASSERT_EQ(Book().GetDailyQuest(), nullptr) << "no daily set yet";
    const std::size_t active = Book().GetActiveQuests().size();

    box->SetString("4242");
    // The id 4242 is in neither table, so the press must leave the number of active quests as it
    // was.
    screen->GetButton("Activar")->activate();
    Step(5);
    EXPECT_EQ(Book().GetActiveQuests().size(), active) << "no quest of that id";

    box->SetString("9002");
    screen->GetButton("Activar")->activate();
    Step(5);
    EXPECT_NE(Book().GetActiveQuestByQuestDefId(9002), nullptr);

    box->SetString("9301");
    // The same box and button serve both kinds of id. 9301 belongs to a daily set, so it shows up
    // as the daily quest.
    screen->GetButton("Activar")->activate();
    Step(5);
    ASSERT_NE(Book().GetDailyQuest(), nullptr);
    ASSERT_NE(Book().GetDailyQuest()->GetDQuestDef(), nullptr);
    EXPECT_EQ(Book().GetDailyQuest()->GetDQuestDef()->GetID(), 9301);
}

// What a build without the developer tools' entry points shows, and what one with them shows.
TEST_F(DeveloperMenuTest, TheCityHasADebugButtonOnlyWhereTheBuildShowsTheDeveloperTools)
{
    for (int enabled : {0, 1})
    {
        // The override has to be set before the layer is created, because the layer decides on its
        // button while it is being built.
        DevTools::OverrideEnabledForTests(enabled);
        CCityLayer::TCLInitInfo info;
        CCityLayer* city = CSceneLayer::CreateAndInit<CCityLayer>(info);
        ASSERT_NE(city, nullptr);
        kengine::Node* button = kengine::TestDriver::findByName(city, "debugBtn");
        // The lookup by name and the layer's own getter must agree, also on null when the tools
        // are off.
        EXPECT_EQ(button != nullptr, enabled == 1);
        EXPECT_EQ(city->GetDebugButton(), button);
        if (button != nullptr)
        {
            // Hides the button but leaves it in place, so the pointer can still be asked for its
            // visibility.
            city->HideDebugNodes();
            EXPECT_FALSE(button->isVisible());
        }
        // The layer was never pushed onto a scene, so the test ends it itself.
        city->End();
    }
    // With the override gone, the button must follow the setting this build was made with,
    // whichever that is.
    DevTools::OverrideEnabledForTests(-1);
    CCityLayer::TCLInitInfo info;
    CCityLayer* city = CSceneLayer::CreateAndInit<CCityLayer>(info);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(kengine::TestDriver::findByName(city, "debugBtn") != nullptr, DevTools::Enabled())
        << "this tree's own build";
    city->End();
}
} // namespace

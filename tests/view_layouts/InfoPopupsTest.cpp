// The news, hint and list popups: the news page's address and web-view rectangle with its kept
// instance, the hint popup's two kinds and the hint state they change, and the list popup's shop,
// information and accelerator uses.
#include "ListFixture.h"
#include "PopupFixture.h"

#include "view/gui/CheckBox.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/HintPopup.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/NewsPopup.h"

#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/HintData.h"
#include "data/HintsMgrData.h"
#include "data/TaskKinds.h"
#include "data/TutorialMgrData.h"
#include "logic/GameCmdMgr.h"
#include "logic/TutorialMgr.h"
#include "system/core/GameTimeMgr.h"

#include "kengine/MessageBox.h"

#include <cjson/cJSON.h>

namespace
{
// Fixture for the news popup, whose instance and answer are static: both are shared by every test
// here and by every opening within a test.
class NewsPopupTest : public LocalizedPopupTest
{
protected:
    // Shutdown comes before the base tear-down because emptying the layer stack does not free the
    // popup. The kept instance would otherwise carry over into the next test.
    void TearDown() override
    {
        CNewsPopup::Shutdown();
        LocalizedPopupTest::TearDown();
    }
    static CNewsPopup::TNPInitInfo News(bool button = true)
    {
        CNewsPopup::TNPInitInfo info;
        info.url = "https://news.kestrova.example/today";
        info.showAcceptButton = button;
        return info;
    }
};

// One static result answers for every news popup, so a second AddPopUp while the first is pending
// is refused with error -1 instead of being queued. The expected rectangle follows from the
// centred node: x is 160 - 140 = 20, and the gap above it is 480 - (240 + 150) = 90.
TEST_F(NewsPopupTest, TheAddressCarriesTheLanguageAndTheViewIsPlacedFromTheTop)
{
    StartScene();
    // The language is set before the popup opens, since the number in the address is taken from
    // it: Spanish gives lang=1.
    m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangSpanish);
    TVexaLatentResult<bool>* result = CNewsPopup::AddPopUp(News());
    ASSERT_EQ(result, &CNewsPopup::ms_inputLResult);
    EXPECT_EQ(CNewsPopup::AddPopUp(News()), TVexaLatentResult<bool>::FailedResult(-1));
    Step(5);
    CNewsPopup* popup = CNewsPopup::GetShown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPageURL(), "https://news.kestrova.example/today?lang=1");
    EXPECT_TRUE(popup->HasWebView());
    // "nodeWebView" is 280 x 300 at (-140, -150) from the centre of a 320 x 480 screen.
    EXPECT_EQ(popup->GetWebViewRect(), kengine::Rect(20, 480 - 90 - 300, 280, 300));
    ASSERT_NE(popup->GetAcceptButton(), nullptr);
    EXPECT_TRUE(Press(popup->GetAcceptButton()->GetButton()));
    // The web view goes at the press itself, before any frame runs, while the popup is still on
    // its way out.
    EXPECT_FALSE(popup->HasWebView());
    EXPECT_EQ(result->GetStatus(), eLatentSucceeded);
    // The status and the value are separate: the popup counts as answered, yet the bool it carries
    // is false.
    EXPECT_FALSE(result->GetResult());
    Step(10);
    EXPECT_EQ(CNewsPopup::GetShown(), nullptr) << "the stack ended it as it left";
}

// The instance is created once and initialised again for each opening. The language and the accept
// button both change between the two openings, so anything left over from the first would show.
TEST_F(NewsPopupTest, ASecondOpeningInitialisesTheKeptInstanceAgain)
{
    StartScene();
    CNewsPopup::AddPopUp(News());
    Step(5);
    CNewsPopup* kept = CNewsPopup::m_pInstance;
    ASSERT_NE(kept, nullptr);
    // Popping the layers from outside bypasses the accept button. The pending result must still
    // end, as failed, or the next AddPopUp would be refused.
    m_scene->PopToRootLayer();
    Step(10);
    EXPECT_EQ(CNewsPopup::ms_inputLResult.GetStatus(), eLatentFailed) << "left unanswered";
    EXPECT_EQ(CNewsPopup::m_pInstance, kept) << "the instance outlives the stack";

    m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangChinese);
    ASSERT_EQ(CNewsPopup::AddPopUp(News(false)), &CNewsPopup::ms_inputLResult);
    Step(5);
    ASSERT_EQ(CNewsPopup::GetShown(), kept);
    EXPECT_EQ(kept->GetPageURL(), "https://news.kestrova.example/today?lang=2");
    EXPECT_FALSE(kept->GetAcceptButton()->isVisible()) << "no button: it closes only when ended";
    EXPECT_TRUE(kept->HasWebView());
}

// The answer's delegate opens the next news at once, while the first is still leaving the stack.
struct NewsReopener
{
    // Runs inside the first popup's answer, so AddPopUp has to accept a new request although the
    // old layer has not left yet.
    void OnReady(CVexaLatentObject*)
    {
        CNewsPopup::TNPInitInfo info;
        info.url = "https://news.kestrova.example/tomorrow";
        next = CNewsPopup::AddPopUp(info);
    }
    // Stays null until the delegate has run, which lets the test tell a missed call from a refused
    // opening.
    TVexaLatentResult<bool>* next = nullptr;
};

TEST_F(NewsPopupTest, ANewsOpenedFromTheAnswerOfTheLastShowsAndStaysPending)
{
    StartScene();
    TVexaLatentResult<bool>* first = CNewsPopup::AddPopUp(News());
    Step(5);
    CNewsPopup* leaving = CNewsPopup::GetShown();
    ASSERT_NE(leaving, nullptr);
    NewsReopener reopener;
    // Added before OnAccept, because the answer is delivered during that call.
    first->AddOnReadyDelegate(&reopener, &NewsReopener::OnReady);
    leaving->OnAccept(nullptr, 0);
    // No frame is stepped in between: the delegate has already run when OnAccept returns. From
    // here `first` and `reopener.next` point to the same static result, which now belongs to the
    // second news.
    ASSERT_EQ(reopener.next, &CNewsPopup::ms_inputLResult);
    Step(10);
    // Fetched again rather than reusing `leaving`, since the popup now shown need not be that
    // layer.
    CNewsPopup* shown = CNewsPopup::GetShown();
    ASSERT_NE(shown, nullptr) << "the new news is on the stack, not an ended instance";
    EXPECT_EQ(m_scene->GetCurrentLayer(), shown);
    EXPECT_EQ(shown->GetPageURL(), "https://news.kestrova.example/tomorrow?lang=0");
    EXPECT_TRUE(shown->HasWebView());
    EXPECT_TRUE(reopener.next->IsPending()) << "the first popup's leaving does not fail the second's answer";
    EXPECT_TRUE(Press(shown->GetAcceptButton()->GetButton()));
    EXPECT_EQ(reopener.next->GetStatus(), eLatentSucceeded);
    // Gives the second popup the frames it needs to leave before the tear-down.
    Step(10);
}

// The hint rows differ in what a tap leads to. hType 1 gives the tick box and hType 2 the tutorial
// invitation. Of the hType 2 rows, one names a tutorial, one only a tId, and the last neither.
const char* kTickHint = R"({"ID": 8201, "type": 0, "hType": 1, "tit": "##IDS_BT_ACCEPT##", "text": "Ahorra monedas"})";
const char* kTutoHint = R"({"ID": 8202, "type": 1, "tId": 1001, "hType": 2, "tit": "T", "text": "Estadio", "tutoId": 7603})";
const char* kBuildingHint = R"({"ID": 8204, "type": 1, "tId": 1001, "hType": 2, "tit": "T", "text": "Estadio"})";
const char* kLostHint = R"({"ID": 8205, "type": 4, "hType": 2, "tit": "T", "text": "Banquillo"})";

// Fixture for the hint popup. It registers its own hint data, command manager and tutorial
// manager, so a test can read directly what a tap changed.
class HintPopupTest : public LocalizedPopupTest
{
protected:
    void SetUp() override
    {
        LocalizedPopupTest::SetUp();
        CHintsMgrData::SetInstance(&m_hints);
        m_commands.Init(CGameCmdMgr::TInitInfo());
        // The hint's tutorial: a tooltip without tags, which shows no layer of its own.
        cJSON* row = cJSON_Parse(R"({"ID": 7603, "label": "tuto_lab", "type": 1})");
        // The definition reads what it needs from the row, and the parsed tree is then freed by
        // the caller.
        m_action.LoadFromJSON(row);
        cJSON_Delete(row);
        // Only 7603 resolves; any other id, such as the 1001 in the hint rows, gives null. The
        // lambda captures the fixture, so TearDown has to clear it.
        CDataServices::SetDefinitionFinder([this](int id) -> const CGameObjectDef*
                                           { return id == 7603 ? &m_action : nullptr; });
        m_tutorialData.Init(CGameObjectData::TInitInfo(-1, true));
        m_tutorial.Init(CGameObject::TInitInfoBase(nullptr, &m_tutorialData));
        // The recorded boxes are global, so they are emptied here for a test to count only its
        // own.
        kengine::ClearRecordedMessageBoxes();
    }
    // The finder and the hints instance point into this fixture. They are unset while its members
    // still exist, and the base tear-down comes last.
    void TearDown() override
    {
        for (CHintDef* def : m_defs)
            delete def;
        m_tutorial.End();
        m_commands.End();
        CDataServices::SetDefinitionFinder(nullptr);
        CHintsMgrData::SetInstance(nullptr);
        LocalizedPopupTest::TearDown();
    }
    // Builds a hint definition from a JSON row. The fixture owns it until TearDown, so a popup can
    // use the pointer for the whole test; callers must not delete it.
    const CHintDef* Hint(const char* json)
    {
        cJSON* row = cJSON_Parse(json);
        auto* def = new CHintDef();
        def->LoadFromJSON(row);
        cJSON_Delete(row);
        m_defs.push_back(def);
        return def;
    }
    // Loads the popup by its layout class, initialises it and pushes it by hand, so the hint is
    // chosen by the test. Gives null if the layout does not load or Init refuses, and then nothing
    // is pushed. The five frames let it settle before a test taps.
    CHintPopup* Open(const CHintDef* hint)
    {
        CHintPopup::SHPInitInfo info;
        info.touch = true;
        info.hint = hint;
        auto* popup = dynamic_cast<CHintPopup*>(m_director->_LoadCCBByClass(CHintPopup::kCCBClassName, nullptr));
        if (popup == nullptr || !popup->Init(info))
            return nullptr;
        m_scene->PushLayer(popup, false);
        Step(5);
        return popup;
    }

    CHintsMgrData m_hints;
    CGameCmdMgr m_commands;
    CQuestTutorialActionDef m_action;
    // Declared before m_tutorial, which receives its address, so it is destroyed after the
    // manager.
    CTutorialMgrData m_tutorialData;
    CTutorialMgr m_tutorial;
    std::vector<CHintDef*> m_defs;
};

// Opens the same hint twice. Closed without the tick, the hint stays active and may return; closed
// with it, the hint is completed.
TEST_F(HintPopupTest, ATapAnywhereCompletesATickedHintAndReactivatesAnUnticked)
{
    StartScene();
    const CHintDef* hint = Hint(kTickHint);
    // The hint has to exist in the hint data and be active first, as the test later looks up its
    // active entry by id.
    m_hints.CreateHint(hint);
    m_hints.ActiveHint(8201, true);
    CHintPopup* popup = Open(hint);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(kengine::TestDriver::findByName(popup, "nodeCheck")->isVisible());
    EXPECT_FALSE(kengine::TestDriver::findByName(popup, "nodeirtuto")->isVisible());
    auto* title = dynamic_cast<CCustomBMFontLabel*>(kengine::TestDriver::findByName(popup, "titulo"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Accept") << "the title is localised";
    // A point away from the tick box, so the tap counts as one on the popup itself and closes it.
    kengine::TestDriver::tapAt(kengine::Point(160, 420));
    Step(10);
    EXPECT_FALSE(m_hints.IsCompletedHint(8201)) << "without the tick the hint may come back";
    ASSERT_NE(m_hints.GetActiveHintData(8201), nullptr);
    EXPECT_TRUE(m_hints.GetActiveHintData(8201)->IsActive());
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());

    popup = Open(hint);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetCheckBox(), nullptr);
    EXPECT_FALSE(popup->GetCheckBox()->IsTicked()) << "a reused popup starts unticked";
    // A tap on the box ticks it and leaves the popup up; the next tap elsewhere closes it.
    ASSERT_TRUE(kengine::TestDriver::tap(popup->GetCheckBox()));
    Step(10);
    EXPECT_TRUE(popup->GetCheckBox()->IsTicked());
    EXPECT_EQ(m_scene->GetCurrentLayer(), popup);
    // The tick alone changes nothing in the hint data; completion is written only when the popup
    // closes.
    EXPECT_FALSE(m_hints.IsCompletedHint(8201));
    kengine::TestDriver::tapAt(kengine::Point(160, 420));
    Step(10);
    EXPECT_TRUE(m_hints.IsCompletedHint(8201));
}

// For this kind a tap is an acceptance: it completes the hint without any tick, starts the
// tutorial named by tutoId and closes the popup. The tap lands near a corner to show that the
// invitation text itself need not be hit.
TEST_F(HintPopupTest, ATapAnywhereOnATutorialHintStartsItsTutorial)
{
    StartScene();
    CHintPopup* popup = Open(Hint(kTutoHint));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(kengine::TestDriver::findByName(popup, "nodeirtuto")->isVisible());
    EXPECT_NE(kengine::TestDriver::findByName(popup, "textirtuto")->getActionByTag(0x4B1), nullptr)
        << "the invitation blinks";
    kengine::TestDriver::tapAt(kengine::Point(30, 30));
    Step(10);
    EXPECT_TRUE(m_hints.IsCompletedHint(8202));
    EXPECT_TRUE(m_tutorial.IsTutorialRunning(7603));
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
}

// InitTuto is static, so both cases run without a scene or a popup. A hint with a tId but no
// tutorial quietly starts nothing when no building is found, while one with neither is reported in
// a message box.
TEST_F(HintPopupTest, WithoutATutorialTheBuildingOrADesignErrorFollows)
{
    // No building of the hint's definition stands, so nothing is started.
    CHintPopup::InitTuto(Hint(kBuildingHint));
    EXPECT_FALSE(m_tutorial.IsAnyTutorialRunning());
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
    CHintPopup::InitTuto(Hint(kLostHint));
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, "No hay definido tutorial");
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].title, "Design error");
}

// Fixture for the list popup: a running game clock for the task's progress, and content tables
// read from fixtures for the shop packs and accelerators.
class ListPopUpTest : public LocalizedPopupTest
{
protected:
    void SetUp() override
    {
        LocalizedPopupTest::SetUp();
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
        m_content.Init(CGameContentMgr::TInitInfo());
        // The tables are handed over as if downloaded, and this must precede LoadDefinitions,
        // which builds the definitions from them.
        for (const char* table : {"ItemDefs.json", "ShopPackDefs.json", "PowerupDefs.json", "ModifierDefs.json"})
            m_content.SetDownloadedTable(table, ReadFixture(std::string("listpopup/") + table));
        m_content.LoadDefinitions();
    }
    void TearDown() override
    {
        // Ended in the reverse order of the set-up, content before clock.
        m_content.End();
        m_clock.End();
        LocalizedPopupTest::TearDown();
    }
    // Names are relative to view_layouts in the fixture directory, so a table is asked for as
    // "listpopup/ItemDefs.json".
    static std::string ReadFixture(const std::string& name)
    {
        std::string text;
        Utils::ReadFileContents(std::string(KESTROVA_FIXTURES_DIR) + "/view_layouts/" + name, text);
        return text;
    }
    // Collects the item slots in the list's own element order and skips elements of other types.
    // That order is not a promise about their place on the screen; compare positions for that.
    std::vector<const CPopupItemSlot*> Rows(CListPopUp* popup) const
    {
        std::vector<const CPopupItemSlot*> rows;
        CScrollList* list = popup->GetList()->GetScrollList();
        for (int i = 0; i < list->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<const CPopupItemSlot*>(list->GetElement(i)))
                rows.push_back(row);
        return rows;
    }
    // Game seconds, one tick each.
    void Seconds(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The whole second passes on the game clock only. The scene then runs one short frame,
            // in which the popup can react to the new time.
            m_clock.Update(1.0f);
            Step(1);
        }
    }

    CGameTimeMgr m_clock;
    CGameContentMgr m_content;
};

struct CostCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    float timeLeft;
    int cost;
};

class PremiumCost : public ::testing::TestWithParam<CostCase>
{
};

// Packs are pairs of seconds and price, in rising order. For 4000 s the last that fits is the 3600
// one, and two are needed: 2 x 10 = 20. For 100 s none fits, so the smallest serves once for 2.
// Exactly 3600 s fits once for 10, and 172800 s takes six of 28800 for 360. With 0 s no pack is
// needed, but the cost never drops below 1.
TEST_P(PremiumCost, TakesTheLastPackThatFitsTimesThePacksNeeded)
{
    const std::vector<std::pair<int, int>> packs = {{300, 2}, {3600, 10}, {28800, 60}};
    EXPECT_EQ(CListPopUp::CalcPremiumCost(packs, GetParam().timeLeft), GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(Times, PremiumCost,
                         ::testing::Values(CostCase{"FourThousandSeconds", 4000, 20}, CostCase{"HundredSeconds", 100, 2},
                                           CostCase{"ExactlyAnHour", 3600, 10}, CostCase{"TwoDays", 172800, 360},
                                           CostCase{"NothingLeft", 0, 1}),
                         [](const ::testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// In the first case 100 s falls to the 300 s pack, whose price of 0 is raised to 1; the 3600 s
// pack is too long to be used. An empty list also gives 1 rather than a free finish.
TEST(PremiumCostEdges, AFreeOrTimelessPackStillCostsOneAndNeverDivides)
{
    EXPECT_EQ(CListPopUp::CalcPremiumCost({{300, 0}, {3600, 10}}, 100), 1) << "a price of 0 costs 1";
    EXPECT_EQ(CListPopUp::CalcPremiumCost({{0, 5}}, 4000), 5) << "a pack of no seconds counts once";
    EXPECT_EQ(CListPopUp::CalcPremiumCost({}, 4000), 1);
}

TEST_F(ListPopUpTest, TheShopListShowsTheAvailablePacksOfTheSubcategoryInOrder)
{
    StartScene();
    CVexaLatentResult* result = CListPopUp::OpenShopItemList("Cambiar nombre", 2, 3, 2);
    ASSERT_TRUE(result->IsPending());
    // The list popup has one pending result for all its uses, so even an information page is
    // refused while the shop list is open.
    EXPECT_EQ(CListPopUp::OpenInfoPopUp("x", "y"), CVexaLatentResult::FailedResult(-1));
    Step(5);
    auto* popup = dynamic_cast<CListPopUp*>(m_scene->GetCurrentLayer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetInfoLabel()->getString(), std::string("Cambiar nombre"));
    const std::vector<const CPopupItemSlot*> rows = Rows(popup);
    ASSERT_EQ(rows.size(), 2u) << "not the unavailable pack, not the other subcategory";
    // The two rows are told apart by definition id, as the list's element order is not assumed.
    // The order is then judged by height: y grows upwards, so the larger y is nearer the top.
    const CPopupItemSlot* three = rows[0]->GetDefinition()->GetID() == 9802 ? rows[0] : rows[1];
    const CPopupItemSlot* one = three == rows[0] ? rows[1] : rows[0];
    EXPECT_EQ(one->GetDefinition()->GetID(), 9801);
    EXPECT_GT(three->getPosition().y, one->getPosition().y) << "the pack of order 1 above the one of order 2";
    EXPECT_EQ(three->GetInfo().price, 7);
    EXPECT_EQ(three->GetInfo().count, 1);
    EXPECT_EQ(three->GetInfo().modeOfUse, 2);
    ASSERT_TRUE(kengine::TestDriver::tap(kengine::TestDriver::findByName(popup, "cancelButton")));
    // Unlike the news popup, which answers at the press, this one answers once its layer is off
    // the stack. Code waiting on the result can therefore open another list at once.
    EXPECT_TRUE(result->IsPending()) << "until the popup has left";
    Step(10);
    EXPECT_EQ(result->GetStatus(), eLatentSucceeded);
}

// The text splits at each break into "Uno", "Dos", an empty row and "Cuatro", which makes four.
TEST_F(ListPopUpTest, TheInfoPageShowsOneRowPerLine)
{
    StartScene();
    CListPopUp::OpenInfoPopUp("Reglas", "Uno\nDos\n\nCuatro\n");
    Step(5);
    auto* popup = dynamic_cast<CListPopUp*>(m_scene->GetCurrentLayer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMode(), CListPopUp::eModeInfo);
    EXPECT_EQ(popup->GetList()->GetScrollList()->GetNumElements(), 4)
        << "an empty line in the middle is a row, the break at the end adds none";
    // Both panels are in the same layout, and the mode decides which is visible; a wrong mode
    // would show here even with the right rows.
    EXPECT_TRUE(kengine::TestDriver::findByName(popup, "infoTarea_v2")->isVisible());
    EXPECT_FALSE(kengine::TestDriver::findByName(popup, "NodeAceleradores")->isVisible());
}

// A shop campaign of 8000 s whose progress line is its title; the clock reads 0 without a
// server, so a run is placed by its stamps.
class TaskRun
{
public:
    // Installs a finder that knows the campaign as well as the loaded content. The lambda captures
    // this object, so a TaskRun must stay where it was built.
    TaskRun()
    {
        cJSON* json = cJSON_Parse(
            R"({"ID": 9101, "label": "north_stand", "type": 5, "buildingID": 9100,
                "title": "Ampliando la tribuna norte del estadio municipal de Villa Brisa",
                "upgrades": [{"duration": 8000, "requisites": {}, "costs": {"coins": 10}, "rewards": {}}]})");
        m_def.LoadFromJSON(json);
        cJSON_Delete(json);
        CDataServices::SetDefinitionFinder(
            [this](int id) -> const CGameObjectDef*
            {
                if (id == m_def.GetID())
                    return &m_def;
                // Everything but the campaign goes to the content manager, or the accelerator rows
                // would find no definitions. Without a manager the answer is null.
                const CGameContentMgr* content = CGameContentMgr::GetInstance();
                return content != nullptr ? content->FindDefinition(id) : nullptr;
            });
    }
    // Drops the finder that points at this object.
    ~TaskRun() { CDataServices::Reset(); }
    // The run as saved, with this many seconds left of its 8000.
    void Left(int seconds)
    {
        // Both stamps are set around a clock reading 0. Left(4000) gives a start of -4000 and a
        // finish of 4000, half done; Left(0) gives -8000 and 0, a run that has just ended.
        const std::string text = "{\"dataID\": 1, \"defID\": 9101, \"startTS\": " + std::to_string(seconds - 8000) +
                                 ", \"finishTS\": " + std::to_string(seconds) + "}";
        cJSON* json = cJSON_Parse(text.c_str());
        // Loads into the same task object each time, so a popup already opened on it sees the new
        // stamps.
        m_task.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
        cJSON_Delete(json);
    }
    CGenericTaskData m_task;

private:
    CTaskDef m_def;
};

// Follows one accelerator panel from half way to the end of its task. The task's stamps are moved
// under the open popup, and each change has to reach it through the clock's tick.
TEST_F(ListPopUpTest, TheAcceleratorPanelPricesTheFinishAndClosesAfterTheTaskEnds)
{
    StartScene();
    TaskRun run;
    CGenericTaskData& task = run.m_task;
    run.Left(4000);
    CListPopUp::OpenAcceleratorsPopUp(&task);
    Step(5);
    auto* popup = dynamic_cast<CListPopUp*>(m_scene->GetCurrentLayer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPremiumCost(), 20);
    EXPECT_EQ(Rows(popup).size(), 3u);
    // 4000 of 8000 s are done, so the fill is 240 x 0.5 = 120.
    EXPECT_FLOAT_EQ(popup->GetProgressBar()->getContentSize().width, 120) << "half of the 240-wide bar";
    EXPECT_TRUE(kengine::TestDriver::findByName(popup, "NodeAceleradores")->isVisible());
    EXPECT_FALSE(kengine::TestDriver::findByName(popup, "cancelButton")->isVisible());
    kengine::Node* time = kengine::TestDriver::findByName(popup, "tiempoBarra");
    ASSERT_NE(time, nullptr);
    const std::string text = dynamic_cast<kengine::LabelTTF*>(time)->getString();
    // The title is no text id: the localiser shows it in brackets.
    EXPECT_EQ(text.rfind("(Ampliando la tribuna norte del", 0), 0u) << text;
    EXPECT_NE(text.find("..."), std::string::npos) << "the progress text is cut to 35";

    run.Left(100);
    Seconds(1);
    // 100 s is less than the shortest pack, so one of it is enough.
    EXPECT_EQ(popup->GetPremiumCost(), 2) << "recomputed every second";
    run.Left(0);
    Seconds(1);
    // The tick makes the popup notice the end; these frames let it leave the stack.
    Step(10);
    EXPECT_NE(m_scene->GetCurrentLayer(), popup) << "the task ended: the popup left on the next tick";
    // The shared result must be settled even though nobody pressed a button, or later lists would
    // be refused.
    EXPECT_FALSE(CListPopUp::ms_openLResult.IsPending());
}
} // namespace

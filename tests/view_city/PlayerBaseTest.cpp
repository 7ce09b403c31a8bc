// The player base: the page each show derives from the data, a search on the game clock from the
// category page through its progress to the candidates, an instant search behind its wait popup,
// coins short of a search bought first, the arrows and texts of the progress, the speed-up's last
// seconds, a category without a search, candidates to hire, buy or dismiss, the card offer a search
// found, shown once over its candidates, and a reload in the middle of a search.
#include "ScreenDataTest.h"

#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "logic/GameWorld.h"
#include "support/LogCapture.h"
#include "system/core/GameTimeMgr.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/cards/CardOfferPopup.h"
#include "view/screens/city/PlayerBase.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/shop/BuyResourcesPopUp.h"

#include "kengine/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives the scouting office's tab through its three pages, category, progress and candidates, and
// checks after each action which page the data leads to. Most tests set up the player's data,
// start the logic world, show the tab, then press its buttons or call its handlers and advance the
// game clock. The world has to be up before the tab is shown, since the tab is given the world's
// building. Popup answers are resolved through their latent results instead of by touch. The two
// tables before the tab's tests check the arithmetic of the progress display without any game
// data.
constexpr int kSearch = 2007;
// The hire task handed to candidates that can be signed; a candidate given 0 instead can only be
// bought.
constexpr int kSignBasic = 2008;

// Holds both sides of the office, the data building and the logic world made from the same data,
// plus the one tab under test. TearDown takes down whatever a test got as far as creating.
class PlayerBaseTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        // The clock runs before the city is made, as the searches in it are timed by this clock.
        m_clock.Start();
        NewCity();
        m_scouting = Built(kScouting);
        // Covers the 1500 coins of a search many times over; the test for missing coins lowers the
        // balance itself.
        Player().AddCoins(100000, -1, "");
    }
    void TearDown() override
    {
        // The tab goes first because it was given a building of the world, which ends right after
        // it. It is null when a test failed before Show.
        if (m_base != nullptr)
        {
            m_base->End();
            m_base->removeFromParentAndCleanup(true);
            // Gives back the reference taken in Show, after the scene's own has gone with the
            // removal.
            m_base->release();
        }
        // Skipped when the world never came up or when a test has already ended it for a reload.
        if (m_worldUp)
            m_world.End();
        datatest::ScreenDataTest::TearDown();
        // The clock stops last, so it is still there while the base fixture takes its part down.
        m_clock.End();
    }
    void StartWorld()
    {
        // A failed Init returns here with m_worldUp still false, so TearDown does not end a world
        // that never started.
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_worldUp = true;
    }
    // Goes from the data building to its logic counterpart by data id, so it needs StartWorld to
    // have run.
    CBuilding* Scouting() const { return m_world.GetCity()->FindBuildingByBuildDataID(m_scouting->GetDataID()); }
    // Looked up through m_scouting each time instead of being stored, so after a reload it gives
    // the new task, not the old one.
    CSearchTaskData* Search() const { return dynamic_cast<CSearchTaskData*>(m_scouting->GetTaskDataById(kSearch)); }
    // The tab, shown on the running scene.
    CPlayerBase* Show()
    {
        CPlayerBase::TPBInitInfo info;
        info.building = Scouting();
        m_base = CPlayerBase::Create(info);
        if (m_base == nullptr)
            return nullptr;
        // The fixture's own reference keeps m_base valid even if the scene lets go of the tab
        // before TearDown.
        m_base->retain();
        m_scene->GetCurrentLayer()->addChild(m_base);
        Step(2);
        return m_base;
    }
    // Candidates of a finished search, with or without their hire task.
    // With an offer card when offerDef is above 0.
    void Candidates(const std::vector<std::pair<int, int>>& cards, int offerDef = 0)
    {
        // In each pair the first number is the card's definition and the second its hire task, so
        // {3001, kSignBasic} can be hired and {3006, 0} can only be bought.
        std::vector<CCardData*> found;
        for (const auto& card : cards)
        {
            CCardData* data = Player().CreateCard(card.first, true, false);
            ASSERT_NE(data, nullptr);
            data->SetPromotionTask(card.second > 0 ? Def<CTaskDef>(card.second) : nullptr);
            found.push_back(data);
        }
        CCardData* offer = offerDef > 0 ? Player().CreateCard(offerDef, true, false) : nullptr;
        // Fails when an offer was asked for and no card came back; with offerDef 0 both sides are
        // false and nothing is required.
        ASSERT_EQ(offer != nullptr, offerDef > 0);
        Player().SetPlayerBaseCards(found, offer);
    }
    // Game seconds: the clock moves, the task manager and the pages tick each.
    void Seconds(int seconds)
    {
        // Goes second by second instead of jumping, so tasks and pages see each moment on the way,
        // as they do in play.
        for (int i = 0; i < seconds; ++i)
        {
            Advance(1);
            Step(1);
            m_clock.Update(1.0f);
        }
        // Lets the pages react to the last tick, for example by changing to the candidates when a
        // search has just ended.
        Step(2);
    }
    static bool Press(CCustomButton* button)
    {
        // A missing button gives false like a tap that does not land, so one ASSERT_TRUE covers
        // both.
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }
    // The confirmation popup on top answered with its cancel button (the action).
    void ConfirmAction()
    {
        // The result resolved below is static and exists without a popup, so the test first makes
        // sure that one is really asking.
        auto* ask = Top<CConfirmationPopup>();
        ASSERT_NE(ask, nullptr);
        CConfirmationPopup::ms_inputLResult.ResolveWithResult(true, false);
        Step(30);
    }

    CGameTimeMgr m_clock;
    CGameWorld m_world;
    bool m_worldUp = false;
    // Points into the city data, so it goes stale on a reload and has to be found again.
    CBuildingData* m_scouting = nullptr;
    CPlayerBase* m_base = nullptr;
};

// ---------------------------------------------------------------- arrows and texts

struct ArrowCase
{
    // How far the search has come within one arrow's quarter. It is below 0 before the quarter
    // begins and above 1 once it is past.
    float x;
    int state;
};

class SearchingArrows : public ::testing::TestWithParam<ArrowCase>
{
};

TEST_P(SearchingArrows, TheShareOfTheirQuarterChoosesTheLitState)
{
    EXPECT_EQ(CPBSearchingArrows::GetStateFromProp(GetParam().x), GetParam().state) << GetParam().x;
}

// State 0 up to a share of 0, then 1, 2 and 3 with changes at 0.33 and 0.66, and 4 from 1 on. With
// a search at 0.30 the four quarters have shares of 1.2, 0.2, -0.8 and -1.8, which gives states 4,
// 1, 0 and 0.
INSTANTIATE_TEST_SUITE_P(Shares, SearchingArrows,
                         ::testing::Values(ArrowCase{-0.8f, 0}, ArrowCase{0.0f, 0}, ArrowCase{0.2f, 1},
                                           ArrowCase{0.32f, 1}, ArrowCase{0.33f, 2}, ArrowCase{0.65f, 2},
                                           ArrowCase{0.66f, 3}, ArrowCase{0.99f, 3}, ArrowCase{1.0f, 4},
                                           ArrowCase{1.2f, 4}));

struct ProgressTextCase
{
    float ratio;
    const char* id;
};

class ProgressTexts : public ::testing::TestWithParam<ProgressTextCase>
{
};

TEST_P(ProgressTexts, EachQuarterHasItsText)
{
    // Compares the characters; a plain equality on C strings would compare addresses.
    EXPECT_STREQ(CFindingPlayers::ProgressTextId(GetParam().ratio), GetParam().id) << GetParam().ratio;
}

// A quarter's lower bound belongs to it: 0.24 still has the first text and 0.25 the second. The
// fifth is for a finished search, and a ratio above 1 stays on it.
INSTANTIATE_TEST_SUITE_P(Quarters, ProgressTexts,
                         ::testing::Values(ProgressTextCase{0.0f, "##IDS_MERCADO_ESTADO_1##"},
                                           ProgressTextCase{0.24f, "##IDS_MERCADO_ESTADO_1##"},
                                           ProgressTextCase{0.25f, "##IDS_MERCADO_ESTADO_2##"},
                                           ProgressTextCase{0.5f, "##IDS_MERCADO_ESTADO_3##"},
                                           ProgressTextCase{0.75f, "##IDS_MERCADO_ESTADO_4##"},
                                           ProgressTextCase{1.0f, "##IDS_MERCADO_ESTADO_5##"},
                                           ProgressTextCase{1.5f, "##IDS_MERCADO_ESTADO_5##"}));

// ---------------------------------------------------------------- states

TEST_F(PlayerBaseTest, EachShowDerivesThePageFromTheRunningSearchAndTheWaitingCandidates)
{
    StartWorld();
    // Static and read before any tab exists, so the state comes from the data alone.
    EXPECT_EQ(CPlayerBase::StateFromData(), CPlayerBase::eStateCategory);
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateCategory);
    ASSERT_NE(m_base->GetCategoryPage(), nullptr);
    EXPECT_EQ(m_base->GetCategoryPage()->getParent(), m_base);
    EXPECT_EQ(m_base->GetFindingPage(), nullptr) << "pages are made on first use";

    // Added while the tab is already up, so it takes another OnShow to derive the page anew.
    Candidates({{3001, kSignBasic}});
    m_base->OnShow();
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateHiring);
    EXPECT_NE(m_base->GetCategoryPage()->getParent(), m_base) << "parked on the back stage";

    // The candidates are still waiting at this point, so both conditions hold and the order of
    // precedence decides.
    ASSERT_TRUE(Start(Search()));
    m_base->OnShow();
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateSearching) << "a running search wins";
}

TEST_F(PlayerBaseTest, ASearchRunsOnTheGameClockFromTheCategoryPageToItsCandidates)
{
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    CSelectCategoryLayer* page = m_base->GetCategoryPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCategory(), 0);
    EXPECT_TRUE(page->GetArrow(0)->isVisible());
    EXPECT_FALSE(page->GetArrow(1)->isVisible());
    EXPECT_FALSE(page->GetCategoryButton(0)->isEnabled()) << "the chosen category's button is off";
    EXPECT_TRUE(page->GetCategoryButton(1)->isEnabled());
    // The page must point at the building's own task, since the progress page later follows that
    // same object.
    EXPECT_EQ(page->GetSearchTask(), Search());
    EXPECT_TRUE(page->GetPromoteButton()->isEnabled());
    EXPECT_EQ(page->GetPriceLabel()->getString(), "5");

    ASSERT_TRUE(Press(page->GetPromoteButton()));
    Step(30);
    ASSERT_TRUE(Search()->IsRunning());
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateSearching);
    CFindingPlayers* progress = m_base->GetFindingPage();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetTask(), Search());
    EXPECT_TRUE(progress->GetSpeedUp()->isVisible());

    // 0.30 of the search: the first quarter lit, the second at its first state, no more.
    Seconds(360);
    // 360 of 1200 seconds is 0.30. That is 1.2 of the first quarter, so state 4, and 0.2 of the
    // second, so state 1; the last two have not begun.
    EXPECT_EQ(progress->GetArrows(0)->GetState(), 4);
    EXPECT_EQ(progress->GetArrows(1)->GetState(), 1);
    EXPECT_EQ(progress->GetArrows(2)->GetState(), 0);
    EXPECT_EQ(progress->GetArrows(3)->GetState(), 0);
    EXPECT_EQ(progress->GetProgressLabel()->getString(), Localized("##IDS_MERCADO_ESTADO_2##"));

    // 838 more seconds bring the search to 1198 of 1200, exactly where the speed-up has to
    // disappear.
    Seconds(1200 - 360 - 2);
    EXPECT_FALSE(progress->GetSpeedUp()->isVisible()) << "the speed-up goes in the last 2 seconds";
    // Runs 2 seconds past the end, so the task can finish and the page can change.
    Seconds(4);
    EXPECT_FALSE(Search()->IsRunning());
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateHiring);
    ASSERT_NE(m_base->GetHirePage(), nullptr);
    EXPECT_EQ(m_base->GetHirePage()->GetCandidates().size(), Player().GetPlayerBaseCards().size());
    // Without this the size comparison above would also hold for two empty lists.
    EXPECT_FALSE(Player().GetPlayerBaseCards().empty());
}

TEST_F(PlayerBaseTest, AnInstantSearchWaitsBehindItsPopupUntilItsCandidatesAreThere)
{
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    CSelectCategoryLayer* page = m_base->GetCategoryPage();
    ASSERT_NE(page, nullptr);
    Player().AddItems(101, 100, -1, "");
    ASSERT_TRUE(Press(page->GetBuyButton()));
    Step(30);
    // Even an instant search runs as a task for a moment, and that gap is what the wait popup
    // covers.
    ASSERT_TRUE(Search()->IsRunning());
    ASSERT_NE(CWaitPopup::ms_pInstance, nullptr) << "the wait popup shows while the instant search runs";
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateCategory) << "no progress page for an instant search";
    // Far less than the 1200 seconds of a normal search, so ending within it shows that the
    // instant way was taken.
    Seconds(3);
    EXPECT_FALSE(Search()->IsRunning());
    EXPECT_EQ(CWaitPopup::ms_pInstance, nullptr);
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateHiring);
    EXPECT_FALSE(Player().GetPlayerBaseCards().empty());
}

TEST_F(PlayerBaseTest, CoinsShortOfASearchAreBoughtFirstAndOnlyABuyStartsIt)
{
    // The call takes a difference, so this lands on exactly 1000: a balance of 100000 gets -99000.
    // With a price of 1500 the player is 500 short.
    Player().AddCoins(1000 - Player().GetItemAmount(100), -1, "");
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    CSelectCategoryLayer* page = m_base->GetCategoryPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRequisites()->GetMissingItems().count(100), 1u) << "the search costs 1500";
    ASSERT_TRUE(Press(page->GetPromoteButton()));
    Step(30);
    ASSERT_NE(Top<CBuyResourcesPopUp>(), nullptr);
    EXPECT_FALSE(Search()->IsRunning()) << "nothing starts before the coins are bought";
    // Answers the popup as closed without a purchase, which must leave the search alone.
    CBuyResourcesPopUp::ms_lResult.ResolveWithResult(false, false, -1);
    Step(2);
    EXPECT_FALSE(Search()->IsRunning()) << "closed without buying";
    // Makes up the missing 500 by hand, as no real purchase runs here. The callback then gets a
    // successful result of its own, since the popup's was already used for the refusal.
    Player().AddCoins(500, -1, "");
    TVexaLatentResult<bool> bought;
    bought.Init();
    bought.ResolveWithResult(true, true);
    page->OnBuyResourcesCB(&bought);
    Step(30);
    EXPECT_TRUE(Search()->IsRunning());
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateSearching);
}

TEST_F(PlayerBaseTest, ACategoryWithoutASearchIsRefusedWithAPopup)
{
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    CSelectCategoryLayer* page = m_base->GetCategoryPage();
    // Guards the precondition: if the office offered more searches, category 3 might have one and
    // the refusal would not be reached.
    ASSERT_EQ(page->GetSearchDefs().size(), 1u) << "the fixture's office searches one category";
    ASSERT_TRUE(Press(page->GetCategoryButton(3)));
    EXPECT_EQ(page->GetCategory(), 3);
    EXPECT_EQ(page->GetSearchTask(), nullptr);
    EXPECT_FALSE(page->GetPromoteButton()->isEnabled());
    testsupport::LogCapture log;
    // The button is disabled and a tap would not get through, so the handler is called directly to
    // reach its own check.
    page->OnPromote(nullptr, 0);
    Step(30);
    EXPECT_TRUE(log.Contains("CSelectCategoryLayer: no search task for card category 3"));
    EXPECT_NE(Top<CBasicPopup>(), nullptr);
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateCategory);
}

TEST_F(PlayerBaseTest, AnAccelerationThatLeavesNoTimeEndsTheSearchWhenItsPopupCloses)
{
    StartWorld();
    // Started before the tab is shown, so the tab opens straight on the progress page.
    ASSERT_TRUE(Start(Search()));
    ASSERT_NE(Show(), nullptr);
    CFindingPlayers* progress = m_base->GetFindingPage();
    ASSERT_NE(progress, nullptr);
    progress->OnSpeedUp(nullptr, 0);
    Step(30);
    ASSERT_TRUE(progress->IsPopupPending());
    // The search ends while the popup is open: the page waits for the popup.
    FinishNow(Search());
    Step(2);
    // The task is over, yet the page may not change under an open popup; the pending flag holds it
    // back.
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateSearching);
    TVexaLatentResult<bool> closed;
    closed.Init();
    closed.ResolveWithResult(false, false, -1);
    // The result says that nothing was bought, so it is the closing that lets the page move on.
    // The state is read without a step, so the change happens inside this call.
    progress->OnClosePopup(&closed);
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateHiring);
}

// ---------------------------------------------------------------- candidates

TEST_F(PlayerBaseTest, ACandidateWithoutAHireTaskIsOnlyBoughtAtItsOfferPrice)
{
    Candidates({{3006, 0}});
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    CHirePlayerLayer* page = m_base->GetHirePage();
    ASSERT_NE(page, nullptr);
    // The page picks a candidate by itself; hire, buy and price refer to the selected one.
    ASSERT_NE(page->GetSelected(), nullptr);
    EXPECT_FALSE(page->GetHireButton()->isVisible());
    EXPECT_TRUE(page->GetBuyButton()->isVisible());
    // The expected price comes from the card's definition, so the test follows the data if the
    // price changes.
    EXPECT_EQ(page->GetPriceLabel()->getString(), std::to_string(Def<CCardDef>(3006)->GetOfferPrice()));
    CRequisitesList* list = page->GetList(3006);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetInfoText(), Localized("##IDS_LAB_TRADE_PREMIUM_PURCHASE##"));
    Player().AddItems(101, 1000, -1, "");
    page->OnBuy(nullptr, 0);
    // The pick-up and the hire effect run on frames.
    Step(600);
    EXPECT_NE(Player().GetCard(3006), nullptr) << "bought";
    // Buying one candidate ends the whole search, so the list is emptied and not just shortened.
    EXPECT_TRUE(Player().GetPlayerBaseCards().empty()) << "the search ended with the purchase";
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateCategory);
}

TEST_F(PlayerBaseTest, ACandidateTheClubHasAsksBeforeItIsHired)
{
    // Puts the same card into the club first, so that candidate 3001 is one the player already
    // has.
    ASSERT_NE(Player().AddCard(3001, false), nullptr);
    Candidates({{3001, kSignBasic}});
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    CHirePlayerLayer* page = m_base->GetHirePage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetHireButton()->isVisible());
    EXPECT_FALSE(page->GetBuyButton()->isVisible());
    // Opened before the press and kept over the answer, so one capture shows both the silence
    // before it and the hire after it.
    testsupport::LogCapture log;
    ASSERT_TRUE(Press(page->GetHireButton()));
    Step(30);
    EXPECT_FALSE(log.Contains("CHirePlayerLayer: hiring card")) << "not before the answer";
    ConfirmAction();
    EXPECT_TRUE(log.Contains("CHirePlayerLayer: hiring card 3001"));
    // The hire runs as the candidate's own task in the scouting building, next to the search.
    EXPECT_TRUE(m_scouting->GetTaskDataById(kSignBasic)->IsRunning());
    Step(600);
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateCategory) << "after the pick-up and the hire effect";
}

TEST_F(PlayerBaseTest, AFailedHireShowsTheErrorAndKeepsTheCandidates)
{
    Candidates({{3001, kSignBasic}});
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    CHirePlayerLayer* page = m_base->GetHirePage();
    ASSERT_NE(page, nullptr);
    // A failed result made here and passed to the page's callback, so no real hire has to go
    // wrong.
    CVexaLatentResult failed;
    failed.Init();
    failed.Resolve(false, 500);
    page->OnPromoteFinished(&failed);
    Step(30);
    bool shown = false;
    // The error popup is looked for among the children of the scene's second top node. When there
    // is no such node the loop gets an empty list and the check below fails plainly.
    kengine::Node* over = m_scene->GetSecondTopNode();
    for (kengine::Node* child : over != nullptr ? over->getChildren() : std::vector<kengine::Node*>())
        shown = shown || dynamic_cast<CErrorPopup*>(child) != nullptr;
    EXPECT_TRUE(shown) << "the error popup";
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateHiring);
    EXPECT_EQ(page->GetCandidates().size(), 1u);
}

TEST_F(PlayerBaseTest, DismissingTheCandidatesReturnsToTheCategoryPage)
{
    // One candidate of each kind, so dismissing is shown to clear both.
    Candidates({{3001, kSignBasic}, {3006, 0}});
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    CHirePlayerLayer* page = m_base->GetHirePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCandidates().size(), 2u);
    ASSERT_TRUE(Press(page->GetCancelButton()));
    Step(30);
    ConfirmAction();
    EXPECT_TRUE(Player().GetPlayerBaseCards().empty());
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateCategory);
}

TEST_F(PlayerBaseTest, TheOfferASearchFoundOpensOnceOverItsCandidates)
{
    Candidates({{3001, kSignBasic}}, 3006);
    // The notice is kept apart from the card itself: it says that the offer has yet to be shown,
    // and opening the popup uses it up.
    Player().SetOfferNotice(true);
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    ASSERT_EQ(m_base->GetState(), CPlayerBase::eStateHiring);
    auto* popup = Top<CCardOfferPopup>();
    ASSERT_NE(popup, nullptr) << "the offer opens over the candidates page";
    ASSERT_NE(popup->GetCard(), nullptr);
    // Compared by pointer: the popup must show the player's own offer card, not a copy made from
    // the same definition.
    EXPECT_EQ(popup->GetCard()->GetCardData(), Player().GetOfferCard());
    EXPECT_EQ(popup->GetCard()->GetCardData()->GetDefID(), 3006);
    EXPECT_FALSE(Player().HasOfferNotice());
    popup->ClosePopup();
    Step(30);
    ASSERT_EQ(Top<CCardOfferPopup>(), nullptr);

    // The offer is still there, its notice is not: showing the tab again opens nothing.
    m_base->SetState(CPlayerBase::eStateCategory);
    m_base->OnShow();
    Step(30);
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateHiring);
    EXPECT_EQ(Top<CCardOfferPopup>(), nullptr);
    EXPECT_NE(Player().GetOfferCard(), nullptr);
}

TEST_F(PlayerBaseTest, AnOfferNoticeWithoutItsCardOpensNothingAndIsCleared)
{
    Candidates({{3001, kSignBasic}});
    // No offer definition was passed to Candidates, so the notice stands alone without a card to
    // show.
    Player().SetOfferNotice(true);
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    ASSERT_EQ(m_base->GetState(), CPlayerBase::eStateHiring);
    EXPECT_EQ(Top<CCardOfferPopup>(), nullptr);
    // A notice left set could open a popup later for an offer it was not meant for, so it must go
    // even when nothing was shown.
    EXPECT_FALSE(Player().HasOfferNotice());
}

TEST_F(PlayerBaseTest, AReloadInTheMiddleOfASearchOpensOnItsProgress)
{
    StartWorld();
    ASSERT_TRUE(Start(Search()));
    // 100 of 1200 seconds, so the search is well under way and far from its end when the reload
    // comes.
    Seconds(100);
    // The plot number survives the reload while the data objects are replaced, so it serves to
    // find the same building again.
    const int plot = m_scouting->GetPlot();
    // The world was made from the old data, so it ends before that is reloaded. The flag is
    // cleared along with it, or a failure before the next StartWorld would make TearDown end the
    // world twice.
    m_world.End();
    m_worldUp = false;
    CCityData& city = ReloadCity();
    // Set to null first, so that a building not found again stops the test at the assert instead
    // of leaving an old pointer in use.
    m_scouting = nullptr;
    for (CBuildingData* building : city.GetBuildings())
        if (building->GetPlot() == plot)
            m_scouting = building;
    ASSERT_NE(m_scouting, nullptr);
    StartWorld();
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(m_base->GetState(), CPlayerBase::eStateSearching);
    ASSERT_NE(m_base->GetFindingPage(), nullptr);
    // Search() now goes through the new building, so this shows that the page follows the reloaded
    // task.
    EXPECT_EQ(m_base->GetFindingPage()->GetTask(), Search());
}
} // namespace

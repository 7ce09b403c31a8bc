// The pack opening screen over a game whose saves answer: its states with a scripted tear on the
// stepped clock, the torn top's turn by the edge the tear began at, a pack left unopened, and a
// pack the locker does not hold; the back bar held during a tutorial until the last swipe; a
// safety box opened with its reveal; the album's page arithmetic and swipe test.
#include "ScreenDataTest.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/TearableNode.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/cards/CardAlbum.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardFlowSlots.h"
#include "view/screens/cards/OpenCardPackLayer.h"
#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/shop/ShopSlots.h"
#include "view/screens/shop/SafetyBoxes.h"

#include "content/BoxDefs.h"
#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "logic/TutorialMgr.h"
#include "system/core/GameTimeMgr.h"
#include "support/TablesContent.h"

#include "kengine/FilledPolygon.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{
using testsupport::AppendRows;

// Runs the pack opening screen, the safety box popup and the card album frame by frame over a
// fixture player and world. A test puts a pack or box into the locker, opens a layer, sends
// touches or calls its handlers, and lets Settle carry the scene, the clock and the saves forward
// before it reads the result. Ownership is read from m_player, while the cards still marked as new
// come from m_facade. Layer and popup pointers are read only while that layer is open; after a
// close or pop the tests look at the player's data or at the stack.
class PackOpeningTest : public datatest::ScreenDataTest
{
protected:
    // Pack 5011 draws card 3010 twice; boxes 8402 (two extras of five), 8404 (no fixed items) and
    // 8406 (twelve fixed items, more than the popup's list shows).
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> fixture =
            testsupport::ReadFixtureTables("data/player", {"ShopPackDefs.json", "DeckDefs.json", "SafetyBoxes.json"});
        std::map<std::string, std::string> tables;
        // The row's objectId leads to a deck: 5011 names 6003, which the next table adds. Both
        // rows are needed, since a pack without its deck would have no cards to draw.
        tables["ShopPackDefs.json"] = AppendRows(fixture["ShopPackDefs.json"], R"(
  {"ID": 5011, "label": "twice_pack", "category": 8, "objectId": 6003, "quantity": 1, "price": 5.0, "currencyType": 2})");
        // The fixed list 3010,3010,3006 gives three cards but only two different ones. That is why
        // the tests expect the copy total to rise by 3 while the drawn cards and the new-card
        // marks number 2.
        tables["DeckDefs.json"] = AppendRows(fixture["DeckDefs.json"], R"(
  {"ID": 6003, "label": "twice_deck", "category": 8, "fixedCards": "3010,3010,3006", "varCardGroups": ""})");
        // The album orders each category by card number; a missing card costs 20 premium.
        std::string cards = testsupport::ReadFixtureTables("data/player", {"CardDefs.json"})["CardDefs.json"];
        // The number is the id less 3000, so 3001 becomes 1 and 3016 becomes 16. An id in this
        // range that the fixture lacks is passed over by the npos test.
        for (int id = 3001; id <= 3016; ++id)
        {
            // The closing comma is part of the key, so a longer id that merely begins with the
            // same digits cannot match, and the new fields can follow it directly inside the same
            // row.
            const std::string key = "\"ID\": " + std::to_string(id) + ",";
            const std::size_t at = cards.find(key);
            if (at != std::string::npos)
                cards.insert(at + key.size(), " \"number\": " + std::to_string(id - 3000) + ", \"premium\": 20,");
        }
        tables["CardDefs.json"] = cards;
        tables["SafetyBoxes.json"] = AppendRows(fixture["SafetyBoxes.json"], R"(
  {"ID": 8402, "label": "steel", "category": 10, "objectId": 100, "quantity": 1, "price": 5.0, "currencyType": 2, "nExtra": 2, "items": [[100, 50], [102, 1]], "extraItems": [[120, 1], [132, 1], [137, 1], [127, 1], [101, 1]]},
  {"ID": 8404, "label": "lucky", "category": 10, "objectId": 100, "quantity": 1, "price": 5.0, "currencyType": 2, "nExtra": 1, "items": [], "extraItems": [[120, 1]]},
  {"ID": 8406, "label": "long", "category": 10, "objectId": 100, "quantity": 1, "price": 5.0, "currencyType": 2, "nExtra": 2, "items": [[100, 1], [100, 2], [100, 3], [100, 4], [100, 5], [100, 6], [100, 7], [100, 8], [100, 9], [100, 10], [100, 11], [100, 12]], "extraItems": [[120, 1], [137, 1]]})");
        return tables;
    }
    void SetUp() override
    {
        // The base fixture comes first because the city, the player and the world data used below
        // are reached through it. The clock is already running when the city and the world are
        // built.
        datatest::ScreenDataTest::SetUp();
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
        NewCity();
        m_player = &Player();
        m_world = std::make_unique<CGameWorld>();
        // The asserts end SetUp early on failure, so m_facade is not read from a world that did
        // not initialise.
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_facade = m_world->GetPlayer();
        ASSERT_NE(m_facade, nullptr);
        // The event table is static and the link carries this fixture's address, so the link has
        // to be undone before the fixture goes away.
        m_packOpened.Link(CSceneLayer::m_events[CSceneLayer::TTutoEvents::ePackOpened], this, &PackOpeningTest::OnOpened);
    }
    void TearDown() override
    {
        // Teardown runs against the order of SetUp: the event link, the screen, the world, the
        // clock, then the base. With the link gone first, nothing that happens while the screen
        // stops can reach OnOpened.
        m_packOpened.Unlink();
        m_screen.Stop();
        m_world.reset();
        m_clock.End();
        datatest::ScreenDataTest::TearDown();
    }
    void OnOpened(kengine::Node*) { ++m_opened; }
    // Advances one frame per turn: the scene steps, the clock moves by the same fixed step, then
    // waiting saves are answered. Because answers come last, a save requested during a frame is
    // answered by that frame's end and its effect can show from the next one. Code that waits on a
    // save therefore needs at least one Settle frame after the touch or call that started it.
    void Settle(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kengine::TestDriver::kFrameStep);
            m_saves.Answer();
        }
    }
    // Sums the copy counters rather than counting the entries, so a second copy of a card already
    // owned still raises the total.
    int Copies() const
    {
        int total = 0;
        for (const auto& card : m_player->GetCards())
            total += card.second->GetCopyCounter();
        return total;
    }
    // Returns how many of the pack are in the locker under category 8, the category given to the
    // pack rows above. A missing category map and a missing pack both count as 0; the iterator
    // made for a null map is never compared, as the null test comes first.
    int Held(int pack) const
    {
        const std::map<int, int>* packs = m_player->GetLockerPacksByCategory(8);
        const auto found = packs != nullptr ? packs->find(pack) : std::map<int, int>::const_iterator();
        return packs != nullptr && found != packs->end() ? found->second : 0;
    }
    // Opens the pack screen from the definition alone; the locker is not consulted here, which
    // lets a test open a pack the player does not hold. The caller must add the pack first if the
    // opening is meant to succeed.
    COpenCardPackLayer* Open(int pack)
    {
        COpenCardPackLayer::SOCPInitInfo info;
        info.pack = Def<CShopPackDef>(pack);
        COpenCardPackLayer* layer = COpenCardPackLayer::OpenLayer(info);
        // The push, the cards drawn in advance, then the pack's entry.
        Settle(150);
        return layer;
    }
    // A finger from (x, height) of the wrapper across it by dx, lifted after `moves` moves.
    void Tear(COpenCardPackLayer* layer, float x, float dx, int moves, bool lift = true)
    {
        CTearableNode* pack = layer->GetPackContainer();
        const float y = pack->getContentSize().height * 0.5f;
        kengine::Point at = pack->convertToWorldSpace(kengine::Point(x, y));
        kengine::TestDriver::touchDown(at);
        for (int i = 0; i < moves; ++i)
        {
            at.x += dx;
            kengine::TestDriver::touchMove(at);
        }
        if (lift)
            kengine::TestDriver::touchUp(at);
    }

    CGameTimeMgr m_clock;
    // Borrowed from the base fixture; the world below is owned here and m_facade points into it,
    // so both are good only until TearDown.
    CGamePlayerData* m_player = nullptr;
    std::unique_ptr<CGameWorld> m_world;
    CGamePlayer* m_facade = nullptr;
    TVexaEvent<kengine::Node>::TLink m_packOpened;
    // Counts ePackOpened events, so a test can tell one opening from none and from a repeated one.
    int m_opened = 0;
};

TEST_F(PackOpeningTest, ATearFromTheLeftOpensThePackShowsACardDrawnTwiceOnceAndEndsInTheCardsState)
{
    // The pack is added before the copies are counted, so the later difference comes from the
    // cards alone.
    m_player->AddPack(Def<CShopPackDef>(5011), 1);
    const int copies = Copies();
    COpenCardPackLayer* layer = Open(5011);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetState(), COpenCardPackLayer::eStateReady);
    EXPECT_EQ(layer->GetDrawnCards().size(), 2u) << "3010 drawn twice is shown once";
    EXPECT_EQ(Copies(), copies) << "nothing is added before the tear";
    // Lifting the finger mid-tear finishes the tear at once.
    Tear(layer, 10, 15, 3);
    Settle(2);
    // Two frames after the lift the pack is gone and the cards are added, though the state is
    // still opening. The exchange therefore does not wait for the animation, and leaving during it
    // could not bring the pack back.
    EXPECT_EQ(Held(5011), 0);
    EXPECT_EQ(Copies(), copies + 3);
    EXPECT_EQ(layer->GetState(), COpenCardPackLayer::eStateOpening);
    Settle(200);
    EXPECT_EQ(layer->GetState(), COpenCardPackLayer::eStateShown);
    ASSERT_NE(layer->GetPackContainer()->GetUpperPiece(), nullptr);
    // A tear begun at the left edge turns the top by +10 degrees; the test from the right edge
    // expects -20, so both the sign and the size depend on the side.
    EXPECT_FLOAT_EQ(layer->GetPackContainer()->GetUpperPiece()->getRotation(), 10.0f);
    EXPECT_TRUE(layer->GetCardFlow()->IsEnabled());
    // Two ids for three copies: the marks are kept per card, so the double 3010 counts once.
    EXPECT_EQ(m_facade->GetPendingNewCards().ids.size(), 2u);
    EXPECT_EQ(m_opened, 1);
}

TEST_F(PackOpeningTest, ATearFromTheRightTurnsTheTopTheOtherWay)
{
    m_player->AddPack(Def<CShopPackDef>(5011), 1);
    COpenCardPackLayer* layer = Open(5011);
    ASSERT_NE(layer, nullptr);
    const float width = layer->GetPackContainer()->getContentSize().width;
    // Begins 10 points inside the right edge and travels 30 times 15, or 450 points, to the left.
    // This is the mirror of the left tear, but carried much further before the finger lifts.
    Tear(layer, width - 10, -15, 30);
    Settle(200);
    ASSERT_EQ(layer->GetState(), COpenCardPackLayer::eStateShown);
    EXPECT_FLOAT_EQ(layer->GetPackContainer()->GetUpperPiece()->getRotation(), -20.0f);
}

TEST_F(PackOpeningTest, LeavingBeforeTheTearLeavesThePackUnopened)
{
    m_player->AddPack(Def<CShopPackDef>(5011), 1);
    const int copies = Copies();
    COpenCardPackLayer* layer = Open(5011);
    ASSERT_NE(layer, nullptr);
    // A touch in the middle of the wrapper tears nothing.
    Tear(layer, layer->GetPackContainer()->getContentSize().width * 0.5f, 5, 3);
    Settle(2);
    EXPECT_EQ(layer->GetState(), COpenCardPackLayer::eStateReady);
    // The layer must not be touched after this pop, so the checks that follow read the locker, the
    // copies and the marks instead.
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Settle(60);
    EXPECT_EQ(Held(5011), 1);
    EXPECT_EQ(Copies(), copies);
    EXPECT_TRUE(m_facade->GetPendingNewCards().ids.empty());
}

// A pack the locker does not hold is not opened: no card is presented as won.
TEST_F(PackOpeningTest, APackNotHeldShowsTheErrorAndGivesNothing)
{
    const int copies = Copies();
    // No AddPack comes before this. The screen still reaches its ready state with cards drawn in
    // advance, so the refusal can only come once the tear asks for the pack.
    COpenCardPackLayer* layer = Open(5011);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetState(), COpenCardPackLayer::eStateReady);
    Tear(layer, 10, 15, 30);
    Settle(200);
    EXPECT_TRUE(layer->IsOpenFailed());
    EXPECT_EQ(Copies(), copies);
    // The cards drawn in advance are dropped again on failure; keeping them would let the screen
    // show cards the player never received.
    EXPECT_TRUE(layer->GetDrawnCards().empty());
    EXPECT_TRUE(m_facade->GetPendingNewCards().ids.empty());
    EXPECT_EQ(m_opened, 0);
}

TEST_F(PackOpeningTest, OpeningABoxRevealsItsItemsThenExactlyItsDrawnExtras)
{
    struct SCase
    {
        int box;
        std::size_t extras;
        int rows;
    };
    // Rows add up as one, the fixed items, one more, then the drawn extras. Box 8402 gives 1 + 2 +
    // 1 + 2 = 6; box 8404 has no fixed items and gives 1 + 0 + 1 + 1 = 3, so the two single rows
    // stay even when the fixed part is empty.
    const SCase cases[] = {{8402, 2, 1 + 2 + 1 + 2}, {8404, 1, 1 + 1 + 1}};
    for (const SCase& c : cases)
    {
        m_player->AddPack(Def<CShopPackDef>(c.box), 1);
        CSafetyBoxInfoPopup* popup = CSafetyBoxInfoPopup::Open(Def<CSafetyBoxDef>(c.box), false);
        ASSERT_NE(popup, nullptr) << c.box;
        // Read before any frame has run: the button has to be disabled from the start, not just
        // once the reveal begins, and is enabled again when the reveal is done.
        EXPECT_FALSE(popup->GetButton()->GetButton()->isEnabled()) << c.box;
        Settle(200);
        EXPECT_TRUE(popup->IsRevealDone()) << c.box;
        EXPECT_TRUE(popup->GetButton()->GetButton()->isEnabled()) << c.box;
        EXPECT_EQ(popup->GetDrawnExtras().size(), c.extras) << c.box;
        EXPECT_EQ(popup->GetList()->GetScrollList()->GetNumElements(), c.rows) << c.box;
        // Category 10 is the boxes' category. Once the last box leaves, either the whole map or
        // just this entry may be missing, and both count as gone.
        const std::map<int, int>* boxes = m_player->GetLockerPacksByCategory(10);
        EXPECT_TRUE(boxes == nullptr || boxes->count(c.box) == 0) << "the box left the locker";
        popup->OnClose();
        // Lets the popup finish closing so the next box opens without it.
        Settle(30);
    }
}

// A reveal longer than the list's view brings each drawn extra into view before it plays: the
// list ends scrolled to the newest rows.
TEST_F(PackOpeningTest, ALongRevealScrollsEachExtraIntoViewBeforeItPlays)
{
    m_player->AddPack(Def<CShopPackDef>(8406), 1);
    CSafetyBoxInfoPopup* popup = CSafetyBoxInfoPopup::Open(Def<CSafetyBoxDef>(8406), false);
    ASSERT_NE(popup, nullptr);
    // Sixteen rows need a longer wait than the 200 frames given to the short boxes.
    Settle(600);
    ASSERT_TRUE(popup->IsRevealDone());
    CScrollList* scroll = popup->GetList()->GetScrollList();
    ASSERT_EQ(scroll->GetNumElements(), 1 + 12 + 1 + 2);
    // Without an overflow the offset checked next would be zero with no scrolling at all, and the
    // test would prove nothing.
    ASSERT_GT(scroll->GetContentLength(), scroll->getViewSize().height) << "the rows overflow the view";
    EXPECT_FLOAT_EQ(scroll->getContainer()->getPosition().y, 0.0f);
    // The list keeps its newest rows first; rows outside the view are not drawn.
    for (int i = 0; i < 2; ++i)
    {
        auto* extra = dynamic_cast<CSafetyBoxInfoPopupSlot*>(scroll->GetElement(i));
        ASSERT_NE(extra, nullptr) << i;
        EXPECT_EQ(popup->GetDrawnExtras().count(extra->GetItemId()), 1u) << i;
        EXPECT_TRUE(extra->isVisible()) << "drawn extra " << extra->GetItemId() << " is in view";
    }
    popup->OnClose();
    Settle(30);
}

// The fixture's cards make five album pages (basic, bronze, silver, an empty gold page, diamond)
// and one prize page.
TEST_F(PackOpeningTest, TheAlbumPagesOnToThePrizesAndBackAndSellsOnlySpareCopies)
{
    CCardAlbum* album = CCardAlbum::Open();
    ASSERT_NE(album, nullptr);
    Settle(60);
    ASSERT_EQ(album->GetNumAlbumPages(), 5);
    ASSERT_EQ(album->GetNumPrizePages(), 1);
    // Four steps lead from page 0 to page 4, the last album page; the empty gold page is counted
    // as a step like the others. The fifth call crosses over to the prizes.
    for (int i = 0; i < 4; ++i)
        album->OnNextPage();
    EXPECT_EQ(album->GetCurrentPage(), 4);
    album->OnNextPage();
    EXPECT_TRUE(album->IsShowingPrizes());
    EXPECT_EQ(album->GetCurrentTab(), CCardAlbumTab::ePrizes);
    EXPECT_EQ(album->GetCurrentPrizePage(), 0);
    album->OnPrevPage();
    EXPECT_FALSE(album->IsShowingPrizes());
    EXPECT_EQ(album->GetCurrentTab(), CCardAlbumTab::eDiamond);
    // Stepping back from the first prize page returns to the last album page, not to the first
    // one.
    EXPECT_EQ(album->GetCurrentPage(), 4);

    // An owned basic card lifted: selling is offered only for a spare copy.
    album->OnTabSelected(CCardAlbumTab::eBasic);
    int owned = -1;
    // Looks for the first slot with a visible, uncovered card of exactly one copy. The extra
    // condition on owned ends the loop at the first match, and -1 is left if there is none.
    for (int i = 0; i < CCardAlbum::kCardsPerPage && owned < 0; ++i)
    {
        CCardFlowCard* view = album->GetCardSlot(i).view;
        if (view != nullptr && view->isVisible() && !view->IsHidden() && view->GetCard() != nullptr &&
            view->GetCard()->GetCardData()->GetCopyCounter() == 1)
            owned = i;
    }
    ASSERT_GE(owned, 0);
    const kengine::Point at = kengine::TestDriver::worldCenter(album->GetCardSlot(owned).view);
    // Down and up at one point make a tap, which lifts the card out of its slot. The second tap,
    // at a fixed point away from the card, puts it back.
    kengine::TestDriver::touchDown(at);
    kengine::TestDriver::touchUp(at);
    Settle(90);
    ASSERT_EQ(album->GetState(), CCardAlbum::eLifted);
    EXPECT_FALSE(album->GetSellButton()->isEnabled()) << "one copy only";
    kengine::TestDriver::touchDown(kengine::Point(160, 470));
    kengine::TestDriver::touchUp(kengine::Point(160, 470));
    Settle(90);
    EXPECT_EQ(album->GetState(), CCardAlbum::eIdle);
}

// A missing card the premium currency does not cover opens the premium shop, one at a time.
TEST_F(PackOpeningTest, AMissingCardWithoutThePremiumOpensThePremiumShop)
{
    CCardAlbum* album = CCardAlbum::Open();
    ASSERT_NE(album, nullptr);
    Settle(60);
    int missing = -1;
    // The missing value is a slot index on the current page, not a card id. Both loops stop at the
    // first match, so the album is left on the page to which that index belongs.
    for (int page = 0; page < album->GetNumAlbumPages() && missing < 0; ++page)
    {
        album->_GotoAlbumPage(page, true);
        for (int i = 0; i < CCardAlbum::kCardsPerPage && missing < 0; ++i)
            if (album->GetCardSlot(i).view != nullptr && album->GetCardSlot(i).view->isVisible() &&
                album->GetCardSlot(i).view->GetCard() == nullptr)
                missing = i;
    }
    ASSERT_GE(missing, 0);
    const int owned = album->GetOwnedCount();
    // Taking away the whole balance leaves 0, below the price of 20 that ExtraTables gives each
    // card, so buying has to turn to the shop.
    m_player->AddPremiumCoins(-m_player->GetPremium(), -1, "");
    album->_PullUpSlotCard(missing);
    Settle(60);
    ASSERT_EQ(album->GetState(), CCardAlbum::eLifted);
    album->OnBuyCard();
    Settle(10);
    auto* shop = dynamic_cast<CPremiumShopPopUp*>(m_scene->GetCurrentLayer());
    ASSERT_NE(shop, nullptr) << "the premium shop opened";
    EXPECT_TRUE(CPremiumShopPopUp::IsOpen());
    // A second request while the shop is open returns null instead of stacking another one.
    EXPECT_EQ(CPremiumShopPopUp::AddPremiumShopPopUp(), nullptr) << "one at a time";
    shop->OnClose();
    Settle(30);
    EXPECT_EQ(album->GetState(), CCardAlbum::eLifted) << "nothing bought";
    EXPECT_EQ(album->GetOwnedCount(), owned);
}

TEST(CardAlbumPages, CategoriesPageByNineAndPrizesByTwelve)
{
    struct SCase
    {
        int entries;
        int pages;
        int lastBegin;
        int lastEnd;
    };
    const SCase cases[] = {{0, 1, 0, 0}, {1, 1, 0, 1}, {9, 1, 0, 9}, {10, 2, 9, 10}, {18, 2, 9, 18}, {19, 3, 18, 19}};
    for (const SCase& c : cases)
    {
        CCardAlbum::SAlbumCategory category;
        // The category starts at page 4 to show that page numbers count across the whole album,
        // not from the category's own start. With 19 entries there are 3 pages, so the last is
        // page 6; it begins at (6 - 4) * 9 = 18 and ends at 19, the end being exclusive. An empty
        // category still has one page, with the range 0 to 0.
        category.firstPage = 4;
        for (int i = 0; i < c.entries; ++i)
            category.cards[i + 1] = CCardAlbum::SCardInfo();
        EXPECT_EQ(category.GetNumPages(), c.pages) << c.entries;
        EXPECT_EQ(category.PageBegin(4 + c.pages - 1), c.lastBegin) << c.entries;
        EXPECT_EQ(category.PageEnd(4 + c.pages - 1), c.lastEnd) << c.entries;
    }
    // Unlike a category, an empty prize list has no page at all. Twelve prizes still fit on one
    // page and the thirteenth starts a second.
    const int prizes[][2] = {{0, 0}, {1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}};
    for (const auto& p : prizes)
        EXPECT_EQ(CCardAlbum::PrizePages(p[0]), p[1]) << p[0];
}

TEST(CardAlbumSwipe, NeedsFiftyPointsAndAFlatEnoughLine)
{
    struct SCase
    {
        float dx;
        float dy;
        bool swipe;
    };
    // |unit x| >= 0.5235987755982988: at 60 points long, dx 31.5 passes and 31.4 does not.
    const SCase cases[] = {{-49.9f, 0, false}, {50, 0, true}, {-80, 0, true}, {0, 80, false},
                           {31.5f, 51.0f, true}, {31.3f, 51.1f, false}, {-40, -30, true}};
    for (const SCase& c : cases)
        EXPECT_EQ(CCardAlbum::_TestSwipe(kengine::Point(100 + c.dx, 200 + c.dy), kengine::Point(100, 200)), c.swipe)
            << c.dx << ", " << c.dy;
}
// The pack's tile stands in the wrapper in place of the picture; the store button waits for the
// stack's last card; storing picks the cards up and leaves the screen a second later.
TEST_F(PackOpeningTest, TheStoreButtonComesAfterTheLastSwipeAndLeavesASecondLater)
{
    m_player->AddPack(Def<CShopPackDef>(5011), 1);
    COpenCardPackLayer* layer = Open(5011);
    ASSERT_NE(layer, nullptr);
    // The wrapper holds what it tears under a content node of its own.
    std::function<int(kengine::Node*)> tiles = [&tiles](kengine::Node* node)
    {
        int count = dynamic_cast<CCardPack*>(node) != nullptr ? 1 : 0;
        for (kengine::Node* child : node->getChildren())
            count += tiles(child);
        return count;
    };
    EXPECT_EQ(tiles(layer->GetPackContainer()), 1);
    EXPECT_EQ(kengine::TestDriver::findByName(layer, "packImage"), nullptr);
    Tear(layer, 10, 15, 3);
    Settle(200);
    ASSERT_EQ(layer->GetState(), COpenCardPackLayer::eStateShown);
    CCardFlowSlotGroup* stack = layer->GetCardFlow()->GetList()->GetGroupSlot();
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->GetCardViews().size(), 2u);
    EXPECT_FALSE(layer->GetStoreButton()->isVisible());
    stack->Swipe();
    Settle(90);
    // The group slot must still exist here, since the same stack pointer is swiped once more.
    // After that swipe the list returns null for it, so the pointer is not used again.
    ASSERT_NE(layer->GetCardFlow()->GetList()->GetGroupSlot(), nullptr);
    EXPECT_FALSE(layer->GetStoreButton()->isVisible()) << "one card is still stacked";
    stack->Swipe();
    Settle(90);
    EXPECT_EQ(layer->GetCardFlow()->GetList()->GetGroupSlot(), nullptr);
    EXPECT_TRUE(layer->GetStoreButton()->isVisible());

    layer->OnStore();
    // Thirty frames fall before the delayed exit and ninety after it, so the two checks enclose
    // the moment at which the screen leaves.
    Settle(30);
    EXPECT_EQ(Top<COpenCardPackLayer>(), layer) << "the cards are still being picked up";
    Settle(60);
    EXPECT_EQ(Top<COpenCardPackLayer>(), nullptr);
    EXPECT_TRUE(m_facade->GetPendingNewCards().ids.empty()) << "the badges are cleared as it leaves";
}
// The pack screen with one tutorial step in the tables.
class PackOpeningTutorialTest : public PackOpeningTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Extends the parent's tables instead of replacing them, because the test still opens pack
        // 5011.
        std::map<std::string, std::string> tables = PackOpeningTest::ExtraTables();
        tables["TutorialActions.json"] =
            R"([{"ID": 56301, "label": "tuto_pack_swipe", "type": 5, "text": "##IDS_TUTO_PACK##", "cond": 0}])";
        return tables;
    }
};

// While a tutorial runs the back bar keeps the player on the screen, and the swipe hint stays,
// until the stack's last card is swiped; then the back bar works and the store button shows.
TEST_F(PackOpeningTutorialTest, TheBackBarWaitsForTheLastSwipe)
{
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    ASSERT_NE(tutorials, nullptr);
    // The tutorial is started before the pack screen opens, as the back bar is expected to be
    // blocked from the screen's first check on.
    tutorials->InitAction(56300, 56301);
    ASSERT_TRUE(tutorials->IsAnyTutorialRunning());
    m_player->AddPack(Def<CShopPackDef>(5011), 1);
    COpenCardPackLayer* layer = Open(5011);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetBackBar(), nullptr);
    EXPECT_TRUE(layer->GetBackBar()->m_bBlocked);
    Tear(layer, 10, 15, 3);
    Settle(200);
    ASSERT_EQ(layer->GetState(), COpenCardPackLayer::eStateShown);
    CCardFlowSlotGroup* stack = layer->GetCardFlow()->GetList()->GetGroupSlot();
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->GetCardViews().size(), 2u);
    EXPECT_TRUE(layer->GetBackBar()->m_bBlocked);
    // The same hint node is read again after both swipes: it is hidden at the end, not removed.
    kengine::Node* hint = kengine::TestDriver::findByName(layer, "swipeHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    stack->Swipe();
    Settle(90);
    EXPECT_TRUE(layer->GetBackBar()->m_bBlocked) << "one card is still stacked";
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(layer->GetStoreButton()->isVisible());
    stack->Swipe();
    Settle(90);
    EXPECT_FALSE(layer->GetBackBar()->m_bBlocked);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(layer->GetStoreButton()->isVisible());
    // Ends the tutorial by the id it was started with. The manager is reached through GetInstance
    // and is no member of this fixture, so the test does not leave its own tutorial running.
    tutorials->CancelTutorial(56300);
}
} // namespace

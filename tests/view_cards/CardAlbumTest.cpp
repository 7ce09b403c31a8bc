// The card album over a game whose saves answer: a category's last page, a missing card bought
// and turned over, the new cards shown when the album opens, cards added under a screen above
// it, and the prize pages with their names, icons and progress tooltips.
#include "ScreenDataTest.h"

#include "view/gui/CustomButton.h"
#include "view/screens/cards/CardAlbum.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardsFussion.h"

#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "system/core/GameTimeMgr.h"
#include "support/NodeChecks.h"
#include "support/TablesContent.h"

#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::AppendRows;

class CardAlbumTest : public datatest::ScreenDataTest
{
protected:
    // Cards 3001 to 3016 numbered in their category, each missing one at 20 premium; fourteen
    // prizes, so the second prize page holds two.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> fixture =
            testsupport::ReadFixtureTables("data/player", {"CardDefs.json", "AlbumPrizes.json", "ProfileItems.json"});
        std::map<std::string, std::string> tables;
        std::string cards = fixture["CardDefs.json"];
        for (int id = 3001; id <= 3016; ++id)
        {
            const std::string key = "\"ID\": " + std::to_string(id) + ",";
            const std::size_t at = cards.find(key);
            if (at != std::string::npos)
                cards.insert(at + key.size(), " \"number\": " + std::to_string(id - 3000) + ", \"premium\": 20,");
        }
        tables["CardDefs.json"] = cards;
        tables["ProfileItems.json"] = AppendRows(fixture["ProfileItems.json"], R"(
  {"ID": 7725, "label": "trophy_cup", "category": 2, "graphic": "trophy_cup"},
  {"ID": 7726, "label": "shield_odd", "category": 1, "subcategory": 5, "graphic": "shield_odd"})");
        std::string prizes;
        // 8302: none of its cards owned; 8303: one of two; 8304: both (a new game owns 3001 to 3013).
        const char* const rows[] = {
            R"({"ID": 8302, "label": "none", "condition": 4, "graphicId": 7721, "quantity": 2, "ids": [3014, 3015]})",
            R"({"ID": 8303, "label": "half", "condition": 4, "graphicId": 7701, "quantity": 2, "ids": [3001, 3015]})",
            R"({"ID": 8304, "label": "full", "condition": 4, "graphicId": 7712, "quantity": 2, "ids": [3001, 3002]})",
        };
        for (const char* row : rows)
            prizes += std::string(prizes.empty() ? "" : ",") + "\n  " + row;
        for (int i = 0; i < 10; ++i)
            prizes += ",\n  {\"ID\": " + std::to_string(8310 + i) +
                      ", \"label\": \"filler\", \"condition\": 4, \"graphicId\": 7711, \"quantity\": 1, \"ids\": [3016]}";
        tables["AlbumPrizes.json"] = AppendRows(fixture["AlbumPrizes.json"], prizes);
        return tables;
    }
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        testsupport::AddBlankFrames({"shirt_a", "shield_band", "swatch"});
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
        NewCity();
        m_player = &Player();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_facade = m_world->GetPlayer();
        ASSERT_NE(m_facade, nullptr);
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_world.reset();
        m_clock.End();
        datatest::ScreenDataTest::TearDown();
    }
    void Settle(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kengine::TestDriver::kFrameStep);
            m_saves.Answer();
        }
    }
    CCardAlbum* Open()
    {
        CCardAlbum* album = CCardAlbum::Open();
        Settle(60);
        return album;
    }
    static void Tap(kengine::Node* node) { Tap(kengine::TestDriver::worldCenter(node)); }
    static void Tap(const kengine::Point& at)
    {
        kengine::TestDriver::touchDown(at);
        kengine::TestDriver::touchUp(at);
    }
    // The slot of the page showing the card of that definition, or -1.
    static int SlotOf(const CCardAlbum* album, int defId)
    {
        for (int i = 0; i < CCardAlbum::kCardsPerPage; ++i)
        {
            const CCardFlowCard* view = album->GetCardSlot(i).view;
            if (view != nullptr && view->isVisible() && view->GetCardDef() != nullptr &&
                view->GetCardDef()->GetID() == defId)
                return i;
        }
        return -1;
    }
    static int VisibleSlots(const CCardAlbum* album)
    {
        int shown = 0;
        for (int i = 0; i < CCardAlbum::kCardsPerPage; ++i)
            shown += album->GetCardSlot(i).view != nullptr && album->GetCardSlot(i).view->isVisible() ? 1 : 0;
        return shown;
    }
    bool ShowsText(const std::string& text) const
    {
        return kengine::TestDriver::findByLabelText(m_scene, text) != nullptr;
    }

    CGameTimeMgr m_clock;
    CGamePlayerData* m_player = nullptr;
    std::unique_ptr<CGameWorld> m_world;
    CGamePlayer* m_facade = nullptr;
};

// The bronze page holds three cards: the other six places are hidden, and paging back to the
// basic page shows all nine again.
TEST_F(CardAlbumTest, TheLastPageOfACategoryShowsOnlyTheCardsLeft)
{
    CCardAlbum* album = Open();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(VisibleSlots(album), 9);
    album->OnTabSelected(CCardAlbumTab::eBronze);
    EXPECT_EQ(album->GetCurrentTab(), CCardAlbumTab::eBronze);
    EXPECT_EQ(VisibleSlots(album), 3);
    for (int id : {3004, 3008, 3011})
        EXPECT_GE(SlotOf(album, id), 0) << id;
    album->OnTabSelected(CCardAlbumTab::eGold);
    EXPECT_EQ(VisibleSlots(album), 0) << "a category without cards is one empty page";
    album->OnTabSelected(CCardAlbumTab::eBasic);
    EXPECT_EQ(VisibleSlots(album), 9);
}

// A missing card is lifted face down with its price; buying it turns it over, counts it and
// frees the main header; putting it back leaves it face up on its page.
TEST_F(CardAlbumTest, ABoughtCardTurnsOverAndIsCounted)
{
    m_player->AddPremiumCoins(100 - m_player->GetPremium(), -1, "");
    CCardAlbum* album = Open();
    ASSERT_NE(album, nullptr);
    const int owned = album->GetOwnedCount();
    const int slot = SlotOf(album, 3016);
    ASSERT_GE(slot, 0);
    CCardFlowCard* view = album->GetCardSlot(slot).view;
    EXPECT_TRUE(view->IsHidden());
    Tap(view);
    Settle(60);
    ASSERT_EQ(album->GetState(), CCardAlbum::eLifted);
    EXPECT_EQ(album->GetSelectedSlot(), slot);
    EXPECT_EQ(testsupport::LabelText(album->GetMember("priceLbl")), "20") << "the missing card's price";
    album->OnBuyCard();
    EXPECT_EQ(album->GetState(), CCardAlbum::eBuying);
    Settle(200);
    EXPECT_EQ(album->GetState(), CCardAlbum::eLifted);
    EXPECT_EQ(m_player->GetPremium(), 80);
    ASSERT_NE(m_facade->FindCardByDefID(3016), nullptr);
    EXPECT_EQ(album->GetOwnedCount(), owned + 1);
    EXPECT_TRUE(ShowsText(std::to_string(owned + 1) + "/" + std::to_string(album->GetDefinitionCount())));
    EXPECT_FALSE(view->IsHidden());
    EXPECT_EQ(view->GetCard(), m_facade->FindCardByDefID(3016));

    Tap(kengine::Point(160, 470));
    Settle(90);
    EXPECT_EQ(album->GetState(), CCardAlbum::eIdle);
    EXPECT_EQ(view->getParent(), album->GetCardSlot(slot).holder);
    EXPECT_FALSE(view->IsHidden());
    EXPECT_TRUE(album->GetNextButton()->isEnabled()) << "paging is back";
}

// Cards that carry the new-card badge fill the carousel when the album opens; a touch takes
// them away after a second, and leaving the album clears the badges.
TEST_F(CardAlbumTest, NewCardsAreShownWhenTheAlbumOpens)
{
    m_player->AddCard(3014, false);
    m_player->AddCard(3015, false);
    ASSERT_TRUE(m_facade->FindCardByDefID(3014)->IsNewCard());
    CCardAlbum* album = Open();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->GetState(), CCardAlbum::eNewCards);
    std::vector<int> shown;
    for (const CCard* card : album->GetCardFlow()->GetList()->GetShownCards())
        shown.push_back(card->GetCardDef()->GetID());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{3014, 3015}));
    Tap(kengine::Point(160, 470));
    Settle(30);
    EXPECT_EQ(album->GetState(), CCardAlbum::eNewCards) << "the carousel takes a second";
    Settle(40);
    EXPECT_EQ(album->GetState(), CCardAlbum::eIdle);

    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Settle(60);
    EXPECT_FALSE(m_facade->FindCardByDefID(3014)->IsNewCard());
    EXPECT_FALSE(m_facade->FindCardByDefID(3015)->IsNewCard());
}

// A card added while the fusion screen lies above the album is on its page when the album
// comes back.
TEST_F(CardAlbumTest, CardsAddedUnderAScreenAboveAreOnTheirPageWhenItLeaves)
{
    CCardAlbum* album = Open();
    ASSERT_NE(album, nullptr);
    const int owned = album->GetOwnedCount();
    album->OnFussion();
    Settle(60);
    ASSERT_NE(Top<CCardsFussionLayer>(), nullptr);
    m_player->AddCard(3014, false);
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Settle(60);
    ASSERT_EQ(Top<CCardAlbum>(), album);
    EXPECT_EQ(album->GetOwnedCount(), owned + 1);
    const int slot = SlotOf(album, 3014);
    ASSERT_GE(slot, 0);
    EXPECT_FALSE(album->GetCardSlot(slot).view->IsHidden());
    EXPECT_EQ(album->GetCardSlot(slot).view->GetCard(), m_facade->FindCardByDefID(3014));
}

struct SPrizeName
{
    int itemId;
    const char* text;
};

// Each profile item's kind names its prize; an id without a definition names nothing.
TEST_F(CardAlbumTest, APrizeIsNamedByItsItemsKind)
{
    const SPrizeName cases[] = {
        {7701, "##IDS_SHIRT_PATTERNS##"}, {7711, "##IDS_SHIELD_BASE##"}, {7712, "##IDS_SHIELD_BLAS##"},
        {7713, "##IDS_SHIELD_ORN##"},     {7721, "##IDS_SHIELD_COLOR##"}, {7725, "##IDS_##"},
        {7726, "##IDS_SHIELD_##"},        {7799, ""},
    };
    for (const SPrizeName& c : cases)
        EXPECT_EQ(CCardAlbumPrizeSlot::_GetStrIdFromGraphicId(c.itemId), c.text) << c.itemId;
}

// The prize pages: twelve and then the two left, each icon tinted by whether its prize is
// unlocked, and a tooltip with the progress whose bar shows only once the prize has begun.
TEST_F(CardAlbumTest, PrizePagesShowTheirIconsAndTheProgressOfATouchedPrize)
{
    CCardAlbum* album = Open();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->GetNumPrizePages(), 2);
    album->OnTabSelected(CCardAlbumTab::ePrizes);
    ASSERT_TRUE(album->IsShowingPrizes());
    // Prize 1 (8302, a shield colour, locked) is black; prize 2 (8303, a shirt, locked) grey;
    // prize 3 (8304, complete and so unlocked) white with a grey detail.
    ASSERT_TRUE(m_player->GetProfileMgr().IsPItemUnlock(8304));
    const std::vector<kengine::Sprite*> colour = testsupport::SpritesBelow(album->GetPrizeSlot(1)->GetMember("iconLoader"));
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_EQ(colour[0]->getColor(), kengine::Color3B(0, 0, 0));
    const std::vector<kengine::Sprite*> shirt = testsupport::SpritesBelow(album->GetPrizeSlot(2)->GetMember("iconLoader"));
    ASSERT_EQ(shirt.size(), 1u);
    EXPECT_EQ(shirt[0]->getColor(), kengine::Color3B(0, 0, 0));
    const std::vector<kengine::Sprite*> band = testsupport::SpritesBelow(album->GetPrizeSlot(3)->GetMember("iconLoader"));
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0]->getColor(), kengine::Color3B(255, 255, 255));

    struct SProgress
    {
        int slot;
        const char* text;
        bool bar;
        float width;
    };
    // The layout's bar is 140 wide.
    const SProgress progress[] = {{1, "0/2", false, 0.0f}, {2, "1/2", true, 70.0f}, {3, "2/2", true, 140.0f}};
    for (const SProgress& p : progress)
    {
        Tap(album->GetPrizeSlot(p.slot));
        Settle(2);
        ASSERT_EQ(album->GetState(), CCardAlbum::eTooltip) << p.slot;
        CAlbumPrizeTooltip* tooltip = album->GetTooltip();
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->getParent(), album->GetPrizeSlot(p.slot));
        EXPECT_EQ(testsupport::LabelText(tooltip->GetMember("textBarra")), p.text);
        EXPECT_EQ(tooltip->GetBar()->isVisible(), p.bar) << p.text;
        EXPECT_FLOAT_EQ(tooltip->GetBar()->getContentSize().width, p.width) << p.text;
    }
    // Touching the prize whose tooltip shows closes it.
    Tap(album->GetPrizeSlot(3));
    Settle(2);
    EXPECT_EQ(album->GetState(), CCardAlbum::eIdle);
    EXPECT_EQ(album->GetTooltip(), nullptr);

    album->OnNextPage();
    ASSERT_EQ(album->GetCurrentPrizePage(), 1);
    int filled = 0;
    for (int i = 0; i < CCardAlbum::kPrizesPerPage; ++i)
        filled += album->GetPrizeSlot(i)->IsInitialised() ? 1 : 0;
    EXPECT_EQ(filled, 2);
    EXPECT_FALSE(album->GetNextButton()->isEnabled()) << "the last page";
}
} // namespace

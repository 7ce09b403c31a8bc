// The shop and the locker over the player suite's new game: the item lists' fills and filters,
// the list popup's row and its rewarded video, the pack rows' offers, the card-pack list's
// league filter, the safety boxes' contents and reveal, and the screen's tabs and badges.
#include "CardScreenFixture.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/cards/OpenCardPackLayer.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/shop/ItemList.h"
#include "view/screens/shop/SafetyBoxes.h"
#include "view/screens/shop/ShopLockerLayer.h"
#include "view/screens/shop/ShopSlots.h"

#include "content/BoxDefs.h"
#include "content/ItemDefs.h"
#include "logic/OffersMgr.h"
#include "system/core/GameTimeMgr.h"
#include "system/Ads.h"
#include "system/AdsMgr.h"
#include "support/LogCapture.h"
#include "support/NodeChecks.h"
#include "support/TablesContent.h"

#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace
{
using testsupport::AppendRows;

// A bridge whose video is ready and whose reward the test sends.
class CReadyAds : public Ads
{
public:
    // Reports a loaded video on every call, so a row's video button can't be disabled for want of
    // one.
    bool IsAdAvailable() override { return true; }
    // Only counts the call. No video ends by itself here, so a row stays waiting until the test
    // calls m_rewarded.
    void ShowAd(const std::string&) override { ++m_shows; }
    // The stored callback is not cleared after it fires, so the test can send one reward twice, or
    // send it after the row has ended.
    void SetAdRewardedCallback(TCallback cb) override { m_rewarded = cb; }
    int m_shows = 0;
    TCallback m_rewarded = nullptr;
};

// Each test runs on its own object, so offers and clock start fresh. Between SetUp and TearDown
// the static clock hook and the offers pointer refer to this fixture, which is why both are reset
// before the object goes.
class ShopScreensTest : public CardScreenTest
{
protected:
    // Packs: 5003 tickets for a video (item 102, subcategory 1), 5004 an unavailable pack, 5005
    // coins for coins, 5006 a key for coins (order 1, before the fixture's key bundle), 5216 a
    // card pack for coins named on two lines; boxes
    // 8402 (nExtra 2 of five) and 8403 (no pool) and 8404 (no fixed items); the card packs of
    // the league filter.
    std::map<std::string, std::string> ExtraTables() const override
    {
        // The base tables come first because each assignment below replaces a whole file's text.
        // The four changed files are built from the player tables, with rows changed or appended.
        std::map<std::string, std::string> tables = CardScreenTest::ExtraTables();
        const std::map<std::string, std::string> player = PlayerTables();
        std::string items = player.at("ItemDefs.json");
        // This text must match the row in the player's ItemDefs exactly. If it is missing, find
        // returns npos and replace throws std::out_of_range, so a reworded base row stops the test
        // here.
        const std::string tickets = R"({"ID": 102, "label": "tickets", "category": 1})";
        items.replace(items.find(tickets), tickets.size(), R"({"ID": 102, "label": "tickets", "category": 1, "subcat": 1})");
        tables["ItemDefs.json"] = items;
        // Pack 5004 shares category 2 with the packs on sale, so only its "available" flag keeps
        // it out of that list. The order of -1 puts 5005 at the top. Packs 5210 and 5214 differ in
        // the deck they hold, 5514 against 5518, and the league filter goes by the deck.
        tables["ShopPackDefs.json"] = AppendRows(player.at("ShopPackDefs.json"), R"(
  {"ID": 5003, "label": "tickets_video", "category": 1, "objectId": 102, "quantity": 2, "price": 2.0, "currencyType": 2, "adAllowed": true},
  {"ID": 5004, "label": "gone", "category": 2, "objectId": 120, "quantity": 1, "price": 1.0, "currencyType": 2, "available": false},
  {"ID": 5005, "label": "coin_key", "order": -1, "category": 2, "objectId": 120, "quantity": 1, "price": 300.0, "currencyType": 3},
  {"ID": 5210, "label": "league_4", "order": 10, "category": 8, "objectId": 5514, "quantity": 1, "price": 5.0, "currencyType": 2},
  {"ID": 5214, "label": "league_0", "order": 14, "category": 8, "objectId": 5518, "quantity": 1, "price": 5.0, "currencyType": 2},
  {"ID": 5216, "label": "crest_coins", "name": "Crest - Gold", "order": 16, "category": 8, "objectId": 6001, "quantity": 1, "price": 300.0, "currencyType": 3})");
        // The item counts here fix the row counts of the information popup test: 8402 has two
        // fixed and five extra items, 8403 has one fixed item and no extras.
        tables["SafetyBoxes.json"] = AppendRows(player.at("SafetyBoxes.json"), R"(
  {"ID": 8402, "label": "steel", "order": 2, "category": 10, "objectId": 100, "quantity": 1, "price": 5.0, "currencyType": 2, "nExtra": 2, "items": [[100, 50], [102, 1]], "extraItems": [[120, 1], [132, 1], [137, 1], [127, 1], [101, 1]]},
  {"ID": 8403, "label": "tin", "order": 3, "category": 10, "objectId": 100, "quantity": 1, "price": 5.0, "currencyType": 2, "nExtra": 0, "items": [[100, 10]], "extraItems": []},
  {"ID": 8404, "label": "lucky", "order": 4, "category": 10, "objectId": 100, "quantity": 1, "price": 5.0, "currencyType": 2, "nExtra": 1, "items": [], "extraItems": [[120, 1]]})");
        // Packs 5210 and 5214 name these decks as their objectId, so the ids in both tables must
        // change together.
        tables["DeckDefs.json"] = AppendRows(player.at("DeckDefs.json"), R"(
  {"ID": 5514, "label": "league_deck_4", "category": 8, "fixedCards": "3010", "varCardGroups": ""},
  {"ID": 5518, "label": "league_deck_0", "category": 8, "fixedCards": "3010", "varCardGroups": ""})");
        return tables;
    }
    void SetUp() override
    {
        CardScreenTest::SetUp();
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
        // Offers are judged against the same Now() that Offer() uses to set their start and end,
        // so advancing the fixture's time also ends offers.
        COffersMgr::SetClock([] { return static_cast<int64_t>(Now()); });
        // Passes a plain pointer to a member of this fixture, and TearDown has to take it back.
        shopslots::SetOffers(&m_offers);
    }
    void TearDown() override
    {
        // Cleared before the base teardown. Left set, the pointer would outlive m_offers and the
        // next test's rows could read a destroyed manager.
        shopslots::SetOffers(nullptr);
        COffersMgr::SetClock(nullptr);
        m_clock.End();
        CardScreenTest::TearDown();
    }

    // An item list of the category on the scene, filled as it enters.
    CShopLockerItemList* List(int category, bool shop)
    {
        // The category selects the page, with -1 for the "more" page of category rows. The shop
        // flag chooses between what is on sale and what the player holds.
        CItemList::TSILInitInfo info;
        info.category = category;
        info.shop = shop;
        auto* list = CBaseCCBLayer::CreateAndInit<CShopLockerItemList>(m_scene, info);
        // A null list is passed on unadded, so the caller's own check reports it.
        if (list != nullptr)
            m_scene->GetCurrentLayer()->addChild(list);
        // The list fills on entering the scene, so without this step Rows() would read it too
        // early.
        Step(1);
        return list;
    }
    // The rows' class names and definition ids (categories for category rows), top to bottom.
    static std::vector<std::string> Rows(CItemList* list)
    {
        // Rows are ordered by where they are drawn, not by their index in the scroll list, so the
        // tests check what a player would see.
        std::vector<std::pair<float, std::string>> rows;
        // A null list, or one without a scroll list, gives an empty result instead of a crash.
        CScrollList* scroll = list != nullptr ? list->GetList()->GetScrollList() : nullptr;
        for (int i = 0; scroll != nullptr && i < scroll->GetNumElements(); ++i)
        {
            CBaseCCBSlot* row = scroll->GetElement(i);
            // World y grows upwards, so it is negated to sort the top row first: rows at heights
            // 300 and 200 get the keys -300 and -200.
            const float y = -row->convertToWorldSpace(kengine::Point(0, 0)).y;
            // Pack and item rows are named by layout class and id, as in "shopSlot 5002". A row
            // that is neither an item slot nor a category slot is left out.
            if (auto* item = dynamic_cast<CBaseItemSlot*>(row))
                rows.emplace_back(y, row->GetCCBClassName() + " " + std::to_string(item->GetDefinition()->GetID()));
            else if (auto* category = dynamic_cast<CShopCategorySlot*>(row))
                rows.emplace_back(y, "category " + std::to_string(category->GetCategory()));
        }
        // Only the heights are compared. Rows at equal height keep their scroll list order because
        // the sort is stable.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        for (const auto& row : rows)
            names.push_back(row.second);
        return names;
    }
    static std::string Text(CBaseCCBLayer* layer, const char* member)
    {
        // A missing label gives a marker text with the member's name, so a failed comparison shows
        // which label was not found.
        auto* label = dynamic_cast<CShadowLabel*>(layer->GetMember(member));
        return label != nullptr ? label->getString() : std::string("<no label ") + member + ">";
    }
    static bool Visible(CBaseCCBLayer* layer, const char* member)
    {
        // An unknown member fails the test here as well as returning false. Otherwise a misspelt
        // name would satisfy every check that expects something hidden.
        kengine::Node* node = layer->GetMember(member);
        EXPECT_NE(node, nullptr) << member;
        return node != nullptr && node->isVisible();
    }
    // A member holding a sub-layout is drawn only while its root is visible too.
    static bool Drawn(CBaseCCBLayer* layer, const char* member)
    {
        // After this check the member is known to exist, so the loop can use it without another
        // null test.
        if (!Visible(layer, member))
            return false;
        // Looks at direct children only, and only those that are layouts. A hidden plain node
        // inside the member does not count against it.
        for (kengine::Node* child : layer->GetMember(member)->getChildren())
            if (dynamic_cast<CBaseCCBLayer*>(child) != nullptr && !child->isVisible())
                return false;
        return true;
    }
    // A layer made for the test stays on the scene (a loose one goes with the frame's pool).
    template <class T> T* Keep(T* layer)
    {
        // Null is handed back unchanged, so a test can wrap creation in Keep and check the result
        // once.
        if (layer != nullptr)
            m_scene->GetCurrentLayer()->addChild(layer);
        return layer;
    }
    // Safety boxes are given the same way, since a box id such as 8402 also resolves as a
    // CShopPackDef.
    void Give(int packId, int amount) { m_player->AddPack(Def<CShopPackDef>(packId), amount); }
    // A running offer on the pack at that price, ending so many seconds from now.
    void Offer(int packId, int price, int64_t endsIn)
    {
        COffersMgr::SOffer offer;
        offer.itemId = packId;
        offer.offerPrice = price;
        // Starts ten seconds in the past, so the offer is already running when a row looks for it.
        offer.startTime = Now() - 10;
        // kNoEnd is a marker and must be stored as it is. Adding the current time would turn it
        // into an ordinary end time.
        offer.endTime = endsIn == shopslots::kNoEnd ? shopslots::kNoEnd : Now() + endsIn;
        m_offers.AddOffer(offer);
    }

    // shopslots holds this object's address during the test, so it has to live until TearDown has
    // run.
    COffersMgr m_offers;
    CGameTimeMgr m_clock;
};

TEST_F(ShopScreensTest, ListsFillByCategoryKindAndPlace)
{
    struct SCase
    {
        const char* name;
        int category;
        bool shop;
        std::vector<std::string> rows;
    };
    // Item 5610 belongs to category 3 and gives the locker's "more" page its single row. Pack 5010
    // is in category 8, which has no row on that page.
    m_player->AddItems(5610, 2, -1, "");
    Give(5010, 1);
    // In category 2 the order of -1 lifts 5005 above 5002 and 5020, and 5004 is absent because it
    // is unavailable.
    const SCase cases[] = {
        {"MoreInTheShopListsTheFiveInOrder", -1, true,
         {"category 3", "category 7", "category 6", "category 5", "category 4"}},
        {"MoreInTheLockerListsOnlyCategoriesWithItems", -1, false, {"category 3"}},
        // Unavailable and video packs are never sold; the rest by "order".
        {"ShopByOrderWithoutVideoOrGonePacks", 2, true, {"shopSlot 5005", "shopSlot 5002", "shopSlot 5020"}},
        {"SafetyBoxesAreTheirOwnRows", 10, true, {"ofertasslot 8401", "ofertasslot 8402", "ofertasslot 8403", "ofertasslot 8404"}},
        {"LockerCardPacks", 8, false, {"shopSlot 5010"}},
    };
    for (const SCase& c : cases)
    {
        CShopLockerItemList* list = List(c.category, c.shop);
        ASSERT_NE(list, nullptr) << c.name;
        EXPECT_EQ(Rows(list), c.rows) << c.name;
        // The list leaves the scene before the next case, so a single list is alive at a time and
        // the fills cannot affect each other.
        list->removeFromParentAndCleanup(true);
        Step(1);
    }
}

TEST_F(ShopScreensTest, ALockerListsPacksBeforeItemsAndDropsTheLastPackAtOnce)
{
    Give(8402, 1);
    // The item is given before pack 5002, yet the pack's row is expected first. The list therefore
    // groups by kind and not by the order things were received.
    m_player->AddItems(120, 1, -1, "");
    Give(5002, 1);
    CShopLockerItemList* objects = List(2, false);
    // The new player's rename tickets (item 137) are items too.
    EXPECT_EQ(Rows(objects), (std::vector<std::string>{"shopSlot 5002", "shopSlot 120", "shopSlot 137"}));
    // The slot map is keyed by definition id, the pack's id here.
    EXPECT_EQ(objects->GetItemSlots().count(5002), 1u);
    CShopLockerItemList* boxes = List(10, false);
    ASSERT_EQ(Rows(boxes), std::vector<std::string>{"ofertasslot 8402"});
    // No Step follows the removal. The list has to refill while the event is being handled, or the
    // next check still finds the old row.
    m_player->RemovePack(Def<CShopPackDef>(8402));
    EXPECT_TRUE(Rows(boxes).empty()) << "the list filled again on the pack-removed event";
    EXPECT_EQ(Rows(objects).size(), 3u) << "another category's list is left alone";
}

TEST_F(ShopScreensTest, CardPacksOfTheLeagueTypesAreListedOnlyAtTheirType)
{
    // Each case is a deck id, a league type and whether the deck is listed there. The league decks
    // here fit 5518 minus the id: 5514 gives type 4, 5516 type 2 and 5518 type 0. Deck 6001 is no
    // league deck and is listed at type 3 as well.
    const int kCases[][3] = {{5514, 4, 1}, {5514, 3, 0}, {5518, 0, 1}, {5518, 1, 0}, {5516, 2, 1}, {6001, 3, 1}};
    for (const auto& c : kCases)
        EXPECT_EQ(CShopCardPacksList::IsListedAt(c[0], c[1]), c[2] == 1) << c[0] << " at " << c[1];
    // Below every league's points the lowest league (type 0) holds.
    EXPECT_EQ(CShopCardPacksList::PlayerLeagueType(), 0);
    CShopCardPacksList::TSCPInitInfo info;
    auto* packs = Keep(CBaseCCBLayer::CreateAndInit<CShopCardPacksList>(m_scene, info));
    ASSERT_NE(packs, nullptr);
    // Collected into a set, so this checks which packs are listed and not their order.
    std::set<int> listed;
    for (int i = 0; i < packs->GetList()->GetScrollList()->GetNumElements(); ++i)
        listed.insert(dynamic_cast<CShopCardPackSlot*>(packs->GetList()->GetElement(i))->GetPack()->GetID());
    // The player is at type 0, so 5214 with deck 5518 is listed and 5210 with deck 5514, meant for
    // type 4, is not. Pack 5216 holds deck 6001 and passes the filter.
    EXPECT_EQ(listed, (std::set<int>{5010, 5202, 5214, 5216}));
}

TEST_F(ShopScreensTest, TheDailyBoosterBoughtTodayIsGreyedWithItsText)
{
    // The last purchase is stored as a day number, whole days of 86400 seconds. At 172900 seconds
    // this is day 2, and the booster stays greyed while that equals the current day.
    m_player->SetLastBDBDay(Now() / 86400);
    CShopCardPackSlot::TSlotInitInfo info;
    info.pack = Def<CShopPackDef>(5202);
    auto* slot = Keep(CBaseCCBLayer::CreateAndInit<CShopCardPackSlot>(m_scene, info));
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->IsEnabled());
    EXPECT_EQ(Text(slot, "packDesc_v2"), Localized("##IDS_SHOP_PACK_OFF##"));
    auto* price = dynamic_cast<CShadowLabel*>(slot->GetMember("priceCoin"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getColor(), kengine::Color3B(135, 135, 135));
    m_player->SetLastBDBDay(0);
    info.pack = Def<CShopPackDef>(5202);
    // The same slot is set up again, so Init must also undo the disabled state left by the first
    // pass.
    slot->Init(info);
    EXPECT_TRUE(slot->IsEnabled()) << "not bought today";
}

// A card pack's tile: the daily booster's strip and back, then the picture of its card count;
// a reused tile shows only its new pack.
TEST_F(ShopScreensTest, ACardPackTileShowsTheDailyBoostersStripAndItsCardCount)
{
    // Blank frames are registered under these names before any tile is built, so the tile finds
    // them and FramesBelow can report which ones it used.
    testsupport::AddBlankFrames({"GrpEsp_DailyBoosterPackTira@2x.PNG", "GrpEsp_BoosterPackCategoriaFondo@2x.png",
                                 "GrpEsp_BoosterPack3Card@2x.png", "GrpEsp_BoosterPack5Card@2x.png"});
    struct SCase
    {
        int pack;
        std::vector<std::string> elements;
    };
    // Both packs deliver the three cards of the starter deck.
    const SCase kCases[] = {
        {5202, {"GrpEsp_DailyBoosterPackTira@2x.PNG", "GrpEsp_BoosterPackCategoriaFondo@2x.png",
                "GrpEsp_BoosterPack3Card@2x.png"}},
        {5216, {"GrpEsp_BoosterPack3Card@2x.png"}},
    };
    // One slot serves both cases. The second expects a single frame, so a strip or back left over
    // from the daily booster would fail it.
    CShopCardPackSlot* slot = nullptr;
    for (const SCase& c : kCases)
    {
        CShopCardPackSlot::TSlotInitInfo info;
        info.pack = Def<CShopPackDef>(c.pack);
        if (slot == nullptr)
            slot = Keep(CBaseCCBLayer::CreateAndInit<CShopCardPackSlot>(m_scene, info));
        else
            ASSERT_TRUE(slot->Init(info));
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(slot->GetTile(), nullptr) << c.pack;
        EXPECT_EQ(testsupport::FramesBelow(slot->GetTile()->GetElements()), c.elements) << c.pack;
        EXPECT_EQ(slot->GetTile()->getParent(), slot->GetMember("packContainer"));
        // Exactly one child means the old tile was removed and the new one was not stacked on top
        // of it.
        EXPECT_EQ(slot->GetMember("packContainer")->getChildrenCount(), 1u) << c.pack;
    }
}

// A category row of the "more" page shows its category's icon.
TEST_F(ShopScreensTest, ACategoryRowShowsTheIconOfItsCategory)
{
    const std::pair<int, const char*> kIcons[] = {
        {3, "grpEsp_iconCategoriaAceleradores@2x.png"}, {4, "grpEsp_iconMiscMejoraEquipo@2x.png"},
        {5, "grpEsp_iconMiscConstInv@2x.png"},          {6, "grpEsp_iconMiscGestDepor@2x.png"},
        {7, "grpEsp_iconMiscGestGenerales@2x.png"},
    };
    // Every icon is registered before the first row is made, because a row picks its picture while
    // it is being set up.
    for (const auto& icon : kIcons)
        testsupport::AddBlankFrames({icon.second});
    // The row is reused for all five categories, and the check for exactly one frame shows that
    // the previous icon has gone.
    CShopCategorySlot* row = nullptr;
    for (const auto& icon : kIcons)
    {
        CShopCategorySlot::TSlotInitInfo info;
        info.category = icon.first;
        if (row == nullptr)
            row = Keep(CBaseCCBLayer::CreateAndInit<CShopCategorySlot>(m_scene, info));
        else
            ASSERT_TRUE(row->Init(info));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(testsupport::FramesBelow(row->GetMember("imageContainer")), std::vector<std::string>{icon.second})
            << icon.first;
    }
}

// An offer shows its labels and a timer; one without end no timer; once it ends the offer goes
// within a second and the next purchase costs the pack's price.
TEST_F(ShopScreensTest, OfferLabelsTimerAndEnd)
{
    m_player->AddPremiumCoins(100, -1, "");
    // Has to come before the row is created, since the row takes up its offer during Init. The
    // offer's 2 stands against the pack's own price of 5.
    Offer(5002, 2, 5);
    CShopPackSlot::TSlotInitInfo info;
    info.definition = Def<CShopPackDef>(5002);
    auto* slot = Keep(CBaseCCBLayer::CreateAndInit<CShopPackSlot>(m_scene, info));
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->HasOffer());
    EXPECT_EQ(Text(slot, "ofertaLbl"), Localized("##IDS_OFFER_TEXT##"));
    // The old price label shows the pack's 5 and the price label the offer's 2.
    EXPECT_EQ(Text(slot, "antesnumero"), "5");
    EXPECT_EQ(Text(slot, "precio_v2"), "2");
    ASSERT_NE(slot->GetTimer(), nullptr);
    EXPECT_TRUE(slot->GetTimer()->isVisible());
    Advance(5);
    // Tick is called by hand so that the row notices the ended offer without waiting for its next
    // scheduled update.
    slot->Tick();
    EXPECT_FALSE(slot->HasOffer());
    EXPECT_FALSE(Visible(slot, "nodeOfertas"));
    // Read just before buying, so the difference below is this purchase alone: 5 and no longer the
    // offer's 2.
    const int premium = m_player->GetPremium();
    slot->OnBuy();
    Step(2);
    EXPECT_EQ(m_player->GetPremium(), premium - 5) << "the pack's price once the offer is over";

    Offer(5001, 2, shopslots::kNoEnd);
    info.definition = Def<CShopPackDef>(5001);
    // Reuses the row whose offer ran out, so Init has to bring the offer back while keeping the
    // timer hidden.
    slot->Init(info);
    EXPECT_TRUE(slot->HasOffer());
    EXPECT_FALSE(slot->GetTimer()->isVisible()) << "an offer without end has no timer";
}

// A card pack sold for coins: its name on two lines and the coins held; short of coins the coin
// shop opens and nothing is bought, otherwise the pack is paid and opened.
TEST_F(ShopScreensTest, ACoinCardPackRowBuysWithCoinsOrOpensTheCoinShop)
{
    // Empties the purse first, so the amounts below are exact whatever a new player starts with.
    m_player->RemoveItems(CItemDef::eItemCoins, m_player->GetCoins());
    m_player->AddCoins(200, -1, "");
    CShopCardPackSlot::TSlotInitInfo info;
    info.pack = Def<CShopPackDef>(5216);
    auto* slot = Keep(CBaseCCBLayer::CreateAndInit<CShopCardPackSlot>(m_scene, info));
    ASSERT_NE(slot, nullptr);
    // The table's name "Crest - Gold" is split at its dash, and the dash itself is not shown.
    EXPECT_NE(Text(slot, "name_v2").find("Crest\nGold"), std::string::npos) << Text(slot, "name_v2");
    EXPECT_EQ(Text(slot, "quantity"), itemslots::HaveText("200"));
    slot->OnBuyCoinsButton();
    Step(3);
    EXPECT_NE(Top<CListPopUp>(), nullptr) << "200 coins do not cover 300";
    EXPECT_EQ(m_player->GetCoins(), 200);
    // The coin shop is popped and given time to leave, so the later search for the top layer
    // cannot find it.
    m_scene->PopLayer(m_scene->GetCurrentLayer());
    Step(30);

    m_player->AddCoins(150, -1, "");
    // The row is not set up again between the two amounts, so the label must update from the
    // change in coins alone.
    EXPECT_EQ(Text(slot, "quantity"), itemslots::HaveText("350")) << "the coins held follow the player";
    slot->OnBuyCoinsButton();
    Step(3);
    // 200 and 150 make 350 coins, less the price of 300.
    EXPECT_EQ(m_player->GetCoins(), 50);
    EXPECT_NE(Top<COpenCardPackLayer>(), nullptr);
}

TEST_F(ShopScreensTest, TheListPopupRowShowsUseBuyOrVideoAndAVideoGrantsItsPackOnce)
{
    // Declared before the manager that uses it, so the bridge is destroyed after it.
    CReadyAds bridge;
    AdsMgr ads;
    ASSERT_TRUE(ads.Init(&bridge));
    // The zone has to be both rewarded and active. It is the same zone the row for pack 5003 is
    // expected to ask for below.
    ads.SetAdType(AdType::eZoneTickets, AdType::eRewarded);
    ads.SetActive(AdType::eZoneTickets, true);
    m_player->AddItems(5610, 1, -1, "");
    CPopupItemSlot::TSlotInitInfo use;
    use.definition = Def<CItemDef>(5610);
    use.modeOfUse = CPopupItemSlot::eModeAccelerate;
    auto* row = Keep(CBaseCCBLayer::CreateAndInit<CPopupItemSlot>(m_scene, use));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetUseButton()->isVisible());
    EXPECT_EQ(row->GetUseButton()->GetTitle(), Localized("##IDS_BT_USE##"));
    EXPECT_FALSE(row->GetPremiumNode()->isVisible());

    CPopupItemSlot::TSlotInitInfo buy;
    buy.definition = Def<CShopPackDef>(5002);
    buy.modeOfUse = CPopupItemSlot::eModeBuy;
    // One row goes through use, buy and video in turn, so each Init has to hide the buttons of the
    // mode before it.
    row->Init(buy);
    EXPECT_FALSE(row->GetUseButton()->isVisible());
    EXPECT_TRUE(row->GetPremiumNode()->isVisible());
    EXPECT_FALSE(row->GetVideoNode()->isVisible());

    CPopupItemSlot::TSlotInitInfo video;
    // Pack 5003 is the one with adAllowed set, and it grants two of item 102.
    video.definition = Def<CShopPackDef>(5003);
    video.modeOfUse = CPopupItemSlot::eModeBuy;
    row->Init(video);
    EXPECT_TRUE(row->GetVideoNode()->isVisible());
    EXPECT_TRUE(row->GetVideoButton()->isEnabled());
    EXPECT_EQ(row->GetAdZone(), AdType::eZoneTickets);
    const int tickets = m_player->GetItemAmount(102);
    row->OnAdButtonCB();
    // The second press comes while the row still waits for its reward, so it must not start
    // another video.
    row->OnAdButtonCB();
    EXPECT_EQ(bridge.m_shows, 1) << "one video while waiting";
    ASSERT_NE(bridge.m_rewarded, nullptr);
    bridge.m_rewarded();
    // The reward is sent twice on purpose of the count below: two tickets more, where a second
    // grant would make it four.
    bridge.m_rewarded();
    Step(2);
    EXPECT_EQ(m_player->GetItemAmount(102), tickets + 2) << "granted free, once";
    EXPECT_FALSE(row->IsWaitingForReward());

    // A row given back while waiting grants nothing later.
    row->Init(video);
    row->OnAdButtonCB();
    // The row ends while its video is still pending. The bridge keeps the callback and calls it
    // afterwards, so the call must do nothing.
    row->End();
    bridge.m_rewarded();
    Step(2);
    EXPECT_EQ(m_player->GetItemAmount(102), tickets + 2);
    // Ended by hand while the bridge it was given still exists.
    ads.End();
}

TEST_F(ShopScreensTest, AnInformationPopupListsTheContentsAndThePoolOnlyWhenThereIsOne)
{
    struct SCase
    {
        int box;
        std::vector<std::string> titles;
        int rows;
    };
    // Each title takes a row of its own. Box 8402 has two titles, two fixed items and five extras,
    // which makes 9; box 8403 has one title and one item, which makes 2. The second title is
    // filled with the box's nExtra of 2.
    const SCase cases[] = {
        {8402, {Localized("##IDS_SB_TITLE_1##"), CSceneLayer::Localized("##IDS_SB_TITLE_2##", "2")}, 9},
        {8403, {Localized("##IDS_SB_TITLE_1##")}, 2},
    };
    for (const SCase& c : cases)
    {
        CSafetyBoxInfoPopup* popup = CSafetyBoxInfoPopup::Open(Def<CSafetyBoxDef>(c.box), true);
        ASSERT_NE(popup, nullptr) << c.box;
        Step(30);
        std::vector<std::pair<float, std::string>> shown;
        CScrollList* scroll = popup->GetList()->GetScrollList();
        // Item rows fail the cast and are skipped, leaving the titles with their negated heights
        // for sorting from top to bottom.
        for (int i = 0; i < scroll->GetNumElements(); ++i)
            if (auto* title = dynamic_cast<CSafetyBoxInfoPopupTitleSlot*>(scroll->GetElement(i)))
                shown.emplace_back(-title->convertToWorldSpace(kengine::Point(0, 0)).y, title->GetTitle());
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> titles;
        for (const auto& title : shown)
            titles.push_back(title.second);
        EXPECT_EQ(titles, c.titles) << c.box;
        EXPECT_EQ(scroll->GetNumElements(), c.rows) << c.box;
        popup->OnClose();
        Step(30);
    }
}

// The shop row sells the box and shows what it holds; the locker row only opens it.
TEST_F(ShopScreensTest, ASafetyBoxRowShowsTheButtonsOfItsPlace)
{
    const struct
    {
        bool locker;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } cases[] = {
        {false, {"btn_info", "boton", "precio_v2", "CCNodeComprarButton", "btn_info_imagen"}, {"useButton", "notifier"}},
        {true, {"useButton", "notifier"}, {"btn_info", "boton", "precio_v2", "CCNodeComprarButton", "btn_info_imagen"}},
    };
    Give(8402, 1);
    // The shop case runs first and the same slot then becomes a locker row, so Init must switch
    // each member both on and off.
    CSafetyBoxSlot* slot = nullptr;
    for (const auto& c : cases)
    {
        CSafetyBoxSlot::TSBInitInfo info;
        info.definition = Def<CShopPackDef>(8402);
        info.locker = c.locker;
        if (slot == nullptr)
            slot = Keep(CBaseCCBLayer::CreateAndInit<CSafetyBoxSlot>(m_scene, info));
        else
            ASSERT_TRUE(slot->Init(info)) << "a pooled row set up again";
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(slot->GetBox(), nullptr);
        EXPECT_EQ(slot->GetBox()->GetID(), 8402);
        // Uses Drawn and not Visible, because a member can be visible while the sub-layout inside
        // it is hidden.
        for (const char* member : c.shown)
            EXPECT_TRUE(Drawn(slot, member)) << member << (c.locker ? " in the locker" : " in the shop");
        for (const char* member : c.hidden)
            EXPECT_FALSE(Drawn(slot, member)) << member << (c.locker ? " in the locker" : " in the shop");
    }
    // The slot is still in its locker state from the last case, so this is the button that opens
    // the box.
    auto* open = dynamic_cast<CCustomButton*>(slot->GetMember("useButton"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetTitle(), Localized("##IDS_BT_OPEN##"));
}

// The information button lists the box; the locker's open button opens it, the store button held
// while the box opens.
TEST_F(ShopScreensTest, ASafetyBoxRowOpensThePopupInTheModeOfItsButton)
{
    const struct
    {
        bool locker;
        const char* button;
        const char* title;
        bool enabledAtOnce;
    } cases[] = {
        {false, "btn_info", "##IDS_BT_BACK##", true},
        {true, "useButton", "##IDS_BT_STORE##", false},
    };
    for (const auto& c : cases)
    {
        // Each round gives a box, so the locker row has one to open.
        Give(8403, 1);
        CSafetyBoxSlot::TSBInitInfo info;
        info.definition = Def<CShopPackDef>(8403);
        info.locker = c.locker;
        auto* slot = Keep(CBaseCCBLayer::CreateAndInit<CSafetyBoxSlot>(m_scene, info));
        ASSERT_NE(slot, nullptr) << c.button;
        Step(1);
        auto* button = dynamic_cast<CCustomButton*>(slot->GetMember(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        // The press goes through the inner control's own event and not a direct call to the
        // handler, so the button's binding to the row is tested too.
        button->GetInnerButton()->sendActionsForControlEvents(kengine::kControlEventTouchUpInside);
        // Only one step, because the store button must be seen while the box is still opening. A
        // longer wait could let it become enabled.
        Step(1);
        CSafetyBoxInfoPopup* popup = Top<CSafetyBoxInfoPopup>();
        ASSERT_NE(popup, nullptr) << c.button;
        EXPECT_EQ(popup->GetButton()->GetButton()->GetTitle(), Localized(c.title)) << c.button;
        EXPECT_EQ(popup->GetButton()->GetButton()->isEnabled(), c.enabledAtOnce) << c.button;
        popup->OnClose();
        Step(30);
        slot->removeFromParentAndCleanup(true);
        Step(1);
    }
}

// A box bought goes to the locker and the row tells how many are held; one the premium currency
// does not cover is neither bought nor answered with a popup.
TEST_F(ShopScreensTest, BuyingASafetyBoxChargesItsPriceOrItsOfferAndCountsTheBoxesHeld)
{
    m_player->RemoveItems(CItemDef::eItemPremium, m_player->GetPremium());
    // Seven covers one box at 5 and leaves 2. That is too little for a second at full price and
    // exactly enough for the offer at 2.
    m_player->AddPremiumCoins(7, -1, "");
    CSafetyBoxSlot::TSBInitInfo info;
    info.definition = Def<CShopPackDef>(8402);
    auto* slot = Keep(CBaseCCBLayer::CreateAndInit<CSafetyBoxSlot>(m_scene, info));
    ASSERT_NE(slot, nullptr);
    // Remembered so that a popup, which would become the current layer, can be ruled out after the
    // refused purchase.
    CSceneLayer* below = m_scene->GetCurrentLayer();
    const auto held = [this]
    {
        // The locker may have no map for the category, which counts as none held. The null check
        // always comes before the iterator is compared, so the empty iterator is never used.
        const std::map<int, int>* boxes = m_player->GetLockerPacksByCategory(10);
        const auto found = boxes != nullptr ? boxes->find(8402) : std::map<int, int>::const_iterator();
        return boxes != nullptr && found != boxes->end() ? found->second : 0;
    };
    slot->OnBuy();
    Step(2);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(m_player->GetPremium(), 2) << "the box's price of 5";
    EXPECT_EQ(Text(slot, "cantidad_v2"), itemslots::HaveText("1"));

    slot->OnBuy();
    Step(2);
    EXPECT_EQ(held(), 1) << "2 premium do not cover 5";
    EXPECT_EQ(m_player->GetPremium(), 2);
    EXPECT_EQ(m_scene->GetCurrentLayer(), below) << "no popup for a shortage";

    Offer(8402, 2, 600);
    // The row was made before the offer existed, so it is set up again to take the offer up.
    ASSERT_TRUE(slot->Init(info));
    ASSERT_TRUE(slot->HasOffer());
    slot->OnBuy();
    Step(2);
    EXPECT_EQ(held(), 2);
    EXPECT_EQ(m_player->GetPremium(), 0) << "charged the offer's price";
    EXPECT_EQ(Text(slot, "cantidad_v2"), itemslots::HaveText("2"));
}

// The locker's use button: a power-up uses one owned unit, an item pack gives its contents, a
// card pack opens the opening screen, and a pack no longer held answers with the error popup.
TEST_F(ShopScreensTest, TheLockersUseButtonActsByWhatTheRowHolds)
{
    m_player->AddItems(5603, 2, -1, "");
    CShopPackSlot::TSlotInitInfo info;
    info.definition = Def<CItemDef>(5603);
    info.locker = true;
    auto* slot = Keep(CBaseCCBLayer::CreateAndInit<CShopPackSlot>(m_scene, info));
    ASSERT_NE(slot, nullptr);
    slot->OnUse();
    Step(3);
    EXPECT_EQ(m_player->GetItemAmount(5603), 1) << "one unit of the power-up used";

    Give(5002, 1);
    // Counted before the pack is used, so the two keys are measured against whatever the player
    // already had.
    const int keys = m_player->GetItemAmount(120);
    info.definition = Def<CShopPackDef>(5002);
    ASSERT_TRUE(slot->Init(info));
    slot->OnUse();
    Step(3);
    EXPECT_EQ(m_player->GetItemAmount(120), keys + 2) << "the bundle's two keys";
    const std::map<int, int>* objects = m_player->GetLockerPacksByCategory(2);
    // Either an absent category map or a map without the pack means it is gone.
    EXPECT_TRUE(objects == nullptr || objects->count(5002) == 0) << "the pack left the locker";
    CSceneLayer* below = m_scene->GetCurrentLayer();
    // The row still shows pack 5002 although the locker no longer has it, which is the case that
    // must end in the error popup and grant nothing.
    slot->OnUse();
    Step(3);
    // Asserted first, so the search for the error text runs on the new layer and not on the one
    // below.
    ASSERT_NE(m_scene->GetCurrentLayer(), below) << "a pack no longer held";
    EXPECT_NE(kengine::TestDriver::findByLabelText(m_scene->GetCurrentLayer(), Localized("##IDS_GEN_ERROR##")), nullptr);
    EXPECT_EQ(m_player->GetItemAmount(120), keys + 2);
    m_scene->PopLayer(m_scene->GetCurrentLayer());
    Step(30);

    Give(5010, 1);
    info.definition = Def<CShopPackDef>(5010);
    ASSERT_TRUE(slot->Init(info));
    slot->OnUse();
    Step(3);
    EXPECT_NE(Top<COpenCardPackLayer>(), nullptr);
}

// A category row opens its list behind a back bar, titled with the category over the shop; in the
// locker the row also clears the category's badge; the back bar pops the list and the row
// forgets it.
TEST_F(ShopScreensTest, ACategoryRowOpensItsListBehindABackBarAndInTheLockerClearsItsBadge)
{
    const struct
    {
        bool shop;
        bool clears;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases)
    {
        m_player->AddItems(5610, 1, -1, "");
        const int badge = m_facade->GetLockerCategoryNotifs(3);
        // Without a badge above zero, the check that the locker clears it would pass with nothing
        // to clear.
        ASSERT_GT(badge, 0);
        CShopCategorySlot::TSlotInitInfo info;
        info.category = 3;
        info.shop = c.shop;
        auto* slot = Keep(CBaseCCBLayer::CreateAndInit<CShopCategorySlot>(m_scene, info));
        ASSERT_NE(slot, nullptr);
        slot->OnTouch();
        Step(40);
        CShopBackList* list = Top<CShopBackList>();
        ASSERT_NE(list, nullptr) << (c.shop ? "shop" : "locker");
        EXPECT_EQ(slot->GetOpenedList(), list);
        EXPECT_EQ(list->GetCategory(), 3);
        EXPECT_EQ(list->IsShop(), c.shop);
        const CHeaderCompMain::THeaderDisplayInfo header = list->GetHeaderDisplayConfig();
        EXPECT_EQ(header.mode, CHeaderCompMain::eModeContext);
        EXPECT_EQ(header.title, Localized(CItemDef::GetCategoryLabel(3)));
        EXPECT_EQ(header.contextText, Localized("##IDS_GEN_SHOP##"));
        // Opening the list from the shop leaves the badge at its count, while the locker row sets
        // it to 0.
        EXPECT_EQ(m_facade->GetLockerCategoryNotifs(3), c.clears ? 0 : badge) << (c.shop ? "shop" : "locker");
        ASSERT_NE(list->GetHeader(), nullptr);
        list->GetHeader()->OnBackButton(nullptr, 0);
        Step(40);
        EXPECT_EQ(Top<CShopBackList>(), nullptr) << "the back bar pops the list";
        // The row keeps a pointer to the list it opened. It has to drop it when the list is
        // popped, or the pointer would refer to a closed layer.
        EXPECT_EQ(slot->GetOpenedList(), nullptr) << "the row forgets the list it opened";
        slot->removeFromParentAndCleanup(true);
        Step(1);
    }
}

TEST_F(ShopScreensTest, TheScreenOpensOnTheShopAndLeavingClearsEveryLockerBadge)
{
    Give(5010, 1);
    m_player->AddItems(5610, 1, -1, "");
    ASSERT_GT(m_facade->GetLockerTotalNotifs(), 0);
    // The 1 is the tab selected in both the shop's and the locker's tab bar, while the header
    // starts on tab 0.
    CShopLockerLayer* screen = CShopLockerLayer::Open(1);
    ASSERT_NE(screen, nullptr);
    Step(40);
    EXPECT_EQ(screen->GetHeader()->GetSelectedTab(), 0) << "the shop tab";
    EXPECT_EQ(screen->GetShopTab()->GetTabBar()->GetSelectedTab(), 1);
    EXPECT_EQ(screen->GetLockerTab()->GetTabBar()->GetSelectedTab(), 1);
    // Two presses in one frame switch once.
    CShopLockerTabsheader* bar = screen->GetShopTab()->GetTabBar();
    bar->OnButtonPressed(bar->GetButton(2), 0);
    // No frame has passed since the first press, so this one is ignored and tab 2 stays selected.
    // After one step the same button works.
    bar->OnButtonPressed(bar->GetButton(3), 0);
    EXPECT_EQ(bar->GetSelectedTab(), 2);
    Step(1);
    bar->OnButtonPressed(bar->GetButton(3), 0);
    EXPECT_EQ(bar->GetSelectedTab(), 3);
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(60);
    // The header was never switched to the locker tab here, so the badges are cleared by leaving
    // the screen and not by visiting the locker.
    EXPECT_EQ(m_facade->GetLockerTotalNotifs(), 0);
}
} // namespace

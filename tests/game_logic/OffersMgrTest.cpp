// The offers: the query against the backend, the active window, reloads and empty answers.
#include "GameTestSupport.h"

#include "content/ItemDefs.h"
#include "data/DataServices.h"
#include "logic/OffersMgr.h"
#include "server/VexaStorageMgr.h"

#include <cjson/cJSON.h>

#include <map>
#include <memory>
#include <string>

namespace
{
const int kNow = 1700000000;

// Runs a COffersMgr against the test server with a clock of its own. Tests put offers on the
// server, load them, and then move m_now to see which ones are active without loading again.
class OffersMgrTest : public gametest::GameTest
{
protected:
    void SetUp() override
    {
        gametest::GameTest::SetUp();
        // Load takes the storage manager from m_mgr, so m_mgr has to be initialised first.
        ASSERT_TRUE(m_mgr->Init(CGameDataMgr::TInitInfo()));
        // The clock is static and the lambda holds this fixture's address, so TearDown must remove
        // it before the fixture is destroyed.
        COffersMgr::SetClock([this] { return m_now; });
    }
    void TearDown() override
    {
        m_offers.End();
        COffersMgr::SetClock(nullptr);
        datatest::DataTest::TearDown();
    }
    // Takes the window in seconds; the answer the manager parses has milliseconds.
    void AddOffer(int item, int price, long long startSec, long long endSec, const char* universe)
    {
        Server().AddOffer(item, price, startSec, endSec, universe);
    }
    // Runs Init on the same manager again and waits for the answer, so a second call in a test is
    // a reload.
    CVexaLatentResult* Load(const std::string& universe)
    {
        CVexaLatentResult* r = m_offers.Init(m_mgr->GetStorageMgr(), universe);
        Settle(r);
        return r;
    }

    COffersMgr m_offers;
    int m_now = kNow;
};

TEST_F(OffersMgrTest, LimboSucceedsAtOnceWithNothing)
{
    // An offer that would be active, so the empty list below comes from the universe "limbo" and
    // not from an empty server. The result is not settled: it has to be finished on return,
    // without a single query.
    AddOffer(7, 50, kNow - 100, kNow + 100, "");
    CVexaLatentResult* r = m_offers.Init(m_mgr->GetStorageMgr(), "limbo");
    EXPECT_TRUE(r->IsSucceeded());
    EXPECT_EQ(0, Server().m_finds);
    EXPECT_EQ(0, m_offers.GetNumOffers());
    EXPECT_EQ(nullptr, m_offers.GetOfferForItem(7));
}

TEST_F(OffersMgrTest, ActiveWindowExcludesBothBoundsAndFirstLoadedWins)
{
    AddOffer(7, 50, kNow - 100, kNow + 100, "");
    AddOffer(7, 40, kNow - 50, kNow + 200, "");
    AddOffer(9, 10, kNow - 10, kNow + 10, "");
    ASSERT_TRUE(Load("")->IsSucceeded());
    // The full list keeps the order of loading and takes no account of the clock, while
    // GetNumOffers and GetOfferForItem check the window at the moment of the call.
    ASSERT_EQ(3u, m_offers.GetAllOffers().size());
    EXPECT_EQ(kNow - 100, m_offers.GetAllOffers()[0].startTime) << "milliseconds read as seconds";
    EXPECT_EQ(3, m_offers.GetNumOffers());
    ASSERT_NE(nullptr, m_offers.GetOfferForItem(7));
    EXPECT_EQ(50, m_offers.GetOfferForItem(7)->offerPrice);

    // The clock moves without a reload. At kNow + 100 the first offer and the one for item 9 are
    // over, which leaves the price 40. At kNow - 50 only the first is running, and at kNow + 200
    // the second has just ended as well.
    const struct
    {
        int now;
        int expectItem7Price; // 0: none
        int expectActive;
    } cases[] = {
        {kNow + 100, 40, 1}, // first offer's end equals now: over
        {kNow - 50, 50, 1},  // second offer's start equals now: not yet
        {kNow + 200, 0, 0},
    };
    for (const auto& c : cases)
    {
        m_now = c.now;
        const COffersMgr::SOffer* offer = m_offers.GetOfferForItem(7);
        EXPECT_EQ(c.expectItem7Price, offer ? offer->offerPrice : 0) << c.now;
        EXPECT_EQ(c.expectActive, m_offers.GetNumOffers()) << c.now;
    }
    m_now = kNow;
    // The returned pointer leads to the stored offer itself, so the change shows in the next
    // lookup.
    m_offers.GetOfferForItemModif(7)->offerPrice = 1;
    EXPECT_EQ(1, m_offers.GetOfferForItem(7)->offerPrice);
}

TEST_F(OffersMgrTest, ReloadReplacesInsteadOfAppending)
{
    AddOffer(7, 50, kNow - 100, kNow + 100, "");
    AddOffer(8, 60, kNow - 100, kNow + 100, "");
    // Three loads of the same two offers must leave two in the list, not six.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Load("")->IsSucceeded());
    EXPECT_EQ(2u, m_offers.GetAllOffers().size());
    EXPECT_EQ(2, m_offers.GetNumOffers());
}

TEST_F(OffersMgrTest, GameOwnOfferSurvivesReloadsAndIsReplacedForTheSameItem)
{
    AddOffer(7, 50, kNow - 100, kNow + 100, "");
    ASSERT_TRUE(Load("")->IsSucceeded());
    COffersMgr::SOffer starter;
    starter.itemId = 30;
    starter.offerPrice = 5;
    // The largest 32-bit int, so this offer does not run out during the test.
    starter.endTime = 2147483647;
    m_offers.AddOffer(starter);
    starter.offerPrice = 6;
    // A second offer for item 30 takes the place of the first. The list has two entries, items 7
    // and 30, and the price is now 6.
    m_offers.AddOffer(starter);
    ASSERT_EQ(2u, m_offers.GetAllOffers().size());

    // A reload with offers, then one that finds nothing: the starter pack stays, once.
    for (bool emptyBackend : {false, true})
    {
        if (emptyBackend)
            Server().m_offers.clear();
        ASSERT_TRUE(Load("")->IsSucceeded());
        ASSERT_NE(nullptr, m_offers.GetOfferForItem(30)) << emptyBackend;
        EXPECT_EQ(6, m_offers.GetOfferForItem(30)->offerPrice);
        EXPECT_EQ(emptyBackend ? 1u : 2u, m_offers.GetAllOffers().size());
    }
}

// The starter pack's countdown is changed in place; the list made anew by a reload, or by
// another offer of the game's own, keeps it.
TEST_F(OffersMgrTest, AChangeInPlaceToTheGamesOwnOfferLastsThroughReloads)
{
    AddOffer(7, 50, kNow - 100, kNow + 100, "");
    ASSERT_TRUE(Load("")->IsSucceeded());
    COffersMgr::SOffer starter;
    starter.itemId = 30;
    starter.endTime = 2147483647;
    m_offers.AddOffer(starter);
    // The change has to reach the manager's own copy of the offer as well. Otherwise the reload
    // would bring back the old end, 2147483647.
    m_offers.GetOfferForItemModif(30)->endTime = kNow + 500;

    ASSERT_TRUE(Load("")->IsSucceeded());
    ASSERT_NE(nullptr, m_offers.GetOfferForItem(30));
    EXPECT_EQ(kNow + 500, m_offers.GetOfferForItem(30)->endTime);
    Server().m_offers.clear();
    ASSERT_TRUE(Load("")->IsSucceeded());
    COffersMgr::SOffer other;
    other.itemId = 31;
    other.endTime = 2147483647;
    m_offers.AddOffer(other);
    ASSERT_NE(nullptr, m_offers.GetOfferForItem(30));
    EXPECT_EQ(kNow + 500, m_offers.GetOfferForItem(30)->endTime);
    // An end equal to now counts as over, so item 30 is gone at exactly this second while item 31
    // goes on.
    m_now = kNow + 500;
    EXPECT_EQ(nullptr, m_offers.GetOfferForItem(30)) << "the countdown is over";
    EXPECT_NE(nullptr, m_offers.GetOfferForItem(31));
}

TEST_F(OffersMgrTest, NothingFoundIsSuccess)
{
    AddOffer(7, 50, kNow - 300, kNow - 200, ""); // long over
    CVexaLatentResult* r = Load("");
    EXPECT_TRUE(r->IsSucceeded());
    // The full list is empty too, so the old offer was already left out when loading, not merely
    // hidden by the clock.
    EXPECT_EQ(0u, m_offers.GetAllOffers().size());
}

TEST_F(OffersMgrTest, UnreadableAnswerFailsAndKeepsEarlierOffers)
{
    AddOffer(7, 50, kNow - 100, kNow + 100, "");
    ASSERT_TRUE(Load("")->IsSucceeded());
    Server().m_garbage = true;
    // Unlike an empty answer, which replaces the loaded offers, an unreadable one leaves them in
    // place and sets the error -1.
    EXPECT_TRUE(Load("")->IsFailed());
    EXPECT_EQ(-1, m_offers.GetResult()->GetErrorCode());
    EXPECT_EQ(1, m_offers.GetNumOffers());
}

TEST_F(OffersMgrTest, CategoryCountsOnlyActiveShopPacksOfThatCategory)
{
    // Definitions by JSON row: two card packs, an accelerator pack, and an item of the card-pack
    // category that is not a shop pack.
    std::map<int, std::unique_ptr<CGameObjectDef>> defs;
    auto add = [&defs](CItemDef* def, const char* row)
    {
        cJSON* json = cJSON_Parse(row);
        ASSERT_TRUE(def->LoadFromJSON(json)) << row;
        cJSON_Delete(json);
        // The map takes ownership. The id is known only after the row has been loaded, so this has
        // to come after LoadFromJSON.
        defs[def->GetID()].reset(def);
    };
    add(new CShopPackDef(), "{\"id\":7,\"category\":8}");
    add(new CShopPackDef(), "{\"id\":8,\"category\":8}");
    add(new CShopPackDef(), "{\"id\":9,\"category\":3}");
    add(new CItemDef(), "{\"id\":10,\"category\":8}");
    // The finder is static and refers to the local map, so it is taken back at the end of the
    // test, before the map goes.
    CDataServices::SetDefinitionFinder(
        [&defs](int id)
        {
            auto it = defs.find(id);
            return it == defs.end() ? nullptr : it->second.get();
        });
    AddOffer(7, 50, kNow - 100, kNow + 100, "");
    AddOffer(8, 50, kNow - 100, kNow + 100, "");
    AddOffer(8, 50, kNow - 300, kNow - 200, ""); // over
    AddOffer(9, 50, kNow - 100, kNow + 100, "");
    AddOffer(10, 50, kNow - 100, kNow + 100, "");
    AddOffer(11, 50, kNow - 100, kNow + 100, ""); // no definition
    ASSERT_TRUE(Load("")->IsSucceeded());
    EXPECT_EQ(5, m_offers.GetNumOffers());
    // Of the five active offers, 7 and 8 count here. Item 9 belongs to another category, 10 has
    // the right category but is not a shop pack, and 11 has no definition. The second offer for
    // item 8 is over and adds nothing.
    EXPECT_EQ(2, m_offers.GetNumOffersByCategory(CItemDef::eCategoryCardPacks));
    EXPECT_EQ(1, m_offers.GetNumOffersByCategory(CItemDef::eCategoryAccelerators));
    EXPECT_EQ(0, m_offers.GetNumOffersByCategory(CItemDef::eCategoryResources));
    m_now = kNow + 100; // every offer is over
    EXPECT_EQ(0, m_offers.GetNumOffersByCategory(CItemDef::eCategoryCardPacks));
    CDataServices::SetDefinitionFinder(nullptr);
}

TEST(OffersParseTest, MalformedAnswersAreRefusedOrDefaulted)
{
    std::vector<COffersMgr::SOffer> offers;
    EXPECT_FALSE(COffersMgr::ParseOffers("not json", offers));
    EXPECT_FALSE(COffersMgr::ParseOffers("{\"itemId\":1}", offers));
    // Inside an array a bad value does not spoil the whole answer: the text "x" reads as item 0,
    // the entry 3 is skipped because it is no object, and 5000 ms become 5 s.
    ASSERT_TRUE(COffersMgr::ParseOffers("[{\"itemId\":\"x\",\"endTime\":5000},3]", offers));
    ASSERT_EQ(1u, offers.size());
    EXPECT_EQ(0, offers[0].itemId);
    EXPECT_EQ(5, offers[0].endTime);
    EXPECT_EQ("", offers[0].universe);
}

// An offer whose start and end both read as 0 has no moment strictly between them, so it cannot
// become active. The second entry's 4102444800 s exceeds 2147483647, so the time fields have to be
// wider than 32 bits.
TEST(OffersParseTest, NumbersOutOfRangeReadAsZeroAndTheOfferIsNeverActive)
{
    std::vector<COffersMgr::SOffer> offers;
    ASSERT_TRUE(
        COffersMgr::ParseOffers(R"([{"itemId":1e300,"offerPrice":-1e300,"startTime":-1e300,"endTime":1e300},)"
                                R"({"itemId":5,"startTime":4102444800000,"endTime":4102448400000}])",
                                offers));
    ASSERT_EQ(2u, offers.size());
    EXPECT_EQ(0, offers[0].itemId);
    EXPECT_EQ(0, offers[0].offerPrice);
    EXPECT_EQ(0, offers[0].startTime);
    EXPECT_EQ(0, offers[0].endTime);
    // Times after the year 2038 keep their value.
    EXPECT_EQ(4102444800, offers[1].startTime);
    EXPECT_EQ(4102448400, offers[1].endTime);
}
} // namespace

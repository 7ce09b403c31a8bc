// The profile manager of the new player: album prizes counted over the player's cards, a prize
// unlocked by the card that completes it (its item joins the lists, a colour the palette), the
// colour list's order, and random shields for a club and for an association.
#include "RuntimeTestSupport.h"

#include "content/GameContentMgr.h"
#include "content/PackDefs.h"
#include "data/CardData.h"
#include "logic/ProfileMgr.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
const kengine::Color3B kBlack(0, 0, 0);
const kengine::Color3B kTeal(20, 160, 150);
const kengine::Color3B kAmber(240, 170, 20);
// Must equal the colour text of item 7725 in ExtraTables(), "170,20,40", since the tests compare
// colours by value.
const kengine::Color3B kRuby(170, 20, 40);

// The new player owns cards 3001 to 3013, all of "ESP": one goalkeeper (3001), four each of
// defenders (3002-3005), midfielders (3006-3009) and forwards (3010-3013); categories 0 (seven
// cards), 1 (3004, 3008, 3011) and 2 (3005, 3009, 3012). 3014 (a goalkeeper) and 3015 are not
// owned.
class ProfileMgrTest : public RuntimeTest
{
protected:
    // Two association ornaments; a colour only a prize gives, which is also in the colour list
    // on its own; a prize for a second goalkeeper (a shield layer) and one for card 3015 (the
    // colour).
    std::map<std::string, std::string> ExtraTables() const override
    {
        // The new rows are appended to the shared player table, so its own items, such as the
        // shield layers 7711 to 7713, stay available.
        std::string items = testsupport::AppendRows(PlayerTables().at("ProfileItems.json"), R"(
  {"ID": 7725, "label": "ruby", "category": 3, "graphic": "swatch", "color": "170,20,40", "bInitial": false},
  {"ID": 7731, "label": "ornament_laurel", "category": 2, "subcategory": 0, "graphic": "laurel"},
  {"ID": 7732, "label": "ornament_wings", "category": 2, "subcategory": 1, "graphic": "wings"})");
        // ItemsText() gets the joined text, so an override can change the shared rows as well as
        // the added ones.
        return {{"ProfileItems.json", ItemsText(items)},
                {"AlbumPrizes.json", R"([
  {"ID": 8301, "label": "keepers", "condition": 3, "graphicId": 7724, "quantity": 2, "countries": [], "categories": [], "positions": [0], "ids": []},
  {"ID": 8302, "label": "diamond", "condition": 4, "graphicId": 7725, "quantity": 1, "countries": [], "categories": [], "positions": [], "ids": [3015]}
])"}};
    }
    // A fixture's own change of the profile items.
    virtual std::string ItemsText(const std::string& items) const { return items; }

    // Calls NewPlayer() each time, so a test that needs the same manager twice keeps the
    // reference.
    CProfileMgr& Manager() { return NewPlayer().GetProfileMgr(); }
    const CAlbumPrizeDef* Prize(int id) { return Def<CAlbumPrizeDef>(id); }
    // Turns a list into ids that a test can compare, in the list's order. A null list gives an
    // empty vector, so a missing category shows as a failed comparison and not as a crash.
    static std::vector<int> Ids(const CProfileMgr::TItemList* list)
    {
        std::vector<int> ids;
        if (list != nullptr)
            for (const CProfileItemDef* def : *list)
                ids.push_back(def->GetID());
        return ids;
    }
};

// Every album prize the manager announces, by id.
struct SPrizeLog
{
    std::vector<int> ids;
    void OnUnlocked(const CAlbumPrizeDef* prize) { ids.push_back(prize->GetID()); }
};

// A prize of no table (so never unlocked) and the progress the new player's cards give it.
struct ProgressCase
{
    // Becomes part of the gtest name, so it has to be unique and made of letters and digits.
    const char* name;
    // JSON members without the surrounding braces; the test adds the id, the label, the graphic
    // and whichever lists are left out.
    const char* prize;
    int progress;
};

// A quantity of 99 lies above every count here, so the cap shows only in the case with 5, where 13
// cards count as 5. Repeated entries count again: category 1 twice and 2 once give 3 + 3 + 3 = 9,
// and "ESP" twice gives 13 + 13 = 26. Positions run from 0 for goalkeepers to 3 for forwards. In
// condition 5 the lists are read side by side: "ESP" with 1 finds the four defenders, and "ITA"
// with 0 finds nobody.
const ProgressCase kProgress[] = {
    {"EachListedCategoryCounts", R"("condition": 1, "quantity": 99, "categories": [1, 1, 2])", 3 * 2 + 3},
    {"NoCategoriesCountEveryCard", R"("condition": 1, "quantity": 99, "categories": [])", 13},
    {"EachListedCountryCounts", R"("condition": 2, "quantity": 99, "countries": ["ESP", "ITA", "ESP"])", 26},
    {"AnAbsentCountryCountsNothing", R"("condition": 2, "quantity": 99, "countries": ["ITA"])", 0},
    {"EachListedPositionCounts", R"("condition": 3, "quantity": 99, "positions": [0, 3])", 1 + 4},
    {"OwnedIdsCount", R"("condition": 4, "quantity": 99, "ids": [3001, 3014, 3013])", 2},
    {"CountriesAndPositionsPairByIndex",
     R"("condition": 5, "quantity": 99, "countries": ["ESP", "ITA"], "positions": [1, 0])", 4},
    {"PairsThatBothMatchAddUp",
     R"("condition": 5, "quantity": 99, "countries": ["ESP", "ESP"], "positions": [0, 2])", 1 + 4},
    {"AtMostTheQuantity", R"("condition": 1, "quantity": 5, "categories": [])", 5},
    {"ConditionNoneCountsNothing", R"("condition": 0, "quantity": 99, "categories": [])", 0},
    {"AnUnknownConditionCountsNothing", R"("condition": 9, "quantity": 99, "categories": [])", 0},
};

// The base is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class PrizeProgress : public ProfileMgrTest, public ::testing::WithParamInterface<ProgressCase>
{
};

TEST_P(PrizeProgress, CountsThePlayersCardsByTheCondition)
{
    std::string text = std::string(R"({"ID": 8399, "label": "probe", "graphicId": 7724, )") + GetParam().prize + "}";
    // Adds an empty list for each name not found in the text, just before the closing brace. A
    // case that gives only "categories" thus gains "countries", "positions" and "ids".
    for (const char* list : {"countries", "categories", "positions", "ids"})
        if (text.find(list) == std::string::npos)
            text.insert(text.size() - 1, std::string(", \"") + list + "\": []");
    cJSON* row = cJSON_Parse(text.c_str());
    ASSERT_NE(row, nullptr) << text;
    CAlbumPrizeDef prize;
    // The result is kept in a variable so that the tree is freed before a failed assertion can
    // leave the test.
    const bool loaded = prize.LoadFromJSON(row);
    cJSON_Delete(row);
    ASSERT_TRUE(loaded) << text;
    CGamePlayerData& player = NewPlayer();
    // The expected numbers are worked out from these thirteen cards, so another starting set stops
    // the test here.
    ASSERT_EQ(player.GetCards().size(), 13u);
    EXPECT_EQ(player.GetProfileMgr().GetPrizeProgress(&prize), GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(Conditions, PrizeProgress, ::testing::ValuesIn(kProgress),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

TEST_F(ProfileMgrTest, TheCardThatCompletesAPrizeUnlocksItsItemOnceAndTheUnlockIsSaved)
{
    CGamePlayerData& player = NewPlayer();
    CProfileMgr& manager = player.GetProfileMgr();
    const CAlbumPrizeDef* keepers = Prize(8301);
    ASSERT_NE(keepers, nullptr);
    EXPECT_FALSE(manager.IsPItemUnlock(8301));
    // Card 3001 is the one goalkeeper owned, so the prize stands at 1 of 2.
    EXPECT_EQ(manager.GetPrizeProgress(keepers), 1);
    EXPECT_EQ(Ids(manager.GetItemDefsByCatAndSC(CProfileMgr::eCategoryShield, 0)), std::vector<int>({7711}));

    SPrizeLog log;
    TVexaEvent<const CAlbumPrizeDef>::TLink link;
    link.Link(manager.prizeUnlocked, &log, &SPrizeLog::OnUnlocked);
    ASSERT_NE(player.AddCard(3016, false), nullptr);
    EXPECT_TRUE(log.ids.empty()) << "a midfielder is no goalkeeper";
    // The second goalkeeper brings the count to the quantity of 2. The event fires within AddCard,
    // as the log is read straight afterwards.
    ASSERT_NE(player.AddCard(3014, false), nullptr);
    EXPECT_EQ(log.ids, std::vector<int>({8301}));
    EXPECT_TRUE(manager.IsPItemUnlock(8301));
    EXPECT_EQ(manager.GetPrizeProgress(keepers), 2);
    // 7724 is the prize's graphicId. It joins the end of the sub-category's list, behind the item
    // that was there from the start.
    EXPECT_EQ(Ids(manager.GetItemDefsByCatAndSC(CProfileMgr::eCategoryShield, 0)), std::vector<int>({7711, 7724}));
    player.AddCard(3014, false);
    EXPECT_EQ(log.ids.size(), 1u) << "a second copy unlocks nothing again";
    link.Unlink();

    // The loaded manager has to know the prize from the save and put its item in the list a single
    // time, although the cards that complete the prize are loaded as well.
    CProfileMgr& loaded = SaveAndLoad().GetProfileMgr();
    EXPECT_EQ(loaded.GetUnlockedPrizes(), std::set<int>({8301}));
    EXPECT_EQ(Ids(loaded.GetItemDefsByCatAndSC(CProfileMgr::eCategoryShield, 0)), std::vector<int>({7711, 7724}))
        << "the saved prize's item, once";
}

TEST_F(ProfileMgrTest, APrizeGivenAsUnlockedCountsItsQuantityWithoutTheCards)
{
    CGamePlayerData& player = NewPlayer();
    CProfileMgr& manager = player.GetProfileMgr();
    // The starting point: without the card the count is 0, so the 1 further down can only come
    // from the prize being given as unlocked.
    ASSERT_EQ(manager.GetPrizeProgress(Prize(8302)), 0) << "card 3015 is not owned";
    SPrizeLog log;
    TVexaEvent<const CAlbumPrizeDef>::TLink link;
    link.Link(manager.prizeUnlocked, &log, &SPrizeLog::OnUnlocked);
    // Initialises the player's manager again, this time with the prize already in the unlocked
    // set. Progress then reports the prize's full quantity, here 1, whatever cards are owned.
    ASSERT_TRUE(manager.Init(&player, {8302}));
    EXPECT_EQ(manager.GetPrizeProgress(Prize(8302)), 1);
    EXPECT_EQ(manager.GetPalette().back(), kRuby) << "its colour is the player's";
    EXPECT_TRUE(log.ids.empty()) << "a prize unlocked before is not announced again";
}

TEST_F(ProfileMgrTest, AColourPrizeIsInTheColourListAndJoinsThePaletteWhenUnlocked)
{
    CGamePlayerData& player = NewPlayer();
    CProfileMgr& manager = player.GetProfileMgr();
    // The initial colours, the colours of no start, then the prizes' colours: ruby twice.
    EXPECT_EQ(manager.GetColorList(), std::vector<kengine::Color3B>({kBlack, kTeal, kAmber, kRuby, kRuby}));
    // The palette holds what the player may use now, while the colour list also holds colours
    // still to be won. Ruby is therefore missing here.
    EXPECT_EQ(manager.GetPalette(), std::vector<kengine::Color3B>({kBlack, kTeal, kAmber}));
    Profile::TProfileItem layer;
    layer.itemId = 7711;
    layer.firstColor = kRuby;
    layer.secondColor = kTeal;
    // The numbers are positions in the colour list: black 0, teal 1, amber 2, ruby 3 and again 4.
    // A colour found twice is written with its first position, so ruby over teal gives 3-1.
    EXPECT_EQ(manager.ToString(layer), "7711:3-1;") << "the first ruby";

    ASSERT_NE(player.AddCard(3015, false), nullptr);
    EXPECT_TRUE(manager.IsPItemUnlock(8302));
    EXPECT_EQ(manager.GetPalette(), std::vector<kengine::Color3B>({kBlack, kTeal, kAmber, kRuby}));
    // Prize colours are in the list before they are won, so an unlock shifts no position and texts
    // written earlier keep their colours.
    EXPECT_EQ(manager.GetColorList().size(), 5u) << "the colour list does not grow";
    EXPECT_EQ(SaveAndLoad().GetProfileMgr().GetPalette(), std::vector<kengine::Color3B>({kBlack, kTeal, kAmber, kRuby}));
}

// Whether the draws of a shield keep to their layers' sources and colours.
bool Visible(const kengine::Color3B& c)
{
    // These are the new player's palette without black. Ruby is not in it until prize 8302 is
    // unlocked.
    return c == kTeal || c == kAmber;
}

TEST_F(ProfileMgrTest, AClubsRandomShieldHasThreeLayersOfItsSubCategoriesAndAnEmptyFourth)
{
    CProfileMgr& manager = Manager();
    // The vector comes in empty, too short or too long, and must leave with four layers each time.
    // The draws are repeated because a single random shield could meet the colour rules by chance.
    for (size_t start : {0u, 2u, 6u})
        for (int draw = 0; draw < 20; ++draw)
        {
            std::vector<Profile::TProfileItem> shield(start);
            manager.CreateRandomShield(shield, false);
            ASSERT_EQ(shield.size(), 4u);
            // The new player has one item in each shield sub-category, so the drawn ids are fixed
            // and only the colours vary.
            EXPECT_EQ(shield[0].itemId, 7711);
            EXPECT_EQ(shield[1].itemId, 7712);
            EXPECT_EQ(shield[2].itemId, 7713);
            EXPECT_EQ(shield[3].itemId, Profile::TProfileItem::kNoItem);
            // Starts at 1: the colours of the base layer are not checked here.
            for (size_t layer = 1; layer < 3; ++layer)
            {
                EXPECT_TRUE(Visible(shield[layer].firstColor) && Visible(shield[layer].secondColor)) << layer;
                // With two visible colours to choose from, a layer is either teal with amber or
                // amber with teal.
                EXPECT_NE(shield[layer].firstColor, shield[layer].secondColor) << layer;
                EXPECT_FLOAT_EQ(shield[layer].scale, 1.0f);
            }
        }
}

TEST_F(ProfileMgrTest, AnAssociationsRandomShieldWearsAnOrnamentBelowThreeHalfSizeLayers)
{
    CProfileMgr& manager = Manager();
    // Both results are gathered over all the draws, as one shield shows a single ornament and may
    // well have no black. If the two ornaments are equally likely, forty draws miss one of them
    // about twice in 2^40 runs.
    std::set<int> ornaments;
    bool blackBase = false;
    for (int draw = 0; draw < 40; ++draw)
    {
        std::vector<Profile::TProfileItem> shield;
        manager.CreateRandomShield(shield, true);
        ASSERT_EQ(shield.size(), 4u);
        ornaments.insert(shield[0].itemId);
        blackBase = blackBase || shield[0].firstColor == kBlack || shield[0].secondColor == kBlack;
        EXPECT_FLOAT_EQ(shield[0].scale, 1.0f);
        // The ornament takes layer 0 and moves the three club layers up by one, which leaves no
        // empty layer.
        EXPECT_EQ(shield[1].itemId, 7711);
        EXPECT_EQ(shield[2].itemId, 7712);
        EXPECT_EQ(shield[3].itemId, 7713);
        // Unlike the ornament, these layers keep to the visible colours and are drawn at half
        // size.
        for (size_t layer = 1; layer < 4; ++layer)
        {
            EXPECT_TRUE(Visible(shield[layer].firstColor) && Visible(shield[layer].secondColor)) << layer;
            EXPECT_NE(shield[layer].firstColor, shield[layer].secondColor) << layer;
            EXPECT_FLOAT_EQ(shield[layer].scale, 0.5f) << layer;
        }
    }
    EXPECT_EQ(ornaments, std::set<int>({7731, 7732})) << "drawn from every ornament sub-category";
    EXPECT_TRUE(blackBase) << "the ornament may take any colour of the palette";
}

// The band (the only second layer) and the second shirt are complete designs.
class ProfileMgrDesignTest : public ProfileMgrTest
{
protected:
    // Marks two items as complete designs by inserting a member right behind their labels, which
    // leaves the rest of each row as it is. The search is on plain text, so the labels must match
    // the table to the letter, including the space after the colon. A label that is not found
    // leaves the table unchanged, and the tests below would then see ordinary items.
    std::string ItemsText(const std::string& items) const override
    {
        std::string text = items;
        for (const char* label : {"\"label\": \"shield_band\"", "\"label\": \"shirt_b\""})
        {
            const size_t at = text.find(label);
            if (at != std::string::npos)
                text.insert(at + std::string(label).size(), ", \"tm\": true");
        }
        return text;
    }
};

TEST_F(ProfileMgrDesignTest, ACompleteDesignInTheSecondLayerIsTheShieldsOnlyLayer)
{
    CProfileMgr& manager = Manager();
    for (bool association : {false, true})
    {
        std::vector<Profile::TProfileItem> shield;
        manager.CreateRandomShield(shield, association);
        // The band 7712 belongs to the second club layer: index 1 for a club, and index 2 for an
        // association, whose ornament comes first.
        const size_t design = association ? 2 : 1;
        ASSERT_EQ(shield.size(), 4u);
        for (size_t layer = 0; layer < 4; ++layer)
            EXPECT_EQ(shield[layer].itemId, layer == design ? 7712 : Profile::TProfileItem::kNoItem)
                << association << " " << layer;
        // White in both places, not colours drawn from the palette as in an ordinary layer.
        EXPECT_EQ(shield[design].firstColor, kengine::Color3B::white());
        EXPECT_EQ(shield[design].secondColor, kengine::Color3B::white());
    }
}

TEST_F(ProfileMgrDesignTest, AShirtOfACompleteDesignIsWhiteAndAnyOtherTakesPaletteColours)
{
    CProfileMgr& manager = Manager();
    std::set<int> drawn;
    for (int draw = 0; draw < 30; ++draw)
    {
        Profile::TProfileItem shirt;
        // A colour that is neither white nor in the palette, so a shirt whose colours were not
        // written fails either branch below.
        shirt.firstColor = shirt.secondColor = kengine::Color3B(1, 2, 3);
        manager.CreateRandomShirt(shirt);
        drawn.insert(shirt.itemId);
        const std::vector<kengine::Color3B>& palette = manager.GetPalette();
        if (shirt.itemId == 7702)
        {
            EXPECT_EQ(shirt.firstColor, kengine::Color3B::white());
            EXPECT_EQ(shirt.secondColor, kengine::Color3B::white());
        }
        else
        {
            // Any palette colour will do for a shirt, black included, and the two may be equal.
            EXPECT_NE(std::find(palette.begin(), palette.end(), shirt.firstColor), palette.end());
            EXPECT_NE(std::find(palette.begin(), palette.end(), shirt.secondColor), palette.end());
        }
    }
    // Shows that both branches above were really taken; without it, thirty draws of one shirt
    // would pass.
    EXPECT_EQ(drawn, std::set<int>({7701, 7702}));
}
} // namespace

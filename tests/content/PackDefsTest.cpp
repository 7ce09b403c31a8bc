// Decks, envelopes and album prizes: what an opening yields, the guards of the draws, and
// the checks.
#include "DefsTestSupport.h"

#include "kengine/Director.h"
#include "kengine/Sprite.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace contenttest;

namespace
{
// Takes a copy, so the drawn order of the caller's list is kept. Used where the set of cards is
// certain but their order depends on the draw.
std::vector<int> Sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// True for an empty list as well, so the tests also check how many cards were drawn.
bool AllIn(const std::vector<int>& ids, const std::set<int>& pool)
{
    return std::all_of(ids.begin(), ids.end(), [&](int id) { return pool.count(id) != 0; });
}

// These pools must match the cards in the packs fixture tables; a card added there to either
// category has to be added here too.
const std::set<int> kBasic = {5, 6, 7};
const std::set<int> kSilver = {20, 21, 22};

class PacksContent : public ::testing::Test
{
protected:
    std::vector<int> Open(int id, uint32_t seed)
    {
        // Seeding right before the draw makes each opening repeatable: the result depends on the
        // id and the seed, not on what was opened earlier in the test.
        randomizer.Seed(seed);
        std::vector<int> ids;
        content.FindDefinition<CCardPackDef>(id)->PreOpenPack(ids);
        return ids;
    }
    std::string Errors(int id)
    {
        // The texts alone are returned and the result of the check is dropped; an empty string
        // means that nothing was reported.
        std::string errors;
        content.FindDefinition(id)->FullValidate(errors);
        return errors;
    }

    // The order of these members matters. The log capture is built first, so it is in place while
    // the tables load, and the content reference is bound to the tables and so has to come after
    // them.
    testsupport::LogCapture log;
    SeededRandomizer randomizer;
    TablesContent tables{FixtureTables("packs", {"CardDefs.json", "EnvelopeDefs.json", "DeckDefs.json",
                                                 "ProfileItems.json", "AlbumPrizes.json"})};
    CGameContentMgr& content = tables.Get();
};

TEST(DeckDef, TheSettersParseFixedCardsAndGroups)
{
    CDeckDef deck;
    deck.SetFixedCards("10,11");
    // Groups are split at the dash, and the number after the colon is how many cards to draw: one
    // of 20, 21 and 22, then two of 30 and 31. With the two fixed cards that makes 5, and the
    // fixed ones come first in their given order.
    deck.SetVarCardGroups("20,21,22:1-30,31:2");
    EXPECT_EQ(deck.GetNumCards(), 5);
    SeededRandomizer randomizer;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        randomizer.Seed(seed);
        std::vector<int> ids;
        deck.PreOpenPack(ids);
        ASSERT_EQ(ids.size(), 5u);
        EXPECT_EQ(ids[0], 10);
        EXPECT_EQ(ids[1], 11);
        EXPECT_TRUE(ids[2] >= 20 && ids[2] <= 22) << ids[2];
        EXPECT_EQ(Sorted({ids[3], ids[4]}), (std::vector<int>{30, 31}));
    }
}

TEST_F(PacksContent, ADeckGroupNeverDrawsMoreThanItsCandidates)
{
    // Five cards are asked of two candidates, so the draw stops at two and logs it.
    EXPECT_EQ(Sorted(Open(202, 3)), (std::vector<int>{20, 21}));
    EXPECT_TRUE(log.Contains("a group draws 5 cards from 2 candidates"));
    const std::vector<int> deck = Open(201, 4);
    ASSERT_EQ(deck.size(), 5u);
    EXPECT_EQ(Sorted({deck[3], deck[4]}), (std::vector<int>{5, 7}));
}

TEST_F(PacksContent, AnEnvelopeWithGroupsDrawsFromThemOnly)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        const std::vector<int> ids = Open(101, seed);
        ASSERT_EQ(ids.size(), 2u) << "whatever its maxc";
        EXPECT_NE(ids[0], ids[1]);
        EXPECT_TRUE(AllIn(ids, kBasic));
    }
    EXPECT_EQ(Sorted(Open(107, 1)), (std::vector<int>{20, 21})) << "five asked of two; zero of one";
}

// Envelopes drawn by category weights, over many seeds.
struct EnvelopeCase
{
    // What one envelope must yield. Cards beyond distinctSilverFirst plus basic must be silver
    // too, but may repeat. A null logged means that no log text is expected of the case.
    const char* name;
    int id;
    size_t count;
    // How many of the first cards come from the silver pool, all different.
    size_t distinctSilverFirst;
    size_t basic;
    const char* logged;
};

// Envelope 102 yields 5 cards from a silver pool of 3: the first three are all different, and the
// last two have to repeat. Envelope 109 yields 3, of which the first two must differ.
const EnvelopeCase kEnvelopeCases[] = {
    {"SilverOnlyIsAllSilverAndNoRepeatWhileCardsRemain", 102, 5, 3, 0, nullptr},
    {"AllGuaranteedYieldsOnlyTheGuaranteedCards", 103, 2, 2, 0, nullptr},
    {"WithoutWeightsTheRestIsBasic", 104, 3, 1, 2, nullptr},
    {"EmptyWeightedCategoriesAreSkipped", 105, 4, 0, 4, "category 3 has no cards; skipped"},
    {"GuaranteedCardsOfAnEmptyCategoryAreNotDrawn", 106, 0, 0, 0,
     "3 guaranteed cards but category 3 holds 0"},
    {"AnEmptyTopCategoryLeavesTheOthers", 109, 3, 2, 0, "category 4 has no cards; skipped"},
};

class EnvelopeDraw : public PacksContent, public ::testing::WithParamInterface<EnvelopeCase>
{
};

TEST_P(EnvelopeDraw, YieldsCardsOfTheRightCategories)
{
    const EnvelopeCase& c = GetParam();
    for (uint32_t seed = 1; seed <= 25; ++seed)
    {
        const std::vector<int> ids = Open(c.id, seed);
        ASSERT_EQ(ids.size(), c.count) << "seed " << seed;
        // The size check above makes this range valid, as long as no case asks for more distinct
        // cards than its count.
        const std::vector<int> first(ids.begin(), ids.begin() + c.distinctSilverFirst);
        EXPECT_TRUE(AllIn(first, kSilver)) << "seed " << seed;
        EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), first.size()) << "seed " << seed;
        const size_t basic =
            std::count_if(ids.begin(), ids.end(), [](int id) { return kBasic.count(id) != 0; });
        EXPECT_EQ(basic, c.basic) << "seed " << seed;
        if (c.count > c.distinctSilverFirst + c.basic)
        {
            EXPECT_TRUE(AllIn(std::vector<int>(ids.begin() + c.distinctSilverFirst, ids.end()), kSilver));
        }
    }
    if (c.logged != nullptr)
    {
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(Envelopes, EnvelopeDraw, ::testing::ValuesIn(kEnvelopeCases),
                         [](const ::testing::TestParamInfo<EnvelopeCase>& info) { return info.param.name; });

TEST(EnvelopeDef, AnEnvelopeWithNoCardAnywhereDrawsNothing)
{
    testsupport::LogCapture log;
    SeededRandomizer randomizer;
    // With no card table loaded every category is empty. The opening must still end normally, with
    // an empty list and a log line.
    TablesContent tables({{"EnvelopeDefs.json", ReadFixture("packs/EnvelopeDefs.json")}});
    std::vector<int> ids;
    tables.Get().FindDefinition<CEnvelopeDef>(102)->PreOpenPack(ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(log.Contains("no card to draw"));
}

TEST(EnvelopeDef, WritesGroupsOnlyWhenItHasThem)
{
    // Compared as whole text, so the order of the keys is fixed as well, and groupIds must not
    // appear for an envelope without groups.
    auto plain = LoadDef<CEnvelopeDef>(R"({"ID": 1, "maxc": 3, "cat": 2})");
    EXPECT_EQ(Print(plain->SaveToJSON()),
              R"({"ID":1,"iconColor":"255,255,255","shopGrafic":"","openGrafic":"",)"
              R"("maxc":3,"minc":0,"dw":0,"gw":0,"sw":0,"bw":0,"nw":0,"cat":2})");
    auto grouped = LoadDef<CEnvelopeDef>(R"({"ID": 2, "groupIds": [[2, [5, 6, 7]]]})");
    EXPECT_NE(Print(grouped->SaveToJSON()).find(R"("groupIds":[[2,[5,6,7]]])"), std::string::npos);
    // A groupIds value of the wrong kind is read as no groups.
    auto notAnArray = LoadDef<CEnvelopeDef>(R"({"ID": 3, "groupIds": "5,6"})");
    EXPECT_TRUE(notAnArray->GetGroups().empty());
}

TEST_F(PacksContent, EnvelopeChecks)
{
    // The graphics are looked up by name in the shared frame cache, so frames without a texture
    // are enough for envelope 101 to pass. They are removed before the faulty envelopes are
    // checked and do not stay behind for later tests.
    kengine::SpriteFrameCache* cache = kengine::SpriteFrameCache::getInstance();
    for (const char* name : {"env_shop.png", "env_open.png"})
        cache->addSpriteFrame(kengine::SpriteFrame::create(nullptr, kengine::Rect(0, 0, 4, 4)), name);
    EXPECT_EQ(Errors(101), "");
    cache->removeSpriteFrames();
    kengine::Director::getInstance()->reset();
    EXPECT_EQ(Errors(107), "Item 107: La categoria no  es valida\n"
                           "CardPack 107: El grafico  no existe\n"
                           "CardPack 107: El grafico  no existe\n"
                           "Sobre 107: ningun grupo de ids variables puede tener 0 cartas\n"
                           "Sobre 107: encontrada id de carta incorrecta 99\n");
    EXPECT_EQ(Errors(108), "CardPack 108: El grafico  no existe\n"
                           "CardPack 108: El grafico  no existe\n"
                           "Sobre 108: categoria incorrecta\n"
                           "Sobre 108: el numero minimo de cartas no puede ser mayor que el total\n");
}

struct PrizeCase
{
    const char* name;
    int id;
    const char* errors;
};

// The expected texts are joined just as the checks append them, with no separator, so the six
// messages of prize 404 also fix the order in which the rules are tested.
const PrizeCase kPrizeCases[] = {
    {"Sound", 401, ""},
    {"IdsConditionWithoutIds", 402, "Premio album 402: La condicion exige que haya ids"},
    {"NothingCountsNeedsNothing", 403, ""},
    {"EveryRuleBroken", 404,
     "Premio album 404: La GraphicID 5 debe ser de un profileItemDef"
     "Premio album 404: La cantidad debe ser mayor a 0"
     "Premio album 404: La categoria -1 es invalida"
     "Premio album 404: La posicion -1 es invalida"
     "Premio album 404: La id de carta 77 es invalida"
     "Premio album 404: La condicion exige que haya paises"},
    {"InvalidCondition", 405, "Premio album 405: La condicion es invalida"},
};

class AlbumPrizeChecks : public PacksContent, public ::testing::WithParamInterface<PrizeCase>
{
};

TEST_P(AlbumPrizeChecks, GiveTheirTextsWithoutLineBreaks)
{
    EXPECT_EQ(Errors(GetParam().id), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Prizes, AlbumPrizeChecks, ::testing::ValuesIn(kPrizeCases),
                         [](const ::testing::TestParamInfo<PrizeCase>& info) { return info.param.name; });

TEST(AlbumPrizeDef, WritesAllFourListsAndNeedsThem)
{
    // Empty lists are written as [] and not left out, because reading needs them: the second row
    // gives none of the four and must raise an exception.
    auto prize =
        LoadDef<CAlbumPrizeDef>(R"({"ID": 1, "condition": 2, "graphicId": 3, "quantity": 4,)"
                                R"( "countries": ["ESP"], "categories": [], "positions": [1], "ids": []})");
    EXPECT_EQ(Print(prize->SaveToJSON()),
              R"({"ID":1,"name":"","description":"","condition":2,"graphicId":3,)"
              R"("quantity":4,"countries":["ESP"],"categories":[],"positions":[1],)"
              R"("ids":[]})");
    ExceptionRecorder exceptions;
    LoadDef<CAlbumPrizeDef>(R"({"ID": 2, "condition": 4})");
    EXPECT_FALSE(exceptions.Texts().empty());
}
} // namespace

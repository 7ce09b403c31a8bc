// Mystery boxes, safety boxes and the daily bonus: draws, their guards and the checks.
#include "DefsTestSupport.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace contenttest;

namespace
{
// Member order matters: log is built before tables so that it catches what loading the tables
// reports, and content is a reference taken from tables, so it must come after it.
class BoxesContent : public ::testing::Test
{
protected:
    // Returns the messages of the definition's own checks, one per line, or an empty string. The
    // id must exist in the fixture, since the lookup is dereferenced unchecked.
    std::string Errors(int id)
    {
        std::string errors;
        content.FindDefinition(id)->FullValidate(errors);
        return errors;
    }
    template <typename T> const T& Def(int id) { return *content.FindDefinition<T>(id); }

    testsupport::LogCapture log;
    SeededRandomizer randomizer;
    TablesContent tables{FixtureTables("boxes", {"ItemDefs.json", "ShopPackDefs.json", "EnvelopeDefs.json",
                                                 "mBoxes.json", "SafetyBoxes.json", "DailyBonus.json"})};
    CGameContentMgr& content = tables.Get();
};

TEST_F(BoxesContent, AnIdComesAtMostAsOftenAsItsPoolListsIt)
{
    // Fixed seeds give varied draws while a failure can still be repeated.
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        randomizer.Seed(seed);
        const std::vector<int> ids = Def<CMisteryBoxDef>(8001).GetItemIds();
        ASSERT_EQ(ids.size(), 4u);
        // The first two ids come from the hard pool, which lists 5002 once. The limit holds per
        // pool: 5002 comes again at index 2, so counting over all four ids would be wrong.
        EXPECT_LE(std::count(ids.begin(), ids.begin() + 2, 5002), 1);
        EXPECT_EQ(ids[2], 5002);
        EXPECT_EQ(ids[3], 6101);
    }
    EXPECT_EQ(Def<CMisteryBoxDef>(8001).GetHardItems().size(), 3u) << "the pools are not consumed";
}

TEST_F(BoxesContent, CountsAboveThePoolAreClampedAndAMissingCountDrawsNothing)
{
    // A missing count is kept as kMissingCount and draws nothing, while the 5 medium prizes are
    // cut to the single one in the pool. That leaves 5001 as the whole result.
    EXPECT_EQ(Def<CMisteryBoxDef>(8006).GetHardCount(), CMisteryBoxDef::kMissingCount);
    EXPECT_EQ(Def<CMisteryBoxDef>(8006).GetItemIds(), (std::vector<int>{5001}));
    EXPECT_TRUE(log.Contains("5 medium prizes asked from a pool of 1"));
}

TEST_F(BoxesContent, TheBoxOfATypeIsPickedByRarenessAmongTheWantedTier)
{
    int common = 0;
    // With an expected share of 0.8, 2000 draws have a standard deviation of about 0.009, so the
    // tolerance of 0.04 leaves more than four deviations for chance.
    const int draws = 2000;
    for (int i = 0; i < draws; ++i)
    {
        // Level 45 leads to tier 3 for type 2, whereas type 0 below stays on tier 1 at the same
        // level.
        const CMisteryBoxDef* box = CMisteryBoxDef::PickBox(2, 45);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->GetID() == 8011 || box->GetID() == 8002) << "tier 3 only, playable only";
        common += box->GetID() == 8011 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(common) / draws, 0.8, 0.04);
    for (int level : {1, 45, 60})
        EXPECT_EQ(CMisteryBoxDef::PickBox(0, level)->GetID(), 8004) << "other types use tier 1";
    EXPECT_EQ(CMisteryBoxDef::PickBox(3, 1), nullptr) << "a rareness below 1 never comes up";
    // An unknown type gives null and a log line, so callers have to check the pointer.
    EXPECT_EQ(CMisteryBoxDef::PickBox(9, 1), nullptr);
    EXPECT_TRUE(log.Contains("no box of type 9 for tier 1"));
}

// A deal fills nine suitcases and weighs by 100 / "rare": the boxes that cannot stay out of the
// type and tier lists (logged), still readable by id for the table checks.
TEST_F(BoxesContent, BoxesThatCannotFillNineSuitcasesOrHaveNoWeightAreRefusedAtLoad)
{
    struct SCase
    {
        int id;
        unsigned prizes;
        bool playable;
    };
    const SCase cases[] = {
        {8001, 4, false}, {8002, 9, true}, {8011, 9, true}, {8012, 8, false} /* a count clamped to its pool */,
        {8007, 3, false} /* rare 0 */, {8006, 1, false} /* a missing count draws nothing */,
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        const CMisteryBoxDef& box = Def<CMisteryBoxDef>(c.id);
        EXPECT_EQ(box.CountPrizes(), c.prizes);
        EXPECT_EQ(box.IsPlayable(), c.playable);
        // The list holds pointers to the definitions themselves, so comparing addresses also shows
        // that a playable box is listed exactly once.
        const std::vector<const CMisteryBoxDef*> listed = content.GetBoxesByType(box.GetType());
        EXPECT_EQ(std::count(listed.begin(), listed.end(), &box), c.playable ? 1 : 0);
        EXPECT_EQ(log.Contains("mystery box " + std::to_string(c.id) + " refused"), !c.playable);
    }
    EXPECT_TRUE(log.Contains("mystery box 8007 refused: 3 prizes, rare 0"));
    EXPECT_TRUE(content.GetBoxesByType(3).empty());
}

// These checks are separate from the refusal at load: 8001 has no errors here although its 4
// prizes keep it from being playable.
TEST_F(BoxesContent, MysteryBoxChecks)
{
    EXPECT_EQ(Errors(8001), "");
    EXPECT_EQ(Errors(8006), "Caja Misteriosa 8006: Tiene que haber al menos 1 item facil\n"
                            "Caja Misteriosa 8006: La rareza no puede ser menor a 1\n"
                            "Caja Misteriosa 8006: El Tier es invalido\n"
                            "Caja Misteriosa 8006: No hay suficientes items dificiles para los que se piden\n"
                            "Caja Misteriosa 8006: No hay suficientes items medios para los que se piden\n"
                            "Caja Misteriosa 8006: La id de paquete 100 de items faciles es invalida\n");
}

TEST(MisteryBoxDef, PoolsAreRequiredAndWrittenBack)
{
    // An empty pool is valid as long as its key is present, as "mItems" shows.
    auto box = LoadDef<CMisteryBoxDef>(R"({"ID": 1, "type": 2, "hIq": 1, "mIq": 1, "eIq": 1, "rare": 2,)"
                                       R"( "hItems": [5], "mItems": [], "eItems": [7, 8]})");
    EXPECT_EQ(Print(box->SaveToJSON()), R"({"ID":1,"type":2,"hIq":1,"mIq":1,"eIq":1,"rare":2,)"
                                        R"("hItems":[5],"mItems":[],"eItems":[7,8]})");
    // Created after the first load, so it records only the exception raised by the row that lacks
    // "mItems" and "eItems".
    ExceptionRecorder exceptions;
    LoadDef<CMisteryBoxDef>(R"({"ID": 2, "hItems": [5]})");
    EXPECT_FALSE(exceptions.Texts().empty());
}

TEST_F(BoxesContent, ASafetyBoxDrawsDifferentExtraRows)
{
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        randomizer.Seed(seed);
        const std::vector<CSafetyBoxDef::SPack> extra = Def<CSafetyBoxDef>(8401).DrawExtraItems();
        ASSERT_EQ(extra.size(), 2u);
        // Two draws never return the same row, which shows here as two different item ids.
        EXPECT_NE(extra[0].itemId, extra[1].itemId);
    }
    // Asking for more rows than exist is logged and gives an empty list.
    EXPECT_TRUE(Def<CSafetyBoxDef>(8402).DrawExtraItems().empty());
    EXPECT_TRUE(log.Contains("3 extra items asked from 0 rows"));
    EXPECT_TRUE(Def<CSafetyBoxDef>(8402).GetItems().empty()) << "rows that are not an array are none";
}

TEST_F(BoxesContent, SafetyBoxChecks)
{
    EXPECT_EQ(Errors(8401), "Caja Fuerte 8401: la id de item 6101 no puede ser de sobre\n"
                            "Caja Fuerte 8401: la cantidad de un item no puede ser 0\n");
    EXPECT_EQ(Errors(8402), "Caja Fuerte 8402: no los extraitems no pueden estar vacios\n");
    std::string text;
    // Called directly with an id that has no definition. The amount is 1, so the rule about zero
    // amounts adds no second message.
    Def<CSafetyBoxDef>(8401).ValidateSPack({999, 1}, text);
    EXPECT_EQ(text, "Caja Fuerte 8401: la id de item 999 es invalida\n");
}

TEST(SafetyBoxDef, WritesItsRows)
{
    // "iconColor" is accepted on reading but not written back, and the short row [7] comes back as
    // [7,0].
    auto box = LoadDef<CSafetyBoxDef>(
        R"({"ID": 1, "iconColor": "0,0,0", "items": [[100, 5]], "extraItems": [[7]]})");
    EXPECT_EQ(box->GetExtraItems()[0].amount, 0) << "a missing element reads 0";
    EXPECT_EQ(Print(box->SaveToJSON()), R"({"ID":1,"items":[[100,5]],"extraItems":[[7,0]]})");
}

TEST_F(BoxesContent, DailyBonusNamesAGiftThatIsNoItem)
{
    // 8501 and 8502 differ in the outcome of the gift check: only the second has a gift id that is
    // refused.
    EXPECT_EQ(Errors(8501), "");
    EXPECT_EQ(Errors(8502), "Daily Bonus 8502: La id de Regalo es incorrecta\n");
    EXPECT_EQ(Print(Def<CDailyBonusDef>(8501).SaveToJSON()),
              R"({"ID":8501,"label":"day_1","day":1,"gift":100,"amount":500})");
}
} // namespace

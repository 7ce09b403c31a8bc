// Cards, the card-level table and upgrade costs: keys, derived values and checks.
#include "DefsTestSupport.h"

#include "kengine/Director.h"
#include "kengine/Sprite.h"
#include "system/FaceGenerationMgr.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace
{
TEST(CardDef, ARowWithoutOptionalKeysTakesTheDefaultsAndWritesNoOptionalKey)
{
    auto card = LoadDef<CCardDef>(R"({"ID": 5, "skill_1": 30, "skill_2": 40, "skill_3": 50})");
    EXPECT_EQ(card->GetCountry(), "ESP");
    EXPECT_EQ(card->GetRarity(), 1);
    EXPECT_EQ(card->GetType(), -1);
    EXPECT_EQ(card->GetPerkID(), -1);
    // Quality is derived from the three skills: 30 + 40 + 50.
    EXPECT_EQ(card->GetQuality(), 120);
    const std::string saved = Print(card->SaveToJSON());
    // Saving leaves out an optional key whose value was never given, so defaults do not leak into
    // the written row.
    EXPECT_EQ(saved.find("modifier1"), std::string::npos);
    EXPECT_EQ(saved.find("perkID"), std::string::npos);
    EXPECT_EQ(saved.find("perkPoints"), std::string::npos);
}

TEST(CardDef, WritingAndReadingGivesTheSameRow)
{
    // The result is compared as text, so the keys stand in the order in which SaveToJSON writes
    // them. The optional modifier and perk keys are all present, which covers the branch the
    // previous test leaves out.
    const char* row =
        R"({"ID":9,"label":"x","type":3,"category":4,"number":11,"rarity":3,"modifier1":51,)"
        R"("modifier2":7,"perkID":2,"perkPoints":4,"premium":80,"name":"Ivo","surname":"Tarra",)"
        R"("desc":"d","country":"ARG","shirtId":"s1","visualID":"1-2-3-0-4","skill_1":1,)"
        R"("skill_2":2,"skill_3":3,"maxSkill_1":4,"maxSkill_2":5,"maxSkill_3":6})";
    auto card = LoadDef<CCardDef>(row);
    EXPECT_EQ(Print(card->SaveToJSON()), row);
}

struct OfferCase
{
    const char* name;
    int premium;
    // A percentage from 0 to 100.
    unsigned discount;
    int price;
};

// The fraction is cut, not rounded: 7 at 50 percent is 3.5 and gives 3. At 33 percent single
// precision lands just below 67, so the result is 66. Switching to double or integer arithmetic
// could change such prices.
const OfferCase kOfferCases[] = {
    {"FifteenOff", 100, 15, 85}, {"ThirtyThreeOffTruncatesBelowSixtySeven", 100, 33, 66},
    {"NoDiscount", 100, 0, 100}, {"AllOff", 100, 100, 0},
    {"OddPrice", 7, 50, 3},
};

class CardOfferPrice : public ::testing::TestWithParam<OfferCase>
{
};

TEST_P(CardOfferPrice, IsComputedInSinglePrecisionAndTruncated)
{
    EXPECT_EQ(CCardDef::CalcOfferPrice(GetParam().premium, GetParam().discount), GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Prices, CardOfferPrice, ::testing::ValuesIn(kOfferCases),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST(CardDef, LabelsAndWords)
{
    // Position labels and type words are two vocabularies: index 2 is shown as "MF" but read from
    // "MD", so a label cannot be fed back into GetTypeFromLabel.
    EXPECT_STREQ(CCardDef::GetPositionLbl(2), "MF");
    EXPECT_STREQ(CCardDef::GetPositionLbl(4), "");
    EXPECT_EQ(CCardDef::GetTypeFromLabel("MD"), 2);
    EXPECT_EQ(CCardDef::GetTypeFromLabel("MF"), -1) << "the word for midfield is MD";
    // The lookup is case-sensitive, and -1 stands for an unknown word.
    EXPECT_EQ(CCardDef::GetCategoryFromLbl("Oro"), 3);
    EXPECT_EQ(CCardDef::GetCategoryFromLbl("oro"), -1);
    EXPECT_EQ(CCardDef::GetCategoryLabel(3, false), "##IDS_CATEGORY_GOLD##");
    // Indexes beyond either end give an empty text, so the -1 of a failed lookup can be passed on.
    EXPECT_EQ(CCardDef::GetCategoryLabel(7, false), "");
    EXPECT_EQ(CCardDef::GetCategoryLabel(-1, false), "");
}

class CardsContent : public ::testing::Test
{
protected:
    TablesContent tables{FixtureTables("cards", {"ModifierDefs.json", "TaskDefs.json", "CardDefs.json",
                                                 "PlayerDefs.json", "CardLevels.json"})};
    CGameContentMgr& content = tables.Get();
    // The tests use the pointer unchecked, so the id must be in the fixture tables.
    const CCardDef* Card(int id) { return content.FindDefinition<CCardDef>(id); }
};

TEST_F(CardsContent, ModifiersAddToTheBonusByProperty)
{
    // AddBonus adds to what the caller passes in and resets nothing, so the zero checks below rely
    // on a new TBonus starting at zero.
    CCardDef::TBonus bonus;
    Card(1)->AddBonus(bonus);
    EXPECT_EQ(bonus.defence, 5) << "property 17, absolute";
    EXPECT_EQ(bonus.control, 0);
    EXPECT_EQ(bonus.attack, 0);
    EXPECT_EQ(bonus.defencePct, 0.0f);
    // A second object keeps the absolute 5 of card 1 out of the percentages of card 3.
    CCardDef::TBonus pct;
    Card(3)->AddBonus(pct);
    EXPECT_EQ(pct.defencePct, 10.0f) << "property 16 reaches all three skills";
    EXPECT_EQ(pct.controlPct, 10.0f);
    EXPECT_EQ(pct.attackPct, 10.0f);
    EXPECT_EQ(pct.defence + pct.control + pct.attack, 0) << "a task-time modifier adds nothing";
}

TEST_F(CardsContent, OfferPriceAndHealCostComeFromThePlayerDefinition)
{
    EXPECT_EQ(Card(1)->GetOfferDiscount(), 15);
    EXPECT_EQ(Card(1)->GetOfferPrice(), 85);
    // The argument multiplies the unit cost: 3 * 7 = 21 here and 3 * 2 = 6 for the basic card.
    EXPECT_EQ(Card(1)->GetHealCost(3), 21) << "gold unit cost 7";
    EXPECT_EQ(Card(3)->GetHealCost(3), 6) << "basic unit cost 2";
    EXPECT_EQ(Card(2)->GetHealCost(3), 0) << "no category, no cost";
}

TEST_F(CardsContent, ValidationNamesEveryBrokenRuleInOrder)
{
    std::string errors;
    // The same string goes through both calls. It has to be empty after card 1, or the text
    // compared next would not belong to card 2 alone.
    Card(1)->FullValidate(errors);
    EXPECT_EQ(errors, "");
    Card(2)->FullValidate(errors);
    EXPECT_EQ(errors, "Carta 2: el tipo es incorrecto\n"
                      "Carta 2: la categoria es incorrecta\n"
                      "Carta 2: el precio premium no puede ser 0\n"
                      "Carta 2: la defensa esta mas entrenada que el maximo!!\n"
                      "Carta 2: el control esta mas entrenada que el maximo!!\n"
                      "Carta 2: el ataque esta mas entrenada que el maximo!!\n"
                      "Carta 2: el perk no puede tener valor 0\n"
                      "Carta 2: la id de modificador no es incorrecta\n"
                      "Carta 2: la id de tecnologia no es incorrecta\n");
}

TEST_F(CardsContent, AFaceTheGeneratorCannotBuildIsReported)
{
    const std::string sheet = std::string(KESTROVA_SOURCE_DIR) + "/assets/" + CFaceGenerationMgr::FACES_SHEET;
    // The sheet's frames go into the shared cache before the face manager registers its parts from
    // the same sheet.
    kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    std::string errors;
    {
        // Lives only inside this block. While it exists, validation also checks faces; once it is
        // gone, the same card yields one message fewer.
        CFaceGenerationMgr faces;
        faces.ResgisterFaceParts(sheet);
        Card(1)->FullValidate(errors);
        EXPECT_EQ(errors, "") << "0-1-2-3-0 is built from the sheet's parts";
        Card(3)->FullValidate(errors);
    }
    // The sprite cache and the director are shared by the whole process, so they are cleaned up
    // here to keep this sheet out of later tests.
    kengine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    kengine::Director::getInstance()->reset();
    EXPECT_EQ(errors, "Carta 3: la id de tecnologia no es incorrecta\n"
                      "Carta 3: Error en la id de la cara. no es incorrecta\n");
    std::string without;
    Card(3)->FullValidate(without);
    EXPECT_EQ(without, "Carta 3: la id de tecnologia no es incorrecta\n")
        << "without a face generator faces are not checked";
}

struct LevelCase
{
    const char* name;
    int xp;
    int level;
    float progress;
};

// The levels start at 0, 100 and 250 XP. 175 is therefore (175 - 100) / (250 - 100) = 0.5 of the
// way to the third. The last level has no successor and reports 1, and negative XP counts as level
// 1 with progress 0.
const LevelCase kLevelCases[] = {
    {"JustBelowTheSecond", 99, 1, 0.99f},      {"ExactlyTheSecond", 100, 2, 0.0f},
    {"HalfWayToTheThird", 175, 2, 0.5f},       {"FarBeyondTheLast", 5000, 3, 1.0f},
    {"BelowZeroClampsProgress", -50, 1, 0.0f},
};

class CardLevels : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(CardLevels, XpFindsItsLevelAndProgress)
{
    auto table = LoadFirstRow<CCardLevelsDef>(ReadFixture("cards/CardLevels.json"));
    const SCardLevelInfo* info = table->FindCardLevel(GetParam().xp);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->level, GetParam().level);
    EXPECT_FLOAT_EQ(info->CalcProgress(GetParam().xp), GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(Xp, CardLevels, ::testing::ValuesIn(kLevelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST_F(CardsContent, SkillIncrementsSumTheLevelsAfterTheFirst)
{
    // Starting from -1 shows that the call writes both results, even when they are zero.
    int train = -1;
    int max = -1;
    // From 1 to 3 the increments of levels 2 and 3 are summed; the start level's own are left out.
    EXPECT_TRUE(CCardLevelsDef::CalcSkillInc(1, 3, train, max));
    EXPECT_EQ(train, 5);
    EXPECT_EQ(max, 50);
    EXPECT_TRUE(CCardLevelsDef::CalcSkillInc(2, 2, train, max));
    EXPECT_EQ(train + max, 0) << "a level to itself grants nothing";
    // Level 9 does not exist, so the sum runs to the end of the table and the call returns false
    // with train still 5. A false result therefore does not imply zeros; an unknown start level,
    // below, does give them.
    EXPECT_FALSE(CCardLevelsDef::CalcSkillInc(1, 9, train, max));
    EXPECT_EQ(train, 5) << "the sums cover all later levels";
    EXPECT_FALSE(CCardLevelsDef::CalcSkillInc(42, 3, train, max)) << "an unknown start grants nothing";
    EXPECT_EQ(train + max, 0);
}

TEST(CardLevelsDef, EmptyTableAndAddedLevels)
{
    auto table = LoadDef<CCardLevelsDef>(R"({"ID": 1, "levels": []})");
    EXPECT_EQ(table->FindCardLevel(10), nullptr);
    // The returned pointer has to stay valid when the next level is added, because first->next is
    // read after that.
    SCardLevelInfo* first = table->AddCardLevel();
    SCardLevelInfo* second = table->AddCardLevel();
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(Print(table->SaveToJSON()),
              R"({"ID":1,"levels":[{"level":0,"XP":0,"visual":0,"maxInc":0,"trainInc":0,"fussXp":0},)"
              R"({"level":0,"XP":0,"visual":0,"maxInc":0,"trainInc":0,"fussXp":0}]})");
}

TEST(CardLevelsDef, MissingLevelsEndTheLoad)
{
    // A missing "levels" key raises an exception, unlike the empty array above, which loads as a
    // table without levels.
    ExceptionRecorder exceptions;
    auto table = LoadDef<CCardLevelsDef>(R"({"ID": 1})");
    EXPECT_FALSE(exceptions.Texts().empty());
    EXPECT_TRUE(table->GetLevels().empty());
}

TEST(CardUpgradeCostDef, CostsByCategory)
{
    auto costs = LoadDef<CCardUpgradeCostDef>(R"({"ID": 3, "curLvl": 2, "costs": [10, 20, 30, 40, 50]})");
    // The category is the index into "costs": gold is 3, which picks 40. An index past the end,
    // such as 7, costs 0.
    EXPECT_EQ(costs->GetCost(CCardDef::eCategoryGold), 40);
    EXPECT_EQ(costs->GetCost(7), 0);
    EXPECT_EQ(Print(costs->SaveToJSON()), R"({"ID":3,"curLvl":2,"costs":[10,20,30,40,50]})");
    ExceptionRecorder exceptions;
    LoadDef<CCardUpgradeCostDef>(R"({"ID": 4, "curLvl": 2})");
    EXPECT_FALSE(exceptions.Texts().empty()) << "costs are required";
}
} // namespace

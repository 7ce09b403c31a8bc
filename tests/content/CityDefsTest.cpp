// City slots and buildings: slot footprints, building levels, cards per level, colours and
// the checks of a building.
#include "CityTestSupport.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace
{
struct SlotCase
{
    const char* name;
    const char* row;
    // -1 is the height expected for a type without a known size.
    float height;
    const char* errors;
};

// Type 3 and a missing type both give height -1, but only the missing one is an error.
const SlotCase kSlotCases[] = {
    {"Big", R"({"ID": 11, "type": 0, "X": 480.5, "Y": 620})", 108.0f, ""},
    {"Kiosk", R"({"ID": 11, "type": 1})", 31.0f, ""},
    {"Medium", R"({"ID": 11, "type": 2})", 55.0f, ""},
    {"UnknownTypePasses", R"({"ID": 11, "type": 3})", -1.0f, ""},
    {"MissingType", R"({"ID": 11})", -1.0f, "city Slot 11: El tipo no es valido\n"},
};

class CitySlot : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(CitySlot, HeightAndCheck)
{
    auto slot = LoadDef<CCitySlotDef>(GetParam().row);
    EXPECT_FLOAT_EQ(slot->GetSlotHeight(), GetParam().height);
    std::string errors;
    // The result is not looked at; the error text alone decides the case.
    slot->FullValidate(errors);
    EXPECT_EQ(errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Types, CitySlot, ::testing::ValuesIn(kSlotCases),
                         [](const ::testing::TestParamInfo<SlotCase>& info) { return info.param.name; });

TEST(CitySlot, KeepsItsPositionAsAPoint)
{
    // X and Y are separate keys in the row, come back as one point, and are saved as two keys
    // again.
    auto slot = LoadDef<CCitySlotDef>(R"({"ID": 11, "type": 0, "X": 480.5, "Y": 620})");
    EXPECT_EQ(slot->GetPosition(), kengine::Point(480.5f, 620.0f));
    EXPECT_EQ(Print(slot->SaveToJSON()), R"({"ID":11,"type":0,"X":480.5,"Y":620})");
}

// The extra text goes in right after the type value, so it must begin with a comma and hold whole
// keys.
std::string BuildingRow(int type, int levels, const std::string& extra = "")
{
    std::string row = R"({"ID": 1001, "type": )" + std::to_string(type) + extra + R"(, "levels": [)";
    // Each level can be told apart by its number: level 3 has the visual "v3" and capacity 300. No
    // level has moneyPerMinute, so tests can see its default.
    for (int i = 0; i < levels; ++i)
    {
        row += (i ? "," : "") + std::string(R"({"visualID": "v)") + std::to_string(i) +
               R"(", "name": "n", "desc": "d", "moneyMultiplier": 1.5, "capacity": )" +
               std::to_string(100 * i) + "}";
    }
    return row + "]}";
}

struct LevelCountCase
{
    const char* name;
    int levels;
    const char* errors;
};

// One level fewer and one more give the same three lines, so the count is compared for equality
// and not as a minimum.
const LevelCountCase kLevelCountCases[] = {
    {"Eleven", 11, ""},
    {"Ten", 10,
     "Edificio 1001: Faltan graficos de upgrade\nEdificio 1001: Faltan nombres de upgrade\n"
     "Edificio 1001: Faltan descripciones de upgrade\n"},
    {"Twelve", 12,
     "Edificio 1001: Faltan graficos de upgrade\nEdificio 1001: Faltan nombres de upgrade\n"
     "Edificio 1001: Faltan descripciones de upgrade\n"},
};

class BuildingLevels : public ::testing::TestWithParam<LevelCountCase>
{
};

TEST_P(BuildingLevels, MustBeExactlyEleven)
{
    auto building = LoadDef<CBuildingDef>(BuildingRow(0, GetParam().levels));
    std::string errors;
    // Validate accepts ten and twelve levels too, because it does not look at the number. The same
    // string goes on to FullValidate, so a line written here would also break the comparison
    // below.
    EXPECT_TRUE(building->Validate(errors)) << "the lists stay parallel";
    building->FullValidate(errors);
    EXPECT_EQ(errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Counts, BuildingLevels, ::testing::ValuesIn(kLevelCountCases),
                         [](const ::testing::TestParamInfo<LevelCountCase>& info)
                         { return info.param.name; });

TEST(BuildingDef, ReadsEveryLevelInOrderWithDefaults)
{
    auto building = LoadDef<CBuildingDef>(BuildingRow(6, 11));
    // Stops the test if levels are missing, as the lines below read by index up to level 10.
    ASSERT_EQ(building->GetNumLevels(), 11);
    EXPECT_EQ(building->GetUpgradeVisualID(3), "v3");
    // Levels count from 0, so the last of eleven is 10 and its capacity is 100 * 10.
    EXPECT_EQ(building->GetCapacityByLvl(10), 1000);
    EXPECT_FLOAT_EQ(building->GetMoneyMultiplier(4), 1.5f);
    EXPECT_EQ(building->GetMoneyPerMinute(7), 0) << "absent income reads 0";
    // The row says nothing about these three: a building is enabled, not destructible and without
    // a tutorial unless told otherwise.
    EXPECT_TRUE(building->IsEnabled());
    EXPECT_FALSE(building->IsDestructible());
    EXPECT_EQ(building->GetTutoId(), 0);
}

TEST(BuildingDef, WithoutLevelsRaisesTheSnapshotException)
{
    // Must be created before the load, which is when the exception is raised. The building is
    // still returned and has no levels.
    ExceptionRecorder exceptions;
    auto building = LoadDef<CBuildingDef>(R"({"ID": 1001, "type": 0})");
    EXPECT_FALSE(exceptions.Texts().empty());
    EXPECT_EQ(building->GetNumLevels(), 0);
}

struct CardsCase
{
    const char* name;
    const char* cards;
    int level;
    int category;
    // -1 means that nothing is listed for that level and category.
    int count;
};

// The list alternates a level with its own list of category and count pairs: [2, [0, 3, 1, 1]]
// gives level 2 three cards of category 0 and one of category 1. An element left without a partner
// is dropped in either list. A repeated level replaces the whole earlier list, so after [2, [0,
// 3], 2, [1, 4]] category 0 is gone and gives -1.
const CardsCase kCardsCases[] = {
    {"Basic", "[2, [0, 3, 1, 1]]", 2, 0, 3},
    {"Bronze", "[2, [0, 3, 1, 1]]", 2, 1, 1},
    {"CategoryNotListed", "[2, [0, 3, 1, 1]]", 2, 4, -1},
    {"LevelNotListed", "[2, [0, 3, 1, 1]]", 3, 0, -1},
    {"OddLengthIgnoresTheLast", "[2, [0, 3], 5]", 5, 0, -1},
    {"RepeatedLevelReplaces", "[2, [0, 3], 2, [1, 4]]", 2, 0, -1},
    {"RepeatedCategoryReplaces", "[2, [0, 3, 0, 7]]", 2, 0, 7},
    {"OddListIgnoresTheLast", "[2, [0, 3, 1]]", 2, 1, -1},
    {"EmptyArray", "[]", 0, 0, -1},
    {"NotAnArray", "7", 0, 0, -1},
};

class AvailableCards : public ::testing::TestWithParam<CardsCase>
{
};

TEST_P(AvailableCards, ByLevelAndCategory)
{
    // The fragment starts with a comma because BuildingRow places it straight after the type.
    auto building =
        LoadDef<CBuildingDef>(BuildingRow(3, 11, std::string(R"(, "availableCards": )") + GetParam().cards));
    EXPECT_EQ(
        building->GetAvailableCards(GetParam().level, static_cast<CCardDef::ECategory>(GetParam().category)),
        GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Lists, AvailableCards, ::testing::ValuesIn(kCardsCases),
                         [](const ::testing::TestParamInfo<CardsCase>& info) { return info.param.name; });

struct SaveCase
{
    const char* name;
    int type;
    const char* extra;
    const char* saved;
};

// The texts are compared exactly, key order included. Type 0 writes capacity and type 6
// moneyPerMinute, both with the multiplier; type 3 writes none of them, though its row has a
// multiplier and a capacity. The keys destructible, enabled and tutoId appear only in the case
// that sets them. Card lists come out sorted by level and then category, so 4 before 1 is saved as
// 1 before 4.
const SaveCase kSaveCases[] = {
    {"StadiumWritesCapacity", 0, "",
     R"({"ID":1001,"type":0,"unique":false,"menuVisualID":"","info":"","levels":[{"level":0,"visualID":"v0","name":"n","desc":"d","moneyMultiplier":1.5,"capacity":0}],"availableCards":[]})"},
    {"ShopWritesIncome", 6, R"(, "destructible": true, "enabled": false, "tutoId": 7)",
     R"({"ID":1001,"type":6,"unique":false,"destructible":true,"enabled":false,"menuVisualID":"","info":"","tutoId":7,"levels":[{"level":0,"visualID":"v0","name":"n","desc":"d","moneyMultiplier":1.5,"moneyPerMinute":0}],"availableCards":[]})"},
    {"OtherTypesWriteNeither", 3, R"(, "availableCards": [4, [1, 2, 0, 5], 1, [3, 1]])",
     R"({"ID":1001,"type":3,"unique":false,"menuVisualID":"","info":"","levels":[{"level":0,"visualID":"v0","name":"n","desc":"d"}],"availableCards":[1,[3,1],4,[0,5,1,2]]})"},
};

class BuildingSave : public ::testing::TestWithParam<SaveCase>
{
};

TEST_P(BuildingSave, WritesTheKeysOfItsType)
{
    // One level keeps the expected text short; the count of eleven is a matter for FullValidate,
    // which is not called here.
    auto building = LoadDef<CBuildingDef>(BuildingRow(GetParam().type, 1, GetParam().extra));
    EXPECT_EQ(Print(building->SaveToJSON()), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Types, BuildingSave, ::testing::ValuesIn(kSaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

class CityContent : public ::testing::Test
{
protected:
    // The buildings refer to tutorial actions and take their colour from tasks, so these tables
    // are loaded together.
    TablesContent tables{DirTables("city", {"ItemDefs.json", "ModifierDefs.json", "TutorialActions.json",
                                            "BuildingDefs.json", "TaskDefs.json"})};
    std::string Check(int id)
    {
        std::string errors;
        // The id must be in the tables, because the definition found is used directly.
        tables.Get().FindDefinition(id)->FullValidate(errors);
        return errors;
    }
};

TEST_F(CityContent, ColourComesFromTheFirstResearchShopOrCampaignTask)
{
    const CBuildingDef* lab = tables.Get().FindDefinition<CBuildingDef>(1005);
    const CBuildingDef* stadium = tables.Get().FindDefinition<CBuildingDef>(1001);
    // Both pointers are used below, so a building missing from the fixture has to end the test
    // here.
    ASSERT_TRUE(lab && stadium);
    EXPECT_EQ(lab->GetColor(), kengine::Color3B(90, 160, 220));
    EXPECT_EQ(stadium->GetColor(), kengine::Color3B(233, 63, 50)) << "construction tasks give no colour";
}

TEST_F(CityContent, BuildingChecksComeInOrder)
{
    EXPECT_EQ(Check(1001), "");
    EXPECT_EQ(Check(1005), "") << "its tutorial action exists";
    // One building breaks several rules to fix their order: tutorial id, then type, then the three
    // level lists.
    EXPECT_EQ(Check(1009), "Edificio 1009: La id de tutorial 7699 es incorrecta\n"
                           "Edificio 1009: el tipo es incorrecto\n"
                           "Edificio 1009: Faltan graficos de upgrade\n"
                           "Edificio 1009: Faltan nombres de upgrade\n"
                           "Edificio 1009: Faltan descripciones de upgrade\n");
}
} // namespace

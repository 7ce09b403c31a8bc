// Items, shop packs, power-ups, modifiers and profile items: keys, derived values and checks.
#include "DefsTestSupport.h"

#include "kengine/Director.h"
#include "kengine/Node.h"
#include "kengine/Sprite.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace
{
// Googletest builds the members before it calls SetUp, so the tables are already loaded when the
// sprite frames are registered. The frames are needed only later, when a test validates a
// definition or asks for its icon.
class ItemsContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only these three names get a frame. The checks look graphics up by name, so any other
        // name that a row mentions, such as missing.png, is reported as absent. The frames come
        // from nullptr and a 4 by 4 rectangle, so no image file is involved.
        for (const char* name : {"boots.png", "swatch.png", "grpEsp_iconAceleradorBase@2x.png"})
            kengine::SpriteFrameCache::getInstance()->addSpriteFrame(
                kengine::SpriteFrame::create(nullptr, kengine::Rect(0, 0, 4, 4)), name);
    }
    void TearDown() override
    {
        // The frame cache and the director are singletons that outlive the fixture. Without this
        // clean-up a frame registered here would still be found by later tests, and their results
        // would depend on the order in which they run.
        kengine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        kengine::Director::getInstance()->reset();
    }
    // Starts from an empty string on each call, so the text returned belongs to this one
    // definition. The lookup is dereferenced without a check: the id must be a row of the fixture
    // tables.
    std::string Errors(int id)
    {
        std::string errors;
        content.FindDefinition(id)->FullValidate(errors);
        return errors;
    }
    // The pointer is dereferenced directly, so the id must exist in the tables and be of type T.
    template <typename T> const T& Def(int id) { return *content.FindDefinition<T>(id); }

    // Must stay above `content`: members are initialised in declaration order, and the reference
    // below is taken from this object.
    TablesContent tables{
        FixtureTables("items", {"ItemDefs.json", "ModifierDefs.json", "BuildingDefs.json", "PowerupDefs.json",
                                "ShopPackDefs.json", "ProfileItems.json"})};
    CGameContentMgr& content = tables.Get();
};

TEST(ItemDef, StorableIdsAndCategoryLabels)
{
    // The ids sit on the edges of the rule: 106 is not storable but 107 is, and 130 is storable
    // although its neighbours 129 and 131 are not.
    for (int id : {99, 107, 130, 5001})
        EXPECT_TRUE(CItemDef::IsStorableId(id)) << id;
    for (int id : {100, 103, 106, 129, 131})
        EXPECT_FALSE(CItemDef::IsStorableId(id)) << id;
    // Category 0 has an empty label, not a null one, which is why the comparison is on strings. A
    // negative category ends up with the same label as category 12.
    EXPECT_STREQ(CItemDef::GetCategoryLabel(0), "");
    EXPECT_STREQ(CItemDef::GetCategoryLabel(8), "##IDS_SHOP_CAT_CAR##");
    EXPECT_STREQ(CItemDef::GetCategoryLabel(10), "##IDS_SHOP_CAT_SBX##");
    EXPECT_STREQ(CItemDef::GetCategoryLabel(12), "##IDS_SHOP_CAT_MORE##");
    EXPECT_STREQ(CItemDef::GetCategoryLabel(-1), "##IDS_SHOP_CAT_MORE##");
}

// One colour text with what it reads as and what is written back. The two are kept apart because
// they can differ: black is read as 0,0,0 but leaves no key in the saved row.
struct ColorCase
{
    const char* name;
    const char* text;
    int r, g, b;
    const char* saved; // the "iconColor" written, or null when none is
};

// A text counts only if splitting it at the commas gives exactly three parts; otherwise the colour
// is white. "10,20," splits into 10, 20 and an empty part, so it reads 10,20,0, while "1,2,3," has
// four parts and turns white. That fallback white is then saved as an explicit value.
const ColorCase kColorCases[] = {
    {"ThreeParts", "255,190,40", 255, 190, 40, "255,190,40"},
    {"BlackIsNotWritten", "0,0,0", 0, 0, 0, nullptr},
    {"TwoPartsGiveWhite", "10,20", 255, 255, 255, "255,255,255"},
    {"FourPartsGiveWhite", "1,2,3,4", 255, 255, 255, "255,255,255"},
    {"EmptyGivesWhite", "", 255, 255, 255, "255,255,255"},
    {"TrailingCommaIsAnEmptyThirdPart", "10,20,", 10, 20, 0, "10,20,0"},
    {"TrailingCommaAfterThreeGivesWhite", "1,2,3,", 255, 255, 255, "255,255,255"},
    {"EmptyPartsReadAsZero", ",7,", 0, 7, 0, "0,7,0"},
};

class ItemIconColor : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(ItemIconColor, ReadsThreeNumbersOrWhite)
{
    const ColorCase& c = GetParam();
    // The case text is pasted between JSON quotes as it is, so a new case must not contain a quote
    // or a backslash.
    auto item = LoadDef<CItemDef>(std::string(R"({"ID": 1, "iconColor": ")") + c.text + "\"}");
    EXPECT_EQ(item->GetIconColor(), kengine::Color3B(c.r, c.g, c.b));
    const std::string saved = Print(item->SaveToJSON());
    // The whole row is compared, so a null `saved` proves that the key is absent and not merely
    // empty.
    const std::string expected = c.saved == nullptr
                                     ? std::string(R"({"ID":1})")
                                     : std::string(R"({"ID":1,"iconColor":")") + c.saved + "\"}";
    EXPECT_EQ(saved, expected);
}

// The case name becomes part of the test name, so names must be unique and made of letters, digits
// or underscores. The same holds for the other case tables.
INSTANTIATE_TEST_SUITE_P(Colors, ItemIconColor, ::testing::ValuesIn(kColorCases),
                         [](const ::testing::TestParamInfo<ColorCase>& info) { return info.param.name; });

TEST(ItemDef, WritesOnlyKeysThatHoldAValue)
{
    // This text is both the input and the expected output. It is compared character by character,
    // so the keys must stand in the order in which they are saved, without spaces.
    const char* row = R"({"ID":5,"label":"l","name":"n","description":"d","grafic":"g","graficReq":"r",)"
                      R"("pPrice":2.5,"sName":"s","sTooltip":"t","order":3,"category":2,"subcat":1,)"
                      R"("iconColor":"1,2,3"})";
    EXPECT_EQ(Print(LoadDef<CItemDef>(row)->SaveToJSON()), row);
    // `available` is given as false because true is its default and would not be written. The keys
    // are out of order on purpose of the comparison: the saved row has its own order, with
    // currencyType after available and adAllowed last.
    auto pack =
        LoadDef<CShopPackDef>(R"({"ID": 6, "iconColor": "0,0,0", "available": false, "adAllowed": true,)"
                              R"( "currencyType": 2, "objectId": 100, "quantity": 3, "price": 1.5})");
    EXPECT_EQ(
        Print(pack->SaveToJSON()),
        R"({"ID":6,"objectId":100,"quantity":3,"price":1.5,"available":false,"currencyType":2,"adAllowed":true})");
    // With black as the colour and the rest left out, only the ID is saved, although IsAvailable()
    // returns true. A default can therefore be in force without showing up in the row.
    auto defaults = LoadDef<CShopPackDef>(R"({"ID": 7, "iconColor": "0,0,0"})");
    EXPECT_TRUE(defaults->IsAvailable());
    EXPECT_EQ(Print(defaults->SaveToJSON()), R"({"ID":7})");
}

struct AdCase
{
    const char* name;
    int pack;
    int secondsLeft;
    bool fits;
};

// The time limits are exclusive: pack 71 fits a task with 7199 seconds left but not one with 7200,
// and pack 72 fits 7200 but not 14400. Packs 73 and 74 are refused at only 100 seconds, so the
// time left is not the only condition.
const AdCase kAdCases[] = {
    {"FifteenMinutesUnderTwoHours", 71, 7199, true}, {"FifteenMinutesAtTwoHours", 71, 7200, false},
    {"ThirtyMinutesAtTwoHours", 72, 7200, true},     {"ThirtyMinutesAtFourHours", 72, 14400, false},
    {"NoAdNoAcceleration", 73, 100, false},          {"NotAPowerUp", 74, 100, false},
};

// Uses WithParamInterface because ItemsContent already derives from ::testing::Test. TestWithParam
// would bring in that base a second time and make it ambiguous.
class ShopPackAd : public ItemsContent, public ::testing::WithParamInterface<AdCase>
{
};

TEST_P(ShopPackAd, AcceleratesOnlyATaskItFits)
{
    EXPECT_EQ(Def<CShopPackDef>(GetParam().pack).CanAccTaskByAdd(GetParam().secondsLeft), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(Tasks, ShopPackAd, ::testing::ValuesIn(kAdCases),
                         [](const ::testing::TestParamInfo<AdCase>& info) { return info.param.name; });

TEST(ShopPackDef, MetricItemTypes)
{
    // Pairs of category and expected metric type. Categories 4 and 7 share type 3, while 9, 12 and
    // the invalid -1 all give 13.
    const int expected[][2] = {{1, 0}, {2, 1},  {3, 2},  {4, 3},   {7, 3},
                               {8, 4}, {9, 13}, {10, 6}, {12, 13}, {-1, 13}};
    for (const auto& c : expected)
        EXPECT_EQ(CShopPackDef::GetMetricItemTypeFor(c[0]), c[1]) << "category " << c[0];
}

TEST_F(ItemsContent, ChecksOfItemsPacksPowerUpsModifiersAndProfileItems)
{
    // Messages are compared in full, so their order, their wording and the line break after each
    // one are part of what is checked.
    EXPECT_EQ(Errors(100), "");
    EXPECT_EQ(Errors(111), "Item 111: El grafico missing.png no existe\n"
                           "Item 111: El grafico missing_req.png no existe\n"
                           "Item 111: La categoria no  es valida\n");
    EXPECT_EQ(Errors(74), "") << "a pack that is not offered may cost nothing";
    EXPECT_EQ(Errors(75), "Paquete 75: La cantidad no puede ser 0\n"
                          "Paquete 75: El precio no puede ser 0\n"
                          "Paquete 75: La id de item es invalida\n");
    EXPECT_EQ(Errors(61), "") << "an accelerator needs no duration";
    // The first line agrees with GetModifierDef() returning null for power-up 63 in the next test.
    EXPECT_EQ(Errors(63), "Power up 63: La id del modificador es invalida\n"
                          "Power up 63: La duracion no puede ser 0\n");
    // Power-up 61 uses this modifier and still validates without a message, so the check of a
    // power-up does not repeat the errors of its modifier.
    EXPECT_EQ(Errors(51), "Modificador 51: la id de edificio asociado 9 no es valida\n");
    EXPECT_EQ(Errors(52), "Modificador 52: El grafico missing_icon.png no existe\n");
    EXPECT_EQ(Errors(81), "Profile item 81: El grafico  no existe\n") << "checked even when empty";
    EXPECT_EQ(Errors(82), "") << "a colour has no detail to check";
    // The graphic and the frame graphic are checked separately, so one item can give two lines.
    EXPECT_EQ(Errors(83), "Profile item 83: El grafico nope.png no existe\n"
                          "Profile item 83: El grafico nope_frame.png no existe\n");
}

TEST_F(ItemsContent, IconsAndTheModifierOfAPowerUp)
{
    EXPECT_NE(Def<CItemDef>(110).GetItemIcon(), nullptr);
    EXPECT_EQ(Def<CItemDef>(100).GetItemIcon(), nullptr) << "no graphic, no icon";
    EXPECT_NE(Def<CShopPackDef>(74).GetItemIcon(), nullptr)
        << "the boots' icon: their sub-category is above 1";
    EXPECT_EQ(Def<CShopPackDef>(71).GetItemIcon(), nullptr) << "its own graphic, which it lacks";
    // Compares addresses: the power-up must return the very definition that the manager holds, not
    // an equal copy.
    EXPECT_EQ(Def<CPowerupDef>(61).GetModifierDef(), content.GetModifierByID(51));
    EXPECT_EQ(Def<CPowerupDef>(63).GetModifierDef(), nullptr);
    kengine::Node* icon = Def<CPowerupDef>(61).GetItemIcon();
    // Has to be an ASSERT, since the next line dereferences the icon.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getChildrenCount(), 1u) << "an accelerator has its base only";
}

TEST(PowerupDef, TypesMapToCategoriesAndAmbits)
{
    // Type 4 is the last one with a category here; 5 gives -1. The ambits are compared as vectors,
    // so their order counts too, and for type 4 it is not ascending.
    EXPECT_EQ(CPowerupDef::GetItemCatFromType(0), 7);
    EXPECT_EQ(CPowerupDef::GetItemCatFromType(4), 12);
    EXPECT_EQ(CPowerupDef::GetItemCatFromType(5), -1);
    EXPECT_EQ(CPowerupDef::GetAmbitsFromType(1), (std::vector<int>{5, 6, 10}));
    EXPECT_EQ(CPowerupDef::GetAmbitsFromType(4), (std::vector<int>{0, 5, 6, 8, 7}));
    EXPECT_TRUE(CPowerupDef::GetAmbitsFromType(-1).empty());
}

struct BonusCase
{
    const char* name;
    int type;
    int value;
    int amount;
    int bonus;
    float floatBonus;
};

// Type 1 takes a percentage and type 0 a fixed value. Three percent of 150 is 4.5: the integer
// form cuts it to 4 and the float form keeps 4.5. With type 0 the result is 7 whatever the amount.
const BonusCase kBonusCases[] = {
    {"PercentOfHundredFifty", 1, 10, 150, 15, 15.0f},
    {"PercentTruncates", 1, 3, 150, 4, 4.5f},
    {"AbsoluteIgnoresTheAmount", 0, 7, 150, 7, 7.0f},
    {"OtherTypesGiveNothing", 2, 7, 150, 0, 0.0f},
};

class ModifierBonus : public ::testing::TestWithParam<BonusCase>
{
};

TEST_P(ModifierBonus, ByType)
{
    const BonusCase& c = GetParam();
    auto modifier = LoadDef<CModifierDef>("{\"ID\": 1, \"type\": " + std::to_string(c.type) +
                                          ", \"val\": " + std::to_string(c.value) + "}");
    EXPECT_EQ(modifier->CalcBonus(c.amount), c.bonus);
    // The cast selects the float overload. Without it the integer one would be called again and
    // the fraction would be lost.
    EXPECT_FLOAT_EQ(modifier->CalcBonus(static_cast<float>(c.amount)), c.floatBonus);
}

INSTANTIATE_TEST_SUITE_P(Types, ModifierBonus, ::testing::ValuesIn(kBonusCases),
                         [](const ::testing::TestParamInfo<BonusCase>& info) { return info.param.name; });

TEST(ModifierDef, BuildingsAreReadInOrderAndWrittenBack)
{
    auto modifier = LoadDef<CModifierDef>(R"({"ID": 2, "buildings": "3,7,12"})");
    EXPECT_EQ(modifier->GetBuildings(), (std::vector<int>{3, 7, 12}));
    // Unlike an item, a modifier writes its keys even when they are zero or empty: the row held
    // only an ID and the buildings, yet name, desc, prop and the others appear.
    EXPECT_EQ(Print(modifier->SaveToJSON()), R"({"ID":2,"name":"","desc":"","prop":0,"val":0,"icon":"",)"
                                             R"("type":0,"ambit":0,"kind":0,"buildings":"3,7,12"})");
    // An empty text must give no buildings at all, not a list holding one 0. This differs from a
    // colour, where an empty part reads as 0.
    EXPECT_TRUE(LoadDef<CModifierDef>(R"({"ID": 3, "buildings": ""})")->GetBuildings().empty());
}

TEST(ProfileItemDef, ColourOnlyForTheColourCategoryAndFlagsWrittenWhenNotDefault)
{
    // Category 3 is the one whose colour is read. The shield below carries the same text under
    // category 1, stays white and loses the key when saved. The flags have opposite defaults:
    // bInitial is written when false and tm when true.
    auto colour =
        LoadDef<CProfileItemDef>(R"({"ID": 1, "category": 3, "color": "20,160,150", "bInitial": false})");
    EXPECT_EQ(colour->GetColor(), kengine::Color3B(20, 160, 150));
    EXPECT_EQ(Print(colour->SaveToJSON()), R"({"ID":1,"category":3,"bInitial":false,"color":"20,160,150"})");
    auto shield = LoadDef<CProfileItemDef>(R"({"ID": 2, "category": 1, "color": "20,160,150", "tm": true})");
    EXPECT_EQ(shield->GetColor(), kengine::Color3B(255, 255, 255));
    EXPECT_TRUE(shield->IsInitial());
    EXPECT_EQ(Print(shield->SaveToJSON()), R"({"ID":2,"category":1,"tm":true})");
}
} // namespace

// Achievements, hints and tutorial actions: frames and icons, positions, saving and checks.
#include "CityTestSupport.h"

#include "kengine/Director.h"
#include "kengine/Node.h"
#include "kengine/Sprite.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace
{
// One achievement's order and category with the three frame names they must lead to; an empty name
// means there is no such frame.
struct FrameCase
{
    const char* name;
    int ord;
    int cat;
    const char* achieved;
    const char* gray;
    const char* addon;
};

// The base frame's number is the order plus one, so order 2 gives 03, and only orders 0 to 4 have
// a frame. The star depends on the category alone: 22, 28, 34, 30 and 36 give standard, bronze,
// silver, gold and diamond. The last two rows put both values outside what is known, and every
// name comes back empty.
const FrameCase kFrameCases[] = {
    {"First", 0, 22, "GrpEsp_iconachievement_base_01@2x.png", "GrpEsp_iconachievement_base_01_gray@2x.png",
     "GrpEsp_starstandardachievement@2x.png"},
    {"Third", 2, 28, "GrpEsp_iconachievement_base_03@2x.png", "GrpEsp_iconachievement_base_03_gray@2x.png",
     "GrpEsp_starbronzeachievement@2x.png"},
    {"Fifth", 4, 34, "GrpEsp_iconachievement_base_05@2x.png", "GrpEsp_iconachievement_base_05_gray@2x.png",
     "GrpEsp_starsilverachievement@2x.png"},
    {"Gold", 1, 30, "GrpEsp_iconachievement_base_02@2x.png", "GrpEsp_iconachievement_base_02_gray@2x.png",
     "GrpEsp_stargoldachievement@2x.png"},
    {"Diamond", 3, 36, "GrpEsp_iconachievement_base_04@2x.png", "GrpEsp_iconachievement_base_04_gray@2x.png",
     "GrpEsp_stardiamondachievement@2x.png"},
    {"PastTheOrders", 5, 21, "", "", ""},
    {"NoOrder", -1, 37, "", "", ""},
};

class AchievementFrames : public ::testing::TestWithParam<FrameCase>
{
};

// Only names are compared, so no sprite frames have to be loaded for this test.
TEST_P(AchievementFrames, ByOrderAndCategory)
{
    auto achievement =
        LoadDef<CAchievementDef>(std::string(R"({"ID": 8101, "ord": )") + std::to_string(GetParam().ord) +
                                 R"(, "cat": )" + std::to_string(GetParam().cat) + "}");
    EXPECT_EQ(achievement->GetFrameNameByOrder(true), GetParam().achieved);
    EXPECT_EQ(achievement->GetFrameNameByOrder(false), GetParam().gray);
    EXPECT_EQ(achievement->GetAddonFrameName(), GetParam().addon);
}

INSTANTIATE_TEST_SUITE_P(Badges, AchievementFrames, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// Loads the sprite frames before each icon test, since icons and checks look pictures up by name.
// The frame cache and the director are shared by the whole process, so the destructor empties the
// one and resets the other to keep later tests independent.
class AchievementIcon : public ::testing::Test
{
protected:
    AchievementIcon()
    {
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(KESTROVA_FIXTURES_DIR) +
                                                                          "/content/guide/frames.plist");
    }
    ~AchievementIcon() override
    {
        kengine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        kengine::Director::getInstance()->reset();
    }
    // Names the frames shown by the node's direct children, in child order. Only the four listed
    // frames are recognised; a child that is no sprite or shows something else adds nothing, so
    // callers that care about extra children must count them too.
    static std::vector<std::string> Frames(kengine::Node* node)
    {
        std::vector<std::string> names;
        for (kengine::Node* child : node->getChildren())
        {
            auto* sprite = dynamic_cast<kengine::Sprite*>(child);
            for (const char* name :
                 {"GrpEsp_iconachievement_base_02@2x.png", "GrpEsp_iconachievement_base_02_gray@2x.png",
                  "pic@2x.png", "GrpEsp_stargoldachievement@2x.png"})
            {
                // The sprite test has to come first, because the cast gives null for a child of
                // another type.
                if (sprite && sprite->isFrameDisplayed(
                                  kengine::SpriteFrameCache::getInstance()->spriteFrameByName(name)))
                    names.push_back(name);
            }
        }
        return names;
    }
};

// Order 1 selects base frame 02 and category 30 the gold star. The compared lists also fix the
// order of the children: base, then picture, then star.
TEST_F(AchievementIcon, ABadgeShowsPictureAndStarOnlyOnceAchieved)
{
    auto badge =
        LoadDef<CAchievementDef>(R"({"ID": 8102, "type": 1, "ord": 1, "cat": 30, "gph": "pic@2x.png"})");
    kengine::Node* gray = badge->GetAchievIcon(false);
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(Frames(gray), (std::vector<std::string>{"GrpEsp_iconachievement_base_02_gray@2x.png"}));
    kengine::Node* done = badge->GetAchievIcon(true);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(Frames(done), (std::vector<std::string>{"GrpEsp_iconachievement_base_02@2x.png", "pic@2x.png",
                                                      "GrpEsp_stargoldachievement@2x.png"}));
    // Catches children that Frames would skip, and stops the test before the next line indexes the
    // third child.
    ASSERT_EQ(done->getChildrenCount(), 3u);
    EXPECT_EQ(done->getChildren()[2]->getPosition(), kengine::Point(0.0f, -20.0f));
}

// For type 0 the returned node is itself the picture sprite, with no base frame, although the row
// gives an order that would select one for a badge.
TEST_F(AchievementIcon, ATrophyIsItsPictureWhateverTheState)
{
    auto trophy = LoadDef<CAchievementDef>(R"({"ID": 8101, "type": 0, "ord": 1, "gph": "pic@2x.png"})");
    for (bool achieved : {false, true})
    {
        auto* sprite = dynamic_cast<kengine::Sprite*>(trophy->GetAchievIcon(achieved));
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isFrameDisplayed(
            kengine::SpriteFrameCache::getInstance()->spriteFrameByName("pic@2x.png")));
    }
}

// The quest id is looked up in the loaded tables, so they must stay alive while the rows are
// checked. The second row breaks three rules at once and must report all of them, in the order
// quest, picture, category. It has no qId, and the message shows that an absent one reads as -1.
TEST_F(AchievementIcon, ChecksQuestPictureAndTrophyCategory)
{
    TablesContent tables(DirTables("guide", {"ItemDefs.json", "Quests.json"}));
    struct Case
    {
        const char* row;
        const char* errors;
    } cases[] = {
        {R"({"ID": 8101, "type": 1, "qId": 7001, "gph": "pic@2x.png"})", ""},
        {R"({"ID": 8101, "type": 0, "cat": 22, "gph": "nope@2x.png"})",
         "Logro 8101: La no existe quest con id-1\nLogro 8101: El grafico nope@2x.png no existe\n"
         "Logro 8101: La categoria de los trofeos debe ser -1\n"},
    };
    for (const Case& c : cases)
    {
        // FullValidate appends to the text, so each row needs a fresh string.
        std::string errors;
        LoadDef<CAchievementDef>(c.row)->FullValidate(errors);
        EXPECT_EQ(errors, c.errors) << c.row;
    }
}

// Members missing from the row, such as type and ord, are not written with their defaults. The
// output follows the writer's own order: name comes before dep although the row has them the other
// way round.
TEST(AchievementDef, WritesOnlyWhatIsSet)
{
    auto achievement =
        LoadDef<CAchievementDef>(R"({"ID": 8101, "dep": true, "name": "##N##", "cat": 22, "qId": 7001})");
    EXPECT_EQ(Print(achievement->SaveToJSON()),
              R"({"ID":8101,"name":"##N##","dep":true,"cat":22,"qId":7001})");
}

// A hint row and the exact text its check must collect; an empty text means the row passes.
struct HintCase
{
    const char* name;
    const char* row;
    const char* errors;
};

// What tId and quant must hold depends on the type. Item 110 is a valid target for type 0 but not
// for type 2, which wants a building. Types 0 and 3 refuse a quantity of 0, and a missing one
// counts as 0; type 9 accepts 0, and type 10 complains about -1. A tutorial id is checked only
// when the row gives one.
const HintCase kHintCases[] = {
    {"Resource", R"({"ID": 8201, "type": 0, "tId": 110, "quant": 5})", ""},
    {"ResourceUnknownAndEmpty", R"({"ID": 8201, "type": 0, "tId": 999})",
     "Hint 8201: la id de item no es valida\nHint 8201: la cantidad no puede ser 0\n"},
    {"BuildingTuto", R"({"ID": 8201, "type": 1, "tId": 1001})", ""},
    {"ConstructionTipUnknown", R"({"ID": 8201, "type": 2, "tId": 110})",
     "Hint 8201: la id de edificio no es valida\n"},
    {"OutOfGemsZero", R"({"ID": 8201, "type": 9, "quant": 0})", ""},
    {"OutOfTicketsNegative", R"({"ID": 8201, "type": 10, "quant": -1})",
     "Hint 8201: la cantidad no puede ser menor que 0\n"},
    {"FansZero", R"({"ID": 8201, "type": 3, "quant": 0})", "Hint 8201: la cantidad no puede ser 0\n"},
    {"ImproveShops", R"({"ID": 8201, "type": 13, "quant": 2})", ""},
    {"InvalidType", R"({"ID": 8201, "type": -1, "hType": -1})",
     "Hint 8201: el tipo de display del hint es invalido\nHint 8201: el tipo de Hint no es valido\n"},
    {"OtherType", R"({"ID": 8201, "type": 14})", ""},
    {"UnknownTutorial", R"({"ID": 8201, "type": 14, "tutoId": 7699})",
     "Hint 8201: La id de tutorial 7699 es incorrecta\n"},
    {"KnownTutorial", R"({"ID": 8201, "type": 14, "tutoId": 7601})", ""},
};

// GoogleTest builds a new fixture for every row, so the tables are loaded before the test body
// starts and stay available until the check is done.
class HintChecks : public ::testing::TestWithParam<HintCase>
{
protected:
    TablesContent tables{DirTables(
        "guide", {"ItemDefs.json", "BuildingDefs.json", "ShopPackDefs.json", "TutorialActions.json"})};
};

TEST_P(HintChecks, ByType)
{
    std::string errors;
    LoadDef<CHintDef>(GetParam().row)->FullValidate(errors);
    EXPECT_EQ(errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Rows, HintChecks, ::testing::ValuesIn(kHintCases),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return info.param.name; });

// The words are matched with regard to letter case: "recurso" is type 0, while "Recurso" is
// unknown and gives -1.
TEST(HintDef, WordsAndSaving)
{
    EXPECT_EQ(CHintDef::GetHintTypeFromString("recurso"), 0);
    EXPECT_EQ(CHintDef::GetHintTypeFromString("improveShops"), 13);
    EXPECT_EQ(CHintDef::GetHintTypeFromString("Recurso"), -1);
    EXPECT_EQ(CHintDef::GetHintWarnTypeFromString("tuto"), 2);
    // The row has neither tId nor tutoId, yet only tutoId appears in the output.
    auto hint = LoadDef<CHintDef>(R"({"ID": 8201, "type": 3, "quant": 4, "tit": "##T##"})");
    EXPECT_EQ(Print(hint->SaveToJSON()), R"({"ID":8201,"type":3,"quant":4,"tit":"##T##","tutoId":0})")
        << "a hint without tutorial is written with 0";
}

struct PositionCase
{
    const char* name;
    const char* text;
    kengine::Point point;
};

// Only a text that splits into exactly two parts sets the point. "-5-6" splits into an empty part,
// 5 and 6, so it counts as three and leaves the origin; a negative coordinate therefore cannot be
// expressed. "a-b" does have two parts, but both read as 0.
const PositionCase kPositionCases[] = {
    {"TwoParts", "120-45", {120.0f, 45.0f}},
    {"Decimals", "12.5-7.25", {12.5f, 7.25f}},
    {"ThreeParts", "1-2-3", {0.0f, 0.0f}},
    {"Empty", "", {0.0f, 0.0f}},
    {"OnePart", "120", {0.0f, 0.0f}},
    {"NotNumbers", "a-b", {0.0f, 0.0f}},
    {"LeadingDashSplits", "-5-6", {0.0f, 0.0f}},
};

class TutorialPosition : public ::testing::TestWithParam<PositionCase>
{
};

// Starts from an action that never loaded a row, so a rejected text shows up as the origin.
TEST_P(TutorialPosition, SplitsAtEveryDash)
{
    CQuestTutorialActionDef action;
    action.SetPosition(GetParam().text);
    EXPECT_EQ(action.GetPosition(), GetParam().point);
}

INSTANTIATE_TEST_SUITE_P(Texts, TutorialPosition, ::testing::ValuesIn(kPositionCases),
                         [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// An item given without a quantity, such as [126], is kept with 0 and saved as [126,0]. The
// position is saved with two decimals, so "160-240" comes back as "160.00-240.00", and the members
// follow the writer's order, not the row's.
TEST(TutorialAction, ReadsListsOnlyFromArraysAndWritesInItsOrder)
{
    auto action = LoadDef<CQuestTutorialActionDef>(
        R"({"ID": 7601, "label": "step", "type": 1, "cond": 7, "ext": 5005, "nextId": 7602, "orient": 2, "sgame": true,
            "tags": [4, 5], "items": [[110, 2], [126]], "pos": "160-240", "title": "##T##"})");
    EXPECT_EQ(action->GetTags(), (std::vector<int>{4, 5}));
    EXPECT_EQ(action->GetItems(), (std::vector<std::pair<int, int>>{{110, 2}, {126, 0}}));
    EXPECT_EQ(
        Print(action->SaveToJSON()),
        R"({"ID":7601,"label":"step","type":1,"nextId":7602,"orient":2,"cond":7,"ext":5005,"title":"##T##",)"
        R"("sgame":true,"tags":[4,5],"items":[[110,2],[126,0]],"pos":"160.00-240.00"})");
    // A number for tags and an object for items both read as empty lists. With "0-5" one
    // coordinate is 0, which is enough for the position to be dropped on saving.
    auto numberTags =
        LoadDef<CQuestTutorialActionDef>(R"({"ID": 7601, "tags": 3, "items": {}, "pos": "0-5"})");
    EXPECT_TRUE(numberTags->GetTags().empty());
    EXPECT_TRUE(numberTags->GetItems().empty());
    EXPECT_EQ(Print(numberTags->SaveToJSON()), R"({"ID":7601})") << "a position on an axis is not written";
    // The empty word stands for condition 0, while an unknown word gives -1, so a row without a
    // condition can be told from one with a wrong word.
    EXPECT_EQ(CQuestTutorialActionDef::GetTypeFromLabel("edit_popup"), 6);
    EXPECT_EQ(CQuestTutorialActionDef::GetConditionFromString(""), 0);
    EXPECT_EQ(CQuestTutorialActionDef::GetConditionFromString("openEnevlope"), 7);
    EXPECT_EQ(CQuestTutorialActionDef::GetConditionFromString("goprofile"), -1);
}

// The actions come from the loaded tables and not from rows in the test, because the check of the
// next action has to find other actions by id. Action 7603 gathers six messages, which shows that
// the check carries on after the first problem; the last of them has no id prefix.
TEST(TutorialAction, ChecksTheChainConditionsAndItems)
{
    TablesContent tables(DirTables("guide", {"ItemDefs.json", "ShopPackDefs.json", "TutorialActions.json"}));
    struct Case
    {
        int id;
        const char* errors;
    } cases[] = {
        {7601, ""},
        {7602, ""},
        {7603, "TutoAction 7603: El tipo es invalid\nTutoAction 7603: La id de la siguiente accion 7650 no "
               "es valida\n"
               "TutoAction 7603: Extra param debe ser id de accion\nTutoAction 7603: La id del item 999 no "
               "es valida\n"
               "TutoAction 7603: La cantidad del 110 item no puede ser 0\nTutorial step not defined\n"},
        {7604, "TutoAction 7604: Extra param debe ser id de un sobre\n"},
        {7605, "TutoAction 7605: La condicion no es valida\n"},
    };
    for (const Case& c : cases)
    {
        std::string errors;
        // Found through the base type; FullValidate still reaches the checks of the action's own
        // class.
        const CGameObjectDef* action = tables.Get().FindDefinition(c.id);
        // Stops here if the fixture has lost the row, since the next step dereferences the
        // pointer.
        ASSERT_NE(action, nullptr) << c.id;
        action->FullValidate(errors);
        EXPECT_EQ(errors, c.errors) << c.id;
    }
}
} // namespace

// Tasks and training steps: levels, bonused durations, labels, colours, saving and checks.
#include "CityTestSupport.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace
{
// Builds task and training step definitions from JSON text written in the tests, then compares
// what the getters, the saver and the validators give back. Durations are worked out from a bonus
// that is either filled in by hand or gathered from a FakeTimeBonusSource; that source is never
// passed to the static calls, so it has to exist before they run. The validation test at the end
// reads its records from table files, because it checks ids that point at other records. This
// constant supplies the three records a task level needs, with nothing in them.
const char* const kLevel = R"("requisites": {"taskExtBuildReqs": [], "taskTechReqs": [], "itemsReqs": []},
                             "costs": {"items": []}, "rewards": {"items": []})";

// Puts the given keys into a construction task with id 2001. The keys must be a list of JSON
// members with no comma at the end, since the closing brace follows them directly.
std::string TaskRow(const std::string& keys)
{
    return R"({"ID": 2001, "type": 0, "buildingID": 1001, )" + keys + "}";
}

// The top level duration of 5 must not appear as a level: with three upgrades there are three
// levels, and level 0 is the first upgrade with 10.
TEST(TaskDef, UpgradesGiveTheLevelsAndHideTheTopLevelOnes)
{
    // The std::string is needed because two plain literals or char pointers cannot be joined with
    // +. Each upgrade carries its own requisites, costs and rewards, just as the top level does.
    auto task = LoadDef<CTaskDef>(TaskRow(std::string(R"("duration": 5, )") + kLevel + R"(, "upgrades": [
        {"duration": 10, )" + kLevel + R"(}, {"duration": 20, )" +
                                          kLevel + R"(}, {"duration": 30, )" + kLevel + "}]"));
    ASSERT_TRUE(task->HasUpgrades());
    ASSERT_EQ(task->GetNumLevels(), 3);
    EXPECT_EQ(task->GetDuration(0), 10);
    EXPECT_EQ(task->GetDuration(2), 30);
    std::string errors;
    EXPECT_TRUE(task->Validate(errors));
}

// Without an upgrades list the top level record itself becomes level 0, and saving writes it back
// at the top level.
TEST(TaskDef, ReadsOneLevelRecordsAndWritesThemBack)
{
    // The row holds uneven input on purpose: building 1002 is listed twice, requirement 21 has no
    // second element and fans is 0. The checks below show what loading makes of each.
    auto task = LoadDef<CTaskDef>(TaskRow(R"("duration": 60, "techID": 4, "taskCat": 2, "order": 3,
        "requisites": {"buildingLevel": 2, "taskExtBuildReqs": [[1002, 3], [1002, 4]], "taskTechReqs": [[21]], "itemsReqs": []},
        "costs": {"coins": 100, "fans": 0, "items": [[126, 2]]},
        "rewards": {"XP": 5, "modId": 5503, "modTaskType": 4, "items": [[110, 1, 9]]})"));
    ASSERT_EQ(task->GetNumLevels(), 1);
    EXPECT_FALSE(task->HasUpgrades());
    // The pairs go into a map by id, so [1002, 3] followed by [1002, 4] leaves only level 4.
    EXPECT_EQ(task->GetRequisites(0).taskExtBuildReqs, (std::map<int, int>{{1002, 4}}))
        << "a repeated id replaces";
    EXPECT_EQ(task->GetRequisites(0).taskTechReqs, (std::map<int, int>{{21, 0}}))
        << "a missing element reads 0";
    EXPECT_EQ(task->GetCosts(0).items, (TTaskItems{{126, 2}})) << "two units of item 126";
    ASSERT_EQ(task->GetRewards(0).items.size(), 1u);
    EXPECT_EQ(task->GetRewards(0).items[0].extra, 9);
    // Compares the whole text, so a change in key order breaks it too. Keys missing from the row
    // are written with their defaults, such as a white iconColor, the repeated 1002 is saved once,
    // and the zero fans cost is left out.
    EXPECT_EQ(
        Print(task->SaveToJSON()),
        R"({"ID":2001,"type":0,"buildingID":1001,"menuVisualID":"","title":"","description":"","summary":"",)"
        R"("iconColor":"255,255,255","CardCat":0,"taskCat":2,"order":3,"techID":4,"duration":60,)"
        R"("requisites":{"buildingLevel":2,"taskTechLevel":0,"playerLevelReq":0,"taskExtBuildReqs":[[1002,4]],)"
        R"("taskTechReqs":[[21,0]],"itemsReqs":[]},"costs":{"coins":100,"items":[[126,2]]},)"
        R"("rewards":{"XP":5,"modId":5503,"modTaskType":4,"items":[[110,1,9]]}})");
}

// Only requisites is given here; costs and rewards are missing, and that must be reported through
// an exception instead of being read as empty lists.
TEST(TaskDef, AMissingLevelRecordRaisesTheSnapshotException)
{
    // Has to be created before the load, or the exception raised while reading would not be
    // recorded.
    ExceptionRecorder exceptions;
    LoadDef<CTaskDef>(TaskRow(
        R"("duration": 60, "requisites": {"taskExtBuildReqs": [], "taskTechReqs": [], "itemsReqs": []})"));
    EXPECT_FALSE(exceptions.Texts().empty());
}

struct ColourCase
{
    const char* name;
    const char* text;
    kengine::Color3B colour;
};

// A text that does not split into exactly three parts gives white: "10,20" has two and "1,2,3,4"
// has four. With three parts, one that is not a number reads as 0, so "a,b,c" gives black.
const ColourCase kColourCases[] = {
    {"Three", "10,20,30", {10, 20, 30}},  {"Two", "10,20", {255, 255, 255}},
    {"Four", "1,2,3,4", {255, 255, 255}}, {"Empty", "", {255, 255, 255}},
    {"NotNumbers", "a,b,c", {0, 0, 0}},
};

class TaskColour : public ::testing::TestWithParam<ColourCase>
{
};

TEST_P(TaskColour, SplitsAtCommas)
{
    CTaskDef task;
    task.SetIconColor(GetParam().text);
    EXPECT_EQ(task.GetIconColor(), GetParam().colour);
}

// The name field becomes the end of the test name, so it must be unique within the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, TaskColour, ::testing::ValuesIn(kColourCases),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

struct LabelCase
{
    const char* name;
    int type;
    const char* label;
    const char* metrics;
    const char* icon;
};

// Several types share an icon: 0 to 2 use the construction one, 6 and 7 the search one, 9 and 10
// the fans one. A type can have a label and still report UNKNOWN to metrics, as 10 and 11 do, so
// the three lookups cannot be derived from one another.
const LabelCase kLabelCases[] = {
    {"Construction", 0, "UNKNOW", "CONSTRUCTION", "grpEsp_icontaskconstruction_durationbar@2x.png"},
    {"Demolition", 1, "UNKNOW", "DEMOLISH", "grpEsp_icontaskconstruction_durationbar@2x.png"},
    {"DemolitionNow", 2, "UNKNOW", "DEMOLISH NOW", "grpEsp_icontaskconstruction_durationbar@2x.png"},
    {"Three", 3, "UNKNOW", "UNKNOWN", ""},
    {"Research", 4, "##IDS_BUILDING_TASK_RESEARCH##", "INVESTIGATE",
     "grpEsp_icontaskresearch_durationbar@2x.png"},
    {"Shop", 5, "##IDS_BUILDING_TASK_SHOP##", "SHOP", "grpEsp_icontaskshop_durationbar@2x.png"},
    {"Search", 6, "##IDS_BUILDING_TASK_SEARCH##", "CARD SEARCH", "grpEsp_icontasksearch_durationbar@2x.png"},
    {"Hire", 7, "##IDS_BUILDING_TASK_SIGN##", "CARD HIRE", "grpEsp_icontasksearch_durationbar@2x.png"},
    {"Training", 8, "##IDS_BUILDING_TASK_TRAIN##", "TRAIN", "grpEsp_icontasktraining_durationbar@2x.png"},
    {"Marketing", 9, "##IDS_BUILDING_TASK_MARK##", "MARKETING", "grpEsp_icontaskfans_durationbar@2x.png"},
    {"Communication", 10, "##IDS_BUILDING_TASK_COM##", "UNKNOWN", "grpEsp_icontaskfans_durationbar@2x.png"},
    {"Travel", 11, "##IDS_BUILDING_TASK_TRAVEL##", "UNKNOWN", ""},
    {"Other", 12, "UNKNOW", "UNKNOWN", ""},
};

class TaskLabels : public ::testing::TestWithParam<LabelCase>
{
};

// Loads a minimal task that differs only in its type number, so a difference between cases can
// come from nothing else. kLevel is included to keep the load from failing on missing records.
TEST_P(TaskLabels, ByType)
{
    auto task = LoadDef<CTaskDef>(std::string(R"({"ID": 1, "type": )") + std::to_string(GetParam().type) +
                                  ", " + R"("duration": 1, )" + kLevel + "}");
    EXPECT_EQ(task->GetTaskLblFromType(), GetParam().label);
    EXPECT_EQ(task->GetMetricsItemID(), GetParam().metrics);
    EXPECT_EQ(task->GetTaskReqIconID(), GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(Types, TaskLabels, ::testing::ValuesIn(kLabelCases),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// Percentage modifier of 10 and absolute modifier of 600, both running.
class BonusedDuration : public ::testing::Test
{
protected:
    BonusedDuration()
    {
        // Calling release() hands the loaded object to the fixture, which then deletes it. Both
        // modifiers use prop 23, the property the duration code asks for; type 1 makes the value a
        // percentage and type 0 an absolute amount.
        percent.reset(LoadDef<CModifierDef>(R"({"ID": 1, "prop": 23, "val": 10, "type": 1})").release());
        absolute.reset(LoadDef<CModifierDef>(R"({"ID": 2, "prop": 23, "val": 600, "type": 0})").release());
    }
    // Describes a modifier that began 100 before the source's current time and has endsIn left.
    // With endsIn 1000 the duration is 1100, of which 100 has passed. Only a raw pointer to the
    // modifier is kept, so the modifier must outlive the result.
    CModifierDef::TActiveModifier Running(const CModifierDef* modifier, int endsIn)
    {
        CModifierDef::TActiveModifier active;
        active.modifier = modifier;
        active.start = source.now - 100;
        active.duration = endsIn + 100;
        return active;
    }
    FakeTimeBonusSource source;
    std::unique_ptr<CModifierDef> percent;
    std::unique_ptr<CModifierDef> absolute;
};

// The improvement takes 20 percent off 3600, leaving 2880. A percentage modifier then cuts only
// the time it is still running for: with 1000 left it removes 100, giving 2780, and with 5000 left
// it covers all 2880 and removes 288, giving 2592. An absolute modifier removes its full 600 in
// both cases.
TEST_F(BonusedDuration, ImprovementFirstThenEachModifierOnTheTimeItCovers)
{
    struct Case
    {
        const char* name;
        bool percentage;
        int endsIn;
        int result;
    } cases[] = {
        {"PercentEndingEarly", true, 1000, 2780},
        {"PercentCoveringAll", true, 5000, 2592},
        {"AbsoluteEndingEarly", false, 1000, 2280},
        {"AbsoluteCoveringAll", false, 5000, 2280},
    };
    for (const Case& c : cases)
    {
        CTaskDef::TTimeBonus bonus;
        // The second number of the pair is the percentage. The first, 50, has no effect on the
        // expected results.
        bonus.improvement = {50, 20};
        bonus.modifiers.push_back(Running(c.percentage ? percent.get() : absolute.get(), c.endsIn));
        EXPECT_EQ(CTaskDef::CalcBonusedDuration(3600, bonus), c.result) << c.name;
    }
}

// The modifiers do not build on each other. The 10 percent is taken from the full 1000 and not
// from what the absolute one leaves, so the result is 1000 - 100 - 600 = 300.
TEST_F(BonusedDuration, ModifiersWorkOnTheSameDurationAndMayGoNegative)
{
    CTaskDef::TTimeBonus bonus;
    bonus.modifiers = {Running(percent.get(), 5000), Running(absolute.get(), 5000)};
    EXPECT_EQ(CTaskDef::CalcBonusedDuration(1000, bonus), 1000 - 100 - 600);
    // A second absolute modifier takes off another 600 and brings 300 down to -300. The result is
    // not held at zero, so callers must be ready for a negative duration.
    bonus.modifiers.push_back(Running(absolute.get(), 5000));
    EXPECT_EQ(CTaskDef::CalcBonusedDuration(1000, bonus), -300);
}

// The source logs the questions put to it, and the logs are compared in order. Types 0 and 1 ask
// by ambit where the others with an improvement ask by a property of the same number. Types with
// an empty list get no bonus at all.
TEST_F(BonusedDuration, EachTaskTypeAsksForItsOwnBonuses)
{
    struct Case
    {
        int type;
        std::vector<std::string> asked;
    } cases[] = {
        {0, {"ambit 3", "improvement 31", "property 23"}},
        {1, {"ambit 3", "improvement 31", "property 23"}},
        {2, {}},
        {3, {}},
        {4, {"improvement 32", "property 32", "property 23"}},
        {5, {"property 23"}},
        {6, {"improvement 27", "property 27", "property 23"}},
        {7, {}},
        {8, {"improvement 28", "property 28", "property 23"}},
        {9, {"improvement 29", "property 29", "property 23"}},
        {10, {"improvement 30", "property 30", "property 23"}},
        {11, {}},
        {12, {}},
    };
    for (const Case& c : cases)
    {
        // The log keeps growing between calls, so it is emptied before each type.
        source.asked.clear();
        CTaskDef::GetTimeBonus(static_cast<CTaskDef::ETaskType>(c.type));
        EXPECT_EQ(source.asked, c.asked) << "type " << c.type;
    }
}

// The order matters to anyone reading the list by index: the ambit modifier comes first although
// the property one runs longer.
TEST_F(BonusedDuration, ModifiersAreListedByAmbitThenByProperty)
{
    source.byAmbit[3] = {Running(absolute.get(), 50)};
    source.byProperty[23] = {Running(percent.get(), 5000)};
    source.improvements[31] = {7, 50};
    CTaskDef::TTimeBonus bonus = CTaskDef::GetTimeBonus(CTaskDef::eTaskConstruction);
    ASSERT_EQ(bonus.modifiers.size(), 2u);
    EXPECT_EQ(bonus.modifiers[0].modifier, absolute.get());
    EXPECT_EQ(bonus.improvement, std::make_pair(7, 50));
    // The improvement halves 1000 to 500, the absolute modifier removes 600 even though it has
    // only 50 left, and the percentage one removes 10 percent of 500. The result is -150.
    EXPECT_EQ(CTaskDef::CalcBonusedDuration(1000, CTaskDef::eTaskConstruction), 500 - 600 - 50);
}

// An improvement of 20 percent shortens 1000 to 800 without marking the task as affected. Once the
// absolute modifier runs, the task is affected and lasts 800 - 600 = 200.
TEST_F(BonusedDuration, OnlyRunningModifiersMakeATaskAffected)
{
    auto task = LoadDef<CTaskDef>(TaskRow(std::string(R"("duration": 1000, )") + kLevel));
    source.improvements[31] = {0, 20};
    EXPECT_FALSE(task->IsAffectedByPowerup()) << "the improvement alone does not count";
    EXPECT_EQ(task->CalcBonusedDuration(0u), 800);
    source.byProperty[23] = {Running(absolute.get(), 5000)};
    EXPECT_TRUE(task->IsAffectedByPowerup());
    EXPECT_EQ(task->CalcBonusedDuration(0u), 200);
}

// No fake source is created here, so the lookups must cope with having none: the duration comes
// back unchanged and the modifier list is empty.
TEST(TaskTimeBonus, WithoutASourceNothingIsShortened)
{
    EXPECT_EQ(CTaskDef::CalcBonusedDuration(3600, CTaskDef::eTaskTraining), 3600);
    EXPECT_TRUE(CTaskDef::GetTimeBonus(CTaskDef::eTaskConstruction).modifiers.empty());
}

// The report is compared as one string, which fixes the order, number and exact wording of the
// messages. The cost items are checked in two passes whose quantity messages differ slightly, so
// neither pass can be dropped or merged without changing this text.
TEST(TaskChecks, EveryProblemInOrderWithCostItemsTwice)
{
    // Task 2090 names buildings, items and a modifier by id, so their tables are loaded together
    // with the tasks.
    TablesContent tables(DirTables("city", {"ItemDefs.json", "ModifierDefs.json", "TutorialActions.json",
                                            "BuildingDefs.json", "TaskDefs.json"}));
    std::string errors;
    // Its own research id is indexed, so the research check passes.
    tables.Get().FindDefinition(2090)->FullValidate(errors);
    EXPECT_EQ(errors, "Tarea 2090: Tipo invalido\n"
                      "Tarea 2090: Id de edificio invalida\n"
                      "Tarea 2090: El grafico grpEsp_missing@2x.png no existe\n"
                      "Tarea 2090: El nivel de edificio no puede ser menor q 0\n"
                      "Tarea 2090: El nivel de tarea no puede ser menor q 0\n"
                      "Tarea 2090: El nivel de jugador no puede ser menor q 0\n"
                      "Tarea 2090: El nivel de edificio externo no puede ser menor q 1\n"
                      "Tarea 2090: Id de edificio externo invalida\n"
                      "Tarea 2090: El nivel de tecnologia externa no puede ser menor q 1\n"
                      "Tarea 2090: Id de tecnologia/tarea externa invalida\n"
                      "Tarea 2090: La cantidad del item requisito no puede ser q 1\n"
                      "Tarea 2090: Id de item de requisito invalida\n"
                      "Tarea 2090: Id de item de coste invalida\n"
                      "Tarea 2090: La cantidad del item coste no puede ser q 1\n"
                      "Tarea 2090: Id de item de coste invalida\n"
                      "Tarea 2090: La cantidad del item coste no puede ser menor q 1\n"
                      "Tarea 2090: La id del modificador de recompensa es invalida\n"
                      "Tarea 2090: La categoria del modificador es invalida\n"
                      "Tarea 2090: La cantidad de item reward no puede ser menor que 1\n"
                      "Tarea 2090: Id de item reward es invalida\n"
                      "Tarea 2090: La categoria del modificador es invalida\n"
                      "Tarea 2090: la duracion de la tarea no puede ser 0\n");
    // Empties the report so that messages from the previous task are not taken for those of the
    // next one.
    errors.clear();
    tables.Get().FindDefinition(2091)->FullValidate(errors);
    EXPECT_EQ(errors, "") << "a card hire may take no time";
    errors.clear();
    tables.Get().FindDefinition(2011)->FullValidate(errors);
    EXPECT_EQ(errors, "");
}

struct StepCase
{
    const char* name;
    const char* row;
    const char* errors;
};

// Lists shorter than five are filled with 0, and each 0 is reported: two coins given means three
// messages. In Defaults the missing step and time read as 0, the sixth coin value is ignored
// although it is 0, and the fifth premium value is reported.
const StepCase kStepCases[] = {
    {"Sound",
     R"({"ID": 5, "step": 1, "time": 60, "coins": [1, 1, 1, 1, 1], "premium": [1, 1, 1, 1, 1], "items": []})",
     ""},
    {"ShortCoins",
     R"({"ID": 5, "step": 1, "time": 60, "coins": [10, 20], "premium": [1, 1, 1, 1, 1], "items": []})",
     "Paso Entrenamiento 5: El coste no puede ser 0\nPaso Entrenamiento 5: El coste no puede ser 0\n"
     "Paso Entrenamiento 5: El coste no puede ser 0\n"},
    {"Defaults", R"({"ID": 5, "coins": [1, 1, 1, 1, 1, 0], "premium": [1, 1, 1, 1, 0], "items": []})",
     "Paso Entrenamiento 5: El paso no puede ser 0\nPaso Entrenamiento 5: El tiempo no puede ser 0\n"
     "Paso Entrenamiento 5: El coste premium no puede ser 0\n"},
};

// The parametrised tests are registered as Rows/TrainingStep, which lets the plain tests below use
// the same suite name as long as their test names differ.
class TrainingStep : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(TrainingStep, ChecksStepTimeAndCosts)
{
    auto step = LoadDef<CTrainingStepDef>(GetParam().row);
    std::string errors;
    step->FullValidate(errors);
    EXPECT_EQ(errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Rows, TrainingStep, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// Lists are brought to five entries, by adding zeros to the two coins and by dropping the sixth
// premium value. Index 5 is outside the list and reads 0.
TEST(TrainingStep, HasFiveEntriesPerListAndATrainingBonus)
{
    auto step = LoadDef<CTrainingStepDef>(
        R"({"ID": 5, "step": 2, "time": 1000, "coins": [10, 20], "premium": [1, 2, 3, 4, 5, 6], "items": [110, 111, 112, 113, 114]})");
    EXPECT_EQ(step->GetCoins(1), 20);
    EXPECT_EQ(step->GetCoins(4), 0);
    EXPECT_EQ(step->GetItem(4), 114);
    EXPECT_EQ(step->GetItem(5), 0);
    EXPECT_EQ(
        Print(step->SaveToJSON()),
        R"({"ID":5,"step":2,"time":1000,"coins":[10,20,0,0,0],"premium":[1,2,3,4,5],"items":[110,111,112,113,114]})");
    // From here on the time lookups find this source. Improvement 28 is the one training tasks ask
    // for, and its 25 percent turns 1000 into 750.
    FakeTimeBonusSource source;
    source.improvements[28] = {0, 25};
    EXPECT_EQ(step->GetBonusedTime(), 750);
}

// A short list is filled up, but a list that is missing altogether raises an exception.
TEST(TrainingStep, WithoutItsListsRaisesTheSnapshotException)
{
    ExceptionRecorder exceptions;
    LoadDef<CTrainingStepDef>(R"({"ID": 5, "step": 1, "time": 60})");
    EXPECT_FALSE(exceptions.Texts().empty());
}
} // namespace

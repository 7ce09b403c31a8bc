// Quest definitions and daily quests: required records, word tables, saving and every check.
#include "CityTestSupport.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace
{
struct RequiredCase
{
    const char* name;
    // The inside of a quest row that follows the ID, without the outer braces.
    const char* records;
    bool raises;
};

// An empty object is enough for precond and requisites, but rewards must also hold its items
// array, even an empty one. Each raising row leaves out one thing, so a failure points at that
// record.
const RequiredCase kRequiredCases[] = {
    {"AllEmpty", R"("precond": {}, "requisites": {}, "rewards": {"items": []})", false},
    {"NoPrecond", R"("requisites": {}, "rewards": {"items": []})", true},
    {"NoRequisites", R"("precond": {}, "rewards": {"items": []})", true},
    {"NoRewards", R"("precond": {}, "requisites": {})", true},
    {"RewardsWithoutItems", R"("precond": {}, "requisites": {}, "rewards": {})", true},
};

class QuestRecords : public ::testing::TestWithParam<RequiredCase>
{
};

TEST_P(QuestRecords, MustBePresent)
{
    ExceptionRecorder exceptions;
    // The loaded quest is thrown away, since only what the load raises counts here.
    LoadDef<CQuestDef>(std::string(R"({"ID": 7001, )") + GetParam().records + "}");
    // Comparing the two truths checks both directions at once: a missing record must raise, and a
    // complete row must not.
    EXPECT_EQ(!exceptions.Texts().empty(), GetParam().raises);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, QuestRecords, ::testing::ValuesIn(kRequiredCases),
                         [](const ::testing::TestParamInfo<RequiredCase>& info) { return info.param.name; });

TEST(QuestDef, ReadsDefaultsAndWritesOnlyWhatDiffers)
{
    auto quest =
        LoadDef<CQuestDef>(R"({"ID": 7001, "precond": {}, "requisites": {}, "rewards": {"items": []}})");
    // The state is 1 although the row gives none, and the save below leaves it out again.
    EXPECT_EQ(quest->GetCState(), 1);
    // An absent id reads as -1 and not as 0, because 0 can be given on purpose: the
    // NoResearchPrecondition row further down uses a tId of 0 and passes.
    EXPECT_EQ(quest->GetPrecond().tId, -1);
    EXPECT_EQ(quest->GetRequisites().screenId, -1);
    // parentID is written even at 0, and the three records are written even when empty, because a
    // load without them would raise. The other keys appear only when they differ from their
    // defaults.
    EXPECT_EQ(Print(quest->SaveToJSON()),
              R"({"ID":7001,"parentID":0,"precond":{},"requisites":{},"rewards":{"items":[]}})");

    // This row sets nearly every key away from its default, to show what is written. The exception
    // is tId, given as -1, which is its default and so vanishes from the save. An fType of 0 is
    // kept, so 0 is not what an absent fType reads as.
    quest = LoadDef<CQuestDef>(
        R"({"ID": 7002, "label": "q", "parentID": 7001, "name": "##N##", "catId": 2, "type": 3,
        "actionId": 7601, "cstate": 2, "priority": 4, "depre": true, "fType": 0,
        "precond": {"lvl": 3, "bId": 1001, "tId": -1},
        "requisites": {"quantity": 2, "qType": 1, "matchCond": 2, "difChall": true, "lbl": "##L##"},
        "rewards": {"coins": 5, "items": [[126, 1], [110, 2], [126, 3]]}})");
    // Item 126 is listed with 1 and later with 3: the amounts are not added up to 4. The map also
    // sorts by id, so 110 comes before 126 in the save.
    EXPECT_EQ(quest->GetRewards().items, (std::map<int, int>{{110, 2}, {126, 3}}))
        << "a repeated id keeps the later amount";
    // The writer sets the order of the keys, not the row that was read: depre moves behind fType,
    // and lbl to the front of the requisites.
    EXPECT_EQ(
        Print(quest->SaveToJSON()),
        R"({"ID":7002,"label":"q","parentID":7001,"name":"##N##","catId":2,"type":3,"actionId":7601,"cstate":2,)"
        R"("priority":4,"fType":0,"depre":true,"precond":{"lvl":3,"bId":1001},)"
        R"("requisites":{"lbl":"##L##","quantity":2,"qType":1,"matchCond":2,"difChall":true},)"
        R"("rewards":{"coins":5,"items":[[110,2],[126,3]]}})");
}

TEST(QuestDef, WordsMapExactly)
{
    // Upper and lower case count, and each table has its own habit: ASCEND, Counter, Oro and liga
    // are all right as they stand, while ascend and Liga are unknown. An unknown word gives -1, so
    // a slip in the spelling ends up as an unset value.
    EXPECT_EQ(CQuestDef::GetMatchConditionFromString("ASCEND"), 1);
    EXPECT_EQ(CQuestDef::GetMatchConditionFromString("ascend"), -1);
    EXPECT_EQ(CQuestDef::GetMatchConditionFromString("GOALS"), 5);
    EXPECT_EQ(CQuestDef::GetQuantityTypeFromString("Counter"), 1);
    EXPECT_EQ(CQuestDef::GetCompletationTypeFromString("FINISH"), 1);
    EXPECT_EQ(CQuestDef::GetAdquisitionTypeFromString("USE"), 2);
    EXPECT_EQ(CQuestDef::GetLineUpTypeFromString("BENCH"), 1);
    EXPECT_EQ(CQuestDef::GetSFChangeTypeFromString("STRATEGY"), 1);
    EXPECT_EQ(CQuestDef::GetChaneProfileTypeFromString("KIT"), 1);
    EXPECT_EQ(CQuestDef::GetLoanTypeFromString("Loan"), 1);
    EXPECT_EQ(CQuestDef::GetLoanTypeFromString(""), -1);
    EXPECT_EQ(CQuestDef::GetCategoryFromString("Oro"), 3);
    EXPECT_EQ(CQuestDef::GetCategoryFromString("nothing"), -1);
    EXPECT_EQ(CQuestDef::GetCompTypeFromString("liga"), 1);
    EXPECT_EQ(CQuestDef::GetCompTypeFromString("duelo"), 2);
    EXPECT_EQ(CQuestDef::GetCompTypeFromString("Liga"), -1);
    // One object is used for all three words on purpose: the last, unknown one must overwrite the
    // 2 that Daily left with -1, not keep it.
    CQuestDef quest;
    quest.SetFuncType("Logro");
    EXPECT_EQ(quest.GetFuncType(), 1);
    quest.SetFuncType("Daily");
    EXPECT_EQ(quest.GetFuncType(), 2);
    quest.SetFuncType("quest");
    EXPECT_EQ(quest.GetFuncType(), -1);
}

// The four middle fields are pieces of JSON that the test joins into one quest row. They are not
// cut alike, so a new case has to follow the shape each field needs.
struct CheckCase
{
    const char* name;
    // Keys of the quest itself, without braces, and never empty, since a comma follows. A negative
    // id is reported once and not looked up as well: parentID -3 gives only the message about
    // negative ids, while 7999 gives the one about an unknown parent.
    const char* keys;
    // A whole object with its braces. Here bId 0 counts as invalid, while tId 0 is accepted.
    const char* precond;
    // A whole object with its braces. Which keys it needs depends on the type: an empty one costs
    // a single message for type 5, but three for type 3 and three for type 4.
    const char* requisites;
    // Starts with the items array and may go on with further keys of the rewards record, as the
    // Rewards row does with coins and xp. The closing brace is added by the test.
    const char* rewards;
    // The complete text, not a part of it, so an extra, missing or reordered message fails the
    // case. It is empty for a quest that passes.
    const char* errors;
};

// Many sound rows are the counterpart of a failing one. AscendOutsideLeagues has compType 0, no
// category, quantity 2 and qType 0, and breaks four rules. AscendInALeague changes those to
// compType 1, cardCat 2, quantity 1 and qType 1, and gets no message. Adding a check to
// FullValidate can therefore change the expected text of several rows, and a new message must
// stand where the check runs, not at the end.
const CheckCase kCheckCases[] = {
    {"SoundTaskById", R"("type": 1)", "{}", R"({"taskId": 2001, "quantity": 1, "qType": 0, "cType": 1})",
     "[]", ""},
    {"HeaderChecks", R"("type": 7, "priority": -1, "catId": -2, "parentID": -3, "actionId": -4, "fType": -1)",
     "{}", R"({"quantity": 1})", "[]",
     "Quest 7100: La prioridad no puede ser negativa\nQuest 7100: El Ambito no puede ser negativo\n"
     "Quest 7100: La id del padre no puede ser negativa\nQuest 7100: La id del tutorial no puede ser "
     "negativa\n"
     "Quest 7100: El tipo de quest es invalida (Quest/Logro/Daily)\n"},
    {"UnknownParentAndTutorial", R"("type": 7, "parentID": 7999, "actionId": 7699)", "{}",
     R"({"quantity": 1})", "[]",
     "Quest 7100: La id del padre es invalida\nQuest 7100: La id del tutorial es invalida\n"},
    {"WinStrikeOutsideMatches", R"("type": 1)", "{}",
     R"({"taskId": 2001, "quantity": 1, "qType": 0, "cType": 1, "matchCond": 3})", "[]",
     "Quest 7100: La condicion de victoria WIN_STRIKE solo es valida para quest de tipo Partido\n"},
    {"WinStrikeInAMatch", R"("type": 3)", "{}",
     R"({"quantity": 2, "qType": 0, "matchCond": 3, "compType": 0})", "[]", ""},
    {"AscendOutsideCompetitions", R"("type": 3)", "{}",
     R"({"quantity": 2, "qType": 0, "matchCond": 1, "compType": 0})", "[]",
     "Quest 7100: La condicion ASCEND solo es valida para competiciones\n"},
    {"Rewards", R"("type": 7)", "{}", R"({"quantity": 1})",
     R"([[999, 1], [5005, 1], [110, 0]], "coins": -1, "xp": -1)",
     "Quest 7100: Recompensa en monedas invalida\nQuest 7100: Recompensa en experiencia invalida\n"
     "Quest 7100: La cantidad de items debe ser mayor a 0\nQuest 7100: Id de item en recompensa invalido\n"
     "Quest 7100: La id de item no puede ser de paquete\n"},
    {"Preconditions", R"("type": 7)", R"({"lvl": -1, "bId": 0, "tId": 55})", R"({"quantity": 1})", "[]",
     "Quest 7100: Nivel requerido en precondicion invalido\nQuest 7100: ID edificio en precondicion "
     "invalido\n"
     "Quest 7100: ID tecnologia en precondicion invalido\n"},
    {"NoResearchPrecondition", R"("type": 7)", R"({"tId": 0, "bId": 1001})", R"({"quantity": 1})", "[]", ""},
    {"UnknownType", R"("type": 15)", "{}", "{}", "[]", "Quest 7100: Tipo incorrecto\n"},
    {"TaskByTech", R"("type": 1)", "{}",
     R"({"techId": 77, "taskId": 2001, "taskType": 4, "quantity": 2, "qType": 1})", "[]",
     "Quest 7100: Tipo de Completitud invalido (START/FINISH)\nQuest 7100: Id Tecnologia incorrecta\n"
     "Quest 7100: No se puede definir taskID\nQuest 7100: No se puede definir tipo de tarea\n"
     "Quest 7100: No se puede definir cantidad\nQuest 7100: falta el nivel de tecnologia\n"
     "Quest 7100: count type invalido, no puede ser distinto de Now\n"},
    {"TaskById", R"("type": 1)", "{}", R"({"taskId": 2999, "taskType": 4, "lvl": 2, "qType": 1, "cType": 0})",
     "[]",
     "Quest 7100: Id task incorrecta\nQuest 7100: No se puede definir tipo de tarea\nQuest 7100: Falta la "
     "cantidad\n"
     "Quest 7100: No se puede definir el nivel de tecnologia\n"
     "Quest 7100: count type invalido, no puede ser distinto de Now\n"},
    {"TaskWithoutAnything", R"("type": 1)", "{}", R"({"taskTypeCat": 2, "vIndx": 0})", "[]",
     "Quest 7100: Tipo de Cantidad invalido (Counter/Now)\nQuest 7100: Tipo de Completitud invalido "
     "(START/FINISH)\n"
     "Quest 7100: El tipo de tarea no es correcto\n"
     "Quest 7100: La categoria solo se aplica a las quest definidas por tipo de tarea\n"
     "Quest 7100: La categoria valido solo es definible para quest definidas por tipo cuyos tipos sean "
     "Promocion, "
     "Entrenamiento o Fichaje\n"
     "Quest 7100: La categoria valido no es definible para tareas con categoria\n"},
    {"TaskByType", R"("type": 1)", "{}", R"({"taskType": 7, "vIndx": 1, "lvl": 1, "qType": 1, "cType": 1})",
     "[]", "Quest 7100: Falta la cantidad\nQuest 7100: No se puede definir el nivel de tecnologia\n"},
    {"ItemWithoutId", R"("type": 2)", "{}", "{}", "[]",
     "Quest 7100: Tipo de Cantidad invalido (Counter/Now)\nQuest 7100: Tipo de adquisicion invalida "
     "(GET/STORE/USE)\n"
     "Quest 7100: falta id de item\nQuest 7100: Falta la cantidad\n"},
    {"ItemUnknown", R"("type": 2)", "{}", R"({"itemId": 999, "quantity": 1, "qType": 0, "adType": 0})", "[]",
     "Quest 7100: id de item es incorrecta\n"},
    {"MatchEmpty", R"("type": 3)", "{}", "{}", "[]",
     "Quest 7100: Falta la cantidad\nQuest 7100: Tipo de Cantidad invalido (Counter/Now)\n"
     "Quest 7100: Tipo de condicion invalida (PLAY/WIN/WIN_STRIKE/CHANGES/GOALS)\n"},
    {"MatchCounterWithEverything", R"("type": 3)", "{}",
     R"({"quantity": 1, "qType": 1, "matchCond": 3, "formId": 6499, "straId": 6399, "vIndx": 0, "compType": 0})",
     "[]",
     "Quest 7100: ID de formacion incorrecta\nQuest 7100: ID de estrategia incorrecta\n"
     "Quest 7100: La racha de victorias debe tener tipo de cantidad Now\n"
     "Quest 7100: Tipo de Cantidad Counter no soportado con strategia\n"
     "Quest 7100: Tipo de Cantidad Counter no soportado con formacion\n"
     "Quest 7100: 'deasfios validos' debe tener tipo de cantidad Now\n"},
    {"MatchKnownFormationAndStrategy", R"("type": 3)", "{}",
     R"({"quantity": 1, "qType": 0, "matchCond": 2, "formId": 6401, "straId": 6301})", "[]", ""},
    {"DifferentChallengesOutsideChallenges", R"("type": 3)", "{}",
     R"({"quantity": 1, "qType": 0, "matchCond": 4, "difChall": true, "vIndx": 2})", "[]",
     "Quest 7100: 'deasfios validos' solo es valido para desafios\n"
     "Quest 7100: No se pude poner desafios distintos en partidos q no son de desafio\n"
     "Quest 7100: Desafios distintos solso valido para PLAY, WIN o WIN_STRIKE\n"},
    {"CompetitionEmpty", R"("type": 4)", "{}", "{}", "[]",
     "Quest 7100: Falta la cantidad\nQuest 7100: Tipo de Competicion invalido\n"
     "Quest 7100: Tipo de condicion invalido (PLAY/WIN/ASCEND)\n"},
    {"AscendOutsideLeagues", R"("type": 4)", "{}",
     R"({"quantity": 2, "compType": 0, "matchCond": 1, "qType": 0})", "[]",
     "Quest 7100: Tipo de condicion ASCEND solo es valido para ligas\n"
     "Quest 7100: Tipo de condicion ASCEND necesita una categoria valida\n"
     "Quest 7100: Tipo de condicion ASCEND solo admite 1 como cantidad\n"
     "Quest 7100: Tipo de condicion ASCEND solo admite Counter como tipo de cantidad\n"},
    {"AscendInALeague", R"("type": 4)", "{}",
     R"({"quantity": 1, "compType": 1, "matchCond": 1, "qType": 1, "cardCat": 2})", "[]", ""},
    {"CounterInALeaguePlay", R"("type": 4)", "{}",
     R"({"quantity": 1, "compType": 1, "matchCond": 0, "qType": 1})", "[]",
     "Quest 7100: el parametro Counter solo es valido para ligas WIN/ASCEND\n"},
    {"CounterInAChallenge", R"("type": 4)", "{}",
     R"({"quantity": 1, "compType": 0, "matchCond": 2, "qType": 1})", "[]",
     "Quest 7100: el parametro Counter solo es valido para ligas\n"},
    {"Acceleration", R"("type": 5)", "{}", "{}", "[]", "Quest 7100: Falta la cantidad\n"},
    {"BuildingResearchMissing", R"("type": 6)", "{}", "{}", "[]",
     "Quest 7100: falta id de edificio\nQuest 7100: falta el nivel de tecnologia\n"},
    {"BuildingResearchUnknown", R"("type": 6)", "{}", R"({"building": 1099, "lvl": 2})", "[]",
     "Quest 7100: La Id de edificio es invalida\n"},
    {"VisitWithoutScreen", R"("type": 10)", "{}", R"({"quantity": 1, "screenId": -1})", "[]", ""},
    {"VisitPastTheScreens", R"("type": 10)", "{}", R"({"screenId": 9})", "[]",
     "Quest 7100: falta cantidad\nQuest 7100: id de pantalla incorrecta\n"},
    {"LineUp", R"("type": 11)", "{}", "{}", "[]",
     "Quest 7100: falta cantidad\nQuest 7100: Tipo de alineacion invalida (TEAM/BENCH)\n"},
    {"Change", R"("type": 12)", "{}", R"({"quantity": 1})", "[]",
     "Quest 7100: Tipo de cambio invalido (STRATEGY/FORMATION)\n"},
    {"Profile", R"("type": 13)", "{}", R"({"quantity": 1})", "[]",
     "Quest 7100: Tipo de cambio invalido (NAME/KIT)\n"},
    {"Loans", R"("type": 14)", "{}", R"({"quantity": 1, "loanType": 0})", "[]", ""},
};

class QuestChecks : public ::testing::TestWithParam<CheckCase>
{
protected:
    // The checks look ids up in these tables, so each file backs some of the cases. Without the
    // formations, for example, the known formation 6401 would be reported like the unknown 6499.
    // Quests.json is there for the parent ids.
    TablesContent tables{DirTables("quests", {"ItemDefs.json", "ShopPackDefs.json", "TutorialActions.json",
                                              "BuildingDefs.json", "TaskDefs.json", "FormationDefs.json",
                                              "StrategyDefs.json", "Quests.json"})};
};

TEST_P(QuestChecks, AppendInOrder)
{
    const CheckCase& c = GetParam();
    // A case that does not mention fType gets a valid one, so the message about the quest type
    // stays out of its expected text. HeaderChecks gives -1 itself, and the search keeps the key
    // from being written twice.
    std::string fType = std::string(c.keys).find("fType") == std::string::npos ? R"(, "fType": 0)" : "";
    // The rewards piece is set behind "items": and closed by two braces, one for the rewards and
    // one for the row. The ID is the same for all cases, which is why every expected message
    // starts with Quest 7100.
    auto quest = LoadDef<CQuestDef>(std::string(R"({"ID": 7100, )") + c.keys + fType + R"(, "precond": )" +
                                    c.precond + R"(, "requisites": )" + c.requisites +
                                    R"(, "rewards": {"items": )" + c.rewards + "}}");
    std::string errors;
    // The quest is loaded by itself and is not one of the table rows, but its ids are still
    // checked against the loaded tables.
    quest->FullValidate(errors);
    EXPECT_EQ(errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuestChecks, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(DailyQuestDef, PoolsAreCheckedAgainstTheQuests)
{
    // Quests.json has to be loaded with the daily quests, since the pool of a daily quest is
    // checked against it: 7002 is found there and is deprecated, and 7099 is not found.
    TablesContent tables(DirTables("quests", {"ItemDefs.json", "BuildingDefs.json", "TaskDefs.json",
                                              "Quests.json", "DailyQuests.json"}));
    std::string errors;
    // The lookup without a type is enough, since FullValidate is reached through the base
    // definition. One row collects all three messages: a wrong tier does not stop the check of the
    // pool.
    tables.Get().FindDefinition(7501)->FullValidate(errors);
    EXPECT_EQ(errors, "Daily Quest 7501: El tier es incorrecto\n"
                      "Daily Quest 7501: la quest 7002 esta deprecada\n"
                      "Daily Quest 7501: no existe quest con id 7099\n");
    // The typed lookup is needed for GetQuestIds, and the assertion below protects the calls made
    // through the pointer.
    const CDailyQuestDef* noIds = tables.Get().FindDefinition<CDailyQuestDef>(7502);
    ASSERT_NE(noIds, nullptr);
    EXPECT_TRUE(noIds->GetQuestIds().empty());
    errors.clear();
    // An empty pool is allowed and brings no message. The string is cleared first so that the
    // messages of 7501 are not counted against this row.
    noIds->FullValidate(errors);
    EXPECT_EQ(errors, "");
    // The save has no key for the ids when there are none, so the row is written without an empty
    // list.
    EXPECT_EQ(Print(noIds->SaveToJSON()), R"({"ID":7502,"label":"no_ids","tier":2})");
}
} // namespace

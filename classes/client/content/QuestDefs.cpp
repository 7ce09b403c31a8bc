/*
 * Reads quests and daily quest lists from JSON, writes them back and checks them against the other
 * loaded content. A quest row holds its own fields plus three nested objects, precond, requisites
 * and rewards, and each of these loads and saves itself when the quest does. Loading puts a fixed
 * default in place of a missing key, and saving leaves out most values equal to that default, so
 * the two sides have to change together. Full validation looks up ids through the content manager,
 * so it belongs after the definitions it refers to are loaded. Problems are appended as text to
 * one error string.
 */
#include "content/QuestDefs.h"

#include "content/GameContentMgr.h"

namespace
{
// These are only aliases, so the loaders below still take the CDataSnapshot handler types that
// their class declarations name.
typedef CDataSnapshot::CObjectItemHandler TObject;
typedef CDataSnapshot::CArrayItemHandler TArray;

// Returns the zero-based position of the word in the list, or -1 when it is not there. The
// comparison is exact and case-sensitive: with {"GET", "STORE", "USE"}, "STORE" gives 1 and
// "store" gives -1. The positions are used as stored numbers, so reordering a list or inserting a
// word in the middle changes what existing data means.
int WordIndex(const std::string& word, std::initializer_list<const char*> words)
{
    int value = 0;
    for (const char* candidate : words)
    {
        if (word == candidate)
            return value;
        ++value;
    }
    return -1;
}

// The def passed here has to equal the default the matching loader uses for the key. If they
// differ, a value equal to def is dropped on save and comes back as something else on load.
void AddIfNot(cJSON* object, const char* key, int value, int def)
{
    if (value != def)
        cJSON_AddNumberToObject(object, key, value);
}

// An empty string is what the loaders fall back to, so leaving the key out loses nothing.
void AddIfNotEmpty(cJSON* object, const char* key, const std::string& value)
{
    if (!value.empty())
        cJSON_AddStringToObject(object, key, value.c_str());
}

// Fetched anew on each call and possibly null, which the two helpers below test before using it.
const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

// False both when the id is unknown and when there is no content manager. Validating without
// content therefore reports the references it looks up as invalid.
template <typename T> bool IsDef(int id)
{
    return Content() != nullptr && Content()->FindDefinition<T>(id) != nullptr;
}

// Technologies are found through the task definition that carries the tech id, not by a definition
// id of their own, so IsDef cannot be used for them.
bool IsTech(int techId)
{
    return Content() != nullptr && Content()->GetTaskDefByTechId(techId) != nullptr;
}
} // namespace

// Levels fall back to 0 and the ids and category to -1. Building id 0 therefore counts as a real
// reference here, and FullValidate looks it up.
bool CQuestDef::SPrecond::LoadFromJSON(const TObject& object)
{
    object.LoadProperty("lvl", lvl, 0);
    object.LoadProperty("lCat", lCat, -1);
    object.LoadProperty("bId", bId, -1);
    object.LoadProperty("blvl", blvl, 0);
    object.LoadProperty("tId", tId, -1);
    object.LoadProperty("tLvl", tLvl, 0);
    return true;
}

// The defaults repeat those of the loader above. A precondition with nothing set is saved as an
// empty object. The caller owns the returned node until it is attached to a parent.
cJSON* CQuestDef::SPrecond::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    AddIfNot(object, "lvl", lvl, 0);
    AddIfNot(object, "lCat", lCat, -1);
    AddIfNot(object, "bId", bId, -1);
    AddIfNot(object, "blvl", blvl, 0);
    AddIfNot(object, "tId", tId, -1);
    AddIfNot(object, "tLvl", tLvl, 0);
    return object;
}

// One flat record serves every quest type, and _ValidateType decides which fields matter for which
// type. Ids, levels and quantity use 0 for "not set", while choices that may legitimately be 0 use
// -1: qType 0 is "Now", so only -1 can mean missing. An explicit quantity of 0 cannot be told from
// an absent one.
bool CQuestDef::SRequisites::LoadFromJSON(const TObject& object)
{
    object.LoadProperty("vIndx", vIndx, -1);
    object.LoadProperty("lbl", lbl, std::string());
    object.LoadProperty("lblTooltip", lblTooltip, std::string());
    object.LoadProperty("techId", techId, 0);
    object.LoadProperty("lvl", lvl, 0);
    object.LoadProperty("taskId", taskId, 0);
    object.LoadProperty("taskType", taskType, -1);
    object.LoadProperty("taskTypeCat", taskTypeCat, -1);
    object.LoadProperty("quantity", quantity, 0);
    object.LoadProperty("qType", qType, -1);
    object.LoadProperty("cType", cType, -1);
    object.LoadProperty("itemId", itemId, 0);
    object.LoadProperty("adType", adType, -1);
    object.LoadProperty("compType", compType, -1);
    object.LoadProperty("matchCond", matchCond, -1);
    object.LoadProperty("challEpId", challEpId, 0);
    object.LoadProperty("formId", formId, 0);
    object.LoadProperty("straId", straId, 0);
    object.LoadProperty("difChall", difChall, false);
    object.LoadProperty("cardCat", cardCat, -1);
    object.LoadProperty("luType", luType, -1);
    object.LoadProperty("sfcType", sfcType, -1);
    object.LoadProperty("cpType", cpType, -1);
    object.LoadProperty("building", building, 0);
    object.LoadProperty("screenId", screenId, -1);
    object.LoadProperty("loanType", loanType, -1);
    return true;
}

// Only fields that differ from the loader's defaults are written, so a simple quest yields a short
// object. A new field needs a line in both methods with the same default.
cJSON* CQuestDef::SRequisites::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    AddIfNot(object, "vIndx", vIndx, -1);
    AddIfNotEmpty(object, "lbl", lbl);
    AddIfNotEmpty(object, "lblTooltip", lblTooltip);
    AddIfNot(object, "techId", techId, 0);
    AddIfNot(object, "lvl", lvl, 0);
    AddIfNot(object, "taskId", taskId, 0);
    AddIfNot(object, "taskType", taskType, -1);
    AddIfNot(object, "taskTypeCat", taskTypeCat, -1);
    AddIfNot(object, "quantity", quantity, 0);
    AddIfNot(object, "qType", qType, -1);
    AddIfNot(object, "cType", cType, -1);
    AddIfNot(object, "itemId", itemId, 0);
    AddIfNot(object, "adType", adType, -1);
    AddIfNot(object, "compType", compType, -1);
    AddIfNot(object, "matchCond", matchCond, -1);
    AddIfNot(object, "challEpId", challEpId, 0);
    AddIfNot(object, "formId", formId, 0);
    AddIfNot(object, "straId", straId, 0);
    // Stored as a JSON boolean, and only when set, because a missing key loads as false.
    if (difChall)
        cJSON_AddBoolToObject(object, "difChall", true);
    AddIfNot(object, "cardCat", cardCat, -1);
    AddIfNot(object, "luType", luType, -1);
    AddIfNot(object, "sfcType", sfcType, -1);
    AddIfNot(object, "cpType", cpType, -1);
    AddIfNot(object, "building", building, 0);
    AddIfNot(object, "screenId", screenId, -1);
    AddIfNot(object, "loanType", loanType, -1);
    return object;
}

bool CQuestDef::SRewards::LoadFromJSON(const TObject& object)
{
    object.LoadProperty("coins", coins, 0);
    object.LoadProperty("xp", xp, 0);
    // Cleared first so that loading into a used object does not mix old rewards with new ones.
    items.clear();
    TArray rows = object.LoadInnerArray("items");
    for (int i = 0, n = rows.Length(); i < n; ++i)
    {
        // Each row is a pair of item id and amount, so [[12, 3], [40, 1]] gives three of item 12
        // and one of item 40. If an id appears twice, the later amount replaces the earlier one;
        // they are not added up.
        TArray row = rows.LoadInnerArray(i);
        int id = 0;
        int amount = 0;
        row.LoadElement(0, id, 0);
        row.LoadElement(1, amount, 0);
        items[id] = amount;
    }
    return true;
}

cJSON* CQuestDef::SRewards::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    AddIfNot(object, "coins", coins, 0);
    AddIfNot(object, "xp", xp, 0);
    // Unlike the numbers above, the array is written even when there are no items. It already
    // belongs to object here, and rows is only a borrowed pointer for filling it.
    cJSON* rows = cJSON_AddArrayToObject(object, "items");
    for (const auto& item : items)
    {
        // Same order as the loader reads: id first, then amount. The array node copies both
        // numbers, so the local pair may go out of scope.
        int pair[2] = {item.first, item.second};
        cJSON_AddItemToArray(rows, cJSON_CreateIntArray(pair, 2));
    }
    return object;
}

// The base result is returned, but the quest's own fields are read even when the base load fails.
// CDailyQuestDef stops early in that case instead.
bool CQuestDef::LoadFromJSON(cJSON* element)
{
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    TObject row = RowOf(element);
    row.LoadProperty("parentID", m_parentID, 0);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("desc", m_desc, std::string());
    row.LoadProperty("title", m_title, std::string());
    row.LoadProperty("catId", m_catId, 0);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("graphic", m_graphic, std::string());
    row.LoadProperty("actionId", m_actionId, 0);
    // This default is 1, not 0, and SaveToJSON omits the key for 1 to match.
    row.LoadProperty("cstate", m_cstate, 1);
    row.LoadProperty("priority", m_priority, 0);
    row.LoadProperty("depre", m_depre, false);
    row.LoadProperty("fType", m_fType, -1);
    // The results of the three nested loads are not needed, since each of them returns true in
    // every case.
    m_precond.LoadFromJSON(row.LoadInnerObject("precond"));
    m_requisites.LoadFromJSON(row.LoadInnerObject("requisites"));
    m_rewards.LoadFromJSON(row.LoadInnerObject("rewards"));
    return loaded;
}

cJSON* CQuestDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    // Written even when it is 0, the value that means the quest has no parent.
    cJSON_AddNumberToObject(object, "parentID", m_parentID);
    AddIfNotEmpty(object, "name", m_name);
    AddIfNotEmpty(object, "desc", m_desc);
    AddIfNotEmpty(object, "title", m_title);
    // Zero is the load default and is left out. Negative values are left out as well.
    if (m_catId > 0)
        cJSON_AddNumberToObject(object, "catId", m_catId);
    if (m_type > 0)
        cJSON_AddNumberToObject(object, "type", m_type);
    AddIfNotEmpty(object, "graphic", m_graphic);
    if (m_actionId > 0)
        cJSON_AddNumberToObject(object, "actionId", m_actionId);
    AddIfNot(object, "cstate", m_cstate, 1);
    if (m_priority > 0)
        cJSON_AddNumberToObject(object, "priority", m_priority);
    AddIfNot(object, "fType", m_fType, -1);
    if (m_depre)
        cJSON_AddBoolToObject(object, "depre", true);
    // Each nested object is handed over to the parent node, so deleting the returned root frees
    // them too.
    cJSON_AddItemToObject(object, "precond", m_precond.SaveToJSON());
    cJSON_AddItemToObject(object, "requisites", m_requisites.SaveToJSON());
    cJSON_AddItemToObject(object, "rewards", m_rewards.SaveToJSON());
    return object;
}

// "Now" is 0 and "Counter" is 1. _ValidateType compares qType with these bare numbers, so the
// order here is part of its rules.
int CQuestDef::GetQuantityTypeFromString(const std::string& word)
{
    return WordIndex(word, {"Now", "Counter"});
}

int CQuestDef::GetCompletationTypeFromString(const std::string& word)
{
    return WordIndex(word, {"START", "FINISH"});
}

int CQuestDef::GetAdquisitionTypeFromString(const std::string& word)
{
    return WordIndex(word, {"GET", "STORE", "USE"});
}

// PLAY, ASCEND and WIN take the positions 0, 1 and 2. The competition check tests them as one
// continuous range, so they have to stay next to each other.
int CQuestDef::GetMatchConditionFromString(const std::string& word)
{
    return WordIndex(word, {"PLAY", "ASCEND", "WIN", "WIN_STRIKE", "CHANGES", "GOALS"});
}

int CQuestDef::GetLineUpTypeFromString(const std::string& word)
{
    return WordIndex(word, {"TEAM", "BENCH"});
}

int CQuestDef::GetSFChangeTypeFromString(const std::string& word)
{
    return WordIndex(word, {"FORMATION", "STRATEGY"});
}

int CQuestDef::GetChaneProfileTypeFromString(const std::string& word)
{
    return WordIndex(word, {"NAME", "KIT"});
}

int CQuestDef::GetLoanTypeFromString(const std::string& word)
{
    return WordIndex(word, {"Hire", "Loan"});
}

// The words for competitions belong to CChampionshipDef, so its numbering decides what compType
// means in the checks below.
int CQuestDef::GetCompTypeFromString(const std::string& word)
{
    return CChampionshipDef::GetTypeByName(word);
}

int CQuestDef::GetCategoryFromString(const std::string& word)
{
    return CCardDef::GetCategoryFromLbl(word);
}

// An unknown word stores -1, the same value a missing "fType" key loads as, and the previous type
// is lost.
void CQuestDef::SetFuncType(const std::string& word)
{
    m_fType = WordIndex(word, {"Quest", "Logro", "Daily"});
}

// Appends one line per problem and never clears errors, so one string can collect the findings of
// many quests. The result is true whatever is found, so a caller learns of problems from the text.
// Checks that hold for every quest come first, and those that depend on the type are left to
// _ValidateType.
bool CQuestDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Quest " + std::to_string(m_id);
    // Each text brings its own ": " and line break, so quest 7 with a negative priority gives
    // "Quest 7: La prioridad no puede ser negativa" on a line of its own.
    auto add = [&](const char* text) { errors += prefix + text; };

    if (m_priority < 0)
        add(": La prioridad no puede ser negativa\n");
    if (m_catId < 0)
        add(": El Ambito no puede ser negativo\n");
    // 0 means no parent and needs no lookup. A negative id gets only the sign message, because the
    // else keeps it from being looked up as well. The tutorial action id below follows the same
    // pattern.
    if (m_parentID < 0)
        add(": La id del padre no puede ser negativa\n");
    else if (m_parentID > 0 && !IsDef<CQuestDef>(m_parentID))
        add(": La id del padre es invalida\n");
    if (m_actionId < 0)
        add(": La id del tutorial no puede ser negativa\n");
    else if (m_actionId > 0 && !IsDef<CQuestTutorialActionDef>(m_actionId))
        add(": La id del tutorial es invalida\n");
    if (m_fType == eFuncInvalid)
        add(": El tipo de quest es invalida (Quest/Logro/Daily)\n");
    // These two conditions tie a match condition to a single quest type. They are tested here
    // because the type switch reads matchCond only for matches and competitions and would miss it
    // on, say, a task quest.
    if (m_requisites.matchCond == eCondWinStrike && m_type != eQuestMatch)
        add(": La condicion de victoria WIN_STRIKE solo es valida para quest de tipo Partido\n");
    if (m_requisites.matchCond == eCondAscend && m_type != eQuestCompetition)
        add(": La condicion ASCEND solo es valida para competiciones\n");

    if (m_rewards.coins < 0)
        add(": Recompensa en monedas invalida\n");
    if (m_rewards.xp < 0)
        add(": Recompensa en experiencia invalida\n");
    for (const auto& item : m_rewards.items)
    {
        // The id has to be found as an item and must not be found as a shop pack. The three tests
        // are independent, so one reward row can add several messages.
        if (!IsDef<CItemDef>(item.first))
            add(": Id de item en recompensa invalido\n");
        if (IsDef<CShopPackDef>(item.first))
            add(": La id de item no puede ser de paquete\n");
        if (item.second < 1)
            add(": La cantidad de items debe ser mayor a 0\n");
    }

    if (m_precond.lvl < 0)
        add(": Nivel requerido en precondicion invalido\n");
    // Tests for 0 and above because -1 stands for no building required.
    if (m_precond.bId >= 0 && !IsDef<CBuildingDef>(m_precond.bId))
        add(": ID edificio en precondicion invalido\n");
    if (m_precond.tId != 0 && !IsTech(m_precond.tId))
        add(": ID tecnologia en precondicion invalido\n");

    // Runs last and gets the same prefix, so its lines read like the ones above.
    _ValidateType(prefix, errors);
    return true;
}

// Checks the requisites that the quest's type uses and reports some that contradict each other. It
// goes on after a problem, so one pass lists them all.
void CQuestDef::_ValidateType(const std::string& prefix, std::string& errors) const
{
    auto add = [&](const char* text) { errors += prefix + text; };
    const SRequisites& r = m_requisites;
    switch (m_type)
    {
    case eQuestTask:
        // A missing qType can be reported twice: here, and again below where a technology or a
        // task id demands "Now", since -1 is not 0 either.
        if (r.qType == -1)
            add(": Tipo de Cantidad invalido (Counter/Now)\n");
        if (r.cType == -1)
            add(": Tipo de Completitud invalido (START/FINISH)\n");
        // A task quest is defined in one of three ways, tried in this order: by technology, by a
        // specific task, or by task type. The technology form takes a level and no quantity. For
        // example, a known techId with lvl 2, qType 0 and cType 1 passes when the rest keeps its
        // defaults.
        if (r.techId != 0)
        {
            if (!IsTech(r.techId))
                add(": Id Tecnologia incorrecta\n");
            if (r.taskId != 0)
                add(": No se puede definir taskID\n");
            if (r.taskType != -1)
                add(": No se puede definir tipo de tarea\n");
            if (r.quantity != 0)
                add(": No se puede definir cantidad\n");
            if (r.lvl == 0)
                add(": falta el nivel de tecnologia\n");
            if (r.qType != 0)
                add(": count type invalido, no puede ser distinto de Now\n");
        }
        else if (r.taskId != 0)
        {
            if (!IsDef<CTaskDef>(r.taskId))
                add(": Id task incorrecta\n");
            if (r.taskType != -1)
                add(": No se puede definir tipo de tarea\n");
            // Here the roles are swapped: a specific task is counted by quantity, and a level
            // makes no sense for it.
            if (r.quantity == 0)
                add(": Falta la cantidad\n");
            if (r.lvl != 0)
                add(": No se puede definir el nivel de tecnologia\n");
            if (r.qType != 0)
                add(": count type invalido, no puede ser distinto de Now\n");
        }
        else if (r.taskType == -1)
            add(": El tipo de tarea no es correcto\n");
        else
        {
            // Only this form, by task type, accepts both "Now" and "Counter", so qType is not
            // restricted further.
            if (r.quantity == 0)
                add(": Falta la cantidad\n");
            if (r.lvl != 0)
                add(": No se puede definir el nivel de tecnologia\n");
        }
        if (r.taskTypeCat != -1 && r.taskType == -1)
            add(": La categoria solo se aplica a las quest definidas por tipo de tarea\n");
        // vIndx narrows a quest by task type, and only types 6 to 8 support it. It excludes
        // taskTypeCat, so a quest uses one filter or the other. A quest without a task type has -1
        // there and fails the range test too.
        if (r.vIndx >= 0)
        {
            if (r.taskType < 6 || r.taskType > 8)
                add(": La categoria valido solo es definible para quest definidas por tipo cuyos tipos sean "
                    "Promocion, Entrenamiento o Fichaje\n");
            if (r.taskTypeCat != -1)
                add(": La categoria valido no es definible para tareas con categoria\n");
        }
        break;
    case eQuestItem:
        if (r.qType == -1)
            add(": Tipo de Cantidad invalido (Counter/Now)\n");
        if (r.adType == -1)
            add(": Tipo de adquisicion invalida (GET/STORE/USE)\n");
        if (r.itemId != 0)
        {
            if (!IsDef<CItemDef>(r.itemId))
                add(": id de item es incorrecta\n");
        }
        else
            add(": falta id de item\n");
        if (r.quantity == 0)
            add(": Falta la cantidad\n");
        break;
    case eQuestMatch:
        if (r.quantity == 0)
            add(": Falta la cantidad\n");
        if (r.qType == -1)
            add(": Tipo de Cantidad invalido (Counter/Now)\n");
        if (r.matchCond == -1)
            add(": Tipo de condicion invalida (PLAY/WIN/WIN_STRIKE/CHANGES/GOALS)\n");
        // Formation and strategy are optional for a match. 0 means none was asked for and skips
        // the lookup.
        if (r.formId != 0 && !IsDef<CFormationDef>(r.formId))
            add(": ID de formacion incorrecta\n");
        if (r.straId != 0 && !IsDef<CStrategyDef>(r.straId))
            add(": ID de estrategia incorrecta\n");
        // With "Counter", a match quest cannot ask for a winning streak, a strategy, a formation
        // or vIndx. Each clash gets its own message.
        if (r.qType == 1)
        {
            if (r.matchCond == eCondWinStrike)
                add(": La racha de victorias debe tener tipo de cantidad Now\n");
            if (r.straId != 0)
                add(": Tipo de Cantidad Counter no soportado con strategia\n");
            if (r.formId != 0)
                add(": Tipo de Cantidad Counter no soportado con formacion\n");
            if (r.vIndx >= 0)
                add(": 'deasfios validos' debe tener tipo de cantidad Now\n");
        }
        // Everything but 0 lands here, including the -1 of a missing compType. A quest using vIndx
        // or difChall must therefore state competition type 0, which the messages call "desafios".
        if (r.compType != 0)
        {
            if (r.vIndx >= 0)
                add(": 'deasfios validos' solo es valido para desafios\n");
            if (r.difChall)
                add(": No se pude poner desafios distintos en partidos q no son de desafio\n");
        }
        if (r.difChall && r.matchCond != eCondPlay && r.matchCond != eCondWin &&
            r.matchCond != eCondWinStrike)
            add(": Desafios distintos solso valido para PLAY, WIN o WIN_STRIKE\n");
        break;
    case eQuestCompetition:
        if (r.quantity == 0)
            add(": Falta la cantidad\n");
        if (r.compType == -1)
            add(": Tipo de Competicion invalido\n");
        // The range accepts PLAY, ASCEND and WIN. It rejects a missing condition, which is -1, as
        // well as the later words from WIN_STRIKE on.
        if (r.matchCond < eCondPlay || r.matchCond > eCondWin)
            add(": Tipo de condicion invalido (PLAY/WIN/ASCEND)\n");
        // Ascending is allowed only for competition type 1, leagues, with a card category,
        // quantity 1 and "Counter". A quest with compType 1, cardCat 2, quantity 1 and qType 1
        // meets all four.
        if (r.matchCond == eCondAscend)
        {
            if (r.compType != 1)
                add(": Tipo de condicion ASCEND solo es valido para ligas\n");
            if (r.cardCat == -1)
                add(": Tipo de condicion ASCEND necesita una categoria valida\n");
            if (r.quantity != 1)
                add(": Tipo de condicion ASCEND solo admite 1 como cantidad\n");
            if (r.qType != 1)
                add(": Tipo de condicion ASCEND solo admite Counter como tipo de cantidad\n");
        }
        // Counting is for leagues only, and there only with WIN or ASCEND. A league quest with
        // PLAY has to use "Now". This agrees with the block above, which demands "Counter" for
        // ASCEND.
        if (r.qType == 1)
        {
            if (r.compType == 1)
            {
                if (r.matchCond != eCondAscend && r.matchCond != eCondWin)
                    add(": el parametro Counter solo es valido para ligas WIN/ASCEND\n");
            }
            else
                add(": el parametro Counter solo es valido para ligas\n");
        }
        break;
    // These types share one rule: how many are needed has to be given.
    case eQuestAcceleration:
    case eQuestTrophies:
    case eQuestCards:
    case eQuestStars:
        if (r.quantity == 0)
            add(": Falta la cantidad\n");
        break;
    case eQuestBuildingResearch:
        if (r.building != 0)
        {
            if (!IsDef<CBuildingDef>(r.building))
                add(": La Id de edificio es invalida\n");
        }
        else
            add(": falta id de edificio\n");
        if (r.lvl == 0)
            add(": falta el nivel de tecnologia\n");
        break;
    case eQuestScreenVisit:
        if (r.quantity == 0)
            add(": falta cantidad\n");
        // Values up to 8 pass, including the -1 of a missing screenId.
        if (r.screenId > 8)
            add(": id de pantalla incorrecta\n");
        break;
    // The four types share the quantity rule, then each tests its own selector. The m_type guards
    // matter because the selectors of the other three types normally stay at -1.
    case eQuestLineUp:
    case eQuestSFChange:
    case eQuestProfileChange:
    case eQuestLoans:
        if (r.quantity == 0)
            add(": falta cantidad\n");
        if (m_type == eQuestLineUp && r.luType == -1)
            add(": Tipo de alineacion invalida (TEAM/BENCH)\n");
        if (m_type == eQuestSFChange && r.sfcType == -1)
            add(": Tipo de cambio invalido (STRATEGY/FORMATION)\n");
        if (m_type == eQuestProfileChange && r.cpType == -1)
            add(": Tipo de cambio invalido (NAME/KIT)\n");
        if (m_type == eQuestLoans && r.loanType == -1)
            add(": Tipo de prestamo invalido (Hire/Loan)\n");
        break;
    // Also reached when the row had no "type" key, since that loads as -1.
    default:
        add(": Tipo incorrecto\n");
        break;
    }
}

// A failed base load returns at once and leaves the tier and the id list as they were.
bool CDailyQuestDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TObject row = RowOf(element);
    row.LoadProperty("tier", m_tier, 1);
    // Emptied before the array is looked at, so a row without ids ends with an empty list rather
    // than the previous one. Order and repeated ids are kept as read.
    m_ids.clear();
    TArray ids = row.LoadInnerArray("ids");
    if (!ids.IsEmpty())
    {
        for (int i = 0, n = ids.Length(); i < n; ++i)
        {
            int id = 0;
            ids.LoadElement(i, id, 0);
            m_ids.push_back(id);
        }
    }
    return true;
}

cJSON* CDailyQuestDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    // Tier 1 is the load default and needs no key.
    if (m_tier > 1)
        cJSON_AddNumberToObject(object, "tier", m_tier);
    // cJSON copies the numbers into its own nodes, so the vector stays independent of the returned
    // tree. The cast is there because cJSON takes the count as an int.
    if (!m_ids.empty())
        cJSON_AddItemToObject(object, "ids",
                              cJSON_CreateIntArray(m_ids.data(), static_cast<int>(m_ids.size())));
    return object;
}

// Works like the quest version: it appends to errors and returns true in every case. Valid tiers
// are 1 to 4, as CPlayerDef defines them.
bool CDailyQuestDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Daily Quest " + std::to_string(m_id);
    if (!CPlayerDef::IsValidTier(m_tier))
        errors += prefix + ": El tier es incorrecto\n";
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    for (int id : m_ids)
    {
        // Without a content manager every id counts as not found. The deprecation test sits in the
        // else branch because it needs a quest to ask.
        const CQuestDef* quest = content != nullptr ? content->FindDefinition<CQuestDef>(id) : nullptr;
        if (quest == nullptr)
            errors += prefix + ": no existe quest con id " + std::to_string(id) + "\n";
        else if (quest->IsDeprecated())
            errors += prefix + ": la quest " + std::to_string(id) + " esta deprecada\n";
    }
    return true;
}

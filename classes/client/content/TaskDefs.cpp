/*
 * Turns task rows and training-step rows from JSON into definitions and back, checks them, and
 * works out shortened durations, labels and icons. Loading fills four parallel lists (durations,
 * requisites, costs, rewards) that share one level index, and saving walks them the same way. The
 * full checks look ids up in CGameContentMgr, so the buildings, items, modifiers and tasks they
 * refer to must be loaded first. For durations, GetTimeBonus collects the reductions from one
 * shared static source and CalcBonusedDuration applies them, so that source must be installed
 * before any bonus can show.
 */
#include "content/TaskDefs.h"

#include "content/GameContentMgr.h"
#include "server/VexaServer.h"

#include <kengine/Node.h>
#include <kengine/Sprite.h>

#include <cstdlib>

// Shared by all tasks. GetTimeBonus and CurrentGameTime call through this raw pointer, so it must
// be reset or replaced before the installed source is destroyed.
const ITaskTimeBonusSource* CTaskDef::ms_timeBonusSource = nullptr;

namespace
{
typedef CDataSnapshot::CObjectItemHandler TObject;
typedef CDataSnapshot::CArrayItemHandler TArray;

// Rows [first, second] of a required array into a map; a repeated first replaces the row.
void LoadPairs(const TObject& object, const char* key, std::map<int, int>& out)
{
    // Emptied first, so loading into a used definition does not keep rows from the earlier load.
    out.clear();
    TArray rows = object.LoadInnerArray(key);
    for (int i = 0, n = rows.Length(); i < n; ++i)
    {
        TArray row = rows.LoadInnerArray(i);
        // A short row leaves the missing number at 0: [7] becomes 7 → 0, which FullValidate then
        // reports as an amount or level below 1.
        int first = 0;
        int second = 0;
        row.LoadElement(0, first, 0);
        row.LoadElement(1, second, 0);
        // Amounts are not added up: [5,1] followed by [5,3] ends as 5 → 3.
        out[first] = second;
    }
}

// Writes rows by ascending key, so a saved file may order them differently from the one loaded.
// The caller owns the returned array until it attaches it to a parent.
cJSON* SavePairs(const std::map<int, int>& rows)
{
    cJSON* array = cJSON_CreateArray();
    for (const auto& row : rows)
    {
        int pair[2] = {row.first, row.second};
        cJSON_AddItemToArray(array, cJSON_CreateIntArray(pair, 2));
    }
    return array;
}

// The level object may be an entry of "upgrades" or the whole task row; both carry the same three
// inner objects, so one reader serves both forms.
void LoadLevel(const TObject& level, CTaskDef::SRequisites& requisites, STaskCosts& costs,
               CTaskDef::SRewards& rewards)
{
    TObject req = level.LoadInnerObject("requisites");
    req.LoadProperty("buildingLevel", requisites.buildingLevel, 0);
    req.LoadProperty("taskTechLevel", requisites.taskTechLevel, 0);
    req.LoadProperty("playerLevelReq", requisites.playerLevelReq, 0);
    LoadPairs(req, "taskExtBuildReqs", requisites.taskExtBuildReqs);
    LoadPairs(req, "taskTechReqs", requisites.taskTechReqs);
    LoadPairs(req, "itemsReqs", requisites.itemsReqs);

    TObject cost = level.LoadInnerObject("costs");
    cost.LoadProperty("fans", costs.fans, 0);
    cost.LoadProperty("coins", costs.coins, 0);
    cost.LoadProperty("prestige", costs.prestige, 0);
    cost.LoadProperty("premium", costs.premium, 0);
    LoadPairs(cost, "items", costs.items);

    TObject rew = level.LoadInnerObject("rewards");
    rew.LoadProperty("fans", rewards.fans, 0);
    rew.LoadProperty("coins", rewards.coins, 0);
    rew.LoadProperty("XP", rewards.XP, 0);
    rew.LoadProperty("members", rewards.members, 0);
    rew.LoadProperty("modId", rewards.modId, 0);
    rew.LoadProperty("modTaskType", rewards.modTaskType, 0);
    rewards.items.clear();
    TArray items = rew.LoadInnerArray("items");
    for (int i = 0, n = items.Length(); i < n; ++i)
    {
        TArray row = items.LoadInnerArray(i);
        // Reward items go to a list, unlike cost items: order and repeated ids survive, and each
        // row has a third number that a map from id to amount could not hold.
        CTaskDef::SRewards::SItem item;
        row.LoadElement(0, item.id, 0);
        row.LoadElement(1, item.amount, 0);
        row.LoadElement(2, item.extra, 0);
        rewards.items.push_back(item);
    }
}

// Counterpart of LoadLevel: a key renamed or added in one must change in the other, or the value
// is lost on a save and reload. The three inner objects are written even when they hold nothing
// but empty lists.
void SaveLevel(cJSON* object, const CTaskDef::SRequisites& requisites, const STaskCosts& costs,
               const CTaskDef::SRewards& rewards)
{
    cJSON* req = cJSON_AddObjectToObject(object, "requisites");
    cJSON_AddNumberToObject(req, "buildingLevel", requisites.buildingLevel);
    cJSON_AddNumberToObject(req, "taskTechLevel", requisites.taskTechLevel);
    cJSON_AddNumberToObject(req, "playerLevelReq", requisites.playerLevelReq);
    cJSON_AddItemToObject(req, "taskExtBuildReqs", SavePairs(requisites.taskExtBuildReqs));
    cJSON_AddItemToObject(req, "taskTechReqs", SavePairs(requisites.taskTechReqs));
    cJSON_AddItemToObject(req, "itemsReqs", SavePairs(requisites.itemsReqs));

    cJSON* cost = cJSON_AddObjectToObject(object, "costs");
    // Amounts are written only when above 0. A skipped 0 comes back through the loader's default
    // of 0; a negative amount would also come back as 0.
    if (costs.fans > 0)
        cJSON_AddNumberToObject(cost, "fans", costs.fans);
    if (costs.coins > 0)
        cJSON_AddNumberToObject(cost, "coins", costs.coins);
    if (costs.prestige > 0)
        cJSON_AddNumberToObject(cost, "prestige", costs.prestige);
    if (costs.premium > 0)
        cJSON_AddNumberToObject(cost, "premium", costs.premium);
    cJSON_AddItemToObject(cost, "items", SavePairs(costs.items));

    cJSON* rew = cJSON_AddObjectToObject(object, "rewards");
    if (rewards.fans > 0)
        cJSON_AddNumberToObject(rew, "fans", rewards.fans);
    if (rewards.coins > 0)
        cJSON_AddNumberToObject(rew, "coins", rewards.coins);
    if (rewards.XP > 0)
        cJSON_AddNumberToObject(rew, "XP", rewards.XP);
    if (rewards.members > 0)
        cJSON_AddNumberToObject(rew, "members", rewards.members);
    // The task type goes out only together with a modifier, so with modId 0 a stored modTaskType
    // is dropped and loads back as 0.
    if (rewards.modId > 0)
    {
        cJSON_AddNumberToObject(rew, "modId", rewards.modId);
        cJSON_AddNumberToObject(rew, "modTaskType", rewards.modTaskType);
    }
    cJSON* items = cJSON_AddArrayToObject(rew, "items");
    for (const CTaskDef::SRewards::SItem& item : rewards.items)
    {
        // The position is the only label these numbers have, so the order must stay id, amount,
        // extra as LoadLevel reads it.
        int row[3] = {item.id, item.amount, item.extra};
        cJSON_AddItemToArray(items, cJSON_CreateIntArray(row, 3));
    }
}

// Prefers the installed source's clock and falls back to the server's timestamp. With neither it
// returns 0, so a modifier with a real end time seems to run past the whole task and counts for
// all of it.
long long CurrentGameTime()
{
    if (const ITaskTimeBonusSource* source = CTaskDef::GetTimeBonusSource())
        return source->GetGameTime();
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    return server != nullptr ? server->GetCurrentTimestamp() : 0;
}
} // namespace

bool CTaskDef::LoadFromJSON(cJSON* element)
{
    // On failure nothing of the task's own fields or levels has been touched yet.
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TObject row = RowOf(element);
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("buildingID", m_buildingID, 0);
    row.LoadProperty("menuVisualID", m_menuVisualID, std::string());
    row.LoadProperty("title", m_description.title, std::string());
    row.LoadProperty("description", m_description.description, std::string());
    row.LoadProperty("summary", m_description.summary, std::string());
    // -1 stands for no research. SaveToJSON writes the id only when above 0, so a stored 0 also
    // turns into -1 after a save and reload.
    row.LoadProperty("techID", m_techID, -1);
    std::string color;
    row.LoadProperty("iconColor", color, std::string());
    // A row without a colour passes an empty text, which splits into one part and so gives white.
    SetIconColor(color);
    row.LoadProperty("order", m_order, 0);
    row.LoadProperty("CardCat", m_cardCat, 0);
    row.LoadProperty("taskCat", m_taskCat, 0);

    // All four lists are emptied together; otherwise a second load would append its levels behind
    // the old ones.
    m_durations.clear();
    m_requisites.clear();
    m_costs.clear();
    m_rewards.clear();
    TArray upgrades = row.LoadInnerArray("upgrades");
    // Remembered so that SaveToJSON writes the same form that was read. Without upgrades the task
    // still gets one level, so a loaded task has at least level 0.
    m_hasUpgrades = !upgrades.IsEmpty();
    const int levels = m_hasUpgrades ? upgrades.Length() : 1;
    // Each level is read into its place: no copy of its lists.
    m_durations.reserve(levels);
    m_requisites.reserve(levels);
    m_costs.reserve(levels);
    m_rewards.reserve(levels);
    for (int i = 0; i < levels; ++i)
    {
        // Three upgrades give levels 0 to 2, each from its own entry; with none, level 0 is read
        // from the fields of the row itself.
        TObject level = m_hasUpgrades ? upgrades.LoadInnerObject(i) : row;
        int duration = 0;
        level.LoadProperty("duration", duration, 0);
        AddDuration(duration);
        // Each pass adds one entry to every list. Skipping one would shift its later levels
        // against the others, and LoadLevel needs the new entries in place because it writes
        // through back().
        m_requisites.emplace_back();
        m_costs.emplace_back();
        m_rewards.emplace_back();
        LoadLevel(level, m_requisites.back(), m_costs.back(), m_rewards.back());
    }
    return true;
}

cJSON* CTaskDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "buildingID", m_buildingID);
    cJSON_AddStringToObject(object, "menuVisualID", m_menuVisualID.c_str());
    cJSON_AddStringToObject(object, "title", m_description.title.c_str());
    cJSON_AddStringToObject(object, "description", m_description.description.c_str());
    cJSON_AddStringToObject(object, "summary", m_description.summary.c_str());
    // Same "r,g,b" text that SetIconColor parses, for example 255,128,0.
    const std::string color = std::to_string(m_iconColor.r) + "," + std::to_string(m_iconColor.g) + "," +
                              std::to_string(m_iconColor.b);
    cJSON_AddStringToObject(object, "iconColor", color.c_str());
    cJSON_AddNumberToObject(object, "CardCat", m_cardCat);
    cJSON_AddNumberToObject(object, "taskCat", m_taskCat);
    cJSON_AddNumberToObject(object, "order", m_order);
    if (m_techID > 0)
        cJSON_AddNumberToObject(object, "techID", m_techID);
    if (m_hasUpgrades)
    {
        cJSON* upgrades = cJSON_AddArrayToObject(object, "upgrades");
        for (size_t i = 0; i < m_durations.size(); ++i)
        {
            cJSON* level = cJSON_CreateObject();
            // For readers of the file only: LoadFromJSON ignores this number and takes the level
            // from the position in the array.
            cJSON_AddNumberToObject(level, "level", static_cast<double>(i));
            cJSON_AddNumberToObject(level, "duration", m_durations[i]);
            SaveLevel(level, m_requisites[i], m_costs[i], m_rewards[i]);
            // The array takes ownership of the level here, so it must not be deleted separately.
            cJSON_AddItemToArray(upgrades, level);
        }
    }
    else if (!m_durations.empty())
    {
        // The flat form has room for one level, so only level 0 is written, straight into the task
        // object.
        cJSON_AddNumberToObject(object, "duration", m_durations[0]);
        SaveLevel(object, m_requisites[0], m_costs[0], m_rewards[0]);
    }
    return object;
}

// The Add methods grow each list on its own, so the lengths can drift apart, and the level
// accessors index without a check. A failure shows only in the return value; no text is added.
bool CTaskDef::Validate(std::string& /*errors*/) const
{
    const size_t n = m_durations.size();
    return m_costs.size() == n && m_requisites.size() == n && m_rewards.size() == n && m_type != eTaskInvalid;
}

// Returns true whatever it finds, so callers must look at the errors text. It goes on after each
// problem and collects them all in one run.
bool CTaskDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Tarea " + std::to_string(m_id);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // Without a content manager the three lookups all fail, so ids are reported as invalid rather
    // than skipped.
    auto isBuilding = [content](int id)
    { return content != nullptr && content->FindDefinition<CBuildingDef>(id) != nullptr; };
    // A research has no definition class of its own here: its id is valid when some task carries
    // it as tech id.
    auto isTech = [content](int techId)
    { return content != nullptr && content->GetTaskDefByTechId(techId) != nullptr; };
    auto isItem = [content](int id)
    { return content != nullptr && content->FindDefinition<CItemDef>(id) != nullptr; };

    if (m_type == eTaskInvalid)
        errors += prefix + ": Tipo invalido\n";
    if (!isBuilding(m_buildingID))
        errors += prefix + ": Id de edificio invalida\n";
    if (m_techID > 0 && !isTech(m_techID))
        errors += prefix + ": Id de tecnologia/tarea es invalida\n";
    // An empty id is allowed; GetTaskIcon returns null for such a task.
    if (!m_menuVisualID.empty() && !CGameContentMgr::HasSpriteFrame(m_menuVisualID))
        errors += prefix + ": El grafico " + m_menuVisualID + " no existe\n";

    for (const SRequisites& requisites : m_requisites)
    {
        // 0 passes for these three levels and only negatives are reported, while the id lists
        // below need a level or amount of at least 1.
        if (requisites.buildingLevel < 0)
            errors += prefix + ": El nivel de edificio no puede ser menor q 0\n";
        if (requisites.taskTechLevel < 0)
            errors += prefix + ": El nivel de tarea no puede ser menor q 0\n";
        if (requisites.playerLevelReq < 0)
            errors += prefix + ": El nivel de jugador no puede ser menor q 0\n";
        for (const auto& building : requisites.taskExtBuildReqs)
        {
            if (!isBuilding(building.first))
                errors += prefix + ": Id de edificio externo invalida\n";
            if (building.second < 1)
                errors += prefix + ": El nivel de edificio externo no puede ser menor q 1\n";
        }
        for (const auto& tech : requisites.taskTechReqs)
        {
            if (!isTech(tech.first))
                errors += prefix + ": Id de tecnologia/tarea externa invalida\n";
            if (tech.second < 1)
                errors += prefix + ": El nivel de tecnologia externa no puede ser menor q 1\n";
        }
        for (const auto& item : requisites.itemsReqs)
        {
            if (!isItem(item.first))
                errors += prefix + ": Id de item de requisito invalida\n";
            if (item.second < 1)
                errors += prefix + ": La cantidad del item requisito no puede ser q 1\n";
        }
    }

    // Cost items are checked twice, the second pass with its own amount text.
    for (const STaskCosts& costs : m_costs)
    {
        for (const auto& item : costs.items)
        {
            if (!isItem(item.first))
                errors += prefix + ": Id de item de coste invalida\n";
            if (item.second < 1)
                errors += prefix + ": La cantidad del item coste no puede ser q 1\n";
        }
    }
    // An item with an unknown id and amount 0 therefore adds four lines, two in each pass.
    for (const STaskCosts& costs : m_costs)
    {
        for (const auto& item : costs.items)
        {
            if (!isItem(item.first))
                errors += prefix + ": Id de item de coste invalida\n";
            if (item.second < 1)
                errors += prefix + ": La cantidad del item coste no puede ser menor q 1\n";
        }
    }

    for (const SRewards& rewards : m_rewards)
    {
        // A modId of 0 or less means no modifier is granted, so neither modifier check applies.
        if (rewards.modId > 0 &&
            (content == nullptr || content->FindDefinition<CModifierDef>(rewards.modId) == nullptr))
            errors += prefix + ": La id del modificador de recompensa es invalida\n";
        if (rewards.modId > 0 && rewards.modTaskType == -1)
            errors += prefix + ": La categoria del modificador es invalida\n";
        for (const SRewards::SItem& item : rewards.items)
        {
            if (!isItem(item.id))
                errors += prefix + ": Id de item reward es invalida\n";
            if (item.amount < 1)
                errors += prefix + ": La cantidad de item reward no puede ser menor que 1\n";
        }
    }

    // Immediate demolition and card hire may take no time. For the other types each level needs at
    // least 1, so a level without "duration", which loads as 0, is reported here.
    if (m_type != eTaskDemolitionNow && m_type != eTaskCardHire)
    {
        for (int duration : m_durations)
        {
            if (duration < 1)
                errors += prefix + ": la duracion de la tarea no puede ser 0\n";
        }
    }
    return true;
}

// Queries the source anew on each call and stores nothing, so the result reflects the moment of
// the call. Both find calls append to the same list, which is how modifiers from several lookups
// end up in one bonus.
CTaskDef::TTimeBonus CTaskDef::GetTimeBonus(ETaskType type)
{
    TTimeBonus bonus;
    const ITaskTimeBonusSource* source = ms_timeBonusSource;
    if (source == nullptr)
        return bonus;
    // The improvement property and the modifier property of each task kind; the common
    // modifier of every kind with a bonus comes last.
    int improvement = -1;
    // -1 means there is nothing to ask for, and the matching query after the switch is skipped.
    int property = -1;
    bool common = true;
    switch (type)
    {
    case eTaskConstruction:
    case eTaskDemolition:
        // These two fetch their modifiers by ambit instead of by property, so property stays -1;
        // only the improvement is looked up by property.
        improvement = CModifierDef::ePropConstructionTime;
        source->FindActiveModifiers(3, bonus.modifiers);
        break;
    case eTaskResearch:
        improvement = property = CModifierDef::ePropInvestigationTime;
        break;
    // A shop task has no improvement or modifier property of its own and gets just the common
    // modifiers.
    case eTaskShop:
        break;
    case eTaskCardSearch:
        improvement = property = CModifierDef::ePropRecruitmentTime;
        break;
    case eTaskTraining:
        improvement = property = CModifierDef::ePropTrainingTime;
        break;
    case eTaskMarketing:
        improvement = property = CModifierDef::ePropMarketingTime;
        break;
    case eTaskCommunication:
        improvement = property = CModifierDef::ePropCommunicationTime;
        break;
    default:
        // Immediate demolition, card hire, travel, none and invalid end here with an empty bonus,
        // so CalcBonusedDuration returns their duration unchanged.
        common = false;
        break;
    }
    if (improvement != -1)
        bonus.improvement = source->GetTimeImprovement(improvement);
    if (property != -1)
        source->FindActiveModifiersWithProperty(property, bonus.modifiers);
    if (common)
        source->FindActiveModifiersWithProperty(CModifierDef::ePropAllTasksTime, bonus.modifiers);
    return bonus;
}

// Applies the improvement first and then measures each modifier against that reduced time, not
// against what earlier modifiers left. Modifiers therefore do not compound, and their order does
// not matter. With 1000 seconds and 10 percent, d is 900; a modifier whose CalcBonus returns 60
// brings the result to 840.
int CTaskDef::CalcBonusedDuration(int duration, const TTimeBonus& bonus)
{
    int d = duration;
    const int percentage = bonus.improvement.second;
    // The cast drops the fraction of the reduction: 99 seconds at 10 percent lose 9, not 9.9, and
    // leave 90.
    if (percentage > 0)
        d -= static_cast<int>(static_cast<double>(d) * percentage / 100.0);
    int result = d;
    // Leaves before the clock is read, since only modifiers depend on the current time.
    if (bonus.modifiers.empty())
        return result;
    const long long now = CurrentGameTime();
    for (const CModifierDef::TActiveModifier& active : bonus.modifiers)
    {
        if (active.modifier == nullptr)
            continue;
        // A modifier counts only for the part of the task it is still running. With now 1000 and d
        // 900, one that started at 700 for 600 seconds ends at 1300, before 1900, so it covers 300
        // seconds; one ending at 1900 or later covers all 900. An end before now would make the
        // cover negative, so the list must hold only modifiers that have not run out.
        const long long end = active.start + active.duration;
        const int covered = end < now + d ? static_cast<int>(end - now) : d;
        // Taken from result while d stays fixed, which keeps the cover of the next modifier
        // independent of this one.
        result -= active.modifier->CalcBonus(covered);
    }
    return result;
}

// Construction and both demolitions have no label of their own and share the default text with
// unlisted values.
std::string CTaskDef::GetTaskLblFromType(ETaskType type)
{
    switch (type)
    {
    case eTaskResearch:
        return "##IDS_BUILDING_TASK_RESEARCH##";
    case eTaskShop:
        return "##IDS_BUILDING_TASK_SHOP##";
    case eTaskCardSearch:
        return "##IDS_BUILDING_TASK_SEARCH##";
    case eTaskCardHire:
        return "##IDS_BUILDING_TASK_SIGN##";
    case eTaskTraining:
        return "##IDS_BUILDING_TASK_TRAIN##";
    case eTaskMarketing:
        return "##IDS_BUILDING_TASK_MARK##";
    case eTaskCommunication:
        return "##IDS_BUILDING_TASK_COM##";
    case eTaskTravel:
        return "##IDS_BUILDING_TASK_TRAVEL##";
    default:
        return "UNKNOW";
    }
}

// m_type is a plain int, so a number outside ETaskType is possible and ends in the default case,
// as communication and travel do.
std::string CTaskDef::GetMetricsItemID() const
{
    switch (m_type)
    {
    case eTaskConstruction:
        return "CONSTRUCTION";
    case eTaskDemolition:
        return "DEMOLISH";
    case eTaskDemolitionNow:
        return "DEMOLISH NOW";
    case eTaskResearch:
        return "INVESTIGATE";
    case eTaskShop:
        return "SHOP";
    case eTaskCardSearch:
        return "CARD SEARCH";
    case eTaskCardHire:
        return "CARD HIRE";
    case eTaskTraining:
        return "TRAIN";
    case eTaskMarketing:
        return "MARKETING";
    default:
        return "UNKNOWN";
    }
}

// Related tasks share a picture: construction with both demolitions, search with hire, marketing
// with communication. Other types, travel among them, give an empty name, so check for that before
// creating a sprite from it.
std::string CTaskDef::GetTaskReqIconID() const
{
    switch (m_type)
    {
    case eTaskConstruction:
    case eTaskDemolition:
    case eTaskDemolitionNow:
        return "grpEsp_icontaskconstruction_durationbar@2x.png";
    case eTaskResearch:
        return "grpEsp_icontaskresearch_durationbar@2x.png";
    case eTaskShop:
        return "grpEsp_icontaskshop_durationbar@2x.png";
    case eTaskCardSearch:
    case eTaskCardHire:
        return "grpEsp_icontasksearch_durationbar@2x.png";
    case eTaskTraining:
        return "grpEsp_icontasktraining_durationbar@2x.png";
    case eTaskMarketing:
    case eTaskCommunication:
        return "grpEsp_icontaskfans_durationbar@2x.png";
    default:
        return "";
    }
}

// Each layer is added only if its sprite could be created, so a missing frame costs that layer and
// not the whole icon. A non-null result can thus have fewer than three children.
kengine::Node* CTaskDef::GetTaskIcon() const
{
    if (m_menuVisualID.empty())
        return nullptr;
    kengine::Node* node = kengine::Node::create();
    if (kengine::Sprite* base =
            kengine::Sprite::createWithSpriteFrameName("grpEsp_iconTareaColorBase02@2x.png"))
    {
        // Only the base takes the task's colour; the volume and the icon keep their own.
        base->setColor(m_iconColor);
        base->setPosition(-2.5f, 0.0f);
        node->addChild(base);
    }
    if (kengine::Sprite* volume =
            kengine::Sprite::createWithSpriteFrameName("grpEsp_iconTareaVolumen02@2x.png"))
    {
        volume->setPosition(2.0f, -2.0f);
        node->addChild(volume);
    }
    if (kengine::Sprite* icon = kengine::Sprite::createWithSpriteFrameName(m_menuVisualID))
        node->addChild(icon);
    return node;
}

// GetTaskIcon builds a new node on each call, so scaling this one does not affect icons shown
// elsewhere. Null is passed on for a task without an icon.
kengine::Node* CTaskDef::GetTaskRewIcon() const
{
    kengine::Node* node = GetTaskIcon();
    if (node != nullptr)
        node->setScale(0.7f);
    return node;
}

// Only the number of parts is checked, not their content. atoi turns a part that is no number into
// 0, and the cast keeps the low 8 bits, so "300,x,10" gives 44, 0, 10.
void CTaskDef::SetIconColor(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t comma = text.find(',', start);
        // The last part runs to the end of the text. A trailing comma adds an empty part: "1,2,3,"
        // has four parts and gives white.
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        // May equal the text length after a trailing comma; find and substr both accept that
        // position.
        start = comma + 1;
    }
    if (parts.size() != 3)
    {
        m_iconColor = kengine::Color3B::white();
        return;
    }
    m_iconColor = kengine::Color3B(static_cast<kengine::GLubyte>(std::atoi(parts[0].c_str())),
                                   static_cast<kengine::GLubyte>(std::atoi(parts[1].c_str())),
                                   static_cast<kengine::GLubyte>(std::atoi(parts[2].c_str())));
}

bool CTrainingStepDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TObject row = RowOf(element);
    // A missing step or time becomes -1, which FullValidate reports as below 1.
    row.LoadProperty("step", m_step, -1);
    row.LoadProperty("time", m_time, -1);
    // Pairs each key with its member array so one loop fills all three; the pointers aim into this
    // object, and each array must have kNumCategories entries.
    const std::pair<const char*, int*> lists[] = {
        {"coins", m_coins}, {"premium", m_premium}, {"items", m_items}};
    for (const auto& list : lists)
    {
        TArray values = row.LoadInnerArray(list.first);
        values.Length();
        // Runs over the fixed category count, not the list's length: entries past the fifth are
        // ignored, and missing ones read as 0, which FullValidate reports for coins and premium.
        for (int i = 0; i < kNumCategories; ++i)
            values.LoadElement(i, list.second[i], 0);
    }
    return true;
}

cJSON* CTrainingStepDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "step", m_step);
    cJSON_AddNumberToObject(object, "time", m_time);
    // cJSON copies the numbers into its own nodes, so the tree stays valid after this definition
    // is gone. All five entries are written, zeros included, because the position is the category.
    cJSON_AddItemToObject(object, "coins", cJSON_CreateIntArray(m_coins, kNumCategories));
    cJSON_AddItemToObject(object, "premium", cJSON_CreateIntArray(m_premium, kNumCategories));
    cJSON_AddItemToObject(object, "items", cJSON_CreateIntArray(m_items, kNumCategories));
    return object;
}

// Like the task check, it returns true in every case and reports only through the text.
bool CTrainingStepDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Paso Entrenamiento " + std::to_string(m_id);
    if (m_step < 1)
        errors += prefix + ": El paso no puede ser 0\n";
    if (m_time < 1)
        errors += prefix + ": El tiempo no puede ser 0\n";
    // Each category is checked on its own and the line does not name it, so a row without any
    // coins adds the same line five times.
    for (int coins : m_coins)
    {
        if (coins < 1)
            errors += prefix + ": El coste no puede ser 0\n";
    }
    for (int premium : m_premium)
    {
        if (premium < 1)
            errors += prefix + ": El coste premium no puede ser 0\n";
    }
    return true;
}

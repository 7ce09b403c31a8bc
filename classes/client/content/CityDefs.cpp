/*
 * Turns the city slot and building rows into definition objects and writes them back as JSON.
 * Loading runs the base class first and then reads the row with defaults, so a missing property
 * still yields a defined value. A building keeps its upgrade levels in parallel lists that share
 * one index, and the loader, the saver and the level accessors all rely on that alignment. The
 * full checks append their findings as text to the caller's string, and the building's check and
 * colour also look up other definitions in the content manager.
 */
#include "content/CityDefs.h"

#include "content/GameContentMgr.h"

bool CCitySlotDef::LoadFromJSON(cJSON* element)
{
    // The base class reads its part first; when it refuses the row, none of this class's fields
    // have been touched.
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    // X and Y go through locals because the position is stored as one point and set in a single
    // call.
    float x = 0.0f;
    float y = 0.0f;
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("X", x, 0.0f);
    row.LoadProperty("Y", y, 0.0f);
    SetPosition(x, y);
    return true;
}

cJSON* CCitySlotDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "X", m_position.x);
    cJSON_AddNumberToObject(object, "Y", m_position.y);
    return object;
}

// Problems are reported only as lines appended to errors; the return value is true either way, so
// a caller has to look at the text.
bool CCitySlotDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    if (m_type == -1)
        errors += "city Slot " + std::to_string(m_id) + ": El tipo no es valido\n";
    return true;
}

float CCitySlotDef::GetSlotHeight() const
{
    switch (m_type)
    {
    case 0:
        return 108.0f;
    case 1:
        return 31.0f;
    case 2:
        return 55.0f;
    default:
        return -1.0f;
    }
}

bool CBuildingDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("unique", m_unique, false);
    row.LoadProperty("destructible", m_destructible, false);
    row.LoadProperty("enabled", m_enabled, true);
    row.LoadProperty("menuVisualID", m_menuVisualID, std::string());
    row.LoadProperty("info", m_info, std::string());
    row.LoadProperty("tutoId", m_tutoId, 0);

    // The level lists grow by push_back, so they are emptied first. Without this, loading 11
    // levels twice into one object would leave 22 entries in each list.
    m_visualIDs.clear();
    m_names.clear();
    m_descs.clear();
    m_moneyMultipliers.clear();
    m_capacities.clear();
    m_moneyPerMinute.clear();
    CDataSnapshot::CArrayItemHandler levels = row.LoadInnerArray("levels");
    // A level's index is its position in the array. The "level" number that SaveToJSON writes is
    // not read back, so reordering the entries renumbers the levels.
    for (int i = 0, n = levels.Length(); i < n; ++i)
    {
        CDataSnapshot::CObjectItemHandler level = levels.LoadInnerObject(i);
        std::string text;
        float multiplier = 0.0f;
        int value = 0;
        // Each pass adds one entry to all six lists, with a default for an absent property.
        // Skipping an Add call for one level would shift that list against the others from there
        // on.
        level.LoadProperty("visualID", text, std::string());
        AddUpgradeVisualID(text);
        level.LoadProperty("name", text, std::string());
        AddUpgradeName(text);
        level.LoadProperty("desc", text, std::string());
        AddUpgradeDesc(text);
        level.LoadProperty("moneyMultiplier", multiplier, 0.0f);
        AddMoneyMultiplier(multiplier);
        level.LoadProperty("capacity", value, 0);
        AddCapacity(value);
        level.LoadProperty("moneyPerMinute", value, 0);
        AddMoneyPerMinute(value);
    }

    m_availableCards.clear();
    CDataSnapshot::CArrayItemHandler cards = row.LoadInnerArray("availableCards");
    if (!cards.IsEmpty() && cards.Length() > 0)
    {
        // The array alternates a level and its list, and the list alternates category and count.
        // For example [0, [1, 5, 2, 3], 4, [1, 8]] has 4 elements, so 2 pairs: level 0 gets {1: 5,
        // 2: 3} and level 4 gets {1: 8}. The integer division leaves out an unpaired last element.
        for (int pair = 0, pairs = cards.Length() / 2; pair < pairs; ++pair)
        {
            int level = 0;
            cards.LoadElement(pair * 2, level, 0);
            CDataSnapshot::CArrayItemHandler list = cards.LoadInnerArray(pair * 2 + 1);
            std::map<int, int> counts;
            for (int entry = 0, entries = list.Length() / 2; entry < entries; ++entry)
            {
                int category = 0;
                int count = 0;
                list.LoadElement(entry * 2, category, 0);
                list.LoadElement(entry * 2 + 1, count, 0);
                // A category listed twice keeps its last count; in the same way, a level listed
                // twice keeps only its last list.
                counts[category] = count;
            }
            m_availableCards[level] = counts;
        }
    }
    return true;
}

cJSON* CBuildingDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddBoolToObject(object, "unique", m_unique);
    // Destructible, enabled and tutoId are written only when they differ from what the loader
    // assumes for a missing key (false, true and 0), which keeps the rows short. Changing a
    // default in the loader means changing the matching condition here.
    if (m_destructible)
        cJSON_AddBoolToObject(object, "destructible", true);
    if (!m_enabled)
        cJSON_AddBoolToObject(object, "enabled", false);
    cJSON_AddStringToObject(object, "menuVisualID", m_menuVisualID.c_str());
    cJSON_AddStringToObject(object, "info", m_info.c_str());
    if (m_tutoId > 0)
        cJSON_AddNumberToObject(object, "tutoId", m_tutoId);

    cJSON* levels = cJSON_AddArrayToObject(object, "levels");
    // The visual id list decides how many levels are written; a shorter companion list is filled
    // up with an empty text or 0 instead of being read past its end.
    for (size_t i = 0; i < m_visualIDs.size(); ++i)
    {
        cJSON* level = cJSON_CreateObject();
        cJSON_AddNumberToObject(level, "level", static_cast<double>(i));
        cJSON_AddStringToObject(level, "visualID", m_visualIDs[i].c_str());
        cJSON_AddStringToObject(level, "name", i < m_names.size() ? m_names[i].c_str() : "");
        cJSON_AddStringToObject(level, "desc", i < m_descs.size() ? m_descs[i].c_str() : "");
        // The three income values are written by building type: the multiplier for 0 and 6, the
        // capacity for 0, the money per minute for 6. In other rows the key is absent and the
        // loader fills in 0.
        if (m_type == 0 || m_type == 6)
            cJSON_AddNumberToObject(level, "moneyMultiplier",
                                    i < m_moneyMultipliers.size() ? m_moneyMultipliers[i] : 0.0f);
        if (m_type == 0)
            cJSON_AddNumberToObject(level, "capacity", i < m_capacities.size() ? m_capacities[i] : 0);
        if (m_type == 6)
            cJSON_AddNumberToObject(level, "moneyPerMinute",
                                    i < m_moneyPerMinute.size() ? m_moneyPerMinute[i] : 0);
        cJSON_AddItemToArray(levels, level);
    }

    cJSON* cards = cJSON_AddArrayToObject(object, "availableCards");
    // Both maps iterate in ascending key order, so levels and categories come out sorted whatever
    // order they were loaded in.
    for (const auto& level : m_availableCards)
    {
        cJSON_AddItemToArray(cards, cJSON_CreateNumber(level.first));
        cJSON* list = cJSON_CreateArray();
        for (const auto& entry : level.second)
        {
            cJSON_AddItemToArray(list, cJSON_CreateNumber(entry.first));
            cJSON_AddItemToArray(list, cJSON_CreateNumber(entry.second));
        }
        cJSON_AddItemToArray(cards, list);
    }
    return object;
}

// Compares lengths only and adds no text to errors; a building without levels passes, as all the
// lists are then empty.
bool CBuildingDef::Validate(std::string& /*errors*/) const
{
    const size_t n = m_names.size();
    return m_visualIDs.size() == n && m_descs.size() == n && m_moneyMultipliers.size() == n &&
           m_capacities.size() == n;
}

bool CBuildingDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Edificio " + std::to_string(m_id);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // An id of 0 or less means no tutorial and is not looked up. Without a content manager, a
    // positive id counts as incorrect because it cannot be resolved.
    if (m_tutoId > 0 &&
        (content == nullptr || content->FindDefinition<CQuestTutorialActionDef>(m_tutoId) == nullptr))
        errors += prefix + ": La id de tutorial " + std::to_string(m_tutoId) + " es incorrecta\n";
    if (m_type == -1)
        errors += prefix + ": el tipo es incorrecto\n";
    // Each list must have exactly kNumLevels entries, so a row with 10 levels produces all three
    // of the following messages.
    if (m_visualIDs.size() != kNumLevels)
        errors += prefix + ": Faltan graficos de upgrade\n";
    if (m_names.size() != kNumLevels)
        errors += prefix + ": Faltan nombres de upgrade\n";
    if (m_descs.size() != kNumLevels)
        errors += prefix + ": Faltan descripciones de upgrade\n";
    return true;
}

// -1 means the level or the category is not listed, which differs from a listed count of 0. Levels
// are matched exactly: with cards listed for levels 0 and 4, asking for level 2 gives -1.
int CBuildingDef::GetAvailableCards(int level, CCardDef::ECategory category) const
{
    auto found = m_availableCards.find(level);
    if (found == m_availableCards.end())
        return -1;
    auto entry = found->second.find(category);
    return entry == found->second.end() ? -1 : entry->second;
}

kengine::Color3B CBuildingDef::GetColor() const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content != nullptr)
    {
        // The order of the task list decides: the first task of one of these four types gives the
        // colour, and tasks of other types are passed over.
        for (const CTaskDef* task : content->GetTaskDefsByBuilding(m_id))
        {
            const int type = task->GetType();
            if (type == CTaskDef::eTaskResearch || type == CTaskDef::eTaskShop ||
                type == CTaskDef::eTaskMarketing || type == CTaskDef::eTaskCommunication)
                return task->GetIconColor();
        }
    }
    // Also reached when there is no content manager yet.
    return kengine::Color3B(233, 63, 50);
}

/*
 * Holds the rules of cards, their levels and their upgrade costs: reading, writing and checking
 * the rows, and working out prices, bonuses and skill gains. Figures that depend on the player or
 * on modifiers are looked up through CGameContentMgr at the time of the call and come out as zero,
 * or leave the bonus untouched, when it is absent. The levels are owned by a vector and also
 * chained through next; XP lookup, progress and skill sums follow that chain. It keeps the order
 * of the JSON array, so levels have to be listed by rising XP.
 */
#include "content/CardDefs.h"

#include "content/GameContentMgr.h"
#include "system/FaceGenerationMgr.h"
#include "system/LocalizationMgr.h"

namespace
{
// The index means the same skill throughout: 0 defence, 1 control, 2 attack. It ties these keys to
// m_skills and m_maxSkills, so reordering them would swap the skills of loaded cards.
const char* const kSkillKeys[] = {"skill_1", "skill_2", "skill_3"};
const char* const kMaxSkillKeys[] = {"maxSkill_1", "maxSkill_2", "maxSkill_3"};
} // namespace

bool CCardDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, eTypeNone);
    row.LoadProperty("category", m_category, eCategoryNone);
    row.LoadProperty("number", m_number, -1);
    row.LoadProperty("rarity", m_rarity, 1);
    // For the two modifiers 0 means none, while a card without a perk has -1. SaveToJSON and
    // FullValidate test for these same values.
    row.LoadProperty("modifier1", m_modifier1, 0);
    row.LoadProperty("modifier2", m_modifier2, 0);
    row.LoadProperty("perkID", m_perkID, -1);
    row.LoadProperty("perkPoints", m_perkPoints, 0);
    row.LoadProperty("premium", m_premium, 0);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("surname", m_surname, std::string());
    row.LoadProperty("desc", m_desc, std::string());
    row.LoadProperty("country", m_country, std::string("ESP"));
    row.LoadProperty("shirtId", m_shirtId, std::string());
    row.LoadProperty("visualID", m_visualID, std::string());
    for (int i = 0; i < 3; ++i)
        row.LoadProperty(kSkillKeys[i], m_skills[i], 0);
    for (int i = 0; i < 3; ++i)
        row.LoadProperty(kMaxSkillKeys[i], m_maxSkills[i], 0);
    return true;
}

cJSON* CCardDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "category", m_category);
    cJSON_AddNumberToObject(object, "number", m_number);
    cJSON_AddNumberToObject(object, "rarity", m_rarity);
    // The optional fields are left out while they hold their "none" value, and the defaults in
    // LoadFromJSON bring it back.
    if (m_modifier1 > 0)
        cJSON_AddNumberToObject(object, "modifier1", m_modifier1);
    if (m_modifier2 > 0)
        cJSON_AddNumberToObject(object, "modifier2", m_modifier2);
    if (m_perkID != -1)
        cJSON_AddNumberToObject(object, "perkID", m_perkID);
    if (m_perkPoints > 0)
        cJSON_AddNumberToObject(object, "perkPoints", m_perkPoints);
    cJSON_AddNumberToObject(object, "premium", m_premium);
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddStringToObject(object, "surname", m_surname.c_str());
    cJSON_AddStringToObject(object, "desc", m_desc.c_str());
    cJSON_AddStringToObject(object, "country", m_country.c_str());
    cJSON_AddStringToObject(object, "shirtId", m_shirtId.c_str());
    cJSON_AddStringToObject(object, "visualID", m_visualID.c_str());
    for (int i = 0; i < 3; ++i)
        cJSON_AddNumberToObject(object, kSkillKeys[i], m_skills[i]);
    for (int i = 0; i < 3; ++i)
        cJSON_AddNumberToObject(object, kMaxSkillKeys[i], m_maxSkills[i]);
    return object;
}

// Goes through the checks without stopping at a problem and returns true in any case, so only the
// text added to errors tells whether the card is good.
bool CCardDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Carta " + std::to_string(m_id);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (m_type == eTypeNone)
        errors += prefix + ": el tipo es incorrecto\n";
    if (m_category == eCategoryNone)
        errors += prefix + ": la categoria es incorrecta\n";
    if (m_premium < 1)
        errors += prefix + ": el precio premium no puede ser 0\n";
    if (m_skills[0] > m_maxSkills[0])
        errors += prefix + ": la defensa esta mas entrenada que el maximo!!\n";
    if (m_skills[1] > m_maxSkills[1])
        errors += prefix + ": el control esta mas entrenada que el maximo!!\n";
    if (m_skills[2] > m_maxSkills[2])
        errors += prefix + ": el ataque esta mas entrenada que el maximo!!\n";
    // Points are required only of a card that has a perk.
    if (m_perkID != -1 && m_perkPoints < 1)
        errors += prefix + ": el perk no puede tener valor 0\n";
    // 0 is not looked up. Any other id is reported when there is no content manager to find it in.
    if (m_modifier1 != 0 && (content == nullptr || content->GetModifierByID(m_modifier1) == nullptr))
        errors += prefix + ": la id de modificador no es incorrecta\n";
    if (m_modifier2 != 0 && (content == nullptr || content->GetTaskDefByTechId(m_modifier2) == nullptr))
        errors += prefix + ": la id de tecnologia no es incorrecta\n";
    // Without a face manager the face is not checked, and nothing is reported.
    const CFaceGenerationMgr* faces = CFaceGenerationMgr::GetFaceGenerationMgr();
    if (faces != nullptr && faces->GetFace(m_visualID) == nullptr)
        errors += prefix + ": Error en la id de la cara. no es incorrecta\n";
    return true;
}

// The discount in whole percent, any fraction cut off. Without content or a player definition it
// is 0, which leaves the full price.
int CCardDef::GetOfferDiscount() const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content ? content->GetPlayerDef() : nullptr;
    return player ? static_cast<int>(player->cardOfferDiscount) : 0;
}

int CCardDef::GetOfferPrice() const
{
    return CalcOfferPrice(m_premium, static_cast<unsigned>(GetOfferDiscount()));
}

// discount is a percentage from 0 to 100; a larger one would make the price negative. The final
// cast cuts towards zero: 25 with 50 % off is 12.5 and becomes 12.
int CCardDef::CalcOfferPrice(int premium, unsigned discount)
{
    // Single precision on purpose: 100 with 33 % off is 66, as the shop has always shown.
    const float factor = 1.0f - static_cast<float>(discount) / 100.0f;
    const float price = static_cast<float>(premium) * factor;
    return static_cast<int>(price);
}

// The player definition gives the cost of one unit for the card's category: at 3 a unit, an amount
// of 5 costs 15.
int CCardDef::GetHealCost(int amount) const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content ? content->GetPlayerDef() : nullptr;
    return player ? amount * player->GetHealCost(m_category) : 0;
}

// Adds to what bonus already holds and does not reset it, so the caller has to start it at zero
// and can sum several cards into one.
void CCardDef::AddBonus(TBonus& bonus) const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return;
    for (int id : {m_modifier1, m_modifier2})
    {
        // An empty slot or an unknown id is skipped, and the other slot still counts.
        const CModifierDef* modifier = id > 0 ? content->GetModifierByID(id) : nullptr;
        if (modifier == nullptr)
            continue;
        const bool percent = modifier->GetModifierType() == 1;
        const int value = modifier->GetValue();
        const int prop = modifier->GetProperty();
        // Property 16 covers all three skills; 17, 18 and 19 cover one each, and another property
        // adds nothing. A percent modifier with property 16 and value 5 adds 5 to each of the
        // three Pct sums; a plain one with property 18 adds its value to control alone.
        const bool defence = prop == 16 || prop == 17;
        const bool control = prop == 16 || prop == 18;
        const bool attack = prop == 16 || prop == 19;
        // Percentages and plain points go into separate sums; combining them is left to the user
        // of TBonus.
        if (percent)
        {
            bonus.defencePct += defence ? static_cast<float>(value) : 0.0f;
            bonus.controlPct += control ? static_cast<float>(value) : 0.0f;
            bonus.attackPct += attack ? static_cast<float>(value) : 0.0f;
        }
        else
        {
            bonus.defence += defence ? value : 0;
            bonus.control += control ? value : 0;
            bonus.attack += attack ? value : 0;
        }
    }
}

// The type is used as the index into kLabels, so the labels have to follow the order of the
// enumerators. A type outside the range gives an empty text, not null.
const char* CCardDef::GetPositionLbl(int type)
{
    static const char* const kLabels[] = {"GK", "DF", "MF", "FW"};
    return type >= eTypeGoalkeeper && type <= eTypeForward ? kLabels[type] : "";
}

// Compares the whole word, case included, and gives eTypeNone for an unknown one. It does not
// reverse GetPositionLbl for midfielders: "MF" is unknown here.
int CCardDef::GetTypeFromLabel(const std::string& label)
{
    // The midfield word is "MD" although its label is "MF".
    static const char* const kWords[] = {"GK", "DF", "MD", "FW"};
    for (int type = eTypeGoalkeeper; type <= eTypeForward; ++type)
    {
        if (label == kWords[type])
            return type;
    }
    return eTypeNone;
}

// The loop counter is both category and index, so the words have to stay in the order of the
// enumerators. "Oro" is at index 3 and gives category 3; an unknown word gives eCategoryNone.
int CCardDef::GetCategoryFromLbl(const std::string& label)
{
    static const char* const kWords[] = {"Estandar", "Bronce", "Plata", "Oro", "Diamante"};
    for (int category = eCategoryBasic; category <= eCategoryDiamond; ++category)
    {
        if (label == kWords[category])
            return category;
    }
    return eCategoryNone;
}

// Gives the text id itself when localize is false or there is no localization manager, and an
// empty string for a category out of range.
std::string CCardDef::GetCategoryLabel(int category, bool localize)
{
    static const char* const kIds[] = {"##IDS_CATEGORY_BASIC##", "##IDS_CATEGORY_BRONZE##",
                                       "##IDS_CATEGORY_SILVER##", "##IDS_CATEGORY_GOLD##",
                                       "##IDS_CATEGORY_DIAMOND##"};
    if (category < eCategoryBasic || category > eCategoryDiamond)
        return std::string();
    const char* id = kIds[category];
    CLocalizationMgr* localization = localize ? CLocalizationMgr::GetInstance() : nullptr;
    return localization ? localization->Localize(id) : std::string(id);
}

// The share of the way from this level to the next, held between 0 and 1: from 100 XP here to 300
// at the next, 150 XP gives 50 / 200 = 0.25. The last level has no next and counts as full.
float SCardLevelInfo::CalcProgress(int xp) const
{
    if (next == nullptr)
        return 1.0f;
    const int span = next->XP - XP;
    // Keeps the division below from a zero or negative span, which two levels with equal or
    // falling XP would give.
    if (span <= 0)
        return 1.0f;
    const float progress = static_cast<float>(xp - XP) / static_cast<float>(span);
    return progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
}

bool CCardLevelsDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    // Frees the entries of an earlier load, so pointers handed out by GetCardLevel or
    // FindCardLevel must not be kept across a reload.
    m_levels.clear();
    CDataSnapshot::CArrayItemHandler levels = RowOf(element).LoadInnerArray("levels");
    for (int i = 0, n = levels.Length(); i < n; ++i)
    {
        CDataSnapshot::CObjectItemHandler entry = levels.LoadInnerObject(i);
        // The entry is linked into the chain first and filled afterwards; its place depends on the
        // order of the calls, not on its level number.
        SCardLevelInfo* info = AddCardLevel();
        entry.LoadProperty("level", info->level, 0);
        entry.LoadProperty("XP", info->XP, 0);
        entry.LoadProperty("visual", info->visual, 0);
        entry.LoadProperty("trainInc", info->trainInc, 0);
        entry.LoadProperty("maxInc", info->maxInc, 0);
        entry.LoadProperty("fussXp", info->fussXp, 0);
    }
    return true;
}

cJSON* CCardLevelsDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON* levels = cJSON_AddArrayToObject(object, "levels");
    for (const std::unique_ptr<SCardLevelInfo>& info : m_levels)
    {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddNumberToObject(entry, "level", info->level);
        cJSON_AddNumberToObject(entry, "XP", info->XP);
        cJSON_AddNumberToObject(entry, "visual", info->visual);
        cJSON_AddNumberToObject(entry, "maxInc", info->maxInc);
        cJSON_AddNumberToObject(entry, "trainInc", info->trainInc);
        cJSON_AddNumberToObject(entry, "fussXp", info->fussXp);
        cJSON_AddItemToArray(levels, entry);
    }
    return object;
}

// Searches by level number, not by position; the first entry wins if a number is repeated. The
// table keeps ownership of the result.
SCardLevelInfo* CCardLevelsDef::GetCardLevel(int level) const
{
    for (const std::unique_ptr<SCardLevelInfo>& info : m_levels)
    {
        if (info->level == level)
            return info.get();
    }
    return nullptr;
}

// Finds the first entry whose successor needs more XP than given. With levels at 0, 100 and 250
// XP, 99 gives the first, 100 the second and 900 the last. XP below the first level still gives
// the first entry; null comes only from an empty table.
SCardLevelInfo* CCardLevelsDef::FindCardLevel(int xp) const
{
    if (m_levels.empty())
        return nullptr;
    for (const std::unique_ptr<SCardLevelInfo>& info : m_levels)
    {
        if (info->next == nullptr || info->next->XP > xp)
            return info.get();
    }
    return m_levels.back().get();
}

// The vector stores pointers, so an entry keeps its address when the vector grows; the next links
// and the returned pointer rely on that. added is read before the move, which leaves info empty.
SCardLevelInfo* CCardLevelsDef::AddCardLevel()
{
    std::unique_ptr<SCardLevelInfo> info(new SCardLevelInfo());
    SCardLevelInfo* added = info.get();
    if (!m_levels.empty())
        m_levels.back()->next = added;
    m_levels.push_back(std::move(info));
    return added;
}

bool CCardLevelsDef::CalcSkillInc(int fromLevel, int toLevel, int& trainInc, int& maxInc)
{
    // Cleared before the lookup, so a missing table returns false with both gains at 0.
    trainInc = 0;
    maxInc = 0;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CCardLevelsDef* table = content ? content->GetCardLevelsDef() : nullptr;
    return table != nullptr && table->CalcSkillIncIn(fromLevel, toLevel, trainInc, maxInc);
}

// Sums the gains of the levels after fromLevel up to and including toLevel: from 2 to 4 adds those
// of 3 and 4. If the walk ends without meeting toLevel, the result is false although the sums
// already hold the levels passed, so they count only when it is true.
bool CCardLevelsDef::CalcSkillIncIn(int fromLevel, int toLevel, int& trainInc, int& maxInc) const
{
    trainInc = 0;
    maxInc = 0;
    const SCardLevelInfo* from = GetCardLevel(fromLevel);
    // A level the table does not hold grants nothing.
    if (from == nullptr)
        return false;
    // No level between a level and itself.
    if (fromLevel == toLevel)
        return true;
    for (const SCardLevelInfo* info = from->next; info != nullptr; info = info->next)
    {
        trainInc += info->trainInc;
        maxInc += info->maxInc;
        // Tested after adding, so that the gain of the target level is included.
        if (info->level == toLevel)
            return true;
    }
    return false;
}

bool CCardUpgradeCostDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("curLvl", m_curLvl, 0);
    m_costs.clear();
    CDataSnapshot::CArrayItemHandler costs = row.LoadInnerArray("costs");
    // The position in the array is the category: [10, 20, 30] gives category 1 a cost of 20.
    // operator[] creates the map entry that LoadElement then fills.
    for (int i = 0, n = costs.Length(); i < n; ++i)
        costs.LoadElement(i, m_costs[i], 0);
    return true;
}

cJSON* CCardUpgradeCostDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "curLvl", m_curLvl);
    cJSON* costs = cJSON_AddArrayToObject(object, "costs");
    // Loading fills the keys from 0 without gaps, so counting up to the size reaches each of them
    // and puts every cost back at its own position.
    for (int category = 0; category < static_cast<int>(m_costs.size()); ++category)
        cJSON_AddItemToArray(costs, cJSON_CreateNumber(GetCost(category)));
    return object;
}

// Uses find because operator[] would insert missing categories and cannot be called in a const
// method. A category beyond the loaded costs gives 0.
int CCardUpgradeCostDef::GetCost(int category) const
{
    auto found = m_costs.find(category);
    return found == m_costs.end() ? 0 : found->second;
}

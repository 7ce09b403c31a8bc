/*
 * Loads and saves player levels and the two prestige tables, and works out how much prestige a
 * match is worth. GetMatchPrestige joins the tables: the weaker team's quality picks a
 * CPrestigeDef, which holds the amount at stake, and the quality gap picks a CPrestigeStepDef,
 * which holds the percentages. CalcPrestige then combines both into a signed change. The content
 * manager must hold both tables before a match is rated, or the change is 0.
 */
#include "content/LevelDefs.h"

#include "content/GameContentMgr.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
// The position in this list is the match result: 0 loss, 1 draw, 2 win. Loading and saving both
// index it that way.
const char* const kResultKeys[] = {"0", "1", "2"};
} // namespace

bool CLevelDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("lvl", m_lvl, 0);
    row.LoadProperty("exp", m_exp, 0);
    row.LoadProperty("reward", m_reward, 0);
    row.LoadProperty("bSlots", m_bSlots, 0);
    return true;
}

cJSON* CLevelDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "lvl", m_lvl);
    cJSON_AddNumberToObject(object, "exp", m_exp);
    cJSON_AddNumberToObject(object, "reward", m_reward);
    cJSON_AddNumberToObject(object, "bSlots", m_bSlots);
    return object;
}

bool CLevelDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "XP " + std::to_string(m_id);
    // Missing keys load as 0, which is fine for exp and reward but is reported for the level and
    // the bench slots, whose minimum is 1.
    if (m_lvl < 1)
        errors += prefix + ": El nivel no puede ser menor a 1\n";
    if (m_exp < 0)
        errors += prefix + ": La experiencia no puede ser menor a 0\n";
    if (m_reward < 0)
        errors += prefix + ": La recompensa no puede ser menor a 0\n";
    if (m_bSlots < 1)
        errors += prefix + ": Los huecos del banquillo no puede ser menor a 1\n";
    return true;
}

bool CPrestigeDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("wtQuality", m_wtQuality, 0);
    row.LoadProperty("max", m_max, 0);
    return true;
}

cJSON* CPrestigeDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "wtQuality", m_wtQuality);
    cJSON_AddNumberToObject(object, "max", m_max);
    return object;
}

int CPrestigeDef::GetQualityGap(int q1, int q2)
{
    // Wide integers, because best * 100 would overflow an int for qualities above about 21
    // million.
    const long long worst = q1 < q2 ? q1 : q2;
    const long long best = q1 < q2 ? q2 : q1;
    // Nothing to divide by: the widest gap there is.
    if (worst <= 0)
        return INT_MAX;
    // Qualities 80 and 100 give 100 * 100 / 80 = 125, so a gap of 25. The division drops
    // fractions: 90 and 100 give 111, so 11. Equal teams give 0.
    const long long gap = std::llabs(100 - best * 100 / worst);
    return gap > INT_MAX ? INT_MAX : static_cast<int>(gap);
}

int CPrestigeDef::GetMatchPrestige(int q1, int q2, int result)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return 0;
    // Both lookups ignore the order of the teams; q1 and q2 only take on their roles in
    // CalcPrestige.
    const CPrestigeDef* prestige = content->GetPrestigeByWorstQuality(q1 < q2 ? q1 : q2);
    const CPrestigeStepDef* step = content->GetPrestigeStepByQualityDiff(GetQualityGap(q1, q2));
    if (prestige == nullptr || step == nullptr)
        return 0;
    return CPrestigeStepDef::CalcPrestige(*prestige, *step, q1, q2, result);
}

bool CPrestigeStepDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("qualityDiff", m_qualityDiff, 0);
    m_rewards.clear();
    for (int result = 0; result < 3; ++result)
    {
        std::string text;
        row.LoadProperty(kResultKeys[result], text, std::string());
        // "weaker,stronger"; a missing number reads as 0.
        TRewardProp prop;
        // atoi stops at the comma, so "30,10" gives weaker 30 and stronger 10. The struct declares
        // stronger first, so filling it by position would swap the two.
        prop.weaker = std::atoi(text.c_str());
        const size_t comma = text.find(',');
        prop.stronger = comma == std::string::npos ? 0 : std::atoi(text.c_str() + comma + 1);
        m_rewards[result] = prop;
    }
    return true;
}

cJSON* CPrestigeStepDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "qualityDiff", m_qualityDiff);
    for (int result = 0; result < 3; ++result)
    {
        const TRewardProp prop = GetRewardProp(result);
        const std::string text = std::to_string(prop.weaker) + "," + std::to_string(prop.stronger);
        cJSON_AddStringToObject(object, kResultKeys[result], text.c_str());
    }
    return object;
}

CPrestigeStepDef::TRewardProp CPrestigeStepDef::GetRewardProp(int result) const
{
    auto found = m_rewards.find(result);
    return found == m_rewards.end() ? TRewardProp() : found->second;
}

int CPrestigeStepDef::CalcPrestige(const CPrestigeDef& prestige, const CPrestigeStepDef& step, int q1, int q2,
                                   int result)
{
    const TRewardProp prop = step.GetRewardProp(result);
    // Teams of equal quality use the stronger percentage.
    const int percent = q1 < q2 ? prop.weaker : prop.stronger;
    // With a maximum of 25 and 10 percent, 2.5 rounds to 3. The sign is applied after rounding, so
    // a loss costs exactly -3.
    const long long change = std::llround(static_cast<double>(prestige.GetMax()) * percent / 100.0);
    return static_cast<int>(result == 0 ? -change : change);
}

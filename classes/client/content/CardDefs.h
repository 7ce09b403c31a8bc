// Player cards ("CardDefs.json"), the card-level table ("CardLevels.json", one row) and the
// upgrade costs ("CardUpCostDefs.json").
#pragma once

#include "content/GameObjectDef.h"

#include <map>

class CCardDef : public CGameObjectDef
{
public:
    // Position.
    enum EType
    {
        eTypeNone = -1,
        eTypeGoalkeeper = 0,
        eTypeDefender = 1,
        eTypeMidfielder = 2,
        eTypeForward = 3
    };
    // Quality tier.
    enum ECategory
    {
        eCategoryNone = -1,
        eCategoryBasic = 0,
        eCategoryBronze = 1,
        eCategorySilver = 2,
        eCategoryGold = 3,
        eCategoryDiamond = 4
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetType() const { return m_type; }
    int GetCategory() const { return m_category; }
    int GetRarity() const { return m_rarity; }
    int GetPremium() const { return m_premium; }
    int GetSkill(int index) const { return index >= 0 && index < 3 ? m_skills[index] : 0; }
    int GetMaxSkill(int index) const { return index >= 0 && index < 3 ? m_maxSkills[index] : 0; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetSurname() const { return m_surname; }
    const std::string& GetCountry() const { return m_country; }
    // The sum of the three skills.
    int GetQuality() const { return m_skills[0] + m_skills[1] + m_skills[2]; }

protected:
    int m_type = eTypeNone;
    int m_category = eCategoryNone;
    int m_number = -1;
    int m_premium = 0;
    std::string m_name;
    std::string m_surname;
    std::string m_country = "ESP";
    int m_maxSkills[3] = {0, 0, 0};
    int m_skills[3] = {0, 0, 0};
    int m_rarity = 1;
};

// Ascending card quality, for the per-position card lists.
struct SSortByCardQuality
{
    bool operator()(const CCardDef* a, const CCardDef* b) const { return a->GetQuality() < b->GetQuality(); }
};

class CCardLevelsDef : public CGameObjectDef
{
};

class CCardUpgradeCostDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetCurLvl() const { return m_curLvl; }

protected:
    int m_curLvl = 0;
};

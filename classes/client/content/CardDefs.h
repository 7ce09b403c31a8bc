// Player cards ("CardDefs.json"), the card-level table ("CardLevels.json", one row) and the
// upgrade costs ("CardUpCostDefs.json").
#pragma once

#include "content/GameObjectDef.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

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

    // A card's skills by skill type (0 defence, 1 control, 2 attack): the maxima, then the
    // current values.
    struct SSkills
    {
        int maximum[3] = {0, 0, 0};
        int current[3] = {0, 0, 0};
    };

    // What modifiers add to a card: absolute points, then percentages.
    struct TBonus
    {
        int defence = 0;
        int control = 0;
        int attack = 0;
        float defencePct = 0.0f;
        float controlPct = 0.0f;
        float attackPct = 0.0f;
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    // The face is checked with the face generator when one is alive.
    bool FullValidate(std::string& errors) const override;

    int GetType() const { return m_type; }
    int GetCategory() const { return m_category; }
    int GetNumber() const { return m_number; }
    int GetRarity() const { return m_rarity; }
    int GetModifier1() const { return m_modifier1; }
    int GetModifier2() const { return m_modifier2; }
    int GetPerkID() const { return m_perkID; }
    int GetPerkPoints() const { return m_perkPoints; }
    int GetPremium() const { return m_premium; }
    int GetSkill(int index) const { return index >= 0 && index < 3 ? m_skills[index] : 0; }
    int GetMaxSkill(int index) const { return index >= 0 && index < 3 ? m_maxSkills[index] : 0; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetSurname() const { return m_surname; }
    const std::string& GetDesc() const { return m_desc; }
    const std::string& GetCountry() const { return m_country; }
    const std::string& GetShirtId() const { return m_shirtId; }
    const std::string& GetVisualID() const { return m_visualID; }

    // The sum of the three skills.
    int GetQuality() const { return m_skills[0] + m_skills[1] + m_skills[2]; }
    // The player definition's "cardOfferDiscount" (0 without one).
    int GetOfferDiscount() const;
    // premium × (1 − discount ÷ 100) in single precision, truncated.
    int GetOfferPrice() const;
    static int CalcOfferPrice(int premium, unsigned discount);
    // amount × the unit heal cost of the card's category (0 for a category without one).
    int GetHealCost(int amount) const;
    // Adds the values of "modifier1" and "modifier2" to the record.
    void AddBonus(TBonus& bonus) const;

    static const char* GetPositionLbl(int type);
    static int GetTypeFromLabel(const std::string& label);
    static int GetCategoryFromLbl(const std::string& label);
    static std::string GetCategoryLabel(int category, bool localize);

protected:
    int m_type = eTypeNone;
    int m_category = eCategoryNone;
    int m_number = -1;
    int m_modifier1 = 0;
    int m_modifier2 = 0;
    int m_premium = 0;
    std::string m_name;
    std::string m_surname;
    std::string m_desc;
    std::string m_country = "ESP";
    int m_maxSkills[3] = {0, 0, 0};
    int m_skills[3] = {0, 0, 0};
    std::string m_visualID;
    std::string m_shirtId;
    int m_perkID = -1;
    int m_perkPoints = 0;
    int m_rarity = 1;
};

// Ascending card quality, for the per-position card lists.
struct SSortByCardQuality
{
    bool operator()(const CCardDef* a, const CCardDef* b) const { return a->GetQuality() < b->GetQuality(); }
};

// One level of a card; the records of the table are linked in file order.
struct SCardLevelInfo
{
    int level = 0;
    int XP = 0;
    int visual = 0;
    int trainInc = 0;
    int maxInc = 0;
    int fussXp = 0;
    SCardLevelInfo* next = nullptr;

    // Share of the way from this level to the next (1 on the last level), 0..1.
    float CalcProgress(int xp) const;
};

class CCardLevelsDef : public CGameObjectDef
{
public:
    // "levels" must be present.
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // First record of that level number, or null.
    SCardLevelInfo* GetCardLevel(int level) const;
    // The first record whose next one needs more XP, or the last; null for an empty table.
    SCardLevelInfo* FindCardLevel(int xp) const;
    // Appends a zeroed record after the last one.
    SCardLevelInfo* AddCardLevel();
    // Sums the increments of the levels after fromLevel up to toLevel, on the content
    // manager's table. False when toLevel is not reached (or fromLevel is not in the table).
    static bool CalcSkillInc(int fromLevel, int toLevel, int& trainInc, int& maxInc);
    // The same walk over this table.
    bool CalcSkillIncIn(int fromLevel, int toLevel, int& trainInc, int& maxInc) const;

    const std::vector<std::unique_ptr<SCardLevelInfo>>& GetLevels() const { return m_levels; }

protected:
    std::vector<std::unique_ptr<SCardLevelInfo>> m_levels;
};

class CCardUpgradeCostDef : public CGameObjectDef
{
public:
    // "costs" must be present.
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetCurLvl() const { return m_curLvl; }
    // The cost for a card category; 0 for a category without one.
    int GetCost(int category) const;
    const std::map<int, int>& GetCosts() const { return m_costs; }

protected:
    int m_curLvl = 0;
    std::map<int, int> m_costs;
};

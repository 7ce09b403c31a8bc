// City slots ("CitySlotDefs.json") and buildings ("BuildingDefs.json").
#pragma once

#include "content/CardDefs.h"
#include "content/GameObjectDef.h"

#include <kengine/Geometry.h>

#include <map>
#include <string>
#include <vector>

class CCitySlotDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    int GetType() const { return m_type; }
    float GetX() const { return m_position.x; }
    float GetY() const { return m_position.y; }
    const kengine::Point& GetPosition() const { return m_position; }
    void SetPosition(float x, float y) { m_position = kengine::Point(x, y); }
    // 108, 31 or 55 for the slot types 0, 1 and 2 (twice as wide as high); -1 otherwise.
    float GetSlotHeight() const;

protected:
    int m_type = -1;
    kengine::Point m_position;
};

class CBuildingDef : public CGameObjectDef
{
public:
    // Buildings have this many upgrade levels.
    static const int kNumLevels = 11;
    // Level → card category → count.
    typedef std::map<int, std::map<int, int>> TAvailableCards;

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    // The level lists (the incomes aside) have one length.
    bool Validate(std::string& errors) const override;
    bool FullValidate(std::string& errors) const override;

    // Building type; 0 the stadium, 6 the shop; -1 missing.
    int GetType() const { return m_type; }
    bool IsUnique() const { return m_unique; }
    bool IsDestructible() const { return m_destructible; }
    bool IsEnabled() const { return m_enabled; }
    const std::string& GetMenuVisualID() const { return m_menuVisualID; }
    const std::string& GetInfo() const { return m_info; }
    // Linked tutorial action; 0 for none.
    int GetTutoId() const { return m_tutoId; }
    int GetNumLevels() const { return static_cast<int>(m_visualIDs.size()); }

    // Level accessors: the level index must be valid.
    std::string GetUpgradeVisualID(int level) const { return m_visualIDs[level]; }
    std::string GetUpgradeName(int level) const { return m_names[level]; }
    std::string GetUpgradeDesc(int level) const { return m_descs[level]; }
    float GetMoneyMultiplier(int level) const { return m_moneyMultipliers[level]; }
    int GetCapacityByLvl(int level) const { return m_capacities[level]; }
    int GetMoneyPerMinute(int level) const { return m_moneyPerMinute[level]; }

    // Cards of a category offered at a level; -1 when not listed.
    int GetAvailableCards(int level, CCardDef::ECategory category) const;
    const TAvailableCards& GetAvailableCardsMap() const { return m_availableCards; }
    // The icon colour of the first research, shop, marketing or communication task of the
    // building; (233, 63, 50) when it has none.
    kengine::Color3B GetColor() const;

    void AddUpgradeVisualID(const std::string& visualID) { m_visualIDs.push_back(visualID); }
    void AddUpgradeName(const std::string& name) { m_names.push_back(name); }
    void AddUpgradeDesc(const std::string& desc) { m_descs.push_back(desc); }
    void AddMoneyMultiplier(float multiplier) { m_moneyMultipliers.push_back(multiplier); }
    void AddCapacity(int capacity) { m_capacities.push_back(capacity); }
    void AddMoneyPerMinute(int coins) { m_moneyPerMinute.push_back(coins); }
    void AddAvailableCards(int level, CCardDef::ECategory category, int count)
    {
        m_availableCards[level][category] = count;
    }

protected:
    int m_type = -1;
    bool m_unique = false;
    bool m_destructible = false;
    bool m_enabled = true;
    std::string m_menuVisualID;
    std::string m_info;
    int m_tutoId = 0;
    std::vector<std::string> m_visualIDs;
    std::vector<std::string> m_names;
    std::vector<std::string> m_descs;
    std::vector<float> m_moneyMultipliers;
    std::vector<int> m_capacities;
    std::vector<int> m_moneyPerMinute;
    TAvailableCards m_availableCards;
};

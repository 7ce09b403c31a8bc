// Items ("ItemDefs.json"), shop packs ("ShopPackDefs.json"), modifiers ("ModifierDefs.json"),
// power-ups ("PowerupDefs.json") and profile items ("ProfileItems.json").
#pragma once

#include "content/GameObjectDef.h"

#include <vector>

class CModifierDef;

class CItemDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    virtual bool IsItemPack() const { return false; }

    const std::string& GetName() const { return m_name; }
    // Shop category; -1 is invalid.
    int GetCategory() const { return m_category; }
    float GetPremiumPrice() const { return m_pPrice; }

protected:
    std::string m_name;
    float m_pPrice = 0.0f;
    int m_category = -1;
};

class CShopPackDef : public CItemDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool IsItemPack() const override { return true; }

    // The item the pack gives, and how many.
    int GetObjectId() const { return m_objectId; }
    int GetQuantity() const { return m_quantity; }

protected:
    int m_objectId = 0;
    int m_quantity = 0;
};

class CPowerupDef : public CItemDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Id of the modifier definition it applies.
    int GetModifierId() const { return m_modifier; }

protected:
    int m_modifier = -1;
    int m_duration = 0;
};

class CModifierDef : public CGameObjectDef
{
public:
    // Ambits run from 0 to 10.
    static const int kNumAmbits = 11;

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetProperty() const { return m_prop; }
    int GetValue() const { return m_val; }
    // 0 absolute, 1 percentage.
    int GetModifierType() const { return m_type; }
    int GetAmbit() const { return m_ambit; }
    // Ids of the buildings the modifier concerns, in text order.
    const std::vector<int>& GetBuildings() const { return m_buildings; }

protected:
    int m_prop = 0;
    int m_val = 0;
    int m_type = 0;
    int m_ambit = 0;
    std::vector<int> m_buildings;
};

class CProfileItemDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetCategory() const { return m_category; }
    int GetSubcategory() const { return m_subcategory; }
    const std::string& GetGraphic() const { return m_graphic; }

protected:
    int m_category = 0;
    int m_subcategory = 0;
    std::string m_graphic;
};

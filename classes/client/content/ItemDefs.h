// Items ("ItemDefs.json"), shop packs ("ShopPackDefs.json"), modifiers ("ModifierDefs.json"),
// power-ups ("PowerupDefs.json") and profile items ("ProfileItems.json").
#pragma once

#include "content/GameObjectDef.h"

#include <kengine/Geometry.h>

#include <string>
#include <vector>

namespace kengine
{
class Node;
}

class CModifierDef;

class CItemDef : public CGameObjectDef
{
public:
    // Shop categories with a meaning of their own.
    enum ECategory
    {
        eCategoryNone = -1,
        eCategoryResources = 1,
        eCategoryObjects = 2,
        eCategoryAccelerators = 3,
        eCategoryCardPacks = 8,
        eCategorySafetyBoxes = 10,
        eCategoryAssocPowerups = 12
    };

    // Items the player's data keeps as counters rather than in the item store.
    enum EFixedItem
    {
        eItemCoins = 100,
        eItemPremium = 101,
        eItemTickets = 102,
        eItemFans = 103,
        eItemMembers = 104,
        eItemXP = 105,
        eItemPrestige = 106,
        eItemTravelPoints = 129,
        eItemLeaguePoints = 131
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    virtual bool IsItemPack() const { return false; }
    // Autoreleased engine nodes, or null.
    virtual kengine::Node* GetItemIcon() const;
    virtual kengine::Node* GetResIcon() const;
    virtual kengine::Node* GetRewIcon() const { return GetItemIcon(); }

    bool IsStorable() const { return IsStorableId(m_id); }
    static bool IsStorableId(int id);
    static const char* GetCategoryLabel(int category);
    // "pPrice" of the item of that id; 0 when there is none.
    static float GetPremiumPrice(int itemId);
    // Three decimal numbers separated by commas; anything else gives white.
    void SetIconColor(const std::string& text);
    static kengine::Color3B ParseColor(const std::string& text);
    static std::string FormatColor(const kengine::Color3B& color);

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetGrafic() const { return m_grafic; }
    const std::string& GetGraficReq() const { return m_graficReq; }
    float GetPremiumPrice() const { return m_pPrice; }
    const std::string& GetShortName() const { return m_sName; }
    const std::string& GetTooltip() const { return m_sTooltip; }
    int GetOrder() const { return m_order; }
    // Shop category; -1 is invalid.
    int GetCategory() const { return m_category; }
    int GetSubcategory() const { return m_subcat; }
    const kengine::Color3B& GetIconColor() const { return m_iconColor; }

protected:
    // The item checks with the line prefix of the derived kind.
    void _ValidateItem(std::string& errors) const;

    std::string m_name;
    std::string m_description;
    std::string m_grafic;
    std::string m_graficReq;
    float m_pPrice = 0.0f;
    std::string m_sName;
    std::string m_sTooltip;
    int m_order = 0;
    int m_category = eCategoryNone;
    int m_subcat = -1;
    kengine::Color3B m_iconColor;
};

class CShopPackDef : public CItemDef
{
public:
    enum ECurrency
    {
        eCurrencyPremium = 2,
        eCurrencyCoins = 3
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;
    bool IsItemPack() const override { return true; }
    kengine::Node* GetItemIcon() const override;
    kengine::Node* GetRewIcon() const override;

    // The ad reward fits a task with this much time left.
    bool CanAccTaskByAdd(int secondsLeft) const;
    // The analytics item-type code of the shop category.
    int GetMetricItemType() const;
    static int GetMetricItemTypeFor(int category);

    // A card pack or a safety box goes to the locker as the pack, opened later; any other pack
    // gives its item at once.
    bool IsKeptAsPack() const
    {
        return GetCategory() == eCategoryCardPacks || GetCategory() == eCategorySafetyBoxes;
    }
    // The item the pack gives, and how many.
    int GetObjectId() const { return m_objectId; }
    int GetQuantity() const { return m_quantity; }
    float GetPrice() const { return m_price; }
    bool IsAvailable() const { return m_available; }
    int GetCurrencyType() const { return m_currencyType; }
    bool IsAdAllowed() const { return m_adAllowed; }

protected:
    void _ValidatePack(std::string& errors) const;
    const CItemDef* _GivenItem() const;

    int m_objectId = 0;
    int m_quantity = 0;
    float m_price = 0.0f;
    bool m_available = true;
    int m_currencyType = 0;
    bool m_adAllowed = false;
};

class CPowerupDef : public CItemDef
{
public:
    enum EType
    {
        eTypeMatch = 0,
        eTypeSports = 1,
        eTypeInvestigation = 2,
        eTypeTeam = 3,
        eTypeAssociation = 4
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;
    kengine::Node* GetItemIcon() const override;

    // The modifier it applies, looked up once; null when there is none.
    const CModifierDef* GetModifierDef() const;
    // The description with the modifier's value.
    std::string GetFullDescription() const;
    static int GetItemCatFromType(int type);
    static std::vector<int> GetAmbitsFromType(int type);

    // Id of the modifier definition it applies.
    int GetModifierId() const { return m_modifier; }
    int GetDuration() const { return m_duration; }

protected:
    int m_modifier = -1;
    int m_duration = 0;
    mutable const CModifierDef* m_modifierDef = nullptr;
    mutable bool m_modifierLooked = false;
};

class CModifierDef : public CGameObjectDef
{
public:
    // Ambits run from 0 to 10.
    static const int kNumAmbits = 11;

    enum EType
    {
        eTypeAbsolute = 0,
        eTypePercentage = 1
    };

    // Properties with a fixed meaning.
    enum EProperties
    {
        ePropAllSkills = 16,
        ePropDefence = 17,
        ePropControl = 18,
        ePropAttack = 19,
        ePropAllTasksTime = 23,
        ePropRecruitmentTime = 27,
        ePropTrainingTime = 28,
        ePropMarketingTime = 29,
        ePropCommunicationTime = 30,
        ePropConstructionTime = 31,
        ePropInvestigationTime = 32
    };

    // A modifier running in the player's data. The id is kept for a saved modifier whose
    // definition no longer exists, so that a save writes it back.
    struct TActiveModifier
    {
        const CModifierDef* modifier = nullptr;
        int modifierId = -1;
        long long start = 0;
        int duration = 0;
        bool IsActive(long long now) const { return start + duration >= now; }
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // Absolute: "val"; percentage: amount × val / 100 (integers); other types 0.
    int CalcBonus(int amount) const;
    float CalcBonus(float amount) const;
    // An autoreleased node: base, frame and icon sprites.
    kengine::Node* CreateModifierIcon() const;

    const std::string& GetName() const { return m_name; }
    const std::string& GetDesc() const { return m_desc; }
    const std::string& GetIcon() const { return m_icon; }
    int GetProperty() const { return m_prop; }
    int GetValue() const { return m_val; }
    // 0 absolute, 1 percentage.
    int GetModifierType() const { return m_type; }
    int GetAmbit() const { return m_ambit; }
    // 1 for association modifiers.
    int GetKind() const { return m_kind; }
    // Ids of the buildings the modifier concerns, in text order.
    const std::vector<int>& GetBuildings() const { return m_buildings; }

protected:
    std::string m_name;
    std::string m_desc;
    int m_prop = 0;
    int m_val = 0;
    std::string m_icon;
    int m_type = 0;
    int m_ambit = 0;
    int m_kind = 0;
    std::vector<int> m_buildings;
};

class CProfileItemDef : public CGameObjectDef
{
public:
    // The category whose pieces are colours.
    static constexpr int kCategoryColor = 3;

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    int GetCategory() const { return m_category; }
    int GetSubcategory() const { return m_subcategory; }
    const std::string& GetGraphic() const { return m_graphic; }
    const std::string& GetGraphicFrame() const { return m_graphicFrame; }
    const std::string& GetGraphicDetail() const { return m_graphicDetail; }
    bool IsInitial() const { return m_bInitial; }
    bool GetTm() const { return m_tm; }
    const kengine::Color3B& GetColor() const { return m_color; }

protected:
    int m_category = 0;
    int m_subcategory = 0;
    std::string m_graphic;
    std::string m_graphicFrame;
    std::string m_graphicDetail;
    bool m_bInitial = true;
    bool m_tm = false;
    kengine::Color3B m_color;
};

// Mystery boxes ("mBoxes.json"), safety boxes ("SafetyBoxes.json") and the daily bonus
// ("DailyBonus.json").
#pragma once

#include "content/ItemDefs.h"

#include <string>
#include <vector>

class CMisteryBoxDef : public CGameObjectDef
{
public:
    // A prize count that the row leaves out.
    static constexpr unsigned kMissingCount = 4294967295u;
    // The box type whose boxes follow the player's tier.
    static constexpr int kTypeByTier = 2;

    // The three pools must be present.
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // The prizes of one opening: hard, then medium, then easy ids, each drawn without putting
    // it back. A count above its pool draws the whole pool (with an error log); a missing
    // count draws nothing.
    std::vector<int> GetItemIds() const;
    // A box of the type for a player of that level, drawn by 100 / "rare" among the boxes of
    // the wanted tier; null when none takes part.
    static const CMisteryBoxDef* PickBox(int type, int playerLevel);
    // The prizes one opening draws (each count clamped to its pool, a missing count none).
    unsigned CountPrizes() const;
    // A bonus game deals nine suitcases and weighs a box by 100 / "rare": a box with fewer
    // prizes or a "rare" of 0 or less cannot take part.
    static constexpr unsigned kSuitcases = 9;
    bool IsPlayable() const { return m_rare > 0 && CountPrizes() >= kSuitcases; }

    int GetType() const { return m_type; }
    unsigned GetHardCount() const { return m_hIq; }
    unsigned GetMediumCount() const { return m_mIq; }
    unsigned GetEasyCount() const { return m_eIq; }
    int GetRare() const { return m_rare; }
    // Player tier 1 to 4.
    int GetTier() const { return m_tier; }
    const std::vector<int>& GetHardItems() const { return m_hItems; }
    const std::vector<int>& GetMediumItems() const { return m_mItems; }
    const std::vector<int>& GetEasyItems() const { return m_eItems; }

protected:
    int m_type = -1;
    unsigned m_hIq = kMissingCount;
    unsigned m_mIq = kMissingCount;
    unsigned m_eIq = kMissingCount;
    int m_rare = -1;
    int m_tier = -1;
    std::vector<int> m_hItems;
    std::vector<int> m_mItems;
    std::vector<int> m_eItems;
};

class CSafetyBoxDef : public CShopPackDef
{
public:
    struct SPack
    {
        int itemId = 0;
        int amount = 0;
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;
    // The box's own graphic.
    kengine::Node* GetItemIcon() const override;
    kengine::Node* GetRewIcon() const override { return GetItemIcon(); }

    // Appends the problems of one row.
    void ValidateSPack(SPack pack, std::string& text) const;
    // "nExtra" different rows of "extraItems" (all of them, with an error log, when there are
    // fewer).
    std::vector<SPack> DrawExtraItems() const;

    int GetNumExtra() const { return m_nExtra; }
    const std::vector<SPack>& GetItems() const { return m_items; }
    const std::vector<SPack>& GetExtraItems() const { return m_extraItems; }

protected:
    int m_nExtra = 0;
    std::vector<SPack> m_items;
    std::vector<SPack> m_extraItems;
};

class CDailyBonusDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // Day of the series, from 1.
    int GetDay() const { return m_day; }
    int GetGift() const { return m_gift; }
    int GetAmount() const { return m_amount; }

protected:
    int m_day = -1;
    int m_gift = -1;
    int m_amount = -1;
};

// Mystery boxes ("mBoxes.json"), safety boxes ("SafetyBoxes.json") and the daily bonus
// ("DailyBonus.json").
#pragma once

#include "content/ItemDefs.h"

class CMisteryBoxDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetType() const { return m_type; }
    int GetRare() const { return m_rare; }
    // Player tier 1 to 4.
    int GetTier() const { return m_tier; }

protected:
    int m_type = -1;
    int m_rare = -1;
    int m_tier = -1;
};

class CSafetyBoxDef : public CShopPackDef
{
};

class CDailyBonusDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Day of the series, from 1.
    int GetDay() const { return m_day; }
    int GetGift() const { return m_gift; }
    int GetAmount() const { return m_amount; }

protected:
    int m_day = -1;
    int m_gift = -1;
    int m_amount = -1;
};

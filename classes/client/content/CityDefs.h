// City slots ("CitySlotDefs.json") and buildings ("BuildingDefs.json").
#pragma once

#include "content/GameObjectDef.h"

class CCitySlotDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetType() const { return m_type; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }

protected:
    int m_type = -1;
    float m_x = 0.0f;
    float m_y = 0.0f;
};

class CBuildingDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Building type; 0 the stadium, 6 the shop; -1 missing.
    int GetType() const { return m_type; }
    bool IsUnique() const { return m_unique; }

protected:
    int m_type = -1;
    bool m_unique = false;
};

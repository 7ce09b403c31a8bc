// Match events ("MatchEventDefs.json") and power moves ("MatchPowerMoveDefs.json").
#pragma once

#include "content/GameObjectDef.h"

class CMatchEventDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Event category: 0 play, 1 comment, 2 change, 3 card, 4 injury.
    int GetCategory() const { return m_cat; }
    int GetType() const { return m_type; }
    int GetKind() const { return m_kind; }

protected:
    int m_cat = -1;
    int m_type = -1;
    int m_kind = 0;
};

class CMatchPowerMoveDef : public CGameObjectDef
{
};

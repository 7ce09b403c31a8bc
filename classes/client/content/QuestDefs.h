// Quests, achievement goals and daily quests ("Quests.json") and the daily-quest pools per
// player tier ("DailyQuests.json").
#pragma once

#include "content/GameObjectDef.h"

#include <vector>

class CQuestDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Parent quest; 0 for none.
    int GetParentID() const { return m_parentID; }
    int GetQuestType() const { return m_type; }
    // 0 quest, 1 achievement goal, 2 daily quest; -1 invalid.
    int GetFuncType() const { return m_fType; }

protected:
    int m_parentID = 0;
    int m_type = -1;
    int m_fType = -1;
};

class CDailyQuestDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetTier() const { return m_tier; }
    const std::vector<int>& GetQuestIds() const { return m_ids; }

protected:
    int m_tier = 1;
    std::vector<int> m_ids;
};

// Achievements and trophies ("Achiev.json"), hints ("Hints.json") and the steps of the
// scripted tutorial ("TutorialActions.json").
#pragma once

#include "content/GameObjectDef.h"

class CAchievementDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Category; -1 for none (every trophy).
    int GetCategory() const { return m_cat; }
    // 0 for a trophy.
    int GetType() const { return m_type; }
    int GetQuestId() const { return m_qId; }

protected:
    int m_cat = -1;
    int m_type = -1;
    int m_qId = -1;
};

class CHintDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetType() const { return m_type; }
    // Only hints whose time is above 0 are checked.
    int GetTime() const { return m_time; }

protected:
    int m_type = 0;
    int m_time = 0;
};

class CQuestTutorialActionDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Step type 0 to 6: popup, tooltip, input, city input, wait, conditional input, edit popup.
    int GetType() const { return m_type; }
    // The action that follows; -1 for none.
    int GetNextId() const { return m_nextId; }

protected:
    int m_type = -1;
    int m_nextId = -1;
};

// Formations ("FormationDefs.json"), strategies ("StrategyDefs.json") and predefined teams
// ("teams.json").
#pragma once

#include "content/GameObjectDef.h"

class CFormationDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    const std::string& GetName() const { return m_name; }
    int GetNumDFs() const { return m_numDFs; }
    int GetNumMFs() const { return m_numMFs; }
    int GetNumFWs() const { return m_numFWs; }

protected:
    std::string m_name;
    int m_numDFs = 0;
    int m_numMFs = 0;
    int m_numFWs = 0;
};

class CStrategyDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // 0 defensive, 1 control, 2 offensive, 3 balanced, 4 counter-attack.
    int GetType() const { return m_type; }
    const std::string& GetName() const { return m_name; }

protected:
    int m_type = 0;
    std::string m_name;
};

class CTeamDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    const std::string& GetName() const { return m_name; }
    // League bots are drawn from the category equal to the league's class.
    int GetCategory() const { return m_category; }

protected:
    std::string m_name;
    int m_category = 0;
};

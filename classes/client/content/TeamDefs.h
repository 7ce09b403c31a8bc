// Formations ("FormationDefs.json"), strategies ("StrategyDefs.json") and predefined teams
// ("teams.json").
#pragma once

#include "content/CardDefs.h"
#include "content/GameObjectDef.h"
#include "system/Utils.h"

#include <kengine/Geometry.h>

#include <map>
#include <string>
#include <vector>

class CTeamDef : public CGameObjectDef
{
public:
    // Line-up slots: 0 the goalkeeper, 1 upwards the outfield slots in formation order. Every
    // slot number is a value of it (an int underneath), not only the three named ones.
    enum ETeamSlot : int
    {
        eSlotNoneBench = -2,
        eSlotNone = -1,
        eSlotGoalkeeper = 0
    };

    // Strength of the four positions: goalkeeper, defender, midfielder, forward.
    struct TPotential
    {
        int values[4] = {0, 0, 0, 0};
    };
    // Quality of the three lines: defence, control, attack.
    struct TQuality
    {
        int values[3] = {0, 0, 0};
        int GetTotal() const { return values[0] + values[1] + values[2]; }
    };
    // What power-ups add to a team: the same record as a card's bonus.
    typedef CCardDef::TBonus TBonus;

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    const std::string& GetName() const { return m_name; }
    int GetFormationId() const { return m_formId; }
    const std::vector<int>& GetStrategyIds() const { return m_straIds; }
    // League bots are drawn from the category equal to the league's class.
    int GetCategory() const { return m_category; }
    const std::string& GetCountryCode() const { return m_ccode; }
    const std::string& GetShieldId() const { return m_shieldId; }
    const std::string& GetShirtId() const { return m_shirtId; }
    // Card definition id by line-up slot.
    const std::map<int, int>& GetPlayers() const { return m_players; }
    const std::vector<int>& GetBench() const { return m_bench; }

    void SetPlayer(int slot, int cardDefId) { m_players[slot] = cardDefId; }
    void AddBenchPlayer(int cardDefId) { m_bench.push_back(cardDefId); }
    // What the developer team editor writes back.
    void SetName(const std::string& name) { m_name = name; }
    void SetShieldId(const std::string& shield) { m_shieldId = shield; }
    void SetShirtId(const std::string& shirt) { m_shirtId = shirt; }
    void SetFormationId(int id) { m_formId = id; }
    void ClearStrategies() { m_straIds.clear(); }
    void AddStrategy(int id) { m_straIds.push_back(id); }
    void ClearPlayers() { m_players.clear(); }
    void ClearBench() { m_bench.clear(); }

protected:
    std::string m_name;
    int m_formId = -1;
    std::vector<int> m_straIds;
    int m_category = 0;
    std::string m_ccode;
    std::string m_shieldId;
    std::string m_shirtId;
    std::map<int, int> m_players;
    std::vector<int> m_bench;
};

class CFormationDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    const std::string& GetName() const { return m_name; }
    int GetNumDFs() const { return m_numDFs; }
    int GetNumMFs() const { return m_numMFs; }
    int GetNumFWs() const { return m_numFWs; }
    int GetFormation() const { return m_formation; }
    const std::vector<kengine::Point>& GetPositions() const { return m_positions; }

    // The first loaded formation with exactly these counts, or null.
    static const CFormationDef* SelectAutoFormation(int numDFs, int numMFs, int numFWs);
    // The formation after a player of the leaving type is replaced by one of the entering type.
    const CFormationDef* CheckAutoFormation(CCardDef::EType leaving, CCardDef::EType entering) const;
    CCardDef::EType GetSlotType(CTeamDef::ETeamSlot slot) const;
    // The highest outfield slot of the type (the last of its line), where a card of that type
    // goes when the formation changes to this one; -1 when the formation has none.
    int GetLastSlotOfType(CCardDef::EType type) const;
    // The slot's position; the origin for a slot without one.
    kengine::Point GetPositionForSlot(CTeamDef::ETeamSlot slot) const;
    RgbColor GetColorForPosition(CTeamDef::ETeamSlot slot) const;

protected:
    std::string m_name;
    int m_numDFs = 0;
    int m_numMFs = 0;
    int m_numFWs = 0;
    int m_formation = 0;
    std::vector<kengine::Point> m_positions;
};

class CStrategyDef : public CGameObjectDef
{
public:
    enum ELineType
    {
        eLineDefense = 0,
        eLineControl = 1,
        eLineAttack = 2
    };
    enum EStrategyType
    {
        eStrategyDefensive = 0,
        eStrategyControl = 1,
        eStrategyOffensive = 2,
        eStrategyBalanced = 3,
        eStrategyCounterAttack = 4
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // 0 defensive, 1 control, 2 offensive, 3 balanced, 4 counter-attack.
    int GetType() const { return m_type; }
    const std::string& GetName() const { return m_name; }

    // The strategy table, row a against column b: -1 when a prevails over b, +1 when b prevails
    // over a, 0 otherwise or outside 0..4 (docs/match.md).
    static int Compare(EStrategyType a, EStrategyType b);
    static std::string GetStrategyLabel(EStrategyType type);
    // 0 for a line or card type without a factor.
    float GetLineModifier(ELineType line, CCardDef::EType type) const;
    void SetLineModifier(ELineType line, CCardDef::EType type, float value);
    // Each line's quality: the rounded sum of the four potentials times the line's factors.
    void ApplyToTeamPotential(const CTeamDef::TPotential& potential, CTeamDef::TQuality* quality) const;

protected:
    int m_type = 0;
    std::string m_name;
    std::map<int, std::map<int, float>> m_lineModifiers;
};

// Tasks ("TaskDefs.json") and the training steps of a card ("TrainingStepDefs.json").
#pragma once

#include "content/GameObjectDef.h"
#include "content/ItemDefs.h"

#include <kengine/Geometry.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kengine
{
class Node;
}

// What the task durations read from the player's data and the game clock. The player's data
// installs one; without it no task has a bonus.
class ITaskTimeBonusSource
{
public:
    virtual ~ITaskTimeBonusSource() = default;
    // The permanent improvement (absolute, percentage) stored under a modifier property.
    virtual std::pair<int, int> GetTimeImprovement(int property) const = 0;
    // Appends the modifiers that have not run out, by ambit or by property; returns the count.
    virtual int FindActiveModifiers(int ambit, std::vector<CModifierDef::TActiveModifier>& out) const = 0;
    virtual int FindActiveModifiersWithProperty(int property,
                                                std::vector<CModifierDef::TActiveModifier>& out) const = 0;
    // The current game time in whole seconds.
    virtual long long GetGameTime() const = 0;
};

// Item rows of costs and requisites: item id → amount.
typedef std::map<int, int> TTaskItems;

struct STaskCosts
{
    int fans = 0;
    int coins = 0;
    int prestige = 0;
    int premium = 0;
    TTaskItems items;
};

class CTaskDef : public CGameObjectDef
{
public:
    enum ETaskType
    {
        eTaskInvalid = -1,
        eTaskConstruction = 0,
        eTaskDemolition = 1,
        eTaskDemolitionNow = 2,
        eTaskNone = 3,
        eTaskResearch = 4,
        eTaskShop = 5,
        eTaskCardSearch = 6,
        eTaskCardHire = 7,
        eTaskTraining = 8,
        eTaskMarketing = 9,
        eTaskCommunication = 10,
        eTaskTravel = 11
    };

    struct SRequisites
    {
        int buildingLevel = 0;
        int taskTechLevel = 0;
        int playerLevelReq = 0;
        // Building id → level; research id → level; item id → amount.
        std::map<int, int> taskExtBuildReqs;
        std::map<int, int> taskTechReqs;
        TTaskItems itemsReqs;
    };

    struct SRewards
    {
        struct SItem
        {
            int id = 0;
            int amount = 0;
            int extra = 0;
        };
        int fans = 0;
        int coins = 0;
        int XP = 0;
        int members = 0;
        int modId = 0;
        int modTaskType = 0;
        std::vector<SItem> items;
    };

    struct SDescription
    {
        std::string title;
        std::string description;
        std::string summary;
    };

    // The reduction of one task type: the running modifiers and the permanent improvement
    // (absolute, percentage), of which only the percentage counts.
    struct TTimeBonus
    {
        std::vector<CModifierDef::TActiveModifier> modifiers;
        std::pair<int, int> improvement{0, 0};
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    // The four level lists have one length and the type is set.
    bool Validate(std::string& errors) const override;
    bool FullValidate(std::string& errors) const override;

    int GetType() const { return m_type; }
    int GetBuildingID() const { return m_buildingID; }
    const std::string& GetMenuVisualID() const { return m_menuVisualID; }
    const SDescription& GetDescription() const { return m_description; }
    // Research id; -1 when the task has none.
    int GetTechID() const { return m_techID; }
    const kengine::Color3B& GetIconColor() const { return m_iconColor; }
    int GetOrder() const { return m_order; }
    // Card category of a card-hire task.
    int GetCardCat() const { return m_cardCat; }
    int GetTaskCat() const { return m_taskCat; }
    bool HasUpgrades() const { return m_hasUpgrades; }
    int GetNumLevels() const { return static_cast<int>(m_durations.size()); }

    // Level accessors: the level index must be valid.
    const SRequisites& GetRequisites(unsigned level) const { return m_requisites[level]; }
    const STaskCosts& GetCosts(unsigned level) const { return m_costs[level]; }
    const SRewards& GetRewards(unsigned level) const { return m_rewards[level]; }
    int GetDuration(unsigned level) const { return m_durations[level]; }

    static TTimeBonus GetTimeBonus(ETaskType type);
    TTimeBonus GetTimeBonus() const { return GetTimeBonus(static_cast<ETaskType>(m_type)); }
    // The duration shortened by the improvement percentage and then by every modifier on the
    // time it covers; not clamped, so large bonuses give a negative duration.
    static int CalcBonusedDuration(int duration, const TTimeBonus& bonus);
    static int CalcBonusedDuration(int duration, ETaskType type)
    {
        return CalcBonusedDuration(duration, GetTimeBonus(type));
    }
    int CalcBonusedDuration(unsigned level) const
    {
        return CalcBonusedDuration(GetDuration(level), GetTimeBonus());
    }
    // True when some running modifier shortens this task.
    bool IsAffectedByPowerup() const { return !GetTimeBonus().modifiers.empty(); }

    static std::string GetTaskLblFromType(ETaskType type);
    std::string GetTaskLblFromType() const { return GetTaskLblFromType(static_cast<ETaskType>(m_type)); }
    std::string GetMetricsItemID() const;
    std::string GetTaskReqIconID() const;
    // A new autoreleased node: the tinted base, the volume and the icon; null without an icon.
    kengine::Node* GetTaskIcon() const;
    // The same node at 0.7, for reward lists.
    kengine::Node* GetTaskRewIcon() const;

    // Three comma-separated numbers; anything else gives white.
    void SetIconColor(const std::string& text);

    void AddDuration(int duration) { m_durations.push_back(duration); }
    void AddRequisites(const SRequisites& requisites) { m_requisites.push_back(requisites); }
    void AddCosts(const STaskCosts& costs) { m_costs.push_back(costs); }
    void AddRewards(const SRewards& rewards) { m_rewards.push_back(rewards); }

    // The source of improvements, modifiers and game time; null for none (not owned).
    static void SetTimeBonusSource(const ITaskTimeBonusSource* source) { ms_timeBonusSource = source; }
    static const ITaskTimeBonusSource* GetTimeBonusSource() { return ms_timeBonusSource; }

protected:
    int m_type = 0;
    int m_buildingID = 0;
    std::string m_menuVisualID;
    SDescription m_description;
    int m_techID = -1;
    kengine::Color3B m_iconColor;
    int m_order = 0;
    int m_cardCat = 0;
    int m_taskCat = 0;
    bool m_hasUpgrades = false;
    std::vector<int> m_durations;
    std::vector<SRequisites> m_requisites;
    std::vector<STaskCosts> m_costs;
    std::vector<SRewards> m_rewards;

    static const ITaskTimeBonusSource* ms_timeBonusSource;
};

class CTrainingStepDef : public CGameObjectDef
{
public:
    // One entry per card category, basic to diamond.
    static const int kNumCategories = 5;

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // How many trainings the card has had; the row at file position i holds step i + 1.
    int GetStep() const { return m_step; }
    int GetTime() const { return m_time; }
    // By card category 0 to 4; 0 outside.
    int GetCoins(int category) const { return InRange(category) ? m_coins[category] : 0; }
    int GetPremium(int category) const { return InRange(category) ? m_premium[category] : 0; }
    int GetItem(int category) const { return InRange(category) ? m_items[category] : 0; }
    // The step's time shortened by the training bonuses.
    int GetBonusedTime() const { return CTaskDef::CalcBonusedDuration(m_time, CTaskDef::eTaskTraining); }

protected:
    static bool InRange(int category) { return category >= 0 && category < kNumCategories; }

    int m_step = -1;
    int m_time = -1;
    int m_coins[kNumCategories] = {0, 0, 0, 0, 0};
    int m_premium[kNumCategories] = {0, 0, 0, 0, 0};
    int m_items[kNumCategories] = {0, 0, 0, 0, 0};
};

// CBuilding: the run-time object of one standing building. A shop pays its passive income in
// small portions on a random timer (30 to 70 game seconds), one payout of all shops at a time
// through the city's reward-pending flag; a scouting building runs one free scouting when its
// first construction ends. It also gives the screens the building's localised texts.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <string>
#include <vector>

class CBuildingData;
class CBuildingDef;
class CCity;
class CTaskDef;
class CTrainingTaskData;
class CVexaLatentObject;

class CBuilding : public CGameObject
{
public:
    struct TInitInfo : CGameObject::TInitInfoBase
    {
        explicit TInitInfo(CBuildingData* record, CCity* owner = nullptr);
        // The city whose reward-pending flag the building shares; the world's city when null.
        CCity* city = nullptr;
    };

    CBuilding() = default;
    ~CBuilding() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;
    // The shop's payout timer.
    void Tick() override;

    CBuildingData* GetBuildingData() const;
    const CBuildingDef* GetBuildingDef() const;
    bool IsDemolished() const;
    std::vector<const CTaskDef*> GetTaskDefs() const;
    std::string GetBuildingName() const;
    std::string GetBuildingDesc() const;
    std::string GetMetricBuildingName() const;
    float GetRewardCountdown() const { return m_rewardCountdown; }
    // The camp's training task: the running one (type 8) when the object was made, then the
    // one the camp's screen gave a card; null when none.
    CTrainingTaskData* GetCurrentTrainingTask() const { return m_currentTrainingTask; }
    void SetCurrentTrainingTask(CTrainingTaskData* task) { m_currentTrainingTask = task; }

    // Raised with the coins of each payout that paid something.
    TVexaEvent<const int> m_eOnReward;

private:
    CCity* _City() const;
    // The definition's name or description at the building's level, localised for the screens
    // or for analytics.
    std::string _LevelText(bool description, bool metric) const;
    void OnUpgradeFinishCB(const CBuildingData* building);
    void OnCreateBuilding();
    void OnCommandReady(CVexaLatentObject* result);
    void OnPlayerModified(CVexaLatentObject* result);
    void OnSearchTaskCreated(CVexaLatentObject* result);
    // Takes back the coins of a free scouting that could not start.
    void _GiveBackFreeCoins();
    static float _NewCountdown();
    // Adds the delegate and remembers the result while it is pending, so that End can drop it.
    void _Await(CVexaLatentObject* result, void (CBuilding::*fn)(CVexaLatentObject*));
    void _Answered(CVexaLatentObject* result);

    float m_rewardCountdown = 0.0f;
    CCity* m_city = nullptr;
    // The coins granted for the free scouting, while its chain runs.
    int m_freeCoins = 0;
    int m_freeTaskID = -1;
    CTrainingTaskData* m_currentTrainingTask = nullptr;
    std::vector<CVexaLatentObject*> m_pending;
    TVexaEvent<const CBuildingData>::TLink m_levelUpLink;
};

// Task records of the city and the start infos that start them. Only what the object factory,
// the saves, the task views and the player's task requisites need so far: each kind answers its
// object type, and a task knows its definition, its level, the building that holds it, its clock
// and texts (none of them saved yet: the task kinds that set and save them come with the city).
#pragma once

#include "data/GameObjectData.h"

#include <string>

class CTaskDef;

class CTaskData : public CGameObjectData
{
public:
    // How a task is started: the task's data id and whether it is started with premium currency.
    struct TStartInfo : public IStorableObject
    {
        int GetStorableObjType() const override { return 107; }
        // "taskID", and "premium" only when set.
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

        int taskID = -1;
        bool premium = false;
    };

    ~CTaskData() override { End(); }

    // The running task's clock and texts, kept by the city's task manager (they are not saved
    // yet: the task kinds that start, time and save tasks come with the city).
    float GetTimeLeft() const { return m_timeLeft; }
    void SetTimeLeft(float seconds) { m_timeLeft = seconds; }
    float GetDuration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    // The share done, 0 to 1; a task of no duration is done.
    float GetProgressRatio() const
    {
        if (m_duration <= 0)
            return 1.0f;
        const float done = 1.0f - m_timeLeft / m_duration;
        return done < 0 ? 0.0f : (done > 1 ? 1.0f : done);
    }
    const std::string& GetTaskTitle() const { return m_title; }
    const std::string& GetProgressDesc() const { return m_progressDesc; }
    void SetTexts(const std::string& title, const std::string& progressDesc)
    {
        m_title = title;
        m_progressDesc = progressDesc;
    }

    // Null when the definition is missing or not a task.
    const CTaskDef* GetTaskDef() const;
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    // The data id of the building record that holds the task; -1 for none.
    int GetBuildingDataID() const { return m_buildingDataID; }
    void SetBuildingDataID(int id) { m_buildingDataID = id; }
    // The task's level is the last of its definition.
    bool IsTopLevel() const;

protected:
    int m_level = 0;
    int m_buildingDataID = -1;

private:
    float m_timeLeft = 0;
    float m_duration = 0;
    std::string m_title;
    std::string m_progressDesc;
};

class CConstructionTaskData : public CTaskData
{
public:
    int GetStorableObjType() const override { return 101; }
};

class CDemolishTaskData : public CTaskData
{
public:
    int GetStorableObjType() const override { return 102; }
};

class CGenericTaskData : public CTaskData
{
public:
    int GetStorableObjType() const override { return 103; }
};

class CPromoteTaskData : public CTaskData
{
public:
    // The base keys only; the candidate's card id is not saved.
    struct SPTStartInfo : public TStartInfo
    {
        int GetStorableObjType() const override { return 109; }
        int cardID = -1;
    };

    int GetStorableObjType() const override { return 104; }
};

class CSearchTaskData : public CTaskData
{
public:
    int GetStorableObjType() const override { return 105; }
};

class CTrainingTaskData : public CTaskData
{
public:
    // Adds the card id ("cId"), the skill ("skillID", only when not 0) and the increment
    // ("inc", only when not 0); keys missing from a save load as 0.
    struct TTTDStartInfo : public TStartInfo
    {
        int GetStorableObjType() const override { return 108; }
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

        int cardID = -1;
        int skillID = -1;
        int increment = 1;
    };

    int GetStorableObjType() const override { return 106; }
};

// Task records of the city and the start infos that start them. Only what the object factory
// and the saves need so far: each kind answers its object type and keeps its base record.
#pragma once

#include "data/GameObjectData.h"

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

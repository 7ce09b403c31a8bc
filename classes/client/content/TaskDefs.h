// Tasks ("TaskDefs.json") and the training steps of a card ("TrainingStepDefs.json").
#pragma once

#include "content/GameObjectDef.h"

class CTaskDef : public CGameObjectDef
{
public:
    // Task types 0 to 11; 7 is the card hire.
    enum ETaskType
    {
        eTaskInvalid = -1,
        eTaskConstruction = 0,
        eTaskCardHire = 7,
        eTaskTravel = 11
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetType() const { return m_type; }
    int GetBuildingID() const { return m_buildingID; }
    // Research id; -1 when the task has none.
    int GetTechID() const { return m_techID; }
    // Card category of a card-hire task.
    int GetCardCat() const { return m_cardCat; }

protected:
    int m_type = 0;
    int m_buildingID = 0;
    int m_techID = -1;
    int m_cardCat = 0;
};

class CTrainingStepDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // How many trainings the card has had; the row at file position i holds step i + 1.
    int GetStep() const { return m_step; }
    int GetTime() const { return m_time; }

protected:
    int m_step = -1;
    int m_time = -1;
};

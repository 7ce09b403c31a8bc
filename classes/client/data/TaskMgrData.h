// CTaskMgrData: the city's running tasks. Only the call through which the player's data tells it
// of a power-up; the task records come with the city, so there is no task to shorten yet.
#pragma once

#include "data/GameObjectData.h"

class CModifierDef;

class CTaskMgrData : public CGameObjectData
{
public:
    ~CTaskMgrData() override { End(); }

    void ApplyPowerup(const CModifierDef* modifier, int now, int duration)
    {
        (void)modifier;
        (void)now;
        (void)duration;
    }
};

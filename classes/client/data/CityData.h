// CCityData: the city (buildings, tasks and the city's managers); only the base record so far.
#pragma once

#include "data/GameObjectData.h"

class CCityData : public CGameObjectData
{
public:
    CCityData() = default;
    ~CCityData() override { End(); }

    // Checks the city after a load; nothing to check in the base record.
    void CheckOnLoad() {}
};

// The city at run time, created by the game world over the city data. Its buildings and the
// managers it will own (tasks, championships, quests, tutorial, hints, bulletin, events) come
// with the city's own logic; so far it only carries its data. The city is not ticked.
#pragma once

#include "system/core/GameObject.h"

class CCityData;

class CCity : public CGameObject
{
public:
    CCity() = default;
    ~CCity() override = default;

    CCityData* GetCityData() const;
};

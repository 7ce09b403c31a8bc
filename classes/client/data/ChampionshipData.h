// CChampionshipData: the common base of the stored records of a competition (challenge, league,
// duel). It keeps only the base keys; each kind answers how full the stadium gets for its match.
#pragma once

#include "data/GameObjectData.h"

class CChampionshipData : public CGameObjectData
{
public:
    // The share of the stadium's capacity a match of this competition fills (0 for the base).
    virtual float GetAssistanceMod() const { return 0.0f; }
};

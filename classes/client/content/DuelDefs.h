// Duels ("Duels.json", one row).
#pragma once

#include "content/ChampionshipDefs.h"

class CDuelDef : public CChampionshipDef
{
public:
    int GetType() const override { return eTypeDuel; }
};

// CChampionship: the competition a match belongs to, as far as the match reads it: its
// definition (type 1 league, 2 duel, 0 and 3 challenges and others). The sides' profile records
// and the competition's own logic come with the competitions.
#pragma once

#include "content/ChampionshipDefs.h"

class CChampionship
{
public:
    explicit CChampionship(const CChampionshipDef* def = nullptr) : m_def(def) {}
    virtual ~CChampionship() = default;

    const CChampionshipDef* GetChampionshipDef() const { return m_def; }

private:
    const CChampionshipDef* m_def = nullptr;
};

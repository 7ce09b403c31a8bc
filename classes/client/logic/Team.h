// The run-time team, as far as the screens that show its quality need it: the quality triple
// (defence, control, attack) of its line-up and whether its last quality computation met a
// positive power-up bonus. The team's players, events and quality computation come with the
// run-time card and team objects.
#pragma once

#include "content/TeamDefs.h"

class CTeam
{
public:
    enum ELine
    {
        eLineDefence = 0,
        eLineControl = 1,
        eLineAttack = 2,
    };

    virtual ~CTeam() = default;

    const CTeamDef::TQuality& GetQuality() const { return m_quality; }
    int GetQuality(int line) const { return line >= 0 && line < 3 ? m_quality.values[line] : 0; }
    bool HasPowerups() const { return m_hasPowerups; }
    // The result of a quality computation.
    void SetQuality(const CTeamDef::TQuality& quality, bool hasPowerups)
    {
        m_quality = quality;
        m_hasPowerups = hasPowerups;
    }

private:
    CTeamDef::TQuality m_quality;
    bool m_hasPowerups = false;
};

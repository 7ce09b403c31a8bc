// CMatchPowerMove: a multi-step power move of one team. Power moves are not built yet: nothing
// creates one (CMatch::StartPowerMove does nothing), so the match's power-move states are never
// entered. The class holds the state the match reads.
#pragma once

class CMatchEvent;
class CMatchTeam;

class CMatchPowerMove
{
public:
    enum EState
    {
        eStateStarting = 0,
        eStateStepShown = 1,
        eStateStepResolving = 2,
        eStateStepDone = 3,
        eStateOver = 4
    };

    virtual ~CMatchPowerMove() = default;

    int GetState() const { return m_state; }
    CMatchTeam* GetTeam() const { return m_team; }
    // The step's event; none without steps, and the move is over.
    CMatchEvent* BeginComboStep()
    {
        m_state = eStateOver;
        return nullptr;
    }
    void ResolveComboStep() { m_state = eStateOver; }

private:
    int m_state = eStateStarting;
    CMatchTeam* m_team = nullptr;
};

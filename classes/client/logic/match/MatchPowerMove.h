// CMatchPowerMove: a combo of card clashes one team plays in a row. Each step is a clash event
// drawn from the step's list of event types; the player picks a home card the combo has not
// used yet (the rival's card is picked by itself); a lost step ends the combo, and so does the
// last one. The match shows the steps in its PowerMove and PowerMoveStep states.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <string>
#include <vector>

class CMatch;
class CMatchEvent;
class CMatchEventDef;
class CMatchPowerMoveDef;
class CMatchTeam;
class CTeamPlayer;

class CMatchPowerMove : public CGameObject
{
public:
    enum EState
    {
        // Not started: no step begun yet.
        eStateStarting = 0,
        // A step begun, waiting for the player's card.
        eStateStepShown = 1,
        // The card chosen, waiting for the step to be resolved.
        eStateStepResolving = 2,
        // The step won and more steps follow.
        eStateStepDone = 3,
        // The combo ended: winner and loser are set.
        eStateOver = 4
    };

    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        CMatch* match = nullptr;
        CMatchTeam* team = nullptr;
        CMatchTeam* opponent = nullptr;
        int half = 0;
        int minute = 0;
        // A watched match in which no power move has been played yet: the combo is played whole.
        bool firstOfMatch = false;
    };

    struct TComboStep
    {
        const CMatchEventDef* eventDef = nullptr;
        CTeamPlayer* chosen = nullptr;
        // Made when the step begins; owned by the power move.
        CMatchEvent* event = nullptr;
        bool won = false;
    };

    struct TEvents
    {
        TVexaEvent<CMatchPowerMove> eOnStepBegin;
        TVexaEvent<CMatchPowerMove> eOnCandidateSelected;
        TVexaEvent<CMatchPowerMove> eOnStepResolved;
        TVexaEvent<CMatchPowerMove> eOnPowerMoveFinished;
    };

    // The fewest steps a combo is cut down to: a counter move, any other move.
    static constexpr int kMinCounterSteps = 1;
    static constexpr int kMinSteps = 2;

    // A new power move, or null when its definition, match or teams are missing or a step has no
    // event the tables know.
    static CMatchPowerMove* CreateAndInit(const TInitInfo& info);

    CMatchPowerMove() = default;
    ~CMatchPowerMove() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;

    // The next step's clash event with its candidates offered (a single one is taken at once);
    // null when no step can begin now (one is running, or the combo is over).
    CMatchEvent* BeginComboStep();
    // The player's card for the step waiting for it.
    void SelectStepCandidate(CTeamPlayer* player);
    // Resolves the step (picking the home card itself when none was chosen); true when the team
    // won it. Nothing happens outside a begun step.
    bool ResolveComboStep();
    // kOwnDescription localised for the home team's combo, kRivalDescription for the rival's.
    std::string GetDescription() const;
    // The text ids of the description, shared by the match's event rows.
    static constexpr const char* kOwnDescription = "##IDS_POWER_MOVE_NAME#";
    static constexpr const char* kRivalDescription = "##IDS_POWER_MOVE_RIVAL#";

    const CMatchPowerMoveDef* GetPowerMoveDef() const { return m_def; }
    CMatch* GetMatch() const { return m_match; }
    CMatchTeam* GetTeam() const { return m_team; }
    CMatchTeam* GetOpponent() const { return m_opponent; }
    CMatchTeam* GetWinner() const { return m_winner; }
    CMatchTeam* GetLoser() const { return m_loser; }
    int GetHalf() const { return m_half; }
    int GetMinute() const { return m_minute; }
    int GetState() const { return m_state; }
    const std::vector<TComboStep>& GetSteps() const { return m_steps; }
    int GetNumSteps() const { return static_cast<int>(m_steps.size()); }
    // -1 before the first step.
    int GetCurrentStepIndex() const { return m_currentStep; }
    const TComboStep* GetCurrentStep() const;
    // The cards each side has played in this combo (never offered again).
    const std::vector<CTeamPlayer*>& GetTeamUsedCards() const { return m_teamUsed; }
    const std::vector<CTeamPlayer*>& GetOpponentUsedCards() const { return m_opponentUsed; }
    TEvents& GetEvents() { return m_events; }

private:
    // The used-card list of the home side and of the rival side, whichever team plays the combo.
    std::vector<CTeamPlayer*>& _UsedBy(bool home);
    void _Finish(CMatchTeam* winner);

    const CMatchPowerMoveDef* m_def = nullptr;
    CMatch* m_match = nullptr;
    CMatchTeam* m_team = nullptr;
    CMatchTeam* m_opponent = nullptr;
    CMatchTeam* m_winner = nullptr;
    CMatchTeam* m_loser = nullptr;
    int m_half = 0;
    int m_minute = 0;
    int m_state = eStateStarting;
    std::vector<TComboStep> m_steps;
    int m_currentStep = -1;
    std::vector<CTeamPlayer*> m_teamUsed;
    std::vector<CTeamPlayer*> m_opponentUsed;
    TEvents m_events;
};

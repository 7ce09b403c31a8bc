// Commands on the team of a timed event: its registration and its tactics. Both are local and
// always allowed; an event the player holds no record of changes nothing.
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CEventData;
class CFormationDef;
class CStrategyDef;

// Registers the event team (sets the record's team-saved flag).
class CGameCmdSaveEventTeam : public CGameCommand
{
public:
    struct TSTInitInfo : CGameCommand::TInitInfoBase
    {
        std::string eventId;
    };

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    CEventData* m_event = nullptr;
};

// A new formation and strategy for the event's team. An id naming no definition of its class
// keeps the team's own (as the player's team change does).
class CGameCmdChangeFormationEventTeam : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int formationId = -1;
        int strategyId = -1;
        std::string eventId;
    };

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    CEventData* m_event = nullptr;
    const CFormationDef* m_formation = nullptr;
    const CStrategyDef* m_strategy = nullptr;
};

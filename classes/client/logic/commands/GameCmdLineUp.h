// Commands that change a team's tactics and line-up. A change of the player's selected team is
// published (the public team); the quests hear of it.
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CCardData;
class CFormationDef;
class CStrategyDef;
class CTeamData;

// A new formation and strategy, counted in the statistics "formChng" and "straChng".
class CGameCmdChangeFormation : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int teamDataId = -1;
        int formationId = -1;
        int strategyId = -1;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the team (a missing formation or strategy keeps the team's own).
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    CTeamData* m_team = nullptr;
    const CFormationDef* m_formation = nullptr;
    const CStrategyDef* m_strategy = nullptr;
    TCmdResult m_result;
};

// A card into a slot of the line-up (slot -1: the bench position).
class CGameCmdSetCardToTeam : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int cardDataId = -1;
        // The player's own id, or the owner of a borrowed card.
        std::string cardOwner;
        int teamDataId = -1;
        int slot = -1;
        int benchPosition = 0;
        bool lineUp = false;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the team or the card.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    CCardData* m_card = nullptr;
    CTeamData* m_team = nullptr;
    int m_slot = -1;
    int m_benchPosition = 0;
    bool m_lineUp = false;
};

// A card into the team of the player's event record: the bench position for slot -1, else the
// slot. An event the player does not hold, an event without a team, or a card the player does
// not own changes nothing.
class CGameCmdUpdateCardEventTeam : public CGameCommand
{
public:
    struct TSTInitInfo : CGameCommand::TInitInfoBase
    {
        int cardDataId = -1;
        int slot = -1;
        int benchPosition = 0;
        std::string eventId;
    };

    // The id of the player's event whose team this is; empty for a team of no event.
    static std::string EventIdOf(const CTeamData* team);

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    CCardData* m_card = nullptr;
    CTeamData* m_team = nullptr;
    int m_slot = -1;
    int m_benchPosition = 0;
};

// Empties the line-up.
class CGameCmdClearLineUp : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int teamDataId = -1;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override { return m_team != nullptr; }
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    CTeamData* m_team = nullptr;
    TCmdResult m_result;
};

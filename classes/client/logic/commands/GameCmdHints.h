// The hint commands: local commands on the player's hint state (CHintsMgrData), run by the
// hints manager and the hint popup.
//
//   CGameCmdModifyHint::TInitInfo info;
//   info.hintId = hint->GetID();
//   info.operation = CGameCmdModifyHint::eOpComplete;
//   CGameCmdMgr::GetInstance()->RunCommand<CGameCmdModifyHint>(info);
#pragma once

#include "logic/GameCommand.h"

// Starts tracking a hint: allowed only for a hint that is neither tracked nor completed.
class CGameCmdCreateHint : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int hintId = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the player's hint state or for an id that is no hint definition.
    bool CanExecute() const override;
    void DoExecute() override;

    int GetHintId() const { return m_hintId; }

private:
    int m_hintId = -1;
};

// Changes the state of one hint: deactivate (0), activate (1, the hint may come back later) or
// complete it for good (2).
class CGameCmdModifyHint : public CGameCommand
{
public:
    enum EOperation
    {
        eOpDeactivate = 0,
        eOpActivate = 1,
        eOpComplete = 2,
    };

    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int hintId = -1;
        int operation = eOpComplete;
    };

    bool Init(const TInitInfoBase& info) override;
    // 0 or 1: the hint has a tracked record; 2: always; any other: never. Refused without the
    // player's hint state.
    bool CanExecute() const override;
    void DoExecute() override;

    int GetHintId() const { return m_hintId; }
    int GetOperation() const { return m_operation; }

private:
    int m_hintId = -1;
    int m_operation = -1;
};

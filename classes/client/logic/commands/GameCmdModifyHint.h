// Changes the state of one hint: deactivate (0), activate (1, the hint may come back later) or
// complete it for good (2). A local command on the player's hint state (CHintsMgrData).
//
//   CGameCmdModifyHint::TInitInfo info;
//   info.hintId = hint->GetID();
//   info.operation = CGameCmdModifyHint::eOpComplete;
//   CGameCmdMgr::GetInstance()->RunCommand<CGameCmdModifyHint>(info);
#pragma once

#include "logic/GameCommand.h"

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
    // 0 or 1: the hint has a record whose flag is set; 2: always; any other: never. Refused
    // without the player's hint state.
    bool CanExecute() const override;
    void DoExecute() override;

    int GetHintId() const { return m_hintId; }
    int GetOperation() const { return m_operation; }

private:
    int m_hintId = -1;
    int m_operation = -1;
};

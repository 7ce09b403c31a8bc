// Moves the player to another universe (server shard): the data manager's universe change,
// which re-tags the main data and the shared records. Run by the game service when the player
// picks a universe; the result resolves with the change's outcome and code.
//
//   CGameCmdChangeUniverse::TInitInfo info;
//   info.universe = "international03";
//   CGameCmdMgr::GetInstance()->RunCommand<CGameCmdChangeUniverse>(info)->AddOnReadyDelegate(...);
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CVexaLatentObject;

class CGameCmdChangeUniverse : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string universe;
    };

    CGameCmdChangeUniverse() = default;
    ~CGameCmdChangeUniverse() override;

    bool Init(const TInitInfoBase& info) override;
    // Refused without a universe to move to (an info that is not a TInitInfo, or an empty id).
    bool CanExecute() const override;
    // Waits for the data manager's change; fails with -1 when there is no data manager.
    void DoExecute() override;

    const std::string& GetUniverse() const { return m_universe; }

private:
    void OnUniverseChangedCB(CVexaLatentObject* latent);

    std::string m_universe;
    // The data manager's change while it has not answered.
    CVexaLatentObject* m_pWaiting = nullptr;
};

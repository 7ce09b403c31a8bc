// The tutorial commands: local commands on the player's tutorial progress (the tutorial
// manager's CTutorialMgrData), run by the tutorial manager. Both are refused once the id is done.
#pragma once

#include "logic/GameCommand.h"

// Hands out the items of a tutorial action.
class CGameCmdGiveTutoItems : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int tutorialId = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    int m_tutorialId = -1;
};

// Marks a tutorial done and completes the hint linked to it: the hint that targets the building
// whose definition names the tutorial, else the hint that names the tutorial itself.
class CGameCmdSetTutoDone : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int tutorialId = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

    // The hint linked to the tutorial, or -1.
    static int FindLinkedHint(int tutorialId);

private:
    int m_tutorialId = -1;
};

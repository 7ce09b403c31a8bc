// The developer tools' commands: every card, a training factor, a design team in place of the
// selected one, a shift of the league's clock and every challenge unlocked. They change the
// player's data like any command; only the league shift talks to the server.
#pragma once

#include "logic/GameCommand.h"
#include "logic/commands/GameCmdLeague.h"

class CTeamDef;

// Adds one card of every definition the player owns none of, in the content's order, and
// clears the new-card badges.
class CGameCmdDebugAddAllCards : public CGameCommand
{
public:
    struct SGCDAACInitInfo : CGameCommand::TInitInfoBase
    {
    };

    void DoExecute() override;
    // Cards added by the last run (0 when every definition was owned already).
    int GetAdded() const { return m_added; }

private:
    int m_added = 0;
};

class CGameCmdDebugApplyTrainingFactor : public CGameCommand
{
public:
    struct SGCCTInitInfo : CGameCommand::TInitInfoBase
    {
        int factor = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    int m_factor = 0;
};

// The profile takes the definition's name, shield and the first item of its shirt; a team built
// from the definition becomes the selected team and the public team.
class CGameCmdDebugChangeTeam : public CGameCommand
{
public:
    struct SGCCTInitInfo : CGameCommand::TInitInfoBase
    {
        const CTeamDef* teamDef = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override { return m_def != nullptr; }
    void DoExecute() override;

private:
    const CTeamDef* m_def = nullptr;
};

// Moves every time of the held league by the seconds and saves it; a save refused with 409
// reloads the league and shifts the fresh copy, at most GameCmd::kMaxConflictRetries times.
class CGameCmdDebugChangeLeagueTime : public CGameCmdLeagueBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int seconds = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // Needs a current league.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void _Shift();
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
    int m_seconds = 0;
};

class CGameCmdDebugUnlockAllChallenges : public CGameCommand
{
public:
    void DoExecute() override;
};

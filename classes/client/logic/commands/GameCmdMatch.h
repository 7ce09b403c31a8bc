// The three commands that frame a match on the player's match register: prepare (a new record
// for the player's team against a rival), start, and finish (the player's statistics, then the
// result stored). All local.
#pragma once

#include "data/GameDataMgr.h"
#include "data/MatchData.h"
#include "logic/GameCommand.h"

class CMatchMgrData;

namespace GameCmd
{
// The logged-in player's match register, or null.
CMatchMgrData* MatchRegister();
} // namespace GameCmd

class CGameCmdPrepareMatch : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        // Under the owner "TRANSIENT".
        int rivalTeamDataId = -1;
        // Under the logged user.
        int teamDataId = -1;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        SMatchUID matchUID;
    };

    bool Init(const TInitInfoBase& info) override;
    // The rival id is not -1.
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    TInitInfo m_info;
    TCmdResult m_result;
};

class CGameCmdStartMatch : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        SMatchUID matchUID;
        // Not read.
        int matchType = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // The id's local user and match number are set.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    SMatchUID m_uid;
};

class CGameCmdFinishMatch : public CGameCommand
{
public:
    struct SFMInitInfo : CGameCommand::TInitInfoBase
    {
        CMatchData::SMatchResult result;
        int matchDataId = -1;
        int substitutions = 0;
        bool pvp = false;
    };

    bool Init(const TInitInfoBase& info) override;
    // The match record exists and is the register's current match.
    bool CanExecute() const override;
    // Counts the match in the player's statistics when the player owns one of its teams, then
    // stores the result (the PvP flag applies the experience). Saves wait from here until the
    // command is answered and gone: its answer is where the competition stores what the match
    // earned (or starts the step that will), so no save holds the match without its outcome.
    void DoExecute() override;

private:
    void _CountMatch(const CMatchData& match);

    CGameDataMgr::CSaveHold m_hold;
    CMatchData::SMatchResult m_result;
    CMatchData* m_match = nullptr;
    int m_substitutions = 0;
    bool m_pvp = false;
};

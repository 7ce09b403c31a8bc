// The challenge commands, all local: the finish command stores a challenge match's outcome in
// its record and the episode progress, the reward command gives the match's coins, prestige and
// experience and the stars not yet rewarded of a challenge ever won, and the episode prize
// command gives an episode's prize card once.
#pragma once

#include "logic/GameCommand.h"

class CCardData;
class CChallengeMgrData;

namespace GameCmd
{
// The logged-in player's challenge progress, or null.
CChallengeMgrData* ChallengeProgress();
} // namespace GameCmd

class CGameCmdFinishChallenge : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int challengeDataId = -1;
        int stars = 0;
        int won = 0; // 0 or 1
    };

    bool Init(const TInitInfoBase& info) override;
    // The challenge record exists.
    bool CanExecute() const override;
    // A first play counts "cpdm" (and "cwdm" when won); the record, then the episode.
    void DoExecute() override;

private:
    TInitInfo m_info;
};

class CGameCmdGiveChallengeReward : public CGameCommand
{
public:
    enum EResult
    {
        eLost = 0,
        eDraw = 1,
        eWon = 2
    };
    struct SGCGCRInitInfo : CGameCommand::TInitInfoBase
    {
        int challengeDataId = -1; // -1 none
        int matchDataId = -1;
        int coins = 0;
        int result = eLost;
    };

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void _GiveStarRewards();

    SGCGCRInitInfo m_info;
};

class CGameCmdGiveEpisodePrize : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int episodeDataId = -1;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        CCardData* card = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    // The episode exists and its prize was not given.
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    int m_episodeDataId = -1;
    TCmdResult m_result;
};

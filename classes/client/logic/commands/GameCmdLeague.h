// The league commands: from the search for a league to join, through creation, joining, the start
// and the checks, the match days with their results and rewards, to the exit with the final
// rewards; two more repair the player's league reference. They work on the held league, the
// league record of the city's championship data, saved as the shared "LEAGUE" entity.
//
// Every save refused with 409 reloads the held league and applies the command again on the fresh
// copy, at most GameCmd::kMaxConflictRetries times (then the command fails with 409). A played
// result is never counted twice (CLeagueData::SetResult), so a repeated report changes nothing.
// Entry and join / exit / change of hour are reported as "kva_league_event" JOIN, EXIT,
// CHANGE HOUR.
#pragma once

#include "data/GameDataMgr.h"
#include "data/LeagueData.h"
#include "data/MatchData.h"
#include "data/TeamData.h"
#include "logic/GameCommand.h"
#include "logic/commands/GameCmdConventions.h"
#include "server/VexaStorageMgr.h"

#include <memory>
#include <string>

class CSharedTeamData;

// What the league commands share: the held league, its reload and save, the one thing waited on.
class CGameCmdLeagueBase : public CGameCommand
{
public:
    ~CGameCmdLeagueBase() override;

    // The city's league record; null without a game world.
    static CLeagueData* HeldLeague();
    // The player's row in the held league, or -1.
    static int MyIndex();

protected:
    typedef void (CGameCmdLeagueBase::*TCallback)(CVexaLatentObject*);
    // Waits on the result; the delegate leaves it when the command goes first.
    void _Wait(CVexaLatentObject* latent, TCallback cb);
    void _Answered() { m_pWaiting = nullptr; }
    // Saves the held league under its id.
    void _Save(TCallback cb);
    // Loads the held league again from the server under "TRANSIENT".
    void _Reload(TCallback cb);
    // After a reload: the league keeps the id it was loaded by.
    void _KeepId();
    // A failed save: a 409 with retries left reloads and goes on in onReloaded; otherwise the
    // command fails, with 409 once the retries are spent, else with the given code.
    void _SaveFailed(CVexaLatentObject* latent, TCallback onReloaded, int code);
    // A reload answered: true when it loaded (the league keeps its id); else the command fails.
    bool _Reloaded(CVexaLatentObject* latent, int code);
    // What joining and creating share: the player's league fields, the tokens, the public
    // profile's last start, the league object and the JOIN metric.
    void _EnterLeague(const CLeagueData& league);
    static void _Metric(int action, const CLeagueData& league, int number);
    static void _InitLeagueObject();

    GameCmd::CConflictRetry m_retry;

private:
    std::string m_reloadId;
    CVexaLatentObject* m_pWaiting = nullptr;
    TCallback m_waitingCB = nullptr;
};

// Created set: the player's own league not finished; clear: an open league of the player's tier,
// created today, of a creator whose hour offset is strictly within 2 of the player's (no wrap),
// picked by RandomSelect weighted by the distance of its average to the player's points.
class CGameCmdSearchLeague : public CGameCmdLeagueBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        bool created = false;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

    // The index of the chosen league among the answer's, or -1 (also for the tests).
    static int ChooseCandidate(const std::vector<std::pair<int, double>>& averages, int playerPoints,
                               int qualityDiff);

private:
    void OnFoundCB(CVexaLatentObject* latent);
    bool m_created = false;
};

class CGameCmdCreateLeague : public CGameCmdLeagueBase
{
public:
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        std::string leagueId;
    };
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    void OnCreatedCB(CVexaLatentObject* latent);
    TCmdResult m_result;
};

class CGameCmdJoinLeague : public CGameCmdLeagueBase
{
public:
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void _Join();
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
};

class CGameCmdStartLeague : public CGameCmdLeagueBase
{
public:
    void DoExecute() override;

private:
    void _Start();
    void OnFilledCB(CVexaLatentObject* latent);
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
};

// The creator grants the human members the rights on the entity once it runs, then the check.
class CGameCmdCheckSimulateLeague : public CGameCmdLeagueBase
{
public:
    void DoExecute() override;

    // Read-write and admin for the members with a main data id; bots have none.
    static CVexaStorageMgr::SEntityPermissions MemberPermissions(const CLeagueData& league);

private:
    void _CheckStep();
    void _Simulate();
    void OnPermissionsCB(CVexaLatentObject* latent);
    void OnCheckedCB(CVexaLatentObject* latent);
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
    // The rights were granted: the league is saved with its flag set.
    bool m_granted = false;
};

class CGameCmdChangeMatchHour : public CGameCmdLeagueBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int row = -1;
        int column = -1;
        int startTime = 0;
    };
    bool Init(const TInitInfoBase& info) override;
    // One hour token (item 136) is needed.
    bool CanExecute() const override;
    void DoExecute() override;

    static const int kHourTokenItem = 136;

private:
    void _Change();
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
    int m_row = -1;
    int m_column = -1;
    int m_startTime = 0;
};

class CGameCmdStartLeagueMatch : public CGameCmdLeagueBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int localIndex = -1;
        int opponentIndex = -1;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        // The opponent's public team, kept by the championship manager (null for a bot).
        const CSharedTeamData* sharedTeam = nullptr;
        CTeamData* localTeam = nullptr;
        CTeamData* visitorTeam = nullptr;
        // Bot teams made here, owned by the result.
        std::unique_ptr<CTeamData> ownLocal;
        std::unique_ptr<CTeamData> ownVisitor;
    };
    ~CGameCmdStartLeagueMatch() override;
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }
    TCmdResult& GetResultRecord() { return m_result; }

private:
    void _Teams();
    void _Mark();
    void OnTeamLoadedCB(CVexaLatentObject* latent);
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
    int m_local = -1;
    int m_opponent = -1;
    TCmdResult m_result;
    CVexaLatentObject* m_pLookup = nullptr;
};

class CGameCmdPrepareLeagueMatch : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        CTeamData* localTeam = nullptr;
        CTeamData* visitorTeam = nullptr;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        SMatchUID uid;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    CTeamData* m_local = nullptr;
    CTeamData* m_visitor = nullptr;
    TCmdResult m_result;
};

// What a league match pays the player (CGameCmdGiveLeagueMatchRewards).
struct SLeagueMatchPay
{
    int coins = 0;
    int leaguePoints = 0;
    int prestigeBase = 0;
    int angerQuality = 0;
    // 0 lost, 1 drawn, 2 won.
    int result = -1;
};

class CGameCmdSendResult : public CGameCmdLeagueBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        CLeagueData::TResult result;
        // The match's pay, given with the next day once the league holds the result, so that
        // the one save keeps all of the match or none of it.
        bool pays = false;
        SLeagueMatchPay pay;
    };
    ~CGameCmdSendResult() override;
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void _Send();
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
    void OnBlackBoardCB(CVexaLatentObject* latent);
    CLeagueData::TResult m_payload;
    bool m_pays = false;
    SLeagueMatchPay m_pay;
    // Saves wait from the send until the league holds the result and the pay is given (or the
    // command ends without): no save keeps the match without them.
    CGameDataMgr::CSaveHold m_hold;
    int m_opponent = -1;
    CVexaLatentObject* m_pLookup = nullptr;
};

class CGameCmdGiveLeagueMatchRewards : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase, SLeagueMatchPay
    {
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;
    // Gives the pay to the logged-in player; false without one.
    static bool Give(const SLeagueMatchPay& pay);

private:
    TInitInfo m_info;
};

class CGameCmdExitLeague : public CGameCmdLeagueBase
{
public:
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void _FinalRewards();
    void _ServerStep();
    void OnDoneCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
    int m_me = -1;
};

class CGameCmdResetLeague : public CGameCommand
{
public:
    void DoExecute() override;
};

class CGameCmdUpdateLeagueFromBB : public CGameCmdLeagueBase
{
public:
    void DoExecute() override;

private:
    void OnLoadedCB(CVexaLatentObject* latent);
};

class CGameCmdUpdateNextDayLeague : public CGameCommand
{
public:
    bool CanExecute() const override;
    void DoExecute() override;
};

// The duel commands: the recommended rival search, the duel record (create, update, strategy
// seen), the start with both shields, the finish with both sides' rewards and the report, the
// attacker's collection, the rival's reports (one, a search, their collection) and the developer
// shield reset. They work on the player's CDuelMgrData (the city's championship data).
//
// Every blackboard save refused with 409 reloads it and tries again at most
// GameCmd::kMaxConflictRetries times (GameCmd::CConflictRetry); a reloaded shield already past
// the one wanted ends the step.
#pragma once

#include "data/DuelMgrData.h"
#include "data/GameDataMgr.h"
#include "data/PlayerSharedData.h"
#include "logic/GameCommand.h"
#include "logic/commands/EntityBatchLoads.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/commands/GameCmdSharedLoads.h"

#include <memory>
#include <string>
#include <vector>

// What the duel commands share: the player's duel state, the one thing waited on, the failure.
class CGameCmdDuelBase : public CGameCommand
{
public:
    ~CGameCmdDuelBase() override;
    // The player's duel state, or null.
    static CDuelMgrData* Duels() { return CDuelMgrData::GetPlayers(); }

protected:
    typedef void (CGameCmdDuelBase::*TCallback)(CVexaLatentObject*);
    void _Wait(CVexaLatentObject* latent, TCallback cb);
    void _Answered() { m_pWaiting = nullptr; }
    // Logs and fails with the code (-1 when the answer carried none).
    void _Fail(const char* what, int code);
    static CVexaStorageMgr* _Storage();

private:
    CVexaLatentObject* m_pWaiting = nullptr;
    TCallback m_waitingCB = nullptr;
};

// Three passes (configurations 1, 2 and 3) over the blackboards of the player's universe in the
// pass's quality range, unshielded and below the day's report limit; the player and rivals met
// "maxSameDuelPerDay" times today are skipped; then the profiles in one batch.
class CGameCmdSearchDuelOpponents : public CGameCmdDuelBase
{
public:
    typedef CGameCmdGetSharedProfilesArrayAndBB::TDuelResultArray TDuelResultArray;
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        mutable TDuelResultArray users;
        // In the order found: pass by pass, each by descending quality.
        std::vector<std::string> order;
    };
    static const int kFirstPass = 1;
    static const int kNumPasses = 3;

    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    void _Pass();
    void OnFoundCB(CVexaLatentObject* latent);
    void OnProfilesCB(CVexaLatentObject* latent);

    int m_pass = 0;
    int m_quality = 0;
    std::vector<std::unique_ptr<CSharedProfileData>> m_profiles;
    CEntityBatchLoads m_loads;
    TCmdResult m_result;
};

struct TDuelRecordResult : CGameCommand::TCmdResultBase
{
    CDuelData* duel = nullptr;
};

class CGameCmdCreateDuel : public CGameCmdDuelBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string rivalUserId;
        std::string rivalDataId;
        int rivalQuality = 0;
        int rivalJackpot = 0;
        int duelType = CDuelData::eDuelRecommended;
        int revengeId = -1;
    };
    bool Init(const TInitInfoBase& info) override;
    // Refused without a rival.
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    TInitInfo m_info;
    TDuelRecordResult m_result;
};

class CGameCmdUpdateDuel : public CGameCmdDuelBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int duelType = CDuelData::eDuelRecommended;
        int duelDataId = -1;
        int rivalQuality = 0;
        int rivalJackpot = 0;
        int revengeId = -1;
    };
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    TInitInfo m_info;
    TDuelRecordResult m_result;
};

// The duel data id of the duel commands that take only that.
struct TDuelIdInfo : CGameCommand::TInitInfoBase
{
    int duelDataId = -1;
};

class CGameCmdSetStrategySeen : public CGameCmdDuelBase
{
public:
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    int m_duelDataId = -1;
};

// Shields the attacker ("localDuelShield") and the rival ("visitorDuelShield", its "dayReports" +
// 1; a rival without a blackboard still starts), starts the duel and marks a revenge report.
class CGameCmdStartDuelMatch : public CGameCmdDuelBase
{
public:
    bool Init(const TInitInfoBase& info) override;
    // Refused for an id that names no pending duel of the player.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void _OwnShield();
    void OnOwnSavedCB(CVexaLatentObject* latent);
    void OnOwnReloadedCB(CVexaLatentObject* latent);
    void _RivalShield();
    void OnRivalLoadedCB(CVexaLatentObject* latent);
    void OnRivalSavedCB(CVexaLatentObject* latent);
    void OnRivalReloadedCB(CVexaLatentObject* latent);
    void _Start();
    void OnReportSavedCB(CVexaLatentObject* latent);

    int m_duelDataId = -1;
    int m_ownShield = 0;
    int m_rivalShield = 0;
    std::string m_rivalUserId;
    std::string m_rivalDataId;
    std::unique_ptr<CMPBlackBoardData> m_rivalBoard;
    GameCmd::CConflictRetry m_retry;
};

// Fixes the outcome (no match record: lost 0-3), both sides' rewards, the report for the rival
// (admin for him only), the notification and the push text; the duel is finished either way.
class CGameCmdFinishDuelMatch : public CGameCmdDuelBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int duelDataId = -1;
        int matchDataId = -1;
        int baseCoins = 0;
    };
    // The attacker's outcome.
    enum EOutcome : int
    {
        eLost = 0,
        eDrawn = 1,
        eWon = 2,
    };

    ~CGameCmdFinishDuelMatch() override;
    bool Init(const TInitInfoBase& info) override;
    // Refused for an id that names no duel of the player.
    bool CanExecute() const override;
    void DoExecute() override;

    // ceil(base × the league tier's "MTValue"), kept within the int range.
    static int CoinsOf(int baseCoins);
    // The rewards of both sides for an outcome (also for the tests).
    static void Rewards(int outcome, int coins, const CDuelData& duel, std::map<int, int>& attacker,
                        std::map<int, int>& rival);

private:
    void OnCreatedCB(CVexaLatentObject* latent);
    void OnRivalBoardCB(CVexaLatentObject* latent);
    // The duel's rewards and prize, and the duel finished, in one step.
    void _Settle();

    TInitInfo m_info;
    // Saves wait while the report is out, until the duel is paid and finished.
    CGameDataMgr::CSaveHold m_hold;
    int m_outcome = eLost;
    std::map<int, int> m_rewards;
    CDuelReportData* m_report = nullptr;
    std::string m_rivalUserId;
    std::string m_rivalDataId;
    std::unique_ptr<CMPBlackBoardData> m_rivalBoard;
};

struct TMembersLostResult : CGameCommand::TCmdResultBase
{
    int membersLost = 0;
};

// The members a prestige deficit costs: ceil(-deficit / perSupporter) within the members; none
// when perSupporter is 0 or less or there is no deficit.
int DuelMembersLost(int prestigeChange, int prestige, int perSupporter, int members);

// Pays the attacker: prestige (members lost to a deficit, members' anger), the other rewards, the
// prize; then closes every duel.
class CGameCmdCollectDuelReward : public CGameCmdDuelBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int duelDataId = -1;
        int teamDataId = -1;
    };
    bool Init(const TInitInfoBase& info) override;
    // Refused for an id that names no duel of the player.
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    TInitInfo m_info;
    TMembersLostResult m_result;
};

class CGameCmdGetDuelReport : public CGameCmdDuelBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string reportId;
    };
    ~CGameCmdGetDuelReport() override;
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override { return !m_reportId.empty(); }
    void DoExecute() override;

private:
    void OnLoadedCB(CVexaLatentObject* latent);

    std::string m_reportId;
    CDuelReportData* m_report = nullptr;
};

// The reports of attacks on the player since a time, newest first, ahead of the held ones.
class CGameCmdSearchDuelReports : public CGameCmdDuelBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int since = 0;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void OnFoundCB(CVexaLatentObject* latent);
    int m_since = 0;
};

// Pays every pending report addressed to the player (coins 0-25000, prestige within +-25000,
// nothing else), marks them collected, stores them and saves them in one batch.
class CGameCmdCollectDuelReportReward : public CGameCmdDuelBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int teamDataId = -1;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

    // The sum of the pending reports' payable rewards (also for the popup).
    static std::map<int, int> PendingRewards(const CDuelMgrData& duels, const std::string& userId);

private:
    void OnBatchCB(CVexaLatentObject* latent);
    int m_teamDataId = -1;
    TMembersLostResult m_result;
};

// Developer menu: the player's blackboard's shield set to a time (and the day's duels reset).
class CGameCmdSetupShieldMPBlackBoard : public CGameCmdDuelBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string ownerUserId;
        int shieldTime = 0;
        int blackBoardDataId = -1;
        bool resetDaily = false;
    };
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    CMPBlackBoardData* _Board() const;
    void _Save();
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);

    TInitInfo m_info;
    GameCmd::CConflictRetry m_retry;
};

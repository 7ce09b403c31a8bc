// CLeagueFiller: completes a league up to its definition's number of clubs when it starts. It
// looks for other users free to play a league of the same definition and of similar strength
// (their blackboards and public profiles), can place some of them (the real-players switch of the
// game settings, off by default), and gives every place left to a bot: a random team definition of
// the league's class, a name, a kit and a streak. Bots of one fill never share a team definition or
// a name while the tables have enough of them.
#pragma once

#include "content/LeagueDefs.h"
#include "data/ProfileInfo.h"
#include "system/core/VexaLatentResult.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class CEntityBatchLoads;
class CLeagueData;
class CMPBlackBoardData;
class CSharedProfileData;

class CLeagueFiller
{
public:
    CLeagueFiller();
    ~CLeagueFiller();
    CLeagueFiller(const CLeagueFiller&) = delete;
    CLeagueFiller& operator=(const CLeagueFiller&) = delete;

    // Resolves succeeded when the league is full, its state then 1. The shared failed result
    // (-1) while a fill runs.
    CVexaLatentObject* FillLeague(CLeagueData* league);
    bool IsElegible(const CSharedProfileData* profile) const;
    // Leaves whatever it waits on and drops the candidates; a pending fill fails (-1).
    void End();

    // The candidates of the last fill, parallel lists.
    const std::vector<CMPBlackBoardData*>& GetBlackBoards() const { return m_blackboards; }
    const std::vector<CSharedProfileData*>& GetProfiles() const { return m_profiles; }
    const CVexaLatentResult& GetResult() const { return m_result; }

    // Bot making, also used by tests of the draws.
    int GetBotTeamDefID();
    std::string GetRandomName();
    Profile::TProfileInfo GetRandomProfile();
    static CLeagueDef::TLeagueStrike GetRandomStrike();

    // Tries of one blackboard save before the fill gives it up.
    static const int kMaxSaveTries = 5;

private:
    void FillLeagueData();
    void OnBlackBoardsFound(CVexaLatentObject* latent);
    void LoadBBFromResult(CVexaLatentObject* latent);
    void GetShareDatasFromBB();
    void OnPlayersFound(CVexaLatentObject* latent);
    void FilterDatas();
    void GetRandomDatas();
    void FillWithPlayers();
    void FillWithBots();
    void AddBot();
    void Resolve();
    void SaveLeague();
    void OnSaveLeague(CVexaLatentObject* latent);
    void LoadLeagueData();
    void OnLeagueLoaded(CVexaLatentObject* latent);
    void SaveCurrentBB();
    void OnBBSaved(CVexaLatentObject* latent);
    void _Fail(int code);
    void _ClearCandidates();
    void _Wait(CVexaLatentObject* latent, void (CLeagueFiller::*cb)(CVexaLatentObject*));
    void _Answered() { m_pWaiting = nullptr; }

    int m_saveIndex = 0;
    CLeagueData* m_league = nullptr;
    std::vector<CMPBlackBoardData*> m_blackboards;
    std::vector<CSharedProfileData*> m_profiles;
    std::set<int> m_usedTeams;
    std::set<std::string> m_usedNames;
    CVexaLatentResult m_result;
    CVexaLatentObject* m_pWaiting = nullptr;
    void (CLeagueFiller::*m_waitingCB)(CVexaLatentObject*) = nullptr;
    int m_saveTries = 0;
    std::string m_reloadId;
    // The profile loads of the candidates.
    std::unique_ptr<CEntityBatchLoads> m_batch;
    int m_conflicts = 0;
};

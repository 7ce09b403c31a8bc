// CChampionshipMgr: the city's competitions hub. It owns the league manager (which keeps the UID
// of the league's current match), the challenge manager and the match manager, and prepares the
// match of a championship (handing the prepared match to it), and the duel manager.
// It is also the one place that fetches other players' public data (CChampionshipLookups).
#pragma once

#include "data/MatchData.h"
#include "logic/ChallengeMgr.h"
#include "logic/ChampionshipLookups.h"
#include "logic/DuelMgr.h"
#include "logic/LeagueMgr.h"
#include "logic/MatchMgr.h"
#include "system/core/GameObject.h"
#include "system/core/VexaLatentResult.h"

class CChampionship;
class CChampionshipMgrData;

class CChampionshipMgr : public CGameObject, public CChampionshipLookups
{
public:
    // The game world's city's, or null.
    static CChampionshipMgr* GetInstance();

    CChampionshipMgr() = default;
    ~CChampionshipMgr() override;

    // The data is the city's CChampionshipMgrData; the match manager works over its register.
    bool Init(const TInitInfoBase& info) override;
    // Ends the match manager and the challenge manager, destroys the objects the lookups
    // loaded, then ends the base.
    void End() override;

    CChampionshipMgrData* GetChampionshipMgrData() const;
    CMatchMgr& GetMatchMgr() { return m_matchMgr; }
    CChallengeMgr& GetChallengeMgr() { return m_challengeMgr; }
    CLeagueMgr& GetLeagueMgr() { return m_leagueMgr; }
    CDuelMgr& GetDuelMgr() { return m_duelMgr; }

    // The match manager's prepare; when it succeeds the championship is given its match.
    TVexaLatentResult<CMatch*>* PrepareMatch(CChampionship* championship, bool strategyRevealed);
    // The championship whose prepare is still out, or null.
    CChampionship* GetPreparingChampionship() const { return m_preparing; }
    // A championship being destroyed: its prepare, if still out, gives its match to nobody.
    void ForgetChampionship(const CChampionship* championship)
    {
        if (m_preparing == championship)
            m_preparing = nullptr;
    }

    // The player's league id is set and the league manager's league has its record.
    bool IsPlayerInsideLeague() const;
    const SMatchUID& GetCurrentLeagueMatchUID() const { return m_leagueMgr.GetCurrentMatchUID(); }
    void SetCurrentLeagueMatchUID(const SMatchUID& uid) { m_leagueMgr.SetCurrentMatchUID(uid); }

private:
    void OnMatchPreparedCB(CVexaLatentObject* latent);

    CLeagueMgr m_leagueMgr;
    CChallengeMgr m_challengeMgr;
    CMatchMgr m_matchMgr;
    CDuelMgr m_duelMgr;
    CChampionship* m_preparing = nullptr;
    // The prepare result this manager listens to while it is pending.
    CVexaLatentObject* m_prepareAwaited = nullptr;
};

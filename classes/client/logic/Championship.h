// CChampionship: the run-time base of every competition a match is played in (challenges, event
// challenges, duels, league matches). It holds the two sides of the coming match (team and club
// look of each), is given the match the match manager prepared, hears when it ends and computes
// the match's attendance. The match belongs to the match manager; the championship only listens.
#pragma once

#include "content/ChampionshipDefs.h"
#include "data/ProfileInfo.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <string>

class CChampionshipData;
class CMatch;
class CTeamData;
class CVexaLatentObject;

class CChampionship : public CGameObject
{
public:
    struct TEvents
    {
        TVexaEvent<CChampionship> eOnMatchFinished;
        TVexaEvent<CChampionship> eOnMatchTimedOut;
    };
    // Screens and managers hear here the end of any competition's match.
    static TEvents m_sEvents;

    // What the finished match paid the player. A competition that pays its match with the
    // match's outcome (in the save that stores it) keeps it here; its result screen only shows it.
    struct SMatchPay
    {
        bool given = false;
        int coins = 0;
        int prestige = 0;
        int leaguePoints = 0;
        int membersLost = 0;
        int result = 0; // 0 lost, 1 drawn, 2 won
    };

    // n times a decimal of the design tables, the decimal read to millionths (1.1 is 1.1, not
    // 1.10000002384), rounded up; a negative product rounds towards zero. Clamped to int.
    static int CeilTimesDecimal(int n, float factor);
    // The attendance times the ticket price, rounded up as above; 0 when that is not a positive int.
    static int CoinsForAttendance(int attendance, float price);

    CChampionship() = default;
    // Kept for callers that only need a competition's kind: initialised over the definition.
    explicit CChampionship(const CChampionshipDef* def);
    ~CChampionship() override;

    // No match, attendance not computed.
    bool Init(const TInitInfoBase& info) override;
    void End() override;

    // Null when the definition or data is of another kind.
    const CChampionshipDef* GetChampionshipDef() const;
    CChampionshipData* GetChampionshipData() const;

    // The localisation id of the match's label; empty here.
    virtual std::string GetMatchLabel() const { return std::string(); }
    // min(capacity, trunc(capacity × the data's assistance modifier) + the player's members), with
    // the capacity of the city's first stadium at its level; computed on the first call and kept.
    // 0 (and not kept) while the city has no stadium.
    virtual int GetMatAssistance();
    // Fires match finished with this championship.
    virtual void OnMatchFinishedEventCB(CMatch* match);
    // Fires match timed out with this championship.
    virtual void OnMatchTimeoutEventCB(CMatch* match);

    // Keeps the match and listens to its finished and timed-out events (null drops both).
    void SetMatch(CMatch* match);
    // Null once the match manager destroyed the match (its events let the links go).
    CMatch* GetMatch() const { return m_finishedLink.IsLinked() ? m_match : nullptr; }

    // The sides. The teams are not owned.
    void SetLocalSide(CTeamData* team, const Profile::TProfileInfo& profile);
    void SetVisitorSide(CTeamData* team, const Profile::TProfileInfo& profile);
    const SMatchPay& GetMatchPay() const { return m_pay; }

    CTeamData* GetLocalTeam() const { return m_localTeam; }
    // Before playing: a win with a formation (condition 6) or a strategy (7) asks the team that
    // plays it, the local side, for that definition id; any other condition asks nothing.
    bool LocalTeamMeetsPreCond(int condition, int value) const;
    CTeamData* GetVisitorTeam() const { return m_visitorTeam; }
    const Profile::TProfileInfo& GetLocalProfile() const { return m_localProfile; }
    const Profile::TProfileInfo& GetVisitorProfile() const { return m_visitorProfile; }

protected:
    // Pays the finished match through the challenge reward command, saved at once: the
    // attendance's coins at the player's league's ticket price, the match's prestige and members'
    // anger, the result's experience and, with a challenge record, its stars not yet rewarded.
    // The pay is kept; the command's result, or null when there is no match or no player to pay.
    CVexaLatentObject* PayChallengeMatch(int challengeDataId);
    void SetMatchPay(const SMatchPay& pay) { m_pay = pay; }

private:
    void _Unlink();

    CTeamData* m_localTeam = nullptr;
    Profile::TProfileInfo m_localProfile;
    CTeamData* m_visitorTeam = nullptr;
    Profile::TProfileInfo m_visitorProfile;
    int m_attendance = -1;
    SMatchPay m_pay;
    CMatch* m_match = nullptr;
    TVexaEvent<CMatch>::TLink m_finishedLink;
    TVexaEvent<CMatch>::TLink m_timedOutLink;
};

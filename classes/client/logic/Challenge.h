// CChallenge: the run-time competition of one challenge record. It sets up both sides (the
// player's selected team against the challenge's rival team built from design data), checks the
// pass condition and the three star conditions against the finished match and stores the
// outcome with the finish-challenge command.
#pragma once

#include "logic/Championship.h"

#include <string>

class CChallengeData;
class CChallengeDef;
class CMatch;
class CVexaLatentObject;

class CChallenge : public CChampionship
{
public:
    // What the conditions read of a finished match.
    struct SMatchOutcome
    {
        int localGoals = 0;
        int visitorGoals = 0;
        bool substitutions = false;
        int formationId = -1; // the player's match team's
        int strategyId = -1;
    };
    static SMatchOutcome OutcomeOf(const CMatch& match);

    CChallenge() = default;
    ~CChallenge() override;

    // The data is the challenge record, the definition its challenge definition (taken from
    // the record when not given).
    bool Init(const TInitInfoBase& info) override;
    void End() override;

    const CChallengeDef* GetChallengeDef() const;
    CChallengeData* GetChallengeData() const;

    std::string GetMatchLabel() const override { return "##IDS_GEN_LAB_GHALLENGE##"; }

    // A condition and value on the championship's match (false without one).
    bool CheckCond(int condition, int value) const;
    static bool CheckCond(const SMatchOutcome& outcome, int condition, int value);
    // The definition's pass condition on the match.
    bool IsPast() const;
    // Before playing: the formation (condition 6) or strategy (7) the challenge asks for is the
    // player's selected team's.
    bool CheckPreCond() const;
    // Stars the match earns: 1 when star 1's condition holds, then 2 only when star 2's holds
    // too, then 3 only when star 3's also holds.
    static int CountStars(const SMatchOutcome& outcome, const CChallengeDef& def);

    void UpdateLastStarScore();
    // Before a repeated attempt: the rival team fetched again and its next strategy.
    void RotateStrategy();
    void RefreshLocalInfo();
    void CreateRivalProfileInfo();

    int GetStarsEarned() const { return m_starsEarned; }
    int GetLastStarScore() const { return m_lastStarScore; }
    int GetRotation() const { return m_rotation; }

    // The outcome of the match, stored.
    void OnMatchFinishedEventCB(CMatch* match) override;
    // Counts the stars of a passed match and stores the outcome with the finish command; match
    // finished fires once, when the command has run, whatever its outcome.
    void StoreOutcome(const SMatchOutcome& outcome);

private:
    CTeamData* _FetchRival() const;
    void OnFinishCommandCB(CVexaLatentObject* latent);
    void _DropFinishCommand();

    int m_starsEarned = 0;
    int m_lastStarScore = 0;
    int m_rotation = 0;
    CVexaLatentObject* m_finishAwaited = nullptr;
};

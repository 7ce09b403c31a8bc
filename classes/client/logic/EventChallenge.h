// CEventChallenge: one challenge of a challenge event (definition type 0), played by the event's
// own team against a rival of the definition and scored in stars, which the event record keeps
// through CGameCmdSaveEventChallengeResult (the better result stays).
#pragma once

#include "content/ChampionshipDefs.h"
#include "logic/Championship.h"

#include <string>

class CEventData;
class CMatch;

class CEventChallenge : public CChampionship
{
public:
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        CEventData* eventData = nullptr;
        int challengeIndex = 0;
    };

    CEventChallenge() = default;
    ~CEventChallenge() override;

    // A challenge of the record's entry over a competition kind of its own (type 3); null when
    // the record has no such entry.
    static CEventChallenge* Create(CEventData* eventData, int challengeIndex);

    // Needs a TInitInfo with a record holding that challenge.
    bool Init(const TInitInfoBase& info) override;
    void End() override;

    // The win condition holds on the finished match.
    bool IsPast() const;
    bool CheckCond(int condition, int value) const;
    // The player's selected team has the formation (strategy) a condition 6 (7) asks for.
    bool CheckPreCond() const;
    CEventDef::TLimitedChallenge GetChallengeInfo() const;
    std::string GetCondLbl() const;
    std::string GetStarCondLbl(int star) const;
    // Stars 1, 2, 3 won in order on the outcome.
    static int CountStars(const CEventDef::TLimitedChallenge& challenge, int localGoals, int visitorGoals,
                          bool substitutions, int formationId, int strategyId);

    int GetMatAssistance() override;
    std::string GetMatchLabel() const override { return "##IDS_EV_TAB##"; }
    // The star's reward of the entry: item id (0 none), amount, experience.
    void GetStarReward(int star, int& itemId, int& amount, int& experience) const;
    void UpdateLastStarScore();
    void CreateRivalProfileInfo();
    void OnMatchFinishedEventCB(CMatch* match) override;

    CEventData* GetEventData() const { return m_eventData; }
    // The event of an event challenge; null for every other competition.
    static CEventData* EventOf(const CChampionship* championship);
    int GetChallengeIndex() const { return m_challengeIndex; }
    int GetStarsWon() const { return m_starsWon; }
    int GetLastStars() const { return m_lastStars; }

private:
    CEventChallengeDef m_ownDef;
    CEventData* m_eventData = nullptr;
    int m_challengeIndex = 0;
    int m_attendance = -1;
    int m_starsWon = 0;
    int m_lastStars = 0;
};

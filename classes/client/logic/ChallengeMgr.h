// CChallengeMgr: the challenges at run time, over the player's challenge progress
// (CChallengeMgrData). It owns one CChallenge per challenge record and the rival teams built from design data and their cards, all
// transient and shared: one team per team definition and one card per card definition, so two
// rival teams that line up the same card share one object. Every time a rival team is handed
// out its cards are set back to their definition values and the caller's training factor is
// applied, so the last caller's factor holds for the shared cards.
#pragma once

#include "system/core/GameObject.h"

#include <map>

class CCardData;
class CChallenge;
class CChallengeData;
class CChallengeMgrData;
class CTeamData;

class CChallengeMgr : public CGameObject
{
public:
    CChallengeMgr();
    ~CChallengeMgr() override;

    // The manager alive (the latest constructed one: the championship manager's in the game), or
    // null.
    static CChallengeMgr* GetInstance() { return ms_pInstance; }

    // The data is the challenge progress (may be null: rival teams and cards still work).
    bool Init(const TInitInfoBase& info) override;
    // Destroys the challenges, the rival teams, then the rival cards; then ends the base.
    void End() override;
    // The same destruction without ending.
    void Clear();

    CChallengeMgrData* GetChallengeMgrData() const;

    // The challenge of the record, made and initialised on first request; it becomes the
    // current challenge. Null for a record that is not a challenge's.
    CChallenge* GetChallenge(CChallengeData* record);
    CChallenge* GetCurrentChallenge() const { return m_current; }

    // The rival team of that definition, made on first use, its cards at their definition values
    // plus the training factor (-1 none); null when the id is not a team definition.
    CTeamData* GetTeamDataFormTeamDefID(int teamDefId, int trainingFactor);
    // The transient card of the definition, made on first use; null when the id is not a card
    // definition.
    CCardData* GetCardDataFormDefId(int cardDefId);

    const std::map<int, CTeamData*>& GetRivalTeams() const { return m_teams; }
    const std::map<int, CCardData*>& GetRivalCards() const { return m_cards; }

private:
    std::map<int, CChallenge*> m_challenges;
    CChallenge* m_current = nullptr;
    std::map<int, CCardData*> m_cards;
    std::map<int, CTeamData*> m_teams;
    CChallengeMgr* m_previous = nullptr;
    static CChallengeMgr* ms_pInstance;
};

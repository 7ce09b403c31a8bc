// CMatchMgrData: the register of the player's matches. A match is instanced when it is prepared
// (pending), becomes current when it starts and moves to the played list when it finishes.
// Pending matches are saved; played ones live until the game data ends. A match is prepared and
// played within one run, so a loaded one was interrupted (the game was killed):
// ResolveInterruptedMatches, called when the game loads, counts one that had started as a loss
// (0-1 against the player's side, no reward; its ticket stays spent) and drops one only
// prepared, so none stays pending for ever.
#pragma once

#include "data/MatchData.h"

#include <map>

class CMatchMgrData : public CGameObjectData
{
public:
    typedef std::map<SMatchUID, CMatchData*> TMatches;

    CMatchMgrData() = default;
    ~CMatchMgrData() override;

    bool Init(const TInitInfo& info) override;
    // Destroys every pending and played record.
    void End() override;
    // "nextMatchID", "pendingMatches" in UID order, "curMatchID" when there is a current match.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A pending record that does not load, or whose UID another one already took, is dropped.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    int GenerateNextMatchID() { return m_nextMatchID++; }
    // Sets the record's definition (the match tuning) and match number; the new pending match's
    // UID, unset when the record does not initialise or its UID is taken.
    SMatchUID InstanceNewMatch(CMatchData::TMatchInitInfo& info);
    CMatchData* FindPendingMatch(const SMatchUID& uid) const;
    CMatchData* FindPlayedMatch(const SMatchUID& uid) const;
    // False (and nothing changes) when no pending match has that UID.
    bool StartMatch(const SMatchUID& uid);
    // Nothing without a current match; else it finishes and moves to the played list.
    void FinishMatch(const CMatchData::SMatchResult& result, bool applyExperience);
    // The loaded game's interrupted matches (above); how many there were.
    int ResolveInterruptedMatches();

    CMatchData* GetCurrentMatch() const { return m_current; }
    int GetNextMatchID() const { return m_nextMatchID; }
    const TMatches& GetPendingMatches() const { return m_pending; }
    const TMatches& GetPlayedMatches() const { return m_played; }

private:
    void _DeleteMatches();

    int m_nextMatchID = 0;
    TMatches m_played;
    TMatches m_pending;
    CMatchData* m_current = nullptr;
};

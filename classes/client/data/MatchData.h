// CMatchData: the record of one match of the player: which two teams meet (not owned; they belong
// to the player's data or to whoever built the rival), under which id, in which state and with
// which result. SMatchUID is the match's id; the register of the player's matches is
// CMatchMgrData.
#pragma once

#include "data/GameObjectData.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CTeamData;

// Local user id, match number, visitor user id; text form "local:number:visitor".
struct SMatchUID
{
    int localUserID = -1;
    int matchNumber = -1;
    int visitorUserID = -1;

    SMatchUID() = default;
    SMatchUID(int local, int number, int visitor) : localUserID(local), matchNumber(number), visitorUserID(visitor)
    {
    }

    std::string ToString() const;
    // The first three ':'-separated parts as integers; {-1, -1, -1} when the text has fewer
    // than three parts or one of them is not an integer.
    static SMatchUID FromString(const std::string& text);
    bool IsSet() const { return localUserID != -1 && matchNumber != -1; }

    bool operator<(const SMatchUID& other) const;
    bool operator==(const SMatchUID& other) const
    {
        return localUserID == other.localUserID && matchNumber == other.matchNumber &&
               visitorUserID == other.visitorUserID;
    }
    bool operator!=(const SMatchUID& other) const { return !(*this == other); }
};

class CMatchData : public CGameObjectData
{
public:
    enum EState
    {
        eStateNone = -1,
        eStatePrepared = 0,
        eStateStarted = 1,
        eStateFinished = 2
    };

    struct SMatchResult
    {
        int prestige = 0;
        int reserved1 = 0;
        int reserved2 = 0;
        // Card data id → energy spent in the match.
        std::map<int, float> fatigue;
        // Card data id → match experience.
        std::map<int, int> experience;
        int localGoals = 0;
        int visitorGoals = 0;

        // Only the goals are stored: {"local", "visitor"}.
        void SaveToJSON(CDataSnapshot::CObjectItemHandler& handler) const;
        void LoadFromJSON(const CDataSnapshot::CObjectItemHandler& handler);
    };

    // What a match needs to be played again exactly: the randomizer's state when it started and
    // the counters the match events carry from one match to the next (the result-text usage and
    // the events since the last critical). Kept by the match when it starts; not saved.
    struct SReplayState
    {
        bool kept = false;
        uint32_t randomState = 0;
        int eventsSinceCritical = 0;
        // The use counts by text id, in id order: a flat copy, since every match keeps one.
        std::vector<std::pair<std::string, int>> textUsage;
    };

    struct TMatchInitInfo : public CGameObjectData::TInitInfo
    {
        int matchNumber = 0;
        CTeamData* localTeam = nullptr;
        CTeamData* visitorTeam = nullptr;
    };

    CMatchData() = default;
    // A record outside any register, for a match played straight from two teams.
    CMatchData(CTeamData* home, CTeamData* rival) : m_local(home), m_visitor(rival) {}
    ~CMatchData() override;

    // UID {local team's user id, match number, visitor team's user id}; state prepared.
    bool Init(const TInitInfo& info) override;
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Teams are looked up under the owner being loaded; one not found stays null.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    virtual void StartMatch() { m_state = eStateStarted; }
    // Keeps the result; the fatigue (and with applyExperience the experience) reaches the cards
    // only when the local team belongs to the logged-in user.
    virtual void FinishMatch(const SMatchResult& result, bool applyExperience);

    const SMatchUID& GetMatchUID() const { return m_uid; }
    int GetState() const { return m_state; }
    const SMatchResult& GetResult() const { return m_result; }
    const SReplayState& GetReplayState() const { return m_replay; }
    void SetReplayState(SReplayState state) { m_replay = std::move(state); }
    CTeamData* GetLocalTeamData() const { return m_local; }
    CTeamData* GetVisitorTeamData() const { return m_visitor; }
    // The simulation's names: home is the local team, rival the visitor.
    CTeamData* GetHomeTeamData() const { return m_local; }
    CTeamData* GetRivalTeamData() const { return m_visitor; }
    void SetTeams(CTeamData* home, CTeamData* rival)
    {
        m_local = home;
        m_visitor = rival;
    }

private:
    SMatchUID m_uid;
    int m_state = eStateNone;
    SMatchResult m_result;
    SReplayState m_replay;
    CTeamData* m_local = nullptr;
    CTeamData* m_visitor = nullptr;
};

// The records the player publishes beside the public profile: the published team, the
// multiplayer blackboard and the ranking entry. Only what the data manager's load and save
// chains use so far: the entity id, the universe, the changed mark, and the blackboard's
// association id and completed sponsor invitations.
#pragma once

#include "data/GameObjectData.h"

#include <string>

class CPlayerSharedRecord : public CGameObjectData
{
public:
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    const std::string& GetUniverse() const { return m_universe; }
    // Marks the record changed, so the next server save sends it.
    void ChangeUniverse(const std::string& universe)
    {
        m_universe = universe;
        m_changed = true;
    }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

protected:
    std::string m_id;
    std::string m_universe;
    bool m_changed = false;
};

class CTeamData;

// The published team. So far it keeps the team it publishes (not owned) and the energy
// information the player's data gives it; writing them out comes with the published records.
class CSharedTeamData : public CPlayerSharedRecord
{
public:
    ~CSharedTeamData() override { End(); }
    const char* GetStorageKey() const override { return "SHARED_TEAM"; }

    void UpdateTeamData(const CTeamData* team)
    {
        m_team = team;
        m_changed = true;
    }
    void UpdateEnergyInfo(int lastEnergyTS, float energyRate)
    {
        m_lastEnergyTS = lastEnergyTS;
        m_energyRate = energyRate;
        m_changed = true;
    }
    const CTeamData* GetTeam() const { return m_team; }
    int GetLastEnergyTS() const { return m_lastEnergyTS; }
    float GetEnergyRate() const { return m_energyRate; }

private:
    const CTeamData* m_team = nullptr;
    int m_lastEnergyTS = 0;
    float m_energyRate = 0.0f;
};

// The player's ranking entry: league and popularity points, renewed in expiry on every update.
class CRankingEntity : public CPlayerSharedRecord
{
public:
    ~CRankingEntity() override { End(); }
    const char* GetStorageKey() const override { return "RANKING_ENTITY"; }
    // Base keys, "id", "universe", then "expireAt", "leaguePoints", "popularityPoints".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    void UpdateLeaguePoints(int points);
    void UpdatePopularity(int points);
    // expireAt = now × 1000 + the player definition's "rankingDuration".
    void UpdateExpirationTS();

    int GetLeaguePoints() const { return m_leaguePoints; }
    int GetPopularityPoints() const { return m_popularityPoints; }
    double GetExpireAt() const { return m_expireAt; }

private:
    int m_leaguePoints = 0;
    int m_popularityPoints = 0;
    double m_expireAt = 0;
};

class CMPBlackBoardData : public CPlayerSharedRecord
{
public:
    // A shared entity record: another object may take its registry entry without error.
    CMPBlackBoardData() { m_sharedCopy = true; }
    ~CMPBlackBoardData() override { End(); }
    const char* GetStorageKey() const override { return "MP_BLACKBOARD"; }
    // Every player writes into it (invitations, reports).
    bool IsWritableByOthers() const override { return true; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const std::string& GetAssocID() const { return m_assocID; }
    void SetAssocID(const std::string& id) { m_assocID = id; }
    int GetSponsorInvitations() const { return m_sponsorInvitations; }
    void SetSponsorInvitations(int n) { m_sponsorInvitations = n; }
    // Refreshes the fields the blackboard copies from the player's data (the universe so far).
    void UpdateInfo(const std::string& universe) { m_universe = universe; }

    // The blackboard is a versioned entity: every save sends the version it last had from the
    // backend. A new one starts at the backend's first version, 1.
    void UpdateVersionNumber(int version) override { m_version = version; }
    int GetVersion() const { return m_version; }

private:
    std::string m_assocID;
    int m_sponsorInvitations = 0;
    int m_version = 1;
};

// The chat room record the chat commands set on the data manager; nothing of its own yet.
class CChatData : public CGameObjectData
{
public:
    ~CChatData() override { End(); }
    const char* GetStorageKey() const override { return "CHAT_DATA"; }
};

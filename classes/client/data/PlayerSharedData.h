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

class CSharedTeamData : public CPlayerSharedRecord
{
public:
    ~CSharedTeamData() override { End(); }
    const char* GetStorageKey() const override { return "SHARED_TEAM"; }
};

class CRankingEntity : public CPlayerSharedRecord
{
public:
    ~CRankingEntity() override { End(); }
    const char* GetStorageKey() const override { return "RANKING_ENTITY"; }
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

// CAssociationRequestData: a player's request to join an association ("associationRequest").
// The applicant creates it; the association's administrators load the requests and accept or
// reject them; the backend drops it at its expiry.
#pragma once

#include "data/GameObjectData.h"

#include <string>

class CAssociationRequestData : public CGameObjectData
{
public:
    static constexpr const char* kEntityType = "associationRequest";

    struct TARDInitInfo : public CGameObjectData::TInitInfo
    {
        std::string assocID;
    };

    CAssociationRequestData() = default;
    ~CAssociationRequestData() override { End(); }

    const char* GetStorageKey() const override { return "AssociationRequestData"; }
    // The logged user applies to the association of a TARDInitInfo; the request expires after
    // the game setting "associationRequestLifetime".
    bool Init(const TInitInfo& info) override;
    // Base keys, "universe", "assocID", "userID", "userDataID", "expireAt" (milliseconds).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // "id" is read here only; every member read defensively.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    const std::string& GetUniverse() const { return m_universe; }
    const std::string& GetUserID() const { return m_userID; }
    const std::string& GetUserDataID() const { return m_userDataID; }
    const std::string& GetAssocID() const { return m_assocID; }
    double GetExpireAt() const { return m_expireAt; }

private:
    std::string m_universe;
    std::string m_id;
    std::string m_userID;
    std::string m_userDataID;
    std::string m_assocID;
    double m_expireAt = 0;
};

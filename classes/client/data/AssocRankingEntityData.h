// CAssocRankingEntityData: an association's row in the association ranking
// ("assocRankigEntityData", spelled so), stored under the association's id: its name, universe,
// prestige (the ranking's order) and badge. The members' clients create and save it.
#pragma once

#include "data/ProfileInfo.h"
#include "data/SharedEntityData.h"

#include <string>
#include <vector>

class CAssocRankingEntityData : public CSharedEntityData
{
public:
    static constexpr const char* kEntityType = "assocRankigEntityData";

    struct TARDInitInfo : public CSharedEntityData::TEntityInitInfo
    {
        std::string name;
        int prestige = 0;
        std::vector<Profile::TProfileItem> shield;
    };

    CAssocRankingEntityData() = default;
    ~CAssocRankingEntityData() override { End(); }

    const char* GetEntityType() const override { return kEntityType; }
    // Any other record than a TARDInitInfo is a programming error.
    bool Init(const TInitInfo& info) override;
    // Base keys, "universe", "name", "prestige", "shield" (texts).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // The row of the player's association takes its current badge and a renewed expiry.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Expiry: now (ms) + the player definition's "rankingDuration".
    void UpdateExpireTS();
    void SetPrestige(int prestige) { m_prestige = prestige; }

    const std::string& GetName() const { return m_name; }
    const std::string& GetUniverse() const { return m_universe; }
    int GetPrestige() const { return m_prestige; }
    const std::vector<Profile::TProfileItem>& GetShield() const { return m_shield; }

private:
    std::string m_name;
    std::string m_universe;
    int m_prestige = 0;
    std::vector<Profile::TProfileItem> m_shield;
};

// CFavoriteTeamData: one real football team's shared record (entity "favTeamData"), with its
// club profile and the number of players who chose it as their favourite.
#pragma once

#include "data/ProfileInfo.h"
#include "data/SharedEntityData.h"

#include <string>

class CFavoriteTeamData : public CSharedEntityData
{
public:
    struct FTInitInfo : public CSharedEntityData::TEntityInitInfo
    {
        std::string teamName;
        Profile::TProfileInfo profile;
    };

    ~CFavoriteTeamData() override { End(); }

    const char* GetEntityType() const override { return "favTeamData"; }
    const char* GetStorageKey() const override { return "FAVTEAM_DATA"; }
    // The profile of the init record, no fans, the team id made from the name.
    bool Init(const TInitInfo& info) override;
    // Base keys, "teamId", "fans", "profile".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // "teamId" (empty), "fans" (1), "profile".
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    void UpdateFans(int n) { m_fans += n; }
    // The name in lower case without white space.
    static std::string GetIdFromTeamName(const std::string& name);

    const Profile::TProfileInfo& GetProfile() const { return m_profile; }
    int GetFans() const { return m_fans; }
    const std::string& GetTeamId() const { return m_teamId; }

private:
    Profile::TProfileInfo m_profile;
    int m_fans = 0;
    std::string m_teamId;
};

// The public profile other players read (entity "sharedProfile", stored under the player's main
// data id): nick, favourite team, sponsor code, the club's look and the numbers searches and
// rankings show. Made from the player's data by Init; copies of other players' profiles are
// read strictly (a missing or ill-typed member takes its default, a record that is not an
// object fails and changes nothing).
#pragma once

#include "data/GameObjectData.h"
#include "data/ProfileInfo.h"

#include <string>

class CSharedProfileData : public CGameObjectData
{
public:
    CSharedProfileData();
    ~CSharedProfileData() override;

    // Copies the player's nick, universe, user, numbers, club profile and favourite team.
    bool Init(const TInitInfo& info) override;

    const char* GetStorageKey() const override { return "PROFILE_DATA"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    const std::string& GetUniverse() const { return m_universe; }
    const std::string& GetNick() const { return m_nick; }
    const std::string& GetUserID() const { return m_userID; }
    const std::string& GetFavTeamName() const { return m_favTeamName; }
    const std::string& GetFavTeamId() const { return m_favTeamId; }
    const std::string& GetSponsorCode() const { return m_sCode; }
    const Profile::TProfileInfo& GetProfileInfo() const { return m_profile; }
    // A club profile was read or set.
    bool HasProfile() const { return m_hasProfile; }
    int GetLeaguePoints() const { return m_leaguePoints; }
    int GetLastLeagueTime() const { return m_lastLeagueTime; }
    int GetPrestige() const { return m_prestige; }
    int GetMembers() const { return m_members; }
    int GetLevel() const { return m_level; }
    int GetLeagueDefID() const { return m_leagueDefID; }
    int GetNumCards() const { return m_numCards; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // Each sets its field and marks the profile changed.
    void UpdateNumCards(int n) { _Set(m_numCards, n); }
    void UpdateLeaguePoints(int n) { _Set(m_leaguePoints, n); }
    void UpdateLastLeagueStarted(int time) { _Set(m_lastLeagueTime, time); }
    void UpdatePrestige(int n) { _Set(m_prestige, n); }
    void UpdateMembers(int n) { _Set(m_members, n); }
    void UpdateLevel(int n) { _Set(m_level, n); }
    void UpdateLeagueDefID(int id) { _Set(m_leagueDefID, id); }
    void UpdateSponsorCode();
    void UpdateNick(const std::string& nick);
    void ChangeUniverse(const std::string& universe);
    // Sets the name and the id made from it (CFavoriteTeamData::GetIdFromTeamName).
    void ChangeFavTeamName(const std::string& name);
    void UpdateProfile(const Profile::TProfileInfo& profile);
    // members × the player definition's "popularityMembersMult" + prestige.
    int CalcPopularity() const;

private:
    void _Clear();
    void _Set(int& field, int value)
    {
        field = value;
        m_changed = true;
    }

    std::string m_id;
    std::string m_universe;
    std::string m_nick;
    std::string m_userID;
    std::string m_favTeamName;
    std::string m_favTeamId;
    std::string m_sCode;
    Profile::TProfileInfo m_profile;
    bool m_hasProfile = false;
    int m_leaguePoints = 0;
    int m_lastLeagueTime = 0;
    int m_prestige = 0;
    int m_members = 0;
    int m_level = 0;
    int m_leagueDefID = 0;
    int m_numCards = 0;
    bool m_changed = false;
};

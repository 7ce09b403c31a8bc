// CAssociationData: an association ("association"), a club of players of one universe. Every
// member's client loads it, changes it and saves it back, the entity version guarding against
// concurrent writers. Members, administrators and the president are data of the record: every
// member is in the members map, the administrators (the president among them) in the admins map,
// each mapping a user id to that user's main-data id. The pending join requests addressed to it
// are held in memory only, loaded on demand.
#pragma once

#include "data/ProfileInfo.h"
#include "data/SharedEntityData.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <string>
#include <vector>

class CAssociationRequestData;

class CAssociationData : public CSharedEntityData
{
public:
    static constexpr const char* kEntityType = "association";
    typedef std::map<std::string, std::string> TMembers;

    struct TADInitInfo : public CSharedEntityData::TEntityInitInfo
    {
        std::string name;
        std::string motto;
        std::vector<Profile::TProfileItem> shield;
    };

    CAssociationData() = default;
    ~CAssociationData() override;

    const char* GetEntityType() const override { return kEntityType; }
    // Expects a TADInitInfo: the logged user founds it, its only member, administrator and
    // president; "name" the typed name in lower case, "randomIndex" drawn from 0 to 20.
    bool Init(const TInitInfo& info) override;
    // Deletes the pending requests.
    void End() override;
    // Base keys, "open", "universe", "name", "originalName", "motto", "president", "randomIndex",
    // "rankingPos", "prestige", "prestigeUpdateTS", "shield" (texts), "members" and "admins"
    // (lists of [user id, main-data id] in key order).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Every member read defensively; a missing "randomIndex" is drawn from 0 to 5; an element of
    // "members" or "admins" that is not a pair of texts is skipped.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // A new record (record, the caller's) loading the entity under "TRANSIENT"; the record must
    // live until the result answered.
    static CVexaLatentObject* LoadAssoc(const char* id, CAssociationData*& record);
    // The universe a stored record belongs to: with "universeFussion" on, every universe but
    // "qa00" is "international00".
    static std::string UniverseRule(const std::string& stored);
    // Fills this record from the association of that name (matched as JSON text); -1 for any
    // failure.
    CVexaLatentObject* DoLoadAssocByName(const char* name);
    // The join requests addressed to it; a 204 answer is an empty list. changeEvent fires.
    CVexaLatentObject* LoadRequests();
    void ClearRequests();
    // Deletes the pending request of that entity id and fires changeEvent (nothing when absent).
    void RemoveRequest(const std::string& requestId);
    // Read, write and admin "ALL" on the entity; -1 for any failure.
    CVexaLatentObject* UpdatePermissions();

    bool IsMember(const std::string& userId) const { return m_members.count(userId) != 0; }
    bool IsAdmin(const std::string& userId) const { return m_admins.count(userId) != 0; }
    bool IsPresident(const std::string& userId) const { return !userId.empty() && userId == m_president; }
    // The user becomes president and an administrator with that main-data id.
    void SetPresident(const std::string& userId, const std::string& mainDataId);
    // The first other administrator in key order, else the first other member, becomes
    // president; the former president stays an administrator. False when nobody is left.
    bool DegradePresident();
    // True when the member removed was the president or an administrator.
    bool RemoveMember(const std::string& userId);
    void AddMember(const std::string& userId, const std::string& mainDataId);
    void AddAdmin(const std::string& userId, const std::string& mainDataId);
    void RemoveAdmin(const std::string& userId);
    void UpdatePopularity(int prestige);
    void SetMotto(const std::string& motto);
    void SetBadgeItems(const std::vector<Profile::TProfileItem>& shield);
    void SetRankingPos(int pos) { m_rankingPos = pos; }

    bool IsOpen() const { return m_open; }
    int GetRandomIndex() const { return m_randomIndex; }
    int GetRankingPos() const { return m_rankingPos; }
    int GetPrestige() const { return m_prestige; }
    int GetPrestigeUpdateTS() const { return m_prestigeUpdateTS; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetOriginalName() const { return m_originalName; }
    const std::string& GetMotto() const { return m_motto; }
    const std::string& GetUniverse() const { return m_universe; }
    const std::vector<Profile::TProfileItem>& GetShield() const { return m_shield; }
    const TMembers& GetMembers() const { return m_members; }
    const TMembers& GetAdmins() const { return m_admins; }
    const std::string& GetPresident() const { return m_president; }
    const std::vector<CAssociationRequestData*>& GetRequests() const { return m_requests; }
    // The main-data id of a member, empty for none.
    std::string GetMemberDataID(const std::string& userId) const;

    // The design's "maxMembers" and "maxAdmins".
    static int MaxMembers();
    static int MaxAdmins();
    // The shield as its compact texts, and back (a text that does not parse leaves its default).
    static cJSON* ShieldToJSON(const std::vector<Profile::TProfileItem>& shield);
    static void ShieldFromJSON(const cJSON* array, std::vector<Profile::TProfileItem>& shield);

    // Fired with the record when the request list was reloaded or a request removed.
    TVexaEvent<const CGameObjectData> changeEvent;

private:
    void _UpdateOpen();
    void OnRequestsCB(CVexaLatentObject* result);
    void OnByNameCB(CVexaLatentObject* result);
    void OnPermissionsCB(CVexaLatentObject* result);

    bool m_open = true;
    int m_randomIndex = 0;
    int m_rankingPos = 0;
    int m_prestige = 0;
    int m_prestigeUpdateTS = 0;
    std::string m_name;
    std::string m_originalName;
    std::string m_motto;
    std::string m_universe;
    std::vector<Profile::TProfileItem> m_shield;
    TMembers m_members;
    TMembers m_admins;
    std::vector<CAssociationRequestData*> m_requests;
    std::string m_president;
    CVexaLatentResult m_permissionsResult;
    CVexaLatentResult m_requestsResult;
    TVexaLatentResult<CSharedEntityData*> m_byNameResult;
    CVexaLatentObject* m_pRequestsPending = nullptr;
    CVexaLatentObject* m_pByNamePending = nullptr;
    CVexaLatentObject* m_pPermissionsPending = nullptr;
};

// The records the player publishes beside the public profile: the published team, the
// multiplayer blackboard and the ranking entry, each stored under the player's main data id and
// sent to the backend when its changed mark is set. Copies of other players' records are read
// defensively: a member that is missing or of another kind takes its default.
#pragma once

#include "data/GameObjectData.h"

#include <string>
#include <vector>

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

class CCardData;
class CLeagueData;
class CTeamData;

// The published team: the player's selected team (not owned) and its energy information, written
// as the team's name, tactics, line-up, bench and modifiers. A loaded copy of another player's
// team rebuilds the team and its cards (owned, transient).
class CSharedTeamData : public CPlayerSharedRecord
{
public:
    CSharedTeamData() { m_sharedCopy = true; }
    ~CSharedTeamData() override { End(); }
    const char* GetStorageKey() const override { return "SHARED_TEAM"; }
    // The player's selected team and energy information.
    bool Init(const TInitInfo& info) override;
    // Deletes the rebuilt team and cards, forgets the team.
    void End() override;
    // Base keys, "id", "teamName", "formation", "strategy", "lastEnergyTS", "energyRate", then
    // "linedUp" and "bench" ([slot, card snapshot]) and "modifiers" ([duration, start, id]).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Rebuilds a transient team: cards gain the energy regained since "lastEnergyTS"; a card
    // definition read once (line-up first) is skipped after. A record that is not an object
    // fails and changes nothing.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // The team becomes the argument; at the duel level the blackboard takes its quality.
    void UpdateTeamData(const CTeamData* team);
    void UpdateEnergyInfo(int lastEnergyTS, float energyRate)
    {
        m_lastEnergyTS = lastEnergyTS;
        m_energyRate = energyRate;
        m_changed = true;
    }
    const CTeamData* GetTeam() const { return m_team; }
    const std::vector<CCardData*>& GetCards() const { return m_cards; }
    int GetLastEnergyTS() const { return m_lastEnergyTS; }
    float GetEnergyRate() const { return m_energyRate; }

    // The sum of the team's quality (without power-ups, without the bench), or 0.
    static int PublishedQuality(const CTeamData* team);

private:
    void _DeleteRebuilt();

    const CTeamData* m_team = nullptr;
    // Made by a load (owned).
    CTeamData* m_ownTeam = nullptr;
    std::vector<CCardData*> m_cards;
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

// The multiplayer blackboard: what searches filter on (universe, team quality, league,
// language) and what other players write (sponsor invitations, duel reports). Every update
// marks it changed.
class CMPBlackBoardData : public CPlayerSharedRecord
{
public:
    // Team quality for duel searches never goes below this.
    static const int kMinDuelTeamQuality = 150;

    // A shared entity record: another object may take its registry entry without error.
    CMPBlackBoardData() { m_sharedCopy = true; }
    ~CMPBlackBoardData() override { End(); }
    const char* GetStorageKey() const override { return "mpBlackBoard"; }
    const char* GetEntityType() const { return "mpBlackBoard"; }
    // Every player writes into it (invitations, reports).
    bool IsWritableByOthers() const override { return true; }
    // From the main data, the user, the player's data and the association state; quality 0
    // below "minDuelsLvl".
    bool Init(const TInitInfo& info) override;
    // Base keys, "version", "id", then "userId", "universe", "association", "assocName",
    // "quality", "dayReports", "activeShield", "randomIndex", "expireAt", "language",
    // "leagueId", "leagueDate", and "sponsorInv" when above 0.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Each key read defensively; "sponsorInv" capped at "sponsorInvitations", a missing
    // "expireAt" renewed. A record that is not an object fails and changes nothing.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Refreshes universe, association, quality (at the duel level), expiry and language.
    void UpdateInfo();
    // The universe given (the data manager's), then as UpdateInfo.
    void UpdateInfo(const std::string& universe);
    // The larger of q and 150.
    void UpdateQuality(int q);
    void UpdateLanguage(int language);
    void CompleteSponsorInvitation(int n);
    void ResetDuelDayReports();
    // One more duel report received today.
    void AddDuelDayReport();
    void UpdateShieldTS(int ts);
    // Only a league still taking players (state 0) is noted; the expiry is renewed anyway.
    void SetLeague(const std::string& leagueId, int leagueState, int leagueStart);
    // The same for a league record; null only renews the expiry.
    void SetLeague(const CLeagueData* league);
    void SetAssocInfo(const std::string& id, const std::string& name);
    // Now (ms) + the game setting "blackBoardExpiration".
    void RenewExpiration();

    const std::string& GetUserId() const { return m_userId; }
    const std::string& GetAssocID() const { return m_association; }
    void SetAssocID(const std::string& id) { m_association = id; }
    const std::string& GetAssocName() const { return m_assocName; }
    int GetQuality() const { return m_quality; }
    int GetActiveShield() const { return m_activeShield; }
    int GetDayReports() const { return m_dayReports; }
    int GetRandomIndex() const { return m_randomIndex; }
    int GetSponsorInvitations() const { return m_sponsorInv; }
    void SetSponsorInvitations(int n) { m_sponsorInv = n; }
    double GetExpireAt() const { return m_expireAt; }
    int GetLanguage() const { return m_language; }
    const std::string& GetLeagueId() const { return m_leagueId; }
    int GetLeagueDate() const { return m_leagueDate; }

    // The blackboard is a versioned entity: every save sends the version it last had from the
    // backend. A new one starts at the backend's first version, 1.
    void UpdateVersionNumber(int version) override { m_version = version; }
    int GetVersion() const { return m_version; }

private:
    void _UpdateQualityFromTeam();

    std::string m_userId;
    std::string m_association;
    std::string m_assocName;
    int m_quality = 0;
    int m_activeShield = 0;
    int m_dayReports = 0;
    int m_randomIndex = 0;
    int m_sponsorInv = 0;
    double m_expireAt = 0;
    int m_language = 0;
    std::string m_leagueId;
    int m_leagueDate = 0;
    int m_version = 1;
};



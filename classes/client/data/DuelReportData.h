// CDuelReportData: the report of a duel ("duelReport" on the server, kept on the device under
// "duelReports"): both sides' line-up summaries, the result, the time and the rival's rewards.
// The "local" side is the attacker who wrote it, the "visitor" the attacked player. Reports come
// from other players: every member is read defensively.
#pragma once

#include "data/GameObjectData.h"
#include "data/ProfileInfo.h"

#include <map>
#include <string>

class CDuelDef;
class CTeamData;

// The "rewards" member of duels and reports: an array of [item id, amount].
namespace DuelRewards
{
void Save(CDataSnapshot::CObjectItemHandler& handler, const std::map<int, int>& rewards);
// Pairs that are not two numbers are skipped.
void Load(const CDataSnapshot::CObjectItemHandler& handler, std::map<int, int>& rewards);
} // namespace DuelRewards

class CDuelReportData : public CGameObjectData
{
public:
    static constexpr int kItemCoins = 100;
    static constexpr int kItemPrestige = 106;
    static constexpr const char* kEntityType = "duelReport";
    // What a collected report may pay at most: coins 0..kMaxCoins, prestige within +-kMaxPrestige.
    static constexpr int kMaxCoins = 25000;
    static constexpr int kMaxPrestige = 25000;

    struct TDuelPlayer
    {
        int qDef = 0;
        int qMid = 0;
        int qAtk = 0;
        std::string formation;
        std::string strategy;
        int strategyType = -1;

        cJSON* SaveToJSON() const;
        void LoadFromJSON(const cJSON* object);
        // The team's line qualities (without power-ups, with the bench), formation and strategy
        // ("?????" for a team with a tactic shield).
        static TDuelPlayer OfTeam(const CTeamData* team, bool withoutPowerUps, bool withBench, bool hideShielded);
    };

    struct TDRDInitInfo : public CGameObjectData::TInitInfo
    {
        TDuelPlayer visitorPlayer;
        int localResult = -1;
        int visitorResult = -1;
        int duelTS = -1;
        std::string visitorId;
    };

    ~CDuelReportData() override { CDuelReportData::End(); }
    const char* GetStorageKey() const override { return "DuelReportData"; }

    // The local side from the player's shared profile and selected team, the rest from the info.
    bool Init(const TInitInfo& info) override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Every member defensively; results and time -1 when missing, an "expireAt" of 0 is the
    // dead time. A record that is not an object fails.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    void AddReward(int itemId, int amount) { m_rewards[itemId] = amount; }
    // Duel time + the game setting "duelsMaxLifeTime".
    int GetDeadTS() const;
    const CDuelDef* GetDuelDef() const;

    // The report is about the player (its "visitorID") and its creator on the backend is the
    // attacker it names ("localID"): only such a report pays anything.
    bool IsAddressedTo(const std::string& userId) const;
    // The creator the backend keeps ("userID"); empty for a report made here.
    const std::string& GetCreatorId() const { return m_creatorId; }
    // The rewards a collection may pay: coins clamped to 0..kMaxCoins, prestige to
    // +-kMaxPrestige, nothing else.
    std::map<int, int> GetPayableRewards() const;

    bool IsCollected() const { return m_collected; }
    void SetCollected(bool collected) { m_collected = collected; }
    bool IsRevenged() const { return m_revenged; }
    void SetRevenged(bool revenged) { m_revenged = revenged; }
    double GetExpireAt() const { return m_expireAt; }
    int GetDuelTS() const { return m_duelTS; }
    int GetLocalResult() const { return m_localResult; }
    int GetVisitorResult() const { return m_visitorResult; }
    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    const std::string& GetLocalId() const { return m_localId; }
    const std::string& GetLocalDataId() const { return m_localDataId; }
    const std::string& GetLocalNick() const { return m_localNick; }
    const TDuelPlayer& GetLocalPlayer() const { return m_localPlayer; }
    const Profile::TProfileInfo& GetLocalProfile() const { return m_localProfile; }
    const std::string& GetVisitorId() const { return m_visitorId; }
    const TDuelPlayer& GetVisitorPlayer() const { return m_visitorPlayer; }
    const std::map<int, int>& GetRewards() const { return m_rewards; }

private:
    void _Clear();

    bool m_collected = false;
    bool m_revenged = false;
    double m_expireAt = 0;
    int m_duelTS = -1;
    int m_localResult = -1;
    int m_visitorResult = -1;
    std::string m_id;
    std::string m_localId;
    std::string m_localDataId;
    std::string m_localNick;
    TDuelPlayer m_localPlayer;
    Profile::TProfileInfo m_localProfile;
    std::string m_visitorId;
    TDuelPlayer m_visitorPlayer;
    std::map<int, int> m_rewards;
    std::string m_creatorId;
};

// CDuelMgrData: the player's duel state, kept by the championship data under "duelMgr": the
// current duel, the pending offers by rival, today's count and the count per rival, and the duel
// reports (kept apart, in the key-value store under "duelReports").
#pragma once

#include "data/DuelData.h"
#include "data/DuelReportData.h"
#include "system/core/VexaEvent.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class CDuelMgrData : public CGameObjectData
{
public:
    // Each fired with the duel record.
    struct TEvents
    {
        TVexaEvent<CGameObjectData const> eOnDuelUpdated;
        TVexaEvent<CGameObjectData const> eOnDuelRemoved;
        TVexaEvent<CGameObjectData const> eOnDuelStarted;
        TVexaEvent<CGameObjectData const> eOnDuelFinished;
    };
    static TEvents ms_events;
    static constexpr const char* kReportsKey = "duelReports";

    ~CDuelMgrData() override { CDuelMgrData::End(); }
    // The player's: the city's championship data's, or null.
    static CDuelMgrData* GetPlayers();

    bool Init(const TInitInfo& info) override;
    // Deletes every duel and report.
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // The pending duel against the info's rival, made or updated.
    CDuelData* InstanceNewDuel(const CDuelData::TDDInitInfo& info);
    // The player's duel of that data id becomes the current one, counted for its rival and the
    // day. False when the id names no pending duel of the player.
    bool StartDuel(int duelDataId);
    void FinishDuel();
    // Deletes the current duel and every pending one, each announced first.
    void CollectDuel();
    void ResetDailyDuels();

    CDuelData* GetCurrentDuel() const { return m_current; }
    CDuelData* FindPendingDuelByRival(const std::string& rivalUserId) const;
    int GetNumDuelsPlayed(const std::string& rivalUserId) const;
    int GetNumDuelsPlayedToday() const { return m_playedToday; }
    const std::map<std::string, CDuelData*>& GetPendingDuels() const { return m_pending; }

    // Reports (owned).
    CDuelReportData* GetDuelReport(size_t index) const { return index < m_reports.size() ? m_reports[index] : nullptr; }
    size_t GetNumDuelReports() const { return m_reports.size(); }
    CDuelReportData* FindDuelReportByID(int dataId) const;
    CDuelReportData* FindDuelReportByRival(const std::string& visitorId) const;
    // A report of that server id, or null.
    CDuelReportData* FindDuelReportByEntityId(const std::string& id) const;
    std::vector<CDuelReportData*> GetPendingDuelReports() const;
    void RemoveDuelReport(int dataId);
    // Takes the report; a report of a server id already held replaces nothing and is deleted
    // (false).
    bool AddDuelReportFront(CDuelReportData* report);
    void AddDuelReportBack(CDuelReportData* report);

    // {"duelReports": [...]} under "duelReports" in the key-value store, then the store file.
    bool SaveDuelsInStorage() const;
    // Reads the stored reports; one whose dead time is not after now is dropped. An unreadable
    // text loads nothing.
    void LoadDuelsInStorage();
    // The same from a text (also for the tests); the number of reports kept.
    int LoadDuelsFromText(const std::string& text, int now);

private:
    void _DeleteAll();

    std::deque<CDuelReportData*> m_reports;
    std::map<std::string, CDuelData*> m_pending;
    std::map<std::string, int> m_playedPerRival;
    int m_playedToday = 0;
    CDuelData* m_current = nullptr;
};

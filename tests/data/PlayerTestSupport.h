// What the player-data tests share: the data manager on a logged-in user (DataTest) with a small
// design table set of our own (tests/fixtures/data/player), a seeded randomizer, a clock the test
// moves, the player's data of a new game, and recorders of the analytics records and of the
// player's events.
#pragma once

#include "DataTestSupport.h"

#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/GameRandomizer.h"
#include "support/LogCapture.h"
#include "support/TablesContent.h"
#include "system/MetricsMgr.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace datatest
{
// Every record signalled while it lives: its type name, backend form and SDK event id.
class CRecordingMetrics : public CMetricsMgr
{
public:
    struct SRecord
    {
        std::string type;
        std::string form;
        std::string designId;
        int flow = 0;
        float amount = 0.0f;
    };

    void Signal(SGameMetric& record) override;
    void SetPRankDimension(const std::string& rank) override { m_ranks.push_back(rank); }
    void SetUniverseDimension(const std::string& universe) override { m_universes.push_back(universe); }
    // The records of one type name.
    std::vector<SRecord> Of(const std::string& type) const;
    // A member of the backend form's custom data, as text ("<missing>" when absent).
    static std::string Custom(const SRecord& record, const char* key);

    std::vector<SRecord> m_records;
    std::vector<std::string> m_ranks;
    std::vector<std::string> m_universes;
};

// The player's events, each as "name amount" (items and packs) or "name" (the others).
class CPlayerEventLog
{
public:
    CPlayerEventLog();
    std::vector<std::string> m_events;
    int Count(const std::string& event) const;

private:
    void OnChanged(const CGamePlayerData*) { m_events.push_back("playerChanged"); }
    void OnLevelUp(const CGamePlayerData*) { m_events.push_back("levelUp"); }
    void OnItemsAdded(CGamePlayerData::TItemEventData* e) { m_events.push_back("itemsAdded " + std::to_string(e->amount)); }
    void OnItemsRemoved(CGamePlayerData::TItemEventData* e)
    {
        m_events.push_back("itemsRemoved " + std::to_string(e->amount));
    }
    void OnPackAdded(CGamePlayerData::TPackEventData* e) { m_events.push_back("packAdded " + std::to_string(e->amount)); }
    void OnPackRemoved(CGamePlayerData::TPackEventData* e)
    {
        m_events.push_back("packRemoved " + std::to_string(e->amount));
    }
    void OnCardAdded(const CCardData*) { m_events.push_back("cardAdded"); }

    TVexaEvent<const CGamePlayerData>::TLink m_changed;
    TVexaEvent<const CGamePlayerData>::TLink m_levelUp;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_added;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_removed;
    TVexaEvent<CGamePlayerData::TPackEventData>::TLink m_packAdded;
    TVexaEvent<CGamePlayerData::TPackEventData>::TLink m_packRemoved;
    TVexaEvent<const CCardData>::TLink m_cardAdded;
};

class PlayerDataTest : public DataTest
{
protected:
    static const int kStart = 1700000000;

    void SetUp() override;
    void TearDown() override;
    // Tables loaded on top of the player fixture's (file name → JSON text).
    virtual std::map<std::string, std::string> ExtraTables() const { return {}; }

    // The player fixture's tables, by file name.
    static std::map<std::string, std::string> PlayerTables();
    // Its safety boxes with the starter box: the box whose "objectId" is the "starterPackId"
    // (5450), price 300.
    static std::string SafetyBoxesWithStarterBox();
    // A new game's main data, handed to the manager; its player's data.
    CGamePlayerData& NewPlayer();
    // The main data saved and loaded back into a new main data of the manager; its player.
    CGamePlayerData& SaveAndLoad();
    // A new main data of the manager loaded from the text.
    CMainData* LoadMainData(const std::string& text);
    // The player's own record as unformatted JSON.
    std::string PlayerText(const CGamePlayerData& player) const;
    // Moves the clock on.
    void Advance(int seconds) { ms_now += seconds; }
    static int Now() { return static_cast<int>(ms_now); }
    const CGameContentMgr& Content() { return m_content->Get(); }
    template <typename T> const T* Def(int id) { return Content().FindDefinition<T>(id); }

    std::unique_ptr<testsupport::TablesContent> m_content;
    CGameRandomizer m_randomizer;
    CRecordingMetrics m_metrics;

private:
    static int64_t ms_now;
};
} // namespace datatest

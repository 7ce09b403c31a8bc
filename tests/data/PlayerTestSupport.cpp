/*
 * Builds the world in which the player-data tests run and records what the player code emits
 * there. SetUp puts the fixture tables, the clock and the random seed in place before a test
 * creates or loads main data, and TearDown takes them apart again. Main data always goes through
 * the shared manager, so the helpers reach the player by way of the manager's current main data.
 * The recorders keep signalled metrics and player events in order of arrival, for a test to filter
 * or count afterwards.
 */
#include "PlayerTestSupport.h"

#include "data/CardData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "support/MetricsForm.h"
#include "support/TablesContent.h"
#include "system/MetricsGameEvents.h"

#include <cjson/cJSON.h>

namespace datatest
{
namespace
{
// PlayerTables reads just the files named here, so a new fixture file has to be added to this list
// before a test can see it.
const std::vector<std::string> kTables = {
    "ItemDefs.json",  "ShopPackDefs.json", "SafetyBoxes.json",   "ModifierDefs.json", "PowerupDefs.json",
    "DeckDefs.json",  "LevelDefs.json",    "CardDefs.json",      "CardLevels.json",   "PlayerDefs.json",
    "teams.json",     "FormationDefs.json", "StrategyDefs.json", "PenaltyDefs.json",  "LigueDefs.json",
    "MembersLost.json", "Prestigue.json",  "DailyBonus.json",    "ProfileItems.json", "AlbumPrizes.json",
    "MatchDefs.json", "TaskDefs.json"};
} // namespace

// Static, so the value outlives a test; SetUp puts it back to kStart because Advance may have
// moved it.
int64_t PlayerDataTest::ms_now = PlayerDataTest::kStart;

void CRecordingMetrics::Signal(SGameMetric& record)
{
    SRecord r;
    r.type = record.m_strType;
    record.EncodeToMemento(r.form);
    // A record may have no SDK event; designId, flow and amount then keep their defaults, while
    // type and form are still recorded.
    if (GA::Event* event = record.SaveToGA())
    {
        // The event's own type decides which cast is valid, so it must be checked before the
        // fields of a derived class are read.
        if (event->GetType() == GA::Event::eDesign)
            r.designId = static_cast<GA::DesignEvent*>(event)->eventId;
        else if (event->GetType() == GA::Event::eResource)
        {
            r.flow = static_cast<GA::ResourceEvent*>(event)->flow;
            r.amount = static_cast<GA::ResourceEvent*>(event)->amount;
        }
    }
    m_records.push_back(r);
}

std::vector<CRecordingMetrics::SRecord> CRecordingMetrics::Of(const std::string& type) const
{
    std::vector<SRecord> out;
    for (const SRecord& r : m_records)
    {
        if (r.type == type)
            out.push_back(r);
    }
    return out;
}

std::string CRecordingMetrics::Custom(const SRecord& record, const char* key)
{
    return testsupport::MetricsFormField(record.form, "custom_data", key);
}

// The events are static members of CGamePlayerData, so the log is tied to no single player and can
// be created before one exists.
CPlayerEventLog::CPlayerEventLog()
{
    CGamePlayerData::TEvents& e = CGamePlayerData::ms_PlayerEvent;
    m_changed.Link(e.playerChanged, this, &CPlayerEventLog::OnChanged);
    m_levelUp.Link(e.levelUp, this, &CPlayerEventLog::OnLevelUp);
    m_added.Link(e.itemsAdded, this, &CPlayerEventLog::OnItemsAdded);
    m_removed.Link(e.itemsRemoved, this, &CPlayerEventLog::OnItemsRemoved);
    m_packAdded.Link(e.packAdded, this, &CPlayerEventLog::OnPackAdded);
    m_packRemoved.Link(e.packRemoved, this, &CPlayerEventLog::OnPackRemoved);
    m_cardAdded.Link(e.cardAdded, this, &CPlayerEventLog::OnCardAdded);
}

int CPlayerEventLog::Count(const std::string& event) const
{
    int n = 0;
    // Compares the whole entry: "itemsAdded 5" is counted only when asked for with its amount, not
    // as "itemsAdded".
    for (const std::string& e : m_events)
        n += e == event ? 1 : 0;
    return n;
}

void PlayerDataTest::SetUp()
{
    DataTest::SetUp();
    ms_now = kStart;
    // The function reads ms_now at each call, so Advance takes effect without setting the clock
    // again. Being static, ms_now needs no capture.
    VexaServer::CVexaServer::SetClock([] { return ms_now; });
    // Definitions come from the content manager, not from the data tests' own table.
    m_defs.reset();
    std::map<std::string, std::string> tables = PlayerTables();
    for (const auto& table : ExtraTables())
        tables[table.first] = table.second;
    m_content = std::make_unique<testsupport::TablesContent>(tables);
    // The fixture tables load cleanly, so any fatal error a test sees is the test's own.
    for (const SRaised& raised : m_exceptions.m_raised)
        ADD_FAILURE() << "loading the fixture tables raised " << raised.type << ": " << raised.text;
    // Emptied after reporting, so a test that counts raised errors starts from zero.
    m_exceptions.m_raised.clear();
    // A fixed state makes the random draws repeat from run to run; another number may change
    // results that tests expect.
    m_randomizer.GetGenerator().SetState(7);
}

void PlayerDataTest::TearDown()
{
    // Order matters: the main data is dropped while the manager and the definitions still exist,
    // and the content is released last. The static events are cleared so that no handler reaches
    // the next test.
    m_mgr->SetMainData(nullptr);
    CGamePlayerData::ms_PlayerEvent.Clear();
    DataTest::TearDown();
    m_content.reset();
}

std::string PlayerDataTest::SafetyBoxesWithStarterBox()
{
    return testsupport::AppendRows(PlayerTables().at("SafetyBoxes.json"), R"(
  {"ID": 5450, "label": "starter", "category": 10, "objectId": 5450, "quantity": 1, "price": 300.0, "currencyType": 2, "nExtra": 0, "items": [[100, 50]], "extraItems": []})");
}

std::map<std::string, std::string> PlayerDataTest::PlayerTables()
{
    return testsupport::ReadFixtureTables("data/player", kTables);
}

CGamePlayerData& PlayerDataTest::NewPlayer()
{
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    CMainData::TMainDataInitInfo info;
    info.universe = "international03";
    EXPECT_TRUE(main->Init(info));
    CGamePlayerData* player = m_mgr->GetGameWorldData()->GetPlayerData();
    EXPECT_NE(player, nullptr);
    return *player;
}

CGamePlayerData& PlayerDataTest::SaveAndLoad()
{
    // The text is taken from the current main data before LoadMainData replaces it. Use the
    // returned player afterwards, since a reference obtained earlier belongs to the replaced main
    // data.
    LoadMainData(MainDataText(*m_mgr->GetMainData()));
    return *m_mgr->GetGameWorldData()->GetPlayerData();
}

CMainData* PlayerDataTest::LoadMainData(const std::string& text)
{
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    m_mgr->SetLoadOwner(m_user);
    CDataSnapshot snapshot;
    // The text is stored under the object's own storage key, which is where LoadKeyObject is to
    // find it for the same user.
    EXPECT_TRUE(snapshot.SetStorageItem(main->GetStorageKey(), text));
    EXPECT_TRUE(snapshot.LoadKeyObject(main, m_user));
    return main;
}

std::string PlayerDataTest::PlayerText(const CGamePlayerData& player) const
{
    // The node comes from the handler and is not deleted here; only the printed text is freed. A
    // failed print gives an empty string.
    CDataSnapshot::CObjectItemHandler handler(player);
    char* text = cJSON_PrintUnformatted(handler.GetNode());
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}
} // namespace datatest

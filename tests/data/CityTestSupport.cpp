/*
 * Lays the city's tables over those of the player tests and gives the tests shortcuts that work on
 * the data without a running city. Build pays for a building and starts its construction, and
 * Built goes on to FinishNow, which moves the clock and ends the task through the task manager
 * data. The accessors look the city up on each call, so they stay right after a reload. The event
 * log listens to the city's shared events from its construction on.
 */
#include "CityTestSupport.h"

#include "data/GameWorldData.h"

namespace datatest
{
CCityEventLog::CCityEventLog()
{
    CCityData::TEvents& e = CCityData::ms_events;
    m_added.Link(e.eOnBuildingAdded, this, &CCityEventLog::OnAdded);
    m_removed.Link(e.eOnBuildingRemoved, this, &CCityEventLog::OnRemoved);
    m_state.Link(e.eOnBuildingStateChanged, this, &CCityEventLog::OnState);
    m_levelUp.Link(e.eOnBuildingLevelUp, this, &CCityEventLog::OnLevelUp);
    m_finished.Link(e.eOnTaskFinished, this, &CCityEventLog::OnFinished);
    m_started.Link(e.eOnTaskStarted, this, &CCityEventLog::OnStarted);
    m_accelerated.Link(e.eOnTaskAccelerated, this, &CCityEventLog::OnAccelerated);
}

int CCityEventLog::Count(const std::string& prefix) const
{
    int n = 0;
    // An entry counts when it begins with the prefix. For example, "added" matches "added 12", and
    // so would "added 1", so a full id needs an exact comparison instead. An empty prefix counts
    // everything.
    for (const std::string& e : m_events)
        n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

void CCityEventLog::Building(const char* name, const CBuildingData* b)
{
    m_events.push_back(std::string(name) + " " + std::to_string(b->GetDataID()));
}

void CCityEventLog::Task(const char* name, const CTaskData* t)
{
    m_events.push_back(std::string(name) + " " + std::to_string(t->GetDataID()));
}

void CityDataTest::SetUp()
{
    PlayerDataTest::SetUp();
    std::map<std::string, std::string> tables = PlayerTables();
    for (const auto& table :
         testsupport::ReadFixtureTables("data/city", {"BuildingDefs.json", "TaskDefs.json", "TrainingStepDefs.json",
                                                      "ItemDefs.json", "ModifierDefs.json", "PowerupDefs.json"}))
        tables[table.first] = table.second;
    // Later tables replace earlier ones of the same name: the test's own win over the city's, and
    // those over the player's.
    for (const auto& table : ExtraTables())
        tables[table.first] = table.second;
    // The old content is released first, because assigning directly would build the new content
    // while the old one still existed.
    m_content.reset();
    m_content = std::make_unique<testsupport::TablesContent>(tables);
    for (const SRaised& raised : m_exceptions.m_raised)
        ADD_FAILURE() << "loading the city tables raised " << raised.type << ": " << raised.text;
    // Load problems have been reported as failures above, so tests that look at this list see just
    // what they raised themselves.
    m_exceptions.m_raised.clear();
}

void CityDataTest::TearDown()
{
    PlayerDataTest::TearDown();
}

CCityData& CityDataTest::NewCity()
{
    NewPlayer();
    return City();
}

CCityData& CityDataTest::ReloadCity()
{
    SaveAndLoad();
    return City();
}

CCityData& CityDataTest::City()
{
    return *m_mgr->GetGameWorldData()->GetCityData();
}

CBuildingData* CityDataTest::Build(int buildingDefId, bool premium)
{
    // Funds are added on every call, so a test that compares balances must take its starting
    // figure after building.
    Player().AddCoins(1000, -1, "");
    Player().AddPremiumCoins(10, -1, "");
    return City().AddNewBuilding(m_nextPlot++, buildingDefId, premium);
}

CBuildingData* CityDataTest::Built(int buildingDefId)
{
    CBuildingData* building = Build(buildingDefId, false);
    if (building != nullptr)
        FinishNow(TaskOf(building, CTaskDef::eTaskConstruction));
    return building;
}

bool CityDataTest::Start(CTaskData* task, bool premium)
{
    // A null task is passed on with id -1, which lets a test try that case without a crash here.
    return Tasks().InitTask(task, new CTaskData::TStartInfo(task != nullptr ? task->GetDataID() : -1, premium));
}

void CityDataTest::FinishNow(CTaskData* task)
{
    if (task == nullptr)
        return;
    // A task that is already due is finished without moving the clock; otherwise the time advances
    // by exactly what is left.
    const int left = task->GetTimeLeft();
    if (left > 0)
        Advance(left);
    Tasks().FinishTask(task);
}
} // namespace datatest

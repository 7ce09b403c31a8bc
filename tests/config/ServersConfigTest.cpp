/*
 * Drives CServersConfig through loading, saving and recounting active users against the fake
 * backend. Requests stay queued until Pump runs the client's frames, so a test can act while one
 * is pending, and a Spy records what the result reported. A due recount goes through three
 * requests: it counts players, reads the stored list again, and saves that list with its own entry
 * changed. Time is the fixture's clock in seconds, and the intervals come from the game settings
 * of the global configuration, which the fixture sets to its own object.
 */
#include "system/ServersConfig.h"
#include "ConfigTestSupport.h"
#include "FakeBackend.h"
#include "support/LogCapture.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
// In the "type/id" form under which FakeBackend keeps its entities.
const char* const kKey = "serversConfig/singleton";

// What a result said when it fired.
struct Spy
{
    // Copies the values while the callback runs, so that tests need not touch the result object
    // afterwards; the counter reveals a result that fires twice or not at all.
    void OnReadyCB(CVexaLatentObject* result)
    {
        ++fired;
        status = result->GetStatus();
        error = result->GetErrorCode();
    }
    int fired = 0;
    int status = 0;
    int error = 0;
};

class ServersConfigTest : public FakeServerFixture
{
protected:
    void SetUp() override
    {
        // Runs first because it initialises the storage manager and the clock that the lines below
        // rely on.
        FakeServerFixture::SetUp();
        CGlobalConfig::SetInstance(&m_config);
        m_servers.Init();
        m_servers.SetStorageMgr(&m_storage);
        m_servers.SetServer(&m_backend);
    }
    void TearDown() override
    {
        // Clears the global pointer while m_config still exists.
        CGlobalConfig::SetInstance(nullptr);
        FakeServerFixture::TearDown();
    }

    // Loads the list from the stored entity text; true when the load succeeded.
    bool Load(const std::string& stored)
    {
        m_backend.m_entities[kKey] = stored;
        // The result holds a pointer to this local, so Pump has to finish the request before the
        // function returns.
        Spy spy;
        m_servers.LoadServersConfig()->AddOnReadyDelegate(&spy, &Spy::OnReadyCB);
        m_backend.Pump();
        EXPECT_EQ(spy.fired, 1);
        return spy.status == eLatentSucceeded;
    }

    Spy Recount(const std::string& universe)
    {
        Spy spy;
        m_servers.RecalcActiveUsers(universe)->AddOnReadyDelegate(&spy, &Spy::OnReadyCB);
        m_backend.Pump();
        return spy;
    }

    // Members are destroyed in reverse order, so m_servers goes before m_config and before the
    // base's storage manager and backend that it was given.
    CGlobalConfig m_config;
    CServersConfig m_servers;
};

TEST_F(ServersConfigTest, LoadReadsEveryUniverseWithDefaults)
{
    // The first entry sets all eight keys, while the second has only an id and shows the default
    // of each key checked.
    ASSERT_TRUE(Load(R"({"id":"singleton","servers":[)"
                     R"({"id":"eu-1","language":1,"activeUsers":50,"priority":2,"updatedAt":100,)"
                     R"("hidden":true,"newId":3,"newURL":"https://u3.example"},{"id":"eu-2"}]})"));
    ASSERT_EQ(m_servers.GetServers().size(), 2u);
    const CServersConfig::SServer* first = m_servers.FindServer("eu-1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_language, 1);
    EXPECT_EQ(first->m_activeUsers, 50);
    EXPECT_EQ(first->m_priority, 2);
    EXPECT_EQ(first->m_updatedAt, 100);
    EXPECT_TRUE(first->m_hidden);
    EXPECT_EQ(first->m_newId, 3);
    EXPECT_EQ(first->m_newURL, "https://u3.example");
    const CServersConfig::SServer* second = m_servers.FindServer("eu-2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_language, 0);
    EXPECT_FALSE(second->m_hidden);
    EXPECT_EQ(second->m_newURL, "");
    EXPECT_EQ(m_servers.FindServer("EU-1"), nullptr); // byte for byte
    EXPECT_EQ(m_servers.FindServer("eu"), nullptr);
}

TEST_F(ServersConfigTest, EmptyListFindsNothingAndAFailedLoadKeepsTheList)
{
    ASSERT_TRUE(Load(R"({"servers":[{"id":"eu-1"}]})"));
    // A successful load replaces the list instead of merging into it: the empty list removes eu-1.
    ASSERT_TRUE(Load(R"({"servers":[]})"));
    EXPECT_TRUE(m_servers.GetServers().empty());
    EXPECT_EQ(m_servers.FindServer("eu-1"), nullptr);
    EXPECT_EQ(m_servers.FindServer(""), nullptr);

    ASSERT_TRUE(Load(R"({"servers":[{"id":"eu-1"}]})"));
    // The backend now answers 404, which reaches the caller as the general error code -1.
    m_backend.m_entities.clear();
    Spy spy;
    m_servers.LoadServersConfig()->AddOnReadyDelegate(&spy, &Spy::OnReadyCB);
    m_backend.Pump();
    EXPECT_EQ(spy.status, eLatentFailed);
    EXPECT_EQ(spy.error, -1);
    EXPECT_NE(m_servers.FindServer("eu-1"), nullptr);
}

TEST_F(ServersConfigTest, SecondLoadWhilePendingGetsTheSharedFailedResult)
{
    m_backend.m_entities[kKey] = R"({"servers":[{"id":"eu-1"}]})";
    Spy first;
    CVexaLatentObject* pending = m_servers.LoadServersConfig();
    pending->AddOnReadyDelegate(&first, &Spy::OnReadyCB);
    // The first load has not been pumped yet. The second call returns another result that has
    // already failed, and it leaves the first one to finish normally.
    CVexaLatentObject* refused = m_servers.LoadServersConfig();
    EXPECT_NE(refused, pending);
    EXPECT_EQ(refused->GetStatus(), eLatentFailed);
    EXPECT_EQ(refused->GetErrorCode(), -1);
    m_backend.Pump();
    EXPECT_EQ(first.status, eLatentSucceeded);
    EXPECT_NE(m_servers.FindServer("eu-1"), nullptr);
}

TEST_F(ServersConfigTest, SavesAllEightKeysInListOrder)
{
    ASSERT_TRUE(Load(R"({"servers":[{"id":"b","hidden":true},{"id":"a","language":2}]})"));
    CDataSnapshot snapshot;
    ASSERT_TRUE(snapshot.SaveKeyObject(m_servers));
    // The snapshot key is "serverConfig", while the entity type is "serversConfig"; the two are
    // not interchangeable.
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem("serverConfig");
    ASSERT_NE(record, nullptr);
    // Duplicated because JsonPtr frees what it holds, and the original node belongs to the
    // snapshot's record.
    JsonPtr servers(cJSON_Duplicate(cJSON_GetObjectItem(record->GetNode(), "servers"), true));
    char* text = cJSON_PrintUnformatted(servers.get());
    EXPECT_STREQ(text, R"([{"id":"b","language":0,"activeUsers":0,"priority":0,"updatedAt":0,"hidden":true,)"
                       R"("newId":0,"newURL":""},{"id":"a","language":2,"activeUsers":0,"priority":0,)"
                       R"("updatedAt":0,"hidden":false,"newId":0,"newURL":""}])");
    // The printed text is allocated by cJSON, and the caller has to free it.
    cJSON_free(text);
}

// Whether a recount counts, by the age of the last one.
struct TimingCase
{
    const char* name;
    // In seconds on the same clock, which the fixture starts at 1000000; 0 means never recounted.
    int updatedAt;
    int recalcSeconds;
    bool counts;
};

void PrintTo(const TimingCase& c, std::ostream* os)
{
    *os << c.name;
}

// The age must exceed the interval: with 86400, an age of exactly 86400 does not count and 86401
// does. A universe never recounted has an age of 1000000 and is due.
const TimingCase kTimingCases[] = {
    {"RecountedMomentsAgo", 1000000 - 100, 86400, false},
    {"ExactlyTheIntervalAgo", 1000000 - 86400, 86400, false},
    {"JustOverTheInterval", 1000000 - 86401, 86400, true},
    {"NeverRecounted", 0, 86400, true},
    {"ShortInterval", 1000000 - 100, 60, true},
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test, and
// TestWithParam would bring in a second copy of that base.
class RecountTiming : public ServersConfigTest, public ::testing::WithParamInterface<TimingCase>
{
};

TEST_P(RecountTiming, CountsOnlyWhenTheLastRecountIsOlderThanTheInterval)
{
    const TimingCase& c = GetParam();
    m_config.GetAppConfig().m_gameSettings.m_recalculateActiveUsersSeconds = c.recalcSeconds;
    ASSERT_TRUE(Load(R"({"servers":[{"id":"eu-1","activeUsers":5,"updatedAt":)" +
                     std::to_string(c.updatedAt) + "}]}"));
    m_backend.m_countAnswer = 12;
    Spy spy = Recount("eu-1");
    // A recount that is not due yet still succeeds; it sends no query and keeps the 5 users.
    EXPECT_EQ(spy.status, eLatentSucceeded);
    EXPECT_EQ(m_backend.m_countQueries.size(), c.counts ? 1u : 0u);
    EXPECT_EQ(m_backend.m_saves.size(), c.counts ? 1u : 0u);
    EXPECT_EQ(m_servers.FindServer("eu-1")->m_activeUsers, c.counts ? 12 : 5);
}

INSTANTIATE_TEST_SUITE_P(ServersConfig, RecountTiming, ::testing::ValuesIn(kTimingCases),
                         [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(ServersConfigTest, CountQueryAsksForThePlayersOfTheUniverseSavedLately)
{
    m_config.GetAppConfig().m_gameSettings.m_activeUserTimeInSeconds = 1000;
    ASSERT_TRUE(Load(R"({"servers":[{"id":"eu-1"}]})"));
    Recount("eu-1");
    ASSERT_EQ(m_backend.m_countQueries.size(), 1u);
    // (1000000 - 1000) s in milliseconds
    EXPECT_EQ(m_backend.m_countQueries[0], R"({"universe":"eu-1","updatedAt":{$gt:999000000}})");
    // The start of the period is held at 0: (10 - 20) s would be negative. The quote in the
    // universe's name is escaped so that it cannot end the string early.
    EXPECT_EQ(CServersConfig::BuildActiveUsersQuery("a\"b", 10, 20),
              R"({"universe":"a\"b","updatedAt":{$gt:0}})");
}

// The recount writes only its own universe's two members over the list as stored right then.
TEST_F(ServersConfigTest, RecountWritesOnlyItsOwnEntryOverTheStoredList)
{
    // This list is out of date by the time of the recount, which must not write it back over the
    // changes below.
    ASSERT_TRUE(Load(R"({"servers":[{"id":"eu-1","activeUsers":5},{"id":"eu-2","activeUsers":7}]})"));
    // Meanwhile the operator hides eu-2, adds eu-3 and a member of its own, and another client
    // recounts eu-2.
    m_backend.m_entities[kKey] = R"({"id":"singleton","motd":"hola","servers":[)"
                                 R"({"id":"eu-1","activeUsers":5,"priority":9,"extra":"kept"},)"
                                 R"({"id":"eu-2","activeUsers":900,"updatedAt":999990,"hidden":true},)"
                                 R"({"id":"eu-3"}]})";
    m_backend.m_countAnswer = 12;
    // Moves the clock, so the time written can be told from the start time.
    ms_now = 1000050;
    Spy spy = Recount("eu-1");
    ASSERT_EQ(spy.status, eLatentSucceeded);
    ASSERT_EQ(m_backend.m_saves.size(), 1u);
    // Members the class does not know, "motd" and "extra", survive, and eu-3 gets no defaults. The
    // stored eu-1 had no updatedAt, so it is appended after the members already there.
    EXPECT_EQ(m_backend.m_saves[0],
              R"({"id":"singleton","motd":"hola","servers":[)"
              R"({"id":"eu-1","activeUsers":12,"priority":9,"extra":"kept","updatedAt":1000050},)"
              R"({"id":"eu-2","activeUsers":900,"updatedAt":999990,"hidden":true},)"
              R"({"id":"eu-3"}]})");
    // The list now is the one written.
    ASSERT_EQ(m_servers.GetServers().size(), 3u);
    EXPECT_EQ(m_servers.FindServer("eu-1")->m_activeUsers, 12);
    EXPECT_EQ(m_servers.FindServer("eu-1")->m_updatedAt, 1000050);
    EXPECT_TRUE(m_servers.FindServer("eu-2")->m_hidden);
    EXPECT_EQ(m_servers.FindServer("eu-2")->m_activeUsers, 900);
}

// Failures: each fails with -1 (a count that found nothing succeeds) and writes nothing.
struct FailureCase
{
    const char* name;
    const char* universe;
    int countError;
    // When false, eu-1 disappears from the stored list after it was loaded.
    bool storedHasUniverse;
    bool failSave;
    bool succeeds;
    // Saves that reach the backend, whether or not they succeed: the fake records the body before
    // it refuses.
    size_t saves;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// The rows stop the recount at successive steps: the loaded list lacks the universe, the count
// gives no result, the stored list no longer has it, the save is refused. Only the last one gets
// as far as a save, and code 204 is the one count error treated as success.
const FailureCase kFailureCases[] = {
    {"UnknownUniverse", "eu-9", 0, true, false, false, 0},
    {"NothingFound", "eu-1", 204, true, false, true, 0},
    {"CountFails", "eu-1", 500, true, false, false, 0},
    {"GoneFromTheStoredList", "eu-1", 0, false, false, false, 0},
    {"SaveFails", "eu-1", 0, true, true, false, 1},
};

class RecountFailure : public ServersConfigTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(RecountFailure, FailsWithMinusOneAndKeepsTheList)
{
    const FailureCase& c = GetParam();
    ASSERT_TRUE(Load(R"({"servers":[{"id":"eu-1","activeUsers":5}]})"));
    // Changed after Load, so the universe is still in the loaded list and the recount gets as far
    // as reading the stored one.
    if (!c.storedHasUniverse)
        m_backend.m_entities[kKey] = R"({"servers":[{"id":"eu-2"}]})";
    m_backend.m_countError = c.countError;
    m_backend.m_failSaves = c.failSave;
    testsupport::LogCapture log;
    Spy spy = Recount(c.universe);
    EXPECT_EQ(spy.fired, 1);
    EXPECT_EQ(spy.status, c.succeeds ? eLatentSucceeded : eLatentFailed);
    EXPECT_EQ(spy.error, c.succeeds ? 0 : -1);
    EXPECT_EQ(m_backend.m_saves.size(), c.saves);
    EXPECT_EQ(m_servers.GetServers().size(), 1u);
    // The fake would count 0 users, so the 5 shows that a new count is not taken over until its
    // save succeeds.
    EXPECT_EQ(m_servers.FindServer("eu-1")->m_activeUsers, 5);
}

INSTANTIATE_TEST_SUITE_P(ServersConfig, RecountFailure, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(ServersConfigTest, SecondRecountWhilePendingGetsTheSharedFailedResult)
{
    ASSERT_TRUE(Load(R"({"servers":[{"id":"eu-1"}]})"));
    Spy first;
    m_servers.RecalcActiveUsers("eu-1")->AddOnReadyDelegate(&first, &Spy::OnReadyCB);
    // Refused at once, before any frame has run, and it must not queue a second count.
    CVexaLatentObject* refused = m_servers.RecalcActiveUsers("eu-1");
    EXPECT_EQ(refused->GetStatus(), eLatentFailed);
    EXPECT_EQ(refused->GetErrorCode(), -1);
    m_backend.Pump();
    EXPECT_EQ(first.status, eLatentSucceeded);
    EXPECT_EQ(m_backend.m_countQueries.size(), 1u);
}

TEST_F(ServersConfigTest, DestroyedDuringARecountIsNotCalledBack)
{
    ASSERT_TRUE(Load(R"({"servers":[{"id":"eu-1"}]})"));
    // A separate object on the heap, so that it can be destroyed in the middle of a request; the
    // fixture's own lives until the end of the test.
    auto servers = std::make_unique<CServersConfig>();
    // Here the managers are set before Init, while SetUp sets them after it; the class has to
    // accept both orders.
    servers->SetStorageMgr(&m_storage);
    servers->SetServer(&m_backend);
    m_backend.m_entities[kKey] = R"({"servers":[{"id":"eu-1"}]})";
    ASSERT_TRUE(servers->Init());
    ASSERT_TRUE(servers->LoadServersConfig() != nullptr);
    m_backend.Pump();
    servers->RecalcActiveUsers("eu-1");
    servers.reset(); // the count is still queued
    // The queued count is still sent and answered after its owner is gone. Calling back into the
    // owner would touch freed memory.
    m_backend.Pump();
    EXPECT_EQ(m_backend.m_countQueries.size(), 1u);
    // Nobody is left to take up the count, so the recount ends there without a save.
    EXPECT_TRUE(m_backend.m_saves.empty());
}

TEST(ServersConfig, OccupancyFollowsTheThresholds)
{
    CGlobalConfig config;
    CGlobalConfig::SetInstance(&config);
    // Pairs on both sides of each default threshold. A threshold belongs to the higher level: 9999
    // is low and 10000 is medium.
    const struct
    {
        int users;
        const char* label;
    } cases[] = {{0, "##IDS_OCCUPANCY_LOW##"},        {9999, "##IDS_OCCUPANCY_LOW##"},
                 {10000, "##IDS_OCCUPANCY_MEDIUM##"}, {29999, "##IDS_OCCUPANCY_MEDIUM##"},
                 {30000, "##IDS_OCCUPANCY_HIGH##"},   {34999, "##IDS_OCCUPANCY_HIGH##"},
                 {35000, "##IDS_OCCUPANCY_FULL##"},   {1000000, "##IDS_OCCUPANCY_FULL##"}};
    for (const auto& c : cases)
        EXPECT_STREQ(CServersConfig::GetOccupancyLabel(c.users), c.label) << c.users;
    // The threshold is read at each call, so 10 users become medium as soon as the setting
    // changes.
    config.GetAppConfig().m_gameSettings.m_occupancyMedium = 10;
    EXPECT_EQ(CServersConfig::GetOccupancy(10), CServersConfig::eOccupancyMedium);
    // The instance is a local of this test and must not stay registered after it.
    CGlobalConfig::SetInstance(nullptr);
}
} // namespace

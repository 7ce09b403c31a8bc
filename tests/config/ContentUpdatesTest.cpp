/*
 * Runs the content updater against a fake backend and a store file, one simulated game start at a
 * time. The fixture describes a build that ships version 5 while the server offers 7, so a start
 * fetches updates 6 and 7, tries each against the target, stores what passes and hands the final
 * tables over once. Tests change the versions, the update texts or the stored values before
 * calling Start, then read the store file, the list of requests and the recorded loads.
 */
#include "content/ContentUpdates.h"
#include "FakeBackend.h"
#include "support/LogCapture.h"
#include "support/MemoryStore.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
const char* const kBase = "https://content.kestrova.example/pro/";

// The result must equal the address the updater builds from m_content_link and m_app_pro in SetUp,
// because the fake backend finds files by their full path.
std::string UpdatePath(int n)
{
    return std::string(kBase) + "gameContent" + std::to_string(n) + ".json.gz";
}

// Tables that pass the trial unless a row says "broken".
class FakeTables : public CContentUpdates::ITarget
{
public:
    // Refuses the candidate if the text of even one table contains "broken". The current tables
    // are only remembered, so a test can check what the updater passed as the state to be
    // replaced.
    bool TrialLoad(const CContentUpdates::TTables& current,
                   const CContentUpdates::TTables& candidate) override
    {
        ++m_trials;
        m_lastCurrent = current;
        for (const auto& table : candidate)
        {
            if (table.second.find("broken") != std::string::npos)
                return false;
        }
        return true;
    }
    void LoadTables(CContentUpdates::TTables& downloaded) override
    {
        m_loads.push_back(downloaded);
        for (const std::string& name : m_dropAtLoad)
            downloaded.erase(name);
    }

    int m_trials = 0;
    // Tables that do not load when the game loads them.
    std::vector<std::string> m_dropAtLoad;
    CContentUpdates::TTables m_lastCurrent;
    // Gets one entry for each LoadTables call, so its size counts the loads and back() is the
    // latest.
    std::vector<CContentUpdates::TTables> m_loads;
};

struct Spy
{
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

class ContentUpdatesTest : public FakeServerFixture
{
protected:
    void SetUp() override
    {
        FakeServerFixture::SetUp();
        // The updater is given no config in its TInitInfo, so the versions and the content address
        // set here have to be reachable through the global instance.
        CGlobalConfig::SetInstance(&m_config);
        SetVersions(42, 5, 7);
        m_config.GetAppConfig().m_gameSettings.m_content_link = "https://content.kestrova.example/";
        m_config.GetAppConfig().m_gameSettings.m_app_pro = "pro/";
        // A store that last ran this build with version 5.
        m_store.SetValueForKey(CContentUpdates::kCacheVersionKey, 42);
        m_store.SetValueForKey(CContentUpdates::kCurrentVersionKey, 5);
        Update(6, R"({"updates":[{"name":"CardDefs.json","content":[{"ID":6}]}]})");
        Update(7, R"({"updates":[{"name":"Hints.json","content":[{"ID":70}]},)"
                  R"({"name":"CardDefs.json","content":[{"ID":7}]}]})");
        // Start opens its own store from the file, so values set on m_store count only once they
        // are saved. A test that changes m_store must save again before it calls Start.
        m_store.SaveToFile();
    }
    void TearDown() override
    {
        // The global pointer is cleared while m_config still exists, so it does not dangle between
        // tests.
        CGlobalConfig::SetInstance(nullptr);
        FakeServerFixture::TearDown();
    }

    void SetVersions(int build, int shipped, int latest)
    {
        // With build 42, shipped 5 and latest 7, the updates to fetch are 6 and 7.
        m_config.GetLocalConfig().m_buildVersion = build;
        m_config.GetLocalConfig().m_contentVersion = shipped;
        m_config.GetAppConfig().m_contentVersions.m_versionID = latest;
    }
    // Passing false for ok makes the download itself fail, as opposed to delivering text that is
    // then rejected.
    void Update(int n, const std::string& text, bool ok = true)
    {
        m_backend.m_files[UpdatePath(n)] = {ok, text};
    }

    // One start of the game: a fresh updater over the same store file.
    Spy Start()
    {
        MemoryStore store(m_store.File());
        // Kept in a member so that a test can still query the updater after Start. The next Start
        // replaces it with one that knows only what the file holds.
        m_updates = std::make_unique<CContentUpdates>();
        CContentUpdates::TInitInfo info;
        info.store = &store;
        info.storage = &m_storage;
        info.target = &m_tables;
        EXPECT_TRUE(m_updates->Init(info));
        Spy spy;
        m_updates->LoadDynamicContent()->AddOnReadyDelegate(&spy, &Spy::OnReadyCB);
        m_backend.Pump();
        // The updater outlives the local store it was given a pointer to, so it has to be ended
        // before this function returns.
        m_updates->End();
        return spy;
    }

    // What the store file says now.
    int StoredVersion()
    {
        // The fallback of -99 is no version used in these tests, so a missing key cannot pass for
        // a stored one.
        return MemoryStore(m_store.File()).GetIntegerForKey(CContentUpdates::kCurrentVersionKey, -99);
    }
    CContentUpdates::TTables StoredTables()
    {
        CContentUpdates::TTables tables;
        CContentUpdates::TablesFromText(
            MemoryStore(m_store.File()).GetStringForKey(CContentUpdates::kTablesKey, ""), tables);
        return tables;
    }

    CGlobalConfig m_config;
    MemoryStore m_store;
    FakeTables m_tables;
    std::unique_ptr<CContentUpdates> m_updates;
};

// Update 6 brings CardDefs with ID 6; update 7 replaces that table whole with ID 7 and adds Hints.
// The target sees only the end state, in one load and not one per update.
TEST_F(ContentUpdatesTest, FetchesEachMissingUpdateInOrderStoresItAndLoads)
{
    m_store.SaveToFile();
    const CContentUpdates::TTables expected = {{"CardDefs.json", R"([{"ID":7}])"},
                                               {"Hints.json", R"([{"ID":70}])"}};
    Spy spy = Start();
    EXPECT_EQ(spy.status, eLatentSucceeded);
    EXPECT_EQ(m_backend.m_fileRequests, (std::vector<std::string>{UpdatePath(6), UpdatePath(7)}));
    EXPECT_EQ(StoredVersion(), 7);
    EXPECT_EQ(StoredTables(), expected);
    ASSERT_EQ(m_tables.m_loads.size(), 1u);
    EXPECT_EQ(m_tables.m_loads[0], expected);

    // The next start has nothing to fetch and loads the stored tables.
    m_backend.m_fileRequests.clear();
    EXPECT_EQ(Start().status, eLatentSucceeded);
    EXPECT_TRUE(m_backend.m_fileRequests.empty());
    EXPECT_EQ(m_tables.m_loads.back(), expected);
}

// An update that cannot be downloaded (unreachable, not gzip, too large: the client fails the
// file) fails alone: the game starts on the tables it has.
TEST_F(ContentUpdatesTest, AFailedDownloadStartsOnTheTablesItHasAndTheNextStartAsksForItAgain)
{
    m_store.SaveToFile();
    Update(7, "", false);
    testsupport::LogCapture log;
    Spy spy = Start();
    EXPECT_EQ(spy.status, eLatentSucceeded);
    EXPECT_TRUE(log.Contains("content update 7 not downloaded"));
    ASSERT_EQ(m_tables.m_loads.size(), 1u);
    EXPECT_EQ(m_tables.m_loads[0], (CContentUpdates::TTables{{"CardDefs.json", R"([{"ID":6}])"}}));
    // The stored version stops at the last update that went in. Were it moved to 7 here, the next
    // start would never ask for the missing one.
    EXPECT_EQ(StoredVersion(), 6);
    EXPECT_EQ(StoredTables(), (CContentUpdates::TTables{{"CardDefs.json", R"([{"ID":6}])"}}));

    // An empty list is a valid update: it changes no table but still moves the version on to 7.
    Update(7, R"({"updates":[]})");
    m_backend.m_fileRequests.clear();
    EXPECT_EQ(Start().status, eLatentSucceeded);
    EXPECT_EQ(m_backend.m_fileRequests, (std::vector<std::string>{UpdatePath(7)}));
    EXPECT_EQ(StoredVersion(), 7);
}

// The store was written by build 41, so its version 7 must be dropped along with its tables.
// Keeping the 7 would leave nothing to fetch; instead the count restarts at the shipped 6 and
// update 7 is requested.
TEST_F(ContentUpdatesTest, ANewBuildDiscardsTheDownloadedTables)
{
    m_store.SetValueForKey(CContentUpdates::kCacheVersionKey, 41);
    m_store.SetValueForKey(CContentUpdates::kCurrentVersionKey, 7);
    m_store.SetValueForKey(CContentUpdates::kTablesKey, CContentUpdates::TablesToText({{"Old.json", "[]"}}));
    m_store.SaveToFile();
    SetVersions(42, 6, 7);
    EXPECT_EQ(Start().status, eLatentSucceeded);
    EXPECT_EQ(m_backend.m_fileRequests, (std::vector<std::string>{UpdatePath(7)}));
    EXPECT_EQ(MemoryStore(m_store.File()).GetIntegerForKey(CContentUpdates::kCacheVersionKey, 0), 42);
    EXPECT_EQ(StoredTables().count("Old.json"), 0u);
    EXPECT_EQ(StoredVersion(), 7);
}

// Covers a server version equal to the shipped 5, one below it and a negative one. None of them
// causes a request or lowers the stored version.
TEST_F(ContentUpdatesTest, NothingToFetchLoadsAtOnce)
{
    const struct
    {
        int latest;
    } cases[] = {{5}, {4}, {-2}};
    for (const auto& c : cases)
    {
        SetVersions(42, 5, c.latest);
        m_store.SaveToFile();
        m_backend.m_fileRequests.clear();
        EXPECT_EQ(Start().status, eLatentSucceeded) << c.latest;
        EXPECT_TRUE(m_backend.m_fileRequests.empty()) << c.latest;
        EXPECT_EQ(StoredVersion(), 5);
    }
}

// Entries apply in the order of the array and replace the table whole, so ID 2 remains and the row
// with ID 1 is gone.
TEST_F(ContentUpdatesTest, ALaterEntryOfTheSameTableWins)
{
    m_store.SaveToFile();
    SetVersions(42, 5, 6);
    Update(6, R"({"updates":[{"name":"CardDefs.json","content":[{"ID":1}]},)"
              R"({"name":"CardDefs.json","content":[{"ID":2}]}]})");
    EXPECT_EQ(Start().status, eLatentSucceeded);
    EXPECT_EQ(StoredTables(), (CContentUpdates::TTables{{"CardDefs.json", R"([{"ID":2}])"}}));
}

TEST_F(ContentUpdatesTest, ACallWhilePendingGetsTheSharedFailedResult)
{
    // Declared before the updater, so it is destroyed after it; the updater holds a pointer to
    // this store.
    MemoryStore store(m_store.File());
    CContentUpdates updates;
    CContentUpdates::TInitInfo info{&store, &m_storage, &m_tables};
    ASSERT_TRUE(updates.Init(info));
    CVexaLatentResult* first = updates.LoadDynamicContent();
    EXPECT_TRUE(first->IsPending());
    // The second call must not disturb the first: it gets another result, already failed with -1,
    // while the download goes on to version 7.
    CVexaLatentResult* refused = updates.LoadDynamicContent();
    EXPECT_NE(refused, first);
    EXPECT_EQ(refused->GetStatus(), eLatentFailed);
    EXPECT_EQ(refused->GetErrorCode(), -1);
    m_backend.Pump();
    EXPECT_EQ(first->GetStatus(), eLatentSucceeded);
    EXPECT_EQ(updates.GetCurrentContentVersion(), 7);
}

// An update that is not what it should be is not stored; the game goes on with what it had.
struct BadUpdateCase
{
    const char* name;
    const char* text;
};

// GoogleTest finds this overload by argument type and uses it to print the case name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const BadUpdateCase& c, std::ostream* os)
{
    *os << c.name;
}

// All but the last row are faulty in their JSON or structure. "LaterEntryBad" has a good first
// entry, which must not be kept on its own. "TablesDoNotLoad" is well formed and is refused only
// by FakeTables::TrialLoad.
const BadUpdateCase kBadUpdates[] = {
    {"NotJson", R"({"updates":[)"},
    {"NotAnObject", R"([{"name":"Hints.json","content":[]}])"},
    {"UpdatesMissing", R"({"update":[]})"},
    {"UpdatesNotAnArray", R"({"updates":{"name":"Hints.json","content":[]}})"},
    {"ElementNotAnObject", R"({"updates":["Hints.json"]})"},
    {"NoName", R"({"updates":[{"content":[]}]})"},
    {"ContentMissing", R"({"updates":[{"name":"Hints.json"}]})"},
    {"ContentNotAnArray", R"({"updates":[{"name":"Hints.json","content":{"ID":1}}]})"},
    {"RowNotAnObject", R"({"updates":[{"name":"Hints.json","content":[{"ID":1},2]}]})"},
    {"LaterEntryBad",
     R"({"updates":[{"name":"Hints.json","content":[]},{"name":"Quests.json","content":7}]})"},
    {"TablesDoNotLoad", R"({"updates":[{"name":"Hints.json","content":[{"label":"broken"}]}]})"},
};

class BadUpdate : public ContentUpdatesTest, public ::testing::WithParamInterface<BadUpdateCase>
{
};

// Update 6 stays good in each case, so a start must end at version 6 with its table stored and
// loaded, and the rejection of 7 must not fail the start.
TEST_P(BadUpdate, IsNotStoredAndTheTablesLoadAsTheyWere)
{
    m_store.SaveToFile();
    Update(7, GetParam().text);
    const CContentUpdates::TTables afterSix = {{"CardDefs.json", R"([{"ID":6}])"}};
    testsupport::LogCapture log;
    Spy spy = Start();
    EXPECT_EQ(spy.status, eLatentSucceeded);
    EXPECT_TRUE(log.Contains("content update 7 rejected"));
    EXPECT_EQ(StoredVersion(), 6);
    EXPECT_EQ(StoredTables(), afterSix);
    ASSERT_EQ(m_tables.m_loads.size(), 1u);
    EXPECT_EQ(m_tables.m_loads[0], afterSix);
    EXPECT_EQ(m_updates->GetCurrentContentVersion(), 6);
    // Update 6 accounts for the first trial. A second happens only if update 7 got as far as the
    // target, and only then does m_lastCurrent hold the tables left by update 6.
    if (m_tables.m_trials == 2)
    {
        EXPECT_EQ(m_tables.m_lastCurrent, afterSix); // the trial saw what it would replace
    }

    // The next start asks for the same update again.
    m_backend.m_fileRequests.clear();
    Start();
    EXPECT_EQ(m_backend.m_fileRequests, (std::vector<std::string>{UpdatePath(7)}));
}

INSTANTIATE_TEST_SUITE_P(ContentUpdates, BadUpdate, ::testing::ValuesIn(kBadUpdates),
                         [](const ::testing::TestParamInfo<BadUpdateCase>& info) { return info.param.name; });

// The stored version already says 7, which alone would mean nothing to fetch. Because the tables
// cannot be read, the updater has to fall back to the shipped 5 and request 6 and 7 again.
TEST_F(ContentUpdatesTest, UnreadableStoredTablesAreFetchedAgainFromTheShippedVersion)
{
    m_store.SetValueForKey(CContentUpdates::kCurrentVersionKey, 7);
    m_store.SetValueForKey(CContentUpdates::kTablesKey, R"({"mapFileVersions":[["CardDefs.js)");
    m_store.SaveToFile();
    testsupport::LogCapture log;
    EXPECT_EQ(Start().status, eLatentSucceeded);
    EXPECT_TRUE(log.Contains("stored content tables are not valid JSON"));
    EXPECT_EQ(m_backend.m_fileRequests, (std::vector<std::string>{UpdatePath(6), UpdatePath(7)}));
    EXPECT_EQ(StoredVersion(), 7);
}

TEST_F(ContentUpdatesTest, DestroyedWhileDownloadingIsNotCalledBack)
{
    MemoryStore store(m_store.File());
    auto updates = std::make_unique<CContentUpdates>();
    CContentUpdates::TInitInfo info{&store, &m_storage, &m_tables};
    ASSERT_TRUE(updates->Init(info));
    EXPECT_TRUE(updates->LoadDynamicContent()->IsPending());
    updates.reset(); // update 6 is still queued
    m_backend.Pump();
    // Update 7 was never requested, which shows that the finished download of 6 did not reach the
    // destroyed updater and carry the chain on.
    EXPECT_EQ(m_backend.m_fileRequests, (std::vector<std::string>{UpdatePath(6)}));
    EXPECT_TRUE(m_tables.m_loads.empty());
}

TEST(ContentUpdates, StoredFormIsSortedPairs)
{
    const CContentUpdates::TTables tables = {{"b.json", "[2]"}, {"a.json", "[1]"}};
    const std::string text = CContentUpdates::TablesToText(tables);
    EXPECT_EQ(text, R"({"mapFileVersions":[["a.json","[1]"],["b.json","[2]"]]})");
    // Starts with entries of its own to show that parsing merges: "a.json" is overwritten,
    // "b.json" is added and "c.json" stays. A caller that wants only the stored tables must pass
    // an empty map.
    CContentUpdates::TTables back = {{"a.json", "old"}, {"c.json", "[3]"}};
    ASSERT_TRUE(CContentUpdates::TablesFromText(text, back));
    EXPECT_EQ(back, (CContentUpdates::TTables{{"a.json", "[1]"}, {"b.json", "[2]"}, {"c.json", "[3]"}}));
    EXPECT_FALSE(CContentUpdates::TablesFromText("", back));
}
} // namespace

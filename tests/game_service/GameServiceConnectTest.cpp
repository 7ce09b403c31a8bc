/*
 * Checks how the game service opens, judges and closes a connection. The version tests write build
 * numbers straight into the global configuration and read back a status code, while the connect
 * tests store a configuration in the local backend and let the connect load it. A connect hands
 * back a latent result, which a CResultWatch observes and Pump() drives to its end. A refused
 * version takes effect one frame later, so the tests look at the connection both before and after
 * Frames(). Configuration lives in singletons shared between tests, so it has to be set or reset
 * around each use.
 */
#include "GameServiceTestSupport.h"

#include "content/GameContentMgr.h"
#include "data/GameDataMgr.h"
#include "server/VexaServerDummy.h"
#include "system/GlobalConfig.h"
#include "system/ServersConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
using servicetest::CResultWatch;
using servicetest::GameServiceTest;

// --- Version check --------------------------------------------------------------------------

struct SVersionCase
{
    const char* name;
    int local;
    int min;
    int cur;
    int expected;
};

// The rows pin down the order of the comparisons. A current build below the minimum gives 3
// whatever the local build is (1 and 99 both do). Otherwise a local build below the minimum gives
// 2, one from the minimum up to just below the current gives 1, and the rest give 0. With a
// minimum of 12 and a current of 15, build 12 therefore gives 1 and build 15 gives 0, so both
// limits are inclusive on the newer side.
const SVersionCase kVersionCases[] = {
    {"BelowTheMinimumMustUpdate", 10, 12, 15, 2},
    {"BetweenMinimumAndCurrentMayUpdate", 13, 12, 15, 1},
    {"AtTheCurrentBuildIsUpToDate", 15, 12, 15, 0},
    {"AboveTheCurrentBuildIsUpToDate", 16, 12, 15, 0},
    {"AtTheMinimumMayUpdate", 12, 12, 15, 1},
    {"ACurrentBelowTheMinimumBlocksAnOldBuild", 1, 15, 12, 3},
    {"ACurrentBelowTheMinimumBlocksANewBuild", 99, 15, 12, 3},
};

class VersionCheck : public ::testing::TestWithParam<SVersionCase>
{
protected:
    // This fixture does not derive from GameServiceTest, so it cleans up by itself. The
    // configuration singleton outlives the test, and build numbers left in it would decide the
    // version check of whichever test runs next.
    void TearDown() override
    {
        CGlobalConfig::GetInstance()->GetAppConfig() = CGlobalConfig::SAppConfig();
        CGlobalConfig::GetInstance()->GetLocalConfig().m_buildVersion = 0;
    }
};

TEST_P(VersionCheck, ComparesTheLocalBuildWithTheBackendsVersions)
{
    const SVersionCase& c = GetParam();
    CGlobalConfig* config = CGlobalConfig::GetInstance();
    config->GetLocalConfig().m_buildVersion = c.local;
    config->GetAppConfig().m_clientVersions.m_minBuildVersion = c.min;
    config->GetAppConfig().m_clientVersions.m_curBuildVersion = c.cur;
    // Called statically with no connection set up by this fixture: the status depends on the three
    // numbers written above.
    EXPECT_EQ(CGameService::ValidateClientVersion(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionCheck, ::testing::ValuesIn(kVersionCases),
                         [](const ::testing::TestParamInfo<SVersionCase>& info) { return info.param.name; });

// --- ConnectService over the local backend --------------------------------------------------

struct SConnectCase
{
    const char* name;
    int local;
    int min;
    int cur;
    bool succeeds;
    // Compared just for rows that fail; the 0 in the succeeding rows is a filler.
    int errorCode;
    // The version status carried by the result. It is checked on failure as well, because it alone
    // tells a forced update (2) from a blocked build (3) when both fail with error code 1.
    int value;
};

const SConnectCase kConnectCases[] = {
    {"UpToDateSucceedsWithZero", 15, 12, 15, true, 0, 0},
    {"OptionalUpdateSucceedsWithOne", 13, 12, 15, true, 0, 1},
    {"ForcedUpdateFailsWithCodeOneValueTwo", 10, 12, 15, false, 1, 2},
    {"BlockedFailsWithCodeOneValueThree", 20, 15, 12, false, 1, 3},
};

class ConnectServiceVersions : public GameServiceTest, public ::testing::WithParamInterface<SConnectCase>
{
};

TEST_P(ConnectServiceVersions, LoadsTheConfigurationInOneBatchAndChecksTheVersion)
{
    const SConnectCase& c = GetParam();
    // Has to be stored before ConnectService() below, which loads the configuration from the
    // backend and then compares it with the local build.
    StoreAppConfig(c.min, c.cur, "\"support_link\":\"https://help.kestrova.example/report\"");
    SetLocalBuild(c.local);

    CGameService::TConnectLatentResult* result = CGameService::ConnectService("http://127.0.0.1:1/");
    CResultWatch watch(result);
    ASSERT_TRUE(Pump(watch));
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(watch.status, c.succeeds ? eLatentSucceeded : eLatentFailed);
    if (!c.succeeds)
    {
        EXPECT_EQ(watch.error, c.errorCode);
    }
    // Read before the next frame runs, since that frame disconnects the service when the version
    // was refused.
    EXPECT_EQ(result->GetResult().m_nVersionStatus, c.value);
    // Both singletons arrived.
    EXPECT_EQ(CGlobalConfig::GetInstance()->GetGameSettings().m_support_link,
              "https://help.kestrova.example/report");
    // Asserted rather than expected, because the next line indexes the first server and would read
    // past an empty list.
    ASSERT_EQ(CServersConfig::GetInstance()->GetServers().size(), 1u);
    EXPECT_EQ(CServersConfig::GetInstance()->GetServers()[0].m_id, "es01");

    // A refused version disconnects on the next frame; an accepted one stays connected.
    EXPECT_EQ(Service().IsVersionRejected(), !c.succeeds);
    Frames(1);
    EXPECT_EQ(Service().IsConnected(), c.succeeds);
    EXPECT_EQ(Server() != nullptr, c.succeeds);
}

INSTANTIATE_TEST_SUITE_P(Table, ConnectServiceVersions, ::testing::ValuesIn(kConnectCases),
                         [](const ::testing::TestParamInfo<SConnectCase>& info) { return info.param.name; });

TEST_F(GameServiceTest, ASecondConnectServiceWhilePendingGetsTheSharedFailedResult)
{
    // Nothing is pumped between the two calls, so the second one is sure to meet the first still
    // pending.
    CGameService::TConnectLatentResult* pending = CGameService::ConnectService("http://127.0.0.1:1/");
    CResultWatch first(pending);
    CGameService::TConnectLatentResult* refused = CGameService::ConnectService("http://127.0.0.1:1/");
    EXPECT_NE(refused, pending);
    EXPECT_EQ(refused->GetStatus(), eLatentFailed);
    // A refused call is recognised by code -1 on a result that has already failed when it is
    // returned. The pending connect is untouched and still finishes successfully below.
    EXPECT_EQ(refused->GetErrorCode(), -1);
    EXPECT_TRUE(pending->IsPending());

    ASSERT_TRUE(Pump(first));
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.status, eLatentSucceeded);
    // Once finished, a new connect runs again.
    EXPECT_TRUE(ConnectService());
}

TEST_F(GameServiceTest, AMissingApplicationConfigurationFailsTheConnectWithCodeZero)
{
    // A backend that has never stored the singletons.
    testsupport::JavaPreferences::Clear();
    // Connects anew after the storage was emptied, so that the connect under test starts on a
    // backend without the configuration.
    ASSERT_TRUE(Service().Connect(LocalConfig()));
    CGameService::TConnectLatentResult* result = CGameService::ConnectService("http://127.0.0.1:1/");
    CResultWatch watch(result);
    ASSERT_TRUE(Pump(watch));
    EXPECT_EQ(watch.status, eLatentFailed);
    EXPECT_EQ(watch.error, 0);
    // Failing to load is not the same as being refused. The version was never rejected, so the
    // following frame must leave the connection open, unlike a connect that fails with code 1.
    EXPECT_FALSE(Service().IsVersionRejected());
    Frames(1);
    EXPECT_TRUE(Service().IsConnected());
}

TEST_F(GameServiceTest, ARefusedVersionDoesNotCarryOverToTheNextConnection)
{
    StoreAppConfig(12, 15);
    SetLocalBuild(10);
    int value = -1;
    // Build 10 is below the minimum of 12, so the connect fails with status 2 and leaves a
    // disconnect due on the next frame.
    EXPECT_FALSE(ConnectService(&value));
    EXPECT_EQ(value, 2);
    // The player updated: the start-up scene connects again before any frame ran.
    SetLocalBuild(15);
    ASSERT_TRUE(Service().Connect(LocalConfig()));
    // Connecting again must clear the rejection at once. If it survived, the frames run below
    // would close the new, acceptable connection.
    EXPECT_FALSE(Service().IsVersionRejected());
    Frames(2);
    EXPECT_TRUE(Service().IsConnected());
    EXPECT_TRUE(ConnectService(&value));
    EXPECT_EQ(value, 0);
}

TEST_F(GameServiceTest, ConnectServiceWithoutAConnectionFailsWithCodeZero)
{
    Service().Disconnect();
    CResultWatch watch(CGameService::ConnectService("http://127.0.0.1:1/"));
    // There is no Pump() here: without a connection the result has already failed when it is
    // returned, and the watch fires while it is being built.
    EXPECT_TRUE(watch.fired);
    EXPECT_EQ(watch.status, eLatentFailed);
    EXPECT_EQ(watch.error, 0);
}

// --- Connect and Disconnect -----------------------------------------------------------------

// Records the entity types in the order they are registered.
class CRecordingServer : public VexaServer::CVexaServerDummy
{
public:
    // Notes the call and then forwards it to the base class, so the type is still registered as
    // usual.
    void RegisterEntityType(const std::string& type, bool occ, bool isPublic) override
    {
        m_order.emplace_back(type, occ, isPublic);
        VexaServer::CVexaServerDummy::RegisterEntityType(type, occ, isPublic);
    }
    std::vector<std::tuple<std::string, bool, bool>> m_order;
};

TEST(GameServiceEntityTypes, TheTwentyNineTypesAreRegisteredInOrderWithTheirFlags)
{
    // Compared as a whole, so a type that is added, dropped, moved or given another flag fails the
    // test. Each entry holds the name, the OCC flag and the public flag; just the first two types
    // are public.
    const std::vector<std::tuple<std::string, bool, bool>> expected = {
        {"appConfig", false, true},
        {"serversConfig", false, true},
        {"mainData", false, false},
        {"socialNotification", false, false},
        {"LEAGUE", true, false},
        {"internalMail", false, false},
        {"internalMailOCC", true, false},
        {"chat", true, false},
        {"assocChat", true, false},
        {"privateChat", true, false},
        {"chatLog", false, false},
        {"sharedProfile", false, false},
        {"sharedTeam", false, false},
        {"ranking", true, false},
        {"mailInbox", false, false},
        {"gameEvent", false, false},
        {"gameEventData", false, false},
        {"assocEventData", true, false},
        {"duelReport", false, false},
        {"mpBlackBoard", true, false},
        {"rankingEntity", false, false},
        {"offer", false, false},
        {"rankingEvent", true, false},
        {"transferCard", true, false},
        {"association", true, false},
        {"associationRequest", false, false},
        {"assocRankigEntityData", true, false},
        {"rankingAssociation", true, false},
        {"favTeamData", true, false},
    };
    CRecordingServer server;
    CGameService::RegisterEntityTypes(&server);
    EXPECT_EQ(server.m_order, expected);
}

TEST_F(GameServiceTest, ConnectCreatesThePerConnectionObjectsAndDisconnectDeletesThem)
{
    EXPECT_TRUE(Service().IsConnected());
    ASSERT_NE(Server(), nullptr);
    EXPECT_EQ(Server()->GetServerType(), 3);
    EXPECT_NE(Service().GetDataMgr(), nullptr);
    EXPECT_EQ(CGameDataMgr::GetInstance(), Service().GetDataMgr());
    EXPECT_EQ(CGameContentMgr::GetInstance(), Service().GetContentMgr());
    EXPECT_NE(Service().GetCmdMgr(), nullptr);
    EXPECT_NE(Service().GetGameTimeMgr(), nullptr);
    EXPECT_NE(Service().GetRandomizer(), nullptr);
    // The last type in the registration list, so finding it on the live server with its OCC flag
    // shows that connecting ran the list through to its end.
    const VexaServer::CVexaServer::SEntityTypeInfo* offer = Server()->FindEntityType("favTeamData");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->m_bOcc);

    Service().Disconnect();
    EXPECT_FALSE(Service().IsConnected());
    EXPECT_EQ(Server(), nullptr);
    EXPECT_EQ(Service().GetDataMgr(), nullptr);
    EXPECT_EQ(Service().GetContentMgr(), nullptr);
    EXPECT_EQ(CGameContentMgr::GetInstance(), nullptr);
    EXPECT_EQ(Service().GetCmdMgr(), nullptr);
    EXPECT_EQ(Service().GetGameTimeMgr(), nullptr);
    EXPECT_EQ(Service().GetRandomizer(), nullptr);
    // The configuration no longer loads through the deleted storage manager.
    CResultWatch load(CGlobalConfig::GetInstance()->LoadAppConfig());
    // Read without pumping: the load has already failed when it is handed back, so a caller is not
    // left waiting on a result that no frame would finish.
    EXPECT_EQ(load.status, eLatentFailed);
    Frames(3); // nothing runs while disconnected
}

TEST_F(GameServiceTest, AServerTypeWithoutABackendLeavesTheServiceDisconnected)
{
    VexaServer::SServerConfig config = LocalConfig();
    // A type for which Connect() finds no backend. It must return false and leave no manager
    // behind, so that the object getters give null just as they do after Disconnect().
    config.m_nType = 2;
    EXPECT_FALSE(Service().Connect(config));
    EXPECT_FALSE(Service().IsConnected());
    EXPECT_EQ(Server(), nullptr);
    EXPECT_EQ(Service().GetDataMgr(), nullptr);
    EXPECT_EQ(Service().GetCmdMgr(), nullptr);
    // And a later good configuration connects again.
    EXPECT_TRUE(Service().Connect(LocalConfig()));
    EXPECT_NE(Service().GetDataMgr(), nullptr);
}

TEST_F(GameServiceTest, PrepareConnectionServiceConnectsTheInstance)
{
    Service().Disconnect();
    // A static entry point that must act on the same instance Service() returns; the explicit
    // disconnect before it makes sure the connection seen afterwards comes from this call.
    CGameService::PrepareConnectionService(LocalConfig());
    EXPECT_TRUE(Service().IsConnected());
    EXPECT_TRUE(ConnectService());
}
} // namespace

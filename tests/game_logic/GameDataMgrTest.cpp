// The game data manager's game: local save and load, the server part with its interval and
// batch, server load errors, new game, universe change and the busy rule.
#include "GameTestSupport.h"

#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedEntityData.h"
#include "data/SharedProfileData.h"
#include "logic/OffersMgr.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaStorageMgr.h"
#include "system/core/GameTimeMgr.h"

#include <cjson/cJSON.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Runs the inherited m_mgr against a store held in memory and a clock that moves only through
// Advance, so a test controls both what was saved and how much time has passed.
class GameDataMgrTest : public gametest::GameTest
{
protected:
    void SetUp() override
    {
        // The base SetUp creates m_mgr and the logged-in server, so it has to run before anything
        // below uses the manager.
        gametest::GameTest::SetUp();
        m_time.Init(CVexaTimeMgr::TInitInfo());
        m_time.Start();
        CGameDataMgr::TInitInfo info;
        info.store = &m_store;
        ASSERT_TRUE(m_mgr->Init(info));
    }
    void TearDown() override
    {
        // m_store and m_time belong to this class and are destroyed before the inherited m_mgr.
        // The manager holds a pointer to the store, so it is ended here while both still exist.
        m_mgr->End();
        datatest::DataTest::TearDown();
    }

    // The argument is a step, not an absolute time: Advance(301) moves the clock on by 301 seconds
    // at once, without waiting.
    void Advance(float seconds) { m_time.Update(seconds); }

    // One store serves the whole test, so what one Init of the manager saved is still there after
    // the next Init.
    MemoryStore m_store;
    CGameTimeMgr m_time;
};

TEST_F(GameDataMgrTest, NewGameSavesLocallyAndLoadsBack)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    EXPECT_TRUE(m_mgr->HasMainDataID());
    ASSERT_NE(nullptr, m_mgr->GetMPBlackBoard());
    ASSERT_NE(nullptr, m_mgr->GetOffersMgr());
    // Unforced and with no time advanced, so this save writes only the local part.
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(false)));
    const std::string text = m_store.GetStringForKey("mainData", "");
    cJSON* root = cJSON_Parse(text.c_str());
    ASSERT_NE(nullptr, root);
    // The version is written out as a number, so raising the saved version fails here until this
    // line is changed too.
    EXPECT_EQ(21, cJSON_GetObjectItem(root, "VERSION_DATA")->valueint);
    cJSON_Delete(root);
    EXPECT_GT(m_store.Saves(), 0);

    // The same manager is initialised a second time on the same store, so the load that follows
    // works from what the save left behind.
    CGameDataMgr::TInitInfo info;
    info.store = &m_store;
    ASSERT_TRUE(m_mgr->Init(info));
    ASSERT_TRUE(Succeeds(m_mgr->LoadGameData(true)));
    ASSERT_NE(nullptr, m_mgr->GetMainData());
    EXPECT_EQ("international03", m_mgr->GetUniverse());
    EXPECT_NE(nullptr, m_mgr->GetGameWorldData());
}

// One save: seconds is how far the clock moves after the new game, and expectServer tells whether
// the save must also reach the backend.
struct SIntervalCase
{
    const char* name;
    float seconds;
    bool force;
    bool expectServer;
};

// 200 and 301 seconds bracket the interval: the first stays local, the second does not. The forced
// case waits only 10 seconds, well inside the interval, so nothing but the flag can send it.
const SIntervalCase kIntervalCases[] = {
    {"FirstUnforcedSaveIsLocal", 0.0f, false, false},
    {"TwoHundredSecondsIsLocal", 200.0f, false, false},
    {"ThreeHundredOneSecondsGoesToServer", 301.0f, false, true},
    {"ForcedGoesToServer", 10.0f, true, true},
};

// WithParamInterface adds only GetParam to the existing fixture. TestWithParam would bring in a
// second testing::Test base.
class ServerSaveIntervalTest : public GameDataMgrTest, public ::testing::WithParamInterface<SIntervalCase>
{
};

TEST_P(ServerSaveIntervalTest, ServerPartByIntervalOrForce)
{
    const SIntervalCase& c = GetParam();
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    Advance(c.seconds);
    // Both counters are read after the new game, so whatever its creation added to them stays out
    // of the comparison.
    const int batches = m_server->m_batches;
    const int changes = m_server->m_changes;
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(c.force)));
    // At 301 seconds unforced, one batch with one change is added; at 200 seconds both counters
    // stay as they were.
    EXPECT_EQ(c.expectServer ? batches + 1 : batches, m_server->m_batches);
    EXPECT_EQ(c.expectServer ? changes + 1 : changes, m_server->m_changes)
        << "no shared record changed, so the batch holds only the main data";
}

// The lambda turns the case's name into the test's suffix, as in
// ServerPartByIntervalOrForce/ForcedGoesToServer. GoogleTest needs these names unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Saves, ServerSaveIntervalTest, ::testing::ValuesIn(kIntervalCases),
                         [](const ::testing::TestParamInfo<SIntervalCase>& i) { return i.param.name; });

TEST_F(GameDataMgrTest, ChangedSharedRecordsJoinTheBatchAndAreCleared)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    // The flags are set by hand because the save picks up a shared record only when it is marked
    // as changed.
    m_mgr->GetRankingEntity()->SetChanged(true);
    m_mgr->GetMPBlackBoard()->SetChanged(true);
    const int batches = m_server->m_batches;
    const int changes = m_server->m_changes;
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    EXPECT_EQ(batches + 1, m_server->m_batches);
    // Three changes in a single batch: the main data, the ranking entity and the blackboard.
    EXPECT_EQ(changes + 3, m_server->m_changes);
    // A flag left set would send the same record again with the next server save.
    EXPECT_FALSE(m_mgr->GetRankingEntity()->IsChanged());
    EXPECT_FALSE(m_mgr->GetMPBlackBoard()->IsChanged());
}

TEST_F(GameDataMgrTest, ASharedRecordAnsweredExistsWhenRecreatedIsSavedIntoOnce)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    // The ranking entry looks missing, and its re-creation is answered "exists": an earlier
    // creation reached the backend but its answer was lost.
    m_server->m_missingOnce["rankingEntity"] = 1;
    // This code is the answer that the save takes as "exists"; the recovery depends on it, whereas
    // another refusal would be a plain failure.
    m_server->m_refuseCreate["rankingEntity"] = 40000058;
    m_mgr->GetRankingEntity()->SetChanged(true);
    const int saves = m_server->m_changesOf["rankingEntity"];
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    // The first change is answered as missing, the creation is refused, and the second change goes
    // into the record that was there all along: two changes in total.
    EXPECT_EQ(saves + 2, m_server->m_changesOf["rankingEntity"]);
    EXPECT_FALSE(m_mgr->GetRankingEntity()->IsChanged());

    // Still missing after "exists" (a lying backend): one more save, then the save fails.
    m_server->m_missingOnce["rankingEntity"] = 2;
    // The save above cleared the flag, so it is set again. The count of 2 covers both the first
    // change and the one repeated after "exists"; the refusal of the creation is not set again,
    // and this part depends on it.
    m_mgr->GetRankingEntity()->SetChanged(true);
    EVexaLatentStatus status;
    int code;
    ASSERT_TRUE(Finish(m_mgr->SaveGameData(true), status, code));
    EXPECT_EQ(eLatentFailed, status);
}

TEST_F(GameDataMgrTest, ServerLoadErrors)
{
    EVexaLatentStatus status;
    int code;
    // No game has been created yet, so the user has no main data id and the load ends with its own
    // error code.
    ASSERT_TRUE(Finish(m_mgr->LoadGameData(false), status, code));
    EXPECT_EQ(eLatentFailed, status);
    EXPECT_EQ(CGameDataMgr::kErrNoMainDataID, code);

    // A user whose main data entity is gone.
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    const std::string id = m_mgr->GetMainDataID();
    // The record is deleted on the backend while the user still names it, which separates "not
    // found" from "no id".
    ASSERT_TRUE(Succeeds(m_mgr->GetStorageMgr()->DeleteEntity("mainData", id, "")));
    ASSERT_TRUE(Finish(m_mgr->LoadGameData(false), status, code));
    EXPECT_EQ(CGameDataMgr::kErrMainDataNotFound, code);
    EXPECT_EQ(nullptr, m_mgr->GetMainData()) << "a main data that failed to load is deleted";

    // Any other failure of the main data's read.
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    // The backend's 500 does not come through: the load reports kErrMainDataLoad.
    // CreateNewGameData differs here, as it hands the backend's code on.
    m_server->m_refuseGet["mainData"] = 500;
    ASSERT_TRUE(Finish(m_mgr->LoadGameData(false), status, code));
    EXPECT_EQ(eLatentFailed, status);
    EXPECT_EQ(CGameDataMgr::kErrMainDataLoad, code);
    EXPECT_EQ(nullptr, m_mgr->GetMainData());
}

// The load's blackboard step: what other players wrote into a stored blackboard reaches the
// player's data; a player without one gets one, created writable by all; any other failure, or a
// refused creation, fails the load with -1 and leaves the loaded game in place.
struct SBlackBoardStepCase
{
    const char* name;
    bool missing;      // the stored blackboard is gone
    int refuseGet;     // its read fails with this code (0: read)
    int refuseCreate;  // its creation is refused with this code (0: created)
    bool loads;
};

const SBlackBoardStepCase kBlackBoardStepCases[] = {
    {"StoredIsRead", false, 0, 0, true},
    {"MissingIsCreated", true, 0, 0, true},
    {"MissingAndRefusedFails", true, 0, 403, false},
    {"ReadFailureFails", false, 500, 0, false},
};

class BlackBoardLoadStepTest : public GameDataMgrTest, public ::testing::WithParamInterface<SBlackBoardStepCase>
{
};

TEST_P(BlackBoardLoadStepTest, ReadsCreatesOrFails)
{
    const SBlackBoardStepCase& c = GetParam();
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    // Puts 3 into the blackboard as another player's write would; the load must carry it into the
    // sponsor's invitations.
    m_mgr->GetMPBlackBoard()->CompleteSponsorInvitation(3);
    // The save is forced because the load's blackboard step reads the backend's copy, and an
    // unforced save this early would leave the 3 in the local part only.
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    const std::string id = m_mgr->GetMainDataID();
    if (c.missing)
    {
        ASSERT_TRUE(Succeeds(m_mgr->GetStorageMgr()->DeleteEntity("mpBlackBoard", id, "")));
    }
    if (c.refuseGet != 0)
        m_server->m_refuseGet["mpBlackBoard"] = c.refuseGet;
    if (c.refuseCreate != 0)
        m_server->m_refuseCreate["mpBlackBoard"] = c.refuseCreate;
    // The new game already recorded an access list for the blackboard. Without this clear, the
    // count below would be 1 in each case and prove nothing about the load.
    m_server->m_permissionsOf.clear();

    EVexaLatentStatus status;
    int code;
    ASSERT_TRUE(Finish(m_mgr->LoadGameData(true), status, code));
    EXPECT_EQ(c.loads ? eLatentSucceeded : eLatentFailed, status);
    if (!c.loads)
    {
        // Neither the 500 of the read nor the 403 of the creation is passed on by this step.
        EXPECT_EQ(-1, code);
    }
    ASSERT_NE(nullptr, m_mgr->GetMainData()) << "a later step's failure keeps the loaded game";
    const int invitations =
        m_mgr->GetGameWorldData()->GetPlayerData()->GetSponsor().GetData().invitations;
    // Only StoredIsRead gives 3. A blackboard created anew starts without invitations, and a
    // failed read brings none.
    EXPECT_EQ(c.missing || c.refuseGet != 0 ? 0 : 3, invitations) << "the sponsor's count comes from the blackboard";
    // The refused creation counts as well: the server notes the access list of an attempt even
    // when it turns it down.
    EXPECT_EQ(c.missing ? 1u : 0u, m_server->m_permissionsOf.count("mpBlackBoard"));
    if (c.missing && c.loads)
    {
        const std::vector<std::string> all{"ALL"};
        EXPECT_EQ(all, m_server->m_permissionsOf["mpBlackBoard"].m_readWrite) << "every player writes it";
        ASSERT_NE(nullptr, m_mgr->GetMPBlackBoard());
        EXPECT_EQ(id, m_mgr->GetMPBlackBoard()->GetId()) << "stored under the main data's id";
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, BlackBoardLoadStepTest, ::testing::ValuesIn(kBlackBoardStepCases),
                         [](const ::testing::TestParamInfo<SBlackBoardStepCase>& i) { return i.param.name; });

TEST_F(GameDataMgrTest, EmptyOrCorruptLocalSaveLoadsFromServer)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international05")));
    // Two texts that cannot be loaded: an empty one and a JSON object cut off after a comma. No
    // save is called first, so the universe found again comes from what the new game itself put on
    // the backend.
    for (const char* stored : {"", "{\"nextDataID\": 3, "})
    {
        m_store.SetValueForKey("mainData", std::string(stored));
        ASSERT_TRUE(Succeeds(m_mgr->LoadGameData(true))) << stored;
        EXPECT_EQ("international05", m_mgr->GetUniverse());
    }
}

TEST_F(GameDataMgrTest, SecondCallWhileBusyGetsSharedFailedResultAndReplacesNothing)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    CVexaLatentResult* load = m_mgr->LoadGameData(false);
    ASSERT_TRUE(load->IsPending());
    CVexaLatentResult* again = m_mgr->LoadGameData(true);
    // This compares pointers: refused calls with the same code share one result object, so a
    // caller must not treat it as its own.
    EXPECT_EQ(CVexaLatentResult::FailedResult(-1), again);
    EXPECT_EQ(-1, again->GetErrorCode());
    CMainData* loading = m_mgr->GetMainData();
    // A different universe is asked for, so a refused call that still changed something would show
    // up in the last check.
    CVexaLatentResult* fresh = m_mgr->CreateNewGameData("international09");
    EXPECT_EQ(CVexaLatentResult::FailedResult(-1), fresh);
    EXPECT_EQ(-1, fresh->GetErrorCode());
    EXPECT_EQ(loading, m_mgr->GetMainData()) << "a busy manager keeps its main data";
    // The first load has to finish normally despite the two refused calls made while it was
    // pending.
    EXPECT_TRUE(Succeeds(load));
    EXPECT_EQ("international00", m_mgr->GetUniverse()) << "the refused new game changed no universe";
}

// The blackboard is the one record other players write: a save it loses with 409 reloads the
// server's copy and saves again, a bounded number of times.
struct SConflictCase
{
    const char* name;
    int conflicts;
    bool succeeds;
    int blackBoardSaves;
};

// Two conflicts mean save, reload, save, reload, save: three saves. With 1000 the retry limit ends
// the attempts first, leaving the initial save plus kMaxConflictRetries more.
const SConflictCase kConflictCases[] = {
    {"TwoConflictsThenAccepted", 2, true, 3},
    {"EndlessConflictsGiveUpWith409", 1000, false, 1 + CSharedEntityData::kMaxConflictRetries},
};

class BlackBoardConflictTest : public GameDataMgrTest, public ::testing::WithParamInterface<SConflictCase>
{
};

TEST_P(BlackBoardConflictTest, ReloadsAndSavesAgain)
{
    const SConflictCase& c = GetParam();
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    m_mgr->GetMPBlackBoard()->SetChanged(true);
    m_server->m_conflictType = "mpBlackBoard";
    m_server->m_conflictsLeft = c.conflicts;
    const int gets = m_server->m_gets;
    EVexaLatentStatus status;
    int code;
    ASSERT_TRUE(Finish(m_mgr->SaveGameData(true), status, code));
    EXPECT_EQ(c.succeeds ? eLatentSucceeded : eLatentFailed, status);
    if (!c.succeeds)
    {
        EXPECT_EQ(409, code);
    }
    // This is a total, not a difference, so it holds only while creating a new game counts no
    // change of the blackboard.
    EXPECT_EQ(c.blackBoardSaves, m_server->m_changesOf["mpBlackBoard"]);
    // No reload follows the last save, whether it was accepted or given up. Three saves therefore
    // need two reads.
    EXPECT_EQ(c.blackBoardSaves - 1, m_server->m_gets - gets) << "one reload before each save again";
    // After giving up the record stays marked, so a later server save tries it again.
    EXPECT_EQ(!c.succeeds, m_mgr->GetMPBlackBoard()->IsChanged());
}

INSTANTIATE_TEST_SUITE_P(Saves, BlackBoardConflictTest, ::testing::ValuesIn(kConflictCases),
                         [](const ::testing::TestParamInfo<SConflictCase>& i) { return i.param.name; });

TEST_F(GameDataMgrTest, NewGameCreatesEachRecordWithItsAccessList)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    const std::vector<std::string> all{"ALL"};
    const std::vector<std::string> none;
    const std::vector<std::string> user{m_user};
    // Only the blackboard is writable by everyone; the other records can be read by all and have
    // an empty write list.
    const struct
    {
        const char* type;
        bool everyoneWrites;
    } cases[] = {{"mainData", false},
                 {"sharedProfile", false},
                 {"sharedTeam", false},
                 {"mpBlackBoard", true},
                 {"rankingEntity", false}};
    for (const auto& c : cases)
    {
        // Checked before the lookup below, because operator[] on a map would insert an empty entry
        // and hide that the record was created without a list.
        ASSERT_EQ(1u, m_server->m_permissionsOf.count(c.type)) << c.type << " created without an access list";
        const auto& p = m_server->m_permissionsOf[c.type];
        EXPECT_EQ(c.everyoneWrites ? none : all, p.m_read) << c.type;
        EXPECT_EQ(c.everyoneWrites ? all : none, p.m_readWrite) << c.type;
        EXPECT_EQ(user, p.m_admin) << c.type;
    }
}

TEST_F(GameDataMgrTest, RefusedMainDataFailsWithTheBackendsCodeAndKeepsNothing)
{
    // Creation stops at the main data: the shared records come after it and must not be left
    // behind without an owner.
    m_server->m_refuseCreate["mainData"] = 403;
    EVexaLatentStatus status;
    int code;
    ASSERT_TRUE(Finish(m_mgr->CreateNewGameData("international00"), status, code));
    EXPECT_EQ(eLatentFailed, status);
    EXPECT_EQ(403, code);
    EXPECT_EQ(nullptr, m_mgr->GetMainData());
    EXPECT_FALSE(m_mgr->HasMainDataID());
    EXPECT_EQ(0u, m_server->m_permissionsOf.count("sharedProfile")) << "no shared record was created";
}

TEST_F(GameDataMgrTest, RefusedUserRecordFailsWithTheBackendsCode)
{
    // The main data is accepted here, but the change that writes its id into the user's record is
    // not.
    m_server->m_refuseUserChange = 500;
    EVexaLatentStatus status;
    int code;
    ASSERT_TRUE(Finish(m_mgr->CreateNewGameData("international00"), status, code));
    EXPECT_EQ(eLatentFailed, status);
    EXPECT_EQ(500, code);
    // The id must not stay in the logged user's properties when the backend refused it, or the
    // local view would name a game the backend does not link to the user.
    EXPECT_EQ(0u, m_server->GetLoggedUserInfo().m_customProperties.count("mainDataID"));
    EXPECT_EQ(0u, m_server->m_permissionsOf.count("sharedProfile")) << "no shared record was created";
    EXPECT_FALSE(m_mgr->IsBusy());
}

// The offers manager starts again on a universe change: the load that waited on its first
// query must end (failed), or every later save would be refused as busy.
TEST_F(GameDataMgrTest, AUniverseChangeWhileTheLoadWaitsOnTheOffersFailsTheLoad)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(false)));
    CVexaLatentResult* load = m_mgr->LoadGameData(true);
    ASSERT_TRUE(load->IsPending());
    // Steps frame by frame until the offers query is under way. The limit of 20 turns a load that
    // never gets there into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20 && !m_mgr->GetOffersMgr()->GetResult()->IsPending(); ++i)
        Frames(1);
    ASSERT_TRUE(m_mgr->GetOffersMgr()->GetResult()->IsPending()) << "the load waits on the offers";
    ASSERT_TRUE(load->IsPending());
    // Unlike a load or a new game, a universe change is accepted while the manager is busy.
    ASSERT_TRUE(Succeeds(m_mgr->ChangeUniverse("international07")));
    // The status is read without running more frames: the waiting load must have ended by the time
    // the change is done.
    EXPECT_EQ(eLatentFailed, load->GetStatus());
    EXPECT_EQ(-1, load->GetErrorCode());
    EXPECT_FALSE(m_mgr->IsBusy());
    EXPECT_TRUE(Succeeds(m_mgr->SaveGameData(false))) << "saves work again";
}

TEST_F(GameDataMgrTest, UniverseChangeReachesTheRecords)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    ASSERT_TRUE(Succeeds(m_mgr->ChangeUniverse("international07")));
    EXPECT_EQ("international07", m_mgr->GetUniverse());
    EXPECT_EQ("international07", m_mgr->GetMPBlackBoard()->GetUniverse());
    // The ranking entity is marked as changed so that the next server save carries the new
    // universe to the backend.
    EXPECT_TRUE(m_mgr->GetRankingEntity()->IsChanged());
}
} // namespace
